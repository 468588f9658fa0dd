// Balance: the level file and its checks, puzzles by level (balance level, rule, answer
// order, extra answers), the show's timing, the answer judged from a touch, and the
// tutorial hand.
#include "MiniGameGLFixture.h"

#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameBalance.h"
#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Math.h"

#include <memory>

namespace
{
	//! Eight levels of two rules each: level l uses expressions 2l and 2l + 1 (one
	//! balance each), so a puzzle's expression tells its balance level.
	BalanceFileData EightLevels()
	{
		BalanceFileData d;
		for (int l = 0; l < 8; ++l)
		{
			// Halving an expression's index gives back its level, whichever rule was picked: level
			// 3 owns 6 and 7, and both halve to 3.
			d.levels.push_back({{2 * l}, {2 * l + 1}});
			// Three slots for the left pan, three for the right, then how the pans stand; 0 leaves
			// a slot empty.
			d.expressions.push_back({1, 0, 0, 2, 0, 0, 1});
			d.expressions.push_back({2, 0, 0, 1, 0, 0, 2});
		}
		return d;
	}

	// Start puts the level file and the sprite on disk, mounts them and only then initialises the
	// game. A test drives it by hand from there: it asks for a puzzle, sets a state and calls that
	// state's update hook, where 0 means the state goes on and 1 that it is over.
	class BalanceTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			// A fixed seed, so the random rules and flips come out the same on each run.
			Math::Seed(17);
		}

		void TearDown() override
		{
			mGame.reset();
			MiniGameGLFixture::TearDown();
		}

		//! The sprite: 41 frames, the answer button (frame 25) 80 x 60.
		void WriteSprite()
		{
			ASpriteWriter w(128, 128);
			const int small = w.AddModule(0, 0, 20, 20);
			const int button = w.AddModule(0, 40, 80, 60);
			// Each module is shifted by half its size, so a frame's anchor is its centre: 80 x 60
			// sits at -40, -30.
			for (int f = 0; f < 91; ++f)
				w.AddFrame({{f == 24 || f == 25 ? button : small, f == 24 || f == 25 ? -40 : -10,
						f == 24 || f == 25 ? -30 : -10, 0}});
			WriteFile("data/minigames/balance/minigame_balance.bsprite", w.Build());
			SpriteImage img(128, 128);
			std::string error;
			std::filesystem::create_directories(mDir / "data/minigames/balance");
			ASSERT_TRUE(img.WritePng((mDir / "data/minigames/balance/minigame_balance.png").string(), error));
		}

		void Start(const BalanceFileData& data)
		{
			WriteFile("data/minigames/balance/balance.bin", BuildBalanceFile(data));
			WriteSprite();
			Mount();
			mGame = std::make_unique<MiniGameBalance>();
			mGame->Initialize();
		}

		void NewPuzzle(int level) { MiniGameFixture::NewPuzzle(*mGame, level); }

		//! Frames of the answer row of the current puzzle.
		std::vector<int> Row() const
		{
			return std::vector<int>(mGame->m_answerFrames, mGame->m_answerFrames + mGame->m_nAnswerCount);
		}

		irr::core::position2d<int> AnswerCentre(int i)
		{
			const irr::core::rect<int>& r = mGame->m_pAnswerList->GetAnswerRect(i);
			return {(r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2};
		}

		std::unique_ptr<MiniGameBalance> mGame;
	};
}

TEST_F(BalanceTest, LevelsPickTheirBalanceLevelAndNeverRepeatARule)
{
	Start(EightLevels());
	ASSERT_TRUE(mGame->m_bDataOk);
	struct Case { int level, balanceLevel; };
	// The values follow level * 8 / 100 rounded down, taken on both sides of a step: 12 gives 0.96
	// and so 0, 13 gives 1.04 and so 1; 87 and 88 part 6 from 7 likewise.
	for (const Case c : {Case{0, 0}, Case{12, 0}, Case{13, 1}, Case{50, 4}, Case{87, 6}, Case{88, 7}, Case{99, 7}})
	{
		NewPuzzle(c.level);
		EXPECT_EQ(c.balanceLevel, mGame->m_balanceCurrentLevel) << c.level;
		EXPECT_EQ(c.balanceLevel, mGame->m_displayOrder[0] / 2) << c.level;
	}
	// the first puzzle after loading never takes rule 0; then the rules alternate
	mGame = std::make_unique<MiniGameBalance>();
	mGame->Initialize();
	NewPuzzle(0);
	EXPECT_EQ(1, mGame->m_balanceCurrentRule);
	for (int i = 0; i < 6; ++i)
	{
		const int before = mGame->m_balanceCurrentRule;
		NewPuzzle(0);
		EXPECT_NE(before, mGame->m_balanceCurrentRule);
	}
}

TEST_F(BalanceTest, OneBalanceOffersItsObjectsByFlipAndRelation)
{
	// left pan {1}, right pan {2, 2}, the right pan lower
	BalanceFileData d;
	// Both rules name the same balance, so the ban on repeating a rule doesn't change what is
	// shown.
	d.levels.assign(8, {{0}, {0}});
	d.expressions = {{1, 0, 0, 2, 2, 0, 2}};
	Start(d);
	bool seen[2] = {false, false};
	for (int i = 0; i < 40; ++i)
	{
		NewPuzzle(0);
		const int kind1 = mGame->m_objectFrame[0], kind2 = mGame->m_objectFrame[1];
		ASSERT_EQ(2, mGame->m_nAnswerCount);
		if (mGame->m_flip[0])
			EXPECT_EQ((std::vector<int>{kind1, kind2}), Row());
		else
			EXPECT_EQ((std::vector<int>{kind2, kind1}), Row());
		seen[mGame->m_flip[0]] = true;
		// The asked object is kind 1 in both orders, so the right index moves with the flip: 0
		// when flipped, 1 when not.
		EXPECT_EQ(kind1, Row()[mGame->m_rightIdx]);
		EXPECT_EQ(mGame->m_rightIdx, mGame->ShowRightAnswer());
	}
	EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(BalanceTest, AWeightOnTheRightPanIsAnExtraAnswer)
{
	BalanceFileData d;
	d.levels.assign(8, {{0}, {0}});
	d.expressions = {{1, 0, 0, 2, 120, 0, 1}};
	Start(d);
	NewPuzzle(0);
	// Kinds 1 and 2 give two answers and the weight the third; the focus then starts on the middle
	// one, index 1.
	ASSERT_EQ(3, mGame->m_nAnswerCount);
	EXPECT_EQ(87, Row()[2]);
	EXPECT_EQ(1, mGame->m_nDefaultFocusIdx);
}

TEST_F(BalanceTest, ARowHoldsTheAskedObjectOnceAtEveryLevel)
{
	// two and three balances of kinds 1..4
	BalanceFileData d;
	d.expressions = {{1, 0, 0, 2, 0, 0, 1}, {2, 0, 0, 3, 0, 0, 1}, {3, 0, 0, 4, 4, 0, 1}, {1, 0, 0, 2, 3, 0, 0}};
	// All eight levels share these rules, so the levels tried below differ only in the balance
	// level they map to: 0, 4 and 7.
	d.levels.assign(8, {{0, 1}, {3, 1, 2}, {0, 1, 2}});
	Start(d);
	for (int level : {0, 50, 99})
		for (int i = 0; i < 10; ++i)
		{
			NewPuzzle(level);
			const std::vector<int> row = Row();
			// Kinds repeat across a rule's balances, as kind 2 does in balances 0 and 1; a count
			// of 1 shows the asked one is neither lost nor doubled.
			EXPECT_EQ(1, std::count(row.begin(), row.end(), mGame->m_objectFrame[0])) << level;
			EXPECT_EQ(mGame->m_objectFrame[0], row[mGame->m_rightIdx]);
		}
}

TEST_F(BalanceTest, TheAskedObjectStandingOnlyAsAnswerSlotIsStillOffered)
{
	// kind 1 appears only as the answer slot 7: it still counts as an object
	BalanceFileData d;
	d.levels.assign(8, {{0}, {0}});
	d.expressions = {{7, 0, 0, 2, 0, 0, 2}};
	Start(d);
	for (int i = 0; i < 20; ++i)
	{
		NewPuzzle(0);
		ASSERT_EQ(2, mGame->m_nAnswerCount);
		// A negative index would mean the asked object is not in the row; stopping here keeps the
		// next line from reading outside it.
		ASSERT_GE(mGame->m_rightIdx, 0);
		EXPECT_EQ(mGame->m_objectFrame[0], Row()[mGame->m_rightIdx]);
	}
}

TEST_F(BalanceTest, ShowTakes300msAndTheAnswerIsJudgedFromTheTouch)
{
	Start(EightLevels());
	NewPuzzle(0);
	mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	GameHelper::m_stateLapse = 299;
	EXPECT_EQ(0, mGame->UpdateOnShowPuzzle());
	GameHelper::m_stateLapse = 300;
	EXPECT_EQ(1, mGame->UpdateOnShowPuzzle());
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	EXPECT_EQ(0, mGame->UpdateOnAnswer());
	EXPECT_EQ(ANSWER_NONE, mGame->m_nAnswerResult);
	// two answers 150 apart around the centre: 352 and 502
	EXPECT_EQ(352, AnswerCentre(0).X);
	// The middle is 427, half of 854, with 75 to each side: 427 - 75 = 352 and 427 + 75 = 502.
	EXPECT_EQ(502, AnswerCentre(1).X);
	EXPECT_EQ(430, AnswerCentre(0).Y);
	const int right = mGame->m_rightIdx;
	irr::core::position2d<int> p = AnswerCentre(1 - right);
	TapAt(p.X, p.Y);
	EXPECT_EQ(1, mGame->UpdateOnAnswer());
	EXPECT_EQ(ANSWER_WRONG, mGame->m_nAnswerResult);

	NewPuzzle(0);
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	mInput->Update();
	mGame->UpdateOnAnswer();
	p = AnswerCentre(mGame->m_rightIdx);
	TapAt(p.X, p.Y);
	EXPECT_EQ(1, mGame->UpdateOnAnswer());
	EXPECT_EQ(ANSWER_RIGHT, mGame->m_nAnswerResult);

	// the row slides out 300 ms after the check begins, 2 pixels a millisecond
	mGame->SetMiniGameState(MiniGame::MGS_CheckAnswer);
	// At exactly 300 the slide is (300 - 300) * 2 = 0: the row is about to move and the state goes
	// on.
	GameHelper::m_stateLapse = 300;
	EXPECT_EQ(0, mGame->UpdateOnCheckAnswer());
	EXPECT_EQ(0, mGame->m_nSlide);
}

TEST_F(BalanceTest, TheTutorialHandTouchesTheRightAnswer)
{
	Start(EightLevels());
	NewPuzzle(0);
	mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	mGame->SetMiniGameState(MiniGame::MGS_TutoAnswer);
	const irr::core::position2d<int> target = AnswerCentre(mGame->m_rightIdx);
	int frames = 0;
	// The hand is moved on one step after each unfinished hook call; the bound of 500 turns a hand
	// that never arrives into a failure instead of an endless loop.
	while (mGame->UpdateOnTutoAnswer() == 0 && frames < 500)
	{
		mGame->m_pTutoCursor->Update();
		++frames;
	}
	ASSERT_LT(frames, 500);
	EXPECT_EQ(ANSWER_RIGHT, mGame->m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_NORMAL, mGame->m_nAnswerSpeed);
	EXPECT_EQ(mGame->m_rightIdx, mGame->m_nSelected);
	(void)target;
}

TEST_F(BalanceTest, DamagedRulesAreClampedAndASingleRuleLevelStillPlays)
{
	// level rules naming 5 balances (the first three are kept) and a balance past the table
	std::vector<std::uint8_t> bytes = {8, 2};
	// The header 8, 2 announces eight levels and two balances; the bytes are put together by hand
	// so that a rule can name a balance the table lacks.
	for (int l = 0; l < 8; ++l)
	{
		bytes.push_back(1);            // one rule
		bytes.insert(bytes.end(), {5, 0, 1, 9, 0, 1});
	}
	for (int e = 0; e < 2; ++e)
		bytes.insert(bytes.end(), {1, 0, 0, 2, 0, 0, 1});
	WriteFile("data/minigames/balance/balance.bin", bytes);
	WriteSprite();
	Mount();
	mGame = std::make_unique<MiniGameBalance>();
	mGame->Initialize();
	ASSERT_TRUE(mGame->m_bDataOk);
	const BalanceRule& r = mGame->m_moBalanceData.levels[0].rules[0];
	EXPECT_EQ(3, r.n);
	EXPECT_EQ(0, r.idx[0]);
	EXPECT_EQ(1, r.idx[1]);
	EXPECT_EQ(1, r.idx[2]); // 9 is past the two balances
	// With one rule there is nothing to alternate with, so rule 0 comes each time, even for the
	// first puzzle.
	for (int i = 0; i < 3; ++i)
	{
		NewPuzzle(0);
		EXPECT_EQ(0, mGame->m_balanceCurrentRule);
	}
}

TEST_F(BalanceTest, AMissingOrShortFileEndsEveryStateAtOnce)
{
	// No file at all, a file that announces eight levels but ends after four bytes, and a header
	// with no levels and no balances.
	for (const std::vector<std::uint8_t>& bytes :
			{std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{8, 2, 1, 1}, std::vector<std::uint8_t>{0, 0}})
	{
		std::filesystem::remove_all(mDir / "data");
		if (!bytes.empty())
			WriteFile("data/minigames/balance/balance.bin", bytes);
		WriteSprite();
		// Archives mounted in earlier rounds are dropped until none is left, so that the game
		// reads this round's files.
		while (mDevice->getFileSystem()->getFileArchiveCount() > 0)
			mDevice->getFileSystem()->removeFileArchive(0u);
		Mount();
		mGame = std::make_unique<MiniGameBalance>();
		mGame->Initialize();
		EXPECT_FALSE(mGame->m_bDataOk);
		ExpectEveryStateEndsAtOnce(*mGame);
	}
}
