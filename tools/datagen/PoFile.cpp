/*
 * Reads gettext PO text into a list of translated entries and stops at the first error, which it
 * reports as name, line and reason. ReadPoFile loads the file's bytes and hands them to ParsePo,
 * which goes through them line by line, gathering one entry at a time. An entry is checked and
 * stored once something after it shows that it is complete, or at the end of the text. DecodeUtf8
 * also serves as the check that an entry's strings are valid.
 */
#include "PoFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace
{
	struct Parser
	{
		// Both are references to what ParsePo was given, so Fail writes straight into the caller's
		// error text.
		const std::string& name;
		std::string& error;
		int line = 0;

		bool Fail(const std::string& what)
		{
			error = name + ":" + std::to_string(line) + ": " + what;
			return false;
		}

		//! One quoted string starting at pos (after blanks); appends its unescaped text.
		bool Quoted(const std::string& s, size_t pos, std::string& out)
		{
			while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
				++pos;
			if (pos >= s.size() || s[pos] != '"')
				return Fail("a quoted string was expected");
			++pos;
			for (;;)
			{
				if (pos >= s.size())
					return Fail("the string has no closing quote");
				const char c = s[pos++];
				if (c == '"')
					break;
				if (c != '\\')
				{
					out += c;
					continue;
				}
				if (pos >= s.size())
					return Fail("the string ends inside an escape");
				const char e = s[pos++];
				switch (e)
				{
				case 'n': out += '\n'; break;
				case 't': out += '\t'; break;
				case 'r': out += '\r'; break;
				case '"': out += '"'; break;
				case '\\': out += '\\'; break;
				case 'a': out += '\a'; break;
				case 'b': out += '\b'; break;
				case 'f': out += '\f'; break;
				case 'v': out += '\v'; break;
				// Octal and hexadecimal escapes end up here as well and are refused. The text read
				// so far has already been added to out by then.
				default: return Fail(std::string("unknown escape \\") + e);
				}
			}
			while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r'))
				++pos;
			if (pos != s.size())
				return Fail("text after the closing quote");
			return true;
		}
	};

	bool StartsWithWord(const std::string& s, const char* word)
	{
		const std::string w(word);
		// The character after the word must be a blank, a quote or the line's end, so "msgid" does
		// not match a line that starts with "msgid_plural".
		return s.compare(0, w.size(), w) == 0 && (s.size() == w.size() || s[w.size()] == ' ' || s[w.size()] == '\t'
			|| s[w.size()] == '"');
	}
}

bool DecodeUtf8(const std::string& in, std::wstring& out)
{
	out.clear();
	for (size_t i = 0; i < in.size();)
	{
		const unsigned char c = (unsigned char)in[i];
		int extra = 0;
		unsigned long cp = 0;
		if (c < 0x80)
			cp = c;
		else if ((c & 0xE0) == 0xC0)
			extra = 1, cp = c & 0x1F;
		else if ((c & 0xF0) == 0xE0)
			extra = 2, cp = c & 0x0F;
		else if ((c & 0xF8) == 0xF0)
			extra = 3, cp = c & 0x07;
		else
			return false;
		// A sequence cut off by the end of the text: with three-byte lead at index 0 of two bytes,
		// 0 + 2 >= 2 fails, before any byte past the end is read.
		if (i + extra >= in.size())
			return false;
		for (int k = 1; k <= extra; ++k)
		{
			const unsigned char d = (unsigned char)in[i + k];
			if ((d & 0xC0) != 0x80)
				return false;
			cp = (cp << 6) | (d & 0x3F);
		}
		static const unsigned long kMin[] = {0, 0x80, 0x800, 0x10000};
		// Refuses code points written with more bytes than needed, those above the Unicode range
		// and the surrogates. The bytes C0 AF would give 0x2F, which is below the 0x80 that two
		// bytes must reach.
		if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
			return false;
		out += (wchar_t)cp;
		i += extra + 1;
	}
	return true;
}

bool ParsePo(const std::string& text, const std::string& name, std::vector<PoEntry>& entries, std::string& error)
{
	Parser p{name, error};
	entries.clear();
	std::set<std::pair<std::string, std::string>> seen;

	// The entry being read: which string the continuation lines add to.
	enum Field { NONE, CTXT, ID, STR };
	PoEntry cur;
	bool hasCtxt = false, hasId = false, hasStr = false, fuzzy = false, fuzzyNext = false;
	Field field = NONE;

	// Closes the entry in hand and clears the state for the next one. With nothing in hand it
	// succeeds, so it may be called at the end of an empty text.
	auto finish = [&]() -> bool {
		if (!hasId && !hasStr && !hasCtxt)
			return true;
		if (!hasId)
			return p.Fail("msgstr without msgid");
		if (!hasStr)
			return p.Fail("msgid without msgstr");
		std::wstring check;
		if (!DecodeUtf8(cur.context, check) || !DecodeUtf8(cur.id, check) || !DecodeUtf8(cur.str, check))
			return p.Fail("the entry is not valid UTF-8");
		// An empty msgid without a context is the PO header. It must be valid UTF-8 too, but it is
		// not stored.
		const bool header = cur.id.empty() && !hasCtxt;
		// Fuzzy entries are dropped without being remembered in seen, so a finished entry with the
		// same key is no duplicate.
		if (!header && !fuzzy)
		{
			if (!seen.insert({cur.context, cur.id}).second)
			{
				// The reader is already past the entry, so the line is set back to where the entry
				// began.
				p.line = cur.line;
				return p.Fail("the entry is there twice");
			}
			entries.push_back(cur);
		}
		cur = PoEntry();
		hasCtxt = hasId = hasStr = false;
		fuzzy = false;
		field = NONE;
		return true;
	};

	std::istringstream in(text);
	std::string s;
	while (std::getline(in, s))
	{
		++p.line;
		if (!s.empty() && s.back() == '\r')
			s.pop_back();
		size_t b = 0;
		while (b < s.size() && (s[b] == ' ' || s[b] == '\t'))
			++b;
		s.erase(0, b);
		if (s.empty())
		{
			// A blank line stops continuation strings but does not close the entry; the next
			// keyword, comment or the end of the text does.
			field = NONE;
			continue;
		}
		if (s[0] == '#')
		{
			// Comments end an entry whose strings were read; "#," flags may mark the next one fuzzy.
			if (hasStr && !finish())
				return false;
			// The flag is kept aside until the next msgctxt or msgid takes it over, as the comment
			// stands before its entry.
			if (s.compare(0, 2, "#,") == 0 && s.find("fuzzy") != std::string::npos)
				fuzzyNext = true;
			if (s.compare(0, 2, "#~") == 0)
				continue;
			field = NONE;
			continue;
		}
		if (s[0] == '"')
		{
			// A line with just a string goes on with the keyword read last; Quoted appends, so the
			// pieces join without a separator.
			std::string* target = field == CTXT ? &cur.context : field == ID ? &cur.id : field == STR ? &cur.str : nullptr;
			if (!target)
				return p.Fail("a string line outside an entry");
			if (!p.Quoted(s, 0, *target))
				return false;
			continue;
		}
		if (StartsWithWord(s, "msgid_plural") || s.compare(0, 7, "msgstr[") == 0)
			return p.Fail("plural forms are not used here");
		if (StartsWithWord(s, "msgctxt"))
		{
			if ((hasStr || hasId || hasCtxt) && !finish())
				return false;
			if (hasCtxt)
				return p.Fail("a second msgctxt");
			cur.line = p.line;
			hasCtxt = true;
			fuzzy = fuzzyNext;
			fuzzyNext = false;
			field = CTXT;
			if (!p.Quoted(s, 7, cur.context))
				return false;
			continue;
		}
		if (StartsWithWord(s, "msgid"))
		{
			if (hasStr && !finish())
				return false;
			if (hasId)
				return p.Fail("a second msgid without msgstr");
			// With a msgctxt, the entry's line and fuzzy flag were already taken there and must
			// not be overwritten.
			if (!hasCtxt)
			{
				cur.line = p.line;
				fuzzy = fuzzyNext;
				fuzzyNext = false;
			}
			hasId = true;
			field = ID;
			if (!p.Quoted(s, 5, cur.id))
				return false;
			continue;
		}
		if (StartsWithWord(s, "msgstr"))
		{
			if (!hasId)
				return p.Fail("msgstr without msgid");
			if (hasStr)
				return p.Fail("a second msgstr");
			hasStr = true;
			field = STR;
			if (!p.Quoted(s, 6, cur.str))
				return false;
			continue;
		}
		return p.Fail("unknown line \"" + s.substr(0, 40) + "\"");
	}
	if (hasCtxt && !hasId)
		return p.Fail("the file ends inside an entry");
	if (hasId && !hasStr)
		return p.Fail("the file ends inside an entry");
	// No keyword follows the last entry, so it is stored here.
	return finish();
}

bool ReadPoFile(const std::string& path, std::vector<PoEntry>& entries, std::string& error)
{
	// Binary mode keeps the bytes as they are; ParsePo itself removes the carriage return at a
	// line's end.
	std::ifstream f(path, std::ios::binary);
	if (!f)
	{
		error = "cannot open " + path;
		return false;
	}
	std::ostringstream all;
	all << f.rdbuf();
	return ParsePo(all.str(), path, entries, error);
}
