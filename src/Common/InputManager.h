// Owns the named input devices and takes their snapshots once per frame.
#ifndef CORTEX_COMMON_INPUTMANAGER_H
#define CORTEX_COMMON_INPUTMANAGER_H

#include "Common/InputDevice.h"
#include "Common/Singleton.h"

#include <map>
#include <string>

class InputManager : public Singleton<InputManager>
{
public:
	InputManager();
	virtual ~InputManager();

	//! Snapshots every device, in name order.
	virtual void Update();

	//! Makes and keeps a keyboard (type 0) or a mouse (type 1) under the name. Any
	//! other type, or a name already taken, is a bug.
	InputDevice* CreateInputDevice(int type, std::string name);

	//! The device kept under the name; null when there is none.
	InputDevice* GetInputDevice(std::string name) const;

	void DestroyAllInputDevices();

private:
	std::map<std::string, InputDevice*> m_devices;
};

#endif
