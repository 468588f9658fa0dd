// The demo data's words in the languages other than English: the online client's string
// tables give real texts, not the English marked with the language, wherever German has
// its own; the catalogue's game packs describe each game in their own language.
#include "DemoData.h"
#include "PngRead.h"
#include "PoFile.h"
#include "TavnetFixture.h"

#include "IGP/IGPFiles.h"
#include "System/CTavnetResFile.h"
#include "System/StringManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	class DemoTranslations : public TavnetFolderFixture
	{
	protected:
		//! The texts of one language's table of the demo "tvn_str.pak", by id.
		std::vector<std::string> Table(tavnet::CTavnetResFile& pack, const std::string& stem)
		{
			std::vector<std::string> texts;
			tavnet::CTavnetResFile::Entry* entry = pack.FindRecord((stem + ".bin").c_str());
			if (!entry)
			{
				ADD_FAILURE() << stem << ".bin is missing";
				return texts;
			}
			std::vector<char> bytes(static_cast<size_t>(pack.GetRecordSize(entry)));
			if (bytes.empty() || !pack.ReadRecord(entry, bytes.data(), static_cast<unsigned>(bytes.size())))
			{
				ADD_FAILURE() << stem << ".bin cannot be read";
				return texts;
			}
			std::string text;
			for (char c : bytes)
				if (c)
					text += c;
				else
					texts.push_back(text), text.clear();
			return texts;
		}
	};
}

TEST_F(DemoTranslations, OnlineTextsGermanHasAreRealInTheOtherLanguagesToo)
{
	const fs::path dir = demodata::Write("demo_translations_online");
	fs::copy_file(dir / "data" / "tavnet" / "tvn_str.pak", app + "data/tavnet/tvn_str.pak");
	tavnet::CTavnetResFile pack;
	ASSERT_TRUE(pack.Open("tvn_str.pak"));
	std::map<std::string, std::vector<std::string>> tables;
	for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
	{
		tables[stem] = Table(pack, stem);
		ASSERT_EQ(tables[stem].size(), static_cast<size_t>(tavnet::StringManager::kMaxId + 1)) << stem;
	}
	// The ids the screens show most: those German translates.
	std::set<size_t> shown;
	for (size_t id = 0; id < tables["DE"].size(); ++id)
		if (tables["DE"][id].find(" (DE)") == std::string::npos)
			shown.insert(id);
	ASSERT_GE(shown.size(), 40u);
	// Every text the screens have (the ids without one hold a "Text <id>" filler) among them.
	for (size_t id = 0; id < tables["EN"].size(); ++id)
		if (tables["EN"][id].rfind("Text ", 0) != 0)
			EXPECT_EQ(shown.count(id), 1u) << id << ": " << tables["DE"][id];
	for (const char* stem : {"FR", "IT", "SP"})
		for (size_t id : shown)
			EXPECT_EQ(tables[stem][id].find(std::string(" (") + stem + ")"), std::string::npos)
				<< stem << " " << id << ": " << tables[stem][id];
	// The country list (ids 51 to 133) in each language's own names.
	for (const char* stem : {"DE", "FR", "IT", "SP"})
		for (size_t id = 51; id <= 133; ++id)
			EXPECT_EQ(tables[stem][id].find(" ("), std::string::npos) << stem << " " << id << ": " << tables[stem][id];
	// Keys in their own words; the log-in key fits as German's does.
	const struct
	{
		size_t id;
		const char* stem;
		const char* text;
	} keys[] = {{0, "FR", "Retour"}, {6, "FR", "Connexion"}, {0, "IT", "Indietro"}, {6, "IT", "Accedi"},
		{0, "SP", "Atrás"}, {6, "SP", "Entrar"}, {161, "SP", "Sí"}, {74, "DE", "Deutschland"}, {74, "FR", "Allemagne"},
		{74, "IT", "Germania"}, {74, "SP", "Alemania"}, {51, "DE", "Vereinigte Staaten"}, {51, "FR", "États-Unis"}};
	for (const auto& k : keys)
		EXPECT_EQ(tables[k.stem][k.id], k.text) << k.stem << " " << k.id;
	// Boxes say what the player met: a forbidden character in a name or password names the
	// characters allowed; the sign-up box, whose keys are No and Yes, asks a question.
	for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
	{
		EXPECT_NE(tables[stem][188].find("A-Z"), std::string::npos) << stem << ": " << tables[stem][188];
		EXPECT_NE(tables[stem][203].find('?'), std::string::npos) << stem << ": " << tables[stem][203];
	}
}

TEST_F(DemoTranslations, CatalogueGamesAreDescribedInEachLanguage)
{
	const fs::path dir = demodata::Write("demo_translations_catalogue");
	std::string bytes, error;
	ASSERT_TRUE(igpfile::ReadFileBounded((dir / "data" / "textures").string(), 64 << 20, bytes));
	std::vector<igpfile::PackIndexEntry> index;
	ASSERT_TRUE(igpfile::ParsePackIndex(bytes, index, error)) << error;
	std::map<std::string, std::set<std::u16string>> byGame;  // descriptions of each game
	std::set<std::u16string> english;
	for (const igpfile::PackIndexEntry& e : index)
	{
		igpfile::Pack p;
		ASSERT_TRUE(igpfile::ParsePack(bytes, e.offset, igpfile::PACK_TEXTS, p, error)) << e.name << ": " << error;
		EXPECT_EQ(p.description.find(u"placeholder"), std::u16string::npos) << e.name;
		EXPECT_FALSE(p.description.empty()) << e.name;
		byGame[e.name.substr(0, 4)].insert(p.description);
		if (e.name.find("_EN.") != std::string::npos)
			english.insert(p.description);
	}
	ASSERT_EQ(byGame.size(), 5u);
	// Six languages, six descriptions; no two games share one.
	for (const auto& g : byGame)
		EXPECT_EQ(g.second.size(), 6u) << g.first;
	EXPECT_EQ(english.size(), 5u);
}

// The poster loads the language's own title picture: each of the six is another, and each
// spells its language's name of the game (game text 5 of its PO file, in capitals): the
// white letters under the name, cut at their blank columns, stand one for each letter of
// the text, with a wider blank at each space; a letter is drawn alike wherever it stands,
// in any of the languages, and two letters never alike. (Japanese, whose kanji and kana
// part at blank columns of their own, is held to its own picture and words by the first
// check.)
TEST(DemoTitles, EachLanguagesPictureSpellsItsOwnTitle)
{
	const fs::path dir = demodata::Write("demo_translations_titles");
	const char* const kCodes[] = {"en", "fr", "sp", "de", "it", "jp"};
	const char* const kPo[] = {"en", "fr", "es", "de", "it", "ja"};
	std::set<std::string> pictures;
	//! Each letter's white columns, as the first language that has it draws it.
	std::map<wchar_t, std::vector<std::vector<bool>>> letters;
	for (int lang = 0; lang < 6; ++lang)
	{
		const std::string file = (dir / "data" / "2d" / (std::string("title_") + kCodes[lang] + ".png")).string();
		std::ifstream f(file, std::ios::binary);
		ASSERT_TRUE(f) << file;
		pictures.insert(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
		if (lang == 5)
			continue;
		std::vector<PoEntry> po;
		std::string error;
		ASSERT_TRUE(ReadPoFile(std::string(cortex_test::kPoDir) + "/" + kPo[lang] + ".po", po, error)) << error;
		std::wstring title;
		for (const PoEntry& e : po)
			if (e.context == "game:5")
				ASSERT_TRUE(DecodeUtf8(e.str.empty() ? e.id : e.str, title)) << kPo[lang];
		ASSERT_FALSE(title.empty()) << kPo[lang];
		// In capitals: a to z and the Latin-1 small letters.
		for (wchar_t& c : title)
			if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
				c = wchar_t(c - 0x20);

		// The title's words are the picture's only opaque white (the name is gold).
		const PngPicture picture = ReadPngRgba(file);
		ASSERT_TRUE(picture.ok) << file << ": " << picture.error;
		const auto white = [&](unsigned x, unsigned y) {
			const unsigned char* p = &picture.rgb[((size_t)y * picture.width + x) * 4];
			return p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200;
		};
		std::vector<bool> column(picture.width, false);
		for (unsigned y = 0; y < picture.height; ++y)
			for (unsigned x = 0; x < picture.width; ++x)
				if (white(x, y))
					column[x] = true;
		// Runs of inked columns and the blanks between them.
		std::vector<std::pair<unsigned, unsigned>> glyphs;
		for (unsigned x = 0; x < picture.width; ++x)
			if (column[x] && (x == 0 || !column[x - 1]))
				glyphs.push_back({x, x + 1});
			else if (column[x])
				glyphs.back().second = x + 1;
		ASSERT_FALSE(glyphs.empty()) << kPo[lang] << ": no words under the name";
		std::wstring spelt;
		for (size_t g = 0; g < glyphs.size(); ++g)
		{
			// Letters stand a few columns apart, words a letter's width and more.
			if (g > 0 && glyphs[g].first - glyphs[g - 1].second > 10)
				spelt += L' ';
			spelt += L'?';
		}
		std::wstring shape = title;
		for (wchar_t& c : shape)
			if (c != L' ')
				c = L'?';
		ASSERT_EQ(shape.size(), spelt.size()) << kPo[lang] << ": the picture's letters and spaces against the title's";
		EXPECT_TRUE(shape == spelt) << kPo[lang] << ": the spaces stand elsewhere";
		size_t g = 0;
		for (wchar_t c : title)
		{
			if (c == L' ')
				continue;
			std::vector<std::vector<bool>> ink;
			for (unsigned x = glyphs[g].first; x < glyphs[g].second; ++x)
			{
				ink.emplace_back();
				for (unsigned y = 0; y < picture.height; ++y)
					ink.back().push_back(white(x, y));
			}
			++g;
			const auto seen = letters.emplace(c, ink);
			EXPECT_TRUE(seen.first->second == ink) << kPo[lang] << ": letter " << (int)c << " drawn otherwise than before";
		}
	}
	EXPECT_EQ(pictures.size(), 6u);
	for (auto a = letters.begin(); a != letters.end(); ++a)
		for (auto b = std::next(a); b != letters.end(); ++b)
			EXPECT_FALSE(a->second == b->second) << "letters " << (int)a->first << " and " << (int)b->first << " drawn alike";
}
