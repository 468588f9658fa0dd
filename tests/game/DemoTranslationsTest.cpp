// The demo data's words in the languages other than English: the online client's string
// tables give real texts, not the English marked with the language, wherever German has
// its own; the catalogue's game packs describe each game in their own language.
#include "DemoData.h"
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

// The poster loads the language's own title picture: each of the six is another.
TEST(DemoTitles, EachLanguageHasItsOwnTitlePicture)
{
	const fs::path dir = demodata::Write("demo_translations_titles");
	std::set<std::string> pictures;
	for (const char* code : {"en", "fr", "sp", "de", "it", "jp"})
	{
		std::ifstream f(dir / "data" / "2d" / (std::string("title_") + code + ".png"), std::ios::binary);
		ASSERT_TRUE(f) << code;
		pictures.insert(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
	}
	EXPECT_EQ(pictures.size(), 6u);
}
