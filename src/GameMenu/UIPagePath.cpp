/*
 * Keeps the path as two parallel slot arrays, in which slot m_nLength + 1 is the current page. A
 * push fills the slots above it and a pop steps back down; a level takes one extra slot for its
 * marker. After reset only the root in slot 0 is left.
 */
#include "GameMenu/UIPagePath.h"

#include "Utility/Log.h"

#include <cstdio>

UIPagePath::UIPagePath() : m_frame(), m_step(), m_nLength(0), m_nLevelCount(0), m_bReset(false), m_bDepthBack(false)
{
}

void UIPagePath::reset()
{
	for (int i = 1; i <= SLOT_COUNT; ++i)
		m_frame[i] = SLOT_EMPTY;
	m_step[0] = 0;
	for (int i = 1; i < SLOT_COUNT; ++i)
		m_step[i] = SLOT_EMPTY;
	m_nLength = -1;
	m_nLevelCount = 0;
}

void UIPagePath::push(int frame, bool newLevel, int step)
{
	const int d = m_nLength + 1;
	// Past the last step slot the cursors would run into the fields that follow.
	if (d + (newLevel ? 2 : 1) > LAST_SLOT)
	{
		Logging::Warn(LogCat::Game, "UIPagePath: the path is full, frame %d not entered\n", frame);
		return;
	}
	m_bDepthBack = false;
	if (newLevel)
	{
		++m_nLevelCount;
		// From frame 5 in slot 1, entering frame 7 on a new level puts the marker in slot 2 and 7
		// in slot 3.
		m_frame[d + 1] = SLOT_LEVEL;
		m_step[d + 1] = step;
		m_frame[d + 2] = frame;
		m_step[d + 2] = 0;
		m_nLength += 2;
		return;
	}
	if (step >= 0)
		m_step[d] = step;
	m_frame[d + 1] = frame;
	m_step[d + 1] = 0;
	m_nLength += 1;
}

bool UIPagePath::pop(int, bool keepOpener)
{
	if (m_nLength < 0)
		return false;
	const int d = m_nLength + 1;
	m_bDepthBack = false;
	if (m_frame[d - 1] != SLOT_LEVEL)
	{
		m_frame[d] = SLOT_EMPTY;
		m_step[d] = SLOT_EMPTY;
		m_nLength -= 1;
		return false;
	}
	--m_nLevelCount;
	m_bDepthBack = true;
	m_step[d - 1] = SLOT_EMPTY;
	m_frame[d] = SLOT_EMPTY;
	m_frame[d - 1] = SLOT_EMPTY;
	// A level opened from the root has no opener frame to leave with it: the root and
	// its cursor stay.
	if (keepOpener || d - 2 < 1)
		m_nLength -= 2;
	else
	{
		m_step[d - 2] = SLOT_EMPTY;
		m_nLength -= 3;
	}
	return true;
}

bool UIPagePath::isGo(int frame, int step) const
{
	if (m_nLength < 0 || activeFrame() != frame)
		return false;
	// The slot below the current one holds the chosen item either way: the left page's cursor or
	// the marker's step.
	return step < 0 || m_step[m_nLength] == step;
}

bool UIPagePath::isPre(int frame) const
{
	if (m_nLength < 0)
		return false;
	for (int m = m_nLength + 1; m >= 2; --m)
		if (m_frame[m] == SLOT_LEVEL)
			return frame == m_frame[m - 1];
	return frame == m_frame[0];
}

bool UIPagePath::isStep(int n) const
{
	// Markers take slots too: two frames and one marker give length 2, so n is 1.
	return m_nLength >= 0 && m_nLength == n + m_nLevelCount;
}
