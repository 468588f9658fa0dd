// The player's friends: a scrolling list (picture, flag, stars, name, trophy score,
// state); adding a friend by name; a friend's page with rating, deleting, inviting to a
// chat room (or by an offline message), writing a message and comparing the trophies of
// the games both own. Built with a name buffer it is a picker: a tap copies the friend's
// name and closes it.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEFRIENDS_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEFRIENDS_H

#include "Game/TavnetState/TavnetState.h"

#include <memory>
#include <string>
#include <vector>

struct TavnetGameInfo;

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
		VIEW_COMPARE = 6,
		VIEW_COMPARE_DETAIL = 7,
		VIEW_BOX = 9
	};
	//! The three scrolling lists: friends, common games, trophies of one common game.
	enum { LIST_FRIENDS, LIST_GAMES, LIST_TROPHIES, LIST_COUNT };
	struct ScrollList
	{
		int count, visible, rowHeight, top, barX;
		int thumbLength, thumbPos;
		int offset, prevOffset, dragY;
		bool dragging, moved;
		int velocity;
	};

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
	//! Clamps the list's offset and places its thumb.
	void ChangeOffset(int offset, int list = LIST_FRIENDS);
	//! Names each common game and counts the trophies of its full list either player holds.
	void SortCommonGameList();
	void LoadGameIcon();
	void LoadTrophyIcon();
	int GetSubState() const { return m_subState; }
	int GetOffset() const { return m_lists[LIST_FRIENDS].offset; }
	int GetThumbLength() const { return m_lists[LIST_FRIENDS].thumbLength; }
	const ScrollList& GetList(int list) const { return m_lists[list]; }
	int GetSelFriend() const { return m_selFriend; }
	int GetCommonCount() const { return m_commonCount; }
	const TavnetGameInfo* GetCommonGame(int i) const;
	int GetHeldCount(int i) const { return i >= 0 && i < m_commonCount ? m_heldTrophyCounts[i] : 0; }
	int GetFullCount(int i) const { return i >= 0 && i < m_commonCount ? m_fullTrophyCounts[i] : 0; }
	char* AddName() { return m_addName; }

private:
	void ShowBox(int title, const char* text);
	void HandleList(const tavnet::_event& e, int list);
	void HandleRating(const tavnet::_event& e);
	void CoastList(int list);
	void PaintList();
	void PaintDetail();
	void PaintRating();
	void PaintCompare();
	void PaintCompareDetail();
	void PaintScrollBar(int list);
	//! The y where row of the list is drawn; false when it lies outside the list's view.
	static bool RowY(const ScrollList& l, int row, int& y);
	//! The window rectangle that the list's first `rows` stripes cover with opaque pixels in
	//! its view; false when they cover none.
	bool RowsWindowBox(const ScrollList& l, int rows, int evenFrame, int oddFrame, int* out);
	//! Clips to the list, paints its striped rows in view and each of its own rows over them.
	template <class PaintRow> void PaintRows(const ScrollList& l, int evenFrame, int oddFrame, PaintRow paintRow);
	const char* StateText(int i, std::string& out) const;
	//! The player's (own) or the friend's record of a game id; null when missing.
	TavnetGameInfo* FindGame(bool own, int gameId) const;
	//! Whether the player or the friend holds trophy id of a game.
	bool EitherHolds(int gameId, int trophyId) const;
	void StartCompare();
	void OnGameList();
	void OnUserTrophies(const char* reply, int length);
	void OnFullTrophies(const char* reply, int length);
	void PaintGameIcon(const TavnetGameInfo& game, float scale, int x, int y, int loadX, int loadY);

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
	ScrollList m_lists[LIST_COUNT];
	int m_subState;
	int m_prevSubState;
	int m_listIndex;
	int m_selFriend;
	char* m_pickBuffer;
	std::vector<tavnet::CGLImage*> m_friendPics;
	std::unique_ptr<TavnetGameInfo[]> m_myGames;
	int m_myGameCount;
	bool m_myGamesLoaded;
	std::unique_ptr<TavnetGameInfo[]> m_friendGames;
	int m_friendGameCount;
	std::vector<int> m_commonIds;
	std::unique_ptr<TavnetGameInfo[]> m_commonGames;
	int m_commonCount;
	std::vector<int> m_fullTrophyCounts;
	std::vector<int> m_heldTrophyCounts;
	int m_fetchIndex;
	int m_iconIndex;
	bool m_trophyOwnPhase;
	bool m_invitePending;
	bool m_refreshAfterBox;
	char m_inviteName[19];
};

#endif
