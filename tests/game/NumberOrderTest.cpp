// NumberOrder: the level file and the box, the spawn of a set, taps judged in order, the
// frozen start, the time limit and the fade, one ball per tap, the numbers moving on, the
// counter's pulse and the tutorial.
#include "MiniGameStageFixture.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "MiniGame/CountingLevelWriters.h"
#include "MiniGame/MiniGameNumberOrder.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include <algorithm>
#include <memory>
#include <set>

namespace
{
	//! Every level n balls at 100 pixels a second.
	NumberOrderFileData Levels(int n)
	{
		NumberOrderFileData d;
		d.counts.fill(n);
		d.speeds.fill(100);
		// The scale is a percentage applied to each level's speed: 100 x 100 / 100 stays 100
		// pixels a second, or 3.3 pixels in a frame of 33 ms.
		d.speedScale = 100;
		return d;
	}

	std::vector<int> Values(const MiniGameNumberOrder& g)
	{
		// The values come in list order, not sorted. Two such lists therefore differ when the
		// numbers have moved between balls, even if the same numbers are present.
		std::vector<int> v;
		for (BallPropertyNode* b = g.m_balls.First(); b; b = b->next)
			v.push_back(b->value);
		return v;
	}

	class NumberOrderTest : public MiniGameFixture
	{
	protected:
		void TearDown() override
		{
			// Some tests call TearDown and SetUp themselves to get a clean fixture, so this may
			// run more than once in a test; resetting an empty pointer does nothing.
			mGame.reset();
			MiniGameFixture::TearDown();
		}

		MiniGameNumberOrder* Start(const std::vector<unsigned char>& file)
		{
			WriteFile("data/minigames/numberorder/numberorder.bin", file);
			Mount();
			Math::Seed(21);
			// The frame time in milliseconds that the answer adds to its phase time. Tests
			// overwrite this global to jump to an exact moment, so each start sets it again.
			gRealTimeInterval = 33;
			mGame = std::make_unique<MiniGameNumberOrder>();
			mGame->Initialize();
			// The caller only borrows the pointer; mGame stays the owner, and the next Start makes
			// it invalid.
			return mGame.get();
		}

		MiniGameNumberOrder* Start(int n) { return Start(CountingLevelWriters::NumberOrderFile(Levels(n))); }

		//! A new puzzle at level, its set spawned and the answer begun.
		void Begin(int level)
		{
			NewPuzzle(*mGame, level);
			// Showing the puzzle is what spawns the balls, so this state can't be left out before
			// the answer, although no frame of it is run.
			mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
		}

		//! Frames without a touch until the balls may be tapped.
		void PastTheFrozenStart()
		{
			mInput->Update();
			// Taps count only once the phase time is above 250. At 33 ms a frame, seven frames
			// reach 231 and the eighth reaches 264, which ends the loop.
			while (mGame->m_phaseTime <= 250)
				ASSERT_EQ(0, mGame->UpdateOnAnswer());
		}

		//! Taps the ball showing value where no ball before it in the list lies too; the
		//! answer hook's result.
		int TapValue(int value)
		{
			for (int frame = 0; frame < 200; ++frame)
			{
				BallPropertyNode* target = nullptr;
				bool covered = false;
				for (BallPropertyNode* b = mGame->m_balls.First(); b && !target; b = b->next)
					if (b->value == value)
						target = b;
				// Only the balls before the target matter, because a tap picks the first ball in
				// the list that lies under it. One later in the list may overlap the target
				// without taking the tap.
				for (BallPropertyNode* b = mGame->m_balls.First(); b != target; b = b->next)
				{
					const float dx = b->x - target->x, dy = b->y - target->y;
					// The added 100 widens the circle a little, as the tap is cut to whole pixels.
					// For a radius of 50 the limit is the root of 2600, about 51 pixels.
					covered = covered || dx * dx + dy * dy <= b->radius * b->radius + 100.0f;
				}
				if (!covered)
				{
					TapAt((int)target->x, (int)target->y);
					return mGame->UpdateOnAnswer();
				}
				// While the target is covered, a frame without a touch lets the balls drift apart.
				// If the answer ends meanwhile, for instance at the time limit, its result of 1 is
				// passed on.
				mInput->Update();
				if (mGame->UpdateOnAnswer())
					return 1;
			}
			ADD_FAILURE() << "ball " << value << " stays covered";
			// The recorded failure does not stop the test, so the result is one that the callers'
			// checks for 0 or 1 cannot take for a real answer.
			return -1;
		}

		std::unique_ptr<MiniGameNumberOrder> mGame;
	};
}

TEST_F(NumberOrderTest, TheLevelFileGivesCountsSpeedsAndTheBox)
{
	NumberOrderFileData d = Levels(4);
	d.counts[0] = 0;
	d.counts[1] = 20;
	d.speeds[2] = 50;
	d.speedScale = 200;
	MiniGameNumberOrder* g = Start(CountingLevelWriters::NumberOrderFile(d));
	ASSERT_TRUE(g->m_bDataOk);
	EXPECT_EQ(1, g->m_countTable[0]) << "counts are kept to 1..15";
	EXPECT_EQ(15, g->m_countTable[1]);
	NewPuzzle(*g, 2);
	EXPECT_EQ(4, g->m_n);
	// The level's speed of 50 at a scale of 200 percent gives 100.
	EXPECT_FLOAT_EQ(100.0f, g->m_speed);
	// The limit is 10000 ms plus 350 ms for each level: 10700 at level 2 and 44650 at level 99.
	EXPECT_EQ(10700, g->m_timeLimit);
	// The box lies evenly about the centre (427, 240) of the 854 x 480 design space: 112.6 + 741.4
	// = 854 and 93.6 + 386.4 = 480.
	EXPECT_NEAR(112.6f, g->m_minX, 1e-3f);
	EXPECT_NEAR(741.4f, g->m_maxX, 1e-3f);
	EXPECT_NEAR(93.6f, g->m_minY, 1e-3f);
	EXPECT_NEAR(386.4f, g->m_maxY, 1e-3f);
	NewPuzzle(*g, 99);
	EXPECT_EQ(10000 + 350 * 99, g->m_timeLimit);
}

TEST_F(NumberOrderTest, AShortOrMissingFileEndsEveryStateAtOnce)
{
	std::vector<unsigned char> shortFile = CountingLevelWriters::NumberOrderFile(Levels(3));
	shortFile.resize(403);
	Start(shortFile);
	EXPECT_FALSE(mGame->m_bDataOk);
	ExpectEveryStateEndsAtOnce(*mGame);
	// A new fixture drops the short file and its mount. Start is not used afterwards because it
	// would write a level file again.
	TearDown();
	SetUp();
	Mount();
	mGame = std::make_unique<MiniGameNumberOrder>();
	mGame->Initialize();
	EXPECT_FALSE(mGame->m_bDataOk);
	ExpectEveryStateEndsAtOnce(*mGame);
}

TEST_F(NumberOrderTest, ASetIsSpawnedApartWithEveryNumberOnce)
{
	for (int n : {3, 7, 10})
	{
		SCOPED_TRACE(n);
		// Each count needs its own level file, so the fixture is rebuilt before Start writes and
		// mounts the next one.
		TearDown();
		SetUp();
		MiniGameNumberOrder* g = Start(n);
		for (int round = 0; round < 30; ++round)
		{
			NewPuzzle(*g, round * 3);
			// A new puzzle clears the old set; the balls appear only when the puzzle is shown.
			EXPECT_EQ(0, g->m_balls.Count());
			g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
			ASSERT_EQ(n, g->m_balls.Count());
			std::vector<BallPropertyNode*> balls;
			for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
				balls.push_back(b);
			std::vector<int> v = Values(*g);
			std::sort(v.begin(), v.end());
			// After sorting, position i must hold i + 1, which rules out both a gap and a number
			// given twice.
			for (int i = 0; i < n; ++i)
				EXPECT_EQ(i + 1, v[i]);
			// The spawn's step of 33 ms moves a ball 3.3 pixels at most.
			for (size_t i = 0; i < balls.size(); ++i)
				for (size_t j = i + 1; j < balls.size(); ++j)
				{
					const float dx = balls[i]->x - balls[j]->x, dy = balls[i]->y - balls[j]->y;
					// Balls are spawned at least 120 pixels apart. Two that move straight at each
					// other in the first step lose 2 x 3.3 = 6.6 pixels, and the rest of the 6.7
					// is for rounding.
					EXPECT_GT(std::sqrt(dx * dx + dy * dy), 120.0f - 6.7f);
				}
		}
	}
	// Fifteen balls do not fit: the spacing is given up after a bound and the set is made.
	TearDown();
	SetUp();
	MiniGameNumberOrder* g = Start(15);
	NewPuzzle(*g, 0);
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	// Only the count is checked here, as the distances no longer hold for a set this crowded.
	EXPECT_EQ(15, g->m_balls.Count());
}

TEST_F(NumberOrderTest, TappingOneToNIsRightWhateverTheBallsShowed)
{
	MiniGameNumberOrder* g = Start(6);
	for (int level : {0, 50, 99})
	{
		SCOPED_TRACE(level);
		Begin(level);
		PastTheFrozenStart();
		for (int k = 1; k <= 6; ++k)
		{
			const std::vector<int> before = Values(*g);
			const int r = TapValue(k);
			// The hook returns 0 while numbers are still to be tapped and 1 on the sixth, which
			// ends the answer.
			ASSERT_EQ(k == 6 ? 1 : 0, r) << k;
			EXPECT_EQ(k, g->m_taps);
			if (k < 6)
			{
				// the numbers moved on by one ball: all still there, each once
				std::vector<int> after = Values(*g);
				EXPECT_NE(before, after);
				std::sort(after.begin(), after.end());
				EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), after);
			}
		}
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	}
}

TEST_F(NumberOrderTest, AWrongNumberIsWrongAtOnce)
{
	MiniGameNumberOrder* g = Start(5);
	Begin(0);
	PastTheFrozenStart();
	EXPECT_EQ(1, TapValue(3));
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);

	// Beginning again clears the verdict and the taps, so this second case does not depend on the
	// first.
	Begin(0);
	PastTheFrozenStart();
	EXPECT_EQ(0, TapValue(1));
	EXPECT_EQ(1, TapValue(1)) << "the number already tapped is wrong too";
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
}

TEST_F(NumberOrderTest, ATapInTheFirst250MsCountsNothing)
{
	MiniGameNumberOrder* g = Start(3);
	Begin(0);
	BallPropertyNode* one = g->m_balls.First();
	// Needs no check for the end of the list, because a spawned set always contains the number 1.
	while (one->value != 1)
		one = one->next;
	const std::vector<int> before = Values(*g);
	// One long frame lands exactly on 250 ms, which still belongs to the frozen start.
	gRealTimeInterval = 250;
	TapAt((int)one->x, (int)one->y);
	EXPECT_EQ(0, g->UpdateOnAnswer());
	EXPECT_EQ(250, g->m_phaseTime);
	EXPECT_EQ(0, g->m_taps);
	EXPECT_EQ(before, Values(*g));
	// one millisecond later the same tap counts
	gRealTimeInterval = 1;
	// The place is read again, since the ball may have moved during the long frame.
	TapAt((int)one->x, (int)one->y);
	EXPECT_EQ(0, g->UpdateOnAnswer());
	EXPECT_EQ(1, g->m_taps);
}

TEST_F(NumberOrderTest, TheAnswerIsOpenUntilTheTimeLimitAndTheBallsFade)
{
	MiniGameNumberOrder* g = Start(3);
	for (int level : {0, 40})
	{
		Begin(level);
		// The balls stay fully visible until full and then fade evenly until limit: 5000 and 10000
		// ms at level 0, 15000 and 24000 ms at level 40.
		const int limit = 10000 + 350 * level, full = 5000 + 250 * level;
		mInput->Update();
		gRealTimeInterval = full - 1;
		EXPECT_EQ(0, g->UpdateOnAnswer());
		EXPECT_FLOAT_EQ(1.0f, g->m_balls.First()->opacity);
		// From full - 1 this lands on the middle of the fade. At level 0, 4999 + 2501 = 7500,
		// which leaves 2500 of the 5000 ms and an opacity of 0.5.
		gRealTimeInterval = (limit - full) / 2 + 1;
		EXPECT_EQ(0, g->UpdateOnAnswer());
		EXPECT_NEAR(0.5f, g->m_balls.First()->opacity, 1e-3f);
		// Goes exactly to the limit, which is still inside the time allowed; the next frame passes
		// it and the answer is wrong.
		gRealTimeInterval = limit - g->m_phaseTime;
		EXPECT_EQ(0, g->UpdateOnAnswer()) << "at the limit the answer is open";
		EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
		EXPECT_FLOAT_EQ(0.0f, g->m_balls.First()->opacity);
		gRealTimeInterval = 33;
		EXPECT_EQ(1, g->UpdateOnAnswer());
		EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
	}
}

TEST_F(NumberOrderTest, OneTapPicksOneBallEvenWhereBallsOverlap)
{
	MiniGameNumberOrder* g = Start(4);
	Begin(0);
	PastTheFrozenStart();
	// two balls on one spot: the first in the list is picked and re-spawned once
	BallPropertyNode* a = g->m_balls.First();
	BallPropertyNode* b = a->next;
	// Without speed the balls stay on the shared spot, so the exact comparisons of their places
	// below hold.
	a->speed = b->speed = 0.0f;
	b->x = a->x;
	b->y = a->y;
	// Kept from before the tap, because a right tap moves the numbers on to other balls.
	const int first = a->value, taps = g->m_taps;
	const float bx = b->x, by = b->y;
	TapAt((int)a->x, (int)a->y);
	g->UpdateOnAnswer();
	EXPECT_EQ(taps + 1, g->m_taps);
	// The seed decides which number the first ball shows, so both verdicts are allowed for: 1
	// leaves the answer open, anything else is wrong.
	EXPECT_EQ(first == 1 ? ANSWER_NONE : ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_EQ(1, a->growthState) << "the picked ball pops up again";
	EXPECT_TRUE(a->x != bx || a->y != by) << "elsewhere";
	EXPECT_EQ(bx, b->x) << "the other ball stays";
	EXPECT_EQ(by, b->y);
}

TEST_F(NumberOrderTest, ATappedBallRestartsTheCounterPulse)
{
	MiniGameNumberOrder* g = Start(3);
	Begin(0);
	PastTheFrozenStart();
	TapValue(1);
	EXPECT_EQ(1, g->m_counterState);
	float highest = 0.0f;
	for (int i = 0; i < 20; ++i)
	{
		mInput->Update();
		g->UpdateOnAnswer();
		// The peak is recorded on each frame because the scale falls back afterwards. The exact
		// check for 2.0 needs one frame to show precisely that value, so the growth has to stop at
		// the peak and not step over it.
		highest = std::max(highest, g->m_counterScale);
	}
	EXPECT_FLOAT_EQ(2.0f, highest);
	EXPECT_EQ(2, g->m_counterState);
	EXPECT_FLOAT_EQ(1.5f, g->m_counterScale);
}

TEST_F(NumberOrderTest, TheTutorialStartsAfreshInEachRun)
{
	MiniGameNumberOrder* g = Start(3);
	NewPuzzle(*g, 0);
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	BallPropertyNode stale;
	// Sets the tutorial's fields as a run broken off midway could leave them. Entering the
	// tutorial has to clear all four, above all the pointer, which would otherwise outlive the
	// ball it names.
	g->m_balls.m_tutoState = 1;
	g->m_balls.m_tutoSubState = 1;
	g->m_balls.m_tutoFrame = 5;
	g->m_balls.m_toBeClicked = &stale;
	g->SetMiniGameState(MiniGame::MGS_TutoAnswer);
	EXPECT_EQ(0, g->m_balls.m_tutoState);
	EXPECT_EQ(0, g->m_balls.m_tutoSubState);
	EXPECT_EQ(0, g->m_balls.m_tutoFrame);
	EXPECT_EQ(nullptr, g->m_balls.m_toBeClicked);
}

// ---------------------------------------------------------------- on the GL stage

namespace
{
	class NumberOrderStageTest : public MiniGameStageFixture
	{
	protected:
		MiniGameNumberOrder* Start(int n)
		{
			WriteFile("data/minigames/numberorder/numberorder.bin", CountingLevelWriters::NumberOrderFile(Levels(n)));
			// Ten frames are needed because the balls show frames 1 to 9, picked by their slot.
			WriteSprite("data/minigames/balls/minigame_balls.bsprite", "data/minigames/balls/minigame_balls.png", 10,
					60, 60);
			WriteSprite("data/minigames/numberorder/numberorder_counter.bsprite",
					"data/minigames/numberorder/numberorder_counter.png", 12, 20, 20);
			WriteSprite("data/minigames/numberorder/number.bsprite", "data/minigames/numberorder/number.png", 23, 14, 20);
			WriteMesh("data/minigames/numberhunter/snowbox.x", 30.0f);
			Mount();
			return Create<MiniGameNumberOrder>("NumberOrder");
		}
	};
}

TEST_F(NumberOrderStageTest, TheTutorialHandTapsOneToNInOrder)
{
	MiniGameNumberOrder* g = Start(4);
	ASSERT_NE(nullptr, g);
	// The second round shows that nothing left over from the first tutorial disturbs the next one.
	for (int round = 0; round < 2; ++round)
	{
		g->SetCurrentLevel(0);
		ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
		ASSERT_TRUE(RunState(MiniGame::MGS_ShowPuzzle));
		ASSERT_EQ(4, g->m_balls.Count());
		ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer, 3000));
		// The hand's taps go through the same counting and judging as a player's.
		EXPECT_EQ(4, g->m_taps);
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
			EXPECT_FALSE(b->nodes->sprite->isVisible()) << "a right answer bursts every ball";
		ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}

TEST_F(NumberOrderStageTest, EachBallShowsItsNumberInItsPairOfNodes)
{
	MiniGameNumberOrder* g = Start(5);
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	// Collects the sprites so that the size check below can show that no two balls share one.
	std::set<NMAspriteSceneNode*> sprites;
	for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
	{
		ASSERT_NE(nullptr, b->nodes);
		ASSERT_NE(nullptr, b->nodes->sprite);
		EXPECT_TRUE(b->nodes->sprite->isVisible());
		EXPECT_TRUE(b->nodes->text->isVisible());
		EXPECT_EQ(b->nodes->sprite, b->nodes->text->getParent());
		// The pictures repeat after nine slots: slot 0 shows frame 1, slot 8 frame 9 and slot 9
		// frame 1 again.
		EXPECT_EQ(b->slot % 9 + 1, b->nodes->sprite->GetFrame());
		sprites.insert(b->nodes->sprite);
		// Node positions are measured from the centre of the design space with y pointing up, so a
		// ball at (427, 240) stands at the origin.
		EXPECT_NEAR(b->x - 427.0f, b->nodes->sprite->getPosition().X, 0.01f);
		EXPECT_NEAR(240.0f - b->y, b->nodes->sprite->getPosition().Y, 0.01f);
	}
	EXPECT_EQ(5u, sprites.size());
	// a new puzzle frees every pair
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	for (int s = 0; s < MiniGameNumberOrder::SLOTS; ++s)
		for (int v = 0; v < MiniGameNumberOrder::VARIANTS; ++v)
			EXPECT_EQ(0, g->m_inUse[s][v]);
}

TEST_F(NumberOrderStageTest, AHitOnTheFirstBallEndsTheFramesPassAndItsPictureMovesAtTheNextStep)
{
	MiniGameNumberOrder* g = Start(4);
	ASSERT_NE(nullptr, g);
	auto nodeAt = [](const BallPropertyNode* b) {
		return irr::core::vector3df(b->x - 427.0f, 240.0f - b->y, b->depth);
	};
	// the tapped ball is the head of the list, or a later one
	for (int target : {0, 2})
	{
		ASSERT_TRUE(NewPuzzle(0));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		// A frame past the frozen start where no two balls touch and no other ball lies
		// under the target.
		std::vector<BallPropertyNode*> balls;
		bool clear = false;
		for (int frame = 0; frame < 300 && !clear; ++frame)
		{
			Frame();
			balls.clear();
			for (BallPropertyNode* b = g->m_balls.First(); b; b = b->next)
				balls.push_back(b);
			const BallPropertyNode* t = balls[target];
			clear = g->m_phaseTime > 250;
			for (size_t i = 0; i < balls.size(); ++i)
				for (size_t j = i + 1; j < balls.size(); ++j)
				{
					const float dx = balls[i]->x - balls[j]->x, dy = balls[i]->y - balls[j]->y;
					// The 8 pixels of slack outlast the next frame: two balls closing at 3.3
					// pixels each come only 6.6 nearer, so the tap's frame is free of contacts.
					const float reach = balls[i]->radius + balls[j]->radius + 8.0f;
					clear = clear && dx * dx + dy * dy > reach * reach;
				}
			for (const BallPropertyNode* b : balls)
			{
				const float dx = b->x - t->x, dy = b->y - t->y;
				clear = clear && (b == t || dx * dx + dy * dy > (b->radius + 2.0f) * (b->radius + 2.0f));
			}
		}
		ASSERT_TRUE(clear) << target;
		// into the fade: every step of a ball now moves and fades it
		g->m_phaseTime = 6000;
		std::vector<irr::core::vector2df> at;
		std::vector<irr::core::vector3df> node;
		for (const BallPropertyNode* b : balls)
		{
			ASSERT_FLOAT_EQ(1.0f, b->opacity);
			// Places and pictures are stored before the tap, as the reference for what moved in
			// its frame.
			at.emplace_back(b->x, b->y);
			node.push_back(b->nodes->sprite->getPosition());
		}
		BallPropertyNode* t = balls[target];
		Release((int)t->x, (int)t->y);
		Frame();
		EXPECT_EQ(1, t->growthState) << "the tapped ball pops in at its new place";
		EXPECT_NE(at[target], irr::core::vector2df(t->x, t->y));
		for (size_t i = 0; i < balls.size(); ++i)
		{
			if ((int)i == target)
				continue;
			const BallPropertyNode* b = balls[i];
			// A hit on the head of the list ends the pass, so the balls after it get no step in
			// this frame. A hit on the third ball leaves the pass running, and the others, before
			// and after it, move and fade.
			if (target == 0)
			{
				EXPECT_EQ(at[i], irr::core::vector2df(b->x, b->y)) << "ball " << i << " keeps its place";
				EXPECT_FLOAT_EQ(1.0f, b->opacity) << "ball " << i << " does not fade";
			}
			else
			{
				EXPECT_NE(at[i], irr::core::vector2df(b->x, b->y)) << "ball " << i << " moves";
				EXPECT_LT(b->opacity, 1.0f) << "ball " << i << " fades";
			}
		}
		if (target == 0)
		{
			// the picture stays where the ball was tapped (one step of 100 pixels a second on)
			// until the ball's next step
			const irr::core::vector3df stayed = t->nodes->sprite->getPosition();
			EXPECT_LE(stayed.getDistanceFrom(node[0]), 4.0f);
			EXPECT_GT(stayed.getDistanceFrom(nodeAt(t)), 4.0f);
			Frame();
		}
		// After a hit on a later ball the picture is already in place in the same frame; after a
		// hit on the head it took the extra frame above.
		const irr::core::vector3df p = t->nodes->sprite->getPosition(), want = nodeAt(t);
		EXPECT_NEAR(want.X, p.X, 0.01f) << target;
		EXPECT_NEAR(want.Y, p.Y, 0.01f) << target;
	}
}
