#include "GameMenu/UIPagePath.h"

UIPagePath::UIPagePath()
	: m_root(0), m_frames(), m_steps(), m_nLength(0), m_nLevelCount(0), m_bReset(false), m_bDepthBack(false)
{
}

void UIPagePath::reset()
{
	for (int i = 0; i < SLOT_COUNT; ++i)
		m_frames[i] = -1;
	m_steps[0] = 0;
	for (int i = 1; i < SLOT_COUNT; ++i)
		m_steps[i] = -1;
	m_nLength = -1;
	m_nLevelCount = 0;
}

void UIPagePath::push(int frame, bool newLevel, int step)
{
	m_bDepthBack = false;
	if (newLevel && m_nLength + 1 < SLOT_COUNT)
	{
		m_frames[++m_nLength] = -2;
		m_steps[m_nLength] = step;
		++m_nLevelCount;
	}
	if (m_nLength + 1 < SLOT_COUNT)
	{
		m_frames[++m_nLength] = frame;
		m_steps[m_nLength] = step;
	}
}

void UIPagePath::pop(int n, bool)
{
	m_bDepthBack = false;
	for (int i = 0; i < n && m_nLength >= 0; ++i)
	{
		m_frames[m_nLength] = -1;
		m_steps[m_nLength] = -1;
		--m_nLength;
		if (m_nLength >= 0 && m_frames[m_nLength] == -2)
		{
			m_frames[m_nLength] = -1;
			m_steps[m_nLength] = -1;
			--m_nLength;
			--m_nLevelCount;
			m_bDepthBack = true;
		}
	}
}
