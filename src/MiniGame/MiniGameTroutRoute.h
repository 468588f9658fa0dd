// TroutRoute: a grid of numbers (3 x 3 below level 21, else 4 x 4) hides a route of
// neighbouring cells whose numbers grow or shrink by the step the title shows. The trout
// starts on the route's entry cell at the grid's edge; the player moves it one cell at
// a time to the cell that follows the rule until the route's last cell. Any other open
// neighbour is wrong.
#ifndef CORTEX_MINIGAME_MINIGAMETROUTROUTE_H
#define CORTEX_MINIGAME_MINIGAMETROUTROUTE_H

#include "MiniGame/MiniGame.h"

#include <string>

class AnimObject2D;
class ParticleFXManager;

struct TroutRoutePoint
{
	enum Direction
	{
		LEFT = 0, //!< one column left of the route's previous cell
		RIGHT = 1,
		UP = 2,
		DOWN = 3,
		FREE = 4,
		ENTRY = 8,
		NONE = 8 //!< no move this frame
	};
	int x;
	int y;
	Direction direction;
};

class MiniGameTroutRoute : public MiniGame
{
public:
	enum { SLOTS = 20, GRID_MAX = 10, LEVEL_ROWS = 20 };
	//! Per five levels: steps, lowest step, highest step.
	static const int k_LEVEL_TABLE[LEVEL_ROWS][3];
	static const char* const k_Sprite;
	static const char* const k_Image;

	MiniGameTroutRoute();
	~MiniGameTroutRoute() override;

	bool Load() override;
	void Resize() override;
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
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	virtual void DrawPuzzle();
	virtual void DrawAnswers() {}

	void InitStartPoint();
	bool IsGetNextPosition(TroutRoutePoint* route, int index, int columns, int rows);
	void CalculateCoordinate();
	void DrawNumber(int number, int x, int y, bool plainCell, float scale);
	void DrawRule(float scale);
	void DrawDirect(int column, int row, TroutRoutePoint::Direction d);
	void EmitParticleEffect(int particle, int x, int y);

	//! Whether (column, row) lies on the grid and is no visited route cell.
	bool IsOpen(int column, int row) const;
	//! The centre of a cell on the screen.
	int CellCentreX(int column) const { return m_originX + m_cellSize * column + m_cellSize / 2; }
	int CellCentreY(int row) const { return m_originY + m_cellSize * row + m_cellSize / 2; }
	//! Makes the move in direction d (0..3) from the current cell and judges it.
	void Move(int d);
	//! The title text: game text 213 and a gap where the rule is drawn.
	std::wstring TitleText() const;

	int m_columns, m_rows;
	int m_grid[GRID_MAX][GRID_MAX]; //!< [row][column]
	TroutRoutePoint m_route[SLOTS];
	int m_chain[SLOTS + 1];
	int m_step;
	int m_steps;
	int m_current;
	int m_cellSize;
	int m_originX, m_originY;
	float m_baseScale;
	int m_chosenX, m_chosenY;
	float m_timer;
	int m_promptX; //!< the rule's place in the title
	AnimObject2D* m_pSprite;
	ParticleFXManager* m_pParticles;
	bool m_bSpriteOk;
};

#endif
