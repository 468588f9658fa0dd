// Byte streams of the game's own loaders: a whole file read into memory, then read
// from memory with byte, big-endian 16-bit and little-endian 32-bit reads (tuning and
// level files).
#ifndef CORTEX_UTILITY_MYSTREAM_H
#define CORTEX_UTILITY_MYSTREAM_H

class CStream
{
public:
	virtual ~CStream() {}

	//! Copies up to count bytes into out; the number copied.
	virtual unsigned long Read(void* out, unsigned long count) = 0;

	//! One byte; 0 when none is left.
	unsigned char ReadUChar();
	//! Two bytes, the first one the high byte. Bytes missing at the end read as 0.
	short ReadShortBE();
	//! Four bytes, the first one the low byte (files written on the little-endian
	//! device). Bytes missing at the end read as 0.
	int ReadIntLE();
};

class CFileStream
{
public:
	CFileStream() : mpData(nullptr), mSize(0) {}
	~CFileStream() { Clean(); }

	//! Reads the whole file through the engine's file system. False for a missing
	//! file (nothing changes), an empty one or a short read.
	bool RequestRead(const char* path);

	//! Frees the buffer.
	void Clean();

	const unsigned char* GetData() const { return mpData; }
	unsigned int GetSize() const { return mSize; }

private:
	friend class CMemoryStream;

	CFileStream(const CFileStream&) = delete;
	CFileStream& operator=(const CFileStream&) = delete;

	unsigned char* mpData;
	unsigned int mSize;
};

class CMemoryStream : public CStream
{
public:
	CMemoryStream() : mpData(nullptr), mPosition(0), mSize(0), mbOwnsData(false) {}
	~CMemoryStream() override;

	//! Takes the file stream's buffer over (it no longer frees it); position 0.
	void Attach(CFileStream& file);

	unsigned long Read(void* out, unsigned long count) override;

	//! Moves to pos; a position at or past the end is refused (0, no move). The
	//! distance moved otherwise.
	long SetPosition(unsigned long pos);

	//! origin 0: to offset from the start; 1: by offset forward; 2: offset bytes
	//! back from the end (1 is the last byte). A target at or past the end, or
	//! before the start, is refused (0); the distance moved otherwise.
	long Seek(unsigned long offset, int origin);

	unsigned long GetPosition() const { return mPosition; }
	unsigned long GetSize() const { return mSize; }

private:
	CMemoryStream(const CMemoryStream&) = delete;
	CMemoryStream& operator=(const CMemoryStream&) = delete;

	void Free();

	unsigned char* mpData;
	unsigned int mPosition;
	unsigned int mSize;
	bool mbOwnsData;
};

#endif
