// The leaderboard page on the real OpenGL ES driver against the stand-in's leaderboard
// table: the menus' fixture, the leaderboard's sprites made with our writers (rows 400
// wide at the boards' scale, 28-pixel header), English texts for the messages, and the
// online client's configuration naming the stand-in on a free port.
#ifndef CORTEX_TESTS_GAME_LEADERBOARDFIXTURE_H
#define CORTEX_TESTS_GAME_LEADERBOARDFIXTURE_H

#include "MenuFixture.h"

#include "Game/CTavnetProcess.h"
#include "Game/TavnetUtil.h"
#include "GameMenu/PageLeaderboard.h"
#include "GameMenu/UIMBoards.h"
#include "CGameClock.h"
#include "Lang.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "StandinLeaderboard.h"
#include "StandinServer.h"
#include "StringTableWriter.h"
#include "System/TavnetWriters.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

class LeaderboardFixture : public MenuFixture
{
protected:
	static constexpr irr::u32 kRow = 0xFFE0E0E0, kOwnRow = 0xFFE0C020, kHeader = 0xFF4080E0;

	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		WriteLeaderboardData();
		WriteTexts();
		mSavedResource = g_tvnResourcePath;
		g_tvnResourcePath = (mDir / "app").string() + "/";
		std::filesystem::create_directories(mDir / "app" / "data" / "tavnet");
		std::string error;
		ASSERT_TRUE(server.Start(0, error)) << error;
		table.Install(server);
		WriteConfig(server.Port());
		setenv("CORTEX_SITE_URL", "", 1);
	}

	void TearDown() override
	{
		mMenu.reset();
		server.Stop();
		g_tvnResourcePath = mSavedResource;
		LangMgr::SetLangId(LangMgr::LANG_EN);
		MenuFixture::TearDown();
	}

	void WriteConfig(int port)
	{
		std::ofstream(mDir / "app" / "data" / "tavnet" / "oconf.bar") << tavnet::BuildTavnetConfig({{"VGI", "7"},
			{"QuorbixURL", "http://127.0.0.1:" + std::to_string(port) + "/api.php"}, {"QBPHPVerNo", "1.0"}});
	}

	void WriteLeaderboardData()
	{
		std::vector<Box> rank(10, Box{4, 4, kGrey, true});
		rank[2] = {77, 24, kBlue, true};
		rank[3] = {77, 24, kGrey, true};
		rank[4] = {95, 84, kGrey, true};
		rank[5] = {420, 250, 0xFF303030, true};
		rank[6] = {400, 28, kHeader, true};
		rank[7] = {400, 30, kOwnRow, true};
		rank[9] = {400, 30, kRow, true};
		WriteSheet("menu/leaderboard", rank);
		WriteSheet("menu/leaderboard_button", std::vector<Box>(5, Box{285, 50, kBlue, true}));
		WriteSheet("menu/msgbox", {{260, 150, 0xFF404040, false}, {80, 28, kBlue, false}});
		std::vector<Box> flags(84, Box{40, 26, kRed, true});
		WriteSheet("menu/flag", flags);
		WriteSheet("menu/enter_name", {{330, 60, kGrey, true}});
		WriteSheet("2d/circular_small", {{40, 40, kGrey, false}});
		SpriteImage unknown(36, 36);
		unknown.FillRect(0, 0, 36, 36, 0xFF808080);
		WritePng("menu/avatar_unknow.png", unknown);
	}

	//! English game texts: "T<id>" for every text, with the messages the tests read.
	void WriteTexts()
	{
		StringTableWriter w;
		for (int id = 0; id < LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]; ++id)
		{
			std::wstring t = L"T" + std::to_wstring(id);
			if (id == 409)
				t = L"Add %ls as a friend?";
			w.AddText(t);
		}
		char path[64];
		LangMgr::GetStringResPath(LangMgr::TEXT_GAMESTRING, LangMgr::LANG_EN, path, sizeof(path));
		const std::filesystem::path file = mDir / path;
		std::filesystem::create_directories(file.parent_path());
		ASSERT_TRUE(w.Write(file.string()));
		LangMgr::SetLangId(LangMgr::LANG_EN);
		ASSERT_TRUE(LangMgr::LoadStringRes(path, LangMgr::TEXT_GAMESTRING, LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]));
	}

	static std::wstring Text(int id) { return LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id); }

	PageLeaderboard& Open()
	{
		mMenu.reset();
		PageLeaderboard* page = new PageLeaderboard();
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		return *page;
	}

	PageLeaderboard& Page() { return *static_cast<PageLeaderboard*>(mMenu.get()); }
	UIMenu* Top() { return Page().m_stack->Top(); }
	int TopKind() { return Top() ? Top()->m_kind : -1; }

	//! Frames (with a short nap for the server) until the condition holds; false after
	//! about ten seconds.
	bool FramesUntil(const std::function<bool()>& done, int* lastResult = nullptr, int limit = 5000)
	{
		for (int i = 0; i < limit; ++i)
		{
			if (done())
				return true;
			const int r = Frame();
			if (lastResult)
				*lastResult = r;
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return done();
	}

	//! Frames as the game's loop runs them, each moving the game's clock by one step (so
	//! that the online client's time-outs come after their frames), until the condition
	//! holds; false after limit frames.
	bool SteppedFramesUntil(const std::function<bool()>& done, int* lastResult = nullptr, int limit = 5000)
	{
		return FramesUntil([&] {
			if (done())
				return true;
			irr::CGameClock::step();
			return false;
		}, lastResult, limit);
	}

	//! Logs in as the form does: name and password into the page, then sub-state 1.
	bool LogIn(const char* name = "you", const char* password = "secret")
	{
		std::strncpy(Page().m_userName, name, 15);
		std::strncpy(Page().m_password, password, 15);
		Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
		return FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LEADERBOARD; });
	}

	//! The functions the server has seen, in order.
	std::vector<int> Functions() const
	{
		std::vector<int> f;
		for (const auto& r : server.Requests())
			f.push_back(r.function);
		return f;
	}

	std::vector<std::string> LinesOf(int function) const
	{
		std::vector<std::string> lines;
		for (const auto& r : server.Requests())
			if (r.function == function)
				lines.push_back(r.line);
		return lines;
	}

	//! Waits until the board of that kind is on top.
	bool UntilBoard(int kind) { return FramesUntil([&] { return TopKind() == kind; }); }

	//! A finger down, moved by dy in the next frame, then lifted.
	void Press(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
	}

	StandinServer server;
	StandinLeaderboard table;
	std::string mSavedResource;
};

#endif
