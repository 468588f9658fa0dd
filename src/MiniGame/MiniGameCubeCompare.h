// CubeCompare: two blocks of stacked unit cubes stand side by side, built from the same
// box and level template with some cubes taken away. The player says whether the left
// block holds more cubes, both the same, or the right one more; then both blocks are
// counted layer by layer from the bottom, the counted cubes turning green.
#ifndef CORTEX_MINIGAME_MINIGAMECUBECOMPARE_H
#define CORTEX_MINIGAME_MINIGAMECUBECOMPARE_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameCube.h"

#include "irrlicht.h"

#include <vector>

class AnswerList;

//! One block of up to 4 x 4 x 4 cells, [layer][row][column]: 1 a cube, 0 none. Layer 0
//! is the top.
struct RectCubeData
{
	enum { MAX = 4 };
	unsigned char m_cells[MAX][MAX][MAX] = {};
	int m_sizeX = 1;
	int m_sizeY = 1;
	int m_sizeZ = 1;

	//! Every cell of the box holds a cube.
	void Fill();
	int CountCubes() const;
};

//! One level template of "cubecompare.bin".
struct CubeCompareLevelData
{
	int x, y, z;
	short minLevel, maxLevel;
	short minRemoved[RectCubeData::MAX];
	short marked[RectCubeData::MAX];
	//! [layer][row][column]: 0 stays, 1 may go, 2 always goes.
	short marks[RectCubeData::MAX][RectCubeData::MAX][RectCubeData::MAX];
	short diffMin, diffMax;
};

struct CubeCompareLevelDataSet
{
	std::vector<CubeCompareLevelData> records;

	//! Reads the templates, bringing box sides into 1..4 and the difference range to 1
	//! or above (with a log line). False (with a log line) when the file is missing,
	//! holds no template, has a record of code 0 or below, or ends inside a record.
	bool Load(const char* path);
	//! The first template whose range holds level + 1, else the first; null when none.
	const CubeCompareLevelData* Find(int level) const;
};

//! The 3-D picture of a block: for cube c, children 2c (blue) and 2c + 1 (green, shown
//! once counted) of the container.
class RectCubeDataView : public CubeDataView
{
public:
	using CubeDataView::Setup;
	//! Rebuilds the cubes of data (top layer first) and turns the block to the camera
	//! seen from pos.
	void Setup(RectCubeData& data, irr::core::vector3df& pos);
	//! Shows layer k counted (blue hidden, green shown); the number of its cubes.
	int CountLayer(int k);

	int m_layerEnd[RectCubeData::MAX] = {-1, -1, -1, -1};
};

class MiniGameCubeCompare : public MiniGame
{
public:
	enum { REDRAWS = 100 };
	static const char* const k_LevelFile;
	static const char* const k_GreenCube;
	static const char* const k_ButtonSprite;
	static const char* const k_ButtonImage;

	MiniGameCubeCompare();
	~MiniGameCubeCompare() override;

	bool Initialize() override;
	bool Load() override { return true; }
	void Release() override { MiniGame::Release(); }
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(false); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawPuzzle(true); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { DrawPuzzle(true); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawPuzzle(false); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return IsPlayable(); }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	bool IsPlayable() const { return m_bDataOk; }
	//! The answer the cubes left give: 0 more on the left, 1 as many, 2 more on the right.
	int CountedAnswer() const;
	//! The centre of button i.
	irr::core::position2d<int> ButtonCentre(int i) const;

	RectCubeData m_left, m_right;
	RectCubeDataView* m_leftView;
	RectCubeDataView* m_rightView;
	int m_leftShown, m_rightShown;
	CubeCompareLevelDataSet m_levelData;
	AnimObject2D* m_buttonSprite;
	AnswerList* m_answerList;
	int m_phase;
	bool m_bDataOk;
	//! The counting: when the last layer step was taken, and the layer counted next.
	float m_startTime;
	int m_curLayer;

private:
	//! Takes the cubes of one layer away from both blocks; see GeneratePuzzle.
	void RemoveLayer(const CubeCompareLevelData& t, int L, int dd, int side, bool& sameCheck);
	//! One counting step every 100 ms; true once the top layer is counted.
	bool CountStep();
	void StartCounting();
	//! 200 ms after the last step the light goes out; true then.
	bool CountingDone();
	void DrawCountTips();
	void DrawPuzzle(bool lit);
};

#endif
