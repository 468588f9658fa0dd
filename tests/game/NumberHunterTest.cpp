// NumberHunter: the level file and its checks, the values and places of a wave, hits
// by touch within the balls' radius, and the judging of the running sum.
#include "MiniGameGLFixture.h"
#include "MiniGameStageFixture.h"

#include "COpenGLESFunctions.h"
#include "3D/NMTextSceneNode.h"

#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/MiniGameNumberHunter.h"
#include "Utility/Math.h"

#include <algorithm>
#include <memory>

namespace
{
	//! Every level: four balls of pairs (0,0), (0,0), (10,20), (30,40), target 20.
	NumberHunterFileData FourBalls()
	{
		NumberHunterFileData d;
		// Every level gets the same record, so the tests may pick any level and expect the same
		// wave.
		for (NumberHunterLevel& l : d.levels)
		{
			l.targetMin = l.targetMax = 20;
			l.ballCountBase = 4;
			l.pulseGate = 10;
			// Each two entries are one ball, and the first ballCountBase pairs are used. (0,0)
			// marks a ball of the summing pair; any other pair is a range in percent of the
			// target. With target 20, (10,20) gives 2 to 4 and (30,40) gives 6 to 8.
			l.ballRange = {0, 0, 0, 0, 10, 20, 30, 40, 0, 0, 0, 0};
		}
		return d;
	}

	class NumberHunterTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			// A fixed seed makes the random values and places of a wave repeat from run to run.
			Math::Seed(11);
		}

		void TearDown() override
		{
			// Members are destroyed only after TearDown has returned, so the game is released
			// here, while the fixture it was built on still stands.
			mGame.reset();
			MiniGameGLFixture::TearDown();
		}

		void Start(const std::vector<std::uint8_t>& file)
		{
			// The order matters: the level file is written first, then mounted, and Initialize
			// reads it last.
			WriteFile("data/minigames/numberhunter/numberhunter.bin", file);
			Mount();
			mGame = std::make_unique<MiniGameNumberHunter>();
			mGame->Initialize();
		}

		void NewPuzzle(int level)
		{
			// The base is named because this one-argument NewPuzzle hides the fixture's function
			// of the same name.
			MiniGameFixture::NewPuzzle(*mGame, level);
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
			// Moves the input on by a frame, so that a tap left from an earlier puzzle does not
			// hit a ball of the new wave.
			mInput->Update();
			EXPECT_EQ(0, mGame->UpdateOnAnswer()); // the first answer frame makes the wave
		}

		std::vector<FlyingBall*> Balls() const
		{
			// The pointers are borrowed from the game's own list. A hit takes its ball out of that
			// list, so tests copy what they need from a ball before they tap it.
			std::vector<FlyingBall*> balls;
			for (FlyingBall* b = mGame->m_things.First(); b; b = b->next)
				balls.push_back(b);
			return balls;
		}

		std::unique_ptr<MiniGameNumberHunter> mGame;
	};
}

TEST_F(NumberHunterTest, AWaveHasTwoBallsMakingTheTargetAndTheOthersInTheirRanges)
{
	Start(BuildNumberHunterFile(FourBalls()));
	ASSERT_TRUE(mGame->m_bDataOk);
	for (int level : {0, 50, 99})
	{
		NewPuzzle(level);
		EXPECT_EQ(20, mGame->m_target);
		std::vector<FlyingBall*> balls = Balls();
		ASSERT_EQ(4u, balls.size());
		std::vector<int> values;
		for (FlyingBall* b : balls)
			values.push_back(b->value);
		std::sort(values.begin(), values.end());
		// one in 2..4, one in 6..8, and two that add up to 20
		bool found = false;
		// Nothing on a ball tells whether it belongs to the summing pair, so the pairings are
		// tried until one fits. For 3, 7, 8, 12 the pair 8 + 12 makes 20 and leaves 3 and 7, which
		// lie in 2..4 and 6..8.
		for (size_t a = 0; a < 4 && !found; ++a)
			for (size_t b = a + 1; b < 4 && !found; ++b)
			{
				if (values[a] + values[b] != 20)
					continue;
				std::vector<int> rest;
				for (size_t i = 0; i < 4; ++i)
					if (i != a && i != b)
						rest.push_back(values[i]);
				const bool low = rest[0] >= 2 && rest[0] <= 4 && rest[1] >= 6 && rest[1] <= 8;
				const bool high = rest[1] >= 2 && rest[1] <= 4 && rest[0] >= 6 && rest[0] <= 8;
				found = low || high;
			}
		EXPECT_TRUE(found) << values[0] << " " << values[1] << " " << values[2] << " " << values[3];
		// every kind once, balls 116 pixels apart
		for (size_t i = 0; i < balls.size(); ++i)
			for (size_t j = i + 1; j < balls.size(); ++j)
			{
				EXPECT_NE(balls[i]->kind, balls[j]->kind);
				const int dx = balls[i]->x - balls[j]->x, dy = balls[i]->y - balls[j]->y;
				// 13456 is 116 squared, and 116 is twice the touch radius of 58. Centres farther
				// apart than that keep the touch circles from overlapping, so one tap can't mean
				// two balls.
				EXPECT_GT(dx * dx + dy * dy, 13456);
			}
	}
}

TEST_F(NumberHunterTest, ATouch58PixelsFromACentreHitsAnd59Misses)
{
	Start(BuildNumberHunterFile(FourBalls()));
	NewPuzzle(0);
	FlyingBall* ball = Balls().front();
	// Copied before the hit removes the ball. The second tap uses the same place after an update,
	// so the test also relies on the ball standing still.
	const int x = ball->x, y = ball->y, value = ball->value;
	TapAt(x + 59, y);
	mGame->m_things.Update(0.033f);
	EXPECT_EQ(4, mGame->m_things.Count());
	TapAt(x + 58, y);
	// Update returns the value of the ball that was hit, and -1 in a frame without a hit, as the
	// last check shows.
	EXPECT_EQ(value, mGame->m_things.Update(0.033f));
	EXPECT_EQ(3, mGame->m_things.Count());
	mInput->Update();
	EXPECT_EQ(-1, mGame->m_things.Update(0.033f));
}

TEST_F(NumberHunterTest, TheSumDecidesRightOrWrong)
{
	Start(BuildNumberHunterFile(FourBalls()));
	// a ball above the target is wrong at once, even with balls left
	NewPuzzle(0);
	// The target is lowered after the wave was made for 20. Two of its balls add up to 20, so one
	// of them is at least 10 and the search below always finds a ball above 8.
	mGame->m_target = 8;
	FlyingBall* big = nullptr;
	for (FlyingBall* b : Balls())
		if (b->value > 8)
			big = b;
	ASSERT_NE(nullptr, big);
	TapAt(big->x, big->y);
	mGame->UpdateOnAnswer();
	EXPECT_EQ(ANSWER_WRONG, mGame->m_nAnswerResult);
	EXPECT_EQ(3, mGame->m_things.Count());

	// the two summing balls one after the other: right on the second
	NewPuzzle(0);
	std::vector<FlyingBall*> balls = Balls();
	FlyingBall* pair[2] = {nullptr, nullptr};
	for (FlyingBall* a : balls)
		for (FlyingBall* b : balls)
			if (a != b && a->value + b->value == 20 && !pair[0])
			{
				pair[0] = a;
				pair[1] = b;
			}
	ASSERT_NE(nullptr, pair[0]);
	// The second ball's place is copied before the first tap changes the list.
	const int second[2] = {pair[1]->x, pair[1]->y};
	TapAt(pair[0]->x, pair[0]->y);
	EXPECT_EQ(0, mGame->UpdateOnAnswer());
	EXPECT_EQ(ANSWER_NONE, mGame->m_nAnswerResult);
	// A frame without a touch separates the two taps, so that the first is not read again.
	mInput->Update();
	mGame->UpdateOnAnswer();
	TapAt(second[0], second[1]);
	mGame->UpdateOnAnswer();
	EXPECT_EQ(ANSWER_RIGHT, mGame->m_nAnswerResult);
	EXPECT_EQ(20, mGame->m_runningSum);
	// the state ends once the flying number has reached the bar
	mInput->Update();
	int frames = 0;
	// A right answer does not end the state at once: the hook returns 0 while the number is in
	// flight. The bound of 10 keeps a state that never ends from hanging the test.
	while (mGame->UpdateOnAnswer() == 0 && frames < 10)
		++frames;
	EXPECT_LE(frames, 3);
}

TEST_F(NumberHunterTest, DamagedLevelsAreClampedAndAShortFileEndsEveryState)
{
	NumberHunterFileData d = FourBalls();
	d.levels[0].ballCountBase = 9;                     // more balls than pairs
	d.levels[1].ballRange = {5, 9, 5, 9, 5, 9, 5, 9, 5, 9, 5, 9}; // no summing ball
	d.levels[2].targetMin = 0;
	d.levels[2].targetMax = 2000;
	Start(BuildNumberHunterFile(d));
	// Values out of range are repaired and the file still counts as good; only the short file
	// below clears the flag.
	ASSERT_TRUE(mGame->m_bDataOk);
	NewPuzzle(0);
	// The twelve entries of ballRange hold six pairs, so a count of 9 is cut to 6.
	EXPECT_EQ(6, mGame->m_waveSize);
	// A level without a summing ball gets one: the first pair's 5 has become 0.
	EXPECT_EQ(0, mGame->m_records[1].ballRange[0]);
	EXPECT_EQ(2, mGame->m_records[2].targetMin);
	EXPECT_EQ(999, mGame->m_records[2].targetMax);
	NewPuzzle(2);
	EXPECT_GE(mGame->m_target, 2);
	EXPECT_LE(mGame->m_target, 999);

	mGame.reset();
	std::vector<std::uint8_t> shortFile = BuildNumberHunterFile(FourBalls());
	shortFile.resize(3000);
	// The first file and its mount must go before Start runs again, or the earlier archive would
	// still be there beside the short file.
	std::filesystem::remove_all(mDir / "data");
	// Removing archive 0 moves the next one down to index 0, so the loop empties the list.
	while (mDevice->getFileSystem()->getFileArchiveCount() > 0)
		mDevice->getFileSystem()->removeFileArchive(0u);
	Start(shortFile);
	EXPECT_FALSE(mGame->m_bDataOk);
	ExpectEveryStateEndsAtOnce(*mGame);
}

// ---------------------------------------------------------------- on the GL stage

namespace
{
	class NumberHunterStageTest : public MiniGameStageFixture
	{
	protected:
		void TearDown() override
		{
			// The factory made this game and has to destroy it. The fonts go after it, because the
			// game's labels draw with them.
			mFactory->DestroyMiniGame(mGame);
			mGame = nullptr;
			mFonts.reset();
			MiniGameStageFixture::TearDown();
		}

		MiniGameNumberHunter* Start()
		{
			const std::vector<std::uint8_t> file = BuildNumberHunterFile(FourBalls());
			WriteFile("data/minigames/numberhunter/numberhunter.bin", std::vector<unsigned char>(file.begin(), file.end()));
			for (const char* mesh : {"ball_07", "ball_02", "ball_08", "ball_04", "ball_03", "ball_06", "ball_01", "ball_05",
						 "ball_09"})
				WriteMesh(std::string("data/minigames/balls/") + mesh + ".x");
			WriteMesh("data/minigames/numberhunter/snowbox.x");
			// Opaque red digits are what RedPixels looks for.
			WriteBallFont(0xFFFF0000u);
			Mount();
			// The font manager has to exist before Create builds the labels, and after Mount,
			// which makes the written font reachable.
			mFonts = std::make_unique<FontManager>();
			return Create<MiniGameNumberHunter>("NumberHunter");
		}

		//! Red pixels (the digits' colour) over a grid of every other pixel of the surface.
		static int RedPixels()
		{
			int count = 0;
			// Steps of two in both directions read a quarter of the pixels, which is enough
			// because the counts are only compared with zero and with each other.
			for (int sy = 0; sy < GLView::kSurfaceHeight; sy += 2)
				for (int sx = 0; sx < GLView::kSurfaceWidth; sx += 2)
				{
					unsigned char p[4] = {0, 0, 0, 0};
					irr::video::GL.glReadPixels(sx, sy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
					count += p[0] > 200 && p[1] < 60 && p[2] < 60;
				}
			return count;
		}

		std::unique_ptr<FontManager> mFonts;
	};
}

TEST_F(NumberHunterStageTest, EachNumberIsALabelOnItsBallThatPopsInAndScalesWithIt)
{
	MiniGameNumberHunter* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	Frame(); // the wave is made
	std::vector<FlyingBall*> balls;
	for (FlyingBall* b = g->m_things.First(); b; b = b->next)
		balls.push_back(b);
	ASSERT_EQ(4u, balls.size());
	for (FlyingBall* b : balls)
	{
		irr::scene::ISceneNode* node = g->BallNode(b->kind);
		NMTextSceneNode* label = g->BallLabel(b->kind);
		ASSERT_NE(nullptr, node);
		ASSERT_NE(nullptr, label);
		// As a child of the ball's node the label inherits the pulse; its own scale stays at 0.6.
		EXPECT_EQ(node, label->getParent());
		EXPECT_TRUE(label->isVisible());
		EXPECT_GT(label->getMaterialCount(), 0u) << "the digits are glyph quads on the label";
		EXPECT_FLOAT_EQ(0.6f, label->getScale().X);
	}
	// The pulse grows to 1.6 and settles at 1.3: the ball ends at size x 5.2, its label
	// at 0.6 of that, and on every frame the label keeps 0.6 of the ball.
	bool grew = false;
	for (int frame = 0; frame < 20; ++frame)
	{
		Frame();
		for (FlyingBall* b : balls)
		{
			const float ball = g->BallNode(b->kind)->getAbsoluteTransformation().getScale().X;
			const float label = g->BallLabel(b->kind)->getAbsoluteTransformation().getScale().X;
			EXPECT_NEAR(ball * 0.6f, label, 1e-4f) << "frame " << frame;
			// At rest the scale is size x 4 x 1.3, at the peak size x 4 x 1.6. For a size of 1
			// that is 5.2 against 6.4, so anything clearly above 5.2 is the overshoot.
			grew = grew || ball > b->size * 5.2f + 0.01f;
		}
	}
	EXPECT_TRUE(grew) << "the pop-in overshoots";
	for (FlyingBall* b : balls)
		EXPECT_NEAR(b->size * 5.2f * 0.6f, g->BallLabel(b->kind)->getAbsoluteTransformation().getScale().X, 1e-4f);

	// The digits draw with the balls; a ball that is hit takes its label with it.
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);  // the phone's turn
	driver->beginScene(true, true, irr::video::SColor(0xFF000000));
	g->RenderOnAnswer();
	// The pixels are read before endScene, since the drawn picture need not survive the buffer
	// swap.
	const int red = RedPixels();
	driver->endScene();
	EXPECT_GT(red, 0);
	FlyingBall* hit = balls.front();
	// The kind is kept because the label is looked up by it after the ball has been hit.
	const int kind = hit->kind;
	Release(hit->x, hit->y);
	Frame();
	EXPECT_FALSE(g->BallLabel(kind)->isVisible());
	driver->beginScene(true, true, irr::video::SColor(0xFF000000));
	g->RenderOnAnswer();
	const int left = RedPixels();
	driver->endScene();
	// The other three labels still draw, so the count falls but not to zero.
	EXPECT_GT(left, 0);
	EXPECT_LT(left, red);
}
