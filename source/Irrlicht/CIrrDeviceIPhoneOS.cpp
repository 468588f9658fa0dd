/*
 * Sets up the operator, cursor and video driver, then lets the base class build the GUI and scene
 * manager from them. After that, each run() call only advances the timer and returns Running,
 * which closeDevice() clears, so a closed device still ticks when run() is next called. The cursor
 * control is just a stored position in pixels: it moves no system pointer, and converts to and
 * from fractions of the window or of a reference rectangle.
 */
#include "CIrrDeviceIPhoneOS.h"
#include "COSOperator.h"
#include "CGameTimer.h"
#include "CSoftwareDriver2Adapter.h"
#include "os.h"
#include <sched.h>
#include <sys/utsname.h>
#include <time.h>

namespace irr
{
namespace video
{
	IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize);
	IVideoDriver* createOpenGLDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
			CIrrDeviceIPhoneOS* device);
}

CIrrDeviceIPhoneOS::CIrrDeviceIPhoneOS(const SIrrlichtCreationParameters& params)
: CIrrDeviceStub(params), Running(true)
{
	struct utsname info;
	core::stringc osVersion;
	if (uname(&info) == 0)
	{
		osVersion = info.sysname;
		osVersion += " ";
		osVersion += info.release;
		osVersion += " ";
		osVersion += info.version;
	}
	Operator = new COSOperator(osVersion);
	os::Printer::log(osVersion.c_str(), ELL_INFORMATION);

	CursorControl = new CCursorControl(CreationParams.WindowSize, this);

	// The driver has to come first: createGUIAndScene() passes VideoDriver, Operator and
	// CursorControl on to the objects it builds.
	createDriver();
	createGUIAndScene();
}

CIrrDeviceIPhoneOS::~CIrrDeviceIPhoneOS()
{
}

// For the software, Direct3D and unknown types this only logs an error and VideoDriver stays null,
// so createGUIAndScene() then makes no GUI.
void CIrrDeviceIPhoneOS::createDriver()
{
	switch (CreationParams.DriverType)
	{
	case video::EDT_NULL:
		VideoDriver = video::createNullDriver(FileSystem, CreationParams.WindowSize);
		break;
	case video::EDT_SOFTWARE:
		os::Printer::log("No Software driver support compiled in.", ELL_ERROR);
		break;
	case video::EDT_BURNINGSVIDEO:
		VideoDriver = video::createSoftwareDriver2(CreationParams.WindowSize, CreationParams.Fullscreen,
				FileSystem, this);
		break;
	case video::EDT_DIRECT3D8:
	case video::EDT_DIRECT3D9:
		os::Printer::log("This driver is not available in OSX. Try OpenGL or Software renderer.", ELL_ERROR);
		break;
	case video::EDT_OPENGL:
		VideoDriver = video::createOpenGLDriver(CreationParams, FileSystem, this);
		break;
	default:
		os::Printer::log("Unable to create video driver of unknown type.", ELL_ERROR);
		break;
	}
}

bool CIrrDeviceIPhoneOS::run()
{
	Timer->tick();
	return Running;
}

void CIrrDeviceIPhoneOS::yield()
{
	sched_yield();
}

void CIrrDeviceIPhoneOS::sleep(u32 timeMs, bool pauseTimer)
{
	// A timer that was already stopped stays stopped afterwards. A missing timer counts as
	// stopped, so it is not touched.
	const bool wasStopped = Timer ? Timer->isStopped() : true;
	if (pauseTimer && !wasStopped)
		Timer->stop();

	struct timespec ts;
	// 1500 ms becomes 1 s and 500000000 ns; the remainder keeps tv_nsec below the one billion that
	// nanosleep() requires.
	ts.tv_sec = (time_t)(timeMs / 1000);
	ts.tv_nsec = (long)(timeMs % 1000) * 1000000;
	nanosleep(&ts, NULL);

	if (pauseTimer && !wasStopped)
		Timer->start();
}

CIrrDeviceIPhoneOS::CCursorControl::CCursorControl(const core::dimension2d<u32>& wsize, CIrrDeviceIPhoneOS* device)
: CursorPos(0, 0), WindowSize((s32)wsize.Width, (s32)wsize.Height), InvWindowSize(0.0f, 0.0f),
  ReferenceRect(0, 0, 0, 0), Device(device), IsVisible(true), UseReferenceRect(false)
{
	// A zero extent keeps its inverse at 0, so getRelativePosition() gives 0 on that axis without
	// a division by zero.
	if (WindowSize.Width != 0)
		InvWindowSize.Width = 1.0f / WindowSize.Width;
	if (WindowSize.Height != 0)
		InvWindowSize.Height = 1.0f / WindowSize.Height;
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(f32 x, f32 y)
{
	// The casts select the s32 overload; the bare f32 products would call this method again
	// without end. They cut toward zero: 0.5 of a width of 321 gives 160.
	setPosition((s32)(x * WindowSize.Width), (s32)(y * WindowSize.Height));
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<s32>& pos)
{
	if (pos.X != CursorPos.X || pos.Y != CursorPos.Y)
		setPosition(pos.X, pos.Y);
}

void CIrrDeviceIPhoneOS::CCursorControl::setPosition(s32 x, s32 y)
{
	CursorPos.X = x;
	CursorPos.Y = y;
}

core::position2d<f32> CIrrDeviceIPhoneOS::CCursorControl::getRelativePosition()
{
	if (!UseReferenceRect)
		return core::position2d<f32>(CursorPos.X * InvWindowSize.Width, CursorPos.Y * InvWindowSize.Height);
	return core::position2d<f32>(CursorPos.X / (f32)ReferenceRect.getWidth(),
			CursorPos.Y / (f32)ReferenceRect.getHeight());
}

void CIrrDeviceIPhoneOS::CCursorControl::setReferenceRect(core::rect<s32>* rect)
{
	if (!rect)
	{
		UseReferenceRect = false;
		return;
	}
	// The rectangle is copied, so later changes to the caller's have no effect here.
	ReferenceRect = *rect;
	UseReferenceRect = true;
	// a zero or odd extent grows by one so the centre falls on a pixel
	if (ReferenceRect.getHeight() == 0 || ReferenceRect.getHeight() % 2)
		ReferenceRect.LowerRightCorner.Y += 1;
	if (ReferenceRect.getWidth() == 0 || ReferenceRect.getWidth() % 2)
		ReferenceRect.LowerRightCorner.X += 1;
}

} // end namespace irr
