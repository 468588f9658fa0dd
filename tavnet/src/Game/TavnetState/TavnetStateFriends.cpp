/*
 * Shows the friend list, a friend's page, the rating panel and the game and trophy comparison as
 * views of one screen, chosen by m_subState. Most actions send a request and show VIEW_LOADING;
 * the answer arrives in OnRequestSuccess or OnRequestFailure, is told apart by its function number
 * and picks the next view, often the one kept in m_prevSubState. Pictures and trophy lists are
 * fetched one at a time, an index field remembering which one the next answer belongs to. Friends
 * are addressed by row, so m_friendPics is rebuilt with every new friend list.
 */
#include "Game/TavnetState/TavnetStateFriends.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetStateTrophy.h"
#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
	//! Where the lists' striped rows start across.
	const int kStripeX = 32;

	std::string Lower(const char* s)
	{
		std::string r = s ? s : "";
		for (char& c : r)
			if (c >= 'A' && c <= 'Z')
				c = (char)(c - 'A' + 'a');
		return r;
	}
}

// A non-null pickBuffer turns the screen into a picker: touching a row copies the friend's name
// there and pops the screen, and the add key is neither drawn nor handled. The buffer must hold 16
// bytes and outlive the screen.
TavnetStateFriends::TavnetStateFriends(TavnetStateHandler* host, char* pickBuffer)
	: TavnetState(host, true), m_avatarLoading(false), m_downloadIndex(-1), m_avatarsDone(false),
	  m_addMenu(new Menu(0, 0)), m_detailMenu(new Menu(0, 0)), m_confirmMenu(nullptr), m_rateRect{145, 42, 138, 72},
	  m_rating(0), m_ratingPressed(false), m_addName(),
	  m_lists{{0, 5, 47, 53, 434, 0, 0, 0, 0, 0, false, false, 0}, {0, 4, 40, 130, 428, 0, 0, 0, 0, 0, false, false, 0},
		  {0, 4, 40, 130, 428, 0, 0, 0, 0, 0, false, false, 0}},
	  m_subState(VIEW_LIST), m_prevSubState(VIEW_LIST), m_listIndex(-1), m_selFriend(-1), m_pickBuffer(pickBuffer),
	  m_myGameCount(0), m_myGamesLoaded(false), m_friendGameCount(0), m_commonCount(0), m_fetchIndex(0), m_iconIndex(0),
	  m_trophyOwnPhase(false), m_invitePending(false), m_refreshAfterBox(false), m_inviteName()
{
	EnableGo(false);
	MenuItem* add = m_addMenu->AddMenuItem(this, 1280, nullptr, {390, 20, 42, 37});
	add->SetPic(1, 17, 0, 2);
	add->SetSelPic(1, 152, 0, 2);
	struct Key
	{
		int id;
		tavnet::_TouchRect rect;
		int title, frame, pressed;
	};
	// The ids are the cases of OnMenuItemClicked; a title of -1 means a key without text.
	const Key keys[] = {{1536, {379, 38, 36, 36}, -1, 71, 168}, {1538, {256, 135, 157, 56}, 33, 65, 165},
		{1539, {68, 212, 157, 56}, 34, 66, 166}, {1540, {256, 212, 157, 56}, 35, 67, 167}};
	for (const Key& k : keys)
	{
		MenuItem* item = m_detailMenu->AddMenuItem(this, k.id, k.title >= 0 ? tavnet::GetString(k.title) : nullptr, k.rect);
		item->SetPic(1, k.frame, 0, 0);
		item->SetSelPic(1, k.pressed, 0, 0);
		item->SetFont(0);
	}
	m_confirmMenu = MakeYesNoMenu(this);
	EnsureMessageBox();
	ChangeFriendCount(m_gl_userFriend->GetFriendsCount());
}

TavnetStateFriends::~TavnetStateFriends()
{
	delete m_addMenu;
	delete m_detailMenu;
	delete m_confirmMenu;
	for (tavnet::CGLImage* p : m_friendPics)
		delete p;
}

// Runs at construction and after every new friend list. All pictures are dropped, because a row
// may now stand for another friend, and are then read again from local storage before the missing
// ones are downloaded.
void TavnetStateFriends::ChangeFriendCount(int count)
{
	for (tavnet::CGLImage* p : m_friendPics)
		delete p;
	m_friendPics.assign(count > 0 ? (size_t)count : 0, nullptr);
	m_lists[LIST_FRIENDS].count = count > 0 ? count : 0;
	// Setting the old offset again clamps it to the new count and recomputes the scroll thumb, so
	// a shortened list is not left scrolled past its end.
	ChangeOffset(m_lists[LIST_FRIENDS].offset);
	for (int i = 0; i < m_lists[LIST_FRIENDS].count; ++i)
		m_friendPics[i] = LoadPicFromLocal(m_gl_userFriend->GetAvatarId(i));
	UpdateFriendAvatar();
}

// Requests the first missing picture only; the answer calls this again, so the downloads form a
// chain. A null entry means still to fetch, while an empty CGLImage marks a friend whose picture
// could not be had and stops it being asked for again.
void TavnetStateFriends::UpdateFriendAvatar()
{
	for (int i = 0; i < m_lists[LIST_FRIENDS].count; ++i)
		if (!m_friendPics[i])
		{
			m_avatarLoading = true;
			m_downloadIndex = i;
			m_gl_user->sendDownloadAvatar(m_gl_userFriend->GetAvatarId(i));
			return;
		}
	m_avatarLoading = false;
	m_avatarsDone = true;
}

// Clamps the offset and derives the thumb from it. Ten rows of 47 pixels with five visible give a
// greatest offset of 235 and a thumb of 5 * 5 * 47 / 10 = 117. At offset 235 the thumb starts at
// 118 and so ends exactly at 235, the list's height.
void TavnetStateFriends::ChangeOffset(int offset, int list)
{
	ScrollList& l = m_lists[list];
	const int greatest = l.count > l.visible ? (l.count - l.visible) * l.rowHeight : 0;
	l.offset = offset < 0 ? 0 : offset > greatest ? greatest : offset;
	// With no more rows than fit, greatest is 0, and the division by it below must not be reached.
	if (l.count > l.visible)
	{
		l.thumbLength = l.visible * l.visible * l.rowHeight / l.count;
		if (l.thumbLength < 10)
			l.thumbLength = 10;
		l.thumbPos = l.offset * (l.visible * l.rowHeight - l.thumbLength) / greatest;
	}
	else
		l.thumbLength = l.thumbPos = 0;
}

const TavnetGameInfo* TavnetStateFriends::GetCommonGame(int i) const
{
	return m_commonGames && i >= 0 && i < m_commonCount ? &m_commonGames[i] : nullptr;
}

// Returns null when the game is not in that list. The pointer goes into an array that OnGameList
// replaces, so it must not be kept across requests.
TavnetGameInfo* TavnetStateFriends::FindGame(bool own, int gameId) const
{
	TavnetGameInfo* games = own ? m_myGames.get() : m_friendGames.get();
	const int count = own ? m_myGameCount : m_friendGameCount;
	for (int i = 0; i < count; ++i)
		if (games[i].gameId == gameId)
			return &games[i];
	return nullptr;
}

// Decides which trophies count as rows. SortCommonGameList, LoadTrophyIcon and PaintCompareDetail
// all use this test, so the row count, the icons and the drawing agree.
bool TavnetStateFriends::EitherHolds(int gameId, int trophyId) const
{
	for (bool own : {true, false})
		if (const TavnetGameInfo* game = FindGame(own, gameId))
			for (int k = 0; k < game->trophyCount; ++k)
				if (game->trophies[k].id == trophyId)
					return true;
	return false;
}

// The player's own games are fetched once and kept for later comparisons; the friend's are fetched
// each time. m_myGamesLoaded also tells OnGameList whose list the next answer is.
void TavnetStateFriends::StartCompare()
{
	m_commonCount = 0;
	m_prevSubState = m_subState;
	m_subState = VIEW_LOADING;
	if (!m_myGamesLoaded)
		m_gl_user->sendGetUserGameList(nullptr, 0, 0);
	else
		m_gl_user->sendGetUserGameList(m_gl_userFriend->GetName(m_selFriend), 0, 0);
}

void TavnetStateFriends::OnGameList()
{
	const int count = m_gl_user->getNumberUserGameList();
	// At least one element is allocated, so the pointer is valid even for an empty list.
	std::unique_ptr<TavnetGameInfo[]> games(new TavnetGameInfo[count > 0 ? count : 1]);
	for (int i = 0; i < count; ++i)
	{
		std::snprintf(games[i].name, sizeof(games[i].name), "%s", m_gl_user->getUserGameName(i));
		games[i].gameId = std::atoi(m_gl_user->getUserGamePID(i));
		games[i].trophyScore = m_gl_user->getUserGameTrophy(i);
	}
	// A player without games still has a list: the next answer is the friend's.
	if (!m_myGamesLoaded)
	{
		m_myGames = std::move(games);
		m_myGameCount = count > 0 ? count : 0;
		m_myGamesLoaded = true;
		m_gl_user->sendGetUserGameList(m_gl_userFriend->GetName(m_selFriend), 0, 0);
		return;
	}
	m_friendGames = std::move(games);
	m_friendGameCount = count > 0 ? count : 0;
	// Common games keep the order of the player's own list: own ids 7, 3, 9 against the friend's
	// 9, 7 give 7, 9.
	m_commonIds.clear();
	for (int i = 0; i < m_myGameCount; ++i)
		if (FindGame(false, m_myGames[i].gameId))
			m_commonIds.push_back(m_myGames[i].gameId);
	m_commonCount = (int)m_commonIds.size();
	m_fetchIndex = 0;
	// Without a common game there is nothing more to fetch, so the empty comparison is shown at
	// once.
	if (m_commonIds.empty())
	{
		m_lists[LIST_GAMES].count = 0;
		ChangeOffset(0, LIST_GAMES);
		m_subState = VIEW_COMPARE;
		return;
	}
	m_trophyOwnPhase = true;
	m_gl_user->sendGetUserGameTrophyList(m_commonIds[0], m_gl_user->getUserName());
}

// Answers are matched by order alone: m_fetchIndex names the game and m_trophyOwnPhase the player.
// For common games A and B the sequence is own A, friend A, own B, friend B, and then the full
// lists of A and B through OnFullTrophies.
void TavnetStateFriends::OnUserTrophies(const char* reply, int length)
{
	if (m_fetchIndex >= (int)m_commonIds.size())
		return;
	const int id = m_commonIds[m_fetchIndex];
	int count = 0;
	TrophyInfo* list = TavnetStateTrophy::processTrophyList(reply, length, count);
	// A list that finds no game is freed here, as nothing else would hold it.
	if (TavnetGameInfo* game = FindGame(m_trophyOwnPhase, id))
		game->SetTrophies(list, count);
	else
		delete[] list;
	if (m_trophyOwnPhase)
	{
		m_trophyOwnPhase = false;
		m_gl_user->sendGetUserGameTrophyList(id, m_gl_userFriend->GetName(m_selFriend));
		return;
	}
	m_trophyOwnPhase = true;
	if (++m_fetchIndex < m_commonCount)
	{
		m_gl_user->sendGetUserGameTrophyList(m_commonIds[m_fetchIndex], m_gl_user->getUserName());
		return;
	}
	// The index starts again for the round of full trophy lists. The three arrays created here run
	// parallel to m_commonIds, so one index serves them all.
	m_fetchIndex = 0;
	m_commonGames.reset(new TavnetGameInfo[m_commonCount]);
	m_fullTrophyCounts.assign((size_t)m_commonCount, 0);
	m_heldTrophyCounts.assign((size_t)m_commonCount, 0);
	m_gl_user->sendGetGameTrophyList(m_commonIds[0]);
}

// Stores the complete trophy list of one common game. After the last one the held counts are
// worked out, the comparison opens, and m_fetchIndex is set back to 0 to serve as the cursor for
// the game icons.
void TavnetStateFriends::OnFullTrophies(const char* reply, int length)
{
	if (!m_commonGames || m_fetchIndex >= m_commonCount)
		return;
	int count = 0;
	TrophyInfo* list = TavnetStateTrophy::processTrophyList(reply, length, count);
	m_commonGames[m_fetchIndex].SetTrophies(list, count);
	m_fullTrophyCounts[m_fetchIndex] = m_commonGames[m_fetchIndex].trophyCount;
	if (++m_fetchIndex < m_commonCount)
	{
		m_gl_user->sendGetGameTrophyList(m_commonIds[m_fetchIndex]);
		return;
	}
	SortCommonGameList();
	m_lists[LIST_GAMES].count = m_commonCount;
	ChangeOffset(0, LIST_GAMES);
	m_subState = VIEW_COMPARE;
	m_fetchIndex = 0;
	LoadGameIcon();
}

// Fills in id, name and number of held trophies for each common game without changing the order. A
// trophy both players hold counts once, since it takes one row in the trophy list.
void TavnetStateFriends::SortCommonGameList()
{
	for (int i = 0; i < m_commonCount && m_commonGames; ++i)
	{
		TavnetGameInfo& common = m_commonGames[i];
		common.gameId = m_commonIds[i];
		if (const TavnetGameInfo* mine = FindGame(true, common.gameId))
			std::snprintf(common.name, sizeof(common.name), "%s", mine->name);
		int held = 0;
		for (int k = 0; k < common.trophyCount; ++k)
			if (EitherHolds(common.gameId, common.trophies[k].id))
				++held;
		m_heldTrophyCounts[i] = held;
	}
}

// Resumes at m_fetchIndex, takes icons from local storage as long as they are there, and stops at
// the first that must be downloaded. The index stays on that game so that answer 90 knows where
// the icon goes; the answer then advances it and calls this again.
void TavnetStateFriends::LoadGameIcon()
{
	while (m_commonGames && m_fetchIndex < m_commonCount)
	{
		TavnetGameInfo& game = m_commonGames[m_fetchIndex];
		game.icon = LoadPicFromLocal(IconName("Game-%d", game.gameId).c_str());
		if (!game.icon)
		{
			m_gl_user->sendGetGameIcon(game.gameId);
			return;
		}
		++m_fetchIndex;
	}
}

// Works like LoadGameIcon, with m_iconIndex running over the trophies of the opened game. Trophies
// neither player holds get no row, so their icons are not requested.
void TavnetStateFriends::LoadTrophyIcon()
{
	if (!m_commonGames || m_listIndex < 0 || m_listIndex >= m_commonCount)
		return;
	TavnetGameInfo& game = m_commonGames[m_listIndex];
	for (; m_iconIndex < game.trophyCount; ++m_iconIndex)
	{
		TrophyInfo& t = game.trophies[m_iconIndex];
		if (t.icon || !EitherHolds(game.gameId, t.id))
			continue;
		t.icon = LoadPicFromLocal(IconName("Trophy-%d", t.id).c_str());
		if (!t.icon)
		{
			m_gl_user->sendGetTrophyIcon(t.id);
			return;
		}
	}
}

// Set m_prevSubState before calling: the touch that closes the box normally returns to that view.
// A negative title leaves the title empty.
void TavnetStateFriends::ShowBox(int title, const char* text)
{
	m_pMessageBox->SetTitle(title >= 0 ? tavnet::GetString(title) : "");
	m_pMessageBox->SetText(text);
	m_subState = VIEW_BOX;
}

void TavnetStateFriends::OnMenuItemClicked(int id)
{
	const char* name = m_selFriend >= 0 ? m_gl_userFriend->GetName(m_selFriend) : "";
	switch (id)
	{
	case 0:
		// Back goes up one view at a time: trophies, comparison, friend page, list. From the list
		// the base class handles it.
		if (m_subState == VIEW_DETAIL)
			m_subState = VIEW_LIST;
		else if (m_subState == VIEW_COMPARE)
		{
			ChangeOffset(0, LIST_GAMES);
			m_subState = VIEW_DETAIL;
		}
		else if (m_subState == VIEW_COMPARE_DETAIL)
		{
			ChangeOffset(0, LIST_TROPHIES);
			m_subState = VIEW_COMPARE;
		}
		else if (m_subState == VIEW_DELETE)
			m_subState = VIEW_DETAIL;
		else
			TavnetState::OnMenuItemClicked(0);
		break;
	case 1280:
	{
		// An empty name is how UpdateAnimation tells that nothing has been confirmed, so old
		// contents must go before the edit screen gets the buffer. The limit of 15 bytes needs 16
		// with the closing zero.
		std::memset(m_addName, 0, sizeof(m_addName));
		PushScreen(new TavnetStateEdit(m_pHost, tavnet::GetString(166), m_addName, false, 15, false));
		break;
	}
	case 1536:
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(36));
		// Paint picks the picture behind the loading sign from m_prevSubState, so the friend's
		// page stays visible while the deletion is under way.
		m_prevSubState = m_subState;
		m_subState = VIEW_DELETE;
		break;
	case 1792:
		m_subState = VIEW_LOADING;
		m_gl_userFriend->sendDelUserFriend(name);
		break;
	case 1793:
		m_subState = VIEW_DETAIL;
		break;
	case 1538:
		m_prevSubState = m_subState;
		m_subState = VIEW_LOADING;
		// The friend list is fetched first so that the invitation acts on the friend's current
		// state; case 61 carries on from this flag. The name is kept rather than the row, because
		// the new list may place the friend elsewhere.
		m_invitePending = true;
		std::snprintf(m_inviteName, sizeof(m_inviteName), "%s", name);
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 1540:
		StartCompare();
		break;
	case 1539:
	{
		PushScreen(new TavnetStateMessage(m_pHost, name));
		break;
	}
	default:
		break;
	}
}

void TavnetStateFriends::OnRequestSuccess(int function, char* data, int length)
{
	switch (function)
	{
	case 101:
		if (m_downloadIndex >= 0 && m_downloadIndex < m_lists[LIST_FRIENDS].count)
		{
			delete m_friendPics[m_downloadIndex];
			// The first byte of the answer is skipped and the rest decoded. An answer of one byte
			// or none gives an empty picture, which keeps the download chain from asking for it
			// again.
			if (data && length > 1)
			{
				const std::string png = Base64Bytes(data + 1, length - 1);
				m_friendPics[m_downloadIndex] = new tavnet::CGLImage(png.data(), (int)png.size());
				SavePicToLocal(m_gl_userFriend->GetAvatarId(m_downloadIndex), png.data(), (int)png.size());
			}
			else
				m_friendPics[m_downloadIndex] = new tavnet::CGLImage();
		}
		UpdateFriendAvatar();
		break;
	case 59:
		// The list is fetched again, and case 61 then shows the view named here. Going back to the
		// list avoids returning to a friend's page whose row may have moved.
		m_prevSubState = VIEW_LIST;
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 60:
		m_subState = VIEW_LOADING;
		m_prevSubState = VIEW_LIST;
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 61:
	{
		ChangeFriendCount(m_gl_userFriend->GetFriendsCount());
		// Without a pending invitation this was a plain refresh, and the view kept in
		// m_prevSubState comes back.
		if (!m_invitePending)
		{
			m_subState = m_prevSubState;
			break;
		}
		m_invitePending = false;
		int found = -1;
		for (int i = 0; i < m_lists[LIST_FRIENDS].count && found < 0; ++i)
			if (strcasecmp(m_gl_userFriend->GetName(i), m_inviteName) == 0)
				found = i;
		// The friend is no longer in the fresh list, so the message box leads back to the list
		// instead of the friend's page.
		if (found < 0)
		{
			m_listIndex = m_selFriend = 0;
			m_prevSubState = VIEW_LIST;
			ShowBox(22, tavnet::GetString(208));
			break;
		}
		m_listIndex = m_selFriend = found;
		// The texts are taken in the friend's language, not the player's, because the friend is
		// the one who reads them.
		const int language = getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(found));
		const char* text = tavnet::GetString(157, language);
		// State 2 gets a chat room and an invitation into it. For any other state a message with
		// Base64 subject and body is sent, and the view stays VIEW_LOADING; case 77 is where the
		// friend's page comes back.
		if (m_gl_userFriend->GetState(found) == 2)
		{
			m_subState = VIEW_DETAIL;
			const char* own = m_gl_user->getUserName();
			tavnet::QuorbixChatRoom* room = m_gl_chat->CreateChatRoom(own, own);
			room->Invite(Lower(m_gl_userFriend->GetName(found)).c_str(), text);
			PushScreen(new TavnetStateChat(m_pHost, room));
		}
		else
		{
			const std::string subject = Base64Text(tavnet::GetString(164, language));
			const std::string body = Base64Text(text);
			m_gl_message->SendOnlineMessage(m_gl_userFriend->GetName(found), 2, subject.c_str(), body.c_str(),
				(int)body.size());
		}
		break;
	}
	case 77:
		if (!m_pickBuffer && m_selFriend >= 0)
			m_subState = VIEW_DETAIL;
		break;
	case 63:
		OnGameList();
		break;
	case 87:
		OnUserTrophies(data, length);
		break;
	case 86:
		OnFullTrophies(data, length);
		break;
	case 90:
		if (m_commonGames && m_fetchIndex < m_commonCount && data && length > 0)
		{
			TavnetGameInfo& game = m_commonGames[m_fetchIndex];
			KeepIcon(game.icon, GameIconPng(std::string(data, (size_t)length)), IconName("Game-%d", game.gameId));
		}
		// The index moves on even when the answer held no data, so one missing icon does not stop
		// those after it.
		++m_fetchIndex;
		LoadGameIcon();
		break;
	case 84:
		if (m_commonGames && m_listIndex >= 0 && m_listIndex < m_commonCount
			&& m_iconIndex < m_commonGames[m_listIndex].trophyCount)
		{
			TrophyInfo& t = m_commonGames[m_listIndex].trophies[m_iconIndex];
			KeepIcon(t.icon, Base64Bytes(data, length), IconName("Trophy-%d", t.id));
		}
		++m_iconIndex;
		LoadTrophyIcon();
		break;
	case 67:
		// PaintRating shows the counts of good and bad ratings held by m_gl_user, so the panel
		// opens only after this answer.
		m_subState = VIEW_RATING;
		m_rating = 0;
		break;
	case 68:
		ShowBox(-1, tavnet::GetString(196));
		// The touch that closes the box will fetch the friend list again, so the page shows the
		// reputation as it stands after the rating.
		m_refreshAfterBox = true;
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

// The box is prepared for every failure, and the cases below then undo or adjust it. A failed
// icon, for example, is passed over and the view put back.
void TavnetStateFriends::OnRequestFailure(int function, int code)
{
	m_pMessageBox->SetTitle(tavnet::GetString(22));
	m_pMessageBox->SetText(GetErrorString(code));
	// While loading or showing a box, m_prevSubState already names the view to return to.
	// Overwriting it with VIEW_BOX would make the box return to itself and never close.
	if (m_subState != VIEW_LOADING && m_subState != VIEW_BOX)
		m_prevSubState = m_subState;
	m_subState = VIEW_BOX;
	switch (function)
	{
	case 84:
		// The failed icon is skipped before the next is requested; with the index unchanged the
		// same request would be repeated.
		++m_iconIndex;
		LoadTrophyIcon();
		m_subState = m_prevSubState;
		break;
	case 90:
		++m_fetchIndex;
		LoadGameIcon();
		m_subState = m_prevSubState;
		break;
	case 101:
		// An empty picture marks the friend as done. After code 41 the entry stays null instead,
		// so UpdateFriendAvatar asks for the same picture again.
		if (code != 41 && m_downloadIndex >= 0 && m_downloadIndex < m_lists[LIST_FRIENDS].count && !m_friendPics[m_downloadIndex])
			m_friendPics[m_downloadIndex] = new tavnet::CGLImage();
		UpdateFriendAvatar();
		break;
	case 59:
	case 60:
	case 61:
		break;
	case 68:
		m_prevSubState = VIEW_DETAIL;
		break;
	case 0:
		UpdateFriendAvatar();
		TavnetState::OnRequestFailure(function, code);
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

// Runs once a frame for the list on view. During a drag it records the distance moved since the
// last frame as the velocity, so a finger at rest brings it to 0. After release the list rolls on
// and settles with a row edge at the top.
void TavnetStateFriends::CoastList(int list)
{
	ScrollList& l = m_lists[list];
	if (l.dragging)
	{
		l.velocity = l.offset - l.prevOffset;
		l.prevOffset = l.offset;
		return;
	}
	// Fast rolling loses as many pixels per frame as there are visible rows. With five visible, a
	// velocity of 12 moves the list by 12, then 7, then 2, and the slow branch takes over.
	if (l.velocity > l.visible || l.velocity < -l.visible)
	{
		ChangeOffset(l.offset + l.velocity, list);
		l.velocity += l.velocity > 0 ? -l.visible : l.visible;
	}
	else if (l.velocity != 0)
	{
		const int before = l.offset;
		ChangeOffset(l.offset + l.velocity, list);
		// Slow rolling stops on a whole row, or when the offset no longer changes because an end
		// of the list is reached. Velocity falls to 1 or -1 but not to 0 before that, so the list
		// does not halt between two rows.
		if (l.offset % l.rowHeight == 0 || l.offset == before)
			l.velocity = 0;
		else if (l.velocity > 1)
			--l.velocity;
		else if (l.velocity < -1)
			++l.velocity;
	}
}

void TavnetStateFriends::UpdateAnimation()
{
	if (m_subState == VIEW_COMPARE)
		CoastList(LIST_GAMES);
	else if (m_subState == VIEW_COMPARE_DETAIL)
		CoastList(LIST_TROPHIES);
	else if (m_subState == VIEW_LIST)
	{
		CoastList(LIST_FRIENDS);
		m_addMenu->Update();
		// A name here was confirmed in the edit screen started by key 1280. The player's own name
		// and names CheckInput refuses end in a message box; any other is sent as a friend
		// request.
		if (m_addName[0])
		{
			if (strcasecmp(m_addName, m_gl_user->getUserName()) == 0)
			{
				m_prevSubState = VIEW_LIST;
				ShowBox(22, tavnet::GetString(173));
			}
			else if (!CheckInput(m_addName))
			{
				m_prevSubState = VIEW_LIST;
				ShowBox(22, GetErrorString(67));
			}
			else
			{
				m_gl_userFriend->sendAddUserFriend(m_addName, tavnet::GetString(149));
				m_prevSubState = m_subState;
				m_subState = VIEW_LOADING;
			}
			// Cleared whatever the outcome, or the same name would be handled again on a later
			// frame of the list view.
			std::memset(m_addName, 0, sizeof(m_addName));
		}
	}
	else if (m_subState == VIEW_DETAIL)
		m_detailMenu->Update();
	else if (m_subState == VIEW_DELETE)
		m_confirmMenu->Update();
	TavnetState::UpdateAnimation();
}

// Serves all three lists. A press starts a drag, held events scroll, and a release without
// movement counts as a touch on a row. Events the base menu takes do not reach the list.
void TavnetStateFriends::HandleList(const tavnet::_event& e, int list)
{
	if (m_pMenu->HandleEvent(e))
		return;
	ScrollList& l = m_lists[list];
	const int bottom = l.top + l.visible * l.rowHeight;
	if (e.type == tavnet::TOUCH_PRESS && e.y >= l.top && e.y <= bottom)
	{
		l.dragY = e.y;
		l.dragging = true;
		l.moved = false;
		return;
	}
	if (e.type == tavnet::TOUCH_HELD && l.dragging)
	{
		l.prevOffset = l.offset;
		ChangeOffset(l.offset + l.dragY - e.y, list);
		// The distance is measured from the previous event, since dragY follows the finger. A step
		// of 3 pixels or more marks the gesture as a scroll, and its release then opens nothing.
		if (std::abs(l.dragY - e.y) > 2)
			l.moved = true;
		l.dragY = e.y;
		return;
	}
	if (e.type == tavnet::TOUCH_RELEASE && l.dragging)
	{
		l.dragging = false;
		if (l.moved || list == LIST_TROPHIES || e.x < 34 || e.x > 446 || e.y < l.top || e.y > bottom)
			return;
		// With top 53, row height 47 and offset 60, a touch at y 100 gives (100 + 60 - 53) / 47 =
		// 2, the third row.
		const int row = (e.y + l.offset - l.top) / l.rowHeight;
		// Below a short list there are only empty stripes, which cannot be chosen.
		if (row >= l.count)
			return;
		l.velocity = 0;
		if (list == LIST_GAMES)
		{
			m_listIndex = row;
			// The trophy list counts only trophies one of the two players holds. The scroll range
			// set on the next line depends on this number.
			m_lists[LIST_TROPHIES].count = m_heldTrophyCounts[row];
			ChangeOffset(0, LIST_TROPHIES);
			m_iconIndex = 0;
			m_subState = VIEW_COMPARE_DETAIL;
			LoadTrophyIcon();
		}
		else if (m_gl_userFriend->GetState(row) == 4)
			return;
		else if (m_pickBuffer)
		{
			std::snprintf(m_pickBuffer, 16, "%s", m_gl_userFriend->GetName(row));
			m_pHost->PopTavnetState(true);
		}
		else
		{
			m_selFriend = m_listIndex = row;
			m_subState = VIEW_DETAIL;
		}
		return;
	}
	// The add key belongs to the friend list alone.
	if (list == LIST_FRIENDS && !m_pickBuffer)
		m_addMenu->HandleEvent(e);
}

// The left half stands for 5 and the right for 1: x 239 gives 5, x 240 gives 1. Sliding across
// changes the choice, sliding out sideways cancels it, and only the release sends it. A press
// outside the panel closes it.
void TavnetStateFriends::HandleRating(const tavnet::_event& e)
{
	if (e.type == tavnet::TOUCH_PRESS)
	{
		if (e.x < 80 || e.x > 403 || e.y < 85 || e.y > 236)
			m_subState = VIEW_DETAIL;
		else if (e.y >= 91 && e.y <= 194)
		{
			m_ratingPressed = true;
			m_rating = e.x > 239 ? 1 : 5;
		}
	}
	else if (e.type == tavnet::TOUCH_HELD && m_ratingPressed)
	{
		if (e.x >= 80 && e.x <= 400)
			m_rating = e.x > 239 ? 1 : 5;
		else
			m_ratingPressed = false;
	}
	else if (e.type == tavnet::TOUCH_RELEASE && m_ratingPressed)
	{
		m_ratingPressed = false;
		m_gl_user->sendPointUserReputation(m_gl_userFriend->GetName(m_selFriend), m_rating);
		// The view waits for request 68: success shows a box and then refreshes the list, failure
		// returns to the friend's page.
		m_subState = VIEW_LOADING;
	}
}

// Each view has its own handler. VIEW_LOADING falls to the default and ignores touches, so no
// second request can be started from here while one is awaited.
void TavnetStateFriends::HandleEvent(tavnet::_event e)
{
	switch (m_subState)
	{
	case VIEW_LIST:
		HandleList(e, LIST_FRIENDS);
		break;
	case VIEW_COMPARE:
		HandleList(e, LIST_GAMES);
		break;
	case VIEW_COMPARE_DETAIL:
		HandleList(e, LIST_TROPHIES);
		break;
	case VIEW_DETAIL:
		if (e.type == tavnet::TOUCH_PRESS && tavnet::IsInRect(m_rateRect, e.x, e.y))
		{
			m_prevSubState = m_subState;
			m_gl_user->sendGetReputation(m_gl_userFriend->GetName(m_selFriend));
			m_subState = VIEW_LOADING;
			m_rating = 0;
		}
		else if (!m_detailMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_DELETE:
		if (!m_confirmMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_RATING:
		HandleRating(e);
		break;
	case VIEW_BOX:
		if (e.type != tavnet::TOUCH_PRESS)
			break;
		// After a rating the box does not return directly: a new friend list is fetched first, and
		// case 61 then opens the friend's page named in m_prevSubState.
		if (m_refreshAfterBox)
		{
			m_refreshAfterBox = false;
			m_prevSubState = VIEW_DETAIL;
			m_gl_userFriend->sendGetUserFriends(0, 0);
		}
		else
			m_subState = m_prevSubState;
		break;
	default:
		break;
	}
}

// For state 3 the returned pointer goes into out, so the caller must keep that string alive while
// it uses the text. Null means the state has no text.
const char* TavnetStateFriends::StateText(int i, std::string& out) const
{
	switch (m_gl_userFriend->GetState(i))
	{
	case 1: return tavnet::GetString(31);
	case 2: return tavnet::GetString(30);
	case 3:
		out = TVNFormat(tavnet::GetString(29), {m_gl_userFriend->GetCurrentGame(i)}, 128);
		return out.c_str();
	case 4: return tavnet::GetString(185);
	default: return nullptr;
	}
}

// Sets y even when the row is out of sight and returns whether any of it touches the list. Rows
// cut by an edge count as visible; the clip set by the painters trims them.
bool TavnetStateFriends::RowY(const ScrollList& l, int row, int& y)
{
	y = l.top + row * l.rowHeight - l.offset;
	return y + l.rowHeight >= l.top && y <= l.top + l.visible * l.rowHeight;
}

// Works out the window area that the stripes cover without gaps, so that the backdrop behind it
// need not be drawn. False means no such area is certain, and the callers then paint the backdrop
// in full.
bool TavnetStateFriends::RowsWindowBox(const ScrollList& l, int rows, int evenFrame, int oddFrame, int* out)
{
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	int even[4], odd[4];
	if (rows < 1 || !menu->OpaqueFrameBox(evenFrame, even) || !menu->OpaqueFrameBox(oddFrame, odd))
		return false;
	// Each stripe must fill its row's height for the rows to cover one unbroken band.
	for (const int* b : {even, odd})
		if (b[1] > 0 || b[1] + b[3] < l.rowHeight)
			return false;
	// Only the width that both the even and the odd stripe cover counts: the larger left edge and
	// the smaller right edge. Vertically the rows are cut to the list's window.
	const int x0 = kStripeX + std::max(even[0], odd[0]), x1 = kStripeX + std::min(even[0] + even[2], odd[0] + odd[2]);
	const int y0 = std::max(l.top, l.top - l.offset), y1 = std::min(l.top + l.visible * l.rowHeight, l.top - l.offset + rows * l.rowHeight);
	if (x1 <= x0 || y1 <= y0)
		return false;
	return m_pHost->GetGraphics()->WindowBounds(x0, y0, x1 - x0, y1 - y0, out);
}

// Calls paintRow only for rows that exist and are in sight; stripes beyond the count stay empty.
// The clip is still set on return, so callers reset it before they draw outside the list.
template <class PaintRow> void TavnetStateFriends::PaintRows(const ScrollList& l, int evenFrame, int oddFrame, PaintRow paintRow)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	g->SetClip(0, l.top, 480, l.visible * l.rowHeight);
	// A page of stripes even when the list is shorter.
	const int rows = l.count > l.visible ? l.count : l.visible;
	for (int row = 0; row < rows; ++row)
	{
		int y = 0;
		if (!RowY(l, row, y))
			continue;
		// The stripe colour follows the row number, not the place on the screen, so stripes move
		// along with their rows when the list scrolls.
		menu->PaintFrame(g, row % 2 ? oddFrame : evenFrame, kStripeX, y, 0);
		if (row < l.count)
			paintRow(row, y);
	}
}

void TavnetStateFriends::PaintScrollBar(int list)
{
	const ScrollList& l = m_lists[list];
	if (l.count <= l.visible)
		return;
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	g->SetClip(l.barX, l.top, 10, l.visible * l.rowHeight);
	menu->PaintFrame(g, 211, l.barX, l.top, 0);
	// The thumb is built of pieces 10 pixels apart: a length of 117 takes 12 of them. The clip
	// keeps the last from showing below the list.
	for (int k = 0; k < l.thumbLength; k += 10)
		menu->PaintFrame(g, 183, l.barX, l.top + l.thumbPos + k, 0);
	g->ResetClip();
}

void TavnetStateFriends::PaintList()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	// The title bar and the list's stripes are opaque: the backdrop goes only around them.
	const ScrollList& friends = m_lists[LIST_FRIENDS];
	std::vector<std::array<int, 4>> hides;
	AddOpaqueFrame(hides, menu, 1, 1, -1);
	std::array<int, 4> stripes;
	// The row count matches the one PaintRows uses, empty stripes included, so the area left out
	// of the backdrop is the area the stripes then fill.
	if (RowsWindowBox(friends, std::max(friends.count, friends.visible), 4, 5, stripes.data()))
		hides.push_back(stripes);
	PaintAroundOrAll(hides, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	menu->PaintFrame(g, 1, 1, -1, 0);
	if (tavnet::CTavnetFont* f1 = m_pHost->GetFont(1))
		f1->DrawString(g, tavnet::GetString(28), 235, 39, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	if (!m_pickBuffer)
		m_addMenu->Repaint(m_pHost);
	PaintRows(m_lists[LIST_FRIENDS], 4, 5, [&](int row, int y) {
		PaintAvatar(m_friendPics[row], 56, y + 5, 37, 37);
		if (tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2))
		{
			g->BeginScale(0.6f, 0.6f, 105, y + 5);
			flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(row)), 105, y + 5, 0);
			g->EndScale();
		}
		menu->PaintFrame(g, 98, 155, y + 30, 0);
		// Whole stars only, as the friend's own page shows them: 4.5 is four stars in both.
		for (int k = 0; k < (int)m_gl_userFriend->GetReputation(row); ++k)
			menu->PaintFrame(g, 99, 155 + 11 * k, y + 30, 0);
		if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
			f4->DrawString(g, m_gl_userFriend->GetName(row), 155, y + 29, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM, 85);
		if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
		{
			char text[16];
			std::snprintf(text, sizeof(text), "%d", m_gl_userFriend->GetTotalTrophyScore(row));
			f10->DrawString(g, text, 286, y + 17, tavnet::ANCHOR_RIGHT | tavnet::ANCHOR_TOP);
		}
		menu->PaintFrame(g, 133, 291, y + 15, 0);
		std::string buffer;
		const int state = m_gl_userFriend->GetState(row);
		// States 2 and 3 share one light and states 1 and 4 the other; any other state shows none.
		if (state >= 1 && state <= 4)
			menu->PaintFrame(g, state == 2 || state == 3 ? 72 : 73, 400, y + 12, 0);
		if (const char* text = StateText(row, buffer))
			if (tavnet::CTavnetFont* f5 = m_pHost->GetFont(5))
			{
				// The state face is tiny: as large as the row's room before the light lets it stand.
				f5->DrawFitPage(g, text, 320, y + 25, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 78, 36, 2.0f);
			}
	});
	g->ResetClip();
	menu->PaintFrame(g, 217, 0, 0, 0);
	PaintScrollBar(LIST_FRIENDS);
	TavnetState::Paint();
}

void TavnetStateFriends::PaintDetail()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	std::vector<std::array<int, 4>> hides;
	AddOpaqueFrame(hides, menu, 0, 0, 0);
	PaintAroundOrAll(hides, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	menu->PaintFrame(g, 0, 0, 0, 0);
	const int i = m_selFriend;
	// The selection is checked because a refreshed list may be shorter than the one it was made
	// in. The page is then drawn without the friend's details.
	if (i >= 0 && i < m_lists[LIST_FRIENDS].count)
	{
		PaintAvatar(m_friendPics[i], 67, 40, -1, -1);
		if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
			f4->DrawString(g, m_gl_userFriend->GetName(i), 154, 45, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 130);
		// The reputation is cut to a whole number: 4.5 draws four filled stars and one empty.
		for (int k = 0; k < 5; ++k)
			menu->PaintFrame(g, k < (int)m_gl_userFriend->GetReputation(i) ? 74 : 76, 154 + 20 * k, 70, 0);
		if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
		{
			char text[16];
			std::snprintf(text, sizeof(text), "%d", m_gl_userFriend->GetTotalTrophyScore(i));
			f10->DrawString(g, text, 154, 122, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
			// GetStringWidth reports the size last measured, so the text is measured first. The
			// trophy sign then follows directly after the number, however long it is.
			f10->UpdateStringSizeEN(text);
			menu->PaintFrame(g, 133, 154 + f10->GetStringWidth(), 97, 0);
		}
		if (tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2))
		{
			g->BeginScale(0.6f, 0.6f, 290, 40);
			flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(i)), 290, 40, 0);
			g->EndScale();
		}
		std::string buffer;
		if (const char* text = StateText(i, buffer))
			if (tavnet::CTavnetFont* f5 = m_pHost->GetFont(5))
				f5->DrawFitPage(g, text, 330, 102, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 130, 26, 2.0f);
		const int state = m_gl_userFriend->GetState(i);
		if (state >= 1 && state <= 4)
			menu->PaintFrame(g, state == 2 || state == 3 ? 72 : 73, 297, 90, 0);
	}
	m_detailMenu->Repaint(m_pHost);
	TavnetState::Paint();
}

void TavnetStateFriends::PaintRating()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	PaintDetail();
	PaintVeil();
	m_pHost->GetASprite(3)->PaintFrame(g, 12, 0, 0, 0);
	if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2))
		f2->DrawString(g, tavnet::GetString(165), 240, 75, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	if (tavnet::CTavnetASprite* e = m_pHost->GetASprite(4))
	{
		// At rest the two faces take turns in a cycle of 50 frames: the left one moves in frames 0
		// to 14, the right one in 26 to 39, and both hold their first picture otherwise. During a
		// press only the chosen face moves.
		const int c = m_frameCount % 50;
		if (m_ratingPressed)
		{
			e->PaintAFrame(g, m_rating == 5 ? 2 : 0, m_rating == 5 ? m_frameCount % 4 : 0, 100, 115, 0, 0, 0);
			e->PaintAFrame(g, m_rating == 1 ? 3 : 1, m_rating == 1 ? m_frameCount % 4 : 0, 290, 115, 0, 0, 0);
		}
		else
		{
			e->PaintAFrame(g, 0, c <= 14 ? c % 5 : 0, 100, 115, 0, 0, 0);
			e->PaintAFrame(g, 1, c >= 26 && c <= 39 ? (c - 25) % 5 : 0, 290, 115, 0, 0, 0);
		}
	}
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		char text[64];
		const int good = m_gl_user->getUserGoodReputationCount(), bad = m_gl_user->getUserBadReputationCount();
		std::snprintf(text, sizeof(text), "%d %s", good, tavnet::GetString(good <= 1 ? 168 : 169));
		f3->DrawString(g, text, 140, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
		std::snprintf(text, sizeof(text), "%d %s", bad, tavnet::GetString(bad <= 1 ? 168 : 169));
		f3->DrawString(g, text, 335, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	}
}

// The scale sizes the 57-pixel icon for its place: 0.70175 gives 40 pixels in a list row and
// 1.29825 gives 74 in the heading. Until a usable icon is there, eight frames of a loading sign
// run at loadX, loadY.
void TavnetStateFriends::PaintGameIcon(const TavnetGameInfo& game, float scale, int x, int y, int loadX, int loadY)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	if (game.icon && !game.icon->IsNull())
	{
		g->BeginScale(scale, scale, x, y);
		g->DrawRegion(game.icon, 0, 0, 57, 57, TVN_PICTURE_TRANSFORM, x, y, 0);
		g->EndScale();
	}
	else
		m_pHost->GetASprite(3)->PaintFrame(g, 15 + m_frameCount % 8, loadX, loadY, 0);
}

void TavnetStateFriends::PaintCompare()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetFont* f3 = m_pHost->GetFont(3);
	tavnet::CTavnetFont* f4 = m_pHost->GetFont(4);
	tavnet::CTavnetFont* f10 = m_pHost->GetFont(10);
	const ScrollList& games = m_lists[LIST_GAMES];
	// The panel hides the backdrop, and the list's opaque stripes the panel's middle (its
	// well too): each is drawn only around what covers it.
	int box[4], panel[4], stripes[4];
	const bool panelHides = menu->OpaqueFrameBox(210, box) && g->WindowBounds(box[0], box[1], box[2], box[3], panel);
	const bool stripesHide = RowsWindowBox(games, std::max(games.count, games.visible), 214, 215, stripes);
	PaintAroundOrAll(panelHides ? panel : nullptr, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	PaintAroundOrAll(stripesHide ? stripes : nullptr, [&] { menu->PaintFrame(g, 210, 0, 0, 0); });
	// Checked before m_friendPics is indexed, since the friend list may have changed after the
	// selection.
	const bool friendShown = m_selFriend >= 0 && m_selFriend < m_lists[LIST_FRIENDS].count;
	// Left the player, right the friend: picture, name, total trophy score and the column titles.
	PaintAvatar(g_pAvatarImage, 50, 35, -1, -1);
	if (friendShown)
		PaintAvatar(m_friendPics[m_selFriend], 353, 35, -1, -1);
	if (f4)
	{
		f4->DrawString(g, m_gl_user->getUserName(), 135, 45, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 90);
		if (friendShown)
			f4->DrawString(g, m_gl_userFriend->GetName(m_selFriend), 344, 45, tavnet::ANCHOR_RIGHT | tavnet::ANCHOR_TOP, 90);
	}
	if (f10)
	{
		const int scores[2] = {m_gl_user->getTotalTrophy(), friendShown ? m_gl_userFriend->GetTotalTrophyScore(m_selFriend) : 0};
		const int xs[2] = {135, 282};
		for (int side = 0; side < 2; ++side)
		{
			char text[16];
			std::snprintf(text, sizeof(text), "%d", scores[side]);
			f10->DrawString(g, text, xs[side], 100, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
			f10->UpdateStringSizeEN(text);
			menu->PaintFrame(g, 133, xs[side] + f10->GetStringWidth(), 76, 0);
		}
	}
	if (f3)
	{
		f3->DrawString(g, tavnet::GetString(154), 62, 128, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		f3->DrawString(g, tavnet::GetString(155), 125, 128, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		f3->DrawString(g, tavnet::GetString(154), 273, 128, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		f3->DrawString(g, tavnet::GetString(155), 334, 128, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
	}
	PaintRows(m_lists[LIST_GAMES], 214, 215, [&](int row, int y) {
		if (!m_commonGames)
			return;
		const TavnetGameInfo& game = m_commonGames[row];
		PaintGameIcon(game, 0.70175f, 220, y + 1, 227, y + 10);
		if (!f3)
			return;
		// Either side may be null when the game is missing from that list; its score and trophy
		// count are then drawn as 0.
		const TavnetGameInfo* sides[2] = {FindGame(true, game.gameId), FindGame(false, game.gameId)};
		const int scoreX[2] = {82, 292}, countX[2] = {170, 380};
		for (int side = 0; side < 2; ++side)
		{
			char text[32];
			std::snprintf(text, sizeof(text), "%d", sides[side] ? sides[side]->trophyScore : 0);
			f3->DrawString(g, text, scoreX[side], y + 15, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
			// Trophies held over all the game has, such as 3/12. The second number comes from the
			// full list, so it is the same on both sides.
			std::snprintf(text, sizeof(text), "%d/%d", sides[side] ? sides[side]->trophyCount : 0, m_fullTrophyCounts[row]);
			f3->DrawString(g, text, countX[side], y + 15, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
		}
	});
	g->ResetClip();
	menu->PaintFrame(g, 216, 0, 0, 0);
	PaintScrollBar(LIST_GAMES);
	TavnetState::Paint();
}

void TavnetStateFriends::PaintCompareDetail()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetFont* f3 = m_pHost->GetFont(3);
	tavnet::CTavnetFont* f4 = m_pHost->GetFont(4);
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	menu->PaintFrame(g, 210, 0, 0, 0);
	if (!m_commonGames || m_listIndex < 0 || m_listIndex >= m_commonCount)
	{
		TavnetState::Paint();
		return;
	}
	const TavnetGameInfo& game = m_commonGames[m_listIndex];
	const TavnetGameInfo* sides[2] = {FindGame(true, game.gameId), FindGame(false, game.gameId)};
	PaintGameIcon(game, 1.29825f, 50, 45, 57, 50);
	if (f4)
	{
		f4->DrawString(g, game.name, 130, 50, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 120);
		f4->DrawString(g, m_gl_user->getUserName(), 290, 50, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP, 80);
		if (m_selFriend >= 0 && m_selFriend < m_lists[LIST_FRIENDS].count)
			f4->DrawString(g, m_gl_userFriend->GetName(m_selFriend), 390, 50, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP, 80);
	}
	if (f3)
	{
		// Under the game's name rather than centred on x 130, where they would run into its
		// picture.
		f3->DrawString(g, tavnet::GetString(154), 130, 95, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		f3->DrawString(g, tavnet::GetString(155), 130, 120, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		for (int side = 0; side < 2; ++side)
		{
			char text[32];
			std::snprintf(text, sizeof(text), "%d", sides[side] ? sides[side]->trophyScore : 0);
			f3->DrawString(g, text, 290 + 100 * side, 95, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_BOTTOM);
			std::snprintf(text, sizeof(text), "%d/%d", sides[side] ? sides[side]->trophyCount : 0, game.trophyCount);
			f3->DrawString(g, text, 290 + 100 * side, 120, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_BOTTOM);
		}
	}
	const ScrollList& l = m_lists[LIST_TROPHIES];
	g->SetClip(0, l.top, 480, l.visible * l.rowHeight);
	// Only trophies one of the two holds take a row.
	int row = 0;
	// Running on past the last trophy fills a short list with empty stripes. With 10 trophies, 2
	// of them held, and 4 visible rows, k 0 to 9 yield rows 0 and 1, and k 10 and 11 add the empty
	// rows 2 and 3.
	for (int k = 0; k < game.trophyCount || row < l.visible; ++k)
	{
		const TrophyInfo* t = k < game.trophyCount ? &game.trophies[k] : nullptr;
		if (t && !EitherHolds(game.gameId, t->id))
			continue;
		// The row is counted before the visibility test, so rows scrolled out of sight still take
		// their place and the stripes keep alternating.
		const int r = row++;
		if (!t && r >= l.visible)
			break;
		int y = 0;
		if (!RowY(l, r, y))
			continue;
		menu->PaintFrame(g, r % 2 ? 215 : 214, 32, y, 0);
		if (!t)
			continue;
		if (t->icon && !t->icon->IsNull())
		{
			g->BeginScale(0.83333f, 0.83333f, 70, y + 1);
			g->DrawRegion(t->icon, 0, 0, 48, 48, TVN_PICTURE_TRANSFORM, 70, y + 1, 0);
			g->EndScale();
		}
		else
			m_pHost->GetASprite(3)->PaintFrame(g, 15 + m_frameCount % 8, 77, y + 10, 0);
		for (int side = 0; side < 2; ++side)
		{
			bool held = false;
			// Each player gets a mark in a separate column, 100 pixels apart, which shows who of
			// the two holds the trophy.
			for (int j = 0; sides[side] && j < sides[side]->trophyCount && !held; ++j)
				held = sides[side]->trophies[j].id == t->id;
			menu->PaintFrame(g, held ? 212 : 213, 270 + 100 * side, y + 5, 0);
		}
	}
	g->ResetClip();
	PaintScrollBar(LIST_TROPHIES);
	TavnetState::Paint();
}

void TavnetStateFriends::Paint()
{
	m_pHost->ClearScreen();
	// Sprites 0, 1 and 3 are used below without further checks, so nothing is drawn until they are
	// there. Fonts and the other sprites are tested where they are used.
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	switch (m_subState)
	{
	case VIEW_DETAIL:
		PaintDetail();
		break;
	case VIEW_LOADING:
	case VIEW_BOX:
		// The loading sign and the box lie over the list or, for any other previous view, over the
		// friend's page.
		if (m_prevSubState == VIEW_LIST)
			PaintList();
		else
			PaintDetail();
		if (m_subState == VIEW_LOADING)
			PaintLoading();
		else
			m_pMessageBox->Repaint(m_pHost);
		break;
	case VIEW_DELETE:
		PaintDetail();
		m_pMessageBox->Repaint(m_pHost);
		m_confirmMenu->Repaint(m_pHost);
		break;
	case VIEW_RATING:
		PaintRating();
		break;
	case VIEW_COMPARE:
		PaintCompare();
		break;
	case VIEW_COMPARE_DETAIL:
		PaintCompareDetail();
		break;
	default:
		PaintList();
		break;
	}
}
