// The device: what createDeviceEx hands out per driver type, its start-up log, the engine
// clock, the touch cursor, event posting and the process-wide logger.
#include <gtest/gtest.h>

#include "EngineLog.h"
#include "irrlicht.h"
#include "CIrrFactory.h"
#include "CGameClock.h"
#include "os.h"

#include "CIrrDeviceIPhoneOS.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace irr;

namespace
{

// The engine's log levels as the game's log reads them.
const int kInformation = 0;
const int kWarning = 1;
const int kError = 2;

// Lets a unique_ptr own a reference counted device: giving it up means dropping a reference, not
// calling delete.
struct DropDevice
{
	void operator()(IrrlichtDevice* d) const
	{
		if (d)
			d->drop();
	}
};
typedef std::unique_ptr<IrrlichtDevice, DropDevice> DevicePtr;

// The receiver gets the device's log output from creation on, so it must outlive the device. The
// tests declare their log before the DevicePtr, and reverse destruction order then takes the
// device down first.
SIrrlichtCreationParameters nullParams(IEventReceiver* receiver)
{
	SIrrlichtCreationParameters p;
	p.DriverType = video::EDT_NULL;
	p.EventReceiver = receiver;
	return p;
}

DevicePtr createNullDevice(IEventReceiver* receiver)
{
	return DevicePtr(createDeviceEx(nullParams(receiver)));
}

// Restarts a timer the test stopped, also when an assertion bails out early: the virtual
// clock is process-wide, so a stop left behind would freeze it for every later test.
struct TimerRestart
{
	// Borrowed from the device. Declare the guard after the DevicePtr, so that it runs while the
	// timer still exists.
	ITimer* timer;
	~TimerRestart()
	{
		if (timer->isStopped())
			timer->start();
	}
};

TEST(Device, NullDriverDeviceOffersEveryService)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);

	video::IVideoDriver* driver = dev->getVideoDriver();
	ASSERT_NE(nullptr, driver);
	EXPECT_EQ(video::EDT_NULL, driver->getDriverType());
	EXPECT_STREQ(L"Irrlicht NullDevice", driver->getName());
	// Stops the test on a mismatch, since the loop below relies on this count for its indices.
	ASSERT_EQ(26u, driver->getMaterialRendererCount());
	for (u32 i = 0; i < 26; ++i)
	{
		ASSERT_NE(nullptr, driver->getMaterialRendererName(i));
		EXPECT_STREQ(video::sBuiltInMaterialTypeNames[i], driver->getMaterialRendererName(i)) << i;
	}
	// A literal name pins the position as well. Comparing with the engine's table alone would
	// still pass if the table and the renderers had shifted together.
	EXPECT_STREQ("trans_alphach", driver->getMaterialRendererName(14));

	ASSERT_NE(nullptr, dev->getSceneManager());
	EXPECT_NE(nullptr, dev->getSceneManager()->getRootSceneNode());
	EXPECT_NE(nullptr, dev->getGUIEnvironment());
	EXPECT_NE(nullptr, dev->getFileSystem());
	EXPECT_NE(nullptr, dev->getTimer());
	EXPECT_NE(nullptr, dev->getLogger());
	EXPECT_NE(nullptr, dev->getCursorControl());
	EXPECT_EQ(nullptr, dev->getVideoModeList());
	EXPECT_STREQ("1.4.2", dev->getVersion());
	EXPECT_EQ(video::ECF_R5G6B5, dev->getColorFormat());
}

// A driver type that cannot be created, and the one error line that must explain it.
struct UnavailableDriver
{
	int type;
	const char* message;
};

TEST(Device, UnavailableDriversGiveNoDeviceAndLogWhy)
{
	const UnavailableDriver cases[] = {
		{ 1, "No Software driver support compiled in." },
		{ 3, "This driver is not available in OSX. Try OpenGL or Software renderer." },
		{ 4, "This driver is not available in OSX. Try OpenGL or Software renderer." },
		{ 9, "Unable to create video driver of unknown type." },
	};
	for (const UnavailableDriver& c : cases)
	{
		SCOPED_TRACE(c.type);
		// A fresh log for each case lets the counts below start at zero.
		EngineLog log;
		SIrrlichtCreationParameters p = nullParams(&log);
		p.DriverType = c.type;
		DevicePtr dev(createDeviceEx(p));
		EXPECT_FALSE(dev);
		// Together with the level count that follows, this demands exactly one error and that it
		// is this message.
		EXPECT_EQ(1, log.Count(kError, c.message));
		// nothing else complains about the missing driver
		EXPECT_EQ(1, log.CountLevel(kError));
	}
}

// The version the caller claims to be built with, and the warning that should follow from it.
struct VersionCase
{
	const char* callerVersion;
	const char* warning; // null: none expected
};

TEST(Device, StartUpLogsVersionAndWarnsOnMismatch)
{
	const VersionCase cases[] = {
		{ "1.4.2", 0 },
		{ "1.4.1", "Warning: The library version of the Irrlicht Engine (1.4.2) does not match the "
				   "version the application was compiled with (1.4.1). This may cause problems." },
	};
	for (const VersionCase& c : cases)
	{
		SCOPED_TRACE(c.callerVersion);
		EngineLog log;
		SIrrlichtCreationParameters p = nullParams(&log);
		// Overrides the version that the parameters carry, to play a program built against another
		// release.
		p.SDK_version_do_not_use = c.callerVersion;
		DevicePtr dev(createDeviceEx(p));
		// A version mismatch is only reported. The device must still be created.
		ASSERT_TRUE(dev);
		EXPECT_EQ(1, log.Count(kInformation, "Irrlicht Engine version 1.4.2"));
		if (c.warning)
		{
			EXPECT_EQ(1, log.Count(kWarning, c.warning));
			EXPECT_EQ(1, log.CountLevel(kWarning));
		}
		else
			EXPECT_EQ(0, log.CountLevel(kWarning));
	}
}

TEST(Device, CreationParametersCopyEverythingButTheVersion)
{
	EngineLog receiver;
	// Only the three distinct addresses matter. No device is created from these parameters, so
	// nothing uses them as real handles.
	int handles[3];
	SIrrlichtCreationParameters p;
	p.DriverType = video::EDT_NULL;
	p.WindowSize = core::dimension2d<u32>(480, 320);
	p.Bits = 32;
	p.ZBufferBits = 24;
	p.Fullscreen = true;
	p.Stencilbuffer = true;
	p.Vsync = true;
	p.AntiAlias = true;
	p.Reserved = 7;
	p.HighPrecisionFPU = true;
	p.IgnoreInput = true;
	p.Doublebuffer = true;
	p.EventReceiver = &receiver;
	p.WindowId = &handles[0];
	p.DisplayHandle = &handles[1];
	p.ContextHandle = &handles[2];
	p.SDK_version_do_not_use = "1.4.1";

	// Copy construction and assignment are separate paths, and a field forgotten in either would
	// go unnoticed without checking both.
	SIrrlichtCreationParameters assigned;
	assigned = p;
	const SIrrlichtCreationParameters constructed(p);
	const SIrrlichtCreationParameters* copies[] = { &constructed, &assigned };
	for (const SIrrlichtCreationParameters* c : copies)
	{
		EXPECT_EQ(p.DriverType, c->DriverType);
		EXPECT_EQ(p.WindowSize, c->WindowSize);
		EXPECT_EQ(p.Bits, c->Bits);
		EXPECT_EQ(p.ZBufferBits, c->ZBufferBits);
		EXPECT_EQ(p.Fullscreen, c->Fullscreen);
		EXPECT_EQ(p.Stencilbuffer, c->Stencilbuffer);
		EXPECT_EQ(p.Vsync, c->Vsync);
		EXPECT_EQ(p.AntiAlias, c->AntiAlias);
		EXPECT_EQ(p.Reserved, c->Reserved);
		EXPECT_EQ(p.HighPrecisionFPU, c->HighPrecisionFPU);
		EXPECT_EQ(p.IgnoreInput, c->IgnoreInput);
		EXPECT_EQ(p.Doublebuffer, c->Doublebuffer);
		EXPECT_EQ(p.EventReceiver, c->EventReceiver);
		EXPECT_EQ(p.WindowId, c->WindowId);
		EXPECT_EQ(p.DisplayHandle, c->DisplayHandle);
		EXPECT_EQ(p.ContextHandle, c->ContextHandle);
		// The source says 1.4.1, yet both copies report 1.4.2: the version is the one field that
		// does not travel with a copy.
		EXPECT_STREQ("1.4.2", c->SDK_version_do_not_use);
	}
}

TEST(Device, RunReportsFalseOnceClosed)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);
	EXPECT_TRUE(dev->run());
	EXPECT_TRUE(dev->run());
	dev->closeDevice();
	// Asking several times shows that the closed state lasts and is not a single false reported
	// once.
	for (int i = 0; i < 3; ++i)
		EXPECT_FALSE(dev->run()) << i;
}

TEST(Device, EngineClockMovesOnlyWithRun)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);
	ITimer* timer = dev->getTimer();

	u32 last = timer->getTime();
	for (int i = 0; i < 20; ++i)
	{
		dev->run();
		const u32 now = timer->getTime();
		// Equality is allowed because several runs can fall within the same millisecond.
		EXPECT_GE(now, last);
		last = now;
	}

	// Brings the clock up to date, so that the sleep is the only sizeable stretch of time between
	// the two readings.
	dev->run();
	const u32 before = timer->getTime();
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	// frames see one time throughout: the clock waits for the next run
	EXPECT_EQ(before, timer->getTime());
	dev->run();
	// A strict comparison works here because the 20 ms sleep is far longer than the clock's
	// millisecond unit.
	EXPECT_GT(timer->getTime(), before);
}

TEST(Device, SleepWithPauseHoldsTheRunningClock)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);
	ITimer* timer = dev->getTimer();
	TimerRestart restart = { timer };
	// With a clock that was already stopped, the small virtual advance expected below would prove
	// nothing.
	ASSERT_FALSE(timer->isStopped());

	dev->run();
	const u32 virtualBefore = timer->getTime();
	const u32 realBefore = timer->getRealTime();
	dev->sleep(50, true);
	// The pause must be taken back by the time sleep returns.
	EXPECT_FALSE(timer->isStopped());
	dev->run();
	const u32 virtualAdvance = timer->getTime() - virtualBefore;
	const u32 realAdvance = timer->getRealTime() - realBefore;

	// Confirms that real time did pass, with 5 ms of slack for timer granularity. Without this,
	// the comparison below could not tell a paused clock from a sleep that returned at once.
	ASSERT_GE(realAdvance, 45u);
	// If the 50 ms sleep counted, both advances would be about 50. Half the real advance, about
	// 25, leaves room for the time spent outside the pause.
	EXPECT_LT(virtualAdvance, realAdvance / 2);
}

TEST(Device, SleepWithPauseLeavesAStoppedClockStopped)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);
	ITimer* timer = dev->getTimer();
	TimerRestart restart = { timer };

	timer->stop();
	const u32 frozen = timer->getTime();
	// The sleep may only undo a stop of its own. An unconditional start afterwards would cancel
	// the caller's stop and set the clock running.
	dev->sleep(10, true);
	EXPECT_TRUE(timer->isStopped());
	dev->run();
	EXPECT_EQ(frozen, timer->getTime());

	timer->start();
	EXPECT_FALSE(timer->isStopped());
}

// The tests of a program share a process, and the engine's time is one for the process: a
// stop that a device (or a test through it) never took back ends with the device, so the
// next device's time runs. Its own stops still hold while it lives.
TEST(Device, AStopEndsWithItsDevice)
{
	// Switches the process-wide clock to manual stepping for this test. Being declared first, it
	// is destroyed last, after both devices, and it also restores normal time when an assertion
	// returns early.
	struct SteppedClock
	{
		SteppedClock() { CGameClock::setStepped(true); }
		~SteppedClock() { CGameClock::setStepped(false); }
	} stepped;
	EngineLog log;
	{
		DevicePtr dev = createNullDevice(&log);
		ASSERT_TRUE(dev);
		dev->getTimer()->stop();
		dev->getTimer()->stop();
		dev->getTimer()->start();
		// Stops are counted: two stops and one start leave one outstanding, and the device is
		// destroyed in that state.
		EXPECT_TRUE(dev->getTimer()->isStopped());
	}
	DevicePtr next = createNullDevice(&log);
	ASSERT_TRUE(next);
	ITimer* timer = next->getTimer();
	TimerRestart restart = { timer };
	EXPECT_FALSE(timer->isStopped());
	// The device's timer and the process-wide one behind it must both be free of the old stop.
	EXPECT_FALSE(os::Timer::isStopped());
	const u32 before = timer->getTime();
	CGameClock::step(CGameClock::STEP_MS);
	next->run();
	// Stepping the clock by hand makes an exact comparison possible, where wall time would allow
	// only a lower bound.
	EXPECT_EQ(before + CGameClock::STEP_MS, timer->getTime());
}

TEST(Device, CursorMapsBetweenPixelsAndWindowFractions)
{
	EngineLog log;
	SIrrlichtCreationParameters p = nullParams(&log);
	p.WindowSize = core::dimension2d<u32>(320, 480);
	DevicePtr dev(createDeviceEx(p));
	ASSERT_TRUE(dev);
	gui::ICursorControl* cursor = dev->getCursorControl();

	cursor->setPosition(0.5f, 0.25f);
	// Fractions scale with the window: 0.5 of 320 is 160 and 0.25 of 480 is 120.
	EXPECT_EQ(core::position2d<s32>(160, 120), cursor->getPosition());
	EXPECT_FLOAT_EQ(0.5f, cursor->getRelativePosition().X);
	EXPECT_FLOAT_EQ(0.25f, cursor->getRelativePosition().Y);
}

// A reference rectangle, a pixel position, and the fractions expected once the extents have been
// adjusted.
struct ReferenceRectCase
{
	core::rect<s32> rect;
	core::position2d<s32> pos;
	f32 relX;
	f32 relY;
};

// The relative position is the pixel position divided by the adjusted extent. For 3 x 5 the
// extents become 4 x 6, so (2, 3) gives 0.5 and 0.5. An extent of 0 becomes 1, which also avoids a
// division by zero.
TEST(Device, CursorReferenceRectGrowsEmptyAndOddExtentsByOne)
{
	const ReferenceRectCase cases[] = {
		{ core::rect<s32>(0, 0, 0, 0), core::position2d<s32>(1, 1), 1.0f, 1.0f },      // 1 x 1
		{ core::rect<s32>(0, 0, 3, 5), core::position2d<s32>(2, 3), 0.5f, 0.5f },      // 4 x 6
		{ core::rect<s32>(0, 0, 100, 200), core::position2d<s32>(25, 50), 0.25f, 0.25f }, // even: kept
	};
	EngineLog log;
	SIrrlichtCreationParameters p = nullParams(&log);
	p.WindowSize = core::dimension2d<u32>(320, 480);
	DevicePtr dev(createDeviceEx(p));
	ASSERT_TRUE(dev);
	gui::ICursorControl* cursor = dev->getCursorControl();

	for (const ReferenceRectCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.rect.LowerRightCorner.X << " x " << c.rect.LowerRightCorner.Y);
		// The table is const, so the cursor is given a modifiable copy.
		core::rect<s32> r = c.rect;
		cursor->setReferenceRect(&r);
		cursor->setPosition(c.pos.X, c.pos.Y);
		EXPECT_FLOAT_EQ(c.relX, cursor->getRelativePosition().X);
		EXPECT_FLOAT_EQ(c.relY, cursor->getRelativePosition().Y);
	}

	// Null goes back to the 320 x 480 window: 80 / 320 and 120 / 480 are both 0.25. If the last
	// rectangle of 100 x 200 were still in force, the results would be 0.8 and 0.6.
	cursor->setReferenceRect(0);
	cursor->setPosition(80, 120);
	EXPECT_FLOAT_EQ(0.25f, cursor->getRelativePosition().X);
	EXPECT_FLOAT_EQ(0.25f, cursor->getRelativePosition().Y);
}

TEST(Device, FactoryIsASingleton)
{
	CIrrFactory* first = CIrrFactory::getInstance();
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(first, CIrrFactory::getInstance());
	EXPECT_EQ(first, CIrrFactory::s_instance);
}

// Absorbs user events and keeps the log quiet.
class AbsorbingReceiver : public EngineLog
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_USER_EVENT)
		{
			userData.push_back(event.UserEvent.UserData1);
			return true;
		}
		// Other events, log lines among them, still reach the base class, so the receiver keeps
		// working as an ordinary log.
		return EngineLog::OnEvent(event);
	}

	std::vector<s32> userData;
};

TEST(Device, UserReceiverAbsorbsPostedEvents)
{
	AbsorbingReceiver receiver;
	DevicePtr dev = createNullDevice(&receiver);
	ASSERT_TRUE(dev);

	SEvent event;
	event.EventType = EET_USER_EVENT;
	event.UserEvent.UserData1 = 42;
	event.UserEvent.UserData2 = 0;
	// The true comes from the receiver, so it shows that the event was delivered and that the
	// answer was passed back to the poster.
	EXPECT_TRUE(dev->postEventFromUser(event));
	EXPECT_EQ(std::vector<s32>{ 42 }, receiver.userData);
}

TEST(Device, PresentAcceptsEveryFrame)
{
	EngineLog log;
	DevicePtr dev = createNullDevice(&log);
	ASSERT_TRUE(dev);
	// The presenter is reached through the concrete device class. A static_cast is not checked at
	// run time, so this holds only while createDeviceEx builds a CIrrDeviceIPhoneOS.
	video::IImagePresenter* presenter = static_cast<CIrrDeviceIPhoneOS*>(dev.get());
	// Even a null image is accepted, so the result says nothing about whether there was a picture
	// to show.
	EXPECT_TRUE(presenter->present(0));
}

// Runs both orders of destruction, because a logger tied to the first or to the latest device
// would fail in only one of them.
TEST(Device, DevicesShareOneLoggerAndDieInAnyOrder)
{
	for (const bool firstDiesFirst : { true, false })
	{
		SCOPED_TRACE(firstDiesFirst ? "first dropped first" : "second dropped first");
		EngineLog logA, logB;
		DevicePtr a = createNullDevice(&logA);
		DevicePtr b = createNullDevice(&logB);
		ASSERT_TRUE(a);
		ASSERT_TRUE(b);
		EXPECT_EQ(a->getLogger(), b->getLogger());

		// References to the owning pointers, so that the resets below really destroy a or b.
		DevicePtr& early = firstDiesFirst ? a : b;
		DevicePtr& late = firstDiesFirst ? b : a;
		EngineLog& earlyLog = firstDiesFirst ? logA : logB;
		early.reset();
		// The shared logger must still be usable through the remaining device after the other one
		// is gone.
		late->getLogger()->log("survivor", ELL_WARNING);
		// the receiver of a device that is gone may be gone too: it hears nothing more
		EXPECT_EQ(0, earlyLog.Count(kWarning, "survivor"));
		late.reset();

		// Both devices are gone by now. A new one must get a working logger again, connected to
		// its own receiver.
		EngineLog logC;
		DevicePtr c = createNullDevice(&logC);
		ASSERT_TRUE(c);
		c->getLogger()->log("fresh", ELL_ERROR);
		EXPECT_EQ(1, logC.Count(kError, "fresh"));
	}
}

} // namespace
