// CrazyNinja on a small level file: the waves and their levels, hits, escapes and
// misses with their lives, flown-off ninjas, the tutorial hand and a whole game played
// by the update hooks alone.
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGameCrazyNinja.h"
#include "MiniGame/StressBonusFileWriters.h"
#include "Utility/UniqueTimer.h"

namespace
{
	class CrazyNinjaTest : public MiniGameStageFixture
	{
	protected:
		void TearDown() override
		{
			UniqueTimer::ClearFixedRealTime();
			MiniGameStageFixture::TearDown();
		}

		//! Every level the same unless changed: waves every interval ms of least..most
		//! ninjas standing upTime + 2000 ms.
		MiniGameCrazyNinja* Start(StressBonusFileWriters::CrazyNinjaLevel level, bool writeLevels = true)
		{
			WriteSprite(MiniGameCrazyNinja::k_Sprite, MiniGameCrazyNinja::k_Image, 5, 40, 40, 5, 7,
					{{40, 40}, {40, 40}, {40, 40}, {40, 40}, {300, 150}});
			WriteSprite("data/2d/common.bsprite", "data/2d/common.png", 3, 20, 20);
			if (writeLevels)
				WriteFile(MiniGameCrazyNinja::k_LevelFile,
						StressBonusFileWriters::CrazyNinjaFile(std::vector<StressBonusFileWriters::CrazyNinjaLevel>(100, level)));
			Mount();
			UniqueTimer::SetFixedRealTime(mRealTime);
			MiniGameCrazyNinja* g = Create<MiniGameCrazyNinja>("CrazyNinja");
			if (g)
			{
				g->SetCrazyLife(3);
				g->m_nBonusScore = 0;
			}
			return g;
		}

		//! One answer frame of ms, the real time running with it.
		int Step(int ms = 33)
		{
			mRealTime += ms;
			UniqueTimer::SetFixedRealTime(mRealTime);
			return Frame(ms);
		}

		int Count(MiniGameCrazyNinja& g, int state)
		{
			int n = 0;
			for (const CrazyNinjaSlot& s : g.m_slots)
				n += s.state == state;
			return n;
		}

		unsigned mRealTime = 50000;
	};
}

TEST_F(CrazyNinjaTest, TheLevelFileHoldsFourValuesALevel)
{
	std::vector<StressBonusFileWriters::CrazyNinjaLevel> levels;
	for (int k = 0; k < 100; ++k)
		levels.push_back({2000 - k, 1, 2 + k % 3, -k});
	const std::vector<unsigned char> bytes = StressBonusFileWriters::CrazyNinjaFile(levels);
	ASSERT_EQ(800u, bytes.size());
	EXPECT_EQ(0x07, bytes[0]);
	EXPECT_EQ(0xD0, bytes[1]);
	MiniGameCrazyNinja::Level read[100];
	ASSERT_TRUE(MiniGameCrazyNinja::ParseLevels(bytes, read));
	EXPECT_EQ(1901, read[99].interval);
	EXPECT_EQ(2 + 99 % 3, read[99].most);
	EXPECT_EQ(-99, read[99].upTime);
	EXPECT_FALSE(MiniGameCrazyNinja::ParseLevels(std::vector<unsigned char>(bytes.begin(), bytes.end() - 1), read));
}

TEST_F(CrazyNinjaTest, AMissingLevelFileFailsTheLoad)
{
	WriteSprite("data/2d/common.bsprite", "data/2d/common.png", 3, 20, 20);
	Mount();
	MiniGame* g = mFactory->CreateMiniGame("CrazyNinja");
	mGame = g;
	EXPECT_FALSE(g->Load());
}

TEST_F(CrazyNinjaTest, WavesFillOnlyEmptyCellsAndRaiseTheLevelToNinetyNine)
{
	MiniGameCrazyNinja* g = Start({100, 5, 5, 60000});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_lastWave = (int)mRealTime;
	g->SetCurrentLevel(97);
	int expectedRising = 0;
	for (int wave = 0; wave < 4; ++wave)
	{
		Step(101);
		expectedRising = std::min(15, expectedRising + 5);
		EXPECT_EQ(expectedRising, 15 - Count(*g, CrazyNinjaSlot::EMPTY)) << wave;
		EXPECT_EQ(std::min(99, 98 + wave), g->GetCurrentLevel());
	}
	EXPECT_EQ(0, Count(*g, CrazyNinjaSlot::EMPTY)) << "a full board takes no more";
}

TEST_F(CrazyNinjaTest, HitsScoreTenEscapesAndMissesCostALife)
{
	MiniGameCrazyNinja* g = Start({1000000, 1, 1, 0});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_lastWave = (int)mRealTime;
	// A ninja standing in cell 6 (row 1, column 1), with 2.5 s to go.
	g->m_slots[6] = CrazyNinjaSlot{2, CrazyNinjaSlot::UP, 0, 0, 2500, 0.0f, 0.0f};
	// The touch is held over the cell first, then let go.
	Touch().m_cursorX = g->CellX(6);
	Touch().m_cursorY = g->CellY(6);
	Touch().PressButton(0);
	Step();
	Touch().ReleaseButton(0);
	Step();
	EXPECT_EQ(CrazyNinjaSlot::HIT, g->m_slots[6].state);
	EXPECT_EQ(10, g->m_nBonusScore);
	EXPECT_EQ(3, g->m_nCrazyLife);
	EXPECT_FLOAT_EQ(-1.5f, g->m_slots[6].vx);
	EXPECT_FLOAT_EQ(0.0f, g->m_slots[6].vy);

	// A second tap on the ninja flying off is a miss.
	Touch().PressButton(0);
	Step();
	Touch().ReleaseButton(0);
	Step();
	EXPECT_EQ(CrazyNinjaSlot::MISSED, g->m_slots[6].state);
	EXPECT_EQ(2, g->m_nCrazyLife);
	EXPECT_EQ(10, g->m_nBonusScore);

	// A ninja whose time runs out escapes and takes a life; its smoke ends in a miss mark
	// that goes after 800 ms.
	g->m_slots[0] = CrazyNinjaSlot{1, CrazyNinjaSlot::UP, 0, 0, 20, 0.0f, 0.0f};
	Step(60);
	EXPECT_EQ(CrazyNinjaSlot::ESCAPING, g->m_slots[0].state);
	EXPECT_EQ(4, g->m_slots[0].kind);
	EXPECT_EQ(1, g->m_nCrazyLife);
	// The last life: the hook ends the game at once.
	g->m_slots[14] = CrazyNinjaSlot{1, CrazyNinjaSlot::UP, 0, 0, 10, 0.0f, 0.0f};
	EXPECT_EQ(1, Step(20));
	EXPECT_EQ(0, g->m_nCrazyLife);
}

TEST_F(CrazyNinjaTest, AFlownOffNinjaIsClearedByTheUpdateAlone)
{
	MiniGameCrazyNinja* g = Start({1000000, 1, 1, 0});
	ASSERT_NE(nullptr, g);
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_lastWave = (int)mRealTime;
	g->m_slots[0] = CrazyNinjaSlot{0, CrazyNinjaSlot::HIT, 0, 0, 0, -1.5f, -1.5f};
	int frames = 0;
	while (g->m_slots[0].state == CrazyNinjaSlot::HIT && frames < 100)
	{
		mRealTime += 33;
		UniqueTimer::SetFixedRealTime(mRealTime);
		gRealTimeInterval = 33;
		g->UpdateOnAnswer();
		++frames;
	}
	EXPECT_EQ(CrazyNinjaSlot::EMPTY, g->m_slots[0].state);
	EXPECT_LT(frames, 20);
}

TEST_F(CrazyNinjaTest, UpdatesAlonePlayAWholeGameUntilNoLifeIsLeft)
{
	MiniGameCrazyNinja* g = Start({500, 1, 3, 0});
	ASSERT_NE(nullptr, g);
	g->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
	ASSERT_EQ(1, g->UpdateOnCreatePuzzle());
	g->SetMiniGameState(MiniGame::MGS_Answer);
	int frames = 0, r = 0;
	for (; frames < 5000 && r == 0; ++frames)
	{
		mRealTime += 33;
		UniqueTimer::SetFixedRealTime(mRealTime);
		gRealTimeInterval = 33;
		r = g->UpdateOnAnswer();
	}
	EXPECT_EQ(1, r);
	EXPECT_EQ(0, g->m_nCrazyLife);
	EXPECT_GT(g->GetCurrentLevel(), 0);
}

TEST_F(CrazyNinjaTest, TheTutorialHandHitsTheStandingNinjasWithoutScoring)
{
	MiniGameCrazyNinja* g = Start({300, 2, 2, 3000});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_TutoAnswer);
	int hits = 0;
	for (int i = 0; i < 600; ++i)
	{
		EXPECT_EQ(0, Step());
		hits += Count(*g, CrazyNinjaSlot::HIT) > 0;
	}
	EXPECT_GT(hits, 0);
	EXPECT_EQ(0, g->m_nBonusScore);
	EXPECT_EQ(3, g->m_nCrazyLife);
	EXPECT_EQ(0, g->GetCurrentLevel()) << "the tutorial's waves do not raise the level";
}
