// The registry of minigames by name. Positions in name order are the minigame
// indexes of the program: player records keep per-minigame values under them.
#ifndef CORTEX_MINIGAME_MINIGAMEDATABASE_H
#define CORTEX_MINIGAME_MINIGAMEDATABASE_H

#include "Common/Singleton.h"

#include <map>
#include <string>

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

	bool RegisterMiniGame(const tagMiniGameInfo& info);

	int GetNumMiniGames() const;
	//! The name at position i in name order; empty when i is out of range.
	std::string GetMiniGame(unsigned int i) const;
	//! The position of the name in name order; -1 when it is not registered.
	int GetMiniGameIdx(const std::string& name) const;

private:
	bool m_bInitialized;
	// Byte-wise name order, as std::string compares.
	std::map<std::string, MiniGameRecord> m_records;
};

#endif
