// Writers of the small binary level files of Ascending ("minigame.bin": nine bytes the
// game skips, then one difficulty byte per step of 3.3 levels) and Ninja ("ninja.bin":
// three signed bytes per level). The demo data generator and the tests use them.
#ifndef CORTEX_MINIGAME_MINIGAMELEVELWRITERS_H
#define CORTEX_MINIGAME_MINIGAMELEVELWRITERS_H

#include <string>
#include <vector>

//! One Ninja level: ninjas per wave, display time per ninja in 33 ms units, waves.
struct NinjaLevel
{
	int perWave, timeUnits, waves;
};

namespace MiniGameLevelWriters
{
	//! 39 bytes: nine zero bytes, then the 30 level bytes (high nibble the smallest
	//! count, low nibble the small steps, 0..3).
	std::vector<unsigned char> AscendingFile(const std::vector<unsigned char>& levels);
	//! Three bytes per record, in order.
	std::vector<unsigned char> NinjaFile(const std::vector<NinjaLevel>& levels);
	bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);
}

#endif
