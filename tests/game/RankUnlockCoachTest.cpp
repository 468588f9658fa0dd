// The rank and unlock shows and the change-coach page on the real driver: ranks of
// capacities, the rank picture's growth at 33 ms frames, the title bar held off until
// the end, the unlock tiles' layouts, and the coach row's locks, loading and slides, and
// OK one tap away once it rests; a show waits for a confirm of its own after the page
// before was confirmed.
#include "MenuFixture.h"

#include "CoachFiles.h"

#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/PageUnlock.h"

#include "CGameClock.h"

#include <functional>
#include <string>

class ShowPages : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		SpriteImage picture(40, 40);
		picture.FillRect(0, 0, 40, 40, kRed);
		WritePng("2d/rank3.png", picture);
		WritePng("menu/icon_lock.png", picture);
		WritePng("minigames/square/icon.png", picture);
	}
	void TearDown() override
	{
		UniqueTimer::ClearFixedRealTime();
		MenuFixture::TearDown();
	}

	//! Input and the page's update, without drawing.
	int Step(GameMenu& page)
	{
		mInput->Update();
		TouchPad::Update();
		const int r = page.Update();
		device->getTimer()->setTime(device->getTimer()->getTime() + 33);
		mClock->Tick();
		return r;
	}
	void Down(int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
	}
	void Up() { Touch().ReleaseButton(0); }
};

TEST(RankOf, CapacitiesGiveRanksWithinZeroToNineteen)
{
	const int cases[][2] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {100, 19}, {-7, 0}, {150, 19}};
	for (const auto& c : cases)
		EXPECT_EQ(c[1], PageRank::CalRank(c[0])) << c[0];
}

TEST_F(ShowPages, TheRankPictureStopsGrowingOnTheFortySixthUpdateAndTheBarWaitsForTheEnd)
{
	mTitleBar->setState(4);
	PageRank page(3, 2, 1);
	EXPECT_EQ(339, page.m_titleId);
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	irr::scene::ISceneNode* picture = page.m_layout.m_core.smgr->getSceneNodeFromId(PageRank::PICTURE_ID);
	ASSERT_NE(nullptr, picture);
	ASSERT_EQ(1u, picture->getChildren().size()) << "the rank picture is in its group";
	EXPECT_EQ(-1, page.Update());
	ASSERT_EQ(PageRank::STATE_PICTURE_GROW, page.m_nState);
	int updates = 0;
	while (page.m_nState == PageRank::STATE_PICTURE_GROW && updates < 100)
	{
		EXPECT_EQ(-1, page.Update());
		++updates;
		if (updates == 45)
			EXPECT_NEAR(0.99f, picture->getScale().X, 1e-4f);
	}
	EXPECT_EQ(46, updates);
	float top = 0;
	for (int i = 0; i < 400 && page.m_nState != PageRank::STATE_DONE; ++i)
	{
		EXPECT_EQ(-1, page.Update());
		top = std::max(top, picture->getScale().X);
		EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	}
	ASSERT_EQ(PageRank::STATE_DONE, page.m_nState);
	EXPECT_FLOAT_EQ(1.4f, top);
	EXPECT_FLOAT_EQ(1.0f, picture->getScale().X);
	page.Update();
	EXPECT_EQ(8, mTitleBar->m_nButtonMask);
}

TEST_F(ShowPages, TheRankTitleIsSortedAfterThePicture)
{
	PageRank page(3, 2, 1);
	irr::scene::ISceneNode* title = page.m_layout.m_core.smgr->getSceneNodeFromId(PageRank::NAME_ID);
	ASSERT_NE(nullptr, title);
	ASSERT_EQ(1u, title->getChildren().size());
	EXPECT_EQ(-10000.0f, (*title->getChildren().begin())->getCameraOffset());
}

TEST_F(ShowPages, UnlockTilesTakeTheLayoutOfTheirCount)
{
	{
		PageUnlock page;
		EXPECT_EQ(370, page.m_titleId);
		page.Initialize("Square", "", "Balls", "", "");
		ASSERT_EQ(2u, page.m_names.size());
		EXPECT_EQ("Square", page.m_names[0]);
		EXPECT_EQ(1, page.m_nLayout);
		ASSERT_NE(nullptr, page.m_tiles[0]);
		ASSERT_NE(nullptr, page.m_tiles[1]);
		EXPECT_EQ(nullptr, page.m_tiles[2]);
		irr::scene::ISceneNode* locked = page.m_tiles[0]->Node(UnlockAnimNode::LOCKED);
		ASSERT_NE(nullptr, locked);
		EXPECT_EQ(irr::core::vector3df(-160, 30, 330), locked->getPosition());
		EXPECT_FALSE(page.m_tiles[0]->Node(UnlockAnimNode::UNLOCKED)->isVisible());
		// The icon of the first game is found in its lower-cased folder; the second has none.
		EXPECT_NE(nullptr, page.m_tiles[0]->Node(UnlockAnimNode::ICON));
		EXPECT_EQ(nullptr, page.m_tiles[1]->Node(UnlockAnimNode::ICON));
		// The tiles play one after another, then the confirm button.
		int frames = 0;
		while (page.m_nPhase == 0 && frames < 400)
		{
			EXPECT_EQ(-1, Step(page));
			EXPECT_EQ(0, mTitleBar->m_nButtonMask);
			++frames;
		}
		EXPECT_EQ(1, page.m_nPhase);
		EXPECT_EQ(0, page.m_nTile);
		EXPECT_EQ(0.0f, page.m_tiles[1]->scale);
		Step(page);
		EXPECT_EQ(8, mTitleBar->m_nButtonMask);
	}
	PageUnlock three;
	three.Initialize("Square", "Balls", "Ninja", "", "");
	EXPECT_EQ(2, three.m_nLayout);
	EXPECT_EQ(irr::core::vector3df(-240, -60, 330), three.m_tiles[2]->Node(UnlockAnimNode::LOCKED)->getPosition());
	PageUnlock none;
	EXPECT_DEATH(none.Initialize("", "", "", "", ""), "constantIdx != -1");
}

TEST_F(ShowPages, EveryUnlockTextIsSortedAfterTheTilesBottomRowIncluded)
{
	// The texts hang below their tile's centre: by plain distance a bottom-row text counts
	// as farther than its tile and would be covered by it.
	PageUnlock page;
	page.Initialize("Square", "Balls", "Ninja", "Square", "Balls");
	ASSERT_EQ(2, page.m_nLayout);
	for (int t = 0; t < 5; ++t)
		for (int n : {UnlockAnimNode::CAPTION, UnlockAnimNode::NAME})
		{
			irr::scene::ISceneNode* text = page.m_tiles[t]->Node(n);
			ASSERT_NE(nullptr, text) << t << " " << n;
			EXPECT_EQ(-10000.0f, text->getCameraOffset()) << t << " " << n;
		}
}

TEST_F(ShowPages, AnUnlockPageDeletedMidShowLeavesNothingToTheNext)
{
	auto first = std::make_unique<PageUnlock>();
	first->Initialize("Square", "Balls", "", "", "");
	for (int i = 0; i < 30; ++i)
		Step(*first);
	ASSERT_EQ(3, first->m_tiles[0]->state);
	first.reset();
	PageUnlock next;
	next.Initialize("Square", "", "", "", "");
	EXPECT_EQ(0, next.m_nTile);
	EXPECT_EQ(0.0f, next.m_tiles[0]->scale);
	EXPECT_EQ(0, next.m_tiles[0]->state);
}

TEST_F(ShowPages, ANewPlayersCoachRowLoadsInTwelveFramesAndSlides)
{
	ASSERT_TRUE(MountCoachFiles(device));
	mCoaches->Init();
	UniqueTimer::SetFixedRealTime(5000);
	PageChangeCoach page;
	EXPECT_FALSE(mCoaches->GetLockCoach(0));
	EXPECT_FALSE(mCoaches->GetLockCoach(1));
	EXPECT_TRUE(mCoaches->GetLockCoach(2));
	EXPECT_TRUE(mCoaches->GetLockCoach(3));
	page.Init();
	EXPECT_TRUE(Touch().IsLocked());
	int frames = 0;
	while (page.m_nState == PageChangeCoach::PCC_LOADING && frames < 30)
	{
		Step(page);
		++frames;
	}
	EXPECT_EQ(12, frames);
	EXPECT_EQ(1, PageLoading::s_loadStep);
	EXPECT_FALSE(Touch().IsLocked());
	EXPECT_EQ(1, page.SlotCoach(0));
	EXPECT_EQ(0, page.SlotCoach(1));
	EXPECT_EQ(irr::core::vector3df(-36, -120, 240), mCoaches->m_vCoachPos[1]);

	// A left slide from the start shows coaches 2 and 1.
	unsigned now = 5000;
	auto slide = [&](int x) {
		Down(x, 260);
		Step(page);
		Up();
		for (int i = 0; i < 40 && page.m_bSliding; ++i)
		{
			now += 33;
			UniqueTimer::SetFixedRealTime(now);
			Step(page);
		}
	};
	slide(100);
	EXPECT_EQ(3, page.m_nSortIndex);
	EXPECT_EQ(2, page.SlotCoach(0));
	EXPECT_EQ(1, page.SlotCoach(1));

	// The locked coach on the left arms nothing and sounds refused on release.
	const int before = mCoaches->m_nDefaultCoachID;
	mSound.calls.clear();
	Down(250, 100);
	Step(page);
	EXPECT_FALSE(page.m_bLeftArmed);
	Up();
	Step(page);
	EXPECT_EQ(1, mSound.Count("Play 33 1"));
	EXPECT_EQ(before, mCoaches->m_nDefaultCoachID);

	for (int i = 0; i < 4; ++i)
		slide(750);
	EXPECT_EQ(3, page.m_nSortIndex) << "four right slides come back";
	slide(750);
	EXPECT_EQ(0, page.m_nSortIndex);
}

TEST_F(ShowPages, AShowWaitsForItsOwnTapAfterTheLastPagesConfirm)
{
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	for (const bool rank : {true, false})
	{
		SCOPED_TRACE(rank ? "rank" : "unlock");
		mMenu.reset();
		// The page before (the brain result) is left by the confirm button; the show that
		// follows has the bar without buttons, which keeps that release.
		mTitleBar->setState(8);
		Tap(confirm.cx, confirm.cy);
		ASSERT_EQ(1, mTitleBar->m_nReleasedButton);
		if (rank)
			mMenu = std::make_unique<PageRank>(3, 2, 1);
		else
		{
			auto unlock = std::make_unique<PageUnlock>();
			unlock->Initialize("Square", "", "", "", "");
			mMenu = std::move(unlock);
		}
		EXPECT_EQ(0, mTitleBar->m_nButtonMask);
		for (int frames = 0; frames < 600 && mTitleBar->m_nButtonMask == 0; ++frames)
			EXPECT_EQ(-1, Frame()) << "frame " << frames;
		ASSERT_EQ(8, mTitleBar->m_nButtonMask) << "the show never ended";
		for (int i = 0; i < 30; ++i)
			EXPECT_EQ(-1, Frame());
		EXPECT_EQ(1, Tap(confirm.cx, confirm.cy));
	}
}

// The coaches' places are compared exactly (x 36 in a slot, z 180 forward): whatever the
// player did before (a second coach picked while the first still steps forward, an arrow
// pressed during a step, a coach pressed and dragged onto an arrow and released during
// the slide, the chosen coach slid off the stage), once the row rests, one tap on a shown
// coach that may be chosen brings OK within the 200 ms step, and OK ends the choice.
TEST_F(ShowPages, OnceTheCoachRowRestsOneTapOnAShownCoachBringsOk)
{
	ASSERT_TRUE(MountCoachFiles(device));
	mCoaches->Init();
	// The page and the coaches' moves read the same real-time clock, stepped 33 ms a frame.
	auto frame = [&](PageChangeCoach& page) {
		mInput->Update();
		TouchPad::Update();
		mCoaches->Update();
		page.Update();
		irr::CGameClock::step();
		mClock->Tick();
	};
	auto tap = [&](PageChangeCoach& page, int x, int y) {
		Down(x, y);
		frame(page);
		Up();
		frame(page);
	};
	auto resting = [&](const PageChangeCoach& page) {
		for (int c = 0; c < 4; ++c)
			if (mCoaches->m_bMoving[c])
				return false;
		return !page.m_bSliding;
	};
	const int kLeftCoachX = 269, kRightCoachX = 585, kCoachY = 218, kArrowY = 260;
	const int kLeftArrowX = 120, kRightArrowX = 745, kOkX = 721, kOkY = 427;
	struct Case
	{
		const char* what;
		std::function<void(PageChangeCoach&)> before;
	};
	const Case cases[] = {
		{"nothing yet", [](PageChangeCoach&) {}},
		{"the right coach picked while the left one steps forward",
				[&](PageChangeCoach& p) {
					tap(p, kLeftCoachX, kCoachY);
					tap(p, kRightCoachX, kCoachY);
				}},
		{"the left coach picked, then the right arrow during its step",
				[&](PageChangeCoach& p) {
					tap(p, kLeftCoachX, kCoachY);
					tap(p, kRightArrowX, kArrowY);
				}},
		{"the right coach pressed, dragged onto the left arrow and released during the slide",
				[&](PageChangeCoach& p) {
					Down(kRightCoachX, kCoachY);
					frame(p);
					Touch().m_cursorX = kLeftArrowX;
					Touch().m_cursorY = kArrowY;
					frame(p);
					frame(p);
					Up();
					frame(p);
				}},
		{"the right coach chosen, then a left slide that takes it off the stage",
				[&](PageChangeCoach& p) {
					tap(p, kRightCoachX, kCoachY);
					for (int i = 0; i < 8; ++i)
						frame(p);
					tap(p, kLeftArrowX, kArrowY);
				}},
	};
	for (const Case& c : cases)
		for (int slot = 0; slot < 2; ++slot)
		{
			SCOPED_TRACE(std::string(c.what) + (slot == 0 ? ", then the left coach" : ", then the right coach"));
			// The player's coach stands on the right at the start.
			mCoaches->m_nDefaultCoachID = 0;
			PageChangeCoach page;
			page.Init();
			for (int i = 0; i < 30 && page.m_nState == PageChangeCoach::PCC_LOADING; ++i)
				frame(page);
			ASSERT_EQ(PageChangeCoach::PCC_CHOOSE, page.m_nState);
			c.before(page);
			for (int i = 0; i < 60 && !resting(page); ++i)
				frame(page);
			ASSERT_TRUE(resting(page));
			// The other slot when this one shows a locked coach.
			const int shown = mCoaches->GetLockCoach(page.SlotCoach(slot)) ? 1 - slot : slot;
			ASSERT_FALSE(mCoaches->GetLockCoach(page.SlotCoach(shown)));
			tap(page, shown == 0 ? kLeftCoachX : kRightCoachX, kCoachY);
			for (int i = 0; i < 7; ++i)
				frame(page);
			tap(page, kOkX, kOkY);
			EXPECT_TRUE(page.m_bDone) << "coach " << mCoaches->m_nDefaultCoachID << " chosen, at z "
					<< mCoaches->m_vCoachPos[mCoaches->m_nDefaultCoachID].Z;
		}
}
