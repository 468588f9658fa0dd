// Cube: a block of N x N x N unit cubes (N 3..5) with some cubes taken away, turned so
// that the gaps hide behind other cubes. The player counts the missing cubes and types
// the count on the number pad; the check reveals them one by one. The block model, its
// level file and its 3-D view are shared with the other cube minigames.
#ifndef CORTEX_MINIGAME_MINIGAMECUBE_H
#define CORTEX_MINIGAME_MINIGAMECUBE_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/NumberPadTutor.h"

#include "irrlicht.h"

#include <functional>
#include <string>
#include <vector>

class NMContainerSceneNode;
class Numberpad2D;

//! One block of up to 5 x 5 x 5 cells: 1 a cube stands there, 0 the cube is lost.
class CubeData
{
public:
	enum { MAX_SIZE = 5 };

	CubeData();
	~CubeData() {}

	//! Every cell of the N x N x N block holds a cube; cells outside it stay as they are.
	void Reset();
	//! The first empty cell, layers from the last down, rows and columns upwards; false
	//! (out unchanged) for a full block.
	bool GetOneLostCube(irr::core::vector3d<int>& out);
	//! Side neighbours within one layer.
	bool IsBordered(const irr::core::vector3d<int>& a, const irr::core::vector3d<int>& b) const;
	//! Same size and the same N x N x N cells.
	bool SameBlock(const CubeData& other) const;

	//! [z][y][x]: z the layer (0 on top), y the row, x the column.
	unsigned char m_cells[MAX_SIZE][MAX_SIZE][MAX_SIZE];
	int m_cubeSize;
};

//! One designed template of the level file.
struct CubeLevelData
{
	short cubeSize;
	short minLevel;
	short maxLevel;
	//! Per layer: the fewest cubes a group loses, and the candidate count of a group.
	short minLost[CubeData::MAX_SIZE];
	short groupSize[CubeData::MAX_SIZE];
	//! [z][y][x]: 0 stays, 1 may go, 2 always goes with its group; others stay.
	short cells[CubeData::MAX_SIZE][CubeData::MAX_SIZE][CubeData::MAX_SIZE];
};

//! The templates of "cube.bin", in file order.
class CubeLevelDataSet
{
public:
	CubeLevelDataSet() {}
	~CubeLevelDataSet() {}

	//! Reads every record; records it cannot use are logged and left out. False (with a
	//! log line) when the file is missing or holds no usable template.
	bool LoadData(const char* file);
	//! The first template whose level range holds level; null when none does.
	CubeLevelData* GetLevelData(int level);
	//! Leaves out the templates for which reject gives a reason, with a log line each.
	void DropTemplates(const char* who, const std::function<std::string(const CubeLevelData&)>& reject);
	int GetCount() const { return (int)m_levels.size(); }
	CubeLevelData& GetData(int i) { return m_levels[i]; }

	static const int k_RECORD_UNIT = 50;

private:
	std::vector<CubeLevelData> m_levels;
};

//! The 3-D picture of a block: one copy of the blue or the yellow cube mesh (minigame
//! scene nodes 0 and 1) per cell, in a container node of id 200.
class CubeDataView
{
public:
	enum { CONTAINER_ID = 200 };
	//! Per size 3..5: size, position x, y, z, scale.
	static const float CUBE_VIEW_LAYOUT_DATA[3][5];

	CubeDataView();
	virtual ~CubeDataView();

	//! Rebuilds the container's children for data: child x + N*y + N*N*z is cell
	//! (x, y, z); lost cells are invisible at alpha 0.
	virtual void Setup(CubeData& data);
	void Render();
	NMContainerSceneNode* GetContainer() const { return m_pContainer; }

protected:
	//! The layout row of a block size (sizes outside 3..5 take the nearest row).
	static const float* LayoutRow(int size);
	//! Turns the block 45 degrees about its vertical axis, tilts it by -40 degrees and
	//! faces its -z axis to the minigame camera seen from position.
	void Orient(const irr::core::vector3df& position);

	NMContainerSceneNode* m_pContainer;
};

class MiniGameCube : public MiniGame
{
public:
	//! Redraws of a puzzle that repeats one of the last two; then it is kept.
	enum { MAX_REDRAWS = 64 };

	MiniGameCube();
	~MiniGameCube() override;

	bool Initialize() override;
	void Release() override { MiniGame::Release(); }
	bool Load() override { return true; }

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawPuzzle(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawPuzzle(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Takes the cubes of one draw away from the template's block; the lost count.
	static int DrawLostCubes(const CubeLevelData& t, CubeData& block);
	//! The next cube to reveal: the first lost one, marked as shown.
	void MarkNextLostCube();
	void DrawAnswerBoard();
	void DrawPuzzle();

	CubeDataView* m_pView;
	CubeLevelDataSet m_levels;
	bool m_bDataOk;
	CubeData m_puzzle;
	int m_answer;
	Numberpad2D* m_pPad;
	int m_shownCount;
	irr::core::vector3d<int> m_curLostCube;
	int m_phase;
	AnimObject2D m_title;
	std::vector<CubeData> m_history;
	NumberPadTutor m_tutor;
};

#endif
