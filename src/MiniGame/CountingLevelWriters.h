// Writers of the level files of NumberOrder ("numberorder.bin"), Cube ("cube.bin") and
// Triangles ("trianglelevels.xml") in the layouts their loaders read. The demo data
// generator and the tests make these files with them.
#ifndef CORTEX_MINIGAME_COUNTINGLEVELWRITERS_H
#define CORTEX_MINIGAME_COUNTINGLEVELWRITERS_H

#include "MiniGame/MiniGameCube.h"
#include "MiniGame/MiniGameTriangles.h"

#include <array>
#include <string>
#include <vector>

//! "numberorder.bin" (404 bytes): per level the ball count and the speed, then a value
//! the game does not use and the speed scale (percent).
struct NumberOrderFileData
{
	std::array<int, 100> counts{};
	std::array<int, 100> speeds{};
	int unused = 0;
	int speedScale = 100;
};

namespace CountingLevelWriters
{
	std::vector<unsigned char> NumberOrderFile(const NumberOrderFileData& data);
	//! One record of 50 * (N + 1) bytes per template: size, level range, the (minLost,
	//! groupSize) pairs of its layers, then N lines of 50 bytes holding the layers side
	//! by side.
	std::vector<unsigned char> CubeFile(const std::vector<CubeLevelData>& templates);
	//! A Level element per figure: its Points, then its Triangles.
	std::string TriangleLevelsXml(const std::vector<TriangleCollection>& figures);
}

#endif
