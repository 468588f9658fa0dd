/*
 * Button events gather as bits in a live set and in pressed and released sets, and Update turns
 * these into the snapshot the queries read, so a tap that starts and ends between two Updates
 * shows as pressed and released, yet not as down.
 */
#include "Common/Mouse.h"

#include <cstring>
#include <utility>

Mouse::Mouse(std::string name)
	: InputDevice(std::move(name))
{
	Clear();
}

Mouse::Mouse()
	: InputDevice()
{
	Clear();
}

void Mouse::Clear()
{
	m_cursorX = 0;
	m_cursorY = 0;
	std::memset(m_buttons, 0, sizeof(m_buttons));
	m_locked = false;
}

void Mouse::PressButton(unsigned char b)
{
	const unsigned char bit = (unsigned char)(1u << (b & 7));
	m_buttons[LIVE] |= bit;
	m_buttons[PRESSED_SINCE] |= bit;
}

void Mouse::ReleaseButton(unsigned char b)
{
	const unsigned char bit = (unsigned char)(1u << (b & 7));
	m_buttons[LIVE] &= (unsigned char)~bit;
	m_buttons[RELEASED_SINCE] |= bit;
}

void Mouse::Update()
{
	m_buttons[PRESSED_SNAP] = m_buttons[PRESSED_SINCE];
	m_buttons[RELEASED_SNAP] = m_buttons[RELEASED_SINCE];
	m_buttons[DOWN_SNAP] = m_buttons[LIVE];
	// LIVE is not emptied, so a held button stays down.
	m_buttons[PRESSED_SINCE] = 0;
	m_buttons[RELEASED_SINCE] = 0;
}

void Mouse::ClearAllButtons()
{
	m_buttons[DOWN_SNAP] = 0;
	m_buttons[PRESSED_SNAP] = 0;
	m_buttons[RELEASED_SNAP] = 0;
}
