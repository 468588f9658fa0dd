// The demo data's answer marks and tutorial hand: the tick and cross every game mode
// shows after an answer, and the pointing hand that plays the tutorials, with the
// pulsing hand sign at the tutorial's title bar.
#include "MenuArt.h"

using namespace menuart;

namespace
{
	const Colour kRight = 0xFF2FB04A, kWrong = 0xFFD8342C, kRim = 0xFF182028;

	//! A tick or a cross on a round badge, big enough to read at a glance.
	Frame Mark(bool right)
	{
		return Centred(96, 96, [right](Canvas& c, Colour) {
			c.Disc(48, 48, 46, kRim);
			c.Disc(48, 48, 42, kWhite);
			c.Disc(48, 48, 37, right ? kRight : kWrong);
			if (right)
			{
				c.Line(26, 50, 42, 66, 12, kWhite);
				c.Line(38, 66, 71, 31, 12, kWhite);
			}
			else
			{
				c.Line(31, 31, 65, 65, 12, kWhite);
				c.Line(65, 31, 31, 65, 12, kWhite);
			}
		});
	}

	//! A pointing hand, the fingertip at (x + 12, y): white with a dark rim. A pressed
	//! hand is drawn a little smaller, as if pushed into the glass.
	void Hand(Canvas& c, int x, int y, bool pressed)
	{
		const int s = pressed ? 1 : 0;
		for (int pass = 0; pass < 2; ++pass)
		{
			const int g = pass == 0 ? 2 : 0;
			const Colour ink = pass == 0 ? kRim : kWhite;
			c.Round(x + 8 - g + s, y - g + s, 9 + 2 * g, 24 + 2 * g, 4.5 + g, ink);           // the finger
			c.Round(x + 2 - g + s, y + 17 - g + s, 26 + 2 * g - 2 * s, 22 + 2 * g - 2 * s, 7 + g, ink);  // the fist
			c.Round(x - g + s, y + 20 - g, 8 + 2 * g, 12 + 2 * g, 4 + g, ink);                 // the thumb
		}
		// The knuckles of the folded fingers.
		for (int k = 0; k < 2; ++k)
			c.Rect(x + 17 + 5 * k, y + 19 + s, 1, 7, kGrey);
	}

	Frame HandFrame(bool pressed)
	{
		return Frame{34, 44, 14, 2, [pressed](Canvas& c, Colour) { Hand(c, 2, 2, pressed); }};
	}

	//! 2d/touch: frames 0, 16 and 32 the idle hand (animation 0), 1, 17, 33 a tap
	//! (animation 1), 2, 18, 34 a press and release (animation 2); frame 5 the small
	//! pulsing hand sign at the title bar's left end, painted from its top-left corner.
	bool WriteTouch(Writer& out)
	{
		std::vector<Frame> f;
		for (int i = 0; i < 48; ++i)
			f.push_back(HandFrame(i == 17 || i == 18 || i == 34));
		f[5] = Frame{22, 22, 0, 0, [](Canvas& c, Colour) {
			c.Disc(11, 11, 10, 0xA0101830);
			c.Round(9, 4, 4, 9, 2, kWhite);
			c.Round(6, 10, 11, 8, 3, kWhite);
		}};
		return out.Sheet("2d/touch.bsprite", f, {{"2d/touch.png", 0}});
	}

	//! 2d/common: frame 0 the right mark, 1 the right mark above a speed badge, 2 the
	//! wrong mark.
	bool WriteCommon(Writer& out)
	{
		return out.Sheet("2d/common.bsprite", {Mark(true), Mark(true), Mark(false)}, {{"2d/common.png", 0}});
	}
}

bool WriteDemoMarks(const fs::path& dataDir, int& files, std::string& error)
{
	Writer out(dataDir, files, error);
	return WriteTouch(out) && WriteCommon(out);
}
