// The demo data of the first set of minigames (Balance, NumberHunter, Racer, HocusPocus,
// CatchFly, OpenSeason) and of the number pad: each minigame's writer lives in its own
// file and writes through DemoOut; WriteMiniGamesA runs them all.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESA_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESA_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ASpriteWriter;
class SpriteImage;

//! Where a writer puts its files: names are relative to the data folder, as in
//! "minigames/balance/balance.bin". Each call counts the file or keeps the reason.
struct DemoOut
{
	std::filesystem::path dir;
	int& files;
	std::string& error;

	bool Bytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
	bool Text(const std::string& name, const std::string& text);
	bool Image(const std::string& name, const SpriteImage& img);
	bool Sprite(const std::string& name, const ASpriteWriter& w);
	//! A Lua script, written only once it runs with the libraries the game gives scripts.
	bool Script(const std::string& name, const std::string& text);
	//! Creates the folders above a file.
	bool Prepare(const std::string& name);
};

// Drawing helpers for the placeholder art (ARGB colours), beside those of Common.h.
void DemoLine(SpriteImage& img, double x0, double y0, double x1, double y1, double width, std::uint32_t colour);
//! A filled polygon (corners in order).
void DemoPolygon(SpriteImage& img, const std::vector<std::pair<double, double>>& corners, std::uint32_t colour);

//! A text ".x" mesh of one textured triangle list (x, y, z per vertex; u, v per vertex).
//! With a centre, each triangle is turned to face away from it.
std::string XMeshText(const std::vector<float>& pos, std::vector<int> tri, const std::vector<float>& uv,
		const std::string& texture, const float* centre);

bool WriteMiniGamesA(const std::filesystem::path& dataDir, int& files, std::string& error);

// One writer per minigame (each in its own file).
bool WriteNumberPadData(DemoOut& out);
bool WriteBalanceData(DemoOut& out);
bool WriteRacerData(DemoOut& out);
bool WriteNumberHunterData(DemoOut& out);
bool WriteHocusPocusData(DemoOut& out);
bool WriteCatchFlyData(DemoOut& out);
bool WriteOpenSeasonData(DemoOut& out);

#endif
