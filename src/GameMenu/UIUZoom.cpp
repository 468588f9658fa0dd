/*
 * Steps the pop at 3 units a second up to m_base + 0.3 and back, clamped at both ends: about 0.2
 * seconds from base to base.
 */
#include "GameMenu/UIUZoom.h"

float UIUZoom::update(float dt)
{
	switch (m_state)
	{
	case ZOOM_GROW:
		m_value += 3.0f * dt;
		if (m_value >= m_base + 0.3f)
		{
			m_value = m_base + 0.3f;
			m_state = ZOOM_SHRINK;
		}
		break;
	case ZOOM_SHRINK:
		m_value -= 3.0f * dt;
		if (m_value <= m_base)
		{
			m_value = m_base;
			m_state = ZOOM_IDLE;
		}
		break;
	case ZOOM_END:
		m_state = ZOOM_IDLE;
		break;
	default:
		break;
	}
	return m_value;
}
