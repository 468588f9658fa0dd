// The online client's byte streams: the abstract stream, the file stream over a C
// library file in the client's data folder, and the memory stream through which sprites,
// fonts, images and string tables get their bytes by name.
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETSTREAM_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETSTREAM_H

#include <cstdio>

namespace tavnet
{
	class CTavnetStream
	{
	public:
		virtual ~CTavnetStream() {}
		virtual int GetLength() = 0;
		virtual int GetPosition() = 0;
		virtual bool SetPosition(int position) = 0;
		virtual bool Skip(int count) = 0;
		virtual bool IsReadOnly() = 0;
		//! Reads up to count bytes; returns how many were read.
		virtual int Read(void* buffer, int count) = 0;
		virtual int ReadByte() = 0;
		virtual int ReadUByte() = 0;
		virtual int ReadShortLE() = 0;
		virtual int ReadUShortLE() = 0;
		virtual int ReadIntLE() = 0;
		virtual unsigned ReadUIntLE() = 0;
		virtual int ReadShortBE() = 0;
		virtual int ReadUShortBE() = 0;
		virtual int ReadIntBE() = 0;
		virtual unsigned ReadUIntBE() = 0;
		virtual int Write(const void* buffer, int count) = 0;
		virtual void WriteByte(int value) = 0;
		virtual void WriteShortLE(int value) = 0;
		virtual void WriteIntLE(int value) = 0;
		virtual void WriteShortBE(int value) = 0;
		virtual void WriteIntBE(int value) = 0;
		virtual void Close() = 0;
	};

	//! The typed reads and writes over Read and Write; bytes missing at the end read as 0.
	class CTavnetTypedStream : public CTavnetStream
	{
	public:
		int ReadByte() override;
		int ReadUByte() override;
		int ReadShortLE() override;
		int ReadUShortLE() override;
		int ReadIntLE() override;
		unsigned ReadUIntLE() override;
		int ReadShortBE() override;
		int ReadUShortBE() override;
		int ReadIntBE() override;
		unsigned ReadUIntBE() override;
		void WriteByte(int value) override;
		void WriteShortLE(int value) override;
		void WriteIntLE(int value) override;
		void WriteShortBE(int value) override;
		void WriteIntBE(int value) override;
	};

	//! A C library file of the client's data folder.
	class CTavnetRawFile
	{
	public:
		CTavnetRawFile() : m_file(nullptr) {}
		virtual ~CTavnetRawFile() { Close(); }
		//! Opens resource folder + "data/tavnet/" + name: "rb", or "wb" with flag bit 1 or
		//! 2, or "ab" with bit 3.
		bool Open(const char* name, int flags);
		void Close();
		int GetLength();
		std::FILE* File() { return m_file; }

	private:
		std::FILE* m_file;
	};

	class CTavnetFileStream : public CTavnetTypedStream
	{
	public:
		CTavnetFileStream() : m_flags(0) {}
		~CTavnetFileStream() override { Close(); }
		bool Open(const char* name, int flags);
		int GetLength() override { return m_file.GetLength(); }
		int GetPosition() override;
		bool SetPosition(int position) override;
		bool Skip(int count) override;
		bool IsReadOnly() override { return m_flags == 1; }
		int Read(void* buffer, int count) override;
		int Write(const void* buffer, int count) override;
		void Close() override { m_file.Close(); }

	private:
		CTavnetRawFile m_file;
		int m_flags;
	};

	class CTavnetMemoryStream : public CTavnetTypedStream
	{
	public:
		//! The named resource: from the host's open packs, else the loose file; empty
		//! when neither has it.
		explicit CTavnetMemoryStream(const char* name);
		//! A stream over a copy of the given bytes.
		CTavnetMemoryStream(const void* data, int length);
		~CTavnetMemoryStream() override { Close(); }
		CTavnetMemoryStream(const CTavnetMemoryStream&) = delete;
		CTavnetMemoryStream& operator=(const CTavnetMemoryStream&) = delete;

		int GetLength() override { return m_length; }
		int GetPosition() override { return (int)(m_cursor - m_start); }
		//! Positions outside the block are refused.
		bool SetPosition(int position) override;
		bool Skip(int count) override;
		bool IsReadOnly() override { return false; }
		//! Reads and writes stop at the block's end.
		int Read(void* buffer, int count) override;
		int Write(const void* buffer, int count) override;
		void Close() override;
		const unsigned char* Data() const { return m_start; }

	private:
		//! How many of count bytes fit between the cursor and the block's end.
		int Span(const void* buffer, int count) const;

		unsigned char* m_start;
		unsigned char* m_cursor;
		int m_length;
		bool m_owned;
	};
}

#endif
