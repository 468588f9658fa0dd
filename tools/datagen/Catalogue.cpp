// The catalogue's demo files: its identity, the "window" images, the strings in six
// languages, the packs of the running game and four placeholder games (one with
// landscape screenshots, stored as JPEG), the bundled configuration, the badge picture
// and the servers file naming the stand-in on its default port.
#include "CatalogueArt.h"
#include "IGP/IGPFiles.h"
#include "IGP/IGPHosts.h"
#include "StandinServer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace igpfile;

namespace
{
	const char* const kLanguages[6] = {"EN", "FR", "ES", "DE", "IT", "JP"};

	//! A picture of two colours in diagonal bands, so that placeholders show their shape.
	std::string Bands(int w, int h, const unsigned char a[3], const unsigned char b[3])
	{
		std::vector<unsigned char> rgba;
		rgba.reserve(static_cast<size_t>(w) * h * 4);
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const unsigned char* c = ((x + y) / 16) % 2 ? a : b;
				const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
				rgba.insert(rgba.end(), {edge ? (unsigned char)255 : c[0], edge ? (unsigned char)255 : c[1],
											edge ? (unsigned char)255 : c[2], 255});
			}
		return EncodePng(w, h, rgba);
	}

	//! The page's background behind the covers: night blue fading to black towards the floor.
	std::string Backdrop(int w, int h)
	{
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const float t = y < 300 ? 1.0f - y / 300.0f : 0.0f;
				rgba.insert(rgba.end(), {static_cast<unsigned char>(24 * t), static_cast<unsigned char>(34 * t),
											static_cast<unsigned char>(8 + 70 * t), 255});
			}
		return EncodePng(w, h, rgba);
	}

	//! A soft golden halo around a cover of 161 x 255 (the picture is 20 larger each side).
	std::string Glow()
	{
		const int w = 201, h = 295, m = 20;
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const int dx = std::max({m - x, x - (w - 1 - m), 0}), dy = std::max({m - y, y - (h - 1 - m), 0});
				const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
				const float a = std::max(0.0f, 1.0f - d / m);
				rgba.insert(rgba.end(), {255, 210, 60, static_cast<unsigned char>(255 * a * a)});
			}
		return EncodePng(w, h, rgba);
	}

	//! A cover-sized picture, clear but for a round mark in its top right corner.
	std::string CornerMark(const unsigned char fill[3])
	{
		const int w = 161, h = 255;
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const float d = std::hypot(x - 136.0f, y - 25.0f);
				if (d > 22)
					rgba.insert(rgba.end(), {0, 0, 0, 0});
				else if (d > 18 || (std::abs(x - 136) < 3 && std::abs(y - 25) < 12) ||
						 (std::abs(y - 25) < 3 && std::abs(x - 136) < 12))
					rgba.insert(rgba.end(), {255, 255, 255, 255});
				else
					rgba.insert(rgba.end(), {fill[0], fill[1], fill[2], 255});
			}
		return EncodePng(w, h, rgba);
	}

	std::u16string U16(const std::string& s)
	{
		return std::u16string(s.begin(), s.end());
	}

	bool Put(const fs::path& file, const std::string& bytes, int& files, std::string& error)
	{
		std::ofstream out(file, std::ios::binary);
		out << bytes;
		if (!out)
		{
			error = "cannot write " + file.string();
			return false;
		}
		++files;
		return true;
	}

	// The catalogue's own texts; the other languages carry the English words marked.
	const char* const kTexts[kStringCount] = {"Top games", "Catalogue", "What's new", "Feedback", "Nickname:",
		"Info", "Your review:", "Top games", "The store link could not be opened.", "The video could not be opened.",
		"More games", "Free", "Write a review", "Game info", "Send", "Description", "OK", "Video", "Screenshots",
		"Loading", "Buy", "New", "Updated", "Rating", "Your nickname", "Sending", "Write your review here",
		"Please enter a nickname.", "Please write your review.", "Price", "Review",
		"The review could not be sent.", "Your review was sent.", "Thank you!", "All games", "E-mail:",
		"your@e-mail (optional)", "New games", "Rate this game", "Choose a game", "Catalogue"};
}

bool WriteDemoCatalogue(const fs::path& dataDir, int& files, std::string& error)
{
	Identity id;
	id.code = "KZVO";
	id.version = "1.0.0";
	id.languages.assign(kLanguages, kLanguages + 6);
	if (!Put(dataDir / "igpdata", WriteIdentity(id), files, error))
		return false;

	std::vector<std::vector<std::u16string>> strings;
	for (int l = 0; l < 6; ++l)
	{
		std::vector<std::u16string> texts;
		for (const char* t : kTexts)
			texts.push_back((l ? U16(std::string("[") + kLanguages[l] + "] ") : std::u16string()) + U16(t));
		strings.push_back(texts);
	}
	if (!Put(dataDir / "strings.bar", WriteStrings(strings), files, error))
		return false;

	const unsigned char navy[3] = {30, 40, 90}, gold[3] = {230, 180, 40},
						red[3] = {200, 40, 40}, white[3] = {240, 240, 240};
	Window w;
	for (size_t i = 0; i < kWindowImages; ++i)
		w.images[i] = CatalogueWindowImage(static_cast<int>(i));
	w.background = Backdrop(320, 431);
	w.glow = Glow();
	std::vector<std::string> badges;
	for (int l = 0; l < 6; ++l)
	{
		badges.push_back(CornerMark(gold));
		badges.push_back(CornerMark(red));
	}
	if (!Put(dataDir / "window", WriteWindow(w, badges), files, error) ||
		!Put(dataDir / "badge.png", Bands(24, 24, red, red), files, error))
		return false;

	struct Game
	{
		const char* code;
		const char* name;
		int priorities[3];
		bool landscape;
		unsigned char colour[3];
	};
	const Game games[] = {
		{"KZVO", "Cortex", {0, 0, 0}, false, {90, 60, 160}},
		{"GPUZ", "Puzzle Garden", {1, 2, 1}, false, {40, 150, 70}},
		{"GRCE", "Road Racer", {2, 1, 3}, true, {190, 70, 40}},
		{"GSDK", "Number Grid", {3, 3, 2}, false, {40, 120, 180}},
		{"GWRD", "Word Hunt", {4, 4, 4}, false, {170, 150, 40}},
	};
	std::vector<std::pair<std::string, Pack>> packs;
	std::vector<ConfigRecord> records;
	for (const Game& g : games)
	{
		Pack p;
		p.cover = Bands(161, 255, g.colour, white);
		p.icon = Bands(57, 57, g.colour, navy);
		p.name = U16(g.name);
		p.shortName = U16(std::string(g.name).substr(0, std::string(g.name).find(' ')));
		p.description = U16(std::string(g.name) + ": a placeholder game of the catalogue's demo data.");
		for (std::string& shot : p.screenshots)
			shot = g.landscape ? DemoJpegScene(240, 160, g.colour) : Bands(160, 240, g.colour, navy);
		for (const char* lang : kLanguages)
			packs.push_back({std::string(g.code) + "_" + lang + ".IGP", p});
		if (std::string(g.code) == "KZVO")
			continue;
		ConfigRecord r;
		r.code = g.code;
		std::copy(g.priorities, g.priorities + 3, r.priorities);
		r.newPrice = std::string(g.code) == "GPUZ";
		r.priceList = "US:0.99;FR:0,79;DE:0,79;ES:0,79;IT:0,79;JP:115;GB:0.59;";
		r.md5 = Md5Hex(WritePack(p));
		records.push_back(r);
	}
	if (!Put(dataDir / "textures", WriteTextures(packs), files, error) ||
		!Put(dataDir / "IGPConfig", WriteConfig(records), files, error))
		return false;

	IGPHosts hosts;
	const std::string at = "127.0.0.1:" + std::to_string(StandinServer::kDefaultPort);
	hosts.catalogue = hosts.redirect = hosts.probe = at;
	return Put(dataDir / IGPHosts::FileName(), hosts.Write(), files, error);
}
