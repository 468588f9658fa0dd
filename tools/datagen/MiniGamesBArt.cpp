// The sprites, meshes and level files of Domino, MissingAnimal, Ascending, Balls,
// CasinoChips, Ninja, SailorFrog and PushOver. Sizes follow where each minigame places
// its pieces: a mesh at depth z of a minigame camera is measured in that depth's units.
#include "MiniGamesBKit.h"

#include "DigitArt.h"

#include "MiniGame/MiniGameAscending.h"
#include "MiniGame/MiniGameBalls.h"
#include "MiniGame/MiniGameCasinoChips.h"
#include "MiniGame/MiniGameDomino.h"
#include "MiniGame/MiniGameMissingAnimal.h"
#include "MiniGame/MiniGameNinja.h"
#include "MiniGame/MiniGamePushOver.h"
#include "MiniGame/MiniGameSailorFrog.h"
#include "MiniGame/PushOverLevelWriter.h"

namespace mgb
{

namespace
{
	const std::uint32_t kWhite = 0xFFFFFFFF;
	const std::uint32_t kDark = 0xFF202020;

	bool Mesh(Out& out, const std::string& path, const XMesh& m)
	{
		return out.Text(path, m.File());
	}
}

// ------------------------------------------------------------------ Domino

bool WriteDominoData(Out& out)
{
	Sheet s(512);
	for (int d = 0; d <= 9; ++d)
		s.Frame(s.Cell(30, 40, [d](SpriteImage& img, int x, int y) {
			Label(img, x + 15, y + 20, 4, std::to_string(d), 0xFFFFF0C0);
		}));
	for (const char* sign : {">", "<", "="})
		s.Frame(s.Cell(44, 44, [sign](SpriteImage& img, int x, int y) {
			Disc(img, x + 22.0f, y + 22.0f, 21.0f, 0xFF8A2040);
			Label(img, x + 22, y + 22, 4, sign, 0xFFFFFFFF);
		}));
	// The blank stands 6 texels below its paint point, as the number pieces placed on it
	// stand below theirs.
	s.Frame(s.Cell(66, 66, [](SpriteImage& img, int x, int y) {
		Box(66, 66, 0xFFFFD8E0, 10)(img, x, y);
		Box(58, 58, 0x60501830, 8)(img, x + 4, y + 4);
	}), true, 0, 6);
	if (!s.Write(out, MiniGameDomino::m_resource[1], MiniGameDomino::m_resource[2]))
		return false;

	// The question's banner, drawn 1.1 times as wide 15 right of the view's middle: it
	// holds the widest expression (three pieces, x 226 to 628) and ends short of the
	// stage decorations beside the boards (left of x 127, right of x 727), which would
	// show through it.
	Sheet banner(512);
	banner.Frame(banner.Cell(500, 150, Box(500, 150, 0xC0702040, 24)));
	if (!banner.Write(out, MiniGameDomino::m_resource[3], MiniGameDomino::m_resource[4]))
		return false;

	// A number piece: an ivory tile with v pips, 14 units across and 10 high (16 units are
	// about 42 pixels at its depth), standing 3.5 units below its node's point. The upper
	// number of a two-number answer so stays below the question's bar, which stands at 0.6
	// of the view's height, a box and a third above the answer row.
	static const int pips[10][9] = {{0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 1},
		{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 0, 1},
		{1, 0, 1, 1, 0, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 0, 1, 1, 1, 1},
		{1, 1, 1, 1, 1, 1, 1, 1, 1}};
	for (int v = 1; v <= 9; ++v)
	{
		XMesh m;
		const int tile = m.Material(0xFFF4EEDC), pip = m.Material(0xFF202020);
		const float drop = 3.5f;
		m.Box(-7.0f, -5.0f - drop, 0.0f, 7.0f, 5.0f - drop, 2.0f, tile);
		for (int i = 0; i < 9; ++i)
			if (pips[v][i])
				m.Flat(-4.4f + 4.4f * (float)(i % 3), 3.0f - drop - 3.0f * (float)(i / 3), -0.1f, 1.1f, pip);
		if (!Mesh(out, MiniGameDomino::m_resource[4 + v], m))
			return false;
	}
	return true;
}

// ------------------------------------------------------------------ MissingAnimal

namespace
{
	// Deer, hedgehog, monkey, rabbit, racoon, squirrel: six colours told apart by their hue
	// or by far in lightness (gold, near black, brown, white, grey, orange), and each kind
	// its own mark in a second colour, so that even a small picture of one names its kind.
	const std::uint32_t kAnimalColour[6] = {0xFFD0A040, 0xFF383030, 0xFF7A4A28, 0xFFE8E8E8, 0xFF909090, 0xFFD85A20};
	const std::uint32_t kAnimalMark[6] = {0xFF5A3A18, 0xFFE0D0A0, 0xFF3A2010, 0xFFF0A0B0, 0xFF202020, 0xFFF0C090};
}

std::uint32_t AnimalColour(int kind)
{
	return kAnimalColour[kind];
}

XMesh AnimalFigure(int k)
{
	// Each kind its own outline: body, head, and ears, spines, tail or a mask.
	XMesh a;
	const int fur = a.Material(kAnimalColour[k]), dark = a.Material(kAnimalMark[k]),
			  eye = a.Material(k == 1 ? kWhite : kDark);
	a.Box(-3.0f, -5.0f, -1.5f, 3.0f, 0.5f, 1.5f, fur);
	a.Box(-2.0f, 0.5f, -1.5f, 2.0f, 4.0f, 1.5f, fur);
	a.Flat(-0.9f, 2.6f, -1.6f, 0.45f, eye);
	a.Flat(0.9f, 2.6f, -1.6f, 0.45f, eye);
	switch (k)
	{
	case 0: // antlers
		a.Box(-2.0f, 4.0f, -0.3f, -1.5f, 7.0f, 0.3f, dark);
		a.Box(1.5f, 4.0f, -0.3f, 2.0f, 7.0f, 0.3f, dark);
		break;
	case 1: // pale spines over its head and shoulders
		for (int i = 0; i < 3; ++i)
			a.Box(-1.8f + 1.4f * (float)i, 4.0f, -1.0f, -1.0f + 1.4f * (float)i, 5.4f, 1.0f, dark);
		for (const float x : {-3.0f, 2.2f})
			a.Box(x, 0.5f, -1.0f, x + 0.8f, 2.2f, 1.0f, dark);
		break;
	case 2: // long tail, curled up
		a.Box(3.0f, -4.0f, -0.3f, 4.6f, -3.2f, 0.3f, dark);
		a.Box(3.8f, -3.2f, -0.3f, 4.6f, -0.6f, 0.3f, dark);
		break;
	case 3: // long ears
		a.Box(-1.6f, 4.0f, -0.3f, -0.8f, 8.0f, 0.3f, fur);
		a.Box(0.8f, 4.0f, -0.3f, 1.6f, 8.0f, 0.3f, fur);
		break;
	case 4: // mask
		a.Box(-2.0f, 2.0f, -1.7f, 2.0f, 3.2f, -1.55f, dark);
		break;
	default: // bushy tail
		a.Box(3.0f, -3.0f, -0.5f, 5.5f, 3.5f, 0.5f, dark);
		break;
	}
	return a;
}

bool WriteMissingAnimalData(Out& out)
{
	// Frame 0 is only measured: its width spaces the buttons.
	Sheet s(256);
	s.Frame(s.Cell(130, 8, [](SpriteImage&, int, int) {}));
	if (!s.Write(out, "data/minigames/missinganimal/missinganimal.bsprite",
				"data/minigames/missinganimal/missinganimal.png"))
		return false;
	for (int k = 0; k < 6; ++k)
	{
		if (!Mesh(out, MiniGameMissingAnimal::k_ANIMAL_MESH_NAME[k], AnimalFigure(k)))
			return false;

		// The button shows its animal as it stands in the forest, on the forest's green,
		// as large as the round face holds it (its box's corners within the face).
		XMesh b;
		b.Disc(0.0f, 0.0f, 0.0f, 5.0f, 16, b.Material(0xFFF0F0F0));
		b.Disc(0.0f, 0.0f, -0.1f, 4.3f, 16, b.Material(0xFF1E4A2A));
		const XMesh figure = AnimalFigure(k);
		const std::array<float, 6> box = figure.Bounds();
		const float cx = (box[0] + box[3]) / 2, cy = (box[1] + box[4]) / 2,
					s = 4.1f / std::hypot(box[3] - box[0], box[4] - box[1]) * 2.0f;
		b.Add(figure, [&](const std::array<float, 3>& v) {
			return std::array<float, 3>{(v[0] - cx) * s, (v[1] - cy) * s, (v[2] - box[5]) * s - 0.2f};
		});
		if (!Mesh(out, MiniGameMissingAnimal::k_BUTTON_MESH_NAME[k], b))
			return false;
	}
	return true;
}

// ------------------------------------------------------------------ Ascending

bool WriteAscendingData(Out& out)
{
	// Colours in the order of the mesh table: pink, green, orange, blue.
	const std::uint32_t colours[4] = {0xFFE060A0, 0xFF3AB54A, 0xFFF08020, 0xFF2C6FD0};
	for (int c = 0; c < 4; ++c)
		for (int symbol = 0; symbol < 5; ++symbol)
		{
			XMesh m;
			const int body = m.Material(colours[c]), face = m.Material(Shade(colours[c], 1.25f)),
					  mark = m.Material(kWhite);
			m.Box(-4.0f, -4.0f, -4.0f, 4.0f, 4.0f, 4.0f, body, face);
			switch (symbol)
			{
			case 1: // arrow
				m.Quad({-2.0f, -2.0f, -4.1f}, {2.0f, -2.0f, -4.1f}, {0.0f, 2.5f, -4.1f}, {0.0f, 2.5f, -4.1f}, mark);
				break;
			case 2: // heart
				m.Quad({0.0f, -2.5f, -4.1f}, {2.5f, 0.5f, -4.1f}, {0.0f, 2.0f, -4.1f}, {-2.5f, 0.5f, -4.1f}, mark);
				break;
			case 3: // moon
				m.Disc(0.0f, 0.0f, -4.1f, 2.4f, 12, mark);
				m.Disc(1.0f, 0.6f, -4.2f, 2.0f, 12, face);
				break;
			case 4: // star
				m.Box(-2.5f, -0.6f, -4.2f, 2.5f, 0.6f, -4.1f, mark);
				m.Box(-0.6f, -2.5f, -4.2f, 0.6f, 2.5f, -4.1f, mark);
				break;
			default:
				break;
			}
			if (!Mesh(out, MiniGameAscending::k_CubeMesh[c * 5 + symbol], m))
				return false;
		}
	// Arrows pink (down), green (up), orange (right), blue (left), about nine units long.
	const float dirs[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
	for (int c = 0; c < 4; ++c)
	{
		XMesh m;
		const int fill = m.Material(colours[c]);
		const float dx = dirs[c][0], dy = dirs[c][1], px = -dy, py = dx;
		auto P = [&](float along, float across, float (&p)[3]) {
			p[0] = dx * along + px * across;
			p[1] = dy * along + py * across;
			p[2] = 0.0f;
		};
		float a[3], b[3], cc[3], d[3];
		P(-4.5f, -1.3f, a);
		P(1.0f, -1.3f, b);
		P(1.0f, 1.3f, cc);
		P(-4.5f, 1.3f, d);
		m.Quad(a, b, cc, d, fill);
		P(1.0f, -3.2f, a);
		P(4.5f, 0.0f, b);
		P(1.0f, 3.2f, cc);
		m.Quad(a, b, cc, cc, fill);
		if (!Mesh(out, MiniGameAscending::k_CubeMesh[20 + c], m))
			return false;
	}
	// Smallest count rises from 1 to 9 and the steps close in as the level rises.
	std::vector<unsigned char> levels;
	for (int i = 0; i < 30; ++i)
		levels.push_back((unsigned char)(((1 + i * 8 / 29) << 4) | std::min(3, i / 8)));
	return out.Bytes(MiniGameAscending::k_LevelFile, MiniGameLevelWriters::AscendingFile(levels));
}

// ------------------------------------------------------------------ Balls

bool WriteBallsData(Out& out)
{
	// Red, blue, green, yellow, purple, orange, teal, pink, grey, brown: each darkened just as
	// far as white reads on it at 5.5:1, so that NumberOrder's white numbers (filtered a
	// little short of white at their edges) still read at 4.5:1.
	const std::uint32_t colours[10] = {0xFFBF3737, 0xFF2B64C8, 0xFF2B762B, 0xFF796812, 0xFF9A3EB9, 0xFF9F5516,
		0xFF157373, 0xFFA64877, 0xFF686868, 0xFF8A5A30};
	Sheet s(512);
	// 60 across: NumberOrder scales a ball's picture to twice its size factor and takes
	// taps within 60 times that factor of its centre, so the picture covers just the disc
	// that takes its taps, and its number, written over it, has room to be read.
	auto ball = [](std::uint32_t colour, const std::string& label) {
		return [colour, label](SpriteImage& img, int x, int y) {
			Disc(img, x + 30.0f, y + 30.0f, 29.5f, Shade(colour, 0.6f));
			Disc(img, x + 30.0f, y + 30.0f, 26.5f, colour);
			Disc(img, x + 21.0f, y + 19.0f, 6.0f, Shade(colour, 1.5f));
			if (!label.empty())
				Label(img, x + 30, y + 32, 3, label, kWhite);
		};
	};
	s.Frame(s.Cell(60, 60, ball(0xFFC0C0C0, "")));
	// Told apart by colour: NumberOrder writes its own numbers on these balls.
	for (int k = 0; k < 10; ++k)
		s.Frame(s.Cell(60, 60, ball(colours[k], "")));
	return s.Write(out, MiniGameBalls::k_Sprite, MiniGameBalls::k_Image);
}

// ------------------------------------------------------------------ CasinoChips

bool WriteCasinoChipsData(Out& out)
{
	// The cloth is drawn at viewport width / 1920: 500 x 600 covers a pile's touch area.
	Sheet s(512);
	s.Frame(s.Cell(500, 600, [](SpriteImage& img, int x, int y) {
		Box(500, 600, 0xFF1E7A3C, 40)(img, x, y);
		Box(460, 560, 0xFF238A44, 30)(img, x + 20, y + 20);
	}));
	if (!s.Write(out, MiniGameCasinoChips::mResource[1], MiniGameCasinoChips::mResource[2]))
		return false;
	const std::uint32_t colours[5] = {0xFF8040C0, 0xFF30A040, 0xFF2C6FD0, 0xFFD03030, 0xFFE8E8E8};
	for (int v = 0; v < 5; ++v)
	{
		XMesh m;
		m.Disc(0.0f, 0.0f, 0.0f, 9.0f, 16, m.Material(colours[v]));
		m.Disc(0.0f, 0.0f, -0.1f, 6.0f, 16, m.Material(v == 4 ? 0xFF909090 : kWhite));
		m.Disc(0.0f, 0.0f, -0.2f, 4.0f, 16, m.Material(colours[v]));
		// Value marks round the rim: one per value step, so piles can be told apart.
		for (int i = 0; i < 5 - v; ++i)
		{
			const float a = 6.2831853f * (float)i / (float)(5 - v);
			m.Flat(7.5f * std::cos(a), 7.5f * std::sin(a), -0.1f, 0.9f, m.Material(kWhite));
		}
		if (!Mesh(out, MiniGameCasinoChips::mResource[3 + v], m))
			return false;
	}
	return true;
}

// ------------------------------------------------------------------ Ninja

bool WriteNinjaData(Out& out)
{
	const std::uint32_t colours[4] = {0xFFD03030, 0xFF2C6FD0, 0xFF30A040, 0xFFE8C020};
	// A ninja's head of n x n: a disc in its colour, a dark band across it, two eyes.
	const auto head = [&colours](int c, int n) {
		return [c, n, &colours](SpriteImage& img, int x, int y) {
			const auto at = [n](float part) { return std::max(1, (int)std::lround(part * (float)n)); };
			Disc(img, x + n / 2.0f, y + n / 2.0f, n / 2.0f - 0.5f, colours[c]);
			img.FillRect(x + at(0.1f), y + at(0.35f), n - 2 * at(0.1f), at(0.25f), kDark);
			for (float eye : {0.275f, 0.575f})
				img.FillRect(x + at(eye), y + at(0.425f), at(0.15f), at(0.1f), kWhite);
		};
	};
	Sheet s(512);
	// The asked colour's picture stands in the blank of five spaces in its question and
	// pulses up to 1.8 times: a small head, clear of the words beside it at its largest.
	for (int c = 0; c < 4; ++c)
		s.Frame(s.Cell(15, 15, head(c, 15)));
	std::vector<int> heads;
	for (int c = 0; c < 4; ++c)
		heads.push_back(s.Cell(40, 40, head(c, 40)));
	// The board: five by three holes, top-left at the paint point.
	s.Frame(s.Cell(300, 150, [](SpriteImage& img, int x, int y) {
		Box(300, 150, 0xFF6A4A2A, 12)(img, x, y);
		for (int r = 0; r < 3; ++r)
			for (int c = 0; c < 5; ++c)
				for (int k = 0; k < 3; ++k)
					Disc(img, x + 30.0f + 60.0f * (float)c, y + 30.0f + 50.0f * (float)r + (float)k * 4.0f, 14.0f,
							0xFF1A1008);
	}),
			false);
	// Pops: hidden, then the head rising out of its hole in three steps.
	for (int c = 0; c < 4; ++c)
	{
		const int hidden = s.Blank(40, 40);
		const int f1 = s.Frame(heads[c], true, 0, 12);
		const int f2 = s.Frame(heads[c], true, 0, 6);
		const int f3 = s.Frame(heads[c], true, 0, 0);
		s.Anim({hidden, f1, f2, f3});
	}
	std::vector<int> strike;
	for (int k = 0; k < 7; ++k)
	{
		const int size = 12 + 8 * k;
		strike.push_back(s.Frame(s.Cell(size, size, [size](SpriteImage& img, int x, int y) {
			const float h = size / 2.0f;
			Disc(img, x + h, y + h, h, 0xC0FFE080);
			Disc(img, x + h, y + h, h * 0.6f, 0xE0FFFFFF);
		})));
	}
	s.Anim(strike);
	std::vector<int> glow;
	for (std::uint32_t colour : {0x80FFE040u, 0xC0FFF0A0u})
		glow.push_back(s.Frame(s.Cell(60, 50, [colour](SpriteImage& img, int x, int y) {
			img.FillRect(x, y, 60, 4, colour);
			img.FillRect(x, y + 46, 60, 4, colour);
			img.FillRect(x, y, 4, 50, colour);
			img.FillRect(x + 56, y, 4, 50, colour);
		}),
				false));
	s.Anim(glow);
	if (!s.Write(out, MiniGameNinja::k_Sprite, MiniGameNinja::k_Image))
		return false;

	// One to four a wave, shorter looks and more waves as the level rises.
	std::vector<NinjaLevel> levels;
	for (int k = 0; k < 100; ++k)
	{
		const int a = 1 + k * 4 / 100;
		levels.push_back({a, std::max(10, 30 - k / 5), std::min(60 / a, 2 + k / 12)});
	}
	return out.Bytes(MiniGameNinja::k_LevelFile, MiniGameLevelWriters::NinjaFile(levels));
}

// ------------------------------------------------------------------ SailorFrog

namespace
{
	XMesh Frog()
	{
		XMesh m;
		const int body = m.Material(0xFF40A040), belly = m.Material(0xFFB0E080), eye = m.Material(kWhite),
				  pupil = m.Material(kDark);
		m.Box(-4.0f, -3.0f, -2.0f, 4.0f, 2.0f, 2.0f, body);
		m.Box(-2.5f, -2.5f, -2.1f, 2.5f, 0.5f, -2.0f, belly);
		m.Box(-5.0f, -3.0f, -1.0f, -3.5f, -1.0f, 1.0f, body);
		m.Box(3.5f, -3.0f, -1.0f, 5.0f, -1.0f, 1.0f, body);
		m.Disc(-2.0f, 2.5f, -2.2f, 1.4f, 10, eye);
		m.Disc(2.0f, 2.5f, -2.2f, 1.4f, 10, eye);
		m.Disc(-2.0f, 2.5f, -2.3f, 0.6f, 8, pupil);
		m.Disc(2.0f, 2.5f, -2.3f, 0.6f, 8, pupil);
		return m;
	}
}

bool WriteSailorFrogData(Out& out)
{
	Sheet s(512);
	std::vector<int> frames(35, -1);
	for (int i = 0; i < 35; ++i)
	{
		if (i < 8 || (i >= 27 && i <= 34))
		{
			const bool selected = i >= 27;
			const std::string label = std::to_string(selected ? i - 26 : i + 1);
			// White in a dark rim on the blue buttons; on the chosen gold one plain dark ink,
			// whose rim would fill the digit's holes.
			frames[i] = s.Frame(s.Cell(20, 20, [label, selected](SpriteImage& img, int x, int y) {
				DrawFaceDigits(img, x, y, 20, 20, label, 12, selected ? 0xFF000000 : kWhite, selected ? 0 : 1, kDark);
			}));
		}
		else if (i == 14)
			frames[i] = s.Frame(s.Cell(34, 300, [](SpriteImage& img, int x, int y) {
				img.FillRect(x, y, 34, 300, 0xFF2060A0);
				img.FillRect(x + 4, y, 26, 300, 0xFF3A88D0);
			}));
		else if (i == 21)
			frames[i] = s.Frame(s.Cell(78, 14, [](SpriteImage& img, int x, int y) {
				img.FillRect(x, y, 78, 14, 0xFF7A5030);
				for (int k = 0; k < 78; k += 10)
					img.FillRect(x + k, y, 2, 14, 0xFF4A3018);
			}));
		else if (i == 23 || i == 24)
			frames[i] = s.Frame(s.Cell(40, 40, [i](SpriteImage& img, int x, int y) {
				Disc(img, x + 20.0f, y + 20.0f, 19.0f, 0xFF203050);
				Disc(img, x + 20.0f, y + 20.0f, 16.0f, i == 23 ? 0xFFFFD040 : 0xFF3A70C0);
			}));
		else if (i == 26)
			frames[i] = s.Frame(s.Cell(18, 10, [](SpriteImage& img, int x, int y) {
				for (int yy = 0; yy < 10; ++yy)
					for (int xx = 0; xx < 18; ++xx)
					{
						const float dx = (xx + 0.5f - 9.0f) / 9.0f, dy = (yy + 0.5f - 5.0f) / 5.0f;
						const float d = dx * dx + dy * dy;
						if (d <= 1.0f && d >= 0.45f)
							img.SetPixel(x + xx, y + yy, 0xC0FFFFFF);
					}
			}));
		else
			frames[i] = s.Blank(8, 8);
	}
	if (!s.Write(out, MiniGameSailorFrog::m_sResource[1], MiniGameSailorFrog::m_sResource[2]))
		return false;
	Sheet icon(64);
	icon.Frame(icon.Cell(40, 40, [](SpriteImage& img, int x, int y) { Disc(img, x + 20.0f, y + 20.0f, 18.0f, 0xFF40A040); }));
	if (!icon.Write(out, MiniGameSailorFrog::m_sResource[3], MiniGameSailorFrog::m_sResource[4]))
		return false;

	// Flowing water over the streams (two layers) and across the bridges.
	const struct
	{
		float w, h;
		std::uint32_t colour;
	} water[4] = {{16.0f, 78.0f, 0x803A90E0}, {10.0f, 78.0f, 0x60A0D0FF}, {36.0f, 5.0f, 0x803A90E0},
		{36.0f, 3.0f, 0x60A0D0FF}};
	for (int i = 0; i < 4; ++i)
	{
		XMesh strip;
		const int c = strip.Material(water[i].colour);
		strip.Quad({-water[i].w / 2, -water[i].h / 2, 0.0f}, {water[i].w / 2, -water[i].h / 2, 0.0f},
				{water[i].w / 2, water[i].h / 2, 0.0f}, {-water[i].w / 2, water[i].h / 2, 0.0f}, c);
		if (!Mesh(out, MiniGameSailorFrog::k_WaterMesh[i], strip))
			return false;
	}

	// The frog and its clips: the same frame "Frog" bobs while waiting, jumps when right
	// and shakes when wrong, at 4800 ticks a second.
	const XMesh frog = Frog();
	const std::vector<std::array<float, 4>> wait = {{0, 0, 0, 0}, {2400, 0, 1.5f, 0}, {4800, 0, 0, 0}};
	const std::vector<std::array<float, 4>> jump = {
		{0, 0, 0, 0}, {1200, 0, 6, 0}, {2400, 0, 0, 0}, {3600, 0, 6, 0}, {4800, 0, 0, 0}};
	const std::vector<std::array<float, 4>> shake = {
		{0, 0, 0, 0}, {800, -2, 0, 0}, {1600, 2, 0, 0}, {2400, -2, 0, 0}, {3200, 2, 0, 0}, {4800, 0, 0, 0}};
	return out.Text(CSailorFrog::k_WaitMesh[0], frog.Animated("Frog", wait))
		&& out.Text(CSailorFrog::k_WaitMesh[1], frog.Animated("Frog", wait))
		&& out.Text(CSailorFrog::k_RightMesh, frog.Animated("Frog", jump))
		&& out.Text(CSailorFrog::k_WrongMesh, frog.Animated("Frog", shake));
}

// ------------------------------------------------------------------ PushOver

bool WritePushOverData(Out& out)
{
	// A domino stands on its foot: 49 x 72 pixels at the board's depth, 0.195 units each.
	const std::uint32_t colours[6] = {0xFF3AA544, 0xFF2C6FD0, 0xFFD03030, 0xFFE8C020, 0xFF8040C0, 0xFFF0F0F0};
	for (int c = 0; c < 6; ++c)
	{
		XMesh m;
		const int body = m.Material(colours[c]), edge = m.Material(Shade(colours[c], 0.6f)),
				  pip = m.Material(c == 5 ? 0xFF303030 : kWhite);
		m.Box(-4.6f, 0.0f, 0.0f, 4.6f, 13.4f, 2.0f, edge, body);
		m.Box(-4.0f, 6.5f, -0.1f, 4.0f, 6.9f, 0.0f, edge);
		m.Flat(0.0f, 10.1f, -0.1f, 1.0f, pip);
		m.Flat(-2.0f, 3.3f, -0.1f, 0.8f, pip);
		m.Flat(2.0f, 3.3f, -0.1f, 0.8f, pip);
		if (!Mesh(out, MiniGamePushOver::DOMINO_MESH_NAME[c], m))
			return false;
	}
	XMesh plate;
	plate.Quad({-62.0f, -40.0f, 3.0f}, {62.0f, -40.0f, 3.0f}, {62.0f, 40.0f, 3.0f}, {-62.0f, 40.0f, 3.0f},
			plate.Material(0xFF384058));
	plate.Quad({-60.0f, -38.0f, 2.9f}, {60.0f, -38.0f, 2.9f}, {60.0f, 38.0f, 2.9f}, {-60.0f, 38.0f, 2.9f},
			plate.Material(0xFF4A5878));
	if (!Mesh(out, "data/minigames/pushover/plates_bg.x", plate))
		return false;

	// The target arrow points down at its domino from above its paint point.
	Sheet s(128);
	const int arrow = s.Cell(24, 30, [](SpriteImage& img, int x, int y) {
		img.FillRect(x + 8, y, 8, 16, 0xFFFFD020);
		for (int r = 0; r < 14; ++r)
		{
			const int width = 24 - 24 * r / 14;
			img.FillRect(x + (24 - width) / 2, y + 16 + r, width, 1, 0xFFFFD020);
		}
		img.FillRect(x + 9, y + 1, 6, 14, 0xFFFFF0A0);
	});
	std::vector<int> bounce;
	for (int dy : {0, -3, -6, -3})
		bounce.push_back(s.Frame(arrow, false, -12, -30 + dy));
	s.Anim(bounce, 4);
	if (!s.Write(out, "data/minigames/pushover/target_arrow.bsprite", "data/minigames/pushover/target_arrow.png"))
		return false;

	// Two boards for every level, each solved by one first-row domino only.
	PushOverLevelWriter levels;
	for (int L = 1; L <= 100; ++L)
	{
		int rows, targets, dominoes, occupy;
		MiniGamePushOver::GetBoardNeeds(L, rows, targets, dominoes, occupy);
		DominoSlotTable first;
		first.ResetTable();
		for (int k = 0, seed = L * 7919; k < 2; ++seed)
		{
			DominoSlotTable t;
			if (!PushOverLevelWriter::DesignBoard(rows, targets, dominoes, occupy, (unsigned)seed, t))
				return out.Fail("no push-over board for level " + std::to_string(L));
			if (k == 1 && t.EqualTo(first))
				continue;
			levels.AddBoard(t);
			first = t;
			++k;
		}
	}
	return out.Text("data/minigames/pushover/pushoverlevels.xml", levels.Build());
}

}
