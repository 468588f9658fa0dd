/*
 * Moves through an engine read file and builds typed values from its bytes. The typed reads all go
 * through ReadLE, which makes them independent of the machine's byte order and lets a closed
 * stream read as 0.
 */
#include "Common/ScriptStream.h"

#include "irrlicht.h"

#include <cstring>

ScriptStream::~ScriptStream()
{
	Close();
}

void ScriptStream::Close()
{
	if (m_pFile)
		m_pFile->drop();
	m_pFile = nullptr;
}

long ScriptStream::Size() const
{
	// Needs an open stream; Seek and IsEof test m_pFile first.
	return m_pFile->getSize();
}

void ScriptStream::Seek(int offset, int origin)
{
	if (!m_pFile)
		return;
	long target;
	switch (origin)
	{
	case 0: target = offset; break;
	case 1: target = m_pFile->getPos() + offset; break;
	case 2: target = Size() + offset; break;
	default: return;
	}
	if (target < 0)
		return;
	m_pFile->seek(target, false);
}

int ScriptStream::Tell() const
{
	return m_pFile ? int(m_pFile->getPos()) : -1;
}

bool ScriptStream::IsEof() const
{
	return m_pFile && m_pFile->getPos() != Size();
}

unsigned int ScriptStream::ReadLE(unsigned int n)
{
	if (!m_pFile)
		return 0;
	// Zeroed first, so a short read leaves 0 in the missing high bytes; n is at most 4. The bytes
	// 34 12 (hex) give 0x1234.
	unsigned char b[4] = { 0, 0, 0, 0 };
	m_pFile->read(b, n);
	return unsigned(b[0]) | (unsigned(b[1]) << 8) | (unsigned(b[2]) << 16) | (unsigned(b[3]) << 24);
}

signed char ScriptStream::ReadS8() { return (signed char)ReadLE(1); }
unsigned char ScriptStream::ReadU8() { return (unsigned char)ReadLE(1); }
short ScriptStream::ReadS16() { return (short)ReadLE(2); }
unsigned short ScriptStream::ReadU16() { return (unsigned short)ReadLE(2); }
int ScriptStream::ReadS32() { return int(ReadLE(4)); }
unsigned int ScriptStream::ReadU32() { return ReadLE(4); }

float ScriptStream::ReadF32()
{
	const unsigned int bits = ReadLE(4);
	float f;
	std::memcpy(&f, &bits, sizeof(f));
	return f;
}
