// CrazyDrive without its art: the score, the steering rule, the lane taps, collisions and
// the protection after a crash, the car groups, the node limit and a whole drive played by
// the update hook alone.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameCrazyDrive.h"

namespace
{
	class CrazyDriveTest : public MiniGameStageFixture
	{
	protected:
		MiniGameCrazyDrive* Start()
		{
			WriteSprite(MiniGameCrazyDrive::k_CarSprite, MiniGameCrazyDrive::k_CarImage, 6, 20, 40);
			Mount();
			MiniGameCrazyDrive* g = Create<MiniGameCrazyDrive>("CrazyDrive");
			// Frames of 33 ms from here on (the clock's first interval is its whole start).
			Advance(33);
			if (g)
			{
				g->SetCrazyLife(3);
				g->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
				g->UpdateOnCreatePuzzle();
				g->SetMiniGameState(MiniGame::MGS_Answer);
			}
			return g;
		}

		//! A car on screen at (lane, y), still.
		CarInfo* Car(MiniGameCrazyDrive& g, int lane, float y)
		{
			CarInfo* c = new CarInfo;
			c->lane = lane;
			c->x = (float)MiniGameCrazyDrive::LaneX(lane);
			c->y = y;
			c->state = 0;
			g.m_enemyCars.push_back(c);
			return c;
		}
	};
}

TEST_F(CrazyDriveTest, TheScoreIsTheDistanceDriven)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	const std::tuple<float, float, int> cases[] = {{0, 0, 0}, {0, 299, 9}, {3, 150, 35}, {12, 30, 121}};
	for (auto [d, o, score] : cases)
	{
		g->m_distance = d;
		g->m_trackOffset = o;
		EXPECT_EQ(score, g->Score()) << d << " " << o;
	}
	// The road speeds up at 50 px/s² to 200 px/s; every 300 px is one stretch.
	g->m_maxSpeed = 200.0f;
	g->m_acceleration = 50.0f;
	g->m_trackSpeed = 0.0f;
	g->m_trackOffset = 0.0f;
	g->m_distance = 0.0f;
	g->m_topSpeedReached = false;
	for (int i = 0; i < 50; ++i)
		g->UpdateTrack(0.1f);
	EXPECT_TRUE(g->m_topSpeedReached);
	EXPECT_EQ(200.0f, g->m_trackSpeed);
	EXPECT_EQ(g->Score(), g->m_nBonusScore);
}

TEST_F(CrazyDriveTest, LaneTapsSteerAndATapOnTheTargetChangesNothing)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	CarInfo& p = g->m_playerCar;
	g->m_nextGroupTime = 1000.0f;
	EXPECT_EQ(427.0f, p.x);
	const irr::core::rect<int> lane5 = g->m_laneList->GetAnswerRect(5);
	EXPECT_EQ(427 - 227 + 325, lane5.UpperLeftCorner.X);
	Release(lane5.getCenter().X, 200);
	Frame();
	EXPECT_EQ(5, p.targetLane);
	EXPECT_EQ(120.0f, p.lateralSpeed);
	const float x = p.x;
	Release(lane5.getCenter().X, 300);
	Frame();
	EXPECT_EQ(5, p.targetLane);
	EXPECT_GT(p.x, x);
	// Turned back towards lane 1 from where it is.
	Release(g->m_laneList->GetAnswerRect(1).getCenter().X, 300);
	Frame();
	EXPECT_EQ(1, p.targetLane);
	EXPECT_EQ(-120.0f, p.lateralSpeed);
	for (int i = 0; i < 200 && p.targetLane >= 0; ++i)
		Frame();
	EXPECT_EQ(1, p.lane);
	EXPECT_EQ((float)MiniGameCrazyDrive::LaneX(1), p.x);
}

TEST_F(CrazyDriveTest, CarsOneLaneAwayCollideAndNoneDuringTheProtection)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	CarInfo& p = g->m_playerCar;
	p.x = 450.0f;  // between lanes 3 and 4
	p.lane = 3;
	CarInfo* near = Car(*g, 4, p.y - 60.0f);
	near->x = p.x + 30.0f;
	EXPECT_EQ(near, g->FindCrash()) << "30 by 60 still overlaps";
	near->y = p.y - 61.0f;
	EXPECT_EQ(nullptr, g->FindCrash());
	CarInfo* far = Car(*g, 5, p.y);
	far->x = p.x;
	EXPECT_EQ(nullptr, g->FindCrash()) << "two lanes away never counts";

	// A crash: the explosion (no picture here: over at once) takes a life and leaves
	// two seconds without collisions.
	near->y = p.y;
	g->m_nextGroupTime = 100.0f;
	Frame();
	EXPECT_EQ(1, g->m_crashState);
	Frame();
	EXPECT_EQ(2, g->m_nCrazyLife);
	EXPECT_EQ(0, g->m_crashState);
	EXPECT_FLOAT_EQ(2.0f, g->m_graceTime);
	EXPECT_EQ(0.0f, g->m_trackSpeed);
	CarInfo* again = Car(*g, 3, p.y);
	again->x = p.x;
	for (int i = 0; i < 55; ++i)
	{
		again->y = p.y;
		Frame(33);
		ASSERT_EQ(0, g->m_crashState) << i;
	}
	for (int i = 0; i < 10 && g->m_crashState == 0; ++i)
	{
		again->y = p.y;
		Frame(33);
	}
	EXPECT_EQ(1, g->m_crashState) << "after 2 s the protection is over";
}

TEST_F(CrazyDriveTest, GroupsWaitForTheNewestCarAndNeverChangeLanesAtTheStart)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	g->m_distance = 0.0f;
	ASSERT_TRUE(g->AddCarGroup(120.0f, 4));
	EXPECT_EQ(4u, g->m_enemyCars.size());
	for (const CarInfo* c : g->m_enemyCars)
	{
		EXPECT_EQ(-1, c->laneChangeY);
		EXPECT_EQ(-1, c->state);
		EXPECT_LE(c->y, -60.0f);
		EXPECT_EQ(120.0f, c->speed);
		EXPECT_GE(c->frame, 1);
		EXPECT_LE(c->frame, 5);
	}
	EXPECT_FALSE(g->AddCarGroup(120.0f, 1)) << "the newest car is not on screen yet";
	EXPECT_EQ(4u, g->m_enemyCars.size());
}

TEST_F(CrazyDriveTest, AtMostTwentyNineOtherCarsGetNodes)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	for (int i = 0; i < 40; ++i)
		Car(*g, i % 7, 100.0f + (float)i);
	g->m_graceTime = 10.0f;
	g->m_nextGroupTime = 100.0f;
	Frame();
	EXPECT_EQ(30, g->m_carNodeCount);
}

TEST_F(CrazyDriveTest, UpdatesAloneDriveUntilNoLifeIsLeft)
{
	MiniGameCrazyDrive* g = Start();
	ASSERT_NE(nullptr, g);
	int r = 0, frames = 0;
	for (; frames < 20000 && r == 0; ++frames)
	{
		Advance(33);
		r = g->UpdateOnAnswer();
	}
	EXPECT_EQ(1, r);
	EXPECT_EQ(0, g->m_nCrazyLife);
	EXPECT_GT(g->m_nBonusScore, 0);
}
