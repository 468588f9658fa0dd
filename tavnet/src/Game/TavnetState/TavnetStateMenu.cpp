/*
 * Runs the screen shown after login as a small state machine: a touch sends a request, and the
 * function code of the reply decides which screen opens or which request follows. m_subState
 * selects both what Paint draws and what HandleEvent accepts; Wait() parks it in SUB_WAIT, where
 * touches are dropped until a reply or failure moves it on. One reply can serve several purposes,
 * so flags such as m_friendsWanted, m_refreshing and m_trophyFlow record which one is meant. The
 * timed refresh chains three requests: reputation, message counts, friend count.
 */
#include "Game/TavnetState/TavnetStateMenu.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetStateTrophy.h"
#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>
#include <cstring>

namespace
{
	// A host that is not a CTavnet, or a language outside 0 to 5, falls back to the map's first
	// entry. The result is added to a base frame number: the constructor's bases 79, 85 and 91 lie
	// six apart, so an offset of 6 would show the next key's picture.
	int LangOffset(TavnetStateHandler* h)
	{
		CTavnet* host = dynamic_cast<CTavnet*>(h);
		const int l = host ? host->GetLanguage() : 0;
		return UNO_LANG_MAP[l >= 0 && l < 6 ? l : 0];
	}

	bool In(const tavnet::_TouchRect& r, int x, int y)
	{
		return tavnet::IsInRect(r, x, y);
	}
}

TavnetStateMenu::TavnetStateMenu(TavnetStateHandler* host)
	: TavnetState(host, true), m_mainMenu(new Menu(0, 0)), m_confirmMenu(nullptr), m_avatarRect{55, 44, 72, 72},
	  m_nameRect{142, 49, 110, 67}, m_messageRect{300, 86, 45, 35}, m_friendRect{300, 44, 45, 40},
	  m_advertImageRect{55, 151, 100, 100}, m_advertTextRect{194, 153, 230, 60}, m_subState(SUB_MAIN),
	  m_backToLogin(false), m_loggingOut(false), m_friendsWanted(false), m_refreshing(false), m_trophyFlow(false),
	  m_exitRequested(false), m_lastRefresh(tavnet::QB_API_GET_TIME()), m_trophies(nullptr), m_trophyCount(0)
{
	const int k = LangOffset(host);
	struct Item
	{
		int id;
		tavnet::_TouchRect rect;
		int frame, pressed;
	};
	// The ids are the cases of OnMenuItemClicked. A frame of -1 marks a key that gets a touch area
	// without pictures; PaintMain draws those three itself and asks IsSelected for their pressed
	// look.
	const Item items[] = {{1024, {196, 221, 50, 48}, 79 + k, 174}, {1028, {287, 221, 50, 48}, 85 + k, 175},
		{1025, {377, 221, 50, 48}, 91 + k, 176}, {1030, {285, 281, 244, 28}, 260 + k, 265},
		{1027, {362, 20, 67, 26}, -1, -1}, {1026, {286, 84, 134, 39}, -1, -1}, {1029, {286, 45, 134, 39}, -1, -1}};
	for (const Item& i : items)
	{
		MenuItem* item = m_mainMenu->AddMenuItem(this, i.id, nullptr, i.rect);
		if (i.frame >= 0)
		{
			item->SetPic(1, i.frame, 0, 0);
			item->SetSelPic(1, i.pressed, 0, 0);
		}
	}
	m_confirmMenu = MakeYesNoMenu(this);
	EnsureMessageBox();
	EnableGo(false);
	const int n = GetNewMsgCount();
	changeIconBadgeNumber(n);
	if (n > 0)
	{
		m_pMessageBox->SetTitle(tavnet::GetString(23));
		m_pMessageBox->SetText(TVNFormat(tavnet::GetString(24), {std::to_string(n)}, 32).c_str());
		m_subState = SUB_NOTICE;
	}
	CTavnet* h = dynamic_cast<CTavnet*>(host);
	m_mainMenu->GetItemById(1030)->SetVisible(h && h->GetNoticeFlag());
}

TavnetStateMenu::~TavnetStateMenu()
{
	delete m_mainMenu;
	delete m_confirmMenu;
	delete[] m_trophies;
}

// Adds up the unread counts per type. A negative count is skipped so that it cannot lower the sum,
// and without a message component the result is 0. The types are single bits, 1 + 2 + 4 + 8 + 16 +
// 32 = 63, the same mask that SendGetMessageHeader is given.
int TavnetStateMenu::GetNewMsgCount() const
{
	int n = 0;
	for (int type : {2, 1, 4, 8, 16, 32})
	{
		const int c = m_gl_message ? m_gl_message->getMsgCount(type, 1) : 0;
		if (c > 0)
			n += c;
	}
	return n;
}

// The choice is stored because the answer arrives later, when FinishLogout picks between the login
// page and ending the game. m_loggingOut lets OnRequestFailure treat a failed function 0 as the
// end of the logout.
void TavnetStateMenu::Logout(bool backToLogin)
{
	m_backToLogin = backToLogin;
	Wait();
	m_gl_login->SendLogout();
	m_gl_chat->Logout();
	m_loggingOut = true;
}

void TavnetStateMenu::OnMenuItemClicked(int id)
{
	switch (id)
	{
	case 1024:
		Wait();
		m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		break;
	case 1028:
		Wait();
		m_gl_user->sendGetUserInfo(nullptr);
		break;
	// The same request as for key 1024; m_friendsWanted makes its reply, case 63, go on to the
	// friends list instead of the trophies.
	case 1029:
		m_friendsWanted = true;
		Wait();
		m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		break;
	case 1026:
		Wait();
		m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
		break;
	case 1025:
	{
		const char* user = m_gl_user->getUserName();
		tavnet::QuorbixChatRoom* room = m_gl_chat->CreateChatRoom(user, user);
		PushScreen(new TavnetStateChat(m_pHost, room));
		break;
	}
	case 1027:
		Logout(true);
		break;
	case 0:
		Logout(false);
		break;
	case 1030:
		m_exitRequested = true;
		Wait();
		m_gl_login->SendLogout();
		break;
	// Yes to the binding question. The stored account is read before it is overwritten: -1 means
	// none was bound, and then the trophy list is fetched for uploading in case 86. If another
	// account was bound, the upload is skipped and the game list leads on to the trophies.
	case 1792:
		if (CTavnet::ReadTrophyAccount() == -1)
		{
			CTavnet::BindTrophyAccount(m_gl_user->getUserNumber());
			Wait();
			m_gl_user->sendGetGameTrophyList(-1);
		}
		else
		{
			CTavnet::BindTrophyAccount(m_gl_user->getUserNumber());
			Wait();
			m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		}
		break;
	case 1793:
		m_subState = SUB_MAIN;
		break;
	default:
		break;
	}
}

void TavnetStateMenu::FinishLogout()
{
	if (m_exitRequested)
	{
		m_exitRequested = false;
		m_pHost->TerminateGame();
	}
	else if (m_backToLogin)
	{
		m_bAutoLogin = false;
		m_pHost->PopTavnetState(true);
	}
	else
		m_pHost->TerminateGame();
}

// Each case is one step of a chain. Key 1024 with no account bound, for example, runs through 63,
// the question, 86, 85, 81 and 63 again, and then opens the trophy screen, because by then the
// account matches. A case that pushes a screen sets SUB_MAIN first, so the menu accepts touches
// when the player returns.
void TavnetStateMenu::OnRequestSuccess(int function, char* data, int length)
{
	switch (function)
	{
	case 17:
		FinishLogout();
		break;
	case 61:
		m_subState = SUB_MAIN;
		PushScreen(new TavnetStateFriends(m_pHost, nullptr));
		break;
	case 63:
		if (m_friendsWanted)
		{
			m_friendsWanted = false;
			Wait();
			m_gl_userFriend->sendGetUserFriends(0, 0);
		}
		else if (CTavnet::ReadTrophyAccount() == m_gl_user->getUserNumber())
		{
			m_subState = SUB_MAIN;
			PushScreen(new TavnetStateTrophy(m_pHost));
		}
		else
		{
			const char* game = m_gl_user->getUserGameName(0);
			const char* form = tavnet::GetString(CTavnet::ReadTrophyAccount() == -1 ? 194 : 195);
			m_pMessageBox->SetTitle(tavnet::GetString(37));
			m_pMessageBox->SetText(TVNFormat(form, {game ? game : "", game ? game : ""}, 128).c_str());
			m_subState = SUB_BIND_QUESTION;
		}
		break;
	// The refresh and a touch on the reputation get the same reply; m_refreshing decides between
	// the next refresh step and the detail panel.
	case 67:
		if (m_refreshing)
			m_gl_message->SendGetMessageCount(-1, 1);
		else
			m_subState = SUB_REPUTATION;
		break;
	// The last step of a refresh. The minute is counted from this answer, not from the request, so
	// a slow chain does not bring the next one forward. SUB_MAIN also ends the wait that
	// SwitchState began.
	case 73:
		m_subState = SUB_MAIN;
		if (m_refreshing)
		{
			m_refreshing = false;
			m_lastRefresh = tavnet::QB_API_GET_TIME();
		}
		break;
	case 74:
		changeIconBadgeNumber(GetNewMsgCount());
		m_gl_userFriend->sendGetUserFriendsCount();
		break;
	// Titles of type 2 arrive in Base64 and are decoded in the component's own list. The text is
	// cut at its first zero byte; without one, find gives npos and substr keeps it whole.
	case 75:
		for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
			if (m_gl_message->getMsgType(i) == 2)
			{
				const std::string title = m_gl_message->getMsgTitle(i);
				const std::string text = Base64Bytes(title.c_str(), (int)title.size());
				m_gl_message->setMsgTitle(i, text.substr(0, text.find('\0')));
			}
		m_subState = SUB_MAIN;
		PushScreen(new TavnetStateMessage(m_pHost, nullptr));
		break;
	case 81:
		if (m_trophyFlow)
		{
			m_trophyFlow = false;
			m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		}
		else
		{
			m_subState = SUB_MAIN;
			PushScreen(new TavnetStateProfile(m_pHost));
		}
		break;
	case 85:
		m_gl_user->sendGetUserInfo(nullptr);
		m_trophyFlow = true;
		break;
	// This class owns the array, so the previous one is freed before it is replaced. A negative
	// upload result goes straight to the game list, the step that otherwise follows 85 and 81.
	case 86:
	{
		delete[] m_trophies;
		m_trophies = ParseTrophyList(data, length, m_trophyCount);
		if (TavnetStateLogin::UploadTrophyData(m_trophies, m_trophyCount) < 0)
			m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		break;
	}
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateMenu::ShowError(int code)
{
	m_pMessageBox->SetTitle(tavnet::GetString(22));
	m_pMessageBox->SetText(GetErrorString(code));
	m_subState = SUB_ERROR;
}

void TavnetStateMenu::OnRequestFailure(int function, int code)
{
	if (function != 16)
		ShowError(code);
	switch (function)
	{
	case 17:
		FinishLogout();
		break;
	case 0:
		if (m_loggingOut)
		{
			m_bAutoLogin = false;
			if (m_backToLogin)
				m_pHost->PopTavnetState(true);
			else
				m_pHost->TerminateGame();
		}
		else
			TavnetState::OnRequestFailure(function, code);
		break;
	case 61:
	case 73:
	case 74:
	case 75:
	case 85:
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

void TavnetStateMenu::SwitchState()
{
	m_refreshing = true;
	Wait();
	m_gl_user->sendGetReputation(nullptr);
}

// While the binding question is up, no timed refresh starts: its last step would set SUB_MAIN and
// drop the question. Elsewhere, m_refreshing keeps a second chain from starting while one is under
// way.
void TavnetStateMenu::UpdateAnimation()
{
	if (m_subState == SUB_BIND_QUESTION)
		m_confirmMenu->Update();
	else
	{
		const bool clicked = m_mainMenu->Update();
		if (!clicked && !m_refreshing && TVNElapsedMS(m_lastRefresh) > kRefreshMs)
		{
			m_refreshing = true;
			m_gl_user->sendGetReputation(nullptr);
		}
	}
	TavnetState::UpdateAnimation();
}

void TavnetStateMenu::HandleEvent(tavnet::_event e)
{
	const bool press = e.type == tavnet::TOUCH_PRESS;
	switch (m_subState)
	{
	// Areas outside the menu are tried first: the avatar asks for the profile, the box x 130 to
	// 249, y 65 to 99 for the reputation. That box covers the five marks PaintMain places at x 142
	// to 222, y 73.
	case SUB_MAIN:
		if (press && In(m_avatarRect, e.x, e.y))
		{
			Wait();
			m_gl_user->sendGetUserInfo(nullptr);
		}
		else if (press && e.x > 129 && e.x <= 249 && e.y > 64 && e.y <= 99)
		{
			Wait();
			m_gl_user->sendGetReputation(nullptr);
		}
		else if (!m_mainMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case SUB_ERROR:
		if (press)
			m_subState = SUB_MAIN;
		break;
	case SUB_NOTICE:
		if (press)
		{
			if (m_pMessageBox->IsOn(tavnet::_TouchPoint{e.x, e.y}))
			{
				Wait();
				m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
			}
			else
				m_subState = SUB_MAIN;
		}
		break;
	case SUB_REPUTATION:
		if (press)
			m_subState = SUB_MAIN;
		break;
	case SUB_BIND_QUESTION:
		m_confirmMenu->HandleEvent(e);
		break;
	default:
		break;
	}
}

// The picture is taken as 64 by 64 and scaled to w by h: 74 gives 74 / 64.0f = 1.15625, where
// integer division would give 1. A size below 1 draws unscaled. BeginScale and EndScale depend on
// the same flag so that they stay paired.
void TavnetStateMenu::PaintAvatar(tavnet::CGLImage* image, int x, int y, int w, int h)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const bool scaled = w >= 1 && h >= 1;
	if (scaled)
		g->BeginScale(w / 64.0f, h / 64.0f, x, y);
	if (!image)
		menu->PaintFrame(g, 113, x, y, 0);
	else if (image->IsNull())
		menu->PaintFrame(g, 114 + LangOffset(m_pHost), x, y, 0);
	else
		g->DrawRegion(image, 0, 0, 64, 64, TVN_PICTURE_TRANSFORM, x, y, 0);
	if (scaled)
		g->EndScale();
}

void TavnetStateMenu::PaintMain()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	auto pressFrames = [this](int id) {
		MenuItem* item = m_mainMenu->GetItemById(id);
		return item && item->IsSelected();
	};
	// The title bar and the keys' panel are opaque: the backdrop goes only around them.
	const int unread = GetNewMsgCount();
	// The messages key: pressed, blinking while mail is unread, or plain.
	const int messagesKey = pressFrames(1026) ? 199 + 3 : unread > 0 && m_frameCount % 20 >= 10 ? 218 : 199;
	const int messagesKeyY = messagesKey == 218 ? -7 : -10;
	std::vector<std::array<int, 4>> hides;
	// These frames and positions must match the ones drawn further down. If one is moved in one
	// place alone, the backdrop is left out where nothing covers it.
	AddOpaqueFrame(hides, menu, 0, 0, 0);
	AddOpaqueFrame(hides, menu, 204 + (pressFrames(1029) ? 3 : 0), 0, -10);
	AddOpaqueFrame(hides, menu, messagesKey, 0, messagesKeyY);
	AddOpaqueFrame(hides, menu, 78, 0, -30);
	PaintAroundOrAll(hides, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	menu->PaintFrame(g, 0, 0, 0, 0);
	PaintAvatar(g_pAvatarImage, m_avatarRect.x, m_avatarRect.y, 74, 74);
	const tavnet::_TouchRect& n = m_nameRect;
	if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
		f4->DrawString(g, m_gl_user->getUserName(), n.x, n.y, tavnet::ANCHOR_LEFT, 140);
	for (int i = 0; i < 5; ++i)
	{
		menu->PaintFrame(g, 76, n.x + 20 * i, n.y + (n.height - 19) / 2, 0);
		if (i < m_gl_user->getUserReputation())
			menu->PaintFrame(g, 74, n.x + 20 * i, n.y + (n.height - 19) / 2, 0);
	}
	char text[64];
	if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
	{
		std::snprintf(text, sizeof(text), "%d", m_gl_user->getTotalTrophy());
		f10->DrawString(g, text, n.x, n.y + n.height + 9, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
		// The number is measured before GetStringWidth is read, so that the icon lands 5 pixels to
		// the right of its end.
		f10->UpdateStringSizeEN(text);
		menu->PaintFrame(g, 133, n.x + f10->GetStringWidth() + 5, n.y + n.height - 17, 0);
	}
	menu->PaintFrame(g, 204 + (pressFrames(1029) ? 3 : 0), 0, -10, 0);
	tavnet::CTavnetFont* f5 = m_pHost->GetFont(5);
	if (f5)
	{
		std::snprintf(text, sizeof(text), "%s %d", tavnet::GetString(25), unread);
		f5->DrawString(g, text, m_messageRect.x + m_messageRect.width, m_messageRect.y + m_messageRect.height / 2,
			tavnet::ANCHOR_VCENTER);
	}
	menu->PaintFrame(g, messagesKey, 0, messagesKeyY, 0);
	if (f5)
	{
		std::snprintf(text, sizeof(text), "%s %d", tavnet::GetString(26), m_gl_userFriend->GetFriendsCount());
		f5->DrawString(g, text, m_friendRect.x + m_friendRect.width, m_friendRect.y + m_friendRect.height / 2,
			tavnet::ANCHOR_VCENTER);
	}
	CTavnet* host = dynamic_cast<CTavnet*>(m_pHost);
	if (host && host->GetAdvertImage() && !host->GetAdvertImage()->IsNull())
	{
		tavnet::CGLImage* ad = host->GetAdvertImage();
		g->DrawRegion(ad, 0, 0, ad->GetWidth(), ad->GetHeight(), TVN_PICTURE_TRANSFORM, m_advertImageRect.x,
			m_advertImageRect.y, 0);
	}
	menu->PaintFrame(g, 78, 0, -30, 0);
	if (tavnet::CTavnetFont* f6 = m_pHost->GetFont(6))
	{
		const tavnet::_TouchRect& a = m_advertTextRect;
		f6->DrawString(g, tavnet::GetString(27), a.x + 5, a.y + 4, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
		if (host)
		{
			// The running-text face is too small to read a headline in: up to half as large
			// again, as large as lets its lines, wrapped at that size, stand under the heading.
			const char* title = host->GetAdvert().title;
			// With the rectangle set in the constructor, top is 153 + 14 = 167 and room is 153 +
			// 60 - 2 - 167 = 44, so the headline is centred at y 189 and wrapped to 220 pixels.
			const int x = a.x + 5, top = a.y + 14, room = a.y + a.height - 2 - top;
			f6->DrawFitPage(g, title, x, top + room / 2, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, a.width - 10, room, 1.5f);
		}
	}
	m_mainMenu->Repaint(m_pHost);
	menu->PaintFrame(g, pressFrames(1027) ? 197 : 196, 0, 0, 0);
	if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2))
		f2->DrawString(g, tavnet::GetString(2), 398, 23, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
	TavnetState::Paint();
}

void TavnetStateMenu::PaintReputationDetail()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	PaintMain();
	PaintVeil();
	m_pHost->GetASprite(3)->PaintFrame(g, 12, 0, 0, 0);
	if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2))
		f2->DrawString(g, tavnet::GetString(167), 240, 75, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	if (tavnet::CTavnetASprite* e = m_pHost->GetASprite(4))
	{
		e->PaintAFrame(g, 0, 0, 100, 115, 0, 0, 0);
		e->PaintAFrame(g, 1, 0, 290, 115, 0, 0, 0);
	}
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		char text[64];
		const int good = m_gl_user->getUserGoodReputationCount();
		const int bad = m_gl_user->getUserBadReputationCount();
		std::snprintf(text, sizeof(text), "%d %s", good, tavnet::GetString(good > 1 ? 169 : 168));
		f3->DrawString(g, text, 140, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
		std::snprintf(text, sizeof(text), "%d %s", bad, tavnet::GetString(bad > 1 ? 169 : 168));
		f3->DrawString(g, text, 335, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	}
}

// The graphics and sprites 0, 1 and 3 are used further on without checks, so while one is absent
// just the cleared screen shows.
void TavnetStateMenu::Paint()
{
	m_pHost->ClearScreen();
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	switch (m_subState)
	{
	case SUB_WAIT:
		PaintMain();
		PaintLoading();
		break;
	case SUB_ERROR:
	case SUB_NOTICE:
		PaintMain();
		m_pMessageBox->Repaint(m_pHost);
		break;
	case SUB_REPUTATION:
		PaintReputationDetail();
		break;
	case SUB_BIND_QUESTION:
		PaintMain();
		m_pMessageBox->Repaint(m_pHost);
		m_confirmMenu->Repaint(m_pHost);
		break;
	default:
		PaintMain();
		break;
	}
}
