// The whole game headless on the demo data with the stand-in's leaderboard table: from the
// main menu's leaderboard button, replayed touches and typing log in, open the brain test
// list with its photos, go back and log out, and the page closes. The online screens' demo
// account logs in to the same table.
#include "DemoData.h"
#include "LangReset.h"

#include "GSManager.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIMBoards.h"
#include "GameState/GSMainMenu.h"
#include "AppReplay.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "StandinLeaderboard.h"
#include "StandinServer.h"
#include "System/TavnetWriters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;

namespace
{
	const bool kQuietAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! A design-space point as the window's touch.
	std::string At(int x, int y)
	{
		return std::to_string((x - 67) * 480 / 720) + " " + std::to_string(y * 480 / 720);
	}

	class LeaderboardRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kQuietAudio);
			mDir = demodata::Write("leaderboard_run");
			std::string error;
			ASSERT_TRUE(mServer.Start(0, error)) << error;
			mTable.Install(mServer);
			std::ofstream(mDir / "data" / "tavnet" / "oconf.bar") << tavnet::BuildTavnetConfig({{"VGI", "7"},
				{"QuorbixURL", "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/api.php"}, {"QBPHPVerNo", "1.0"}});
			fs::remove_all(mDir / "docs");
			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath((mDir.string() + "/").c_str()));
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
		}

		void TearDown() override
		{
			mApp.Terminate();
			mServer.Stop();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		GSMainMenu* Menu() { return dynamic_cast<GSMainMenu*>(GSManager::GetSingleton().m_pCurrentState); }

		bool FramesUntil(const std::function<bool()>& done, int limit = 3000)
		{
			for (int i = 0; i < limit && !done(); ++i)
			{
				mApp.Run(mApp.framesDrawn() + 1);
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			return done();
		}

		void Replay(const std::string& script) { ReplayOneFrame(mApp, script); }

		void Tap(int x, int y)
		{
			Replay("0 down " + At(x, y) + "\n");
			Replay("0 up " + At(x, y) + "\n");
		}

		//! The screen as --screenshot writes it, into the test's folder.
		void Shot(const std::string& name)
		{
			std::string error;
			EXPECT_TRUE(mApp.view().glView().SaveScreenshot((mDir / (name + ".png")).string(), error)) << error;
		}

		int TopKind() { return gLeaderboard && gLeaderboard->m_stack->Top() ? gLeaderboard->m_stack->Top()->m_kind : -1; }

		//! From start-up to the main menu, its leaderboard button, and the log-in form's
		//! name and password typed, each confirmed with the return key.
		void LogIn(const std::string& name, const std::string& password)
		{
			ASSERT_TRUE(FramesUntil([&] { return GSManager::msSingleton && GSManager::GetSingleton().m_pCurrentState != nullptr
				&& GSManager::GetSingleton().m_pCurrentState->GetName() == GS_LANGUAGE_SELECTION; }));
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
			ASSERT_TRUE(FramesUntil([&] { return Menu() != nullptr; }));
			for (int i = 0; i < 40; ++i)
				mApp.Run(mApp.framesDrawn() + 1);
			ASSERT_NE(PageTB::msSingleton, nullptr);
			const PageTB::Button& button = PageTB::msSingleton->m_buttons[GSMainMenu::BUTTON_LEADERBOARD];
			Tap(button.cx, button.cy);
			ASSERT_TRUE(FramesUntil([&] { return Menu()->m_overlay == GSMainMenu::OVERLAY_LEADERBOARD; }, 10));
			ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LOGIN; }, 10));
			// The form opens its field in its first frame.
			mApp.Run(mApp.framesDrawn() + 2);

			Replay("0 text " + name + "\n0 key 13 down\n0 key 13 up\n");
			mApp.Run(mApp.framesDrawn() + 3);
			Replay("0 text " + password + "\n");
			Shot("form");
			Replay("0 key 13 down\n0 key 13 up\n");
			ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LEADERBOARD; }))
				<< "name '" << gLeaderboard->m_userName << "' password length " << std::strlen(gLeaderboard->m_password)
				<< ", sub-state " << gLeaderboard->m_subState << ", top " << TopKind() << ", requests "
				<< mServer.RequestCount() << ", message "
				<< (gLeaderboard->m_loginMessage ? std::string(gLeaderboard->m_loginMessage, gLeaderboard->m_loginMessage
						+ std::wcslen(gLeaderboard->m_loginMessage)) : std::string("none"));
		}

		fs::path mDir;
		Application mApp;
		StandinServer mServer;
		StandinLeaderboard mTable;
	};
}

TEST_F(LeaderboardRun, LogInSeeAListWithPhotosGoBackAndLogOut)
{
	ASSERT_NO_FATAL_FAILURE(LogIn("you", "secret"));
	Shot("menu");

	Tap(423, 105);
	ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_BRAINTEST; }));
	ASSERT_TRUE(FramesUntil([&] { return gLeaderboard->m_loaded[0][2] != 0; }));
	mApp.Run(mApp.framesDrawn() + 2);
	Shot("list");
	EXPECT_EQ(gLeaderboard->m_rowCount[0], 5);
	EXPECT_NE(gLeaderboard->m_photos[0][0], nullptr);

	// Another player's row asks about a friend; the second button closes the question.
	Tap(680, 160);
	mApp.Run(mApp.framesDrawn() + 1);
	Shot("question");
	Tap(527, 355);

	Tap(112, 24);
	ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LEADERBOARD; }, 10));
	Tap(423, 105 + 81 * 3);
	ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_MINIGAMES; }, 10));
	Shot("picker");
	Tap(112, 24);
	ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LEADERBOARD; }, 10));
	Tap(112, 24);
	ASSERT_TRUE(FramesUntil([&] { return Menu()->m_overlay != GSMainMenu::OVERLAY_LEADERBOARD; }));
	EXPECT_EQ(gLeaderboard, nullptr);
	bool loggedOut = false;
	for (const auto& r : mServer.Requests())
		loggedOut = loggedOut || r.function == 17;
	EXPECT_TRUE(loggedOut);
}

TEST_F(LeaderboardRun, TheDemoAccountOfTheOnlineScreensLogsInToo)
{
	ASSERT_NO_FATAL_FAILURE(LogIn("demo", "demo"));
	Tap(423, 105);
	ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_BRAINTEST; }));
	ASSERT_TRUE(FramesUntil([&] { return gLeaderboard->m_loaded[0][2] != 0; }));
	EXPECT_EQ(gLeaderboard->m_rowCount[0], 5);
}
