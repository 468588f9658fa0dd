// The chat screen: up to eight rooms as tabs, the current room's lines as bubbles in each
// sender's colour (the player's on the left), join and leave lines, the other member's
// avatar in a room of two, a colour picker, inviting a friend, adding a talker as a
// friend, opening and leaving rooms. Text is typed on the text entry screen.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATECHAT_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATECHAT_H

#include "Game/TavnetState/TavnetState.h"

#include <list>
#include <map>
#include <string>

namespace tavnet
{
	class QuorbixChatRoom;
	class QuorbixChatRoomList;
}

class TavnetStateChat : public TavnetState
{
public:
	//! The talker of the screen's own lines.
	static const char* const kSystemTalker;
	static constexpr int kJoinTimeoutMs = 30000;

	struct MsgRecord
	{
		std::string talker;
		std::string text;
		int colour = 0;
		bool known = true;
	};
	struct ChatRoomInfo
	{
		std::list<MsgRecord> messages;
		int state = 1;
		int joinTime = -1;
		bool pair = true;
		bool otherIsFriend = true;
		tavnet::CGLImage* avatar = nullptr;
		ChatRoomInfo() = default;
		~ChatRoomInfo();
		ChatRoomInfo(const ChatRoomInfo&) = delete;
		ChatRoomInfo& operator=(const ChatRoomInfo&) = delete;
	};
	enum
	{
		VIEW_CHAT = 1,
		VIEW_LOADING = 2,
		VIEW_COLOUR = 3,
		VIEW_CONFIRM_LEAVE_SCREEN = 4,
		VIEW_CONFIRM_LEAVE_ROOM = 5,
		VIEW_CONFIRM_ADD_FRIEND = 6,
		VIEW_INFO = 7
	};

	TavnetStateChat(TavnetStateHandler* host, tavnet::QuorbixChatRoom* room);
	~TavnetStateChat() override;

	int State() override { return STATE_CHAT; }
	bool IsProcess() override { return false; }
	void SwitchState() override;
	void Paint() override;
	void UpdateAnimation() override;
	void HandleEvent(tavnet::_event event) override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;
	void OnChatRoomMessage(const char* room, const char* talker, const char* message) override;
	void OnChatRoomPresence(const char* room, const char* nick, int code) override;
	void OnChatDisconnect(int code) override;
	void OnChatRoomConfigResult(const char* room, bool success) override;

	void AddChatRoom(tavnet::QuorbixChatRoom* room);
	void UpdateMobileHeight();
	//! 1 when a room of that name is open (its name compared without case).
	int IsExist(const char* name) const;
	void CheckShowAvatar(const char* room, const char* nick);
	//! The talker under a press in the right-hand column, or null.
	const char* GetPosTalker(int y);

	tavnet::QuorbixChatRoomList* GetRoomList() const { return m_rooms; }
	tavnet::QuorbixChatRoom* GetCurrentRoom() const { return m_current; }
	ChatRoomInfo* GetRecord(const char* address);
	int GetView() const { return m_view; }
	int GetColour() const { return m_colour; }
	char* Input() { return m_input; }
	int GetOffset() const { return m_offset; }
	int GetGreatestOffset() const { return m_greatest; }
	const char* GetFriendToAdd() const { return m_friendToAdd; }
	//! True when a request can carry the talker's whole name: only such a talker's
	//! add-friend mark is drawn, and only its tap asks.
	bool FitsFriendRequest(const char* talker) const;

private:
	void AddLine(ChatRoomInfo& record, const std::string& talker, const std::string& text, int colour, bool known);
	void ScrollToEnd();
	void SendInput();
	bool IsFriend(const char* name) const;
	bool IsPlayer(const char* name) const;
	void ShowInfo(int title, const char* text);
	void ChatUpdate();
	void HandleEventChat(const tavnet::_event& e);
	void PaintChat();
	void PaintSetColor();
	void ClampOffset();
	void InviteFriend(const char* name);

	tavnet::QuorbixChatRoom* m_current;
	tavnet::QuorbixChatRoomList* m_rooms;
	int m_view;
	char m_input[256];
	std::map<std::string, ChatRoomInfo> m_records;
	ChatRoomInfo* m_record;
	int m_colour;
	int m_pickedColour;
	Menu* m_mainMenu;
	Menu* m_colourMenu;
	Menu* m_confirmMenu;
	bool m_avatarBusy;
	ChatRoomInfo* m_avatarRecord;
	int m_offset;
	int m_prevOffset;
	int m_dragY;
	bool m_dragging;
	int m_velocity;
	int m_greatest;
	float m_thumbLength;
	char* m_pickedFriend;
	char m_friendToAdd[16];
	bool m_friendListKnown;
	bool m_friendListAsked;
	bool m_inputPressed;
	bool m_tabsPressed;
	bool m_picking;
};

#endif
