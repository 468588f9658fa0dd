/*
 * Keeps the minigames of one named list, each with its category, and answers lookups by index,
 * category or name. SetGameList replaces the content from the constant tables below, through
 * RegisterMiniGame, which can also extend the list later. Records are stored by name, and their
 * rising ids restore the order of registration when a lookup needs a position. Before a list is
 * set or a game registered, the counts are 0. Categories are stored in full, such as
 * "Brain::Math", while GetCategory hands out the short form "Math".
 */
#include "MiniGameListBase.h"

#include <algorithm>
#include <iterator>

namespace
{
	struct ListRow
	{
		const char* name;
		const char* category;
	};

	// Row order matters: it sets the order of the ids and so the index at which GetMiniGame finds
	// each game.
	const ListRow k_Default_BrainMap[] = {
		{"PushOver", "Brain::Logic"}, {"Cube", "Brain::Logic"}, {"Square", "Brain::Logic"},
		{"SnowGazer", "Brain::Logic"}, {"Balance", "Brain::Logic"}, {"SailorFrog", "Brain::Logic"},
		{"MathLogic", "Brain::Math"}, {"NumberOrder", "Brain::Math"}, {"NumberHunter", "Brain::Math"},
		{"CubeCompare", "Brain::Math"}, {"TroutRoute", "Brain::Math"}, {"Domino", "Brain::Math"},
		{"StressBus", "Brain::Memory"}, {"Hohiha", "Brain::Memory"}, {"BusJourney", "Brain::Memory"},
		{"Racer", "Brain::Memory"}, {"Traveling", "Brain::Memory"}, {"HocusPocus", "Brain::Memory"},
		{"AnimalCounter", "Brain::Visual"}, {"MissingAnimal", "Brain::Visual"}, {"OpenSeason", "Brain::Visual"},
		{"BallGazer", "Brain::Visual"}, {"Ascending", "Brain::Visual"}, {"CasinoChips", "Brain::Visual"},
		{"Triangles", "Brain::Focus"}, {"FinishLine", "Brain::Focus"}, {"Snowflake", "Brain::Focus"},
		{"CatchFly", "Brain::Focus"}, {"Balls", "Brain::Focus"}, {"Ninja", "Brain::Focus"},
	};

	const ListRow k_Default_StressMap[] = {
		{"StressPushOver", "Stress::1st"}, {"BugCounter", "Stress::1st"},
		{"LogicHunter", "Stress::2nd"}, {"BallMaster", "Stress::2nd"},
		{"CrazyShapes", "Stress::3rd"},
	};

	// The same five games as the Stress list, all in one category.
	const ListRow k_Training_StressMap[] = {
		{"StressPushOver", "Stress::1st"}, {"BugCounter", "Stress::1st"}, {"LogicHunter", "Stress::1st"},
		{"BallMaster", "Stress::1st"}, {"CrazyShapes", "Stress::1st"},
	};

	// A game may stand in several lists, as SnowGazer does here and in Brain, because SetGameList
	// clears the old list first.
	const ListRow k_Default_VisionMap[] = {
		{"AnimalCounter", "Vision::1st"}, {"MissingAnimal", "Vision::1st"}, {"SnowGazer", "Vision::1st"},
		{"FinishLine", "Vision::2nd"}, {"OpenSeason", "Vision::2nd"}, {"CatchFly", "Vision::2nd"},
		{"StressBus", "Vision::3rd"}, {"BusJourney", "Vision::3rd"}, {"BallGazer", "Vision::3rd"},
		{"NumberOrder", "Vision::4th"}, {"Hohiha", "Vision::4th"}, {"CubeCompare", "Vision::4th"},
	};

	const ListRow k_Default_BonusMap[] = {
		{"CrazyDrive", "Bonus::1st"}, {"CrazyCatch", "Bonus::1st"}, {"CrazyNinja", "Bonus::1st"},
	};

	// The order in these arrays is the category index the lookups use.
	const char* const k_BrainCategories[] = {"Brain::Logic", "Brain::Math", "Brain::Memory", "Brain::Visual", "Brain::Focus"};
	const char* const k_StressCategories[] = {"Stress::1st", "Stress::2nd", "Stress::3rd"};
	const char* const k_TrainingStressCategories[] = {"Stress::1st"};
	const char* const k_VisionCategories[] = {"Vision::1st", "Vision::2nd", "Vision::3rd", "Vision::4th"};
	const char* const k_BonusCategories[] = {"Bonus::1st"};

	struct ListDef
	{
		const char* name;
		const char* const* categories;
		size_t categoryCount;
		const ListRow* rows;
		size_t rowCount;
	};

// std::size takes the counts from the arrays themselves, so a row added to a table needs no other
// change; it works on arrays, not on pointers.
#define LIST_DEF(name, categories, rows) {name, categories, std::size(categories), rows, std::size(rows)}
	const ListDef k_Lists[] = {
		LIST_DEF("Brain", k_BrainCategories, k_Default_BrainMap),
		LIST_DEF("Stress", k_StressCategories, k_Default_StressMap),
		LIST_DEF("TrainingStress", k_TrainingStressCategories, k_Training_StressMap),
		LIST_DEF("Vision", k_VisionCategories, k_Default_VisionMap),
		LIST_DEF("Bonus", k_BonusCategories, k_Default_BonusMap),
	};
#undef LIST_DEF
}

// Not set back when the list changes; only the order of the ids is used here, not their values.
int GameListRecord::mNextID = 0;

GameListRecord::GameListRecord()
	: mID(mNextID++)
{
}

MiniGameListBase::MiniGameListBase() = default;

MiniGameListBase::~MiniGameListBase() = default;

void MiniGameListBase::SetGameList(std::string name)
{
	mGameListName = name;
	mCategories.clear();
	mGameListRecMap.clear();

	// The name must match an entry exactly, case included, because def is used right after the
	// search.
	const ListDef* def = nullptr;
	for (const ListDef& d : k_Lists)
		if (name == d.name)
		{
			def = &d;
			break;
		}
	NM_ASSERT(def != nullptr);

	// Categories go in before the games, so their indexes follow the category array and not the
	// first game of each.
	for (size_t i = 0; i < def->categoryCount; ++i)
		mCategories.push_back(def->categories[i]);
	const ListRow* rows = def->rows;
	const size_t count = def->rowCount;
	for (size_t i = 0; i < count; ++i)
		RegisterMiniGame(rows[i].name, rows[i].category);
}

bool MiniGameListBase::RegisterMiniGame(std::string name, std::string category)
{
	// A new category goes to the end, which leaves the existing indexes unchanged.
	if (std::find(mCategories.begin(), mCategories.end(), category) == mCategories.end())
		mCategories.push_back(category);
	auto it = mGameListRecMap.find(name);
	if (it != mGameListRecMap.end())
	{
		// A known game only changes category. It keeps its id, and so its place in the order, and
		// the old category stays even if no game is left in it.
		it->second.mCategory = category;
		return true;
	}
	// The id is drawn here, after the lookup, so registering a known name uses none up.
	GameListRecord record;
	record.mName = name;
	record.mCategory = category;
	mGameListRecMap.emplace(name, record);
	return true;
}

std::vector<GameListRecord> MiniGameListBase::SortedRecords(const std::string* category) const
{
	std::vector<GameListRecord> records;
	// A null category selects every record.
	for (const auto& entry : mGameListRecMap)
		if (!category || entry.second.mCategory == *category)
			records.push_back(entry.second);
	// The map's own order is not the order of registration. By name CrazyCatch comes before
	// CrazyDrive, yet the Bonus list must give CrazyDrive first.
	std::sort(records.begin(), records.end(),
		[](const GameListRecord& a, const GameListRecord& b) { return a.mID < b.mID; });
	return records;
}

namespace
{
	std::string ShortForm(const std::string& category)
	{
		// Searching from the end for one colon passes both: "Brain::Logic" gives "Logic". A name
		// without a colon comes back whole.
		const std::string::size_type colon = category.rfind(':');
		return colon == std::string::npos ? category : category.substr(colon + 1);
	}
}

int MiniGameListBase::GetNumCategories() const
{
	return static_cast<int>(mCategories.size());
}

int MiniGameListBase::GetNumCategories(std::string prefix) const
{
	int count = 0;
	for (const std::string& c : mCategories)
		if (c.compare(0, prefix.size(), prefix) == 0)
			++count;
	return count;
}

std::string MiniGameListBase::GetCategory(unsigned int index) const
{
	// An index past the end gives an empty string.
	if (index >= mCategories.size())
		return std::string();
	return ShortForm(mCategories[index]);
}

int MiniGameListBase::GetCategoryIdx(std::string minigame) const
{
	auto it = mGameListRecMap.find(minigame);
	if (it == mGameListRecMap.end())
		return -1;
	// Short forms are compared and the first match wins. They differ within each built-in list; if
	// "Bonus::1st" were registered into the Stress list, its games would report the index of
	// "Stress::1st".
	const std::string wanted = ShortForm(it->second.mCategory);
	for (size_t i = 0; i < mCategories.size(); ++i)
		if (GetCategory(static_cast<unsigned>(i)) == wanted)
			return static_cast<int>(i);
	return -1;
}

int MiniGameListBase::GetNumMiniGames(int category) const
{
	if (category < 0 || category >= static_cast<int>(mCategories.size()))
		return 0;
	// The stored full name is passed on, because the overload taking a string compares full names;
	// the short form from GetCategory would count 0 games in a built-in list.
	return GetNumMiniGames(mCategories[static_cast<size_t>(category)]);
}

int MiniGameListBase::GetNumMiniGames() const
{
	return static_cast<int>(mGameListRecMap.size());
}

int MiniGameListBase::GetNumMiniGames(std::string category) const
{
	int count = 0;
	for (const auto& entry : mGameListRecMap)
		if (entry.second.mCategory == category)
			++count;
	return count;
}

std::string MiniGameListBase::GetMiniGame(int totalIdx) const
{
	// Unlike the overloads by category, this one needs an index in range. It runs across all
	// categories: in the Brain list 6 is MathLogic, after the six Logic games.
	NM_ASSERT(totalIdx >= 0 && totalIdx < static_cast<int>(mGameListRecMap.size()));
	return SortedRecords(nullptr)[static_cast<size_t>(totalIdx)].mName;
}

std::string MiniGameListBase::GetMiniGame(std::string category, unsigned int n) const
{
	// n counts within the category, from 0: "Brain::Math" with 2 gives NumberHunter. Past the last
	// game, or for an unknown category, the result is empty. The records are gathered and sorted
	// anew on each call.
	const std::vector<GameListRecord> records = SortedRecords(&category);
	return n < records.size() ? records[n].mName : std::string();
}

std::string MiniGameListBase::GetMiniGame(int category, unsigned int n) const
{
	// The range is checked while category is still signed, so -1 gives an empty string instead of
	// turning into a huge index.
	if (category < 0 || category >= static_cast<int>(mCategories.size()))
		return std::string();
	return GetMiniGame(mCategories[static_cast<size_t>(category)], n);
}
