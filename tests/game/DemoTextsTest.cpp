// The words of the string tables: the PO reader, the six PO files (every text of every
// table in every language, with the formats its English has, in characters the fonts
// draw) and the tables the generator builds from them.
#include "DemoData.h"
#include "PoFile.h"

#include "Common/Font.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageChangeCoach.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/PageProfile.h"
#include "Lang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	const char* const kPoLangs[LangMgr::k_LangNum] = {"en", "fr", "es", "de", "it", "ja"};
	const char* const kTables[LangMgr::k_TextContentNum] = {"game", "coach", "credits"};

	// ------------------------------------------------------------------ the reader

	struct GoodCase
	{
		const char* name;
		const char* text;
		std::vector<PoEntry> want; // line numbers are checked too
	};

	TEST(PoReader, ReadsEntriesAsMsgfmtDoes)
	{
		const GoodCase cases[] = {
			{"header left out, context kept", "msgid \"\"\nmsgstr \"Language: de\\n\"\n\nmsgctxt \"game:1\"\nmsgid \"A\"\nmsgstr \"B\"\n",
				{{"game:1", "A", "B", 4}}},
			{"escapes", "msgctxt \"c\"\nmsgid \"a\\\"b\\\\c\\n\\t\"\nmsgstr \"x\"\n", {{"c", "a\"b\\c\n\t", "x", 1}}},
			{"strings go on over lines", "msgctxt \"c\"\nmsgid \"\"\n\"one \"\n\"two\"\nmsgstr \"\"\n  \"three\"\n",
				{{"c", "one two", "three", 1}}},
			{"comments, blank lines, CRLF", "# a comment\r\n#. extracted\r\n\r\nmsgctxt \"c\"\r\nmsgid \"a\"\r\nmsgstr \"b\"\r\n",
				{{"c", "a", "b", 4}}},
			{"fuzzy entries left out", "#, fuzzy\nmsgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"d\"\nmsgid \"e\"\nmsgstr \"f\"\n",
				{{"d", "e", "f", 6}}},
			{"obsolete entries are comments", "#~ msgid \"old\"\n#~ msgstr \"x\"\nmsgid \"a\"\nmsgstr \"b\"\n", {{"", "a", "b", 3}}},
			{"same msgid in two contexts", "msgctxt \"x\"\nmsgid \"a\"\nmsgstr \"1\"\nmsgctxt \"y\"\nmsgid \"a\"\nmsgstr \"2\"\n",
				{{"x", "a", "1", 1}, {"y", "a", "2", 4}}},
			{"UTF-8 kept", "msgctxt \"c\"\nmsgid \"Quadrat\"\nmsgstr \"\xE5\x9B\x9B\xC3\xA9\"\n", {{"c", "Quadrat", "\xE5\x9B\x9B\xC3\xA9", 1}}},
		};
		for (const GoodCase& c : cases)
		{
			std::vector<PoEntry> got;
			std::string error;
			ASSERT_TRUE(ParsePo(c.text, "t.po", got, error)) << c.name << ": " << error;
			ASSERT_EQ(c.want.size(), got.size()) << c.name;
			for (size_t i = 0; i < got.size(); ++i)
			{
				EXPECT_EQ(c.want[i].context, got[i].context) << c.name;
				EXPECT_EQ(c.want[i].id, got[i].id) << c.name;
				EXPECT_EQ(c.want[i].str, got[i].str) << c.name;
				EXPECT_EQ(c.want[i].line, got[i].line) << c.name;
			}
		}
	}

	TEST(PoReader, BadInputGivesTheLineAndTheReason)
	{
		const struct
		{
			const char* text;
			const char* error;
		} cases[] = {
			{"msgid \"a\"\nmsgstr \"b\n", "t.po:2: the string has no closing quote"},
			{"msgid \"a\\q\"\nmsgstr \"b\"\n", "t.po:1: unknown escape \\q"},
			{"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "t.po:2: plural forms are not used here"},
			{"msgstr \"b\"\n", "t.po:1: msgstr without msgid"},
			{"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "t.po:3: a second msgstr"},
			{"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"c\"\nmsgid \"a\"\nmsgstr \"d\"\n",
				"t.po:5: the entry is there twice"},
			{"msgid \"a\"\nmsgstr \"\xC3\"\n", "the entry is not valid UTF-8"},
			{"msgid \"a\"\nmsgstr \"\xED\xA0\x80\"\n", "the entry is not valid UTF-8"},
			{"msgid \"a\"\nmsgstr \"b\" x\n", "t.po:2: text after the closing quote"},
			{"msgid a\nmsgstr \"b\"\n", "t.po:1: a quoted string was expected"},
			{"hello\n", "t.po:1: unknown line \"hello\""},
			{"\"stray\"\n", "t.po:1: a string line outside an entry"},
			{"msgctxt \"c\"\nmsgid \"a\"\n", "the file ends inside an entry"},
			{"msgctxt \"c\"\n", "the file ends inside an entry"},
		};
		for (const auto& c : cases)
		{
			std::vector<PoEntry> got;
			std::string error;
			EXPECT_FALSE(ParsePo(c.text, "t.po", got, error)) << c.text;
			EXPECT_NE(std::string::npos, error.find(c.error)) << c.text << " gave: " << error;
		}
		std::vector<PoEntry> got;
		std::string error;
		EXPECT_FALSE(ReadPoFile(CORTEX_TEST_TMP + "/none.po", got, error));
		EXPECT_NE(std::string::npos, error.find("cannot open")) << error;
	}

	// ------------------------------------------------------------------ the PO files

	struct Texts
	{
		//! [lang][table] id -> text (UTF-8); English stands for itself where msgstr is empty.
		std::map<int, std::string> text[LangMgr::k_LangNum][LangMgr::k_TextContentNum];
		std::string error;
	};

	const Texts& PoTexts()
	{
		static const Texts texts = [] {
			Texts t;
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			{
				std::vector<PoEntry> entries;
				const std::string path = std::string(cortex_test::kPoDir) + "/" + kPoLangs[lang] + ".po";
				if (!ReadPoFile(path, entries, t.error))
					return t;
				for (const PoEntry& e : entries)
				{
					std::smatch m;
					static const std::regex ctx("(game|coach|credits):([0-9]+)");
					if (!std::regex_match(e.context, m, ctx))
					{
						t.error = path + ":" + std::to_string(e.line) + ": unknown context " + e.context;
						return t;
					}
					const int table = m[1] == "game" ? 0 : m[1] == "coach" ? 1 : 2;
					const std::string& s = !e.str.empty() || lang != 0 ? e.str : e.id;
					if (!s.empty())
						t.text[lang][table][std::stoi(m[2])] = s;
				}
			}
			return t;
		}();
		return texts;
	}

	std::wstring Wide(const std::string& utf8)
	{
		std::wstring w;
		DecodeUtf8(utf8, w);
		return w;
	}

	//! "3, 5-9, 12" for a sorted id list.
	std::string Ranges(const std::vector<int>& ids)
	{
		std::ostringstream out;
		for (size_t i = 0; i < ids.size();)
		{
			size_t j = i;
			while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
				++j;
			out << (i ? ", " : "") << ids[i];
			if (j > i)
				out << "-" << ids[j];
			i = j + 1;
		}
		return out.str();
	}

	//! What the code fills or the fonts read in a text: printf formats and the fonts'
	//! colour codes ('#' and a digit 0 to 7).
	std::multiset<std::string> Formats(const std::string& s)
	{
		static const std::regex format("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?(ls|l?[dis]|[uxXcf]))|#[0-7]");
		std::multiset<std::string> out;
		for (auto it = std::sregex_iterator(s.begin(), s.end(), format); it != std::sregex_iterator(); ++it)
			out.insert(it->str());
		return out;
	}

	TEST(DemoTexts, TheSixPoFilesRead)
	{
		EXPECT_EQ("", PoTexts().error);
	}

	// One failure per table, listing per language the ids that have no text yet.
	TEST(DemoTexts, EveryIdOfEveryTableHasATextInEveryLanguage)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
		{
			std::string missing;
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			{
				std::vector<int> ids;
				for (int id = 0; id < LangMgr::k_TextCount[table]; ++id)
					if (!t.text[lang][table].count(id))
						ids.push_back(id);
				if (!ids.empty())
					missing += std::string("\n  ") + kPoLangs[lang] + " (" + std::to_string(ids.size()) + "): " + Ranges(ids);
			}
			EXPECT_EQ("", missing) << "the " << kTables[table] << " table lacks texts:" << missing;
		}
	}

	TEST(DemoTexts, EveryTextIsRealAndKeepsTheFormatsOfItsEnglish)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		static const std::regex placeholder("\\s*(TEXT|COACH|CREDITS) [0-9]+( - ..)?\\s*|.* - (en|fr|es|sp|de|it|ja|jp)|(en|fr|sp|de|it|jp): .*",
			std::regex::icase);
		for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
			for (const auto& english : t.text[0][table])
				for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
				{
					const auto it = t.text[lang][table].find(english.first);
					if (it == t.text[lang][table].end())
						continue; // reported by the test above
					const std::string where = std::string(kPoLangs[lang]) + " " + kTables[table] + ":" + std::to_string(it->first);
					const std::string& s = it->second;
					EXPECT_FALSE(std::regex_match(s, placeholder)) << where << " is a placeholder: " << s;
					EXPECT_NE(std::string::npos, s.find_first_not_of(" \t\n|")) << where << " is empty";
					EXPECT_EQ(Formats(english.second), Formats(s)) << where << ": " << s;
					// '|' breaks a line in the table fonts (in Japanese it marks where one may), '~'
					// is a blank the fonts do not draw.
					for (char mark : {'|', '~'})
						if (lang != LangMgr::LANG_JP || mark != '|')
							EXPECT_EQ(std::count(english.second.begin(), english.second.end(), mark),
								std::count(s.begin(), s.end(), mark)) << where << ": " << s;
				}
	}

	// The Japanese font holds only the game's character list; the other fonts ASCII and the
	// European letters the generator draws.
	TEST(DemoTexts, EveryCharacterIsOneTheFontsDraw)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const irr::u16* jp = Font::GetJapaneseMap();
		const std::set<wchar_t> japanese(jp, jp + Font::JP_MAP_SIZE);
		std::set<wchar_t> latin;
		for (wchar_t c = 0x20; c <= 0x7E; ++c)
			latin.insert(c);
		for (wchar_t c : std::wstring(L"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE"
				 L"\u00CF\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D9\u00DA\u00DB\u00DC\u00DD\u00DF\u00E0\u00E1\u00E2\u00E3"
				 L"\u00E4\u00E5\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF\u00F1\u00F2\u00F3\u00F4\u00F5\u00F6"
				 L"\u00F9\u00FA\u00FB\u00FC\u00FD\u00FF\u0178\u0152\u0153\u00BF\u00A1\u00AB\u00BB\u2018\u2019\u201C\u201D"
				 L"\u201E\u2026\u00B0"))
			latin.insert(c);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
				for (const auto& e : t.text[lang][table])
				{
					const std::set<wchar_t>& font = lang == LangMgr::LANG_JP ? japanese : latin;
					for (wchar_t c : Wide(e.second))
						EXPECT_TRUE(font.count(c) || c == L'\n')
							<< kPoLangs[lang] << " " << kTables[table] << ":" << e.first << " has U+" << std::hex
							<< (unsigned)c << ", which its font does not draw";
				}
	}

	// Texts the screens pair with something else: each names what it labels, in every
	// language (a word of it, lower case where the letters have case). The ids are the ones
	// the pages draw there.
	TEST(DemoTexts, TextsNameWhatTheyLabel)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const int* const chartName = PageBrainCharts::k_BrainchartsNameIdx;
		const auto remark = [](int cursor) { return PageBrainCharts::TipOf(PageBrainCharts::CHART_PAGE_BRAIN, cursor); };
		const struct
		{
			int table, id;
			const char* word[LangMgr::k_LangNum]; // en fr es de it ja
		} cases[] = {
			// The avatar editor's colour rows: the upper body's, the hair's and the eyes'.
			{0, PageProfile::TEXT_BODY_COLOUR, {"shirt", "haut", "camiseta", "oberteil", "maglia", "服"}},
			{0, PageProfile::TEXT_HAIR_COLOUR, {"hair", "cheveux", "pelo", "haar", "capelli", "かみ"}},
			{0, PageProfile::TEXT_EYE_COLOUR, {"eye", "yeux", "ojos", "augen", "occhi", "目"}},
			{0, PageProfile::TEXT_BODY_COLOUR, {"colour", "couleur", "color", "farbe", "colore", "色"}},
			{0, PageProfile::TEXT_HAIR_COLOUR, {"colour", "couleur", "color", "farbe", "colore", "色"}},
			{0, PageProfile::TEXT_EYE_COLOUR, {"colour", "couleur", "color", "farbe", "colore", "色"}},
			// The brain charts of the visual and focus categories and of their average (chart
			// cursors 4 to 6), and the coach's remark on each.
			{0, chartName[4], {"visual", "vision", "visi", "seh", "vist", "視"}},
			{1, remark(4), {"visual", "visuel", "visual", "seh", "visiv", "見る"}},
			{0, chartName[5], {"focus", "concentration", "concentraci", "konzentration", "concentrazione", "集中"}},
			{1, remark(5), {"focus", "concentration", "concentraci", "konzentration", "concentrazione", "集中"}},
			{0, chartName[6], {"average", "moyenne", "media", "durchschnitt", "media", "平均"}},
			{1, remark(6), {"average", "moyenne", "media", "durchschnitt", "media", "平均"}},
			// The coach choice's hint names its confirm key, a green arrow without a word.
			{0, PageChangeCoach::HINT_TEXT, {"arrow", "flèche", "flecha", "pfeil", "freccia", "やじるし"}},
		};
		for (const auto& c : cases)
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			{
				const auto it = t.text[lang][c.table].find(c.id);
				ASSERT_NE(t.text[lang][c.table].end(), it) << kPoLangs[lang] << " " << c.id;
				std::string lower = it->second;
				std::transform(lower.begin(), lower.end(), lower.begin(),
					[](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
				EXPECT_NE(std::string::npos, lower.find(c.word[lang]))
					<< kPoLangs[lang] << " " << kTables[c.table] << ":" << c.id << " \"" << it->second << "\" lacks \""
					<< c.word[lang] << "\"";
			}
		// The coach choice's confirm key bears no word: the hint names none ("OK") for it.
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const std::string& hint = t.text[lang][0].at(PageChangeCoach::HINT_TEXT);
			EXPECT_EQ(std::string::npos, hint.find("OK")) << kPoLangs[lang] << ": " << hint;
		}
		// The about page is one of the information page's cards: its card and its title
		// name it apart from the page that holds it.
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const std::string& info = t.text[lang][0].at(PageIButton::TITLE);
			for (int id : {PageIButton::k_Label[PageIButton::ITEM_ABOUT], (int)PageIButton::TITLE_ABOUT})
				EXPECT_NE(info, t.text[lang][0].at(id)) << kPoLangs[lang] << " game:" << id << " reads as the information page's title";
		}
		// A daily test's first result row is this game's score, as the training chart's heading.
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			EXPECT_EQ(t.text[lang][0].at(157), t.text[lang][0].at(158)) << kPoLangs[lang];
		// Boxes whose keys answer yes (and no) ask a question: the quit and restart questions,
		// the rankings' messages with their one key.
		for (int id : {364, 365, 456, 457, 495})
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			{
				const std::string& s = t.text[lang][0].at(id);
				const bool asks = s.find('?') != std::string::npos || s.find("\xEF\xBC\x9F") != std::string::npos;
				EXPECT_TRUE(asks) << kPoLangs[lang] << " game:" << id << " asks nothing: " << s;
			}
	}

	// The domino question stands over equalities and inequalities (<, >) alike: no language
	// calls what the domino completes an equality or an equation.
	TEST(DemoTexts, TheDominoQuestionHoldsForItsInequalitiesToo)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const char* const equality[LangMgr::k_LangNum][2] = {{"equal", "equation"}, {"\xC3\xA9gal", "\xC3\xA9quation"},
			{"igual", "ecuaci"}, {"gleich", "identisch"}, {"ugual", "equazion"},
			{"\xE7\xAD\x89" /* as in equal, equation */, "\xE3\x82\xA4\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\xAB" /* "equal" */}};
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			std::string lower = t.text[lang][0].at(212);
			std::transform(lower.begin(), lower.end(), lower.begin(),
				[](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
			for (const char* word : equality[lang])
				EXPECT_EQ(std::string::npos, lower.find(word)) << kPoLangs[lang] << " game:212 \"" << lower << "\" says \"" << word << "\"";
		}
	}

	// Words a children's game would use: phrases a native speaker reads as vulgar, or as a
	// name that does not agree, found nowhere in their language's texts (lower case, ASCII
	// letters only lowered).
	TEST(DemoTexts, NoTextReadsAsAPhraseAChildrensGameAvoids)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const struct
		{
			int lang;
			const char* pattern;
			const char* why;
		} cases[] = {
			// "Toca pelotas" reads "tocapelotas", and touching someone's "pelotas" is the
			// vulgar idiom with or without an article between.
			{LangMgr::LANG_SP, "(^|[^a-z])t(o|\xC3\xB3)car?( [^ ]+){0,4} pelotas?([^a-z]|$)", "touching the pelotas"},
			// "de pelotas" is the vulgar intensifier ("As de pelotas").
			{LangMgr::LANG_SP, "(^|[^a-z])de pelotas([^a-z]|$)", "\"de pelotas\""},
			// A game's balls are "palline": "palle" and "palla" alone read as vulgar.
			{LangMgr::LANG_IT, "(^|[^a-z])pall[ae]([^a-z]|$)", "\"palle\" or \"palla\""},
			// "Grenouille" is feminine: "marin" after it does not agree.
			{LangMgr::LANG_FR, "grenouille marin([^a-z]|$)", "\"grenouille marin\""},
			// The same with "attrape" (a catch, feminine) and "fou".
			{LangMgr::LANG_FR, "(^|[^a-z])attrape fou([^a-z]|$)", "\"attrape fou\""},
		};
		for (const auto& c : cases)
		{
			const std::regex pattern(c.pattern);
			for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
				for (const auto& e : t.text[c.lang][table])
				{
					std::string lower = e.second;
					std::transform(lower.begin(), lower.end(), lower.begin(),
						[](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
					EXPECT_FALSE(std::regex_search(lower, pattern))
						<< kPoLangs[c.lang] << " " << kTables[table] << ":" << e.first << " \"" << e.second << "\": " << c.why;
				}
		}
	}

	// A word's place on the screen comes from the layout and the art, never from blanks a
	// translation adds: no line of a text (lines end at '|' and at line feeds) starts or
	// ends with a blank, and its words stand one blank apart. One exception: NumberOrder's
	// prompt draws its two numbers inside the sentence, at places the game measures from the
	// blanks it puts in the slots (one and two; four and nine in Japanese), which leave the
	// numbers less room than they take: the sentence keeps the rest of each number's room in
	// blanks beside its "%ls", in every language.
	TEST(DemoTexts, NoTextIsPaddedWithBlanks)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\u00A0' || c == L'\u3000'; };
		std::string padded;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
				for (const auto& e : t.text[lang][table])
				{
					const std::wstring s = Wide(e.second);
					const bool numbersRoom = table == 0 && e.first == 239;
					bool bad = false;
					for (size_t i = 0; i < s.size() && !bad; ++i)
					{
						if (!blank(s[i]))
							continue;
						const bool lineStart = i == 0 || s[i - 1] == L'|' || s[i - 1] == L'\n';
						const bool lineEnd = i + 1 == s.size() || s[i + 1] == L'|' || s[i + 1] == L'\n';
						const bool run = i + 1 < s.size() && blank(s[i + 1]);
						size_t from = i, to = i;
						while (from > 0 && blank(s[from - 1]))
							--from;
						while (to + 1 < s.size() && blank(s[to + 1]))
							++to;
						const bool byNumber = (from >= 3 && s.compare(from - 3, 3, L"%ls") == 0)
							|| s.compare(to + 1, 3, L"%ls") == 0;
						bad = lineStart || lineEnd || (run && !(numbersRoom && byNumber));
					}
					if (bad)
						padded += std::string("\n  ") + kPoLangs[lang] + " " + kTables[table] + ":" + std::to_string(e.first)
							+ " \"" + e.second + "\"";
				}
		EXPECT_TRUE(padded.empty()) << "texts padded with blanks:" << padded;
	}

	// ------------------------------------------------------------------ the built tables

	bool ReadTable(const std::string& path, std::vector<std::string>& texts)
	{
		std::ifstream f(path, std::ios::binary);
		std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
		if (b.size() < 4)
			return false;
		const std::uint32_t n = b[0] | b[1] << 8 | b[2] << 16 | (std::uint32_t)b[3] << 24;
		size_t o = 4;
		for (std::uint32_t i = 0; i < n; ++i)
		{
			if (o + 2 > b.size())
				return false;
			const size_t len = b[o] | b[o + 1] << 8;
			o += 2;
			if (o + len > b.size())
				return false;
			texts.emplace_back(b.begin() + (long)o, b.begin() + (long)(o + len));
			o += len;
		}
		return o == b.size();
	}

	TEST(DemoTexts, TheBuiltTablesHoldExactlyThePoTexts)
	{
		const Texts& t = PoTexts();
		ASSERT_EQ("", t.error);
		const auto app = demodata::Write("texts");
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			for (int table = 0; table < LangMgr::k_TextContentNum; ++table)
			{
				char path[64];
				LangMgr::GetStringResPath(LangMgr::TextContent(table), lang, path, sizeof(path));
				std::vector<std::string> texts;
				ASSERT_TRUE(ReadTable((app / path).string(), texts)) << path;
				ASSERT_EQ((size_t)LangMgr::k_TextCount[table], texts.size()) << path;
				int differing = 0;
				for (const auto& e : t.text[lang][table])
					differing += texts[(size_t)e.first] != e.second
						&& (ADD_FAILURE() << path << " text " << e.first << ": " << texts[(size_t)e.first], true);
				EXPECT_EQ(0, differing) << path;
			}
	}
}
