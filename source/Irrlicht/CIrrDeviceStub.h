// The common device base: owns the driver, scene manager, file system, timer, logger,
// cursor control and OS operator, and checks the caller's engine version.
#ifndef __C_IRR_DEVICE_STUB_H_INCLUDED__
#define __C_IRR_DEVICE_STUB_H_INCLUDED__

#include "IrrlichtDevice.h"
#include "SIrrCreationParameters.h"
#include "CVideoModeList.h"

namespace irr
{
class CLogger;
class CGameTimer;

namespace gui { class IGUIEnvironment; }
namespace scene { class ISceneManager; }

class CIrrDeviceStub : public IrrlichtDevice
{
public:
	CIrrDeviceStub(const SIrrlichtCreationParameters& param);
	virtual ~CIrrDeviceStub();

	virtual video::IVideoDriver* getVideoDriver() { return VideoDriver; }
	virtual io::IFileSystem* getFileSystem() { return FileSystem; }
	virtual gui::IGUIEnvironment* getGUIEnvironment() { return GUIEnvironment; }
	virtual scene::ISceneManager* getSceneManager() { return SceneManager; }
	virtual gui::ICursorControl* getCursorControl() { return CursorControl; }
	virtual ILogger* getLogger();
	virtual video::IVideoModeList* getVideoModeList() { return &VideoModeList; }
	virtual IOSOperator* getOSOperator() { return Operator; }
	virtual ITimer* getTimer();
	virtual const c8* getVersion() const { return CORTEX_ENGINE_VERSION; }
	virtual void setEventReceiver(IEventReceiver* receiver);
	virtual IEventReceiver* getEventReceiver() { return UserReceiver; }
	virtual bool postEventFromUser(const SEvent& event);
	virtual void setInputReceivingSceneManager(scene::ISceneManager* sceneManager);
	virtual void setResizeAble(bool resize = false) {}

	//! True when the caller's version text equals the engine's; else logs a warning.
	bool checkVersion(const char* version);

	const SIrrlichtCreationParameters& getCreationParameters() const { return CreationParams; }

protected:
	void createGUIAndScene();

	video::IVideoDriver* VideoDriver;
	gui::IGUIEnvironment* GUIEnvironment;
	scene::ISceneManager* SceneManager;
	CGameTimer* Timer;
	gui::ICursorControl* CursorControl;
	IEventReceiver* UserReceiver;
	CLogger* Logger;
	IOSOperator* Operator;
	io::IFileSystem* FileSystem;
	scene::ISceneManager* InputReceivingSceneManager;
	//! The device whose receiver the shared logger holds, so its end can take it back.
	static CIrrDeviceStub* LoggerReceiverOwner;
	video::CVideoModeList VideoModeList;
	SIrrlichtCreationParameters CreationParams;
};

} // end namespace irr

#endif
