/*
 * Serves named records out of one open pack: the directory is held in memory, while record data is
 * read from the stream on demand. A caller finds an entry by name, asks its size, allocates a
 * buffer and then reads the record. Entries point into the directory, so they last only until
 * Close or the next Open. Both record methods seek first, because they share the stream's
 * position.
 */
#include "System/CTavnetResFile.h"

#include "System/CTavnetStream.h"
#include "Utility/Log.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace tavnet
{
	namespace
	{
		// zlib cannot expand data by more than about this factor.
		const std::uint64_t kMaxInflation = 1032;
	}

	CTavnetResFile::CTavnetResFile() : m_count(0), m_directory(nullptr), m_kind(0), m_stream(nullptr), m_fileLength(0),
		  m_damageReported(false)
	{
	}

	CTavnetResFile::~CTavnetResFile()
	{
		Close();
	}

	std::uint32_t CTavnetResFile::ComputeHash(const char* name)
	{
		// Unsigned arithmetic wraps, as the hash expects. "A/b" is hashed as "a\b": 97, then 97 *
		// 31 + 92 = 3099, then 3099 * 31 + 98 = 96167.
		std::uint32_t hash = 0;
		if (!name)
			return 0;
		// Names have at most 127 characters.
		for (int i = 0; i < 127 && name[i]; ++i)
		{
			char c = (char)std::tolower((unsigned char)name[i]);
			if (c == '/')
				c = '\\';
			// The cast through signed char fixes the sign whatever the platform's plain char is:
			// byte 0xE9 adds -23.
			hash = hash * 31u + (std::uint32_t)(std::int32_t)(signed char)c;
		}
		return hash;
	}

	bool CTavnetResFile::Open(const char* name)
	{
		Close();
		m_stream = new CTavnetFileStream();
		if (!m_stream->Open(name, 1))
		{
			delete m_stream;
			m_stream = nullptr;
			return false;
		}
		m_name = name;
		m_damageReported = false;
		m_fileLength = (std::uint32_t)m_stream->GetLength();
		const std::uint32_t count = (std::uint32_t)m_stream->ReadIntLE();
		m_kind = m_stream->ReadIntLE();
		// Checked in 64 bits before allocating, so a huge count can't wrap. Two records need 8 + 3
		// * 8 = 32 bytes of file.
		const std::uint64_t left = m_fileLength >= 8 ? m_fileLength - 8 : 0;
		if (m_fileLength < 8 || (std::uint64_t)count * 8 + 8 > left)
			return Refuse("its directory does not fit in it");
		m_count = (int)count;
		// The extra entry is no record; its offset ends the last one.
		m_directory = new Entry[count + 1];
		for (std::uint32_t i = 0; i <= count; ++i)
		{
			m_directory[i].hash = m_stream->ReadUIntLE();
			m_directory[i].offset = m_stream->ReadUIntLE();
		}
		return true;
	}

	bool CTavnetResFile::Refuse(const char* why)
	{
		Logging::Warn(LogCat::Online, "Refused online pack %s: %s\n", m_name.c_str(), why);
		Close();
		return false;
	}

	// Returns false so callers can return it directly; in GetRecordSize it becomes 0.
	bool CTavnetResFile::Damaged()
	{
		if (!m_damageReported)
			Logging::Warn(LogCat::Online, "Online pack %s: a record cannot be read; the client goes on without it\n",
					m_name.c_str());
		m_damageReported = true;
		return false;
	}

	void CTavnetResFile::Close()
	{
		delete[] m_directory;
		m_directory = nullptr;
		m_count = 0;
		delete m_stream;
		m_stream = nullptr;
		m_fileLength = 0;
	}

	// Binary search, which relies on ascending hashes. Only hashes are compared, never names.
	CTavnetResFile::Entry* CTavnetResFile::FindRecord(const char* name)
	{
		if (!m_directory || m_count <= 0)
			return nullptr;
		const std::uint32_t hash = ComputeHash(name);
		int low = 0, high = m_count - 1, middle = m_count / 2;
		for (;;)
		{
			const std::uint32_t h = m_directory[middle].hash;
			if (h == hash)
				return &m_directory[middle];
			if (low >= high)
				return nullptr;
			if (hash < h)
				high = middle - 1;
			else
				low = middle + 1;
			if (high < low)
				return nullptr;
			middle = (low + high) / 2;
		}
	}

	// The entry must lie in this pack's directory and before the end entry, since entry[1] is
	// read. Offsets 100 and 150 give start 100, where the length word stands, and size 46, the
	// data after it.
	bool CTavnetResFile::Bounds(const Entry* entry, std::uint32_t& start, std::uint32_t& size)
	{
		if (!m_directory || !entry || entry < m_directory || entry >= m_directory + m_count)
			return false;
		const std::uint32_t begin = entry->offset, end = entry[1].offset;
		if (end < begin || end - begin < 4 || end > m_fileLength)
			return false;
		start = begin;
		size = end - begin - 4;
		return true;
	}

	int CTavnetResFile::GetRecordSize(const void* e)
	{
		const Entry* entry = static_cast<const Entry*>(e);
		std::uint32_t start = 0, size = 0;
		if (!Bounds(entry, start, size) || !m_stream->SetPosition((int)start))
			return Damaged();
		const std::uint32_t length = m_stream->ReadUIntLE();
		// Kind 1 takes the length word as the size, capped so that a small record can't demand a
		// huge buffer: 10 packed bytes allow at most 10 * 1032 + 64 = 10384. Other kinds use the
		// size from the directory.
		if (m_kind == 1)
		{
			// The uncompressed length is refused beyond what the compressed bytes can give.
			if (length > (std::uint32_t)kMaxRecord || (std::uint64_t)length > (std::uint64_t)size * kMaxInflation + 64)
				return Damaged();
			return (int)length;
		}
		return size > (std::uint32_t)kMaxRecord ? Damaged() : (int)size;
	}

	bool CTavnetResFile::ReadRecord(const void* e, void* out, unsigned outSize)
	{
		const Entry* entry = static_cast<const Entry*>(e);
		std::uint32_t start = 0, size = 0;
		if (!out)
			return false;
		if (!Bounds(entry, start, size) || size > (std::uint32_t)kMaxRecord || !m_stream->SetPosition((int)start))
			return Damaged();
		switch (m_kind)
		{
		case 0:
			if (outSize < size)
				return false;
			m_stream->Skip(4);
			return m_stream->Read(out, (int)size) == (int)size || Damaged();
		case 1:
		{
			m_stream->ReadUIntLE();
			std::vector<unsigned char> packed(size);
			if (size && m_stream->Read(packed.data(), (int)size) != (int)size)
				return Damaged();
			// The caller's buffer is the destination's limit.
			uLongf capacity = outSize;
			// An output larger than the buffer makes uncompress fail, so it too counts as damaged.
			return uncompress(static_cast<Bytef*>(out), &capacity, packed.data(), size) == Z_OK || Damaged();
		}
		// The data goes to a scratch buffer and out is left untouched, though the result is true.
		case 2:
		{
			if (outSize < size)
				return false;
			m_stream->Skip(4);
			std::vector<unsigned char> scratch(size);
			if (size)
				m_stream->Read(scratch.data(), (int)size);
			return true;
		}
		default:
			return Damaged();
		}
	}
}
