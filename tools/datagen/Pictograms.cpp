// Each minigame's pictogram, drawn in design units on a tile 92 x 68 around the origin
// (the picture inside stays within 76 x 52), so that one drawing serves the small card
// and the large progress picture.
#include "Pictograms.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace menuart
{
	namespace
	{
		// Colours are written as 0xAARRGGBB. Each one here has its top byte at FF, so even kBlack
		// is not zero, and Window can take a plain 0 to mean "no passenger".
		const Colour kRed = 0xFFE03C3C, kBlue = 0xFF2F6FD8, kGreen = 0xFF2FA043, kYellow = 0xFFF2C224,
					 kOrange = 0xFFF08424, kPink = 0xFFE8609C, kBrown = 0xFF8A5A30, kSkin = 0xFFF2C8A0,
					 kDark = 0xFF303840, kLeaf = 0xFF4FB848, kGreyBlock = 0xFFA8B0B8, kBlack = 0xFF000000;
		const double kPi = 3.14159265358979;

		//! Drawing in design units: x and y from the tile's centre, sizes times the scale.
		struct Pen
		{
			// The canvas is held by reference, so a Pen must not outlive it.
			Canvas& c;
			double cx, cy, s;

			double X(double x) const { return cx + x * s; }
			double Y(double y) const { return cy + y * s; }
			void Box(double x, double y, double w, double h, double r, Colour col)
			{
				// Position and size are rounded separately, halves away from zero, while the
				// corner radius stays unrounded. With the centre at 0 and scale 1, a box at -3.5
				// that is 7.5 wide starts at pixel -4 and is 8 wide. Neighbouring boxes can
				// therefore end up a pixel nearer or farther apart than their design units say.
				c.Round(int(std::lround(X(x))), int(std::lround(Y(y))), int(std::lround(w * s)), int(std::lround(h * s)), r * s, col);
			}
			void Disc(double x, double y, double r, Colour col) { c.Disc(X(x), Y(y), r * s, col); }
			void Poly(std::vector<std::pair<double, double>> p, Colour col)
			{
				// The points came by value, so they can be turned into canvas positions in place
				// without changing the caller's list.
				for (auto& v : p)
					v = {X(v.first), Y(v.second)};
				c.Poly(p, col);
			}
			void Line(double x0, double y0, double x1, double y1, double w, Colour col) { c.Line(X(x0), Y(y0), X(x1), Y(y1), w * s, col); }
			// Callers pass the middle of the place where the text belongs. The tiny amount taken
			// off before rounding up absorbs floating-point noise: 2 at scale 1.5 gives 3, and a
			// product a hair above 3 still gives 3 instead of 4.
			void Text(double x, double y, int scale, const std::string& t, Colour col)
			{
				// Rounded up, so that the large picture's small digits grow with it.
				c.Text(int(std::lround(X(x))), int(std::lround(Y(y))), int(std::ceil(scale * s - 1e-9)), t, col);
			}
			//! An arc of a circle from angle a0 to a1 (radians, y down), as short strokes.
			void Arc(double x, double y, double r, double a0, double a1, double w, Colour col)
			{
				// Both ends of a stroke are worked out from i, not by adding up steps, so no error
				// builds up and the last stroke ends at a1.
				const int n = 16;
				for (int i = 0; i < n; ++i)
				{
					const double t0 = a0 + (a1 - a0) * i / n, t1 = a0 + (a1 - a0) * (i + 1) / n;
					Line(x + r * std::cos(t0), y + r * std::sin(t0), x + r * std::cos(t1), y + r * std::sin(t1), w, col);
					// A disc as wide as the stroke fills the notch on the outer side where two
					// strokes meet at an angle. It is drawn at the end of each stroke, so the
					// arc's very first point gets none.
					Disc(x + r * std::cos(t1), y + r * std::sin(t1), w / 2, col);
				}
			}
			void Arrow(double x0, double y0, double x1, double y1, double w, Colour col)
			{
				// The two points must differ, because the direction is found by dividing by their
				// distance.
				const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
				// The unit vector (ux, uy) points to the tip, and (-uy, ux) is square to it. For w
				// = 2.5, head is 5.5: the head's base lies 8.8 behind the tip and reaches 5.5 to
				// either side.
				const double ux = dx / len, uy = dy / len, head = w * 2.2;
				// The shaft stops 2.2 w before the tip, so that its blunt end does not show past
				// the point, yet it runs well into the head, whose base is 3.52 w back. An arrow
				// should be longer than that for its shaft to be seen.
				Line(x0, y0, x1 - ux * head, y1 - uy * head, w, col);
				Poly({{x1, y1}, {x1 - ux * head * 1.6 - uy * head, y1 - uy * head * 1.6 + ux * head},
						{x1 - ux * head * 1.6 + uy * head, y1 - uy * head * 1.6 - ux * head}},
					col);
			}
			//! A rectangle turned by angle (radians) about its bottom middle (x, y).
			void Tilted(double x, double y, double w, double h, double angle, Colour col)
			{
				// In the local frame u runs across and v along the height, with v = -h at the top.
				// The top middle lands at (x + h sin, y - h cos), so a positive angle leans to the
				// right.
				const double ca = std::cos(angle), sa = std::sin(angle);
				auto at = [&](double u, double v) { return std::make_pair(x + u * ca - v * sa, y + u * sa + v * ca); };
				Poly({at(-w / 2, 0), at(w / 2, 0), at(w / 2, -h), at(-w / 2, -h)}, col);
			}

			// ------------------------------------------------ shared figures

			void Star(double x, double y, double r, Colour col)
			{
				// Ten corners 36 degrees apart, outer and inner in turn. The first is at -90
				// degrees, which with y down is the top, so the star stands on two points.
				std::vector<std::pair<double, double>> p;
				for (int i = 0; i < 10; ++i)
				{
					const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
					p.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
				}
				Poly(p, col);
			}
			void Heart(double x, double y, double r, Colour col)
			{
				// The two discs reach 1.05 r to the sides and the triangle's upper corners 1.02 r,
				// so the outline runs on almost smoothly down to the tip at y + r.
				Disc(x - r * 0.5, y - r * 0.2, r * 0.55, col);
				Disc(x + r * 0.5, y - r * 0.2, r * 0.55, col);
				Poly({{x - r * 1.02, y}, {x + r * 1.02, y}, {x, y + r}}, col);
			}
			void Snowflake(double x, double y, double r, double w, Colour col)
			{
				// Three strokes through the centre, 60 degrees apart, make the six arms.
				for (int k = 0; k < 3; ++k)
				{
					const double a = kPi / 2 + k * kPi / 3, dx = r * std::cos(a), dy = r * std::sin(a);
					Line(x - dx, y - dy, x + dx, y + dy, w, col);
				}
			}
			void Ball(double x, double y, double r, Colour col, const std::string& digit = "")
			{
				// The darker disc is the rim. The inner one is shifted up and left by 0.08 r each
				// way, about 0.113 r in all, and 0.113 + 0.88 is still below 1. It thus stays
				// inside the rim, which looks thickest at the lower right.
				Disc(x, y, r, Mix(col, kBlack, 30));
				Disc(x - r * 0.08, y - r * 0.08, r * 0.88, col);
				Disc(x - r * 0.38, y - r * 0.38, r * 0.22, Mix(col, kWhite, 60));
				if (!digit.empty())
					Text(x, y, r >= 9 ? 2 : 1, digit, kWhite);
			}
			void Head(double x, double y, double r, Colour hair)
			{
				// The hair covers the face down to y - 0.15 r, and the eyes begin just below that,
				// so the hair must be drawn after the skin and never hides the eyes.
				Disc(x, y, r, kSkin);
				Box(x - r, y - r * 1.05, r * 2, r * 0.9, r * 0.45, hair);
				Disc(x - r * 0.38, y + r * 0.1, r * 0.14, kInk);
				Disc(x + r * 0.38, y + r * 0.1, r * 0.14, kInk);
				Box(x - r * 0.35, y + r * 0.45, r * 0.7, r * 0.16, r * 0.08, Mix(kSkin, kRed, 50));
			}
			void Frog(double x, double y, double r)
			{
				Disc(x, y, r, kGreen);
				for (int side = -1; side <= 1; side += 2)
				{
					// Each eye is three discs from the largest to the smallest, so the order of
					// these calls matters.
					Disc(x + side * r * 0.5, y - r * 0.75, r * 0.38, kGreen);
					Disc(x + side * r * 0.5, y - r * 0.78, r * 0.26, kWhite);
					Disc(x + side * r * 0.5, y - r * 0.78, r * 0.12, kInk);
				}
				Box(x - r * 0.5, y + r * 0.15, r, r * 0.14, r * 0.07, Mix(kGreen, kBlack, 45));
			}
			void Fly(double x, double y, double r)
			{
				// The wings come first, so that the body covers the place where they meet.
				Disc(x - r * 0.55, y - r * 0.7, r * 0.6, 0xFFDDEEFF);
				Disc(x + r * 0.55, y - r * 0.7, r * 0.6, 0xFFDDEEFF);
				Disc(x, y, r * 0.62, kInk);
			}
			void Bug(double x, double y, double r, Colour shell)
			{
				// The legs are whole strokes from side to side. The shell drawn later hides their
				// middles, leaving 0.35 r of the middle pair showing at each side.
				for (int k = -1; k <= 1; ++k)
					Line(x - r * 1.25, y + k * r * 0.55, x + r * 1.25, y + k * r * 0.55, r * 0.22, kInk);
				Disc(x, y - r * 0.95, r * 0.45, kInk);
				Disc(x, y, r * 0.9, shell);
				Line(x, y - r * 0.8, x, y + r * 0.85, r * 0.14, kInk);
				Disc(x - r * 0.4, y + r * 0.1, r * 0.18, kInk);
				Disc(x + r * 0.4, y - r * 0.2, r * 0.18, kInk);
			}
			void Rabbit(double x, double y, double r, Colour fur)
			{
				// The ears begin at y - 2 r and the head ends at y + r, so a rabbit takes up 3 r
				// in height, with two thirds of it above its centre. With r = 6 at y = -14 its
				// ears touch -26, the top edge of the picture area.
				Box(x - r * 0.6, y - r * 2.0, r * 0.45, r * 1.5, r * 0.22, fur);
				Box(x + r * 0.15, y - r * 2.0, r * 0.45, r * 1.5, r * 0.22, fur);
				Disc(x, y, r, fur);
				Disc(x - r * 0.38, y - r * 0.1, r * 0.14, kInk);
				Disc(x + r * 0.38, y - r * 0.1, r * 0.14, kInk);
				Disc(x, y + r * 0.3, r * 0.14, kPink);
			}
			void Ninja(double x, double y, double r, Colour suit)
			{
				Disc(x, y, r, suit);
				// The skin-coloured slit has its corners within the head's disc, so the suit still
				// frames it all round.
				Box(x - r * 0.85, y - r * 0.35, r * 1.7, r * 0.55, r * 0.2, kSkin);
				Disc(x - r * 0.35, y - r * 0.08, r * 0.14, kInk);
				Disc(x + r * 0.35, y - r * 0.08, r * 0.14, kInk);
				Line(x + r * 0.8, y - r * 0.4, x + r * 1.35, y - r * 0.75, r * 0.22, suit);
			}
			void Hole(double x, double y, double w)
			{
				// The corner radius is half the height, which makes the ends fully round.
				Box(x - w / 2, y - w * 0.22, w, w * 0.44, w * 0.22, kDark);
			}
			void Car(double x, double y, Colour col, bool up = true)
			{
				// The wheels go under the body and stick out 1.5 units at each side, so a car is
				// 12 wide and 16 high.
				for (int side = -1; side <= 1; side += 2)
					for (int end = -1; end <= 1; end += 2)
						Box(x + side * 4.5 - 1.5, y + end * 5 - 2, 3, 4, 1, kInk);
				Box(x - 4.5, y - 8, 9, 16, 3, col);
				// The body and wheels are the same at both ends; the place of the windscreen alone
				// tells which way the car faces.
				Box(x - 3, y + (up ? -4.5 : 1.5), 6, 3, 1, 0xFF9CC8F0);
			}
			void Road(double x, double y, double w, double h, int lanes)
			{
				// The dashes stand on the lanes - 1 inner borders, 4 long and 8 apart. For a road
				// from x = -24, 48 wide with 3 lanes, the borders are at -8 and 8 and the lane
				// middles at -16, 0 and 16. One lane gets no dashes.
				Box(x, y, w, h, 2, 0xFF6A7078);
				for (int k = 1; k < lanes; ++k)
					for (double d = y + 2; d < y + h - 3; d += 8)
						Box(x + w * k / lanes - 0.75, d, 1.5, 4, 0.5, kWhite);
			}
			void Bus(double x, double y, double w, double h, Colour body)
			{
				Box(x, y, w, h, 5, body);
				Box(x, y + h * 0.47, w, h * 0.06, 0, Mix(body, kBlack, 25));
				// The wheels are centred on the bottom edge, so they reach 0.17 h below the box
				// given; leave room for them.
				Disc(x + w * 0.22, y + h, h * 0.17, kInk);
				Disc(x + w * 0.78, y + h, h * 0.17, kInk);
			}
			//! A window of a bus, with a passenger's face when hair is given.
			void Window(double x, double y, double w, double h, Colour hair)
			{
				Box(x, y, w, h, 2, 0xFFBFE0F8);
				if (hair)
				{
					Disc(x + w / 2, y + h * 0.62, h * 0.34, kSkin);
					Box(x + w / 2 - h * 0.34, y + h * 0.2, h * 0.68, h * 0.3, h * 0.15, hair);
				}
			}
			//! A unit cube seen from above at a corner; (x, y) is the top face's back corner.
			void Cube(double x, double y, double a, Colour col)
			{
				// The factors 0.87 and 0.5 are close to the cosine and sine of 30 degrees. The top
				// face is a rhombus a high, and the whole cube is 2 a high and 1.74 a wide. The
				// lighter top and darker right face give the impression of depth.
				const double q = a * 0.87, h = a * 0.5;
				Poly({{x, y}, {x + q, y + h}, {x, y + a}, {x - q, y + h}}, Mix(col, kWhite, 35));
				Poly({{x - q, y + h}, {x, y + a}, {x, y + 2 * a}, {x - q, y + a + h}}, col);
				Poly({{x, y + a}, {x + q, y + h}, {x + q, y + a + h}, {x, y + 2 * a}}, Mix(col, kBlack, 30));
			}
			//! A block of cubes, n wide, deep and high, where has(i, j, k) says which stand.
			void Block(double x, double y, double a, int n, const std::function<bool(int, int, int)>& has, Colour col)
			{
				// Cubes are painted from back to front, with no other hidden-surface test. The sum
				// i + j is the distance from the back corner: for n = 3 it runs from 0 to 4, and
				// sum 1 draws (0,1) and then (1,0). Another order would let back cubes paint over
				// front ones.
				for (int sum = 0; sum <= 2 * (n - 1); ++sum)
					for (int i = 0; i < n; ++i)
					{
						const int j = sum - i;
						// On the outer diagonals some i have no partner: for n = 3 and sum 3, i =
						// 0 would need j = 3.
						if (j < 0 || j >= n)
							continue;
						// A column is built from the bottom up, since a cube hides the top face of
						// the one below it. Level k = 0 is the lowest.
						for (int k = 0; k < n; ++k)
							if (has(i, j, k))
								Cube(x + (i - j) * a * 0.87, y + (i + j) * a * 0.5 - k * a, a, col);
					}
			}
			void Dominoes(double x, double y, double h, double spread, int n)
			{
				// A row falling to the right: the white one touched leans on the next, the
				// last carries the target's arrow.
				const Colour cols[5] = {kWhite, kRed, kYellow, kGreen, kBlue};
				// There are five colours, so n must not be greater than 5.
				const double w = h * 0.3;
				// Drawn from right to left, so that the leaning one comes last and lies over its
				// neighbour.
				for (int k = n - 1; k >= 0; --k)
				{
					// The tilt moves the top middle sideways by spread - w, the gap between two
					// pieces. For h = 28 and spread 13, w is 8.4 and the gap 4.6, about 9.4
					// degrees. The upper bound of 1 keeps asin within its domain when the pieces
					// stand far apart.
					const double tilt = k == 0 ? std::asin(std::min(1.0, (spread - w) / h)) : 0.0;
					// The ink piece is larger than the coloured one by 1.5 at each side, which
					// leaves an outline. Both must use the same tilt.
					Tilted(x + k * spread, y, w + 2, h + 2, tilt, kInk);
					Tilted(x + k * spread, y - 1, w - 1, h - 0.5, tilt, cols[k]);
				}
				Arrow(x + (n - 1) * spread, y - h - 12, x + (n - 1) * spread, y - h - 3, 2.5, kOrange);
			}
			void Triangles(double x, double y, double r, double w, Colour col)
			{
				// A triangle cut by a middle line and a cross line: several triangles in one.
				const double ax = x, ay = y - r, bx = x - r * 1.05, by = y + r * 0.75, cxx = x + r * 1.05, cy2 = y + r * 0.75;
				// The five strokes hold six triangles: the whole, its two halves, the one above
				// the cross line, and the two parts that the middle line cuts that one into. The
				// variables by and cy2 are equal, so the base is level.
				Line(ax, ay, bx, by, w, col);
				Line(bx, by, cxx, cy2, w, col);
				Line(cxx, cy2, ax, ay, w, col);
				Line(ax, ay, x, by, w, col);
				Line((ax + bx) / 2, (ay + by) / 2, (ax + cxx) / 2, (ay + cy2) / 2, w, col);
			}
			void Bosk(double x, double y, double r)
			{
				Disc(x - r * 0.6, y, r * 0.7, Mix(kLeaf, kBlack, 20));
				Disc(x + r * 0.6, y, r * 0.7, Mix(kLeaf, kBlack, 20));
				Disc(x, y - r * 0.45, r * 0.8, kLeaf);
			}
			void Chips(double x, double y, int n, Colour col)
			{
				for (int k = 0; k < n; ++k)
				{
					// Each chip lies 5 units above the last and covers part of it. What stays
					// visible of a covered chip is 3 units of colour and 2 of dark edge, so the
					// stack can be counted.
					const double top = y - k * 5;
					Box(x - 11, top - 4, 22, 7, 3.5, Mix(col, kBlack, 35));
					Box(x - 11, top - 5, 22, 6, 3, col);
					Box(x - 2, top - 5, 4, 6, 0, kWhite);
				}
			}
			void Cells(double x, double y, const std::vector<std::string>& numbers, double w, Colour box, Colour ink)
			{
				for (size_t k = 0; k < numbers.size(); ++k)
				{
					// The boxes are w wide with gaps of 2. Four boxes of 17 take 4 * 17 + 3 * 2 =
					// 74 units, so a row from -37 ends at 37 and fits the picture's 76.
					const double left = x + k * (w + 2);
					Box(left, y, w, w, 3, box);
					Text(left + w / 2, y + w / 2, 2, numbers[k], ink);
				}
			}
		};

		typedef std::function<void(Pen&)> Draw;

		const std::map<std::string, Draw>& Pictures()
		{
			// Built at the first call and kept from then on. The drawings capture nothing and get
			// their pen as an argument, so one table serves any canvas, place and scale. The keys
			// are matched exactly, including case.
			static const std::map<std::string, Draw> pictures = {
				{"PushOver", [](Pen& p) {
					 // The board's top is at 18, the same y the dominoes stand on. Five of them 13
					 // apart run from -26 to 26.
					 p.Box(-38, 18, 76, 6, 2, kGreyBlock);
					 p.Dominoes(-26, 18, 28, 13, 5);
				 }},
				{"Cube", [](Pen& p) {
					 // Of 27 cubes, the top level loses the three with i + j >= 3 and the middle
					 // level its front corner, which leaves 23. The gaps are at the front, where
					 // they can be seen. The block spans y from -26 to 25.
					 p.Block(0, -9, 8.5, 3, [](int i, int j, int k) { return !(k == 2 && (i + j) >= 3) && !(k == 1 && i == 2 && j == 2); }, kBlue);
				 }},
				{"Square", [](Pen& p) {
					 for (int r = 0; r < 5; ++r)
						 for (int q = 0; q < 5; ++q)
						 {
							 const bool border = r == 0 || q == 0 || r == 4 || q == 4;
							 // The inner 3 x 3 cells are blue but for one red cell in the middle
							 // row, the row that the arrow at y = 0 points into.
							 const Colour cell = border ? kGreyBlock : (r == 2 && q == 3 ? kRed : kBlue);
							 p.Box(-25 + q * 10, -25 + r * 10, 9, 9, 2, cell);
						 }
					 p.Arrow(37, 0, 27, 0, 3, kOrange);
				 }},
				{"SnowGazer", [](Pen& p) {
					 for (int side = 0; side < 2; ++side)
					 {
						 const double left = side ? 3 : -37;
						 p.Box(left, -24, 34, 48, 4, kInk);
						 p.Box(left + 2, -22, 30, 44, 3, 0xFF9CC8F0);
						 p.Snowflake(left + 10, -10, 6, 2, kWhite);
						 // The two panes hold the same flakes in the same places; this one alone
						 // changes colour in the right pane.
						 p.Snowflake(left + 23, 2, 6, 2, side ? kBlue : kWhite);
						 p.Snowflake(left + 12, 13, 6, 2, kWhite);
					 }
				 }},
				{"Balance", [](Pen& p) {
					 // The beam's ends at -2 and -14 average -8, the tip of the stand, so it rests
					 // there. Its left end is the lower one, under the red ball. Both cords are 8
					 // long and the loads sit on the pans, so tilting the beam differently means
					 // moving cords, pans and loads too.
					 p.Poly({{0, -8}, {7, 24}, {-7, 24}}, kInk);
					 p.Line(-30, -2, 30, -14, 3, kInk);
					 p.Line(-30, -2, -30, 6, 1.5, kInk);
					 p.Line(30, -14, 30, -6, 1.5, kInk);
					 p.Box(-38, 6, 16, 3, 1.5, kInk);
					 p.Box(22, -6, 16, 3, 1.5, kInk);
					 p.Disc(-30, -1, 6, kRed);
					 p.Box(25, -17, 10, 11, 2, kBlue);
					 p.Box(-7, 22, 14, 4, 2, kInk);
				 }},
				{"SailorFrog", [](Pen& p) {
					 // The posts cover x from -28, -4 and 20, 8 wide each. The planks are drawn
					 // afterwards and overlap the posts at both ends, so no gap shows. The frog
					 // sits on the first post, whose middle is x = -24.
					 for (int k = 0; k < 3; ++k)
						 p.Box(-28 + k * 24, -16, 8, 42, 3, kBlue);
					 p.Box(-22, -4, 22, 4, 1, kBrown);
					 p.Box(2, 6, 22, 4, 1, kBrown);
					 p.Box(-22, 16, 22, 4, 1, kBrown);
					 p.Frog(-24, -17, 8);
				 }},
				{"MathLogic", [](Pen& p) {
					 // The row goes up by two, so 6 fits the gap. All three offered numbers are
					 // painted alike, so the colour does not give the answer away.
					 p.Cells(-37, -20, {"2", "4", "?", "8"}, 17, kWhite, kInk);
					 const char* const offered[3] = {"5", "6", "9"};
					 for (int k = 0; k < 3; ++k)
					 {
						 p.Box(-31 + k * 22, 4, 18, 18, 3, kGreen);
						 p.Text(-22 + k * 22, 13, 2, offered[k], kWhite);
					 }
				 }},
				{"NumberOrder", [](Pen& p) {
					 p.Box(-38, -26, 76, 52, 6, 0xFFDDE6EE);
					 // The lines come before the balls, which then cover the line ends at their
					 // centres.
					 p.Line(-22, 10, 0, -12, 2, kGrey);
					 p.Line(0, -12, 22, 8, 2, kGrey);
					 p.Ball(-22, 10, 11, kRed, "1");
					 p.Ball(0, -12, 11, kBlue, "2");
					 p.Ball(22, 8, 11, kGreen, "3");
				 }},
				{"NumberHunter", [](Pen& p) {
					 p.Box(-30, -26, 60, 15, 4, kWhite);
					 p.Text(0, -18, 2, "3+5", kInk);
					 p.Ball(-18, 12, 11, kOrange, "3");
					 p.Ball(18, 12, 11, kBlue, "5");
					 p.Ball(0, 4, 7, kGreen, "");
				 }},
				{"CubeCompare", [](Pen& p) {
					 // The left block has all 8 cubes; the right one keeps just the back cube of
					 // its upper level, so it has 5.
					 p.Block(-21, -18, 8, 2, [](int, int, int) { return true; }, kOrange);
					 p.Block(21, -18, 8, 2, [](int i, int j, int k) { return !(k == 1 && i + j >= 1); }, kOrange);
					 p.Text(0, 16, 2, "?", kInk);
				 }},
				{"TroutRoute", [](Pen& p) {
					 // The trout at the grid's edge, the route's cells counting up by two.
					 const char* const numbers[9] = {"4", "8", "7", "6", "3", "5", "", "1", "2"};
					 // Both tables are read row by row with index r * 3 + q and must be changed
					 // together. The numbered part of the route is 1, 3, 5, 7 at indexes 7, 4, 5
					 // and 2, each a neighbour of the one before.
					 const bool route[9] = {false, false, true, false, true, true, true, true, false};
					 for (int r = 0; r < 3; ++r)
						 for (int q = 0; q < 3; ++q)
						 {
							 p.Box(-26 + q * 18, -27 + r * 18, 16, 16, 3, route[r * 3 + q] ? 0xFFFFE89A : 0xFF9CC8F0);
							 p.Text(-18 + q * 18, -19 + r * 18, 1, numbers[r * 3 + q], kInk);
						 }
					 p.Poly({{-29, 9}, {-37, 3}, {-37, 15}}, kOrange);
					 p.Box(-31, 5, 22, 8, 4, kOrange);
					 p.Disc(-13, 8, 1.2, kInk);
				 }},
				{"Domino", [](Pen& p) {
					 for (int side = 0; side < 2; ++side)
					 {
						 const double left = side ? 14 : -36;
						 p.Box(left, -25, 22, 50, 4, kInk);
						 p.Box(left + 2, -23, 18, 46, 3, kWhite);
						 p.Box(left + 3, -1, 16, 2, 1, kInk);
						 const int pips = side ? 3 : 5;
						 // The first three spots form the diagonal of a three and all five
						 // together form a five, so one table serves both counts. The order of the
						 // entries matters.
						 const double spots[5][2] = {{-5, -5}, {5, 5}, {0, 0}, {5, -5}, {-5, 5}};
						 for (int k = 0; k < pips; ++k)
							 p.Disc(left + 11 + spots[k][0], -12 + spots[k][1], 2.2, kInk);
						 p.Disc(left + 11, 12, 2.2, kInk);
					 }
					 p.Poly({{-8, -8}, {8, 0}, {-8, 8}, {-8, 4}, {2, 0}, {-8, -4}}, kRed);
				 }},
				{"StressBus", [](Pen& p) {
					 p.Bus(-38, -24, 76, 44, kRed);
					 const Colour hair[8] = {kBrown, 0, kYellow, kBlack, 0, kOrange, kBrown, 0};
					 for (int k = 0; k < 8; ++k)
						 p.Window(-34 + (k % 4) * 18, k < 4 ? -20 : -1, 14, 14, hair[k]);
					 // The first window was already drawn with a passenger. The yellow frame and
					 // an empty window now cover it, so these lines must stay after the loop.
					 p.Box(-35, -21, 16, 16, 3, kYellow);
					 p.Window(-34, -20, 14, 14, 0);
					 p.Text(-27, -13, 1, "?", kInk);
				 }},
				{"Hohiha", [](Pen& p) {
					 const Colour hair[3] = {kBrown, kYellow, kBlack};
					 const char* const order[3] = {"2", "1", "3"};
					 for (int k = 0; k < 3; ++k)
					 {
						 p.Head(-24 + k * 24, 12, 10, hair[k]);
						 p.Box(-33 + k * 24, -26, 16, 14, 4, kWhite);
						 p.Poly({{-27 + k * 24, -13}, {-21 + k * 24, -13}, {-25 + k * 24, -8}}, kWhite);
						 p.Text(-25 + k * 24, -19, 1, order[k], kInk);
					 }
				 }},
				{"Racer", [](Pen& p) {
					 p.Road(-24, -26, 48, 52, 3);
					 p.Car(-16, 6, kRed);
					 p.Car(0, -12, kBlue);
					 p.Car(16, 14, kYellow);
					 p.Box(26, -26, 12, 16, 3, kWhite);
					 p.Text(32, -18, 1, "?", kInk);
				 }},
				{"BusJourney", [](Pen& p) {
					 p.Bus(-26, -27, 52, 26, kBlue);
					 for (int k = 0; k < 3; ++k)
						 p.Window(-23 + k * 17, -25, 12, 10, k == 1 ? kBrown : kYellow);
					 for (int k = 0; k < 3; ++k)
						 p.Line(-38, -20 + k * 6, -30, -20 + k * 6, 1.5, kInk);
					 const Colour hair[3] = {kBrown, kBlack, kYellow};
					 for (int k = 0; k < 3; ++k)
						 p.Head(-22 + k * 22, 17, 8, hair[k]);
					 // The highlight disc is larger than the head and paints over it, so the
					 // middle head is drawn once more on top, with the same hair colour.
					 p.Disc(0, 17, 10, kYellow);
					 p.Head(0, 17, 8, kBlack);
				 }},
				{"Traveling", [](Pen& p) {
					 for (int r = 0; r < 4; ++r)
						 for (int q = 0; q < 5; ++q)
							 p.Box(-35 + q * 14, -27 + r * 14, 13, 13, 2, 0xFFD8E0E8);
					 // The arrows run through the middles of the cells: two cells up, two to the
					 // right, two down and two to the right, ending beside the star.
					 p.Arrow(-28, 14, -28, -9, 2.5, kOrange);
					 p.Arrow(-28, -20, -4, -20, 2.5, kOrange);
					 p.Arrow(-1, -20, -1, 3, 2.5, kOrange);
					 p.Arrow(-1, 6, 23, 6, 2.5, kOrange);
					 p.Star(28, 6, 6, kRed);
				 }},
				{"HocusPocus", [](Pen& p) {
					 for (int k = 0; k < 3; ++k)
						 p.Box(-36 + k * 25, 14, 22, 8, 4, kDark);
					 p.Star(-25, 2, 8, kYellow);
					 p.Heart(25, 2, 7, kRed);
					 p.Text(0, 2, 2, "?", kInk);
					 // The magician's hat above.
					 p.Box(-13, -16, 26, 4, 2, kDark);
					 p.Box(-8, -28, 16, 13, 2, kDark);
					 p.Box(-8, -19, 16, 3, 0, kRed);
				 }},
				{"AnimalCounter", [](Pen& p) {
					 p.Rabbit(-26, 16, 8, kWhite);
					 p.Rabbit(-8, 6, 8, 0xFFC8A070);
					 p.Rabbit(10, 16, 8, kWhite);
					 p.Box(20, -26, 18, 20, 3, kInk);
					 // The number is the count of white rabbits, not of all three, so it has to
					 // change along with them.
					 p.Text(29, -16, 2, "2", kWhite);
				 }},
				{"MissingAnimal", [](Pen& p) {
					 p.Box(-38, -26, 76, 52, 6, 0xFF1E2A24);
					 p.Poly({{-32, 18}, {-26, -4}, {-20, 18}}, 0xFF2E4A34);
					 p.Poly({{16, 18}, {24, -10}, {32, 18}}, 0xFF2E4A34);
					 p.Disc(-2, 4, 18, 0xFFF8F0C0);
					 p.Rabbit(-2, 10, 7, 0xFFC8A070);
					 p.Text(28, -16, 2, "?", kWhite);
				 }},
				{"OpenSeason", [](Pen& p) {
					 p.Box(-38, 16, 76, 10, 4, Mix(kLeaf, kWhite, 30));
					 p.Bosk(-24, 12, 13);
					 p.Bosk(24, 12, 13);
					 // With y down, the angles from 1.1 to 1.9 pi lie above the centre. The leap
					 // starts and ends near y = -2.8 and peaks at -18, where the rabbit is.
					 p.Arc(0, 4, 22, kPi * 1.1, kPi * 1.9, 1.5, kInk);
					 p.Rabbit(0, -14, 6, 0xFFC8A070);
				 }},
				{"BallGazer", [](Pen& p) {
					 const Colour row[4] = {kRed, kYellow, kBlue, kGreen};
					 for (int k = 0; k < 4; ++k)
						 p.Ball(-27 + k * 18, -13, 8, row[k]);
					 p.Box(-38, 1, 76, 24, 6, kWhite);
					 for (int k = 0; k < 4; ++k)
					 {
						 // The grey disc is one unit larger than the coloured one, so it stays as
						 // a rim on the two balls already filled in and as the blank for the other
						 // two.
						 p.Disc(-27 + k * 18, 13, 8, kGreyBlock);
						 if (k < 2)
							 p.Disc(-27 + k * 18, 13, 7, row[k]);
						 else
							 p.Text(-27 + k * 18, 13, 1, "?", kWhite);
					 }
				 }},
				{"Ascending", [](Pen& p) {
					 // The cross of cubes: a different count of each colour around the centre.
					 p.Box(-4, -4, 8, 8, 1, kWhite);
					 p.Poly({{-3, 0}, {0, -3}, {0, 3}}, kBlue);
					 p.Poly({{3, 0}, {0, -3}, {0, 3}}, kOrange);
					 // Colour, length and direction share the index a. The four lengths differ, so
					 // no two colours tie. The longest arm reaches x = -3.5 - 4 * 8.5 = -37.5, so
					 // a fifth cube would leave the picture area.
					 const Colour arms[4] = {kBlue, kOrange, kGreen, kPink};
					 const int length[4] = {4, 3, 2, 1};
					 const int dir[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
					 for (int a = 0; a < 4; ++a)
						 for (int k = 1; k <= length[a]; ++k)
							 p.Box(-3.5 + dir[a][0] * k * 8.5, -3.5 + dir[a][1] * k * 8.5, 7.5, 7.5, 1.5, arms[a]);
				 }},
				{"CasinoChips", [](Pen& p) {
					 p.Box(-38, 20, 36, 6, 2, kGreen);
					 p.Box(2, 20, 36, 6, 2, kGreen);
					 p.Chips(-20, 18, 4, kRed);
					 p.Chips(20, 18, 7, kBlue);
				 }},
				{"Triangles", [](Pen& p) { p.Triangles(0, 0, 26, 3, kInk); }},
				{"FinishLine", [](Pen& p) {
					 for (int r = 0; r < 2; ++r)
						 for (int q = 0; q < 12; ++q)
							 p.Box(-36 + q * 6, -26 + r * 5, 6, 5, 0, (q + r) % 2 ? kBlack : kWhite);
					 p.Car(-24, -4, kRed);
					 p.Car(-8, 12, kBlue);
					 p.Car(8, 2, kGreen);
					 p.Car(24, 16, kYellow);
				 }},
				{"Snowflake", [](Pen& p) {
					 p.Snowflake(-24, -14, 8, 2.5, kBlue);
					 p.Snowflake(24, -8, 8, 2.5, kBlue);
					 p.Disc(0, 8, 14, kYellow);
					 p.Snowflake(0, 8, 11, 3, kWhite);
					 p.Snowflake(-26, 14, 6, 2, kGrey);
					 p.Snowflake(26, 18, 6, 2, kGrey);
				 }},
				{"CatchFly", [](Pen& p) {
					 p.Box(-34, 18, 36, 8, 4, kLeaf);
					 p.Frog(-16, 12, 11);
					 // The tongue is drawn after the frog so that it shows on the face, and the
					 // fly after the tongue so that it hides its end.
					 p.Line(-12, 4, 18, -14, 3, kPink);
					 p.Fly(22, -16, 7);
				 }},
				{"Balls", [](Pen& p) {
					 // Each ball bounces to its own height; the highest one is the answer.
					 p.Box(-38, 22, 76, 4, 2, kInk);
					 const double height[3] = {8, -17, 2};
					 const Colour cols[3] = {kRed, kBlue, kGreen};
					 for (int k = 0; k < 3; ++k)
					 {
						 // The trail rises from the floor in steps of 5 and stops below the ball.
						 // Since y points down, -17 is the highest ball: it gets six marks,
						 // against one for 8 and two for 2.
						 for (double d = 20; d > height[k] + 9; d -= 5)
							 p.Box(-25 + k * 24, d - 2, 2, 2.5, 0.5, kGrey);
						 p.Ball(-24 + k * 24, height[k], 7.5, cols[k]);
					 }
					 p.Arrow(12, -6, 12, -24, 2.5, kOrange);
				 }},
				{"Ninja", [](Pen& p) {
					 for (int r = 0; r < 3; ++r)
						 for (int q = 0; q < 5; ++q)
							 p.Hole(-28 + q * 14, -12 + r * 16, 12);
					 p.Ninja(0, -5, 10, kRed);
					 // The middle hole is drawn again, slightly wider, over the lower part of the
					 // ninja, so that he seems to rise out of it.
					 p.Hole(0, 4, 14);
				 }},
				{"StressPushOver", [](Pen& p) {
					 p.Box(-38, 18, 76, 6, 2, kGreyBlock);
					 p.Dominoes(-30, 18, 24, 11, 4);
					 // Three discs, each smaller than the last, make a clock face with a red ring;
					 // the hands follow on top.
					 p.Disc(26, -14, 11, kWhite);
					 p.Disc(26, -14, 9, kRed);
					 p.Disc(26, -14, 7.5, kWhite);
					 p.Line(26, -14, 26, -20, 2, kInk);
					 p.Line(26, -14, 30, -12, 2, kInk);
				 }},
				{"BugCounter", [](Pen& p) {
					 p.Bug(-24, -12, 8, kRed);
					 p.Bug(0, -16, 8, kGreen);
					 p.Bug(-14, 12, 8, kRed);
					 p.Box(8, 0, 30, 26, 5, kWhite);
					 p.Triangles(23, 14, 9, 1.6, kInk);
				 }},
				{"LogicHunter", [](Pen& p) {
					 p.Cells(-37, -27, {"1", "2", "?", "4"}, 17, kWhite, kInk);
					 p.Box(-38, 0, 76, 26, 5, 0xFFDDE6EE);
					 p.Ball(-16, 14, 9, kOrange, "1");
					 p.Ball(16, 14, 9, kBlue, "2");
					 // A short mark below the third cell, whose middle is at x = 9.5.
					 p.Line(9, -4, 9, -8, 2, kOrange);
				 }},
				{"BallMaster", [](Pen& p) {
					 p.Ball(-16, 4, 18, kBlue, "7");
					 p.Ball(18, -14, 10, kRed, "2");
					 p.Ball(22, 14, 7, kYellow, "4");
					 p.Ball(-32, -20, 5, kGreen);
				 }},
				{"CrazyShapes", [](Pen& p) {
					 p.Box(-38, -26, 36, 52, 5, kWhite);
					 p.Box(2, -26, 36, 52, 5, kWhite);
					 p.Triangles(-20, -4, 12, 1.6, kInk);
					 // The upper level lacks both cubes with i = 1, which leaves six of eight.
					 p.Block(20, -18, 7, 2, [](int i, int, int k) { return !(k == 1 && i == 1); }, kBlue);
					 p.Box(-34, 16, 28, 5, 2, kGreen);
					 p.Box(6, 16, 14, 5, 2, kRed);
				 }},
				{"CrazyNinja", [](Pen& p) {
					 for (int q = 0; q < 3; ++q)
						 p.Hole(-24 + q * 24, 18, 16);
					 // The star is larger than the ninja and is drawn first, so that its points
					 // show around him.
					 p.Star(0, -4, 16, kYellow);
					 p.Ninja(0, -4, 10, kBlue);
					 for (int k = 0; k < 3; ++k)
						 p.Heart(-32 + k * 9, -22, 4, kRed);
				 }},
				{"CrazyCatch", [](Pen& p) {
					 p.Box(-38, 18, 76, 8, 4, 0xFF6AB0E0);
					 for (int k = 0; k < 3; ++k)
					 {
						 p.Box(-33 + k * 24, 17, 18, 6, 3, kLeaf);
						 p.Frog(-24 + k * 24, 12, 7);
					 }
					 p.Fly(-20, -14, 5);
					 p.Fly(2, -8, 5);
					 p.Arrow(14, -12, 30, -12, 2, kInk);
					 for (int k = 0; k < 3; ++k)
						 p.Heart(-32 + k * 9, -24, 3.5, kRed);
				 }},
				{"CrazyDrive", [](Pen& p) {
					 p.Road(-22, -26, 44, 52, 3);
					 p.Car(0, 14, kRed);
					 // The other two cars face down the road, towards the red one in the middle
					 // lane.
					 p.Car(-14, -12, kBlue, false);
					 p.Car(14, -2, kYellow, false);
					 for (int k = 0; k < 3; ++k)
						 p.Heart(30, -20 + k * 10, 4, kRed);
				 }},
			};
			return pictures;
		}
	}

	Colour MiniGameColour(int row)
	{
		// For rows from 0 up, each channel lies between 40 and 239, so no colour comes close to
		// black or white. Row 0 gives 80, 130 and 190, that is 0xFF5082BE. The factors 53, 97 and
		// 31 share no divisor with 200, so a channel takes the same value again only after 200
		// rows.
		return 0xFF000000 | Colour((40 + row * 53) % 200 + 40) << 16 | Colour((90 + row * 97) % 200 + 40) << 8
			| Colour((150 + row * 31) % 200 + 40);
	}

	bool DrawPictogram(Canvas& c, const std::string& game, Colour colour, double cx, double cy, double scale)
	{
		// An unknown name is turned away before anything is drawn, so the canvas stays as it was.
		const auto found = Pictures().find(game);
		if (found == Pictures().end())
			return false;
		Pen p{c, cx, cy, scale};
		// The tile: a dark rim, the game's colour, and a light panel the picture stands on.
		p.Box(-46, -34, 92, 68, 12, Mix(colour, kBlack, 40));
		// Each box lies inside the one before: the rim is 2 units wide and the coloured border 4.
		// The light panel of 80 x 56 leaves 2 units around the 76 x 52 picture.
		p.Box(-44, -32, 88, 64, 10, colour);
		p.Box(-40, -28, 80, 56, 8, Mix(colour, kWhite, 78));
		found->second(p);
		return true;
	}
}
