// Balance: one to three beam balances with objects on their pans, tilted or level; the
// player picks, from a row of answer buttons, the object the question asks for (the
// object of kind 1). Puzzles come from "data/minigames/balance/balance.bin".
#ifndef CORTEX_MINIGAME_MINIGAMEBALANCE_H
#define CORTEX_MINIGAME_MINIGAMEBALANCE_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <vector>

class AnswerList;
class CFileStream;

//! The balances one puzzle shows: 1..3 indexes into the expression table.
struct BalanceRule
{
	unsigned char n;
	unsigned char idx[3];
};

struct BalanceLevel
{
	int ruleNum;
	std::vector<BalanceRule> rules;
};

//! One balance: the left pan's three slots, the right pan's three, the relation
//! (0 level, 1 left lower, 2 right lower).
struct BalanceExpression
{
	unsigned char slot[6];
	unsigned char relation;
};

struct BalanceData
{
	int totalLevelNum = 0;
	int expressionNum = 0;
	std::vector<BalanceLevel> levels;
	std::vector<BalanceExpression> expressions;
};

class MiniGameBalance : public MiniGame
{
public:
	MiniGameBalance();
	~MiniGameBalance() override;

	bool Initialize() override;
	void Release() override;
	bool Load() override { return MiniGame::Load(); }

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
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	int ShowRightAnswer() override;
	int GetAnswerNum() override { return 10; }

	//! Reads the level file; false (with a log line) when it is unusable. Damaged rules
	//! are clamped to 1..3 balances and to indexes inside the table.
	bool LoadFile(void*, CFileStream* file);
	const BalanceLevel& GetCurrentBalanceLevel() const;
	const BalanceRule& GetCurrentRule() const;
	int GetObjectCount(const BalanceRule& rule) const;

	void DrawPuzzle();
	void DrawAnswers();
	void DrawExpression(const BalanceExpression& e, int x, int y, bool flip);
	//! The answer row's rectangles, given to the answer list (part of play, not drawing).
	void LayoutAnswers();
	//! The x of answer i's centre in the row.
	int AnswerX(int i) const;

	BalanceData m_moBalanceData;
	bool m_bDataOk;
	int m_balanceCurrentLevel;
	int m_balanceCurrentRule;
	int m_balancePrevRule;
	bool m_flip[3];
	int m_objectFrame[4];
	int m_displayOrder[3];
	int m_answerFrames[10];
	int m_rightFrame;
	int m_rightIdx;
	int m_nSelected;
	AnswerList* m_pAnswerList;
	AnimObject2D m_sprite;
	bool m_bSpriteOk;
	int m_nSlide;
	int m_nSpacing;
	int m_nRowY;

	static const int kExpressionPositionOffset[3][3][2];
	static const int kObjectPositionOffset[3][3][2];
	static const float const_fScaleBalance[3];
	static const int answerIconOffset[20];

private:
	//! The slot value stands for kind 1 in this rule (its right answer).
	bool CountsAsKind1(const BalanceRule& rule, int v) const;
	bool RuleHasKind1Slot(const BalanceRule& rule) const;
	int FrameOfSlot(int v) const;
};

#endif
