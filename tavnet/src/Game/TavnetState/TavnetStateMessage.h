// The online mail: the inbox, the sent box, reading a message (reply, delete, add the
// sender as a friend), writing to a player (typed or picked from the friends), and
// answering friend requests that arrive as messages. Opened with a recipient it only
// writes that one message and closes.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEMESSAGE_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEMESSAGE_H

#include "Game/TavnetState/TavnetState.h"

#include <string>

class TavnetStateMessage : public TavnetState
{
public:
	enum
	{
		VIEW_INBOX = 0,
		VIEW_READ = 1,
		VIEW_WRITE = 2,
		VIEW_SENT = 3,
		VIEW_LOADING = 4,
		VIEW_BOX = 5
	};
	static constexpr int kRowHeight = 47, kListTop = 58, kListHeight = 188;

	TavnetStateMessage(TavnetStateHandler* host, const char* recipient);
	~TavnetStateMessage() override;

	int State() override { return STATE_MESSAGE; }
	bool IsProcess() override { return m_subState == VIEW_LOADING; }
	void SwitchState() override {}
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

	void ChangeOffset(int offset);
	//! A finger pressed between top and bottom starts a drag, held it scrolls the view;
	//! true when the event was one of those.
	bool HandleDrag(const tavnet::_event& e, int top, int bottom);
	int GetSubState() const { return m_subState; }
	int GetSelected() const { return m_selected; }
	char* Recipient() { return m_recipient; }
	char* Body() { return m_body; }
	const char* Title() const { return m_title; }
	//! The title sent with a body: its first line, at most 31 bytes of whole characters.
	static std::string TitleOf(const char* body);

private:
	void Wait(int prev) { m_prevSubState = prev, m_subState = VIEW_LOADING; }
	void ShowBox(int title, const char* text, int prev);
	void Refresh();
	void RefreshSent();
	void Send();
	void OpenSelected();
	void DecodeTitles();
	void HandleList(const tavnet::_event& e);
	void HandleText(const tavnet::_event& e);
	void PaintList(bool sent);
	void PaintRead();
	void PaintWrite();
	Menu* ViewMenu() const;

	int m_subState;
	int m_prevSubState;
	int m_selected;
	char m_recipient[16];
	const char* m_fixedRecipient;
	std::string m_fixedRecipientText;
	char m_title[32];
	char m_body[180];
	int m_thumbLength, m_thumbPos;
	int m_offset, m_prevOffset, m_dragY;
	bool m_dragging, m_moved;
	int m_velocity;
	bool m_confirmOpen;
	Menu* m_inboxMenu;
	Menu* m_readMenu;
	Menu* m_writeMenu;
	Menu* m_confirmMenu;
	Menu* m_sentMenu;
	bool m_deletePending;
	bool m_sentDone;
	bool m_readAfterRefresh;
	bool m_readingSent;
	int m_lines;
	std::string m_readBody;
	int m_readType;
};

#endif
