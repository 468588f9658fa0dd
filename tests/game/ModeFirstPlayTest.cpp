#include "ModeFixture.h"

#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/PageRank.h"
#include "GameMode/ModeFirstPlay.h"

namespace
{
	class ModeFirstPlayTest : public ModeFixture
	{
	protected:
		//! One game: progress screen, loading, tutorial, five puzzles with `right`
		//! right answers; checks the levels rise by 5 after every answer.
		void PlayGame(ModeFirstPlay* mode, int right)
		{
			ASSERT_EQ(8, mode->m_nState);
			SkipCoachSpeech();
			Frame(mode, 1);
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_curMiniGameName);
			Frame(mode, 7);
			ASSERT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			fake->answer = 1;
			for (int a = 0; a < 5; ++a)
			{
				EXPECT_EQ(5 * a, fake->m_nCurLevel);
				fake->answerRight = a < right ? 1 : 0;
				const int before = mode->m_evaluations.GetCount();
				for (int i = 0; i < 10 && mode->m_evaluations.GetCount() == before && mode->m_nState == 1; ++i)
					Frame(mode);
			}
			for (int i = 0; i < 20 && mode->m_nState == NMMode::STATE_PLAYING; ++i)
				Frame(mode);
		}

		//! A later run's five games, each with five right answers, and the result, rank and
		//! unlock shows confirmed: the mode is then at the coach choice.
		void PlayLaterRunToCoachChoice(ModeFirstPlay* mode)
		{
			mPlayers->m_bFirstPlay = false;
			SkipCoachSpeech();
			Frame(mode, 1);
			for (int k = 0; k < 5; ++k)
				ASSERT_NO_FATAL_FAILURE(PlayGame(mode, 5));
			ConfirmShow(mode, 9);
			ConfirmShow(mode, 10);
			ConfirmShow(mode, 11);
		}

		//! Frames while the mode stays in state; once the show offers its confirm button
		//! alone, a tap on it.
		void ConfirmShow(ModeFirstPlay* mode, int state)
		{
			for (int i = 0; i < 900 && mode->m_nState == state; ++i)
			{
				if (mTitleBar->m_nButtonMask == 8)
				{
					const PageTB::Button& b = mTitleBar->m_buttons[1];
					Touch().m_cursorX = b.cx;
					Touch().m_cursorY = b.cy;
					Touch().PressButton(0);
					Frame(mode);
					Touch().ReleaseButton(0);
				}
				Frame(mode);
			}
		}

		//! From the introduction into the first game's play, past its countdown, and the
		//! title bar's pause button.
		void PauseFirstGame(ModeFirstPlay* mode)
		{
			SkipCoachSpeech();
			Frame(mode, 1);
			ASSERT_EQ(8, mode->m_nState);
			Frame(mode, 1);
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
			InstallFake(mode->m_pPlaying, mode->m_curMiniGameName);
			Frame(mode, 7);
			ASSERT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			Frame(mode, 2);
			ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
		}
	};
}

TEST_F(ModeFirstPlayTest, RightAnswersGiveLevelsAndUsageSavedToTheCurrentSlot)
{
	// The avatar manager's profile need not be the player's slot.
	mPlayers->m_nCurPlayerIdx = 2;
	mAvatars->SetCurrentProfileID(0);
	ModeFirstPlay mode(GameModeDatabase::GAMEMODE_FIRST_PLAY);
	EXPECT_EQ(mLists->GetMiniGame(0, 0u), mode.m_curMiniGameName);
	SkipCoachSpeech();
	Frame(&mode, 1);
	ASSERT_EQ(8, mode.m_nState);

	const int rights[5] = {5, 3, 4, 2, 0};
	for (int k = 0; k < 5; ++k)
	{
		EXPECT_EQ(mLists->GetMiniGame(k, 0u), mode.m_curMiniGameName);
		ASSERT_NO_FATAL_FAILURE(PlayGame(&mode, rights[k]));
		EXPECT_EQ(rights[k], mode.m_nRightAnswers[k]);
	}
	ASSERT_EQ(9, mode.m_nState);
	EXPECT_EQ(5, mode.GetBrainUsage());
	// Nothing is saved before the unloading at the end.
	EXPECT_FALSE(std::filesystem::exists(SaveFile(2)));

	// The result page reads its confirm from the title bar's own look at the touch.
	ConfirmShow(&mode, 9);
	ASSERT_EQ(10, mode.m_nState);
	EXPECT_EQ(PageRank::CalRank(5), mode.m_pRankPage->m_nRank);
	// The rank and unlock shows run to their end before the confirm button answers.
	ConfirmShow(&mode, 10);
	ASSERT_EQ(11, mode.m_nState);
	ConfirmShow(&mode, 11);
	ASSERT_EQ(12, mode.m_nState);  // the game's first run: the coach, then the profile
	for (int i = 0; i < 20 && mode.m_nState == 12; ++i)
	{
		Touch().Locked(false);
		TouchAt(10, 10);
		SkipCoachSpeech();
		Frame(&mode);
	}
	ASSERT_EQ(13, mode.m_nState);
	mAvatars->SetAvatarEnable(true, 1);
	Frame(&mode);
	for (int p = 0; p < 4; ++p)
		EXPECT_TRUE(mAvatars->GetAvatarEnable(p)) << p; // the profile editor's preview shows the four slots
	mode.m_pProfile->m_bFinished = 1;
	ASSERT_TRUE(RunUntilState(&mode, 14, 5));
	// The choice shows every coach; leaving keeps only the chosen one, in its place.
	mCoaches->ReloadAllCoachRes();
	mode.m_pChangeCoach->m_bDone = true;
	for (int i = 0; i < 40 && !mode.m_bReturnedToMenu; ++i)
		Frame(&mode);
	ASSERT_TRUE(mode.m_bReturnedToMenu);
	const int chosen = mCoaches->m_nDefaultCoachID;
	for (int c = 0; c < COACH_ID_MAX; ++c)
		EXPECT_EQ(c == chosen, mCoaches->m_pCoachNode[c] != nullptr) << c;
	EXPECT_EQ(irr::core::vector3df(47, -129, 190), mCoaches->m_vCoachPos[chosen]);

	const BrainTestRecord& b = Record().brainTestRecord;
	const int levels[5] = {10, 6, 8, 4, 0};
	for (int c = 0; c < 5; ++c)
	{
		EXPECT_EQ(levels[c], b.GetGameLevel(c, 0)) << c;
		EXPECT_TRUE(Record().GetMiniGameUnlock(mLists->GetMiniGame(c, 0u)));
	}
	EXPECT_EQ(5, b.GetCurBrainCap());
	EXPECT_EQ(1, b.nTestCnt);
	EXPECT_EQ(1, b.nTestGameIndex);
	EXPECT_EQ(1, Record().GetGameModePlayedCnt(3));
	EXPECT_EQ(0, Record().GetGameModePlayedCnt(0));
	EXPECT_TRUE(Record().GetRankUnlock(PageRank::CalRank(5)));
	ASSERT_TRUE(std::filesystem::exists(SaveFile(2)));
	EXPECT_FALSE(std::filesystem::exists(SaveFile(0)));
	const std::vector<unsigned char> bytes = playertest::ReadBytes(SaveFile(2));
	ASSERT_EQ(sizeof(PlayerRecord), bytes.size());
	EXPECT_EQ(0, std::memcmp(bytes.data(), &Record(), sizeof(PlayerRecord)));
}

TEST_F(ModeFirstPlayTest, ALaterRunSkipsTheProfile)
{
	ModeFirstPlay mode(GameModeDatabase::GAMEMODE_FIRST_PLAY);
	ASSERT_NO_FATAL_FAILURE(PlayLaterRunToCoachChoice(&mode));
	EXPECT_EQ(10, mode.GetBrainUsage());
	EXPECT_EQ(14, mode.m_nState);
}

TEST_F(ModeFirstPlayTest, TheMenusAfterTheCoachChoiceShowTheCoachIdlingFreely)
{
	ModeFirstPlay mode(GameModeDatabase::GAMEMODE_FIRST_PLAY);
	ASSERT_NO_FATAL_FAILURE(PlayLaterRunToCoachChoice(&mode));
	ASSERT_EQ(14, mode.m_nState);
	// The choice until a coach is chosen. Each of its paints turns the coach manager's
	// render switch on for its coaches and off again (the fixture has no menu sprites to
	// paint it with), so the switch is off when it ends.
	mCoaches->ReloadAllCoachRes();
	for (int i = 0; i < 40 && mode.m_pChangeCoach->m_nState != PageChangeCoach::PCC_CHOOSE; ++i)
		Frame(&mode);
	ASSERT_EQ(PageChangeCoach::PCC_CHOOSE, mode.m_pChangeCoach->m_nState);
	EXPECT_TRUE(mCoaches->m_bStandIdleOnly);
	mCoaches->m_bRender = false;
	mode.m_pChangeCoach->m_bDone = true;
	for (int i = 0; i < 60 && !mode.m_bReturnedToMenu; ++i)
		Frame(&mode);
	ASSERT_TRUE(mode.m_bReturnedToMenu);
	// The menus draw the coach and its speech, and it picks its idles again.
	EXPECT_TRUE(mCoaches->m_bRender);
	EXPECT_TRUE(mCoaches->m_bShowTips);
	EXPECT_FALSE(mCoaches->m_bStandIdleOnly);
	EXPECT_TRUE(mCoaches->GetCoachEnable(mCoaches->m_nDefaultCoachID));
}

TEST_F(ModeFirstPlayTest, ThePauseOffersAWayOutOnlyWithAProfileThatPlayedItsFirstPlay)
{
	// The game's first run has no other profile to go to; a later profile's first play
	// goes back to one that has played it.
	struct Case
	{
		bool firstRun;
		bool otherFinished;
		int items;
	};
	const Case cases[] = {{true, true, 4}, {false, false, 4}, {false, true, 5}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "first run " << c.firstRun << ", other finished " << c.otherFinished);
		mPlayers->m_bFirstPlay = c.firstRun;
		mPlayers->GetPlayer(1)->GetPlayerRecord().SetGameModePlayedCnt(3, c.otherFinished ? 1 : 0);
		mPlayers->m_nCurPlayerIdx = 2;
		ModeFirstPlay mode(GameModeDatabase::GAMEMODE_FIRST_PLAY);
		ASSERT_NO_FATAL_FAILURE(PauseFirstGame(&mode));
		EXPECT_EQ(c.items, mode.m_pages.m_pMenuPause->m_layout.m_core.count);
		EXPECT_EQ(c.items == 5, mode.m_pages.m_pDialogBox != nullptr);
	}
}

TEST_F(ModeFirstPlayTest, LeavingFromThePauseSavesNothingAndMakesTheFinishedProfileCurrent)
{
	mPlayers->m_bFirstPlay = false;
	PlayerRecord& finished = mPlayers->GetPlayer(1)->GetPlayerRecord();
	finished.SetGameModePlayedCnt(3, 1);
	// Its coach is not the one the first play shows.
	const int coach = mCoaches->m_nDefaultCoachID == 0 ? 1 : 0;
	finished.nCoachId = coach;
	finished.coachUnlock[2] = 1;
	mPlayers->m_nCurPlayerIdx = 2;
	mAvatars->SetCurrentProfileID(2);
	ModeFirstPlay mode(GameModeDatabase::GAMEMODE_FIRST_PLAY);
	ASSERT_NO_FATAL_FAILURE(PauseFirstGame(&mode));

	// The quit card, then the question: declined keeps the pause, confirmed leaves.
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 4));
	PageDialogBox* dialog = mode.m_pages.m_pDialogBox;
	ASSERT_EQ(4, dialog->m_nDialogId);
	EXPECT_EQ(364, dialog->m_nMsgTextId);
	const PageDialogBox::DialogArea no = dialog->GetButtonRect(1);
	TouchAt(no.x, no.y);
	Frame(&mode);
	EXPECT_EQ(-1, dialog->m_nDialogId);
	EXPECT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 4));
	const PageDialogBox::DialogArea yes = dialog->GetButtonRect(0);
	TouchAt(yes.x, yes.y);
	Frame(&mode);
	ASSERT_TRUE(RunUntilState(&mode, NMMode::STATE_UNLOADING, 30));
	for (int i = 0; i < 30 && !mode.m_bReturnedToMenu; ++i)
		Frame(&mode);
	ASSERT_TRUE(mode.m_bReturnedToMenu);

	EXPECT_EQ(nullptr, mode.m_pPlaying->m_pMiniGame);
	EXPECT_EQ(1, mPlayers->m_nCurPlayerIdx);
	EXPECT_EQ(1, mAvatars->GetCurrentProfileID());
	EXPECT_EQ(coach, mCoaches->m_nDefaultCoachID);
	EXPECT_NE(nullptr, mCoaches->m_pCoachNode[coach]);
	EXPECT_TRUE(mCoaches->GetCoachEnable(coach));
	EXPECT_FALSE(mCoaches->GetLockCoach(2));
	EXPECT_TRUE(mCoaches->GetLockCoach(3));
	// The new profile's first play is still to come; no record was written.
	EXPECT_EQ(0, mPlayers->GetPlayer(2)->GetPlayerRecord().GetGameModePlayedCnt(3));
	EXPECT_FALSE(std::filesystem::exists(SaveFile(2)));
	EXPECT_FALSE(std::filesystem::exists(SaveFile(1)));
	// The settings (UTF-32 text) name the finished profile as the last one.
	const std::vector<unsigned char> global = playertest::ReadBytes(mDir / NMPlayerMgr::GlobalSaveFileName);
	std::string text;
	for (size_t i = 0; i < global.size(); i += 4)
		text += (char)global[i];
	EXPECT_NE(std::string::npos, text.find("LastProfileID=\"1\"")) << text;
}
