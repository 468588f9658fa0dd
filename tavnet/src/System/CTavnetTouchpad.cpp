#include "System/CTavnetTouchpad.h"

#include "Game/CTavnet.h"

namespace tavnet
{
	CTavnetTouchpad::CTavnetTouchpad() : m_x(0), m_y(0), m_eventX(0), m_eventY(0), m_down(false), m_wasDown(false)
	{
	}

	CTavnetTouchpad::~CTavnetTouchpad()
	{
	}

	void CTavnetTouchpad::Update(float x, float y, bool pressed)
	{
		m_wasDown = m_down;
		m_down = pressed;
		m_eventX = m_x;
		m_eventY = m_y;
		m_x = (int)x;
		m_y = (int)y;
		if (m_down && !m_wasDown)
		{
			m_eventX = m_x;
			m_eventY = m_y;
		}
	}

	void CTavnetTouchpad::SetTouchEvent(_event& event) const
	{
		event.justPressed = m_down && !m_wasDown ? 1 : 0;
		if (tvn_isLandscapeRight)
		{
			event.x = 480 - m_eventY;
			event.y = m_eventX;
		}
		else
		{
			event.x = m_eventY;
			event.y = 320 - m_eventX;
		}
		if (m_wasDown && m_down)
			event.type = TOUCH_HELD;
		else if (m_wasDown)
			event.type = TOUCH_RELEASE;
		else if (m_down)
			event.type = TOUCH_PRESS;
		else
			event.type = TOUCH_NONE;
	}
}
