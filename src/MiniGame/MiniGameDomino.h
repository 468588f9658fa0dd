// Domino: an expression of two or three domino positions joined by ">", "<" or "=".
// A domino's value is the sum of its numbers. The player fills the open positions, one
// touch at a time, from a row of answer dominoes so that every sign holds; in the easier
// bands one position is given as a printed value.
#ifndef CORTEX_MINIGAME_MINIGAMEDOMINO_H
#define CORTEX_MINIGAME_MINIGAMEDOMINO_H

#include "MiniGame/MiniGame.h"

#include <functional>

class AnimObject2D;
class AnswerList;
class MirrorNode;

class MiniGameDomino : public MiniGame
{
public:
	enum { OP_GREATER = 0, OP_LESS = 1, OP_EQUAL = 2 };
	static const char* const m_resource[14];

	MiniGameDomino();
	~MiniGameDomino() override;

	bool Initialize() override;
	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override;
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
	bool Load() override;
	void Resize() override;

	//! The sum of domino d's numbers.
	int Value(int d) const;
	static bool Holds(int op, int a, int b);
	//! Same value and the same numbers in some order.
	bool SamePiece(int d, int e) const;
	//! Answers offered: count + 1 without a given position, count with one.
	int AnswerCount() const { return m_givenPos >= 0 ? m_count : m_count + 1; }
	//! Places answer i in the first open position; judges once all are filled (1).
	int CheckAnswerToExpression(int i);
	//! The touch squares of the answers (set every answer frame).
	void UpdateAnswerRects();
	AnswerList* GetAnswerList() const { return m_pAnswerList; }

	// Puzzle.
	int m_level;
	int m_operators[4];
	int m_dominoes[4][4];
	int m_slots[4];
	int m_filled;
	int m_count;
	bool m_givenMode;
	int m_n;
	int m_givenPos;
	bool m_available[4];
	int m_lastChosen;
	int m_targetPos;
	bool m_correct;

	//! The generator's draws, lo..hi both included (the library draw; tests script it).
	std::function<int(int, int)> m_rand;

	// Presentation.
	AnimObject2D* m_DominoSprite2D;
	AnimObject2D* m_QuestionBGSprite2D;
	AnswerList* m_pAnswerList;
	MirrorNode* m_pMirrorNode;
	int m_slideOffset;
	int m_meshIds[4][4];
	int m_centerX, m_centerY;
	int m_exprY, m_answerY;
	int m_box, m_answerGap, m_dominoWidth, m_operatorWidth;
	bool m_fading;
	float m_alpha;
	int m_chosen;
	int m_checkPhase;

private:
	void CalculateCoordinate();
	void DrawOneDomino(int d, int lo, int hi);
	void ComputeIds(int answer, int ids[4]) const;
	void SetAnimationPos(const int ids[4], int x, int y, float scale);
	void SetAnswerDomino(float scale);
	int ExpressionX(int k) const;
	float AnswerScale() const { return m_n == 1 ? 2.3f : 1.3f; }
	void DrawExpression();
	void DrawNumber(int value, int x, int y);
	void DrawAnswers();
	void SetPiecesAlpha(int answer, float a);
	//! Step 1 of answering: true once the fade of the chosen answer ended this frame.
	bool UpdateFade();

	bool m_bReleased;
};

#endif
