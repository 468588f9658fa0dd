// The catalogue's files read back what their writers wrote, refuse damaged bytes with a
// reason, and its price lists, names, addresses, MD5 checks and ordered lists behave.
#include "CatalogueFiles.h"
#include "IGP/IGPFiles.h"
#include "IGP/IGPGame.h"
#include "IGP/IGPTrace.h"
#include "Utility/Log.h"
#include "../support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

using namespace igpfile;
namespace cf = catalogue_files;

namespace
{
	TEST(IGPFiles, IdentityAndConfigurationRoundTrip)
	{
		// Writer and reader are checked against each other, so the layout itself shows only in the
		// size below.
		Identity id;
		id.code = "KZVO";
		id.version = "1.0.0";
		id.languages = {"EN", "FR", "ES", "DE", "IT", "JP"};
		Identity back;
		std::string error;
		ASSERT_TRUE(ParseIdentity(WriteIdentity(id), back, error)) << error;
		EXPECT_EQ(back.code, "KZVO");
		EXPECT_EQ(back.version, "1.0.0");
		// Languages count from 0, so index 5 is the sixth code of the list.
		EXPECT_EQ(back.Language(5), "JP");
		// Six two-letter languages account for one 12. The 4 characters of the code and the 5 of
		// the version fit in the other, with 3 bytes over.
		EXPECT_EQ(WriteIdentity(id).size(), 12u + 12u);

		// The comma in "0,79" is part of the price text. Only ':' and ';' separate the fields of a
		// price list.
		ConfigRecord r = cf::Record("ABCD", 3, 0, 2, "abcd.igp", "US:0.99;FR:0,79;");
		r.newPrice = true;
		r.url = "http://127.0.0.1/abcd.igp";
		std::vector<ConfigRecord> records;
		ASSERT_TRUE(ParseConfig(WriteConfig({r, cf::Record("EFGH", 1, 1, 1)}), records, error)) << error;
		ASSERT_EQ(records.size(), 2u);
		EXPECT_EQ(records[0].code, "ABCD");
		EXPECT_EQ(records[0].priorities[0], 3);
		EXPECT_EQ(records[0].priorities[2], 2);
		EXPECT_TRUE(records[0].newPrice);
		EXPECT_EQ(records[0].url, r.url);
		EXPECT_EQ(records[0].fileName, "abcd.igp");
		EXPECT_EQ(records[1].fileName, "");
		// Another version is no configuration.
		std::string old = WriteConfig({r});
		// One changed byte at offset 5 is enough to have the whole file refused. The vector still
		// holds the two records of the earlier parse, so finding it empty shows that a failed
		// parse clears its output.
		old[5] = '0';
		EXPECT_FALSE(ParseConfig(old, records, error));
		EXPECT_TRUE(records.empty());
	}

	TEST(IGPFiles, PriceListGivesTheCountrysPrice)
	{
		struct Case
		{
			const char* list;
			const char* country;
			bool found;
			const char* price;
		} cases[] = {
			{"US:0.99;FR:0,79;", "FR", true, "0,79"},
			{"US:0.99;FR:0,79;", "US", true, "0.99"},
			{"US:0.99;FR:0,79;", "JP", false, ""},
			{"US:0.99;FR:0,79", "FR", false, ""},   // the last pair lacks its ';'
			{"FR:1;FR:2;", "FR", true, "2"},       // the last pair for a country wins
			{"", "FR", false, ""},
			{"garbage", "FR", false, ""},
		};
		for (const Case& c : cases)
		{
			std::string price;
			EXPECT_EQ(PriceFor(c.list, c.country, price), c.found) << c.list << " " << c.country;
			// The price is compared only when a pair was found. What a failed lookup leaves in the
			// string is not pinned here.
			if (c.found)
				EXPECT_EQ(price, c.price);
		}
		// At most 200 pairs are looked at.
		std::string many;
		// These 200 pairs use up the whole limit, so the FR pair appended below is the 201st and
		// is not reached, although it is well formed.
		for (int i = 0; i < 200; ++i)
			many += "US:1;";
		std::string price;
		EXPECT_FALSE(PriceFor(many + "FR:3;", "FR", price));
	}

	TEST(IGPFiles, FileNamesAndAddressesTheCatalogueUses)
	{
		// The last name has 14 characters, the longest length accepted here; the 15-character one
		// in the list below is refused for its length alone.
		for (const char* good : {"abcd.igp", "A-B_C.9", "12345678901234"})
			EXPECT_TRUE(IsPlainFileName(good)) << good;
		for (const char* bad : {"", ".", "..", "../x", "a/b", "123456789012345", "a b", "dateI\n", "c:x"})
			EXPECT_FALSE(IsPlainFileName(bad)) << bad;
		// A port and a query are accepted. The refusals below cover other schemes, a space and a
		// control character.
		for (const char* good : {"http://h/x", "https://h:8/a?b=c"})
			EXPECT_TRUE(IsCleanUrl(good)) << good;
		for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://h/a b", "http://h/\x01", "ftp://h"})
			EXPECT_FALSE(IsCleanUrl(bad)) << bad;
	}

	TEST(IGPFiles, Md5InEitherCase)
	{
		// Md5Hex answers in upper case, while Md5Matches takes a digest in either case.
		EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
		EXPECT_TRUE(Md5Matches("abc", "900150983cd24fb0d6963f7d28e17f72"));
		EXPECT_TRUE(Md5Matches("abc", "900150983CD24FB0D6963F7D28E17F72"));
		EXPECT_FALSE(Md5Matches("abd", "900150983CD24FB0D6963F7D28E17F72"));
		// An empty digest is a mismatch, not a check to be skipped.
		EXPECT_FALSE(Md5Matches("abc", ""));
	}

	TEST(IGPFiles, PacksInTexturesAndOnTheirOwn)
	{
		const Pack a = cf::MakePack(u"Alpha"), b = cf::MakePack(u"Beta", true);
		const std::string textures = WriteTextures({{"AAAA_EN.IGP", a}, {"BBBB_EN_FR.IGP", b}});
		std::vector<PackIndexEntry> index;
		std::string error;
		ASSERT_TRUE(ParsePackIndex(textures, index, error)) << error;
		ASSERT_EQ(index.size(), 2u);
		EXPECT_EQ(index[1].name, "BBBB_EN_FR.IGP");
		Pack back;
		// The offset comes from the index entry, so the second pack is read without parsing the
		// first.
		ASSERT_TRUE(ParsePack(textures, index[1].offset, PACK_ALL, back, error)) << error;
		EXPECT_EQ(back.name, u"Beta");
		EXPECT_EQ(back.shortName, u"Beta");
		EXPECT_EQ(back.screenshots[2], b.screenshots[2]);
		EXPECT_EQ(back.cover, b.cover);
		// A shared image points into the same file: its length and bytes at position + 1.
		std::string file;
		// An image starts with a flag byte: 0 means that a 4-byte little-endian length and the
		// bytes follow, 1 that a 4-byte position follows. The cover is written in place here and
		// the icon as a position.
		file.push_back(0);
		// The explicit length 4 keeps the zero bytes; built from the bare literal, the string
		// would end after the 3.
		file += std::string("\x03\0\0\0", 4) + "COV";
		file.push_back(1);
		// The cover takes 1 + 4 + 3 bytes and the icon's flag one more, so the position field
		// starts at byte 9. It is filled with zeros until the target is known.
		const size_t field = file.size();
		file += std::string(4, '\0');
		// Skips the pack's own cover and icon, each a flag, a 4-byte length and its data (5 bytes
		// plus the size), so that the remaining fields follow the position field directly.
		file += WritePack(a).substr(5 + a.cover.size() + 5 + a.icon.size());
		// Taken only after the rest of the pack is appended, since the icon's bytes go at the very
		// end of the file.
		const size_t position = file.size();
		for (int i = 0; i < 4; ++i)
			file[field + i] = static_cast<char>((position >> (8 * i)) & 0xFF);
		const std::string icon = "ICONBYTES";
		// The position names this flag byte, which is why the length is found one byte further on.
		file += '\0' + std::string("\x09\0\0\0", 4) + icon;
		ASSERT_TRUE(ParsePack(file, 0, PACK_TEXTS, back, error)) << error;
		EXPECT_EQ(back.cover, "COV");
		EXPECT_EQ(back.icon, icon);
		EXPECT_EQ(back.name, u"Alpha");
	}

	TEST(IGPFiles, WindowAndStrings)
	{
		Window w;
		for (int i = 0; i < kWindowImages; ++i)
			w.images[i] = "img" + std::to_string(i);
		w.background = "bg";
		w.glow = "glow";
		// Badges come in pairs, one pair per language. With 2 languages and language 1 asked for,
		// the reader must take entries 2 and 3, "fr1" and "fr2".
		const std::string bytes = WriteWindow(w, {"en1", "en2", "fr1", "fr2"});
		Window back;
		std::string error;
		ASSERT_TRUE(ParseWindow(bytes, 2, 1, back, error)) << error;
		EXPECT_EQ(back.images[13], "img13");
		EXPECT_EQ(back.glow, "glow");
		EXPECT_EQ(back.badge1, "fr1");
		EXPECT_EQ(back.badge2, "fr2");

		auto langs = cf::Strings();
		// The emptied string must keep its place, or the texts after it would move down and index
		// 40 would no longer match.
		langs[1][7].clear();  // an empty string stays empty
		const std::string bar = WriteStrings(langs);
		std::vector<std::u16string> texts;
		ASSERT_TRUE(ParseStrings(bar, 1, texts, error)) << error;
		ASSERT_EQ(texts.size(), 41u);
		EXPECT_EQ(texts[0], u"FR text A");
		EXPECT_EQ(texts[7], u"");
		EXPECT_EQ(texts[40], langs[1][40]);
		ASSERT_TRUE(ParseStrings(bar, 5, texts, error));
		EXPECT_EQ(texts[1], u"JP text B");
		// The table holds languages 0 to 5, so 6 is refused.
		EXPECT_FALSE(ParseStrings(bar, 6, texts, error));
	}

	TEST(IGPFiles, StringTableOffsetsPastSixtyFourKilobytesWrap)
	{
		// 41 strings of 1000 units each: the byte offsets pass 65,535 and wrap.
		std::vector<std::u16string> strings;
		// Each string is 999 letters and a terminator, 2000 bytes. String 33 starts 66,000 bytes
		// after the first, which wraps to 464, inside string 0. The letters differ ('h' for 33,
		// 'a' for 0), so a reader that trusts the wrapped offset returns the wrong text.
		for (int i = 0; i < 41; ++i)
			strings.push_back(std::u16string(999, char16_t(u'a' + i % 26)));
		std::vector<std::u16string> texts;
		std::string error;
		ASSERT_TRUE(ParseStrings(WriteStrings({strings}), 0, texts, error)) << error;
		ASSERT_EQ(texts.size(), 41u);
		EXPECT_EQ(texts[40], strings[40]);
		EXPECT_EQ(texts[33], strings[33]);
	}

	//! Hostile bytes for one reader: every cut of a good file and seeded random changes
	//! must end in a clear answer, never a crash.
	void Hostile(const std::string& good, const std::function<bool(const std::string&, std::string&)>& parse)
	{
		std::string error;
		ASSERT_TRUE(parse(good, error)) << error;
		// The step grows with the file, which keeps it to at most 97 cuts: below 97 bytes every
		// length is tried, while 970 bytes give a step of 11 and 89 cuts.
		for (size_t n = 0; n < good.size(); n += 1 + good.size() / 97)
		{
			// Cleared before each parse, so that a reason left from an earlier failure cannot pass
			// for this one's.
			error.clear();
			// Damaged bytes may still parse, as when only picture data changed. Only a refusal has
			// to give a reason.
			if (!parse(good.substr(0, n), error))
			{
				EXPECT_FALSE(error.empty());
			}
		}
		// The fixed seed repeats the same changes on each run, so a failure can be reproduced.
		std::mt19937 rng(30);
		for (int round = 0; round < 300; ++round)
		{
			std::string bad = good;
			// Apart from a rare zero, the new bytes have their top bit set, which tends to turn
			// lengths and offsets into huge or negative values. The good file must not be empty,
			// because the index is taken modulo its size.
			for (int k = 0; k < 4; ++k)
				bad[rng() % bad.size()] = static_cast<char>(rng() % 256 == 0 ? 0 : rng() | 0x80);
			error.clear();
			if (!parse(bad, error))
			{
				EXPECT_FALSE(error.empty());
			}
		}
		for (const std::string& bad : {std::string(), std::string(64, '\xFF'), std::string(64, '\0')})
		{
			error.clear();
			if (!parse(bad, error))
			{
				EXPECT_FALSE(error.empty());
			}
		}
	}

	TEST(IGPFiles, ReadersSurviveHostileBytes)
	{
		Identity id{"KZVO", "1.0.0", {"EN", "FR"}};
		// The outputs live outside the lambdas, so each parse writes over what the previous one
		// left, as a reused object would see it.
		Identity idOut;
		Hostile(WriteIdentity(id), [&](const std::string& b, std::string& e) { return ParseIdentity(b, idOut, e); });
		std::vector<ConfigRecord> records;
		Hostile(WriteConfig({cf::Record("ABCD", 1, 2, 3, "a.igp"), cf::Record("EFGH", 1, 1, 1)}),
			[&](const std::string& b, std::string& e) { return ParseConfig(b, records, e); });
		std::vector<PackIndexEntry> index;
		const std::string textures = WriteTextures({{"AAAA_EN.IGP", cf::MakePack(u"A")}});
		Hostile(textures, [&](const std::string& b, std::string& e) { return ParsePackIndex(b, index, e); });
		Pack pack;
		Hostile(WritePack(cf::MakePack(u"Alpha")),
			[&](const std::string& b, std::string& e) { return ParsePack(b, 0, PACK_ALL, pack, e); });
		Window w;
		Hostile(WriteWindow(Window(), {"a", "b"}),
			[&](const std::string& b, std::string& e) { return ParseWindow(b, 1, 0, w, e); });
		std::vector<std::u16string> texts;
		Hostile(WriteStrings(cf::Strings()),
			[&](const std::string& b, std::string& e) { return ParseStrings(b, 2, texts, e); });
	}

	TEST(IGPFiles, TracePrintsOnlyItsLevelsWithTheLevelsBitNumber)
	{
		// Levels sharing a bit with 0x1F1 print, numbered by their bit from 1.
		const struct
		{
			int level;
			const char* printed;
		} cases[] = {{1, "[Debug 1]x 7\n"}, {2, ""}, {4, ""}, {8, ""}, {16, "[Debug 5]x 7\n"},
			{32, "[Debug 6]x 7\n"}, {64, "[Debug 7]x 7\n"}, {128, "[Debug 8]x 7\n"}, {256, "[Debug 9]x 7\n"},
			{512, ""}};
		// Debug lines of the catalogue's category, shown as CORTEX_LOG=catalogue shows them.
		Logging::Scope keep;
		Logging::SetLevel(LogCat::Catalogue, Logging::Level::Debug);
		// The number is the bit's place plus one: 256 is bit 8 and prints 9. Bits 1 to 3 and bit 9
		// are outside the mask, so 2, 4, 8 and 512 print nothing.
		for (const auto& c : cases)
		{
			testing::internal::CaptureStdout();
			trace(c.level, "x %d\n", 7);
			EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.level;
		}
		// By default the game's log keeps them back.
		Logging::SetLevel(LogCat::Catalogue, Logging::Level::Warning);
		testing::internal::CaptureStdout();
		// Level 1 printed above, so here it is the category's threshold that holds it back, not
		// the level mask.
		trace(1, "x %d\n", 7);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	}

	TEST(IGPFiles, PicturesDecodeFromPngAndJpegOnly)
	{
		int w = 0, h = 0;
		std::vector<unsigned char> rgba;
		// Pointer and size come from two separate calls, which relies on Picture giving the same
		// bytes for the same arguments.
		ASSERT_TRUE(DecodePicture(cf::Picture(6, 4, 10, 20, 30).data(), cf::Picture(6, 4, 10, 20, 30).size(), w, h, rgba));
		EXPECT_EQ(w, 6);
		EXPECT_EQ(h, 4);
		EXPECT_EQ(rgba[0], 10);
		// Begins with the bytes of a JPEG header, so a matching signature alone must not be
		// enough.
		const std::string bad = "\xFF\xD8\xFF\xE0 not really a picture";
		EXPECT_FALSE(DecodePicture(bad.data(), bad.size(), w, h, rgba));
		EXPECT_FALSE(DecodePicture(nullptr, 0, w, h, rgba));
		std::mt19937 random(5);
		std::string noise(300, 0);
		for (char& c : noise)
			c = static_cast<char>(random());
		EXPECT_FALSE(DecodePicture(noise.data(), noise.size(), w, h, rgba));
	}

	TEST(IGPFiles, ListsByPriority)
	{
		// Sized once and not grown afterwards, because the lists hold pointers to its elements.
		std::vector<IGPGame> games(5);
		const int priorities[5] = {3, 1, 2, 5, 4};
		std::vector<IGPGame*> all;
		for (int i = 0; i < 5; ++i)
		{
			games[i].SetRecord(cf::Record("G" + std::to_string(i) + "xx", priorities[i], priorities[i], 0), "US");
			games[i].m_available = true;
			all.push_back(&games[i]);
		}
		std::vector<IGPGame*> centred, plain, none;
		// The centred list puts the best priority in the middle and deals the rest out left,
		// right, left, right: 1, then 2 to its left, 3 to its right, 4 and 5 at the ends. The
		// result, 2, is the index of the middle game.
		EXPECT_EQ(MakeListOfGamesAccordingToPrio(all, centred, 1, true), 2);
		std::vector<int> got;
		for (IGPGame* g : centred)
			got.push_back(g->GetPriority(1));
		EXPECT_EQ(got, (std::vector<int>{4, 2, 1, 3, 5}));
		MakeListOfGamesAccordingToPrio(all, plain, 0, false);
		got.clear();
		for (IGPGame* g : plain)
			got.push_back(g->GetPriority(0));
		EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
		// Priority 0 and games without a pack are in no list.
		EXPECT_EQ(MakeListOfGamesAccordingToPrio(all, none, 2, true), 0);
		EXPECT_TRUE(none.empty());
		games[1].m_available = false;
		MakeListOfGamesAccordingToPrio(all, plain, 0, false);
		// The list held five games from the call above; four now shows that it is refilled, not
		// appended to.
		EXPECT_EQ(plain.size(), 4u);
	}

	TEST(IGPFiles, EqualPrioritiesKeepTheirInputOrder)
	{
		// Three games of priority 2 between a 1 and a 3: the first of equals is taken first,
		// plain and centred alike.
		std::vector<IGPGame> games(5);
		const int priorities[5] = {2, 3, 2, 1, 2};
		std::vector<IGPGame*> all;
		for (int i = 0; i < 5; ++i)
		{
			games[i].SetRecord(cf::Record("G" + std::to_string(i) + "xx", priorities[i], priorities[i], 0), "US");
			games[i].m_available = true;
			all.push_back(&games[i]);
		}
		const struct
		{
			bool centred;
			std::vector<int> order;  // input indices, as listed
		} cases[] = {{false, {3, 0, 2, 4, 1}}, {true, {4, 0, 3, 2, 1}}};
		for (const auto& c : cases)
		{
			std::vector<IGPGame*> out;
			MakeListOfGamesAccordingToPrio(all, out, 0, c.centred);
			std::vector<int> got;
			for (IGPGame* g : out)
				got.push_back(static_cast<int>(g - games.data()));
			EXPECT_EQ(got, c.order) << c.centred;
		}
	}

	TEST(IGPFiles, GameTakesOnlyUsableNamesAndAddresses)
	{
		IGPGame g;
		ConfigRecord r = cf::Record("ABCD", 1, 1, 1, "../../evil");
		r.url = "http://h/a b";
		g.SetRecord(r, "FR");
		// A refused name is flagged and reads back as empty, so the path out of the folder cannot
		// reach a later lookup.
		EXPECT_TRUE(g.m_badFileName);
		EXPECT_EQ(g.GetFileName(), "");
		EXPECT_EQ(g.GetURL(), "");
		EXPECT_FALSE(g.HasPrice());
		IGPLibrary library;
		library.dataDir = library.docsDir = "/nonexistent/";
		g.CheckForStatus(library);
		EXPECT_FALSE(g.m_available);
	}
	TEST(IGPFiles, AFileTheBundleCannotOpenIsTakenFromTheDocuments)
	{
		// A catalogue file stands in the bundle in a form that cannot be opened, its copy in
		// the Documents folder is whole: the copy is taken, the bundle's file is told by name,
		// and a FIFO is never opened (it would hold the game).
		namespace fs = std::filesystem;
		// The process id keeps test runs going on at the same time out of each other's folders.
		const fs::path root = fs::temp_directory_path() / ("igp_find_" + std::to_string(getpid()));
		fs::remove_all(root);
		fs::create_directories(root / "bundle");
		fs::create_directories(root / "docs");
		IGPLibrary library;
		// Find joins folder and name as they are, so both folders must end in a slash.
		library.dataDir = (root / "bundle").string() + "/";
		library.docsDir = (root / "docs").string() + "/";
		// The temporary stream closes at the end of the statement, so the copy is on disk before
		// the first lookup.
		std::ofstream(root / "docs" / "IGPConfig") << "copy";
		const fs::path file = root / "bundle" / "IGPConfig";
		struct Case
		{
			const char* what;
			std::function<void()> make;
		};
		// Declared outside the case that fills it, because the loop asks it afterwards whether the
		// FIFO was opened.
		std::unique_ptr<unreadable::WatchedFifo> fifo;
		std::vector<Case> cases = {{"a FIFO", [&] {
			fifo.reset(new unreadable::WatchedFifo(file));
			ASSERT_TRUE(fifo->Made());
		}}};
		// The form is captured by value because u ends with this loop, while the lambdas run in
		// the next one.
		for (const unreadable::Case& u : unreadable::Cases())
			cases.push_back({u.what, [&file, form = u.form] { unreadable::Make(file, form); }});
		for (const Case& c : cases)
		{
			c.make();
			std::string found;
			testing::internal::CaptureStdout();
			testing::internal::CaptureStderr();
			{
				// The inner scope ends this object right after the lookup, before the checks and
				// the clean-up.
				unreadable::NoReadOverride asAUser;
				found = library.Find("IGPConfig");
			}
			// Both streams are joined, so the line naming the file may go to either.
			const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
			EXPECT_EQ(found, library.docsDir + "IGPConfig") << c.what;
			EXPECT_NE(out.find(file.string()), std::string::npos) << c.what << ": no line names it:\n" << out;
			if (fifo)
				EXPECT_EQ(0, fifo->Opened()) << "the FIFO was opened";
			// Leaves the pointer null, so the later cases, which have no FIFO, skip the check
			// above.
			fifo.reset();
			// Frees the name for the next case, and after the last one for the whole file written
			// below.
			fs::remove_all(file);
		}
		// Whole in the bundle, the bundle's file is taken; in neither place, none.
		std::ofstream(file) << "bundle";
		// The copy in the Documents folder still exists, so this shows that the bundle comes
		// first.
		EXPECT_EQ(library.Find("IGPConfig"), library.dataDir + "IGPConfig");
		EXPECT_EQ(library.Find("IGPCFG_EN_US"), "");
		fs::remove_all(root);
	}
}
