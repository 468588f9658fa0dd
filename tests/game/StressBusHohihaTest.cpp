// StressBus and Hohiha: passengers per level, the drive-in, the answer through ready and
// the windows; Hohiha's level file and its limits, the calls, the deaf start of the
// answer, overlapping avatars and the judge of the calling order.
#include "AvatarFiles.h"
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameStressBus.h"

#include <array>
#include <map>

namespace
{
	std::vector<AvatarLookXml> Looks(int n)
	{
		std::vector<AvatarLookXml> looks;
		for (int i = 0; i < n; ++i)
		{
			AvatarLookXml a;
			a.sex = i % 2;
			a.hair = i % 5;
			looks.push_back(a);
		}
		return looks;
	}

	class StressBusTest : public MiniGameStageFixture
	{
	protected:
		MiniGameStressBus* Start()
		{
			WriteText(MiniGameStressBus::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(Looks(9)));
			WriteSprite(MiniGameStressBus::k_BusSprite, MiniGameStressBus::k_BusImage, 17, 60, 40, 1, 2);
			WriteSprite(MiniGameStressBus::k_ReadySprite, MiniGameStressBus::k_ReadyImage, 2, 60, 30);
			CopyAvatarFiles(mDir / "data");
			Mount();
			mAvatars->Init();
			return Create<MiniGameStressBus>("StressBus");
		}

		//! Ready, then frames until the question face is in place; then window w.
		int AnswerWindow(MiniGameStressBus* g, int w)
		{
			g->SetMiniGameState(MiniGame::MGS_Answer);
			Frame();
			const irr::core::position2d<int> ready = g->ReadyRect().getCenter();
			Release(ready.X, ready.Y);
			for (int i = 0; i < 100 && g->m_step != 3; ++i)
				Frame();
			if (g->m_step != 3)
				return -3;
			const irr::core::position2d<int> p = g->WindowRect(w).getCenter();
			Release(p.X, p.Y);
			return Frame() == 1 ? g->m_nAnswerResult : -2;
		}
	};

	class HohihaTest : public MiniGameStageFixture
	{
	protected:
		//! Records {avatars, calls}, pauses of 300 ms: the row for every level unless given
		//! per level.
		MiniGameHohiha* Start(std::vector<std::array<int, 2>> rows = {}, size_t bytes = 2000)
		{
			std::vector<int> values;
			for (int l = 0; l < 100; ++l)
			{
				const std::array<int, 2> r = rows.empty() ? std::array<int, 2>{2 + l / 30, 2 + l / 15}
														  : rows[std::min((size_t)l, rows.size() - 1)];
				values.insert(values.end(), r.begin(), r.end());
				for (int k = 0; k < 8; ++k)
					values.push_back(300);
			}
			std::vector<unsigned char> file = BrainVisionWriters::BigEndianShorts(values);
			file.resize(bytes);
			WriteFile(MiniGameHohiha::k_LevelFile, file);
			WriteText(MiniGameHohiha::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(Looks(6)));
			WriteSprite(MiniGameHohiha::k_IconSprite, MiniGameHohiha::k_IconImage, 2, 20, 20);
			CopyAvatarFiles(mDir / "data");
			Mount();
			mAvatars->Init();
			return Create<MiniGameHohiha>("Hohiha");
		}

		//! Into the answer, past its deaf start.
		void Answer(MiniGameHohiha* g)
		{
			g->SetMiniGameState(MiniGame::MGS_Answer);
			for (int i = 0; i < 9; ++i)
				Frame();
		}

		int TapAvatar(MiniGameHohiha* g, int a)
		{
			const irr::core::position2d<int> p = g->HitCentre(a);
			Release(p.X, p.Y);
			return Frame();
		}
	};
}

TEST_F(StressBusTest, PassengersPerLevel)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_EQ(2, MiniGameStressBus::PassengersAt(5));
	EXPECT_EQ(3, MiniGameStressBus::PassengersAt(6));
	EXPECT_EQ(7, MiniGameStressBus::PassengersAt(80));
	for (int level : {0, 5, 6, 50, 81, 99})
	{
		g->SetCurrentLevel(level);
		g->GeneratePuzzle();
		int seated = 0;
		for (int w : g->m_bus.m_windows)
			seated += w >= 0;
		EXPECT_EQ(MiniGameStressBus::PassengersAt(level), seated) << level;
		EXPECT_EQ(0, g->m_bus.m_windows[g->m_nRightAnswer]) << "passenger 0 is asked about";
	}
}

TEST_F(StressBusTest, ALongFrameEndsTheDriveInMidScreen)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	g->SetCurrentLevel(0);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	Frame(5000);
	Frame(5000);
	EXPECT_EQ(0, g->m_busArriving);
	EXPECT_FLOAT_EQ((float)(g->m_viewportW / 2), g->m_bus.m_x);
}

TEST_F(StressBusTest, OnlyPassengerZerosWindowIsRight)
{
	MiniGameStressBus* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int w = 0; w < 8; ++w)
		{
			ASSERT_TRUE(NewPuzzle(level));
			EXPECT_EQ(w == g->m_nRightAnswer ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWindow(g, w))
				<< "level " << level << " window " << w << " holds " << g->m_bus.m_windows[w];
		}
}

TEST_F(HohihaTest, LevelValuesAreBroughtIntoWhatTheAvatarsHold)
{
	MiniGameHohiha* g = Start({{9, 20}, {1, 8}, {0, 1}});
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_EQ(5, g->m_levels[0][0]);
	EXPECT_EQ(9, g->m_levels[0][1]);
	EXPECT_EQ(1, g->m_levels[1][0]);
	EXPECT_EQ(6, g->m_levels[1][1]) << "six calls at most per avatar";
	EXPECT_EQ(1, g->m_levels[2][0]);
	EXPECT_EQ(2, g->m_levels[2][1]);
}

TEST_F(HohihaTest, AShortLevelFileIsRefusedLikeAMissingOne)
{
	MiniGameHohiha* g = Start({}, 1999);
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}

TEST_F(HohihaTest, EveryAvatarCallsItsShareOfTheSequence)
{
	MiniGameHohiha* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int round = 0; round < 10; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			std::map<int, int> calls;
			for (int s = 0; s < g->m_stepNum; ++s)
				++calls[g->m_steps[s].avatar];
			for (int a = 0; a < g->m_avatarNum; ++a)
			{
				EXPECT_GE(calls[a], g->m_stepNum / g->m_avatarNum);
				EXPECT_LE(calls[a], (g->m_stepNum + g->m_avatarNum - 1) / g->m_avatarNum);
				int sounds = 0;
				for (int id : g->m_sounds[a])
					sounds += id != 0;
				EXPECT_EQ(calls[a], sounds);
			}
		}
}

TEST_F(HohihaTest, OnlyTheCallingOrderIsRight)
{
	MiniGameHohiha* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
	{
		ASSERT_TRUE(NewPuzzle(level));
		Answer(g);
		for (int s = 0; s < g->m_stepNum; ++s)
			EXPECT_EQ(s + 1 == g->m_stepNum ? 1 : 0, TapAvatar(g, g->m_steps[s].avatar)) << "level " << level;
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);

		ASSERT_TRUE(NewPuzzle(level));
		Answer(g);
		// right first, then one out of order
		ASSERT_EQ(0, TapAvatar(g, g->m_steps[0].avatar));
		const int next = g->m_steps[1].avatar;
		EXPECT_EQ(1, TapAvatar(g, (next + 1) % g->m_avatarNum));
		EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult) << "level " << level;
	}
}

TEST_F(HohihaTest, TapsInTheFirst250MsAreIgnoredAndTheLowerIndexTakesAnOverlap)
{
	MiniGameHohiha* g = Start({{5, 5}});
	ASSERT_TRUE(g && NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	EXPECT_EQ(0, TapAvatar(g, g->m_steps[0].avatar));
	EXPECT_EQ(0, g->m_curStep) << "not heard";
	// (300, 180) lies in the rectangles of avatars 0 and 2 of five
	EXPECT_EQ(0, g->AvatarAt(300, 180));
	EXPECT_EQ(2, g->AvatarAt(300, 250));
}

TEST_F(HohihaTest, OneAvatarCallsEveryTime)
{
	MiniGameHohiha* g = Start({{1, 6}});
	ASSERT_TRUE(g && NewPuzzle(0));
	Answer(g);
	for (int s = 0; s < 6; ++s)
		EXPECT_EQ(s == 5 ? 1 : 0, TapAvatar(g, 0));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
}
