/*
 * Keeps four player records and one settings record in files of the Documents folder, and holds
 * back from destroying a file it could not read. Settings bytes go through DecodeText to code
 * points and through ParseDocument to a flat list of tags; ParseGlobalFile takes values only when
 * both leave the reason empty. Saving builds little-endian UTF-32 text and hands it to an atomic
 * write. Each file has an unreadable flag that, once raised, blocks loading, saving and deleting
 * it. HasPlayer lowers a slot's flag when the file is gone; the settings flag stays up as long as
 * the object lives.
 */
#include "NMPlayerMgr.h"

#include "3D/AvatarManager.h"
#include "Common/Assert.h"
#include "Platform/Documents.h"
#include "Utility/Log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

const char* const NMPlayerMgr::GlobalSaveFileName = "save.nm";
const char* const NMPlayerMgr::SaveFileName[PLAYER_SLOT_COUNT] = {"save1.nm", "save2.nm", "save3.nm", "save4.nm"};

namespace
{
	// The settings file is a few hundred bytes; anything past this is not ours.
	const size_t kGlobalFileLimit = 64 * 1024;

	const int kLanguageCount = 6;

	// Adds a warning to the path lookup. HasPlayer and RemoveStaleTemporaries call
	// GetDocumentFilePath directly, so a failure there prints nothing from here.
	bool BuildPath(const char* fileName, char* out, size_t size)
	{
		if (GetDocumentFilePath(fileName, out, size))
			return true;
		Logging::Warn(LogCat::Game, "cannot build the path of %s in the Documents folder\n", fileName);
		return false;
	}

	// ------------------------------------------------------------------------------
	// "save.nm" reading: the whole text must be a well-formed XML document, else the
	// file is refused as a whole.

	// XML's characters; anything else in the text is damage.
	bool IsXmlChar(char32_t c)
	{
		// The gap from 0xD800 to 0xDFFF matters: half of a surrogate pair that DecodeText could
		// not join is refused here, as is a zero character.
		return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
			(c >= 0x10000 && c <= 0x10FFFF);
	}

	// Turns the file's bytes into code points by its byte-order mark; without one the
	// bytes are taken as they are (ASCII or UTF-8: only ASCII matters here). Empty
	// reason when every code unit is whole and a character.
	std::u32string DecodeText(const unsigned char* d, size_t n, std::string& reason)
	{
		std::u32string text;
		size_t unit = 1;
		size_t start = 0;
		bool bigEndian = false;
		// The four-byte marks must be tested first: FF FE 00 00 also begins with the two-byte mark
		// FF FE, and would otherwise be read as UTF-16 with a zero character at its start.
		if (n >= 4 && d[0] == 0xFF && d[1] == 0xFE && d[2] == 0 && d[3] == 0)
			unit = 4, start = 4;
		else if (n >= 4 && d[0] == 0 && d[1] == 0 && d[2] == 0xFE && d[3] == 0xFF)
			unit = 4, start = 4, bigEndian = true;
		else if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE)
			unit = 2, start = 2;
		else if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF)
			unit = 2, start = 2, bigEndian = true;
		else if (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF)
			start = 3;
		// Guarantees that the loop below never reads past n. A UTF-16 file of 7 bytes has 5 after
		// its mark, and 5 % 2 leaves 1, so it is refused.
		if ((n - start) % unit != 0)
		{
			reason = "it ends in the middle of a character";
			return text;
		}
		for (size_t i = start; i < n; i += unit)
		{
			// Little-endian puts byte k at bit 8 * k, big-endian counts from the other end: 41 00
			// and 00 41 both give 0x41 in their own order.
			char32_t c = 0;
			for (size_t k = 0; k < unit; ++k)
				c |= char32_t(d[i + k]) << (8 * (bigEndian ? unit - 1 - k : k));
			text.push_back(c);
		}
		if (unit == 2)
		{
			// Pairs of surrogates make one character.
			std::u32string joined;
			for (size_t i = 0; i < text.size(); ++i)
			{
				const char32_t c = text[i];
				// The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i consumes
				// its second half. A half without its partner is copied as it is and refused by
				// the check below.
				if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
					joined.push_back(0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00));
				else
					joined.push_back(c);
			}
			text.swap(joined);
		}
		// Runs after the joining, so a valid pair is judged as one character. The reported
		// position starts at 1 and does not count the byte-order mark.
		for (size_t i = 0; i < text.size(); ++i)
		{
			if (!IsXmlChar(text[i]))
			{
				char buffer[96];
				std::snprintf(buffer, sizeof(buffer), "character %zu is 0x%X, which is no text", i + 1, unsigned(text[i]));
				reason = buffer;
				return text;
			}
		}
		return text;
	}

	bool IsSpace(char32_t c)
	{
		return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
	}

	// XML names, kept to what decides well-formedness here: letters, '_' and ':' start
	// one (and every character beyond ASCII); digits, '-' and '.' may follow.
	bool IsNameStart(char32_t c)
	{
		return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_' || c == U':' || c >= 0x80;
	}

	bool IsNameChar(char32_t c)
	{
		return IsNameStart(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'.';
	}

	// For messages only: different names can give the same result, since each character beyond
	// ASCII becomes '?'. Comparisons use Equals or the full strings.
	std::string Ascii(const std::u32string& s)
	{
		std::string out;
		for (const char32_t c : s)
			out.push_back(c < 0x80 ? char(c) : '?');
		return out;
	}

	bool Equals(const std::u32string& s, const char* ascii)
	{
		size_t i = 0;
		for (; ascii[i]; ++i)
			if (i >= s.size() || s[i] != char32_t(static_cast<unsigned char>(ascii[i])))
				return false;
		// Both must end together; without this, "GlobalInfoX" would pass for "GlobalInfo".
		return i == s.size();
	}

	// Decimal integer with an optional sign, read up to the first other character;
	// 0 when there is no digit. Values beyond the int range are limited to it.
	int ParseInt(const std::u32string& s)
	{
		size_t i = 0;
		while (i < s.size() && IsSpace(s[i]))
			++i;
		bool negative = false;
		if (i < s.size() && (s[i] == U'-' || s[i] == U'+'))
			negative = s[i++] == U'-';
		long long value = 0;
		for (; i < s.size() && s[i] >= U'0' && s[i] <= U'9'; ++i)
		{
			// Limiting at each digit keeps the product far inside long long however many digits
			// follow. The limit is one above INT_MAX so that -2147483648 still comes out exactly;
			// a positive value is cut to INT_MAX below.
			value = value * 10 + (s[i] - U'0');
			if (value > 1LL + INT_MAX)
				value = 1LL + INT_MAX;
		}
		if (negative)
			value = -value;
		if (value > INT_MAX)
			value = INT_MAX;
		return static_cast<int>(value);
	}

	// One tag, with its attributes in the order of the text. Values are the raw characters between
	// the quotes; nesting and the text between tags are not kept.
	struct Element
	{
		std::u32string name;
		std::vector<std::pair<std::u32string, std::u32string>> attributes;

		// The value of the first attribute of that name; 0 when missing.
		int IntAttribute(const char* attribute) const
		{
			for (const auto& a : attributes)
				if (Equals(a.first, attribute))
					return ParseInt(a.second);
			return 0;
		}
	};

	// The start and empty-element tags of a well-formed document, in order. An empty
	// reason when the text is one: a single root element, every tag closed by its own
	// name, declarations and comments complete, no text outside the root.
	std::vector<Element> ParseDocument(const std::u32string& s, std::string& reason)
	{
		std::vector<Element> elements;
		// Names of the elements not yet closed, innermost last. While it is empty the reader
		// stands outside the root, which decides what may come next.
		std::vector<std::u32string> open;
		bool rootSeen = false;
		const size_t n = s.size();
		size_t p = 0;
		// Needs p <= n, since compare throws beyond the end. A remainder shorter than the prefix
		// simply does not match.
		auto startsWith = [&](const char32_t* prefix) { return s.compare(p, std::char_traits<char32_t>::length(prefix), prefix) == 0; };
		// Moves p behind the end mark, or sets the reason, which ends the main loop at its next
		// test.
		auto skipPast = [&](const char32_t* end, const char* what) -> bool {
			const size_t found = s.find(end, p);
			if (found == std::u32string::npos)
			{
				reason = std::string("it ends inside ") + what;
				return false;
			}
			p = found + std::char_traits<char32_t>::length(end);
			return true;
		};
		// Leaves p and name untouched when no name starts here, so the caller can still tell the
		// end of the text from a wrong character.
		auto readName = [&](std::u32string& name) -> bool {
			if (p >= n || !IsNameStart(s[p]))
				return false;
			while (p < n && IsNameChar(s[p]))
				name.push_back(s[p++]);
			return true;
		};
		auto skipSpace = [&] {
			while (p < n && IsSpace(s[p]))
				++p;
		};

		// Each round handles one piece of markup. It either moves p forward or sets a reason, so
		// the loop ends on damaged text too.
		while (reason.empty())
		{
			if (open.empty())
			{
				skipSpace();
				if (p >= n)
					break;
				if (s[p] != U'<')
				{
					reason = "it has text outside the root element";
					break;
				}
			}
			else
			{
				// Text inside an element is skipped without being stored, as the settings live in
				// attributes.
				p = s.find(U'<', p);
				if (p == std::u32string::npos)
				{
					reason = "it ends inside the element " + Ascii(open.back());
					break;
				}
			}

			if (startsWith(U"<?"))
			{
				skipPast(U"?>", "a declaration");
				continue;
			}
			if (startsWith(U"<!--"))
			{
				skipPast(U"-->", "a comment");
				continue;
			}
			// Must come before the tag reading, or a '<' inside the section would be taken for a
			// tag. Outside the root it is not accepted and ends as a tag without a name, because
			// '!' starts none.
			if (!open.empty() && startsWith(U"<![CDATA["))
			{
				skipPast(U"]]>", "a CDATA section");
				continue;
			}
			if (open.empty() && !rootSeen && startsWith(U"<!DOCTYPE"))
			{
				skipPast(U">", "the document type");
				continue;
			}
			if (startsWith(U"</"))
			{
				p += 2;
				std::u32string name;
				const bool named = readName(name);
				skipSpace();
				// Only the innermost open element may close: with a and then b open, a closing tag
				// for a is refused. The name must follow the slash directly, while spaces after it
				// are allowed.
				if (!named || p >= n || s[p] != U'>')
					reason = p >= n ? "it ends inside a closing tag" : "a closing tag is broken";
				else if (open.empty() || name != open.back())
					reason = "the closing tag " + Ascii(name) + " closes no open element of that name";
				else
				{
					open.pop_back();
					++p;
				}
				continue;
			}

			++p;
			Element element;
			if (!readName(element.name))
			{
				reason = p >= n ? "it ends inside a tag" : "a tag has no name";
				break;
			}
			// Checked after the name is read so that the message can give it. rootSeen is still
			// false while the first tag is being read.
			if (open.empty() && rootSeen)
			{
				reason = "it has a second root element " + Ascii(element.name);
				break;
			}
			bool empty = false;
			for (;;)
			{
				// Remembers where the previous name or value ended. If skipSpace does not move p,
				// two attributes touch, as in a="1"b="2", and the tag is refused.
				const size_t before = p;
				skipSpace();
				if (p >= n)
				{
					reason = "it ends inside the tag " + Ascii(element.name);
					break;
				}
				if (s[p] == U'>')
				{
					++p;
					break;
				}
				if (s[p] == U'/')
				{
					if (p + 1 < n && s[p + 1] == U'>')
					{
						p += 2;
						empty = true;
					}
					else
						reason = "the tag " + Ascii(element.name) + " is broken";
					break;
				}
				std::u32string attrName;
				if (p == before || !readName(attrName))
				{
					reason = "the tag " + Ascii(element.name) + " is broken";
					break;
				}
				skipSpace();
				if (p >= n || s[p] != U'=')
				{
					reason = "the attribute " + Ascii(attrName) + " has no value";
					break;
				}
				++p;
				skipSpace();
				if (p >= n || (s[p] != U'"' && s[p] != U'\''))
				{
					reason = "the attribute " + Ascii(attrName) + " has no quoted value";
					break;
				}
				const char32_t quote = s[p++];
				const size_t close = s.find(quote, p);
				// A '<' before the closing quote means the quote was probably lost and the value
				// would swallow later tags. With no '<' left, find gives npos, the largest value,
				// and the test passes.
				if (close == std::u32string::npos || s.find(U'<', p) < close)
				{
					reason = "the value of the attribute " + Ascii(attrName) + " is not closed";
					break;
				}
				element.attributes.emplace_back(std::move(attrName), s.substr(p, close - p));
				p = close + 1;
			}
			if (!reason.empty())
				break;
			rootSeen = true;
			// The name is copied here before the element is moved into the list; in the other
			// order an empty name would be pushed and no closing tag would match. An empty-element
			// tag expects no closing tag, so it is not pushed.
			if (!empty)
				open.push_back(element.name);
			elements.push_back(std::move(element));
		}
		// Text of nothing but spaces, declarations or comments leaves the loop without a reason,
		// so the absent root is caught here.
		if (reason.empty() && !rootSeen)
			reason = "it holds no element";
		return elements;
	}

	// Writes each character as four bytes, lowest first, to match the mark in BuildGlobalFile: '1'
	// becomes 31 00 00 00. Only ASCII input gives right code points.
	void AppendUtf32(std::string& out, const std::string& ascii)
	{
		for (const char c : ascii)
		{
			out.push_back(c);
			out.append(3, '\0');
		}
	}
}

// Reads no record and no settings; LoadGlobal and LoadPlayer do that when called.
NMPlayerMgr::NMPlayerMgr()
	: m_nCurPlayerIdx(0), m_nLanguage(-1), m_bFirstPlay(true), m_bReorientation(false), m_nPlayCount(0),
	  m_globalUnreadable(false)
{
	for (int i = 0; i < PLAYER_SLOT_COUNT; ++i)
	{
		m_players[i] = new NMPlayer(i);
		m_unreadable[i] = false;
	}
	// Done before this object has saved anything, so it cannot remove a temporary file of its own
	// running save.
	RemoveStaleTemporaries();
}

// The manager owns the slots: pointers handed out by GetPlayer end with it.
NMPlayerMgr::~NMPlayerMgr()
{
	for (NMPlayer*& player : m_players)
	{
		delete player;
		player = nullptr;
	}
}

NMPlayer* NMPlayerMgr::GetPlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	return m_players[idx];
}

// m_nCurPlayerIdx is a public field, so it passes through the range check of GetPlayer.
NMPlayer* NMPlayerMgr::GetCurPlayer()
{
	return GetPlayer(m_nCurPlayerIdx);
}

// Does not check idx; the callers assert it first.
bool NMPlayerMgr::SlotPath(int idx, char* out, size_t size) const
{
	return BuildPath(SaveFileName[idx], out, size);
}

// Takes the flag by reference to serve the slots and the settings file alike. Only the change from
// false to true is reported, so repeated probes of the same file stay quiet.
void NMPlayerMgr::MarkUnreadable(bool& unreadable, const char* path, const std::string& reason)
{
	if (!unreadable)
		ReportUnreadableFile(path, reason);
	unreadable = true;
}

// Probes right before a save, which catches a file that became unreadable since the last look. A
// raised flag skips the probe and still refuses, because the contents were never taken into
// memory. A missing file passes, so a first save can create it.
bool NMPlayerMgr::RefuseToWriteOver(bool& unreadable, const char* path)
{
	std::string reason;
	if (!unreadable && ProbeSavedFile(path, reason) == SavedFileState::Unreadable)
		MarkUnreadable(unreadable, path, reason);
	if (unreadable)
		Logging::Warn(LogCat::Game, "file not saved: %s could not be read and is never written over\n", path);
	return unreadable;
}

// Answers from the flag without looking at the disk; HasPlayer is what brings the flag up to date.
bool NMPlayerMgr::IsUnreadable(int idx) const
{
	NM_ASSERT(idx >= 0 && idx < 4);
	return m_unreadable[idx];
}

bool NMPlayerMgr::SavePlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!SlotPath(idx, path, sizeof(path)))
		return false;
	if (RefuseToWriteOver(m_unreadable[idx], path))
		return false;
	// Printed before the attempt: a failed save adds the warning below, which must directly follow
	// Save so that errno is still its own.
	Logging::Info(LogCat::Game, "file saved at: %s\n", path);
	if (!m_players[idx]->Save(path))
	{
		Logging::Warn(LogCat::Game, "file not saved: %s (%s)\n", path, std::strerror(errno));
		return false;
	}
	return true;
}

bool NMPlayerMgr::LoadPlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!SlotPath(idx, path, sizeof(path)) || m_unreadable[idx])
		return false;
	if (m_players[idx]->Load(path))
		return true;
	// Still there after a failed load: unreadable, or damaged and not set aside.
	std::string reason;
	// A file that is missing now, whether never there or set aside, leaves the flag down and the
	// next save can create a new one. Anything still in place raises the flag, so SavePlayer will
	// not replace a record that was not loaded.
	const SavedFileState state = ProbeSavedFile(path, reason);
	if (state != SavedFileState::Missing)
		MarkUnreadable(m_unreadable[idx], path, state == SavedFileState::Unreadable ? reason : "it could not be loaded");
	return false;
}

void NMPlayerMgr::DeletePlayerRecord(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!SlotPath(idx, path, sizeof(path)))
		return;
	std::string reason;
	// The fresh probe keeps a file that became unreadable after the last check. A missing file
	// needs no case of its own, as unlink then just fails and its result is not used.
	if (!m_unreadable[idx] && ProbeSavedFile(path, reason) == SavedFileState::Unreadable)
		MarkUnreadable(m_unreadable[idx], path, reason);
	if (!m_unreadable[idx])
		unlink(path);
}

bool NMPlayerMgr::HasPlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!GetDocumentFilePath(SaveFileName[idx], path, sizeof(path)))
		return false;
	std::string reason;
	// More than a query: the answer also updates the slot's flag, on which saving, loading and
	// deleting depend.
	switch (ProbeSavedFile(path, reason))
	{
	case SavedFileState::Readable:
		// A file found unreadable earlier in this run was never loaded: the slot stays
		// as it was, whatever became of the file's permissions since.
		return !m_unreadable[idx];
	case SavedFileState::Unreadable:
		MarkUnreadable(m_unreadable[idx], path, reason);
		return false;
	default:
		// Gone: nothing is left to write over.
		m_unreadable[idx] = false;
		return false;
	}
}

void NMPlayerMgr::RemoveStaleTemporaries()
{
	// Each path is looked up on its own, so a failure for one name does not stop the cleaning of
	// the others.
	char path[PATH_MAX];
	if (GetDocumentFilePath(GlobalSaveFileName, path, sizeof(path)))
		RemoveStaleTemporary(path);
	for (const char* name : SaveFileName)
		if (GetDocumentFilePath(name, path, sizeof(path)))
			RemoveStaleTemporary(path);
}

bool NMPlayerMgr::PlayerExist()
{
	bool any = false;
	// The |= operator does not stop at the first hit, so each slot is probed and its flag brought
	// up to date. Returning early would leave later slots unchecked.
	for (int i = 0; i < PLAYER_SLOT_COUNT; ++i)
		any |= HasPlayer(i);
	return any;
}

std::string NMPlayerMgr::BuildGlobalFile(int lastProfileId) const
{
	// The attribute names must match those in ParseGlobalFile, where a name that is not found
	// reads as 0. The text must stay ASCII for AppendUtf32.
	const std::string text = "<?xml version=\"1.0\"?>\r<GlobalRes>\r\t<GlobalInfo LastProfileID=\"" +
		std::to_string(lastProfileId) + "\" Language=\"" + std::to_string(m_nLanguage) + "\" FirstPlay=\"" +
		(m_bFirstPlay ? "1" : "0") + "\" Reorientation=\"" + (m_bReorientation ? "1" : "0") + "\" PlayCount=\"" +
		std::to_string(m_nPlayCount) + "\" />\r</GlobalRes>";
	// The explicit length 4 is needed: as a plain C string the mark would stop at its first zero
	// byte and leave the UTF-16 mark FF FE.
	std::string bytes("\xFF\xFE\0\0", 4);
	AppendUtf32(bytes, text);
	return bytes;
}

bool NMPlayerMgr::ParseGlobalFile(const unsigned char* data, size_t size, std::string& reason)
{
	reason.clear();
	if (size == 0)
	{
		reason = "the file is empty";
		return false;
	}
	// Decoding and parsing both finish before the first member is assigned, which is what leaves
	// the settings unchanged on damage.
	const std::u32string text = DecodeText(data, size, reason);
	if (!reason.empty())
		return false;
	const std::vector<Element> elements = ParseDocument(text, reason);
	if (!reason.empty())
		return false;
	// Nesting does not matter here. With several GlobalInfo elements the last one wins; with none
	// the result is still true and the settings stay as they were.
	for (const Element& e : elements)
	{
		if (!Equals(e.name, "GlobalInfo"))
			continue;
		int last = e.IntAttribute("LastProfileID");
		if (last < 0 || last >= PLAYER_SLOT_COUNT)
			last = 0;
		// Both places need the number: SaveGlobal writes the profile held by AvatarManager, while
		// GetCurPlayer uses m_nCurPlayerIdx. A stored 7 sets both to 0.
		m_nCurPlayerIdx = last;
		AvatarManager::GetSingleton().SetCurrentProfileID(last);
		const int language = e.IntAttribute("Language");
		// An unknown language counts as not chosen: the player is asked again.
		m_nLanguage = (language >= -1 && language < kLanguageCount) ? language : -1;
		m_bFirstPlay = e.IntAttribute("FirstPlay") != 0;
		m_bReorientation = e.IntAttribute("Reorientation") != 0;
		m_nPlayCount = e.IntAttribute("PlayCount");
	}
	return true;
}

bool NMPlayerMgr::LoadGlobal()
{
	char path[PATH_MAX];
	if (!BuildPath(GlobalSaveFileName, path, sizeof(path)))
		return false;
	if (m_globalUnreadable)
		return false;
	std::vector<unsigned char> bytes;
	std::string reason;
	// One byte more than the limit shows a file that is too long.
	if (!ReadFileBytes(path, kGlobalFileLimit + 1, bytes))
	{
		// A missing file is no damage: the flag stays down and SaveGlobal may create it.
		if (ProbeSavedFile(path, reason) == SavedFileState::Unreadable)
			MarkUnreadable(m_globalUnreadable, path, reason);
		return false;
	}
	if (bytes.size() > kGlobalFileLimit)
		reason = "more than " + std::to_string(kGlobalFileLimit) + " bytes, far beyond any settings file";
	// A reason set by the length check skips the parsing and goes straight to setting the file
	// aside.
	if (reason.empty() && ParseGlobalFile(bytes.data(), bytes.size(), reason))
		return true;
	// Once the damaged file has been moved away, its place is free for the next SaveGlobal. If it
	// could not be moved, the flag keeps it from being written over.
	if (!SetDamagedFileAside(path, "damaged settings file: " + reason))
		MarkUnreadable(m_globalUnreadable, path, "it is damaged and could not be set aside");
	return false;
}

bool NMPlayerMgr::SaveGlobal()
{
	char path[PATH_MAX];
	if (!BuildPath(GlobalSaveFileName, path, sizeof(path)))
		return false;
	if (RefuseToWriteOver(m_globalUnreadable, path))
		return false;
	Logging::Info(LogCat::Game, "file saved at: %s\n", path);
	const std::string bytes = BuildGlobalFile(AvatarManager::GetSingleton().GetCurrentProfileID());
	// The write gets the explicit size because the UTF-32 bytes are full of zeros.
	if (!WriteFileAtomically(path, bytes.data(), bytes.size()))
	{
		Logging::Warn(LogCat::Game, "file not saved: %s (%s)\n", path, std::strerror(errno));
		return false;
	}
	return true;
}

void NMPlayerMgr::ClearFirstPlay()
{
	if (!m_bFirstPlay)
		return;
	// Must be cleared before the save, which writes the flag from memory. If that save fails the
	// flag stays cleared, and the next successful SaveGlobal stores it.
	m_bFirstPlay = false;
	SaveGlobal();
}
