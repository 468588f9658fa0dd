// The leaderboard's login form on the running game's native text field, typed into by
// replayed input scripts, logging in at the stand-in's leaderboard table.
#include "AvatarFiles.h"
#include "LangReset.h"
#include "GSManager.h"
#include "Game/TavnetUtil.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/UIMBoards.h"
#include "GameState/GameState.h"
#include "NMGame.h"
#include "AppReplay.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/OverlayViews.h"
#include "Platform/Shell.h"
#include "StandinLeaderboard.h"
#include "StandinServer.h"
#include "System/TavnetWriters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
	// Set while the program's globals are initialised, before main runs a test, so the variable is
	// in place before the application is launched. setenv returns 0 on success, which makes this
	// true; SetUp asserts it.
	const bool kQuietAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	class LeaderboardForm : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kQuietAudio);
			mDir = fs::path(CORTEX_TEST_TMP) / "leaderboard_form";
			fs::remove_all(mDir);
			fs::create_directories(mDir / "data" / "scripts");
			fs::create_directories(mDir / "data" / "tavnet");
			for (const char* script : {"strict", "utility", "keycodes"})
				std::ofstream(mDir / "data" / "scripts" / (std::string(script) + ".lua")) << "-- empty\n";
			CopyAvatarFiles(mDir / "data");
			// Port 0 asks for a free port, so the server must be running before the configuration
			// below can name the port it got.
			std::string error;
			ASSERT_TRUE(mServer.Start(0, error)) << error;
			mTable.Install(mServer);
			std::ofstream(mDir / "data" / "tavnet" / "oconf.bar") << tavnet::BuildTavnetConfig({{"VGI", "7"},
				{"QuorbixURL", "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/api.php"}, {"QBPHPVerNo", "1.0"}});
			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath(mDir.c_str()));
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
			// The logo, then the start-up frame, which makes the text field.
			mApp.view().drawView();
			mApp.view().drawView();
			// The pointer is cleared along with the state, so nothing reaches the deleted object
			// through the manager. From here the test drives its own page.
			GSManager& gs = GSManager::GetSingleton();
			delete gs.m_pCurrentState;
			gs.m_pCurrentState = nullptr;
			mSavedResource = g_tvnResourcePath;
			g_tvnResourcePath = mDir.string() + "/";
		}

		void TearDown() override
		{
			// Deleted while the application and its text field still exist; a test that stopped
			// before making the page leaves null here, which delete accepts.
			delete mPage;
			mApp.Terminate();
			mServer.Stop();
			g_tvnResourcePath = mSavedResource;
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		void Replay(const std::string& script) { ReplayOneFrame(mApp, script); }

		// The cast is unchecked: call this only while the login form is on top, not once the
		// processing board has replaced it.
		UIMLogin* Form() { return static_cast<UIMLogin*>(mPage->m_stack->Top()); }
		OverlayTextField* Field() { return mApp.view().getTextInput(); }

		fs::path mDir;
		Application mApp;
		StandinServer mServer;
		StandinLeaderboard mTable;
		PageLeaderboard* mPage = nullptr;
		std::string mSavedResource;
	};
}

TEST_F(LeaderboardForm, TheNameThenTheMaskedPasswordLogIn)
{
	mPage = new PageLeaderboard();
	mPage->CreateMenuItemSceneNode(0);
	ASSERT_EQ(mPage->m_stack->Top()->m_kind, UIMenuStack::UIM_LOGIN);
	ASSERT_NE(Field(), nullptr);
	// Read before the first update, which moves the field and widens it by 120; the end of the
	// login is checked against these values.
	const float centreX = Field()->CenterX(), width = Field()->Width();
	mPage->Update();
	EXPECT_EQ(Form()->m_step, 1);
	EXPECT_FALSE(Field()->IsHidden());
	EXPECT_FLOAT_EQ(Field()->Width(), width + 120.0f);
	EXPECT_NE(Field()->CenterX(), centreX);

	// A 16th character is cut at the next update.
	Replay("0 text abcdefghijklmnop\n");
	// The replay types sixteen letters, a to p, and the field takes them all; it is the page's
	// update that drops the p.
	EXPECT_EQ(std::wcslen(NMGame::getInputKeyboard()), 16u);
	mPage->Update();
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"abcdefghijklmno");

	// A name with '|' is refused and the field stays open.
	NMGame::setTextKeyboard(L"a|b");
	Replay("0 key 13 down\n0 key 13 up\n");
	mPage->Update();
	EXPECT_EQ(Form()->m_step, 1);
	EXPECT_STREQ(mPage->m_userName, "");

	// Emptied first, so that the field holds exactly "you" whatever the refused name left in it.
	NMGame::setTextKeyboard(L"");
	Replay("0 text you\n0 key 13 down\n0 key 13 up\n");
	mPage->Update();
	EXPECT_STREQ(mPage->m_userName, "you");
	EXPECT_EQ(Form()->m_step, 2);
	// Taking the name and preparing the password are separate updates: the first ends at step 2,
	// this one masks and empties the field and reaches step 3.
	mPage->Update();
	EXPECT_EQ(Form()->m_step, 3);
	EXPECT_TRUE(Field()->IsSecureTextEntry());
	EXPECT_EQ(std::wstring(NMGame::getInputKeyboard()), L"");

	Replay("0 text secret\n0 key 13 down\n0 key 13 up\n");
	mPage->Update();
	EXPECT_STREQ(mPage->m_password, "secret");
	EXPECT_EQ(mPage->m_subState, PageLeaderboard::OSS_LOGIN);
	EXPECT_EQ(mPage->m_stack->Top()->m_kind, UIMenuStack::UIM_PROCESSING);
	// The field is back where the game keeps it.
	EXPECT_FLOAT_EQ(Field()->Width(), width);
	EXPECT_FLOAT_EQ(Field()->CenterX(), centreX);
	EXPECT_FALSE(Field()->IsSecureTextEntry());

	// The reply comes over a socket, so the page is updated until the board appears. 3000 rounds
	// of at least 2 ms give it six seconds or more, and the check after the loop reports a
	// time-out.
	for (int i = 0; i < 3000 && mPage->m_stack->Top()->m_kind != UIMenuStack::UIM_LEADERBOARD; ++i)
	{
		mPage->Update();
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	EXPECT_EQ(mPage->m_stack->Top()->m_kind, UIMenuStack::UIM_LEADERBOARD);
	const auto requests = mServer.Requests();
	ASSERT_FALSE(requests.empty());
	// The request line separates its fields with '|', so a name containing one would read as two
	// fields.
	EXPECT_NE(requests[0].line.find("|u|you|p|secret|"), std::string::npos);
}
