// Comparing games with a friend on the stand-in service: both game lists, each common
// game's trophies of both players and its full list, the icons from the cache or the
// service, and the views of common games and of one game's trophies.
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/User/QuorbixUser.h"

#include <fstream>

namespace
{
	StandinServer::Reply Answer(int function, const std::string& rest)
	{
		return StandinServer::Reply::Text("f|" + std::to_string(function) + "|r|s|" + rest);
	}

	class FriendsCompare : public TavnetScreenSocketFixture
	{
	protected:
		//! A host with the login screen under a friends screen; the account "You" with the
		//! friends Ann and Bob, Ann's page open.
		TavnetStateFriends* OpenFriendPage(CTavnet& host)
		{
			host.PushTavnetState(new TavnetStateLogin(&host));
			RecordingObserver user, friends;
			TavnetState::m_gl_user->RegisterObserver(&user);
			TavnetState::m_gl_user->sendGetUserInfo(nullptr);
			EXPECT_TRUE(Pump(*TavnetState::m_gl_user, user));
			TavnetState::m_gl_userFriend->RegisterObserver(&friends);
			TavnetState::m_gl_userFriend->sendGetUserFriends(0, 0);
			EXPECT_TRUE(Pump(*TavnetState::m_gl_userFriend, friends));
			TavnetStateFriends* screen = new TavnetStateFriends(&host, nullptr);
			host.PushTavnetState(screen);
			screen->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 100, 60});
			screen->HandleEvent(tavnet::_event{0, tavnet::TOUCH_RELEASE, 100, 60});
			EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_DETAIL);
			EXPECT_EQ(screen->GetSelFriend(), 0);
			return screen;
		}

		//! Runs the screen's frames until the service is idle and the screen waits for nothing.
		bool Settle(TavnetStateFriends* screen)
		{
			for (int i = 0; i < 3000; ++i)
			{
				screen->UpdateAnimation();
				if (!TavnetState::m_gl_user->IsBusy() && !screen->IsProcess())
					return true;
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
			return false;
		}

		//! Functions and lines sent since mark.
		std::vector<int> SentSince(size_t mark, std::vector<std::string>* lines = nullptr) const
		{
			std::vector<int> f;
			const auto requests = server.Requests();
			for (size_t i = mark; i < requests.size(); ++i)
			{
				f.push_back(requests[i].function);
				if (lines)
					lines->push_back(requests[i].line);
			}
			return f;
		}
	};
}

TEST_F(FriendsCompare, CommonGamesCountTheTrophiesEitherPlayerHolds)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateFriends* screen = OpenFriendPage(host);
	// Game 9's icon and trophy 2's are in the cache already.
	std::ofstream(g_tvnSavePath + "game-9.png") << "cached";
	std::ofstream(g_tvnSavePath + "trophy-2.png") << "cached";
	server.QueueReply(63, Answer(63, "1^Cortex^120|7^Quiz Star^40|9^Word Hunt^15"));
	server.QueueReply(63, Answer(63, "9^Word Hunt^30|1^Cortex^50|12^Puzzle Box^60"));
	server.QueueReply(87, Answer(87, "1^A^a^10^|2^B^b^20^"));
	server.QueueReply(87, Answer(87, "2^B^b^20^|3^C^c^50^"));
	server.QueueReply(87, Answer(87, ""));
	server.QueueReply(87, Answer(87, "7^G^g^5^"));
	server.QueueReply(86, Answer(86, "1^A^a^10^|2^B^b^20^|3^C^c^50^|4^D^d^5^"));
	server.QueueReply(86, Answer(86, "7^G^g^5^|8^H^h^5^"));
	size_t mark = server.RequestCount();

	screen->OnMenuItemClicked(1540);
	ASSERT_TRUE(Settle(screen));
	std::vector<std::string> lines;
	// Own list, Ann's list, both players' trophies of games 1 and 9 (in the player's order),
	// both full lists, then the one icon not in the cache.
	EXPECT_EQ(SentSince(mark, &lines), (std::vector<int>{63, 63, 87, 87, 87, 87, 86, 86, 90}));
	ASSERT_EQ(lines.size(), 9u);
	EXPECT_EQ(lines[0].find("|n|"), std::string::npos) << lines[0];
	EXPECT_NE(lines[1].find("|n|Ann|"), std::string::npos) << lines[1];
	EXPECT_NE(lines[2].find("|n|You|"), std::string::npos) << lines[2];
	EXPECT_NE(lines[3].find("|n|Ann|"), std::string::npos) << lines[3];
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_COMPARE);
	ASSERT_EQ(screen->GetCommonCount(), 2);
	EXPECT_STREQ(screen->GetCommonGame(0)->name, "Cortex");
	EXPECT_STREQ(screen->GetCommonGame(1)->name, "Word Hunt");
	EXPECT_EQ(screen->GetFullCount(0), 4);
	EXPECT_EQ(screen->GetFullCount(1), 2);
	// Game 1: trophies 1 and 2 are the player's, 2 and 3 Ann's; game 9: 7 is Ann's.
	EXPECT_EQ(screen->GetHeldCount(0), 3);
	EXPECT_EQ(screen->GetHeldCount(1), 1);
	EXPECT_EQ(screen->GetList(TavnetStateFriends::LIST_GAMES).count, 2);

	// A tap on the first game: its held trophies, their icons from the cache or the service.
	mark = server.RequestCount();
	screen->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 100, 150});
	screen->HandleEvent(tavnet::_event{0, tavnet::TOUCH_RELEASE, 100, 150});
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_COMPARE_DETAIL);
	EXPECT_EQ(screen->GetList(TavnetStateFriends::LIST_TROPHIES).count, 3);
	for (int i = 0; i < 3000 && server.RequestCount() < mark + 2; ++i)
		Settle(screen);
	ASSERT_TRUE(Settle(screen));
	EXPECT_EQ(SentSince(mark), (std::vector<int>{84, 84}));

	// Back: the games, then Ann's page.
	screen->OnMenuItemClicked(0);
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_COMPARE);
	screen->OnMenuItemClicked(0);
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_DETAIL);

	// Again with a friend who owns none of the player's games: only that friend's list.
	server.QueueReply(63, Answer(63, "12^Puzzle Box^60"));
	mark = server.RequestCount();
	screen->OnMenuItemClicked(1540);
	ASSERT_TRUE(Settle(screen));
	EXPECT_EQ(SentSince(mark), (std::vector<int>{63}));
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_COMPARE);
	EXPECT_EQ(screen->GetCommonCount(), 0);
	EXPECT_EQ(screen->GetList(TavnetStateFriends::LIST_GAMES).count, 0);
}

TEST_F(FriendsCompare, APlayerWithoutGamesStillAsksForTheFriendsListOnce)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateFriends* screen = OpenFriendPage(host);
	server.QueueReply(63, Answer(63, ""));
	server.QueueReply(63, Answer(63, "1^Cortex^50"));
	const size_t mark = server.RequestCount();
	screen->OnMenuItemClicked(1540);
	ASSERT_TRUE(Settle(screen));
	EXPECT_EQ(SentSince(mark), (std::vector<int>{63, 63}));
	EXPECT_EQ(screen->GetSubState(), TavnetStateFriends::VIEW_COMPARE);
	EXPECT_EQ(screen->GetCommonCount(), 0);
}
