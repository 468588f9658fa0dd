// The title bar: one object for the whole game, updated once a frame by the game
// object. Pages enable its buttons with a mask and read the touched button and its
// phase after each update.
#ifndef CORTEX_GAMEMENU_PAGETB_H
#define CORTEX_GAMEMENU_PAGETB_H

#include "Common/Singleton.h"

#include <string>

class MiniGamePlaying;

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

	//! Sets the button mask; negative values become 0.
	void setState(int mask) { m_nButtonMask = mask < 0 ? 0 : mask; }
	//! The title text, the bar style (0 menu bar, 2 with the music button, 3 plain) and
	//! the flags.
	void SetTitle(const wchar_t* text, int style, int flags);
	//! Reloads the bar in an interface colour style.
	void LoadStyle(int style) { m_nColorStyle = style; }
	void SetHeadEnable(bool enable) { m_bHeadEnable = enable; }
	void Paint(int) {}
	void PaintConfirm() {}

	//! Bit n + 2 enables button n; 0 disables the bar's input.
	int m_nButtonMask;
	//! A button that ignores touches, -1 none.
	int m_nBlockedButton;
	//! The button under the touch this frame, -1 none.
	int m_nTouchedButton;
	int m_nTouchPhase;
	//! The button released this frame, -1 none.
	int m_nReleasedButton;

	//! The driver of the mode that plays; the music panel follows it to its mode.
	MiniGamePlaying* m_pPlaying;
	//! The minigame named on the last progress screen.
	std::string m_strMiniGameName;
	std::wstring m_title;
	int m_nTitleStyle;
	int m_nTitleFlags;
	int m_nColorStyle;
	bool m_bHeadEnable;
};

#endif
