/*
 * Builds two small level files in memory and writes such bytes to disk, reporting a failure by
 * false and an error text.
 */
#include "MiniGame/MiniGameLevelWriters.h"

#include <cstdio>

namespace MiniGameLevelWriters
{

std::vector<unsigned char> AscendingFile(const std::vector<unsigned char>& levels)
{
	std::vector<unsigned char> bytes(9, 0);
	// Missing levels become 0 and entries past the 30th are dropped, so the size stays 39.
	for (int i = 0; i < 30; ++i)
		bytes.push_back(i < (int)levels.size() ? levels[i] : 0);
	return bytes;
}

std::vector<unsigned char> NinjaFile(const std::vector<NinjaLevel>& levels)
{
	std::vector<unsigned char> bytes;
	for (const NinjaLevel& l : levels)
	{
		bytes.push_back((unsigned char)(signed char)l.perWave);
		bytes.push_back((unsigned char)(signed char)l.timeUnits);
		bytes.push_back((unsigned char)(signed char)l.waves);
	}
	return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		error = "cannot create " + path;
		return false;
	}
	const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// The close comes first so that it also happens after a short write.
	if (std::fclose(f) != 0 || !ok)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}

}
