// Square, CubeCompare, StressBus, Hohiha, SnowGazer, FinishLine and BallGazer played in
// the whole game on the demo data: each tutorial, then puzzles at levels 0, 50 and 99
// answered right and wrong by touches. Nothing may stop, get stuck or be left behind.
#include "MiniGamesPlayFixture.h"

#include "Common/GameHelper.h"
#include "MiniGame/MiniGameBallGazer.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameFinishLine.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameSnowGazer.h"
#include "MiniGame/MiniGameSquare.h"
#include "MiniGame/MiniGameStressBus.h"
#include "MiniGame/CustomAvatarKit.h"
#include "3D/AvatarManager.h"
#include "Lang.h"

#include <algorithm>
#include <cstring>

namespace
{
	//! The shared play fixture under a suite name of this file's own.
	class BrainVisionPlay : public MiniGamesPlay
	{
	};

	using Points = std::vector<irr::core::position2d<int>>;
}

TEST_F(BrainVisionPlay, Square)
{
	Play("Square",
		 [this](MiniGame* m, bool right) {
			 MiniGameSquare* g = static_cast<MiniGameSquare*>(m);
			 // The puzzle's limit runs on the real clock: on a slow or busy machine the pushes
			 // below could outlast it and turn a right answer into a time-out.
			 g->m_timeLimit = 1.0e9f;
			 if (!right)
				 return Points{g->PassCentre()};
			 // The pushes undone from the last, each once the one before has slid home.
			 for (int i = 0; i < g->m_board->m_moveCount; ++i)
			 {
				 RunUntil([g]() { return !g->m_animating; }, 300);
				 Tap(g->CellCentre(g->m_board->m_moves[i].x, g->m_board->m_moves[i].y));
			 }
			 // The last push slides home; more frames would run into the next puzzle.
			 RunUntil([g]() { return !g->m_animating; }, 300);
			 return Points{};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameSquare*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(BrainVisionPlay, CubeCompare)
{
	Play("CubeCompare",
		 [this](MiniGame* m, bool right) {
			 MiniGameCubeCompare* g = static_cast<MiniGameCubeCompare*>(m);
			 Tap(g->ButtonCentre(right ? g->m_nRightAnswer : Wrong(g->m_nRightAnswer, 3)));
			 // the counting takes half a second of frames that take about a millisecond here
			 RunUntil([g]() { return g->GetMiniGameState() != MiniGame::MGS_Answer; }, 3000);
			 return Points{};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameCubeCompare*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(BrainVisionPlay, StressBus)
{
	Play("StressBus",
		 [this](MiniGame* m, bool right) {
			 MiniGameStressBus* g = static_cast<MiniGameStressBus*>(m);
			 Tap(Centre(g->ReadyRect()));
			 // the faces go, the question face comes
			 RunUntil([g]() { return g->m_step == 3; }, 600);
			 return Points{Centre(g->WindowRect(right ? g->m_nRightAnswer : Wrong(g->m_nRightAnswer, 8)))};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameStressBus*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the asked passenger's face stands in the question's blank, clear
// of its letters, in every language.
TEST_F(BrainVisionPlay, StressBusAskedFaceStandsClearOfTheWords)
{
	AtAnswerInEveryLanguage("StressBus", 0, [this](MiniGamePlaying& playing, MiniGame* m, int lang) {
		MiniGameStressBus* g = static_cast<MiniGameStressBus*>(m);
		mState->update = [&playing]() { playing.Update(); };
		Tap(Centre(g->ReadyRect()));
		const bool asking = RunUntil([g]() { return g->m_step == 3; }, 600);
		mState->update = nullptr;
		ASSERT_TRUE(asking) << lang;
		// Every look the passengers are drawn from, asked in turn.
		AvatarManager* avatars = CustomAvatarKit::Avatars();
		ASSERT_NE(nullptr, avatars);
		for (int look = 0; look < g->m_avatarBase.GetSize(); ++look)
		{
			avatars->GenerateCustomAvatarsWithSetting(0, g->m_avatarBase.Get(look));
			ClearDepth();
			const Shot with = Shoot(playing);
			const int kept = g->m_promptX;
			g->m_promptX = -5000;
			ClearDepth();
			const Shot without = Shoot(playing);
			g->m_promptX = kept;
			// The question's words stand on y 110; the bus's windows pulse below y 190.
			int left = 1 << 20, right = -1;
			for (int y = 40; y <= 180; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0)
						left = std::min(left, x), right = std::max(right, x);
			const std::string where = "language " + std::to_string(lang) + ", look " + std::to_string(look);
			ASSERT_GE(right, 0) << where << ": no face drawn";
			int covered = 0, words = 0;
			for (int y = 100; y <= 120; ++y)
				for (int x = 67; x <= 786; ++x)
				{
					words += without.White(x, y);
					if (x >= left - 2 && x <= right + 2)
						covered += without.White(x, y);
				}
			EXPECT_GT(words, 20) << where << ": no words on the question's line";
			EXPECT_EQ(0, covered) << where << ", at x " << left << " to " << right << ", covers letters";
		}
	});
}

TEST_F(BrainVisionPlay, Hohiha)
{
	Play("Hohiha",
		 [this](MiniGame* m, bool right) {
			 MiniGameHohiha* g = static_cast<MiniGameHohiha*>(m);
			 // taps count from 250 ms into the answer
			 RunUntil([]() { return GameHelper::m_stateLapse > 300; }, 600);
			 Points taps;
			 const int first = g->m_steps[0].avatar;
			 if (!right)
				 return Points{g->HitCentre(Wrong(first, g->m_avatarNum))};
			 for (int s = 0; s < g->m_stepNum; ++s)
				 taps.push_back(g->HitCentre(g->m_steps[s].avatar));
			 return taps;
		 },
		 [](MiniGame* m) { return static_cast<MiniGameHohiha*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(BrainVisionPlay, SnowGazer)
{
	Play("SnowGazer",
		 [](MiniGame* m, bool right) {
			 MiniGameSnowGazer* g = static_cast<MiniGameSnowGazer*>(m);
			 const bool same = (g->m_same == 1) == right;
			 return Points{Centre(same ? g->m_sameRect : g->m_diffRect)};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameSnowGazer*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(BrainVisionPlay, FinishLine)
{
	Play("FinishLine",
		 [](MiniGame* m, bool right) {
			 MiniGameFinishLine* g = static_cast<MiniGameFinishLine*>(m);
			 const int b = g->ButtonOf(g->m_finishOrder[g->m_askedRank]);
			 return Points{g->m_kCarSelectionPoses[right ? b : Wrong(b, g->m_carNum)]};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameFinishLine*>(m)->m_bSpriteOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the rank picture pulses while the question waits; once answered it
// shows at rest, however large the pulse stood when the answer came.
TEST_F(BrainVisionPlay, FinishLinesCheckShowsTheRankPictureAtRest)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameFinishLine* g = static_cast<MiniGameFinishLine*>(PlayToAnswer(playing, mode, "FinishLine", 0));
	ASSERT_NE(nullptr, g);
	// A right answer: no car breathes.
	g->m_selectedButton = g->ButtonOf(g->m_finishOrder[g->m_askedRank]);
	g->m_curState = MiniGame::MGS_CheckAnswer;
	playing.m_nPhase = MiniGamePlaying::PHASE_CHECK;
	g->m_badgeScale = 1.5f;
	const Shot rest = Shoot(playing);
	g->m_badgeScale = 2.5f;
	const Shot pulsed = Shoot(playing);
	ASSERT_EQ(rest.pixels.size(), pulsed.pixels.size());
	// The question's bar (the chosen button above it pulses on its own clock).
	int differ = 0;
	for (int y = 400; y < 480; ++y)
		for (int x = 67; x <= 786; ++x)
			differ += std::memcmp(rest.At(x, y), pulsed.At(x, y), 3) != 0;
	EXPECT_EQ(0, differ);
}

TEST_F(BrainVisionPlay, BallGazer)
{
	Play("BallGazer",
		 [this](MiniGame* m, bool right) {
			 MiniGameBallGazer* g = static_cast<MiniGameBallGazer*>(m);
			 // the palette takes touches once the question has popped up
			 RunUntil([g]() { return g->m_titleScale == 1.5f; }, 300);
			 for (int i = 0; i < g->m_ballNum; ++i)
			 {
				 const int c = i == 0 && !right ? Wrong(g->m_puzzleColors[0], g->m_paletteNum) : g->m_puzzleColors[i];
				 Tap({MiniGameBallGazer::RowX(g->m_paletteNum, c), MiniGameBallGazer::k_PaletteY});
			 }
			 // the judge waits 650 ms of frames that take about a millisecond here
			 RunUntil([g]() { return g->m_nAnswerResult != ANSWER_NONE; }, 3000);
			 return Points{};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameBallGazer*>(m)->m_bSpriteOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver, in every language, with a palette of four balls and of five: the
// answer's prompt stands on its bar under the palette, and the palette (painted after it)
// hides none of its letters: every pixel the prompt adds to the picture without the
// palette still differs from the picture without the prompt once the palette is there.
TEST_F(BrainVisionPlay, BallGazerPromptStandsClearOfThePalette)
{
	for (const int level : {0, 99})
		AtAnswerInEveryLanguage("BallGazer", level, [this, level](MiniGamePlaying& playing, MiniGame* m, int lang) {
			MiniGameBallGazer* g = static_cast<MiniGameBallGazer*>(m);
			const std::string what = "level " + std::to_string(level) + ", language " + std::to_string(lang);
			ASSERT_EQ(level == 0 ? 4 : 5, g->m_paletteNum) << what;
			mState->update = [&playing]() { playing.Update(); };
			RunUntil([g]() { return g->m_titleScale == 1.5f && g->m_paletteAlpha >= 1.0f; }, 600);
			mState->update = nullptr;
			ASSERT_EQ(1.5f, g->m_titleScale) << what;
			irr::scene::ISceneNode* prompt = g->m_pPuzzleTitleNode;
			ASSERT_NE(nullptr, prompt);
			// Hidden as the game hides it, at scale 0.
			const irr::core::vector3df scale = prompt->getScale();
			const Shot with = Shoot(playing);
			prompt->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
			prompt->updateAbsolutePosition();
			const Shot without = Shoot(playing);
			const float alpha = g->m_paletteAlpha;
			g->m_paletteAlpha = 0.0f;
			const Shot none = Shoot(playing);
			prompt->setScale(scale);
			prompt->updateAbsolutePosition();
			const Shot alone = Shoot(playing);
			g->m_paletteAlpha = alpha;
			int letters = 0, hidden = 0, left = 1 << 20, right = -1;
			for (int y = 360; y <= 479; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(alone.At(x, y), none.At(x, y), 3) != 0)
					{
						++letters;
						left = std::min(left, x), right = std::max(right, x);
						hidden += std::memcmp(with.At(x, y), without.At(x, y), 3) == 0;
					}
			EXPECT_GT(letters, 150) << what << ": no prompt";
			EXPECT_EQ(0, hidden) << what << ": of the prompt's " << letters << " pixels, x " << left << " to " << right;
		});
}
