// The minigame registry, the factory, the mode database and the game lists.
#include "MiniGameFixture.h"

#include "GameMode/ModeTestOneMiniGame.h"
#include "GameModeDatabase.h"
#include "MiniGame/MiniGameNotFound.h"
#include "MiniGame/MiniGameScriptShell.h"
#include "MiniGameListBase.h"

#include <memory>

namespace
{
	class MiniGameRegistryTest : public MiniGameFixture
	{
	};

	// The order goes by character code, where capitals come before small letters. That is why
	// SnowGazer stands before Snowflake: G sorts before f.
	const char* const k_NameOrder[38] = {
		"AnimalCounter", "Ascending", "Balance", "BallGazer", "BallMaster", "Balls", "BugCounter", "BusJourney",
		"CasinoChips", "CatchFly", "CrazyCatch", "CrazyDrive", "CrazyNinja", "CrazyShapes", "Cube", "CubeCompare",
		"Domino", "FinishLine", "HocusPocus", "Hohiha", "LogicHunter", "MathLogic", "MissingAnimal", "Ninja",
		"NumberHunter", "NumberOrder", "OpenSeason", "PushOver", "Racer", "SailorFrog", "SnowGazer", "Snowflake",
		"Square", "StressBus", "StressPushOver", "Traveling", "Triangles", "TroutRoute",
	};
}

TEST_F(MiniGameRegistryTest, TheThirtyEightNamesInNameOrder)
{
	ASSERT_EQ(38, mDatabase->GetNumMiniGames());
	for (int i = 0; i < 38; ++i)
	{
		// The table is checked in both directions, from index to name and from name to index.
		EXPECT_EQ(k_NameOrder[i], mDatabase->GetMiniGame(i)) << i;
		EXPECT_EQ(i, mDatabase->GetMiniGameIdx(k_NameOrder[i]));
	}
	EXPECT_EQ(0, mDatabase->GetMiniGameIdx("AnimalCounter"));
	EXPECT_EQ(30, mDatabase->GetMiniGameIdx("SnowGazer"));
	EXPECT_EQ(31, mDatabase->GetMiniGameIdx("Snowflake"));
	// An index just past the end gives an empty name instead of an assertion.
	EXPECT_EQ("", mDatabase->GetMiniGame(38));
	// Names are compared with their case, so snowflake does not find Snowflake.
	EXPECT_EQ(-1, mDatabase->GetMiniGameIdx("snowflake"));
	EXPECT_EQ(129, mDatabase->GetMiniGameTxtId("Ninja"));
	EXPECT_EQ(-1, mDatabase->GetMiniGameTxtId("Unknown"));
	// Initialize may be called again: it reports success and the count stays at 38, so no name is
	// entered twice.
	EXPECT_TRUE(mDatabase->Initialize());
	EXPECT_EQ(38, mDatabase->GetNumMiniGames());
}

TEST_F(MiniGameRegistryTest, RecordsCarryTheTableRowAndANewNumber)
{
	MiniGameRecord a, b;
	ASSERT_TRUE(mDatabase->GetMiniGameRecord("SnowGazer", a));
	EXPECT_EQ("SnowGazer", a.name);
	EXPECT_EQ(137, a.nameTextId);
	EXPECT_EQ(314, a.secondTextId);
	EXPECT_EQ(7, a.stageId);
	EXPECT_FALSE(a.script);
	EXPECT_EQ(1, a.version);
	ASSERT_TRUE(mDatabase->GetMiniGameRecord("SnowGazer", b));
	// The id is a new, higher number at each fetch, even for the same name. It cannot be used to
	// tell whether two records belong to the same minigame.
	EXPECT_LT(a.id, b.id);
	MiniGameRecord untouched;
	// 77 is a marker: a failed lookup must leave the caller's record as it was.
	untouched.nameTextId = 77;
	EXPECT_FALSE(mDatabase->GetMiniGameRecord("Nothing", untouched));
	EXPECT_EQ(77, untouched.nameTextId);
}

TEST_F(MiniGameRegistryTest, ScriptReRegistrationReplacesOnlyFromTheSameVersionOn)
{
	// The last argument is the version. 0 is below the built-in one, so the call changes nothing:
	// the texts, the stage and the created class stay as they were.
	RegisterScriptMiniGame("Balance", 500, "balance.lua", 3, 0);
	MiniGameRecord r;
	ASSERT_TRUE(mDatabase->GetMiniGameRecord("Balance", r));
	EXPECT_FALSE(r.script);
	EXPECT_EQ(112, r.nameTextId);
	EXPECT_EQ(12, r.stageId);
	MiniGame* before = mFactory->CreateMiniGame("Balance");
	EXPECT_EQ(nullptr, dynamic_cast<MiniGameScriptShell*>(before));
	mFactory->DestroyMiniGame(before);

	// An equal version is enough to replace the entry.
	RegisterScriptMiniGame("Balance", 500, "balance.lua", 3, 1);
	ASSERT_TRUE(mDatabase->GetMiniGameRecord("Balance", r));
	EXPECT_TRUE(r.script);
	EXPECT_EQ(500, r.nameTextId);
	EXPECT_EQ(3, r.stageId);
	// The registration passes no second text, so the entry keeps the one it had. A script with a
	// new name has -1 there.
	EXPECT_EQ(289, r.secondTextId);
	// The replaced entry keeps its place in the order, so indices held elsewhere still fit.
	EXPECT_EQ(2, mDatabase->GetMiniGameIdx("Balance"));
	// The factory follows the record: the same name now gives the script shell instead of the
	// built-in class.
	MiniGame* after = mFactory->CreateMiniGame("Balance");
	EXPECT_NE(nullptr, dynamic_cast<MiniGameScriptShell*>(after));
	mFactory->DestroyMiniGame(after);
}

TEST_F(MiniGameRegistryTest, NewScriptNamesComeAfterTheBuiltInOnesWithoutShiftingThem)
{
	// Script names are numbered from 38 on in the order they are registered, not by name. Aardvark
	// would sort before AnimalCounter and Abacus before Zebra, but they get 38 and 40.
	RegisterScriptMiniGame("Aardvark", 900, "x", 4, 1);
	RegisterScriptMiniGame("Zebra", 901, "x", 5, 1);
	RegisterScriptMiniGame("Abacus", 902, "x", 6, 1);
	EXPECT_EQ(41, mDatabase->GetNumMiniGames());
	for (int i = 0; i < 38; ++i)
		EXPECT_EQ(i, mDatabase->GetMiniGameIdx(k_NameOrder[i])) << k_NameOrder[i];
	EXPECT_EQ("AnimalCounter", mDatabase->GetMiniGame(0));
	EXPECT_EQ(38, mDatabase->GetMiniGameIdx("Aardvark"));
	EXPECT_EQ(39, mDatabase->GetMiniGameIdx("Zebra"));
	EXPECT_EQ(40, mDatabase->GetMiniGameIdx("Abacus"));
	EXPECT_EQ("Abacus", mDatabase->GetMiniGame(40));
	EXPECT_EQ("", mDatabase->GetMiniGame(41));
	MiniGameRecord r;
	ASSERT_TRUE(mDatabase->GetMiniGameRecord("Zebra", r));
	EXPECT_EQ(-1, r.secondTextId);
	EXPECT_EQ(5, r.stageId);
}

TEST_F(MiniGameRegistryTest, ScriptNamesOutsideLettersDigitsAndUnderscoresAreRefused)
{
	// The refused names cover path characters, a dot, a space, the empty name and a line break
	// after a name that is valid without it.
	for (const char* bad : {"../evil", "a/b", "name.lua", "", "sp ace", "Balance\n"})
	{
		RegisterScriptMiniGame(bad, 1, "x", 1, 1);
		MiniGameRecord r;
		EXPECT_FALSE(mDatabase->GetMiniGameRecord(bad, r)) << bad;
	}
	EXPECT_EQ(38, mDatabase->GetNumMiniGames());
	// The counter-check: with the same arguments an allowed name does raise the count, so it was
	// the names that were refused above.
	RegisterScriptMiniGame("Good_Name2", 1, "x", 1, 1);
	EXPECT_EQ(39, mDatabase->GetNumMiniGames());
}

TEST_F(MiniGameRegistryTest, UnknownAndEmptyNamesGiveThePlaceholder)
{
	for (const char* name : {"", "balance", "Nothing"})
	{
		MiniGame* mg = mFactory->CreateMiniGame(name);
		ASSERT_NE(nullptr, mg);
		EXPECT_NE(nullptr, dynamic_cast<MiniGameNotFound*>(mg)) << name;
		// The placeholder carries its own name, not the one asked for, so a caller cannot read the
		// failed request from it.
		EXPECT_EQ("MiniGameNotFound", mg->m_name);
		mFactory->DestroyMiniGame(mg);
	}
	EXPECT_EQ(0, mFactory->GetLiveCount());
}

TEST_F(MiniGameRegistryTest, DestroyLeavesMinigamesItDidNotMake)
{
	// This minigame lives on the stack, and deleting it would be an error. The factory has to
	// recognise what it made itself and leave everything else alone, null included.
	FakeMiniGame own;
	mFactory->DestroyMiniGame(&own);
	mFactory->DestroyMiniGame(nullptr);
	MiniGame* a = mFactory->CreateMiniGame("Ninja");
	MiniGame* b = mFactory->CreateMiniGame("Cube");
	EXPECT_EQ(2, mFactory->GetLiveCount());
	mFactory->DestroyMiniGame(a);
	// The object is already gone, so the factory may do no more than compare the pointer with its
	// live ones. The count stays at 1.
	mFactory->DestroyMiniGame(a);
	EXPECT_EQ(1, mFactory->GetLiveCount());
	mFactory->DestroyMiniGame(b);
	EXPECT_EQ(0, mFactory->GetLiveCount());
}

TEST_F(MiniGameRegistryTest, TheNineModesByNumber)
{
	GameModeDatabase modes;
	for (int n = 0; n < GameModeDatabase::GAMEMODE_COUNT; ++n)
	{
		std::unique_ptr<NMMode> mode(modes.CreateGameMode((GameModeDatabase::GameModeName)n));
		// The number is noted in m_lastCreated even when no mode comes back, which is why the mode
		// itself is tested for null below.
		EXPECT_EQ(n, (int)modes.m_lastCreated);
		if (n == 4)
			EXPECT_NE(nullptr, dynamic_cast<ModeTestOneMiniGame*>(mode.get()));
		else if (n == 5)
			EXPECT_NE(nullptr, dynamic_cast<ModeTestFourMiniGames*>(mode.get()));
		if (mode)
			EXPECT_EQ(n, (int)mode->m_gameModeName);
	}
	// The first number past the nine stops the program. The death test runs this in a child
	// process, so the test run itself goes on.
	EXPECT_DEATH(modes.CreateGameMode((GameModeDatabase::GameModeName)9), "Assertion failed: 0");
}

// ---------------------------------------------------------------- game lists

namespace
{
	// The lists need neither the database nor a device, so this fixture stands apart from
	// MiniGameFixture.
	class GameListTest : public testing::Test
	{
	protected:
		MiniGameListBase lists;
	};
}

TEST_F(GameListTest, BrainList)
{
	lists.SetGameList("Brain");
	EXPECT_EQ(5, lists.GetNumCategories());
	EXPECT_EQ(30, lists.GetNumMiniGames());
	EXPECT_EQ("Logic", lists.GetCategory(0));
	EXPECT_EQ("", lists.GetCategory(5));
	// With one argument the index runs through all categories in order, from 0 to 29 here. With
	// two, the second counts within the category, as in category 4, entry 3.
	EXPECT_EQ("PushOver", lists.GetMiniGame(0));
	EXPECT_EQ("Ninja", lists.GetMiniGame(29));
	EXPECT_EQ("CatchFly", lists.GetMiniGame(4, 3u));
	// A category is named with its list in front, as in Brain::Math. That one has six entries, so
	// 5 is the last and 6 gives an empty name.
	EXPECT_EQ("Domino", lists.GetMiniGame(std::string("Brain::Math"), 5u));
	EXPECT_EQ("", lists.GetMiniGame(std::string("Brain::Math"), 6u));
	EXPECT_EQ(4, lists.GetCategoryIdx("CatchFly"));
	EXPECT_EQ(5, lists.GetNumCategories(std::string("Brain")));
	EXPECT_EQ(0, lists.GetNumCategories(std::string("Vision")));
	// An empty path stands for the selected list, while the name of a list that is not selected
	// finds nothing.
	EXPECT_EQ(5, lists.GetNumCategories(std::string()));
	// Without the list in front, a category name finds nothing and the count is 0.
	EXPECT_EQ(0, lists.GetNumMiniGames(std::string("Logic")));
	EXPECT_EQ(0, lists.GetNumMiniGames(-1));
	EXPECT_EQ(6, lists.GetNumMiniGames(0));
	EXPECT_EQ("", lists.GetMiniGame(-1, 0u));
	// The running index is strict: 30 is one past the end and stops the program, whereas a wrong
	// category or an index past a category's end gives an empty name.
	EXPECT_DEATH(lists.GetMiniGame(30), "totalIdx >= 0 && totalIdx < ");
}

TEST_F(GameListTest, OtherListsAndCategoryQueries)
{
	struct Case
	{
		const char* list;
		const char* call;
		std::string got;
		std::string want;
	};
	lists.SetGameList("Vision");
	// The category of a minigame depends on the selected list: CatchFly is in category 4 of Brain
	// but in 1 of Vision. An index kept from before SetGameList no longer fits.
	EXPECT_EQ(1, lists.GetCategoryIdx("CatchFly"));
	// Ninja belongs to Brain and not to this list, which gives -1.
	EXPECT_EQ(-1, lists.GetCategoryIdx("Ninja"));
	EXPECT_EQ("CubeCompare", lists.GetMiniGame(3, 2u));

	lists.SetGameList("Stress");
	EXPECT_EQ(1, lists.GetNumMiniGames(2));
	EXPECT_EQ("CrazyShapes", lists.GetMiniGame(2, 0u));
	EXPECT_EQ("", lists.GetMiniGame(2, 1u));
	EXPECT_EQ("2nd", lists.GetCategory(1));

	lists.SetGameList("TrainingStress");
	ASSERT_EQ(1, lists.GetNumCategories());
	EXPECT_EQ("1st", lists.GetCategory(0));
	// This list has a single category, so the running index and the index within the category are
	// the same.
	const char* stress[] = {"StressPushOver", "BugCounter", "LogicHunter", "BallMaster", "CrazyShapes"};
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(stress[i], lists.GetMiniGame(i));
	EXPECT_EQ(0, lists.GetCategoryIdx("LogicHunter"));

	lists.SetGameList("Bonus");
	EXPECT_EQ(1, lists.GetNumCategories());
	EXPECT_EQ("CrazyDrive", lists.GetMiniGame(0));
	EXPECT_EQ("CrazyCatch", lists.GetMiniGame(1));
	EXPECT_EQ("CrazyNinja", lists.GetMiniGame(2));
	EXPECT_EQ(3, lists.GetNumMiniGames(0));
}

TEST_F(GameListTest, SelectingTwiceGivesTheSameAnswersAndUnknownListsStop)
{
	lists.SetGameList("Brain");
	std::vector<std::string> first;
	for (int i = 0; i < 30; ++i)
		first.push_back(lists.GetMiniGame(i));
	const int firstId = lists.mGameListRecMap.at("PushOver").mID;
	// Selecting the list again builds it anew. The names must come out in the same order and not
	// be added a second time.
	lists.SetGameList("Brain");
	for (int i = 0; i < 30; ++i)
		EXPECT_EQ(first[i], lists.GetMiniGame(i));
	// The records get new, higher ids with each selection, so an id must not be kept across
	// SetGameList.
	EXPECT_GT(lists.mGameListRecMap.at("PushOver").mID, firstId);
	// An unknown list name is a programming error that stops the program; it does not leave an
	// empty list behind.
	EXPECT_DEATH(lists.SetGameList("Memory"), "Assertion failed");
}
