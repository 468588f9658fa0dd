/*
 * Loads a whole file into a heap buffer, then serves reads from that buffer in memory. A loader
 * fills a CFileStream with RequestRead and hands it to CMemoryStream::Attach, after which the
 * memory stream alone frees the buffer. The multi-byte reads go through the virtual Read, so each
 * moves the position by the bytes it really got.
 */
#include "Utility/MyStream.h"

#include "Common/Assert.h"
#include "Root.h"

#include "irrlicht.h"

#include <cstring>

unsigned char CStream::ReadUChar()
{
	unsigned char b = 0;
	Read(&b, 1);
	return b;
}

short CStream::ReadShortBE()
{
	unsigned char b[2] = { 0, 0 };
	Read(b, 2);
	return short((unsigned(b[0]) << 8) | b[1]);
}

int CStream::ReadIntLE()
{
	unsigned char b[4] = { 0, 0, 0, 0 };
	Read(b, 4);
	// Each byte is widened to unsigned first: shifted as a signed int, a top byte of 0x80 or more
	// would overflow.
	return int(unsigned(b[0]) | (unsigned(b[1]) << 8) | (unsigned(b[2]) << 16) | (unsigned(b[3]) << 24));
}

bool CFileStream::RequestRead(const char* path)
{
	irr::io::IReadFile* file = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(path);
	if (!file)
		return false;

	const long size = file->getSize();
	Clean();
	mSize = size > 0 ? unsigned(size) : 0u;
	// Rounded up to whole words; the spare bytes stay 0.
	const unsigned int capacity = ((mSize + 3u) & ~3u) + (mSize ? 0u : 4u);
	// A file of 5 bytes gets 8, and an empty one gets 4, so mpData is not null even then.
	mpData = new unsigned char[capacity];
	std::memset(mpData, 0, capacity);

	const irr::s32 got = mSize ? file->read(mpData, mSize) : 0;
	file->drop();
	return got > 0 && unsigned(got) == mSize;
}

void CFileStream::Clean()
{
	delete[] mpData;
	mpData = nullptr;
	mSize = 0;
}

CMemoryStream::~CMemoryStream()
{
	Free();
}

void CMemoryStream::Free()
{
	if (mbOwnsData)
		delete[] mpData;
	mpData = nullptr;
	mbOwnsData = false;
}

void CMemoryStream::Attach(CFileStream& file)
{
	// A stream attached twice must not leak what it held before.
	Free();
	mpData = file.mpData;
	mSize = file.mSize;
	mPosition = 0;
	mbOwnsData = true;
	file.mpData = nullptr;
	file.mSize = 0;
}

unsigned long CMemoryStream::Read(void* out, unsigned long count)
{
	NM_ASSERT(out);
	NM_ASSERT(mpData);
	const unsigned long left = mPosition < mSize ? mSize - mPosition : 0;
	const unsigned long n = count < left ? count : left;
	std::memcpy(out, mpData + mPosition, n);
	mPosition += unsigned(n);
	return n;
}

long CMemoryStream::SetPosition(unsigned long pos)
{
	NM_ASSERT(mpData);
	// A result of 0 also comes back when pos is already the current position.
	if (pos >= mSize)
		return 0;
	const long moved = long(pos) - long(mPosition);
	mPosition = unsigned(pos);
	return moved;
}

long CMemoryStream::Seek(unsigned long offset, int origin)
{
	NM_ASSERT(mpData);
	switch (origin)
	{
	case 0:
		if (mSize == 0)
			return 0;
		// The rewind comes before the range check, so a refused offset leaves the stream at its
		// start.
		mPosition = 0;
		if (offset >= mSize)
			return 0;
		mPosition = unsigned(offset);
		return long(offset);
	case 1:
		return SetPosition(mPosition + offset);
	case 2:
		if (offset == 0 || offset > mSize)
			return 0;
		return SetPosition(mSize - offset);
	default:
		return 0;
	}
}
