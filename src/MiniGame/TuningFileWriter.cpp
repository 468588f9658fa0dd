/*
 * Holds a table of tuning values and writes it as big-endian bytes in index order. Values not set
 * stay 0, so the file has its full size.
 */
#include "MiniGame/TuningFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

TuningFileWriter::TuningFileWriter()
{
	for (short& v : m_values)
		v = 0;
}

bool TuningFileWriter::Set(int i, short value)
{
	if (i < 0 || i >= k_ValueCount)
		return false;
	m_values[i] = value;
	return true;
}

std::vector<unsigned char> TuningFileWriter::GetBytes() const
{
	std::vector<unsigned char> bytes;
	bytes.reserve(k_FileSize);
	for (short v : m_values)
	{
		const unsigned short u = (unsigned short)v;
		// The high byte goes first: -2 is written as FF FE.
		bytes.push_back((unsigned char)(u >> 8));
		bytes.push_back((unsigned char)(u & 0xFF));
	}
	return bytes;
}

bool TuningFileWriter::Write(const std::string& path)
{
	const std::vector<unsigned char> bytes = GetBytes();
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		m_error = "cannot create " + path + ": " + std::strerror(errno);
		return false;
	}
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// Buffered bytes may reach the disk only at the close, so its result counts too; the file is
	// closed even after a short write.
	if (std::fclose(f) != 0 || !ok)
	{
		m_error = "cannot write " + path;
		return false;
	}
	return true;
}

std::string TuningFileWriter::PathOf(const std::string& miniGameName)
{
	std::string lower = miniGameName;
	// "PushOver" gives data/minigames/pushover/pushover_cfg.bin.
	for (char& c : lower)
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	return "data/minigames/" + lower + "/" + lower + "_cfg.bin";
}
