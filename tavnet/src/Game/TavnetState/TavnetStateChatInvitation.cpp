/*
 * Holds invitations in a fixed array used as a stack, with m_top as the index of the one on show,
 * and answers that one when a key of the yes/no menu is clicked. Accept adds the room to the open
 * chat screen if there is one; otherwise it builds a chat screen and moves the remaining
 * invitations to a new screen above it. A game invitation only starts a logout there, and
 * StartGame follows when request 17 succeeds or fails. While m_loggingOut or m_roomFull is set,
 * touches do not reach the menu.
 */
#include "Game/TavnetState/TavnetStateChatInvitation.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/User/QuorbixUser.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>
#include <cstring>

namespace
{
	//! The two keys of a yes/no question: 1793 no, 1792 yes.
	void AddYesNo(Menu* menu, tavnet::QuorbixObserver* observer)
	{
		MenuItem* no = menu->AddMenuItem(observer, 1793, tavnet::GetString(162), tavnet::_TouchRect{136, 190, 79, 32});
		no->SetPic(1, 60, 0, 9);
		no->SetSelPic(1, 161, 0, 9);
		MenuItem* yes = menu->AddMenuItem(observer, 1792, tavnet::GetString(161), tavnet::_TouchRect{263, 190, 79, 32});
		yes->SetPic(1, 61, 0, 9);
		yes->SetSelPic(1, 162, 0, 9);
	}

	std::string Lower(const std::string& s)
	{
		std::string r = s;
		for (char& c : r)
			if (c >= 'A' && c <= 'Z')
				c = (char)(c - 'A' + 'a');
		return r;
	}
}

// The caller owns the returned menu; clicks go to the observer as 1792 or 1793. TavnetStateFriends
// uses it too, for its delete question.
Menu* MakeYesNoMenu(tavnet::QuorbixObserver* observer)
{
	Menu* menu = new Menu(0, 0);
	AddYesNo(menu, observer);
	return menu;
}

TavnetStateChatInvitation::TavnetStateChatInvitation(TavnetStateHandler* host, TavnetState* last)
	: TavnetState(host, false), m_last(last), m_yesNo(MakeYesNoMenu(this)), m_invitations(), m_top(-1),
	  m_loggingOut(false), m_roomFull(false)
{
	EnsureMessageBox();
}

TavnetStateChatInvitation::~TavnetStateChatInvitation()
{
	delete m_yesNo;
	for (InvitorInfo*& i : m_invitations)
	{
		delete i;
		i = nullptr;
	}
	// The host keeps a plain pointer to the pending screen, so it is cleared here, but only if it
	// still points to this one.
	if (CTavnet* host = dynamic_cast<CTavnet*>(m_pHost))
		if (host->GetPendingChatInvitation() == this)
			host->SetPendingChatInvitation(nullptr);
}

bool TavnetStateChatInvitation::IsGameInvitation(const InvitorInfo& info)
{
	// Searching backwards from position 0 can match only at the start, so a room named
	// "x-gameinv-1" is an ordinary one.
	return info.room.rfind("-gameinv-", 0) == 0;
}

int TavnetStateChatInvitation::PushInvitation(const char* room, const char* inviter, const char* reason)
{
	if (m_top + 1 >= kSlots)
		return 0;
	InvitorInfo* info = new InvitorInfo{room ? room : "", inviter ? inviter : "", reason ? reason : ""};
	m_invitations[++m_top] = info;
	ShowTop();
	return 1;
}

void TavnetStateChatInvitation::PopInvitation()
{
	// Popping the last entry leaves the old text in the box, so callers test m_top < 0 afterwards
	// and leave the screen.
	if (m_top < 0)
		return;
	delete m_invitations[m_top];
	m_invitations[m_top--] = nullptr;
	if (m_top >= 0)
		ShowTop();
}

void TavnetStateChatInvitation::ShowTop()
{
	// Needs m_top >= 0. Text and title are cut to 127 bytes each; the number in the title is the
	// count of waiting invitations.
	const InvitorInfo& info = *m_invitations[m_top];
	char text[128], title[128];
	std::snprintf(text, sizeof(text), "%s%s\n%s", tavnet::GetString(163), info.inviter.c_str(), info.reason.c_str());
	std::snprintf(title, sizeof(title), "%s(%d)", tavnet::GetString(IsGameInvitation(info) ? 187 : 164), m_top + 1);
	m_pMessageBox->SetText(text);
	m_pMessageBox->SetTitle(title);
}

void TavnetStateChatInvitation::Paint()
{
	if (m_last && m_last != this)
		m_last->Paint();
	PaintVeil();
	if (m_loggingOut)
	{
		PaintLoading();
		return;
	}
	m_pMessageBox->Repaint(m_pHost);
	if (!m_roomFull)
		m_yesNo->Repaint(m_pHost);
}

void TavnetStateChatInvitation::UpdateAnimation()
{
	TavnetState::UpdateAnimation();
	m_yesNo->Update();
}

void TavnetStateChatInvitation::HandleEvent(tavnet::_event event)
{
	if (m_roomFull)
	{
		if (event.type == tavnet::TOUCH_PRESS)
		{
			// Accept left the rejected invitation on the stack while the notice was up. Popping it
			// now also puts the next invitation's text back in the box.
			PopInvitation();
			m_roomFull = false;
			if (m_top < 0)
				m_pHost->PopTavnetState(true);
		}
		return;
	}
	if (m_loggingOut)
		return;
	m_yesNo->HandleEvent(event);
}

void TavnetStateChatInvitation::SwitchState()
{
	if (m_top < 0)
		m_pHost->PopTavnetState(true);
}

void TavnetStateChatInvitation::OnMenuItemClicked(int id)
{
	if (m_top < 0)
		return;
	if (id == 1792)
		Accept();
	else if (id == 1793)
		Refuse();
}

void TavnetStateChatInvitation::Accept()
{
	CTavnet* host = dynamic_cast<CTavnet*>(m_pHost);
	const InvitorInfo info = *m_invitations[m_top];
	const char* user = m_gl_user ? m_gl_user->getUserName() : "";
	if (IsGameInvitation(info))
	{
		CancelRequest();
		RegisterOnlineObject();
		if (m_gl_login)
			m_gl_login->SendLogout();
		// The invitation stays on the stack during the logout, because StartGame reads the inviter
		// from it.
		m_loggingOut = true;
		return;
	}
	TavnetStateChat* chat = host ? dynamic_cast<TavnetStateChat*>(host->GetChatState()) : nullptr;
	if (!chat)
	{
		tavnet::QuorbixChatRoom* room = m_gl_chat->AcceptRoomInvitation(info.room.c_str(), user);
		PopInvitation();
		if (host)
			host->SetPendingChatInvitation(nullptr);
		if (m_top < 0)
		{
			PushScreen(new TavnetStateChat(m_pHost, room));
			return;
		}
		// The rest wait on a new invitation screen above the chat.
		TavnetStateChatInvitation* rest = new TavnetStateChatInvitation(m_pHost, m_last);
		// Copying from index 0 upwards keeps the order, so the newest invitation is again the one
		// on show.
		for (int i = 0; i <= m_top; ++i)
		{
			rest->PushInvitation(m_invitations[i]->room.c_str(), m_invitations[i]->inviter.c_str(),
				m_invitations[i]->reason.c_str());
			delete m_invitations[i];
			m_invitations[i] = nullptr;
		}
		m_top = -1;
		TavnetStateChat* screen = new TavnetStateChat(m_pHost, room);
		if (!PushScreen(screen))
		{
			// The new screen is not on the stack yet, so it is freed here together with the
			// invitations moved into it.
			delete rest;
			return;
		}
		rest->SetLastState(screen);
		PushScreen(rest);
		return;
	}
	if (chat->GetRoomList()->Count() > 7)
	{
		m_gl_chat->RejectRoomInvitation(info.room.c_str(), info.inviter.c_str(), user);
		m_roomFull = true;
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(204));
		return;
	}
	// A room that is already open is not accepted a second time, but its invitation is still used
	// up.
	if (!chat->GetRoomList()->Find(Lower(info.room).c_str()))
		chat->AddChatRoom(m_gl_chat->AcceptRoomInvitation(info.room.c_str(), user));
	PopInvitation();
	if (m_top < 0)
		m_pHost->PopTavnetState(true);
}

void TavnetStateChatInvitation::Refuse()
{
	const InvitorInfo& info = *m_invitations[m_top];
	m_gl_chat->RejectRoomInvitation(info.room.c_str(), info.inviter.c_str(), m_gl_user ? m_gl_user->getUserName() : "");
	PopInvitation();
	if (m_top < 0)
		m_pHost->PopTavnetState(true);
}

void TavnetStateChatInvitation::StartGame()
{
	char name[16] = {};
	if (m_top >= 0)
	{
		const std::string& inviter = m_invitations[m_top]->inviter;
		// "bob@host" gives "bob"; without an '@' the whole name is taken. The copy is cut to 15
		// bytes.
		std::snprintf(name, sizeof(name), "%s", inviter.substr(0, inviter.find('@')).c_str());
	}
	m_loggingOut = false;
	autoStartGame(2, name);
	m_pHost->TerminateGame();
}

void TavnetStateChatInvitation::OnRequestSuccess(int function, char*, int)
{
	if (function == 17)
		StartGame();
}

void TavnetStateChatInvitation::OnRequestFailure(int function, int code)
{
	// Any failure during the logout starts the game too, so the loading picture cannot stay up for
	// good.
	if (function == 17 || m_loggingOut)
		StartGame();
	else
		TavnetState::OnRequestFailure(function, code);
}
