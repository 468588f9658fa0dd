// The whole game headless with the online client started as the main menu starts it, a
// remembered account, the stand-in service and a scratch prosody: touches in the window
// go through the login, the online menu and each screen it opens (trophies, profile,
// friends, messages, chat) and back, then the logout.
#include "ProsodyFixture.h"
#include "LangReset.h"
#include "OnlineGameFolder.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetUtil.h"
#include "Online/User/QuorbixUser.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"

#include <fstream>
#include <functional>

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	class OnlineScreensRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			if (!ProsodyServer::Available())
				GTEST_SKIP() << "prosody is not installed (tools/setup.sh installs it)";
			dir = CORTEX_TEST_TMP + "/onlinescreens/";
			std::string error;
			ASSERT_TRUE(MakeOnlineGameFolder(dir, error)) << error;
			ASSERT_TRUE(chat.Start(dir + "xmpp", error)) << error;
			ASSERT_TRUE(chat.Register("bob", "pw-b"));
			ASSERT_TRUE(server.Start(0, error)) << error;
			server.SetReply(15, StandinServer::Reply::Text("f|15|r|s|u|U7|t|99|gct|2009|un|7|"));
			server.SetReply(81, StandinServer::Reply::Text("f|81|r|s|un|7|n|bob|e|bob@example.org|ef|1|c|FR|a|s3|ax|a:b|"
														   "r|4|f|Bob|l|B|g|1|b|2000-01-01|x|0|t|3|"));
			std::ofstream(dir + "data/tavnet/oconf.bar") << tavnet::BuildTavnetConfig(
				{{"VGI", "9"}, {"QuorbixURL", "http://127.0.0.1:" + std::to_string(server.Port()) + "/api.php"},
					{"QBPHPVerNo", "1.0"}, {"ChatServer", "127.0.0.1:" + std::to_string(chat.Port())},
					{"ChatDomian", "localhost"}, {"ChatRoomDomian", "conference.localhost"}, {"CAFile", chat.CAFile()}});

			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath(dir.c_str()));
			ASSERT_TRUE(InitDocumentPath(dir + "docs", error)) << error;
			ASSERT_TRUE(app.Launch(true, error)) << error;
			// The account the player asked to be remembered, conditions already read.
			InitMacPathForTVN();
			ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob", "pw-b", 99));
			std::ofstream(g_tvnSavePath + "gctime_bob") << "2009";
		}

		void TearDown() override
		{
			if (!IsSkipped())
				app.Terminate();
			server.Stop();
			chat.Stop();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		void Frame()
		{
			app.view().drawView();
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}

		//! Frames until done() or about 20 s passed.
		bool Until(const std::function<bool()>& done)
		{
			for (int i = 0; i < 4000 && !done(); ++i)
				Frame();
			return done();
		}

		//! A finger on the window at (x, y) (480 x 320 points) for a few frames.
		void Tap(int x, int y)
		{
			float vx = 0, vy = 0;
			Application::WindowToView(app.view().glView().GetLandscapeSide(), (float)x, (float)y, vx, vy);
			app.view().touchesBegan({ViewTouch{0, vx, vy, vx, vy, 1}});
			Frame();
			Frame();
			app.view().touchesEnded({ViewTouch{3, vx, vy, vx, vy, 1}});
			for (int i = 0; i < 8; ++i)
				Frame();
		}

		//! Waits for the menu to be idle, touching away any notice it shows.
		bool MenuIdle()
		{
			for (int round = 0; round < 5; ++round)
			{
				Until([&] {
					auto* menu = dynamic_cast<TavnetStateMenu*>(gpTavnet->GetHost()->GetCurState());
					return menu && menu->GetSubState() != TavnetStateMenu::SUB_WAIT;
				});
				auto* menu = dynamic_cast<TavnetStateMenu*>(gpTavnet->GetHost()->GetCurState());
				if (!menu)
					return false;
				if (menu->GetSubState() == TavnetStateMenu::SUB_MAIN)
					return true;
				Tap(240, 160);
			}
			return false;
		}

		std::string Sent() const
		{
			std::string s;
			for (const auto& r : server.Requests())
				s += std::to_string(r.function) + " ";
			return s;
		}

		int Top()
		{
			CTavnet* host = gpTavnet && gpTavnet->hasTavnet() ? gpTavnet->GetHost() : nullptr;
			return host && host->GetCurState() ? host->GetCurState()->State() : -1;
		}

		std::string dir;
		ProsodyServer chat;
		StandinServer server;
		Application app;
	};
}

TEST_F(OnlineScreensRun, TouchesGoThroughEveryScreenAndLogOut)
{
	Frame();
	Frame();
	gpTavnet->startRun();
	Frame();
	ASSERT_TRUE(gpTavnet->hasTavnet());
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; })) << "top screen " << Top();

	// The menu's keys (centres of their touch areas) and each screen's back key.
	struct Visit
	{
		const char* name;
		int x, y, screen;
	};
	for (const Visit& v : {Visit{"trophies", 221, 245, TavnetState::STATE_TROPHY},
			 Visit{"profile", 312, 245, TavnetState::STATE_PROFILE}, Visit{"friends", 353, 64, TavnetState::STATE_FRIENDS},
			 Visit{"messages", 353, 103, TavnetState::STATE_MESSAGE}})
	{
		ASSERT_TRUE(MenuIdle()) << v.name;
		Tap(v.x, v.y);
		if (v.screen == TavnetState::STATE_TROPHY)
		{
			// The trophies of this device belong to no account yet: yes, give them to this one.
			Until([&] { return server.Requests().back().function == 63 && !TavnetState::m_gl_user->IsBusy(); });
			for (int i = 0; i < 10; ++i)
				Frame();
			Tap(302, 206);
		}
		ASSERT_TRUE(Until([&] { return Top() == v.screen; })) << v.name << ": top screen " << Top() << ", sent " << Sent();
		for (int i = 0; i < 30; ++i)
			Frame();
		Tap(36, 299);
		ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; })) << v.name << " back: top screen " << Top();
	}

	// The chat: a room of the player's own, then leaving the screen through its question.
	ASSERT_TRUE(MenuIdle());
	Tap(402, 245);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_CHAT; })) << "chat: top screen " << Top();
	for (int i = 0; i < 60; ++i)
		Frame();
	Tap(39, 256);
	Tap(302, 206);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; })) << "chat back: top screen " << Top();

	// Logging out returns to the login screen.
	ASSERT_TRUE(MenuIdle());
	Tap(395, 33);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_LOGIN; })) << "logout: top screen " << Top();
	std::vector<int> functions;
	for (const auto& r : server.Requests())
		functions.push_back(r.function);
	EXPECT_NE(std::find(functions.begin(), functions.end(), 17), functions.end());
}
