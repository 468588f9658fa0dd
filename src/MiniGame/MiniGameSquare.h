// Square: a board whose interior should hold one kind of piece; pieces of other kinds
// were pushed in from the border, each push shifting a whole row or column by one cell.
// The player touches border pieces to push them back until the interior is whole again,
// before the pieces fade. A pass button gives the puzzle up.
#ifndef CORTEX_MINIGAME_MINIGAMESQUARE_H
#define CORTEX_MINIGAME_MINIGAMESQUARE_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <string>
#include <vector>

class ParticleFXManager;

struct SquareBoard
{
	enum { MAX_W = 7, MAX_H = 6, MAX_MOVES = 8 };

	//! Clears the board, fills the interior with a target kind and pushes count pieces of
	//! other families in, recording in m_moves (from the last push) the taps that undo
	//! them. The first and last arguments are not read.
	void GeneratePuzzle(int, int count, int mode, int);
	//! A push direction 1..4 by the mode (0: none).
	int GetMoveType();
	//! Pushes kind in along a random line of direction; false (nothing changed) when the
	//! line's end cells are not both empty. (x, y) receives the undoing tap.
	bool GenerateBoardCells(int direction, int kind, int& x, int& y);
	//! The tap rule on (c, r): a border piece pushes its line back; false when nothing moved.
	bool Tap(int c, int r);
	bool IsSolved() const;
	bool IsBorder(int c, int r) const { return c == 0 || r == 0 || c == m_width - 1 || r == m_height - 1; }

	int m_width = 5;
	int m_height = 5;
	int m_target = 1;
	int m_moveMode = 7;
	int m_moveCount = 0;
	struct Move
	{
		int x, y;
	} m_moves[MAX_MOVES] = {};
	int m_cells[MAX_W][MAX_H] = {};
};

class MiniGameSquare : public MiniGame
{
public:
	enum { LEVELS = 100, RECORD = 7, SOUND_PASS = 51, SOUND_PUSH = 52, SOUND_TUTO = 57 };
	static const char* const k_LevelFile;
	static const char* const k_PieceSprite;
	static const char* const k_PieceImage;
	static const char* const k_BoardSprite;
	static const char* const k_BoardImage;
	static const char* const k_PassSprite;
	static const char* const k_PassImage;

	MiniGameSquare();
	~MiniGameSquare() override;

	bool Initialize() override { return MiniGame::Initialize(); }
	void Release() override {}
	bool Load() override;
	void Resize() override { CalculateCoordinate(); }
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawAll(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawAll(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { DrawAll(); }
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

	//! Reads the 100 records, bringing each into what the board and the generator can do
	//! (with a log line); false for a short file.
	bool LoadFile(const std::vector<unsigned char>& bytes);
	void CalculateCoordinate();
	bool IsPlayable() const { return m_bDataOk; }
	//! The centre of cell (c, r) on screen.
	irr::core::position2d<int> CellCentre(int c, int r) const;
	irr::core::position2d<int> PassCentre() const;
	//! The pass button's half size at its current scale.
	irr::core::dimension2d<int> PassHalf() const;

	SquareBoard* m_board;
	int m_elapsed;
	bool m_animating;
	float m_animStart;
	int m_animCol, m_animRow;
	AnimObject2D* m_pieceSprite;
	AnimObject2D* m_boardSprite;
	AnimObject2D* m_passSprite;
	int m_passHeld;
	bool m_boardVisible;
	int m_levels[LEVELS][RECORD];
	float m_cellPitch;
	int m_originX, m_originY;
	float m_pieceScale;
	ParticleFXManager* m_particles;
	float m_fadeStart, m_timeLimit;
	int m_tutoStep;
	bool m_bDataOk;
	float m_pieceAlpha;
	//! The puzzle-title line and where the target piece is shown after it.
	std::wstring m_msg;
	int m_promptX;
	bool m_burstDone;

private:
	void BuildPrompt();
	void StartPush(int c, int r);
	void DrawAll();
	void DrawBackground();
	void DrawPuzzle();
	void DrawForeground();
	void DrawBoardFrame(bool front);
	void EmitParticleEffect(int type, int x, int y);
};

#endif
