// Ascending: a cross of small cubes in four colours around an empty centre square, an
// arrow of each colour at the centre's sides. The player picks the colours in ascending
// order of their cube counts, fewest first: by the centre square's triangles, by a cube
// (or the empty cell beside it) or by the arrow keys.
#ifndef CORTEX_MINIGAME_MINIGAMEASCENDING_H
#define CORTEX_MINIGAME_MINIGAMEASCENDING_H

#include "MiniGame/MiniGame.h"

class NMContainerSceneNode;
class ParticleFXManager;

//! The cube board: four corner squares, four arrow strips and the empty centre.
class AscendingData
{
public:
	enum Color
	{
		ORANGE = 0,
		BLUE = 1,
		GREEN = 2,
		PINK = 3,
		SIZE = 4
	};
	enum { EMPTY = 8, COLUMNS = 12, ROWS = 8 };

	struct SquareData
	{
		int mesh;
		int color;
	};

	AscendingData(int cornerW, int cornerH, int middleW, int middleH);
	~AscendingData();

	void ResetData();
	//! The whole 12 x 8 board, row-major, assembled from the areas.
	const SquareData* GetBuffer();
	int GetBufLength() const { return COLUMNS * ROWS; }

	//! Places count cubes of the colour into its strip and its two corner squares:
	//! between ratio and all of the strip, the rest into the corners.
	void FillSquare(Color c, int count, float ratio, bool randomSymbols);

	//! The colour's strip, its length, and its two corner squares (top or left first).
	SquareData* Strip(Color c, int& length);
	void Corners(Color c, SquareData*& first, SquareData*& second);

private:
	void FillSquareEx(SquareData* strip, int length, SquareData* corners, int count, float ratio, int color,
			int firstMesh, bool randomSymbols);

	int m_w, m_h, m_m, m_n;
	SquareData* m_topLeft;
	SquareData* m_top;
	SquareData* m_topRight;
	SquareData* m_left;
	SquareData* m_right;
	SquareData* m_bottomLeft;
	SquareData* m_bottom;
	SquareData* m_bottomRight;
	SquareData* m_whole;
};

class MiniGameAscending : public MiniGame
{
public:
	static const char* const k_CubeMesh[24];
	static const char* const k_LevelFile;

	MiniGameAscending();
	~MiniGameAscending() override;

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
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
	bool Load() override;
	void Resize() override { CalculateCoordinate(); }

	//! The four counts of a level byte (before the shuffle of colours).
	void CountsOf(unsigned char b, int counts[4]);
	//! The colour a touch at (x, y) picks: centre triangles, then the cubes; -1 none.
	int PickAt(int x, int y);
	//! False for -1 or a colour already picked; plays the pick's sound otherwise.
	bool IsValidAnswerInput(int color);
	//! Records the pick; true once the puzzle is judged.
	bool CheckSelectedAnswer(int color);
	//! The screen centre of the first cell (row by row) of the colour; false for none.
	bool FirstCell(int color, int& x, int& y);
	bool IsPlayable() const { return m_bPlayable; }

	AscendingData* m_pData;
	int m_answer[4];
	int m_cell;
	int m_originX, m_originY;
	int m_slideCounter;
	float m_slideOffset;
	int m_arrowTimer;
	bool m_arrowRunning;
	//! The pop of the last picked colour's arrow this frame, 0 for none.
	float m_arrowScale;
	ParticleFXManager* m_pParticles;
	NMContainerSceneNode* m_containers[4];
	float m_scaleX, m_scaleY;
	unsigned char m_levelTable[30];
	int m_picked;
	int m_picks[4];
	//! Frames of the wrong answer's shake.
	int m_shakeCounter;

private:
	void CalculateCoordinate();
	void GenerateSquareArea(NMContainerSceneNode* container, int color);
	void DrawSquareArea(int color, float x, float y);
	void DrawColorArrow(int color, float scale);
	void EmitParticleEffect(int color);
	//! A pick by touch or key in the answer: validity, judgement, particles, arrow.
	void Pick(int color);
	void DrawPicked(bool shake);

	bool m_bLoaded;
	bool m_bPlayable;
};

#endif
