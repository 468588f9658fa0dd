// The game-mode base: scores, points, totals, grades, the answer effects, the result
// mark, the pause rules and the developer shortcuts.
#include "MiniGameFixture.h"

#include "3D/CoachManager.h"
#include "GameMode/MiniGamePlaying.h"
#include "MiniGame/TuningFileWriter.h"

namespace
{
	//! A mode that records each answer as the modes do.
	class TestMode : public NMMode
	{
	public:
		TestMode() : NMMode(GameModeDatabase::GAMEMODE_BRAIN_TRAINING) {}
		void Update() override {}
		void Paint() override { PaintShareState(); }
		void OnMessage(NMMessage*) override {}
		void* GetMessenger() override { return nullptr; }
		// SetShareState is called while m_nState still holds the old state; the new value is
		// stored afterwards.
		void SetState(int state) override
		{
			SetShareState(state);
			m_nState = state;
		}
		void ModifyGameLevel(MiniGame* mg) override
		{
			// The fields are filled in the order result, speed, time, score, points. The score
			// comes from the mini-game's tuning table, the points from a base of 10.
			ModePlayEvaluation e = {mg->m_nAnswerResult, mg->m_nAnswerSpeed, (int)mg->m_nAnswerClock, CalcScore(mg),
				CalcPoint(mg, 10)};
			m_evaluations.Add(e);
			// Runs after Add, so the answer just stored counts towards the run: the fifth right
			// answer in a row gives level 0. The level is static, so it outlives this mode.
			s_InARowLelvel = GetInARowLevel(m_evaluations.GetCorrectComboCnt());
		}
	};

	class GameModeScoringTest : public MiniGameFixture
	{
	protected:
		// Points come second here but last in the evaluation, because most totals below depend
		// only on status and points. The speed is fixed at 1.
		static ModePlayEvaluation Answer(int status, int points, int time = 0, int score = 0)
		{
			return {status, 1, time, score, points};
		}
	};
}

TEST_F(GameModeScoringTest, ScoresFromTheTuningTable)
{
	FakeMiniGame mg;
	mg.m_cfg[12] = 100;
	mg.m_cfg[13] = 300;
	mg.SetCurrentLevel(50);
	struct Case { int result; int speed; int score; };
	// Level 50 lies midway between 100 and 300, giving 200. A fast right answer gains 30 and a
	// slow one loses 30. Results 0 and -1 both cost the full 200, and speed does not change that.
	const Case cases[] = {{1, ANSWER_SPEED_FAST, 230}, {1, ANSWER_SPEED_SLOW, 170}, {1, ANSWER_SPEED_NORMAL, 200},
		{0, ANSWER_SPEED_FAST, -200}, {-1, ANSWER_SPEED_NORMAL, -200}};
	for (const Case& c : cases)
	{
		mg.m_nAnswerResult = c.result;
		mg.m_nAnswerSpeed = c.speed;
		EXPECT_EQ(c.score, NMMode::CalcScore(&mg)) << c.result << " " << c.speed;
	}
}

TEST_F(GameModeScoringTest, PointsOfAnAnswer)
{
	FakeMiniGame mg;
	struct Case { int result; int speed; int points; };
	// The same 15 percent as in the scores fits here: 7 becomes 8.05 or 5.95, cut to 8 and 5
	// rather than rounded. A wrong answer costs the plain base even when fast.
	const Case cases[] = {{1, ANSWER_SPEED_FAST, 8}, {1, ANSWER_SPEED_SLOW, 5}, {1, ANSWER_SPEED_NORMAL, 7},
		{0, ANSWER_SPEED_FAST, -7}};
	for (const Case& c : cases)
	{
		mg.m_nAnswerResult = c.result;
		mg.m_nAnswerSpeed = c.speed;
		EXPECT_EQ(c.points, NMMode::CalcPoint(&mg, 7));
	}
}

TEST_F(GameModeScoringTest, TotalsWeightRunsOfRightAnswers)
{
	PlayEvaluationCollection empty;
	EXPECT_EQ(0, empty.GetTotalPoint());
	EXPECT_EQ(0, empty.GetTotalScore());
	EXPECT_EQ(0, empty.GetCorrectComboCnt());

	PlayEvaluationCollection tens, hundreds, broken, long20;
	for (int i = 0; i < 7; ++i)
	{
		tens.Add(Answer(1, 10));
		hundreds.Add(Answer(1, 100));
	}
	// From the fifth right answer in a row the weight is 105 percent. Each answer is cut to a
	// whole number on its own, so 10.5 counts as 10 and the tens gain nothing, while the hundreds
	// give 400 + 3 x 105 = 715.
	EXPECT_EQ(70, tens.GetTotalPoint());
	EXPECT_EQ(715, hundreds.GetTotalPoint());
	for (int i = 0; i < 4; ++i)
		broken.Add(Answer(1, 100));
	broken.Add(Answer(0, -10));
	for (int i = 0; i < 3; ++i)
		broken.Add(Answer(1, 100));
	// The wrong answer restarts the run, so neither the 4 before it nor the 3 after it reach the
	// fifth answer, and no weight applies.
	EXPECT_EQ(700 - 10, broken.GetTotalPoint());
	// 4 x 100, 5 x 105, 5 x 115, 6 x 130
	for (int i = 0; i < 20; ++i)
		long20.Add(Answer(1, 100));
	// The weight steps up at the 5th, 10th and 15th answer of the run, and stays at 130 percent
	// through the 20th.
	EXPECT_EQ(400 + 525 + 575 + 780, long20.GetTotalPoint());

	PlayEvaluationCollection mixed;
	mixed.Add(Answer(1, 1, 0, 50));
	mixed.Add(Answer(0, -1, 0, -30));
	mixed.Add(Answer(1, 1, 0, 40));
	mixed.Add(Answer(1, 1, 0, 20));
	mixed.Add(Answer(-1, 0, 0, 0));
	// 50 - 30 + 40 + 20 = 80. The entry with status -1 counts as neither correct nor wrong, yet it
	// ends the run, so the combo below is 0.
	EXPECT_EQ(80, mixed.GetTotalScore());
	EXPECT_EQ(3, mixed.GetCorrectCnt());
	EXPECT_EQ(1, mixed.GetWrongCnt());
	EXPECT_EQ(0, mixed.GetCorrectComboCnt());
	PlayEvaluationCollection run;
	run.Add(Answer(1, 1));
	// This wrong answer carries a positive point, so it must be the status that breaks the run.
	// The combo counts back from the newest answer and stops here, at 2.
	run.Add(Answer(0, 1));
	run.Add(Answer(1, 1));
	run.Add(Answer(1, 1));
	EXPECT_EQ(2, run.GetCorrectComboCnt());
}

TEST_F(GameModeScoringTest, GradesAndInARowLevels)
{
	// Each boundary is tested on both sides. Grades step every 200 points from 1000 down, and
	// anything below 200, negative totals included, is 5.
	const int grades[][2] = {{1000, 0}, {999, 1}, {800, 1}, {799, 2}, {600, 2}, {599, 3}, {400, 3}, {399, 4},
		{200, 4}, {199, 5}, {-50, 5}};
	for (const auto& g : grades)
		EXPECT_EQ(g[1], PlayEvaluationCollection::CalculateGrade(g[0])) << g[0];
	// Only exact multiples of five have a level, n / 5 - 1, so 10 gives 1 and 150 gives 29. Counts
	// between them, such as 7, give -1, as does 0.
	const int rows[][2] = {{0, -1}, {4, -1}, {5, 0}, {7, -1}, {10, 1}, {15, 2}, {20, 3}, {150, 29}};
	for (const auto& r : rows)
		EXPECT_EQ(r[1], NMMode::GetInARowLevel(r[0])) << r[0];
}

TEST_F(GameModeScoringTest, AnswerEffectsBySoundAndAvatar)
{
	FakeMiniGame mg;
	struct Case
	{
		int result, speed, inARow, coach;
		std::vector<std::string> sounds;
		int anim;
	};
	// A wrong answer plays one sound even when a level is set. A right answer at level -1 plays
	// one sound chosen by speed; level 0 puts two more before it; levels 1 and 5 play two others
	// instead and use animation 10.
	const Case cases[] = {
		{0, 1, 3, 0, {"Play 33 0"}, 7},
		{1, 2, -1, 0, {"Play 29 0"}, 6},
		{1, 1, -1, 0, {"Play 28 0"}, 6},
		{1, 1, 0, 0, {"Play 8 0", "Play 88 1", "Play 28 0"}, 6},
		{1, 1, 1, 1, {"Play 9 0", "Play 93 1"}, 10},
		{1, 2, 5, 3, {"Play 10 0", "Play 95 1"}, 10},
	};
	CoachManager* coaches = new CoachManager;
	for (const Case& c : cases)
	{
		mSound.calls.clear();
		// Cleared for each case, or the 5 left by the previous one would satisfy the check below.
		mAvatars->m_nNextAnim = -1;
		coaches->m_nDefaultCoachID = c.coach;
		NMMode::s_InARowLelvel = c.inARow;
		mg.m_nAnswerResult = c.result;
		mg.m_nAnswerSpeed = c.speed;
		mg.ShowResultMark(true);
		EXPECT_EQ(c.sounds, mSound.calls) << c.result << " " << c.inARow;
		EXPECT_EQ(c.anim, mAvatars->m_nLastAnim);
		EXPECT_EQ(5, mAvatars->m_nNextAnim);
		EXPECT_TRUE(mg.m_bShowResultMark);
	}
	delete coaches;
}

TEST_F(GameModeScoringTest, ResultMarkFrames)
{
	FakeMiniGame mg;
	// Where the mark is centred while both offsets are zero.
	const int cx = 427, cy = 240;
	typedef std::vector<NMMode::MarkFrame> Frames;
	auto same = [](const Frames& a, const Frames& b) {
		// Comparing the sizes first keeps the index into b within range.
		if (a.size() != b.size())
			return false;
		for (size_t i = 0; i < a.size(); ++i)
			if (a[i].inARow != b[i].inARow || a[i].frame != b[i].frame || a[i].x != b[i].x || a[i].y != b[i].y)
				return false;
		return true;
	};
	// A wrong answer shows its mark alone, even with a count of 10.
	EXPECT_TRUE(same(Frames{{false, 2, cx, cy}}, NMMode::GetResultMarkFrames(&mg, 0, 2, 10, 0)));
	EXPECT_TRUE(same(Frames{{false, 0, cx, cy}}, NMMode::GetResultMarkFrames(&mg, 1, 1, 3, 0)));
	// The badge frame follows the level rule: 10 / 5 - 1 = 1.
	EXPECT_TRUE(same(Frames{{false, 1, cx, cy}, {true, 1, cx - 50, cy + 90}, {true, 42, cx + 10, cy + 90}},
			NMMode::GetResultMarkFrames(&mg, 1, 1, 10, 0)));
	// An extra frame appears above the badge here, and the badge and its neighbour sit 10 lower
	// than in the previous case.
	EXPECT_TRUE(same(Frames{{false, 1, cx, cy}, {true, 32, cx, cy + 80}, {true, 0, cx - 50, cy + 100},
						  {true, 44, cx + 10, cy + 100}},
			NMMode::GetResultMarkFrames(&mg, 1, 2, 5, 2)));
	// 7 is not a multiple of five, so there is no badge.
	EXPECT_TRUE(same(Frames{{false, 1, cx, cy}, {true, 41, cx, cy + 90}}, NMMode::GetResultMarkFrames(&mg, 1, 0, 7, 5)));
	// Beyond 150 in a row the highest milestone badge shows.
	EXPECT_EQ(29, NMMode::GetResultMarkFrames(&mg, 1, 1, 200, 0)[1].frame);
	mg.m_nResultMarkOffsetX = 10;
	mg.m_nResultMarkOffsetY = -20;
	EXPECT_TRUE(same(Frames{{false, 2, cx + 10, cy - 20}}, NMMode::GetResultMarkFrames(&mg, 0, 1, 0, 0)));
}

TEST_F(GameModeScoringTest, PauseAndResumeThroughThePauseButton)
{
	TestMode mode;
	MiniGamePlaying playing;
	mode.m_pPlaying = &playing;
	mode.m_nState = NMMode::STATE_PLAYING;
	mode.HandleHome(1);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode.m_nState);
	// During the countdown the pause button resumes instead of pausing.
	mode.HandleHome(2);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode.m_nState);
	EXPECT_EQ(1, mSound.Count("Play 47 0"));
	// The same button press now pauses, because the phase has moved on to answering.
	playing.m_nPhase = MiniGamePlaying::PHASE_ANSWER;
	mode.HandleHome(2);
	EXPECT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	EXPECT_EQ(28, mode.m_nTitleBarOffsetY);
	EXPECT_EQ(1, mSound.Count("Play 38 0"));
	mode.HandleHome(2);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode.m_nState);
	EXPECT_EQ(0, mode.m_nTitleBarOffsetY);
	EXPECT_EQ(0, mAvatars->m_nCustomAvatarOffset);

	mode.SetPauseState();
	EXPECT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	// Written directly to skip SetState's side effects; a tutorial must ignore the pause request.
	mode.m_nState = NMMode::STATE_TUTORIAL;
	mode.SetPauseState();
	EXPECT_EQ(NMMode::STATE_TUTORIAL, mode.m_nState);
	mode.SetState(NMMode::STATE_TUTORIAL);
	EXPECT_EQ(9, mAvatars->m_nCustomAvatarOffset);
	mode.m_nState = 7;
	EXPECT_FALSE(mode.PaintShareState());
	mode.m_nState = 3;
	EXPECT_TRUE(mode.PaintShareState());
	// playing is declared after mode and so destroyed first; clearing the pointer keeps the mode
	// from holding a dead object.
	mode.m_pPlaying = nullptr;
}

TEST_F(GameModeScoringTest, LevelStepsLockAndResultShortcuts)
{
	TestMode mode;
	MiniGamePlaying playing;
	FakeMiniGame* mg = new FakeMiniGame;
	playing.m_pMiniGame = mg;

	Keys().PressKey(17);  // Ctrl held
	PressKey(37);         // Ctrl+left at level 0
	mode.UpdateMiniCheat(&playing);
	// There is no level below 0, so the step changes nothing and adds no evaluations.
	EXPECT_EQ(0, mg->m_nCurLevel);
	EXPECT_EQ(0, mode.m_evaluations.GetCount());

	mg->SetCurrentLevel(95);
	mode.m_nStartLevel = 20;
	PressKey(38);  // Ctrl+up
	mode.UpdateMiniCheat(&playing);
	// A step is 10 levels and the level stops at 99, but the number of evaluations matches the
	// uncapped 95 + 10 = 105.
	EXPECT_EQ(99, mg->m_nCurLevel);
	EXPECT_EQ(105, mode.m_evaluations.GetCount());
	EXPECT_EQ(0, mode.m_nStartLevel);
	EXPECT_EQ(10, mode.m_evaluations.Get(0).point);

	PressKey(76);  // Ctrl+L locks, a level step still moves the level
	mode.UpdateMiniCheat(&playing);
	EXPECT_TRUE(mode.m_bLockLevel);
	EXPECT_TRUE(mg->m_bLevelLock);
	PressKey(40);
	mode.UpdateMiniCheat(&playing);
	EXPECT_EQ(89, mg->m_nCurLevel);
	EXPECT_TRUE(mg->m_bLevelLock);

	PressKey(65);  // Ctrl+A toggles the overlay
	mode.UpdateMiniCheat(&playing);
	EXPECT_TRUE(mode.m_bShowDebugInfo);

	// Starts from a puzzle limit of 5, so that the switch to a time limit of 0 can be seen.
	playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 5);
	PressKey(189);  // Ctrl+'-' ends the time
	mode.UpdateMiniCheat(&playing);
	EXPECT_EQ(MiniGamePlaying::CONTROL_TIME, playing.m_controlType);
	EXPECT_EQ(0, playing.m_nLimit);
	Keys().ReleaseKey(17);
	// Lets the input take in the released Ctrl before Shift goes down.
	mInput->Update();

	Keys().PressKey(16);  // Shift+C three times cycles the result override back
	// The override is static: the cycle must start from 0, and it ends there again.
	for (int want : {1, 2, 0})
	{
		PressKey(67);
		mode.UpdateMiniCheat(&playing);
		EXPECT_EQ(want, NMMode::s_resultCheatCode);
	}
	// The test owns the mini-game, so it is detached before being deleted.
	playing.m_pMiniGame = nullptr;
	delete mg;
}

TEST_F(GameModeScoringTest, DebugOverlayLines)
{
	TestMode mode;
	// With no mini-game and no answers, the level reads None and the times read -1.
	std::vector<NMMode::DebugLine> lines = mode.GetDebugLines(nullptr);
	ASSERT_EQ(7u, lines.size());
	EXPECT_EQ(L"lvl None", lines[0].text);
	EXPECT_EQ(440, lines[0].y);
	EXPECT_EQ(L"un-locked", lines[1].text);
	EXPECT_EQ(L"Result: Normal", lines[2].text);
	EXPECT_EQ(L"Lock Lvl: -1", lines[3].text);
	EXPECT_EQ(L"Fast: -1", lines[4].text);
	EXPECT_EQ(784, lines[4].x);
	EXPECT_EQ(L"Slow: -1", lines[5].text);
	EXPECT_EQ(L"Average: -1", lines[6].text);

	FakeMiniGame mg;
	mg.SetCurrentLevel(41);
	mode.m_evaluations.Add({1, 1, 900, 0, 0});
	// The wrong answer's time is left out: otherwise Fast would be 100 and the average 1150
	// instead of (900 + 2100 + 1500) / 3 = 1500.
	mode.m_evaluations.Add({0, 1, 100, 0, 0});
	mode.m_evaluations.Add({1, 1, 2100, 0, 0});
	mode.m_evaluations.Add({1, 1, 1500, 0, 0});
	NMMode::s_resultCheatCode = 2;
	lines = mode.GetDebugLines(&mg);
	// The overlay counts levels from 1, so 41 shows as 42.
	EXPECT_EQ(L"lvl 42", lines[0].text);
	EXPECT_EQ(L"Result: Always Wrong", lines[2].text);
	EXPECT_EQ(L"Fast: 900", lines[4].text);
	EXPECT_EQ(L"Slow: 2100", lines[5].text);
	EXPECT_EQ(L"Average: 1500", lines[6].text);
}

#include "GameMenu/MenuCheat.h"
#include "NMGame.h"

TEST_F(GameModeScoringTest, CheatMenuCommandsReachTheMode)
{
	NMGame* game = new NMGame;
	MenuCheat cheat;
	// No keys are pressed in this test; the commands reach the mode through the game attached to
	// the root.
	game->m_pMenuCheat = &cheat;
	mRoot->m_pGame = game;
	TestMode mode;
	MiniGamePlaying playing;
	FakeMiniGame* mg = new FakeMiniGame;
	playing.m_pMiniGame = mg;
	playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 3);

	struct Case { MenuCheat::CheatCommand command; int result; };
	const Case cases[] = {{MenuCheat::CHEAT_RESULT_ALWAYS_CORRECT, 1}, {MenuCheat::CHEAT_RESULT_ALWAYS_WRONG, 2},
		{MenuCheat::CHEAT_RESULT_NORMAL, 0}};
	for (const Case& c : cases)
	{
		cheat.m_nCommand = c.command;
		mode.UpdateMiniCheat(&playing);
		EXPECT_EQ(c.result, NMMode::s_resultCheatCode);
	}
	cheat.m_nCommand = MenuCheat::CHEAT_SHOW_DEBUG_INFO;
	mode.UpdateMiniCheat(&playing);
	EXPECT_TRUE(mode.m_bShowDebugInfo);
	cheat.m_nCommand = MenuCheat::CHEAT_TIME_9999;
	mode.UpdateMiniCheat(&playing);
	// This command leaves a puzzle limit as it was, while the zero-time command below replaces the
	// controller.
	EXPECT_EQ(3, playing.m_nLimit);
	cheat.m_nCommand = MenuCheat::CHEAT_TIME_0;
	mode.UpdateMiniCheat(&playing);
	EXPECT_EQ(MiniGamePlaying::CONTROL_TIME, playing.m_controlType);
	EXPECT_EQ(0, playing.m_nLimit);

	playing.m_pMiniGame = nullptr;
	delete mg;
	mRoot->m_pGame = nullptr;
	// cheat is a local object, so the game must let go of it before being deleted.
	game->m_pMenuCheat = nullptr;
	delete game;
	// Comes last, so that creating and deleting the game cannot leave another clock in place.
	UniqueTimer::SetGameClock(mClock);
}
