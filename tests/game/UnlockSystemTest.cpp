/*
 * Checks how finished brain tests earn minigames, bonus games and coaches, and how minigames wait
 * in a pool of which at most two open per day. The fixture puts the managers on player slot 0 and
 * supplies a clock it can move, so a change of day is one assignment. Many tests call BrainTest,
 * which raises the played count in the record and hands it with one level to the unlock system,
 * then compare the names just opened with the pool left in the record. Others set the pool or the
 * record by hand and call a single step. The managers are built before the unlock system and
 * destroyed after it.
 */
#include "3D/CoachManager.h"
#include "Calendar.h"
#include "GameModeDatabase.h"
#include "NMPlayerMgr.h"
#include "UnlockSystem.h"

#include "PlayerFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
	std::time_t s_now = 0;
	std::time_t TestClock()
	{
		return s_now;
	}

	// Months count from 1 here but from 0 in tm, and tm years from 1900, so December 2026 becomes
	// tm_mon 11 and tm_year 126. timegm reads the fields as UTC.
	std::time_t At(int year, int month, int day, int hour, int minute)
	{
		std::tm tm{};
		tm.tm_year = year - 1900;
		tm.tm_mon = month - 1;
		tm.tm_mday = day;
		tm.tm_hour = hour;
		tm.tm_min = minute;
		return timegm(&tm);
	}

	using Names = std::vector<std::string>;

	// The unlock system on player slot 0, with a clock the test sets (in UTC).
	class Unlocking : public PlayerFiles
	{
	protected:
		void SetUp() override
		{
			PlayerFiles::SetUp();
			// The value is copied because setenv may invalidate getenv's pointer. If TZ was unset,
			// mOldTz stays empty and TearDown unsets it again instead of setting a blank one.
			if (const char* tz = std::getenv("TZ"))
				mOldTz = tz;
			// Local time has to equal the UTC times from At, or midnight would fall at another
			// hour on some machines.
			setenv("TZ", "UTC0", 1);
			tzset();
			s_now = At(2026, 12, 11, 10, 0);
			vtSetClock(TestClock);

			mAvatars = std::make_unique<AvatarManager>();
			mPlayers = std::make_unique<NMPlayerMgr>();
			mCoaches = std::make_unique<CoachManager>();
			// Another list is selected first, so that ConstructionSelectsTheBrainList can see the
			// constructor change it.
			mLists->SetGameList("Vision");
			mUnlock = std::make_unique<UnlockSystem>();
		}
		void TearDown() override
		{
			// Released by hand, in reverse order of creation, because the members would otherwise
			// outlive PlayerFiles::TearDown.
			mUnlock.reset();
			mCoaches.reset();
			mPlayers.reset();
			mAvatars.reset();
			vtSetClock(nullptr);
			if (mOldTz)
				setenv("TZ", mOldTz->c_str(), 1);
			else
				unsetenv("TZ");
			tzset();
			PlayerFiles::TearDown();
		}

		PlayerRecord& Record() { return mPlayers->GetCurPlayer()->m_playerRecord; }

		Names RecordPool()
		{
			Names names;
			// An entry of -1 is free. Skipping it keeps the order but hides gaps, so
			// SaveWritesThePoolInOrder looks at the raw entries.
			for (const int32_t idx : Record().unlockPool)
				if (idx != -1)
					names.push_back(mDatabase->GetMiniGame(static_cast<unsigned>(idx)));
			return names;
		}

		// One brain test as the brain test mode ends it: count it, then unlock.
		void BrainTest(int level)
		{
			// The count includes the test just finished: the first call passes 1 to Unlock.
			const int n = Record().GetGameModePlayedCnt(GameModeDatabase::GAMEMODE_BRAIN_TEST) + 1;
			Record().SetGameModePlayedCnt(GameModeDatabase::GAMEMODE_BRAIN_TEST, n);
			mUnlock->Unlock(n, level, level, level, level, level);
			mUnlock->UnlockBonus(level);
			mUnlock->UnlockCoach(level);
		}

		Names TakeNewUnlocked()
		{
			Names names = mUnlock->m_newUnlocked;
			mUnlock->m_newUnlocked.clear();
			return names;
		}

		std::optional<std::string> mOldTz;
		std::unique_ptr<AvatarManager> mAvatars;
		std::unique_ptr<NMPlayerMgr> mPlayers;
		std::unique_ptr<CoachManager> mCoaches;
		std::unique_ptr<UnlockSystem> mUnlock;
	};
}

TEST_F(Unlocking, ConstructionSelectsTheBrainList)
{
	EXPECT_EQ(mLists->mGameListName, "Brain");
	EXPECT_EQ(mUnlock->m_nUnlockCnt, 0);
	EXPECT_EQ(mUnlock->m_unlockDate.year, 0);
}

TEST_F(Unlocking, FirstTest)
{
	BrainTest(20);
	EXPECT_TRUE(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_VISION_TEST));
	EXPECT_FALSE(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TEST));
	// Position 1 of "Brain::Logic" opens at once.
	EXPECT_EQ(TakeNewUnlocked(), Names{"Cube"});
	EXPECT_TRUE(Record().GetMiniGameUnlock("Cube"));
	EXPECT_TRUE(RecordPool().empty());
	EXPECT_EQ(Record().nUnlockCnt, 1);
	EXPECT_EQ(Record().unlockDate, (CCalendarDate{2026, 12, 11, 0}));
	// Checked on its own because comparing dates ignores dayOfWeek: the line above passes with 0
	// although the record holds 5, a Friday.
	EXPECT_EQ(Record().unlockDate.dayOfWeek, 5);
	// Brain usage 20 earns the first bonus game, no coach.
	EXPECT_EQ(mUnlock->m_newBonus, Names{"CrazyDrive"});
	EXPECT_TRUE(Record().GetMiniGameUnlock("CrazyDrive"));
	EXPECT_TRUE(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_CRAZY_PLAY));
	const bool locks[] = {false, false, true, true};
	for (int c = 0; c < 4; ++c)
		EXPECT_EQ(mCoaches->GetLockCoach(c), locks[c]) << c;
}

TEST_F(Unlocking, AtMostTwoOpeningsPerDayAcrossADayChange)
{
	BrainTest(20);
	EXPECT_EQ(TakeNewUnlocked(), Names{"Cube"});

	// Second test the same day: one more, which reaches the limit.
	s_now = At(2026, 12, 11, 18, 0);
	BrainTest(20);
	EXPECT_EQ(TakeNewUnlocked(), Names{"NumberOrder"});
	EXPECT_EQ(Record().nUnlockCnt, 2);

	// Third test a minute before midnight: earned, but it waits.
	s_now = At(2026, 12, 11, 23, 59);
	BrainTest(20);
	EXPECT_TRUE(TakeNewUnlocked().empty());
	EXPECT_EQ(RecordPool(), Names{"Hohiha"});
	EXPECT_EQ(Record().nUnlockCnt, 2);
	EXPECT_EQ(Record().unlockDate.day, 11);

	// Two minutes later it is another day: two open, oldest first.
	s_now = At(2026, 12, 12, 0, 1);
	BrainTest(20);
	// The new date starts a new count. Hohiha, left from the day before, goes ahead of
	// MissingAnimal, earned by this test, and the two use up the day.
	EXPECT_EQ(TakeNewUnlocked(), (Names{"Hohiha", "MissingAnimal"}));
	EXPECT_TRUE(RecordPool().empty());
	EXPECT_EQ(Record().nUnlockCnt, 2);
	EXPECT_EQ(Record().unlockDate, (CCalendarDate{2026, 12, 12, 0}));

	s_now = At(2026, 12, 12, 12, 0);
	BrainTest(20);
	EXPECT_TRUE(TakeNewUnlocked().empty());
	EXPECT_EQ(RecordPool(), Names{"FinishLine"});
}

TEST_F(Unlocking, ThePoolSurvivesASaveAndLoadOfThePlayer)
{
	// High levels earn position 5 of every category as well: six in the pool, two open.
	BrainTest(90);
	EXPECT_EQ(TakeNewUnlocked(), (Names{"Cube", "SailorFrog"}));
	EXPECT_EQ(RecordPool(), (Names{"Domino", "HocusPocus", "CasinoChips", "Ninja"}));
	ASSERT_TRUE(mPlayers->SavePlayer(0));

	// Blanking the record in memory makes sure that the names checked below came from the file.
	mPlayers->GetPlayer(0)->m_playerRecord = PlayerRecord();
	ASSERT_TRUE(mPlayers->LoadPlayer(0));
	s_now = At(2026, 12, 13, 9, 0);
	BrainTest(90);
	EXPECT_EQ(TakeNewUnlocked(), (Names{"Domino", "HocusPocus"}));
	// Only NumberOrder is added, at the end: the five games these levels earn were open or waiting
	// already and are not queued twice.
	EXPECT_EQ(RecordPool(), (Names{"CasinoChips", "Ninja", "NumberOrder"}));
}

TEST_F(Unlocking, SecondTestOpensTheStressContentOutsideTheDailyLimit)
{
	BrainTest(20);
	TakeNewUnlocked();
	BrainTest(20);
	EXPECT_TRUE(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TEST));
	EXPECT_TRUE(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TRAINING));
	const Names stress = {"StressPushOver", "BugCounter", "LogicHunter", "BallMaster", "CrazyShapes"};
	EXPECT_EQ(mUnlock->m_newStress, stress);
	for (const std::string& name : stress)
		EXPECT_TRUE(Record().GetMiniGameUnlock(name)) << name;
	// The pool's daily opening still happened.
	EXPECT_EQ(TakeNewUnlocked(), Names{"NumberOrder"});
	// One pool opening from each test makes 2; the five stress games are not counted.
	EXPECT_EQ(Record().nUnlockCnt, 2);
	EXPECT_EQ(mLists->mGameListName, "Brain");
}

TEST_F(Unlocking, CategoryLevelThresholds)
{
	// Position 1 starts at level 25 and each further one 15 higher, up to position 5 at 85. Only
	// the highest position reached is queued: 40 gives Square without Cube.
	struct Case
	{
		int level;
		const char* queued;
	};
	// "Brain::Logic": PushOver, Cube, Square, SnowGazer, Balance, SailorFrog.
	const Case cases[] = {{0, nullptr}, {24, nullptr}, {25, "Cube"}, {39, "Cube"}, {40, "Square"}, {54, "Square"},
		{55, "SnowGazer"}, {69, "SnowGazer"}, {70, "Balance"}, {84, "Balance"}, {85, "SailorFrog"}, {100, "SailorFrog"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.level);
		mUnlock->m_unlockPool.clear();
		mUnlock->UnlockByBrainCap(c.level, "Brain::Logic");
		// No name needs its own branch, since building a string from a null pointer is undefined.
		EXPECT_EQ(mUnlock->m_unlockPool, c.queued ? Names{c.queued} : Names{});
	}
}

TEST_F(Unlocking, PoolTakesEachClosedMinigameOnce)
{
	Record().SetMiniGameUnlock("Square", true);
	mUnlock->PushToUnlockPool("Cube");
	mUnlock->PushToUnlockPool("Square");
	mUnlock->PushToUnlockPool("Cube");
	mUnlock->PushToUnlockPool("Ninja");
	// Square is left out because it is open, the second Cube because it is already waiting.
	EXPECT_EQ(mUnlock->m_unlockPool, (Names{"Cube", "Ninja"}));
}

TEST_F(Unlocking, CoachThresholds)
{
	struct Case
	{
		int usage;
		bool coach2;
		bool coach3;
	};
	// Usage 40 opens both coaches, whereas UnlockBonus gives only the one game of the highest
	// threshold reached.
	const Case cases[] = {{0, false, false}, {24, false, false}, {25, true, false}, {39, true, false}, {40, true, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.usage);
		// A blank record keeps coaches opened by an earlier case out of this one.
		Record() = PlayerRecord();
		mUnlock->UnlockCoach(c.usage);
		EXPECT_EQ(Record().coachUnlock[2] != 0, c.coach2);
		EXPECT_EQ(Record().coachUnlock[3] != 0, c.coach3);
		EXPECT_FALSE(mCoaches->GetLockCoach(0));
		EXPECT_FALSE(mCoaches->GetLockCoach(1));
		EXPECT_EQ(mCoaches->GetLockCoach(2), !c.coach2);
		EXPECT_EQ(mCoaches->GetLockCoach(3), !c.coach3);
	}
}

TEST_F(Unlocking, BonusThresholds)
{
	struct Case
	{
		int usage;
		const char* bonus;
	};
	const Case cases[] = {{0, nullptr}, {16, nullptr}, {17, "CrazyDrive"}, {31, "CrazyDrive"}, {32, "CrazyCatch"},
		{46, "CrazyCatch"}, {47, "CrazyNinja"}, {100, "CrazyNinja"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.usage);
		Record() = PlayerRecord();
		mUnlock->UnlockBonus(c.usage);
		EXPECT_EQ(mUnlock->m_newBonus, c.bonus ? Names{c.bonus} : Names{});
		EXPECT_EQ(Record().GetGameModeUnlock(GameModeDatabase::GAMEMODE_CRAZY_PLAY), c.bonus != nullptr);
		if (c.bonus)
		{
			EXPECT_TRUE(Record().GetMiniGameUnlock(c.bonus));
			// Opened already: nothing new the second time.
			mUnlock->UnlockBonus(c.usage);
			// The second call has to empty the list left by the first, or the same game would
			// count as new again.
			EXPECT_TRUE(mUnlock->m_newBonus.empty());
		}
	}
}

TEST_F(Unlocking, SaveWritesThePoolInOrder)
{
	// Filling the pool with an ordinary index makes an entry that Save does not overwrite show up
	// as 9 instead of -1.
	for (int32_t& entry : Record().unlockPool)
		entry = 9;
	mUnlock->m_unlockPool = {"Ninja", "AnimalCounter", "Snowflake"};
	mUnlock->m_unlockDate = CCalendarDate{2027, 3, 4, 4};
	mUnlock->m_nUnlockCnt = 1;
	mUnlock->Save();
	EXPECT_EQ(Record().unlockPool[0], 23);
	// AnimalCounter has index 0, so 0 cannot stand for a free entry.
	EXPECT_EQ(Record().unlockPool[1], 0);
	EXPECT_EQ(Record().unlockPool[2], 31);
	for (int i = 3; i < 38; ++i)
		EXPECT_EQ(Record().unlockPool[i], -1) << i;
	EXPECT_EQ(Record().unlockDate, (CCalendarDate{2027, 3, 4, 0}));
	EXPECT_EQ(Record().nUnlockCnt, 1);
}

TEST_F(Unlocking, NothingEarnedLeavesTheRecordsDateAndCount)
{
	Record().unlockDate = CCalendarDate{2020, 5, 6, 3};
	Record().nUnlockCnt = 1;
	Record().unlockPool[0] = 7;
	// Opening minigame 7 is what makes its pool entry stale, so it no longer waits for a new day.
	Record().SetMiniGameUnlock(mDatabase->GetMiniGame(7), true);
	// Past the 25th test only the levels earn minigames; these earn none.
	mUnlock->Unlock(30, 0, 10, 20, 24, 5);
	EXPECT_TRUE(TakeNewUnlocked().empty());
	EXPECT_EQ(Record().unlockDate, (CCalendarDate{2020, 5, 6, 0}));
	EXPECT_EQ(Record().nUnlockCnt, 1);
	// The stale entry stays too: the record is not rewritten.
	EXPECT_EQ(Record().unlockPool[0], 7);
}

TEST_F(Unlocking, ADamagedPlayerFileCannotBreakTheDailyLimit)
{
	PlayerRecord damaged;
	// 38 and -9 name no minigame and must not reach the pool, while the three valid entries keep
	// their order.
	damaged.unlockPool[0] = 38;
	damaged.unlockPool[1] = -9;
	damaged.unlockPool[2] = mDatabase->GetMiniGameIdx("Ninja");
	damaged.unlockPool[3] = mDatabase->GetMiniGameIdx("Balls");
	damaged.unlockPool[4] = mDatabase->GetMiniGameIdx("Domino");
	damaged.unlockDate = CCalendarDate{2026, 12, 11, 5};
	damaged.nUnlockCnt = -40;
	// The raw bytes go straight into the file of slot 0, so the bad values do not pass through
	// SavePlayer.
	WriteBytes(File("save1.nm"), &damaged, sizeof(damaged));
	ASSERT_TRUE(mPlayers->LoadPlayer(0));

	BrainTest(20);
	// The count cannot be trusted, so today counts as used up.
	EXPECT_TRUE(TakeNewUnlocked().empty());
	EXPECT_EQ(RecordPool(), (Names{"Ninja", "Balls", "Domino", "Cube"}));

	// Even a count spoiled in memory opens no more than two.
	Record().nUnlockCnt = -40;
	// The date is still today, so a plain 2 - (-40) would allow 42 openings.
	BrainTest(20);
	EXPECT_EQ(TakeNewUnlocked(), (Names{"Ninja", "Balls"}));
	EXPECT_EQ(Record().nUnlockCnt, 2);
}

TEST_F(Unlocking, BadOpeningCountsStop)
{
	// In this style the child process runs the test again from its start, SetUp included, instead
	// of going on from a fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// With three names waiting, a count of 3 is refused for the limit and not for want of entries.
	mUnlock->m_unlockPool = {"Cube", "Ninja", "Balls"};
	EXPECT_DEATH(mUnlock->UnlockFromPool(3), "unlockCnt > 0 && unlockCnt <= 2");
	EXPECT_DEATH(mUnlock->UnlockFromPool(0), "unlockCnt > 0 && unlockCnt <= 2");
	// mUnlock is still alive, so constructing a second system trips the singleton check.
	EXPECT_DEATH(UnlockSystem(), "!msSingleton");
}
