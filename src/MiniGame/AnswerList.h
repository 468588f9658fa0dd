// Up to ten answers of a minigame as screen rectangles: the rectangle under the finger
// gets the focus and releasing the finger on it selects it; left and right move the
// focus and confirm selects it. Draws nothing.
#ifndef CORTEX_MINIGAME_ANSWERLIST_H
#define CORTEX_MINIGAME_ANSWERLIST_H

#include "irrlicht.h"

class MiniGame;

const int k_MAX_ANSWE_RRECT = 10;

class AnswerList
{
public:
	explicit AnswerList(MiniGame* owner);
	~AnswerList() {}

	//! Clears all ten rectangles, the focus and the selection; n answers.
	void SetAnswerCount(int n);
	//! idx 0..9; anything else stops the program.
	void SetAnswerRect(int idx, irr::core::rect<int>& r);
	const irr::core::rect<int>& GetAnswerRect(int idx) const;
	//! -1 clears the selection; an index at or beyond the answer count (or below -1)
	//! stops the program.
	void SetSelectedIndex(int idx);
	int GetFocusIndex() const { return m_nFocus; }
	//! Runs one input step, then the selected answer (-1 none).
	int GetSelectedIndex();
	int GetAnswerCount() const { return m_answerCnt; }
	void Update();

private:
	MiniGame* m_pOwner;
	int m_nFocus;
	int m_nLastFocus;
	int m_nSelected;
	bool m_bKeyMode;
	int m_answerCnt;
	irr::core::rect<int> m_rects[k_MAX_ANSWE_RRECT];
	//! Set by the first touch: before it the cursor rests at (0, 0), which is no answer.
	bool m_bTouched;
};

#endif
