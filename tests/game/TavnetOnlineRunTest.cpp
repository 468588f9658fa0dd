// The whole game headless with the online client open: the host over the game's frames,
// a screen that logs in, sends a score and fetches a rank list from the stand-in through
// CTavnetProcess as the leaderboard page does, and the game running on once it ends.
#include "OnlineGameFolder.h"
#include "LangReset.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "GSManager.h"
#include "OnlineDemoScreen.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"

#include <algorithm>
#include <fstream>

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	class OnlineRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			dir = CORTEX_TEST_TMP + "/onlinerun/";
			std::string error;
			ASSERT_TRUE(MakeOnlineGameFolder(dir, error)) << error;
			ASSERT_TRUE(server.Start(0, error)) << error;
			std::ofstream(dir + "data/tavnet/oconf.bar") << tavnet::BuildTavnetConfig({{"VGI", "9"},
				{"QuorbixURL", "http://127.0.0.1:" + std::to_string(server.Port()) + "/api.php"}, {"QBPHPVerNo", "1.0"}});

			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath(dir.c_str()));
			ASSERT_TRUE(InitDocumentPath(dir + "docs", error)) << error;
			ASSERT_TRUE(app.Launch(true, error)) << error;
		}

		void TearDown() override
		{
			app.Terminate();
			server.Stop();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		void Frame() { app.view().drawView(); }

		std::string dir;
		StandinServer server;
		Application app;
	};
}

TEST_F(OnlineRun, TheClientFetchesARankListAndTheGameRunsOn)
{
	Frame();
	Frame();
	ASSERT_EQ(s_nGameStep, 2);
	const int gameFrames = gFrameElapsed;
	gpTavnet->startRun();
	Frame();
	ASSERT_TRUE(gpTavnet->hasTavnet());
	CTavnet* host = gpTavnet->GetHost();
	OnlineDemoScreen* screen = new OnlineDemoScreen(host);
	ASSERT_TRUE(host->PushTavnetState(screen));
	for (int i = 0; i < 5000 && screen->GetListsReceived() == 0; ++i)
	{
		Frame();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_EQ(screen->GetListsReceived(), 1) << screen->GetStatus();
	EXPECT_EQ(CTavnetProcess::m_gl_leaderboard->getLeaderboardSize(), 4);
	EXPECT_STREQ(CTavnetProcess::m_gl_leaderboard->getLeaderboardEntryPlayerName(0), "Ann");
	const std::vector<std::string> lines = [&] {
		std::vector<std::string> l;
		for (const auto& r : server.Requests())
			l.push_back(r.line);
		return l;
	}();
	ASSERT_GE(lines.size(), 3u);
	EXPECT_EQ(lines[0], "f|15|i|9|u|demo|p|demo|o|1|un|1|n|0|l|EN|t|0|");
	EXPECT_EQ(lines[1].rfind("f|16|", 0) == 0 ? lines[2] : lines[1], "f|0|i|9|u|U1001|l|116|t|2|s|4200|");
	EXPECT_NE(std::find(lines.begin(), lines.end(), "f|12|i|9|u|U1001|p|100|t|2|x|0|c|1|l|116|"), lines.end());
	// The game made no frame of its own meanwhile.
	EXPECT_EQ(gFrameElapsed, gameFrames);

	// A tap on the back key where the window shows it: the last screen goes, the client
	// ends, the game takes its frames back.
	float vx = 0, vy = 0;
	Application::WindowToView(app.view().glView().GetLandscapeSide(), 36, 299, vx, vy);
	app.view().touchesBegan({ViewTouch{0, vx, vy, vx, vy, 1}});
	Frame();
	Frame();
	app.view().touchesEnded({ViewTouch{3, vx, vy, vx, vy, 1}});
	for (int i = 0; i < 12 && gpTavnet->hasTavnet(); ++i)
		Frame();
	EXPECT_FALSE(gpTavnet->hasTavnet());
	Frame();
	EXPECT_EQ(gFrameElapsed, gameFrames + 1);
}

TEST_F(OnlineRun, AClosedViewLeavesTheClientsTextEntriesNoOverlayOfItsOwn)
{
	Frame();
	Frame();
	gpTavnet->startRun();
	Frame();
	ASSERT_TRUE(gpTavnet->hasTavnet());
	ASSERT_EQ(TVNGetOverlay(), &app.view().glView().GetOverlay());
	app.Terminate();
	// A text entry opened later, under a view made anew, would be added to a freed one.
	EXPECT_EQ(TVNGetOverlay(), nullptr);
}
