// Writes small zip archives (stored entries, no compression) for archive fixtures.
#ifndef CORTEX_TESTS_ZIP_WRITER_H
#define CORTEX_TESTS_ZIP_WRITER_H

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class ZipWriter
{
public:
	void Add(const std::string& name, const std::string& bytes) { mEntries.emplace_back(name, bytes); }

	bool Write(const std::string& path) const
	{
		std::string out, central;
		for (const auto& e : mEntries)
		{
			const uint32_t crc = crc32(0L, reinterpret_cast<const Bytef*>(e.second.data()), uInt(e.second.size()));
			const uint32_t offset = uint32_t(out.size());
			// Local header.
			U32(out, 0x04034b50);
			U16(out, 10);  // version needed
			U16(out, 0);   // flags
			U16(out, 0);   // stored
			U16(out, 0);   // time
			U16(out, 0x21);  // date 1980-01-01
			U32(out, crc);
			U32(out, uint32_t(e.second.size()));
			U32(out, uint32_t(e.second.size()));
			U16(out, uint16_t(e.first.size()));
			U16(out, 0);
			out += e.first;
			out += e.second;
			// Central directory entry.
			U32(central, 0x02014b50);
			U16(central, 20);
			U16(central, 10);
			U16(central, 0);
			U16(central, 0);
			U16(central, 0);
			U16(central, 0x21);
			U32(central, crc);
			U32(central, uint32_t(e.second.size()));
			U32(central, uint32_t(e.second.size()));
			U16(central, uint16_t(e.first.size()));
			U16(central, 0);
			U16(central, 0);
			U16(central, 0);
			U16(central, 0);
			U32(central, 0);
			U32(central, offset);
			central += e.first;
		}
		const uint32_t centralOffset = uint32_t(out.size());
		out += central;
		U32(out, 0x06054b50);
		U16(out, 0);
		U16(out, 0);
		U16(out, uint16_t(mEntries.size()));
		U16(out, uint16_t(mEntries.size()));
		U32(out, uint32_t(central.size()));
		U32(out, centralOffset);
		U16(out, 0);
		std::ofstream file(path, std::ios::binary);
		file << out;
		return bool(file);
	}

private:
	static void U16(std::string& s, uint16_t v)
	{
		s += char(v & 0xFF);
		s += char(v >> 8);
	}
	static void U32(std::string& s, uint32_t v)
	{
		U16(s, uint16_t(v & 0xFFFF));
		U16(s, uint16_t(v >> 16));
	}

	std::vector<std::pair<std::string, std::string>> mEntries;
};

#endif
