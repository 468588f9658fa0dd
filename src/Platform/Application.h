// The application delegate and its run loop: launches the view, keeps the one pending
// frame timer, and turns window events (or a replayed input script) into touches, keys
// and the resign and become-active notifications.
#ifndef CORTEX_PLATFORM_APPLICATION_H
#define CORTEX_PLATFORM_APPLICATION_H

#include "Platform/EAGLView.h"
#include "Platform/InputScript.h"

#include <string>
#include <vector>

union SDL_Event;

class Application
{
public:
	Application() = default;
	~Application();

	//! Creates and lays out the view, then does what the phone does on launch.
	bool Launch(bool headless, std::string& error);
	//! Replays these events, timed from the launch.
	void SetInputScript(std::vector<ScriptEvent> events) { m_script = std::move(events); m_next = 0; }
	//! Runs until the window closes or frames frames have run (0: no limit). On the
	//! stepped clock nothing waits: each frame follows the last at once, 33 ms later in
	//! game time, and the script's times count that time.
	void Run(int frames);
	//! Tears the view down: the game shuts down and every object is released.
	void Terminate();

	void applicationWillResignActive();
	void applicationDidBecomeActive();

	EAGLView& view() { return m_view; }
	int framesDrawn() const { return m_nFrames; }
	//! The window was closed, a signal asked the program to end or the script quit: Run
	//! draws no more frames.
	bool quitRequested() const { return m_bQuit; }

	//! The portrait surface's point under a point of the window, for the side shown.
	static void WindowToView(LandscapeSide side, float wx, float wy, float& vx, float& vy);
	//! The engine key code of an SDL key, 0 for keys the game does not know.
	static unsigned char EngineKey(int sdlKey);

private:
	void HandleEvent(const SDL_Event& event);
	void HandleScriptEvent(const ScriptEvent& event);
	void Touch(int phase, float wx, float wy);
	long ElapsedMs() const;
	//! Window events waiting, then the script's events due by now.
	void DeliverEvents();
	void DrawFrame();
	void RunSteppedFrame();

	EAGLView m_view;
	bool m_bLaunched = false;
	bool m_bQuit = false;
	int m_nFrames = 0;
	unsigned long long m_launchMs = 0;
	std::vector<ScriptEvent> m_script;
	size_t m_next = 0;
	// The finger of the window's mouse: down, and where it was last.
	bool m_bFingerDown = false;
	float m_lastX = 0, m_lastY = 0;
};

#endif
