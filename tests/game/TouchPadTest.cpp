// Touch gestures over "MOUSE_0": one Update per frame after the devices' snapshot.
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"

#include <gtest/gtest.h>

namespace
{
	// Drives TouchPad through a simulated mouse and checks the state, position, deltas and
	// gestures it reports. Touch, MoveTo and Lift change only the mouse; TouchPad learns of it
	// when Frame runs. Its state is static and outlives a test, so SetUp calls Init, as do the
	// loops that run several cases.
	class TouchPadTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			mMouse = static_cast<Mouse*>(mManager.CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0"));
			TouchPad::Init();
		}

		//! One frame: the device snapshot, then the gestures.
		void Frame()
		{
			// The gestures are worked out from the device snapshot, so it has to be taken first;
			// the other way round they would lag a frame behind the mouse.
			mManager.Update();
			TouchPad::Update();
		}

		void Touch(int x, int y)
		{
			mMouse->m_cursorX = x;
			mMouse->m_cursorY = y;
			mMouse->PressButton(0);
		}

		void MoveTo(int x, int y)
		{
			mMouse->m_cursorX = x;
			mMouse->m_cursorY = y;
		}

		void Lift() { mMouse->ReleaseButton(0); }

		static void ExpectNoGesture()
		{
			EXPECT_FALSE(TouchPad::IsDrag());
			EXPECT_FALSE(TouchPad::IsHorizontalDrag());
			EXPECT_FALSE(TouchPad::IsVerticalDrag());
			EXPECT_FALSE(TouchPad::IsRightSlide());
			EXPECT_FALSE(TouchPad::IsLeftSlide());
		}

		InputManager mManager;
		Mouse* mMouse = nullptr;
	};
}

TEST_F(TouchPadTest, AfterInitEverythingIsZero)
{
	EXPECT_EQ(TPS_IDLE, TouchPad::s_nTouchPadState);
	EXPECT_FALSE(TouchPad::PointerIsDown());
	EXPECT_EQ(0, TouchPad::GetX());
	EXPECT_EQ(0, TouchPad::GetY());
	EXPECT_EQ(0, TouchPad::GetDX());
	EXPECT_EQ(0, TouchPad::GetDY());
	EXPECT_EQ(0, TouchPad::GetOnceDY());
	ExpectNoGesture();
}

TEST_F(TouchPadTest, StateSequenceOfAHeldTouch)
{
	struct Step
	{
		bool down;
		int x, y;
		int state;
		bool pointer;
		int getX, getY, dx, dy, onceDY;
		bool drag, hdrag, vdrag;
	};
	// Deltas count from the frame before, not from the first touch: in the third row the finger is
	// 10 right of its start, yet dx is 0 and only the vertical drag holds. After the lift the
	// position reads 0, though the mouse still stands at 210, 90.
	const Step steps[] = {
		// A touch held three frames while moving, then lifted.
		{ true, 200, 100, TPS_PRESSED, true, 200, 100, 0, 0, 0, false, false, false },
		{ true, 210, 100, TPS_HELD, true, 210, 100, 10, 0, 0, true, true, false },
		{ true, 210, 90, TPS_HELD, true, 210, 90, 0, -10, -10, true, false, true },
		{ false, 210, 90, TPS_RELEASED, false, 0, 0, 0, 0, 0, false, false, false },
		{ false, 210, 90, TPS_IDLE, false, 0, 0, 0, 0, 0, false, false, false },
	};
	bool wasDown = false;
	int frame = 0;
	for (const Step& s : steps)
	{
		if (s.down)
		{
			MoveTo(s.x, s.y);
			// Pressed on the first down row only; later rows just move the cursor, so the touch
			// stays one press.
			if (!wasDown)
				Touch(s.x, s.y);
		}
		else if (wasDown)
			Lift();
		wasDown = s.down;
		Frame();
		SCOPED_TRACE(testing::Message() << "frame " << frame++);
		EXPECT_EQ(s.state, TouchPad::s_nTouchPadState);
		EXPECT_EQ(s.pointer, TouchPad::PointerIsDown());
		EXPECT_EQ(s.getX, TouchPad::GetX());
		EXPECT_EQ(s.getY, TouchPad::GetY());
		EXPECT_EQ(s.dx, TouchPad::GetDX());
		EXPECT_EQ(s.dy, TouchPad::GetDY());
		EXPECT_EQ(s.onceDY, TouchPad::GetOnceDY());
		EXPECT_EQ(s.drag, TouchPad::IsDrag());
		EXPECT_EQ(s.hdrag, TouchPad::IsHorizontalDrag());
		EXPECT_EQ(s.vdrag, TouchPad::IsVerticalDrag());
	}
}

TEST_F(TouchPadTest, TapBetweenFramesIsNeverSeen)
{
	Touch(300, 200);
	Lift();
	Frame();
	EXPECT_EQ(TPS_IDLE, TouchPad::s_nTouchPadState);
	EXPECT_FALSE(TouchPad::PointerIsDown());
	EXPECT_TRUE(mMouse->WasButtonReleased(0));
}

TEST_F(TouchPadTest, StillFingerIsNoDrag)
{
	Touch(300, 200);
	Frame();
	Frame();
	EXPECT_EQ(TPS_HELD, TouchPad::s_nTouchPadState);
	// The flag is set although the finger never moved, so it alone does not mean a drag.
	EXPECT_TRUE(TouchPad::s_TouchMoved);
	ExpectNoGesture();
}

TEST_F(TouchPadTest, SlideNeedsMoreThanThirtyUnitsInOneFrame)
{
	const struct
	{
		int dx;
		bool right, left;
	} cases[] = { { 31, true, false }, { 30, false, false }, { -30, false, false }, { -31, false, true } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.dx);
		TouchPad::Init();
		Touch(400, 200);
		Frame();
		EXPECT_FALSE(TouchPad::IsRightSlide());
		MoveTo(400 + c.dx, 200);
		Frame();
		EXPECT_EQ(c.right, TouchPad::IsRightSlide());
		EXPECT_EQ(c.left, TouchPad::IsLeftSlide());
		EXPECT_TRUE(TouchPad::IsHorizontalDrag());
		Lift();
		// Two frames after the lift: the first gives the released state, the second idle.
		Frame();
		Frame();
	}
}

TEST_F(TouchPadTest, OutsideTheGameAreaEveryFrameIsANewTouchAtTheEdge)
{
	Touch(100, 200);
	Frame();
	Frame();
	EXPECT_EQ(TPS_HELD, TouchPad::s_nTouchPadState);
	MoveTo(40, 200);
	// From 100 to 40 is 60 units left, but no slide shows: x is held at 67 and each frame starts a
	// new touch, which has no delta.
	for (int i = 0; i < 3; ++i)
	{
		Frame();
		EXPECT_EQ(TPS_PRESSED, TouchPad::s_nTouchPadState) << i;
		EXPECT_EQ(67, TouchPad::GetX());
		EXPECT_EQ(0, TouchPad::GetDX());
		ExpectNoGesture();
	}
}

TEST_F(TouchPadTest, EdgesOfTheGameAreaAreInside)
{
	const int points[][2] = { { 787, 480 }, { 67, 0 } };
	for (const auto& p : points)
	{
		TouchPad::Init();
		Touch(p[0], p[1]);
		Frame();
		Frame();
		// Held on the second frame is the proof of being inside; outside, the state would be
		// pressed again.
		EXPECT_EQ(TPS_HELD, TouchPad::s_nTouchPadState) << p[0];
		EXPECT_EQ(p[0], TouchPad::GetX());
		EXPECT_EQ(p[1], TouchPad::GetY());
		Lift();
		Frame();
	}
}
