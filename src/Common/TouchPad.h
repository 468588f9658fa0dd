// Per-frame touch gestures derived from "MOUSE_0": whether a finger is down, where,
// how far it moved, and whether that counts as a drag or a horizontal slide.
#ifndef CORTEX_COMMON_TOUCHPAD_H
#define CORTEX_COMMON_TOUCHPAD_H

struct TouchPadPoint
{
	unsigned short x;
	unsigned short y;
	unsigned short down; //!< 1 while the finger is down
};

enum TouchPadState
{
	TPS_IDLE = 0,     //!< no touch
	TPS_PRESSED = 1,  //!< the frame on which a touch begins
	TPS_HELD = 2,     //!< every later frame of the touch
	TPS_RELEASED = 3, //!< the frame after the touch ends
};

class TouchPad
{
public:
	//! Touches count only inside the visible game area, ends included.
	enum { AREA_LEFT = 67, AREA_RIGHT = 787, AREA_TOP = 0, AREA_BOTTOM = 480 };

	static void Init();
	//! Once per frame, right after the input devices took their snapshots.
	static void Update();

	static bool PointerIsDown() { return tp_state_.down == 1; }
	static int GetX() { return PointerIsDown() ? int(tp_state_.x) : 0; }
	static int GetY() { return PointerIsDown() ? int(tp_state_.y) : 0; }
	static int GetDX() { return PointerIsDown() ? int(tp_state_.x) - int(tp_old_state_.x) : 0; }
	static int GetDY() { return PointerIsDown() ? int(tp_state_.y) - int(tp_old_state_.y) : 0; }
	static int GetOnceDY() { return PointerIsDown() ? int(tp_state_.y) - int(tp_to_on_state_.y) : 0; }

	static bool IsDrag() { return Moving() && (tp_state_.x != tp_old_state_.x || tp_state_.y != tp_old_state_.y); }
	static bool IsHorizontalDrag() { return Moving() && tp_state_.x != tp_old_state_.x; }
	static bool IsVerticalDrag() { return Moving() && tp_state_.y != tp_old_state_.y; }
	static bool IsRightSlide() { return s_nTouchPadState == TPS_HELD && GetDX() > s_SlideSensitivity; }
	static bool IsLeftSlide() { return s_nTouchPadState == TPS_HELD && GetDX() < -s_SlideSensitivity; }

	static int s_nTouchPadState;
	static bool s_TouchMoved;
	static int s_SlideSensitivity;
	static TouchPadPoint tp_state_;
	static TouchPadPoint tp_old_state_;
	static TouchPadPoint tp_to_on_state_;

private:
	static bool Moving() { return s_TouchMoved && s_nTouchPadState == TPS_HELD && PointerIsDown(); }
};

#endif
