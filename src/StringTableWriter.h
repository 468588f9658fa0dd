// Builds string-table files in the format LangMgr reads: a little-endian 32-bit text
// count, then per text a little-endian 16-bit byte length and that many bytes of
// UTF-8 without a terminator.
#ifndef CORTEX_STRINGTABLEWRITER_H
#define CORTEX_STRINGTABLEWRITER_H

#include <cstddef>
#include <string>
#include <vector>

class StringTableWriter
{
public:
	//! Appends a text, encoded in UTF-8. Refused (false, nothing appended, the reason
	//! in GetError) when the reader could not give it back: a zero character inside,
	//! a character above U+FFFF or a surrogate, or more than 1022 bytes of UTF-8.
	bool AddText(const std::wstring& text);

	//! Appends an entry of exactly these bytes, whatever they hold; the length field
	//! says how many. For data that must not be read back as it was written.
	//! Refused beyond 32767 bytes, the most a length field can say.
	bool AddEntryBytes(const void* bytes, std::size_t length);

	int GetCount() const { return mCount; }

	//! The whole file: the count of texts added, then their entries.
	std::vector<unsigned char> GetBytes() const;

	//! Writes the file, replacing one that exists; false with the reason in GetError.
	bool Write(const std::string& path);

	const std::string& GetError() const { return mError; }

	//! UTF-8 of a text as AddText stores it; false when the text cannot be stored.
	static bool EncodeUTF8(const std::wstring& text, std::string& out, std::string* error = nullptr);

private:
	std::vector<unsigned char> mEntries;
	int mCount = 0;
	std::string mError;
};

#endif
