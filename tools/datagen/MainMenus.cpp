// The demo data's art and words for the main menu and its pages: the cards' icons, the
// navigator's arrows in every style, the help sheets' frame and pictures, the about
// page's frame, the chart pictures, the poster (splash, coach, title, touch prompt and
// head), the exercise-complete band and banner, the main menus' game texts, the two
// poster stories, the minigames' descriptions and the credits.
#include "MenuArt.h"

#include "DemoTexts.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"

#include <string>
#include <vector>

namespace
{
	using namespace menuart;

	const Colour kPink = 0xFFF0A0B8, kGold = 0xFFF0C030, kSky = 0xFF2C4C90, kNight = 0xFF18203C;

	// ------------------------------------------------------------ card icons

	void Bars(Canvas& c, int x, int y, Colour bar)
	{
		c.Rect(x - 30, y + 22, 60, 3, kWhite);
		const int heights[4] = {14, 30, 22, 40};
		for (int i = 0; i < 4; ++i)
			c.Rect(x - 26 + i * 14, y + 22 - heights[i], 10, heights[i], i == 3 ? bar : kWhite);
	}

	void Brain(Canvas& c, int x, int y, double r)
	{
		c.Disc(x - r * 0.45, y - r * 0.2, r * 0.6, kPink);
		c.Disc(x + r * 0.45, y - r * 0.2, r * 0.6, kPink);
		c.Disc(x - r * 0.3, y + r * 0.3, r * 0.55, kPink);
		c.Disc(x + r * 0.3, y + r * 0.3, r * 0.55, kPink);
		c.Line(x, y - r * 0.7, x, y + r * 0.7, 2, Mix(kPink, 0xFF000000, 30));
	}

	void Bolt(Canvas& c, int x, int y, Colour colour, double s = 1.0)
	{
		c.Poly({{x + 6 * s, y - 28 * s}, {x - 16 * s, y + 4 * s}, {x - 2 * s, y + 4 * s}, {x - 8 * s, y + 28 * s},
				   {x + 16 * s, y - 6 * s}, {x + 2 * s, y - 6 * s}},
				colour);
	}

	void Eye(Canvas& c, int x, int y)
	{
		c.Round(x - 32, y - 16, 64, 32, 16, kWhite);
		c.Disc(x, y, 12, 0xFF30A060);
		c.Disc(x, y, 5, kInk);
	}

	void Person(Canvas& c, int x, int y, Colour body)
	{
		c.Disc(x, y - 14, 13, kWhite);
		c.Round(x - 24, y + 2, 48, 28, 14, body);
	}

	struct Named
	{
		const char* name;
		std::function<void(Canvas&, int, int)> draw;
	};

	const std::vector<Named>& CardIcons()
	{
		static const std::vector<Named> icons = {
			// The daily tests' menu writes the player's last result under the brain and stress
			// tests' icons: these two keep to the upper part of their picture.
			{"icon_dailytest", [](Canvas& c, int x, int y) {
				 c.Round(x - 26, y - 32, 52, 48, 8, kWhite);
				 c.Rect(x - 26, y - 32, 52, 12, 0xFFE04848);
				 c.Line(x - 12, y - 4, x - 3, y + 6, 5, 0xFF30A060);
				 c.Line(x - 3, y + 6, x + 15, y - 14, 5, 0xFF30A060);
			 }},
			{"icon_trainingroom", [](Canvas& c, int x, int y) {
				 c.Rect(x - 26, y - 3, 52, 6, kWhite);
				 for (int s : {-1, 1})
				 {
					 c.Round(x + s * 26 - 6, y - 20, 12, 40, 4, kWhite);
					 c.Round(x + s * 36 - 5, y - 14, 10, 28, 4, 0xFFD0D4D8);
				 }
			 }},
			{"icon_charts", [](Canvas& c, int x, int y) { Bars(c, x, y, kGold); }},
			{"icon_options", [](Canvas& c, int x, int y) {
				 for (int k = 0; k < 8; ++k)
				 {
					 const double a = k * 3.14159265 / 4;
					 c.Disc(x + 24 * std::cos(a), y + 24 * std::sin(a), 7, kWhite);
				 }
				 c.Disc(x, y, 24, kWhite);
				 c.Disc(x, y, 9, 0x00000000);
			 }},
			{"icon_bonus", [](Canvas& c, int x, int y) {
				 std::vector<std::pair<double, double>> star;
				 for (int k = 0; k < 10; ++k)
				 {
					 const double a = -3.14159265 / 2 + k * 3.14159265 / 5, r = k % 2 ? 13 : 30;
					 star.push_back({x + r * std::cos(a), y + r * std::sin(a)});
				 }
				 c.Poly(star, kGold);
			 }},
			{"icon_resume", [](Canvas& c, int x, int y) {
				 c.Poly({{x - 18.0, y - 26.0}, {x + 26.0, y + 0.0}, {x - 18.0, y + 26.0}}, kWhite);
			 }},
			{"icon_restart", [](Canvas& c, int x, int y) {
				 c.Disc(x, y, 26, kWhite);
				 c.Disc(x, y, 17, 0x00000000);
				 c.Rect(x, y - 30, 30, 22, 0x00000000);
				 c.Poly({{x + 2.0, y - 34.0}, {x + 18.0, y - 21.0}, {x + 2.0, y - 8.0}}, kWhite);
			 }},
			{"icon_tutorial", [](Canvas& c, int x, int y) {
				 c.Round(x - 32, y - 24, 30, 48, 4, kWhite);
				 c.Round(x + 2, y - 24, 30, 48, 4, kWhite);
				 for (int i = 0; i < 4; ++i)
				 {
					 c.Rect(x - 26, y - 14 + i * 9, 18, 3, 0xFF8090A0);
					 c.Rect(x + 8, y - 14 + i * 9, 18, 3, 0xFF8090A0);
				 }
			 }},
			{"icon_change_game", [](Canvas& c, int x, int y) {
				 c.Rect(x - 24, y - 14, 36, 7, kWhite);
				 c.Poly({{x + 10.0, y - 24.0}, {x + 28.0, y - 10.0}, {x + 10.0, y + 4.0}}, kWhite);
				 c.Rect(x - 12, y + 8, 36, 7, kWhite);
				 c.Poly({{x - 10.0, y - 2.0}, {x - 28.0, y + 12.0}, {x - 10.0, y + 26.0}}, kWhite);
			 }},
			{"icon_main_menu", [](Canvas& c, int x, int y) {
				 c.Poly({{x - 32.0, y - 2.0}, {x + 0.0, y - 28.0}, {x + 32.0, y - 2.0}}, kWhite);
				 c.Rect(x - 22, y - 4, 44, 30, kWhite);
				 c.Rect(x - 6, y + 8, 12, 18, 0xFF8060A0);
			 }},
			{"icon_brain_training", [](Canvas& c, int x, int y) { Brain(c, x, y, 30); }},
			{"icon_stress_training", [](Canvas& c, int x, int y) { Bolt(c, x, y, kGold); }},
			{"icon_stress_test", [](Canvas& c, int x, int y) {
				 c.Disc(x, y - 8, 24, kWhite);
				 Bolt(c, x, y - 8, 0xFFE04848, 0.75);
			 }},
			{"icon_vision_training", [](Canvas& c, int x, int y) { Eye(c, x, y); }},
			{"icon_eyecharts", [](Canvas& c, int x, int y) {
				 Bars(c, x, y + 6, kGold);
				 Eye(c, x, y - 22);
			 }},
			{"icon_profile", [](Canvas& c, int x, int y) { Person(c, x, y, 0xFF40A0E0); }},
			{"icon_coach", [](Canvas& c, int x, int y) {
				 Person(c, x, y, 0xFFE08030);
				 c.Round(x - 14, y - 30, 28, 8, 3, 0xFFE04848);
			 }},
			{"icon_language", [](Canvas& c, int x, int y) {
				 c.Round(x - 34, y - 24, 68, 40, 12, kWhite);
				 c.Poly({{x - 14.0, y + 14.0}, {x - 22.0, y + 28.0}, {x - 2.0, y + 14.0}}, kWhite);
				 c.Text(x, y - 4, 2, "ABC", kInk);
			 }},
			{"icon_help", [](Canvas& c, int x, int y) {
				 c.Disc(x, y, 28, kWhite);
				 c.Text(x, y, 5, "?", 0xFF2C6FD0);
			 }},
			{"icon_twitter", [](Canvas& c, int x, int y) {
				 // A megaphone: the news of the game.
				 c.Poly({{x - 24.0, y - 8.0}, {x + 18.0, y - 26.0}, {x + 18.0, y + 26.0}, {x - 24.0, y + 8.0}}, kWhite);
				 c.Rect(x - 32, y - 8, 10, 16, kWhite);
				 c.Line(x + 24, y - 14, x + 32, y - 20, 4, kGold);
				 c.Line(x + 24, y + 14, x + 32, y + 20, 4, kGold);
			 }},
			{"icon_about", [](Canvas& c, int x, int y) {
				 c.Disc(x, y, 28, kWhite);
				 c.Text(x, y, 5, "I", 0xFF2C6FD0);
			 }},
			{"icon_brain_charts", [](Canvas& c, int x, int y) {
				 Bars(c, x, y + 6, kPink);
				 Brain(c, x, y - 20, 12);
			 }},
			{"icon_stress_charts", [](Canvas& c, int x, int y) {
				 Bars(c, x, y + 6, kGold);
				 c.Line(x - 30, y - 20, x + 30, y - 30, 3, kGold);
			 }},
			{"icon_more_statistic", [](Canvas& c, int x, int y) {
				 c.Disc(x, y, 28, kWhite);
				 c.Poly({{x + 0.0, y + 0.0}, {x + 0.0, y - 28.0}, {x + 28.0, y - 6.0}, {x + 20.0, y + 18.0}}, kGold);
			 }},
			{"icon_buy", [](Canvas& c, int x, int y) {
				 c.Round(x - 26, y - 12, 52, 40, 6, kWhite);
				 c.Disc(x, y - 14, 14, kWhite);
				 c.Disc(x, y - 14, 9, 0x00000000);
				 c.Disc(x, y + 8, 9, kGold);
			 }},
		};
		return icons;
	}

	bool WriteCardIcons(Writer& out)
	{
		for (const Named& icon : CardIcons())
			if (!out.Png(std::string("menu/") + icon.name + ".png", Icon(icon.draw)))
				return false;
		return true;
	}

	// ------------------------------------------------------------ navigator

	//! Frames 0 left arrow, 1 right arrow, 2 the counter's plate; animations 0 and 1 nudge
	//! the arrows outwards (frames 16, 32 and 17, 33). The frames hang from their node's
	//! point, where the node's picking box lies, and the plate holds the counter drawn
	//! under its node.
	bool WriteArrows(Writer& out)
	{
		const auto arrow = [](bool right, int nudge) {
			return Frame{44, 44, 22, 0, [right, nudge](Canvas& c, Colour s) {
				const double d = right ? nudge : -nudge;
				c.Disc(22 + d, 22, 20, Mix(s, 0xFF000000, 40));
				c.Disc(22 + d, 22, 17, s);
				if (right)
					c.Poly({{15 + d, 10.0}, {31 + d, 22.0}, {15 + d, 34.0}}, kWhite);
				else
					c.Poly({{29 + d, 10.0}, {13 + d, 22.0}, {29 + d, 34.0}}, kWhite);
			}};
		};
		std::vector<Frame> f(34, Centred(4, 4, [](Canvas&, Colour) {}));
		f[0] = arrow(false, 0);
		f[1] = arrow(true, 0);
		// The plate holds the brain charts' longest name in the thin face at 1.7
		// ("CAPACITÉ MENTALE") and stays clear of the arrows, 98 from its middle (88 over
		// the wide cards) at their nearest. Its face dark enough that the narrow font's strokes,
		// under two pixels wide, still stand out on it: 19 to 1 under white (at 12 to 1, I's
		// stem read at 3.5 to 1). It ends 34 under its point: on the help page the minigame's
		// name stands under it, and a taller plate hid the accents over the name's capitals
		// ("DOMINÓ" read "DOMINO"). It starts 4 over its point: the names' accents, over
		// capitals centred on the plate, stood on its top outline when it started there
		// ("CAPACITÀ", "LÓGICA").
		f[2] = Frame{144, 38, 72, 4, [](Canvas& c, Colour s) {
			c.Round(0, 0, 144, 38, 16, Mix(s, 0xFF000000, 45));
			c.Round(2, 2, 140, 34, 14, UnderWhiteText(Mix(s, 0xFF000000, 15), 19.0));
		}};
		f[16] = arrow(false, 1);
		f[17] = arrow(true, 1);
		f[32] = arrow(false, 2);
		f[33] = arrow(true, 2);
		std::vector<std::pair<std::string, Colour>> images;
		for (int s = 0; s < 6; ++s)
			images.push_back({std::string("menu/ui_arrow_") + kStyleName[s] + ".png", kStyle[s]});
		images.push_back({"menu/ui_arrow.png", kStyle[0]});
		return out.Sheet("menu/ui_arrow.bsprite", f, images);
	}

	// ------------------------------------------------------------ help, about, charts

	//! A framed panel with a lighter band at the top.
	SpriteImage Panel(int w, int h, Colour colour, int band)
	{
		SpriteImage img(w, h);
		Canvas c{img, 0, 0, w, h};
		c.Round(0, 0, w, h, 16, Mix(colour, 0xFF000000, 50));
		c.Round(4, 4, w - 8, h - 8, 13, colour);
		if (band > 0)
			c.Round(10, 8, w - 20, band, 10, Mix(colour, kWhite, 20));
		return img;
	}

	//! The colour of the minigame with index i of the built-in table, as its icon has it.
	Colour GameColour(int i)
	{
		return 0xFF000000 | Colour((40 + i * 53) % 200 + 40) << 16 | Colour((90 + i * 97) % 200 + 40) << 8
				| Colour((150 + i * 31) % 200 + 40);
	}

	std::string Lower(const std::string& name)
	{
		std::string lower;
		for (char ch : name)
			lower += char(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
		return lower;
	}

	bool WriteHelp(Writer& out)
	{
		// The sheet's heading and description stand on the frame in white in most languages
		// and in black in Japanese: a mid blue-grey under both, which either reads on at
		// better than 4.5 to 1, with no lighter band under the heading.
		if (!out.Png("menu/help_bg.png", Panel(440, 230, 0xFF6076A0, 0)))
			return false;
		for (int i = 0; i < MINIGAME_BUILTIN_COUNT; ++i)
		{
			const std::string name = k_MiniGameInfo[i].name;
			const Colour colour = GameColour(i);
			SpriteImage img(200, 92);
			Canvas c{img, 0, 0, 200, 92};
			c.Round(0, 0, 200, 92, 10, kWhite);
			c.Round(3, 3, 194, 86, 8, Mix(colour, 0xFF000000, 30));
			// A little scene of shapes in the game's colour, with no writing: one picture
			// serves every language, and the sheet's heading names the game in the player's.
			for (int k = 0; k < 5; ++k)
			{
				const int x = 22 + k * 38, y = 36 + (k * 17 + i * 7) % 20;
				if ((k + i) % 3 == 0)
					c.Disc(x, y, 12, Mix(colour, kWhite, 20 + k * 10));
				else if ((k + i) % 3 == 1)
					c.Round(x - 12, y - 12, 24, 24, 4, Mix(colour, kWhite, 20 + k * 10));
				else
					c.Poly({{x - 13.0, y + 11.0}, {x + 0.0, y - 13.0}, {x + 13.0, y + 11.0}}, Mix(colour, kWhite, 20 + k * 10));
			}
			if (!out.Png("minigames/" + Lower(name) + "/help.png", img))
				return false;
		}
		return true;
	}

	//! ts_brainchart: 0 the about page's frame, 1 the separator before a heading.
	bool WriteAboutFrame(Writer& out)
	{
		std::vector<Frame> f;
		f.push_back(Centred(300, 180, [](Canvas& c, Colour) {
			c.Round(0, 0, 300, 180, 14, 0xFF101830);
			c.Round(3, 3, 294, 174, 12, 0xFF203466);
			c.Round(8, 36, 284, 136, 8, 0xFF18284E);
		}));
		f.push_back(Centred(160, 6, [](Canvas& c, Colour) {
			c.Round(0, 0, 160, 6, 3, 0xFF8098D0);
			c.Rect(70, 0, 20, 6, kGold);
		}));
		return out.Sheet("menu/ts_brainchart.bsprite", f, {{"menu/ts_brainchart.png", 0}});
	}

	//! The panel behind the information page's message (frame 19, painted from its
	//! top-left corner); the profile editor's frames are the placeholder's.
	bool WriteProfilesPanel(Writer& out)
	{
		std::vector<Frame> f(48, Centred(32, 32, [](Canvas& c, Colour) { c.Rect(0, 0, 32, 32, kGrey); }));
		f[19] = Frame{300, 70, 0, 0, [](Canvas& c, Colour) {
			c.Round(0, 0, 300, 70, 14, 0xFF101830);
			c.Round(3, 3, 294, 64, 12, 0xFF8A3030);
		}};
		return out.Sheet("menu/profiles.bsprite", f, {{"menu/profiles.png", 0}});
	}

	bool WriteChartPictures(Writer& out)
	{
		for (const char* name : {"menu/stresscharts.png", "menu/eyecharts.png"})
		{
			SpriteImage img = Panel(300, 180, 0xFF203466, 0);
			Canvas c{img, 0, 0, 300, 180};
			for (int k = 0; k < 5; ++k)
				c.Rect(24, 30 + k * 30, 252, 1, 0xFF5070A8);
			c.Rect(24, 30, 2, 121, kWhite);
			if (!out.Png(name, img))
				return false;
		}
		return true;
	}

	// ------------------------------------------------------------ poster

	bool WriteSplash(Writer& out)
	{
		SpriteImage img(480, 320);
		Canvas c{img, 0, 0, 480, 320};
		for (int y = 0; y < 320; ++y)
			c.Rect(0, y, 480, 1, Mix(kNight, kSky, y * 100 / 320));
		for (int k = 0; k < 40; ++k)
			c.Disc((k * 97) % 480, (k * 53) % 200, k % 3 == 0 ? 2 : 1, Mix(kWhite, kSky, (k * 13) % 50));
		c.Round(-40, 260, 560, 120, 60, 0xFF1E5A3A);
		c.Round(300, 244, 240, 100, 50, 0xFF26704A);
		return out.Png("2d/splash.png", img);
	}

	bool WriteCoach(Writer& out)
	{
		SpriteImage img(100, 150);
		Canvas c{img, 0, 0, 100, 150};
		c.Round(18, 58, 64, 92, 22, 0xFFE08030);
		c.Rect(44, 62, 12, 50, kWhite);
		c.Disc(50, 34, 24, 0xFFF2C8A0);
		c.Round(24, 6, 52, 18, 8, 0xFF603820);
		c.Disc(41, 34, 3, kInk);
		c.Disc(59, 34, 3, kInk);
		c.Line(42, 46, 58, 46, 3, 0xFFB05040);
		return out.Png("2d/coach.png", img);
	}

	//! The capitals of a line: a to z and the Latin-1 small letters (the title is set in
	//! capitals; kana and kanji have no case).
	std::wstring Capitals(std::wstring s)
	{
		for (wchar_t& c : s)
			if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
				c = wchar_t(c - 0x20);
		return s;
	}

	//! Each language's title: the name over the game's kind in that language's own words
	//! (game text 5, as the menus name it), at twice the pixel font's size so that accents
	//! and kanji strokes keep apart.
	bool WriteTitles(Writer& out, std::string& error)
	{
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const std::wstring* kind = DemoText(0, lang, 5);
			if (!kind)
			{
				error = std::string("the title picture needs game text 5 in ") + PoLanguage(lang);
				return false;
			}
			const std::wstring words = Capitals(*kind);
			const Frame dark{200, 64, 0, 0, [words](Canvas& c, Colour) {
								 c.Round(0, 0, 200, 64, 16, 0xC0101830);
								 c.Text(102, 24, 5, "CORTEX", 0xFF101830);
								 c.Text(100, 22, 5, "CORTEX", kGold);
								 // The accents in the four rows between the name's foot and
								 // the capitals, a blank row under the name.
								 c.Text(100, 52, 2, words, kWhite, 4);
							 }};
			const Frame light{200, 64, 0, 0, [](Canvas& c, Colour) { c.Text(100, 22, 5, "CORTEX", 0x60FFFFFF); }};
			const std::string code(LangMgr::k_LangCodes + lang * 2, 2);
			if (!out.Sheet("2d/title_" + code + ".bsprite", {dark, light}, {{"2d/title_" + code + ".png", 0}}))
				return false;
		}
		return true;
	}

	bool WriteTouchPrompt(Writer& out)
	{
		static const char* const kWords[LangMgr::k_LangNum] = {"TOUCH THE SCREEN", "TOUCHEZ L'\u00C9CRAN", "TOCA LA PANTALLA",
			"BILDSCHIRM BER\u00DCHREN", "TOCCA LO SCHERMO", "画面をタッチしてください"};
		std::vector<Frame> f;
		for (const char* words : kWords)
		{
			const std::string text = words;
			const int w = TextWidth(text, 2) + 24;
			f.push_back(Centred(w, 24, [text, w](Canvas& c, Colour) {
				c.Round(0, 0, w, 24, 12, 0xA0101830);
				c.Text(w / 2, 12, 2, text, kWhite);
			}));
		}
		return out.Sheet("2d/touch_screen.bsprite", f, {{"2d/touch_screen.png", 0}});
	}

	//! The thinking head beside the coach: a brain that bobs over three frames.
	bool WriteHead(Writer& out)
	{
		const auto head = [](int lift) {
			return Centred(48, 48, [lift](Canvas& c, Colour) {
				c.Round(4, 8 - lift, 40, 30, 12, kWhite);
				Brain(c, 24, 22 - lift, 14);
				c.Disc(10, 44 - lift / 2, 4, kWhite);
			});
		};
		std::vector<Frame> f(33, Centred(4, 4, [](Canvas&, Colour) {}));
		f[0] = head(0);
		f[16] = head(2);
		f[32] = head(4);
		return out.Sheet("2d/head_icon.bsprite", f, {{"2d/head_icon.png", 0}});
	}

	// ------------------------------------------------------------ exercise complete

	//! Frames 0 to 5 the banner in each language, 6 the band behind it (hanging from 4 px
	//! below the point it is painted at: the daily tests' chart paints it at y -10 and 2.5
	//! times its height, so its top edge stands on the screen's).
	bool WriteExerciseComplete(Writer& out)
	{
		static const wchar_t* const kWords[LangMgr::k_LangNum] = {L"EXERCISE COMPLETE", L"EXERCICE TERMIN\u00C9",
			L"EJERCICIO COMPLETO", L"\u00DCBUNG BEENDET", L"ESERCIZIO FINITO",
			L"トレーニング完了"};
		std::vector<Frame> f;
		for (const wchar_t* words : kWords)
		{
			const std::wstring text = words;
			f.push_back(Centred(256, 56, [text](Canvas& c, Colour s) {
				c.Round(0, 0, 256, 56, 18, Mix(s, 0xFF000000, 50));
				c.Round(3, 3, 250, 50, 16, kWhite);
				c.Text(128, 28, 2, text, UnderWhiteText(s));
			}));
		}
		// The training page paints the band 3.5 times its height from where it stops, 110 px
		// above the screen's middle, where the banner lands: the band reaches down past the
		// banner.
		f.push_back(Frame{80, 50, 40, -4, [](Canvas& c, Colour s) {
			c.Rect(0, 0, 80, 50, Mix(s, 0xFF000000, 25));
			c.Rect(0, 3, 80, 44, s);
			c.Rect(0, 6, 80, 6, Mix(s, kWhite, 30));
		}});
		std::vector<std::pair<std::string, Colour>> images;
		for (int s = 0; s < 5; ++s)
			images.push_back({std::string("2d/exercise_complete_") + kStyleName[s] + ".png", kStyle[s]});
		images.push_back({"2d/exercise_complete.png", kStyle[0]});
		return out.Sheet("2d/exercise_complete.bsprite", f, images);
	}
}

//! dataDir stands for the game's "data/" folder.
bool WriteDemoMainMenus(const fs::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteCardIcons(out) && WriteArrows(out) && WriteHelp(out) && WriteAboutFrame(out) && WriteProfilesPanel(out)
		&& WriteChartPictures(out)
		&& WriteSplash(out) && WriteCoach(out) && WriteTitles(out, error) && WriteTouchPrompt(out) && WriteHead(out)
		&& WriteExerciseComplete(out);
}
