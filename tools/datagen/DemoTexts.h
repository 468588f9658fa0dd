// The words of the demo string tables: one gettext PO file per language in the
// repository's po/ folder, entries "game:<id>", "coach:<id>" and "credits:<id>".
#ifndef CORTEX_TOOLS_DATAGEN_DEMOTEXTS_H
#define CORTEX_TOOLS_DATAGEN_DEMOTEXTS_H

#include <filesystem>
#include <set>
#include <string>

//! PO file name of language lang (LangMgr order): "en", "fr", "es", "de", "it", "ja".
const char* PoLanguage(int lang);

//! Reads the six PO files of poDir. False, with the file, line and reason, on bad input:
//! a missing file, a malformed entry, an unknown context or an id outside its table.
bool LoadDemoTexts(const std::filesystem::path& poDir, std::string& error);

//! The text of an entry in language lang, or null when the PO files have none (an English
//! entry with an empty msgstr stands for its msgid).
const std::wstring* DemoText(int content, int lang, int id);

//! Every character the texts use: the Japanese ones (for the Japanese font) or those of
//! the other five languages (for the fonts with a character table).
std::set<wchar_t> TextCharacters(bool japanese);

#endif
