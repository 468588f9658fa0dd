// Domino, MissingAnimal, Ascending, Balls, CasinoChips, Ninja, SailorFrog and PushOver
// played headless in the whole game on the demo data the generator writes: each plays
// its tutorial, then puzzles at levels 0, 50 and 99 through the playing driver with real
// GL, answered by right and wrong touches. No file may be missing and no state may stall.
#include "DemoData.h"
#include "LangReset.h"
#include "DominoPlacements.h"
#include "EngineLog.h"

#include "3D/NMStageManager.h"
#include "Common/GameHelper.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameAscending.h"
#include "MiniGame/MiniGameBalls.h"
#include "MiniGame/MiniGameCasinoChips.h"
#include "MiniGame/MiniGameDomino.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameMissingAnimal.h"
#include "MiniGame/MiniGameNinja.h"
#include "MiniGame/MiniGamePushOver.h"
#include "MiniGame/MiniGameSailorFrog.h"
#include "NMGame.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! One step of answering: a touch at (x, y) held for hold frames (0: pressed and
	//! released before one snapshot), then wait frames.
	struct Touch
	{
		int x, y, hold, wait;
	};

	//! The demo data folder, written once per test process by the generator.
	const fs::path& DemoData()
	{
		static const fs::path dir = demodata::Write("minigames_b_demo");
		return dir;
	}

	class MiniGamesBDemoPlay : public testing::TestWithParam<const char*>
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			const fs::path dir = DemoData();
			ASSERT_TRUE(fs::exists(dir / "data" / "minigames" / "pushover" / "pushoverlevels.xml"));
			ResetShellGlobals();
			// As the game runs: from the application folder, the parent of "data".
			mOldDir = fs::current_path();
			fs::current_path(dir);
			ASSERT_TRUE(SetAppPath((dir.string() + "/").c_str()));
			std::string error;
			ASSERT_TRUE(InitDocumentPath((fs::path(CORTEX_TEST_TMP) / (std::string("docs_") + GetParam())).string(),
					error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
			mApp.view().drawView();
			mApp.view().drawView();
			ASSERT_EQ(2, s_nGameStep);
			mDevice = Root::GetSingleton().m_pDevice;
			mDevice->setEventReceiver(&mLog);
			mDevice->getTimer()->stop();
			// An empty screen under the minigames: the poster state draws nothing.
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_POSTER));
			for (int i = 0; i < 20; ++i)
				Frame(nullptr, nullptr);
			Math::Seed(77);
		}

		void TearDown() override
		{
			mApp.Terminate();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
			if (!mOldDir.empty())
				fs::current_path(mOldDir);
		}

		Mouse& Pointer() { return *static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")); }

		//! One game frame of 33 ms with a minigame driver as a mode runs it.
		void Frame(MiniGamePlaying* playing, MiniGameTutorial* tutorial)
		{
			gRealTimeInterval = 33;
			mDevice->getTimer()->setTime(mDevice->getTimer()->getTime() + 33);
			NMGame& game = *Root::GetSingleton().m_pGame;
			game.Update(33);
			if (playing)
				playing->Update();
			if (tutorial)
				tutorial->Update();
			GameHelper::UpdateTimer();
			irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
			driver->beginScene(true, true, irr::video::SColor(0xFF64658C));
			if (NMStageManager::msSingleton)
				NMStageManager::msSingleton->RenderStageBackGround();
			if (playing)
				playing->Paint();
			if (tutorial)
				tutorial->Paint();
			game.Render();
			driver->endScene();
			mApp.view().glView().Present();
		}

		//! With CORTEX_MINIGAME_SHOTS set to a folder, the picture shown now as a PNG
		//! there: to look at what a player sees.
		void Shot(const std::string& name)
		{
			const char* dir = std::getenv("CORTEX_MINIGAME_SHOTS");
			std::string error;
			if (dir && *dir)
				EXPECT_TRUE(mApp.view().glView().SaveScreenshot((fs::path(dir) / (name + ".png")).string(), error))
						<< error;
		}

		//! The touches that answer the minigame's puzzle right or wrong.
		std::vector<Touch> Answer(MiniGame* mg, bool right)
		{
			auto centre = [](const irr::core::rect<int>& r) { return Touch{r.getCenter().X, r.getCenter().Y, 0, 2}; };
			if (auto* g = dynamic_cast<MiniGameDomino*>(mg))
				return DominoTouches(*g, right);
			if (auto* g = dynamic_cast<MiniGameMissingAnimal*>(mg))
				return {centre(g->GetAnswerList()->GetAnswerRect(right ? g->m_nRightAnswer : (g->m_nRightAnswer + 1) % g->m_nAnswerCount))};
			if (auto* g = dynamic_cast<MiniGameAscending*>(mg))
			{
				const int d = g->m_cell, cx = 427, cy = 245;
				const int at[4][2] = {{cx + d, cy}, {cx - d, cy}, {cx, cy - d}, {cx, cy + d}};
				std::vector<Touch> t;
				const int order[4] = {g->m_answer[0], g->m_answer[1], g->m_answer[2], g->m_answer[3]};
				for (int i = 0; i < 4; ++i)
				{
					const int c = right ? order[i] : order[3 - i];
					t.push_back({at[c][0], at[c][1], 0, 2});
				}
				return t;
			}
			if (auto* g = dynamic_cast<MiniGameBalls*>(mg))
			{
				const int pick = right ? g->m_nRightAnswer : (g->m_nRightAnswer + 1) % g->m_ballCount;
				return {centre(g->GetAnswerList()->GetAnswerRect(pick))};
			}
			if (auto* g = dynamic_cast<MiniGameCasinoChips*>(mg))
				return {centre(g->GetAnswerList()->GetAnswerRect(right ? g->m_nRightAnswer : 1 - g->m_nRightAnswer))};
			if (auto* g = dynamic_cast<MiniGameNinja*>(mg))
			{
				const int asked = g->m_holes[g->m_nQuestionValue];
				const int hole = right ? asked : (asked + 1) % 15;
				return {{g->m_holeCentres[hole][0], g->m_holeCentres[hole][1], 2, 2}};
			}
			if (auto* g = dynamic_cast<MiniGameSailorFrog*>(mg))
				return {centre(g->GetAnswerList()->GetAnswerRect(right ? g->m_end : (g->m_end + 1) % g->m_streams))};
			if (auto* g = dynamic_cast<MiniGamePushOver*>(mg))
			{
				int col = g->m_correctIdx;
				if (!right)
					for (int c = 0; c < 17; ++c)
						if (c != g->m_correctIdx && g->m_table.slots[0][c].color != -1 && g->m_table.slots[0][c].part == 0)
						{
							DominoSlotTable t = g->m_table;
							t.PushOneDomino(t.slots[0][c]);
							if (!t.AllTargetsFallen())
								col = c;
						}
				return {centre(g->TouchRect(col))};
			}
			ADD_FAILURE() << "no answers for " << mg->GetName();
			return {};
		}

		//! Fills the open positions in an order whose signs all hold (right), or break one.
		std::vector<Touch> DominoTouches(MiniGameDomino& g, bool right)
		{
			std::vector<Touch> t;
			for (const DominoPlacement& p : DominoPlacements(g))
				if (p.holds == right)
				{
					for (int a : p.answers)
					{
						const irr::core::rect<int>& r = g.GetAnswerList()->GetAnswerRect(a);
						t.push_back({r.getCenter().X, r.getCenter().Y, 0, 12});
					}
					break;
				}
			return t;
		}

		void Play(const std::vector<Touch>& touches, MiniGamePlaying& playing)
		{
			for (const Touch& t : touches)
			{
				if (t.x || t.y)
				{
					Pointer().m_cursorX = t.x;
					Pointer().m_cursorY = t.y;
					Pointer().PressButton(0);
					for (int i = 0; i < t.hold; ++i)
						Frame(&playing, nullptr);
					Pointer().ReleaseButton(0);
				}
				for (int i = 0; i < std::max(1, t.wait); ++i)
					if (playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER)
						Frame(&playing, nullptr);
			}
		}

		bool MissingFiles(std::string& which) const
		{
			// Files of the data folder only: the stage scenes name their missing textures "0".
			for (const EngineLog::Line& line : mLog.lines)
				for (const char* bad : {"Could not open", "cannot load", "Could not load", "Unable to open"})
					if (line.text.find(bad) != std::string::npos && line.text.find("data/") != std::string::npos)
						which += line.text + "\n";
			return !which.empty();
		}

		fs::path mOldDir;
		Application mApp;
		irr::IrrlichtDevice* mDevice = nullptr;
		EngineLog mLog;
	};
}

TEST_P(MiniGamesBDemoPlay, TutorialThenRightAndWrongTouchesAtLevels0_50_99)
{
	const std::string name = GetParam();
	{
		MiniGameTutorial tutorial;
		tutorial.m_name = name;
		int checks = 0, frames = 0;
		int previous = tutorial.m_nPhase;
		for (; frames < 3000 && checks < 2; ++frames)
		{
			Frame(nullptr, &tutorial);
			if (tutorial.m_nPhase == MiniGameTutorial::PHASE_CHECK && previous != MiniGameTutorial::PHASE_CHECK)
			{
				++checks;
				EXPECT_EQ(ANSWER_RIGHT, tutorial.m_pMiniGame->m_nAnswerResult) << "the tutorial answers right";
			}
			previous = tutorial.m_nPhase;
		}
		EXPECT_EQ(2, checks) << "the tutorial stalled";
	}

	MiniGamePlaying playing;
	ASSERT_TRUE(playing.LoadGame(name));
	playing.m_pMiniGame->Initialize();
	playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
	const int levels[6] = {0, 0, 50, 50, 99, 99};
	for (int puzzle = 0; puzzle < 6; ++puzzle)
	{
		SCOPED_TRACE(levels[puzzle]);
		playing.SetGameLevel(levels[puzzle]);
		int frames = 0;
		while (playing.m_nPhase != MiniGamePlaying::PHASE_ANSWER && frames++ < 600)
			Frame(&playing, nullptr);
		ASSERT_EQ(MiniGamePlaying::PHASE_ANSWER, playing.m_nPhase) << "no answer state: stalled";
		const bool right = puzzle % 2 == 0;
		// The answer row of Balls takes twelve frames to appear and take touches.
		if (dynamic_cast<MiniGameBalls*>(playing.m_pMiniGame))
			for (int i = 0; i < 14; ++i)
				Frame(&playing, nullptr);
		for (int i = 0; i < 10 && playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER; ++i)
			Frame(&playing, nullptr);
		Shot(name + "_" + std::to_string(levels[puzzle]) + (right ? "_answer" : "_answer2"));
		Play(Answer(playing.m_pMiniGame, right), playing);
		for (frames = 0; playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER && frames < 600; ++frames)
			Frame(&playing, nullptr);
		ASSERT_NE(MiniGamePlaying::PHASE_ANSWER, playing.m_nPhase) << "the answer never ended";
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, playing.m_pMiniGame->m_nAnswerResult);
		for (frames = 0; playing.m_nPhase == MiniGamePlaying::PHASE_CHECK && frames < 600; ++frames)
		{
			Frame(&playing, nullptr);
			if (frames == 8)
				Shot(name + "_" + std::to_string(levels[puzzle]) + (right ? "_check" : "_check2"));
		}
		ASSERT_EQ(MiniGamePlaying::PHASE_CREATE, playing.m_nPhase) << "the check never ended";
	}
	std::string missing;
	EXPECT_FALSE(MissingFiles(missing)) << missing;
}

INSTANTIATE_TEST_SUITE_P(MiniGamesB, MiniGamesBDemoPlay,
		testing::Values("Domino", "MissingAnimal", "Ascending", "Balls", "CasinoChips", "Ninja", "SailorFrog",
				"PushOver"));
