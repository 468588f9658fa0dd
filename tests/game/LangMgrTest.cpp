// String tables: the UTF-8 decoder, the file format (written by StringTableWriter, read
// by LangMgr through the engine's file system), language switching, and the language
// the desktop's locale variables select at the first play.
#include "LangFixture.h"

#include "Lang.h"
#include "Platform/DeviceLanguage.h"
#include "StringTableWriter.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using langtest::GeneratedText;
using langtest::LangTest;

namespace
{
	std::vector<unsigned char> Bytes(const std::string& s)
	{
		return std::vector<unsigned char>(s.begin(), s.end());
	}

	// One call of the decoder with its expected result. bytes is a std::string so that it can hold
	// zero bytes, and srcLen is kept apart from its size because some cases give the decoder less
	// than the string contains.
	struct DecodeCase
	{
		const char* name;
		std::string bytes;
		unsigned long srcLen;  // how much of bytes the decoder may read
		unsigned long dstUnits;
		std::wstring expected;
	};
}

// Bad input becomes one '?' per stray byte or per cut sequence instead of failing the call:
// "\xE3\x81\x82" limited to one byte gives a single '?', while the four bytes of an unsupported
// sequence give four.
TEST(StringTableDecoder, DecodesWhatTheFormatAllowsAndNeverLeavesItsInput)
{
	// A destination of 1024 units holds 512 characters of 32 bits, so 88 of these 600 characters
	// must be dropped.
	const std::string ascii600(600, 'a');
	// Literals such as "A\x80" "B" are split because a hex escape takes as many hex digits as
	// follow, and B is one. Texts with a zero byte inside are built with an explicit length, since
	// the constructor would otherwise stop at the zero.
	const DecodeCase cases[] = {
		{ "stray continuation byte", "A\x80" "B", 3, 1024, L"A?B" },
		{ "three-byte character", "\xE3\x81\x82", 3, 1024, L"\u3042" },
		{ "two-byte character", "\xC3\xA9t\xC3\xA9", 5, 1024, L"\u00e9t\u00e9" },
		{ "a zero byte ends the text", std::string("AB\0CD", 5), 5, 1024, L"AB" },
		{ "600 bytes give their first 512 characters", ascii600, 600, 1024, std::wstring(512, L'a') },
		{ "nothing to decode", "A", 0, 1024, L"" },
		{ "leading zero byte", std::string("\0A", 2), 2, 1024, L"" },
		// The bytes after srcLen would complete the sequence: reading them would show.
		{ "three-byte sequence cut by the entry's end", "A\xE3\x81\x82", 3, 1024, L"A?" },
		{ "two-byte sequence cut by the entry's end", "\xC3\xA9", 1, 1024, L"?" },
		{ "four-byte sequences are outside the format", "\xF0\x9F\x98\x80", 4, 1024, L"????" },
		{ "bytes 0xF8 to 0xFF", "\xF8\xFF" "Z", 3, 1024, L"??Z" },
		// dstUnits counts 16-bit units: 4 units (8 bytes) are two 32-bit characters,
		// and the terminator goes after them.
		{ "small destination", "XYZ", 3, 4, L"XY" },
		{ "smaller destination", "XYZ", 3, 2, L"X" },
		{ "destination of one unit holds only the terminator", "XYZ", 3, 1, L"" },
	};
	for (const DecodeCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The extra element and the '#' fill make a stray write visible: whatever the decoder
		// leaves alone still reads '#'.
		std::vector<wchar_t> dst(c.dstUnits + 1, L'#');
		const int n = LangMgr::UTF8ToUnicode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.srcLen,
			dst.data(), c.dstUnits);
		// The returned count includes the terminator, so "A?B" returns 4 and an empty result
		// returns 1. This is an ASSERT because the checks below index dst by the expected size.
		ASSERT_EQ(int(c.expected.size()) + 1, n);
		EXPECT_EQ(c.expected, std::wstring(dst.data(), c.expected.size()));
		EXPECT_EQ(L'\0', dst[c.expected.size()]);
		// Nothing is written past the destination's dstUnits characters.
		EXPECT_EQ(L'#', dst[c.dstUnits]);
	}
}

// Pins the byte layout itself, independently of the reader: a 32-bit count, then for each text a
// 16-bit length and its bytes, both numbers with the low byte first. A change that altered writer
// and reader alike would pass the round-trip test but fail here.
TEST(StringTableWriter, WritesCountThenLengthPrefixedUtf8)
{
	StringTableWriter writer;
	// The length counts UTF-8 bytes, not characters: these three characters take 1 + 2 + 3 = 6
	// bytes.
	ASSERT_TRUE(writer.AddText(L"A\u00e9\u3042"));
	ASSERT_TRUE(writer.AddText(L""));
	const unsigned char raw[] = { 0x80, 0xFF };
	// AddEntryBytes stores bytes that are not valid UTF-8, which lets the loader tests below build
	// entries that AddText would refuse.
	ASSERT_TRUE(writer.AddEntryBytes(raw, sizeof(raw)));
	const std::vector<unsigned char> expected = {
		3, 0, 0, 0,                                       // three texts
		6, 0, 0x41, 0xC3, 0xA9, 0xE3, 0x81, 0x82,         // "A", e acute, U+3042
		0, 0,                                             // the empty text
		2, 0, 0x80, 0xFF,                                 // raw bytes, as given
	};
	EXPECT_EQ(expected, writer.GetBytes());
	EXPECT_EQ(3, writer.GetCount());
}

TEST(StringTableWriter, RefusesTextsTheReaderCouldNotGiveBack)
{
	// The limit is 1022 bytes of UTF-8 for a text, so the number of characters alone does not
	// decide: 341 three-byte characters and "xx" make 1023 + 2 = 1025 bytes and are refused with
	// only 343 characters.
	const std::wstring refused[] = {
		std::wstring(L"A\0B", 3),                 // the zero would end the text
		L"\U0001F600",                            // needs four bytes of UTF-8
		std::wstring(1, wchar_t(0xD800)),         // a lone surrogate
		std::wstring(1023, L'x'),                 // one byte over the limit
		std::wstring(341, L'\u3042') + L"xx",      // 1025 bytes of UTF-8
	};
	for (const std::wstring& text : refused)
	{
		StringTableWriter writer;
		EXPECT_FALSE(writer.AddText(text)) << text.size();
		EXPECT_FALSE(writer.GetError().empty());
		EXPECT_EQ(0, writer.GetCount());
		// A refused text leaves nothing behind: the output is still just the four count bytes.
		EXPECT_EQ(4u, writer.GetBytes().size());
	}
	StringTableWriter writer;
	EXPECT_TRUE(writer.AddText(std::wstring(1022, L'x')));
	// Exactly at the limit: 340 * 3 + 2 = 1022 bytes.
	EXPECT_TRUE(writer.AddText(std::wstring(340, L'\u3042') + L"xx"));
	// Raw entries may exceed the text limit but must still fit the signed 16-bit length field,
	// whose largest value is 32767.
	EXPECT_FALSE(writer.AddEntryBytes(std::string(32768, 'x').data(), 32768));
	EXPECT_EQ(2, writer.GetCount());
}

TEST_F(LangTest, TablesRoundTripThroughTheEnginesFileSystem)
{
	// The callback changes a text before it is written. Ids 3 and 7 are not among the ids 0, 1 and
	// last that the loop below compares with the unedited generated texts.
	WriteLanguage(LangMgr::LANG_EN, [](int content, int id, std::wstring& text) {
		if (content == LangMgr::TEXT_COACHSTRING && id == 7)
			text = L"\u3053\u3093\u306b\u3061\u306f \u00e9";
		if (content == LangMgr::TEXT_GAMESTRING && id == 3)
			text = L"";
	});
	MountData();
	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << testing::PrintToString(mLog.Errors());
	EXPECT_TRUE(mLog.Errors().empty());

	for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
	{
		const int last = LangMgr::k_TextCount[content] - 1;
		// The first two ids and the last one: a wrong step from one entry to the next would shift
		// the last text even if the first were right.
		for (int id : { 0, 1, last })
		{
			const wchar_t* text = LangMgr::GetString(LangMgr::TextContent(content), id);
			ASSERT_NE(nullptr, text);
			EXPECT_EQ(GeneratedText(LangMgr::LANG_EN, content, id), text);
		}
	}
	// An empty text is a real entry of length 0. It keeps its id, and the texts after it keep
	// theirs, as id 496 shows.
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 3));
	EXPECT_STREQ(L"\u3053\u3093\u306b\u3061\u306f \u00e9", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 7));
	// Literal texts and ids, so these checks do not depend on GeneratedText or k_TextCount, which
	// the loop above uses for its expected values.
	EXPECT_STREQ(L"en game 496", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 496));
	EXPECT_STREQ(L"en coach 1128", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 1128));
	EXPECT_STREQ(L"en credits 132", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 132));
}

TEST_F(LangTest, IdMinusOneAndAnUnloadedTableGiveAnEmptyTextNeverNull)
{
	// Precondition of the lookups that follow: no language is selected yet, so there is no valid
	// language index to look a table up with.
	ASSERT_EQ(-1, LangMgr::s_idLang);
	// A null text fails EXPECT_STREQ as well as any other text does.
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, -1));
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 0));

	// A language without its tables loaded yet.
	LangMgr::SetLangId(LangMgr::LANG_DE);
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 1128));
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, -1));
}

// Id -1 is a legal way to ask for an empty text, so the first bad id below the range is -2. Above
// it, the first bad id equals the text count: 497, 1129 or 133. No table is loaded here, so the
// range is checked even when there is nothing to look up.
TEST_F(LangTest, IdsOutsideTheContentAreBugs)
{
	// The threadsafe style runs the test binary again for each death check instead of continuing
	// in a bare fork, which matters if other threads exist.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const struct
	{
		LangMgr::TextContent content;
		int id;
	} cases[] = {
		{ LangMgr::TEXT_GAMESTRING, 497 },
		{ LangMgr::TEXT_GAMESTRING, -2 },
		{ LangMgr::TEXT_COACHSTRING, 1129 },
		{ LangMgr::TEXT_CREDITSSTRING, 133 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.id);
		EXPECT_DEATH(LangMgr::GetString(c.content, c.id), "Assertion failed: 0, file src/Lang.cpp");
	}
}

TEST_F(LangTest, SwitchingLanguageFreesTheOldTablesAndLoadsTheNewOnes)
{
	for (int lang : { LangMgr::LANG_EN, LangMgr::LANG_FR, LangMgr::LANG_SP, LangMgr::LANG_JP })
		WriteLanguage(lang);
	MountData();

	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	EXPECT_TRUE(LangMgr::IsEnglish());

	// SetLangId alone releases the English tables; the French ones come only with the
	// LoadLanguageStrings call further down. Between the two calls lookups give an empty text.
	LangMgr::SetLangId(LangMgr::LANG_FR);
	EXPECT_TRUE(LangMgr::IsFranch());
	for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
	{
		// Flag, buffer, offsets and count must be reset together: a flag left at 1 with freed
		// pointers would send GetString into released memory.
		EXPECT_EQ(0, LangMgr::s_pIsStringLoaded[content][LangMgr::LANG_EN]);
		EXPECT_EQ(nullptr, LangMgr::s_pResource[content][LangMgr::LANG_EN].pBuffer);
		EXPECT_EQ(nullptr, LangMgr::s_pResource[content][LangMgr::LANG_EN].pOffsets);
		EXPECT_EQ(0, LangMgr::s_pResource[content][LangMgr::LANG_EN].nCount);
	}
	EXPECT_STREQ(L"", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 10));
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	EXPECT_STREQ(L"fr game 10", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 10));
	EXPECT_STREQ(L"fr coach 1000", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 1000));

	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	EXPECT_STREQ(L"en credits 5", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 5));
	// Only English is held now.
	for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			EXPECT_EQ(lang == LangMgr::LANG_EN ? 1 : 0, LangMgr::s_pIsStringLoaded[content][lang]) << content << lang;

	// The file codes of Spanish and Japanese are not their device codes.
	LangMgr::SetLangId(LangMgr::LANG_SP);
	// Loads a single content into the selected language, with the path and the expected text count
	// given by the caller. The file code is "sp" where the device code is "es", and for Japanese
	// "jp" where it is "ja".
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/gamestring_sp.bin", LangMgr::TEXT_GAMESTRING, 497));
	EXPECT_STREQ(L"sp game 1", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 1));
	LangMgr::SetLangId(LangMgr::LANG_JP);
	EXPECT_TRUE(LangMgr::IsJapanese());
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/coachstring_jp.bin", LangMgr::TEXT_COACHSTRING, 1129));
	EXPECT_STREQ(L"jp coach 2", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 2));
	EXPECT_TRUE(mLog.Errors().empty());
}

// Both files are valid and hold the same number of texts, so only the wording tells which table
// answers. The second load happens without a language switch, so it has to replace a table already
// held for the same content and language.
TEST_F(LangTest, ReloadingAContentReplacesItsTable)
{
	StringTableWriter first = GeneratedTable(LangMgr::LANG_EN, LangMgr::TEXT_GAMESTRING);
	ASSERT_TRUE(first.Write(PathOf("data/text/a.bin")));
	StringTableWriter second = GeneratedTable(LangMgr::LANG_EN, LangMgr::TEXT_GAMESTRING,
		[](int id, std::wstring& text) { text = L"second " + std::to_wstring(id); });
	ASSERT_TRUE(second.Write(PathOf("data/text/b.bin")));
	MountData();

	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/a.bin", LangMgr::TEXT_GAMESTRING, 497));
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/b.bin", LangMgr::TEXT_GAMESTRING, 497));
	EXPECT_STREQ(L"second 200", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 200));
}

namespace
{
	// A damaged file and the reason the loader must log for it. The text omits the "String table
	// <path>: " prefix, which the test adds before comparing the whole line.
	struct BadTable
	{
		const char* name;
		std::vector<unsigned char> bytes;
		const char* error;  // the engine log's error line ends with this
	};

	// Overwrites two bytes in place, low byte first, so the table keeps its size. Negative values
	// come out in two's complement: -1 gives FF FF and -32768 gives 00 80. The bytes at at and at
	// + 1 must exist.
	void PutI16(std::vector<unsigned char>& bytes, std::size_t at, int v)
	{
		bytes[at] = static_cast<unsigned char>(v & 0xFF);
		bytes[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
	}

	// Offset of the length field of text id in a table of generated English game texts.
	std::size_t EntryOffset(int id)
	{
		// Skips the four count bytes, then two length bytes and the text for each earlier entry.
		// Taking size() as a byte count works only because these texts are ASCII: "en game 0" has
		// 9 characters, so text 1 starts at 4 + 2 + 9 = 15.
		std::size_t pos = 4;
		for (int i = 0; i < id; ++i)
			pos += 2 + GeneratedText(LangMgr::LANG_EN, LangMgr::TEXT_GAMESTRING, i).size();
		return pos;
	}
}

TEST_F(LangTest, MalformedTablesAreRefusedAndTheHeldTableStays)
{
	const std::vector<unsigned char> good = GeneratedTable(LangMgr::LANG_EN, LangMgr::TEXT_GAMESTRING).GetBytes();
	std::vector<BadTable> cases;

	cases.push_back({ "empty file", {}, "too short to hold its text count" });
	// These are the low three bytes of the right count, 497 = 0x1F1. The file is refused all the
	// same, since the count takes four bytes.
	cases.push_back({ "three bytes", { 0xF1, 0x01, 0x00 }, "too short to hold its text count" });
	{
		StringTableWriter w;
		for (int i = 0; i < 496; ++i)
			w.AddText(L"x");
		// The file is well formed in itself; only its count differs from what the caller expects.
		cases.push_back({ "one text short", w.GetBytes(), "holds 496 texts, 497 expected" });
	}
	{
		std::vector<unsigned char> b = good;
		b[0] = b[1] = b[2] = b[3] = 0xFF;
		cases.push_back({ "negative count", b, "holds -1 texts, 497 expected" });
	}
	{
		std::vector<unsigned char> b = good;
		PutI16(b, EntryOffset(3), -1);
		cases.push_back({ "negative length", b, "text 3 has a negative length (-1)" });
	}
	{
		std::vector<unsigned char> b = good;
		// -32768 has no positive counterpart in 16 bits, so a check that negated the length in
		// that width would miss it.
		PutI16(b, EntryOffset(9), -32768);
		cases.push_back({ "most negative length", b, "text 9 has a negative length (-32768)" });
	}
	{
		StringTableWriter w;
		for (int i = 0; i < 497; ++i)
		{
			// AddText would refuse 1023 bytes, so the entry goes in raw.
			if (i == 100)
				w.AddEntryBytes(std::string(1023, 'x').data(), 1023);
			else
				w.AddText(L"x");
		}
		cases.push_back({ "text longer than the limit", w.GetBytes(), "text 100 is 1023 bytes long, at most 1022 are allowed" });
	}
	{
		std::vector<unsigned char> b = good;
		// The last text, "en game 496", has 11 bytes. The claimed 200 is below the 1022 limit, so
		// the length passes that check and must be caught by the one against the file's end.
		PutI16(b, EntryOffset(496), 200);
		cases.push_back({ "last text claims more bytes than the file has", b, "text 496 runs past the end of the file" });
	}
	{
		// Keeps the two length bytes and 3 of the 11 text bytes.
		std::vector<unsigned char> b(good.begin(), good.begin() + long(EntryOffset(496)) + 5);
		cases.push_back({ "file cut inside the last text", b, "text 496 runs past the end of the file" });
	}
	{
		std::vector<unsigned char> b(good.begin(), good.begin() + long(EntryOffset(496)) + 1);
		cases.push_back({ "file cut inside a length field", b, "text 496 is missing: the file ends early" });
	}
	{
		// Texts 0 to 249 are complete and the count still says 497, so the damage shows only when
		// the loader reaches text 250.
		std::vector<unsigned char> b(good.begin(), good.begin() + long(EntryOffset(250)));
		cases.push_back({ "file cut between texts", b, "text 250 is missing: the file ends early" });
	}

	WriteBytes("data/text/good.bin", good);
	WriteBytes("data/text/bad.bin", good);
	MountData();
	LangMgr::SetLangId(LangMgr::LANG_EN);
	// The table that has to survive the failed loads below. A loader that freed the old table
	// before it had checked the new file would fail the lookups at the end of each case.
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/good.bin", LangMgr::TEXT_GAMESTRING, 497));

	for (const BadTable& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Clearing the log first ties the one expected error line to this case.
		mLog.lines.clear();
		WriteBytes("data/text/bad.bin", c.bytes);
		EXPECT_FALSE(LangMgr::LoadStringRes("data/text/bad.bin", LangMgr::TEXT_GAMESTRING, 497));
		const std::vector<std::string> errors = mLog.Errors();
		ASSERT_EQ(1u, errors.size());
		EXPECT_EQ(std::string("String table data/text/bad.bin: ") + c.error, errors[0]);
		// Nothing lost: the table loaded before answers as it did.
		EXPECT_STREQ(L"en game 0", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 0));
		EXPECT_STREQ(L"en game 496", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 496));
	}

	mLog.lines.clear();
	// A file that cannot be opened follows the same contract as a malformed one: false, one error
	// line, and the held table stays.
	EXPECT_FALSE(LangMgr::LoadStringRes("data/text/missing.bin", LangMgr::TEXT_GAMESTRING, 497));
	ASSERT_EQ(1u, mLog.Errors().size());
	EXPECT_EQ("String table data/text/missing.bin: cannot be opened", mLog.Errors()[0]);
	EXPECT_STREQ(L"en game 42", LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 42));
}

TEST_F(LangTest, OddBytesInsideSoundEntriesDecodeWithoutReadingOn)
{
	// The last entry of the file ends inside a three-byte sequence: the decoder must
	// stop at the entry (here also the file) instead of taking bytes beyond it.
	StringTableWriter odd;
	// Writes the 133 entries that the credits content expects. The odd ones have valid lengths, so
	// the loader must accept the file and leave their bytes to the decoder.
	for (int id = 0; id < 133; ++id)
	{
		if (id == 5)
			odd.AddEntryBytes("A\x80" "B", 3);
		else if (id == 6)
			odd.AddEntryBytes("\xE3\x81", 2);
		else if (id == 7)
			odd.AddEntryBytes(std::string(600, 'z').data(), 600);
		else if (id == 132)
			odd.AddEntryBytes("A\xE3", 2);
		else
			odd.AddText(GeneratedText(LangMgr::LANG_EN, LangMgr::TEXT_CREDITSSTRING, id));
	}
	WriteBytes("data/text/odd.bin", odd.GetBytes());
	MountData();

	LangMgr::SetLangId(LangMgr::LANG_EN);
	ASSERT_TRUE(LangMgr::LoadStringRes("data/text/odd.bin", LangMgr::TEXT_CREDITSSTRING, 133));
	EXPECT_STREQ(L"A?B", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 5));
	EXPECT_STREQ(L"?", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 6));
	// 600 bytes are within the file's limit of 1022, yet the decoded text stops at 512 characters.
	EXPECT_EQ(std::wstring(512, L'z'), LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 7));
	// Follows three odd entries, so it shows that entries are located by their length fields and
	// not by how much of them was decoded.
	EXPECT_STREQ(L"en credits 8", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 8));
	EXPECT_STREQ(L"A?", LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, 132));
}

// Random damage may hit a length field or just text bytes. The loader may accept or refuse the
// file, but it must be consistent: a loaded table answers for each id, a refused file logs exactly
// one error.
TEST_F(LangTest, DamagedFilesNeverCrashTheLoader)
{
	const std::vector<unsigned char> good = GeneratedTable(LangMgr::LANG_EN, LangMgr::TEXT_CREDITSSTRING,
		[](int id, std::wstring& text) {
			// Two-byte and three-byte characters in every third text let the damage break
			// sequences as well as plain letters.
			if (id % 3 == 0)
				text += L" \u00e9\u3042";
		}).GetBytes();
	// The fixed seed repeats the same damage from run to run, so a failing round can be
	// reproduced.
	std::mt19937 rng(20240611);
	WriteBytes("data/text/damaged.bin", good);
	MountData();
	LangMgr::SetLangId(LangMgr::LANG_EN);
	int loaded = 0;
	for (int round = 0; round < 300; ++round)
	{
		std::vector<unsigned char> bytes = good;
		const int damage = 1 + int(rng() % 8);
		// Replaces 1 to 8 bytes but spares the first four. A changed count would be refused at
		// once, and such rounds would not reach the entries.
		for (int d = 0; d < damage; ++d)
			bytes[4 + rng() % (bytes.size() - 4)] = static_cast<unsigned char>(rng());
		// About one round in four is also cut to between 0 and size - 1 bytes, which can remove
		// part of the count too.
		if (rng() % 4 == 0)
			bytes.resize(rng() % bytes.size());
		WriteBytes("data/text/damaged.bin", bytes);
		mLog.lines.clear();
		if (LangMgr::LoadStringRes("data/text/damaged.bin", LangMgr::TEXT_CREDITSSTRING, 133))
		{
			++loaded;
			EXPECT_TRUE(mLog.Errors().empty());
			for (int id = 0; id < 133; ++id)
			{
				const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, id);
				ASSERT_NE(nullptr, text);
				// 512 characters is the most that a lookup gives back, whatever length the damaged
				// entry claims.
				ASSERT_LE(std::wcslen(text), 512u);
			}
		}
		else
			EXPECT_EQ(1u, mLog.Errors().size());
	}
	// Both outcomes were exercised.
	EXPECT_GT(loaded, 0);
	EXPECT_LT(loaded, 300);
}

namespace
{
	// Values for the three locale variables, with the code and the language id expected from them.
	// A null means no value for the variable, which is a different case from an empty string.
	struct LocaleCase
	{
		const char* language;
		const char* lcAll;
		const char* lang;
		const char* code;
		int langId;  // -1: no match, the language page asks the player
	};
}

// LANGUAGE is consulted before LC_ALL, and LC_ALL before LANG; unset and empty ones are passed
// over. The code is the part before the territory, encoding or modifier, so "de_DE@euro" gives
// "de".
TEST(DeviceLanguage, LocaleVariablesSelectTheFirstPlayLanguage)
{
	// LANGUAGE may be a list. Its first non-empty item decides, so ":en_GB" gives "en", while
	// "pt_BR:fr" gives "pt" and no match: the later "fr" is not tried. "jp" finds nothing because
	// the device code of Japanese is "ja".
	const LocaleCase cases[] = {
		{ nullptr, nullptr, "fr_FR.UTF-8", "fr", LangMgr::LANG_FR },
		{ "ja", nullptr, "en_US.UTF-8", "ja", LangMgr::LANG_JP },
		{ nullptr, "de_DE@euro", "fr_FR.UTF-8", "de", LangMgr::LANG_DE },
		{ "", "", "es_ES.UTF-8", "es", LangMgr::LANG_SP },
		{ "it:en", "C", "C", "it", LangMgr::LANG_IT },
		{ ":en_GB", nullptr, nullptr, "en", LangMgr::LANG_EN },
		{ "pt_BR:fr", nullptr, "fr_FR.UTF-8", "pt", -1 },
		{ nullptr, nullptr, "C", "C", -1 },
		{ nullptr, nullptr, "jp_JP.UTF-8", "jp", -1 },
		{ nullptr, nullptr, nullptr, "", -1 },
	};
	for (const LocaleCase& c : cases)
	{
		// A null pointer must not reach std::string, so it is shown as "-", which also sets it
		// apart from an empty value in the trace.
		SCOPED_TRACE(std::string(c.language ? c.language : "-") + " / " + (c.lcAll ? c.lcAll : "-") + " / "
			+ (c.lang ? c.lang : "-"));
		// The three variables are set together for each case, before GetDeviceLanguage reads them,
		// so the locale of the machine running the test does not decide the result.
		ScopedEnv language("LANGUAGE", c.language);
		ScopedEnv lcAll("LC_ALL", c.lcAll);
		ScopedEnv lang("LANG", c.lang);
		char code[16];
		// With the buffer full of 'x', a missing terminator or an untouched buffer fails the
		// comparison, most usefully where the expected code is empty.
		std::memset(code, 'x', sizeof(code));
		GetDeviceLanguage(code, sizeof(code));
		EXPECT_STREQ(c.code, code);
		EXPECT_EQ(c.langId, LangMgr::GetLangIdFromDeviceLanguage(code));
	}
}

// "english" needs 8 bytes with its terminator and the buffer has 3. Cutting it to fit would leave
// "en", which is a valid code and would select English by accident, so the result must be empty
// instead.
TEST(DeviceLanguage, ACodeThatDoesNotFitNamesNoLanguage)
{
	ScopedEnv language("LANGUAGE", nullptr);
	ScopedEnv lcAll("LC_ALL", nullptr);
	ScopedEnv lang("LANG", "english");
	char code[3];
	GetDeviceLanguage(code, sizeof(code));
	EXPECT_STREQ("", code);
	EXPECT_EQ(-1, LangMgr::GetLangIdFromDeviceLanguage(code));
}
