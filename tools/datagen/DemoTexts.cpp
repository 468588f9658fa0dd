/*
 * Reads one .po file per language into tables indexed by language, content and id, and answers
 * lookups from them. LoadDemoTexts must run first, since until then the tables are empty, DemoText
 * returns null and TextCharacters returns an empty set. Each entry finds its slot through its
 * context, which ParseContext turns into a content and an id.
 */
#include "DemoTexts.h"

#include "Lang.h"
#include "PoFile.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace
{
	const char* const kPoLanguages[LangMgr::k_LangNum] = {"en", "fr", "es", "de", "it", "ja"};
	const char* const kContexts[LangMgr::k_TextContentNum] = {"game", "coach", "credits"};

	std::vector<std::wstring> g_texts[LangMgr::k_LangNum][LangMgr::k_TextContentNum];
	std::vector<bool> g_has[LangMgr::k_LangNum][LangMgr::k_TextContentNum];

	//! "game:12" -> content 0, id 12; false for anything else.
	bool ParseContext(const std::string& context, int& content, int& id)
	{
		const size_t colon = context.find(':');
		if (colon == std::string::npos || colon + 1 >= context.size())
			return false;
		content = -1;
		for (int c = 0; c < LangMgr::k_TextContentNum; ++c)
			if (context.compare(0, colon, kContexts[c]) == 0 && colon == std::string(kContexts[c]).size())
				content = c;
		if (content < 0)
			return false;
		id = 0;
		for (size_t i = colon + 1; i < context.size(); ++i)
		{
			// The limit is tested before the next digit is added, so id stays at or below 1000009
			// and cannot overflow an int.
			if (context[i] < '0' || context[i] > '9' || id > 100000)
				return false;
			id = id * 10 + (context[i] - '0');
		}
		return id < LangMgr::k_TextCount[content];
	}
}

const char* PoLanguage(int lang)
{
	return lang >= 0 && lang < LangMgr::k_LangNum ? kPoLanguages[lang] : "";
}

bool LoadDemoTexts(const std::filesystem::path& poDir, std::string& error)
{
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		for (int c = 0; c < LangMgr::k_TextContentNum; ++c)
		{
			// Starts every slot afresh, so a second load keeps nothing of the first, and sizes the
			// tables so that any id ParseContext accepts is a valid index.
			g_texts[lang][c].assign((size_t)LangMgr::k_TextCount[c], std::wstring());
			g_has[lang][c].assign((size_t)LangMgr::k_TextCount[c], false);
		}
		const std::string path = (poDir / (std::string(kPoLanguages[lang]) + ".po")).string();
		std::vector<PoEntry> entries;
		// A failure here leaves the languages before this one loaded and this one blank.
		if (!ReadPoFile(path, entries, error))
			return false;
		for (const PoEntry& e : entries)
		{
			int content = 0, id = 0;
			if (!ParseContext(e.context, content, id))
			{
				error = path + ":" + std::to_string(e.line) + ": unknown context \"" + e.context
					+ "\" (game:<id>, coach:<id> or credits:<id> within the table)";
				return false;
			}
			// An untranslated entry is no text; in English the msgid is the text.
			const std::string& utf8 = !e.str.empty() ? e.str : lang == 0 ? e.id : e.str;
			if (utf8.empty())
				continue;
			std::wstring text;
			DecodeUtf8(utf8, text);
			// If two entries share a context, the later one wins.
			g_texts[lang][content][(size_t)id] = text;
			g_has[lang][content][(size_t)id] = true;
		}
	}
	return true;
}

const std::wstring* DemoText(int content, int lang, int id)
{
	if (lang < 0 || lang >= LangMgr::k_LangNum || content < 0 || content >= LangMgr::k_TextContentNum || id < 0
			|| id >= (int)g_has[lang][content].size() || !g_has[lang][content][(size_t)id])
		return nullptr;
	// The pointer goes into the table itself, so the next LoadDemoTexts invalidates it.
	return &g_texts[lang][content][(size_t)id];
}

std::set<wchar_t> TextCharacters(bool japanese)
{
	std::set<wchar_t> chars;
	// With japanese false this gathers the other five languages together; slots without a text are
	// empty strings and add nothing.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		if ((lang == LangMgr::LANG_JP) == japanese)
			for (int c = 0; c < LangMgr::k_TextContentNum; ++c)
				for (const std::wstring& t : g_texts[lang][c])
					chars.insert(t.begin(), t.end());
	return chars;
}
