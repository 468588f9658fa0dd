// The demo data of HocusPocus: 20 level bands sharing the file's 54 patterns (the six
// easiest bands two each, the others three), from two symbols of two kinds up to eight
// symbols of six kinds; the symbol sprite (14 shapes) with its
// seven colour images, and the rim sprite (frame 0 a ring, 1 and 3 the row's ends, 22
// the answer box).
#include "Common.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"
#include "MiniGame/MiniGameLevelFiles.h"

#include <cmath>

namespace
{
	const int kCell = 40;

	HocusPocusFileData Levels()
	{
		HocusPocusFileData d;
		int p = 0;
		for (int b = 0; b < 20; ++b)
		{
			d.bandStart[b] = p;
			const int n = 2 + b * 6 / 19;            // 2..8 symbols
			const int half = (n + 1) / 2;
			d.patterns[p++] = HocusPocusFileData::Pattern(n, std::min(n, half + 1));
			d.patterns[p++] = HocusPocusFileData::Pattern(n, std::min(n, std::min(6, half + 2)));
			// Every word of the table is one the game may draw: none is left empty.
			if (b >= 6)
				d.patterns[p++] = HocusPocusFileData::Pattern(n, std::min(n, half));
		}
		d.bandStart[20] = p;
		return d;
	}

	//! Shape s (0..13) in a cell, in one colour.
	void DrawShape(SpriteImage& img, int x, int y, int s, std::uint32_t c)
	{
		const double cx = x + kCell / 2.0, cy = y + kCell / 2.0, r = 15;
		std::vector<std::pair<double, double>> pts;
		auto star = [&](int points, double inner) {
			for (int i = 0; i < 2 * points; ++i)
			{
				const double a = -M_PI / 2 + i * M_PI / points, rr = i % 2 ? r * inner : r;
				pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
			}
		};
		auto poly = [&](int corners, double turn) {
			for (int i = 0; i < corners; ++i)
			{
				const double a = turn + i * 2 * M_PI / corners;
				pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
			}
		};
		switch (s)
		{
		case 0: FillDisc(img, cx, cy, r, c); return;
		case 1: img.FillRect(int(cx - r + 2), int(cy - r + 2), int(2 * r - 4), int(2 * r - 4), c); return;
		case 2: poly(3, -M_PI / 2); break;
		case 3: poly(4, 0); break;
		case 4: poly(5, -M_PI / 2); break;
		case 5: poly(6, 0); break;
		case 6: star(5, 0.45); break;
		case 7: star(4, 0.4); break;
		case 8: star(6, 0.55); break;
		case 9: // a cross
			img.FillRect(int(cx - 5), int(cy - r), 10, int(2 * r), c);
			img.FillRect(int(cx - r), int(cy - 5), int(2 * r), 10, c);
			return;
		case 10: // a ring
			FillDisc(img, cx, cy, r, c);
			FillDisc(img, cx, cy, r - 6, 0x00000000);
			return;
		case 11: poly(3, M_PI / 2); break;
		case 12: // a moon
			FillDisc(img, cx, cy, r, c);
			FillDisc(img, cx + 7, cy - 4, r - 2, 0x00000000);
			return;
		default: // a heart
			FillDisc(img, cx - 7, cy - 4, 8.5, c);
			FillDisc(img, cx + 7, cy - 4, 8.5, c);
			pts = {{cx - 15, cy - 1}, {cx + 15, cy - 1}, {cx, cy + 15}};
			break;
		}
		DemoPolygon(img, pts, c);
	}
}

bool WriteHocusPocusData(DemoOut& out)
{
	if (!out.Bytes("minigames/hocuspocus/minigame.bin", BuildHocusPocusFile(Levels())))
		return false;

	// symbols: one sprite, seven images of the same shapes in their colours
	ASpriteWriter symbols(7 * kCell, 2 * kCell);
	for (int s = 0; s < 14; ++s)
	{
		const int m = symbols.AddModule((s % 7) * kCell, (s / 7) * kCell, kCell, kCell);
		symbols.AddFrame({{m, -kCell / 2, -kCell / 2, 0}});
	}
	if (!out.Sprite("minigames/hocuspocus/minigame_hocuspocus_r.bsprite", symbols))
		return false;
	const struct { const char* name; std::uint32_t colour; } colours[7] = {
		{"coffee", 0xFF8B5A2B}, {"c_blue", 0xFF30B0E0}, {"green", 0xFF40C040}, {"nacarat", 0xFFFF7050},
		{"n_blue", 0xFF2040B0}, {"purple", 0xFF9040C0}, {"red", 0xFFE02020},
	};
	for (const auto& c : colours)
	{
		SpriteImage img(7 * kCell, 2 * kCell);
		for (int s = 0; s < 14; ++s)
		{
			DrawShape(img, (s % 7) * kCell, (s / 7) * kCell, s, c.colour);
		}
		if (!out.Image(std::string("minigames/hocuspocus/minigame_hocuspocus_") + c.name + ".png", img))
			return false;
	}

	// rims: frame 0 a golden ring in a 40 x 40 cell, 1 and 3 the row's ends, 22 the box
	SpriteImage rim(4 * kCell + 60, 60);
	ASpriteWriter w(rim.Width(), rim.Height());
	for (int y = 0; y < kCell; ++y)
		for (int x = 0; x < kCell; ++x)
		{
			const double dx = (x + 0.5 - 20) / 19.0, dy = (y + 0.5 - 20) / 7.0;
			const double d = dx * dx + dy * dy;
			if (d <= 1.0 && d >= 0.45)
				rim.SetPixel(x, y, dy > 0 ? 0xFFF0C040 : 0xFFB08020);
		}
	const int ring = w.AddModule(0, 0, kCell, kCell);
	rim.FillRect(kCell, 12, 10, 16, 0xFF7A4A20);
	rim.FillRect(2 * kCell, 12, 10, 16, 0xFF7A4A20);
	const int leftEnd = w.AddModule(kCell, 12, 10, 16);
	const int rightEnd = w.AddModule(2 * kCell, 12, 10, 16);
	rim.FillRect(3 * kCell, 0, 56, 56, 0xFF603080);
	rim.FillRect(3 * kCell + 3, 3, 50, 50, 0xFFF8F0FF);
	const int box = w.AddModule(3 * kCell, 0, 56, 56);
	for (int f = 0; f < 23; ++f)
	{
		if (f == 0)
			w.AddFrame({{ring, -kCell / 2, -kCell / 2, 0}});
		else if (f == 1)
			w.AddFrame({{leftEnd, -kCell / 2 - 10, -8, 0}});
		else if (f == 3)
			w.AddFrame({{rightEnd, kCell / 2, -8, 0}});
		else if (f == 22)
			w.AddFrame({{box, -28, -28, 0}});
		else
			w.AddFrame({{ring, -kCell / 2, -kCell / 2, 0}});
	}
	return out.Sprite("minigames/hocuspocus/minigame_hocuspocus_rim.bsprite", w)
		&& out.Image("minigames/hocuspocus/minigame_hocuspocus_rim.png", rim);
}
