// The queue of chat-room invitations that arrive on any screen, the newest shown as a
// message box over the screen beneath with accept and refuse keys. An invitation to a
// room named "-gameinv-..." comes from another game: accepting it logs out and ends the
// client, handing the inviter to the game.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATECHATINVITATION_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATECHATINVITATION_H

#include "Game/TavnetState/TavnetState.h"

#include <string>

class TavnetStateChatInvitation : public TavnetState
{
public:
	static constexpr int kSlots = 50;
	struct InvitorInfo
	{
		std::string room;
		std::string inviter;
		std::string reason;
	};

	TavnetStateChatInvitation(TavnetStateHandler* host, TavnetState* last);
	~TavnetStateChatInvitation() override;

	int State() override { return STATE_CHAT_INVITATION; }
	bool IsProcess() override { return false; }
	void SetLastState(TavnetState* last) { m_last = last; }
	//! 0 when the queue is full (the invitation is dropped); else it is shown, 1.
	int PushInvitation(const char* room, const char* inviter, const char* reason);
	void PopInvitation();
	int GetCount() const { return m_top + 1; }
	const InvitorInfo* GetTop() const { return m_top >= 0 ? m_invitations[m_top] : nullptr; }
	bool IsLoggingOut() const { return m_loggingOut; }
	bool IsRoomFullShown() const { return m_roomFull; }

	void Paint() override;
	void UpdateAnimation() override;
	void HandleEvent(tavnet::_event event) override;
	void SwitchState() override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

private:
	void ShowTop();
	void Accept();
	void Refuse();
	void StartGame();
	static bool IsGameInvitation(const InvitorInfo& info);

	TavnetState* m_last;
	Menu* m_yesNo;
	InvitorInfo* m_invitations[kSlots];
	int m_top;
	bool m_loggingOut;
	bool m_roomFull;
};

#endif
