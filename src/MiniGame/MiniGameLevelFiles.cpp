/*
 * Turns plain structs of ints into the byte images of the level files and saves them. Each builder
 * appends its fields in a fixed order to a new vector, and WriteLevelFile stores such a vector
 * unchanged. Values are cut to one or two bytes, so the caller must keep them in range.
 */
#include "MiniGame/MiniGameLevelFiles.h"

#include <cstdio>

namespace
{
	void PutShortBE(std::vector<std::uint8_t>& out, int v)
	{
		// High byte first: 1000 (0x03E8) gives 03 E8, and -2 gives FF FE.
		out.push_back((std::uint8_t)((v >> 8) & 0xFF));
		out.push_back((std::uint8_t)(v & 0xFF));
	}
}

std::vector<std::uint8_t> BuildBalanceFile(const BalanceFileData& data)
{
	std::vector<std::uint8_t> out;
	out.push_back((std::uint8_t)data.levels.size());
	out.push_back((std::uint8_t)data.expressions.size());
	for (const auto& level : data.levels)
	{
		out.push_back((std::uint8_t)level.size());
		for (const auto& rule : level)
		{
			out.push_back((std::uint8_t)rule.size());
			for (int e : rule)
				out.push_back((std::uint8_t)e);
		}
	}
	for (const auto& e : data.expressions)
		for (int v : e)
			out.push_back((std::uint8_t)v);
	return out;
}

std::vector<std::uint8_t> BuildHocusPocusFile(const HocusPocusFileData& data)
{
	// The sizes add up to 39 + 21 + 54 * 2 = 168 bytes.
	std::vector<std::uint8_t> out(39, 0);
	for (int b : data.bandStart)
		out.push_back((std::uint8_t)b);
	for (int w : data.patterns)
		PutShortBE(out, w);
	return out;
}

std::vector<std::uint8_t> BuildNumberHunterFile(const NumberHunterFileData& data)
{
	std::vector<std::uint8_t> out;
	for (const NumberHunterLevel& l : data.levels)
	{
		for (int v : {l.targetMin, l.targetMax, l.ballCountBase, l.riseBase, l.pulseGate})
			PutShortBE(out, v);
		for (int v : l.ballRange)
			PutShortBE(out, v);
	}
	PutShortBE(out, data.riseScale);
	PutShortBE(out, data.ballCountScale);
	return out;
}

std::vector<std::uint8_t> BuildOpenSeasonFile(const OpenSeasonFileData& data)
{
	std::vector<std::uint8_t> out;
	for (const auto& l : data.levels)
		for (int v : l)
			PutShortBE(out, v);
	for (const auto& p : data.positions)
		for (int v : p)
			PutShortBE(out, v);
	return out;
}

bool WriteLevelFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		error = "cannot create " + path;
		return false;
	}
	const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose stands first in the test so that the file is closed even after a short write; it also
	// reports buffered data that could not be flushed.
	if (std::fclose(f) != 0 || !ok)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}
