// The title bar: one object for the whole game, updated once a frame by the game
// object. Pages enable its buttons with a mask and read the touched button and its
// phase after each update.
#ifndef CORTEX_GAMEMENU_PAGETB_H
#define CORTEX_GAMEMENU_PAGETB_H

#include "Common/Singleton.h"

class PageTB : public Singleton<PageTB>
{
public:
	enum { BUTTON_COUNT = 11 };
	enum TouchPhase
	{
		TOUCH_NONE = 0,
		TOUCH_DOWN = 1,      //!< the touch is down on the touched button
		TOUCH_RELEASED = 2,  //!< it was released on it this frame
	};

	PageTB();
	virtual ~PageTB();

	//! Builds the bar's items; the argument is not used.
	int CreateMenuItemSceneNode(int);
	void Update();

	//! Bit n + 2 enables button n; 0 disables the bar's input.
	int m_nButtonMask;
	//! A button that ignores touches, -1 none.
	int m_nBlockedButton;
	//! The button under the touch this frame, -1 none.
	int m_nTouchedButton;
	int m_nTouchPhase;
	//! The button released this frame, -1 none.
	int m_nReleasedButton;
};

#endif
