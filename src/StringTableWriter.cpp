/*
 * Collects texts as length-prefixed entries in one byte buffer and puts the count in front when
 * the file is requested. AddText encodes and then goes through AddEntryBytes, which skips the text
 * checks. A refused entry leaves the buffer and the count unchanged.
 */
#include "StringTableWriter.h"

#include "Lang.h"

#include <cstdio>

bool StringTableWriter::EncodeUTF8(const std::wstring& text, std::string& out, std::string* error)
{
	out.clear();
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		const unsigned long c = static_cast<unsigned long>(text[i]);
		if (c == 0)
		{
			if (error)
				*error = "character " + std::to_string(i) + " is zero, which would end the text";
			return false;
		}
		// Where wchar_t has 16 bits, characters above U+FFFF arrive as surrogate pairs, so the
		// second test catches them.
		if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
		{
			if (error)
				*error = "character " + std::to_string(i) + " needs more than three bytes of UTF-8";
			return false;
		}
		if (c < 0x80)
			out += static_cast<char>(c);
		else if (c < 0x800)
		{
			// Two bytes: U+00E9 becomes C3 A9.
			out += static_cast<char>(0xC0 | (c >> 6));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
		else
		{
			// Three bytes: U+20AC becomes E2 82 AC.
			out += static_cast<char>(0xE0 | (c >> 12));
			out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (c & 0x3F));
		}
	}
	// The limit is on encoded bytes, not characters. On failure out may already hold text, so
	// callers must go by the result.
	if (out.size() > std::size_t(LangMgr::k_MaxTextBytes))
	{
		if (error)
			*error = "the text takes " + std::to_string(out.size()) + " bytes of UTF-8, at most "
				+ std::to_string(LangMgr::k_MaxTextBytes) + " fit";
		return false;
	}
	return true;
}

bool StringTableWriter::AddText(const std::wstring& text)
{
	std::string utf8;
	std::string why;
	if (!EncodeUTF8(text, utf8, &why))
	{
		// mCount is the zero-based index this text would have had.
		mError = "text " + std::to_string(mCount) + ": " + why;
		return false;
	}
	return AddEntryBytes(utf8.data(), utf8.size());
}

bool StringTableWriter::AddEntryBytes(const void* bytes, std::size_t length)
{
	if (length > 32767)
	{
		mError = "text " + std::to_string(mCount) + ": " + std::to_string(length)
			+ " bytes do not fit a length field";
		return false;
	}
	// Low byte first: a length of 300 is stored as 2C 01.
	mEntries.push_back(static_cast<unsigned char>(length & 0xFF));
	mEntries.push_back(static_cast<unsigned char>(length >> 8));
	const unsigned char* p = static_cast<const unsigned char*>(bytes);
	mEntries.insert(mEntries.end(), p, p + length);
	++mCount;
	return true;
}

std::vector<unsigned char> StringTableWriter::GetBytes() const
{
	std::vector<unsigned char> file;
	file.reserve(4 + mEntries.size());
	// Built from the current count at each call, so more texts can be added afterwards; an empty
	// table gives four zero bytes.
	const unsigned int count = static_cast<unsigned int>(mCount);
	for (int shift = 0; shift < 32; shift += 8)
		file.push_back(static_cast<unsigned char>((count >> shift) & 0xFF));
	file.insert(file.end(), mEntries.begin(), mEntries.end());
	return file;
}

bool StringTableWriter::Write(const std::string& path)
{
	const std::vector<unsigned char> file = GetBytes();
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		mError = path + ": cannot be created";
		return false;
	}
	// The file is closed whether or not the write succeeded, and both results must be good.
	const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
	const bool closed = std::fclose(f) == 0;
	if (!written || !closed)
	{
		mError = path + ": could not be written";
		return false;
	}
	return true;
}
