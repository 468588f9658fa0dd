// The pictures of Square, CubeCompare, StressBus, Hohiha, SnowGazer, FinishLine and
// BallGazer, sized for where each paints them: Square's pieces are cells of 40 drawn
// 1.5 times from their top-left corner, the cars, balls and badges are drawn 1.5 times
// around their centre, the race pictures 2.2 and 3 times from their top-left corner.
#include "MiniGamesA.h"
#include "MiniGamesBKit.h"
#include "MiniGamesCArt.h"

#include "Lang.h"
#include "MiniGame/MiniGameBallGazer.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameFinishLine.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameSnowGazer.h"
#include "MiniGame/MiniGameSquare.h"

namespace mgb
{

namespace
{
	using Draw = std::function<void(SpriteImage&, int, int)>;

	const std::uint32_t kFamily[4] = {0xFFE04848, 0xFF48B848, 0xFF4878E0, 0xFFE8C030};
	// The pass button and the finishing places have a picture for each language.
	const char* const kPassWord[LangMgr::k_LangNum] = {"PASS", "PASSER", "PASAR", "WEITER", "PASSA", "パス"};
	// The finishing places stand in the question's blank (three spaces of the title font
	// where the place is a figure and a full stop, five where it has letters): the figure
	// large, the letters raised and small.
	const char* const kPlaceSuffix[LangMgr::k_LangNum][5] = {{"ST", "ND", "RD", "TH", "TH"},
		{"ER", "E", "E", "E", "E"}, {".", ".", ".", ".", "."}, {".", ".", ".", ".", "."}, {".", ".", ".", ".", "."},
		{"", "", "", "", ""}};

	//! Glyphs with a one-pixel dark outline, top-left at (x, y).
	void Outlined(SpriteImage& img, int x, int y, int scale, const std::string& text, std::uint32_t colour)
	{
		for (int oy = -1; oy <= 1; ++oy)
			for (int ox = -1; ox <= 1; ++ox)
				Glyphs(img, x + ox, y + oy, scale, text, 0xFF202020);
		Glyphs(img, x, y, scale, text, colour);
	}

	//! A finishing place's badge: its width, and the badge drawn into a cell of that width.
	//! The figure (10 wide) starts 2 inside the cell, its outline over the rim; what follows
	//! it starts at 12, and the badge ends 2 after the last mark, 3 after a full stop.
	int PlaceWidth(const std::string& suffix)
	{
		if (suffix == ".")
			return 12 + 2 + 3;
		return 12 + (suffix.empty() ? 0 : 6 * (int)suffix.size() - 1) + 2;
	}

	void Place(SpriteImage& img, int x, int y, int rank, const std::string& suffix)
	{
		const int w = PlaceWidth(suffix), h = 20;
		Box(w, h, rank == 0 ? 0xFFD0A020 : 0xFF607080, 5)(img, x, y);
		const std::uint32_t ink = 0xFFFFFFFF;
		Outlined(img, x + 2, y + 3, 2, std::to_string(rank + 1), ink);
		if (suffix == ".")
		{
			img.FillRect(x + 11, y + 14, 4, 4, 0xFF202020);
			img.FillRect(x + 12, y + 15, 2, 2, ink);
		}
		else if (!suffix.empty())
			Outlined(img, x + 12, y + 3, 1, suffix, ink);
	}

	//! Shape k (0..5) of a piece of colour c in a cell of s x s: disc, square, triangle,
	//! diamond, cross, ring.
	Draw Piece(int s, int k, std::uint32_t c)
	{
		return [=](SpriteImage& img, int x, int y) {
			Box(s, s, Shade(c, 0.35f), 6)(img, x, y);
			const float m = (float)s / 2.0f;
			for (int yy = 4; yy < s - 4; ++yy)
				for (int xx = 4; xx < s - 4; ++xx)
				{
					const float dx = (float)xx + 0.5f - m, dy = (float)yy + 0.5f - m;
					const float ax = std::fabs(dx), ay = std::fabs(dy), r = std::sqrt(dx * dx + dy * dy);
					bool in = false;
					switch (k)
					{
					case 0: in = r < m - 6; break;
					case 1: in = ax < m - 8 && ay < m - 8; break;
					case 2: in = dy > -(m - 7) && dy < m - 7 && ax < (dy + m - 7) * 0.55f; break;
					case 3: in = ax + ay < m - 5; break;
					case 4: in = (ax < 4 && ay < m - 6) || (ay < 4 && ax < m - 6); break;
					default: in = r < m - 6 && r > m - 12; break;
					}
					if (in)
						img.SetPixel(x + xx, y + yy, c);
				}
		};
	}

	//! A flat rectangle outline of width t.
	void Rim(SpriteImage& img, int x, int y, int w, int h, int t, std::uint32_t c)
	{
		img.FillRect(x, y, w, t, c);
		img.FillRect(x, y + h - t, w, t, c);
		img.FillRect(x, y, t, h, c);
		img.FillRect(x + w - t, y, t, h, c);
	}

	bool WriteSquareArt(Out& out)
	{
		const int s = 40;
		Sheet pieces(512);
		pieces.Blank(s, s);
		for (int kind = 1; kind <= 24; ++kind)
			pieces.Frame(pieces.Cell(s, s, Piece(s, (kind - 1) % 6, kFamily[(kind - 1) / 6])), false);
		// The boards, in piece units at the scale the pieces get on the 480-high screen
		// (1.5, with the 2-pixel gap between cells): behind the pieces a panel under the
		// interior, in front a rim around it, lit for a solved board.
		const float cell = (float)s + 2.0f / 1.5f;
		const int sizes[4][2] = {{3, 3}, {4, 3}, {4, 4}, {5, 4}};
		Sheet boards(1024);
		for (int layer = 0; layer < 3; ++layer)
			for (const auto& size : sizes)
			{
				const int w = (int)(cell * (float)(size[0] + 2)) + 2, h = (int)(cell * (float)(size[1] + 2)) + 2;
				const int x0 = (int)cell - 4, y0 = (int)cell - 4;
				const int iw = (int)(cell * (float)size[0]) + 6, ih = (int)(cell * (float)size[1]) + 6;
				boards.Frame(boards.Cell(w, h, [=](SpriteImage& img, int x, int y) {
					if (layer == 0)
					{
						Rim(img, x + 2, y + 2, w - 4, h - 4, 2, 0xFF806850);
						img.FillRect(x + x0, y + y0, iw, ih, 0xFF5A4030);
					}
					else
						Rim(img, x + x0, y + y0, iw, ih, 4, layer == 1 ? 0xFFC8A070 : 0xFFFFF080);
				}),
						false);
			}
		Sheet pass(512);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			pass.Frame(pass.Cell(84, 44, [=](SpriteImage& img, int x, int y) {
				Box(84, 44, 0xFFB03030, 8)(img, x, y);
				Label(img, x + 42, y + 22, 2, kPassWord[lang], 0xFFFFFFFF);
			}));
		return pieces.Write(out, MiniGameSquare::k_PieceSprite, MiniGameSquare::k_PieceImage)
			&& boards.Write(out, MiniGameSquare::k_BoardSprite, MiniGameSquare::k_BoardImage)
			&& pass.Write(out, MiniGameSquare::k_PassSprite, MiniGameSquare::k_PassImage);
	}

	bool WriteCubeCompareArt(Out& out)
	{
		Sheet buttons(512);
		// The buttons stand between the two blocks, so "left > right" reads in every language.
		const char* const signs[3] = {">", "=", "<"};
		const std::uint32_t colours[3] = {0xFF3070C0, 0xFF808080, 0xFF3070C0};
		for (int i = 0; i < 3; ++i)
			buttons.Frame(buttons.Cell(140, 50, [=](SpriteImage& img, int x, int y) {
				Box(140, 50, colours[i], 10)(img, x, y);
				Label(img, x + 70, y + 25, 4, signs[i], 0xFFFFFFFF);
			}));
		buttons.Frame(buttons.Cell(70, 36, Box(70, 36, 0xFF304050, 8)));
		return buttons.Write(out, MiniGameCubeCompare::k_ButtonSprite, MiniGameCubeCompare::k_ButtonImage)
			&& out.Text(MiniGameCubeCompare::k_GreenCube, mgc::CubeMeshText(0xFF40B848));
	}

	bool WriteHohihaArt(Out& out)
	{
		Sheet icons(128);
		icons.Frame(icons.Cell(24, 24, [](SpriteImage& img, int x, int y) {
			Disc(img, x + 12.0f, y + 12.0f, 11.0f, 0xFF309040);
			Label(img, x + 12, y + 12, 2, "V", 0xFFFFFFFF);
		}));
		icons.Frame(icons.Cell(24, 24, [](SpriteImage& img, int x, int y) {
			Disc(img, x + 12.0f, y + 12.0f, 11.0f, 0xFFF0F0F0);
			Label(img, x + 12, y + 12, 2, "!", 0xFFE04040);
		}));
		return icons.Write(out, MiniGameHohiha::k_IconSprite, MiniGameHohiha::k_IconImage);
	}

	bool WriteSnowGazerArt(Out& out)
	{
		Sheet buttons(512);
		buttons.Frame(buttons.Cell(40, 40, [](SpriteImage& img, int x, int y) {
			Disc(img, x + 20.0f, y + 20.0f, 18.0f, 0xFF6080C0);
			Label(img, x + 20, y + 20, 2, "?", 0xFFFFFFFF);
		}));
		buttons.Frame(buttons.Cell(100, 40, [](SpriteImage& img, int x, int y) {
			Box(100, 40, 0xFF30A050, 8)(img, x, y);
			Label(img, x + 50, y + 20, 4, "=", 0xFFFFFFFF);
		}),
				false);
		buttons.Frame(buttons.Cell(100, 40, [](SpriteImage& img, int x, int y) {
			Box(100, 40, 0xFFC04040, 8)(img, x, y);
			Label(img, x + 50, y + 20, 4, "=", 0xFFFFFFFF);
			// Struck through: "not the same", without a word of any one language.
			DemoLine(img, x + 40, y + 33, x + 60, y + 7, 6.0, 0xFF202020);
			DemoLine(img, x + 40, y + 33, x + 60, y + 7, 3.0, 0xFFFFFFFF);
		}),
				false);
		return buttons.Write(out, MiniGameSnowGazer::k_ButtonSprite, MiniGameSnowGazer::k_ButtonImage);
	}

	bool WritePicture(Out& out, const std::string& gamePath, const SpriteImage& img)
	{
		std::string why;
		if (!img.WritePng(out.File(gamePath).string(), why))
			return out.Fail("cannot write " + gamePath + ": " + why);
		++out.files;
		return true;
	}

	bool WriteFinishLineArt(Out& out)
	{
		const char* const* res = MiniGameFinishLine::mResource;
		// Cars seen from above, nose up, in the colours of frames 0, 1, 3, 4 and 5.
		const std::uint32_t cars[6] = {0xFFE03030, 0xFF3060E0, 0, 0xFF30B040, 0xFFF0C020, 0xFFA040C0};
		Sheet sheet(512);
		for (int f = 0; f < 6; ++f)
		{
			if (!cars[f])
			{
				sheet.Blank(2, 2);
				continue;
			}
			const std::uint32_t c = cars[f];
			sheet.Frame(sheet.Cell(26, 42, [=](SpriteImage& img, int x, int y) {
				for (int wy : {6, 30})
				{
					img.FillRect(x, y + wy, 4, 8, 0xFF202020);
					img.FillRect(x + 22, y + wy, 4, 8, 0xFF202020);
				}
				Box(20, 42, c, 6)(img, x + 3, y);
				img.FillRect(x + 7, y + 10, 12, 7, 0xFF90C8F0);
				img.FillRect(x + 7, y + 28, 12, 5, 0xFF90C8F0);
			}));
		}
		sheet.Frame(sheet.Cell(100, 94, Box(100, 94, 0xFF405060, 12)));
		Sheet ranks(512);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			for (int r = 0; r < 5; ++r)
				ranks.Frame(ranks.Cell(PlaceWidth(kPlaceSuffix[lang][r]), 20,
						[=](SpriteImage& img, int x, int y) { Place(img, x, y, r, kPlaceSuffix[lang][r]); }));
		// The ground under the tracks, the lane lines between them (2.2 times from x
		// 262), and the finish: a chequered band across screen y 160..174.
		SpriteImage ground(150, 200);
		ground.FillRect(0, 0, 150, 200, 0xFF3C8C3C);
		ground.FillRect(10, 0, 130, 200, 0xFF505458);
		SpriteImage lines(150, 200);
		for (int bx : {23, 57, 91, 125})
			for (int y = 0; y < 200; y += 20)
				lines.FillRect(bx, y, 2, 12, 0xFFF0F0F0);
		SpriteImage finish(150, 80);
		for (int y = 70; y < 78; y += 4)
			for (int x = 0; x < 150; x += 4)
				finish.FillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? 0xFF000000 : 0xFFFFFFFF);
		return sheet.Write(out, res[1], res[2]) && ranks.Write(out, res[6], res[7]) && WritePicture(out, res[3], ground)
			&& WritePicture(out, res[4], lines) && WritePicture(out, res[5], finish);
	}

	bool WriteBallGazerArt(Out& out)
	{
		const std::uint32_t colours[5] = {0xFFE03838, 0xFF38B038, 0xFF3868E0, 0xFFF0C828, 0xFFB048C8};
		Sheet balls(512);
		// Balls 24 pixels across on the screen (36 of the design's): the palette lies across
		// the answer's bar, and the short word in the bar's middle stands in the 52 between
		// the middle balls of the palette of four.
		for (std::uint32_t c : colours)
			balls.Frame(balls.Cell(40, 40, [=](SpriteImage& img, int x, int y) {
				Disc(img, x + 20.0f, y + 20.0f, 12.0f, Shade(c, 0.6f));
				Disc(img, x + 20.0f, y + 20.0f, 9.75f, c);
				Disc(img, x + 16.0f, y + 15.5f, 2.75f, Shade(c, 1.5f));
			}));
		balls.Blank(2, 2);
		balls.Frame(balls.Cell(40, 40, [](SpriteImage& img, int x, int y) {
			Disc(img, x + 20.0f, y + 20.0f, 12.0f, 0xFF505050);
			Disc(img, x + 20.0f, y + 20.0f, 9.75f, 0xFF909090);
			Label(img, x + 20, y + 20, 2, "?", 0xFFFFFFFF);
		}));
		balls.Blank(2, 2);
		balls.Frame(balls.Cell(40, 40, [](SpriteImage& img, int x, int y) {
			Disc(img, x + 20.0f, y + 20.0f, 12.0f, 0xC0FFFFFF);
			Disc(img, x + 20.0f, y + 20.0f, 9.75f, 0x40FFFFFF);
		}));
		// The slot marker: a small arrow that bobs over two frames.
		std::vector<int> marker;
		for (int dy : {0, 3})
			marker.push_back(balls.Frame(balls.Cell(16, 12, [](SpriteImage& img, int x, int y) {
				for (int r = 0; r < 10; ++r)
					img.FillRect(x + r / 2 + 1, y + r, 14 - r, 1, 0xFFFFFFFF);
			}),
					true, 0, dy));
		balls.Anim(marker, 3);
		return balls.Write(out, MiniGameBallGazer::mResource[1], MiniGameBallGazer::mResource[2]);
	}
}

bool WriteBrainVisionArt(Out& out)
{
	return WriteSquareArt(out) && WriteCubeCompareArt(out) && WriteHohihaArt(out) && WriteSnowGazerArt(out)
		&& WriteFinishLineArt(out) && WriteBallGazerArt(out);
}

}
