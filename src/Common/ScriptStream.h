// Little-endian typed reads over an engine read file, shared by the two streams
// that scripts use (over a package, over a file).
#ifndef CORTEX_COMMON_SCRIPTSTREAM_H
#define CORTEX_COMMON_SCRIPTSTREAM_H

namespace irr
{
	namespace io
	{
		class IReadFile;
	}
}

class ScriptStream
{
public:
	//! Releases the engine read file; the stream is closed.
	void Close();

	//! origin 0: from the start, 1: from the current position, 2: from the end.
	//! A target before the start is refused, and so is one past the end where the
	//! read file refuses it. Closed streams and other origins do nothing.
	void Seek(int offset, int origin);
	//! The position in bytes; -1 when closed.
	int Tell() const;
	bool IsOpen() const { return m_pFile != nullptr; }
	//! True while open and data remains.
	bool IsEof() const;

	// Each read gives 0 when closed; bytes missing at the end read as 0.
	signed char ReadS8();
	unsigned char ReadU8();
	short ReadS16();
	unsigned short ReadU16();
	int ReadS32();
	unsigned int ReadU32();
	float ReadF32();

protected:
	ScriptStream() : m_pFile(nullptr) {}
	~ScriptStream();

	ScriptStream(const ScriptStream&) = delete;
	ScriptStream& operator=(const ScriptStream&) = delete;

	//! The value of up to n bytes at the position, the first one the lowest.
	unsigned int ReadLE(unsigned int n);
	long Size() const;

	irr::io::IReadFile* m_pFile;
};

#endif
