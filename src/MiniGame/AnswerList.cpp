/*
 * Turns cursor and key input into a focused and a selected answer index. Each Update first tests
 * the cursor against the rectangles, then lets the keys move the focus or confirm it.
 * GetSelectedIndex runs an Update itself, so calling both in one frame applies the same input
 * twice. SetAnswerCount must come before the rectangles are set, since it clears them.
 */
#include "MiniGame/AnswerList.h"

#include "Common/Assert.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGame.h"

AnswerList::AnswerList(MiniGame* owner)
	: m_pOwner(owner), m_nFocus(-1), m_nLastFocus(0), m_nSelected(-1), m_bKeyMode(false), m_answerCnt(0),
	  m_bTouched(false)
{
	for (irr::core::rect<int>& r : m_rects)
		r = irr::core::rect<int>(0, 0, 0, 0);
}

void AnswerList::SetAnswerCount(int n)
{
	for (irr::core::rect<int>& r : m_rects)
		r = irr::core::rect<int>(0, 0, 0, 0);
	m_nFocus = -1;
	m_nSelected = -1;
	m_answerCnt = n;
}

void AnswerList::SetAnswerRect(int idx, irr::core::rect<int>& r)
{
	NM_ASSERT(idx < k_MAX_ANSWE_RRECT);
	NM_ASSERT(idx >= 0);
	m_rects[idx] = r;
}

const irr::core::rect<int>& AnswerList::GetAnswerRect(int idx) const
{
	NM_ASSERT(idx >= 0 && idx < k_MAX_ANSWE_RRECT);
	return m_rects[idx];
}

void AnswerList::SetSelectedIndex(int idx)
{
	NM_ASSERT(idx < m_answerCnt);
	NM_ASSERT(idx >= -1);
	m_nSelected = idx;
}

int AnswerList::GetSelectedIndex()
{
	Update();
	return m_nSelected;
}

void AnswerList::Update()
{
	if (!m_pOwner || !(m_pOwner->m_nInputFlags & 2))
		return;

	Mouse* mouse = nullptr;
	if (InputManager::msSingleton)
		mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));

	bool hit = false;
	if (mouse)
	{
		if (mouse->IsButtonDown(0) || mouse->WasButtonPressed(0) || mouse->WasButtonReleased(0))
			m_bTouched = true;
		const int x = mouse->GetCursorX();
		const int y = mouse->GetCursorY();
		// Until the player first touches, the cursor is nowhere: (0, 0) would hit every
		// cleared rectangle beyond the answer count.
		if (m_bTouched)
			for (int i = 0; i < k_MAX_ANSWE_RRECT; ++i)
			{
				// Edges count as inside on all four sides. Where rectangles overlap, the highest
				// index wins, since the loop doesn't stop at a hit.
				const irr::core::rect<int>& r = m_rects[i];
				if (r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y
						&& y <= r.LowerRightCorner.Y)
				{
					hit = true;
					m_bKeyMode = false;
					m_nFocus = i;
					if (mouse->WasButtonReleased(0))
						m_nSelected = i;
				}
			}
	}
	// Leaving the rectangles drops the pointer's focus once; m_bKeyMode then keeps later steps
	// from wiping a focus moved by the keys.
	if (!hit && !m_bKeyMode)
	{
		m_bKeyMode = true;
		m_nFocus = -1;
	}

	// One key acts per step. Confirm copies the focus, so without a focus it clears the selection.
	if (m_pOwner->IsKeyPressed(4, 5))
	{
		// Without a focus, the move starts from the index the keys last reached: from 3, left
		// gives 2.
		if (m_nFocus != -1)
			m_nFocus = m_nFocus - 1 < 0 ? 0 : m_nFocus - 1;
		else
			m_nFocus = m_nLastFocus == -1 ? 0 : (m_nLastFocus - 1 < 0 ? 0 : m_nLastFocus - 1);
		m_nLastFocus = m_nFocus;
	}
	else if (m_pOwner->IsKeyPressed(8, 5))
	{
		const int top = m_answerCnt - 1;
		if (m_nFocus != -1)
			m_nFocus = m_nFocus + 1 > top ? top : m_nFocus + 1;
		else
			m_nFocus = m_nLastFocus == -1 ? 0 : (m_nLastFocus + 1 > top ? top : m_nLastFocus + 1);
		m_nLastFocus = m_nFocus;
	}
	else if (m_pOwner->IsKeyPressed(1LL << 48, 5))
		m_nSelected = m_nFocus;
}
