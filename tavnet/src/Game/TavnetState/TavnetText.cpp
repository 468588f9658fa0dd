/*
 * Converts between the text formats of the online service and values the screens can use: Base64,
 * chat lines with a colour prefix, feed elements, and records split by '|' and '^'. The Base64
 * pair works on raw new[] buffers, which Base64Text and Base64Bytes wrap in strings and free
 * again. GameIconPng cuts the picture out of a reply and decodes it through Base64Bytes. The array
 * ParseTrophyList returns can be handed to TavnetGameInfo::SetTrophies, after which the
 * destructors free the list and its icons.
 */
#include "Game/TavnetState/TavnetText.h"

#include "Game/CTavnet.h"
#include "Gles/CTavnetImage.h"
#include "Online/Common/QuorbixComponent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
	const char BASE64_STRING[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

	// A character outside the alphabet is not skipped: it takes up six zero bits and so keeps its
	// place in the text.
	int Sextet(char c)
	{
		if (c >= 'A' && c <= 'Z')
			return c - 'A';
		if (c >= 'a' && c <= 'z')
			return c - 'a' + 26;
		if (c >= '0' && c <= '9')
			return c - '0' + 52;
		if (c == '+')
			return 62;
		if (c == '/')
			return 63;
		return 0;
	}
}

void base64_decode(const char* in, int length, unsigned char*& out, int& outLength)
{
	if (!in)
	{
		out = nullptr;
		outLength = -1;
		return;
	}
	// The old output is freed here, so out must come in as null or as a new[] buffer.
	delete[] out;
	if (length <= 0)
	{
		out = new unsigned char[1]{0};
		outLength = 0;
		return;
	}
	// Padding is the run of '=' closing the text, at most two.
	int pad = 0;
	while (pad < 2 && pad < length && in[length - 1 - pad] == '=')
		++pad;
	// "TWE=" has length 4 and one pad, so 3 * 4 / 4 - 1 gives 2 bytes; without its '=' it gives 9
	// / 4 = 2 as well.
	const long total = (3L * length) / 4 - pad;
	outLength = total > 0 ? (int)total : 0;
	out = new unsigned char[outLength > 0 ? outLength : 1];
	unsigned bits = 0;
	int count = 0, n = 0;
	// The bound on n matters with surplus padding: "AB===" has room for 1 byte, yet the three
	// characters left hold 18 bits, enough for 2.
	for (int i = 0; i < length - pad && n < outLength; ++i)
	{
		bits = (bits << 6) | (unsigned)Sextet(in[i]);
		count += 6;
		if (count >= 8)
		{
			count -= 8;
			out[n++] = (unsigned char)((bits >> count) & 0xFF);
		}
	}
	while (n < outLength)
		out[n++] = 0;
}

void base64_encode(const unsigned char* in, int length, char*& out, int& outLength)
{
	if (!in)
	{
		out = nullptr;
		outLength = -1;
		return;
	}
	delete[] out;
	if (length <= 0)
	{
		out = new char[1]{0};
		outLength = 0;
		return;
	}
	// Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
	outLength = (length + 2) / 3 * 4;
	out = new char[outLength + 1];
	int o = 0;
	for (int i = 0; i < length; i += 3)
	{
		const unsigned b0 = in[i];
		const unsigned b1 = i + 1 < length ? in[i + 1] : 0;
		const unsigned b2 = i + 2 < length ? in[i + 2] : 0;
		out[o++] = BASE64_STRING[b0 >> 2];
		out[o++] = BASE64_STRING[((b0 & 3) << 4) | (b1 >> 4)];
		out[o++] = i + 1 < length ? BASE64_STRING[((b1 & 15) << 2) | (b2 >> 6)] : '=';
		out[o++] = i + 2 < length ? BASE64_STRING[b2 & 63] : '=';
	}
	out[o] = '\0';
}

std::string Base64Text(const std::string& text)
{
	char* out = nullptr;
	int n = 0;
	base64_encode((const unsigned char*)text.data(), (int)text.size(), out, n);
	std::string s = out ? std::string(out, n > 0 ? (size_t)n : 0) : std::string();
	delete[] out;
	return s;
}

std::string Base64Bytes(const char* text, int length)
{
	unsigned char* out = nullptr;
	int n = 0;
	base64_decode(text, length, out, n);
	std::string s = out && n > 0 ? std::string((const char*)out, (size_t)n) : std::string();
	delete[] out;
	return s;
}

// Both tags are matched by prefix, so "item" also finds "items". As out stays untouched on
// failure, the caller should preset it.
void getXMLContent(char* out, size_t outSize, const char* text, const char* tag)
{
	if (!out || outSize == 0 || !text || !tag)
		return;
	const size_t L = std::strlen(tag);
	if (L < 1)
		return;
	const char* open = nullptr;
	for (const char* p = std::strchr(text, '<'); p; p = std::strchr(p + 1, '<'))
		if (std::strncmp(p + 1, tag, L) == 0)
		{
			open = p + 1;
			break;
		}
	if (!open)
		return;
	// Searching from the name on skips attributes in the start tag.
	const char* start = std::strchr(open, '>');
	if (!start)
		return;
	++start;
	const char* end = nullptr;
	for (const char* p = std::strstr(start, "</"); p; p = std::strstr(p + 1, "</"))
		if (std::strncmp(p + 2, tag, L) == 0)
		{
			end = p;
			break;
		}
	if (!end)
		return;
	size_t n = (size_t)(end - start);
	if (n > outSize - 1)
		n = outSize - 1;
	std::memcpy(out, start, n);
	out[n] = '\0';
}

int getLangIndexFromServer(const char* code)
{
	if (!code)
		return 0;
	for (int i = 0; i < 6; ++i)
		if (std::strcmp(CTavnet::LANG_FOR_SERVER[i], code) == 0)
			return i;
	return 0;
}

// Arguments are inserted as plain text and not scanned again, so a '%' in a player's name does
// nothing. A conversion without an argument left vanishes, and max 0 means no cut.
std::string TVNFormat(const char* form, std::initializer_list<std::string> args, size_t max)
{
	std::string out;
	auto next = args.begin();
	for (const char* p = form ? form : ""; *p; ++p)
	{
		if (p[0] == '%' && (p[1] == 'd' || p[1] == 's'))
		{
			if (next != args.end())
				out += *next++;
			++p;
		}
		else if (p[0] == '%' && p[1] == '%')
		{
			out += '%';
			++p;
		}
		else
			out += *p;
	}
	if (max > 0 && out.size() > max - 1)
		out.resize(max - 1);
	return out;
}

std::string FormatChatLine(int colour, const char* text)
{
	char line[256];
	std::snprintf(line, sizeof(line), "%s%d%s%s", "\\", colour, "\\", text ? text : "");
	return line;
}

void ParseChatLine(const char* line, int& colour, std::string& text)
{
	// These defaults stand for each early return below: a line without a valid prefix is kept
	// whole, in colour 0. "\3\hi" gives colour 3 and "hi"; "\12\hi" gives colour 0 and "hi".
	colour = 0;
	text = line ? line : "";
	if (!line || line[0] != '\\')
		return;
	const char* second = std::strchr(line + 1, '\\');
	if (!second || second - (line + 1) > 15)
		return;
	char digits[16];
	const size_t n = (size_t)(second - (line + 1));
	std::memcpy(digits, line + 1, n);
	digits[n] = '\0';
	colour = std::atoi(digits);
	// Bubbles come in eight colours; anything else is drawn in the first.
	if (colour < 0 || colour > 7)
		colour = 0;
	text = second + 1;
}

TrophyInfo::~TrophyInfo()
{
	delete icon;
}

TavnetGameInfo::~TavnetGameInfo()
{
	delete icon;
	delete[] trophies;
}

// Takes ownership of list, which must come from new[] and must not be the list already held, since
// that one is freed first.
void TavnetGameInfo::SetTrophies(TrophyInfo* list, int count)
{
	delete[] trophies;
	trophies = list;
	trophyCount = list ? count : 0;
}

TrophyInfo* ParseTrophyList(const char* text, int length, int& count)
{
	count = 0;
	if (!text || length <= 0 || !text[0])
		return nullptr;
	size_t n = 0;
	while (n < (size_t)length && text[n])
		++n;
	const std::string all(text, n);
	std::vector<std::string> records;
	size_t start = 0;
	for (;;)
	{
		// A closing '|' yields one more, empty record, which becomes a trophy with id 0.
		const size_t bar = all.find('|', start);
		records.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
		if (bar == std::string::npos)
			break;
		start = bar + 1;
	}
	TrophyInfo* list = new TrophyInfo[records.size()];
	for (size_t j = 0; j < records.size(); ++j)
	{
		std::string f[5];
		size_t s = 0;
		// Missing fields stay empty and their numbers become 0; text after a fifth '^' is dropped.
		for (int k = 0; k < 5; ++k)
		{
			if (s > records[j].size())
				break;
			const size_t hat = records[j].find('^', s);
			f[k] = records[j].substr(s, hat == std::string::npos ? std::string::npos : hat - s);
			if (hat == std::string::npos)
				break;
			s = hat + 1;
		}
		list[j].id = std::atoi(f[0].c_str());
		list[j].name = f[1];
		list[j].description = f[2];
		list[j].points = std::atoi(f[3].c_str());
		list[j].extra = f[4];
	}
	count = (int)records.size();
	return list;
}

// The form is used as a printf format, so it must hold exactly one int conversion; the name is cut
// to 31 characters.
std::string IconName(const char* form, int id)
{
	char name[32];
	std::snprintf(name, sizeof(name), form, id);
	return name;
}

std::string GameIconPng(const std::string& reply)
{
	const std::vector<std::string> f = tavnet::QuorbixSplit(reply, '|');
	const long n = (long)reply.size() - (long)(f.size() > 3 ? f[3].size() : 0) - 5;
	if (reply.size() <= 2 || n <= 0)
		return std::string();
	// The min keeps the read inside the reply when its fourth field is short or missing.
	return Base64Bytes(reply.c_str() + 2, (int)std::min<long>(n, (long)reply.size() - 2));
}
