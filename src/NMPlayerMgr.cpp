#include "NMPlayerMgr.h"

#include "3D/AvatarManager.h"
#include "Common/Assert.h"
#include "Platform/Documents.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

const char* const NMPlayerMgr::GlobalSaveFileName = "save.nm";
const char* const NMPlayerMgr::SaveFileName[PLAYER_SLOT_COUNT] = {"save1.nm", "save2.nm", "save3.nm", "save4.nm"};

namespace
{
	// The settings file is a few hundred bytes; anything past this is not ours.
	const size_t kGlobalFileLimit = 64 * 1024;

	const int kLanguageCount = 6;

	bool BuildPath(const char* fileName, char* out, size_t size)
	{
		if (GetDocumentFilePath(fileName, out, size))
			return true;
		std::printf("cannot build the path of %s in the Documents folder\n", fileName);
		return false;
	}

	// ------------------------------------------------------------------------------
	// "save.nm" reading: a small XML scanner that stops at the first damage.

	// Turns the file's bytes into code points by its byte-order mark; without one the
	// bytes are taken as they are (ASCII or UTF-8: only ASCII matters here).
	std::u32string DecodeText(const unsigned char* d, size_t n)
	{
		std::u32string text;
		if (n >= 4 && d[0] == 0xFF && d[1] == 0xFE && d[2] == 0 && d[3] == 0)
		{
			for (size_t i = 4; i + 4 <= n; i += 4)
				text.push_back(char32_t(d[i]) | char32_t(d[i + 1]) << 8 | char32_t(d[i + 2]) << 16 | char32_t(d[i + 3]) << 24);
		}
		else if (n >= 4 && d[0] == 0 && d[1] == 0 && d[2] == 0xFE && d[3] == 0xFF)
		{
			for (size_t i = 4; i + 4 <= n; i += 4)
				text.push_back(char32_t(d[i]) << 24 | char32_t(d[i + 1]) << 16 | char32_t(d[i + 2]) << 8 | char32_t(d[i + 3]));
		}
		else if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE)
		{
			for (size_t i = 2; i + 2 <= n; i += 2)
				text.push_back(char32_t(d[i]) | char32_t(d[i + 1]) << 8);
		}
		else if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF)
		{
			for (size_t i = 2; i + 2 <= n; i += 2)
				text.push_back(char32_t(d[i]) << 8 | char32_t(d[i + 1]));
		}
		else
		{
			const size_t start = (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) ? 3 : 0;
			for (size_t i = start; i < n; ++i)
				text.push_back(char32_t(d[i]));
		}
		return text;
	}

	bool IsSpace(char32_t c)
	{
		return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
	}

	bool Equals(const std::u32string& s, const char* ascii)
	{
		size_t i = 0;
		for (; ascii[i]; ++i)
			if (i >= s.size() || s[i] != char32_t(static_cast<unsigned char>(ascii[i])))
				return false;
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

	// Calls onElement for every complete start or empty-element tag, in order. Stops
	// at the end of the text or at the first tag that is not well formed.
	template <typename OnElement>
	void ScanElements(const std::u32string& s, OnElement onElement)
	{
		const size_t n = s.size();
		size_t p = 0;
		auto skipPast = [&](const char32_t* end) -> bool {
			const size_t found = s.find(end, p);
			if (found == std::u32string::npos)
				return false;
			p = found + std::char_traits<char32_t>::length(end);
			return true;
		};
		auto startsWith = [&](const char32_t* prefix) { return s.compare(p, std::char_traits<char32_t>::length(prefix), prefix) == 0; };

		for (;;)
		{
			p = s.find(U'<', p);
			if (p == std::u32string::npos)
				return;
			if (startsWith(U"<?"))
			{
				if (!skipPast(U"?>"))
					return;
				continue;
			}
			if (startsWith(U"<!--"))
			{
				if (!skipPast(U"-->"))
					return;
				continue;
			}
			if (startsWith(U"<![CDATA["))
			{
				if (!skipPast(U"]]>"))
					return;
				continue;
			}
			if (startsWith(U"<!") || startsWith(U"</"))
			{
				if (!skipPast(U">"))
					return;
				continue;
			}

			Element element;
			size_t q = p + 1;
			while (q < n && !IsSpace(s[q]) && s[q] != U'/' && s[q] != U'>')
				element.name.push_back(s[q++]);
			if (element.name.empty())
				return;
			for (;;)
			{
				while (q < n && IsSpace(s[q]))
					++q;
				if (q >= n)
					return;
				if (s[q] == U'>')
				{
					++q;
					break;
				}
				if (s[q] == U'/')
				{
					if (q + 1 < n && s[q + 1] == U'>')
					{
						q += 2;
						break;
					}
					return;
				}
				std::u32string attrName;
				while (q < n && !IsSpace(s[q]) && s[q] != U'=' && s[q] != U'/' && s[q] != U'>')
					attrName.push_back(s[q++]);
				while (q < n && IsSpace(s[q]))
					++q;
				if (attrName.empty() || q >= n || s[q] != U'=')
					return;
				++q;
				while (q < n && IsSpace(s[q]))
					++q;
				if (q >= n || (s[q] != U'"' && s[q] != U'\''))
					return;
				const char32_t quote = s[q++];
				const size_t close = s.find(quote, q);
				if (close == std::u32string::npos)
					return;
				element.attributes.emplace_back(std::move(attrName), s.substr(q, close - q));
				q = close + 1;
			}
			onElement(element);
			p = q;
		}
	}

	void AppendUtf32(std::string& out, const std::string& ascii)
	{
		for (const char c : ascii)
		{
			out.push_back(c);
			out.append(3, '\0');
		}
	}
}

NMPlayerMgr::NMPlayerMgr()
	: m_nCurPlayerIdx(0), m_nLanguage(-1), m_bFirstPlay(true), m_bReorientation(false), m_nPlayCount(0)
{
	for (int i = 0; i < PLAYER_SLOT_COUNT; ++i)
		m_players[i] = new NMPlayer(i);
}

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

NMPlayer* NMPlayerMgr::GetCurPlayer()
{
	return GetPlayer(m_nCurPlayerIdx);
}

bool NMPlayerMgr::SlotPath(int idx, char* out, size_t size) const
{
	return BuildPath(SaveFileName[idx], out, size);
}

bool NMPlayerMgr::SavePlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!SlotPath(idx, path, sizeof(path)))
		return false;
	std::printf("file saved at: %s\n", path);
	if (!m_players[idx]->Save(path))
	{
		std::printf("file not saved: %s (%s)\n", path, std::strerror(errno));
		return false;
	}
	return true;
}

bool NMPlayerMgr::LoadPlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!SlotPath(idx, path, sizeof(path)))
		return false;
	return m_players[idx]->Load(path);
}

void NMPlayerMgr::DeletePlayerRecord(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (SlotPath(idx, path, sizeof(path)))
		std::remove(path);
}

bool NMPlayerMgr::HasPlayer(int idx)
{
	NM_ASSERT(idx >= 0 && idx < 4);
	char path[PATH_MAX];
	if (!GetDocumentFilePath(SaveFileName[idx], path, sizeof(path)))
		return false;
	std::vector<unsigned char> none;
	return ReadFileBytes(path, 0, none);
}

bool NMPlayerMgr::PlayerExist()
{
	bool any = false;
	for (int i = 0; i < PLAYER_SLOT_COUNT; ++i)
		any |= HasPlayer(i);
	return any;
}

std::string NMPlayerMgr::BuildGlobalFile(int lastProfileId) const
{
	const std::string text = "<?xml version=\"1.0\"?>\r<GlobalRes>\r\t<GlobalInfo LastProfileID=\"" +
		std::to_string(lastProfileId) + "\" Language=\"" + std::to_string(m_nLanguage) + "\" FirstPlay=\"" +
		(m_bFirstPlay ? "1" : "0") + "\" Reorientation=\"" + (m_bReorientation ? "1" : "0") + "\" PlayCount=\"" +
		std::to_string(m_nPlayCount) + "\" />\r</GlobalRes>";
	std::string bytes("\xFF\xFE\0\0", 4);
	AppendUtf32(bytes, text);
	return bytes;
}

void NMPlayerMgr::ParseGlobalFile(const unsigned char* data, size_t size)
{
	ScanElements(DecodeText(data, size), [this](const Element& e) {
		if (!Equals(e.name, "GlobalInfo"))
			return;
		int last = e.IntAttribute("LastProfileID");
		if (last < 0 || last >= PLAYER_SLOT_COUNT)
			last = 0;
		m_nCurPlayerIdx = last;
		AvatarManager::GetSingleton().SetCurrentProfileID(last);
		const int language = e.IntAttribute("Language");
		// An unknown language counts as not chosen: the player is asked again.
		m_nLanguage = (language >= -1 && language < kLanguageCount) ? language : -1;
		m_bFirstPlay = e.IntAttribute("FirstPlay") != 0;
		m_bReorientation = e.IntAttribute("Reorientation") != 0;
		m_nPlayCount = e.IntAttribute("PlayCount");
	});
}

bool NMPlayerMgr::LoadGlobal()
{
	char path[PATH_MAX];
	if (!BuildPath(GlobalSaveFileName, path, sizeof(path)))
		return false;
	std::vector<unsigned char> bytes;
	if (!ReadFileBytes(path, kGlobalFileLimit, bytes))
		return false;
	ParseGlobalFile(bytes.data(), bytes.size());
	return true;
}

bool NMPlayerMgr::SaveGlobal()
{
	char path[PATH_MAX];
	if (!BuildPath(GlobalSaveFileName, path, sizeof(path)))
		return false;
	std::printf("file saved at: %s\n", path);
	const std::string bytes = BuildGlobalFile(AvatarManager::GetSingleton().GetCurrentProfileID());
	if (!WriteFileAtomically(path, bytes.data(), bytes.size()))
	{
		std::printf("file not saved: %s (%s)\n", path, std::strerror(errno));
		return false;
	}
	return true;
}

void NMPlayerMgr::ClearFirstPlay()
{
	if (!m_bFirstPlay)
		return;
	m_bFirstPlay = false;
	SaveGlobal();
}
