// OpenSeason: the level file and its checks, the layouts, the animals' paths (none but
// the asked one ends in its bosk), the jumps to their end, and the answer with its reveal.
#include "MiniGameGLFixture.h"

#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/MiniGameOpenseason.h"
#include "Utility/Math.h"

#include <memory>

namespace
{
	// A valid level table that tests use whole or spoil in a few entries. The first and third
	// columns step 2, 3, 4 at levels 30 and 60, and the last grows by one every 20 levels: level 0
	// gets 3, level 50 gets 5, level 99 gets 7.
	OpenSeasonFileData Levels()
	{
		OpenSeasonFileData d;
		for (int L = 0; L < 100; ++L)
			d.levels[L] = {L < 30 ? 2 : (L < 60 ? 3 : 4), 500, L < 30 ? 2 : (L < 60 ? 3 : 4), 3 + L / 20};
		// Offsets from the layout centre in percent; the first two pairs form the two-bosk layout.
		d.positions = {{{-50, 30}, {50, 30}, {0, -5}, {-60, 45}, {60, 45}, {-100, -100}, {100, -100}, {-55, 55}, {55, 55}}};
		return d;
	}

	class OpenSeasonTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			// A fixed seed makes the random puzzles repeat from run to run.
			Math::Seed(21);
			// the sprite: module 5 (the bosk) 96 x 64
			ASpriteWriter w(256, 64);
			for (int m = 0; m < 7; ++m)
				w.AddModule(m * 30, 0, m == 5 ? 96 : 20, m == 5 ? 64 : 20);
			// Frames 0 to 4 show the module of the same number, frame 5 shows module 6, and frames
			// 6 to 8 all show the bosk, module 5.
			for (int f = 0; f < 9; ++f)
				w.AddFrame({{f == 6 || f > 6 ? 5 : (f < 5 ? f : 6), -10, -10, 0}});
			w.AddAnim({{7, 1, 0, 0, 0}, {6, 1, 0, 0, 0}});
			WriteFile("data/minigames/openseason/minigame_openseason.bsprite", w.Build());
			SpriteImage img(256, 64);
			std::string error;
			std::filesystem::create_directories(mDir / "data/minigames/openseason");
			ASSERT_TRUE(img.WritePng((mDir / "data/minigames/openseason/minigame_openseason.png").string(), error));
		}

		void TearDown() override
		{
			// The game goes first, while the device and input of the base fixture still exist.
			mGame.reset();
			MiniGameGLFixture::TearDown();
		}

		// The level file must be written before Mount, and mounted before Initialize loads it.
		void Start(const std::vector<std::uint8_t>& file)
		{
			WriteFile("data/minigames/openseason/openseason.bin", file);
			Mount();
			mGame = std::make_unique<MiniGameOpenseason>();
			mGame->Initialize();
		}

		//! Jumps until every animal has finished (33 ms frames).
		bool Jump()
		{
			// The bound of 5000 frames, about 165 seconds of game time, turns an animal that never
			// finishes into a failure instead of a hang.
			for (int i = 0; i < 5000; ++i)
			{
				mGame->UpdateAnimals(0.033f);
				if (mGame->m_allFinished)
					return true;
			}
			return false;
		}

		std::unique_ptr<MiniGameOpenseason> mGame;
	};
}

TEST_F(OpenSeasonTest, OnlyTheAskedAnimalEndsInTheAnswerBosk)
{
	Start(BuildOpenSeasonFile(Levels()));
	ASSERT_TRUE(mGame->m_bDataOk);
	for (int level : {0, 50, 99})
		for (int i = 0; i < 20; ++i)
		{
			// Paths are random, so each level is drawn 20 times.
			MiniGameFixture::NewPuzzle(*mGame, level);
			const int answer = mGame->m_animals[0].endBosk;
			EXPECT_EQ(answer, mGame->m_nRightAnswer);
			ASSERT_GE(answer, 0);
			for (int a = 1; a < mGame->m_animalCount; ++a)
				EXPECT_NE(answer, mGame->m_animals[a].endBosk) << level << " animal " << a;
			// every jump goes to a neighbour or stays (later animals only)
			for (int a = 0; a < mGame->m_animalCount; ++a)
				for (int j = 1; j <= mGame->m_animals[a].jumps; ++j)
				{
					// path[0] is the start and path[j] the bosk after jump j, so a path holds
					// jumps + 1 entries.
					const int from = mGame->m_animals[a].path[j - 1], to = mGame->m_animals[a].path[j];
					// Animal 0, the asked one, may never stay where it is.
					bool neighbour = from == to && a > 0;
					for (int r = 0; r < mGame->m_degree; ++r)
						neighbour = neighbour || mGame->m_neighbours[from][r] == to;
					EXPECT_TRUE(neighbour) << level << " " << from << "->" << to;
				}
			ASSERT_TRUE(Jump()) << level;
			for (int a = 0; a < mGame->m_animalCount; ++a)
			{
				EXPECT_FLOAT_EQ((float)mGame->m_boskX[mGame->m_animals[a].endBosk], mGame->m_animals[a].x);
				EXPECT_FLOAT_EQ((float)mGame->m_boskY[mGame->m_animals[a].endBosk], mGame->m_animals[a].y);
			}
		}
}

TEST_F(OpenSeasonTest, TwoBosksSwapAtEveryStepAndSitInTheHalfScreen)
{
	Start(BuildOpenSeasonFile(Levels()));
	MiniGameFixture::NewPuzzle(*mGame, 0);
	EXPECT_EQ(427 - 180, mGame->m_boskX[0]); // -0.5 x 360 + 427
	EXPECT_EQ(427 + 180, mGame->m_boskX[1]);
	// A y of 30 gives 0.3 x 240 = 72 below the middle at 240.
	EXPECT_EQ(240 + 72, mGame->m_boskY[0]);
	const MiniGameOpenseason::Animal& a = mGame->m_animals[0];
	// With two bosks the only neighbour is the other one, so the asked animal has to change bosk
	// at each jump.
	for (int j = 1; j <= a.jumps; ++j)
		EXPECT_NE(a.path[j - 1], a.path[j]);
}

TEST_F(OpenSeasonTest, TheTouchedBoskOpensAndIsJudged)
{
	Start(BuildOpenSeasonFile(Levels()));
	for (bool right : {true, false})
	{
		MiniGameFixture::NewPuzzle(*mGame, 40);
		ASSERT_TRUE(Jump());
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		mInput->Update();
		// Without a tap the answer state must keep running, which 0 stands for.
		EXPECT_EQ(0, mGame->UpdateOnAnswer());
		const int answer = mGame->m_animals[0].endBosk;
		// The next index, wrapped by the count, is a different bosk whenever there are at least
		// two.
		const int bosk = right ? answer : (answer + 1) % mGame->m_boskCount;
		const irr::core::rect<int>& r = mGame->m_pAnswerRects[bosk];
		TapAt(r.getCenter().X, r.getCenter().Y);
		int frames = 0;
		while (mGame->UpdateOnAnswer() == 0 && frames < 200)
		{
			mInput->Update();
			++frames;
		}
		ASSERT_LT(frames, 200);
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, mGame->m_nAnswerResult);
		EXPECT_EQ(bosk, mGame->m_nFocusIdx);
	}
}

TEST_F(OpenSeasonTest, DamagedLevelsAreClampedAndAShortFileEndsEveryState)
{
	OpenSeasonFileData d = Levels();
	// Too large values drop to the upper limits 4, 4 and 19, while the 0 in the second column
	// rises to 1.
	d.levels[0] = {5, 0, 9, 40};
	d.levels[1] = {1, -20, 0, 0};
	Start(BuildOpenSeasonFile(d));
	ASSERT_TRUE(mGame->m_bDataOk);
	EXPECT_EQ(4, mGame->m_levels[0][0]);
	EXPECT_EQ(1, mGame->m_levels[0][1]);
	EXPECT_EQ(4, mGame->m_levels[0][2]);
	EXPECT_EQ(19, mGame->m_levels[0][3]);
	EXPECT_EQ(2, mGame->m_levels[1][0]);
	EXPECT_EQ(1, mGame->m_levels[1][2]);
	EXPECT_EQ(1, mGame->m_levels[1][3]);
	// Clamped levels must still give puzzles whose animals all finish.
	for (int level : {0, 1})
	{
		MiniGameFixture::NewPuzzle(*mGame, level);
		EXPECT_TRUE(Jump());
	}

	mGame.reset();
	std::vector<std::uint8_t> shortFile = BuildOpenSeasonFile(Levels());
	shortFile.resize(800);
	// The archives of the first Start are unmounted so that its intact level file can't be found
	// in place of the short one. Removing index 0 until none is left works because the later ones
	// move down.
	while (mDevice->getFileSystem()->getFileArchiveCount() > 0)
		mDevice->getFileSystem()->removeFileArchive(0u);
	Start(shortFile);
	EXPECT_FALSE(mGame->m_bDataOk);
	ExpectEveryStateEndsAtOnce(*mGame);
}
