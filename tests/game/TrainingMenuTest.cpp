// The brain- and stress-training menus driven by taps as their modes open them: pages
// and their items, marks, voices, the locked minigame, the records under the levels,
// the choice and its music, and back from the first page.
#include "MenuFixture.h"

#include "GameMenu/MenuBrainTrainning.h"
#include "GameMenu/MenuStressTraining.h"

#include <algorithm>

// Opens the two training menus on a player's record and taps through their pages, checking what
// each page shows, which sounds it asks for and where the menu path stands. A test first sets up
// the record, then opens a menu, since the marks, locks and scores come from that record. Choose
// goes forward by one page or to the final choice, and Back returns. The recorded sound calls add
// up over a test, so they are cleared before a step whose sounds are counted on their own.
class TrainingMenuRun : public MenuFixture
{
protected:
	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }

	void SetUp() override
	{
		MenuFixture::SetUp();
		// A fatal failure in the base SetUp only returns from that function, so it is checked here
		// before the coaches are used.
		if (!HasFatalFailure())
			mCoaches->m_nDefaultCoachID = 0;  // a female voice
	}

	//! As the modes open the menu from item 4 of their pause menu, on page cursor.
	template <class Menu>
	Menu& Open(int cursor = 0)
	{
		return OpenFromPause<Menu>(4, cursor, 4);
	}

	// The cast is unchecked: i must be an item of the page now shown, and that item an icon unit.
	UIUIcon& Unit(int i) { return *static_cast<UIUIcon*>(mMenu->m_layout.m_pUnits[i]); }

	//! Brings item i to the front and taps it; then the frames until the menu has built its
	//! next page or made its choice (at most limit).
	template <class Menu>
	void Choose(Menu& menu, int i, int limit = 120)
	{
		Settle();
		*mPath.active() = i;
		Settle();
		// Noted before the tap, because the loop below knows a new page only by its difference
		// from this one.
		const int page = menu.m_nPage;
		const irr::core::position2d<int> p = ItemAt(i);
		Tap(p.X, p.Y);
		// Reaching the limit is no failure here, so callers check the page or the choice
		// themselves. If a game has already been chosen, no frame is run.
		for (int k = 0; k < limit && menu.m_nPage == page && menu.m_strChosenGame.empty(); ++k)
			Frame();
	}

	bool Delayed(int id) const
	{
		const auto& pool = mSound.DelayedPool();
		return std::any_of(pool.begin(), pool.end(), [id](const SoundPlayer::_DelayedSound& s) { return s.id == id; });
	}

	void UnlockAll(const std::string& list, const std::string& category)
	{
		// Selects the list before its category is read; the list stays selected after the call.
		mLists->SetGameList(list);
		for (int i = 0; i < mLists->GetNumMiniGames(category); ++i)
			Record().SetMiniGameUnlock(mLists->GetMiniGame(category, (unsigned)i), true);
	}
};

TEST_F(TrainingMenuRun, TheFirstPageShowsTheFiveCategoriesWithoutAVoice)
{
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>();
	EXPECT_EQ(MenuBrainTrainning::PAGE_CATEGORIES, menu.m_nPage);
	ASSERT_EQ(5, menu.m_layout.m_core.count);
	const char* const tiles[] = {"og_bgblue", "og_bgred", "og_bgyellow", "og_bggreen", "og_bgpurple"};
	const char* const icons[] = {"logic", "math", "memory", "visual", "focus"};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_STREQ((std::string("data/menu/") + tiles[i] + ".png").c_str(), Unit(i).m_bgPath);
		EXPECT_STREQ((std::string("data/menu/") + icons[i] + ".png").c_str(), Unit(i).m_iconPath);
		EXPECT_EQ(36 + i, Unit(i).m_textId);
		EXPECT_EQ(1, menu.m_layout.m_unitCores[i].link);
	}
	EXPECT_EQ(143, menu.m_layout.m_core.itemWidth);
	EXPECT_EQ(126, menu.m_layout.m_core.itemHeight);
	Settle();
	for (int id : {78, 79, 80, 81})
		EXPECT_EQ(0, mSound.Count("Play " + std::to_string(id) + " 1")) << id;
}

TEST_F(TrainingMenuRun, ACategoryOpensWithTheCoachsVoice)
{
	const int voices[4] = {80, 81, 80, 81};
	for (int coach = 0; coach < 4; ++coach)
	{
		mCoaches->m_nDefaultCoachID = coach;
		mSound.calls.clear();
		MenuBrainTrainning& menu = Open<MenuBrainTrainning>(2);
		Choose(menu, 2);
		ASSERT_EQ(MenuBrainTrainning::PAGE_MINIGAMES, menu.m_nPage) << coach;
		EXPECT_EQ(2, menu.m_nCategory);
		EXPECT_EQ(1, mSound.Count("Play " + std::to_string(voices[coach]) + " 1")) << coach;
		// The two voices are 80 and 81, which add up to 161, so 161 less the expected one is the
		// other: 161 - 80 = 81.
		EXPECT_EQ(0, mSound.Count("Play " + std::to_string(161 - voices[coach]) + " 1")) << coach;
		EXPECT_EQ(6, menu.m_layout.m_core.count);
		EXPECT_EQ(1, mPath.activeFrame());
		// The last step of the path holds the category that was opened.
		EXPECT_EQ(2, mPath.getStep(mPath.getLength()));
	}
}

TEST_F(TrainingMenuRun, ALockedMinigameIsGreyPlaysTheLockedSoundAndOpensNothing)
{
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>(2);
	Choose(menu, 2);
	ASSERT_EQ(MenuBrainTrainning::PAGE_MINIGAMES, menu.m_nPage);
	// Only the locked bit is compared here, so other flags on the item would not fail the test.
	EXPECT_EQ(UNIT_LOCKED, menu.m_layout.m_unitCores[0].flags & UNIT_LOCKED);
	EXPECT_STREQ("data/menu/og_bggrey.png", Unit(0).m_bgPath);
	EXPECT_STREQ("data/menu/icon_lock.png", Unit(0).m_iconPath);
	EXPECT_EQ(441, Unit(0).m_textId);
	mSound.calls.clear();
	// Nothing is meant to open, so the wait runs to its limit; 60 frames keep it short.
	Choose(menu, 0, 60);
	EXPECT_EQ(1, mSound.Count("Play 33 1"));
	EXPECT_EQ(0, mSound.Count("Play 49 1"));
	EXPECT_EQ(MenuBrainTrainning::PAGE_MINIGAMES, menu.m_nPage);
	EXPECT_EQ(1, mPath.activeFrame());
}

TEST_F(TrainingMenuRun, AnOpenMinigameShowsItsIconAndTheNewMarkOnItAndItsCategory)
{
	Record().SetMiniGameUnlock("SnowGazer", true);
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>();
	EXPECT_EQ(UNIT_NEW, menu.m_layout.m_unitCores[0].flags);  // Logic holds SnowGazer
	EXPECT_EQ(0, menu.m_layout.m_unitCores[1].flags);
	Choose(menu, 0);
	ASSERT_EQ(MenuBrainTrainning::PAGE_MINIGAMES, menu.m_nPage);
	// Ties item 3 to SnowGazer: if the list's order changes, the test stops here instead of
	// checking another game's item.
	ASSERT_EQ("SnowGazer", mLists->GetMiniGame(0, 3u));
	EXPECT_STREQ("data/minigames/snowgazer/icon.png", Unit(3).m_iconPath);
	EXPECT_STREQ("data/menu/bgblue.png", Unit(3).m_bgPath);
	EXPECT_EQ(mDatabase->GetMiniGameTxtId("SnowGazer"), Unit(3).m_textId);
	EXPECT_EQ(UNIT_NEW, menu.m_layout.m_unitCores[3].flags);
	// Only SnowGazer was unlocked, so its neighbour stays locked.
	EXPECT_EQ(UNIT_LOCKED, menu.m_layout.m_unitCores[2].flags);

	// Trained once: no mark on the minigame, nor on its category.
	Record().SetMiniPlayedCntInTraining("SnowGazer", 1);
	// Opened anew so that the marks are worked out from the changed record.
	MenuBrainTrainning& again = Open<MenuBrainTrainning>();
	EXPECT_EQ(0, again.m_layout.m_unitCores[0].flags);
}

TEST_F(TrainingMenuRun, TheLevelsShowTheBestScoreAndAtLeast600)
{
	UnlockAll("Brain", "Brain::Memory");
	const std::string game = mLists->GetMiniGame(2, 1u);
	// Level 1 gets 599, just under the least score shown, and level 2 gets 750; level 0 gets no
	// record. The badges should then read 600, 600 and 750.
	Record().UpdateMiniGameHighestRecord(game, 599, 1);
	Record().UpdateMiniGameHighestRecord(game, 750, 2);
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>(2);
	Choose(menu, 2);
	mSound.calls.clear();
	Choose(menu, 1);
	ASSERT_EQ(MenuBrainTrainning::PAGE_LEVELS, menu.m_nPage);
	EXPECT_EQ(1, mSound.Count("Play 78 1"));
	EXPECT_EQ(600, Unit(0).m_badge);
	EXPECT_EQ(600, Unit(1).m_badge);
	EXPECT_EQ(750, Unit(2).m_badge);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_STREQ("data/menu/bgblue.png", Unit(i).m_bgPath);
		EXPECT_EQ(41 + i, Unit(i).m_textId);
		// A level leads to no further page: its link is -1, where a category has 1.
		EXPECT_EQ(-1, menu.m_layout.m_unitCores[i].link);
	}
	EXPECT_STREQ("data/menu/icon_hard.png", Unit(2).m_iconPath);
}

TEST_F(TrainingMenuRun, ALevelOfMemoryIsTheChoiceWithItsMusic)
{
	UnlockAll("Brain", "Brain::Memory");
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>(2);
	Choose(menu, 2);
	Choose(menu, 4);
	// Picking the minigame only opened its levels; the game counts as chosen once a level is
	// picked too.
	EXPECT_TRUE(menu.m_strChosenGame.empty());
	Choose(menu, 2);
	EXPECT_EQ(mLists->GetMiniGame(2, 4u), menu.m_strChosenGame);
	EXPECT_EQ(2, menu.m_nChosenLevel);
	EXPECT_TRUE(Delayed(141));
	EXPECT_GE(mSound.Count("StopLooping"), 1);
	// The choice stands: the music is scheduled again in every frame.
	mSound.calls.clear();
	Frame();
	// The calls were cleared just before, so this is the count of a single frame.
	EXPECT_EQ(1, mSound.Count("StopLooping"));
	EXPECT_TRUE(Delayed(141));
}

TEST_F(TrainingMenuRun, BackFromTheFirstPageLeavesTheMenusLevel)
{
	MenuBrainTrainning& menu = Open<MenuBrainTrainning>(1);
	Choose(menu, 1);
	ASSERT_EQ(MenuBrainTrainning::PAGE_MINIGAMES, menu.m_nPage);
	Settle();
	Back();
	for (int i = 0; i < 60 && menu.m_nPage != MenuBrainTrainning::PAGE_CATEGORIES; ++i)
		Frame();
	EXPECT_EQ(MenuBrainTrainning::PAGE_CATEGORIES, menu.m_nPage);
	EXPECT_EQ(1, Cursor());  // the category that had been opened
	// This step back stayed inside the menu, so the path must not yet report that the menu's own
	// level was left.
	EXPECT_FALSE(mPath.isDepthBack());
	for (int id : {78, 79})
		EXPECT_EQ(0, mSound.Count("Play " + std::to_string(id) + " 1"));  // no voice going back
	Settle();
	Back();
	// Back on the first page has no earlier page to show, so the wait is for the path's signal
	// instead of a page change.
	for (int i = 0; i < 60 && !mPath.isDepthBack(); ++i)
		Frame();
	EXPECT_TRUE(mPath.isDepthBack());
	EXPECT_EQ(-1, mPath.getLength());
	EXPECT_EQ(4, *mPath.active());  // the pause menu's item
}

TEST_F(TrainingMenuRun, StressTrainingChoosesCrazyShapesWithTrack139)
{
	UnlockAll("TrainingStress", "Stress::1st");
	MenuStressTraining& menu = Open<MenuStressTraining>();
	EXPECT_EQ("TrainingStress", mLists->mGameListName);
	ASSERT_EQ(5, menu.m_layout.m_core.count);
	ASSERT_EQ("CrazyShapes", mLists->GetMiniGame(0, 4u));
	EXPECT_STREQ("data/minigames/crazyshapes/icon.png", Unit(4).m_iconPath);
	// This menu starts at its minigames, with no page of categories before them, so two choices
	// are enough: the game, then the level.
	Choose(menu, 4);
	ASSERT_EQ(MenuStressTraining::PAGE_LEVELS, menu.m_nPage);
	EXPECT_EQ(1, mSound.Count("Play 78 1"));
	Choose(menu, 2);
	EXPECT_EQ("CrazyShapes", menu.m_strChosenGame);
	EXPECT_EQ(2, menu.m_nChosenLevel);
	EXPECT_TRUE(Delayed(139));
}

TEST_F(TrainingMenuRun, StressTrainingGreysWhatIsLockedAndComesBackToTheOpenedMinigame)
{
	Record().SetMiniGameUnlock("BugCounter", true);
	MenuStressTraining& menu = Open<MenuStressTraining>();
	EXPECT_STREQ("data/menu/og_bggrey.png", Unit(0).m_bgPath);
	EXPECT_EQ(441, Unit(0).m_textId);
	EXPECT_EQ(UNIT_NEW, menu.m_layout.m_unitCores[1].flags);
	Choose(menu, 1);
	ASSERT_EQ(MenuStressTraining::PAGE_LEVELS, menu.m_nPage);
	// Another list is selected on purpose: the check after going back then passes only if the menu
	// selects its own list again.
	mLists->SetGameList("Brain");
	Settle();
	Back();
	for (int i = 0; i < 60 && menu.m_nPage != MenuStressTraining::PAGE_MINIGAMES; ++i)
		Frame();
	EXPECT_EQ(MenuStressTraining::PAGE_MINIGAMES, menu.m_nPage);
	EXPECT_EQ("TrainingStress", mLists->mGameListName);
	// The menu was opened with the cursor on item 0, so 1 shows that it came back to the minigame
	// picked, not to the start.
	EXPECT_EQ(1, Cursor());
}
