// A client that takes the view over while it runs (the online screens): it sees every raw
// touch, and while it runs the view hands it the frames instead of the game. The view
// knows it only through this; the game makes it.
#ifndef CORTEX_PLATFORM_OVERLAYCLIENT_H
#define CORTEX_PLATFORM_OVERLAYCLIENT_H

#include <functional>

class OverlayClient
{
public:
	virtual ~OverlayClient() {}

	//! A raw touch in device coordinates: phase 0 began, 1 moved, 2 ended.
	virtual void Touch(int phase, float x, float y) = 0;
	//! True while the client has the frames.
	virtual bool IsRunning() const = 0;
	//! One frame while it runs, on the view host in the game's language (0..5);
	//! beforeUpdate runs before each of the client's ordinary frames.
	virtual void Frame(void* host, int language, const std::function<void()>& beforeUpdate) = 0;
	//! The game shows the landscape-right side when side.
	virtual void SetOrientation(bool side) = 0;
	//! The game has started.
	virtual void Started() = 0;
};

#endif
