// HocusPocus: the level file and its checks, the candidates of a puzzle, the show on
// the real-time clock (fade-in, drop, vanishing) and the answer from a touch; the demo
// data's level file.
#include "DemoData.h"
#include "MiniGameGLFixture.h"

#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameHocusPocus.h"
#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
	class HocusPocusTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			Math::Seed(5);
			UniqueTimer::SetFixedRealTime(10000);
		}

		void TearDown() override
		{
			mGame.reset();
			UniqueTimer::ClearFixedRealTime();
			MiniGameGLFixture::TearDown();
		}

		void WriteSprites()
		{
			std::string error;
			ASpriteWriter symbols(64, 64);
			const int m = symbols.AddModule(0, 0, 20, 20);
			for (int f = 0; f < 14; ++f)
				symbols.AddFrame({{m, -10, -10, 0}});
			WriteFile("data/minigames/hocuspocus/minigame_hocuspocus_r.bsprite", symbols.Build());
			SpriteImage img(64, 64);
			for (const char* c : {"coffee", "c_blue", "green", "nacarat", "n_blue", "purple", "red"})
				ASSERT_TRUE(img.WritePng((mDir / "data/minigames/hocuspocus" /
						(std::string("minigame_hocuspocus_") + c + ".png")).string(), error));
			// rim frame 0: 40 x 40 (60 x 60 at the item scale); frame 22: 56 x 56
			ASpriteWriter rim(64, 64);
			const int ring = rim.AddModule(0, 0, 40, 40);
			const int box = rim.AddModule(0, 0, 56, 56);
			for (int f = 0; f < 23; ++f)
				rim.AddFrame({{f == 22 ? box : ring, f == 22 ? -28 : -20, f == 22 ? -28 : -20, 0}});
			WriteFile("data/minigames/hocuspocus/minigame_hocuspocus_rim.bsprite", rim.Build());
			ASSERT_TRUE(img.WritePng((mDir / "data/minigames/hocuspocus/minigame_hocuspocus_rim.png").string(), error));
		}

		//! Band 0 shows two symbols of two kinds, band 1 five of three, the rest 8 of 4.
		static HocusPocusFileData Patterns()
		{
			HocusPocusFileData d;
			d.patterns[0] = HocusPocusFileData::Pattern(2, 2);
			d.patterns[1] = HocusPocusFileData::Pattern(5, 3);
			for (int p = 2; p < 54; ++p)
				d.patterns[p] = HocusPocusFileData::Pattern(8, 4);
			for (int b = 0; b <= 20; ++b)
				d.bandStart[b] = b;
			return d;
		}

		void Start(const std::vector<std::uint8_t>& file)
		{
			WriteFile("data/minigames/hocuspocus/minigame.bin", file);
			WriteSprites();
			Mount();
			mGame = std::make_unique<MiniGameHocusPocus>();
			mGame->Initialize();
		}

		void NewPuzzle(int level) { MiniGameFixture::NewPuzzle(*mGame, level); }

		//! Runs the show with frames of ms milliseconds; the frames it took.
		int RunShow(int ms)
		{
			gRealTimeInterval = ms;
			unsigned int now = 10000;
			UniqueTimer::SetFixedRealTime(now);
			mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
			int frames = 1;
			while (mGame->UpdateOnShowPuzzle() == 0 && frames < 100000)
			{
				now += ms;
				UniqueTimer::SetFixedRealTime(now);
				++frames;
			}
			return frames;
		}

		std::unique_ptr<MiniGameHocusPocus> mGame;
	};
}

TEST_F(HocusPocusTest, TwoSymbolsGiveThreeCandidatesAndFiveGiveSix)
{
	Start(BuildHocusPocusFile(Patterns()));
	ASSERT_TRUE(mGame->m_bDataOk);
	struct Case { int level, shown, choices; };
	for (const Case c : {Case{0, 2, 3}, Case{5, 5, 6}, Case{50, 8, 6}, Case{99, 8, 6}})
		for (int i = 0; i < 10; ++i)
		{
			NewPuzzle(c.level);
			EXPECT_EQ(c.shown, mGame->m_nShown) << c.level;
			ASSERT_EQ(c.choices, mGame->m_nChoices) << c.level;
			// every kind once or twice, N symbols in all
			int total = 0;
			for (int k = 0; k < mGame->m_nKinds; ++k)
			{
				EXPECT_GE(mGame->m_copies[k], 1);
				EXPECT_LE(mGame->m_copies[k], 2);
				total += mGame->m_copies[k];
			}
			EXPECT_EQ(c.shown, total);
			// the vanished symbol is a candidate once, at the right answer
			const int* ids = mGame->m_choiceIds;
			EXPECT_EQ(1, std::count(ids, ids + c.choices, mGame->m_nAskedId));
			EXPECT_EQ(mGame->m_nAskedId, ids[mGame->m_nRightAnswer]);
			std::vector<int> sorted(ids, ids + c.choices);
			std::sort(sorted.begin(), sorted.end());
			EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()));
			EXPECT_EQ((c.choices - 1) / 2, mGame->m_nDefaultFocusIdx);
		}
}

TEST_F(HocusPocusTest, TheShowFadesInForASecondThenDropsThroughTheRims)
{
	Start(BuildHocusPocusFile(Patterns()));
	NewPuzzle(0);
	// rims 60 x 60 at the item scale: the drop starts 108 above the centre and ends 30 below
	EXPECT_EQ(240 - 108, mGame->m_nDropY);
	mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	UniqueTimer::SetFixedRealTime(10500);
	EXPECT_EQ(0, mGame->UpdateOnShowPuzzle());
	EXPECT_FLOAT_EQ(0.5f, mGame->m_fElapsed);
	UniqueTimer::SetFixedRealTime(11001);
	gRealTimeInterval = 33;
	EXPECT_EQ(0, mGame->UpdateOnShowPuzzle());
	EXPECT_EQ(240 - 108 + 6, mGame->m_nDropY); // 2 x (3 x 33 / 30)
	// 138 pixels in steps of 6, then the drop ends on the target
	for (int i = 1; i < 23; ++i)
		EXPECT_EQ(0, mGame->UpdateOnShowPuzzle()) << i;
	EXPECT_EQ(270, mGame->m_nDropY);
	UniqueTimer::SetFixedRealTime(12000);
	EXPECT_EQ(1, mGame->UpdateOnShowPuzzle());
	EXPECT_EQ(12000u, mGame->m_nStartTime);
}

TEST_F(HocusPocusTest, ShortFramesStillEndTheDrop)
{
	Start(BuildHocusPocusFile(Patterns()));
	for (int ms : {2, 5, 9, 10, 33})
	{
		NewPuzzle(0);
		const int frames = RunShow(ms);
		EXPECT_LT(frames, 100000) << ms;
		EXPECT_EQ(270, mGame->m_nDropY) << ms;
	}
}

TEST_F(HocusPocusTest, TheAnswerIsTheTouchedCandidate)
{
	Start(BuildHocusPocusFile(Patterns()));
	for (bool right : {false, true})
	{
		NewPuzzle(5);
		RunShow(33);
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		EXPECT_EQ(0, mGame->UpdateOnAnswer());
		const int pick = right ? mGame->m_nRightAnswer : (mGame->m_nRightAnswer + 1) % mGame->m_nChoices;
		const irr::core::rect<int>& r = mGame->m_pAnswerList->GetAnswerRect(pick);
		// six candidates 90 apart around the centre, 2.5 rims below it
		EXPECT_EQ(427 - 225 + 90 * pick, (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2);
		EXPECT_EQ(390, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2);
		TapAt(r.getCenter().X, r.getCenter().Y);
		EXPECT_EQ(1, mGame->UpdateOnAnswer());
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, mGame->m_nAnswerResult);
		mInput->Update();
	}
}

TEST_F(HocusPocusTest, TheTutorialHandPicksTheVanishedSymbol)
{
	Start(BuildHocusPocusFile(Patterns()));
	NewPuzzle(0);
	RunShow(33);
	mGame->SetMiniGameState(MiniGame::MGS_TutoAnswer);
	int frames = 0;
	while (mGame->UpdateOnTutoAnswer() == 0 && frames < 1000)
	{
		mGame->m_pTutoCursor->Update();
		++frames;
	}
	ASSERT_LT(frames, 1000);
	EXPECT_EQ(ANSWER_RIGHT, mGame->m_nAnswerResult);
	EXPECT_EQ(mGame->m_nRightAnswer, mGame->m_nGivenAnswer);
}

TEST_F(HocusPocusTest, BandsAndPatternsOutsideTheTableAreClamped)
{
	HocusPocusFileData d = Patterns();
	d.patterns[0] = HocusPocusFileData::Pattern(9, 1); // more symbols than two per kind
	d.patterns[1] = HocusPocusFileData::Pattern(2, 0); // no kinds
	d.bandStart[20] = 200;
	Start(BuildHocusPocusFile(d));
	ASSERT_TRUE(mGame->m_bDataOk);
	EXPECT_EQ(54, mGame->m_bandStart[20]);
	NewPuzzle(0);
	EXPECT_EQ(2, mGame->m_nShown);
	EXPECT_EQ(1, mGame->m_nKinds);
	NewPuzzle(5);
	EXPECT_EQ(2, mGame->m_nShown);
	EXPECT_EQ(1, mGame->m_nKinds);
	for (int level : {10, 99})
	{
		NewPuzzle(level);
		EXPECT_GE(mGame->m_nKinds, 1);
		EXPECT_LE(mGame->m_nShown, 2 * mGame->m_nKinds);
	}
}

TEST_F(HocusPocusTest, AMissingOrShortFileEndsEveryStateAtOnce)
{
	Start(std::vector<std::uint8_t>(100, 1));
	EXPECT_FALSE(mGame->m_bDataOk);
	ExpectEveryStateEndsAtOnce(*mGame);
}

// Read straight from the file's bytes: the 21 band starts at 39, the 54 big-endian
// pattern words at 60 (symbols shown in bits 8-11, kinds in bits 4-7).
TEST(HocusPocusDemoData, EveryPatternOfEveryBandShowsSymbols)
{
	const std::filesystem::path app = demodata::Write("hocuspocus_demo");
	std::ifstream in(app / "data/minigames/hocuspocus/minigame.bin", std::ios::binary);
	const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	ASSERT_EQ(168u, bytes.size());
	EXPECT_EQ(0, bytes[39]);
	// every word is in a band: none lies unused
	EXPECT_EQ(54, bytes[39 + 20]);
	for (int b = 0; b < 20; ++b)
		EXPECT_LT(bytes[39 + b], bytes[39 + b + 1]) << "band " << b << " has no pattern";
	for (int i = 0; i < 54; ++i)
	{
		const int word = bytes[60 + 2 * i] << 8 | bytes[61 + 2 * i];
		const int shown = word >> 8 & 0xF, kinds = word >> 4 & 0xF;
		EXPECT_GE(shown, 2) << "pattern " << i;
		EXPECT_GE(kinds, 1) << "pattern " << i;
		EXPECT_LE(kinds, shown) << "pattern " << i;
		EXPECT_LE(shown, 2 * kinds) << "pattern " << i;
		EXPECT_LE(shown, 8) << "pattern " << i;
	}
}
