/*
 * Serialises level values as big-endian 16-bit words. CubeCompareFile builds each record as one
 * 16-word header and one 16-word line per row, and passes both through BigEndianShorts.
 */
#include "MiniGame/BrainVisionWriters.h"

#include "MiniGame/MiniGameCubeCompare.h"

namespace BrainVisionWriters
{

std::vector<unsigned char> BigEndianShorts(const std::vector<int>& values)
{
	std::vector<unsigned char> out;
	out.reserve(values.size() * 2);
	for (int v : values)
	{
		// Only the low 16 bits are kept: -2 becomes FF FE.
		out.push_back((unsigned char)((v >> 8) & 0xFF));
		out.push_back((unsigned char)(v & 0xFF));
	}
	return out;
}

std::vector<unsigned char> CubeCompareFile(const std::vector<CubeCompareLevelData>& records)
{
	std::vector<unsigned char> out;
	for (const CubeCompareLevelData& d : records)
	{
		std::vector<int> head(16, 0);
		// Sizes z 2, y 3, x 4 give 234; x and y must stay below 10 to remain separate digits.
		head[0] = d.z * 100 + d.y * 10 + d.x;
		head[1] = d.minLevel;
		head[2] = d.maxLevel;
		head[3] = d.diffMin;
		head[4] = d.diffMax;
		for (int k = 0; k < d.z && k < 4; ++k)
		{
			head[5 + 2 * k] = d.minRemoved[k];
			head[6 + 2 * k] = d.marked[k];
		}
		const std::vector<unsigned char> h = BigEndianShorts(head);
		out.insert(out.end(), h.begin(), h.end());
		for (int j = 0; j < d.y; ++j)
		{
			// Layers lie side by side, so z * x must not exceed 16. With x 4, column 2 of layer 1
			// is word 6.
			std::vector<int> row(16, 0);
			for (int k = 0; k < d.z; ++k)
				for (int i = 0; i < d.x; ++i)
					row[k * d.x + i] = d.marks[k][j][i];
			const std::vector<unsigned char> r = BigEndianShorts(row);
			out.insert(out.end(), r.begin(), r.end());
		}
	}
	return out;
}

}
