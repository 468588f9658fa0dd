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
	protected:
		//! The box of the pixels that differ between a and b in rows y0..y1 and columns x0..x1
		//! (the play's width unless given); empty (right edge -1) when none do. count receives
		//! how many differ.
		static irr::core::rect<int> InkBox(const Shot& a, const Shot& b, int y0, int y1,
				int* count = nullptr, int x0 = 67, int x1 = 786)
		{
			irr::core::rect<int> box(1 << 20, 1 << 20, -1, -1);
			int n = 0;
			for (int y = y0; y <= y1; ++y)
				for (int x = x0; x <= x1; ++x)
					if (std::memcmp(a.At(x, y), b.At(x, y), 3) != 0)
						++n, box.addInternalPoint(x, y);
			if (count)
				*count = n;
			return box;
		}

		//! Twice the x of a box's middle (whole pixels, no rounding).
		static int Middle2(const irr::core::rect<int>& box) { return box.UpperLeftCorner.X + box.LowerRightCorner.X; }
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
// answer's prompt stands in the middle of its bar under the palette, clear of the bar's
// rounded ends. The palette is painted after it: with four balls the word stands between
// the middle two and none of its letters is hidden; with five, the middle ball lies on
// the bar's middle and hides what it covers there, and nothing else is hidden.
TEST_F(BrainVisionPlay, BallGazerPromptStandsInTheMiddleOfItsBar)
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
			const Shot bare = ShootWithoutBar(playing, *g);
			prompt->setScale(scale);
			prompt->updateAbsolutePosition();
			const Shot alone = Shoot(playing);
			g->m_paletteAlpha = alpha;

			int letters = 0;
			const irr::core::rect<int> bar = InkBox(none, bare, 360, 479);
			const irr::core::rect<int> word = InkBox(alone, none, 360, 479, &letters);
			ASSERT_GE(bar.LowerRightCorner.X, 0) << what << ": no bar";
			ASSERT_GT(letters, 100) << what << ": no prompt";
			const std::string at = what + ": the word at x " + std::to_string(word.UpperLeftCorner.X) + " to "
					+ std::to_string(word.LowerRightCorner.X) + ", y " + std::to_string(word.UpperLeftCorner.Y) + " to "
					+ std::to_string(word.LowerRightCorner.Y) + ", the bar at x " + std::to_string(bar.UpperLeftCorner.X)
					+ " to " + std::to_string(bar.LowerRightCorner.X) + ", y " + std::to_string(bar.UpperLeftCorner.Y)
					+ " to " + std::to_string(bar.LowerRightCorner.Y);
			// The bar's ends are half discs.
			const int half = bar.getHeight() / 2;
			EXPECT_GE(word.UpperLeftCorner.X, bar.UpperLeftCorner.X + half) << at;
			EXPECT_LE(word.LowerRightCorner.X, bar.LowerRightCorner.X - half) << at;
			EXPECT_GT(word.UpperLeftCorner.Y, bar.UpperLeftCorner.Y) << at;
			EXPECT_LT(word.LowerRightCorner.Y, bar.LowerRightCorner.Y) << at;
			// In the middle of the bar, to three design pixels (two of the screen's): the
			// ink of a word ending in a full-width "！" stands that far left of its advance.
			EXPECT_NEAR(Middle2(bar), Middle2(word), 6) << at;

			// The pixels of the word that the palette hides, and where the middle ball lies.
			const irr::core::rect<int> palette = InkBox(without, none, 360, 479);
			const int cx = MiniGameBallGazer::RowX(5, 2);
			const irr::core::rect<int> middle = InkBox(without, none, 360, 479, nullptr, cx - 44, cx + 44);
			ASSERT_GE(palette.LowerRightCorner.X, 0) << what << ": no palette";
			int hidden = 0, outside = 0;
			for (int y = 360; y <= 479; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(alone.At(x, y), none.At(x, y), 3) != 0
							&& std::memcmp(with.At(x, y), without.At(x, y), 3) == 0)
					{
						++hidden;
						outside += g->m_paletteNum == 4 || !middle.isPointInside({x, y});
					}
			if (g->m_paletteNum == 4)
				EXPECT_EQ(0, hidden) << at << ": the palette of four hides " << hidden << " of its " << letters << " pixels";
			else
				EXPECT_EQ(0, outside) << at << ": " << outside << " of its " << letters
									  << " pixels are hidden by other balls than the middle one";
		});
}

// On the real driver, in every language: the answer's title stands in the middle of the
// bar like the title while the avatars call, whatever the length of either text.
TEST_F(BrainVisionPlay, HohihasAnswerTitleIsCentredLikeItsListeningTitle)
{
	AtAnswerInEveryLanguage("Hohiha", 0, [this](MiniGamePlaying& playing, MiniGame* m, int lang) {
		MiniGameHohiha* g = static_cast<MiniGameHohiha*>(m);
		const std::string what = "language " + std::to_string(lang);
		// Each title shot at rest, with and without its node, in the state that shows it.
		const auto titleBox = [&](MiniGame::MiniGameState s) {
			g->SetMiniGameState(s);
			irr::scene::ISceneNode* title = g->m_pPuzzleTitleNode;
			EXPECT_NE(nullptr, title) << what;
			if (!title)
				return irr::core::rect<int>(1 << 20, 1 << 20, -1, -1);
			title->setScale(irr::core::vector3df(1.0f, 1.0f, 1.0f));
			title->updateAbsolutePosition();
			const Shot shown = Shoot(playing);
			title->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
			title->updateAbsolutePosition();
			const Shot hidden = Shoot(playing);
			return InkBox(shown, hidden, 400, 479);
		};
		const irr::core::rect<int> listen = titleBox(MiniGame::MGS_ShowPuzzle);
		const irr::core::rect<int> answer = titleBox(MiniGame::MGS_Answer);
		ASSERT_GE(listen.LowerRightCorner.X, 0) << what << ": no listening title";
		ASSERT_GE(answer.LowerRightCorner.X, 0) << what << ": no answer title";
		EXPECT_NEAR(Middle2(listen), Middle2(answer), 3)
				<< what << ": the listening title at x " << listen.UpperLeftCorner.X << " to " << listen.LowerRightCorner.X
				<< ", the answer's at x " << answer.UpperLeftCorner.X << " to " << answer.LowerRightCorner.X;
	});
}
