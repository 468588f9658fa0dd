// A reader of gettext PO files as the demo data's translations use them: entries of
// msgctxt, msgid and msgstr, each a quoted string that may go on over further quoted
// lines, with C escapes. Plural forms are not used and are refused; entries marked fuzzy
// are left out, as msgfmt leaves them out. Bad input gives a clear error with the line.
#ifndef CORTEX_TOOLS_DATAGEN_POFILE_H
#define CORTEX_TOOLS_DATAGEN_POFILE_H

#include <string>
#include <vector>

struct PoEntry
{
	std::string context; //!< msgctxt, empty when the entry has none
	std::string id;      //!< msgid, UTF-8
	std::string str;     //!< msgstr, UTF-8
	int line = 0;        //!< line of the entry's first keyword
};

//! Parses the text of a PO file; name prefixes the error ("name:line: what"). The header
//! entry (empty msgid, no context) is left out. False on the first error.
bool ParsePo(const std::string& text, const std::string& name, std::vector<PoEntry>& entries, std::string& error);

//! Reads and parses a PO file.
bool ReadPoFile(const std::string& path, std::vector<PoEntry>& entries, std::string& error);

//! UTF-8 to 32-bit characters; false on a malformed sequence.
bool DecodeUtf8(const std::string& in, std::wstring& out);

#endif
