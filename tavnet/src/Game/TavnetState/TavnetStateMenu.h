// The hub of the online client once the player is logged in: avatar, name, reputation,
// trophy total, unread messages, friends and the advert; it refreshes the counts every
// minute and leads to the trophies, profile, chat, messages and friends screens, each
// opened once the request that feeds it is answered. It also logs the player out.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEMENU_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEMENU_H

#include "Game/TavnetState/TavnetState.h"

struct TrophyInfo;

class TavnetStateMenu : public TavnetState
{
public:
	enum
	{
		SUB_MAIN = 0,
		SUB_WAIT = 1,
		SUB_ERROR = 2,
		SUB_NOTICE = 3,
		SUB_REPUTATION = 4,
		SUB_BIND_QUESTION = 5
	};
	static constexpr int kRefreshMs = 60000;

	explicit TavnetStateMenu(TavnetStateHandler* host);
	~TavnetStateMenu() override;

	int State() override { return STATE_MENU; }
	bool IsProcess() override { return m_subState == SUB_WAIT; }
	void SwitchState() override;
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void PaintAvatar(tavnet::CGLImage* image, int x, int y, int w, int h) override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

	int GetNewMsgCount() const;
	void PaintMain();
	void PaintReputationDetail();
	int GetSubState() const { return m_subState; }
	bool IsRefreshing() const { return m_refreshing; }
	Menu* GetMainMenu() const { return m_mainMenu; }

private:
	void Wait() { m_subState = SUB_WAIT; }
	void Logout(bool backToLogin);
	void ShowError(int code);
	//! The logout answered: the game ends, or the login page comes back.
	void FinishLogout();

	Menu* m_mainMenu;
	Menu* m_confirmMenu;
	tavnet::_TouchRect m_avatarRect;
	tavnet::_TouchRect m_nameRect;
	tavnet::_TouchRect m_messageRect;
	tavnet::_TouchRect m_friendRect;
	tavnet::_TouchRect m_advertImageRect;
	tavnet::_TouchRect m_advertTextRect;
	int m_subState;
	bool m_backToLogin;
	bool m_loggingOut;
	bool m_friendsWanted;
	bool m_refreshing;
	bool m_trophyFlow;
	bool m_exitRequested;
	int m_lastRefresh;
	TrophyInfo* m_trophies;
	int m_trophyCount;
};

#endif
