// The engine device: timer, file system, scene manager, video driver and event posting.
#ifndef __I_IRRLICHT_DEVICE_H_INCLUDED__
#define __I_IRRLICHT_DEVICE_H_INCLUDED__

#include "IReferenceCounted.h"
#include "dimension2d.h"
#include "IVideoDriver.h"
#include "EDriverTypes.h"
#include "IEventReceiver.h"
#include "ICursorControl.h"
#include "IVideoModeList.h"
#include "ITimer.h"
#include "IOSOperator.h"

namespace irr
{
class ILogger;
class IEventReceiver;

namespace io
{
	class IFileSystem;
}
namespace gui
{
	class IGUIEnvironment;
}
namespace scene
{
	class ISceneManager;
}

// Owns the way into the engine: callers get the device from createDeviceEx, fetch the subsystems
// from it and call run() once per turn of their main loop. It is reference counted, so the creator
// gives it up with drop().
class IrrlichtDevice : public virtual IReferenceCounted
{
public:
	//! Advances the engine clock; false once the device was closed.
	virtual bool run() = 0;
	virtual void yield() = 0;
	virtual void sleep(u32 timeMs, bool pauseTimer = false) = 0;
	// Can be null: createDeviceEx still returns a device without a driver when EDT_NULL was asked
	// for. For other driver types it drops the device and returns 0.
	virtual video::IVideoDriver* getVideoDriver() = 0;
	virtual io::IFileSystem* getFileSystem() = 0;
	virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;
	virtual scene::ISceneManager* getSceneManager() = 0;
	virtual gui::ICursorControl* getCursorControl() = 0;
	virtual ILogger* getLogger() = 0;
	virtual video::IVideoModeList* getVideoModeList() = 0;
	virtual IOSOperator* getOSOperator() = 0;
	virtual ITimer* getTimer() = 0;
	virtual void setWindowCaption(const wchar_t* text) = 0;
	virtual bool isWindowActive() const = 0;
	virtual bool isWindowFocused() const = 0;
	virtual bool isWindowMinimized() const = 0;
	virtual bool isFullscreen() const = 0;
	virtual video::ECOLOR_FORMAT getColorFormat() const = 0;
	// Afterwards run() answers false, which ends a loop built on it; the caller's reference still
	// has to be dropped.
	virtual void closeDevice() = 0;
	virtual const c8* getVersion() const = 0;
	virtual void setEventReceiver(IEventReceiver* receiver) = 0;
	virtual IEventReceiver* getEventReceiver() = 0;
	virtual bool postEventFromUser(const SEvent& event) = 0;
	virtual void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) = 0;
	virtual void setResizeAble(bool resize = false) = 0;
	// Not pure, so a device class that does not override it accepts the call and ignores it.
	virtual void setScreenCapture(bool capture) {}
};

} // end namespace irr

#endif
