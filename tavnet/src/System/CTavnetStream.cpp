/*
 * Reads and writes the client's data as typed values over files and memory blocks. The typed
 * methods put values together byte by byte on top of Read and Write, so the machine's byte order
 * doesn't matter. A memory stream made from a name loads the whole resource at once, from the held
 * packs first and from a loose file when no pack has it. Failures show as zeros, short counts or
 * empty streams, not as exceptions.
 */
#include "System/CTavnetStream.h"
#include "CDataFileCheck.h"

#include "Game/CTavnet.h"
#include "Game/TavnetUtil.h"
#include "System/CTavnetResFile.h"
#include "System/CTavnetResourceManager.h"

#include <cstring>
#include <string>

namespace tavnet
{
	namespace
	{
		// No resource of the client comes near this; larger loose files are not read.
		const int kMaxLooseFile = 32 << 20;
	}

	// The value starts at 0, so a read past the end gives 0, the same as a stored zero. Byte 0xFF
	// gives -1 here and 255 from ReadUByte.
	int CTavnetTypedStream::ReadByte()
	{
		signed char b = 0;
		Read(&b, 1);
		return b;
	}

	int CTavnetTypedStream::ReadUByte()
	{
		unsigned char b = 0;
		Read(&b, 1);
		return b;
	}

	int CTavnetTypedStream::ReadShortLE()
	{
		unsigned char b[2] = {0, 0};
		Read(b, 2);
		// The cast to short restores the sign: bytes FE FF make 0xFFFE, which becomes -2.
		return (short)(b[0] | (b[1] << 8));
	}

	int CTavnetTypedStream::ReadUShortLE()
	{
		unsigned char b[2] = {0, 0};
		Read(b, 2);
		return b[0] | (b[1] << 8);
	}

	int CTavnetTypedStream::ReadIntLE()
	{
		return (int)ReadUIntLE();
	}

	unsigned CTavnetTypedStream::ReadUIntLE()
	{
		unsigned char b[4] = {0, 0, 0, 0};
		Read(b, 4);
		// The top byte is made unsigned before the shift, since 0x80 and above would reach an
		// int's sign bit.
		return b[0] | (b[1] << 8) | (b[2] << 16) | ((unsigned)b[3] << 24);
	}

	// The first byte is the high one: 01 02 reads as 258 here and as 513 in ReadShortLE.
	int CTavnetTypedStream::ReadShortBE()
	{
		unsigned char b[2] = {0, 0};
		Read(b, 2);
		return (short)((b[0] << 8) | b[1]);
	}

	int CTavnetTypedStream::ReadUShortBE()
	{
		unsigned char b[2] = {0, 0};
		Read(b, 2);
		return (b[0] << 8) | b[1];
	}

	int CTavnetTypedStream::ReadIntBE()
	{
		return (int)ReadUIntBE();
	}

	unsigned CTavnetTypedStream::ReadUIntBE()
	{
		unsigned char b[4] = {0, 0, 0, 0};
		Read(b, 4);
		return ((unsigned)b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
	}

	void CTavnetTypedStream::WriteByte(int value)
	{
		const unsigned char b = (unsigned char)value;
		Write(&b, 1);
	}

	// Only the low 16 bits are kept, so one writer serves both signs: -2 is written as FE FF,
	// which reads back as -2 or, unsigned, 65534.
	void CTavnetTypedStream::WriteShortLE(int value)
	{
		const unsigned char b[2] = {(unsigned char)value, (unsigned char)(value >> 8)};
		Write(b, 2);
	}

	void CTavnetTypedStream::WriteIntLE(int value)
	{
		const unsigned char b[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
			(unsigned char)(value >> 24)};
		Write(b, 4);
	}

	void CTavnetTypedStream::WriteShortBE(int value)
	{
		const unsigned char b[2] = {(unsigned char)(value >> 8), (unsigned char)value};
		Write(b, 2);
	}

	void CTavnetTypedStream::WriteIntBE(int value)
	{
		const unsigned char b[4] = {(unsigned char)(value >> 24), (unsigned char)(value >> 16), (unsigned char)(value >> 8),
			(unsigned char)value};
		Write(b, 4);
	}

	bool CTavnetRawFile::Open(const char* name, int flags)
	{
		Close();
		if (!name)
			return false;
		const std::string path = g_tvnResourcePath + "data/tavnet/" + name;
		// The write bits (2 and 4) are tested before append (8), so a mix of them truncates the
		// file. Other flags, such as the 1 that packs are opened with, mean reading.
		const char* mode = (flags & 6) ? "wb" : (flags & 8) ? "ab" : "rb";
		m_file = mode[0] == 'r' ? irr::io::openDataFile(path.c_str()) : std::fopen(path.c_str(), mode);
		return m_file != nullptr;
	}

	void CTavnetRawFile::Close()
	{
		if (m_file)
			std::fclose(m_file);
		m_file = nullptr;
	}

	// Measures by seeking to the end, then puts the position back so that a read in progress isn't
	// disturbed. A length that doesn't fit an int counts as 0.
	int CTavnetRawFile::GetLength()
	{
		if (!m_file)
			return 0;
		const long at = std::ftell(m_file);
		if (std::fseek(m_file, 0, SEEK_END) != 0)
			return 0;
		const long length = std::ftell(m_file);
		std::fseek(m_file, at < 0 ? 0 : at, SEEK_SET);
		return length < 0 || length > 0x7FFFFFFF ? 0 : (int)length;
	}

	bool CTavnetFileStream::Open(const char* name, int flags)
	{
		m_flags = flags;
		return m_file.Open(name, flags);
	}

	int CTavnetFileStream::GetPosition()
	{
		return m_file.File() ? (int)std::ftell(m_file.File()) : 0;
	}

	bool CTavnetFileStream::SetPosition(int position)
	{
		return m_file.File() && std::fseek(m_file.File(), position, SEEK_SET) == 0;
	}

	bool CTavnetFileStream::Skip(int count)
	{
		return m_file.File() && std::fseek(m_file.File(), count, SEEK_CUR) == 0;
	}

	int CTavnetFileStream::Read(void* buffer, int count)
	{
		if (!m_file.File() || !buffer || count <= 0)
			return 0;
		return (int)std::fread(buffer, 1, (size_t)count, m_file.File());
	}

	int CTavnetFileStream::Write(const void* buffer, int count)
	{
		if (!m_file.File() || !buffer || count <= 0)
			return 0;
		return (int)std::fwrite(buffer, 1, (size_t)count, m_file.File());
	}

	CTavnetMemoryStream::CTavnetMemoryStream(const char* name)
		: m_start(nullptr), m_cursor(nullptr), m_length(0), m_owned(true)
	{
		CTavnetResourceManager* manager = g_pTavnetInstance ? g_pTavnetInstance->GetResourceManager() : nullptr;
		if (manager && name)
		{
			void* entry = nullptr;
			CTavnetResFile* pack = nullptr;
			int size = 0;
			manager->FindRecord(name, &entry, &pack, size);
			// A record found in a pack settles the matter: even if it is empty or damaged, the
			// loose file isn't tried and the stream stays empty.
			if (entry && pack)
			{
				if (size > 0)
				{
					m_start = new unsigned char[size];
					m_length = size;
					if (!pack->ReadRecord(entry, m_start, (unsigned)size))
					{
						// A damaged record reads as nothing.
						delete[] m_start;
						m_start = nullptr;
						m_length = 0;
					}
				}
				m_cursor = m_start;
				return;
			}
		}
		CTavnetFileStream file;
		if (name && file.Open(name, 1))
		{
			const int length = file.GetLength();
			if (length > 0 && length <= kMaxLooseFile)
			{
				m_start = new unsigned char[length];
				// The length is what was really read, so a short read never exposes unfilled
				// bytes.
				m_length = file.Read(m_start, length);
			}
			file.Close();
		}
		m_cursor = m_start;
	}

	// Takes its own copy, so the caller may release data afterwards.
	CTavnetMemoryStream::CTavnetMemoryStream(const void* data, int length)
		: m_start(nullptr), m_cursor(nullptr), m_length(0), m_owned(true)
	{
		if (data && length > 0)
		{
			m_start = new unsigned char[length];
			std::memcpy(m_start, data, (size_t)length);
			m_length = length;
		}
		m_cursor = m_start;
	}

	bool CTavnetMemoryStream::SetPosition(int position)
	{
		// The position just past the last byte is allowed; reads there return 0. A refused
		// position leaves the cursor where it was.
		if (position < 0 || position > m_length)
			return false;
		m_cursor = m_start + position;
		return true;
	}

	bool CTavnetMemoryStream::Skip(int count)
	{
		return SetPosition(GetPosition() + count);
	}

	// Clips a request to the bytes left: with 10 bytes and the cursor at 8, asking for 4 gives 2.
	// Write uses it too, so it overwrites the block but never grows it.
	int CTavnetMemoryStream::Span(const void* buffer, int count) const
	{
		if (!buffer || count <= 0 || !m_start)
			return 0;
		const int left = m_length - (int)(m_cursor - m_start);
		return count < left ? count : left;
	}

	int CTavnetMemoryStream::Read(void* buffer, int count)
	{
		const int n = Span(buffer, count);
		if (n > 0)
		{
			std::memcpy(buffer, m_cursor, (size_t)n);
			m_cursor += n;
		}
		return n > 0 ? n : 0;
	}

	int CTavnetMemoryStream::Write(const void* buffer, int count)
	{
		const int n = Span(buffer, count);
		if (n > 0)
		{
			std::memcpy(m_cursor, buffer, (size_t)n);
			m_cursor += n;
		}
		return n > 0 ? n : 0;
	}

	void CTavnetMemoryStream::Close()
	{
		if (m_owned)
			delete[] m_start;
		// Clearing the pointers makes a second Close harmless and lets later reads return 0
		// through Span.
		m_start = m_cursor = nullptr;
		m_length = 0;
	}
}
