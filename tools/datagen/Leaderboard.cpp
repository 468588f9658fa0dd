// The leaderboard's art: the rank list sheet (tabs, icon slot, page, header and rows), the
// menu's five buttons, the message box, 83 flags, the name pad, the wait spinner and the
// placeholder photo.
#include "Leaderboard.h"

#include "MenuArt.h"

#include <cmath>
#include <map>

using namespace menuart;

namespace
{
	const char* const kCountries[83] = {"US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA", "CL", "CO", "HR",
		"CZ", "DK", "DO", "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN", "HK", "HU", "IN", "ID", "IE",
		"IT", "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX", "MD",
		"ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS", "SN", "SG", "ZA",
		"ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE"};

	// A dark panel under white rows, so the white tab and icon labels read on it.
	const Colour kPanel = 0xFF3C4E66, kRow = 0xFFFFFFFF, kOwnRow = 0xFFFFE08A, kHeader = 0xFF7FB0E8;

	Frame TopLeft(int w, int h, std::function<void(Canvas&, Colour)> draw)
	{
		return Frame{w, h, 0, 0, std::move(draw)};
	}

	Frame Empty()
	{
		return Centred(4, 4, [](Canvas&, Colour) {});
	}

	Frame Panel(int w, int h, Colour fill)
	{
		return TopLeft(w, h, [=](Canvas& c, Colour) {
			c.Round(0, 0, w, h, 6, Mix(fill, 0xFF000000, 40));
			c.Round(1, 1, w - 2, h - 2, 5, fill);
		});
	}

	//! A tab: tabs stand 26 pixels less apart than their frame is wide (17 at the sheet's
	//! scale), each over the next one's left: the tab is drawn in one pitch of the frame
	//! only, so that no tab covers its neighbour's label. The table writes the label 8
	//! pixels right of the pitch's middle (5 at the sheet's scale): the body stands as far
	//! right, so that the label keeps the same margin from either border.
	Frame Tab(Colour fill)
	{
		const int w = 77, h = 24, body = w - 17, shift = 5;
		return TopLeft(w, h, [=](Canvas& c, Colour) {
			c.Round(shift, 0, body, h + 6, 6, Mix(fill, 0xFF000000, 40));
			c.Round(shift + 1, 1, body - 2, h + 4, 5, fill);
		});
	}

	//! leaderboard: 2 current tab, 3 tab, 4 icon slot, 5 page, 6 header, 7 own row, 9 row
	//! (painted at 1.5).
	bool WriteRankSheet(Writer& out)
	{
		std::vector<Frame> f(10, Empty());
		f[2] = Tab(Mix(kPanel, kWhite, 25));
		f[3] = Tab(Mix(kPanel, 0xFF000000, 25));
		// The icon slots stand 200 apart (133 at the sheet's scale): wide, so that the
		// minigames' names under their icons stay inside.
		f[4] = Panel(120, 84, Mix(kPanel, kWhite, 12));
		f[5] = Panel(420, 250, kPanel);
		f[6] = Panel(400, 30, kHeader);
		f[7] = Panel(400, 30, kOwnRow);
		f[9] = Panel(400, 30, kRow);
		return out.Sheet("menu/leaderboard.bsprite", f, {{"menu/leaderboard.png", 0}});
	}

	//! leaderboard_button: five wide buttons, each in its own colour.
	bool WriteMenuButtons(Writer& out)
	{
		std::vector<Frame> f;
		// The fifth in the autumn colour; each darkened for the white label on it.
		for (int i : {0, 1, 2, 3, 5})
			f.push_back(Panel(285, 50, UnderWhiteText(kStyle[i])));
		return out.Sheet("menu/leaderboard_button.bsprite", f, {{"menu/leaderboard_button.png", 0}});
	}

	//! msgbox: 0 the box, 1 a button; both painted from their centre.
	bool WriteMessageBox(Writer& out)
	{
		std::vector<Frame> f;
		// Tall enough that the message, which starts 120 above the box's centre (67 at the
		// sheet's scale), keeps a margin below the top edge.
		f.push_back(Centred(260, 170, [](Canvas& c, Colour) {
			c.Round(0, 0, 260, 170, 12, 0xFF202830);
			c.Round(3, 3, 254, 164, 10, 0xFF3A4A60);
		}));
		f.push_back(Centred(80, 28, [](Canvas& c, Colour) {
			const Colour face = UnderWhiteText(0xFF3C82D8);
			c.Round(0, 0, 80, 28, 8, Mix(face, 0xFF000000, 40));
			c.Round(2, 2, 76, 24, 7, face);
		}));
		return out.Sheet("menu/msgbox.bsprite", f, {{"menu/msgbox.png", 0}});
	}

	//! flag: frame 1 + i the flag of country i (frame 0 unused): three bands and the code.
	bool WriteFlags(Writer& out)
	{
		std::vector<Frame> f{Empty()};
		for (int i = 0; i < 83; ++i)
		{
			const std::string code = kCountries[i];
			const Colour a = 0xFF000000 | Colour((i * 67) % 200 + 40) << 16 | Colour((i * 29 + 80) % 200 + 40) << 8
				| Colour((i * 113 + 20) % 200 + 40);
			// Painted at 0.6: the code's letters three times the font's size on a white band
			// 25 texels tall, so that they stand eight pixels tall. At twice the size they
			// stood five, with strokes under a pixel: "GB" read "GD" and "MX" "NX".
			f.push_back(TopLeft(60, 40, [=](Canvas& c, Colour) {
				c.Rect(0, 0, 60, 40, 0xFF202020);
				c.Rect(1, 1, 58, 7, a);
				c.Rect(1, 8, 58, 25, kWhite);
				c.Rect(1, 33, 58, 6, Mix(a, 0xFF000000, 40));
				c.Text(30, 20, 3, code, 0xFF000000);
			}));
		}
		return out.Sheet("menu/flag.bsprite", f, {{"menu/flag.png", 0}});
	}

	//! circular_small: animation 0 (frames 0, 16, 32) a ring of dots turning.
	bool WriteSpinner(Writer& out)
	{
		std::vector<Frame> f;
		for (int i = 0; i < 48; ++i)
		{
			const int step = i / 16;
			f.push_back(Centred(40, 40, [step](Canvas& c, Colour) {
				for (int d = 0; d < 8; ++d)
				{
					const double a = (d + step * 3) * 3.14159265 / 4;
					c.Disc(20 + 14 * std::cos(a), 20 + 14 * std::sin(a), d == 0 ? 5 : 3, d == 0 ? kWhite : kGrey);
				}
			}));
		}
		return out.Sheet("2d/circular_small.bsprite", f, {{"2d/circular_small.png", 0}});
	}

	//! The photo of a player without one: a grey head and shoulders.
	bool WritePlaceholderPhoto(Writer& out)
	{
		SpriteImage img(36, 36);
		Canvas c{img, 0, 0, 36, 36};
		c.Round(0, 0, 36, 36, 4, 0xFFD0D4D8);
		c.Disc(18, 13, 7, 0xFF8890A0);
		c.Round(6, 22, 24, 16, 8, 0xFF8890A0);
		return out.Png("menu/avatar_unknow.png", img);
	}

}

bool WriteDemoLeaderboard(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteRankSheet(out) && WriteMenuButtons(out) && WriteMessageBox(out) && WriteFlags(out)
		&& WriteSpinner(out) && WritePlaceholderPhoto(out);
}

