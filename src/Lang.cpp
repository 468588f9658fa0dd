#include "Lang.h"

#include "Common/Assert.h"
#include "Common/Config.h"
#include "Root.h"

#include "irrlicht.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

const char LangMgr::k_LangCodes[k_LangNum * 2 + 1] = "enfrspdeitjp";
const int LangMgr::k_TextCount[k_TextContentNum] = { 497, 1129, 133 };
const char* const LangMgr::k_TextFileName[k_TextContentNum] = { "gamestring", "coachstring", "creditsstring" };

int LangMgr::s_idLang = -1;
unsigned char LangMgr::s_pIsStringLoaded[k_TextContentNum][k_LangNum];
LangMgr::StringResource LangMgr::s_pResource[k_TextContentNum][k_LangNum];

// Texts are 32-bit characters, as the string tables decode them.
static_assert(sizeof(wchar_t) == 4, "wide characters must be 32-bit");

namespace
{
	const wchar_t kEmptyText[] = L"";

	// One text decodes into this many wide characters of scratch.
	const int kScratchChars = 1024;

	void LogError(const std::string& text)
	{
		irr::ILogger* logger = Root::GetSingleton().m_pDevice->getLogger();
		if (logger)
			logger->log(text.c_str(), irr::ELL_ERROR);
	}

	// The file as it lies in memory, read without ever stepping past its end.
	struct TableBytes
	{
		const unsigned char* data;
		std::size_t size;

		bool ReadI32(std::size_t pos, int32_t& out) const
		{
			if (pos > size || size - pos < 4)
				return false;
			const uint32_t v = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16
				| uint32_t(data[pos + 3]) << 24;
			out = static_cast<int32_t>(v);
			return true;
		}

		bool ReadI16(std::size_t pos, int16_t& out) const
		{
			if (pos > size || size - pos < 2)
				return false;
			out = static_cast<int16_t>(uint16_t(data[pos]) | uint16_t(data[pos + 1]) << 8);
			return true;
		}
	};

	// Walks the texts of a table, checking each entry against the file before it is
	// decoded. Returns an empty text when the table is sound, else what is wrong.
	template <typename Visit>
	std::string ForEachText(const TableBytes& file, int count, Visit visit)
	{
		std::size_t pos = 4;
		for (int i = 0; i < count; ++i)
		{
			int16_t length = 0;
			if (!file.ReadI16(pos, length))
				return "text " + std::to_string(i) + " is missing: the file ends early";
			if (length < 0)
				return "text " + std::to_string(i) + " has a negative length (" + std::to_string(length) + ")";
			if (length > LangMgr::k_MaxTextBytes)
				return "text " + std::to_string(i) + " is " + std::to_string(length) + " bytes long, at most "
					+ std::to_string(LangMgr::k_MaxTextBytes) + " are allowed";
			pos += 2;
			if (file.size - pos < std::size_t(length))
				return "text " + std::to_string(i) + " runs past the end of the file";
			visit(i, file.data + pos, std::size_t(length));
			pos += std::size_t(length);
		}
		return std::string();
	}
}

void LangMgr::FreeStringRes(int content, int lang)
{
	if (!s_pIsStringLoaded[content][lang])
		return;
	StringResource& res = s_pResource[content][lang];
	delete[] res.pBuffer;
	delete[] res.pOffsets;
	res.pBuffer = nullptr;
	res.pOffsets = nullptr;
	res.nCount = 0;
	s_pIsStringLoaded[content][lang] = 0;
}

void LangMgr::SetLangId(MULTILANG id)
{
	NM_ASSERT(id >= 0 && id < k_LangNum);
	if (s_idLang >= 0)
	{
		for (int content = 0; content < k_TextContentNum; ++content)
			FreeStringRes(content, s_idLang);
	}
	s_idLang = id;
}

bool LangMgr::LoadStringRes(const char* path, TextContent content, int expectCount)
{
	NM_ASSERT(content >= 0 && content < k_TextContentNum);
	NM_ASSERT(s_idLang >= 0 && s_idLang < k_LangNum);
	NM_ASSERT(expectCount >= 0);

	const std::string where = std::string("String table ") + path + ": ";

	irr::io::IReadFile* file = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(path);
	if (!file)
	{
		LogError(where + "cannot be opened");
		return false;
	}
	const long fileSize = file->getSize();
	std::vector<unsigned char> bytes;
	bool read = fileSize >= 0 && fileSize <= INT_MAX;
	if (read)
	{
		bytes.resize(std::size_t(fileSize));
		read = fileSize == 0 || file->read(bytes.data(), irr::u32(fileSize)) == irr::s32(fileSize);
	}
	SAFE_DROP(file);
	if (!read)
	{
		LogError(where + "cannot be read");
		return false;
	}

	const TableBytes table = { bytes.data(), bytes.size() };
	int32_t stringCount = 0;
	if (!table.ReadI32(0, stringCount))
	{
		LogError(where + "too short to hold its text count");
		return false;
	}
	if (stringCount != expectCount)
	{
		LogError(where + "holds " + std::to_string(stringCount) + " texts, " + std::to_string(expectCount)
			+ " expected");
		return false;
	}

	// First pass: check every entry and find where each text will start.
	wchar_t scratch[kScratchChars];
	std::vector<int> offsets(std::size_t(stringCount), 0);
	int total = 0;
	const std::string problem = ForEachText(table, stringCount,
		[&](int i, const unsigned char* text, std::size_t length) {
			const int nUnicodeLen = UTF8ToUnicode(text, length, scratch, kScratchChars);
			NM_ASSERT(nUnicodeLen < kScratchChars);
			offsets[std::size_t(i)] = total;
			total += nUnicodeLen;
		});
	if (!problem.empty())
	{
		LogError(where + problem);
		return false;
	}

	// Second pass: the texts into their places.
	wchar_t* buffer = new wchar_t[std::size_t(total > 0 ? total : 1)];
	ForEachText(table, stringCount, [&](int i, const unsigned char* text, std::size_t length) {
		const int nUnicodeLen = UTF8ToUnicode(text, length, scratch, kScratchChars);
		std::memcpy(buffer + offsets[std::size_t(i)], scratch, std::size_t(nUnicodeLen) * sizeof(wchar_t));
	});
	int* offsetTable = new int[std::size_t(stringCount > 0 ? stringCount : 1)];
	if (stringCount > 0)
		std::memcpy(offsetTable, offsets.data(), offsets.size() * sizeof(int));

	// Only a sound table replaces the one held before.
	FreeStringRes(content, s_idLang);
	StringResource& res = s_pResource[content][s_idLang];
	res.pBuffer = buffer;
	res.pOffsets = offsetTable;
	res.nCount = stringCount;
	s_pIsStringLoaded[content][s_idLang] = 1;
	return true;
}

void LangMgr::GetStringResPath(TextContent content, int lang, char* out, std::size_t outSize)
{
	NM_ASSERT(content >= 0 && content < k_TextContentNum);
	NM_ASSERT(lang >= 0 && lang < k_LangNum);
	std::snprintf(out, outSize, "data/text/%s_%c%c.bin", k_TextFileName[content], k_LangCodes[lang * 2],
		k_LangCodes[lang * 2 + 1]);
}

bool LangMgr::LoadLanguageStrings()
{
	NM_ASSERT(s_idLang >= 0 && s_idLang < k_LangNum);
	bool all = true;
	for (int content = 0; content < k_TextContentNum; ++content)
	{
		char path[64];
		GetStringResPath(TextContent(content), s_idLang, path, sizeof(path));
		if (!LoadStringRes(path, TextContent(content), k_TextCount[content]))
			all = false;
	}
	return all;
}

const wchar_t* LangMgr::GetString(TextContent content, int id)
{
	if (id == -1)
		return kEmptyText;
	if (content < 0 || content >= k_TextContentNum || id < -1 || id >= k_TextCount[content])
		NM_ASSERT(0);
	// A table that could not be read was refused by name when it was loaded; the game
	// plays on with its texts empty, so no caller ever holds a null text.
	if (s_idLang < 0 || !s_pIsStringLoaded[content][s_idLang])
		return kEmptyText;
	const StringResource& res = s_pResource[content][s_idLang];
	// Only a table loaded with a count of its own can be shorter than the content.
	if (id >= res.nCount)
		return kEmptyText;
	return res.pBuffer + res.pOffsets[id];
}

int LangMgr::UTF8ToUnicode(const unsigned char* src, unsigned long srcLen, wchar_t* dst, unsigned long dstUnits)
{
	if (dstUnits == 0)
		return 0;
	// The limit in bytes, as if the destination were 16-bit units.
	const unsigned long long limit = (unsigned long long)dstUnits * 2;
	if (!src || srcLen == 0 || limit <= 2 || src[0] == 0)
	{
		dst[0] = 0;
		return 1;
	}

	unsigned long i = 0;
	unsigned long written = 0;
	for (;;)
	{
		const unsigned char first = src[i];
		unsigned int c;
		if (first < 0x80)
		{
			c = first;
			i += 1;
		}
		else if ((first & 0xE0) == 0xC0)
		{
			if (srcLen - i >= 2)
			{
				c = (unsigned(first & 0x1F) << 6) | unsigned(src[i + 1] & 0x3F);
				i += 2;
			}
			else
			{
				c = '?';
				i = srcLen;
			}
		}
		else if ((first & 0xF0) == 0xE0)
		{
			if (srcLen - i >= 3)
			{
				c = (unsigned(first & 0x0F) << 12) | (unsigned(src[i + 1] & 0x3F) << 6) | unsigned(src[i + 2] & 0x3F);
				i += 3;
			}
			else
			{
				c = '?';
				i = srcLen;
			}
		}
		else
		{
			// A continuation byte without its lead, or a byte the format never uses.
			c = '?';
			i += 1;
		}
		dst[written++] = static_cast<wchar_t>(c);
		if (i >= srcLen || written * 4 + 2 >= limit || src[i] == 0)
			break;
	}
	dst[written] = 0;
	return int(written + 1);
}

wchar_t* LangMgr::GetLocalizedNumberString(wchar_t* text, int)
{
	return text;
}

int LangMgr::GetLangIdFromDeviceLanguage(const char* code)
{
	static const struct
	{
		const char* code;
		int lang;
	} kDeviceLanguages[] = {
		{ "en", LANG_EN }, { "de", LANG_DE }, { "fr", LANG_FR }, { "it", LANG_IT }, { "es", LANG_SP }, { "ja", LANG_JP },
	};
	if (!code)
		return -1;
	for (const auto& entry : kDeviceLanguages)
	{
		if (std::strcmp(code, entry.code) == 0)
			return entry.lang;
	}
	return -1;
}
