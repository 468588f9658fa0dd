// Lays screenshots side by side at half size on one contact sheet, each under its number,
// and prints "number file" for each, so that a whole run's screens are seen at a glance.
//
//   cortex_sheet [--columns N] [--full] OUT.png IN.png...
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	struct Image
	{
		int width = 0, height = 0;
		std::vector<std::uint8_t> rgba;
	};

	bool Read(const std::string& path, Image& out)
	{
		png_image image{};
		image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&image, path.c_str()))
			return false;
		image.format = PNG_FORMAT_RGBA;
		out.width = int(image.width);
		out.height = int(image.height);
		out.rgba.resize(PNG_IMAGE_SIZE(image));
		return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
	}

	// Digits of a 3 x 5 font, a row a nibble (bit 2 the leftmost pixel).
	const std::uint8_t kDigits[10][5] = {
		{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
		{7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
	};

	void Number(Image& sheet, int x, int y, int value)
	{
		const std::string text = std::to_string(value);
		const int scale = 2;
		for (size_t i = 0; i < text.size(); ++i)
			for (int row = 0; row < 5; ++row)
				for (int col = 0; col < 3; ++col)
					if (kDigits[text[i] - '0'][row] & (4 >> col))
						for (int dy = 0; dy < scale; ++dy)
							for (int dx = 0; dx < scale; ++dx)
							{
								const int px = x + int(i) * 4 * scale + col * scale + dx, py = y + row * scale + dy;
								std::uint8_t* p = &sheet.rgba[(size_t(py) * sheet.width + px) * 4];
								p[0] = p[1] = p[2] = 255;
							}
	}
}

int main(int argc, char** argv)
{
	int columns = 6, first = 1;
	bool full = false;
	for (;;)
	{
		if (argc > first + 1 && std::string(argv[first]) == "--columns")
		{
			columns = std::atoi(argv[first + 1]);
			first += 2;
		}
		else if (argc > first && std::string(argv[first]) == "--full")
		{
			full = true;
			first += 1;
		}
		else
			break;
	}
	if (argc - first < 2 || columns < 1)
	{
		std::fprintf(stderr, "usage: cortex_sheet [--columns N] [--full] OUT.png IN.png...\n");
		return 2;
	}
	// --full: the screens at their own 480 x 320, for reading their texts.
	const int tileW = full ? 480 : 240, tileH = full ? 320 : 160, pad = 4, label = 14;
	const int count = argc - first - 1;
	const int rows = (count + columns - 1) / columns;
	Image sheet;
	sheet.width = columns * (tileW + pad) + pad;
	sheet.height = rows * (tileH + label + pad) + pad;
	sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 40);
	for (size_t i = 3; i < sheet.rgba.size(); i += 4)
		sheet.rgba[i] = 255;
	for (int n = 0; n < count; ++n)
	{
		const std::string path = argv[first + 1 + n];
		const int x0 = pad + (n % columns) * (tileW + pad), y0 = pad + (n / columns) * (tileH + label + pad);
		Number(sheet, x0, y0 + 2, n + 1);
		std::printf("%d %s\n", n + 1, path.c_str());
		Image shot;
		if (!Read(path, shot))
		{
			std::fprintf(stderr, "cortex_sheet: cannot read %s\n", path.c_str());
			continue;
		}
		// Every other pixel of every other row: the tile is a plain half-size view (or each pixel).
		for (int y = 0; y < tileH; ++y)
			for (int x = 0; x < tileW; ++x)
			{
				const int sx = x * shot.width / tileW, sy = y * shot.height / tileH;
				const std::uint8_t* s = &shot.rgba[(size_t(sy) * shot.width + sx) * 4];
				std::uint8_t* d = &sheet.rgba[(size_t(y0 + label + y) * sheet.width + x0 + x) * 4];
				d[0] = s[0];
				d[1] = s[1];
				d[2] = s[2];
			}
	}
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(sheet.width);
	image.height = png_uint_32(sheet.height);
	image.format = PNG_FORMAT_RGBA;
	if (!png_image_write_to_file(&image, argv[first], 0, sheet.rgba.data(), 0, nullptr))
	{
		std::fprintf(stderr, "cortex_sheet: cannot write %s\n", argv[first]);
		return 1;
	}
	return 0;
}
