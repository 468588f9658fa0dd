// The demo data's placeholder art for the screens: the start-up logo, the language
// page's flags, the answer and record badges and the bonus games' game-over sprite of
// the game modes, the minigames' title bars, the dimming mask behind menus and the
// plain white texture of drawn lines.
#include "Common.h"
#include "MenuArt.h"

#include "Common/ASpriteWriter.h"
#include "Lang.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	struct Output
	{
		fs::path dir;
		int& files;
		std::string& error;

		bool Prepare(const fs::path& file)
		{
			std::error_code ec;
			fs::create_directories(file.parent_path(), ec);
			if (ec)
				error = "cannot create " + file.parent_path().string() + ": " + ec.message();
			return !ec;
		}

		//! name is relative to the data folder, as in "2d/white.png".
		bool Image(const std::string& name, const SpriteImage& img)
		{
			const fs::path file = dir / name;
			if (!Prepare(file) || !img.WritePng(file.string(), error))
				return false;
			++files;
			return true;
		}

		bool Sprite(const std::string& name, const ASpriteWriter& w)
		{
			const fs::path file = dir / name;
			if (!Prepare(file) || !w.Write(file.string(), error))
				return false;
			++files;
			return true;
		}
	};

	// ------------------------------------------------------------ drawing

	//! A box with round ends (a capsule) filling the rectangle.
	void FillCapsule(SpriteImage& img, int x, int y, int w, int h, std::uint32_t colour)
	{
		const double r = h / 2.0;
		FillDisc(img, x + r, y + r, r, colour);
		FillDisc(img, x + w - r, y + r, r, colour);
		img.FillRect(x + int(r), y, w - 2 * int(r), h, colour);
	}

	//! The pixels of a rectangle within half a band's width of the line through (x0, y0)
	//! and (x1, y1).
	void FillBand(SpriteImage& img, int left, int top, int w, int h, double x0, double y0, double x1, double y1,
			double width, std::uint32_t colour)
	{
		const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const double d = std::fabs((x + 0.5 - x0) * dy - (y + 0.5 - y0) * dx) / len;
				if (d <= width / 2)
					img.SetPixel(left + x, top + y, colour);
			}
	}

	// ------------------------------------------------------------ flags

	const int kFlagW = 96, kFlagH = 64;

	//! The flag of language lang (LangMgr::MULTILANG order) with its top-left corner at (x, y).
	void DrawFlag(SpriteImage& img, int x, int y, int lang)
	{
		const int w = kFlagW, h = kFlagH;
		switch (lang)
		{
		case LangMgr::LANG_EN:
			img.FillRect(x, y, w, h, 0xFF012169);
			FillBand(img, x, y, w, h, 0, 0, w, h, 12, 0xFFFFFFFF);
			FillBand(img, x, y, w, h, 0, h, w, 0, 12, 0xFFFFFFFF);
			FillBand(img, x, y, w, h, 0, 0, w, h, 4, 0xFFC8102E);
			FillBand(img, x, y, w, h, 0, h, w, 0, 4, 0xFFC8102E);
			img.FillRect(x + w / 2 - 10, y, 20, h, 0xFFFFFFFF);
			img.FillRect(x, y + h / 2 - 10, w, 20, 0xFFFFFFFF);
			img.FillRect(x + w / 2 - 6, y, 12, h, 0xFFC8102E);
			img.FillRect(x, y + h / 2 - 6, w, 12, 0xFFC8102E);
			break;
		case LangMgr::LANG_FR:
			img.FillRect(x, y, w / 3, h, 0xFF0055A4);
			img.FillRect(x + w / 3, y, w / 3, h, 0xFFFFFFFF);
			img.FillRect(x + 2 * w / 3, y, w - 2 * w / 3, h, 0xFFEF4135);
			break;
		case LangMgr::LANG_SP:
			img.FillRect(x, y, w, h, 0xFFAA151B);
			img.FillRect(x, y + h / 4, w, h / 2, 0xFFF1BF00);
			break;
		case LangMgr::LANG_DE:
			img.FillRect(x, y, w, h / 3, 0xFF000000);
			img.FillRect(x, y + h / 3, w, h / 3, 0xFFDD0000);
			img.FillRect(x, y + 2 * (h / 3), w, h - 2 * (h / 3), 0xFFFFCE00);
			break;
		case LangMgr::LANG_IT:
			img.FillRect(x, y, w / 3, h, 0xFF009246);
			img.FillRect(x + w / 3, y, w / 3, h, 0xFFFFFFFF);
			img.FillRect(x + 2 * w / 3, y, w - 2 * w / 3, h, 0xFFCE2B37);
			break;
		default:
			img.FillRect(x, y, w, h, 0xFFFFFFFF);
			FillDisc(img, x + w / 2.0, y + h / 2.0, h * 0.3, 0xFFBC002D);
			break;
		}
		// A thin grey edge, so the white flags keep their outline.
		img.FillRect(x, y, w, 1, 0xFF808080);
		img.FillRect(x, y + h - 1, w, 1, 0xFF808080);
		img.FillRect(x, y, 1, h, 0xFF808080);
		img.FillRect(x + w - 1, y, 1, h, 0xFF808080);
	}

	//! Frame k is the flag of language k, centred on the point it is painted at.
	bool WriteFlags(Output& out)
	{
		const int pad = 2, cw = kFlagW + pad, ch = kFlagH + pad;
		ASpriteWriter w(3 * cw, 2 * ch);
		SpriteImage img(3 * cw, 2 * ch);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const int x = (lang % 3) * cw, y = (lang / 3) * ch;
			DrawFlag(img, x, y, lang);
			const int m = w.AddModule(x, y, kFlagW, kFlagH);
			w.AddFrame({ { m, -kFlagW / 2, -kFlagH / 2, 0 } });
		}
		return out.Sprite("2d/country.bsprite", w) && out.Image("2d/country.png", img);
	}

	// ------------------------------------------------------------ badges and captions

	//! Stands for the accent colour of the picture being drawn (see Variant).
	const std::uint32_t kAccent = 1;

	//! A picture of one frame: a text, alone or on a coloured box.
	struct Badge
	{
		enum Anchor
		{
			CENTRE,      //!< centred on the paint point
			LEFT_MIDDLE, //!< starting at the paint point, centred on it vertically
			TOP_LEFT     //!< top-left corner at the paint point
		};
		std::string text;
		int scale;
		std::uint32_t textColour;
		std::uint32_t boxColour; //!< 0: no box; kAccent: the picture's accent colour
		Anchor anchor;
		int boxW = 0, boxH = 0; //!< a box of this size instead of the text's
		bool round = true;      //!< a capsule; else a rectangle
		int left = 0;           //!< with TOP_LEFT: how far the box reaches left of the paint point;
		                        //!< with CENTRE: how far its centre stands left of the paint point
		int darken = 0;         //!< per cent of black mixed into the box colour, for white text on it;
		                        //!< kUnderWhite: as much as white text asks of that colour
		int reach = 0;          //!< with CENTRE, above 0: the box runs on to this far right of the paint
		                        //!< point and ends there square, for a box painted on from there
		bool openLeft = false;  //!< the box's left end square, to carry on a box that ends there
		bool rim = true;        //!< a white line around the box
		int rise = 0;           //!< with CENTRE or LEFT_MIDDLE: the box reaches this much further up
		                        //!< from the paint point than down, room for accents over its text
		bool markRoom = false;  //!< the text keeps the accents' room over it with or without accents:
		                        //!< texts side by side stand on one line
	};

	//! The darkening that lets white text read on a box of any colour.
	const int kUnderWhite = -1;

	std::uint32_t Darker(std::uint32_t colour, int percent)
	{
		std::uint32_t out = colour & 0xFF000000u;
		for (int shift = 0; shift < 24; shift += 8)
			out |= std::uint32_t(int((colour >> shift) & 0xFF) * (100 - percent) / 100) << shift;
		return out;
	}

	//! One picture of a sprite: all pictures share the sprite's layout.
	struct Variant
	{
		std::string image; //!< relative to the data folder
		std::uint32_t accent;
	};

	//! A sprite of one frame per badge, packed in rows into a 256-wide layout, and its
	//! pictures.
	bool WriteBadges(Output& out, const std::string& sprite, const std::vector<Variant>& variants,
			const std::vector<Badge>& badges)
	{
		struct Cell
		{
			int x, y, w, h, margin;
		};
		const int imageW = 256, pad = 2;
		std::vector<Cell> cells;
		int x = 0, y = 0, shelf = 0;
		for (const Badge& b : badges)
		{
			const int margin = b.boxColour ? 4 * b.scale : b.scale;
			const int textW = TextWidth(b.text, b.scale);
			const int w = b.boxW ? b.boxW : b.reach > 0 ? margin + textW / 2 + b.reach : textW + 2 * margin;
			const int h = b.boxH ? b.boxH : 7 * b.scale + 2 * margin;
			if (x + w > imageW)
			{
				x = 0;
				y += shelf + pad;
				shelf = 0;
			}
			cells.push_back({ x, y, w, h, margin });
			x += w + pad;
			shelf = std::max(shelf, h);
		}
		const int imageH = y + shelf;

		ASpriteWriter w(imageW, imageH);
		for (std::size_t i = 0; i < badges.size(); ++i)
		{
			const Cell& c = cells[i];
			const int m = w.AddModule(c.x, c.y, c.w, c.h);
			const Badge& b = badges[i];
			const int half = b.reach > 0 ? c.w - b.reach : c.w / 2;
			w.AddFrame({ { m, b.anchor == Badge::CENTRE ? -half - b.left : -b.left,
				b.anchor == Badge::TOP_LEFT ? 0 : -(c.h - b.rise) / 2 - b.rise, 0 } });
		}
		if (!out.Sprite(sprite, w))
			return false;

		for (const Variant& v : variants)
		{
			SpriteImage img(imageW, imageH);
			for (std::size_t i = 0; i < badges.size(); ++i)
			{
				const Badge& b = badges[i];
				const Cell& c = cells[i];
				const std::uint32_t colour = b.boxColour == kAccent ? v.accent : b.boxColour;
				const std::uint32_t box = !colour ? 0
					: b.darken == kUnderWhite ? menuart::UnderWhiteText(colour) : Darker(colour, b.darken);
				const int rim = b.rim ? 1 : 0;
				if (box && b.round)
				{
					// A square end is a capsule's run on past the cell's edge, cut there.
					const bool openRight = b.reach > 0;
					SpriteImage shape(c.w + 2 * c.h, c.h);
					const int from = b.openLeft ? 0 : c.h, to = c.h + c.w + (openRight ? c.h : 0);
					if (rim)
						FillCapsule(shape, from, 0, to - from, c.h, 0xFFFFFFFF);
					FillCapsule(shape, from + rim, rim, to - from - 2 * rim, c.h - 2 * rim, box);
					for (int py = 0; py < c.h; ++py)
						for (int px = 0; px < c.w; ++px)
							if (const std::uint32_t p = shape.GetPixel(c.h + px, py))
								img.SetPixel(c.x + px, c.y + py, p);
				}
				else if (box)
				{
					img.FillRect(c.x, c.y, c.w, c.h, 0xFFFFFFFF);
					img.FillRect(c.x + rim, c.y + rim, c.w - 2 * rim, c.h - 2 * rim, box);
				}
				// The text stands in the middle of its box's height, however high the box, a row
				// of ground (or its outline) above and below it; where it has accents, the
				// capitals and the accents over them (up to three rows of the scale) do.
				const int edge = (box && b.rim ? 1 : 0) + 1, free = c.h - 7 * b.scale - 2 * edge;
				const int room = b.markRoom || MarkedAbove(Utf8(b.text)) ? std::clamp(free, 0, 3 * b.scale) : 0;
				const int top = c.y + edge + room + (free - room) / 2;
				// A text in a box of a given width stands in its middle.
				const int tx = c.x + (b.boxW ? (c.w - TextWidth(b.text, b.scale)) / 2 : c.margin);
				if (!box) // a dark outline keeps bare text readable on any background
					for (int oy = -1; oy <= 1; ++oy)
						for (int ox = -1; ox <= 1; ++ox)
							DrawText(img, tx + ox, top + oy, b.scale, b.text, 0xFF202020, room);
				DrawText(img, tx, top, b.scale, b.text, b.textColour, room);
			}
			if (!out.Image(v.image, img))
				return false;
		}
		return true;
	}

	const char* const kNewRecord[] = { "NEW RECORD!", "RECORD !", "NUEVO R\u00C9CORD", "NEUER REKORD", "NUOVO RECORD",
		"新記録!" };

	//! Frames 0 to 29: 5, 10, ..., 150 right answers in a row; then per language the
	//! fast badges, the slow badges and the "in a row" labels. The label is painted right
	//! of the count, so it starts at its paint point. The speed badge's row stands 20
	//! above the count's: its box reaches 7 below its middle and theirs 12 above theirs, so
	//! the two rows keep a row apart; count and label stand on one dark box, readable on the brightest board: the count's box runs on
	//! to where the label is painted (60 right of the count) and the label's carries it on,
	//! both without the white line that, at the screen's two thirds, ran into the letters.
	bool WriteInARow(Output& out)
	{
		static const char* const kFast[] = { "FAST!", "RAPIDE!", "\u00A1R\u00C1PIDO!", "SCHNELL!", "VELOCE!", "はやい!" };
		static const char* const kSlow[] = { "SLOW", "LENT", "LENTO", "LANGSAM", "LENTO", "おそい" };
		static const char* const kLabel[] = { "IN A ROW", "D'AFFIL\u00C9E", "SEGUIDAS", "IN FOLGE", "DI FILA",
			"れんぞく" };
		// The accents ("¡RÁPIDO!", "D'AFFILÉE") stand over full-height capitals inside the
		// boxes, in the font's full cells, two rows of ground over them: the count's and
		// label's reach 12 up from their middle and 12 down, the speed badge's, inside its
		// white line, 19 up and 7 down. In boxes four rows shorter the accents' cells stood a
		// row of the picture tall: at the screen's two thirds "D'AFFILÉE"'s acute showed as a
		// dot and "¡RÁPIDO!"'s hung from the badge's white line. The count and the Latin
		// labels keep the accents' room with or without accents, on the one line.
		const int high = 24;
		const std::uint32_t gold = 0xFFFFD020, night = 0xFF1C2A44;
		std::vector<Badge> badges;
		for (int k = 0; k < 30; ++k)
			badges.push_back({ std::to_string(5 * (k + 1)), 2, gold, night, Badge::CENTRE, 0, high, true, 0, 0, 60, false,
				false, 0, true });
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kFast[lang], 2, 0xFFFFFFFF, menuart::UnderWhiteText(0xFF20A040), Badge::CENTRE, 0, high + 2,
				true, 0, 0, 0, false, true, 12 });
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kSlow[lang], 2, 0xFFFFFFFF, menuart::UnderWhiteText(0xFFD07020), Badge::CENTRE, 0, high + 2,
				true, 0, 0, 0, false, true, 12 });
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kLabel[lang], 2, gold, night, Badge::LEFT_MIDDLE, 0, high, true, 0, 0, 0, true, false, 0,
				lang != LangMgr::LANG_JP });
		return WriteBadges(out, "2d/multilanguage_inarow.bsprite", { { "2d/multilanguage_inarow.png", 0 } }, badges);
	}

	//! The new-record badge of the training results: frame k in language k.
	bool WriteNewRecord(Output& out)
	{
		std::vector<Badge> badges;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kNewRecord[lang], 2, 0xFFFFFFFF, menuart::UnderWhiteText(0xFF2C6FD0), Badge::CENTRE });
		return WriteBadges(out, "2d/new_record_blue.bsprite", { { "2d/new_record_blue.png", 0 } }, badges);
	}

	//! The game-over sprite of the bonus games, one picture per bonus game colour:
	//! frame k the caption in language k, 6 + k the new-record caption (both painted 20 px
	//! right of the score line's centre at 1.5: their centres stand that far left of the
	//! paint point, so that caption and score line share one axis), 12 the panel
	//! (the mode stretches it 8 by 3.6 and paints it at x 300, 110 left of the score line's
	//! centre: it reaches 96 px further left, so that the longest score line stays on it),
	//! 13 the button (its label is drawn over it, from its top-left corner too; wide enough
	//! for the longest word). Both darkened for the white texts on them.
	bool WriteBonusRecord(Output& out)
	{
		static const char* const kGameOver[] = { "GAME OVER", "FIN DU JEU", "FIN DEL JUEGO", "SPIELENDE",
			"FINE GIOCO", "ゲームオーバー" };
		static const char* const kRecord[] = { "NEW RECORD!", "RECORD !", "NUEVO R\u00C9CORD", "NEUER REKORD",
			"NUOVO RECORD", "新記録!" };
		// The kana captions keep the cells of the Latin words they replaced ("GEEMU OOBAA",
		// "SHIN KIROKU"), so that the sheet's layout, and the panel and button packed after
		// them, stay where the game-over screen expects them.
		const int jaOver = TextWidth("GEEMU OOBAA", 2) + 2 * 2, jaRecord = TextWidth("SHIN KIROKU", 2) + 2 * 4 * 2;
		std::vector<Badge> badges;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kGameOver[lang], 2, 0xFFFFFFFF, 0, Badge::CENTRE, lang == LangMgr::LANG_JP ? jaOver : 0, 0,
				true, 13 });
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			badges.push_back({ kRecord[lang], 2, 0xFFFFFFFF, kAccent, Badge::CENTRE,
				lang == LangMgr::LANG_JP ? jaRecord : 0, 0, true, 13 });
		badges.push_back({ "", 1, 0, kAccent, Badge::TOP_LEFT, 52, 72, false, 12, 45 });
		badges.push_back({ "", 1, 0, kAccent, Badge::TOP_LEFT, 160, 28, true, 0, kUnderWhite });
		return WriteBadges(out, "2d/new_record.bsprite",
				{ { "2d/new_record_yellow.png", 0xFFD0A010 }, { "2d/new_record_purple.png", 0xFF8040C0 },
					{ "2d/new_record_green.png", 0xFF3AA544 } },
				badges);
	}

	// ------------------------------------------------------------ textures

	//! The minigames' title bars, one per interface colour style: a capsule wide enough
	//! for a 490-pixel title, drawn by its centre. The questions stand on them in white:
	//! colours and relief deep enough for it on both halves, even for the thin strokes of
	//! the kana and kanji, filtered to little more than half white.
	bool WriteTitleBars(Output& out)
	{
		struct Bar
		{
			const char* name;
			std::uint32_t colour;
		};
		static const Bar kBars[] = { { "2d/title_blue.png", 0xFF2C6FD0 }, { "2d/title_green.png", 0xFF2E8A3A },
			{ "2d/title_purple.png", 0xFF8040C0 }, { "2d/title_pink.png", 0xFFC84884 },
			{ "2d/title_orange.png", 0xFFC86414 }, { "2d/title_autumn.png", 0xFFA05A28 } };
		for (const Bar& bar : kBars)
		{
			const double contrast = 10.0;
			const std::uint32_t colour = menuart::UnderWhiteText(bar.colour, contrast);
			// The capsule fills the picture's height but a texel, its outline a texel at the
			// top: the question is centred on the picture by its capitals' height and the
			// accents over them rise into the upper rows, which stay the bar's colour ("OÙ",
			// "MÁS" stood on the outline).
			SpriteImage img(512, 64);
			FillCapsule(img, 0, 1, 512, 62, 0xFF303030);
			FillCapsule(img, 2, 2, 508, 59, colour);
			// A lighter upper half, for a little relief.
			std::uint32_t light = 0xFF000000;
			for (int shift = 0; shift < 24; shift += 8)
			{
				const std::uint32_t c = (colour >> shift) & 0xFF;
				light |= (c + (255 - c) / 6) << shift;
			}
			light = menuart::UnderWhiteText(light, contrast);
			for (int y = 4; y < 31; ++y)
				for (int x = 0; x < 512; ++x)
					if (img.GetPixel(x, y) == colour && img.GetPixel(x, y + 28) == colour)
						img.SetPixel(x, y, light);
			if (!out.Image(bar.name, img))
				return false;
		}
		return true;
	}

	//! The logo's picture, a brain beside the name, about 420 x 110, centred on (cx, cy)
	//! of a white picture.
	void DrawLogo(SpriteImage& img, int cx, int cy)
	{
		img.FillRect(0, 0, img.Width(), img.Height(), 0xFFFFFFFF);
		const std::uint32_t pink = 0xFFE889A8, dark = 0xFFB04870;
		const double lobes[][3] = { { -40, 0, 26 }, { -10, -18, 30 }, { 20, 0, 26 }, { -26, 22, 24 }, { 6, 22, 24 } };
		const int bx = cx - 150, by = cy - 4;
		for (const auto& l : lobes)
			FillDisc(img, bx + l[0], by + l[1], l[2] + 3, dark);
		for (const auto& l : lobes)
			FillDisc(img, bx + l[0], by + l[1], l[2], pink);
		img.FillRect(bx - 11, by - 44, 3, 84, dark);
		const std::string name = "CORTEX";
		const int scale = 8;
		DrawText(img, cx - 70, cy - 7 * scale / 2, scale, name, 0xFF203060);
	}

	//! The start-up logo is drawn untransformed at (96, -16) over a white field.
	//! On the desktop the picture stands upright in a 720 x 480 field, so 528 x 512
	//! centre it. On the phone the picture lands in the portrait frame buffer (320 x 480)
	//! that the player sees turned a quarter: the part the screen shows is 224 x 496, and
	//! it holds the upright 480 x 320 screen turned a quarter the other way, pixel
	//! (x, y) of the picture being screen point (496 - y, 96 + x).
	bool WriteLogos(Output& out)
	{
		SpriteImage desk(528, 512);
		DrawLogo(desk, 264, 256);
		SpriteImage screen(480, 320);
		DrawLogo(screen, 240, 160);
		SpriteImage phone(224, 512);
		phone.FillRect(0, 0, 224, 512, 0xFFFFFFFF);
		for (int y = 17; y < 497; ++y)
			for (int x = 0; x < 224; ++x)
				phone.SetPixel(x, y, screen.GetPixel(496 - y, 96 + x));
		return out.Image("2d/logo_iphone.png", phone) && out.Image("2d/logo_mac.png", desk);
	}

	bool WriteTextures(Output& out)
	{
		SpriteImage white(8, 8);
		white.FillRect(0, 0, 8, 8, 0xFFFFFFFF);
		// The mask dims the whole game area (drawn 1.5 times its size at the left edge
		// of the 720 x 480 game area).
		SpriteImage mask(480, 320);
		mask.FillRect(0, 0, 480, 320, 0x99000000);
		return out.Image("2d/white.png", white) && out.Image("menu/bgmask.png", mask) && WriteLogos(out);
	}
}

//! dataDir stands for the game's "data/" folder. Counts the files written into files;
//! on failure leaves the reason in error and returns false.
bool WriteDemoArt(const fs::path& dataDir, int& files, std::string& error)
{
	Output out{ dataDir, files, error };
	return WriteFlags(out) && WriteInARow(out) && WriteNewRecord(out) && WriteBonusRecord(out) && WriteTitleBars(out) && WriteTextures(out);
}
