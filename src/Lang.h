// The texts of the six languages: one string table per kind of text and language,
// decoded from UTF-8 into wide characters once, when it is loaded.
#ifndef CORTEX_LANG_H
#define CORTEX_LANG_H

#include <cstddef>

class LangMgr
{
public:
	enum MULTILANG
	{
		LANG_EN = 0,
		LANG_FR = 1,
		LANG_SP = 2,
		LANG_DE = 3,
		LANG_IT = 4,
		LANG_JP = 5,
	};
	static const int k_LangNum = 6;

	enum TextContent
	{
		TEXT_GAMESTRING = 0,
		TEXT_COACHSTRING = 1,
		TEXT_CREDITSSTRING = 2,
	};
	static const int k_TextContentNum = 3;

	//! Two letters per language, in id order; they name the language's files.
	static const char k_LangCodes[k_LangNum * 2 + 1];
	//! How many texts each table holds; GetString accepts ids up to one less.
	static const int k_TextCount[k_TextContentNum];
	//! The first part of each table's file name, "<name>_<code>.bin" in "data/text/".
	static const char* const k_TextFileName[k_TextContentNum];

	//! A loaded table: every text one after another, each with its zero character,
	//! and where each one starts.
	struct StringResource
	{
		wchar_t* pBuffer;
		int* pOffsets;
		int nCount;
	};

	//! Longest text in a file, in UTF-8 bytes.
	static const int k_MaxTextBytes = 1022;
	//! Only this many characters of a text reach the table.
	static const int k_MaxTextChars = 512;

	static MULTILANG GetLangId() { return static_cast<MULTILANG>(s_idLang); }
	static bool IsEnglish() { return s_idLang == LANG_EN; }
	static bool IsFranch() { return s_idLang == LANG_FR; }
	static bool IsSpanish() { return s_idLang == LANG_SP; }
	static bool IsGerman() { return s_idLang == LANG_DE; }
	static bool IsItalian() { return s_idLang == LANG_IT; }
	static bool IsJapanese() { return s_idLang == LANG_JP; }

	//! Frees the tables of the current language and makes id current; its tables
	//! must then be loaded. id must be a language (0..5).
	static void SetLangId(MULTILANG id);

	//! Loads one table of the current language through the engine's file system,
	//! replacing the one held for that content. A file that is missing or malformed
	//! (not expectCount texts, a length out of range, a text running past the end)
	//! is refused with an error in the engine log: false, and the table held before
	//! stays as it was.
	static bool LoadStringRes(const char* path, TextContent content, int expectCount);

	//! Loads the three tables of the current language from their usual files
	//! ("data/text/gamestring_<code>.bin" and the others). False when one failed.
	static bool LoadLanguageStrings();

	//! "data/text/<name>_<code>.bin" for that content and language.
	static void GetStringResPath(TextContent content, int lang, char* out, std::size_t outSize);

	//! The text with that id in the current language. -1 gives an empty text; an id
	//! outside -1..count-1 of the content is a bug. Never null: an empty text when the
	//! table is not loaded (it was refused by name). Valid until that table is freed or replaced.
	static const wchar_t* GetString(TextContent content, int id);

	//! Decodes UTF-8 (sequences of 1 to 3 bytes) into dst and ends it with a zero
	//! character; returns the characters written, the zero included. dstUnits counts
	//! 16-bit units although every character takes 32 bits, so dst, which must hold
	//! dstUnits wide characters, is filled at most about half way: 512 characters
	//! for 1024. A zero byte ends the text early. A stray continuation byte, a byte
	//! 0xF0 to 0xFF, or a sequence cut off by the end of src each give one '?';
	//! nothing past srcLen is read.
	static int UTF8ToUnicode(const unsigned char* src, unsigned long srcLen, wchar_t* dst, unsigned long dstUnits);

	//! Numbers read the same in every language the game has.
	static wchar_t* GetLocalizedNumberString(wchar_t* text, int value);

	//! The language that a preferred-language code of the device selects at the first
	//! play ("en", "de", "fr", "it", "es", "ja"); -1 when it selects none.
	static int GetLangIdFromDeviceLanguage(const char* code);

	//! -1 until the first SetLangId.
	static int s_idLang;
	static unsigned char s_pIsStringLoaded[k_TextContentNum][k_LangNum];
	static StringResource s_pResource[k_TextContentNum][k_LangNum];

private:
	static void FreeStringRes(int content, int lang);
};

#endif
