// The screen raised after the third keep-alive failure or a lost chat connection: it greys
// the screen it covers, shows a message, and at the next touch unwinds the stack to the
// login screen and drops the session.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEDISCONNECT_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEDISCONNECT_H

#include "Game/TavnetState/TavnetState.h"

class TavnetStateDisconnect : public TavnetState
{
public:
	TavnetStateDisconnect(TavnetStateHandler* host, TavnetState* covered);
	void HandleEvent(tavnet::_event event) override;
	void SwitchState() override {}
	void Paint() override;
	int State() override { return STATE_DISCONNECT; }
	bool IsProcess() override { return true; }
	TavnetState* GetCovered() const { return m_covered; }

private:
	TavnetState* m_covered;
};

#endif
