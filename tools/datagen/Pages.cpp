// The demo data's art for the pages between the minigames: the loading screen's brain,
// the question box in every colour style, and the daily tests' result pictures, stamps and
// digit fonts (digits drawn as digits), the progress screen's icons, captions, arrows and
// the minigames' loading pictures, the charts' rows, stamps and digits.
#include "MenuArt.h"
#include "Pictograms.h"

#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"

#include <map>

#include <string>
#include <vector>

namespace
{
	using namespace menuart;

	const Colour kPink = 0xFFF0A0B8;

	void BrainBlob(Canvas& c, double x, double y, double r)
	{
		c.Disc(x - r * 0.45, y - r * 0.2, r * 0.6, kPink);
		c.Disc(x + r * 0.45, y - r * 0.2, r * 0.6, kPink);
		c.Disc(x - r * 0.3, y + r * 0.3, r * 0.55, kPink);
		c.Disc(x + r * 0.3, y + r * 0.3, r * 0.55, kPink);
		c.Line(x, y - r * 0.7, x, y + r * 0.7, 2, Mix(kPink, 0xFF000000, 30));
	}

	//! Animation 0 plays frames 0, 16 and 32: the brain swelling and shrinking.
	bool WriteLoadingBrain(Writer& out)
	{
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		const double radius[3] = {30, 34, 38};
		for (int i = 0; i < 3; ++i)
		{
			const double r = radius[i];
			f[(size_t)i * 16] = Centred(84, 84, [r](Canvas& c, Colour) { BrainBlob(c, 42, 42, r); });
		}
		return out.Sheet("menu/loading_brain.bsprite", f, {{"menu/loading_brain.png", 0}});
	}

	//! Frame 0 the box, frame 1 a button.
	bool WriteConfirmBox(Writer& out)
	{
		std::vector<Frame> f;
		f.push_back(Centred(300, 160, [](Canvas& c, Colour s) {
			c.Round(0, 0, 300, 160, 18, Mix(s, 0xFF000000, 55));
			c.Round(4, 4, 292, 152, 15, Mix(s, 0xFF000000, 20));
		}));
		// The key is painted from the point its word is centred on. The word's accents rise
		// well above its middle: the key reaches 24 texels over that point and 18 under it,
		// with a thinner rim at the top, so that a row of the key's colour stays between an
		// accent ("SÌ") and the white rim. Its face is the style's colour darkened to 12 to 1
		// under white: in the colour itself the condensed face's strokes read at 3.2 to 1 on
		// the blue and 1.6 on the yellow.
		f.push_back(Frame{90, 42, 45, 24, [](Canvas& c, Colour s) {
			c.Round(0, 0, 90, 42, 12, kWhite);
			c.Round(2, 2, 86, 37, 10, UnderWhiteText(s, 12.0));
		}});
		std::vector<std::pair<std::string, Colour>> images;
		for (int s = 0; s < 5; ++s)
			images.push_back({std::string("menu/confirmbg_") + kStyleName[s] + ".png", kStyle[s]});
		return out.Sheet("menu/confirmbg.bsprite", f, images);
	}
}

namespace
{
	// The brain page's number in an orange light enough for 4.5:1 on the page's blue and on
	// its dark plate.
	const Colour kNavy = 0xFF1C2C60, kOrange = 0xFFFF9130;

	//! A digit frame of the generator's font at a scale.
	Frame Digit(int d, int scale, Colour ink)
	{
		const int w = 6 * scale + 2, h = 8 * scale + 2;
		return Centred(w, h, [d, scale, ink, w, h](Canvas& c, Colour) { c.Text(w / 2, h / 2, scale, std::to_string(d), ink); });
	}

	Frame Word(const std::string& text, int scale, Colour ink)
	{
		const int w = TextWidth(text, scale) + scale + 2, h = 8 * scale + 2;
		return Centred(w, h, [text, scale, ink, w, h](Canvas& c, Colour) { c.Text(w / 2, h / 2, scale, text, ink); });
	}

	//! A round grade stamp with its word, `size` across; below 60 across a word of more than
	//! one letter is condensed (columns one pixel wide, rows two high, each column doubled to
	//! the right), so that five letters stay inside the ring. A single letter keeps its
	//! square pixels: condensed, the grade S read 5.
	Frame Stamp(const std::string& word, Colour colour, int size = 76)
	{
		return Centred(size, size, [word, colour, size](Canvas& c, Colour) {
			const int m = size / 2;
			c.Disc(m, m, m - 1, Mix(colour, 0xFF000000, 40));
			c.Disc(m, m, m - 5, colour);
			if (size >= 60 || word.size() == 1)
			{
				c.Text(m, m, 2, word, kWhite);
				return;
			}
			const int pitch = 7, w = int(word.size()) * pitch - 1, left = m - w / 2, top = m - 7;
			for (size_t i = 0; i < word.size(); ++i)
				if (const std::uint8_t* rows = GlyphRows(wchar_t(word[i])))
					for (int r = 0; r < 7; ++r)
						for (int k = 0; k < 5; ++k)
							if (rows[r] & (0x10 >> k))
								c.Rect(left + int(i) * pitch + k, top + 2 * r, 2, 2, kWhite);
		});
	}

	//! Frames 0 picture (unlabelled: the page writes its caption over it), 1 to 5 stamps,
	//! 6 label, 7 to 16 digits, 17 to 42 the gauge.
	bool WriteStressResult(Writer& out)
	{
		std::vector<Frame> f;
		f.push_back(Centred(160, 150, [](Canvas& c, Colour) {
			c.Round(0, 0, 160, 150, 20, Mix(kNavy, 0xFF000000, 30));
			c.Round(4, 4, 152, 142, 17, kNavy);
		}));
		// Grade 1 is the most stress (a score of 81 to 100), 5 the least: a face from red and
		// frowning to green and smiling, which every language reads. The stamp lands 200
		// right of the panel's centre at up to 1.3, beside the gauge: 50 across, it ends
		// before the coach's bubble (from x 529).
		const Colour stampColours[5] = {0xFFD03A3A, 0xFFE07020, 0xFFE0B020, 0xFF80B030, 0xFF3AA544};
		for (int g = 0; g < 5; ++g)
			f.push_back(Centred(50, 50, [g, colour = stampColours[g]](Canvas& c, Colour) {
				c.Disc(25, 25, 24, Mix(colour, 0xFF000000, 40));
				c.Disc(25, 25, 20, colour);
				c.Disc(18, 19, 3, kWhite);
				c.Disc(32, 19, 3, kWhite);
				// The mouth bends down by 5 at the most stress and up by 5 at the least.
				const double bend = (2 - g) * 2.5;
				for (double x = -9; x <= 9; x += 0.5)
					c.Disc(25 + x, 33 + bend * (x * x / 81.0 - 0.5), 1.6, kWhite);
			}));
		// The label over the number: a pulse line for the stress it counts. The page paints
		// it at the number's right end plus half the label's width: its picture stands left
		// of that point, ending over the number's last digit, so that it stays on the panel.
		Frame label = Centred(62, 18, [](Canvas& c, Colour) {
			const std::vector<std::pair<double, double>> pulse = {
				{2, 10}, {20, 10}, {25, 3}, {31, 16}, {36, 6}, {40, 10}, {60, 10}};
			for (size_t i = 1; i < pulse.size(); ++i)
				c.Line(pulse[i - 1].first, pulse[i - 1].second, pulse[i].first, pulse[i].second, 2.5, kWhite);
		});
		label.ax = label.w * 3 / 2;
		f.push_back(label);
		// The number is centred 61 right of the panel's centre and the word over it: three
		// digits at this size stay on the panel's right part.
		for (int d = 0; d < 10; ++d)
			f.push_back(Digit(d, 3, kWhite));
		// The gauge is painted at the panel's centre too: its picture stands on the panel's
		// left part, clear of the number and the word.
		for (int step = 0; step < 26; ++step)
			f.push_back(Frame{24, 104, 72, 52, [step](Canvas& c, Colour) {
				c.Rect(0, 0, 24, 104, 0xFF303848);
				const int h = step * 4;
				c.Rect(3, 102 - h, 18, h, Mix(0xFF3AA544, 0xFFD03A3A, step * 4));
			}});
		return out.Sheet("menu/braincharts_stress_test.bsprite", f, {{"menu/braincharts_stress_test.png", 0}});
	}

	//! Frames 0 to 4 the stamps, 5 the picture; the digit font's 33 to 42 the digits.
	bool WriteVisionResult(Writer& out)
	{
		std::vector<Frame> f;
		const char* const grades[5] = {"60+", "50S", "40S", "30S", "20S"};
		for (int g = 0; g < 5; ++g)
			f.push_back(Stamp(grades[g], Mix(0xFFD03A3A, 0xFF3AA544, g * 25)));
		// The page rolls its digits 60 px above the picture's centre (40 at this scale):
		// the panel reaches up past them. The stamp lands 40 px below the centre (27 at
		// this scale), up to 114 across: a pair of eyes stands on either side of it.
		f.push_back(Centred(200, 190, [](Canvas& c, Colour) {
			c.Round(0, 0, 200, 190, 20, Mix(kNavy, 0xFF000000, 30));
			c.Round(4, 4, 192, 182, 17, kNavy);
			for (const int x : {31, 169})
			{
				c.Disc(x, 122, 17, kWhite);
				c.Disc(x, 122, 9, 0xFF2C6FD0);
				c.Disc(x, 122, 4, 0xFF000000);
			}
		}));
		std::vector<Frame> digits(48, Centred(4, 4, [](Canvas&, Colour) {}));
		for (int d = 0; d < 10; ++d)
			digits[(size_t)(33 + d)] = Digit(d, 6, kWhite);
		return out.Sheet("menu/eye_age.bsprite", f, {{"menu/eye_age.png", 0}})
			&& out.Sheet("2d/font_eyeage.bsprite", digits, {{"2d/font_eyeage.png", 0}});
	}

	//! The bonus games' life display: frame 0 a life, 1 a lost life (both a heart, painted
	//! from its top-left corner 45 px apart at scale 1.5), 2 the panel under the running
	//! score and the record to beat (painted from its top-left corner; the score is
	//! centred 42 px right of it, 24 px down, the record 10 px further right, 68 down).
	bool WriteLifeDisplay(Writer& out)
	{
		auto heart = [](Colour fill) {
			return Frame{26, 24, 0, 0, [fill](Canvas& c, Colour) {
				const std::vector<std::pair<double, double>> outline = {{13, 23.5}, {0.5, 10}, {25.5, 10}};
				c.Disc(7, 7.5, 7, kInk);
				c.Disc(19, 7.5, 7, kInk);
				c.Poly(outline, kInk);
				c.Disc(7, 7.5, 5.5, fill);
				c.Disc(19, 7.5, 5.5, fill);
				c.Poly({{13, 21}, {2.5, 10}, {23.5, 10}}, fill);
			}};
		};
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		f[0] = heart(0xFFE03A4A);
		f[1] = heart(0xFF6A7078);
		f[2] = Frame{56, 62, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 56, 62, 10, kWhite);
			c.Round(2, 2, 52, 58, 8, Mix(kNavy, 0xFF000000, 20));
			c.Rect(8, 34, 40, 1, Mix(kNavy, kWhite, 50));
		}};
		return out.Sheet("2d/newgame_menu.bsprite", f, {{"2d/newgame_menu.png", 0}});
	}

	//! The brain page: brain frames 0 to 4, the earlier number's digits and sign, the
	//! rolling digits with their blur (animation 10) and the black clouds (animation 1).
	bool WriteBrainResult(Writer& out)
	{
		std::vector<Frame> brain;
		brain.push_back(Centred(90, 90, [](Canvas& c, Colour) { BrainBlob(c, 45, 45, 42); }));
		brain.push_back(Centred(140, 24, [](Canvas& c, Colour) { c.Round(0, 0, 140, 24, 12, 0xFF303848); }));
		brain.push_back(Centred(90, 90, [](Canvas& c, Colour) { BrainBlob(c, 45, 45, 42); }));
		brain.push_back(Centred(100, 20, [](Canvas& c, Colour) { c.Round(0, 0, 100, 20, 10, 0xFF303848); }));
		// Frame 4 fades in before the animation starts: the same brain.
		brain.push_back(brain[0]);
		// The earlier capacity in pale grey: it stands on the menus' dark blue background,
		// quieter than today's orange.
		const Colour earlier = 0xFFC8D2E0;
		std::vector<Frame> number;
		for (int d = 0; d < 10; ++d)
			number.push_back(Digit(d, 3, earlier));
		number.push_back(Word("%", 3, earlier));
		std::vector<std::pair<std::string, Colour>> numberImages = {
			{"menu/font_brainnum.png", 0}, {"menu/font_brainnum_black.png", 0}};
		std::vector<Frame> rolling(48, Centred(4, 4, [](Canvas&, Colour) {}));
		rolling[5] = Word("%", 3, kOrange);
		for (int d = 0; d < 10; ++d)
			rolling[(size_t)(33 + d)] = Digit(d, 3, kOrange);
		for (int k : {10, 26})
			rolling[(size_t)k] = Centred(40, 28, [k](Canvas& c, Colour) {
				for (int y = 0; y < 28; y += 4)
					c.Rect(k == 10 ? 2 : 6, y, 28, 2, Mix(kOrange, 0xFF000000, y * 2));
			});
		std::vector<Frame> clouds(48, Centred(4, 4, [](Canvas&, Colour) {}));
		for (int k : {1, 17, 33})
			clouds[(size_t)k] = Centred(260, 80, [k](Canvas& c, Colour) {
				const int shift = (k / 16) * 6;
				c.Disc(60 + shift, 45, 32, 0xFF303038);
				c.Disc(120 + shift, 35, 38, 0xFF282830);
				c.Disc(185 + shift, 45, 30, 0xFF303038);
				if (k == 17)
					c.Line(130, 55, 115, 78, 4, 0xFFF0E040);
			});
		return out.Sheet("menu/brain.bsprite", brain, {{"menu/brain.png", 0}})
			&& out.Sheet("menu/font_brainnum.bsprite", number, numberImages)
			&& out.Sheet("2d/font_motionblur.bsprite", rolling, {{"2d/font_motionblur.png", 0}})
			&& out.Sheet("2d/blackclouds.bsprite", clouds, {{"2d/blackclouds.png", 0}});
	}
}

namespace
{
	//! Icons 0-4 (a numbered card), pads 5-9; coloured and grey images. The next game's card
	//! pulses towards white, figure and all: its figure is a window through the card onto
	//! its pad, drawn under it and never pulsed, which is black across the card's middle
	//! (the card hides all of that but the figure).
	bool WriteProgressIcons(Writer& out)
	{
		std::vector<Frame> f;
		for (int i = 0; i < 5; ++i)
			f.push_back(Centred(56, 56, [i](Canvas& c, Colour s) {
				c.Round(0, 0, 56, 56, 12, Mix(s, 0xFF000000, 40));
				c.Round(3, 3, 50, 50, 10, Mix(s, kWhite, 25));
				c.Text(28, 28, 3, std::to_string(i + 1), 0x00000000);
			}));
		for (int i = 0; i < 5; ++i)
			f.push_back(Centred(90, 26, [](Canvas& c, Colour s) {
				c.Round(0, 0, 90, 26, 13, Mix(s, 0xFF000000, 50));
				c.Round(3, 3, 84, 20, 10, Mix(s, kWhite, 30));
				c.Rect(25, 0, 40, 26, 0xFF000000);
			}));
		return out.Sheet("menu/progress_icon.bsprite", f,
				{{"menu/progress_icon.png", 0xFF2C6FD0}, {"menu/progress_icon_gray.png", 0xFF707880}});
	}

	//! Six frames per position, one per language. The caption stands over the next
	//! minigame's picture, whatever its colours there: white on a dark plate of its own.
	bool WriteProgressCaptions(Writer& out)
	{
		static const char* const kGame[6] = {"GAME ", "JEU ", "JUEGO ", "SPIEL ", "GIOCO ", "ゲーム"};
		std::vector<Frame> f;
		for (int p = 0; p < 5; ++p)
			for (int lang = 0; lang < 6; ++lang)
			{
				const std::string word = kGame[lang] + std::to_string(p + 1);
				const int w = TextWidth(word, 2) + 12, h = 8 * 2 + 8;
				f.push_back(Centred(w, h, [word, w, h](Canvas& c, Colour) {
					c.Round(0, 0, w, h, 6, kNavy);
					c.Text(w / 2, h / 2, 2, word, kWhite);
				}));
			}
		return out.Sheet("menu/gameprogress_text.bsprite", f, {{"menu/gameprogress_text.png", 0}});
	}

	//! Animation 0 the bobbing arrow (frames 0, 16, 32), frame 10 the small marker.
	bool WriteProgressArrow(Writer& out)
	{
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		for (int k = 0; k < 3; ++k)
			// Held by its tip, so that it stands above the card it points at and leaves the
			// card's figure in sight, its bob included.
			f[(size_t)k * 16] = Frame{40, 52, 20, 52, [k](Canvas& c, Colour s) {
				const double y = k * 3.0;
				c.Poly({{8, 4 + y}, {32, 4 + y}, {32, 22 + y}, {40, 22 + y}, {20, 44 + y}, {0, 22 + y}, {8, 22 + y}}, s);
			}};
		f[10] = Centred(14, 14, [](Canvas& c, Colour s) { c.Disc(7, 7, 6, s); });
		std::vector<std::pair<std::string, Colour>> images;
		for (int st = 0; st < 6; ++st)
			images.push_back({std::string("menu/arrow_") + kStyleName[st] + ".png", kStyle[st]});
		return out.Sheet("menu/arrow_blue.bsprite", f, images);
	}

	std::string Lower(const std::string& name)
	{
		std::string lower;
		for (char ch : name)
			lower += char(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
		return lower;
	}

	//! The picture behind the progress screen, one per minigame: a sky, hills and the
	//! minigame's pictogram large.
	bool WriteLoadingPictures(Writer& out)
	{
		for (int i = 0; i < MINIGAME_BUILTIN_COUNT; ++i)
		{
			const std::string name = k_MiniGameInfo[i].name;
			SpriteImage img(480, 320);
			Canvas c{img, 0, 0, 480, 320};
			const Colour sky = Mix(kStyle[i % 6], kWhite, 45);
			c.Rect(0, 0, 480, 320, sky);
			c.Disc(120 + (i * 37) % 240, 330, 150, Mix(kStyle[(i + 2) % 6], 0xFF000000, 20));
			c.Disc(360 - (i * 23) % 200, 350, 170, Mix(kStyle[(i + 4) % 6], 0xFF000000, 35));
			// Below the title bar, which covers the top 35 rows of the picture, and above the
			// row of game bubbles.
			if (!DrawPictogram(c, name, MiniGameColour(i), 240, 88, 1.4) || !out.Png("minigames/" + Lower(name) + "/loading.png", img))
				return false;
		}
		return true;
	}

	//! The test icons: 0 brain, 1 stress, 2 vision.
	bool WriteTestIcons(Writer& out)
	{
		std::vector<Frame> f;
		f.push_back(Centred(64, 64, [](Canvas& c, Colour) {
			c.Disc(32, 32, 31, kNavy);
			BrainBlob(c, 32, 32, 24);
		}));
		f.push_back(Centred(64, 64, [](Canvas& c, Colour) {
			c.Disc(32, 32, 31, kNavy);
			c.Poly({{36, 6}, {18, 36}, {30, 36}, {24, 58}, {46, 26}, {34, 26}}, 0xFFF0C030);
		}));
		f.push_back(Centred(64, 64, [](Canvas& c, Colour) {
			c.Disc(32, 32, 31, kNavy);
			c.Disc(32, 32, 20, kWhite);
			c.Disc(32, 32, 10, 0xFF2C6FD0);
		}));
		return out.Sheet("menu/test_icon.bsprite", f, {{"menu/test_icon.png", 0}});
	}

	//! The chart rows' plates (frames 0-3).
	bool WriteChartRows(Writer& out)
	{
		std::vector<Frame> f;
		for (int r = 0; r < 4; ++r)
			f.push_back(Centred(260, 40, [r](Canvas& c, Colour) {
				c.Round(0, 0, 260, 40, 14, 0xFF101830);
				c.Round(3, 3, 254, 34, 12, Mix(0xFF2C4C90, kWhite, r * 8));
			}));
		return out.Sheet("2d/exercise_complete_botton.bsprite", f, {{"2d/exercise_complete_botton.png", 0}});
	}

	//! Where the training chart's total part begins in its picture (frame 18).
	constexpr int kChartDivide = 8;

	//! tr_brainchart: 0 and 18 the panel, 1-10 digits, 11 + grade the grade stamps.
	bool WriteChartStamps(Writer& out)
	{
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		// The panel in two parts painted at 1.5: the rows' part left of its point, the
		// total's part right of the other's point, 60 pixels further.
		f[0] = Frame{174, 156, 134, 94, [](Canvas& c, Colour) {
			c.Round(0, 0, 190, 156, 14, 0xFF101830);
			c.Round(3, 3, 190, 150, 12, 0xFF203466);
		}};
		// The rows' part reaches 8 pixels into the other's picture: the values, which end 3
		// pixels short of the pictures' meeting point, stand clear of the parts' divide.
		f[18] = Frame{94, 156, 0, 94, [](Canvas& c, Colour) {
			c.Round(-20, 0, 114, 156, 14, 0xFF101830);
			c.Round(-20, 3, 111, 150, 12, 0xFF2C4C90);
			c.Rect(0, 3, kChartDivide, 150, 0xFF203466);
		}};
		for (int d = 0; d < 10; ++d)
			f[(size_t)(1 + d)] = Digit(d, 3, kWhite);
		// The stamps come to rest on the total's part below its digits (at 1.5, from y 244
		// to 316 of the part's 88 to 322).
		static const char* const kGrades[7] = {"S", "A", "B", "C", "D", "E", "F"};
		for (int g = 0; g < 7; ++g)
			f[(size_t)(11 + g)] = Stamp(kGrades[g], Mix(0xFF3AA544, 0xFFD03A3A, g * 16), 48);
		return out.Sheet("menu/tr_brainchart.bsprite", f, {{"menu/tr_brainchart.png", 0}});
	}

	//! The daily-test menu's number font: 0-9 digits, 10 the stress sign, 11 the brain sign,
	//! each painted from its top-left corner as the menu lays the number out.
	bool WriteBrainNumberFont(Writer& out)
	{
		const auto topLeft = [](Frame f) {
			f.ax = 0;
			f.ay = 0;
			return f;
		};
		std::vector<Frame> f;
		for (int d = 0; d < 10; ++d)
			f.push_back(topLeft(Digit(d, 3, kWhite)));
		f.push_back(topLeft(Word("%", 3, 0xFFF0C030)));
		f.push_back(topLeft(Word("%", 3, kPink)));
		return out.Sheet("2d/font_brain_num.bsprite", f, {{"2d/font_brain_num.png", 0}});
	}
}

namespace
{
	const Colour kBubble = 0xFFF4F8FF, kBubbleEdge = 0xFF1C3C78;

	//! dailogue: a nine-part light bubble (0-8: corners, edges and fill, each 5 pixels
	//! thick (the frame stands outside the box, beside the page's charts), painted from the part's top-left corner and stretched by the box), 12 the
	//! tail on the right edge, 13 the tail under the bottom edge; animation 0 a small
	//! arrow bobbing under the bubble while more pages follow.
	bool WriteSpeechBubble(Writer& out)
	{
		const int e = 5;
		const auto part = [e](int col, int row) {
			// Corners sit outside the bubble's rectangle, edges along it, the fill inside.
			const int w = col == 1 ? 1 : e, h = row == 1 ? 1 : e;
			Frame f = Centred(w, h, [col, row, w, h](Canvas& c, Colour) {
				c.Rect(0, 0, w, h, kBubble);
				if (row == 0)
					c.Rect(0, 0, w, 2, kBubbleEdge);
				if (row == 2)
					c.Rect(0, h - 2, w, 2, kBubbleEdge);
				if (col == 0)
					c.Rect(0, 0, 2, h, kBubbleEdge);
				if (col == 2)
					c.Rect(w - 2, 0, 2, h, kBubbleEdge);
			});
			f.ax = col == 0 ? w : 0;
			f.ay = row == 0 ? h : 0;
			f.stretched = col == 1 || row == 1;
			return f;
		};
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		for (int row = 0; row < 3; ++row)
			for (int col = 0; col < 3; ++col)
				f[(size_t)(row * 3 + col)] = part(col, row);
		// The right edge also stands between the tail and the corners.
		f[12] = Centred(18, 24, [](Canvas& c, Colour) {
			c.Poly({{0, 0}, {18, 12}, {0, 24}}, kBubbleEdge);
			c.Poly({{0, 3}, {14, 12}, {0, 21}}, kBubble);
		});
		f[12].ax = 0;
		f[13] = Centred(24, 18, [](Canvas& c, Colour) {
			c.Poly({{0, 0}, {12, 18}, {24, 0}}, kBubbleEdge);
			c.Poly({{3, 0}, {12, 14}, {21, 0}}, kBubble);
		});
		f[13].ay = 0;
		for (int i = 0; i < 3; ++i)
		{
			f[(size_t)(20 + i)] = Centred(14, 14, [i](Canvas& c, Colour) {
				c.Poly({{0, 2.0 * i}, {14, 2.0 * i}, {7, 10.0 + 2 * i}}, kBubbleEdge);
			});
			f[(size_t)(20 + i)].ay = 0;
		}
		return out.Sheet("menu/dailogue.bsprite", f, {{"menu/dailogue.png", 0}}, {20, 21, 22, 21});
	}

	//! botton_small: 1 a whole button, 5 and 6 the coach's plates; 2 and 3 the round ends of an answer button, 4 its middle, stretched
	//! to the button's width; all centred on the button's line.
	bool WriteSmallButton(Writer& out)
	{
		std::vector<Frame> f(48, Centred(4, 4, [](Canvas&, Colour) {}));
		// The answers stack f4 - 15 apart (f4 the middle's height), so the button shows in
		// 31 of the frame's 48 pixels and stacked answers keep a small gap. The word stands
		// on the frame's middle and its accents rise well above it: the button reaches 20
		// over the middle and 11 under it, its rim two texels thin and its blue dark, so that
		// a row of blue stays between an accent ("À PIED") and the white rim.
		const int h = 48, body = 31, top = h / 2 - 20, rim = 2;
		const Colour face = UnderWhiteText(0xFF2C6CC0);
		// Frame 1, a whole button painted from near its top left corner, serves the sound choice at
		// start-up and the profile's save and erase questions; 5 a coach's name plate, 6 a
		// locked plate.
		// The profile's questions stand their buttons 190 apart and write "Cancel" on one:
		// as wide as leaves a gap between them. Its pages paint it from a corner and write its
		// white words from points about 70 pixels right of that corner, centred 30 below it
		// (save) or 17 (erase, a little larger), and the sound question's "Yes" and "No" from
		// 40 and 50 in, 14 down, centred about 26 below. The picture stands 8 texels left of
		// its corner and 12 above it, so that the erase question's words and accents keep a
		// row of blue over them (a texel above the corner, "SÍ" stood on the top rim with its
		// acute on the panel above it and read "SI"), and reaches 47 under it, so that its
		// middle falls under the sound question's words. The save question over its keys
		// takes one line, which ends above the key's top. Its blue is dark enough for white.
		f[1] = Frame{104, 59, 8, 12, [](Canvas& c, Colour) {
			c.Round(0, 0, 104, 59, 12, kWhite);
			c.Round(3, 3, 98, 53, 10, UnderWhiteText(0xFF3A7FE0));
		}};
		f[5] = Frame{160, 40, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 160, 40, 12, kWhite);
			c.Round(3, 3, 154, 34, 10, 0xFF2E5EA8);
		}};
		// The coach's name is written across the middle of either plate: the locked one shows
		// its padlock at the left end, clear of the name.
		f[6] = Frame{160, 40, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 160, 40, 12, kWhite);
			c.Round(3, 3, 154, 34, 10, kGrey);
			c.Round(9, 8, 12, 14, 6, kWhite);
			c.Round(12, 11, 6, 11, 3, kGrey);
			c.Rect(7, 16, 16, 13, kWhite);
		}};
		// Two answers side by side stand half a button's width apart (at least 30 pixels):
		// the round ends stay well inside that, so the two buttons keep a gap.
		const int cap = 12;
		f[2] = Centred(cap, h, [=](Canvas& c, Colour) {
			c.Round(0, top, 2 * cap, body, cap, kWhite);
			c.Round(rim, top + rim, 2 * cap - 2 * rim, body - 2 * rim, cap - rim, face);
		});
		f[2].ax = cap;
		f[3] = Centred(cap, h, [=](Canvas& c, Colour) {
			c.Round(-cap, top, 2 * cap, body, cap, kWhite);
			c.Round(-cap + rim, top + rim, 2 * cap - 2 * rim, body - 2 * rim, cap - rim, face);
		});
		f[3].ax = 0;
		f[4] = Centred(1, h, [=](Canvas& c, Colour) {
			c.Rect(0, top, 1, body, kWhite);
			c.Rect(0, top + rim, 1, body - 2 * rim, face);
		});
		f[4].ax = 0;
		f[4].stretched = true;
		// The round ends' edges repeated too: filtered with the blank beside them, each join
		// with the middle showed a dark column, and the ends of words as wide as the button
		// ("ON FOOT") stood on it.
		f[2].stretched = f[3].stretched = true;
		return out.Sheet("menu/botton_small.bsprite", f, {{"menu/botton_small.png", 0}});
	}
}

//! dataDir stands for the game's "data/" folder.
bool WriteDemoPages(const fs::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteLoadingBrain(out) && WriteConfirmBox(out) && WriteStressResult(out) && WriteVisionResult(out) && WriteLifeDisplay(out)
		&& WriteBrainResult(out) && WriteProgressIcons(out) && WriteProgressCaptions(out) && WriteProgressArrow(out)
		&& WriteLoadingPictures(out) && WriteTestIcons(out) && WriteChartRows(out) && WriteChartStamps(out)
		&& WriteBrainNumberFont(out) && WriteSpeechBubble(out) && WriteSmallButton(out);
}

