// The demo data's placeholder art for the menus, the in-game options and the title bar:
// the item cards (backgrounds and icons, 143 x 126, the layout's item size), the
// training minigames' icons, the marks, knobs and bars of the cards, the title bar's
// sprites in every colour style, the clock, and the words of their game texts.
#include "MenuArt.h"
#include "Pictograms.h"

#include "MiniGame/MiniGameDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	using namespace menuart;

	bool WriteCards(Writer& out)
	{
		const char* const bg[6] = {"bgblue", "bggreen", "bgpurple", "bgred", "bgyellow", "bgautumn"};
		for (int s = 0; s < 6; ++s)
			if (!out.Png(std::string("menu/") + bg[s] + ".png", Card(kStyle[s])))
				return false;
		// The category tiles in the order of their entries: grey, blue, red, yellow, green, purple.
		const std::pair<const char*, Colour> tiles[] = {{"og_bggrey", 0xFF7A8088}, {"og_bgblue", 0xFF3A7FE0},
			{"og_bgred", 0xFFE04848}, {"og_bgyellow", 0xFFE8B828}, {"og_bggreen", 0xFF44B050}, {"og_bgpurple", 0xFF9050D0}};
		for (const auto& t : tiles)
			if (!out.Png(std::string("menu/") + t.first + ".png", Card(t.second)))
				return false;

		struct Named
		{
			const char* name;
			std::function<void(Canvas&, int, int)> draw;
		};
		const Named icons[] = {
			{"logic", [](Canvas& c, int x, int y) {
				 // Two interlocking puzzle pieces.
				 c.Round(x - 30, y - 22, 30, 30, 4, kWhite);
				 c.Round(x, y - 8, 30, 30, 4, 0xFFFFE080);
				 c.Disc(x, y - 7, 7, 0xFFFFE080);
			 }},
			{"math", [](Canvas& c, int x, int y) {
				 c.Rect(x - 26, y - 4, 20, 6, kWhite);
				 c.Rect(x - 19, y - 11, 6, 20, kWhite);
				 c.Rect(x + 6, y - 10, 20, 6, kWhite);
				 c.Rect(x + 6, y + 2, 20, 6, kWhite);
			 }},
			{"memory", [](Canvas& c, int x, int y) {
				 for (int i = 0; i < 3; ++i)
					 c.Round(x - 28 + i * 8, y - 20 + i * 6, 36, 26, 4, i == 2 ? kWhite : Mix(kWhite, kInk, 30 - 10 * i));
			 }},
			{"visual", [](Canvas& c, int x, int y) {
				 c.Round(x - 32, y - 16, 64, 32, 16, kWhite);
				 c.Disc(x, y, 12, 0xFF306090);
				 c.Disc(x, y, 5, kInk);
			 }},
			{"focus", [](Canvas& c, int x, int y) {
				 c.Disc(x, y, 26, kWhite);
				 c.Disc(x, y, 18, 0xFFE04848);
				 c.Disc(x, y, 10, kWhite);
				 c.Disc(x, y, 4, 0xFFE04848);
			 }},
			{"icon_easy", [](Canvas& c, int x, int y) { c.Round(x - 8, y - 8, 16, 30, 4, kWhite); }},
			{"icon_normal", [](Canvas& c, int x, int y) {
				 for (int i = 0; i < 2; ++i)
					 c.Round(x - 20 + i * 24, y + 6 - i * 14, 16, 16 + i * 14, 4, kWhite);
			 }},
			{"icon_hard", [](Canvas& c, int x, int y) {
				 for (int i = 0; i < 3; ++i)
					 c.Round(x - 30 + i * 22, y + 10 - i * 14, 16, 16 + i * 14, 4, kWhite);
			 }},
			{"icon_lock", [](Canvas& c, int x, int y) {
				 c.Round(x - 18, y - 26, 36, 40, 18, 0xFFD0D4D8);
				 c.Round(x - 10, y - 18, 20, 30, 10, 0x00000000);
				 c.Round(x - 24, y - 6, 48, 34, 6, 0xFFE0B040);
				 c.Disc(x, y + 8, 5, kInk);
			 }},
			{"icon_music", [](Canvas& c, int x, int y) {
				 c.Disc(x - 12, y + 16, 10, kWhite);
				 c.Rect(x - 4, y - 26, 5, 42, kWhite);
				 c.Poly({{x - 4.0, y - 26.0}, {x + 20.0, y - 16.0}, {x + 20.0, y - 6.0}, {x - 4.0, y - 16.0}}, kWhite);
			 }},
			{"icon_volume", [](Canvas& c, int x, int y) {
				 c.Rect(x - 28, y - 8, 12, 16, kWhite);
				 c.Poly({{x - 18.0, y - 8.0}, {x - 2.0, y - 22.0}, {x - 2.0, y + 22.0}, {x - 18.0, y + 8.0}}, kWhite);
				 c.Line(x + 8, y - 12, x + 14, y - 18, 4, kWhite);
				 c.Rect(x + 8, y - 2, 12, 4, kWhite);
				 c.Line(x + 8, y + 12, x + 14, y + 18, 4, kWhite);
			 }},
			{"icon_reorientation", [](Canvas& c, int x, int y) {
				 c.Round(x - 16, y - 26, 32, 52, 6, kWhite);
				 c.Round(x - 12, y - 20, 24, 38, 3, 0xFF306090);
				 c.Poly({{x + 22.0, y - 20.0}, {x + 34.0, y - 8.0}, {x + 22.0, y + 4.0}}, 0xFFFFE080);
				 c.Poly({{x - 22.0, y + 20.0}, {x - 34.0, y + 8.0}, {x - 22.0, y - 4.0}}, 0xFFFFE080);
			 }},
		};
		for (const Named& icon : icons)
			if (!out.Png(std::string("menu/") + icon.name + ".png", Icon(icon.draw)))
				return false;
		return true;
	}

	//! The minigames' icons: each minigame's pictogram in its own colour, so that the cards
	//! say what each game is in every language.
	bool WriteMiniGameIcons(Writer& out)
	{
		for (int i = 0; i < MINIGAME_BUILTIN_COUNT; ++i)
		{
			const std::string name = k_MiniGameInfo[i].name;
			std::string folder;
			for (char ch : name)
				folder += char(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
			bool drawn = false;
			const SpriteImage img = Icon([&](Canvas& c, int x, int y) { drawn = DrawPictogram(c, name, MiniGameColour(i), x, y, 1.0); });
			if (!drawn || !out.Png("minigames/" + folder + "/icon.png", img))
				return false;
		}
		return true;
	}

	// ------------------------------------------------------------ sheets

	//! The cards' marks: 0 new, 1 off, 2 the record bubble, 3 and 4 the grey knob and
	//! bar, then knob and bar of each colour style. A bar is a card wide.
	bool WriteIconMisc(Writer& out)
	{
		std::vector<Frame> f;
		f.push_back(Centred(44, 22, [](Canvas& c, Colour) {
			// A star, not a word: one badge serves every language.
			c.Round(0, 0, 44, 22, 11, 0xFFFF6020);
			std::vector<std::pair<double, double>> star;
			for (int k = 0; k < 10; ++k)
			{
				const double a = k * 3.14159265358979 / 5 - 3.14159265358979 / 2, r = k % 2 ? 3.6 : 9.0;
				star.push_back({22 + r * std::cos(a), 12 + r * std::sin(a)});
			}
			c.Poly(star, kWhite);
		}));
		f.push_back(Centred(26, 26, [](Canvas& c, Colour) {
			c.Disc(13, 13, 13, 0xFFD02020);
			c.Line(7, 7, 19, 19, 4, kWhite);
			c.Line(19, 7, 7, 19, 4, kWhite);
		}));
		f.push_back(Centred(96, 24, [](Canvas& c, Colour) {
			// Dark inside a gold rim: the game writes the record in white.
			c.Round(0, 0, 96, 24, 12, 0xFFF0C030);
			c.Round(2, 2, 92, 20, 10, 0xFF243060);
			// A gold cup on the left; the number is written right of the middle.
			c.Poly({{10.0, 5.0}, {26.0, 5.0}, {22.0, 14.0}, {14.0, 14.0}}, 0xFFF0C030);
			c.Rect(17, 14, 2, 3, 0xFFF0C030);
			c.Rect(13, 17, 10, 2, 0xFFF0C030);
		}));
		const auto knob = [](Colour colour) {
			return Centred(14, 24, [colour](Canvas& c, Colour) {
				c.Round(0, 0, 14, 24, 6, Mix(colour, 0xFF000000, 40));
				c.Round(2, 2, 10, 20, 5, colour);
			});
		};
		const auto bar = [](Colour colour) {
			return Centred(kCardW, 10, [colour](Canvas& c, Colour) {
				c.Round(0, 0, kCardW, 10, 5, Mix(colour, 0xFF000000, 40));
				c.Round(1, 2, kCardW - 2, 6, 3, Mix(colour, kWhite, 30));
			});
		};
		f.push_back(knob(kGrey));
		f.push_back(bar(kGrey));
		for (Colour s : kStyle)
		{
			f.push_back(knob(s));
			f.push_back(bar(s));
		}
		return out.Sheet("menu/icon_misc.bsprite", f, {{"menu/icon_misc.png", 0}});
	}

	//! A round button with an arrow (right for confirm, left for back).
	Frame Button(int w, int h, bool right, Colour colour)
	{
		return Centred(w, h, [=](Canvas& c, Colour) {
			c.Round(0, 0, w, h, h / 2.0, Mix(colour, 0xFF000000, 45));
			c.Round(2, 2, w - 4, h - 4, h / 2.0 - 2, colour);
			const double cx = w / 2.0, cy = h / 2.0, s = h * 0.28;
			if (right)
				c.Poly({{cx - s, cy - s}, {cx + s, cy}, {cx - s, cy + s}}, kWhite);
			else
				c.Poly({{cx + s, cy - s}, {cx - s, cy}, {cx + s, cy + s}}, kWhite);
		});
	}

	bool WriteButtons(Writer& out)
	{
		// confirm: 0 on, 1 back.
		if (!out.Sheet("menu/confirm.bsprite", {Button(80, 36, true, 0xFF3AA544), Button(80, 36, false, 0xFFD06030)},
					{{"menu/confirm.png", 0}}))
			return false;
		// g_i: the main menu's bottom row. 0 the catalogue (a grid of games) and 1 the
		// information page (an "i"); 2 and 3 the plain buttons under the words of the online
		// client and the leaderboard. At 1.5 the wide ones (225) stand clear of the small
		// ones (60) and of each other, and hold their words at the font's 1.3, accents with a
		// row of their blue under the rim (30 tall, "EN LÍNEA"'s acute touched it); dark
		// inside a bright rim, so that the thin white words stand out on them: 16 to 1 under
		// white, as the narrow face's strokes at 1.3 cover a pixel by half (at 12 to 1, F's and
		// Ü's strokes read under 4.5 to 1).
		const Colour blue = 0xFF2C6FD0;
		const auto icon = [](Colour colour, bool info) {
			return Centred(40, 30, [colour, info](Canvas& c, Colour) {
				c.Round(0, 0, 40, 30, 15, Mix(colour, 0xFF000000, 45));
				c.Round(2, 2, 36, 26, 13, colour);
				if (info)
				{
					c.Disc(20, 8.5, 2.5, kWhite);
					c.Rect(18, 13, 4, 11, kWhite);
					c.Rect(16, 13, 4, 2, kWhite);
					c.Rect(16, 22, 8, 2, kWhite);
					return;
				}
				for (int row = 0; row < 2; ++row)
					for (int col = 0; col < 2; ++col)
						c.Round(12 + col * 9, 6 + row * 9, 7, 7, 2, kWhite);
			});
		};
		const auto plain = [](Colour colour) {
			return Centred(150, 34, [colour](Canvas& c, Colour) {
				c.Round(0, 0, 150, 34, 17, colour);
				c.Round(2, 2, 146, 30, 15, UnderWhiteText(colour, 16.0));
			});
		};
		return out.Sheet("menu/g_i.bsprite", {icon(blue, false), icon(blue, true), plain(blue), plain(0xFF8040C0)},
				{{"menu/g_i.png", 0}});
	}

	//! The menu bar (frames 13 and 16, painted from the game area's top-left corner) and
	//! the pieces the title bar only measures: frame 0's height sets the playing bar's
	//! row of clock and brain box (its middle 25 below the top; the pressed pause button
	//! lands on the drawn one), frame 2's width the pause button's place (its left edge
	//! at 725, where its touch area starts).
	bool WriteMenuInterface(Writer& out)
	{
		std::vector<Frame> f;
		const auto filler = [](Canvas&, Colour) {};
		for (int i = 0; i < 48; ++i)
			f.push_back(Centred(4, 4, filler));
		f[0] = Centred(8, 74, filler);
		f[2] = Centred(60, 24, filler);
		const auto bar = [](bool brain) {
			return Frame{480, 40, 0, 0, [brain](Canvas& c, Colour) {
							 c.Rect(0, 0, 480, 40, 0xFF203860);
							 c.Rect(0, 34, 480, 6, 0xFF102030);
							 c.Rect(0, 0, 480, 12, 0xFF30508A);
							 // No frame at the left for the head button: many pages draw the bar
							 // with no head on it, and would show the frame as an empty box.
							 if (brain)
							 {
								 // Dark, for the white figures of the brain percentage.
								 c.Round(176, 6, 68, 26, 8, 0xFF0A1420);
								 c.Round(178, 8, 64, 22, 7, 0xFF2A4A7A);
							 }
						 }};
		};
		f[13] = bar(false);
		f[16] = bar(true);
		return out.Sheet("menu/menu_interface.bsprite", f, {{"menu/menu_interface.png", 0}});
	}

	//! An arrow of the coach choice, pointing left or right, in the sheet's colour. The
	//! page places the arrows up and outward of the middles of their touch areas; the
	//! frame's anchor (at scale 1.5) puts each arrow on its area.
	Frame CoachArrow(bool right)
	{
		const int w = 40, h = 48;
		return Frame{w, h, w / 2 - (right ? 17 : 27), h / 2 - 20, [right](Canvas& c, Colour s) {
						 c.Round(0, 0, w, h, 14, Mix(s, 0xFF000000, 45));
						 c.Round(2, 2, w - 4, h - 4, 12, s);
						 const double tip = right ? 31 : 9, back = right ? 13 : 27;
						 c.Poly({{back, 10}, {tip, 24}, {back, 38}}, kWhite);
					 }};
	}

	//! The playing bar in the six colours: 0 the brain box (also the pressed head
	//! button), 2 the pause button, 4 the bar (painted from its top middle), 5 the bar
	//! with the brain box; animations 0 and 1 the coach choice's left and right arrows
	//! (frames 6, and 1, 17 and 33).
	bool WriteInterface(Writer& out)
	{
		std::vector<Frame> f;
		// The box (114 x 39 at 1.5, the head button's touch area) in a wider, taller frame:
		// its height is the bar's, which the pause button and the title are centred on, and
		// its width keeps the clock and its seconds left of the music panel's trigger. The
		// box is dark: the brain percentage is written on it in white. In the playing bar the
		// avatar's head stands over the frame's left quarter, so the box starts right of it.
		f.push_back(Centred(96, 36, [](Canvas& c, Colour s) {
			c.Round(26, 5, 66, 26, 10, Mix(s, 0xFF000000, 75));
			c.Round(28, 7, 62, 22, 8, Mix(s, 0xFF000000, 50));
		}));
		f.push_back(Centred(4, 4, [](Canvas&, Colour) {}));
		// The pause button covers its touch area: from x 725 to the screen's right edge at
		// 787, the whole bar high; the two bars stand in its visible part.
		f.push_back(Centred(43, 36, [](Canvas& c, Colour s) {
			c.Round(0, 0, 60, 36, 12, Mix(s, 0xFF000000, 40));
			c.Round(2, 2, 58, 32, 10, Mix(s, kWhite, 20));
			c.Rect(14, 10, 4, 16, kWhite);
			c.Rect(23, 10, 4, 16, kWhite);
		}));
		f.push_back(Centred(4, 4, [](Canvas&, Colour) {}));
		const auto bar = [](bool brain) {
			// White titles and the tutorial's line run over the bar: its fill and its light
			// band are darkened as far as they need to be for those letters to read.
			return Frame{480, 36, 240, 0, [brain](Canvas& c, Colour s) {
							 c.Round(0, -18, 480, 54, 18, Mix(s, 0xFF000000, 45));
							 c.Round(2, -18, 476, 52, 16, UnderWhiteText(s));
							 c.Rect(8, 2, 464, 10, UnderWhiteText(Mix(s, kWhite, 25)));
							 if (brain)
							 {
								 c.Round(202, 6, 76, 24, 10, Mix(s, 0xFF000000, 75));
								 c.Round(204, 8, 72, 20, 8, Mix(s, 0xFF000000, 50));
							 }
						 }};
		};
		f.push_back(bar(false));
		f.push_back(bar(true));
		f.push_back(CoachArrow(false));
		while (f.size() < 34)
			f.push_back(Centred(4, 4, [](Canvas&, Colour) {}));
		for (int i : {1, 17, 33})
			f[i] = CoachArrow(true);
		std::vector<std::pair<std::string, Colour>> images;
		for (int s = 0; s < 6; ++s)
			images.push_back({std::string("menu/interface_") + kStyleName[s] + ".png", kStyle[s]});
		return out.Sheet("menu/interface.bsprite", f, images, {6});
	}

	//! The countdown clock: 0 the red clock of the last seconds, 1 the calm one.
	bool WriteClock(Writer& out)
	{
		const auto clock = [](Colour face) {
			return Centred(30, 30, [face](Canvas& c, Colour) {
				c.Disc(15, 15, 15, kInk);
				c.Disc(15, 15, 12, face);
				c.Rect(14, 6, 2, 10, kInk);
				c.Rect(14, 14, 8, 2, kInk);
			});
		};
		return out.Sheet("menu/red_clock.bsprite", {clock(0xFFE84040), clock(kWhite)}, {{"menu/red_clock.png", 0}});
	}
}

//! dataDir stands for the game's "data/" folder.
bool WriteDemoMenus(const fs::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteCards(out) && WriteMiniGameIcons(out) && WriteIconMisc(out) && WriteButtons(out)
		&& WriteMenuInterface(out) && WriteInterface(out) && WriteClock(out);
}
