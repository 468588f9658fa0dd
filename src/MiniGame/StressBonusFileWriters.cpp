/*
 * Flattens level records into one list of ints, which Shorts turns into bytes, high byte first;
 * there is no header or record count.
 */
#include "MiniGame/StressBonusFileWriters.h"

namespace StressBonusFileWriters
{
	std::vector<unsigned char> Shorts(const std::vector<int>& values)
	{
		std::vector<unsigned char> out;
		out.reserve(values.size() * 2);
		for (int v : values)
		{
			// Only the low 16 bits are kept: 300 becomes 01 2C, -2 becomes FF FE.
			const unsigned short u = (unsigned short)(short)v;
			out.push_back((unsigned char)(u >> 8));
			out.push_back((unsigned char)(u & 0xFF));
		}
		return out;
	}

	std::vector<unsigned char> CrazyNinjaFile(const std::vector<CrazyNinjaLevel>& levels)
	{
		std::vector<int> v;
		for (const CrazyNinjaLevel& l : levels)
			v.insert(v.end(), {l.interval, l.least, l.most, l.upTime});
		return Shorts(v);
	}

	std::vector<unsigned char> BallMasterFile(const std::vector<BallMasterLevel>& levels, const int sizes[5])
	{
		std::vector<int> v;
		for (const BallMasterLevel& l : levels)
			v.insert(v.end(), {l.count, l.kMin, l.kMax});
		v.insert(v.end(), sizes, sizes + 5);
		return Shorts(v);
	}

	std::vector<unsigned char> StressLogicFile(const std::vector<std::vector<int>>& records)
	{
		std::vector<int> v;
		for (const std::vector<int>& r : records)
			for (int i = 0; i < 26; ++i)
				v.push_back(i < (int)r.size() ? r[i] : 0);
		return Shorts(v);
	}
}
