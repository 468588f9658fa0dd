/*
 * Builds devices by type, finds them by name and deletes them with the manager, so pointers handed
 * out become invalid after DestroyAllInputDevices.
 */
#include "Common/InputManager.h"

#include "Common/Keyboard.h"
#include "Common/Mouse.h"

InputManager::InputManager()
{
}

InputManager::~InputManager()
{
	DestroyAllInputDevices();
}

void InputManager::Update()
{
	for (auto& entry : m_devices)
		entry.second->Update();
}

InputDevice* InputManager::CreateInputDevice(int type, std::string name)
{
	// The unsigned comparison also catches negative types: -1 turns into the largest unsigned
	// value.
	if (unsigned(type) > unsigned(INPUT_DEVICE_MOUSE))
		NM_ASSERT(!"Illegal input device type.");
	if (m_devices.count(name))
		NM_ASSERT(!"Input device with same name already exist.");

	InputDevice* device;
	if (type == INPUT_DEVICE_KEYBOARD)
		device = new Keyboard(name);
	else
		device = new Mouse(name);
	m_devices[name] = device;
	return device;
}

InputDevice* InputManager::GetInputDevice(std::string name) const
{
	auto it = m_devices.find(name);
	return it == m_devices.end() ? nullptr : it->second;
}

void InputManager::DestroyAllInputDevices()
{
	for (auto& entry : m_devices)
		delete entry.second;
	m_devices.clear();
}
