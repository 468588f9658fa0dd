// The touch as a mouse: button 0 is a finger on the screen, the cursor is where it
// touches in game coordinates. Buttons are read from a per-frame snapshot.
#ifndef CORTEX_COMMON_MOUSE_H
#define CORTEX_COMMON_MOUSE_H

#include "Common/InputDevice.h"

enum MouseButton
{
	MOUSE_BUTTON_LEFT = 0,
	MOUSE_BUTTON_MIDDLE = 1,
	MOUSE_BUTTON_RIGHT = 2,
};

class Mouse : public InputDevice
{
public:
	explicit Mouse(std::string name);
	Mouse();

	int GetType() const override { return INPUT_DEVICE_MOUSE; }

	//! Event time: the button goes down (live) and counts as pressed until the next Update.
	void PressButton(unsigned char b);
	//! Event time: the button goes up (live) and counts as released until the next Update.
	void ReleaseButton(unsigned char b);

	//! Once per frame: the sets collected since the last call become the snapshot.
	void Update() override;

	int GetCursorX() const { return m_cursorX; }
	int GetCursorY() const { return m_cursorY; }

	bool IsButtonDown(unsigned char b) const { return Test(m_buttons[DOWN_SNAP], b); }
	bool IsButtonUp(unsigned char b) const { return !IsButtonDown(b); }
	bool WasButtonPressed(unsigned char b) const { return Test(m_buttons[PRESSED_SNAP], b); }
	bool WasButtonReleased(unsigned char b) const { return Test(m_buttons[RELEASED_SNAP], b); }

	//! Hides this frame's buttons from later code of the frame; a button still held
	//! shows as down again after the next Update.
	void ClearAllButtons();

	//! Written directly by the event receiver on every press, release and move.
	int m_cursorX;
	int m_cursorY;

private:
	enum { LIVE, PRESSED_SINCE, RELEASED_SINCE, DOWN_SNAP, PRESSED_SNAP, RELEASED_SNAP, SET_COUNT };

	static bool Test(unsigned char set, unsigned char b) { return (set >> (b & 7)) & 1; }
	void Clear();

	unsigned char m_buttons[SET_COUNT];
};

#endif
