// The device's creation record.
#ifndef __I_IRRLICHT_CREATION_PARAMETERS_H_INCLUDED__
#define __I_IRRLICHT_CREATION_PARAMETERS_H_INCLUDED__

#include "EDriverTypes.h"
#include "dimension2d.h"

//! Version of this engine line; the device checks callers against it.
#define CORTEX_ENGINE_VERSION "1.4.2"

namespace irr
{
class IEventReceiver;

struct SIrrlichtCreationParameters
{
	SIrrlichtCreationParameters()
	: DriverType(video::EDT_OPENGL), WindowSize(320, 480), Bits(16), ZBufferBits(16),
	  Fullscreen(false), Stencilbuffer(false), Vsync(false), AntiAlias(false), Reserved(0),
	  HighPrecisionFPU(false), IgnoreInput(false), Doublebuffer(false), EventReceiver(0),
	  WindowId(0), DisplayHandle((void*)-1), ContextHandle((void*)-1),
	  SDK_version_do_not_use(CORTEX_ENGINE_VERSION)
	{
	}

	SIrrlichtCreationParameters(const SIrrlichtCreationParameters& other)
	: SDK_version_do_not_use(CORTEX_ENGINE_VERSION)
	{
		*this = other;
	}

	//! Copies every field but the version text: a copy always carries the engine's own.
	SIrrlichtCreationParameters& operator=(const SIrrlichtCreationParameters& other)
	{
		DriverType = other.DriverType;
		WindowSize = other.WindowSize;
		Bits = other.Bits;
		ZBufferBits = other.ZBufferBits;
		Fullscreen = other.Fullscreen;
		Stencilbuffer = other.Stencilbuffer;
		Vsync = other.Vsync;
		AntiAlias = other.AntiAlias;
		Reserved = other.Reserved;
		HighPrecisionFPU = other.HighPrecisionFPU;
		IgnoreInput = other.IgnoreInput;
		Doublebuffer = other.Doublebuffer;
		EventReceiver = other.EventReceiver;
		WindowId = other.WindowId;
		DisplayHandle = other.DisplayHandle;
		ContextHandle = other.ContextHandle;
		return *this;
	}

	//! An E_DRIVER_TYPE number; kept as a plain number, since a caller may pass one the
	//! enumeration does not hold (the device then makes no driver).
	u32 DriverType;
	core::dimension2d<u32> WindowSize;
	u8 Bits;
	u8 ZBufferBits;
	bool Fullscreen;
	bool Stencilbuffer;
	// Kept for the record's layout; nothing reads them.
	bool Vsync;
	bool AntiAlias;
	u32 Reserved;
	bool HighPrecisionFPU;
	bool IgnoreInput;
	bool Doublebuffer;
	IEventReceiver* EventReceiver;
	// Platform handles: kept by the device, read by nothing in the engine.
	void* WindowId;
	void* DisplayHandle;
	void* ContextHandle;
	const c8* SDK_version_do_not_use;
};

} // end namespace irr

#endif
