// The stage fixture of the minigames answered by typing a count on the number pad: the
// typed count judged at the low, middle and top levels, and the keys the tutorial's
// cursor types.
#ifndef CORTEX_TESTS_PAD_STAGE_FIXTURE_H
#define CORTEX_TESTS_PAD_STAGE_FIXTURE_H

#include "MiniGameStageFixture.h"
#include "PadTyping.h"

#include <functional>
#include <vector>

class PadStageFixture : public MiniGameStageFixture
{
protected:
	//! At levels 0, 50 and 99 a new puzzle whose count (the test's own reading of the
	//! puzzle) is the minigame's answer, typed once right and once wrong: each is judged
	//! by what was typed, then the check runs to its end.
	template <class G>
	void ExpectJudgedByTypedCount(G* g, const std::function<int()>& count)
	{
		for (int level : {0, 50, 99})
			for (bool right : {true, false})
			{
				SCOPED_TRACE(level);
				ASSERT_TRUE(NewPuzzle(level));
				const int answer = count();
				ASSERT_EQ(answer, g->m_answer);
				const int typed = right ? answer : (answer % 10 == 9 ? answer - 1 : answer + 1);
				mGame->SetMiniGameState(MiniGame::MGS_Answer);
				EXPECT_EQ(1, TypeOnPad(Touch(), *g->m_pPad, typed, [this] { return Frame(); }));
				EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
				EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			}
	}

	//! The tutorial's answer on the current puzzle, run to its end (which must come, with
	//! a right answer): the pad keys its cursor lit, in order.
	template <class G>
	std::vector<int> TutorialKeys(G* g)
	{
		mGame->SetMiniGameState(MiniGame::MGS_TutoAnswer);
		std::vector<int> lit;
		int r = 0;
		for (int i = 0; i < 2000 && r == 0; ++i)
		{
			r = Frame();
			const int f = g->m_pPad->GetFocusIndex();
			if (f >= 0 && (lit.empty() || lit.back() != f))
				lit.push_back(f);
		}
		EXPECT_EQ(1, r);
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		return lit;
	}
};

#endif
