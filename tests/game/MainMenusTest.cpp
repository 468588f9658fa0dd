// The menus of the main menu's state driven by taps: the main menu's result, the bonus
// menu, the training room, the pause menu, the exercise-complete page, the help page's
// sheets and the information page.
#include "MenuFixture.h"

#include "3D/NMStageManager.h"
#include "GameMenu/MenuMain.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/MenuTrainningRoom.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/PageMenuBonus.h"
#include "GameMenu/PageTrainingExerComp.h"
#include "3D/NMAspriteSceneNode.h"
#include "FontManager.h"
#include "Lang.h"
#include "NMGame.h"
#include "PageSheets.h"
#include "IGP/IGPHosts.h"
#include "Platform/Shell.h"
#include "Platform/SocialLink.h"
#include "StandinServer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

class MainMenusRun : public MenuFixture
{
protected:
	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }

	//! The information page with its link card opened (the caller asserts the sub-state).
	PageIButton& OpenLinkCard()
	{
		PageIButton& page = OpenFromMainMenu<PageIButton>(2);
		Settle();
		Choose(1);
		for (int i = 0; i < 30 && page.m_subState == PageIButton::SUB_CARDS; ++i)
			Frame();
		return page;
	}

	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		mCoaches->m_nDefaultCoachID = 0;  // a female voice
		// The navigator's arrows and plate (frames 0 to 2 hanging from their point), the
		// exercise-complete band and banner, the information page's panel.
		std::vector<Box> arrows(34, Box{4, 4, kGrey, false});
		arrows[0] = arrows[1] = Box{44, 44, kRed, true};
		arrows[2] = Box{104, 40, kGrey, true};
		WriteSheet("menu/ui_arrow", arrows);
		WriteSheet("2d/exercise_complete", std::vector<Box>(7, Box{64, 16, kRed, false}));
		WriteSheet("menu/profiles", std::vector<Box>(20, Box{32, 32, kGrey, true}));
		for (const char* colour : {"blue", "green", "purple", "red", "yellow"})
		{
			std::filesystem::copy_file(mDir / "data/menu/ui_arrow.png", mDir / (std::string("data/menu/ui_arrow_") + colour + ".png"));
			std::filesystem::copy_file(
					mDir / "data/2d/exercise_complete.png", mDir / (std::string("data/2d/exercise_complete_") + colour + ".png"));
		}
		irr::io::IFileSystem* fs = device->getFileSystem();
		fs->addFileArchive(new DataFolderArchive(fs, (mDir / "data").string().c_str()));
	}

	UIUIcon& Unit(int i) { return *static_cast<UIUIcon*>(mMenu->m_layout.m_pUnits[i]); }

	//! The menu made and built on a fresh path at the main menu's level.
	template <class Menu>
	Menu& Open()
	{
		mPath.reset();
		mMenu.reset();
		Menu* menu = new Menu;
		mMenu.reset(menu);
		menu->CreateMenuItemSceneNode(0);
		return *menu;
	}

	//! As the main menu opens its sub-screen from its card: the card's link and index
	//! pushed, a level of the page's own.
	template <class Menu>
	Menu& OpenFromMainMenu(int card)
	{
		mPath.reset();
		mPath.push(card, false, card);
		mPath.push(0, true, 0);
		mMenu.reset();
		Menu* menu = new Menu;
		mMenu.reset(menu);
		menu->CreateMenuItemSceneNode(0);
		mTitleBar->setState(4);
		return *menu;
	}

	//! Brings item i to the front and taps it; the results until the menu rests again
	//! (the last one that was not -1).
	int Choose(int i, int limit = 60)
	{
		Settle();
		*mPath.active() = i;
		Settle();
		const irr::core::position2d<int> p = ItemAt(i);
		int result = Tap(p.X, p.Y);
		for (int k = 0; k < limit; ++k)
		{
			const int r = Frame();
			if (r != -1)
				result = r;
			if (mMenu->m_layout.m_core.state == UIDS_STABLE)
				break;
		}
		return result;
	}

	bool Delayed(int id) const
	{
		const auto& pool = mSound.DelayedPool();
		return std::any_of(pool.begin(), pool.end(), [id](const SoundPlayer::_DelayedSound& s) { return s.id == id; });
	}

	int DelayOf(int id) const
	{
		for (const SoundPlayer::_DelayedSound& s : mSound.DelayedPool())
			if (s.id == id)
				return s.delay;
		return -1;
	}
};

// ------------------------------------------------------------------ main menu

TEST_F(MainMenusRun, TheMainMenusFourthCardYieldsItsLinkAndIndex)
{
	MenuMain& menu = Open<MenuMain>();
	ASSERT_EQ(5, menu.m_layout.m_core.count);
	EXPECT_EQ(0x00030003, Choose(3));
}

// ------------------------------------------------------------------ bonus

TEST_F(MainMenusRun, BonusLockedGamesAreGreyWithTheLockAndTheBestShowsAtLeast200)
{
	Record().SetMiniGameUnlock("CrazyDrive", true);
	Record().SetMiniGameUnlock("CrazyCatch", true);
	Record().UpdateMiniGameHighestRecord("CrazyDrive", 150, 0);
	Record().UpdateMiniGameHighestRecord("CrazyCatch", 350, 0);
	PageMenuBonus& menu = OpenFromMainMenu<PageMenuBonus>(4);
	ASSERT_EQ(3, menu.m_layout.m_core.count);
	EXPECT_EQ(200, Unit(0).m_badge);
	EXPECT_EQ(350, Unit(1).m_badge);
	EXPECT_STREQ("data/minigames/crazydrive/icon.png", Unit(0).m_iconPath);
	EXPECT_EQ(UNIT_LOCKED, menu.m_layout.m_unitCores[2].flags & UNIT_LOCKED);
	EXPECT_STREQ("data/menu/og_bggrey.png", Unit(2).m_bgPath);
	EXPECT_STREQ("data/menu/icon_lock.png", Unit(2).m_iconPath);
	EXPECT_EQ(441, Unit(2).m_textId);
}

TEST_F(MainMenusRun, BonusATapOnALockedCardPlays33AndOpensNothingAnOpenOnePlays49)
{
	Record().SetMiniGameUnlock("CrazyCatch", true);
	PageMenuBonus& menu = OpenFromMainMenu<PageMenuBonus>(4);
	mSound.calls.clear();
	Choose(2);
	EXPECT_EQ(1, mSound.Count("Play 33 1"));
	EXPECT_EQ(0, mSound.Count("Play 49 1"));
	EXPECT_TRUE(menu.m_bonusGame.empty());
	mSound.calls.clear();
	const int result = Choose(1);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	EXPECT_EQ(1, result & 0xFF);
	EXPECT_EQ("CrazyCatch", menu.m_bonusGame);
	EXPECT_EQ(2, menu.m_bonusCode);
	EXPECT_EQ("CrazyCatch", menu.m_launch.name);
	EXPECT_EQ(0, menu.m_launch.value);
}

TEST_F(MainMenusRun, BonusBackGivesANegativeResultRecordsNothingAndCanBackOnce)
{
	PageMenuBonus& menu = OpenFromMainMenu<PageMenuBonus>(4);
	Settle();
	Back();
	int result = 0;
	for (int i = 0; i < 60 && result >= 0; ++i)
	{
		const int r = Frame();
		if (r != -1)
			result = r;
	}
	EXPECT_LT(result, 0);
	EXPECT_EQ(0xFFFF, (unsigned(result) >> 16) & 0xFFFF);
	EXPECT_TRUE(menu.m_bonusGame.empty());
	EXPECT_EQ(0, menu.m_bonusCode);
	bool back = false;
	for (int i = 0; i < 60 && !back; ++i)
	{
		back = menu.CanBack();
		if (!back)
			Frame();
	}
	EXPECT_TRUE(back);
	EXPECT_FALSE(menu.CanBack());
}

// ------------------------------------------------------------------ training room

TEST_F(MainMenusRun, TrainingRoomBrainVisualAMinigameNormal)
{
	// The first Visual minigame open, with a best of 599 on easy and 650 on hard.
	mLists->SetGameList("Brain");
	const std::string game = mLists->GetMiniGame(3, 0u);
	ASSERT_FALSE(game.empty());
	Record().SetMiniGameUnlock(game, true);
	Record().UpdateMiniGameHighestRecord(game, 599, 0);
	Record().UpdateMiniGameHighestRecord(game, 650, 2);
	MenuTrainningRoom& menu = OpenFromMainMenu<MenuTrainningRoom>(1);
	EXPECT_EQ(MenuTrainningRoom::FRAME_CHOICE, menu.m_frame);
	ASSERT_EQ(2, menu.m_layout.m_core.count);

	mSound.calls.clear();
	Choose(0);
	for (int k = 0; k < 60 && menu.m_frame != MenuTrainningRoom::FRAME_CATEGORIES; ++k)
		Frame();
	ASSERT_EQ(MenuTrainningRoom::FRAME_CATEGORIES, menu.m_frame);
	EXPECT_EQ(1, mSound.Count("Play 76 1"));
	EXPECT_EQ(6, menu.m_gameMode);

	Choose(3);
	for (int k = 0; k < 60 && menu.m_frame != MenuTrainningRoom::FRAME_MINIGAMES; ++k)
		Frame();
	ASSERT_EQ(MenuTrainningRoom::FRAME_MINIGAMES, menu.m_frame);
	EXPECT_EQ(1, mSound.Count("Play 80 1"));

	Choose(0);
	for (int k = 0; k < 60 && menu.m_frame != MenuTrainningRoom::FRAME_LEVELS; ++k)
		Frame();
	ASSERT_EQ(MenuTrainningRoom::FRAME_LEVELS, menu.m_frame);
	EXPECT_EQ(1, mSound.Count("Play 78 1"));
	EXPECT_EQ(600, Unit(0).m_badge);
	EXPECT_EQ(600, Unit(1).m_badge);
	EXPECT_EQ(650, Unit(2).m_badge);

	// Back to the minigames and forward again: no voice on the way back.
	Settle();
	Back();
	for (int k = 0; k < 60 && menu.m_frame != MenuTrainningRoom::FRAME_MINIGAMES; ++k)
		Frame();
	ASSERT_EQ(MenuTrainningRoom::FRAME_MINIGAMES, menu.m_frame);
	EXPECT_EQ(1, mSound.Count("Play 80 1"));
	EXPECT_EQ(1, mSound.Count("Play 78 1"));
	Choose(0);
	for (int k = 0; k < 60 && menu.m_frame != MenuTrainningRoom::FRAME_LEVELS; ++k)
		Frame();
	EXPECT_EQ(2, mSound.Count("Play 78 1"));

	Choose(1);
	EXPECT_EQ(game, menu.m_miniGameName);
	EXPECT_EQ(1, menu.m_level);
	EXPECT_EQ(6, menu.m_gameMode);
	ASSERT_TRUE(Delayed(142));
	EXPECT_EQ(500, DelayOf(142));
}

// ------------------------------------------------------------------ pause

TEST_F(MainMenusRun, PauseIconsFollowTheTextIdsAndStyleFiveIsAutumn)
{
	// The autumn stage's style, held by the game.
	NMGame* game = new NMGame;
	UniqueTimer::SetGameClock(mClock.get());
	game->m_nSceneStyle = 5;
	root->m_pGame = game;
	NMStageManager* stage = new NMStageManager;
	mMenu.reset();
	MenuPause* menu = new MenuPause;
	mMenu.reset(menu);
	const int ids[7] = {150, 151, 152, 153, 154, 28, 155};
	menu->Init(7, ids);
	menu->CreateMenuItemSceneNode(0);
	const char* const icons[7] = {"data/menu/icon_resume.png", "data/menu/icon_restart.png", "data/menu/icon_options.png",
		"data/menu/icon_tutorial.png", "data/menu/icon_change_game.png", "data/menu/icon_help.png",
		"data/menu/icon_main_menu.png"};
	for (int i = 0; i < 7; ++i)
	{
		EXPECT_STREQ(icons[i], Unit(i).m_iconPath) << i;
		EXPECT_STREQ("data/menu/bgautumn.png", Unit(i).m_bgPath) << i;
	}
	EXPECT_EQ(0, MenuPause::IconEntry(999));
	mSound.calls.clear();
	for (int i = 0; i < 5; ++i)
		Frame();
	EXPECT_EQ(1, mSound.Count("Play 153 -1"));
	// Made again, as each pause does: the pictures are copied anew.
	menu->CreateMenuItemSceneNode(0);
	EXPECT_STREQ("data/menu/bgautumn.png", menu->m_itemBgTex[0]);
	mMenu.reset();
	delete stage;
	root->m_pGame = nullptr;
	delete game;
	UniqueTimer::SetGameClock(mClock.get());
}

// ------------------------------------------------------------------ exercise complete

TEST_F(MainMenusRun, ExerciseCompleteAt33MsArrivesIn25UpdatesThenCountsDown)
{
	const int lang = LangMgr::s_idLang;
	LangMgr::s_idLang = LangMgr::LANG_EN;
	mMenu.reset();
	PageTrainingExerComp* page = new PageTrainingExerComp;
	mMenu.reset(page);
	page->CreateMenuItemSceneNode(0);
	// Every frame 33 ms: the first moves 9 pixels, the others 9.9, truncated.
	const auto next = [this]() {
		device->getTimer()->setTime(device->getTimer()->getTime() + 33);
		mClock->Tick();
	};
	for (int i = 1; i <= 24; ++i)
	{
		EXPECT_EQ(1400, page->Update()) << i;
		ASSERT_EQ(0, mSound.Count("Play 54 1")) << i;
		next();
	}
	EXPECT_EQ(1400, page->Update());
	EXPECT_EQ(1, mSound.Count("Play 54 1"));
	next();
	EXPECT_EQ(1367, page->Update());
	mMenu.reset();
	LangMgr::s_idLang = lang;
}

// ------------------------------------------------------------------ help

TEST_F(MainMenusRun, HelpSheetsInTurnsOfTheCategoriesThenStressAndBonus)
{
	PageHelp& help = Open<PageHelp>();
	ASSERT_EQ(39u, help.m_names.size());
	const char* const first[5] = {"PushOver", "MathLogic", "StressBus", "AnimalCounter", "Triangles"};
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(first[i], help.m_names[i + 1]) << i;
	EXPECT_EQ("CrazyNinja", help.m_names[38]);
	EXPECT_EQ("data/minigames/pushover/help.png", help.m_pictures[1]);
}

TEST_F(MainMenusRun, HelpCounterAndTheLeftArrowWrapToTheLastSheet)
{
	FontManager fonts;
	PageHelp& help = Open<PageHelp>();
	UIUNavigator* nav = static_cast<UIUNavigator*>(help.m_layout.m_pUnits[UILayout::NAVIGATOR_UNIT]);
	ASSERT_NE(nullptr, nav);
	Settle();
	EXPECT_EQ(0, help.GetSheet());
	EXPECT_EQ(L"1 / 38", nav->GetCaption());
	// The left arrow's picking box, where it shows.
	UILayout& layout = help.m_layout;
	nav->m_left->updateAbsolutePosition();
	const irr::core::vector3df centre = nav->m_left->getTransformedBoundingBox().getCenter();
	const irr::core::position2d<irr::s32> p = layout.m_core.smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
			centre, layout.m_core.smgr->getActiveCamera());
	Tap(p.X * 720 / 480 + 67, p.Y * 720 / 480);
	Settle();
	EXPECT_EQ(37, help.GetSheet());
	EXPECT_EQ("CrazyNinja", help.m_names[help.GetSheet() + 1]);
	EXPECT_EQ(L"38 / 38", nav->GetCaption());
	mMenu.reset();
}

// ------------------------------------------------------------------ information

TEST_F(MainMenusRun, InformationBackGivesZeroAndTheMainMenusButtons)
{
	// As the main menu opens it over its card 2.
	PageIButton& page = OpenFromMainMenu<PageIButton>(2);
	ASSERT_EQ(3, page.m_layout.m_core.count);
	Settle();
	const PageTB::Button& b = mTitleBar->m_buttons[0];
	EXPECT_EQ(0, Tap(b.cx, b.cy));
	EXPECT_EQ(480, mTitleBar->m_nButtonMask);
}

TEST_F(MainMenusRun, InformationTheLinkCardFailsAndBackReturnsToTheCards)
{
	PageIButton& page = OpenLinkCard();
	ASSERT_EQ(PageIButton::SUB_LINK, page.m_subState);
	const int length = mPath.getLength();
	Frame();
	Back();
	for (int i = 0; i < 10 && page.m_subState != PageIButton::SUB_CARDS; ++i)
		Frame();
	EXPECT_EQ(PageIButton::SUB_CARDS, page.m_subState);
	EXPECT_EQ(length - 1, mPath.getLength());
}

TEST_F(MainMenusRun, InformationTheLinkCardShowsTheWaitBoardsSpinnerAndStaysOnAFailure)
{
	std::string error;
	ASSERT_TRUE(pagesheets::Write(mDir / "data", "2d/circular_small", {{40, 40, kBlue}}, {{{0, 1}}}, error)) << error;
	PageIButton& page = OpenLinkCard();
	ASSERT_EQ(PageIButton::SUB_LINK, page.m_subState);
	WaitTwitter();
	EXPECT_TRUE(IsTwitterIndicatorShown());
	Frame();
	ASSERT_NE(nullptr, page.m_spinner);
	// The spinner at (400, 220) of the design space, whatever the request's end.
	const Rgba at = ReadPixel(225 * 2 / 3, (405 - 67) * 2 / 3);
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 0xFF), at);
}

TEST_F(MainMenusRun, InformationTheLinkCardShowsTheFailureWhenTheServiceNeverAnswers)
{
	// A redirect service that takes the request and never answers: after 13 s of the
	// game's clock the request has failed and the page shows its failure panel, however
	// little real time the frames took.
	StandinServer server;
	std::string error;
	ASSERT_TRUE(server.Start(0, error)) << error;
	StandinServer::Reply never;
	never.never = true;
	server.SetPathReply("/redir/", never);
	const std::string at = "127.0.0.1:" + std::to_string(server.Port());
	const std::string hosts = "Catalogue: " + at + "\nRedirect: " + at + "\nHost header: 127.0.0.1\nProbe: " + at + "\n";
	std::filesystem::create_directories(mDir / "data");
	std::ofstream(mDir / "data" / IGPHosts::FileName()) << hosts;
	ASSERT_TRUE(SetAppPath(mDir.c_str()));
	const bool saved = s_bTwitterOK;
	s_bTwitterOK = false;
	ASSERT_TRUE(pagesheets::Write(mDir / "data", "2d/circular_small", {{40, 40, kBlue}}, {{{0, 1}}}, error)) << error;
	PageIButton& page = OpenLinkCard();
	ASSERT_EQ(PageIButton::SUB_LINK, page.m_subState);
	ASSERT_TRUE(IsTwitterBusy());
	ASSERT_TRUE(s_bTwitterOK);
	int frames = 0;
	while (frames < 500 && s_bTwitterOK)
	{
		Frame();
		++frames;
	}
	// 13 s are 394 frames of 33 ms, counted from the press that opened the card, a few
	// dozen frames before its sub-state shows (the transfer's own limit of 13 real seconds
	// can only end it sooner).
	EXPECT_GT(frames, 0);
	EXPECT_LE(frames, 394);
	EXPECT_FALSE(s_bTwitterOK);
	// The answer that never came is dropped when the service goes away.
	server.Stop();
	WaitTwitter();
	EXPECT_FALSE(s_bTwitterOK);
	EXPECT_EQ("", LastTwitterOpened());
	appPath[0] = '\0';
	IGPHosts::Current() = IGPHosts();
	s_bTwitterOK = saved;
}

TEST_F(MainMenusRun, InformationTheLinkIsNotAskedForAgainAfterASuccess)
{
	const bool saved = s_bTwitterOK;
	// A request that succeeded earlier leaves the flag set.
	s_bTwitterOK = true;
	PageIButton& page = OpenLinkCard();
	ASSERT_EQ(PageIButton::SUB_LINK, page.m_subState);
	EXPECT_FALSE(IsTwitterBusy());
	WaitTwitter();
	// No request ran, so none could fail and clear it.
	EXPECT_TRUE(s_bTwitterOK);
	s_bTwitterOK = saved;
}
