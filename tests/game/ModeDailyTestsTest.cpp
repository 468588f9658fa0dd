/*
 * Plays whole stress and vision tests on the headless mode fixture and checks the games picked,
 * the scores and what reaches the player's record and save file. Each played test first confirms
 * the coach's words in state 8, then sends its games one by one through PlayGame, which answers
 * through a fake minigame. The scores add up to a total whose degree or value is stored when the
 * result state 12 comes, so these steps depend on their order.
 */
#include "ModeFixture.h"

#include "Calendar.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeStressTest.h"
#include "GameMode/ModeVisionTest.h"

namespace
{
	class ModeDailyTestsTest : public ModeFixture
	{
	protected:
		//! Plays the current game of a stress or vision test from its loading to its
		//! chart with the given answers; returns the sum of the answers' scores.
		int PlayGame(ModeStressTest* mode, const std::vector<int>& answers, int chartState)
		{
			EXPECT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
			// The fake takes the place of the minigame that loading created and copies its level,
			// so it can only go in once the tutorial state is reached.
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_curMiniGameName);
			Frame(mode, 7);
			EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			EXPECT_EQ(1, fake->m_nCurLevel);
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			int total = 0;
			for (int a : answers)
			{
				// The count before the answer is also the index of the evaluation that the answer
				// will add.
				const int before = mode->m_evaluations.GetCount();
				fake->answerRight = a;
				fake->answer = 1;
				for (int i = 0; i < 10 && mode->m_evaluations.GetCount() == before; ++i)
					Frame(mode);
				// Cleared at once, so that later frames do not take the same answer again.
				fake->answer = 0;
				total += mode->m_evaluations.Get(before).score;
				// One level per 10 points, held to 0..66: 137 points give level 13, a negative
				// total 0, and 700 points 66.
				const int level = std::max(0, std::min(66, mode->m_evaluations.GetTotalPoint() / 10));
				EXPECT_EQ(level, fake->m_nCurLevel);
			}
			EXPECT_TRUE(RunUntilState(mode, chartState, 3000));
			return total;
		}
	};
}

TEST(ModeDailyTestsRules, StressAndVisionValues)
{
	// The pairs fit one degree less per 40 full points, down to 0: 3990 / 40 is 99 in whole
	// numbers, which leaves 1.
	const int stress[][2] = {{0, 100}, {1600, 60}, {3990, 1}, {4000, 0}, {9000, 0}};
	for (const auto& s : stress)
		EXPECT_EQ(s[1], ModeStressTest::CalcStressDegree(s[0])) << s[0];
	// The pairs fit a line from 70 at 0 points to 20 at 4999, cut to a whole number: 100 points
	// leave 68.9998, hence 68 and not 69.
	const int vision[][2] = {{0, 70}, {50, 69}, {100, 68}, {2500, 44}, {4998, 20}, {4999, 20}, {10000, 20}};
	for (const auto& v : vision)
		EXPECT_EQ(v[1], ModeVisionTest::CalcVisionValue(v[0])) << v[0];
}

TEST_F(ModeDailyTestsTest, GamesFollowTheNumberOfBrainTests)
{
	struct Case { int n; std::vector<std::string> names; } stress[] = {
		{0, {"StressPushOver", "LogicHunter", "CrazyShapes"}}, {2, {"StressPushOver", "LogicHunter", "CrazyShapes"}},
		{3, {"BugCounter", "BallMaster", "CrazyShapes"}}};
	for (const Case& c : stress)
	{
		// Set before the mode's first frame, since the plan checked after it depends on this
		// count.
		Record().SetGameModePlayedCnt(0, c.n);
		ModeStressTest mode(GameModeDatabase::GAMEMODE_STRESS_TEST);
		Frame(&mode);
		for (int i = 0; i < 3; ++i)
			EXPECT_EQ(c.names[i], mode.m_pPlan->gameNames[i]) << c.n;
	}
	Case vision[] = {{1, {"AnimalCounter", "FinishLine", "StressBus", "NumberOrder"}},
		{2, {"MissingAnimal", "OpenSeason", "BusJourney", "Hohiha"}},
		{3, {"SnowGazer", "CatchFly", "BallGazer", "CubeCompare"}}};
	for (const Case& c : vision)
	{
		Record().SetGameModePlayedCnt(0, c.n);
		ModeVisionTest mode(GameModeDatabase::GAMEMODE_VISION_TEST);
		Frame(&mode);
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(c.names[i], mode.m_pPlan->gameNames[i]) << c.n;
	}
}

TEST_F(ModeDailyTestsTest, AStressTestStoresItsDegreeOnceADay)
{
	Record().SetGameModePlayedCnt(0, 3);
	ModeStressTest mode(GameModeDatabase::GAMEMODE_STRESS_TEST);
	Frame(&mode);
	ASSERT_EQ(8, mode.m_nState);  // the first stress test: the coach explains it
	EXPECT_EQ(2u, mCoaches->m_pPageTips->GetQueue().size());
	for (int i = 0; i < 5 && mode.m_nState == 8; ++i)
	{
		Touch().Locked(false);
		TouchAt(10, 10);
		SkipCoachSpeech();
		Frame(&mode, 1);
	}
	ASSERT_EQ(NMMode::STATE_LOADING, mode.m_nState);

	const std::vector<std::vector<int>> games = {{1, 1, 1, 0, 1}, {0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}};
	int total = 0;
	for (int k = 0; k < 3; ++k)
	{
		const int sum = PlayGame(&mode, games[k], 11);
		EXPECT_EQ(k, mode.m_pPlan->nPlayedIndex);
		const ChartData& r = mode.m_pPlan->results[k];
		// Multiplying before the whole-number division matters: a sum of 33 gives 264 / 5 = 52. A
		// negative sum scores 0.
		EXPECT_EQ(std::max(0, sum * 8 / 5), r.nScore);
		// Grades above 5 share the voice of grade 5, so the ranges are 104 to 109 and, for a male
		// coach, 110 to 115: grade 3 gives 107 or 113.
		const int voice = 104 + std::min(r.nGrade, 5) + (MiniGameServices::IsMaleCoach() ? 6 : 0);
		// At least one, because the sound log spans the whole test and two games may earn the same
		// grade.
		EXPECT_GE(mSound.Count("Play " + std::to_string(voice) + " 1"), 1);
		total += r.nScore;
		Frame(&mode, 1);
	}
	EXPECT_EQ(total, mode.m_nTotal);
	ASSERT_TRUE(RunUntilState(&mode, 12, 30));
	const int degree = ModeStressTest::CalcStressDegree(total);
	EXPECT_EQ(CCalendar::GetDate(), Record().stressRecord.GetLastDate());
	EXPECT_EQ(degree, Record().GetCurStressDegree());
	// With no earlier stress test in the record, the first degree is the lowest as well.
	EXPECT_EQ(degree, Record().GetLowestStressDegree());
	EXPECT_EQ(1, Record().GetGameModePlayedCnt(1));
	const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());
	ASSERT_EQ(sizeof(PlayerRecord), saved.size());
	EXPECT_EQ(0, std::memcmp(saved.data(), &Record(), sizeof(PlayerRecord)));
	// The result's show runs to its end before the confirm leads on.
	Frame(&mode, 1);
	EXPECT_EQ(12, mode.m_nState);
	ASSERT_TRUE(RunUntilState(&mode, 14, 200, 1));
	EXPECT_TRUE(mode.m_bReturnedToMenu);

	// A second test on the same day is played and counted in the record held in memory,
	// but its value is not stored and the file stays as it was.
	ModeStressTest again(GameModeDatabase::GAMEMODE_STRESS_TEST);
	Frame(&again);
	EXPECT_EQ(9, again.m_nState);
	// A total of 4000 means degree 0, so storing it would show against any higher first degree.
	again.m_nTotal = 4000;
	again.SaveScore();
	EXPECT_EQ(degree, Record().GetCurStressDegree());
	EXPECT_EQ(2, Record().GetGameModePlayedCnt(1));
	EXPECT_EQ(saved, playertest::ReadBytes(SaveFile()));
}

TEST_F(ModeDailyTestsTest, AVisionTestStoresItsValueOnceADay)
{
	ModeVisionTest mode(GameModeDatabase::GAMEMODE_VISION_TEST);
	Frame(&mode);
	ASSERT_EQ(8, mode.m_nState);
	Touch().Locked(false);
	for (int i = 0; i < 5 && mode.m_nState == 8; ++i)
	{
		TouchAt(10, 10);
		SkipCoachSpeech();
		Frame(&mode, 1);
	}
	int total = 0;
	for (int k = 0; k < 4; ++k)
	{
		const int sum = PlayGame(&mode, {1, 1, 0}, 10);
		// Same rule as in the stress test with the factor 5 / 3: a sum of 50 gives 83.
		EXPECT_EQ(std::max(0, sum * 5 / 3), mode.m_pPlan->results[k].nScore);
		total += mode.m_pPlan->results[k].nScore;
		Frame(&mode, 1);
	}
	ASSERT_TRUE(RunUntilState(&mode, 12, 30));
	EXPECT_EQ(ModeVisionTest::CalcVisionValue(total), Record().GetLowestVisionValue());
	EXPECT_EQ(CCalendar::GetDate(), Record().visionRecord.GetLastDate());
	ASSERT_TRUE(RunUntilState(&mode, 13, 300, 1));
	const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());

	ModeVisionTest again(GameModeDatabase::GAMEMODE_VISION_TEST);
	Frame(&again);
	EXPECT_EQ(9, again.m_nState);
	// 10000 points give 20, the bottom of the scale, so storing it would lower any better value
	// kept from the first test.
	again.m_nTotal = 10000;
	again.SaveScore();
	EXPECT_EQ(ModeVisionTest::CalcVisionValue(total), Record().GetLowestVisionValue());
	EXPECT_EQ(saved, playertest::ReadBytes(SaveFile()));
}
