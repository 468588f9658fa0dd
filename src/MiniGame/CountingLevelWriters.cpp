/*
 * Builds level files in memory and returns them for the caller to store. The two binary writers
 * size a zeroed buffer first and then place big-endian words at computed offsets, so unwritten
 * bytes stay 0. The triangle writer appends XML text instead.
 */
#include "MiniGame/CountingLevelWriters.h"

#include <cmath>
#include <cstdio>

namespace CountingLevelWriters
{

namespace
{
	// Overwrites two bytes in place, so out must already reach at + 1.
	void Put(std::vector<unsigned char>& out, size_t at, int v)
	{
		out[at] = (unsigned char)((v >> 8) & 0xFF);
		out[at + 1] = (unsigned char)(v & 0xFF);
	}
}

std::vector<unsigned char> NumberOrderFile(const NumberOrderFileData& data)
{
	std::vector<unsigned char> out(404, 0);
	for (int L = 0; L < 100; ++L)
	{
		// Four bytes per level, with L counted from 0: the speed for L = 1 lies at byte 6.
		Put(out, 4 * L, data.counts[L]);
		Put(out, 4 * L + 2, data.speeds[L]);
	}
	Put(out, 400, data.unused);
	Put(out, 402, data.speedScale);
	return out;
}

std::vector<unsigned char> CubeFile(const std::vector<CubeLevelData>& templates)
{
	std::vector<unsigned char> out;
	for (const CubeLevelData& t : templates)
	{
		const int n = t.cubeSize;
		// Offsets count from here, because records of different sizes follow one another.
		const size_t start = out.size();
		out.resize(start + (size_t)CubeLevelDataSet::k_RECORD_UNIT * (n + 1), 0);
		Put(out, start, n);
		Put(out, start + 2, t.minLevel);
		Put(out, start + 4, t.maxLevel);
		for (int z = 0; z < n; ++z)
		{
			Put(out, start + 6 + 4 * z, t.minLost[z]);
			Put(out, start + 8 + 4 * z, t.groupSize[z]);
		}
		// Each 50-byte line holds row y of all layers, 2 * n * n bytes, which fits up to n = 5.
		// For n 4, z 1, y 2, x 3 the offset is 50 + 100 + 8 + 6 = 164.
		for (int z = 0; z < n; ++z)
			for (int y = 0; y < n; ++y)
				for (int x = 0; x < n; ++x)
					Put(out, start + 50 + 50 * y + 2 * n * z + 2 * x, t.cells[z][y][x]);
	}
	return out;
}

std::string TriangleLevelsXml(const std::vector<TriangleCollection>& figures)
{
	std::string s = "<?xml version=\"1.0\"?>\n<TriangleLevels>\n";
	char line[128];
	for (const TriangleCollection& f : figures)
	{
		s += " <Level>\n  <Points>\n";
		for (const irr::core::vector2df& p : f.m_points)
		{
			// Coordinates are written as whole numbers, with halves rounded away from zero: 12.5
			// becomes 13.
			std::snprintf(line, sizeof line, "   <Point x=\"%d\" y=\"%d\"/>\n", (int)std::lround(p.X), (int)std::lround(p.Y));
			s += line;
		}
		s += "  </Points>\n  <Triangles>\n";
		for (const Triangle& t : f.m_triangles)
		{
			std::snprintf(line, sizeof line, "   <Triangle vertex0=\"%d\" vertex1=\"%d\" vertex2=\"%d\"/>\n", t.vertex0,
					t.vertex1, t.vertex2);
			s += line;
		}
		s += "  </Triangles>\n </Level>\n";
	}
	return s + "</TriangleLevels>\n";
}

}
