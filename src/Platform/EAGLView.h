// The game's view: owns the GL surface, creates the engine device, Root and the game
// object, turns touches into engine mouse events and runs one frame per timer shot.
// The application loop (main) stands in for the phone's run loop: it keeps the one
// pending timer, delivers window events as touches, keys and focus changes, and calls
// drawView when the timer is due.
#ifndef CORTEX_PLATFORM_EAGLVIEW_H
#define CORTEX_PLATFORM_EAGLVIEW_H

#include "Platform/GLView.h"
#include "Platform/OverlayClient.h"

#include <bitset>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace irr
{
	class IrrlichtDevice;
}

//! One finger as the view receives it, in the portrait surface's points.
struct ViewTouch
{
	int phase;  //!< 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
	float prevX, prevY;
	float x, y;
	int tapCount;
};

//! The text input is shown: the text field has the keyboard.
extern bool stc_isKeyboardVisible;

class EAGLView
{
public:
	EAGLView() = default;
	~EAGLView();
	EAGLView(const EAGLView&) = delete;
	EAGLView& operator=(const EAGLView&) = delete;

	//! Makes the GL surface, the device, Root, the game object and the online entry
	//! object. False, with nothing created beyond what failed, when no GL context or
	//! device results.
	bool initWithCoder(bool headless, std::string& error);
	//! The first layout draws the logo before the first frame.
	void layoutSubviews();
	//! The frame function.
	void drawView();
	//! Shuts the game down and releases everything initWithCoder made.
	void dealloc();

	//! Arms the one-shot frame timer to fire animationInterval seconds from now.
	void startAnimation();
	void stopAnimation() { m_bTimerPending = false; }
	//! Stores the interval; a pending timer restarts so that the new one applies.
	void setAnimationInterval(double seconds);
	double animationInterval() const { return m_animationInterval; }
	bool isTimerPending() const { return m_bTimerPending; }
	//! The application leaves the screen: the game is interrupted (once it runs), the
	//! frames stop and the catalogue hides its notices.
	void resignActive();
	//! Back on the screen after resignActive: the game goes on, the frames start again and
	//! the catalogue shows its notices.
	void becomeActive();
	//! When the pending timer fires.
	std::chrono::steady_clock::time_point timerDue() const { return m_timerDue; }

	// Touch handlers: each set holds the touches of one platform event.
	void touchesBegan(const std::vector<ViewTouch>& touches);
	void touchesMoved(const std::vector<ViewTouch>& touches);
	void touchesEnded(const std::vector<ViewTouch>& touches);
	void touchesCancelled(const std::vector<ViewTouch>& touches);
	void handleTouchInIGP(const std::vector<ViewTouch>& touches);

	//! Posts one engine key event (engine key code). While the text field has the
	//! keyboard, keys go to it instead (8 deletes, 13 is its return key), and so do the
	//! releases of the keys it took.
	void keyEvent(unsigned char key, bool down);
	//! Typed text (UTF-8), for the view that has the keyboard.
	void insertText(const std::string& utf8);

	// The one native text field, made by the start-up frame, shown and hidden by pages.
	void createTextInput();
	//! True: shows the field and gives it the keyboard. False: clears the input-done
	//! flag, hides the field and takes it out of the view. Either way sets
	//! stc_isKeyboardVisible.
	void setKeyboardInputVisible(bool visible);
	//! Hides the field only: it stays in the view with the keyboard.
	void hideTextInput();
	//! Copies the field's text (16-bit units, at most capacity) and stores their number.
	void getTextInput(std::uint16_t* buffer, int* length, int capacity);
	//! Sets the field's text and clears the input-done flag.
	void setTextInput(const std::uint16_t* text, int length);
	OverlayTextField* getTextInput() { return m_pTextInput.get(); }
	bool isInputDone() const { return m_bInputDone; }
	//! The field's return key: the input is done.
	bool textFieldShouldReturn(OverlayTextField& field);
	//! The turn of the native views that makes them read in landscape on the side in
	//! use: 4.71 radians when g_bIphone, else 1.57.
	static float NativeViewTurn();

	//! The reorientation check.
	void UpadateReorientation();

	//! The platform's status-bar orientation: 3 and 4 are the landscape sides, 1 portrait.
	void setStatusBarOrientation(int orientation);
	int statusBarOrientation() const { return m_nStatusBarOrientation; }
	bool statusBarHidden() const { return m_bStatusBarHidden; }

	GLView& glView() { return m_view; }
	irr::IrrlichtDevice* device() const { return m_pDevice; }

private:
	void postMouse(int event, const std::vector<ViewTouch>& touches);

	GLView m_view;
	irr::IrrlichtDevice* m_pDevice = nullptr;
	double m_animationInterval = 0.0;
	bool m_bTimerPending = false;
	std::chrono::steady_clock::time_point m_timerDue;
	int m_nStatusBarOrientation = 1;
	bool m_bStatusBarHidden = false;
	bool m_bCreated = false;
	std::unique_ptr<OverlayTextField> m_pTextInput;
	//! The online client, made by the game as the view is created.
	std::unique_ptr<OverlayClient> m_pOnline;
	bool m_bInputDone = false;
	//! Keys whose press the text field took: their releases are its too.
	std::bitset<256> m_fieldKeys;
};

#endif
