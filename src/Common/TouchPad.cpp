/*
 * Turns the mouse's per-frame snapshot into a touch state and three points: the current one, the
 * previous frame's and where the touch began. The gesture queries compare these, so Update must
 * run once a frame, after the mouse's own Update.
 */
#include "Common/TouchPad.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"

int TouchPad::s_nTouchPadState = TPS_IDLE;
bool TouchPad::s_TouchMoved = false;
int TouchPad::s_SlideSensitivity = 30;
TouchPadPoint TouchPad::tp_state_ = { AREA_LEFT, AREA_TOP, 0 };
TouchPadPoint TouchPad::tp_old_state_ = { 0, 0, 0 };
TouchPadPoint TouchPad::tp_to_on_state_ = { AREA_LEFT, AREA_TOP, 0 };

void TouchPad::Init()
{
	s_nTouchPadState = TPS_IDLE;
	s_SlideSensitivity = 30;
	s_TouchMoved = false;
	tp_state_ = { AREA_LEFT, AREA_TOP, 0 };
	tp_to_on_state_ = { AREA_LEFT, AREA_TOP, 0 };
	tp_old_state_ = { 0, 0, 0 };
}

void TouchPad::Update()
{
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	// The game makes the device at start-up, before the first frame.
	NM_ASSERT(mouse);

	tp_old_state_ = tp_state_;
	const bool down = mouse->IsButtonDown(MOUSE_BUTTON_LEFT);

	int cx = mouse->GetCursorX();
	int cy = mouse->GetCursorY();
	if (cx < AREA_LEFT || cx > AREA_RIGHT || cy < AREA_TOP || cy > AREA_BOTTOM)
	{
		// Outside the game area every frame starts a new touch at the edge, so no
		// drag or slide is ever seen there.
		cx = cx < AREA_LEFT ? AREA_LEFT : (cx > AREA_RIGHT ? AREA_RIGHT : cx);
		cy = cy < AREA_TOP ? AREA_TOP : (cy > AREA_BOTTOM ? AREA_BOTTOM : cy);
		tp_state_.down = 0;
		s_nTouchPadState = TPS_IDLE;
	}

	if (down)
	{
		const TouchPadPoint at = { (unsigned short)cx, (unsigned short)cy, 0 };
		// A new touch also overwrites the old point, so the jump from where the last touch ended
		// gives no movement on the first frame.
		if (tp_state_.down == 0)
		{
			tp_to_on_state_ = at;
			tp_state_ = at;
			tp_old_state_ = at;
		}
		tp_state_ = at;
		tp_state_.down = 1;
	}
	else
	{
		tp_state_.down = 0;
		s_TouchMoved = false;
	}

	switch (s_nTouchPadState)
	{
	case TPS_IDLE:
	case TPS_RELEASED:
		// A touch that follows a release directly goes to TPS_PRESSED without an idle frame
		// between.
		s_nTouchPadState = down ? TPS_PRESSED : TPS_IDLE;
		break;
	case TPS_PRESSED:
	case TPS_HELD:
		if (down)
		{
			s_nTouchPadState = TPS_HELD;
			// Set on a held frame even when the finger rests; the drag queries still compare the
			// points.
			s_TouchMoved = true;
		}
		else
			s_nTouchPadState = TPS_RELEASED;
		break;
	default:
		s_nTouchPadState = TPS_IDLE;
		break;
	}
}
