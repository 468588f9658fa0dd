// What the playing modes share, checked in each of them: the loading page's steps to the
// last one, the title bar restyled while loading, and the pause button closing a question
// left open in the pause.
#include "ModeFixture.h"

#include "3D/NMStageManager.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageLoading.h"
#include "GameMode/ModeBrainTest.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameMode/ModeStressTest.h"
#include "GameModeDatabase.h"

#include <ostream>
#include <string>

namespace
{
	struct ModeRow
	{
		const char* label;
		GameModeDatabase::GameModeName mode;
		//! The minigame a training or bonus play starts with; the daily tests choose theirs.
		const char* miniGame;
		//! Frames the loading page takes, one a step from step 0 to the last.
		int loadingFrames;
		//! The pause menu's quit card; the question it opens has this id too.
		int quitItem;
	};

	std::ostream& operator<<(std::ostream& out, const ModeRow& row)
	{
		return out << row.label;
	}

	const ModeRow kModes[] = {
		{"BonusPlay", GameModeDatabase::GAMEMODE_CRAZY_PLAY, "CrazyDrive", 18, 6},
		{"BrainTraining", GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 18, 6},
		{"StressTraining", GameModeDatabase::GAMEMODE_STRESS_TRAINING, "StressPushOver", 18, 6},
		{"BrainTest", GameModeDatabase::GAMEMODE_BRAIN_TEST, nullptr, 22, 4},
		{"StressTest", GameModeDatabase::GAMEMODE_STRESS_TEST, nullptr, 22, 4},
	};

	class ModeSharedStates : public ModeFixture, public ::testing::WithParamInterface<ModeRow>
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			mModes = std::make_unique<GameModeDatabase>();
			// A stress test after three brain tests; the minigames trained once, so play
			// starts without their tutorials.
			Record().SetGameModePlayedCnt(0, 3);
			for (const char* name : {"CrazyDrive", "Balance", "StressPushOver"})
				Record().SetMiniPlayedCntInTraining(name, 1);
		}

		void TearDown() override
		{
			mMode.reset();
			mStage.reset();
			mModes.reset();
			ModeFixture::TearDown();
		}

		//! The mode of the row as the menus start it, up to its first loading frame.
		NMMode* StartToLoading()
		{
			const ModeRow& row = GetParam();
			mMode.reset(mModes->CreateGameMode(row.mode));
			NMMode* mode = mMode.get();
			EXPECT_NE(nullptr, mode);
			if (!mode)
				return nullptr;
			if (auto* bonus = dynamic_cast<ModeCrazyPlay*>(mode))
				bonus->SetMiniGame(row.miniGame);
			else if (auto* training = dynamic_cast<ModeBrainTraining*>(mode))
				training->SetMiniGame(row.miniGame);
			else
			{
				// The daily tests: through the coach's words and the first progress screen.
				Frame(mode);
				ConfirmCoachWords(mode, 8);
				if (mode->m_nState == 9)
					Frame(mode, 1);
			}
			EXPECT_EQ(NMMode::STATE_LOADING, mode->m_nState);
			return mode;
		}

		//! From the loading to the play past its countdown, on a fake minigame.
		void ToPlay(NMMode* mode)
		{
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_PLAYING, 40, 7));
			const std::string name = mode->m_pPlaying->m_pMiniGame->GetName();
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, name);
			fake->SetCrazyLife(3);
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			ASSERT_NE(MiniGamePlaying::PHASE_COUNTDOWN, mode->m_pPlaying->m_nPhase);
		}

		std::unique_ptr<GameModeDatabase> mModes;
		std::unique_ptr<NMStageManager> mStage;
		std::unique_ptr<NMMode> mMode;
	};
}

TEST_P(ModeSharedStates, TheLoadingRunsEveryStepToItsLastAndRestylesTheTitleBar)
{
	const ModeRow& row = GetParam();
	// The stage the minigame loads gives the game its interface style; the bar is to take
	// it while the minigame loads.
	mRoot->m_pDriver = mDevice->getVideoDriver();
	mStage = std::make_unique<NMStageManager>();
	NMMode* mode = StartToLoading();
	ASSERT_NE(nullptr, mode);
	ASSERT_EQ(0, PageLoading::s_loadStep);
	mTitleBar->m_nColorStyle = 99;  // no style of the game's
	int frames = 0;
	for (; frames < 100 && mode->m_nState == NMMode::STATE_LOADING; ++frames)
		Frame(mode);
	EXPECT_EQ(row.loadingFrames, frames);
	EXPECT_NE(NMMode::STATE_LOADING, mode->m_nState);
	EXPECT_EQ(0, PageLoading::s_loadStep);  // the page is ready for the next loading
	ASSERT_GE(mStage->GetInterfaceStyle(), 0);
	EXPECT_EQ(mStage->GetInterfaceStyle(), mTitleBar->m_nColorStyle);
}

TEST_P(ModeSharedStates, ThePauseButtonClosesAnOpenQuestion)
{
	const ModeRow& row = GetParam();
	NMMode* mode = StartToLoading();
	ASSERT_NE(nullptr, mode);
	ASSERT_NO_FATAL_FAILURE(ToPlay(mode));
	Frame(mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(mode, row.quitItem));
	PageDialogBox* question = mode->m_pages.m_pDialogBox;
	ASSERT_NE(nullptr, question);
	ASSERT_EQ(row.quitItem, question->m_nDialogId);
	EXPECT_EQ(364, question->m_nMsgTextId);

	// The pause button, with the question open, resumes the play and drops the question.
	Frame(mode, 2);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
	EXPECT_EQ(-1, question->m_nDialogId);
	EXPECT_FALSE(question->m_bConfirmed);

	// The next pause opens on the pause menu, which answers: its resume card resumes.
	Frame(mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	EXPECT_EQ(-1, question->m_nDialogId);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(mode, 0));
	EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSharedStates, ::testing::ValuesIn(kModes),
		[](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.label); });
