/*
 * Holds key states as bit sets. Key events change the live set and the sets gathered since the
 * last Update, which copies them to snapshots and empties the gathered ones, so a key tapped
 * between two updates is still seen.
 */
#include "Common/Keyboard.h"

#include <cstring>
#include <utility>

Keyboard::Keyboard(std::string name)
	: InputDevice(std::move(name))
{
	std::memset(m_keys, 0, sizeof(m_keys));
}

Keyboard::Keyboard()
	: InputDevice()
{
	std::memset(m_keys, 0, sizeof(m_keys));
}

void Keyboard::PressKey(unsigned char k)
{
	// Key 10 is bit 2 of byte 1.
	const unsigned char bit = (unsigned char)(1u << (k & 7));
	m_keys[LIVE][k >> 3] |= bit;
	m_keys[PRESSED_SINCE][k >> 3] |= bit;
}

void Keyboard::ReleaseKey(unsigned char k)
{
	const unsigned char bit = (unsigned char)(1u << (k & 7));
	m_keys[LIVE][k >> 3] &= (unsigned char)~bit;
	m_keys[RELEASED_SINCE][k >> 3] |= bit;
}

void Keyboard::Update()
{
	std::memcpy(m_keys[PRESSED_SNAP], m_keys[PRESSED_SINCE], SET_BYTES);
	std::memcpy(m_keys[RELEASED_SNAP], m_keys[RELEASED_SINCE], SET_BYTES);
	std::memcpy(m_keys[DOWN_SNAP], m_keys[LIVE], SET_BYTES);
	std::memset(m_keys[PRESSED_SINCE], 0, SET_BYTES);
	std::memset(m_keys[RELEASED_SINCE], 0, SET_BYTES);
}

void Keyboard::ClearAllKeys()
{
	// Clears three adjacent sets at once, so it depends on their order in m_keys.
	std::memset(m_keys[DOWN_SNAP], 0, SET_BYTES * 3);
}

bool Keyboard::Any(const unsigned char* set)
{
	for (int i = 0; i < SET_BYTES; ++i)
		if (set[i])
			return true;
	return false;
}
