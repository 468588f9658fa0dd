// The title bar: one object for the whole game, updated once a frame by the game object
// and painted by whoever owns the screen. It shows a bar in one of four styles with the
// title, the player's avatar face, a countdown clock, the brain capacity and the music
// panel, and offers up to eleven buttons that pages enable with a mask and read after
// each update. The two head buttons lead back to the main menu from anywhere.
#ifndef CORTEX_GAMEMENU_PAGETB_H
#define CORTEX_GAMEMENU_PAGETB_H

#include "Common/BoxTextConfirm.h"
#include "Common/Singleton.h"

#include <string>

class AnimObject2D;
class MiniGamePlaying;
class NMAspriteSceneNode;
class NMTextSceneNode;

namespace irr
{
	namespace scene
	{
		class ISceneManager;
	}
}

class PageTB : public Singleton<PageTB>, public BoxTextConfirm
{
public:
	enum { BUTTON_COUNT = 11, RESOURCE_COUNT = 16 };
	enum TouchPhase
	{
		TOUCH_NONE = 0,
		TOUCH_DOWN = 1,      //!< the touch is down on the touched button
		TOUCH_RELEASED = 2,  //!< it was released on it this frame
	};
	enum Style
	{
		STYLE_MENU = 0,      //!< the menu bar; head buttons on
		STYLE_MINIGAME = 1,  //!< coloured by the named minigame's stage
		STYLE_PLAYING = 2,   //!< music button and clock, coloured by the current stage
		STYLE_PLAIN = 3
	};
	enum Flag
	{
		FLAG_FACE = 1,
		FLAG_CLOCK = 2,
		FLAG_BRAIN = 4,    //!< the brain capacity (and, on the menu bar, the player's name)
		FLAG_MUSIC = 8
	};
	//! Buttons 9 and 10.
	static const int HEAD_BUTTONS = 0x1800;

	struct Button
	{
		int cx, cy, w, h;
	};

	static const char* const mResource[RESOURCE_COUNT];

	PageTB();
	virtual ~PageTB();
	//! The speech bubbles' confirm button is the bar's button 1, hidden by clearing mask bit 8.
	void HideConfirm() override { setState(m_nButtonMask & ~8); }
	bool ConfirmReleased() const override { return m_nTouchedButton == 1 && m_nTouchPhase == TOUCH_RELEASED; }

	//! Loads the sprites, places the buttons and makes the bar's scene; the argument is
	//! not used.
	int CreateMenuItemSceneNode(int);
	//! The title (the caller keeps it alive while it shows), the style and the flags.
	void SetTitle(const wchar_t* title, int style, int flags);
	//! The button mask; values below 1 give 0.
	void setState(int mask) { m_nButtonMask = mask < 1 ? 0 : mask; }
	void SetHeadEnable(bool enable) { m_bHeadEnable = enable; }
	//! The bar's colour style for the playing styles; the clock is loaded again.
	void LoadStyle(int c);
	//! The frame's touch: the touched and released buttons and what they start.
	void Update();
	//! The bar; seconds is the clock's value.
	void Paint(int seconds);
	//! The enabled buttons 0, 1 and 3 to 8.
	void PaintConfirm();
	//! Height of the bar's frame 4.
	int GetBarHeight() const;
	bool HasBarSprite() const { return mpMGInterface != nullptr; }

	//! The clock's pulse speed at that many seconds; 0 for no pulse.
	static float ClockPulseSpeed(int seconds);
	//! The first button (lowest index) under (x, y) that is enabled and not blocked; -1.
	int HitButton(int x, int y) const;

	int m_nTitleStyle;
	int m_nTitleFlags;
	std::wstring m_title;
	AnimObject2D* m_pConfirm;
	AnimObject2D* m_pOption;
	AnimObject2D* m_pGI;
	NMAspriteSceneNode* m_pSpriteNode[2];
	AnimObject2D* m_pMenuInterface;
	AnimObject2D* mpMGInterface;
	irr::scene::ISceneManager* m_pSceneMgr;
	NMTextSceneNode* m_pTitleNode;
	//! Bit n + 2 enables button n; 0 disables the bar's input.
	int m_nButtonMask;
	//! A button that ignores touches, -1 none.
	int m_nBlockedButton;
	//! Vertical offset of the bar while a mode slides it.
	int m_nSlideOffset;
	AnimObject2D* m_pClock;
	AnimObject2D* m_pStyle;
	AnimObject2D* m_pInterface;
	//! Horizontal offset of the centre items, set by the music panel.
	float m_fXOffset;
	bool m_bEnabled;
	//! The button under the touch this frame, -1 none.
	int m_nTouchedButton;
	int m_nTouchPhase;
	Button m_buttons[BUTTON_COUNT];
	//! Style 1 takes its colour from this minigame's stage.
	std::string m_strMiniGameName;
	bool m_bHeadEnable;
	//! The button released this frame, -1 none.
	int m_nReleasedButton;

	//! The colour style last given to LoadStyle.
	int m_nColorStyle;
	//! The colour of the bar sprite.
	int m_nBarColour;
	//! The driver of the mode that plays; the music panel follows it to its mode.
	MiniGamePlaying* m_pPlaying;

private:
	//! Sprites take their pictures from the driver before each paint: a stage change
	//! releases every texture.
	void Paint(AnimObject2D* sprite, int imageEntry, int frame, float x, float y);
	void RefreshImage(AnimObject2D* sprite, int imageEntry);
	//! Every texture the title node draws with is still the driver's.
	bool TitleTexturesAlive() const;
	void PlaceButtons();
	//! Back to the main menu with the page path the head button names.
	void GoMainMenu(const int pushes[3][3]);
	void ReplaceBarSprite(int colour);
	void PaintFace(float x, float y, float z);
	void PaintStylePlaying(int seconds);
};

#endif
