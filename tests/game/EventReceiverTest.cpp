// Touches and keys from engine events into "MOUSE_0" and "KEYBOARD_0", and the
// conversions between device, screen and design space.
#include "Common/ExampleEventReceiver.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "GLESFixture.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	//! The orientation lives in the OpenGL ES driver: the real one, on the fixture's view.
	class EventReceiver : public GLESFixture
	{
	protected:
		// The threadsafe style makes a death test run the test anew in a child process instead of
		// going on from a bare fork, which matters once a driver may have started threads.
		void SetUp() override
		{
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			GLESFixture::SetUp();
			if (HasFatalFailure())
				return;
			mRoot = new Root(device);
			mRoot->m_pDriver = driver;
			mInput = new InputManager();
			// The casts are unchecked: they hold only while type 0 creates a Keyboard and type 1 a
			// Mouse.
			mKeyboard = static_cast<Keyboard*>(mInput->CreateInputDevice(0, "KEYBOARD_0"));
			mMouse = static_cast<::Mouse*>(mInput->CreateInputDevice(1, "MOUSE_0"));
		}

		void TearDown() override
		{
			// Input goes first, then Root, and the device last in the base TearDown. A test may
			// have deleted the input manager already, and deleting null does nothing.
			delete mInput;
			delete mRoot;
			GLESFixture::TearDown();
		}

		// The cast takes any integer, so a test can also set a value outside the four
		// orientations.
		void SetOrientation(int o)
		{
			mRoot->m_pDriver->setOrientation3D(static_cast<irr::video::E_ORTHO_ORIENTATION>(o));
		}

		void Post(irr::EMOUSE_INPUT_EVENT what, int x, int y)
		{
			irr::SEvent e;
			e.EventType = irr::EET_MOUSE_INPUT_EVENT;
			e.MouseInput.Event = what;
			e.MouseInput.X = x;
			e.MouseInput.Y = y;
			e.MouseInput.Wheel = 0;
			e.MouseInput.Shift = e.MouseInput.Control = false;
			e.MouseInput.ButtonStates = 0;
			// The receiver reports each event as not consumed, whatever it did with it; this is
			// checked on every post.
			EXPECT_FALSE(mReceiver.OnEvent(e));
		}

		void Key(unsigned char key, bool down)
		{
			irr::SEvent e;
			e.EventType = irr::EET_KEY_INPUT_EVENT;
			e.KeyInput.Key = static_cast<irr::EKEY_CODE>(key);
			e.KeyInput.PressedDown = down;
			e.KeyInput.Char = 0;
			e.KeyInput.Shift = e.KeyInput.Control = false;
			EXPECT_FALSE(mReceiver.OnEvent(e));
		}

		Root* mRoot = nullptr;
		InputManager* mInput = nullptr;
		Keyboard* mKeyboard = nullptr;
		::Mouse* mMouse = nullptr;
		ExampleEventReceiver mReceiver;
	};

	// Orientation 1 gives screen (480 - dy, dx) and 3 gives (dy, 320 - dx); 0 changes nothing and
	// 2 gives (320 - dx, 480 - dy). Design space is then 1.5 times the screen, with 67 added to x.
	// For orientation 3, device (100, 50) becomes screen (50, 220) and design (142, 330).
	TEST_F(EventReceiver, DeviceToScreenAndDesignAtEveryOrientation)
	{
		struct Case
		{
			int orientation;
			int dx, dy;  // device (portrait surface)
			int sx, sy;  // screen
			int gx, gy;  // design space
		};
		const Case cases[] = {
			{1, 0, 0, 480, 0, 787, 0},
			{1, 320, 480, 0, 320, 67, 480},
			{1, 160, 240, 240, 160, 427, 240},
			{3, 0, 0, 0, 320, 67, 480},
			{3, 320, 480, 480, 0, 787, 0},
			{3, 100, 50, 50, 220, 142, 330},
			{0, 10, 20, 10, 20, 82, 30},
			{2, 0, 0, 320, 480, 547, 720},
		};
		for (const Case& c : cases)
		{
			SetOrientation(c.orientation);
			int x = c.dx, y = c.dy;
			ConvertDeviceScreen2Game(x, y);
			EXPECT_EQ(x, c.sx) << "orientation " << c.orientation << " device " << c.dx << "," << c.dy;
			EXPECT_EQ(y, c.sy) << "orientation " << c.orientation << " device " << c.dx << "," << c.dy;

			Post(irr::EMIE_LMOUSE_PRESSED_DOWN, c.dx, c.dy);
			// The cursor is read without an Update: the position changes as soon as the event
			// arrives.
			EXPECT_EQ(mMouse->GetCursorX(), c.gx);
			EXPECT_EQ(mMouse->GetCursorY(), c.gy);
			// Released so that the next case starts with the button up.
			Post(irr::EMIE_LMOUSE_LEFT_UP, c.dx, c.dy);
		}
	}

	TEST_F(EventReceiver, UnknownOrientationStopsTheProgram)
	{
		SetOrientation(4);
		int x = 1, y = 2;
		// The assertion ends only the child process; the pattern ties the message to the
		// receiver's source file.
		EXPECT_DEATH(ConvertDeviceScreen2Game(x, y), "Assertion failed: 0, .*ExampleEventReceiver");
	}

	TEST_F(EventReceiver, ScreenAndDesignSpaceBothWays)
	{
		struct Case
		{
			int sx, sy, gx, gy;
		};
		// Fractions are cut off: 1 * 1.5 is 1.5 and gives 68, 3 * 1.5 is 4.5 and gives 71 and 4.
		const Case toDesign[] = {{0, 0, 67, 0}, {480, 320, 787, 480}, {1, 1, 68, 1}, {3, 3, 71, 4}};
		for (const Case& c : toDesign)
		{
			int x = c.sx, y = c.sy;
			ConvertCoord2LogicSpace(x, y);
			EXPECT_EQ(x, c.gx);
			EXPECT_EQ(y, c.gy);
		}
		// The way back also cuts towards zero: 479 / 1.5 is 319.33 and gives 319, and (0 - 67) /
		// 1.5 is -44.67 and gives -44, not -45.
		const Case toScreen[] = {{0, 0, 67, 0}, {480, 320, 787, 480}, {0, 319, 67, 479}, {-44, 0, 0, 0}};
		for (const Case& c : toScreen)
		{
			int x = c.gx, y = c.gy;
			ConvertLogicSpace2Screen(x, y);
			EXPECT_EQ(x, c.sx) << c.gx;
			EXPECT_EQ(y, c.sy) << c.gy;
		}
	}

	TEST_F(EventReceiver, ButtonsMovesAndTheLockedMouse)
	{
		SetOrientation(1);
		Post(irr::EMIE_LMOUSE_PRESSED_DOWN, 160, 240);
		// Button states are read after an Update, as in each step of this test.
		mInput->Update();
		EXPECT_TRUE(mMouse->WasButtonPressed(0));
		EXPECT_TRUE(mMouse->IsButtonDown(0));

		Post(irr::EMIE_MOUSE_MOVED, 0, 0);
		EXPECT_EQ(mMouse->GetCursorX(), 787);
		mInput->Update();
		EXPECT_TRUE(mMouse->IsButtonDown(0));

		// Locked during a fade: the release is lost, position included.
		mMouse->Locked(true);
		Post(irr::EMIE_LMOUSE_LEFT_UP, 160, 240);
		mInput->Update();
		EXPECT_FALSE(mMouse->WasButtonReleased(0));
		// With the release lost, the button stays down after the lock ends, until another release
		// arrives.
		EXPECT_TRUE(mMouse->IsButtonDown(0));
		EXPECT_EQ(mMouse->GetCursorX(), 787);
		mMouse->Locked(false);

		Post(irr::EMIE_LMOUSE_LEFT_UP, 160, 240);
		mInput->Update();
		EXPECT_TRUE(mMouse->WasButtonReleased(0));

		// Middle and right buttons change buttons 1 and 2, never the position.
		Post(irr::EMIE_MMOUSE_PRESSED_DOWN, 0, 0);
		Post(irr::EMIE_RMOUSE_PRESSED_DOWN, 0, 0);
		mInput->Update();
		EXPECT_TRUE(mMouse->IsButtonDown(1));
		EXPECT_TRUE(mMouse->IsButtonDown(2));
		// 427 comes from the left release at device (160, 240): 240 * 1.5 + 67. Had the middle or
		// right press at (0, 0) moved the cursor, it would be 787.
		EXPECT_EQ(mMouse->GetCursorX(), 427);
		Post(irr::EMIE_MMOUSE_LEFT_UP, 0, 0);
		Post(irr::EMIE_RMOUSE_LEFT_UP, 0, 0);
		mInput->Update();
		EXPECT_FALSE(mMouse->IsButtonDown(1));
		EXPECT_FALSE(mMouse->IsButtonDown(2));
	}

	// Unlike the mouse, whose lock drops events, a locked keyboard still takes both presses and
	// releases.
	TEST_F(EventReceiver, KeysPressAndReleaseWhateverTheLock)
	{
		mKeyboard->Locked(true);
		Key(76, true);
		mInput->Update();
		EXPECT_TRUE(mKeyboard->WasKeyPressed(76));
		EXPECT_TRUE(mKeyboard->IsKeyDown(76));
		Key(76, false);
		// A release of a key never pressed is harmless.
		Key(17, false);
		mInput->Update();
		EXPECT_FALSE(mKeyboard->IsKeyDown(76));
		EXPECT_FALSE(mKeyboard->IsKeyDown(17));
	}

	TEST_F(EventReceiver, TheRawTouchListenerHearsLeftTouchesUnconverted)
	{
		struct Heard
		{
			// 0 is a press, 1 a move and 2 a release.
			int phase;
			float x, y;
			bool operator==(const Heard& o) const { return phase == o.phase && x == o.x && y == o.y; }
		};
		std::vector<Heard> heard;
		// The listener holds a reference to the local vector, so it must be removed before the
		// test returns.
		SetRawTouchListener([&heard](int phase, float x, float y) { heard.push_back({phase, x, y}); });
		// A quarter turn, so that converted coordinates would show: device (10, 20) would be heard
		// as screen (460, 10).
		SetOrientation(1);
		Post(irr::EMIE_LMOUSE_PRESSED_DOWN, 10, 20);
		Post(irr::EMIE_MOUSE_MOVED, 30, 40);
		Post(irr::EMIE_LMOUSE_LEFT_UP, 50, 60);
		Post(irr::EMIE_RMOUSE_PRESSED_DOWN, 70, 80);
		Post(irr::EMIE_MMOUSE_LEFT_UP, 70, 80);
		// A locked mouse drops the touch before anyone hears it.
		mMouse->Locked(true);
		Post(irr::EMIE_LMOUSE_PRESSED_DOWN, 90, 100);
		SetRawTouchListener(nullptr);
		mMouse->Locked(false);
		// The mouse is unlocked again, so only the removed listener keeps this press out of the
		// list.
		Post(irr::EMIE_LMOUSE_PRESSED_DOWN, 1, 2);
		const std::vector<Heard> expected{{0, 10, 20}, {1, 30, 40}, {2, 50, 60}};
		EXPECT_TRUE(heard == expected) << heard.size() << " heard";
	}

	TEST_F(EventReceiver, NoDevicesDropTheEvents)
	{
		delete mInput;
		// Set to null so that TearDown does not delete the manager a second time.
		mInput = nullptr;
		// Passing means that the receiver finds no mouse or keyboard, returns false as usual and
		// does not crash.
		Post(irr::EMIE_LMOUSE_PRESSED_DOWN, 1, 1);
		Key(65, true);
	}
}
