// The desktop stand-in for the phone's screen: a landscape window showing the
// game's portrait drawing surface turned a quarter turn.
#ifndef CORTEX_PLATFORM_GLVIEW_H
#define CORTEX_PLATFORM_GLVIEW_H

#include "Platform/Overlay.h"

#include <cstddef>
#include <string>
#include <vector>

struct SDL_Window;

//! Which way the phone is held sideways. The values are the phone's status-bar
//! orientation numbers, so the game can pass what it reads there straight through.
enum class LandscapeSide
{
	//! Orientation 3: home button on the player's right; the phone is turned a quarter
	//! turn counterclockwise, so the portrait picture appears turned counterclockwise.
	HomeRight = 3,
	//! Orientation 4: home button on the player's left; the phone is turned a quarter
	//! turn clockwise, so the portrait picture appears turned clockwise.
	HomeLeft = 4,
};

//! The side the game starts on, until it reads the phone's orientation itself.
constexpr LandscapeSide kDefaultLandscapeSide = LandscapeSide::HomeLeft;

class GLView
{
public:
	//! The portrait drawing surface the game renders into, origin bottom left as in GL.
	static constexpr int kSurfaceWidth = 320;
	static constexpr int kSurfaceHeight = 480;
	//! The window the player sees.
	static constexpr int kWindowWidth = 480;
	static constexpr int kWindowHeight = 320;

	GLView() = default;
	~GLView();
	GLView(const GLView&) = delete;
	GLView& operator=(const GLView&) = delete;

	//! Opens the window and its GL ES 1.1 context. headless selects SDL's offscreen
	//! video driver. Leaves the game's context current with the portrait surface bound.
	bool Create(bool headless, std::string& error);
	void Destroy();

	//! Handles pending window events; false once the player has closed the window.
	bool PollEvents();

	//! Binds the portrait surface for the game's drawing.
	void BeginFrame();
	//! Shows the portrait surface in the window. The game's GL state, framebuffer
	//! binding included, is left exactly as it was.
	void Present();
	//! Sets how the heap keeps freed memory for the game; Create does it.
	static void TuneHeap();
	//! Hands the heap's free pages back to the system once a frame has loaded or released
	//! no texture after one that did (a screen has finished changing), at most once in 60
	//! frames: the next frame faults Mesa's drawing memory in again (trimming every frame
	//! doubled the frame time). Also at once when the heap's free bytes (heapFree, as
	//! HeapFreeBytes gives them) have grown by 512 KB over their lowest since the last
	//! trim: what a page's opening decoded, read or compiled and let go, with or without a
	//! texture; a frame's own drawing memory comes back the same and does not grow them.
	//! True when it gave them back.
	bool TrimAfterLoading(unsigned textureCount, size_t heapFree);
	//! The bytes the heap holds freed, for TrimAfterLoading.
	static size_t HeapFreeBytes();

	void SetLandscapeSide(LandscapeSide side) { mSide = side; }
	LandscapeSide GetLandscapeSide() const { return mSide; }

	//! The picture the last Present showed: kWindowWidth x kWindowHeight RGBA, top row
	//! first. Call between frames.
	bool ReadPresented(std::vector<unsigned char>& rgba);
	//! Writes ReadPresented's picture as a PNG.
	bool SaveScreenshot(const std::string& path, std::string& error);

	//! GL name of the portrait surface's framebuffer object.
	unsigned PortraitFramebuffer() const { return mFramebuffer; }

	//! The phone's own views (labels, text field) over the game's picture: drawn after
	//! it each time the picture is shown or read.
	Overlay& GetOverlay() { return mOverlay; }

private:
	bool CreatePortraitSurface(std::string& error);
	void Compose();

	SDL_Window* mWindow = nullptr;
	// The one GL context: the game draws in it, and presenting puts back every state it
	// changes, as the game's driver caches what it last set.
	void* mGameContext = nullptr;
	bool mVideoStarted = false;
	unsigned mTextureCount = 0;
	bool mTrimPending = false;
	int mFramesSinceTrim = 1 << 20;
	size_t mFreeAfterTrim = 0;
	unsigned mColorTexture = 0;
	unsigned mDepthBuffer = 0;
	unsigned mFramebuffer = 0;
	LandscapeSide mSide = kDefaultLandscapeSide;
	Overlay mOverlay;
};

#endif
