/*
 * Gives the online code thin wrappers over the C text and memory calls, plus field extraction,
 * numbered file handles and a clock. The three parse functions and the string form rest on one
 * field finder, so they agree on where a field starts and ends and differ in how they hand it
 * over. The file functions share one process-wide table of open streams: a handle from the open
 * call stays good until it is closed, and reads or writes through an unknown handle return 0. The
 * debug calls discard their arguments.
 */
#include "Online/Common/QuorbixAPI.h"
#include "CDataFileCheck.h"

#include "Game/TavnetUtil.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavnet
{
	namespace
	{
		const int kFileSlots = 8;
		// A handle is the index here plus one, which leaves 0 free to mean failure. A null entry
		// is a free slot.
		std::FILE* g_files[kFileSlots] = {};

		std::FILE* Slot(int file)
		{
			return file >= 1 && file <= kFileSlots ? g_files[file - 1] : nullptr;
		}

		//! Start and length of field n of text split at sep; false when missing.
		bool FindField(const char* text, int n, char sep, const char*& start, size_t& length)
		{
			// Skips n separators, then measures up to the next one or the text's end. With
			// "f|12|i" and n = 1 the start is offset 2 and the length 2. In "a|b|" field 2 is
			// found with length 0, while field 3 is missing.
			if (!text || n < 0)
				return false;
			const char* p = text;
			for (int i = 0; i < n; ++i)
			{
				p = std::strchr(p, sep);
				if (!p)
					return false;
				++p;
			}
			const char* end = std::strchr(p, sep);
			start = p;
			length = end ? (size_t)(end - p) : std::strlen(p);
			return true;
		}
	}

	void* QB_API_MEMSET(void* dst, int value, size_t n) { return std::memset(dst, value, n); }
	void* QB_API_MEMCPY(void* dst, const void* src, size_t n) { return std::memcpy(dst, src, n); }
	size_t QB_API_STRLEN(const char* s) { return std::strlen(s); }
	int QB_API_STRCMP(const char* a, const char* b) { return std::strcmp(a, b); }
	int QB_API_STRNCMP(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n); }
	char* QB_API_STRCPY(char* dst, const char* src) { return std::strcpy(dst, src); }
	char* QB_API_STRNCPY(char* dst, const char* src, size_t n) { return std::strncpy(dst, src, n); }
	char* QB_API_STRCAT(char* dst, const char* src) { return std::strcat(dst, src); }
	double QB_API_ATOF(const char* s) { return s ? std::atof(s) : 0.0; }

	int QB_API_STRICMP(const char* a, const char* b, int length)
	{
		if (!a || !b)
			return -1;
		return length < 0 ? strcasecmp(a, b) : strncasecmp(a, b, (size_t)length);
	}

	const char* QB_API_STRCHR(const char* s, char c, int first)
	{
		if (!s)
			return nullptr;
		return first == 1 ? std::strchr(s, c) : std::strrchr(s, c);
	}

	int QB_API_ATOI(const char* s)
	{
		return s ? std::atoi(s) : 0;
	}

	char* QB_API_STRNEW(const char* s)
	{
		if (!s)
			return nullptr;
		const size_t n = std::strlen(s);
		char* copy = new char[n + 1];
		std::memcpy(copy, s, n + 1);
		return copy;
	}

	char* QB_API_STRTRIM(char* s)
	{
		if (!s)
			return s;
		size_t skip = 0;
		while (s[skip] == ' ' || s[skip] == '\t')
			++skip;
		// The ranges overlap, so memmove is needed; the + 1 takes the terminator along.
		if (skip)
			std::memmove(s, s + skip, std::strlen(s + skip) + 1);
		return s;
	}

	void QB_API_STRSET(char* s, int value)
	{
		if (s)
			std::memset(s, value, std::strlen(s));
	}

	int QB_API_PARSE_DATA(const char* text, char* out, size_t outSize, int n, char sep)
	{
		// Emptied before the search, so a caller that ignores the result still reads a terminated
		// text.
		if (out && outSize)
			out[0] = 0;
		const char* start = nullptr;
		size_t length = 0;
		if (!FindField(text, n, sep, start, length) || length == 0)
			return -1;
		if (out && outSize)
		{
			// Leaves room for the terminator: "12345" into an outSize of 4 gives "123". The return
			// value does not tell that the field was cut.
			const size_t copy = length < outSize - 1 ? length : outSize - 1;
			std::memcpy(out, start, copy);
			out[copy] = 0;
		}
		return (int)(start - text);
	}

	bool getValue(const char* text, char* out, size_t outSize, int n, char sep)
	{
		return QB_API_PARSE_DATA(text, out, outSize, n, sep) >= 0;
	}

	char* QB_API_PARSE_DATA_NEW(const char* text, int n, char sep)
	{
		const char* start = nullptr;
		size_t length = 0;
		if (!FindField(text, n, sep, start, length) || length == 0)
			return nullptr;
		char* copy = new char[length + 1];
		std::memcpy(copy, start, length);
		copy[length] = 0;
		return copy;
	}

	std::string QB_API_FIELD(const char* text, int n, char sep)
	{
		const char* start = nullptr;
		size_t length = 0;
		// Unlike the parse functions above, this does not tell an empty field from a missing one.
		if (!FindField(text, n, sep, start, length))
			return std::string();
		return std::string(start, length);
	}

	int QB_API_FILE_OPEN(const char* name, const char* mode)
	{
		if (!name || !mode)
			return 0;
		// The lowest free slot is taken, so a closed handle's number is soon given out again. A
		// failed open leaves the slot null and therefore free.
		for (int i = 0; i < kFileSlots; ++i)
			if (!g_files[i])
			{
				// Read only: a FIFO in the file's place is refused rather than waited on.
				g_files[i] = mode[0] == 'r' && !std::strchr(mode, '+') ? irr::io::openDataFile(name) : std::fopen(name, mode);
				return g_files[i] ? i + 1 : 0;
			}
		return 0;
	}

	void QB_API_FILE_CLOSE(int file)
	{
		if (std::FILE* f = Slot(file))
		{
			std::fclose(f);
			// Clearing the slot frees it for the next open and turns a second close of the same
			// handle into a no-op.
			g_files[file - 1] = nullptr;
		}
	}

	int QB_API_FILE_READ(void* buffer, int size, int count, int file)
	{
		std::FILE* f = Slot(file);
		if (!f || !buffer || size <= 0 || count <= 0)
			return 0;
		// Counts whole items of the given size, not bytes.
		return (int)std::fread(buffer, (size_t)size, (size_t)count, f);
	}

	int QB_API_FILE_WRITE(const void* buffer, int size, int count, int file)
	{
		std::FILE* f = Slot(file);
		if (!f || !buffer || size <= 0 || count <= 0)
			return 0;
		return (int)std::fwrite(buffer, (size_t)size, (size_t)count, f);
	}

	int QB_API_FILE_GET_LENGTH(int file)
	{
		std::FILE* f = Slot(file);
		if (!f || std::fseek(f, 0, SEEK_END) != 0)
			return 0;
		const long length = std::ftell(f);
		std::fseek(f, 0, SEEK_SET);
		return length < 0 ? 0 : (int)length;
	}

	int QB_API_GET_TIME()
	{
		return TVNGetMSTime();
	}

	void QB_DEBUG_OUT(const char*, ...)
	{
	}

	void QB_DEBUG_FINALIZE()
	{
	}
}
