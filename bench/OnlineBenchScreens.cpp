#include "OnlineBenchScreens.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetStateTrophy.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"

namespace
{
	//! Runs frames until the component is idle (at most 400).
	void Await(const tavnet::QuorbixWebComponent* c, const std::function<void()>& frame)
	{
		frame();
		for (int i = 0; i < 400 && c->IsBusy(); ++i)
			frame();
	}
}

void PushOnlineBenchScreen(const std::string& name, const std::function<void()>& frame)
{
	// The host made by the last frame starts (and puts up the login screen) in this one.
	frame();
	CTavnet* host = g_pTavnetInstance;
	if (!host || !host->GetCurState() || name == "login")
		return;
	TavnetState::m_gl_user->sendGetUserInfo(nullptr);
	Await(TavnetState::m_gl_user, frame);
	TavnetState::m_gl_userFriend->sendGetUserFriends(0, 0);
	Await(TavnetState::m_gl_userFriend, frame);
	TavnetState* screen = nullptr;
	if (name == "menu")
		screen = new TavnetStateMenu(host);
	else if (name == "profile")
		screen = new TavnetStateProfile(host);
	else if (name == "friends")
		screen = new TavnetStateFriends(host, nullptr);
	else if (name == "messages")
	{
		// Through the menu's key, which decodes the titles and pushes the screen.
		TavnetStateMenu* menu = new TavnetStateMenu(host);
		if (!host->PushTavnetState(menu))
		{
			delete menu;
			return;
		}
		frame();
		menu->OnMenuItemClicked(1026);
		Await(TavnetState::m_gl_message, frame);
	}
	else if (name == "trophies")
	{
		TavnetState::m_gl_user->sendGetUserGameList(nullptr, 0, 0);
		Await(TavnetState::m_gl_user, frame);
		screen = new TavnetStateTrophy(host);
	}
	else if (name == "chat")
	{
		TavnetStateChat* chat = new TavnetStateChat(host, TavnetState::m_gl_chat->CreateChatRoom("you", "you"));
		// The room as the server would report it: the player and a friend in it, a few lines.
		const std::string room = chat->GetCurrentRoom()->GetAddress();
		chat->OnChatRoomPresence(room.c_str(), "you", 1);
		chat->OnChatRoomPresence(room.c_str(), "ann", 1);
		chat->OnChatRoomMessage(room.c_str(), "ann", "\\3\\Hello! Ready for a round?");
		chat->OnChatRoomMessage(room.c_str(), "you", "\\5\\Sure, give me a minute.");
		chat->OnChatRoomMessage(room.c_str(), "ann", "\\3\\Take your time.");
		screen = chat;
	}
	else if (name == "avatars")
	{
		// The avatar grid held into its edit mode.
		TavnetStateProfile* profile = new TavnetStateProfile(host);
		if (!host->PushTavnetState(profile))
		{
			delete profile;
			return;
		}
		frame();
		profile->OnMenuItemClicked(2560);
		for (int i = 0; i < 400 && (profile->IsProcess() || TavnetState::m_gl_user->IsBusy()); ++i)
			frame();
		profile->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 180, 185});
		for (int i = 0; i < 22; ++i)
			frame();
		profile->HandleEvent(tavnet::_event{0, tavnet::TOUCH_RELEASE, 180, 185});
	}
	else if (name == "compare")
	{
		// The first friend's page, then the games both own.
		TavnetStateFriends* friends = new TavnetStateFriends(host, nullptr);
		if (!host->PushTavnetState(friends))
		{
			delete friends;
			return;
		}
		frame();
		friends->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 100, 60});
		friends->HandleEvent(tavnet::_event{0, tavnet::TOUCH_RELEASE, 100, 60});
		friends->OnMenuItemClicked(1540);
		for (int i = 0; i < 400 && (friends->IsProcess() || TavnetState::m_gl_user->IsBusy()); ++i)
			frame();
	}
	if (screen && !host->PushTavnetState(screen))
		delete screen;
	frame();
}
