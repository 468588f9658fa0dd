/*
 * Numbers devices from one shared counter; unnamed devices go through the same constructor.
 */
#include "Common/InputDevice.h"

#include <utility>

int InputDevice::msNextInputID = 0;

InputDevice::InputDevice(std::string name)
	: m_id(++msNextInputID)
	, m_name(std::move(name))
	, m_locked(false)
{
}

InputDevice::InputDevice()
	: InputDevice("UnnamedInputDevice")
{
}
