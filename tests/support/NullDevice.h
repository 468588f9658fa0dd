// A null-driver engine device whose log lines an EngineLog keeps (none from its start-up),
// dropped with its owner.
#ifndef CORTEX_TESTS_SUPPORT_NULLDEVICE_H
#define CORTEX_TESTS_SUPPORT_NULLDEVICE_H

#include "EngineLog.h"

#include "irrlicht.h"

struct NullDevice
{
	NullDevice()
	{
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_NULL;
		p.EventReceiver = &log;
		device = irr::createDeviceEx(p);
		log.lines.clear();
	}
	~NullDevice()
	{
		if (device)
			device->drop();
	}
	NullDevice(const NullDevice&) = delete;
	NullDevice& operator=(const NullDevice&) = delete;

	EngineLog log;
	irr::IrrlichtDevice* device = nullptr;
};

#endif
