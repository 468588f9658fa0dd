// MathLogic: five numbers in a row follow a rule, one of them hidden behind a pulsing
// question mark; the player touches the candidate of four that completes the rule.
// Questions come from the per-level table "data/minigames/mathlogic/mathlogic_level.bin":
// the rule's weight, the hidden place's weight and the ranges of the rule's parameters.
#ifndef CORTEX_MINIGAME_MINIGAMEMATHLOGIC_H
#define CORTEX_MINIGAME_MINIGAMEMATHLOGIC_H

#include "MiniGame/MiniGame.h"

#include <vector>

class AnimObject2D;
class AnswerList;

class MiniGameMathLogic : public MiniGame
{
public:
	enum LogicType
	{
		type1 = 0,
		type1r,
		type2,
		type2r,
		type3,
		type4,
		type3r,
		type4r,
		typeS1,
		typeS2,
		type5,
		type6,
		type5r,
		type6r,
		type7,
		type8,
		type7r,
		type8r,
		LOGIC_TYPE_COUNT
	};
	enum { ROW_VALUES = 84, LEVELS = 100, RING = 5, RECORD = 6, OFFSETS = 10 };
	//! A question whose numbers leave the display is made again at most this often.
	enum { REMAKE_LIMIT = 200 };

	static const int k_PARAMETER_POS[LOGIC_TYPE_COUNT];
	static const char* const k_LOGIC_NAME[LOGIC_TYPE_COUNT];
	static const char* const mResource[3];
	static const int mNumResources;

	MiniGameMathLogic();
	~MiniGameMathLogic() override;

	bool Load() override;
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
	virtual void DrawPuzzle();
	virtual void DrawAnswers();

	//! Fills the row with a question of that rule drawn from the current level row,
	//! redrawing a record equal to one of the last five (at most 300 times).
	void SetQuestion(LogicType type);
	//! The five numbers of a rule with these parameters (unused ones -1), as made.
	static void ComputeRow(const int record[RECORD], int out[5]);
	//! The four candidates for answer a with the right one at place right, taking the
	//! wrong ones from the offset list in order.
	void MakeCandidates(int a, int right);
	//! The step between the candidates of answer a (a at least 1).
	static int CandidateStep(int a);
	//! Value i of the current level row.
	int RowValue(int i) const { return m_levelRow[i]; }
	//! Reads the level row of level l (0..99) from the table.
	void ReadLevelRow(int l);
	bool IsPlayable() const { return m_bDataOk; }

	void DrawPuzzleNumber(int value, int x, int y);
	void DrawAnswerNumber(int value, int x, int y);

	int m_puzzle[5];
	int m_candidates[4];
	AnimObject2D* m_pSprite;
	int m_hiddenPos;
	int m_rightPlace;
	AnswerList* m_pAnswerList;
	int* m_offsetList;
	int* m_offsetPool;
	short m_levelRow[ROW_VALUES];
	std::vector<unsigned char> m_levelTable;
	int m_slideOffset;
	int m_selected;
	int m_ring[RING][RECORD];
	int m_record[RECORD];
	int m_ringIndex;
	int m_tutoPhase;
	bool m_bDataOk;
	bool m_bSpriteOk;
	//! The rule of the question shown (for the log and the tests).
	LogicType m_type;
};

#endif
