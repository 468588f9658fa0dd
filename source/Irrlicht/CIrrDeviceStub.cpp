/*
 * Builds and tears down what the devices have in common, and routes user events. The constructor
 * makes the timer, logger and file system; a derived device then fills in its operator, cursor and
 * driver and calls createGUIAndScene(). The logger is shared through os::Printer::Logger, and
 * LoggerReceiverOwner records which device last gave it a receiver, so that only that device takes
 * it back.
 */
#include "CIrrDeviceStub.h"
#include "CIrrFactory.h"
#include "ISceneManager.h"
#include "IEventReceiver.h"
#include "IFileSystem.h"
#include "CLogger.h"
#include "CGameTimer.h"
#include "os.h"
#include "IGUIEnvironment.h"
#include "SAnimatedMesh.h"

namespace irr
{

CIrrDeviceStub* CIrrDeviceStub::LoggerReceiverOwner = 0;

CIrrDeviceStub::CIrrDeviceStub(const SIrrlichtCreationParameters& params)
: VideoDriver(0), GUIEnvironment(0), SceneManager(0), Timer(0), CursorControl(0),
  UserReceiver(params.EventReceiver), Logger(0), Operator(0), FileSystem(0),
  InputReceivingSceneManager(0), CreationParams(params)
{
	Timer = new (EMH_DEFAULT) CGameTimer();

	// one logger per process: a later device takes over the existing one
	if (os::Printer::Logger)
	{
		// Takes a reference of this device's own, to match the drop() in the destructor.
		os::Printer::Logger->grab();
		Logger = (CLogger*)os::Printer::Logger;
		Logger->setReceiver(UserReceiver);
		LoggerReceiverOwner = this;
	}
	else
	{
		Logger = new (EMH_DEFAULT) CLogger(UserReceiver);
		os::Printer::Logger = Logger;
		LoggerReceiverOwner = this;
	}

	FileSystem = CIrrFactory::getInstance()->createFileSystem();

	core::stringc s = "Irrlicht Engine version ";
	s.append(getVersion());
	os::Printer::log(s.c_str(), ELL_INFORMATION);

	// A mismatch only logs a warning; the result is ignored and construction goes on.
	checkVersion(params.SDK_version_do_not_use);
}

CIrrDeviceStub::~CIrrDeviceStub()
{
	FileSystem->drop();
	if (GUIEnvironment)
		GUIEnvironment->drop();
	if (VideoDriver)
		VideoDriver->drop();
	if (SceneManager)
		SceneManager->drop();
	if (InputReceivingSceneManager)
		InputReceivingSceneManager->drop();
	if (CursorControl)
		CursorControl->drop();
	if (Operator)
		Operator->drop();
	CursorControl = 0;
	if (Timer)
		Timer->drop();
	// a logger shared with another device must not keep a receiver that may go with this one
	if (LoggerReceiverOwner == this)
	{
		// Must come before the drop() below, which may delete the logger.
		Logger->setReceiver(0);
		LoggerReceiverOwner = 0;
	}
	// drop() returns true when the last reference is gone; clearing the global pointer then makes
	// the next device create a new logger.
	if (Logger->drop())
		os::Printer::Logger = 0;
}

void CIrrDeviceStub::createGUIAndScene()
{
	// Without a driver the device is thrown away at once, and a GUI would only report that
	// its font has nothing to load into.
	if (VideoDriver)
		GUIEnvironment = CIrrFactory::getInstance()->createGUIEnvironment(FileSystem, VideoDriver, Operator);
	SceneManager = CIrrFactory::getInstance()->createSceneManager(VideoDriver, FileSystem, CursorControl, GUIEnvironment);
	// The receiver given at creation is set again because the GUI, which needs it too, did not
	// exist in the constructor.
	setEventReceiver(UserReceiver);
}

ILogger* CIrrDeviceStub::getLogger()
{
	return Logger;
}

ITimer* CIrrDeviceStub::getTimer()
{
	return Timer;
}

bool CIrrDeviceStub::checkVersion(const char* version)
{
	// A null version counts as a mismatch.
	if (version && strcmp(getVersion(), version) == 0)
		return true;

	core::stringc w = "Warning: The library version of the Irrlicht Engine (";
	w.append(getVersion());
	w.append(") does not match the version the application was compiled with (");
	w.append(version ? version : "");
	w.append("). This may cause problems.");
	os::Printer::log(w.c_str(), ELL_WARNING);
	return false;
}

void CIrrDeviceStub::setEventReceiver(IEventReceiver* receiver)
{
	UserReceiver = receiver;
	Logger->setReceiver(receiver);
	LoggerReceiverOwner = this;
	if (GUIEnvironment)
		GUIEnvironment->setUserEventReceiver(receiver);
}

bool CIrrDeviceStub::postEventFromUser(const SEvent& event)
{
	// The first taker ends the search: user receiver, then GUI, then one scene manager, where the
	// one set by setInputReceivingSceneManager() replaces the device's own.
	if (UserReceiver && UserReceiver->OnEvent(event))
		return true;
	if (GUIEnvironment && GUIEnvironment->postEventFromUser(event))
		return true;
	scene::ISceneManager* inputReceiver = InputReceivingSceneManager ? InputReceivingSceneManager : SceneManager;
	if (inputReceiver)
		return inputReceiver->postEventFromUser(event);
	return false;
}

void CIrrDeviceStub::setInputReceivingSceneManager(scene::ISceneManager* sceneManager)
{
	// Grabbing before dropping keeps the manager alive when the same one is set again. Null goes
	// back to the device's own scene manager.
	if (sceneManager)
		sceneManager->grab();
	if (InputReceivingSceneManager)
		InputReceivingSceneManager->drop();
	InputReceivingSceneManager = sceneManager;
}

} // end namespace irr
