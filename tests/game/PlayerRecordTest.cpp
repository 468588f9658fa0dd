/*
 * Checks the player record in two forms: as a save file of fixed length and as the object whose
 * methods update it. The file tests write a record through NMPlayer::Save or put raw bytes on
 * disk, then read them back through Load, which refuses a wrong length and brings out-of-range
 * fields back into range. The other tests start from a new PlayerRecord and drive its month
 * groups, brain test rings, training averages, minigame values and ranks directly. Twelve-slot
 * rings recur, so many cases sit just before and just after a wrap. Fields are often set without
 * going through a method, to reach states that the methods would not produce.
 */
#include "GameMode/NMMode.h"
#include "NMPlayer.h"

#include "PlayerFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <random>
#include <vector>

using namespace playertest;

namespace
{
	// Serves both as the length of the file and as the number of bytes copied straight out of a
	// PlayerRecord in memory, so a change to the record's layout has to be matched here and in the
	// offsets below.
	const size_t kRecordSize = 5732;

	// The bytes of a new player's file, built from the file format's table.
	std::vector<unsigned char> FreshRecordImage()
	{
		// Starting from zeros means that any field not written below is expected to be 0 in a new
		// player's file.
		std::vector<unsigned char> b(kRecordSize, 0);
		Write32(b, 24, 50);
		Write32(b, 28, 50);
		// Both month groups have the same layout of 1708 bytes: 1680 of slots, three 32-bit
		// indices and a 16-byte date. The first therefore ends at 1228 + 1708 = 2936, where the
		// 100 is written, and the second at 2940 + 1708 = 4648, where the 70 is.
		for (const size_t group : {size_t(1228), size_t(2940)})
		{
			// Bytes of 0xFF read as -1 in every 32-bit field of the slots, the value that stands
			// for a day without a record.
			std::fill(b.begin() + group, b.begin() + group + 1680, 0xFF);
			Write32(b, group + 1680, 0);     // oldest slot
			Write32(b, group + 1684, 0);     // months stored
			Write32(b, group + 1688, -1);    // newest slot
			Write32(b, group + 1692, 1900);  // last date
		}
		Write32(b, 2936, 100);
		Write32(b, 4648, 70);
		// These 152 bytes are 38 values of -1, followed directly by a date whose year is 1900.
		std::fill(b.begin() + 4716, b.begin() + 4868, 0xFF);
		Write32(b, 4868, 1900);
		b[5240] = 1;
		b[5241] = 1;
		// The last 456 bytes are also 32-bit values of -1, so the tail of the file is not zero for
		// a new player.
		std::fill(b.begin() + 5276, b.end(), 0xFF);
		return b;
	}

	// The weekday is computed from the other three values, so a test date cannot carry one that
	// disagrees with its day.
	CCalendarDate Date(int year, int month, int day)
	{
		return CCalendarDate{year, month, day, CCalendar::DayOfWeek(year, month, day)};
	}

	// A status of 1 is a right answer and 0 a wrong one. Speed 2 counts as fast, 0 as slow, and 1
	// as neither. Only these and the score vary between the tests.
	ModePlayEvaluation Answer(int status, int speed, int score = 0)
	{
		return ModePlayEvaluation{status, speed, 1000, score, 0};
	}

	class PlayerRecordFiles : public PlayerFiles
	{
	};
}

TEST_F(PlayerRecordFiles, FreshRecordFileHasExactlyTheNewPlayerBytes)
{
	NMPlayer player(0);
	const fs::path file = File("save1.nm");
	ASSERT_TRUE(player.Save(file.c_str()));
	const std::vector<unsigned char> bytes = ReadBytes(file);
	ASSERT_EQ(bytes.size(), kRecordSize);
	const std::vector<unsigned char> expected = FreshRecordImage();
	// Comparing byte by byte stops at the first difference and names its offset, which leads
	// straight to the field in the table above.
	for (size_t i = 0; i < kRecordSize; ++i)
		ASSERT_EQ(bytes[i], expected[i]) << "offset " << i;
	// No temporary file is left behind.
	EXPECT_FALSE(fs::exists(File("save1.nm.tmp")));
}

TEST_F(PlayerRecordFiles, SaveThenLoadGivesTheSameBytes)
{
	NMPlayer player(1);
	PlayerRecord& r = player.m_playerRecord;
	std::wcscpy(r.name, L"Zoë 学");
	// The values set here are in range on purpose: 3 is the last valid coach id. Load repairs bad
	// fields, so an out-of-range value would come back changed and break the comparison.
	r.nCoachId = 3;
	r.nMusicVolume = 7;
	r.avatar[17] = 12;
	r.bWelcomed = 1;
	r.SetLogoutTime();
	r.InsertStressDegree(42, Date(2026, 11, 30));
	r.InsertStressDegree(17, Date(2026, 12, 1));
	r.InsertVisionValue(55, Date(2026, 12, 1));
	r.brainTestRecord.InsertBrainCap(61);
	r.brainTestRecord.SetGameLevel(4, 99);
	// The level was stored for the test in progress. Raising the count afterwards makes that test
	// the latest finished one.
	r.brainTestRecord.nTestCnt = 1;
	r.SetMiniGameUnlock("Ninja", true);
	r.UpdateMiniGameHighestRecord("Ninja", 1234, LVL_HARD);
	r.SetGameModePlayedCnt(0, 5);
	r.SetRankUnlock(7, true);
	r.unlockPool[0] = 12;
	r.unlockDate = Date(2026, 12, 1);
	r.nUnlockCnt = 1;
	r.bonusRecord[1] = 777;

	const fs::path first = File("save2.nm");
	ASSERT_TRUE(player.Save(first.c_str()));
	NMPlayer loaded(1);
	ASSERT_TRUE(loaded.Load(first.c_str()));
	// Comparing the raw memory covers every field at once, including those without a getter, and
	// any padding too.
	EXPECT_EQ(std::memcmp(&loaded.m_playerRecord, &r, sizeof(r)), 0);

	// Saving the loaded record again shows that loading and saving add no change of their own.
	const fs::path second = File("again.nm");
	ASSERT_TRUE(loaded.Save(second.c_str()));
	EXPECT_EQ(ReadBytes(first), ReadBytes(second));
	EXPECT_STREQ(loaded.m_playerRecord.name, L"Zoë 学");
	EXPECT_EQ(loaded.m_playerRecord.GetCurStressDegree(), 17);
}

TEST_F(PlayerRecordFiles, FilesOfTheWrongLengthAreRefusedAndLeaveTheRecordAlone)
{
	NMPlayer reference(0);
	// Differs from the new player's volume of 50, so a load that copied even part of a refused
	// file could show up in the comparison below.
	reference.m_playerRecord.nMusicVolume = 11;
	const std::vector<unsigned char> good(reinterpret_cast<const unsigned char*>(&reference.m_playerRecord),
		reinterpret_cast<const unsigned char*>(&reference.m_playerRecord) + kRecordSize);

	// Covers an empty file, a short one, one byte either side of the right length, and a long one.
	// The two longer files begin with a complete valid record, so a loader that merely read the
	// first 5732 bytes would wrongly accept them.
	for (const size_t size : {size_t(0), size_t(100), kRecordSize - 1, kRecordSize + 1, size_t(20000)})
	{
		SCOPED_TRACE(size);
		std::vector<unsigned char> bytes(size, 0x5A);
		std::copy(good.begin(), good.begin() + std::min(size, kRecordSize), bytes.begin());
		WriteBytes(File("save1.nm"), bytes);
		NMPlayer player(0);
		// The copy is taken before the load, because a refused file must leave the player exactly
		// as it was, not reset it.
		const PlayerRecord before = player.m_playerRecord;
		EXPECT_FALSE(player.Load(File("save1.nm").c_str()));
		EXPECT_EQ(std::memcmp(&player.m_playerRecord, &before, sizeof(before)), 0);
	}

	NMPlayer player(0);
	EXPECT_FALSE(player.Load(File("missing.nm").c_str()));
	// A folder where the file should be is no record either.
	fs::create_directories(File("folder.nm"));
	EXPECT_FALSE(player.Load(File("folder.nm").c_str()));
}

TEST_F(PlayerRecordFiles, DamagedIndicesAreBroughtIntoRangeOnLoad)
{
	NMPlayer damaged(0);
	PlayerRecord& d = damaged.m_playerRecord;
	// Fills the whole array, then ends it at the last place. The name has 254 characters and must
	// survive the load uncut.
	for (wchar_t& c : d.name)
		c = L'x';
	d.name[PLAYER_NAME_LENGTH - 1] = 0;  // the longest name
	d.nCoachId = 9;
	d.nMusicVolume = -4;
	d.nSoundEffectVolume = 1000;
	d.nTrainingGameCnt = -1;
	d.brainTestRecord.nTestCnt = -5;
	d.brainTestRecord.nBrainCapCnt = INT_MIN;
	d.brainTestRecord.nTestGameIndex = 6;
	// A ring has slots 0 to 11, so index 57 points outside it while the count of 3 claims there
	// are months to read.
	d.stressRecord.nCurIdx = 57;
	d.stressRecord.nMonthCnt = 3;
	d.visionRecord.InsertRecord(5, Date(2026, 12, 11));
	// Only the day is wrong here; the group's indices are good. Load must clear this one field to
	// -1 and keep the month with its value of 5.
	d.visionRecord.records[0].lastDay = 99;
	// Valid entries are 0 to 37, with -1 for none, so 38 is the first value too high. Each bad
	// entry becomes -1 in its own place: 38, 5, -7, INT_MAX loads as -1, 5, -1, -1, and the 5 does
	// not move up.
	d.unlockPool[0] = 38;
	d.unlockPool[1] = 5;
	d.unlockPool[2] = -7;
	d.unlockPool[3] = INT_MAX;
	d.nUnlockCnt = -3;
	ASSERT_TRUE(damaged.Save(File("save1.nm").c_str()));

	NMPlayer player(0);
	ASSERT_TRUE(player.Load(File("save1.nm").c_str()));
	PlayerRecord& r = player.m_playerRecord;
	EXPECT_EQ(std::wcslen(r.name), 254u);
	// An id out of range goes back to the first coach, not to the nearest valid one. The volumes
	// below behave differently and are clamped: -4 becomes 0 and 1000 becomes 100.
	EXPECT_EQ(r.nCoachId, 0);
	EXPECT_EQ(r.nMusicVolume, 0);
	EXPECT_EQ(r.nSoundEffectVolume, 100);
	EXPECT_EQ(r.brainTestRecord.nTestGameIndex, 0);
	EXPECT_EQ(r.brainTestRecord.GetGameLevel(0, 0), -1);
	EXPECT_EQ(r.brainTestRecord.GetCurBrainCap(), 0);
	EXPECT_EQ(r.brainTestRecord.GetLastBrainCap(), 0);
	// A group whose ring indices cannot be trusted is emptied; the other keeps its month.
	EXPECT_EQ(r.stressRecord.nMonthCnt, 0);
	EXPECT_EQ(r.stressRecord.nCurIdx, -1);
	EXPECT_EQ(r.GetCurStressDegree(), 0);
	EXPECT_EQ(r.visionRecord.nMonthCnt, 1);
	EXPECT_EQ(r.visionRecord.records[0].lastDay, -1);
	EXPECT_EQ(r.visionRecord.records[0].value[11], 5);
	const int32_t pool[] = {-1, 5, -1, -1};
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(r.unlockPool[i], pool[i]) << i;
	// A negative count loads as 2, the top of its range, and not as 0.
	EXPECT_EQ(r.nUnlockCnt, 2);

	// Everything that indexes through those fields now stays in range.
	PlayEvaluationCollection none;
	r.UpdateTrainingStatistics(none, 0, 0);
	// The stored count of -1 must have been loaded as 0 for one game to bring it to 1. The
	// averages are divided by the new count, which would otherwise be 0 here.
	EXPECT_EQ(r.nTrainingGameCnt, 1);
	// The emptied group has a current index of -1, so this insertion has to open a first slot
	// before it can store the value.
	r.InsertStressDegree(30, Date(2027, 1, 2));
	EXPECT_EQ(r.GetCurStressDegree(), 30);
	r.brainTestRecord.InsertBrainCap(44);
	EXPECT_EQ(r.brainTestRecord.GetCurBrainCap(), 44);
}

TEST_F(PlayerRecordFiles, ACoachIdOutsideTheFourCoachesLoadsAsTheFirst)
{
	// The cases take each valid id, both neighbours of the range and the two extremes of the type.
	const struct
	{
		int32_t stored, loaded;
	} cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {5, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
	for (const auto& c : cases)
	{
		NMPlayer saved(0);
		saved.m_playerRecord.nCoachId = c.stored;
		ASSERT_TRUE(saved.Save(File("save1.nm").c_str()));
		NMPlayer player(0);
		ASSERT_TRUE(player.Load(File("save1.nm").c_str())) << c.stored;
		EXPECT_EQ(c.loaded, player.m_playerRecord.nCoachId) << c.stored;
	}
}

TEST_F(PlayerRecordFiles, RandomRecordImagesLoadIntoAUsableRecord)
{
	// A fixed seed repeats the same 200 images in each run. The generator's output is used
	// directly with %, not through a standard distribution, whose results may differ between
	// libraries.
	std::mt19937 random(20261211);
	for (int round = 0; round < 200; ++round)
	{
		std::vector<unsigned char> bytes(kRecordSize);
		for (unsigned char& b : bytes)
			b = static_cast<unsigned char>(random());
		// What the layout fixes is whole (a name of characters, flags of 0 or 1); every
		// other value is random.
		const size_t nameLength = random() % PLAYER_NAME_LENGTH;
		// Each character is written as 32 bits, which relies on a 4-byte wchar_t. The values run
		// from 0x20 to 0xD01F, below the surrogate range that starts at 0xD800.
		for (size_t i = 0; i < PLAYER_NAME_LENGTH; ++i)
			Write32(bytes, offsetof(PlayerRecord, name) + 4 * i, i < nameLength ? 0x20 + int32_t(random() % 0xD000) : 0);
		const std::pair<size_t, size_t> flags[] = {{offsetof(PlayerRecord, bWelcomed), 1},
			{offsetof(PlayerRecord, miniGameUnlock), PLAYER_MINIGAME_COUNT},
			{offsetof(PlayerRecord, gameModeUnlock), PLAYER_GAMEMODE_COUNT},
			{offsetof(PlayerRecord, coachUnlock), PLAYER_COACH_COUNT}, {offsetof(PlayerRecord, rankUnlock), PLAYER_RANK_COUNT}};
		// Keeping the lowest bit leaves every flag random but valid, so both settings occur.
		for (const auto& f : flags)
			for (size_t i = 0; i < f.second; ++i)
				bytes[f.first + i] &= 1;
		WriteBytes(File("save1.nm"), bytes);
		NMPlayer player(0);
		ASSERT_TRUE(player.Load(File("save1.nm").c_str()));
		PlayerRecord& r = player.m_playerRecord;

		EXPECT_LT(std::wcslen(r.name), 255u);
		for (MonthRecordGroup* group : {&r.stressRecord, &r.visionRecord})
		{
			// A count that survives loading has to be backed by the ring indices: every month it
			// promises must be found.
			for (int n = 0; n < group->nMonthCnt; ++n)
			{
				int year = 0;
				int month = 0;
				ASSERT_NE(group->GetRecordsOfAMonth(n, year, month), nullptr);
			}
		}
		// The result is ignored here and in the calls below that have no expectation. They are
		// made because they index through repaired fields and must not run out of range.
		r.GetCurStressDegree();
		r.InsertStressDegree(1, Date(2026, 12, 11));
		r.InsertVisionValue(1, Date(2026, 12, 11));
		// Holds whatever months and dates the random ring contained, because the current value is
		// the one inserted last.
		EXPECT_EQ(r.GetCurStressDegree(), 1);
		r.brainTestRecord.GetCurBrainCap();
		r.brainTestRecord.GetLastBrainCap();
		// -11 is the furthest back that GetGameLevel accepts.
		r.brainTestRecord.GetGameLevel(2, -11);
		r.brainTestRecord.SetGameLevel(2, 50);
		r.brainTestRecord.InsertBrainCap(50);
		PlayEvaluationCollection answers;
		answers.Add(Answer(1, 2));
		r.UpdateTrainingStatistics(answers, 3, 2);
		for (const int32_t entry : r.unlockPool)
			EXPECT_TRUE(entry >= -1 && entry < 38);
		EXPECT_TRUE(r.nUnlockCnt >= 0 && r.nUnlockCnt <= 2);
		EXPECT_TRUE(r.nCoachId >= 0 && r.nCoachId <= 3);
	}
}

TEST(MonthRecordGroup, ThirteenMonthsReuseTheOldestSlot)
{
	MonthRecordGroup group;
	// i = 0 gives June 2025 and i = 12 gives (12 + 5) / 12 = 1 year later and month 17 % 12 + 1 =
	// 6, June 2026. The thirteenth month takes slot 0 from the first, which leaves July 2025 in
	// slot 1 as the oldest.
	for (int i = 0; i < 13; ++i)
		group.InsertRecord(10 + i, Date(2025 + (i + 5) / 12, (i + 5) % 12 + 1, 3));
	EXPECT_EQ(group.nMonthCnt, 12);
	EXPECT_EQ(group.nCurIdx, 0);
	EXPECT_EQ(group.nOldestIdx, 1);
	// Newest first: June 2026 in slot 0, then back to July 2025 in slot 1.
	int year = 0;
	int month = 0;
	MonthlyRecord* newest = group.GetRecordsOfAMonth(0, year, month);
	EXPECT_EQ(newest, &group.records[0]);
	EXPECT_EQ(year, 2026);
	EXPECT_EQ(month, 6);
	// Values are indexed by day of the month, so day 3 is value[3] and value[0] stays unused. The
	// last insertion stored 10 + 12 = 22.
	EXPECT_EQ(newest->value[3], 22);
	EXPECT_EQ(newest->value[4], -1);
	MonthlyRecord* oldest = group.GetRecordsOfAMonth(11, year, month);
	EXPECT_EQ(oldest, &group.records[1]);
	EXPECT_EQ(year, 2025);
	EXPECT_EQ(month, 7);
	EXPECT_EQ(group.GetLastDate(), Date(2026, 6, 3));
}

TEST(MonthRecordGroup, InsertionsByDate)
{
	struct Insert
	{
		int value;
		CCalendarDate date;
	};
	struct Case
	{
		const char* what;
		std::vector<Insert> inserts;
		int months;
		int newestMonth;
		// The day inserted last, which need not be the latest day: inserting the 11th and then the
		// 2nd leaves 2.
		int newestLastDay;
		int newestValueOnLastDay;
		// The latest date ever inserted. It does not move back when the clock does, unlike the
		// last day of a month.
		CCalendarDate lastDate;
	};
	const Case cases[] = {
		{"same day twice keeps the second", {{40, Date(2026, 12, 11)}, {25, Date(2026, 12, 11)}}, 1, 12, 11, 25,
			Date(2026, 12, 11)},
		{"later day, same month", {{40, Date(2026, 12, 11)}, {25, Date(2026, 12, 20)}}, 1, 12, 20, 25,
			Date(2026, 12, 20)},
		{"earlier day, same month, keeps the last date", {{40, Date(2026, 12, 11)}, {25, Date(2026, 12, 2)}}, 1, 12, 2,
			25, Date(2026, 12, 11)},
		{"clock set back a month opens a new month", {{40, Date(2026, 12, 11)}, {25, Date(2026, 11, 30)}}, 2, 11, 30,
			25, Date(2026, 12, 11)},
		{"same month of another year is another month", {{40, Date(2025, 12, 11)}, {25, Date(2026, 12, 11)}}, 2, 12,
			11, 25, Date(2026, 12, 11)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		PlayerRecord record;
		for (const Insert& insert : c.inserts)
			record.InsertStressDegree(insert.value, insert.date);
		const MonthRecordGroup& group = record.stressRecord;
		EXPECT_EQ(group.nMonthCnt, c.months);
		// The newest month is the one opened last, not the one latest in the calendar. After the
		// clock is set back from December to November, November is the current month.
		const MonthlyRecord& newest = group.records[group.nCurIdx];
		EXPECT_EQ(newest.month, c.newestMonth);
		EXPECT_EQ(newest.lastDay, c.newestLastDay);
		EXPECT_EQ(newest.value[c.newestLastDay], c.newestValueOnLastDay);
		EXPECT_EQ(newest.value[0], -1);
		EXPECT_EQ(record.GetCurStressDegree(), c.newestValueOnLastDay);
		EXPECT_EQ(group.GetLastDate(), c.lastDate);
		EXPECT_EQ(group.GetLastDate().dayOfWeek, c.lastDate.dayOfWeek);
		// 25 is the smaller value in every case, wherever it falls in the ring.
		EXPECT_EQ(record.GetLowestStressDegree(), 25);
	}
}

TEST(PlayerRecord, LowestValuesStartAtTheirCeilings)
{
	PlayerRecord record;
	EXPECT_EQ(record.GetCurStressDegree(), 0);
	// The lowest values of a new record are 100 for stress and 70 for vision, so 120 and 90 do not
	// change them. Only the later 64 lowers one.
	record.InsertStressDegree(120, Date(2026, 1, 1));
	record.InsertVisionValue(90, Date(2026, 1, 1));
	EXPECT_EQ(record.GetLowestStressDegree(), 100);
	EXPECT_EQ(record.GetLowestVisionValue(), 70);
	record.InsertVisionValue(64, Date(2026, 1, 2));
	EXPECT_EQ(record.GetLowestVisionValue(), 64);
}

TEST(BrainTestRecord, BrainUsageRing)
{
	// The counts 12, 13, 24 and 25 sit on both sides of a wrap. After 13 insertions the current
	// value is 39 and the one before it, 36, has to be found across the ring's end. With nothing
	// before it, a value reads as 0.
	struct Case
	{
		int inserted;
		int current;
		int last;
	};
	// Value k is inserted as k * 3.
	const Case cases[] = {{0, 0, 0}, {1, 3, 0}, {2, 6, 3}, {12, 36, 33}, {13, 39, 36}, {24, 72, 69}, {25, 75, 72}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.inserted);
		PlayerRecord record;
		for (int k = 1; k <= c.inserted; ++k)
			record.brainTestRecord.InsertBrainCap(static_cast<char>(k * 3));
		EXPECT_EQ(record.brainTestRecord.GetCurBrainCap(), c.current);
		EXPECT_EQ(record.brainTestRecord.GetLastBrainCap(), c.last);
	}
}

TEST(BrainTestRecord, LevelsOfTheLastTwelveTests)
{
	PlayerRecord record;
	BrainTestRecord& brain = record.brainTestRecord;
	EXPECT_EQ(brain.GetGameLevel(0, 0), -1);
	// Test k stores level k in category 1.
	for (int k = 1; k <= 13; ++k)
	{
		// The level goes to the slot of the test in progress, and raising nTestCnt finishes that
		// test. Index 0 then reads the test just finished and negative indices go back from it.
		brain.SetGameLevel(1, k);
		++brain.nTestCnt;
		EXPECT_EQ(brain.GetGameLevel(1, 0), k);
		if (k == 12)
			EXPECT_EQ(brain.GetGameLevel(1, -11), 1);
		// -k lies one test before the first, so there is no level yet. The check stops at k = 11
		// because -12 would trip the index assertion.
		if (k < 12)
			EXPECT_EQ(brain.GetGameLevel(1, -k), -1);
	}
	// Test 13 has overwritten test 1, so eleven tests back from 13 is now test 2.
	EXPECT_EQ(brain.GetGameLevel(1, -11), 2);
	EXPECT_EQ(brain.GetGameLevel(1, -1), 12);

	brain.UpdateBestScore(500);
	brain.UpdateBestScore(300);
	EXPECT_EQ(brain.GetBestScore(), 500);
}

TEST(BrainTestRecordDeath, IndexBeyondTheRingStops)
{
	// The threadsafe style runs the test program again for the dying statement instead of
	// continuing in a plain fork, which is unreliable once other threads exist.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	PlayerRecord record;
	// The text matched is the failed condition itself, so rewording the assertion means changing
	// it here as well.
	EXPECT_DEATH(record.brainTestRecord.GetGameLevel(0, -12), "index <= 0 && index > -12");
	EXPECT_DEATH(record.brainTestRecord.GetGameLevel(0, 1), "index <= 0 && index > -12");
}

TEST_F(PlayerRecordFiles, TrainingAverages)
{
	struct Case
	{
		const char* what;
		// The games before give the old average its weight: with n of them, the new average is old
		// * n / (n + 1) plus this game's percentage / (n + 1), fractions dropped. In the first
		// case 41 * 3 / 4 = 30.75 gives 30.
		int gamesBefore;
		int correctBefore, fastBefore, slowBefore;
		std::vector<ModePlayEvaluation> answers;
		// Fast and slow percentages are taken from the right answers alone. In the mixed case the
		// wrong but fast answer is left out, so one in three is fast: 16.67 + 20 gives 36.
		int correct, fast, slow;
		// The grade comes from the sum of the scores: 600 + 400 = 1000 passes 999, though neither
		// answer does so alone.
		int topGrades;
	};
	const Case cases[] = {
		// Three counted games, then a game without answers: each average times 3/4.
		{"no answers", 3, 80, 41, 10, {}, 60, 30, 7, 0},
		// Right answers but no right one: only the right-answer average moves.
		{"no right answer", 1, 50, 20, 30, {Answer(0, 2), Answer(0, 0)}, 25, 20, 30, 0},
		// 3 of 4 right, 1 fast, 1 slow, after one game: 300/8 + 50/2, 100/6 + 40/2, 100/6 + 0/2.
		{"mixed", 1, 50, 40, 0, {Answer(1, 2), Answer(1, 0), Answer(1, 1), Answer(0, 2)}, 62, 36, 16, 0},
		// First game, everything right and fast, scoring over 999: grade 0.
		{"top grade", 0, 0, 0, 0, {Answer(1, 2, 600), Answer(1, 2, 400)}, 100, 100, 0, 1},
		// Exactly 999 is grade 1.
		{"just below top", 0, 0, 0, 0, {Answer(1, 1, 999)}, 100, 0, 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		PlayerRecord record;
		record.nTrainingGameCnt = c.gamesBefore;
		record.nAvgCorrectPercent = c.correctBefore;
		record.nAvgFastPercent = c.fastBefore;
		record.nAvgSlowPercent = c.slowBefore;
		PlayEvaluationCollection answers;
		for (const ModePlayEvaluation& a : c.answers)
			answers.Add(a);
		record.UpdateTrainingStatistics(answers, 7, 4);
		EXPECT_EQ(record.nTrainingGameCnt, c.gamesBefore + 1);
		EXPECT_EQ(record.nAvgCorrectPercent, c.correct);
		EXPECT_EQ(record.nAvgFastPercent, c.fast);
		EXPECT_EQ(record.nAvgSlowPercent, c.slow);
		EXPECT_EQ(record.nTopGradeCnt, c.topGrades);
		EXPECT_EQ(record.miniGamePlayedCntInTraining[7], 1);
		EXPECT_EQ(record.categoryTrainingCnt[4], 1);
	}

	// A category index outside 0..4 counts nowhere.
	PlayerRecord record;
	PlayEvaluationCollection none;
	// A bad category skips just the category counter. The minigame's own counter still goes up,
	// hence the 2 below.
	record.UpdateTrainingStatistics(none, 0, -1);
	record.UpdateTrainingStatistics(none, 0, 5);
	for (const int32_t count : record.categoryTrainingCnt)
		EXPECT_EQ(count, 0);
	EXPECT_EQ(record.miniGamePlayedCntInTraining[0], 2);
}

TEST_F(PlayerRecordFiles, PerMinigameValuesGoByRegistryIndex)
{
	PlayerRecord record;
	// The name is turned into a registry index, which is the position in the array. Saved files
	// hold these arrays as they are, so changing the registry's order would give old values to
	// other minigames.
	record.SetMiniGameUnlock("Snowflake", true);
	EXPECT_EQ(record.miniGameUnlock[31], 1);
	EXPECT_TRUE(record.GetMiniGameUnlock("Snowflake"));
	EXPECT_FALSE(record.GetMiniGameUnlock("SnowGazer"));

	record.SetMiniPlayedCntInTraining("AnimalCounter", 4);
	EXPECT_EQ(record.miniGamePlayedCntInTraining[0], 4);
	EXPECT_EQ(record.GetMiniPlayedCntInTraining("AnimalCounter"), 4);

	// -1 means no record yet. From then on only a higher score replaces the stored one, separately
	// for each level.
	EXPECT_EQ(record.GetMiniGameHighestRecord("Ninja", LVL_NORMAL), -1);
	record.UpdateMiniGameHighestRecord("Ninja", 300, LVL_NORMAL);
	record.UpdateMiniGameHighestRecord("Ninja", 200, LVL_NORMAL);
	record.UpdateMiniGameHighestRecord("Ninja", 299, LVL_NORMAL);
	EXPECT_EQ(record.GetMiniGameHighestRecord("Ninja", LVL_NORMAL), 300);
	EXPECT_EQ(record.GetMiniGameHighestRecord("Ninja", LVL_EASY), -1);
	EXPECT_EQ(record.miniGameHighestRecord[23].value[1], 300);
}

TEST_F(PlayerRecordFiles, BadNamesAndLevelsStop)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	PlayerRecord record;
	// Names are matched with their case, so "ninja" is not "Ninja" and has no index.
	EXPECT_DEATH(record.GetMiniGameUnlock("ninja"), "idx != -1");
	EXPECT_DEATH(record.SetMiniPlayedCntInTraining("", 1), "idx != -1");
	EXPECT_DEATH(record.GetMiniGameHighestRecord("Ninja", 3), "level >= LVL_EASY && level < LVLCOUNT");
	EXPECT_DEATH(record.UpdateMiniGameHighestRecord("Ninja", 1, -1), "level >= LVL_EASY && level < LVLCOUNT");
	EXPECT_DEATH(record.SetRankUnlock(20, true), "rankId >= 0 && rankId < 20");
	// A new record has no rank set, so there is none to return and the call stops instead of
	// giving -1 to its caller.
	EXPECT_DEATH(record.GetHighestRankIdByHistory(), "rankId != -1");
}

TEST(PlayerRecord, RankHistoryGivesTheSmallestSetRank)
{
	PlayerRecord record;
	record.SetRankUnlock(12, true);
	EXPECT_EQ(record.GetHighestRankIdByHistory(), 12);
	record.SetRankUnlock(19, true);
	// A smaller id is a higher rank: 19 leaves the answer at 12, while 4 replaces it.
	record.SetRankUnlock(4, true);
	EXPECT_EQ(record.GetHighestRankIdByHistory(), 4);
	EXPECT_TRUE(record.GetRankUnlock(19));
	EXPECT_FALSE(record.GetRankUnlock(5));
}

TEST_F(PlayerRecordFiles, GameListQuestionsKeepTheSelectedList)
{
	PlayerRecord record;
	// Another list is selected first, so that a question about "Brain" which failed to restore the
	// selection would show at the end.
	mLists->SetGameList("Vision");

	EXPECT_TRUE(record.IsGamesAllLockedInGameList("Brain", ""));
	// True because locked minigames do not count as unplayed. Once Cube is unlocked the answer
	// turns false, and a single play makes it true again.
	EXPECT_TRUE(record.IsGamesPlayedInTrainByGameList("Brain", ""));

	// "Cube" is in "Brain::Logic".
	record.SetMiniGameUnlock("Cube", true);
	EXPECT_FALSE(record.IsGamesAllLockedInGameList("Brain", ""));
	EXPECT_FALSE(record.IsGamesAllLockedInGameList("Brain", "Logic"));
	EXPECT_TRUE(record.IsGamesAllLockedInGameList("Brain", "Math"));
	EXPECT_FALSE(record.IsGamesPlayedInTrainByGameList("Brain", "Logic"));
	record.SetMiniPlayedCntInTraining("Cube", 1);
	EXPECT_TRUE(record.IsGamesPlayedInTrainByGameList("Brain", "Logic"));
	// A category the list does not have holds no minigames.
	EXPECT_TRUE(record.IsGamesAllLockedInGameList("Brain", "Nothing"));

	EXPECT_EQ(mLists->mGameListName, "Vision");
	EXPECT_EQ(mLists->GetMiniGame(3, 2), "CubeCompare");
}

TEST_F(PlayerRecordFiles, ResetClearsProgressButKeepsTheProfile)
{
	PlayerRecord record;
	std::wcscpy(record.name, L"Ada");
	record.avatar[0] = 1;
	record.bWelcomed = 1;
	record.nTrainingGameCnt = 9;
	record.brainTestRecord.nTestCnt = 4;
	record.SetLogoutTime();
	// The time is copied before the reset so that the later comparison does not depend on the
	// clock.
	const tagVT_SYSTEMTIME logout = record.logoutTime;
	record.nCoachId = 2;
	record.nMusicVolume = 3;
	record.SetMiniGameUnlock("Cube", true);
	record.SetGameModeUnlock(8, true);
	record.InsertStressDegree(20, Date(2026, 12, 11));
	record.unlockPool[0] = 3;
	record.nUnlockCnt = 2;
	record.coachUnlock[3] = 1;
	record.SetRankUnlock(1, true);
	record.nAvgCorrectPercent = 50;

	record.Reset();

	// A new record supplies the expected contents of the cleared blocks, so the test need not
	// repeat their defaults.
	PlayerRecord fresh;
	EXPECT_EQ(record.nCoachId, 0);
	EXPECT_EQ(record.nMusicVolume, 50);
	EXPECT_FALSE(record.GetMiniGameUnlock("Cube"));
	EXPECT_FALSE(record.GetGameModeUnlock(8));
	EXPECT_EQ(std::memcmp(&record.stressRecord, &fresh.stressRecord, sizeof(fresh.stressRecord)), 0);
	EXPECT_EQ(std::memcmp(record.unlockPool, fresh.unlockPool, sizeof(fresh.unlockPool)), 0);
	EXPECT_EQ(record.nUnlockCnt, 0);
	EXPECT_EQ(record.unlockDate, fresh.unlockDate);
	EXPECT_EQ(std::memcmp(record.coachUnlock, fresh.coachUnlock, sizeof(fresh.coachUnlock)), 0);
	EXPECT_FALSE(record.GetRankUnlock(1));
	EXPECT_EQ(record.nAvgCorrectPercent, 0);

	// From here on come the fields that a reset must leave alone: the profile, the number of
	// training games and brain tests, and the logout time.
	EXPECT_STREQ(record.name, L"Ada");
	EXPECT_EQ(record.avatar[0], 1);
	EXPECT_EQ(record.bWelcomed, 1);
	EXPECT_EQ(record.nTrainingGameCnt, 9);
	EXPECT_EQ(record.brainTestRecord.nTestCnt, 4);
	EXPECT_EQ(std::memcmp(&record.logoutTime, &logout, sizeof(logout)), 0);
}
