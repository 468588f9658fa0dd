// Key states fed by events and read from a per-frame snapshot, so that all code of
// one frame sees the same keys whatever arrives meanwhile.
#ifndef CORTEX_COMMON_KEYBOARD_H
#define CORTEX_COMMON_KEYBOARD_H

#include "Common/InputDevice.h"

class Keyboard : public InputDevice
{
public:
	explicit Keyboard(std::string name);
	Keyboard();

	int GetType() const override { return INPUT_DEVICE_KEYBOARD; }

	//! Event time: the key goes down (live) and counts as pressed until the next Update.
	void PressKey(unsigned char k);
	//! Event time: the key goes up (live) and counts as released until the next Update.
	void ReleaseKey(unsigned char k);

	//! Once per frame: the sets collected since the last call become the snapshot.
	void Update() override;

	bool IsKeyDown(unsigned char k) const { return Test(m_keys[DOWN_SNAP], k); }
	bool IsKeyUp(unsigned char k) const { return !IsKeyDown(k); }
	bool WasKeyPressed(unsigned char k) const { return Test(m_keys[PRESSED_SNAP], k); }
	bool WasKeyReleased(unsigned char k) const { return Test(m_keys[RELEASED_SNAP], k); }
	bool WasAnyKeyPressed() const { return Any(m_keys[PRESSED_SNAP]); }
	bool WasAnyKeyReleased() const { return Any(m_keys[RELEASED_SNAP]); }

	//! Hides this frame's keys from later code of the frame; a key still held shows
	//! as down again after the next Update.
	void ClearAllKeys();

private:
	enum { LIVE, PRESSED_SINCE, RELEASED_SINCE, DOWN_SNAP, PRESSED_SNAP, RELEASED_SNAP, SET_COUNT };
	enum { SET_BYTES = 32 };

	static bool Test(const unsigned char* set, unsigned char k) { return (set[k >> 3] >> (k & 7)) & 1; }
	static bool Any(const unsigned char* set);

	unsigned char m_keys[SET_COUNT][SET_BYTES];
};

#endif
