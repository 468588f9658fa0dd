// The number pad's calculator sprite: frame 0 the whole pad (keys 1-2-3 on top, 0 under
// 8, delete under 9), frames 1..11 the pressed image of keys 0..10, each centred on its
// origin; frame 1 gives the key size.
#include "Common.h"
#include "MiniGamesA.h"

#include "Common/ASpriteWriter.h"

namespace
{
	const int kKey = 40;
	// Each key's cell (column, row) from the pad's centre, as the pad lays them out.
	const int kCells[11][2] = {{0, 2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 2}};

	void DrawKey(SpriteImage& img, int x, int y, int key, bool pressed)
	{
		img.FillRect(x + 1, y + 1, kKey - 2, kKey - 2, pressed ? 0xFFF0C020 : 0xFF405878);
		img.FillRect(x + 3, y + 3, kKey - 6, kKey - 6, pressed ? 0xFFFFE070 : 0xFF5C7CA8);
		const std::string label = key == 10 ? "<" : std::string(1, char('0' + key));
		const int scale = 3;
		DrawText(img, x + (kKey - TextWidth(label, scale)) / 2, y + (kKey - 7 * scale) / 2, scale, label,
				pressed ? 0xFF302000 : 0xFFFFFFFF);
	}
}

bool WriteNumberPadData(DemoOut& out)
{
	// The pad takes the left 3 x 4 keys of the image (plus a rim); the pressed keys
	// follow to the right.
	const int rim = 6, padW = 3 * kKey + 2 * rim, padH = 4 * kKey + 2 * rim;
	SpriteImage img(padW + 4 * kKey, padH);
	ASpriteWriter w(img.Width(), img.Height());
	img.FillRect(0, 0, padW, padH, 0xFF202838);
	img.FillRect(2, 2, padW - 4, padH - 4, 0xFF2C3A50);
	for (int k = 0; k < 11; ++k)
		DrawKey(img, rim + (kCells[k][0] + 1) * kKey, rim + (kCells[k][1] + 1) * kKey, k, false);
	const int pad = w.AddModule(0, 0, padW, padH);
	// Cells of rows -1..2 around the centre: the pad spans -1.5 to 1.5 keys across and
	// -1.5 to 2.5 keys down.
	w.AddFrame({{pad, -3 * kKey / 2 - rim, -3 * kKey / 2 - rim, 0}});
	for (int k = 0; k < 11; ++k)
	{
		const int x = padW + (k % 4) * kKey, y = (k / 4) * kKey;
		DrawKey(img, x, y, k, true);
		const int m = w.AddModule(x, y, kKey, kKey);
		w.AddFrame({{m, -kKey / 2, -kKey / 2, 0}});
	}
	return out.Sprite("2d/calculator.bsprite", w) && out.Image("2d/calculator.png", img);
}
