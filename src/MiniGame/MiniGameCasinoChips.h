// CasinoChips: two piles of chips worth 50, 25, 10, 5 or 1 lie on two table cloths; the
// player touches the richer pile. The totals differ less as the level rises; each pile's
// chips are one of the enumerated ways to make its total.
#ifndef CORTEX_MINIGAME_MINIGAMECASINOCHIPS_H
#define CORTEX_MINIGAME_MINIGAMECASINOCHIPS_H

#include "MiniGame/MiniGame.h"

#include <vector>

class AnimObject2D;
class AnswerList;

class MiniGameCasinoChips : public MiniGame
{
public:
	enum { MAX_LISTS = 200, LIST_INTS = 14, MAX_CHIPS = 12 };
	static const int CasinoChipsList[5];
	static const int NUM_BASE[5];
	static const char* const mResource[8];

	MiniGameCasinoChips();
	~MiniGameCasinoChips() override;

	void RenderOnCreatePuzzle() override { DrawAnswers(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawAnswers(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawAnswers(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawAnswers(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;
	int GetAnswerNum() override { return 10; }

	//! Fills the pool with the ways to make remaining from chips of index first on,
	//! largest first; true when remaining is reached.
	bool GetNumberList(int** lists, int remaining, int depth, int first);
	//! The chip lists of a total, ordered by chip count (a stable order); the pool is
	//! left empty.
	std::vector<std::vector<int>> ListsOf(int total);
	//! The touch rectangles of the two cloths (they do not follow the slide).
	void UpdateAnswerRects();
	AnswerList* GetAnswerList() const { return m_pAnswerList; }
	int Sum(const int* pile) const;

	int m_slideOffset;
	float m_fade;
	//! Chip count, then the values.
	int m_left[MAX_CHIPS + 1];
	int m_right[MAX_CHIPS + 1];
	AnimObject2D* m_casinoChipsSprite;
	AnswerList* m_pAnswerList;
	int m_answerCount;
	int m_tier;
	int m_leftIds[MAX_CHIPS];
	int m_rightIds[MAX_CHIPS];
	int** m_pool;
	//! The enumeration's count of stored lists and the list being built.
	int m_numberListIndex;
	int m_tmpNumberList[MAX_CHIPS];

private:
	void SetAnimation();
	void SetAnimatePosition(const int* ids, int x, int y);
	void GetAnimateIdList(const int* pile, int* ids, int offset);
	void UpdateFading();
	void DrawAnswers();
	//! Enumerates and orders the lists of a total in the pool; their number.
	int EnumerateSorted(int total);
	void ClearPool(int used);
};

#endif
