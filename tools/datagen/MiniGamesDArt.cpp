// The pictures of MathLogic, Snowflake, BusJourney, Traveling and TroutRoute. Sizes follow
// where each minigame paints them: MathLogic, Traveling and the bus paint at 1.5 and 1.45
// times, TroutRoute at 1.53 (and its numbers at 0.8 of that); Snowflake's flakes stand at
// depth 330 of a camera that shows about three pixels a unit there.
#include "MiniGamesBKit.h"

#include "DigitArt.h"

#include "MiniGame/MiniGameMathLogic.h"
#include "MiniGame/MiniGameSnowflake.h"
#include "MiniGame/MiniGameTravelling.h"
#include "MiniGame/MiniGameTroutRoute.h"

#include "MiniGamesA.h"

#include <cmath>

namespace mgb
{

namespace
{
	const std::uint32_t kWhite = 0xFFFFFFFF;
	const std::uint32_t kInk = 0xFF1A2A40;

	//! An arrow pointing in direction d (0 left, 1 right, 2 up, 3 down) centred in a
	//! square of size n.
	void Arrow(SpriteImage& img, int x, int y, int n, int d, std::uint32_t colour)
	{
		const double c = n / 2.0, L = n * 0.32, W = n * 0.14;
		const double dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
		const double ux = dx[d], uy = dy[d], px = -uy, py = ux;
		auto P = [&](double along, double across) {
			return std::make_pair(x + c + ux * along + px * across, y + c + uy * along + py * across);
		};
		DemoPolygon(img, {P(-L, -W), P(L * 0.2, -W), P(L * 0.2, W), P(-L, W)}, colour);
		DemoPolygon(img, {P(L * 0.2, -2.2 * W), P(L, 0), P(L * 0.2, 2.2 * W)}, colour);
	}
}

// ------------------------------------------------------------------ MathLogic

bool WriteMathLogicArt(Out& out)
{
	// At 1.5 times: digit cells 30 x 45 (three fit a tile of 105), their ink narrower than
	// the step between them; buttons 135 x 84. The chosen button flashes (its colours and
	// its digits' brightened together): a light button with black digits keeps the flash
	// readable for nearly all of its swing, which white digits on a dark button would not.
	Sheet s(512);
	bool drawn = true;
	auto digit = [&](int d, std::uint32_t colour) {
		s.Frame(s.Cell(20, 30, [&drawn, d, colour](SpriteImage& img, int x, int y) {
			drawn = DrawFaceDigits(img, x, y, 20, 30, std::to_string(d), 20, colour) && drawn;
		}));
	};
	for (int d = 0; d <= 9; ++d)
		digit(d, 0xFF203050);
	s.Frame(s.Cell(70, 60, Box(70, 60, 0xFFF4E8C8, 10)));                   // 10 tile
	s.Frame(s.Cell(24, 34, [](SpriteImage& img, int x, int y) {             // 11 question mark
		Label(img, x + 12, y + 17, 4, "?", 0xFFD03020);
	}));
	s.Frame(s.Cell(90, 56, [](SpriteImage& img, int x, int y) {             // 12 candidate button
		Box(90, 56, 0xFF2E7D32, 12)(img, x, y);
		Box(84, 50, 0xFFDDF2D6, 9)(img, x + 3, y + 3);
	}));
	for (int d = 0; d <= 9; ++d)                                             // 13..22
		digit(d, 0xFF000000);
	const int sep = s.Cell(12, 12, [](SpriteImage& img, int x, int y) {      // 23, 24 separator
		Disc(img, x + 6.0f, y + 6.0f, 5.0f, 0xFFF0C040);
	});
	s.Frame(sep);
	const int sep2 = s.Cell(12, 12, [](SpriteImage& img, int x, int y) {
		Disc(img, x + 6.0f, y + 6.0f, 3.5f, 0xFFF0C040);
	});
	s.Frame(sep2);
	s.Anim({23, 24}, 3);
	// The cells are drawn as the sheet is written.
	const bool written = s.Write(out, "data/minigames/mathlogic/mathlogic.bsprite", "data/minigames/mathlogic/mathlogic.png");
	return written && drawn;
}

// ------------------------------------------------------------------ Snowflake

namespace
{
	const std::uint32_t kFlakeColour[MiniGameSnowflake::KINDS] = {0xFF60C0FF, 0xFFFF6080, 0xFF70E070, 0xFFFFD040,
		0xFFC080FF, 0xFFFF9030, 0xFF40E0D0, 0xFFF0F0F0};

	//! Flake picture k on a transparent 64 x 64 texture: eight shapes, eight colours.
	SpriteImage FlakePicture(int k)
	{
		SpriteImage img(64, 64);
		const std::uint32_t c = kFlakeColour[k], dark = Shade(c, 0.55f);
		const double cx = 32, cy = 32;
		auto spokes = [&](int n, double len, double width, double turn) {
			for (int i = 0; i < n; ++i)
			{
				const double a = turn + 2 * 3.14159265 * i / n;
				DemoLine(img, cx, cy, cx + len * std::cos(a), cy + len * std::sin(a), width, c);
			}
		};
		switch (k)
		{
		case 0: // six spokes with side twigs
			spokes(6, 28, 5, 0);
			for (int i = 0; i < 6; ++i)
			{
				const double a = 2 * 3.14159265 * i / 6, mx = cx + 17 * std::cos(a), my = cy + 17 * std::sin(a);
				DemoLine(img, mx, my, mx + 9 * std::cos(a + 0.8), my + 9 * std::sin(a + 0.8), 3, c);
				DemoLine(img, mx, my, mx + 9 * std::cos(a - 0.8), my + 9 * std::sin(a - 0.8), 3, c);
			}
			break;
		case 1: // five-point star
		{
			std::vector<std::pair<double, double>> p;
			for (int i = 0; i < 10; ++i)
			{
				const double a = -3.14159265 / 2 + 3.14159265 * i / 5, r = i % 2 ? 12 : 30;
				p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
			}
			DemoPolygon(img, p, c);
			break;
		}
		case 2: // ring
			FillDisc(img, cx, cy, 28, c);
			FillDisc(img, cx, cy, 16, 0x00000000);
			break;
		case 3: // diamond
			DemoPolygon(img, {{cx, 3}, {61, cy}, {cx, 61}, {3, cy}}, c);
			DemoPolygon(img, {{cx, 18}, {46, cy}, {cx, 46}, {18, cy}}, dark);
			break;
		case 4: // cross
			spokes(4, 29, 12, 0);
			break;
		case 5: // hexagon
		{
			std::vector<std::pair<double, double>> p;
			for (int i = 0; i < 6; ++i)
				p.push_back({cx + 29 * std::cos(3.14159265 * i / 3), cy + 29 * std::sin(3.14159265 * i / 3)});
			DemoPolygon(img, p, c);
			FillDisc(img, cx, cy, 8, dark);
			break;
		}
		case 6: // eight thin spokes with a round heart
			spokes(8, 29, 4, 0.2);
			FillDisc(img, cx, cy, 10, c);
			break;
		default: // triangle
			DemoPolygon(img, {{cx, 3}, {60, 56}, {4, 56}}, c);
			DemoPolygon(img, {{cx, 24}, {45, 48}, {19, 48}}, dark);
			break;
		}
		return img;
	}
}

bool WriteSnowflakeArt(Out& out)
{
	for (int k = 0; k < MiniGameSnowflake::KINDS; ++k)
	{
		std::string why;
		if (!FlakePicture(k).WritePng(out.File(MiniGameSnowflake::k_SIGN_TEXTURE_NAME[k]).string(), why))
			return out.Fail(why);
		++out.files;
		// A square of 8 units, seen from both sides, the picture on it: at the question's
		// scale the shape fits the gap the question's words leave for it.
		const std::vector<float> pos = {-4, -4, 0, 4, -4, 0, 4, 4, 0, -4, 4, 0};
		const std::vector<float> uv = {0, 1, 1, 1, 1, 0, 0, 0};
		if (!out.Text(MiniGameSnowflake::k_MESH_NAME[k], XMeshText(pos, {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}, uv,
																  MiniGameSnowflake::k_SIGN_TEXTURE_NAME[k], nullptr)))
			return false;
	}
	// The touch wave: a ring that widens and fades over six frames.
	Sheet wave(512);
	std::vector<int> frames;
	for (int i = 0; i < 6; ++i)
	{
		const float r = 10.0f + 5.0f * (float)i;
		const std::uint32_t alpha = (std::uint32_t)(230 - 35 * i) << 24;
		frames.push_back(wave.Frame(wave.Cell(64, 64, [r, alpha](SpriteImage& img, int x, int y) {
			Disc(img, x + 32.0f, y + 32.0f, r, alpha | 0xFFFFFF);
			Disc(img, x + 32.0f, y + 32.0f, r - 3.0f, 0x00000000);
		})));
	}
	wave.Anim(frames, 2);
	return wave.Write(out, "data/2d/effect_wave.bsprite", "data/2d/effect_wave.png");
}

// ------------------------------------------------------------------ BusJourney

bool WriteBusJourneyArt(Out& out)
{
	Sheet loose(64);
	loose.Frame(loose.Cell(16, 16, Box(16, 16, 0xFF806040, 4)));
	if (!loose.Write(out, "data/minigames/busjourney/minigame_trainjourney.bsprite",
				"data/minigames/busjourney/minigame_trainjourney.png"))
		return false;

	// The bus around its anchor, drawn 1.45 times. Each window is drawn where its touch
	// area and its passenger's face are: upper windows centred 214.5 design pixels above
	// the anchor, from 107.5 left of it, 69 apart; lower ones 113.5 above, from 157.5 left.
	const int W = 240, H = 207, ax = 140, ay = 180;
	// The centre of window w in a cell whose top-left is (x, y).
	auto window = [=](int w, int x, int y) {
		const double fx = w < 4 ? -107.5 + 69.0 * w : -157.5 + 69.0 * (w - 4);
		const double fy = w < 4 ? -214.5 : -113.5;
		return std::array<int, 2>{x + ax + (int)std::lround(fx / 1.45), y + ay + (int)std::lround(fy / 1.45)};
	};
	Sheet bus(512);
	for (int f = 0; f < 2; ++f)
	{
		const int m = bus.Cell(W, H, [=](SpriteImage& img, int x, int y) {
			Box(W, H - 18, 0xFFD83A2A, 14)(img, x, y);
			img.FillRect(x + 4, y + ay - 70, W - 8, 6, 0xFFF0E0C0); // between the decks
			for (int w = 0; w < 8; ++w)
			{
				const std::array<int, 2> c = window(w, x, y);
				img.FillRect(c[0] - 22, c[1] - 18, 44, 36, 0xFF203040);
				img.FillRect(c[0] - 20, c[1] - 16, 40, 32, 0xFFA8D8F0);
			}
			for (int wheel = 0; wheel < 2; ++wheel)
			{
				const float wx = (float)(x + (wheel ? W - 50 : 50)), wy = (float)(y + H - 18);
				Disc(img, wx, wy, 17.0f, 0xFF202020);
				Disc(img, wx, wy, 7.0f, f ? 0xFFB0B0B0 : 0xFF808080);
			}
		});
		bus.Frame(m, false, -ax, -ay);
	}
	// Frames 2..15 draw nothing; frame 16 rims the eight windows (StressBus lights them
	// while the player picks one).
	for (int f = 2; f < 16; ++f)
		bus.Blank(2, 2);
	const int rims = bus.Cell(W, H, [=](SpriteImage& img, int x, int y) {
		for (int w = 0; w < 8; ++w)
		{
			const std::array<int, 2> c = window(w, x, y);
			img.FillRect(c[0] - 23, c[1] - 19, 46, 38, 0xFFFFE040);
			img.FillRect(c[0] - 20, c[1] - 16, 40, 32, 0x00000000);
		}
	});
	bus.Frame(rims, false, -ax, -ay);
	bus.Anim({0, 1}, 2);
	return bus.Write(out, "data/minigames/busjourney/bus.bsprite", "data/minigames/busjourney/bus.png");
}

// ------------------------------------------------------------------ Traveling

bool WriteTravelingArt(Out& out)
{
	// At 1.5 times: squares of 69, the board 438 x 354 holding 5 x 4 cells 90 and 91
	// pixels apart, the first centred 35 and 36 pixels in.
	Sheet s(512);
	for (int form = 0; form < 2; ++form)
		for (int d = 0; d < 4; ++d)
		{
			const std::uint32_t fill = form ? 0xFF7FA7C7 : 0xFF2F7FD0;
			s.Frame(s.Cell(46, 46, [=](SpriteImage& img, int x, int y) {
				Box(46, 46, fill, 8)(img, x, y);
				Arrow(img, x, y, 46, d, form ? 0xFFE8F0F8 : kWhite);
			}));
		}
	s.Frame(s.Cell(46, 46, [](SpriteImage& img, int x, int y) { // 8 the goal: a flag
		Box(46, 46, 0xFFF0C030, 8)(img, x, y);
		img.FillRect(x + 14, y + 8, 4, 30, kInk);
		DemoPolygon(img, {{x + 18.0, y + 8.0}, {x + 36.0, y + 15.0}, {x + 18.0, y + 22.0}}, 0xFFD02020);
	}));
	const int board = s.Cell(292, 236, [](SpriteImage& img, int x, int y) { // 9 the board
		Box(292, 236, 0xFF3C6E3C, 14)(img, x, y);
		for (int r = 0; r < 4; ++r)
			for (int c = 0; c < 5; ++c)
			{
				const int cx = x + (int)((35.0 + 90.17 * c) / 1.5), cy = y + (int)((36.0 + 91.44 * r) / 1.5);
				img.FillRect(cx - 24, cy - 24, 48, 48, 0xFF5E9A5E);
				img.FillRect(cx - 22, cy - 22, 44, 44, 0xFF8CC08C);
			}
	});
	s.Frame(board, false);
	return s.Write(out, MiniGameTravelling::k_Sprite, MiniGameTravelling::k_Image);
}

// ------------------------------------------------------------------ TroutRoute

namespace
{
	//! A white sign in a dark rim, 12 x 16, which reads on the cells and on the title's bar
	//! alike; false in drawn when the face is missing.
	int RimmedCell(Sheet& s, const std::string& text, bool& drawn)
	{
		return s.Frame(s.Cell(12, 16, [text, &drawn](SpriteImage& img, int x, int y) {
			drawn = DrawFaceDigits(img, x, y, 12, 16, text, 12, kWhite, 1, kInk) && drawn;
		}));
	}
}

bool WriteTroutRouteArt(Out& out)
{
	// Cells of 50 (76 at 1.53, 83 apart), digits 12 x 16 (the game steps them 15 apart at
	// 0.8 of that scale), the trout about 18 x 12. The visited cells are a deep green, so
	// that the white digits read on them as on the blue ones.
	Sheet s(512);
	bool drawn = true;
	const int blank = s.Cell(2, 2, [](SpriteImage&, int, int) {});
	auto cell = [&](std::uint32_t colour) { return s.Frame(s.Cell(50, 50, Box(50, 50, colour, 8)), false); };
	for (int f = 0; f < 3; ++f) // 0..2 unused
		s.Frame(blank);
	cell(0xFF1B6B4A); // 3 visited cell
	cell(0xFF285FA0); // 4 cell
	s.Frame(blank);   // 5
	for (int d = 0; d <= 9; ++d) // 6..15 digits on visited cells and in the rule
		RimmedCell(s, std::to_string(d), drawn);
	for (int d = 0; d <= 9; ++d) // 16..25 digits on the other cells
		RimmedCell(s, std::to_string(d), drawn);
	while (s.Frame(blank) < 50) // 26..50 unused
	{
	}
	cell(0xFFD03030); // 51 the cell of a wrong move
	s.Frame(blank);   // 52
	s.Frame(blank);   // 53
	for (const char* sign : {"+", "-"}) // 54, 55
		RimmedCell(s, sign, drawn);
	// 56..59 the trout facing right, up, left, down: animations 0..3. The game paints it
	// 10 units up and left of a point near the cell's edge (for a frame whose origin is
	// its corner); centred 10 units right and down of its point and 5 back, it swims in
	// the gap between two cells, clear of their numbers.
	for (int d : {1, 2, 0, 3})
	{
		const bool across = d < 2;
		const int w = across ? 20 : 12, h = across ? 12 : 20;
		const int dx = d == 1 ? 1 : d == 0 ? -1 : 0, dy = d == 3 ? 1 : d == 2 ? -1 : 0;
		const int cell = s.Cell(w, h, [=](SpriteImage& img, int x, int y) {
			const double cx = x + w / 2.0, cy = y + h / 2.0;
			const double px = -dy, py = dx;
			DemoPolygon(img, {{cx + dx * 9, cy + dy * 9}, {cx + px * 5, cy + py * 5}, {cx - dx * 4, cy - dy * 4},
								 {cx - px * 5, cy - py * 5}},
					0xFFE07850);
			DemoPolygon(img, {{cx - dx * 4, cy - dy * 4}, {cx - dx * 9 + px * 5, cy - dy * 9 + py * 5},
								 {cx - dx * 9 - px * 5, cy - dy * 9 - py * 5}},
					0xFFC05030);
			Disc(img, (float)(cx + dx * 4 + px * 2), (float)(cy + dy * 4 + py * 2), 1.5f, kInk);
		});
		s.Anim({s.Frame(cell, true, 10 - 5 * dx, 10 - 5 * dy)}, 1);
	}
	const bool written = s.Write(out, MiniGameTroutRoute::k_Sprite, MiniGameTroutRoute::k_Image);
	return written && drawn;
}

}
