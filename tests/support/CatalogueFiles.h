// Small catalogue folders for tests, made with the catalogue's own writers: the identity,
// strings, packs in "textures", the bundled configuration, the servers file and, in the
// Documents folder, the install date.
#ifndef CORTEX_TESTS_CATALOGUEFILES_H
#define CORTEX_TESTS_CATALOGUEFILES_H

#include "IGP/IGPFiles.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_files
{
	inline void Write(const std::filesystem::path& file, const std::string& bytes)
	{
		std::filesystem::create_directories(file.parent_path());
		std::ofstream(file, std::ios::binary) << bytes;
	}

	inline std::string Read(const std::filesystem::path& file)
	{
		std::string out;
		igpfile::ReadFileBounded(file.string(), 1 << 24, out);
		return out;
	}

	//! A plain picture of one colour.
	inline std::string Picture(int w, int h, unsigned char r, unsigned char g, unsigned char b)
	{
		std::vector<unsigned char> rgba;
		for (int i = 0; i < w * h; ++i)
			rgba.insert(rgba.end(), {r, g, b, 255});
		return igpfile::EncodePng(w, h, rgba);
	}

	inline igpfile::Pack MakePack(const std::u16string& name, bool landscapeShots = false)
	{
		igpfile::Pack p;
		p.cover = Picture(161, 255, 200, 40, 40);
		p.icon = Picture(57, 57, 40, 200, 40);
		p.name = name;
		p.shortName = name.substr(0, 6);
		p.description = name + u" is a game.";
		for (int i = 0; i < 3; ++i)
			p.screenshots[i] = landscapeShots ? Picture(48, 32, 0, 0, 200) : Picture(32, 48, 0, 0, 200);
		return p;
	}

	inline igpfile::ConfigRecord Record(const std::string& code, int catalogue, int wn, int bs,
		const std::string& fileName = "", const std::string& prices = "US:0.99;")
	{
		igpfile::ConfigRecord r;
		r.code = code;
		r.priorities[0] = catalogue;
		r.priorities[1] = wn;
		r.priorities[2] = bs;
		r.priceList = prices;
		r.md5 = std::string(32, '0');
		r.fileName = fileName;
		return r;
	}

	inline std::vector<std::vector<std::u16string>> Strings()
	{
		std::vector<std::vector<std::u16string>> langs;
		for (const char16_t* tag : {u"EN", u"FR", u"ES", u"DE", u"IT", u"JP"})
		{
			std::vector<std::u16string> s;
			for (int i = 0; i < 41; ++i)
				s.push_back(std::u16string(tag) + u" text " + std::u16string(1, char16_t(u'A' + i % 26)));
			langs.push_back(s);
		}
		return langs;
	}

	//! The data folder: identity "KZVO", six languages, the own pack and the games' packs
	//! (by "<code>_EN.IGP") and the bundled configuration.
	//! The colour of each of the window file's fourteen pictures as MakeData writes them;
	//! the page background and the screenshot panel keep the night blues the pages had.
	inline const unsigned char* WindowColour(int i)
	{
		static const unsigned char kColours[igpfile::kWindowImages][3] = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250},
			{30, 160, 30}, {200, 100, 0}, {160, 0, 160}, {0, 160, 160}, {250, 250, 0}, {18, 24, 52}, {255, 128, 0},
			{0, 128, 255}, {128, 255, 0}, {255, 0, 128}, {40, 56, 110}};
		return kColours[i];
	}

	//! A "window" file of plain pictures (the page background 320 x 480) and no textures.
	inline std::string PlainWindow()
	{
		igpfile::Window w;
		for (int i = 0; i < igpfile::kWindowImages; ++i)
		{
			const unsigned char* c = WindowColour(i);
			w.images[i] = i == 8 ? Picture(320, 480, c[0], c[1], c[2]) : Picture(16, 16, c[0], c[1], c[2]);
		}
		return igpfile::WriteWindow(w, std::vector<std::string>(12));
	}

	inline void MakeData(const std::filesystem::path& data, const std::vector<igpfile::ConfigRecord>& records,
		const std::string& servers)
	{
		igpfile::Identity id;
		id.code = "KZVO";
		id.version = "1.0.0";
		id.languages = {"EN", "FR", "ES", "DE", "IT", "JP"};
		Write(data / "igpdata", igpfile::WriteIdentity(id));
		Write(data / "strings.bar", igpfile::WriteStrings(Strings()));
		std::vector<std::pair<std::string, igpfile::Pack>> packs{{"KZVO_EN.IGP", MakePack(u"Cortex")}};
		for (const igpfile::ConfigRecord& r : records)
			if (r.fileName.empty())
				packs.push_back({r.code + "_EN.IGP", MakePack(std::u16string(r.code.begin(), r.code.end()) + u" Game")});
		Write(data / "textures", igpfile::WriteTextures(packs));
		Write(data / "IGPConfig", igpfile::WriteConfig(records));
		Write(data / "igpservers", servers);
		Write(data / "window", PlainWindow());
	}
}

#endif
