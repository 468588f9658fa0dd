// The demo data's art for the profile editor, the avatar editor, the change-coach page,
// the history charts and the rank and unlock shows: slot boards, tabs, swatches and
// buttons, element icons of each sex, the name and birthday pads, plates, the overlay
// mask, bars and points, the chart backgrounds and the twenty rank pictures; with
// short month names so that a month's title with its year stays short.
#include "MenuArt.h"

#include "Lang.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
	using namespace menuart;

	const Colour kNavy = 0xFF18284E, kBlue = 0xFF3A7FE0, kGold = 0xFFE8C040, kRed = 0xFFD04040, kGreen = 0xFF3AA544;
	//! The six body and hair colours and the four eye colours the swatches show; the first
	//! six are the avatar's own colour table, so a chosen swatch shows the colour drawn.
	const Colour kSwatch[6] = {0xFFFFD90B, 0xFFF31717, 0xFFF30BF3, 0xFF008AFF, 0xFF20FF02, 0xFF0B0C0D};
	const Colour kEye[4] = {0xFF5A3A1A, 0xFF3A7FE0, 0xFF3AA544, 0xFF707880};

	Frame Box(int w, int h, Colour fill, Colour edge)
	{
		return Centred(w, h, [w, h, fill, edge](Canvas& c, Colour) {
			c.Round(0, 0, w, h, 10, edge);
			c.Round(3, 3, w - 6, h - 6, 8, fill);
		});
	}

	enum ButtonIcon { NO_ICON, PENCIL, TICK, CROSS };

	//! A plain button painted from its top-left corner: the page writes its own label on it,
	//! right of the middle, so an icon of what the button does stands in its left part.
	Frame Plain(int w, int h, Colour fill, ButtonIcon icon = NO_ICON, Colour ink = kWhite)
	{
		return Frame{w, h, 0, 0, [w, h, fill, icon, ink](Canvas& c, Colour) {
			c.Round(0, 0, w, h, 10, kWhite);
			// The page's white label reads on the fill.
			c.Round(2, 2, w - 4, h - 4, 8, ink == kWhite ? UnderWhiteText(fill) : fill);
			const double cx = 22, cy = h / 2.0;
			switch (icon)
			{
			case PENCIL:
				c.Line(cx - 8, cy + 8, cx + 6, cy - 6, 6, ink);
				c.Poly({{cx - 11, cy + 11}, {cx - 10, cy + 4}, {cx - 4, cy + 10}}, ink);
				break;
			case TICK:
				c.Line(cx - 9, cy, cx - 3, cy + 7, 4, ink);
				c.Line(cx - 3, cy + 7, cx + 9, cy - 8, 4, ink);
				break;
			case CROSS:
				c.Line(cx - 8, cy - 8, cx + 8, cy + 8, 4, ink);
				c.Line(cx - 8, cy + 8, cx + 8, cy - 8, 4, ink);
				break;
			case NO_ICON:
				break;
			}
		}};
	}

	Frame Empty()
	{
		return Centred(4, 4, [](Canvas&, Colour) {});
	}

	//! A sheet like the kit's, with animations of the caller's own (frame lists).
	bool AnimatedSheet(Writer& out, const fs::path& dir, int& files, std::string& error, const std::string& name,
			std::vector<Frame> frames, const std::vector<std::vector<int>>& anims)
	{
		const SheetLayout layout = LayOut(frames);
		const int width = layout.width, height = layout.height;
		const std::vector<std::pair<int, int>>& at = layout.at;
		ASpriteWriter w(width, height);
		SpriteImage img(width, height);
		for (size_t i = 0; i < frames.size(); ++i)
		{
			const int m = w.AddModule(at[i].first, at[i].second, frames[i].w, frames[i].h);
			w.AddFrame({{m, -frames[i].ax, -frames[i].ay, 0}});
			Canvas c{img, at[i].first, at[i].second, frames[i].w, frames[i].h};
			frames[i].draw(c, 0);
		}
		for (const std::vector<int>& a : anims)
		{
			std::vector<ASpriteWriter::AFrame> steps;
			for (int f : a)
				steps.push_back({f, 4, 0, 0, 0});
			w.AddAnim(steps);
		}
		fs::create_directories((dir / name).parent_path());
		if (!w.Write((dir / (name + ".bsprite")).string(), error))
			return false;
		++files;
		return out.Png(name + ".png", img);
	}

	//! The slot boards (0 chosen, 1 its glow, 2 others), buttons (3 edit, 4 select, 20
	//! erase, 21 and 22 their refused looks), tabs (5, 7 and 6 selected), swatches (8 to
	//! 13 body and hair, 11 to 14 eyes), cells (15 to 17), the marker (18), the board (19,
	//! from its top-left corner as the information page paints it) and the slot frames (23, 24).
	bool WriteProfiles(Writer& out)
	{
		std::vector<Frame> f(48, Empty());
		f[0] = Box(110, 150, 0xFF2E5EA8, kWhite);
		// The glow shows only round the chosen board painted over it, 3 pixels in: a ring
		// whose bands take its rim and the board's rounded corners (radius 10), with a
		// margin for the board's filtered edge; its middle is left out of the picture and
		// of what is painted.
		f[1] = Centred(116, 156, [](Canvas& c, Colour) {
			c.Round(0, 0, 116, 156, 10, kGold);
			c.Rect(6, 16, 104, 124, 0);
		});
		f[1].parts = {{0, 0, 116, 16}, {0, 140, 116, 16}, {0, 16, 6, 124}, {110, 16, 6, 124}};
		f[2] = Box(110, 150, 0xFF203466, 0xFF8098D0);
		f[3] = Plain(130, 40, kGreen, PENCIL);
		f[4] = Plain(130, 40, kBlue, TICK);
		f[20] = Plain(130, 40, kRed, CROSS);
		// Refused: a dark grey, on which the game's white word still reads.
		f[21] = Plain(130, 40, 0xFF555D68, CROSS, 0xFFA8B0B8);
		f[22] = Plain(130, 40, 0xFF555D68, TICK, 0xFFA8B0B8);
		// The tabs' boxes end 26 texels under their point, clear of the accents and dots the
		// labels under them raise above their capitals ("KÖRPER").
		f[5] = Box(62, 58, 0xFF203466, 0xFF8098D0);
		f[6] = Box(62, 58, 0xFF2E5EA8, kWhite);
		f[5].ay = f[6].ay = 32;
		// The chosen tab's glow: 3 texels round its box (frame 6) but 1 below it, where the
		// tab's label stands under the box.
		f[7] = Frame{68, 62, 34, 35, [](Canvas& c, Colour) { c.Round(0, 0, 68, 62, 10, kGold); }};
		for (int k = 0; k < 6; ++k)
		{
			const Colour c = kSwatch[k];
			f[8 + k] = Frame{42, 26, 0, 0, [c](Canvas& cv, Colour) {
								 cv.Round(0, 0, 42, 26, 6, kWhite);
								 cv.Round(2, 2, 38, 22, 5, c);
							 }};
		}
		for (int k = 0; k < 4; ++k)
		{
			const Colour c = kEye[k];
			// Eye swatches follow the body ones from frame 11 on; the last one is 14.
			if (11 + k > 13)
				f[11 + k] = Frame{42, 26, 0, 0, [c](Canvas& cv, Colour) {
									  cv.Round(0, 0, 42, 26, 6, kWhite);
									  cv.Disc(21, 13, 10, c);
								  }};
		}
		f[15] = Box(50, 50, 0xFF2E5EA8, kWhite);
		f[16] = Box(54, 54, kGold, kGold);
		f[17] = Box(50, 50, 0xFF203466, 0xFF8098D0);
		f[18] = Frame{48, 32, 3, 3, [](Canvas& c, Colour) { c.Round(0, 0, 48, 32, 8, kGold); }};
		// Tall enough that the edit page's icon board (painted at 1.5 from y 200) holds its
		// second row of cells (centred on y 350, the chosen one 81 pixels high); stretched
		// 2.5 and 2.0 down, the save and erase questions' panels hold their yes and no too.
		f[19] = Frame{300, 140, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 300, 140, 14, 0xFF101830);
			c.Round(3, 3, 294, 134, 12, 0xFF8A3030);
		}};
		f[23] = Centred(110, 150, [](Canvas& c, Colour) {
			c.Round(0, 0, 110, 6, 3, kGold);
			c.Round(0, 144, 110, 6, 3, kGold);
		});
		f[23].parts = {{0, 0, 110, 7}, {0, 143, 110, 7}};
		f[24] = Centred(110, 150, [](Canvas& c, Colour) { c.Round(0, 144, 110, 6, 3, 0xFF8098D0); });
		f[24].parts = {{0, 143, 110, 7}};
		return out.Sheet("menu/profiles.bsprite", f, {{"menu/profiles.png", 0}});
	}

	Frame Icon(const std::string& word, Colour colour)
	{
		return Centred(40, 40, [word, colour](Canvas& c, Colour) {
			c.Disc(20, 20, 19, colour);
			c.Text(20, 20, 2, word, kWhite);
		});
	}

	//! A tab of the editor: a picture of what it edits on a disc.
	Frame TabIcon(const std::function<void(Canvas&)>& picture, Colour disc = 0xFF2E5EA8)
	{
		return Centred(40, 40, [picture, disc](Canvas& c, Colour) {
			c.Disc(20, 20, 19, disc);
			picture(c);
		});
	}

	//! The face's sub-tabs, in element order (eye, glasses, brow, nose, mouth, beard,
	//! moustache): each a picture of the feature, which reads in every language.
	std::vector<Frame> FaceElementIcons()
	{
		const Colour disc = 0xFF8040C0, skin = 0xFFF2C8A0, hair = 0xFF5A3A1A;
		std::vector<std::function<void(Canvas&)>> pictures = {
			// Eye: a white almond with a blue iris.
			[=](Canvas& c) {
				c.Poly({{5, 20}, {10, 14}, {16, 11}, {24, 11}, {30, 14}, {35, 20}, {30, 26}, {24, 29}, {16, 29}, {10, 26}}, kWhite);
				c.Disc(20, 20, 7, 0xFF3A7FE0);
				c.Disc(20, 20, 3, kInk);
			},
			// Glasses: two rims, the bridge and the arms.
			[=](Canvas& c) {
				for (double x : {12.0, 28.0})
				{
					c.Disc(x, 21, 8, kWhite);
					c.Disc(x, 21, 5.5, disc);
				}
				c.Line(17, 19, 23, 19, 2.5, kWhite);
				c.Line(3, 17, 5, 19, 2.5, kWhite);
				c.Line(35, 19, 37, 17, 2.5, kWhite);
			},
			// Brows: two thick arches over two small eyes.
			[=](Canvas& c) {
				c.Line(6, 19, 11, 13, 4, hair);
				c.Line(11, 13, 18, 15, 4, hair);
				c.Line(22, 15, 29, 13, 4, hair);
				c.Line(29, 13, 34, 19, 4, hair);
				c.Disc(13, 25, 3, kWhite);
				c.Disc(27, 25, 3, kWhite);
			},
			// Nose: the side of a nose, down and under.
			[=](Canvas& c) {
				c.Poly({{20, 7}, {25, 24}, {29, 28}, {26, 32}, {15, 32}, {13, 28}, {17, 26}}, skin);
				c.Line(17, 29, 21, 30, 2, 0xFFB07850);
			},
			// Mouth: open lips with the teeth.
			[=](Canvas& c) {
				c.Poly({{6, 17}, {13, 14}, {20, 16}, {27, 14}, {34, 17}, {29, 26}, {20, 29}, {11, 26}}, 0xFFE04858);
				c.Poly({{10, 18}, {30, 18}, {26, 23}, {20, 25}, {14, 23}}, kWhite);
			},
			// Beard: a face framed by the beard round its chin.
			[=](Canvas& c) {
				c.Disc(20, 20, 14, hair);
				c.Disc(20, 15, 11, skin);
				c.Rect(6, 7, 28, 5, disc);
				c.Line(16, 24, 24, 24, 2, 0xFFE04858);
			},
			// Moustache: two curled halves under a nose.
			[=](Canvas& c) {
				c.Poly({{20, 13}, {23, 20}, {17, 20}}, skin);
				c.Poly({{20, 20}, {26, 19}, {32, 21}, {36, 26}, {31, 25}, {26, 27}, {20, 25}, {14, 27}, {9, 25}, {4, 26},
						   {8, 21}, {14, 19}},
					hair);
			},
		};
		std::vector<Frame> f;
		for (const auto& picture : pictures)
			f.push_back(TabIcon(picture, disc));
		return f;
	}

	//! Tabs 0 to 3 (sex, face, body, hair), face elements 5 to 11, girl 12 and boy 13: pictures,
	//! no letters, so that each reads in every language.
	bool WriteEditorMenu(Writer& out)
	{
		std::vector<Frame> f(48, Empty());
		// Sex: the two signs side by side.
		f[0] = TabIcon([](Canvas& c) {
			c.Disc(14, 17, 6, kWhite);
			c.Disc(14, 17, 3.5, 0xFF2E5EA8);
			c.Line(14, 23, 14, 31, 2.5, kWhite);
			c.Line(10, 27, 18, 27, 2.5, kWhite);
			c.Disc(25, 22, 6, kWhite);
			c.Disc(25, 22, 3.5, 0xFF2E5EA8);
			c.Line(29, 18, 33, 9, 2.5, kWhite);
			c.Line(28, 9, 33, 9, 2.5, kWhite);
			c.Line(33, 9, 33, 14, 2.5, kWhite);
		});
		// Face: eyes and a smile.
		f[1] = TabIcon([](Canvas& c) {
			c.Disc(20, 20, 13, kWhite);
			c.Disc(15, 17, 2, 0xFF2E5EA8);
			c.Disc(25, 17, 2, 0xFF2E5EA8);
			c.Line(14, 24, 20, 27, 2, 0xFF2E5EA8);
			c.Line(20, 27, 26, 24, 2, 0xFF2E5EA8);
		});
		// Body: a shirt.
		f[2] = TabIcon([](Canvas& c) {
			c.Poly({{11, 12}, {16, 9}, {24, 9}, {29, 12}, {32, 19}, {27, 20}, {27, 31}, {13, 31}, {13, 20}, {8, 19}}, kWhite);
		});
		// Hair: a head under a full crop.
		f[3] = TabIcon([](Canvas& c) {
			c.Disc(20, 22, 10, kWhite);
			c.Round(9, 9, 22, 12, 6, 0xFF5A3A1A);
			c.Rect(9, 15, 4, 10, 0xFF5A3A1A);
			c.Rect(27, 15, 4, 10, 0xFF5A3A1A);
		});
		const std::vector<Frame> elements = FaceElementIcons();
		std::copy(elements.begin(), elements.end(), f.begin() + 5);
		// Girl and boy: the sign of each, as the sex tab shows them side by side.
		f[12] = TabIcon(
			[](Canvas& c) {
				c.Disc(20, 15, 9, kWhite);
				c.Disc(20, 15, 5.5, 0xFFD06090);
				c.Line(20, 23, 20, 35, 3.5, kWhite);
				c.Line(14, 29, 26, 29, 3.5, kWhite);
			},
			0xFFD06090);
		f[13] = TabIcon(
			[](Canvas& c) {
				c.Disc(17, 23, 9, kWhite);
				c.Disc(17, 23, 5.5, 0xFF3A7FE0);
				c.Line(23, 17, 31, 9, 3.5, kWhite);
				c.Line(24, 8, 32, 8, 3.5, kWhite);
				c.Line(32, 8, 32, 16, 3.5, kWhite);
			},
			0xFF3A7FE0);
		return out.Sheet("menu/editormenu2.bsprite", f, {{"menu/editormenu2.png", 0}});
	}

	//! Element icons from frame 0 to 77: the choice's number on the element's colour.
	bool WriteFaceElements(Writer& out, const char* sex, Colour colour)
	{
		std::vector<Frame> f;
		for (int i = 0; i < 78; ++i)
			f.push_back(Icon(std::to_string(i % 10), Mix(colour, 0xFF000000, (i / 10) * 8)));
		const std::string name = std::string("menu/face_elements_") + sex;
		return out.Sheet(name + ".bsprite", f, {{name + ".png", 0}});
	}

	bool WritePads(Writer& out)
	{
		std::vector<Frame> name(48, Empty());
		name[0] = Frame{280, 60, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 280, 60, 14, kNavy);
			c.Round(4, 4, 272, 52, 11, kWhite);
		}};
		// The wheels take half the pad's width and its height; at scale 1.5 the pad stands
		// 333 pixels high, a little more than the area the page lets the wheels draw in,
		// so that every row a wheel shows stands inside the pad.
		std::vector<Frame> birthday(48, Empty());
		// The chosen row (its figures and letters from 97 to 120 down the pad, at rest) lies
		// on a pale band edged in red above and below: a red line across its middle struck
		// it through ("1 JANV." read as nothing).
		birthday[0] = Centred(240, 222, [](Canvas& c, Colour) {
			c.Round(0, 0, 240, 222, 16, kNavy);
			c.Round(3, 6, 114, 210, 10, kWhite);
			c.Round(123, 6, 114, 210, 10, kWhite);
			c.Rect(6, 95, 108, 28, 0xFFFFE6E6);
			c.Rect(126, 95, 108, 28, 0xFFFFE6E6);
			c.Rect(6, 94, 228, 1, kRed);
			c.Rect(6, 123, 228, 1, kRed);
		});
		// The page draws the pad 20 pixels right of the middle of the two wheels it places
		// (a wheel is as wide as half the pad): the anchor stands that much right of the
		// middle, so each column stands under its wheel and a month's name stays inside it.
		birthday[0].ax += 13;
		return out.Sheet("menu/enter_name.bsprite", name, {{"menu/enter_name.png", 0}})
			&& out.Sheet("menu/enter_brithday.bsprite", birthday, {{"menu/enter_brithday.png", 0}});
	}

	//! Bars 0 to 4 (one pixel high, stretched to the level) and points 0 to 4. The brain
	//! chart writes each bar's percentage in black half over its top: every colour keeps a
	//! contrast of at least 4.5 with it.
	bool WriteBarsAndPoints(Writer& out)
	{
		const Colour bars[5] = {0xFF3A7FE0, 0xFFE0B020, 0xFF3AA544, 0xFFE05050, 0xFFA070E0};
		std::vector<Frame> post(48, Empty()), point(48, Empty());
		for (int k = 0; k < 5; ++k)
		{
			const Colour c = bars[k];
			post[k] = Frame{30, 1, 15, 0, [c](Canvas& cv, Colour) { cv.Rect(0, 0, 30, 1, c); }};
			point[k] = Centred(9, 9, [c](Canvas& cv, Colour) {
				cv.Disc(4.5, 4.5, 4.5, kWhite);
				cv.Disc(4.5, 4.5, 3, c);
			});
		}
		return out.Sheet("menu/post.bsprite", post, {{"menu/post.png", 0}})
			&& out.Sheet("menu/point.bsprite", point, {{"menu/point.png", 0}});
	}

	//! A brain chart's card: its top band stays blank, for the page writes the chart's
	//! name in the player's language itself. The graphs run from 107 left of the card's
	//! middle to 132 right of it: the card keeps close to them, clear of the coach's
	//! bubble at its right.
	SpriteImage ChartCard(Colour colour)
	{
		const int w = 284;
		SpriteImage img(w, 176);
		Canvas c{img, 0, 0, w, 176};
		c.Round(0, 0, w, 176, 14, 0xFF101830);
		c.Round(3, 3, w - 6, 170, 12, colour);
		c.Round(9, 30, w - 18, 136, 8, 0xFFF0F4FA);
		for (int k = 0; k < 5; ++k)
			c.Rect(16, 48 + k * 22, w - 32, 1, 0xFFB0C0D8);
		return img;
	}

	bool WriteChartCards(Writer& out)
	{
		for (const char* card : {"totalscore", "logic", "math", "memory", "focus", "visual", "average"})
			if (!out.Png(std::string("menu/braincharts_") + card + ".png", ChartCard(0xFF2E5EA8)))
				return false;
		return true;
	}

	//! ts_brainchart: 0 the statistics panel, 1 a row separator, 3 and 6 the down and up
	//! arrows, which animations 0 and 1 blink.
	bool WriteStatsPanel(Writer& out, const fs::path& dir, int& files, std::string& error)
	{
		std::vector<Frame> f(8, Empty());
		f[0] = Centred(300, 180, [](Canvas& c, Colour) {
			c.Round(0, 0, 300, 180, 14, 0xFF101830);
			c.Round(3, 3, 294, 174, 12, 0xFF203466);
			c.Round(8, 36, 284, 136, 8, 0xFF18284E);
		});
		// The separator stands 10 over the next row's caption and 30 under the row's value:
		// a line from 5 to 3 over its point, in the few rows the value's figures and the
		// accents over the caption's capitals leave between them (six tall and centred on its
		// point, it hid the accents: "JEUX DÉBLOQUÉS" read "JEUX DEBLOQUES").
		f[1] = Frame{160, 2, 80, 5, [](Canvas& c, Colour) {
			c.Rect(0, 0, 160, 2, 0xFF8098D0);
			c.Rect(70, 0, 20, 2, kGold);
		}};
		const auto arrow = [](bool up, Colour colour) {
			return Centred(24, 16, [up, colour](Canvas& c, Colour) {
				if (up)
					c.Poly({{0, 16}, {12, 0}, {24, 16}}, colour);
				else
					c.Poly({{0, 0}, {12, 16}, {24, 0}}, colour);
			});
		};
		f[3] = arrow(false, kGold);
		f[4] = arrow(false, kWhite);
		f[6] = arrow(true, kGold);
		f[7] = arrow(true, kWhite);
		return AnimatedSheet(out, dir, files, error, "menu/ts_brainchart", f, {{3, 4}, {6, 7}});
	}

	bool WriteMaskAndRanks(Writer& out)
	{
		// The band the change-coach page lays over the stage's foot: pale, so that the
		// page's hint, written in blue over it, can be read: nearly opaque where it stands.
		SpriteImage mask(480, 80);
		for (int y = 0; y < 80; ++y)
			mask.FillRect(0, y, 480, 1, (std::uint32_t(std::min(248, y * 7)) << 24) | 0xE4ECF6);
		if (!out.Png("menu/mask1.png", mask))
			return false;
		// The rank page shows each picture at 1.5 times its size, centred 110 units above
		// the rank's name, which it writes on the menus' background in white or, in Japanese,
		// in a mid blue, 20 to 80 units lower down: the picture carries a near-black plate
		// under the name, on which either reads at better than 4.5 to 1. The plate reaches
		// from just below the medal, where the white names' tops stand, past the lower
		// Japanese one, and as wide as the widest name. The picture is drawn by its centre,
		// so it reaches as far above the medal as the plate lies below.
		const int w = 296, h = 272, cx = w / 2, cy = h / 2;
		for (int r = 0; r < 20; ++r)
		{
			SpriteImage img(w, h);
			Canvas c{img, 0, 0, w, h};
			const Colour colour = Mix(0xFFB06020, kGold, r * 5);
			c.Disc(cx, cy, 46, 0xFF101830);
			c.Disc(cx, cy, 42, colour);
			c.Text(cx, cy, 4, std::to_string(r), kWhite);
			c.Round(2, cy + 56, w - 4, 78, 12, 0xFF3050A0);
			c.Round(4, cy + 58, w - 8, 74, 10, 0xFF060A16);
			if (!out.Png("2d/rank" + std::to_string(r) + ".png", img))
				return false;
		}
		return true;
	}
}

bool WriteDemoProfilePages(const fs::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteProfiles(out) && WriteEditorMenu(out) && WriteFaceElements(out, "boy", 0xFF3A7FE0)
		&& WriteFaceElements(out, "girl", 0xFFD06090) && WritePads(out)
		&& WriteBarsAndPoints(out) && WriteChartCards(out) && WriteStatsPanel(out, dataDir, files, error)
		&& WriteMaskAndRanks(out);
}

