// The demo data of NumberHunter: its level file (targets and waves growing with the
// level), the nine ball meshes with their colours, the snow box, the equation bar's icons
// (frames 0..8 the balls, 9 the result box, 10 "=", 11 "+", 12 the empty mark) and the
// prompt's digits (frames 3..12, a second style 13..22).
#include "Common.h"
#include "DigitArt.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"
#include "MiniGame/MiniGameLevelFiles.h"

#include <cmath>
#include <cstdio>

namespace
{
	// The balls' colours by kind, as their particles and flashes (green, red, yellow, light
	// purple, dark blue, brown, dark purple, orange, light blue), each deep enough that the
	// white number the game writes on a ball and on its icon reads at 4.5:1 and more.
	const std::uint32_t kColours[9] = {0xFF1E7A2E, 0xFFB02020, 0xFF7A6400, 0xFF8A4AC8, 0xFF2040C0,
		0xFF6A3A1A, 0xFF602090, 0xFFA84800, 0xFF1A6E9A};
	const char* const kMeshes[9] = {"ball_07", "ball_02", "ball_08", "ball_04", "ball_03", "ball_06", "ball_01", "ball_05",
		"ball_09"};

	NumberHunterFileData Levels()
	{
		NumberHunterFileData d;
		for (int L = 0; L < 100; ++L)
		{
			NumberHunterLevel& l = d.levels[L];
			l.targetMin = 6 + L * 60 / 99;
			l.targetMax = 12 + L * 87 / 99;
			l.ballCountBase = 3 + L * 3 / 99;          // 3..6 balls
			l.riseBase = 10;
			l.pulseGate = 10;
			const int summing = L < 40 ? 2 : 3;
			for (int i = 0; i < 6; ++i)
			{
				l.ballRange[2 * i] = i < summing ? 0 : 15 + 10 * i;
				l.ballRange[2 * i + 1] = i < summing ? 0 : 45 + 10 * i;
			}
		}
		d.riseScale = 1000;
		d.ballCountScale = 1000;
		return d;
	}

	//! A ball of radius r, textured with its colour, facing out everywhere.
	std::string Sphere(float r, const std::string& texture)
	{
		const int rings = 8, segs = 14;
		std::vector<float> pos, uv;
		for (int i = 0; i <= rings; ++i)
			for (int j = 0; j <= segs; ++j)
			{
				const double th = M_PI * i / rings, ph = 2 * M_PI * j / segs;
				pos.push_back((float)(r * std::sin(th) * std::cos(ph)));
				pos.push_back((float)(r * std::cos(th)));
				pos.push_back((float)(r * std::sin(th) * std::sin(ph)));
				uv.push_back((float)j / segs);
				uv.push_back((float)i / rings);
			}
		std::vector<int> tri;
		auto at = [&](int i, int j) { return i * (segs + 1) + j; };
		for (int i = 0; i < rings; ++i)
			for (int j = 0; j < segs; ++j)
			{
				if (i > 0)
					tri.insert(tri.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
				if (i < rings - 1)
					tri.insert(tri.end(), {at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
			}
		const float centre[3] = {0.0f, 0.0f, 0.0f};
		return XMeshText(pos, tri, uv, texture, centre);
	}

	//! The ball's picture: its colour, lighter towards a highlight at the top left.
	SpriteImage BallPicture(std::uint32_t c)
	{
		SpriteImage img(64, 32);
		for (int y = 0; y < 32; ++y)
			for (int x = 0; x < 64; ++x)
			{
				const double l = std::max(0.0, 1.0 - std::hypot((x - 20) / 40.0, (y - 10) / 20.0));
				auto ch = [&](int s) { return (std::uint32_t)std::min(255.0, ((c >> s) & 0xFF) * (0.7 + 0.3 * l) + 90 * l * l); };
				img.SetPixel(x, y, 0xFF000000 | (ch(16) << 16) | (ch(8) << 8) | ch(0));
			}
		return img;
	}

	bool Sprites(DemoOut& out)
	{
		const int cell = 28;
		SpriteImage icons(13 * cell, cell);
		ASpriteWriter iw(icons.Width(), icons.Height());
		for (int f = 0; f < 13; ++f)
		{
			const int x = f * cell;
			if (f < 9)
			{
				FillDisc(icons, x + cell / 2.0, cell / 2.0, 12, 0xFF202020);
				FillDisc(icons, x + cell / 2.0, cell / 2.0, 10.5, kColours[f]);
			}
			else if (f == 9)
			{
				icons.FillRect(x + 1, 1, cell - 2, cell - 2, 0xFF303030);
				icons.FillRect(x + 3, 3, cell - 6, cell - 6, 0xFFF8F8F8);
			}
			else if (f == 12)
			{
				// The empty mark stands on the screen and inside the white result box alike:
				// a white question mark on a slate disc of its own.
				FillDisc(icons, x + cell / 2.0, cell / 2.0, 9.5, 0xFF202020);
				FillDisc(icons, x + cell / 2.0, cell / 2.0, 8.5, 0xFF4A5668);
				if (!DrawFaceDigits(icons, x + 7, 7, cell - 14, cell - 14, "?", 10, 0xFFFFFFFF))
					return false;
			}
			else
			{
				const std::string sign = f == 10 ? "=" : "+";
				DrawText(icons, x + (cell - TextWidth(sign, 3)) / 2, (cell - 21) / 2, 3, sign, 0xFFFFFFFF);
			}
			const int m = iw.AddModule(x, 0, cell, cell);
			iw.AddFrame({{m, -cell / 2, -cell / 2, 0}});
		}
		// digits: frames 3..12 white, 13..22 yellow, in a dark rim. The game steps them 16
		// apart at one and a half times and more: the digits, 13 texels tall, stand inside
		// the prompt's bar even while they pop, and two of them fit the blanks the prompt
		// leaves for its target. Each cell keeps a clear texel on every side, so that
		// filtering never reaches a neighbour's ink. The sheet's sides are powers of two (the
		// driver stretches any other size, which blurs the figures).
		const int dw = 13, dh = 17, pitch = dw + 2;
		SpriteImage digits(512, 32);
		ASpriteWriter dwr(digits.Width(), digits.Height());
		const int blank = dwr.AddModule(0, 0, 1, 1);
		for (int f = 0; f < 3; ++f)
			dwr.AddFrame({{blank, 0, 0, 0}});
		for (int style = 0; style < 2; ++style)
			for (int d = 0; d < 10; ++d)
			{
				const int x = (style * 10 + d) * pitch + 1;
				if (!DrawFaceDigits(digits, x, 1, dw, dh, std::to_string(d), 13, style ? 0xFFFFE040 : 0xFFFFFFFF, 1,
						0xFF202020))
					return false;
				const int m = dwr.AddModule(x, 1, dw, dh);
				// The bar stands a few pixels below the point the game paints at: the digits
				// are centred a texel under it.
				dwr.AddFrame({{m, 1, -dh / 2 + 1, 0}});
			}
		return out.Sprite("minigames/numberhunter/balls_icon.bsprite", iw)
			&& out.Image("minigames/numberhunter/balls_icon.png", icons)
			&& out.Sprite("minigames/numberhunter/number.bsprite", dwr)
			&& out.Image("minigames/numberhunter/number.png", digits)
			// The game finds files by their names alone: NumberOrder's "number.bsprite"
			// is this same sprite.
			&& out.Sprite("minigames/numberorder/number.bsprite", dwr)
			&& out.Image("minigames/numberorder/number.png", digits);
	}
}

bool WriteNumberHunterData(DemoOut& out)
{
	if (!out.Bytes("minigames/numberhunter/numberhunter.bin", BuildNumberHunterFile(Levels())))
		return false;
	for (int k = 0; k < 9; ++k)
	{
		// Radius 14: the largest ball a wave makes, at rest, stays inside the 58 pixels a
		// touch reaches from its centre.
		const std::string picture = std::string("minigames/balls/") + kMeshes[k] + ".png";
		if (!out.Image(picture, BallPicture(kColours[k]))
			|| !out.Text(std::string("minigames/balls/") + kMeshes[k] + ".x", Sphere(14.0f, "data/" + picture)))
			return false;
	}
	// The snow box: a light frame around where the balls stand.
	SpriteImage frame(64, 32);
	frame.FillRect(0, 0, 64, 32, 0x40FFFFFF);
	frame.FillRect(2, 2, 60, 28, 0x10FFFFFF);
	char box[1024];
	std::snprintf(box, sizeof(box),
		"xof 0303txt 0032\n\nFrame Root {\n FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "
		"0.0,0.0,0.0,1.0;; }\n Mesh Box {\n  4;\n  -36.0;-16.0;0.0;,\n  36.0;-16.0;0.0;,\n  36.0;16.0;0.0;,\n"
		"  -36.0;16.0;0.0;;\n  2;\n  3;0,2,1;,\n  3;0,3,2;;\n  MeshTextureCoords { 4; 0.0;1.0;, 1.0;1.0;, 1.0;0.0;, "
		"0.0;0.0;; }\n  MeshMaterialList { 1; 2; 0, 0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; "
		"0.0;0.0;0.0;; TextureFilename { \"data/minigames/numberhunter/snowbox.png\"; } } }\n }\n}\n");
	return out.Image("minigames/numberhunter/snowbox.png", frame) && out.Text("minigames/numberhunter/snowbox.x", box)
		&& Sprites(out);
}
