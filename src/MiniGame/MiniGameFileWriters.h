// Writers of the data files of MathLogic and the bus minigames, in the layouts their
// loaders read: the MathLogic level table, the bus's little-endian level file, the
// passenger looks and the bus difficulty rows. The demo data generator and the tests
// make these files with them (MiniGameLevelWriters::WriteBytes writes them out).
#ifndef CORTEX_MINIGAME_MINIGAMEFILEWRITERS_H
#define CORTEX_MINIGAME_MINIGAMEFILEWRITERS_H

#include <array>
#include <string>
#include <vector>

//! One "Avatar" element; attributes left at -1 are not written.
struct AvatarLookXml
{
	int sex = -1, hair = -1, hairColor = -1, eye = -1, eyeColor = -1, glasses = -1, brow = -1, nose = -1,
		mouse = -1, beard = -1, mouseBeard = -1;
};

//! One "Lvl" element.
struct BusLevelXml
{
	int minLvl, maxLvl, num;
	float minLvlTime, maxLvlTime;
};

namespace MiniGameFileWriters
{
	//! "mathlogic_level.bin": each row 84 big-endian 16-bit values, 168 bytes.
	std::vector<unsigned char> MathLogicLevels(const std::vector<std::array<short, 84>>& rows);
	//! "minigame_trainjourney.bin": the {Num, Speed} records as little-endian 32-bit
	//! values, then the two factors times 1000 in the low 16 bits of a 32-bit value.
	std::vector<unsigned char> TrainJourneyFile(const std::vector<std::array<int, 2>>& records, float numFactor,
			float speedFactor);
	//! "custom_avatars.xml": an "Avatars" element holding one "Avatar" per look.
	std::string CustomAvatarsXml(const std::vector<AvatarLookXml>& looks);
	//! "bus_difficulty.xml": a "BusDiffData" element holding one "Lvl" per row.
	std::string BusDifficultyXml(int timeFactor, const std::vector<BusLevelXml>& rows);
}

#endif
