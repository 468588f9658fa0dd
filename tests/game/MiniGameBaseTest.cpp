// The minigame base: tuning files, levels and bands, answer speed, answer results,
// state entry, keys, lives and the zoom pulse.
#include "MiniGameFixture.h"

#include "MiniGame/TuningFileWriter.h"
#include "MiniGame/TutoCursor.h"

#include <memory>
#include <string>

namespace
{
	// WriteTuning must be called before the game's Initialize, which reads the file. SpeedAfter
	// sets the device timer itself, so answer times are exact and do not depend on how fast the
	// test runs.
	class MiniGameBaseTest : public MiniGameFixture
	{
	protected:
		//! A tuning file for the name with the given values (others 0).
		void WriteTuning(const std::string& name, const std::vector<std::pair<int, short>>& values)
		{
			TuningFileWriter w;
			// Each pair is an index into the tuning values and the value to store there.
			for (const auto& v : values)
				w.Set(v.first, v.second);
			WriteFile(TuningFileWriter::PathOf(name), w.GetBytes());
		}

		//! An answer given ms after the answer state began.
		int SpeedAfter(FakeMiniGame& mg, unsigned int ms)
		{
			// The timer must be set before the state is entered, since entering the answer state
			// notes the current time. Starting at 10000 and not 0 shows that the elapsed time is
			// judged, not the clock reading.
			mDevice->getTimer()->setTime(10000);
			mg.SetMiniGameState(MiniGame::MGS_Answer);
			mDevice->getTimer()->setTime(10000 + ms);
			return mg.CalcAnswerSpeed();
		}
	};
}

TEST_F(MiniGameBaseTest, TuningFileIsReadBigEndianFromTheLowerCasedFolder)
{
	// Both the folder and the file name are lower-cased, so the name given in mixed case still
	// finds its file.
	EXPECT_EQ("data/minigames/snowgazer/snowgazer_cfg.bin", MiniGame::TuningPath("SnowGazer"));
	// 36 bytes hold the 18 values of two bytes each, so value 12 starts at byte 24.
	std::vector<unsigned char> bytes(36, 0);
	// High byte first, 0xFF38 is read as a signed 16-bit number, which is -200; 0x012C in the next
	// two bytes is 300.
	bytes[24] = 0xFF;  // cfg[12]
	bytes[25] = 0x38;
	bytes[26] = 0x01;  // cfg[13] = 300
	bytes[27] = 0x2C;
	WriteFile("data/minigames/snowgazer/snowgazer_cfg.bin", bytes);
	Mount();
	FakeMiniGame mg("SnowGazer");
	mg.Initialize();
	EXPECT_EQ(-200, mg.m_cfg[12]);
	EXPECT_EQ(300, mg.m_cfg[13]);
	EXPECT_EQ(0, mg.m_cfg[0]);
}

TEST_F(MiniGameBaseTest, MissingTuningFileLeavesZerosAndDoesNotStop)
{
	Mount();
	FakeMiniGame mg("SnowGazer");
	// A failed load is reported by the return value, yet Initialize carries on and the game runs
	// with zeros.
	EXPECT_FALSE(mg.LoadConfigFile("data/minigames/snowgazer/snowgazer_cfg.bin"));
	mg.Initialize();
	for (int i = 0; i < MiniGame::TUNING_COUNT; ++i)
		EXPECT_EQ(0, mg.m_cfg[i]) << i;
}

TEST_F(MiniGameBaseTest, ShortTuningFileReadsMissingValuesAsZero)
{
	// Five bytes make two whole values and half of a third. The lone 0x01 is taken as a high byte
	// with a low byte of 0, giving 0x0100 = 256.
	WriteFile("data/minigames/balance/balance_cfg.bin", {0x00, 0x07, 0x00, 0x08, 0x01});
	Mount();
	FakeMiniGame mg("Balance");
	// The load reports failure for the short file but still keeps what it could read.
	EXPECT_FALSE(mg.LoadConfigFile(MiniGame::TuningPath("Balance").c_str()));
	EXPECT_EQ(7, mg.m_cfg[0]);
	EXPECT_EQ(8, mg.m_cfg[1]);
	EXPECT_EQ(0x0100, mg.m_cfg[2]);
	EXPECT_EQ(0, mg.m_cfg[17]);
}

TEST_F(MiniGameBaseTest, TuningValuesAreTakenBetweenLevelZeroAndHundred)
{
	// The values come in pairs: the first is for level 0, the second for level 100. Levels stop at
	// 99, so the second value itself is not reached.
	WriteTuning("Balance", {{12, 100}, {13, 300}, {14, 2000}, {15, 1000}, {16, 5000}, {17, 3000}});
	Mount();
	FakeMiniGame mg("Balance");
	mg.Initialize();
	struct Case { int level; int score; int fast; int slow; };
	// At level 99 the score is 100 + 200 * 99 / 100 = 298, the fast limit 2000 - 990 = 1010 and
	// the slow limit 5000 - 1980 = 3020.
	const Case cases[] = {{0, 100, 2000, 5000}, {50, 200, 1500, 4000}, {99, 298, 1010, 3020}};
	for (const Case& c : cases)
	{
		mg.SetCurrentLevel(c.level);
		EXPECT_EQ(c.score, mg.Interpolate(mg.m_cfg[12], mg.m_cfg[13])) << c.level;
		EXPECT_EQ(c.fast, mg.Interpolate(mg.m_cfg[14], mg.m_cfg[15])) << c.level;
		EXPECT_EQ(c.slow, mg.Interpolate(mg.m_cfg[16], mg.m_cfg[17])) << c.level;
	}
}

TEST_F(MiniGameBaseTest, AnswerSpeedBoundsAtLevelsZeroFiftyAndNinetyNine)
{
	WriteTuning("Balance", {{14, 2000}, {15, 1000}, {16, 5000}, {17, 3000}});
	Mount();
	FakeMiniGame mg("Balance");
	mg.Initialize();
	// level, elapsed, speed: fast below the fast limit, slow above the slow limit
	struct Case { int level; unsigned int ms; int speed; };
	// Both limits belong to normal speed. At level 50 they are 1500 and 4000 ms, so 1499 is still
	// fast and 4001 is the first slow time.
	const Case cases[] = {
		{0, 1999, ANSWER_SPEED_FAST}, {0, 2000, ANSWER_SPEED_NORMAL}, {0, 5000, ANSWER_SPEED_NORMAL},
		{0, 5001, ANSWER_SPEED_SLOW},
		{50, 1499, ANSWER_SPEED_FAST}, {50, 1500, ANSWER_SPEED_NORMAL}, {50, 4000, ANSWER_SPEED_NORMAL},
		{50, 4001, ANSWER_SPEED_SLOW},
		{99, 1009, ANSWER_SPEED_FAST}, {99, 1010, ANSWER_SPEED_NORMAL}, {99, 3020, ANSWER_SPEED_NORMAL},
		{99, 3021, ANSWER_SPEED_SLOW},
	};
	for (const Case& c : cases)
	{
		mg.SetCurrentLevel(c.level);
		EXPECT_EQ(c.speed, SpeedAfter(mg, c.ms)) << "level " << c.level << " after " << c.ms << " ms";
		// CalcAnswerSpeed leaves the elapsed time in the field that held the start time, so it
		// must not be called twice for one answer.
		EXPECT_EQ(c.ms, mg.m_nAnswerClock);
	}
}

TEST_F(MiniGameBaseTest, LevelsClampAndRespectTheLock)
{
	FakeMiniGame mg;
	mg.SetCurrentLevel(150);
	EXPECT_EQ(99, mg.m_nCurLevel);
	mg.SetCurrentLevel(-5);
	EXPECT_EQ(0, mg.m_nCurLevel);
	// While the lock is set, neither setter may move the level; it stays at the 0 left by the
	// clamp of -5.
	mg.m_bLevelLock = true;
	mg.SetCurrentLevel(40);
	mg.SetDiffLevel(MINIGAME_DIFF_HARD);
	EXPECT_EQ(0, mg.m_nCurLevel);
}

TEST_F(MiniGameBaseTest, BandsOfLevelsAndHardStartsInTheHardBand)
{
	FakeMiniGame mg;
	// Pairs of level and expected band, taken at both ends of each band: 0 to 33, 34 to 66 and 67
	// to 99.
	const int levels[][2] = {{0, 0}, {33, 0}, {34, 1}, {66, 1}, {67, 2}, {99, 2}};
	for (const auto& l : levels)
	{
		mg.SetCurrentLevel(l[0]);
		EXPECT_EQ(l[1], mg.GetDiffLevel()) << l[0];
	}
	const int bands[][2] = {{MINIGAME_DIFF_EASY, 0}, {MINIGAME_DIFF_NORMAL, 34}, {MINIGAME_DIFF_HARD, 67}};
	for (const auto& b : bands)
	{
		mg.SetDiffLevel((MINIGAME_DIFF_ENUM)b[0]);
		EXPECT_EQ(b[1], mg.m_nCurLevel);
		EXPECT_EQ(b[0], mg.GetDiffLevel());
	}
	// A lock level set in NMMode replaces the band's own start, so asking for hard gives 12 and
	// not 67.
	NMMode::s_lockLvl = 12;
	mg.SetDiffLevel(MINIGAME_DIFF_HARD);
	EXPECT_EQ(12, mg.m_nCurLevel);
}

TEST_F(MiniGameBaseTest, SetDiffLevelWithAnUnknownBandStops)
{
	FakeMiniGame mg;
	// The value 3 belongs to no band, so no start level is found and the assertion stops the
	// program. A death test runs the call in a child process, which keeps the test run alive.
	EXPECT_DEATH(mg.SetDiffLevel((MINIGAME_DIFF_ENUM)3), "lvl != -1");
}

TEST_F(MiniGameBaseTest, ResultCheatOverridesTheAnswer)
{
	FakeMiniGame mg;
	mg.SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	EXPECT_EQ(ANSWER_RIGHT, mg.m_nAnswerResult);
	// Cheat code 1 makes a wrong answer right and 2 makes a right one wrong. The speed passes
	// through unchanged in both cases.
	NMMode::s_resultCheatCode = 1;
	mg.SetAnswerResult(false, ANSWER_SPEED_FAST);
	EXPECT_EQ(ANSWER_RIGHT, mg.m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_FAST, mg.m_nAnswerSpeed);
	NMMode::s_resultCheatCode = 2;
	mg.SetAnswerResult(true, ANSWER_SPEED_SLOW);
	EXPECT_EQ(ANSWER_WRONG, mg.m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_SLOW, mg.m_nAnswerSpeed);
	// The code is static and would override the answers of later tests if it stayed set.
	NMMode::s_resultCheatCode = 0;
}

TEST_F(MiniGameBaseTest, EnteringStatesResetsThePuzzleValuesAndKeepsTheLastAnswer)
{
	FakeMiniGame mg;
	mDevice->getTimer()->setTime(5000);
	mg.SetMiniGameState(MiniGame::MGS_Answer);
	// Entering the answer state stamps the timer's 5000 into the clock, the start point for
	// measuring the answer time.
	EXPECT_EQ(5000u, mg.m_nAnswerClock);
	mg.SetAnswerResult(true, ANSWER_SPEED_FAST);
	mg.m_nFocusIdx = 2;
	mg.m_nDefaultFocusIdx = 1;
	// These three fields are set by hand so that the state changes below have something to clear.
	mg.m_bShowResultMark = true;
	mg.SetMiniGameState(MiniGame::MGS_CheckAnswer);
	EXPECT_FALSE(mg.m_bShowResultMark);
	EXPECT_EQ(MiniGame::MGS_Answer, mg.GetPrevMiniGameState());
	// A new puzzle clears the result and both focus indexes. The speed and clock of the last
	// answer survive, so they can still be read after the change.
	mg.SetMiniGameState(MiniGame::MGS_CreatePuzzle);
	EXPECT_EQ(ANSWER_NONE, mg.m_nAnswerResult);
	EXPECT_EQ(-1, mg.m_nFocusIdx);
	EXPECT_EQ(-1, mg.m_nDefaultFocusIdx);
	EXPECT_EQ(ANSWER_SPEED_FAST, mg.m_nAnswerSpeed);
	EXPECT_EQ(5000u, mg.m_nAnswerClock);

	// The log is emptied first so that the comparison sees just the one entry made by entering the
	// show state.
	mg.log.clear();
	mg.SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	EXPECT_EQ(std::vector<std::string>{"U3"}, mg.log);
	mg.SetAnswerResult(true, ANSWER_SPEED_FAST);
	// The tutorial's answer state also starts without a result, even if an earlier one was
	// recorded.
	mg.SetMiniGameState(MiniGame::MGS_TutoAnswer);
	EXPECT_EQ(ANSWER_NONE, mg.m_nAnswerResult);
	EXPECT_EQ(MiniGame::MGS_TutoAnswer, mg.GetMiniGameState());
}

TEST_F(MiniGameBaseTest, KeyMasksTestOneButtonEach)
{
	FakeMiniGame mg;
	// 37 is the left arrow and 13 is Enter, the latter read as confirm.
	Keys().PressKey(37);
	Keys().PressKey(13);
	mInput->Update();
	EXPECT_TRUE(mg.IsKeyPressed(MiniGame::KEY_LEFT, 5));
	EXPECT_FALSE(mg.IsKeyPressed(MiniGame::KEY_RIGHT, 5));
	// Two masks joined together match nothing, although left is down. A caller that accepts
	// several keys has to test them one by one.
	EXPECT_FALSE(mg.IsKeyPressed(MiniGame::KEY_LEFT | MiniGame::KEY_RIGHT, 5));
	EXPECT_TRUE(mg.IsKeyPressed(MiniGame::KEY_CONFIRM, 5));
	EXPECT_FALSE(mg.IsKeyPressed(MiniGame::KEY_TOUCH, 5));
	TapAt(10, 10);
	EXPECT_TRUE(mg.IsKeyPressed(MiniGame::KEY_TOUCH, 5));
	EXPECT_TRUE(mg.IsKeyPressed(MiniGame::KEY_CONFIRM, 5));
}

TEST_F(MiniGameBaseTest, TakingALifePlaysTheMissAndCounts)
{
	FakeMiniGame mg;
	EXPECT_EQ(3, mg.m_nCrazyLife);
	// The return value is the number of lives left, here 2 of the 3 the game starts with.
	EXPECT_EQ(2, mg.SetCrazyLife());
	EXPECT_EQ(7, mAvatars->m_nLastAnim);
	EXPECT_EQ(1, mSound.Count("Play 33 1"));
}

TEST_F(MiniGameBaseTest, ConstructionLoadsNothingButTheSoundsTheFactoryAsksFor)
{
	MiniGame* mg = mFactory->CreateMiniGame("Balance");
	EXPECT_EQ(1, mSound.Count("Load 50"));
	EXPECT_EQ(1, mSound.Count("Load 96"));
	EXPECT_EQ(1, mSound.Count("Load 98"));
	EXPECT_EQ(5, mAvatars->m_nLastAnim);
	// Destroying goes through the factory, which must also silence the sounds.
	mFactory->DestroyMiniGame(mg);
	EXPECT_EQ(1, mSound.Count("StopAll"));
}

TEST_F(MiniGameBaseTest, ZoomPulseGrowsSettlesAndStays)
{
	FakeMiniGame mg;
	// The tick is static and shared between games, so it is set to a known value before the pulse
	// starts.
	MiniGame::s_nTick = 0;
	mg.m_nZoomElementId = 0;
	std::vector<float> scales;
	// The clock's interval is 0 in a run without ticks; the pulse time is driven here.
	for (int t = 0; t <= 340; t += 20)
	{
		MiniGame::s_nTick = t;
		// An element id that differs from the stored one starts a pulse. With these arguments the
		// scale climbs from 0 to 1.5 in 200 ms, then falls back to 1 within the next 100 ms and
		// rests there.
		scales.push_back(mg.SetZoomInOutLining(7, 0.5f, 200, 0.5f));
	}
	EXPECT_FLOAT_EQ(0.0f, scales[0]);
	// Samples are 20 ms apart, so index 1 is t = 20: 1.5 * 20 / 200 = 0.15. On the way down, t =
	// 240 gives 1.5 - 0.5 * 40 / 100 = 1.3.
	EXPECT_FLOAT_EQ(0.15f, scales[1]);
	EXPECT_FLOAT_EQ(1.5f, scales[10]);   // t = 200
	EXPECT_FLOAT_EQ(1.3f, scales[12]);   // t = 240
	EXPECT_FLOAT_EQ(1.0f, scales[15]);   // t = 300
	EXPECT_FLOAT_EQ(1.0f, scales[17]);
	EXPECT_EQ(2, MiniGame::s_sacleState);
	// Another element id begins its own pulse at 0, although the tick already stands at 340.
	EXPECT_FLOAT_EQ(0.0f, mg.SetZoomInOutLining(8, 0.5f, 200, 0.5f));
}

TEST_F(MiniGameBaseTest, TheTitleOutlivesTheTextItWasGivenFrom)
{
	// A language change frees the string table a title came from while the minigame runs
	// on; the modes read the title again when play resumes.
	FakeMiniGame mg;
	std::unique_ptr<std::wstring> table(new std::wstring(L"Snow Gazer"));
	mg.SetMiniGameName(table->c_str(), 0, 0);
	// This frees the first string, so a title that merely pointed into the table would now dangle.
	table.reset(new std::wstring(L"Regard de neige"));
	ASSERT_NE(mg.m_pMiniGameName, nullptr);
	EXPECT_EQ(std::wstring(L"Snow Gazer"), mg.m_pMiniGameName);
	mg.SetMiniGameName(table->c_str(), 0, 0);
	// This time the text is freed before the comparison, to show that replacing a title takes a
	// copy just as the first call does.
	table.reset();
	EXPECT_EQ(std::wstring(L"Regard de neige"), mg.m_pMiniGameName);
	// A null title clears the old one instead of being copied.
	mg.SetMiniGameName(nullptr, 0, 0);
	EXPECT_EQ(nullptr, mg.m_pMiniGameName);
}

TEST_F(MiniGameBaseTest, ScreenToLogicalScalesByTheViewport)
{
	FakeMiniGame mg;
	// The viewport is twice the logical size on both axes, so the point (480, 320) is halved to
	// (240, 160).
	mg.SetViewport(0, 0, 960, 640);
	const irr::core::position2d<int> p = mg.ScreenWiiToIphone(irr::core::position2d<int>(480, 320));
	EXPECT_EQ(240, p.X);
	EXPECT_EQ(160, p.Y);
}
