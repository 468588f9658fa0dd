// The registry of minigames by name. Positions are the minigame indexes of the
// program: player records keep per-minigame values under them. The built-in minigames
// take 0..37 in name order; names that scripts add come after them in the order they
// were registered, so a new name never moves a saved index.
#ifndef CORTEX_MINIGAME_MINIGAMEDATABASE_H
#define CORTEX_MINIGAME_MINIGAMEDATABASE_H

#include "Common/Singleton.h"

#include <map>
#include <string>
#include <vector>

//! Number of built-in minigames.
enum { MINIGAME_BUILTIN_COUNT = 38 };

//! One row of the built-in table.
struct tagMiniGameInfo
{
	const char* name;
	int nameTextId;    //!< game text of the title
	int secondTextId;  //!< game text of the tutorial instruction
	int stageId;       //!< the 3-D stage it is played in
	bool script;
	int version;
};

extern const tagMiniGameInfo k_MiniGameInfo[MINIGAME_BUILTIN_COUNT];

class MiniGameRecord
{
public:
	MiniGameRecord();

	int id;
	std::string name;
	int nameTextId;
	int secondTextId;
	int stageId;
	bool script;
	int version;

	//! Every record made takes the next number, copies for lookups included.
	static int msNextID;
};

class MiniGameDatabase : public Singleton<MiniGameDatabase>
{
public:
	MiniGameDatabase();
	virtual ~MiniGameDatabase();

	//! Registers the built-in table once; later calls do nothing. Always true.
	virtual bool Initialize();

	//! Empties the registry; a later Initialize does nothing.
	virtual void Release();

	//! A new name is added; a registered one takes the given data when the version is
	//! at least the stored one (compared unsigned). Both forms return true.
	bool RegisterMiniGame(const tagMiniGameInfo& info);
	//! The script form: keeps the second text id of a registered name; a new name
	//! gets -1 there (no tutorial text).
	bool RegisterMiniGame(std::string name, int nameTextId, int stageId, bool script, int version);

	//! Copies the record into out; false, out untouched, for an unknown name.
	bool GetMiniGameRecord(std::string name, MiniGameRecord& out) const;
	//! The name text id; -1 for an unknown name.
	int GetMiniGameTxtId(std::string name) const;

	int GetNumMiniGames() const;
	//! The name at position i in name order; empty when i is out of range.
	std::string GetMiniGame(unsigned int i) const;
	//! The position of the name in name order; -1 when it is not registered.
	int GetMiniGameIdx(const std::string& name) const;

private:
	bool m_bInitialized;
	bool IsBuiltIn(const std::string& name) const;

	// Byte-wise name order, as std::string compares.
	std::map<std::string, MiniGameRecord> m_records;
	//! Names added beyond the built-in table, in registration order.
	std::vector<std::string> m_extraNames;
};

//! The registration that scripts call as "RegisterScriptMiniGame" (name, name text id,
//! script, stage, version); the script argument is not used. Nothing without a registry.
void RegisterScriptMiniGame(const char* name, int nameTextId, const char* script, int stageId, int version);

#endif
