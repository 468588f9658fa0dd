/*
 * Plays the crazy-play mode with a fake minigame and checks its lives display, its retry and the
 * records it keeps. Start brings the mode into play with three lives and must come first, because
 * the other helpers use the fake it installs. LoseAllLives then ends the game with a chosen score,
 * and TapRetry begins the next one on the same mode, so a record set in one game becomes the
 * target of the next.
 */
#include "ModeFixture.h"

#include "GameMode/ModeCrazyPlay.h"
#include "GameModeDatabase.h"

namespace
{
	class ModeCrazyPlayTest : public ModeFixture
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			mModes = std::make_unique<GameModeDatabase>();
		}

		void TearDown() override
		{
			// The mode is destroyed before the database that created it, and both before the base
			// fixture.
			mMode.reset();
			mModes.reset();
			ModeFixture::TearDown();
		}

		ModeCrazyPlay* Start(const std::string& name)
		{
			mMode.reset(mModes->CreateGameMode(GameModeDatabase::GAMEMODE_CRAZY_PLAY));
			ModeCrazyPlay* mode = dynamic_cast<ModeCrazyPlay*>(mMode.get());
			EXPECT_NE(nullptr, mode);
			mode->SetMiniGame(name);
			// The fake is installed only once loading has ended, since the mode sets up its own
			// minigame until then.
			for (int i = 0; i < 30 && mode->m_nState == NMMode::STATE_LOADING; ++i)
				Frame(mode);
			mFakeGame = InstallFake(mode->m_pPlaying, name);
			mFakeGame->SetCrazyLife(3);
			// The tutorial may or may not appear; code 7 leaves it when it does.
			if (mode->m_nState == NMMode::STATE_TUTORIAL)
				Frame(mode, 7);
			EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			return mode;
		}

		//! Plays until the lives are gone with that score; leaves the mode at the game
		//! over.
		void LoseAllLives(ModeCrazyPlay* mode, int score)
		{
			// The countdown has to be over first, because the answer given below belongs to play.
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			mFakeGame->m_nBonusScore = score;
			// Score and lives are set before the answer, so the frame that handles the answer
			// already sees the final values.
			mFakeGame->SetCrazyLife(0);
			mFakeGame->answer = 1;
			EXPECT_TRUE(RunUntilState(mode, ModeCrazyPlay::ST_GAME_OVER, 20));
			mFakeGame->answer = 0;
			Frame(mode);
		}

		void TapRetry(ModeCrazyPlay* mode)
		{
			// The retry is tapped once the state is 2000 ms old; 80 frames of 33 ms are 2640 ms,
			// enough to get there.
			for (int i = 0; i < 80 && GameHelper::m_stateLapse < 2000; ++i)
				Frame(mode);
			Touch().Locked(false);
			TouchAt(mode->m_retryRect.left, mode->m_retryRect.top);
			Frame(mode);
		}

		std::unique_ptr<GameModeDatabase> mModes;
		std::unique_ptr<NMMode> mMode;
		FakeMiniGame* mFakeGame = nullptr;
	};
}

TEST_F(ModeCrazyPlayTest, TheRecordToBeatIsNeverBelow200AndRetryResets)
{
	ModeCrazyPlay* mode = Start("CrazyDrive");
	EXPECT_EQ(0, mode->m_nBonusIndex);
	EXPECT_EQ(200, mode->m_nRecordToBeat);
	EXPECT_EQ(3, mFakeGame->m_nCrazyLife);

	// 150 does not beat the floor of 200: no bonus record, but the band-0 best and the
	// play count are kept.
	LoseAllLives(mode, 150);
	EXPECT_FALSE(mode->m_bNewRecord);
	EXPECT_EQ(0, Record().bonusRecord[0]);
	EXPECT_EQ(150, Record().GetMiniGameHighestRecord("CrazyDrive", 0));
	EXPECT_EQ(2, Record().GetMiniPlayedCntInTraining("CrazyDrive"));

	TapRetry(mode);
	ASSERT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
	EXPECT_EQ(0, mode->m_nChosenButton);
	EXPECT_EQ(3, mFakeGame->m_nCrazyLife);
	EXPECT_EQ(0, mFakeGame->m_nBonusScore);
	EXPECT_EQ(0, mFakeGame->m_nCurLevel);
	EXPECT_EQ(3, mode->m_nShownLives);
	EXPECT_EQ(200, mode->m_nRecordToBeat);

	// 350 beats it: stored at once and saved; the next retry has to beat 350.
	LoseAllLives(mode, 350);
	EXPECT_TRUE(mode->m_bNewRecord);
	EXPECT_EQ(350, Record().bonusRecord[0]);
	const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());
	ASSERT_EQ(sizeof(PlayerRecord), saved.size());
	// Read from the file's bytes at the field's offset, which proves that the record was saved and
	// not just changed in memory.
	EXPECT_EQ(350, playertest::Read32(saved, offsetof(PlayerRecord, bonusRecord)));
	TapRetry(mode);
	EXPECT_EQ(350, mode->m_nRecordToBeat);
	EXPECT_FALSE(mode->m_bNewRecord);
}

TEST_F(ModeCrazyPlayTest, LivesBelowZeroAndOtherMinigamesStayInRange)
{
	ModeCrazyPlay* mode = Start("Balance");
	// Balance has no bonus slot, yet it still gets the floor of 200 as its target.
	EXPECT_EQ(-1, mode->m_nBonusIndex);
	EXPECT_EQ(200, mode->m_nRecordToBeat);
	for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
		Frame(mode);
	// A life taken after the last one: every slot blinks, then shows as lost.
	mFakeGame->SetCrazyLife(-1);
	for (int i = 0; i < 32; ++i)
		mode->DrawLifeRecord();
	// The display stops at 0 although the minigame reports -1.
	EXPECT_EQ(0, mode->m_nShownLives);
	for (const ModeCrazyPlay::LifeSlot& s : mode->m_lifes)
		EXPECT_EQ(ModeCrazyPlay::SLOT_LOST, s.state);
	LoseAllLives(mode, 900);
	// 900 beats 200, so the flag is set, but with index -1 no entry of bonusRecord may be written.
	EXPECT_TRUE(mode->m_bNewRecord);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(0, Record().bonusRecord[i]);
}

TEST_F(ModeCrazyPlayTest, ALostLifeBlinksForThirtyOnePaints)
{
	ModeCrazyPlay* mode = Start("CrazyCatch");
	EXPECT_EQ(2, mode->m_nBonusIndex);
	// Going from three lives to two loses the slot with index 2; the slot before it must stay
	// alive.
	mFakeGame->SetCrazyLife(2);
	std::vector<int> states;
	for (int i = 0; i < 32; ++i)
	{
		// Painting itself advances the blink, so calling it directly counts paints without running
		// frames.
		mode->DrawLifeRecord();
		states.push_back(mode->m_lifes[2].state);
	}
	EXPECT_EQ(ModeCrazyPlay::SLOT_ALIVE, mode->m_lifes[1].state);
	// Index 29 is the 30th paint, still blinking; index 30 is the 31st, where the slot turns to
	// lost.
	EXPECT_EQ(ModeCrazyPlay::SLOT_LOSING, states[29]);
	EXPECT_EQ(ModeCrazyPlay::SLOT_LOST, states[30]);
}
