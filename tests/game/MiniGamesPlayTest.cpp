// The first minigames played in the whole game on the demo data, with the real driver:
// the tutorial demonstrates an answer, then the playing driver runs puzzles at levels 0,
// 50 and 99, each answered once right and once wrong by touches, and the mode is told
// each result. Nothing may stop, get stuck or be left behind.
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/NMMode.h"
#include "GameModeDatabase.h"
#include "GameState/GameState.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameBalance.h"
#include "MiniGame/MiniGameCatchFly.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameHocusPocus.h"
#include "MiniGame/MiniGameNumberHunter.h"
#include "MiniGame/MiniGameOpenseason.h"
#include "MiniGame/MiniGameRacer.h"
#include "MiniGame/NumberPad2D.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Common/GameHelper.h"

#include "RecordingMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! The demo data, made once for the test program.
	fs::path DemoApp()
	{
		static fs::path app;
		if (app.empty())
		{
			app = fs::path(CORTEX_TEST_TMP) / "minigames_demo";
			fs::remove_all(app);
			fs::create_directories(app);
			const std::string cmd = std::string("\"") + CORTEX_DATAGEN + "\" \"" + (app / "data").string() + "\" > /dev/null 2>&1";
			if (std::system(cmd.c_str()) != 0)
				app = fs::path();
			// Frames here take a few milliseconds of real time: shorter races keep the test
			// short (every global stays set).
			std::FILE* f = std::fopen((app / "data/minigames/racer/racer_config.lua").string().c_str(), "a");
			if (f)
			{
				std::fputs("raceTimeMin = 1.0\nraceTimeMax = 1.5\nk_FORWARD_TIME_MIN = 100\nk_FORWARD_TIME_MAX = 200\n"
						   "k_ACCELERATION = 4.0\nk_REDUCE_ACCELERATION = 6.0\nspeedMin = 8\nspeedMax = 10\n", f);
				std::fclose(f);
			}
			// CatchFly's shots follow each other quickly
			std::FILE* flies = std::fopen((app / "data/minigames/catchfly/catchfly_config.lua").string().c_str(), "a");
			if (flies)
			{
				std::fputs("k_SPACE_BASE_0 = 0.1\nk_SPACE_BASE_1 = 0.1\nk_SPACE_BASE_2 = 0.1\nk_SPACE_BASE_3 = 0.1\n"
						   "k_SPACE_BASE_4 = 0.1\n", flies);
				std::fclose(flies);
			}
			// and jumps of 150 ms (the second value of each 8-byte level record)
			std::FILE* levels = std::fopen((app / "data/minigames/openseason/openseason.bin").string().c_str(), "r+b");
			if (levels)
			{
				for (int level = 0; level < 100; ++level)
				{
					std::fseek(levels, level * 8 + 2, SEEK_SET);
					std::fputc(0, levels);
					std::fputc(150, levels);
				}
				std::fclose(levels);
			}
		}
		return app;
	}

	//! The screen the game updates and paints while a minigame plays.
	class PlayState : public GameState
	{
	public:
		PlayState() : GameState(GS_POSTER) {}
		void Update() override
		{
			GameHelper::UpdateTimer();
			if (update)
				update();
		}
		void Paint() override
		{
			if (paint)
				paint();
		}
		std::function<void()> update, paint;
	};

	//! The points to touch, one after another, to give the right or a wrong answer.
	using Answerer = std::function<std::vector<irr::core::position2d<int>>(MiniGame*, bool right)>;

	irr::core::position2d<int> Centre(const irr::core::rect<int>& r) { return r.getCenter(); }

	class MiniGamesPlay : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			mApp = DemoApp();
			ASSERT_FALSE(mApp.empty()) << "the demo data could not be made";
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDocs = fs::path(CORTEX_TEST_TMP) / (std::string("play_") + info->name());
			fs::remove_all(mDocs);
			fs::create_directories(mDocs);
			mPreviousCwd = fs::current_path();
			fs::current_path(mApp);
			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath(mApp.c_str()));
			std::string error;
			ASSERT_TRUE(InitDocumentPath(mDocs.string(), error)) << error;
			ASSERT_TRUE(mApplication.Launch(true, error)) << error;
			Frame();
			Frame();
			GSManager& gs = GSManager::GetSingleton();
			delete gs.m_pCurrentState;
			mState = new PlayState;
			gs.m_pCurrentState = mState;
		}

		void TearDown() override
		{
			mApplication.Terminate();
			appPath[0] = '\0';
			ResetShellGlobals();
			fs::current_path(mPreviousCwd);
		}

		void Frame() { mApplication.view().drawView(); }

		Mouse& Touch() { return *static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")); }

		//! Frames until done holds; false when it never does within limit.
		bool RunUntil(const std::function<bool()>& done, int limit)
		{
			for (int i = 0; i < limit; ++i)
			{
				if (done())
					return true;
				Frame();
			}
			return done();
		}

		//! Touches and lets go at p, over two frames.
		void Tap(irr::core::position2d<int> p)
		{
			Touch().m_cursorX = p.X;
			Touch().m_cursorY = p.Y;
			Touch().PressButton(0);
			Frame();
			Touch().ReleaseButton(0);
			Frame();
		}

		void Play(const std::string& name, const Answerer& answer, const std::function<bool(MiniGame*)>& loaded)
		{
			RecordingMode mode;
			// The tutorial: the hand demonstrates a right answer.
			MiniGameTutorial tutorialRun;
			MiniGameTutorial* tutorial = &tutorialRun;
			tutorial->m_name = name;
			tutorial->m_pOwner = &mode;
			tutorial->m_nPhase = MiniGameTutorial::PHASE_RECREATE;
			mState->update = [&]() { tutorial->Update(); };
			mState->paint = [&]() { tutorial->Paint(); };
			ASSERT_TRUE(RunUntil([&]() { return tutorial->m_nPhase == MiniGameTutorial::PHASE_CHECK; }, 3000)) << name;
			ASSERT_TRUE(loaded(tutorial->m_pMiniGame)) << name;
			EXPECT_EQ(ANSWER_RIGHT, tutorial->m_pMiniGame->m_nAnswerResult) << name;
			mState->update = nullptr;
			mState->paint = nullptr;
			MiniGameFactory::GetSingleton().DestroyMiniGame(tutorial->m_pMiniGame);
			tutorial->m_pMiniGame = nullptr;

			// The play: each level answered right, then wrong.
			MiniGamePlaying playing;
			playing.m_pOwner = &mode;
			ASSERT_TRUE(playing.LoadGame(name));
			MiniGame* mg = playing.m_pMiniGame;
			mg->Initialize();
			ASSERT_TRUE(loaded(mg)) << name;
			playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
			// The countdown's mesh plays for seconds of real time: start at the first puzzle.
			playing.m_nPhase = MiniGamePlaying::PHASE_CREATE;
			mg->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			mState->update = [&]() { playing.Update(); };
			mState->paint = [&]() { playing.Paint(); };
			std::vector<int> expected;
			for (int level : {0, 50, 99})
				for (bool right : {true, false})
				{
					playing.SetGameLevel(level);
					ASSERT_TRUE(RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER; }, 3000))
						<< name << " level " << level << " phase " << playing.m_nPhase << " state " << mg->GetMiniGameState();
					const size_t before = mode.results.size();
					// one answer frame lays the answers out
					Frame();
					for (irr::core::position2d<int> p : answer(mg, right))
						Tap(p);
					ASSERT_TRUE(RunUntil([&]() { return mode.results.size() > before; }, 600)) << name << " level " << level;
					expected.push_back(right ? ANSWER_RIGHT : ANSWER_WRONG);
					EXPECT_EQ(expected.back(), mode.results.back()) << name << " level " << level;
					// on to the next puzzle
					ASSERT_TRUE(RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_CREATE
							|| playing.m_nPhase == MiniGamePlaying::PHASE_SHOW; }, 3000)) << name;
				}
			EXPECT_EQ(expected, mode.results);
			mState->update = nullptr;
			mState->paint = nullptr;
		}

		fs::path mApp, mDocs, mPreviousCwd;
		Application mApplication;
		PlayState* mState = nullptr;
	};

	//! Another answer than the right one of a row of n.
	int Wrong(int right, int n) { return (right + 1) % n; }
}

TEST_F(MiniGamesPlay, Balance)
{
	Play("Balance",
		 [](MiniGame* m, bool right) {
			 MiniGameBalance* b = static_cast<MiniGameBalance*>(m);
			 const int i = right ? b->m_rightIdx : Wrong(b->m_rightIdx, b->m_nAnswerCount);
			 return std::vector<irr::core::position2d<int>>{Centre(b->m_pAnswerList->GetAnswerRect(i))};
		 },
		 [](MiniGame* m) {
			 MiniGameBalance* b = static_cast<MiniGameBalance*>(m);
			 return b->m_bDataOk && b->m_bSpriteOk;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesPlay, HocusPocus)
{
	Play("HocusPocus",
		 [](MiniGame* m, bool right) {
			 MiniGameHocusPocus* h = static_cast<MiniGameHocusPocus*>(m);
			 const int i = right ? h->m_nRightAnswer : Wrong(h->m_nRightAnswer, h->m_nChoices);
			 return std::vector<irr::core::position2d<int>>{Centre(h->m_pAnswerList->GetAnswerRect(i))};
		 },
		 [](MiniGame* m) {
			 MiniGameHocusPocus* h = static_cast<MiniGameHocusPocus*>(m);
			 return h->m_bDataOk && h->m_bSpritesOk;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesPlay, Racer)
{
	Play("Racer",
		 [this](MiniGame* m, bool right) {
			 MiniGameRacer* r = static_cast<MiniGameRacer*>(m);
			 // the pad opens over 200 ms: wait until it has its keys
			 RunUntil([r]() { return r->m_pPad->GetScale() == 1.5f; }, 600);
			 // a wrong place of as many digits
			 const int rank = r->m_rank;
			 const int typed = right ? rank : (rank < 10 ? rank % 9 + 1 : (rank == 99 ? 98 : rank + 1));
			 std::vector<irr::core::position2d<int>> keys;
			 if (typed >= 10)
				 keys.push_back(Centre(r->m_pPad->GetNumRect(typed / 10)));
			 keys.push_back(Centre(r->m_pPad->GetNumRect(typed % 10)));
			 return keys;
		 },
		 [](MiniGame* m) { return static_cast<MiniGameRacer*>(m)->m_bConfigOk && static_cast<MiniGameRacer*>(m)->m_bCarsOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

namespace
{
	//! Balls to touch in order: a sum reaching the target exactly (right), or one passing
	//! it without meeting it on the way (wrong).
	std::vector<irr::core::position2d<int>> HuntOrder(MiniGameNumberHunter* h, bool right)
	{
		std::vector<FlyingBall*> balls;
		for (FlyingBall* b = h->m_things.First(); b; b = b->next)
			balls.push_back(b);
		// every order of the balls, from the first permutation on
		std::sort(balls.begin(), balls.end());
		const int n = (int)balls.size(), target = h->m_target;
		do
		{
			std::vector<irr::core::position2d<int>> touches;
			int sum = 0;
			for (int i = 0; i < n; ++i)
			{
				sum += balls[i]->value;
				touches.push_back(irr::core::position2d<int>(balls[i]->x, balls[i]->y));
				if (sum >= target)
					break;
			}
			if ((right && sum == target) || (!right && sum > target))
				return touches;
		} while (std::next_permutation(balls.begin(), balls.end()));
		return {};
	}
}

TEST_F(MiniGamesPlay, NumberHunter)
{
	Play("NumberHunter",
		 [](MiniGame* m, bool right) { return HuntOrder(static_cast<MiniGameNumberHunter*>(m), right); },
		 [](MiniGame* m) {
			 MiniGameNumberHunter* h = static_cast<MiniGameNumberHunter*>(m);
			 return h->m_bDataOk && h->m_bSpritesOk && h->m_pParticles && h->BallNode(0);
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesPlay, OpenSeason)
{
	Play("OpenSeason",
		 [this](MiniGame* m, bool right) {
			 MiniGameOpenseason* o = static_cast<MiniGameOpenseason*>(m);
			 const int answer = o->m_animals[0].endBosk;
			 const int bosk = right ? answer : (answer + 1) % o->m_boskCount;
			 return std::vector<irr::core::position2d<int>>{Centre(o->m_pAnswerRects[bosk])};
		 },
		 [](MiniGame* m) {
			 MiniGameOpenseason* o = static_cast<MiniGameOpenseason*>(m);
			 return o->m_bDataOk && o->m_bSpriteOk && o->m_grass && o->m_animalNodes[0] && o->m_boskNodes[0];
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesPlay, CatchFly)
{
	Play("CatchFly",
		 [this](MiniGame* m, bool right) {
			 MiniGameCatchFly* c = static_cast<MiniGameCatchFly*>(m);
			 // touches count from 210 ms into the answer
			 RunUntil([]() { return GameHelper::m_stateLapse > 209; }, 600);
			 const int frog = right ? c->RightFrog() : Wrong(c->RightFrog(), MiniGameCatchFly::FROGS);
			 return std::vector<irr::core::position2d<int>>{
				 irr::core::position2d<int>((int)c->m_frogs[frog].screenX, (int)c->m_frogs[frog].screenY - 30)};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameCatchFly*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}
