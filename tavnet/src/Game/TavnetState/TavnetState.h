// The base of every online screen: the observer of the player-API components, with the
// operations the host calls each frame on the screen at the top of its stack.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATE_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATE_H

#include "Game/TavnetStateHandler.h"
#include "Online/Common/QuorbixObserver.h"
#include "System/CTavnetTouchpad.h"

class Menu;
class CTavnetMessageBox;

class TavnetState : public tavnet::QuorbixObserverBase
{
public:
	explicit TavnetState(TavnetStateHandler* host);
	virtual ~TavnetState();
	TavnetState(const TavnetState&) = delete;
	TavnetState& operator=(const TavnetState&) = delete;

	//! The frame's touch: the menu's, when there is one.
	virtual void HandleEvent(tavnet::_event event);
	//! The screen was uncovered by a pop that asked for it.
	virtual void SwitchState() = 0;
	//! The menu, when there is one.
	virtual void Paint();
	//! Once a frame before the touch: the menu's hold count.
	virtual void UpdateAnimation();
	//! The screen's id.
	virtual int State() = 0;
	//! Waiting for a reply.
	virtual bool IsProcess() = 0;
	virtual void CancelRequest() {}
	virtual void RespondOrientation() {}
	//! Makes this screen the observer of the components it uses.
	void RegisterOnlineObject() {}

	//! Country codes by index 1-83 (entry 0 unused).
	static const char* const k_country[84];
	//! The index of a code, 1 (the first) for null or a code not in the table.
	static int CountryToIndex(const char* code);
	//! The code at 1-83, else the empty text.
	static const char* IndexToCountry(int index);

protected:
	TavnetStateHandler* m_pHost;
	Menu* m_pMenu;
	CTavnetMessageBox* m_pMessageBox;
};

#endif
