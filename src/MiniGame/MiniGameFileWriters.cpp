/*
 * Builds each data file in memory, as bytes or as XML text, and returns it without touching the
 * disk. The binary writers shift bytes out one by one, so their output does not depend on the
 * host's byte order; MathLogic is big-endian, the bus file little-endian.
 */
#include "MiniGame/MiniGameFileWriters.h"

#include <cstdio>

namespace
{
	// Low byte first: 0x01020304 becomes 04 03 02 01.
	void PutIntLE(std::vector<unsigned char>& out, unsigned v)
	{
		for (int i = 0; i < 4; ++i)
			out.push_back((unsigned char)((v >> (8 * i)) & 0xFF));
	}
}

namespace MiniGameFileWriters
{

std::vector<unsigned char> MathLogicLevels(const std::vector<std::array<short, 84>>& rows)
{
	std::vector<unsigned char> out;
	for (const auto& row : rows)
		for (short v : row)
		{
			// High byte first. Going through unsigned short keeps the bit pattern of negatives: -2
			// gives FF FE.
			out.push_back((unsigned char)(((unsigned short)v >> 8) & 0xFF));
			out.push_back((unsigned char)(v & 0xFF));
		}
	return out;
}

std::vector<unsigned char> TrainJourneyFile(const std::vector<std::array<int, 2>>& records, float numFactor,
		float speedFactor)
{
	std::vector<unsigned char> out;
	for (const auto& r : records)
	{
		PutIntLE(out, (unsigned)r[0]);
		PutIntLE(out, (unsigned)r[1]);
	}
	// Adding 0.5 rounds to the nearest thousandth: 1.25 gives 1250. The mask leaves room for
	// factors up to 65.535.
	PutIntLE(out, (unsigned)(numFactor * 1000.0f + 0.5f) & 0xFFFF);
	PutIntLE(out, (unsigned)(speedFactor * 1000.0f + 0.5f) & 0xFFFF);
	return out;
}

std::string CustomAvatarsXml(const std::vector<AvatarLookXml>& looks)
{
	std::string s = "<?xml version=\"1.0\"?>\n<Avatars>\n";
	for (const AvatarLookXml& l : looks)
	{
		s += "  <Avatar";
		const std::pair<const char*, int> attrs[] = {{"sex", l.sex}, {"hair", l.hair}, {"hairColor", l.hairColor},
			{"eye", l.eye}, {"eyeColor", l.eyeColor}, {"glasses", l.glasses}, {"brow", l.brow}, {"nose", l.nose},
			{"mouse", l.mouse}, {"beard", l.beard}, {"mouse_beard", l.mouseBeard}};
		// Only -1 means unset; 0 is a real value and is written.
		for (const auto& a : attrs)
			if (a.second != -1)
				s += std::string(" ") + a.first + "=\"" + std::to_string(a.second) + "\"";
		s += " />\n";
	}
	return s + "</Avatars>\n";
}

std::string BusDifficultyXml(int timeFactor, const std::vector<BusLevelXml>& rows)
{
	std::string s = "<?xml version=\"1.0\"?>\n<BusDiffData timeFactor=\"" + std::to_string(timeFactor) + "\">\n";
	char buf[160];
	for (const BusLevelXml& r : rows)
	{
		std::snprintf(buf, sizeof buf,
				"  <Lvl minLvl=\"%d\" maxLvl=\"%d\" num=\"%d\" minLvlTime=\"%.3f\" maxLvlTime=\"%.3f\" />\n", r.minLvl,
				r.maxLvl, r.num, r.minLvlTime, r.maxLvlTime);
		s += buf;
	}
	return s + "</BusDiffData>\n";
}

}
