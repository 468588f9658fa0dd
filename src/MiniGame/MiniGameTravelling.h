// Traveling: on a board of 5 x 4 squares a route of arrows is revealed square by square,
// from beside the goal back to the route's start; the player then retraces it from the
// goal, touching one neighbouring square after another. A step off the route is wrong,
// reaching the start is right.
#ifndef CORTEX_MINIGAME_MINIGAMETRAVELLING_H
#define CORTEX_MINIGAME_MINIGAMETRAVELLING_H

#include "MiniGame/MiniGame.h"

#include "Common/AnimObject2D.h"

#include <algorithm>

class ParticleFXManager;

struct TravellingPoint
{
	enum Direction
	{
		LEFT = 0,  //!< one column left of the following square of the route
		RIGHT = 1,
		UP = 2,
		DOWN = 3,
		FREE = 4,
		WRONG = 5, //!< a step that is always wrong
		GOAL = 8   //!< the goal square; also "no step" for a touch
	};
	int x;
	int y;
	Direction direction;
};

class MiniGameTravelling : public MiniGame
{
public:
	enum { COLUMNS = 5, ROWS = 4, SLOTS = 20, MAX_ANSWERS_COUNT = 10, BOARD_FRAME = 9, GOAL_FRAME = 8 };
	static const char* const k_Sprite;
	static const char* const k_Image;

	MiniGameTravelling();
	~MiniGameTravelling() override;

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
	virtual void DrawPuzzle() {}
	virtual void DrawAnswers() {}

	void DrawOneSquare(const TravellingPoint& p, bool secondForm, float scale);
	void CalculateCoordinate();
	bool IsGetNextPosition(TravellingPoint* route, int index, int columns, int rows);
	void CheckStepAnswer(const TravellingPoint::Direction& d);

	//! Where square (x, y) is painted: its centre on the screen.
	int SquareX(int x) const;
	int SquareY(int y) const;
	//! The square under a screen point, or false outside the board.
	bool SquareAt(int tx, int ty, int& column, int& row) const;
	//! The step from the current square to (column, row): 0..3, or GOAL for no step.
	TravellingPoint::Direction StepTo(int column, int row) const;
	bool IsPlayable() const { return m_bSpriteOk; }
	//! The visited squares from the current one, count of them, popping in when reached.
	void DrawRoute(int count);
	void DrawBoard();
	//! How many revealed squares show: the four latest at most.
	int RevealedShown() const { return std::min(m_n - m_revealIdx, 4); }
	void Title(int text);

	TravellingPoint m_route[SLOTS];
	int m_n;               //!< route length; slot n is the goal
	int m_revealIdx;       //!< the square being revealed, counting down from n
	int m_curShowAnswerIdx; //!< the route index the player stands on
	int m_stepTime;        //!< ms per revealed square
	int m_cellW, m_cellH;
	int m_originX, m_originY;
	float m_baseScale;
	float m_pulseScale;
	float m_spacing;
	int m_offsetX, m_offsetY;
	//! The sprite's squeeze on a viewport narrower or lower than the board (1 otherwise).
	float m_squeezeX, m_squeezeY;
	//! The title text last laid out, so it is laid out again only when it changes.
	int m_titleText;
	float m_revealTimer;
	//! Real time (ms) at which the player reached each route index; -1 none.
	long long m_reachTime[MAX_ANSWERS_COUNT];
	int m_particleStep;
	int m_tutoPhase;
	AnimObject2D* m_pSprite;
	ParticleFXManager* m_pParticles;
	bool m_bSpriteOk;
	//! Failed route attempts of the last puzzle (more than ten are made when needed).
	int m_attempts;
};

#endif
