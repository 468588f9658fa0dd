// The online client's host: its start from the packs, the screen stack, the frame's touch
// and paint, the image cache, and the entry object the game drives it through.
#include "DemoData.h"
#include "GLESFixture.h"
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateChatInvitation.h"
#include "Game/TavnetState/TavnetStateDisconnect.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/CTavnetStream.h"
#include "System/StringManager.h"

#include "Platform/Shell.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
	//! A screen that records what the host asks of it and paints a red square.
	class TestScreen : public TavnetState
	{
	public:
		TestScreen(TavnetStateHandler* host, int id, std::vector<std::string>* log) : TavnetState(host), m_id(id), m_log(log) {}
		~TestScreen() override { m_log->push_back("deleted " + std::to_string(m_id)); }
		void SwitchState() override { m_log->push_back("switch " + std::to_string(m_id)); }
		int State() override { return m_id; }
		bool IsProcess() override { return busy; }
		void HandleEvent(tavnet::_event e) override
		{
			if (e.type != 0)
				m_log->push_back("event " + std::to_string(e.type) + " " + std::to_string(e.x) + "," + std::to_string(e.y));
		}
		void Paint() override
		{
			++paints;
			tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
			g->m_color = 0xFFFF0000;
			g->FillRect(0, 0, 4, 4);
			tavnet::CTavnetFont* font = m_pHost->GetFont(1);
			font->DrawString(g, "AB", 100, 100, 0);
			m_pHost->GetASprite(2)->PaintFrame(g, 0, 200, 200, 0);
		}
		void CancelRequest() override { m_log->push_back("cancel " + std::to_string(m_id)); }
		bool busy = false;
		int paints = 0;

	private:
		int m_id;
		std::vector<std::string>* m_log;
	};

	class TavnetHost : public GLESFixture
	{
	protected:
		void SetUp() override
		{
			GLESFixture::SetUp();
			if (HasFatalFailure())
				return;
			app = CORTEX_TEST_TMP + "/host-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
			std::filesystem::remove_all(app);
			std::filesystem::create_directories(app + "data/tavnet");
			savedApp = appPath;
			savedResource = g_tvnResourcePath;
			savedSide = tvn_isLandscapeRight;
			tvn_isLandscapeRight = false;
			std::snprintf(appPath, sizeof(appPath), "%s", app.c_str());
			view.BeginFrame();
		}

		void TearDown() override
		{
			std::snprintf(appPath, sizeof(appPath), "%s", savedApp.c_str());
			g_tvnResourcePath = savedResource;
			tvn_isLandscapeRight = savedSide;
			GLESFixture::TearDown();
		}

		void Write(const std::string& name, const tavnet::Bytes& bytes)
		{
			std::string error;
			ASSERT_TRUE(tavnet::WriteBytesFile(app + "data/tavnet/" + name, bytes, error)) << error;
		}

		void WritePacks()
		{
			std::string error;
			ASSERT_TRUE(WriteTavnetTestPacks(app + "data/tavnet/", error)) << error;
			Write("where.txt", tavnet::Bytes{'f', 'i', 'l', 'e'});
		}

		static Rgba At(int x, int y)
		{
			glFinish();
			return ReadPixel(319 - y, 479 - x);
		}

		std::string app;
		std::string savedApp;
		std::string savedResource;
		bool savedSide = false;
	};
}

TEST_F(TavnetHost, StartsFromThePacksAndPaintsItsTopScreen)
{
	WritePacks();
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	EXPECT_EQ(g_pTavnetInstance, &host);
	ASSERT_TRUE(host.PushTavnetState(new TestScreen(&host, 3, &log)));
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	EXPECT_FALSE(host.Update());
	ASSERT_NE(host.GetGraphics(), nullptr);
	EXPECT_EQ(g_tvnResourcePath, app);
	// Fonts from "tvn_font.pak" with their spacing; the sprites; the strings.
	for (int i = 0; i < CTavnet::kFonts; ++i)
	{
		ASSERT_NE(host.GetFont(i), nullptr);
		EXPECT_EQ(host.GetFont(i)->GetSprite()->GetFrameModuleCount(0), 95);
		EXPECT_EQ(host.GetFont(i)->GetCharSpacing(), CTavnet::szFontCharSpace[i]);
	}
	EXPECT_EQ(host.GetFont(14), nullptr);
	EXPECT_EQ(host.GetASprite(4)->GetFrameCount(), 1);
	EXPECT_EQ(host.GetASprite(5), nullptr);
	EXPECT_STREQ(tavnet::GetString(3), "Next");
	EXPECT_STREQ(tavnet::GetString(3, 1), "Next");
	EXPECT_STREQ(tavnet::GetString(3, 2), "?");
	// One image for all fourteen fonts, one for each sprite.
	EXPECT_EQ(host.GetCachedImageCount(), 6);
	// "tvn_res.pak" stays open and answers before the loose file.
	tavnet::CTavnetMemoryStream where("where.txt");
	EXPECT_EQ(std::string((const char*)where.Data(), 4), "pack");

	// The top screen painted: the red square, the font's green glyphs, the blue sprite.
	EXPECT_EQ(At(1, 1), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(101, 101), Rgba(0, 255, 0, 255));
	EXPECT_EQ(At(203, 203), Rgba(0, 0, 255, 255));
	EXPECT_EQ(At(300, 300), Rgba(0, 0, 0, 255));
}

// The message list's first row on the demo art, drawn where the list draws it: rows from
// y 58 under a clip from there, the chosen row's box 4 above its row, then the header's
// frames 1 at (2, 4) and 2 at (2, 0) over them. The header's line leaves the row's rim
// whole (2 pixels of a plain row's, 3 of the chosen one's gold) below it.
TEST_F(TavnetHost, TheMessageListsHeaderLeavesTheFirstRowsRimWhole)
{
	ASSERT_TRUE(demodata::CopyTo(app + "data"));
	struct Case
	{
		bool chosen;
		Rgba rim;
		int thickness;
	};
	for (const Case& c : {Case{false, Rgba(0x3E, 0x5E, 0x8E, 255), 2}, Case{true, Rgba(0xFF, 0xD0, 0x40, 255), 3}})
	{
		SCOPED_TRACE(c.chosen ? "the chosen row" : "a plain row");
		struct ListScreen : TestScreen
		{
			ListScreen(TavnetStateHandler* host, std::vector<std::string>* log, bool chosen)
				: TestScreen(host, 1, log), m_chosen(chosen)
			{
			}
			void Paint() override
			{
				tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
				tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
				g->SetClip(0, 58, 480, 188);
				if (m_chosen)
					m_pHost->GetASprite(3)->PaintFrame(g, 2, 36, 54, 0);
				else
					menu->PaintFrame(g, 4, 34, 58, 0);
				g->ResetClip();
				menu->PaintFrame(g, 1, 2, 4, 0);
				menu->PaintFrame(g, 2, 2, 0, 0);
			}
			bool m_chosen;
		};
		std::vector<std::string> log;
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		ASSERT_TRUE(host.PushTavnetState(new ListScreen(&host, &log, c.chosen)));
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
		host.Update();
		int rim = 0;
		for (int y = 50; y < 70; ++y)
		{
			const Rgba p = At(240, y);
			if (std::abs(p.r - c.rim.r) <= 8 && std::abs(p.g - c.rim.g) <= 8 && std::abs(p.b - c.rim.b) <= 8)
				++rim;
		}
		EXPECT_EQ(c.thickness, rim);
	}
}

TEST_F(TavnetHost, MissingPacksLeaveEmptyFontsAndSprites)
{
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	host.PushTavnetState(new TestScreen(&host, 3, &log));
	EXPECT_FALSE(host.Update());
	ASSERT_NE(host.GetFont(0), nullptr);
	EXPECT_EQ(host.GetFont(0)->GetSprite()->GetFrameCount(), 0);
	EXPECT_EQ(host.GetASprite(0)->GetModuleCount(), 0);
	EXPECT_EQ(host.GetResFile(), nullptr);
	EXPECT_STREQ(tavnet::GetString(0), "?");
	EXPECT_FALSE(host.Update());
}

TEST_F(TavnetHost, TheStackHoldsNineteenScreensAndEndsWhenEmpty)
{
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	for (int i = 1; i <= 19; ++i)
		ASSERT_TRUE(host.PushTavnetState(new TestScreen(&host, 100 + i, &log)));
	TestScreen extra(&host, 999, &log);
	EXPECT_FALSE(host.PushTavnetState(&extra));
	EXPECT_EQ(host.GetTop(), 19);
	EXPECT_EQ(host.GetStackSlot(0), nullptr);

	// A pop uncovers the screen below; the popped one goes at the next frame. A push in the
	// same frame takes its slot.
	ASSERT_TRUE(host.PopTavnetState(true));
	EXPECT_EQ(log, (std::vector<std::string>{"cancel 118", "switch 118"}));
	TavnetState* popped = host.GetStackSlot(19);
	EXPECT_NE(popped, nullptr);
	host.Update();
	EXPECT_EQ(log.back(), "deleted 119");
	for (int i = 18; i >= 1; --i)
		host.PopTavnetState(false);
	EXPECT_EQ(host.GetCurState(), nullptr);
	EXPECT_TRUE(host.Update());
	EXPECT_TRUE(host.IsTerminated());
	log.clear();
}

TEST_F(TavnetHost, AScreenPushedOverAPoppedOneDeletesItAtTheNextFrame)
{
	std::vector<std::string> log;
	{
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		host.PushTavnetState(new TestScreen(&host, 1, &log));
		host.PushTavnetState(new TestScreen(&host, 2, &log));
		// The popped screen may still be running the call that pops it and pushes the next.
		host.PopTavnetState(false);
		host.PushTavnetState(new TestScreen(&host, 3, &log));
		EXPECT_EQ(host.GetCurState()->State(), 3);
		EXPECT_EQ(std::count(log.begin(), log.end(), "deleted 2"), 0);
		host.Update();
		EXPECT_EQ(std::count(log.begin(), log.end(), "deleted 2"), 1);
		// Popped and pushed over again, then the host goes before any frame.
		host.PopTavnetState(false);
		host.PushTavnetState(new TestScreen(&host, 4, &log));
	}
	for (const char* gone : {"deleted 1", "deleted 2", "deleted 3", "deleted 4"})
		EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
}

TEST_F(TavnetHost, TouchesReachTheTopScreenOnTheLandscapeScreen)
{
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	host.PushTavnetState(new TestScreen(&host, 3, &log));
	host.handleTouch(10, 20, true);
	host.Update();
	host.handleTouch(10, 20, false);
	host.Update();
	EXPECT_EQ(log, (std::vector<std::string>{"event 1 20,310", "event 2 20,310"}));
}

TEST_F(TavnetHost, PendingScreensComeOnTopAtTheNextFrame)
{
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TestScreen* busy = new TestScreen(&host, 3, &log);
	busy->busy = true;
	host.PushTavnetState(busy);
	host.SetPendingChatInvitation(new TestScreen(&host, 10, &log));
	host.Update();
	// The invitation waits while the top screen is busy.
	EXPECT_EQ(host.GetCurState()->State(), 3);
	busy->busy = false;
	host.Update();
	EXPECT_EQ(host.GetCurState()->State(), 10);
	host.SetPendingDisconnect(new TestScreen(&host, 11, &log));
	host.Update();
	EXPECT_EQ(host.GetCurState()->State(), 11);
	EXPECT_EQ(host.GetPendingDisconnect(), nullptr);
	// The invitation on the stack is not put there twice.
	host.Update();
	EXPECT_EQ(host.GetTop(), 3);
	// Popping the invitation forgets it.
	host.PopTavnetState(false);
	host.PopTavnetState(false);
	host.Update();
	EXPECT_EQ(host.GetPendingChatInvitation(), nullptr);
	EXPECT_EQ(host.GetCurState()->State(), 3);
}

TEST_F(TavnetHost, AWaitingInvitationPaintsOverTheScreenOnTopWhenItsOwnIsGone)
{
	std::vector<std::string> log;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TestScreen* login = new TestScreen(&host, TavnetState::STATE_LOGIN, &log);
	host.PushTavnetState(login);
	// An invitation reaches a screen that is loading, so it waits.
	TestScreen* loading = new TestScreen(&host, TavnetState::STATE_PROFILE, &log);
	loading->busy = true;
	host.PushTavnetState(loading);
	auto* invitation = new TavnetStateChatInvitation(&host, loading);
	invitation->PushInvitation("r@conference.localhost", "ann", "hi");
	host.SetPendingChatInvitation(invitation);
	host.Update();
	ASSERT_EQ(host.GetCurState(), loading);
	// The connection drops; a tap on the notice goes back to the login screen.
	host.SetPendingDisconnect(new TavnetStateDisconnect(&host, loading));
	host.Update();
	ASSERT_EQ(host.GetCurState()->State(), TavnetState::STATE_DISCONNECT);
	host.GetCurState()->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 10, 10});
	ASSERT_EQ(host.GetCurState(), login);
	const int before = login->paints;
	host.Update();
	EXPECT_NE(std::find(log.begin(), log.end(), "deleted 1"), log.end());
	ASSERT_EQ(host.GetCurState(), invitation);
	// Painted beneath the invitation: the login screen, not the deleted one.
	EXPECT_EQ(login->paints, before + 1);
}

TEST_F(TavnetHost, TheImageCacheKeepsTwentyImages)
{
	for (int i = 0; i < 22; ++i)
	{
		tavnet::GtxWriter image(4, 4);
		Write("img" + std::to_string(i) + ".gtx", image.BuildRgba());
	}
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	g_tvnResourcePath = app;
	std::vector<std::unique_ptr<tavnet::CTavnetASprite>> sprites;
	for (int i = 0; i < 22; ++i)
		sprites.emplace_back(new tavnet::CTavnetASprite("nothing", ("img" + std::to_string(i)).c_str(), 1, false));
	EXPECT_EQ(host.GetCachedImageCount(), CTavnet::kImageCacheSize);
	EXPECT_FALSE(sprites[21]->GetImage()->IsNull());
	// A sprite of a cached image draws from the cache's copy.
	tavnet::CTavnetASprite again("nothing", "img3", 1, false);
	EXPECT_EQ(again.GetImage(), sprites[3]->GetImage());
}

TEST_F(TavnetHost, EntryObjectCreatesRunsAndRemovesTheHost)
{
	std::snprintf(appPath, sizeof(appPath), "%s", "/opt/game/bin/");
	CTavnetobject entry;
	EXPECT_EQ(g_tvnResourcePath, "/opt/game/bin/");
	std::snprintf(appPath, sizeof(appPath), "%s", app.c_str());
	entry.createTavnet(nullptr, nullptr, nullptr, 3, nullptr);
	ASSERT_TRUE(entry.hasTavnet());
	entry.setLang(2);
	EXPECT_EQ(entry.GetHost()->GetLanguage(), 2);
	EXPECT_STREQ(entry.GetHost()->GetLanguageCode(), "DE");
	entry.SetOrientation(true);
	EXPECT_TRUE(tvn_isLandscapeRight);
	entry.SetOrientation(false);
	EXPECT_FALSE(entry.isTerminal());
	// The client starts on the login screen; popping the only screen ends it at the next
	// frame.
	entry.update();
	ASSERT_NE(entry.GetHost()->GetCurState(), nullptr);
	EXPECT_EQ(entry.GetHost()->GetCurState()->State(), TavnetState::STATE_LOGIN);
	EXPECT_FALSE(entry.isTerminal());
	entry.GetHost()->PopTavnetState(true);
	entry.update();
	EXPECT_TRUE(entry.isTerminal());
	entry.removeTavnet();
	EXPECT_FALSE(entry.hasTavnet());
	EXPECT_EQ(g_pTavnetInstance, nullptr);
}
