// The demo data of OpenSeason: the levels (two bosks at first, three from level 25,
// four from level 50; more animals and jumps, quicker jumps), the bosk positions of the
// three layouts, the sprite (frames 0..5 the animals' icons, 6 the bosk whose picture is
// module 5, animation 0 its shake), the six animals and the grass.
#include "Common.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"
#include "MiniGame/MiniGameLevelFiles.h"

#include <cmath>
#include <cstdio>

namespace
{
	const std::uint32_t kColours[6] = {0xFFB07840, 0xFF806050, 0xFFA06030, 0xFFE0E0E0, 0xFF707070, 0xFFD08030};
	const char* const kNames[6] = {"deer_jump", "hedgehog_run", "monkey_run", "rabbit_jump", "racoon_jump", "squirrel_jump"};
	const char* const kLabels[6] = {"D", "H", "M", "R", "C", "S"};

	OpenSeasonFileData Levels()
	{
		OpenSeasonFileData d;
		for (int L = 0; L < 100; ++L)
		{
			const int bosks = L < 25 ? 2 : (L < 50 ? 3 : 4);
			d.levels[L] = {bosks, 900 - L * 4, std::min(bosks, 1 + L / 30), 2 + L / 12};
		}
		// 2 bosks; 3 bosks; 4 bosks (x, y in hundredths of the half screen)
		d.positions = {{{-50, 30}, {50, 30}, {0, -5}, {-60, 45}, {60, 45}, {-55, 0}, {55, 0}, {-55, 55}, {55, 55}}};
		return d;
	}

	//! A body box and a head box above its front, standing on y = 0, about 10 units tall.
	std::string Animal(const std::string& texture)
	{
		std::vector<float> pos, uv;
		std::vector<int> tri;
		auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
			const int base = (int)pos.size() / 3;
			for (int i = 0; i < 8; ++i)
			{
				pos.push_back(i & 1 ? x1 : x0);
				pos.push_back(i & 2 ? y1 : y0);
				pos.push_back(i & 4 ? z1 : z0);
				uv.push_back(i & 1 ? 1.0f : 0.0f);
				uv.push_back(i & 2 ? 0.0f : 1.0f);
			}
			const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
			for (const auto& f : faces)
				tri.insert(tri.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
		};
		box(-4, 1, -2, 4, 6, 2);   // body
		box(-6, 5, -1.5f, -2, 9, 1.5f); // head
		box(-3, 0, -1, -2, 1, 1);  // legs
		box(2, 0, -1, 3, 1, 1);
		const float centre[3] = {0.0f, 5.0f, 0.0f};
		return XMeshText(pos, tri, uv, texture, centre);
	}
}

bool WriteOpenSeasonData(DemoOut& out)
{
	if (!out.Bytes("minigames/openseason/openseason.bin", BuildOpenSeasonFile(Levels())))
		return false;
	for (int k = 0; k < 6; ++k)
	{
		SpriteImage fur(32, 32);
		fur.FillRect(0, 0, 32, 32, kColours[k]);
		fur.FillRect(0, 0, 32, 6, (kColours[k] & 0xFF000000) | ((kColours[k] & 0xFEFEFE) >> 1));
		const std::string picture = std::string("minigames/openseason/") + kNames[k] + ".png";
		if (!out.Image(picture, fur) || !out.Text(std::string("minigames/openseason/") + kNames[k] + ".x",
				Animal("data/" + picture)))
			return false;
	}
	// grass: a green field with lighter stripes. The game draws it after the question's
	// title: its top edge stays below the question's bar.
	SpriteImage grass(64, 64);
	grass.FillRect(0, 0, 64, 64, 0xFF4C9A3C);
	for (int y = 0; y < 64; y += 16)
		grass.FillRect(0, y, 64, 6, 0xFF58A846);
	const std::vector<float> quad = {-40, -5, 0, 40, -5, 0, 40, 49, 0, -40, 49, 0};
	if (!out.Image("minigames/openseason/grass.png", grass)
		|| !out.Text("minigames/openseason/grass.x",
				XMeshText(quad, {0, 2, 1, 0, 3, 2}, {0, 4, 6, 4, 6, 0, 0, 0}, "data/minigames/openseason/grass.png", nullptr)))
		return false;

	// the sprite: modules 0..4 and 6 the icons, module 5 the bosk
	const int icon = 36, boskW = 96, boskH = 64;
	SpriteImage img(7 * icon + boskW, boskH);
	ASpriteWriter w(img.Width(), img.Height());
	int modules[7];
	int x = 0;
	for (int m = 0; m < 7; ++m)
	{
		if (m == 5)
		{
			for (int i = 0; i < 5; ++i)
				FillDisc(img, x + 18 + i * 15, 38 - (i % 2) * 10, 20, 0xFF2E7A2A);
			FillDisc(img, x + 48, 24, 22, 0xFF3A8C34);
			modules[m] = w.AddModule(x, 0, boskW, boskH);
			x += boskW;
			continue;
		}
		const int kind = m < 5 ? m : 5;
		FillDisc(img, x + icon / 2.0, icon / 2.0, 16, 0xFF303030);
		FillDisc(img, x + icon / 2.0, icon / 2.0, 14, kColours[kind]);
		DrawText(img, x + (icon - TextWidth(kLabels[kind], 2)) / 2, (icon - 14) / 2, 2, kLabels[kind], 0xFF101010);
		modules[m] = w.AddModule(x, 0, icon, icon);
		x += icon;
	}
	for (int f = 0; f < 6; ++f)
		w.AddFrame({{modules[f < 5 ? f : 6], -icon / 2, -icon / 2, 0}});
	w.AddFrame({{modules[5], -boskW / 2, -boskH, 0}});      // 6: the bosk, standing on its point
	w.AddFrame({{modules[5], -boskW / 2 - 4, -boskH, 0}});  // 7, 8: shaken
	w.AddFrame({{modules[5], -boskW / 2 + 4, -boskH, 0}});
	w.AddAnim({{7, 1, 0, 0, 0}, {8, 1, 0, 0, 0}, {7, 1, 0, 0, 0}, {6, 1, 0, 0, 0}});
	return out.Sprite("minigames/openseason/minigame_openseason.bsprite", w)
		&& out.Image("minigames/openseason/minigame_openseason.png", img);
}
