// Writers of the level files of BallMaster, CrazyNinja and LogicHunter: records of
// big-endian signed 16-bit values, as the minigames read them.
#ifndef CORTEX_MINIGAME_STRESSBONUSFILEWRITERS_H
#define CORTEX_MINIGAME_STRESSBONUSFILEWRITERS_H

#include <vector>

namespace StressBonusFileWriters
{
	//! Values as big-endian signed 16-bit numbers, in order.
	std::vector<unsigned char> Shorts(const std::vector<int>& values);

	//! "crazyninja.bin": per level 0..99 the wave interval (ms), the fewest and most
	//! ninjas of a wave and the up time less 2000 ms.
	struct CrazyNinjaLevel
	{
		int interval, least, most, upTime;
	};
	std::vector<unsigned char> CrazyNinjaFile(const std::vector<CrazyNinjaLevel>& levels);

	//! "ballmaster.bin": per level 0..99 the ball count and the least and most K, then
	//! the five ball sizes times 100.
	struct BallMasterLevel
	{
		int count, kMin, kMax;
	};
	std::vector<unsigned char> BallMasterFile(const std::vector<BallMasterLevel>& levels, const int sizes[5]);

	//! "stress_logic.bin": per level 0..99 26 values: the hidden-cell weights (0..4),
	//! one unread value, the rule weights (6..11) and the rules' parameter ranges times
	//! 100 (12..25).
	std::vector<unsigned char> StressLogicFile(const std::vector<std::vector<int>>& records);
}

#endif
