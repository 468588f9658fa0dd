// A named source of input (keyboard, mouse) that the game polls once per frame.
#ifndef CORTEX_COMMON_INPUTDEVICE_H
#define CORTEX_COMMON_INPUTDEVICE_H

#include <string>

struct lua_State;

enum InputDeviceType
{
	INPUT_DEVICE_NONE = -1,
	INPUT_DEVICE_KEYBOARD = 0,
	INPUT_DEVICE_MOUSE = 1,
};

class InputDevice
{
public:
	//! Takes the next id: the first device made gets 1, ids are never reused.
	explicit InputDevice(std::string name);
	InputDevice();
	virtual ~InputDevice() {}

	//! Takes the per-frame snapshot; a plain device has none.
	virtual void Update() {}
	virtual int GetType() const { return INPUT_DEVICE_NONE; }

	//! While set, the event receiver keeps touches away from the device.
	void Locked(bool locked) { m_locked = locked; }
	bool IsLocked() const { return m_locked; }

	int GetID() const { return m_id; }
	const char* GetName() const { return m_name.c_str(); }

	//! The Lua classes "InputDevice", "Keyboard" and "Mouse".
	static void RegisterForLua(lua_State* L);

	static int msNextInputID;

protected:
	int m_id;
	std::string m_name;
	bool m_locked;
};

#endif
