// A screen for trying the online client's base without its own screens: it logs in, sends
// a score and fetches a rank list through CTavnetProcess as the game's leaderboard page
// does, and draws the list with the client's sprites and fonts. The benchmark and the
// headless tests run it against the stand-in server.
#ifndef CORTEX_TOOLS_STANDIN_ONLINEDEMOSCREEN_H
#define CORTEX_TOOLS_STANDIN_ONLINEDEMOSCREEN_H

#include "Game/CTavnetProcess.h"
#include "Game/TavnetState/TavnetState.h"

#include <string>

class OnlineDemoScreen : public TavnetState
{
public:
	//! Each rank list is fetched again after this many frames.
	static const int kRefreshFrames = 150;

	explicit OnlineDemoScreen(TavnetStateHandler* host);
	~OnlineDemoScreen() override;

	void SwitchState() override {}
	int State() override { return 3; }
	bool IsProcess() override { return m_waiting; }
	//! One frame of the components and of the requests' order.
	void UpdateAnimation() override;
	void Paint() override;

	//! Back leaves the screen (and the client with it); go fetches the list again.
	void OnMenuItemClicked(int id) override;
	void OnNetworkError() override;
	void OnRequestTimeout(int function) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

	//! Rank lists received so far.
	int GetListsReceived() const { return m_lists; }
	const std::string& GetStatus() const { return m_status; }

private:
	enum Phase
	{
		PHASE_LOGIN,
		PHASE_SCORE,
		PHASE_RANKS,
		PHASE_SHOWN
	};
	void Register();

	CTavnetProcess m_process;
	Phase m_phase;
	bool m_waiting;
	int m_frame;
	int m_nextSend;
	int m_lists;
	std::string m_status;
};

#endif
