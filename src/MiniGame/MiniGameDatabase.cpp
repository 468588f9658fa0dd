/*
 * Keeps the minigame records in a map sorted by name and converts between a name, its record and
 * its index. Initialize feeds the built-in table through RegisterMiniGame, whose second form
 * serves later additions, and RegisterScriptMiniGame is the checked entry for scripts. IsBuiltIn
 * decides by the table which names count by their sorted place and which go into m_extraNames.
 * GetMiniGame and GetMiniGameIdx walk these two groups in the same order, so each undoes the
 * other.
 */
#include "MiniGame/MiniGameDatabase.h"

#include "MiniGame/MiniGameScriptShell.h"
#include "Utility/Log.h"

#include <cstdio>

#include <iterator>

// The order of the rows has no effect on the indexes, since the map sorts by name: PushOver stands
// first here, yet AnimalCounter gets index 0. Adding or renaming a row can shift the indexes of
// other names.
const tagMiniGameInfo k_MiniGameInfo[MINIGAME_BUILTIN_COUNT] = {
	{"PushOver", 113, 290, 12, false, 1},
	{"Cube", 134, 291, 12, false, 1},
	{"Square", 114, 292, 14, false, 1},
	{"SnowGazer", 137, 314, 7, false, 1},
	{"Balance", 112, 289, 12, false, 1},
	{"SailorFrog", 115, 293, 16, false, 1},
	{"MathLogic", 118, 296, 17, false, 1},
	{"NumberOrder", 135, 297, 6, false, 1},
	{"NumberHunter", 117, 295, 11, false, 1},
	{"CubeCompare", 138, 315, 12, false, 1},
	{"TroutRoute", 116, 294, 8, false, 1},
	{"Domino", 119, 298, 8, false, 1},
	{"StressBus", 139, 316, 9, false, 1},
	{"Hohiha", 123, 303, 10, false, 1},
	{"Racer", 122, 301, 9, false, 1},
	{"BusJourney", 132, 302, 9, false, 1},
	{"Traveling", 120, 299, 13, false, 1},
	{"HocusPocus", 121, 300, 13, false, 1},
	{"AnimalCounter", 126, 305, 5, false, 1},
	{"MissingAnimal", 127, 306, 5, false, 1},
	{"OpenSeason", 136, 307, 2, false, 1},
	{"BallGazer", 140, 317, 15, false, 1},
	{"Ascending", 124, 304, 19, false, 1},
	{"CasinoChips", 125, 308, 19, false, 1},
	{"Triangles", 131, 313, 15, false, 1},
	{"FinishLine", 141, 318, 9, false, 1},
	{"Snowflake", 130, 310, 7, false, 1},
	{"CatchFly", 133, 312, 3, false, 1},
	{"Balls", 128, 309, 6, false, 1},
	{"Ninja", 129, 311, 18, false, 1},
	{"StressPushOver", 145, 322, 12, false, 1},
	{"BugCounter", 143, 320, 11, false, 1},
	{"LogicHunter", 146, 323, 17, false, 1},
	{"BallMaster", 142, 319, 15, false, 1},
	{"CrazyShapes", 144, 321, 12, false, 1},
	{"CrazyNinja", 147, 324, 18, false, 1},
	{"CrazyCatch", 148, 325, 3, false, 1},
	{"CrazyDrive", 149, 326, 9, false, 1},
};

int MiniGameRecord::msNextID = 0;

// The number is taken in this constructor; copying a record, as the map insertion does, carries
// the old number along.
MiniGameRecord::MiniGameRecord()
	: id(msNextID++), nameTextId(0), secondTextId(0), stageId(0), script(false), version(0)
{
}

MiniGameDatabase::MiniGameDatabase()
	: m_bInitialized(false)
{
}

MiniGameDatabase::~MiniGameDatabase()
{
	m_records.clear();
	m_extraNames.clear();
}

void MiniGameDatabase::Release()
{
	m_records.clear();
	m_extraNames.clear();
}

bool MiniGameDatabase::IsBuiltIn(const std::string& name) const
{
	for (const tagMiniGameInfo& info : k_MiniGameInfo)
		if (name == info.name)
			return true;
	return false;
}

bool MiniGameDatabase::Initialize()
{
	if (!m_bInitialized)
	{
		for (const tagMiniGameInfo& info : k_MiniGameInfo)
			RegisterMiniGame(info);
		m_bInitialized = true;
	}
	return true;
}

bool MiniGameDatabase::RegisterMiniGame(const tagMiniGameInfo& info)
{
	// A known name goes on to the update below unless the given version is older. The comparison
	// is unsigned, so a version of -1 ranks above every positive one, and then only another -1 can
	// replace it.
	auto it = m_records.find(info.name);
	if (it == m_records.end())
	{
		MiniGameRecord record;
		record.name = info.name;
		it = m_records.emplace(record.name, record).first;
		if (!IsBuiltIn(record.name))
			m_extraNames.push_back(record.name);
	}
	else if (static_cast<unsigned>(info.version) < static_cast<unsigned>(it->second.version))
		return true;
	MiniGameRecord& record = it->second;
	record.nameTextId = info.nameTextId;
	record.secondTextId = info.secondTextId;
	record.stageId = info.stageId;
	record.script = info.script;
	record.version = info.version;
	return true;
}

bool MiniGameDatabase::RegisterMiniGame(std::string name, int nameTextId, int stageId, bool script, int version)
{
	auto it = m_records.find(name);
	if (it == m_records.end())
	{
		MiniGameRecord record;
		record.name = name;
		// Set just for a new name: when a script takes over a built-in one, the tutorial text
		// stays.
		record.secondTextId = -1;
		it = m_records.emplace(name, record).first;
		if (!IsBuiltIn(name))
			m_extraNames.push_back(name);
	}
	else if (static_cast<unsigned>(version) < static_cast<unsigned>(it->second.version))
		return true;
	MiniGameRecord& record = it->second;
	record.nameTextId = nameTextId;
	record.stageId = stageId;
	record.script = script;
	record.version = version;
	return true;
}

bool MiniGameDatabase::GetMiniGameRecord(std::string name, MiniGameRecord& out) const
{
	auto it = m_records.find(name);
	if (it == m_records.end())
		return false;
	// The copy is a record of its own and takes a new number, as every record does.
	MiniGameRecord copy;
	// Saved first, because the assignment below overwrites the id along with the other fields.
	const int id = copy.id;
	copy = it->second;
	copy.id = id;
	out = copy;
	return true;
}

int MiniGameDatabase::GetMiniGameTxtId(std::string name) const
{
	auto it = m_records.find(name);
	return it == m_records.end() ? -1 : it->second.nameTextId;
}

int MiniGameDatabase::GetNumMiniGames() const
{
	return static_cast<int>(m_records.size());
}

std::string MiniGameDatabase::GetMiniGame(unsigned int i) const
{
	if (i >= m_records.size())
		return std::string();
	unsigned int pos = 0;
	for (const auto& entry : m_records)
	{
		if (!IsBuiltIn(entry.first))
			continue;
		if (pos == i)
			return entry.first;
		++pos;
	}
	// The loop has passed the built-in names without reaching i, so pos is at most i and the
	// subtraction cannot wrap. With all 38 registered, i = 39 gives extra = 1, the second name
	// added.
	const unsigned int extra = i - pos;
	return extra < m_extraNames.size() ? m_extraNames[extra] : std::string();
}

int MiniGameDatabase::GetMiniGameIdx(const std::string& name) const
{
	if (m_records.find(name) == m_records.end())
		return -1;
	int idx = 0;
	for (const auto& entry : m_records)
	{
		if (!IsBuiltIn(entry.first))
			continue;
		if (entry.first == name)
			return idx;
		++idx;
	}
	// idx carries on from the count of built-in names, so the first extra name gets 38 once the
	// whole table is registered.
	for (const std::string& extra : m_extraNames)
	{
		if (extra == name)
			return idx;
		++idx;
	}
	return -1;
}

void RegisterScriptMiniGame(const char* name, int nameTextId, const char*, int stageId, int version)
{
	if (!MiniGameDatabase::msSingleton || !name)
		return;
	// The name becomes a script's file name and a Lua path.
	if (!MiniGameScriptShell::IsValidScriptName(name))
	{
		Logging::Warn(LogCat::MiniGame, "RegisterScriptMiniGame: \"%s\" refused: a script minigame's name holds only letters, digits and underscores\n", name);
		return;
	}
	// A script can replace the data of a built-in minigame, whose table version is 1, by passing
	// version 1 or more; the index of that name stays as it was.
	MiniGameDatabase::msSingleton->RegisterMiniGame(name, nameTextId, stageId, true, version);
}
