// The demo data of Balance: eight levels of rules over a table of balances, built so
// that kind 1 is always the heaviest object (the question asks for it), and the sprite:
// frames 0..19 the objects (five sets of four), 24/25 the answer buttons, 26 the level
// beam, 27..33 and 34..40 the beam turning to its left or right pan, 68.. weights.
#include "Common.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"
#include "MiniGame/MiniGameLevelFiles.h"

#include <cmath>

namespace
{
	BalanceFileData Levels()
	{
		BalanceFileData d;
		// left pan, right pan, relation (1 left lower, 2 right lower, 0 level)
		d.expressions = {
			{1, 0, 0, 2, 0, 0, 1},   // 0: 1 > 2
			{2, 0, 0, 1, 0, 0, 2},   // 1: 1 > 2
			{1, 0, 0, 2, 2, 0, 1},   // 2: 1 > 2 + 2
			{2, 2, 0, 1, 0, 0, 2},   // 3: 1 > 2 + 2
			{1, 0, 0, 2, 3, 0, 0},   // 4: 1 = 2 + 3
			{2, 0, 0, 3, 0, 0, 1},   // 5: 2 > 3
			{3, 0, 0, 2, 0, 0, 2},   // 6: 2 > 3
			{3, 0, 0, 4, 0, 0, 1},   // 7: 3 > 4
			{1, 0, 0, 3, 3, 0, 1},   // 8: 1 > 3 + 3
			{2, 3, 0, 1, 0, 0, 2},   // 9: 1 > 2 + 3
			{1, 0, 0, 2, 101, 0, 1}, // 10: 1 > 2 + a weight
			{2, 0, 0, 3, 4, 0, 0},   // 11: 2 = 3 + 4
			{1, 0, 0, 2, 4, 0, 0},   // 12: 1 = 2 + 4
			{4, 4, 0, 3, 0, 0, 0},   // 13: 3 = 4 + 4
			{1, 0, 0, 2, 3, 0, 1},   // 14: 1 > 2 + 3
			{1, 0, 0, 2, 120, 0, 1}, // 15: 1 > 2 + a large weight
		};
		d.levels = {
			{{0}, {1}, {2}, {3}},
			{{14}, {9}, {4}, {10}, {15}},
			{{0, 5}, {1, 6}, {2, 5}, {0, 6}},
			{{4, 5}, {14, 6}, {3, 5}, {1, 5}},
			{{0, 11}, {12, 5}, {14, 7}, {1, 11}},
			{{0, 5, 7}, {1, 6, 7}, {2, 5, 7}, {0, 11, 13}},
			{{4, 5, 7}, {14, 6, 7}, {12, 5, 13}, {3, 6, 7}},
			{{4, 11, 13}, {12, 11, 13}, {14, 11, 7}, {0, 11, 13}},
		};
		return d;
	}

	const int kCell = 44;     // object cells
	const int kButton = 80;   // answer buttons
	// A balance's frame holds its pans hanging 104 pixels each side of the post and the
	// beam's raised end 76 pixels above the origin at full tilt, with a free pixel round
	// it: nothing of one balance is cut off or shows in its neighbour's frame.
	const int kBeamW = 220, kBeamH = 180, kBeamOriginY = 94, kBeamsPerRow = 4;
	const int kFirstBeam = 26, kLastBeam = 40; // frames: level, then turning left, then right

	//! Object i (0..3) of set s (0..4): four shapes, a colour family per set.
	void DrawObject(SpriteImage& img, int x, int y, int s, int i)
	{
		static const std::uint32_t colours[5][4] = {
			{0xFFE04040, 0xFF40A0E0, 0xFF50C050, 0xFFF0C020},
			{0xFFB050D0, 0xFFF08030, 0xFF30C0B0, 0xFFE060A0},
			{0xFF8060F0, 0xFFC0C040, 0xFFE05050, 0xFF60D0F0},
			{0xFF40B080, 0xFFD07040, 0xFF7070E0, 0xFFE0E060},
			{0xFFF07070, 0xFF70B0F0, 0xFFA0E070, 0xFFD0A0F0},
		};
		const std::uint32_t c = colours[s][i];
		const double cx = x + kCell / 2.0, cy = y + kCell / 2.0, r = 18;
		switch ((i + s) % 4)
		{
		case 0:
			FillDisc(img, cx, cy, r + 1, 0xFF202020);
			FillDisc(img, cx, cy, r - 1, c);
			break;
		case 1:
			img.FillRect(x + 4, y + 4, kCell - 8, kCell - 8, 0xFF202020);
			img.FillRect(x + 6, y + 6, kCell - 12, kCell - 12, c);
			break;
		case 2:
			DemoPolygon(img, {{cx, cy - r - 2}, {cx + r + 2, cy + r}, {cx - r - 2, cy + r}}, 0xFF202020);
			DemoPolygon(img, {{cx, cy - r + 2}, {cx + r - 2, cy + r - 2}, {cx - r + 2, cy + r - 2}}, c);
			break;
		default:
			DemoPolygon(img, {{cx, cy - r - 2}, {cx + r + 2, cy}, {cx, cy + r + 2}, {cx - r - 2, cy}}, 0xFF202020);
			DemoPolygon(img, {{cx, cy - r + 1}, {cx + r - 1, cy}, {cx, cy + r - 1}, {cx - r + 1, cy}}, c);
			break;
		}
		// A letter tells the objects of one set apart for players who do not see colours,
		// twice the font's size so that it reads where the game draws the objects smaller;
		// in a triangle it stands lower, where the triangle is wide enough for it.
		const std::string letter(1, char('A' + i));
		const int down = (i + s) % 4 == 2 ? 3 : 0;
		DrawText(img, int(cx) - TextWidth(letter, 2) / 2, int(cy) - 7 + down, 2, letter, 0xFF101010);
	}

	//! A balance whose beam is turned by tilt (-1 left end fully down .. 1 right end
	//! fully down), the pans hanging 16 pixels lower or higher at full tilt. The
	//! picture's origin is the point the game draws the beam at: pans under -70 and 70.
	void DrawBeam(SpriteImage& img, int x, int y, double tilt)
	{
		const double ox = x + kBeamW / 2.0, oy = y + double(kBeamOriginY);
		const double dl = -16.0 * tilt, dr = 16.0 * tilt; // pan drops, y down
		const std::uint32_t wood = 0xFF8A5A2A, metal = 0xFF505860;
		// post and foot
		img.FillRect(int(ox) - 3, int(oy) - 60, 6, 120, wood);
		img.FillRect(int(ox) - 30, int(oy) + 56, 60, 8, wood);
		// beam from the left hook to the right hook
		const double hookY = oy - 60;
		DemoLine(img, ox - 72, hookY + dl, ox + 72, hookY + dr, 5, wood);
		FillDisc(img, ox, hookY, 5, metal);
		// strings and pans
		for (int side = 0; side < 2; ++side)
		{
			const double px = ox + (side ? 70 : -70), drop = side ? dr : dl;
			DemoLine(img, px, hookY + drop, px - 30, oy + drop, 1.5, metal);
			DemoLine(img, px, hookY + drop, px + 30, oy + drop, 1.5, metal);
			DemoLine(img, px - 34, oy + drop + 2, px + 34, oy + drop + 2, 5, metal);
		}
	}

	void DrawButton(SpriteImage& img, int x, int y, bool selected)
	{
		img.FillRect(x + 2, y + 2, kButton - 4, kButton - 4, selected ? 0xFFC08000 : 0xFF305070);
		img.FillRect(x + 5, y + 5, kButton - 10, kButton - 10, selected ? 0xFFFFD040 : 0xFFE8F0F8);
	}

	void DrawWeight(SpriteImage& img, int x, int y, int n)
	{
		const double cx = x + kCell / 2.0;
		DemoPolygon(img, {{cx - 10, y + 8.0}, {cx + 10, y + 8.0}, {cx + 18, y + 40.0}, {cx - 18, y + 40.0}}, 0xFF404448);
		FillDisc(img, cx, y + 7, 5, 0xFF404448);
		const std::string t = std::to_string(n);
		DrawText(img, int(cx) - TextWidth(t, 1) / 2, y + 22, 1, t, 0xFFFFFFFF);
	}
}

bool WriteBalanceData(DemoOut& out)
{
	SpriteImage img(1024, 1024);
	ASpriteWriter w(img.Width(), img.Height());
	auto frameOf = [&](int x, int y, int mw, int mh, int dx, int dy) {
		const int m = w.AddModule(x, y, mw, mh);
		return w.AddFrame({{m, dx, dy, 0}});
	};
	// 0..19 objects
	for (int f = 0; f < 20; ++f)
	{
		const int x = (f % 10) * kCell, y = (f / 10) * kCell;
		DrawObject(img, x, y, f / 4, f % 4);
		frameOf(x, y, kCell, kCell, -kCell / 2, -kCell / 2);
	}
	// 20..23 unused, 24 selected button, 25 button
	const int by = 2 * kCell;
	for (int f = 20; f < 24; ++f)
		frameOf(0, 0, 1, 1, 0, 0);
	DrawButton(img, 0, by, true);
	DrawButton(img, kButton, by, false);
	frameOf(0, by, kButton, kButton, -kButton / 2, -kButton / 2);
	frameOf(kButton, by, kButton, kButton, -kButton / 2, -kButton / 2);
	// 26 level, 27..33 left end going down, 34..40 right end going down
	const int beamTop = by + kButton;
	for (int f = kFirstBeam; f <= kLastBeam; ++f)
	{
		const int i = f - kFirstBeam;
		const int x = (i % kBeamsPerRow) * kBeamW, y = beamTop + (i / kBeamsPerRow) * kBeamH;
		const double tilt = f == 26 ? 0.0 : (f <= 33 ? -(f - 27) / 6.0 : (f - 34) / 6.0);
		DrawBeam(img, x, y, tilt);
		frameOf(x, y, kBeamW, kBeamH, -kBeamW / 2, -kBeamOriginY);
	}
	// 41..67 unused, 68..90 weights of 1..23
	for (int f = 41; f < 68; ++f)
		frameOf(0, 0, 1, 1, 0, 0);
	const int beamRows = (kLastBeam - kFirstBeam + kBeamsPerRow) / kBeamsPerRow;
	const int weightTop = beamTop + beamRows * kBeamH;
	for (int f = 68; f <= 90; ++f)
	{
		const int i = f - 68;
		const int x = (i % 20) * kCell, y = weightTop + (i / 20) * kCell;
		DrawWeight(img, x, y, i + 1);
		frameOf(x, y, kCell, kCell, -kCell / 2, -kCell / 2);
	}
	return out.Bytes("minigames/balance/balance.bin", BuildBalanceFile(Levels()))
		&& out.Sprite("minigames/balance/minigame_balance.bsprite", w)
		&& out.Image("minigames/balance/minigame_balance.png", img);
}
