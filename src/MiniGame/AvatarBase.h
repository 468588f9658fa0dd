// The data files of the bus minigames: the list of passenger looks
// ("custom_avatars.xml", one "Avatar" element per look) and the difficulty rows
// ("bus_difficulty.xml": "BusDiffData" with "timeFactor", one "Lvl" per row).
#ifndef CORTEX_MINIGAME_AVATARBASE_H
#define CORTEX_MINIGAME_AVATARBASE_H

#include "LibAvatar/CActorContestant.h"

#include <cstdint>
#include <vector>

class AvatarBase
{
public:
	//! Appends one look per "Avatar" element, in file order: a random look (of a random
	//! sex) overwritten by the element's eleven attributes (an absent one reads 0), each
	//! brought into the look tables of the look's sex. False (with a log line) when the
	//! file cannot be opened; the list is then unchanged.
	bool Load(const char* path);

	int GetSize() const { return (int)m_looks.size(); }
	const CContestantSettings& Get(int i) const { return m_looks[i]; }
	CContestantSettings& Get(int i) { return m_looks[i]; }

	//! Brings every look value into the tables of the look's sex (sex itself into 0..1).
	static void ClampToTables(CContestantSettings& look);

	std::vector<CContestantSettings> m_looks;
};

//! One difficulty row: the 1-based levels minLvl..maxLvl, the passengers on the bus and
//! the travel time (seconds per 900 pixels) from minLvlTime at minLvl to maxLvlTime at
//! maxLvl.
struct BusDiffData
{
	std::uint16_t minLvl;
	std::uint16_t maxLvl;
	std::uint16_t num;
	float minLvlTime;
	float maxLvlTime;

	//! The travel time at level (1-based); a row of one level takes minLvlTime.
	float TimeAt(int level) const;
};

class BusDiffLevels
{
public:
	//! Keeps "timeFactor" of the last "BusDiffData" element and appends one row per
	//! "Lvl" element. False (with a log line) when the file cannot be opened.
	bool Load(const char* path);
	//! The last row covering level (1-based); -1 when none does.
	int GetDiffDataIdx(int level) const;

	std::int16_t timeFactor = 0;
	std::vector<BusDiffData> m_levels;
};

#endif
