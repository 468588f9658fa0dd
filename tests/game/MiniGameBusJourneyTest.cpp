// BusJourney and its data: the little-endian level file, the passenger looks and the
// difficulty rows, files refused at load, the passengers and candidates of a puzzle,
// the bus's travel time, touches during and after the fly-in, and the tutorial.
#include "AvatarFiles.h"
#include "MiniGameStageFixture.h"

#include "MiniGame/AvatarBase.h"
#include "MiniGame/MiniGameFileWriters.h"
#include "MiniGame/MiniGameTrainJourney.h"
#include "Utility/MyStream.h"

#include <set>

namespace
{
	// The three cycles of 2, 5 and 3 repeat together after 30 entries, so the looks differ from
	// one another for the small numbers used here. Two equal passengers would make the newcomer
	// impossible to tell.
	std::vector<AvatarLookXml> Looks(int n)
	{
		std::vector<AvatarLookXml> looks;
		for (int i = 0; i < n; ++i)
		{
			AvatarLookXml a;
			a.sex = i % 2;
			a.hair = i % 5;
			a.glasses = i % 3;
			looks.push_back(a);
		}
		return looks;
	}

	// Columns are first level, last level, passengers, and travel time at the first and at the
	// last level. Levels count from 1 here but from 0 in the game, so current level 2 belongs to
	// the second row. The rows cover 1 to 100 without a gap, which loading demands.
	std::vector<BusLevelXml> Rows()
	{
		return {{1, 2, 2, 4.0f, 3.0f}, {3, 50, 4, 3.0f, 2.0f}, {51, 100, 8, 2.0f, 1.0f}};
	}

	// One hundred records of two integers, followed by the two factors. The first number runs from
	// 2 to 8 and the second from 1000 down to 901, so a swapped or shifted record shows up.
	std::vector<unsigned char> LevelFile()
	{
		std::vector<std::array<int, 2>> records;
		for (int i = 0; i < 100; ++i)
			records.push_back({i % 7 + 2, 1000 - i});
		return MiniGameFileWriters::TrainJourneyFile(records, 1.25f, 0.5f);
	}

	// Start writes a valid set of files by default, and a test spoils one part by passing its own.
	// FlyIn and TouchPlace then drive the answer: candidates fly in while m_phase is 0 and can be
	// touched afterwards.
	class BusJourneyTest : public MiniGameStageFixture
	{
	protected:
		//! The three data files (written again over the mounted folder for later games).
		void WriteData(const std::vector<BusLevelXml>& rows, int looks, const std::vector<unsigned char>& level)
		{
			WriteFile(MiniGameTrainJourney::k_LevelFile, level);
			WriteText(MiniGameTrainJourney::k_AvatarFile, MiniGameFileWriters::CustomAvatarsXml(Looks(looks)));
			WriteText(MiniGameTrainJourney::k_DiffFile, MiniGameFileWriters::BusDifficultyXml(7, rows));
		}

		// Nine looks are the least that fit the default rows: eight passengers at the top levels
		// plus the newcomer.
		MiniGameTrainJourney* Start(const std::vector<BusLevelXml>& rows = Rows(), int looks = 9,
				const std::vector<unsigned char>& level = LevelFile())
		{
			WriteData(rows, looks, level);
			WriteSprite("data/minigames/busjourney/bus.bsprite", "data/minigames/busjourney/bus.png", 2, 60, 40, 1, 2);
			WriteSprite("data/minigames/busjourney/minigame_trainjourney.bsprite",
					"data/minigames/busjourney/minigame_trainjourney.png", 1, 8, 8);
			CopyAvatarFiles(mDir / "data");
			Mount();
			// The avatars are initialised from the files copied above before the game that shows
			// them is created.
			mAvatars->Init();
			return Create<MiniGameTrainJourney>("BusJourney");
		}

		//! Answer frames until the candidates stand in front.
		void FlyIn(MiniGameTrainJourney& g, MiniGame::MiniGameState s)
		{
			g.SetMiniGameState(s);
			// The limit of 100 frames keeps a fly-in that does not finish from hanging the test.
			for (int i = 0; i < 100 && g.m_phase == 0; ++i)
				Frame();
		}

		int TouchPlace(MiniGameTrainJourney& g, int place)
		{
			// The rectangle is stored as left, top, right, bottom, so the averages give its
			// centre.
			const int* r = MiniGameTrainJourney::k_TOUCH_RECT[place];
			Release((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
			return Frame();
		}
	};
}

TEST(StreamReadIntLE, TakesTheLowByteFirst)
{
	// A stream over a fixed array. Read returns how many bytes it could deliver, which is fewer
	// than asked for once the data runs out.
	class Bytes : public CStream
	{
	public:
		unsigned long Read(void* out, unsigned long count) override
		{
			unsigned long n = 0;
			for (; n < count && at < data.size(); ++n)
				static_cast<unsigned char*>(out)[n] = data[at++];
			return n;
		}
		// Two whole integers and then two bytes of a third: 78 56 34 12 is 0x12345678, FE FF FF FF
		// is -2, and 05 01 with two missing bytes is 0x0105.
		std::vector<unsigned char> data{0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x05, 0x01};
		size_t at = 0;
	} s;
	EXPECT_EQ(0x12345678, s.ReadIntLE());
	EXPECT_EQ(-2, s.ReadIntLE());
	EXPECT_EQ(0x0105, s.ReadIntLE()) << "bytes missing at the end read as 0";
}

TEST_F(BusJourneyTest, TheLevelFileIsReadLittleEndian)
{
	MiniGameTrainJourney* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->IsPlayable());
	// The size is 100 records of 8 bytes plus two floats of 4 bytes.
	EXPECT_EQ(808u, LevelFile().size());
	for (int i : {0, 1, 57, 99})
	{
		// Record 57, for example, holds 57 % 7 + 2 = 3 and 1000 - 57 = 943.
		EXPECT_EQ(i % 7 + 2, g->m_num[i]);
		EXPECT_EQ(1000 - i, g->m_speed[i]);
	}
	EXPECT_FLOAT_EQ(1.25f, g->m_numFactor);
	EXPECT_FLOAT_EQ(0.5f, g->m_speedFactor);
	EXPECT_EQ(7, g->m_diffLevels.timeFactor);
}

TEST_F(BusJourneyTest, PassengerLooksAndDifficultyRows)
{
	// The attributes mouse and mouse_beard fill the mouth and the moustache. The element named
	// Other is skipped, which leaves three looks.
	WriteText("looks.xml", "<Avatars>\n<Avatar sex=\"1\" hair=\"2\" brow=\"1\" eye=\"3\" nose=\"2\" mouse=\"4\" "
						   "eyeColor=\"2\" hairColor=\"5\" beard=\"3\" mouse_beard=\"2\" glasses=\"4\"/>\n"
						   "<Avatar sex=\"0\" hair=\"1\"/>\n<Other sex=\"1\"/>\n"
						   "<Avatar sex=\"7\" hair=\"40\" eyeColor=\"9\" glasses=\"-3\" brow=\"99\"/>\n</Avatars>\n");
	// The first two rows overlap at levels 40 to 50, and the last covers the single level 101;
	// both are borderline cases for the lookups below.
	WriteText("rows.xml", "<BusDiffData timeFactor=\"3\">\n<Lvl minLvl=\"1\" maxLvl=\"50\" num=\"3\" minLvlTime=\"4\" "
						  "maxLvlTime=\"2\"/>\n<Lvl minLvl=\"40\" maxLvl=\"100\" num=\"5\" minLvlTime=\"3.5\" "
						  "maxLvlTime=\"1.5\"/>\n<Lvl minLvl=\"101\" maxLvl=\"101\" num=\"2\" minLvlTime=\"6\" "
						  "maxLvlTime=\"9\"/>\n</BusDiffData>\n");
	Mount();
	AvatarBase looks;
	ASSERT_TRUE(looks.Load("looks.xml"));
	ASSERT_EQ(3, looks.GetSize());
	const CContestantSettings& a = looks.Get(0);
	EXPECT_EQ(1, a.m_sex);
	EXPECT_EQ(2, a.m_hair);
	EXPECT_EQ(1, a.m_brow);
	EXPECT_EQ(3, a.m_eye);
	EXPECT_EQ(2, a.m_nose);
	EXPECT_EQ(4, a.m_mouth);
	EXPECT_EQ(2, a.m_eyeColor);
	EXPECT_EQ(5, a.m_hairColor);
	EXPECT_EQ(3, a.m_beard);
	EXPECT_EQ(2, a.m_moustache);
	EXPECT_EQ(4, a.m_glasses);
	const CContestantSettings& b = looks.Get(1);
	EXPECT_EQ(0, b.m_glasses) << "an absent attribute reads 0, not a random value";
	EXPECT_EQ(0, b.m_beard);
	EXPECT_EQ(0, b.m_eyeColor);
	// Values outside the look tables are moved to the nearest valid entry: sex 7 becomes 1, hair
	// 40 becomes 4, glasses -3 become 0.
	const CContestantSettings& c = looks.Get(2);
	EXPECT_EQ(1, c.m_sex) << "brought into the look tables";
	EXPECT_EQ(4, c.m_hair);
	EXPECT_EQ(3, c.m_eyeColor);
	EXPECT_EQ(0, c.m_glasses);
	EXPECT_EQ(4, c.m_brow);
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(looks.Get(i).InTables()) << i;
	ASSERT_TRUE(looks.Load("looks.xml"));
	EXPECT_EQ(6, looks.GetSize()) << "a second load appends";
	// A failed load must leave the six looks already there untouched.
	EXPECT_FALSE(looks.Load("missing.xml"));
	EXPECT_EQ(6, looks.GetSize());

	BusDiffLevels rows;
	ASSERT_TRUE(rows.Load("rows.xml"));
	EXPECT_EQ(3, rows.timeFactor);
	ASSERT_EQ(3u, rows.m_levels.size());
	EXPECT_EQ(0, rows.GetDiffDataIdx(39));
	EXPECT_EQ(1, rows.GetDiffDataIdx(40)) << "of overlapping rows the later wins";
	EXPECT_EQ(1, rows.GetDiffDataIdx(100));
	// A level no row covers gives -1, which a caller has to check before using it as an index.
	EXPECT_EQ(-1, rows.GetDiffDataIdx(0));
	EXPECT_FLOAT_EQ(4.0f, rows.m_levels[0].TimeAt(1));
	EXPECT_FLOAT_EQ(2.0f, rows.m_levels[0].TimeAt(50));
	// The time runs in a straight line between the ends of the row. Level 25 is 24 of the 49 steps
	// from 1 to 50, so about 3.02 s.
	EXPECT_FLOAT_EQ(4.0f - 2.0f * 24.0f / 49.0f, rows.m_levels[0].TimeAt(25));
	// First and last level are equal here, so the straight line would divide by zero.
	EXPECT_FLOAT_EQ(6.0f, rows.m_levels[2].TimeAt(101)) << "a row of one level takes its first time";
}

TEST_F(BusJourneyTest, BadDataIsRefusedAtLoad)
{
	// Each case breaks one rule and keeps the rest valid, so a refusal can be put down to that
	// rule.
	const struct
	{
		std::vector<BusLevelXml> rows;
		int looks;
		size_t fileSize;
	} cases[] = {
		{{{1, 100, 1, 3.0f, 2.0f}}, 9, 808},                          // one passenger
		{{{1, 100, 9, 3.0f, 2.0f}}, 12, 808},                         // nine: more than the windows
		{{{1, 100, 8, 3.0f, 2.0f}}, 8, 808},                          // eight need nine looks
		{{{1, 60, 4, 3.0f, 2.0f}}, 9, 808},                           // levels 61..100 uncovered
		{{{1, 100, 4, 3.0f, 0.0f}}, 9, 808},                          // a bus that never arrives
		{Rows(), 9, 807},                                             // a short level file
	};
	bool first = true;
	for (const auto& c : cases)
	{
		std::vector<unsigned char> level = LevelFile();
		// Cuts the file to the case's size; 807 loses just the last byte of the second factor.
		level.resize(c.fileSize);
		MiniGameTrainJourney* g = nullptr;
		// The first case goes through Start, which also mounts the folder. The later ones just
		// overwrite the three data files and create a new game.
		if (first)
			g = Start(c.rows, c.looks, level);
		else
		{
			WriteData(c.rows, c.looks, level);
			g = Create<MiniGameTrainJourney>("BusJourney");
		}
		first = false;
		ASSERT_NE(nullptr, g);
		EXPECT_FALSE(g->IsPlayable()) << c.rows[0].num << " " << c.looks << " " << c.fileSize;
		ExpectEveryStateEndsAtOnce();
		// The old game goes before the files are replaced, and the pointer is cleared so that it
		// does not refer to a destroyed game.
		mFactory->DestroyMiniGame(mGame);
		mGame = nullptr;
	}
}

TEST_F(BusJourneyTest, TwoPassengersAreBothCandidatesWithTheNewcomer)
{
	MiniGameTrainJourney* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 10; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		EXPECT_EQ(2, g->m_n);
		// Passengers are numbered from 0, and the newcomer takes the next number. With two
		// passengers the three places must therefore hold 0, 1 and 2.
		EXPECT_EQ((std::set<int>{0, 1, 2}), std::set<int>(g->m_candidates.begin(), g->m_candidates.end()));
		std::set<int> riders;
		// A window holding -1 is empty, as two passengers do not fill them.
		for (int w : g->m_bus.m_windows)
			if (w != -1)
				riders.insert(w);
		EXPECT_EQ((std::set<int>{0, 1}), riders);
	}
	// Eight passengers fill every window; the newcomer rides in none.
	ASSERT_TRUE(NewPuzzle(99));
	EXPECT_EQ(8, g->m_n);
	// With eight passengers the newcomer is number 8, so counting numbers below 8 in all windows
	// also proves that the newcomer is not on the bus.
	EXPECT_EQ(8, (int)std::count_if(std::begin(g->m_bus.m_windows), std::end(g->m_bus.m_windows),
			[](int w) { return w >= 0 && w < 8; }));
}

TEST_F(BusJourneyTest, TheBusTakesItsRowsTravelTime)
{
	MiniGameTrainJourney* g = Start();
	ASSERT_NE(nullptr, g);
	// Level 3 is the row's first (3.0 s per 900 px), level 50 its last (2.0 s).
	for (const auto& c : {std::make_pair(2, 300.0f), std::make_pair(49, 450.0f), std::make_pair(0, 225.0f)})
	{
		g->SetCurrentLevel(c.first);
		g->GeneratePuzzle();
		// Speed is 900 px divided by the row's time: 3 s gives 300, 2 s gives 450, and 4 s at
		// level 0 gives 225.
		EXPECT_FLOAT_EQ(c.second, g->m_bus.m_speed) << c.first;
	}
	// The bus leaves the screen after 1213 px: at 300 px a second, a little over 4 s.
	g->SetCurrentLevel(2);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	int frames = 0;
	// A frame of 100 ms moves the bus 30 px. After 40 frames it has gone 1200 px and is still
	// short of 1213; the next frame ends the state and is not counted.
	while (Frame(100) == 0 && frames < 100)
		++frames;
	EXPECT_EQ(40, frames);
	EXPECT_EQ(1u, mSound.playing.count(25)) << "the bus sound plays from the show on";
	g->SetMiniGameState(MiniGame::MGS_Answer);
	EXPECT_EQ(1, mSound.Count("Stop 25")) << "the bus sound stops when the answer starts";
}

TEST_F(BusJourneyTest, TouchesDuringTheFlyInOrOutsideTheAvatarsAreIgnored)
{
	MiniGameTrainJourney* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (bool right : {true, false})
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			g->SetMiniGameState(MiniGame::MGS_Answer);
			// The place is read before the fly-in, since the first touch has to hit the right
			// candidate and still be ignored.
			const int place = g->NewcomerPlace();
			ASSERT_GE(place, 0);
			EXPECT_EQ(0, TouchPlace(*g, place)) << "during the fly-in";
			FlyIn(*g, MiniGame::MGS_Answer);
			ASSERT_EQ(1, g->m_phase);
			Release(330, 300);
			EXPECT_EQ(0, Frame()) << "between the left and middle avatars";
			Release(422, 200);
			EXPECT_EQ(0, Frame()) << "above the middle one";
			// The wrong touch goes to the next of the three places, wrapping from 2 to 0.
			EXPECT_EQ(1, TouchPlace(*g, right ? place : (place + 1) % 3));
			EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
			ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}
}

TEST_F(BusJourneyTest, TheTutorialTouchesTheNewcomer)
{
	MiniGameTrainJourney* g = Start();
	ASSERT_NE(nullptr, g);
	EXPECT_EQ(1, g->m_nTutoHighestLevel);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	// The given answer is stored as a place on the screen and not as a passenger number.
	EXPECT_EQ(g->NewcomerPlace(), g->m_nGivenAnswer);
}
