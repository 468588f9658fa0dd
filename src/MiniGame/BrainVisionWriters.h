// Writers (and the reader) of the level files of Square ("square.bin", 100 records of 7 values),
// SnowGazer ("snowgazer.bin", 100 x 4), Hohiha ("hohiha.bin", 100 x 10) and CubeCompare
// ("cubecompare.bin", one record of 32 + 32 x rows bytes per template): big-endian
// 16-bit values. The demo data generator and the tests make these files with them.
#ifndef CORTEX_MINIGAME_BRAINVISIONWRITERS_H
#define CORTEX_MINIGAME_BRAINVISIONWRITERS_H

#include <cstddef>
#include <vector>

struct CubeCompareLevelData;

namespace BrainVisionWriters
{
	//! The counterpart of BigEndianShorts: count values from the start of bytes, each
	//! taken as T (int sign-extends, unsigned short keeps the 16 bits). bytes must hold them.
	template <class T>
	void ReadShorts(const std::vector<unsigned char>& bytes, T* out, size_t count)
	{
		for (size_t i = 0; i < count; ++i)
			out[i] = (T)(short)(bytes[2 * i] << 8 | bytes[2 * i + 1]);
	}

	//! Each value as a big-endian 16-bit word, in order.
	std::vector<unsigned char> BigEndianShorts(const std::vector<int>& values);
	//! The templates in order; each record's code is z × 100 + y × 10 + x.
	std::vector<unsigned char> CubeCompareFile(const std::vector<CubeCompareLevelData>& records);
}

#endif
