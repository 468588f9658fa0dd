// The demo data of Racer: its tuning script (every global), the road meshes (grass,
// the road with lane marks that scroll, the start and finish lines), the car sprite
// (frame 0 the red car, 1..5 the others; also the prompt bar's icon), the light of its
// scene, and the prompt bar's ordinals (frame 35 + n + 50 x language shows the place n, 336 a "?").
#include "Common.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
	const char* const kConfig =
		"-- Racer tuning: speeds in road units per step, times in ms unless named in s.\n"
		"k_NORMAL_SPEED = 1.0\n"
		"k_HIGH_SPEED = 2.8\n"
		"k_ENEMY_SPEED = 1.8\n"
		"k_ACCELERATION = 1.2\n"
		"k_REDUCE_ACCELERATION = 1.5\n"
		"k_START_POSITION = 800\n"
		"k_FORWARD_TIME_MIN = 800\n"
		"k_FORWARD_TIME_MAX = 1500\n"
		"k_CAR_BODY = 60\n"
		"k_HEAD_CAR_REDUCE_RATE = 50\n"
		"-- the value at level 1, then at level 100\n"
		"raceTimeMin = 5.0\n"
		"raceTimeMax = 9.0\n"
		"intervalMin = 6\n"
		"intervalMax = 3\n"
		"randCarNumMin1 = 60\n"
		"randCarNumMin2 = 40\n"
		"randCarNumMin3 = 30\n"
		"randCarNumMin4 = 20\n"
		"randCarNumMax1 = 20\n"
		"randCarNumMax2 = 30\n"
		"randCarNumMax3 = 40\n"
		"randCarNumMax4 = 40\n"
		"speedMin = 3.0\n"
		"speedMax = 4.5\n"
		"k_CHANGE_TIME_MIN_1 = 2000\n"
		"k_CHANGE_TIME_MAX_1 = 4000\n"
		"k_CHANGE_TIME_MIN_100 = 1000\n"
		"k_CHANGE_TIME_MAX_100 = 2500\n"
		"k_CAR_RANDOM_OFFSET_MIN = 160.0\n"
		"k_CAR_RANDOM_OFFSET_MAX = 120.0\n";

	//! A text mesh of one textured rectangle in the z = 0 plane, facing the camera: x0..x1
	//! across, y0..y1 up, the texture repeated (u, v) times.
	std::string Quad(float x0, float y0, float x1, float y1, float u, float v, const char* texture)
	{
		char text[2048];
		std::snprintf(text, sizeof(text),
			"xof 0303txt 0032\n\n"
			"Frame Root {\n"
			" FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n"
			" Mesh Quad {\n  4;\n  %.2f;%.2f;0.0;,\n  %.2f;%.2f;0.0;,\n  %.2f;%.2f;0.0;,\n  %.2f;%.2f;0.0;;\n"
			"  2;\n  3;0,2,1;,\n  3;0,3,2;;\n"
			"  MeshNormals { 1; 0.0;0.0;-1.0;; 2; 3;0,0,0;, 3;0,0,0;; }\n"
			"  MeshTextureCoords { 4; 0.0;%.2f;, %.2f;%.2f;, %.2f;0.0;, 0.0;0.0;; }\n"
			"  MeshMaterialList { 1; 2; 0, 0;; Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;;\n"
			"   TextureFilename { \"%s\"; } } }\n"
			" }\n}\n",
			x0, y0, x1, y0, x1, y1, x0, y1, v, u, v, u, texture);
		return text;
	}

	//! The grass beside the road only (the road covers the middle): two strips.
	std::string Verges()
	{
		const std::vector<float> pos = {-60, 0, 0, -29, 0, 0, -29, 66, 0, -60, 66, 0, 29, 0, 0, 60, 0, 0, 60, 66, 0, 29, 66, 0};
		const std::vector<float> uv = {0, 1, 0.5f, 1, 0.5f, 0, 0, 0, 0, 1, 0.5f, 1, 0.5f, 0, 0, 0};
		return XMeshText(pos, {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}, uv, "data/minigames/racer/grass.png", nullptr);
	}

	bool Textures(DemoOut& out)
	{
		// grass with darker stripes
		SpriteImage grass(64, 64);
		grass.FillRect(0, 0, 64, 64, 0xFF3C8C3C);
		for (int y = 0; y < 64; y += 16)
			grass.FillRect(0, y, 64, 8, 0xFF347C34);
		// the road: seven lanes with dashed marks between them, kerbs at the sides
		SpriteImage road(256, 64);
		road.FillRect(0, 0, 256, 64, 0xFF505458);
		road.FillRect(0, 0, 6, 64, 0xFFE0E0E0);
		road.FillRect(250, 0, 6, 64, 0xFFE0E0E0);
		for (int lane = 1; lane < 7; ++lane)
			road.FillRect(6 + lane * 244 / 7 - 1, 8, 3, 32, 0xFFF0F0F0);
		// start: a white line; finish: a checkered band
		SpriteImage start(64, 8);
		start.FillRect(0, 0, 64, 8, 0xFFFFFFFF);
		SpriteImage finish(64, 16);
		for (int y = 0; y < 16; y += 8)
			for (int x = 0; x < 64; x += 8)
				finish.FillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? 0xFF000000 : 0xFFFFFFFF);
		return out.Image("minigames/racer/grass.png", grass) && out.Image("minigames/racer/road.png", road)
			&& out.Image("minigames/racer/start.png", start) && out.Image("minigames/racer/finish.png", finish);
	}

	//! A car seen from above, nose up, in a 32 x 52 cell.
	void DrawCar(SpriteImage& img, int x, int y, std::uint32_t body)
	{
		img.FillRect(x + 2, y + 8, 4, 10, 0xFF181818);
		img.FillRect(x + 26, y + 8, 4, 10, 0xFF181818);
		img.FillRect(x + 2, y + 34, 4, 10, 0xFF181818);
		img.FillRect(x + 26, y + 34, 4, 10, 0xFF181818);
		img.FillRect(x + 5, y + 2, 22, 48, body);
		img.FillRect(x + 8, y + 12, 16, 8, 0xFF90C8F0);
		img.FillRect(x + 8, y + 34, 16, 6, 0xFF70A0C0);
	}

	//! The Japanese place mark (a person beside a standing figure), nine columns wide: five
	//! do not hold its strokes.
	const std::uint16_t kPlaceMark[7] = {0x044, 0x09F, 0x18A, 0x08A, 0x092, 0x084, 0x0BF};

	//! A line of the 5 x 7 font with glyph pixels one wide and two high, in a dark rim, its
	//! top-left at (x, y): a place such as "14TH" fits between the screen's left edge and
	//! the prompt bar's car icon and still reads.
	void TallText(SpriteImage& img, int x, int y, const std::wstring& text, std::uint32_t colour)
	{
		for (int pass = 0; pass < 2; ++pass)
		{
			int left = x + 1;
			for (wchar_t ch : text)
			{
				const std::uint8_t* rows = GlyphRows(ch);
				const int columns = ch == L'\u4F4D' ? 9 : 5;
				for (int r = 0; r < 7; ++r)
					for (int c = 0; c < columns; ++c)
						if (columns == 9 ? (kPlaceMark[r] & (0x100 >> c)) : (rows && (rows[r] & (0x10 >> c))))
						{
							const int px = left + c, py = y + 1 + 2 * r;
							if (pass == 0)
								img.FillRect(px - 1, py - 1, 3, 4, 0xFF202020);
							else
								img.FillRect(px, py, 1, 2, colour);
						}
				left += columns + 1;
			}
		}
	}

	//! How wide TallText draws text.
	int TallWidth(const std::wstring& text)
	{
		int w = 1;
		for (wchar_t ch : text)
			w += ch == L'\u4F4D' ? 10 : 6;
		return w;
	}

	bool Sprites(DemoOut& out)
	{
		static const std::uint32_t colours[6] = {0xFFE02020, 0xFF2060E0, 0xFF20A040, 0xFFE0C020, 0xFF9040C0, 0xFF30C0C0};
		SpriteImage cars(6 * 32, 52);
		ASpriteWriter w(cars.Width(), cars.Height());
		for (int i = 0; i < 6; ++i)
		{
			DrawCar(cars, i * 32, 0, colours[i]);
			const int m = w.AddModule(i * 32, 0, 32, 52);
			w.AddFrame({{m, -16, -26, 0}});
		}
		// The game's file system finds files by their names alone: "2d/car.bsprite" (the
		// prompt bar's icon, frame 1) and the race's "car.bsprite" must be the same sprite.
		if (!out.Sprite("minigames/racer/car.bsprite", w) || !out.Image("minigames/racer/car.png", cars)
			|| !out.Sprite("2d/car.bsprite", w) || !out.Image("2d/car.png", cars))
			return false;
		// ordinals 1st..14th in each language's block of 50 frames (English, French, Spanish,
		// German, Italian, Japanese), then the "?"
		const int cellW = 40, cellH = 16, count = 15, styles = 6;
		SpriteImage digits(cellW * count * styles, cellH);
		ASpriteWriter dw(digits.Width(), digits.Height());
		int modules[styles][count];
		for (int style = 0; style < styles; ++style)
			for (int n = 0; n < count; ++n)
			{
				std::wstring t = n == 0 ? L"?" : std::to_wstring(n);
				if (n && style == 0)
					t += n == 1 ? L"st" : (n == 2 ? L"nd" : (n == 3 ? L"rd" : L"th"));
				else if (n && style == 1)
					t += n == 1 ? L"er" : L"e";
				else if (n && (style == 2 || style == 4))
					t += L'\u00BA';
				else if (n && style == 5)
					t += L'\u4F4D';
				else if (n)
					t += L".";
				const int x = (style * count + n) * cellW;
				TallText(digits, x + (cellW - TallWidth(t)) / 2, 0, t, 0xFFFFFFFF);
				modules[style][n] = dw.AddModule(x, 0, cellW, cellH);
			}
		for (int f = 0; f <= 336; ++f)
		{
			const int n = f == 336 ? 0 : (f % 50) - 35;
			const int style = std::min(f / 50, styles - 1);
			const int m = (f == 336 || (n >= 1 && n < count && f < 300)) ? modules[style][n] : modules[0][0];
			dw.AddFrame({{m, -cellW / 2, -cellH / 2, 0}});
		}
		return out.Sprite("2d/font_01.bsprite", dw) && out.Image("2d/font_01.png", digits);
	}
}

bool WriteRacerData(DemoOut& out)
{
	const std::string light =
		"<?xml version=\"1.0\"?>\n<irr_scene>\n\t<attributes>\n\t\t<string name=\"Name\" value=\"root\" />\n"
		"\t\t<int name=\"Id\" value=\"-1\" />\n\t</attributes>\n\t<node type=\"light\">\n\t\t<attributes>\n"
		"\t\t\t<string name=\"Name\" value=\"RacerLight\" />\n\t\t\t<int name=\"Id\" value=\"-1\" />\n"
		"\t\t\t<vector3d name=\"Position\" value=\"0.000000, 200.000000, -100.000000\" />\n"
		"\t\t</attributes>\n\t</node>\n</irr_scene>\n";
	// At the road's depth one unit is 8 pixels: the road is 7 lanes of 65 pixels wide
	// and the meshes reach from the bottom of the screen to above its top.
	return out.Script("minigames/racer/racer_config.lua", kConfig) && Textures(out)
		&& out.Text("minigames/racer/track_bg.x", Verges())
		&& out.Text("minigames/racer/track_track.x", Quad(-29, 0, 29, 66, 1, 4, "data/minigames/racer/road.png"))
		&& out.Text("minigames/racer/track_start.x", Quad(-29, -0.6f, 29, 0.6f, 1, 1, "data/minigames/racer/start.png"))
		&& out.Text("minigames/racer/finish.x", Quad(-29, -1.2f, 29, 1.2f, 1, 1, "data/minigames/racer/finish.png"))
		&& out.Text("minigames/racer/racer_light.irr", light) && Sprites(out);
}
