/*
 * Turns the game's per-frame touch into one event by comparing this frame's pressed flag with the
 * last one's, so Update runs once a frame before SetTouchEvent.
 */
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
		// Without this a press would report the point of the frame before the finger landed.
		if (m_down && !m_wasDown)
		{
			m_eventX = m_x;
			m_eventY = m_y;
		}
	}

	void CTavnetTouchpad::ToScreen(int px, int py, int& x, int& y)
	{
		// Upright (100, 50) becomes (430, 100) here, else (50, 220).
		if (tvn_isLandscapeRight)
		{
			x = 480 - py;
			y = px;
		}
		else
		{
			x = py;
			y = 320 - px;
		}
	}

	void CTavnetTouchpad::SetTouchEvent(_event& event) const
	{
		event.justPressed = m_down && !m_wasDown ? 1 : 0;
		int x = 0, y = 0;
		ToScreen(m_eventX, m_eventY, x, y);
		event.x = x;
		event.y = y;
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
