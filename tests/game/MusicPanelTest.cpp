// The music panel over the title bar on the real driver: its states and timing with the
// game clock and a fixed real time, the lists and their scrolling, the row button, the
// songs it starts, what it draws where, and its native rows and song-name strip.
#include "MenuFixture.h"

#include "Common/GameHelper.h"
#include "GameMode/MiniGamePlaying.h"
#include "MediaPlayer/MediaPlayer.h"
#include "MediaPlayer/MusicManager.h"
#include "MediaPlayer/MusicPlayerController.h"
#include "MediaPlayer/OverlayClipView.h"
#include "MediaPlayer/SongListView.h"
#include "MiniGame/MiniGameNotFound.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"
#include "Platform/Shell.h"

#include "../support/MusicFolder.h"

#include <cstdlib>

namespace
{
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	// Title-bar frames: library, name box, previous, play, next, pause, trigger.
	const int kBarW[7] = {64, 148, 28, 28, 28, 28, 52};
	const int kBarH[7] = {44, 12, 28, 28, 28, 28, 30};
	const irr::u32 kPlay = 0xFF20C020, kPause = 0xFFC0C020, kRow = 0xFF2080E0, kPage = 0xFF303030;
	//! Each style's title-bar colour.
	const irr::u32 kStyleColour[6] = {0xFF0000C0, 0xFF00C000, 0xFF800080, 0xFFC00000, 0xFFC0C000, 0xFF804000};
	const char* const kStyleName[6] = {"blue", "green", "purple", "red", "yellow", "autumn"};
}

class MusicPanel : public MenuFixture
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(kNullDriver);
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		for (int s = 0; s < 6; ++s)
		{
			std::vector<Box> bar;
			for (int f = 0; f < 7; ++f)
				bar.push_back({kBarW[f], kBarH[f], f == 3 ? kPlay : f == 5 ? kPause : kStyleColour[s], true});
			WriteSheet("2d/music_titlebar", bar);
			std::filesystem::rename(mDir / "data/2d/music_titlebar.png",
				mDir / "data/2d" / (std::string("music_titlebar_") + kStyleName[s] + ".png"));
		}
		WriteSheet("2d/music_menu_botton", {{120, 50, kGrey, true}, {120, 50, kGrey, true}, {302, 32, kRow, true},
			{90, 40, kRed, true}, {28, 32, kGrey, true}, {28, 32, kBlue, true}});
		SpriteImage page(480, 320);
		page.FillRect(0, 0, 480, 320, kPage);
		WritePng("2d/music_menu.png", page);

		mMusic = mDir / "music";
		MusicLibrary::SetFolder(mMusic.string());
		UniqueTimer::SetFixedRealTime(10000);
		GameHelper::m_stateLapse = 0;
		mTitleBar->SetTitle(L"", PageTB::STYLE_PLAYING, PageTB::FLAG_MUSIC);
		mTitleBar->setState(4);
	}

	void TearDown() override
	{
		mPanel.reset();
		UniqueTimer::ClearFixedRealTime();
		MusicLibrary::SetFolder("");
		MusicManager::s_selFrames = 0;
		MenuFixture::TearDown();
	}

	//! The panel over a library of that many songs.
	MusicManager& Open(int songs, int frames = 2205)
	{
		WriteMusicFolder(mMusic, songs, 3, 2, frames);
		mPanel = std::make_unique<MusicManager>();
		return *mPanel;
	}

	//! One frame: input, the title bar (which updates the panel), the panel's drawing.
	void PanelFrame()
	{
		mInput->Update();
		TouchPad::Update();
		mTitleBar->Update();
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		mPanel->Paint();
		driver->endScene();
	}

	void Down(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		PanelFrame();
	}

	void Up()
	{
		Touch().ReleaseButton(0);
		PanelFrame();
	}

	void TapAt(int x, int y)
	{
		Down(x, y);
		Up();
	}

	void TapButton(int b)
	{
		const MusicManager::HitRect& r = mPanel->m_rects[b];
		TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
	}

	void SetNow(unsigned ms) { UniqueTimer::SetFixedRealTime(ms); }

	std::wstring Title() const { return mPanel->m_pPlayer->m_szTitle; }

	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
	static Rgba Colour(irr::u32 c) { return Rgba((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255); }

	std::filesystem::path mMusic;
	std::unique_ptr<MusicManager> mPanel;
};

TEST_F(MusicPanel, StartsClosedAndLaysItsButtonsOutFromTheAnchor)
{
	MusicManager& panel = Open(3);
	EXPECT_TRUE(panel.IsEnabled());
	EXPECT_EQ(MusicManager::MUSIC_PANEL_CLOSED, panel.m_nState);
	EXPECT_EQ(3, panel.m_nGroupCount);
	EXPECT_EQ(L"Songs", Title());
	EXPECT_EQ(3, panel.m_pPlayer->m_nMainQueryType);
	struct Expect
	{
		int button, left, top, frameW, frameH;
	} expect[] = {{0, 663, -2, 52, 30}, {1, 70, 0, 64, 44}, {2, 172, 19, 28, 28}, {3, 245, 19, 28, 28},
		{4, 317, 19, 28, 28}, {5, 71, 90, 120, 50}, {6, 71, 180, 120, 50}, {7, 71, 270, 120, 50},
		{8, 95, 370, 90, 40}};
	for (const Expect& e : expect)
	{
		const MusicManager::HitRect& r = panel.m_rects[e.button];
		EXPECT_EQ(e.left, r.left) << e.button;
		EXPECT_EQ(e.top, r.top) << e.button;
		EXPECT_EQ(e.frameW * 3 / 2, r.right - r.left) << e.button;
		EXPECT_EQ(e.frameH * 3 / 2, r.bottom - r.top) << e.button;
	}
	EXPECT_EQ(724, panel.m_rects[9].left);
	EXPECT_EQ(766, panel.m_rects[9].right);
	// In a mode's in-game menu the panel hangs lower; the list page's buttons stay.
	panel.SetArchor(70, 28);
	EXPECT_EQ(245, panel.m_rects[3].left);
	EXPECT_EQ(47, panel.m_rects[3].top);
	EXPECT_EQ(90, panel.m_rects[5].top);
	// The time-over of a play closes it.
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	EXPECT_FALSE(CSongListView::Strip()->IsHidden());
	EXPECT_EQ(0, panel.ChangeState(MusicManager::MUSIC_PANEL_CLOSED));
	EXPECT_TRUE(CSongListView::Strip()->IsHidden());
	EXPECT_TRUE(CSongListView::ListArea()->IsHidden());
}

TEST_F(MusicPanel, SlidesInAndOutFasterAsItGoes)
{
	MusicManager& panel = Open(1);
	GameHelper::m_stateLapse = 1000;
	TapButton(MusicManager::MUSIC_BTN_TRIGGER);
	ASSERT_EQ(MusicManager::MUSIC_PANEL_OPENING, panel.m_nState);
	EXPECT_EQ(-527.0f, panel.m_fSlide);
	// Each frame adds the time since the slide began, times 0.05: 5, 10, 15 ... px.
	GameHelper::m_stateLapse = 1100;
	panel.Update();
	EXPECT_FLOAT_EQ(-522.0f, panel.m_fSlide);
	EXPECT_FLOAT_EQ(-522.0f / 527.0f * 60.0f + 60.0f, mTitleBar->m_fXOffset);
	GameHelper::m_stateLapse = 1200;
	panel.Update();
	EXPECT_FLOAT_EQ(-512.0f, panel.m_fSlide);
	// 5 x 14 x 15 / 2 = 525 is not yet past 527; the fifteenth step is.
	for (int k = 3; k <= 14; ++k)
	{
		GameHelper::m_stateLapse = 1000 + 100 * k;
		panel.Update();
		ASSERT_EQ(MusicManager::MUSIC_PANEL_OPENING, panel.m_nState) << k;
	}
	GameHelper::m_stateLapse = 2500;
	panel.Update();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	EXPECT_EQ(0.0f, panel.m_fSlide);
	EXPECT_EQ(60.0f, mTitleBar->m_fXOffset);

	// Closing: 3 x 18 x 19 / 2 = 513, 3 x 19 x 20 / 2 = 570.
	GameHelper::m_stateLapse = 5000;
	TapButton(MusicManager::MUSIC_BTN_TRIGGER);
	ASSERT_EQ(MusicManager::MUSIC_PANEL_CLOSING, panel.m_nState);
	for (int k = 1; k <= 18; ++k)
	{
		GameHelper::m_stateLapse = 5000 + 100 * k;
		panel.Update();
		ASSERT_EQ(MusicManager::MUSIC_PANEL_CLOSING, panel.m_nState) << k;
	}
	EXPECT_FLOAT_EQ(-513.0f, panel.m_fSlide);
	GameHelper::m_stateLapse = 6900;
	panel.Update();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_CLOSED, panel.m_nState);
	EXPECT_EQ(0.0f, mTitleBar->m_fXOffset);
}

TEST_F(MusicPanel, ThePlayPanelClosesEightSecondsAfterItsLastButton)
{
	MusicManager& panel = Open(2);
	SetNow(50000);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	SetNow(58000);
	PanelFrame();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	SetNow(55000);
	TapButton(MusicManager::MUSIC_BTN_NEXT);
	SetNow(63000);
	PanelFrame();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	SetNow(63001);
	PanelFrame();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_CLOSING, panel.m_nState);
}

TEST_F(MusicPanel, TheTopListsAndBackThroughAnOpenedGroup)
{
	MusicManager& panel = Open(7);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	TapButton(MusicManager::MUSIC_BTN_LIBRARY);
	ASSERT_EQ(MusicManager::MUSIC_PANEL_LIST, panel.m_nState);
	EXPECT_FALSE(mTitleBar->m_bEnabled);
	EXPECT_FALSE(CSongListView::ListArea()->IsHidden());

	struct Top
	{
		int button, query;
		const wchar_t* title;
		int parent, groups;
		bool songs;
	} tops[] = {{5, 1, L"PlayLists", 1, 2, false}, {6, 2, L"Artists", 2, 3, false}, {7, 3, L"Songs", 0, 7, true}};
	for (const Top& t : tops)
	{
		TapButton(t.button);
		EXPECT_EQ(t.query, panel.m_pPlayer->m_nMainQueryType) << t.button;
		EXPECT_EQ(t.title, Title());
		EXPECT_EQ(t.parent, panel.m_nParentList);
		EXPECT_EQ(t.groups, panel.m_nGroupCount);
		EXPECT_EQ(t.songs, panel.m_bSongList);
		EXPECT_EQ(-1, panel.m_nSelected);
	}

	// The artists; the second one opened with the row button.
	TapButton(MusicManager::MUSIC_BTN_ARTISTS);
	SetNow(20000);
	TapAt(400, SONGLIST_OFFSET_Y + SONGLIST_GAP_Y + 20);
	ASSERT_EQ(1, panel.m_nSelected);
	EXPECT_EQ(SONGLIST_OFFSET_Y + SONGLIST_GAP_Y, panel.m_rects[9].top);
	TapAt(740, SONGLIST_OFFSET_Y + SONGLIST_GAP_Y + 20);
	SetNow(20301);
	PanelFrame();
	EXPECT_TRUE(panel.m_bSongList);
	EXPECT_EQ(L"Artist 1", Title());
	EXPECT_EQ(1, panel.m_pPlayer->m_nSelectedGroup);
	EXPECT_EQ(2, panel.m_nGroupCount);
	EXPECT_EQ(-1, panel.m_nSelected);
	PanelFrame();
	EXPECT_EQ(u"1. Artist 1 - Song 05", CSongListView::Row(0)->Text());
	EXPECT_EQ(u"2. Artist 1 - Song 02", CSongListView::Row(1)->Text());

	// Back: the artists again; Back once more: the play panel.
	TapButton(MusicManager::MUSIC_BTN_BACK);
	EXPECT_EQ(MusicManager::MUSIC_PANEL_LIST, panel.m_nState);
	EXPECT_EQ(L"Artists", Title());
	EXPECT_FALSE(panel.m_bSongList);
	EXPECT_EQ(3, panel.m_nGroupCount);
	EXPECT_EQ(-1, panel.m_pPlayer->m_nSelectedGroup);
	EXPECT_EQ(-1, mTitleBar->m_nReleasedButton);
	TapButton(MusicManager::MUSIC_BTN_BACK);
	EXPECT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	EXPECT_TRUE(mTitleBar->m_bEnabled);
	EXPECT_TRUE(CSongListView::ListArea()->IsHidden());
	EXPECT_FALSE(CSongListView::Strip()->IsHidden());
}

TEST_F(MusicPanel, ARowActsThreeHundredMillisecondsAfterItsButtonWasLastHeld)
{
	MusicManager& panel = Open(4);
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	SetNow(1000);
	TapAt(400, SONGLIST_OFFSET_Y + 10);
	ASSERT_EQ(0, panel.m_nSelected);
	Down(740, SONGLIST_OFFSET_Y + 10);
	SetNow(1200);
	PanelFrame();
	EXPECT_EQ(1200u, MusicManager::s_selFrames);
	SetNow(1250);
	Up();
	SetNow(1500);
	PanelFrame();
	EXPECT_EQ(MusicManager::MUSIC_PANEL_LIST, panel.m_nState);
	SetNow(1501);
	PanelFrame();
	EXPECT_EQ(0u, MusicManager::s_selFrames);
	EXPECT_EQ(MusicManager::MUSIC_PANEL_PLAY, panel.m_nState);
	EXPECT_TRUE(panel.m_pPlayer->m_bPlaying);
	EXPECT_FALSE(panel.m_bFirstPlay);
	wchar_t name[MP_NAME_MAX + 1];
	panel.m_pPlayer->GetCurrentPlayingName(name);
	EXPECT_EQ(L"Artist 0 - Song 01", std::wstring(name));
	panel.m_pPlayer->Stop();
}

TEST_F(MusicPanel, TheListFollowsTheFingerGlidesAndEasesBack)
{
	MusicManager& panel = Open(30);
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	// Row = (12 + y - position - 80) / 48.
	Down(400, 181);
	EXPECT_EQ(2, panel.m_nSelected);
	Up();
	panel.m_nListPos = panel.m_nListTarget = -96;
	Down(400, 181);
	EXPECT_EQ(4, panel.m_nSelected);
	EXPECT_EQ(-96, panel.m_nListPos);
	Up();

	// A drag of 30 px up: 20 px a frame while the finger stays.
	panel.m_nListPos = panel.m_nListTarget = 0;
	Down(400, 300);
	Touch().m_cursorY = 270;
	for (int pos : {-20, -40, -60})
	{
		PanelFrame();
		EXPECT_EQ(pos, panel.m_nListPos);
	}
	// Let go: the speed falls to 19/20 of itself each frame.
	Up();
	EXPECT_EQ(-79, panel.m_nListPos);
	PanelFrame();
	EXPECT_EQ(-97, panel.m_nListPos);
	PanelFrame();
	EXPECT_EQ(-114, panel.m_nListPos);
	for (int i = 0; i < 200; ++i)
		PanelFrame();
	EXPECT_EQ(0, panel.m_nListSpeed);
	EXPECT_EQ(panel.m_nListTarget, panel.m_nListPos);
	EXPECT_LT(panel.m_nListPos, -114);
}

TEST_F(MusicPanel, AShortListCannotStayScrolled)
{
	MusicManager& panel = Open(8);
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	Down(400, 300);
	Touch().m_cursorY = 270;
	PanelFrame();
	PanelFrame();
	EXPECT_EQ(-40, panel.m_nListPos);
	// 30 % of the way back each frame.
	Up();
	EXPECT_EQ(-28, panel.m_nListPos);
	PanelFrame();
	EXPECT_EQ(-19, panel.m_nListPos);
	for (int i = 0; i < 30; ++i)
		PanelFrame();
	EXPECT_EQ(0, panel.m_nListPos);
}

TEST_F(MusicPanel, PlayPauseNextAndPreviousWorkTheQueueAndNameTheSong)
{
	MusicManager& panel = Open(3, 22050);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	TapButton(MusicManager::MUSIC_BTN_PLAYPAUSE);
	EXPECT_TRUE(panel.m_pPlayer->m_bPlaying);
	EXPECT_FALSE(panel.m_bFirstPlay);
	PanelFrame();
	EXPECT_EQ(u"Artist 0 - Song 01", CSongListView::MiniLabel()->Text());
	TapButton(MusicManager::MUSIC_BTN_NEXT);
	EXPECT_EQ(u"Artist 1 - Song 02", CSongListView::MiniLabel()->Text());
	TapButton(MusicManager::MUSIC_BTN_PREV);
	EXPECT_EQ(u"Artist 0 - Song 01", CSongListView::MiniLabel()->Text());
	TapButton(MusicManager::MUSIC_BTN_PLAYPAUSE);
	EXPECT_FALSE(panel.m_pPlayer->m_bPlaying);
	TapButton(MusicManager::MUSIC_BTN_PLAYPAUSE);
	EXPECT_TRUE(panel.m_pPlayer->m_bPlaying);
	EXPECT_EQ(u"Artist 0 - Song 01", CSongListView::MiniLabel()->Text());
	panel.m_pPlayer->Stop();
}

TEST_F(MusicPanel, AnEmptyLibraryOffersNothingToPlayOrChoose)
{
	MusicManager& panel = Open(0);
	EXPECT_EQ(0, panel.m_nGroupCount);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	for (int b : {MusicManager::MUSIC_BTN_PLAYPAUSE, MusicManager::MUSIC_BTN_NEXT, MusicManager::MUSIC_BTN_PREV})
		TapButton(b);
	EXPECT_FALSE(panel.m_pPlayer->m_bPlaying);
	EXPECT_TRUE(panel.m_bFirstPlay);
	EXPECT_EQ(u"", CSongListView::MiniLabel()->Text());

	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	CSongListView::Row(3)->SetText(u"stale");
	TapAt(400, 181);
	EXPECT_EQ(-1, panel.m_nSelected);
	for (int i = 0; i < 10; ++i)
		EXPECT_EQ(u"", CSongListView::Row(i)->Text()) << i;
}

TEST_F(MusicPanel, ThePanelIsDrawnAtItsAnchorWithPauseWhilePlaying)
{
	MusicManager& panel = Open(2, 22050);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	PanelFrame();
	EXPECT_EQ(Colour(kPlay), Design(245 + 6, 19 + 6));
	EXPECT_EQ(Colour(kStyleColour[0]), Design(70 + 6, 6));
	EXPECT_EQ(Colour(kStyleColour[0]), Design(663 + 6, 4));
	TapButton(MusicManager::MUSIC_BTN_PLAYPAUSE);
	PanelFrame();
	EXPECT_EQ(Colour(kPause), Design(245 + 6, 19 + 6));
	panel.m_pPlayer->Stop();

	// In the in-game menu, 28 px lower.
	panel.SetArchor(70, 28);
	PanelFrame();
	EXPECT_EQ(Colour(kPlay), Design(245 + 6, 47 + 6));
	EXPECT_EQ(Colour(kStyleColour[0]), Design(70 + 6, 28 + 6));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(70 + 6, 12));
}

TEST_F(MusicPanel, AMinigamePlayShowsTheBarWithThePanelOnceItsCountdownIsOver)
{
	Open(2);
	MiniGameNotFound game;
	MiniGamePlaying playing;
	playing.m_pMiniGame = &game;
	struct Case { int phase; bool shown; };
	for (const Case c : {Case{MiniGamePlaying::PHASE_COUNTDOWN, false}, Case{MiniGamePlaying::PHASE_CREATE, true},
			 Case{MiniGamePlaying::PHASE_ANSWER, true}})
	{
		SCOPED_TRACE(c.phase);
		playing.m_nPhase = c.phase;
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		playing.Paint();
		driver->endScene();
		// The trigger button at (70 + 593, -2).
		EXPECT_EQ(c.shown ? Colour(kStyleColour[0]) : Rgba(0, 0, 0, 255), Design(663 + 6, 4));
	}
	playing.m_pMiniGame = nullptr;
}

TEST_F(MusicPanel, EachColourStyleShowsItsOwnTitleBarImage)
{
	MusicManager& panel = Open(1);
	for (int s : {1, 2, 3, 4, 5, 0})
	{
		panel.ChangeStyle(s);
		EXPECT_EQ(s, panel.m_nColorStyle);
		PanelFrame();
		EXPECT_EQ(Colour(kStyleColour[s]), Design(663 + 6, 4)) << s;
	}
	// Outside 0 to 5 the loaded style stays.
	panel.ChangeStyle(3);
	for (int s : {-1, 6, 99})
	{
		panel.ChangeStyle(s);
		EXPECT_EQ(3, panel.m_nColorStyle);
	}
	PanelFrame();
	EXPECT_EQ(Colour(kStyleColour[3]), Design(663 + 6, 4));
}

TEST_F(MusicPanel, TheListPageIsClippedToItsListArea)
{
	MusicManager& panel = Open(12);
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	// Row 2 lies inside: its highlight and row button show.
	TapAt(400, 181);
	ASSERT_EQ(2, panel.m_nSelected);
	PanelFrame();
	EXPECT_EQ(Colour(kRow), Design(400, 200));
	EXPECT_EQ(Colour(kBlue), Design(740, 200));
	EXPECT_EQ(Colour(kGrey), Design(71 + 6, 270 + 6));
	// Scrolled 20 px up, row 8 (444 to 492) reaches past the area's bottom (310 screen
	// px, 465 here): cut there.
	panel.m_nListPos = panel.m_nListTarget = -20;
	TapAt(400, 440);
	ASSERT_EQ(8, panel.m_nSelected);
	PanelFrame();
	EXPECT_EQ(Colour(kRow), Design(400, 455));
	EXPECT_EQ(Colour(kPage), Design(400, 475));
	EXPECT_EQ(Colour(kPage), Design(740, 475));
	EXPECT_EQ(Colour(kPage), Design(400, 200));
	panel.m_nListPos = panel.m_nListTarget = 0;
	PanelFrame();
	// At the list's top: entries 0 to 8 on the first nine rows, the tenth empty.
	EXPECT_EQ(u"1. Artist 0 - Song 01", CSongListView::Row(0)->Text());
	EXPECT_EQ(u"9. Artist 2 - Song 09", CSongListView::Row(8)->Text());
	EXPECT_EQ(u"", CSongListView::Row(9)->Text());
}

TEST_F(MusicPanel, TheNativeViewsStandOverTheListAreaAndTheNameBox)
{
	Overlay overlay;
	CSongListView::SetOverlay(&overlay);
	MusicManager& panel = Open(3, 22050);
	CSongListView::SetOverlay(nullptr);
	// Hidden, they are not in the overlay; each joins it while it shows.
	EXPECT_TRUE(overlay.Subviews().empty());
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	ASSERT_EQ(1u, overlay.Subviews().size());
	EXPECT_EQ(CSongListView::ListArea(), overlay.Subviews()[0]);
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	ASSERT_EQ(1u, overlay.Subviews().size());
	EXPECT_EQ(CSongListView::Strip(), overlay.Subviews()[0]);
	panel.ChangeState(MusicManager::MUSIC_PANEL_CLOSED);
	EXPECT_TRUE(overlay.Subviews().empty());
	for (const bool iphone : {true, false})
	{
		SCOPED_TRACE(iphone ? "g_bIphone" : "other side");
		const LandscapeSide side = iphone ? LandscapeSide::HomeLeft : LandscapeSide::HomeRight;
		if (g_bIphone != iphone)
		{
			g_bIphone = iphone;
			panel.ChangeOrientation();
		}
		const Overlay::Placement list = Overlay::Place(*CSongListView::ListArea(), side);
		EXPECT_EQ(140, list.x);
		EXPECT_EQ(48, list.y);
		EXPECT_EQ(298, list.width);
		EXPECT_EQ(262, list.height);
		EXPECT_EQ(0, list.quarterTurns);
	}
	g_bIphone = true;
	panel.ChangeOrientation();

	// The rows are 18 px labels 32 px apart, the first 10 px down; scrolled, they move.
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	PanelFrame();
	EXPECT_EQ(19.0f, CSongListView::Row(0)->CenterY());
	EXPECT_EQ(51.0f, CSongListView::Row(1)->CenterY());
	panel.m_pListView->UpdateOffY(-15);
	EXPECT_EQ(4.0f, CSongListView::Row(0)->CenterY());
	OverlayCanvas canvas(298, 262);
	CSongListView::ListArea()->Paint(canvas);
	int top = -1, bottom = -1;
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
			if (canvas.At(x, y).a > 128)
			{
				if (top < 0)
					top = y;
				bottom = y;
			}
	// Row 0 (centred 4 px down) is cut at the top edge; row 2, the last song, ends within
	// its 18 px around 68.
	EXPECT_EQ(0, top);
	EXPECT_LE(bottom, 68 + 9);
	EXPECT_GT(bottom, 68 - 9);

	// The strip follows the name box and shows the song playing.
	panel.ChangeState(MusicManager::MUSIC_PANEL_PLAY);
	TapButton(MusicManager::MUSIC_BTN_PLAYPAUSE);
	PanelFrame();
	const Overlay::Placement strip = Overlay::Place(*CSongListView::Strip(), LandscapeSide::HomeLeft);
	EXPECT_EQ(138, strip.width);
	EXPECT_EQ(14, strip.height);
	// Centred between the box's inner edges, 187 and 399 design px (80 and 221 points), 3
	// points left of their middle; its top at the box's middle, 10 design px (6 points), + 1.
	EXPECT_EQ(147 - 69, strip.x);
	EXPECT_EQ(0, strip.y);
	EXPECT_EQ(u"Artist 0 - Song 01", CSongListView::MiniLabel()->Text());
	panel.m_pPlayer->Stop();
	mPanel.reset();
	EXPECT_TRUE(overlay.Subviews().empty());
}

// A row's label is as tall as its font's size, so a line of that font reaches past it; the
// list area shows what of the row's text lies within its bounds: the underscore of
// "ton_a.ogg", drawn below the baseline, stands between "ton" and "a".
TEST_F(MusicPanel, ARowsUnderscoreShowsBelowItsName)
{
	MusicManager& panel = Open(3);
	panel.ChangeState(MusicManager::MUSIC_PANEL_LIST);
	PanelFrame();
	panel.m_pListView->SetText(0, L"ton_a.ogg");
	OverlayFont& font = OverlayFont::Shared();
	ASSERT_TRUE(font.Ready());
	const int from = font.Measure(U"ton", 18), to = font.Measure(U"ton_", 18);
	ASSERT_GT(to - from, 6);
	OverlayCanvas canvas(298, 262);
	CSongListView::ListArea()->Paint(canvas);
	// The first row: 18 px from 10 down, the next one 32 px lower. Its letters: the rows of
	// "ton"'s ink, which ends on the baseline.
	const int rowEnd = 10 + 32;
	int lettersBottom = -1;
	for (int y = 0; y < rowEnd; ++y)
		for (int x = 0; x < from; ++x)
			if (canvas.At(x, y).a > 128)
				lettersBottom = y;
	ASSERT_GT(lettersBottom, 0) << "no name drawn";
	int underscore = 0, top = -1;
	for (int y = 0; y < rowEnd; ++y)
		for (int x = from + 1; x < to - 1; ++x)
			if (canvas.At(x, y).a > 128)
			{
				++underscore;
				if (top < 0)
					top = y;
			}
	EXPECT_GE(underscore, to - from - 2) << "the underscore's ink";
	EXPECT_GT(top, lettersBottom) << "below the baseline";
}
