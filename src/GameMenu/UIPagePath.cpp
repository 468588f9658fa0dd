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
