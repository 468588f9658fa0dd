// The player's friends: a scrolling list (picture, flag, stars, name, trophy score,
// state); adding a friend by name; a friend's page with rating, deleting, inviting to a
// chat room (or by an offline message) and writing a message. Built with a name buffer
// it is a picker: a tap copies the friend's name and closes it.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEFRIENDS_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEFRIENDS_H

#include "Game/TavnetState/TavnetState.h"

#include <string>
#include <vector>

class TavnetStateFriends : public TavnetState
{
public:
	enum
	{
		VIEW_LIST = 1,
		VIEW_DETAIL = 2,
		VIEW_LOADING = 3,
		VIEW_DELETE = 4,
		VIEW_RATING = 5,
		VIEW_BOX = 9
	};
	static constexpr int kVisible = 5, kRowHeight = 47, kTop = 53, kBarX = 434;

	TavnetStateFriends(TavnetStateHandler* host, char* pickBuffer);
	~TavnetStateFriends() override;

	int State() override { return STATE_FRIENDS; }
	bool IsProcess() override { return m_subState == VIEW_LOADING; }
	void SwitchState() override {}
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

	void ChangeFriendCount(int count);
	void UpdateFriendAvatar();
	//! Clamps the list offset and places the thumb.
	void ChangeOffset(int offset);
	int GetSubState() const { return m_subState; }
	int GetOffset() const { return m_offset; }
	int GetThumbLength() const { return m_thumbLength; }
	int GetSelFriend() const { return m_selFriend; }
	char* AddName() { return m_addName; }

private:
	void ShowBox(int title, const char* text);
	void HandleList(const tavnet::_event& e);
	void HandleRating(const tavnet::_event& e);
	void CoastList();
	void PaintList();
	void PaintDetail();
	void PaintRating();
	void PaintScrollBar();
	const char* StateText(int i, std::string& out) const;

	bool m_avatarLoading;
	int m_downloadIndex;
	bool m_avatarsDone;
	Menu* m_addMenu;
	Menu* m_detailMenu;
	Menu* m_confirmMenu;
	tavnet::_TouchRect m_rateRect;
	int m_rating;
	bool m_ratingPressed;
	char m_addName[16];
	int m_count;
	int m_thumbLength, m_thumbPos;
	int m_offset, m_prevOffset, m_dragY;
	bool m_dragging, m_moved;
	int m_velocity;
	int m_subState;
	int m_prevSubState;
	int m_listIndex;
	int m_selFriend;
	char* m_pickBuffer;
	std::vector<tavnet::CGLImage*> m_friendPics;
	bool m_invitePending;
	bool m_refreshAfterBox;
	char m_inviteName[19];
};

#endif
