// Pictures and meshes of NumberOrder, AnimalCounter, Cube and Triangles. Panels are
// anchored where each minigame paints its digits and counters into them; meshes are
// measured for the depth and scale at which each minigame shows them.
#include "MiniGamesCArt.h"

#include "MiniGamesBKit.h"

#include "MiniGame/MiniGameAnimalCounter.h"

namespace mgc
{

using namespace mgb;

namespace
{
	const std::uint32_t kWhite = 0xFFFFFFFF;
	const std::uint32_t kDigit = 0xFFFFE060;

	//! A digit of the 5 x 7 font, outlined, centred in a w x h cell.
	std::function<void(SpriteImage&, int, int)> Digit(int w, int h, int d, int scale)
	{
		return [=](SpriteImage& img, int x, int y) { Label(img, x + w / 2, y + h / 2, scale, std::to_string(d), kDigit); };
	}

	//! A box of one colour with a darker rim.
	std::function<void(SpriteImage&, int, int)> Panel(int w, int h, std::uint32_t colour)
	{
		return [=](SpriteImage& img, int x, int y) {
			Box(w, h, Shade(colour, 0.5f), 6)(img, x, y);
			Box(w - 4, h - 4, colour, 5)(img, x + 2, y + 2);
		};
	}

	//! A cube of edge 16 centred on the origin: each face a darker rim around a lighter
	//! square a little outside it, so that neighbouring cubes stay apart on screen.
	XMesh Cube(std::uint32_t colour)
	{
		XMesh m;
		const float h = 8.0f, in = 6.6f, out = 8.05f;
		// The face's outward axis, its two in-plane axes and its shade.
		const struct
		{
			int axis, u, v;
			float sign, shade;
		} faces[6] = {{1, 0, 2, 1.0f, 1.25f}, {1, 0, 2, -1.0f, 0.5f}, {2, 0, 1, -1.0f, 1.0f}, {2, 0, 1, 1.0f, 0.6f},
			{0, 1, 2, 1.0f, 0.8f}, {0, 1, 2, -1.0f, 0.7f}};
		for (const auto& f : faces)
		{
			const int rim = m.Material(Shade(colour, f.shade * 0.55f)), face = m.Material(Shade(colour, f.shade));
			auto quad = [&](float depth, float half, int material) {
				float c[4][3];
				const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
				for (int k = 0; k < 4; ++k)
				{
					c[k][f.axis] = f.sign * depth;
					c[k][f.u] = s[k][0] * half;
					c[k][f.v] = s[k][1] * half;
				}
				m.Quad(c[0], c[1], c[2], c[3], material);
			};
			quad(h, h, rim);
			quad(out, in, face);
		}
		return m;
	}
}

bool WriteNumberOrderArt(Out& out)
{
	Sheet s(512);
	// The counter's digits stay solid and outlined. A ball at the top of its box carries its
	// number right where they stand, a digit of about their size: drawn thin, hollow or half
	// see-through, the counter's digit and the ball's merge into one shape (a 3 under an 8
	// still reads 8, a 10 behind a 13 reads 130) and the counter dulls at its size, so a
	// number there stays hidden until its ball drifts on.
	for (int d = 0; d <= 9; ++d)
		s.Frame(s.Cell(20, 28, Digit(20, 28, d, 3)));
	// The panel holds the next number in its upper part, centred on the digits (81 right
	// of its paint point, drawn at 1.5); below the digits, even at the top of their pulse,
	// the word plate (painted from 1 right of and 9 below the panel's point, at 1.7) spans
	// the panel, and the game writes the word for "next" on it in the player's language.
	// The panel reaches into the top left corner of the balls' box and is painted after
	// them: it is a rim around a clear middle, and the plate lets a ball under it show
	// through, so that a ball drifting under the panel keeps its number in sight (the
	// digits, outlined, read on any ball).
	s.Frame(s.Cell(84, 58, [](SpriteImage& img, int x, int y) {
		Panel(84, 58, 0xFF7040A0)(img, x, y);
		img.FillRect(x + 4, y + 4, 76, 50, 0x00000000);
	}), false, 12, 0);
	// Two texels deeper than the words need in the Latin fonts: the Japanese font's kana
	// reach a pixel lower.
	s.Frame(s.Cell(64, 16, Box(64, 16, 0xA83A1E5A, 4)), false, 15, 30);
	return s.Write(out, "data/minigames/numberorder/numberorder_counter.bsprite",
			"data/minigames/numberorder/numberorder_counter.png");
}

bool WriteAnimalCounterArt(Out& out)
{
	Sheet s(512);
	// Frame 0 the panel, 1..10 the digits of the check, 11 the question mark.
	s.Frame(s.Cell(110, 56, [](SpriteImage& img, int x, int y) {
		Panel(110, 56, 0xFF3A7A3A)(img, x, y);
		Disc(img, x + 20.0f, y + 30.0f, 10.0f, 0xFFE8D8B0);
		for (int t = 0; t < 3; ++t)
			Disc(img, x + 11.0f + 9.0f * (float)t, y + 16.0f, 3.5f, 0xFFE8D8B0);
	}), false, 0, 0);
	for (int d = 0; d <= 9; ++d)
		s.Frame(s.Cell(30, 40, Digit(30, 40, d, 4)), false, 0, 0);
	s.Frame(s.Cell(30, 40, [](SpriteImage& img, int x, int y) { Label(img, x + 15, y + 20, 4, "?", kDigit); }), false, 0, 0);
	if (!s.Write(out, "data/minigames/animalcounter/animal_counter.bsprite",
				"data/minigames/animalcounter/animal_counter.png"))
		return false;

	// The ready button: its word is drawn over it by the game, white in a dark rim (its
	// font's) or, in Japanese, black, while the button pulses (up to half of full light
	// added): a middle green, light enough for the black word at 4.5 to 1 at rest and
	// pressed (on a deep green it all but vanished); the pulse only lightens it. StressBus
	// centres it 140 from the view's right edge, so it stays narrower than that twice over.
	Sheet button(256);
	button.Frame(button.Cell(84, 32, Panel(84, 32, 0xFF4E9E62)));
	button.Frame(button.Cell(84, 32, Panel(84, 32, 0xFF43905A)));
	if (!button.Write(out, "data/2d/ready_button.bsprite", "data/2d/ready_button.png"))
		return false;

	for (int k = 0; k < MiniGameAnimalCounter::KINDS; ++k)
	{
		// The animals stand on their places (the figure's feet are 5 below its origin) and
		// breathe: a slow rise and fall a second long.
		if (!out.Text(MiniGameAnimalCounter::k_MESH_NAME[k],
					AnimalFigure(k).Animated("Body", {{0, 0, 5.0f, 0}, {2400, 0, 5.6f, 0}, {4800, 0, 5.0f, 0}})))
			return false;
		// The asked animal is the figure the player counted, laid face up (the game turns it
		// towards the camera, its head away from the viewer): at eight times its size it
		// stands in the four spaces the question leaves for it, clear of the letters
		// either side, as tall as the question's bar, so that its shape and marks read as
		// they do on the field.
		XMesh b;
		const XMesh figure = AnimalFigure(k);
		const std::array<float, 6> box = figure.Bounds();
		const float cx = (box[0] + box[3]) / 2, cy = (box[1] + box[4]) / 2,
					s = std::min(3.6f / (box[4] - box[1]), 2.6f / (box[3] - box[0]));
		b.Add(figure, [&](const std::array<float, 3>& v) {
			return std::array<float, 3>{(v[0] - cx) * s, -v[2] * s, (v[1] - cy) * s};
		});
		if (!out.Text(MiniGameAnimalCounter::k_BUTTON_MESH_NAME[k], b.File()))
			return false;
	}
	return true;
}

std::string CubeMeshText(std::uint32_t colour)
{
	return Cube(colour).File();
}

bool WriteCubeArt(Out& out)
{
	if (!out.Text("data/minigames/cube/cube_blue.x", Cube(0xFF3C78D8).File())
		|| !out.Text("data/minigames/cube/cube_yellow.x", Cube(0xFFF0C020).File()))
		return false;
	// The counter stands right of a small cube. Cube paints the panel at (110, 70) and
	// CrazyShapes at 123 left of the view's right edge, 1.2 times its size, with the
	// count's right edge 38 right of that point and its top 12 above: the panel keeps
	// under the title bar (which ends at y 52) and inside the visible 720 of the view.
	Sheet s(256);
	s.Frame(s.Cell(62, 18, [](SpriteImage& img, int x, int y) {
		Panel(62, 18, 0xFF2A4A8A)(img, x, y);
		// A cube seen from above and the right: its lit top, its front and its shaded side.
		for (int k = 0; k < 3; ++k)
			img.FillRect(x + 10 - k, y + 4 + k, 9, 1, 0xFFD8E8FF);
		img.FillRect(x + 7, y + 7, 9, 9, 0xFF7AAEFF);
		for (int k = 0; k < 3; ++k)
			img.FillRect(x + 16 + k, y + 6 - k, 1, 10, 0xFF3C78D8);
	}), false, -24, -13);
	return s.Write(out, "data/minigames/cube/cube_title.bsprite", "data/minigames/cube/cube_title.png");
}

bool WriteTrianglesArt(Out& out)
{
	// The counter stands right of a small triangle. Triangles and CrazyShapes paint the
	// panel at (77, 60), 1.2 times its size, and the count right-aligned at (148, 61): the
	// panel's top stays below the title bar (which ends at y 52) and holds the count.
	Sheet s(256);
	s.Frame(s.Cell(70, 20, [](SpriteImage& img, int x, int y) {
		Panel(70, 20, 0xFF5A2A7A)(img, x, y);
		for (int row = 0; row < 12; ++row)
			img.FillRect(x + 18 - row * 2 / 3, y + 4 + row, row * 4 / 3 + 1, 1, 0xFFE0C0FF);
	}), false, -5, -3);
	return s.Write(out, "data/minigames/triangles/triangles_counter.bsprite",
			"data/minigames/triangles/triangles_counter.png");
}

}
