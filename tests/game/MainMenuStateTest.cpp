// The main menu as a top-level state through the game-state manager: the coach's greeting
// and the record of it, which leaving of a sub-screen writes the player's file, the online
// button's trophies, and the information page's page path.
#include "ModeFixture.h"

#include "Common/Graphics.h"
#include "GSManager.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/UILayout.h"
#include "GameModeDatabase.h"
#include "GameState/GSMainMenu.h"
#include "Game/CTavnetobject.h"

namespace
{
	class MainMenuState : public ModeFixture
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			if (HasFatalFailure())
				return;
			mModes = std::make_unique<GameModeDatabase>();
			mRoot->m_pDriver = mDevice->getVideoDriver();
			mRoot->m_pGraphics = new Graphics();
			mStates = new GSManager();
			GSMainMenu::s_bFirst = true;
		}

		void TearDown() override
		{
			delete mStates;
			delete mRoot->m_pGraphics;
			mRoot->m_pGraphics = nullptr;
			mModes.reset();
			ModeFixture::TearDown();
		}

		GSMainMenu& Enter()
		{
			mStates->ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
			return *static_cast<GSMainMenu*>(mStates->m_pCurrentState);
		}

		//! One frame: input, the title bar, the manager's update and paint, then 33 ms.
		void Frame()
		{
			mInput->Update();
			mTitleBar->Update();
			mStates->Update();
			mStates->Paint();
			mStates->PaintFade();
			Advance(33);
		}

		//! A release of title-bar button b seen by the state's next update.
		void Release(int b)
		{
			mInput->Update();
			mTitleBar->Update();
			mTitleBar->m_nTouchedButton = b;
			mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
			mStates->Update();
			mStates->Paint();
			Advance(33);
		}

		void Frames(int n)
		{
			for (int i = 0; i < n; ++i)
				Frame();
		}

		//! Back from the sub-screen: frames until the main menu shows again.
		bool BackToMain(GSMainMenu& menu)
		{
			Frames(40);
			Release(0);
			for (int i = 0; i < 300 && menu.m_subState != GSMainMenu::SMS_MAIN; ++i)
				Frame();
			return menu.m_subState == GSMainMenu::SMS_MAIN;
		}

		std::unique_ptr<GameModeDatabase> mModes;
		GSManager* mStates = nullptr;
	};
}

TEST_F(MainMenuState, AFreshPlayerHears84AndIsRecordedGreetedTheNextStartHears86)
{
	ASSERT_EQ(0, Record().bWelcomed);
	ASSERT_TRUE(mPlayers->SavePlayer(0));
	mCoaches->m_nDefaultCoachID = 0;  // a female coach
	Enter();
	Frame();
	EXPECT_EQ(1, mSound.Count("Play 84 1"));
	EXPECT_EQ(0, mSound.Count("Play 86 1"));
	const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());
	ASSERT_GT(saved.size(), 16u);
	EXPECT_EQ(1, saved[16]);
	Frames(3);
	EXPECT_EQ(1, mSound.Count("Play 84 1")) << "once a run";

	// The next start of the game.
	GSMainMenu::s_bFirst = true;
	mSound.calls.clear();
	tagStateParamPool again(GS_MAIN_MENU);
	again.bDeleteCurrent = true;
	mStates->ChangeGameState(again);
	Frame();
	EXPECT_EQ(1, mSound.Count("Play 86 1"));
	EXPECT_EQ(0, mSound.Count("Play 84 1"));
}

TEST_F(MainMenuState, LeavingTheOptionsWritesThePlayersFileLeavingTheChartsNot)
{
	Record().bWelcomed = 1;
	ASSERT_TRUE(mPlayers->SavePlayer(0));
	GSMainMenu& menu = Enter();
	Frames(20);
	menu.SetSubState(GSMainMenu::SMS_CHARTS);
	Record().nMusicVolume = 7;  // a change not yet stored
	const std::vector<unsigned char> before = playertest::ReadBytes(SaveFile());
	ASSERT_TRUE(BackToMain(menu));
	EXPECT_EQ(before, playertest::ReadBytes(SaveFile()));

	menu.SetSubState(GSMainMenu::SMS_OPTIONS);
	ASSERT_TRUE(BackToMain(menu));
	const std::vector<unsigned char> after = playertest::ReadBytes(SaveFile());
	ASSERT_EQ(sizeof(PlayerRecord), after.size());
	EXPECT_EQ(0, std::memcmp(after.data(), &Record(), sizeof(PlayerRecord)));
	EXPECT_NE(before, after);
}

TEST_F(MainMenuState, TheOnlineButtonAtBrainCapacity100MarksTrophies0To19)
{
	Record().bWelcomed = 1;
	Record().brainTestRecord.InsertBrainCap(100);
	GSMainMenu& menu = Enter();
	Frames(20);
	Release(GSMainMenu::BUTTON_ONLINE);
	EXPECT_EQ(GSMainMenu::OVERLAY_ONLINE, menu.m_overlay);
	for (int t = 0; t < 20; ++t)
		EXPECT_TRUE(CTavnetobject::hasTrophy(t)) << t;
	EXPECT_FALSE(CTavnetobject::hasTrophy(20));
}

TEST_F(MainMenuState, ClosingTheInformationPageRestoresThePagePath)
{
	Record().bWelcomed = 1;
	GSMainMenu& menu = Enter();
	Frames(30);
	UIPagePath* path = UILayout::getPath();
	ASSERT_EQ(GSMainMenu::msPagePath, path);
	const int length = path->getLength();
	const int cursor = *path->active();
	Release(GSMainMenu::BUTTON_INFO);
	ASSERT_EQ(GSMainMenu::OVERLAY_INFO, menu.m_overlay);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	EXPECT_EQ(4, mTitleBar->m_nButtonMask);
	EXPECT_NE(length, path->getLength());
	Frames(40);
	Release(0);
	for (int i = 0; i < 10 && menu.m_overlay != GSMainMenu::OVERLAY_NONE; ++i)
		Frame();
	EXPECT_EQ(GSMainMenu::OVERLAY_NONE, menu.m_overlay);
	EXPECT_EQ(length, path->getLength());
	EXPECT_EQ(cursor, *path->active());
	EXPECT_EQ(480, mTitleBar->m_nButtonMask);
}
