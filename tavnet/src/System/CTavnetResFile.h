// A pack of the online client: named records found by the hash of their names, each
// stored or zlib-compressed.
//
//   u32 record count N, u32 kind (0 stored, 1 compressed, 2 read and dropped)
//   (N + 1) x (u32 name hash, u32 offset)   ascending hashes; entry N ends the last record
//   records: u32 length (uncompressed for kind 1), then the data up to the next offset
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETRESFILE_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETRESFILE_H

#include <cstdint>
#include <string>

namespace tavnet
{
	class CTavnetFileStream;

	class CTavnetResFile
	{
	public:
		//! A record's uncompressed size is refused above this.
		static constexpr int kMaxRecord = 32 << 20;

		struct Entry
		{
			std::uint32_t hash;
			std::uint32_t offset;
		};

		CTavnetResFile();
		virtual ~CTavnetResFile();
		CTavnetResFile(const CTavnetResFile&) = delete;
		CTavnetResFile& operator=(const CTavnetResFile&) = delete;

		//! Opens the pack name of the client's data folder; false (closed, no records) when
		//! it is missing, or refused with a line naming it when its directory does not fit
		//! in it.
		bool Open(const char* name);
		void Close();
		//! The record of that name, or null.
		Entry* FindRecord(const char* name);
		//! The size of buffer a record needs; 0 for a damaged one (the first damaged record
		//! of the pack, here or in ReadRecord, is reported with the pack's name).
		int GetRecordSize(const void* entry);
		//! Reads a record into out (outSize bytes); false, out unchanged or partly written,
		//! when the record is damaged or does not fit.
		bool ReadRecord(const void* entry, void* out, unsigned outSize);
		//! The name's hash: lower case, '/' as '\', hash * 31 + signed byte.
		static std::uint32_t ComputeHash(const char* name);

		int GetCount() const { return m_count; }
		int GetKind() const { return m_kind; }

	private:
		//! Start and length of a record's data (after its length word); false when the
		//! directory puts it outside the file.
		bool Bounds(const Entry* entry, std::uint32_t& start, std::uint32_t& size);
		//! Closes the pack and reports why it was refused; false.
		bool Refuse(const char* why);
		//! Reports the first damaged record of the pack; false.
		bool Damaged();

		int m_count;
		Entry* m_directory;
		int m_kind;
		CTavnetFileStream* m_stream;
		std::uint32_t m_fileLength;
		std::string m_name;
		bool m_damageReported;
	};
}

#endif
