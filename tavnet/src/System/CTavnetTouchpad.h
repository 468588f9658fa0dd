// The touch the game hands the online client (a point of the upright 320 by 480 view and
// a pressed flag) as one touch event a frame on the client's 480 by 320 landscape screen.
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETTOUCHPAD_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETTOUCHPAD_H

namespace tavnet
{
	//! One frame's touch.
	struct _event
	{
		//! 1 only in the frame the finger went down.
		unsigned char justPressed;
		//! 0 none, 1 press, 2 release, 3 held.
		int type;
		int x;
		int y;
	};

	enum
	{
		TOUCH_NONE = 0,
		TOUCH_PRESS = 1,
		TOUCH_RELEASE = 2,
		TOUCH_HELD = 3
	};

	class CTavnetTouchpad
	{
	public:
		CTavnetTouchpad();
		~CTavnetTouchpad();
		//! This frame's touch in the upright view.
		void Update(float x, float y, bool pressed);
		//! This frame's event: a press carries its own position, every other event the
		//! position handed in one frame earlier.
		void SetTouchEvent(_event& event) const;
		//! A point of the portrait surface in the screens' landscape points (480 x 320) on
		//! the landscape side in use.
		static void ToScreen(int px, int py, int& x, int& y);

	private:
		int m_x, m_y;
		int m_eventX, m_eventY;
		bool m_down;
		bool m_wasDown;
	};
}

#endif
