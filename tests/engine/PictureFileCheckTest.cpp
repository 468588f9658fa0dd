// Pictures of every format the driver loads, each whole, declaring a size past 8192 a side,
// and declaring more pixels than the file or the picture holds: a whole one loads with its
// pixels, any other is refused before its loader reads a pixel, with one line naming it.
// (Run under the sanitizers too: the loaders read and write by the header's word alone.)
#include "NullDevice.h"
#include "TestTmp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	using Bytes = std::vector<unsigned char>;

	void Put16(Bytes& b, unsigned v)
	{
		b.push_back((unsigned char)v);
		b.push_back((unsigned char)(v >> 8));
	}

	void Put32(Bytes& b, std::uint32_t v)
	{
		Put16(b, v & 0xFFFF);
		Put16(b, v >> 16);
	}

	//! A bitmap file: its 54-byte header, the colour table (0x00RRGGBB each), the pixels.
	//! declared is the pixel data size the header gives (-1: the pixels' own).
	Bytes Bmp(std::uint32_t width, std::uint32_t height, unsigned bpp, const Bytes& pixels,
		const std::vector<std::uint32_t>& colours = {}, unsigned compression = 0, long declared = -1)
	{
		Bytes b = { 'B', 'M' };
		const std::uint32_t offset = 54 + 4 * (std::uint32_t)colours.size();
		Put32(b, offset + (std::uint32_t)pixels.size());
		Put32(b, 0);
		Put32(b, offset);
		Put32(b, 40);
		Put32(b, width);
		Put32(b, height);
		Put16(b, 1);
		Put16(b, bpp);
		Put32(b, compression);
		Put32(b, declared < 0 ? (std::uint32_t)pixels.size() : (std::uint32_t)declared);
		Put32(b, 2835);
		Put32(b, 2835);
		Put32(b, (std::uint32_t)colours.size());
		Put32(b, 0);
		for (std::uint32_t c : colours)
			Put32(b, c);
		b.insert(b.end(), pixels.begin(), pixels.end());
		return b;
	}

	//! A targa file with its footer: the 18-byte header, a colour table of 24-bit entries
	//! (0x00RRGGBB each), the pixels.
	Bytes Tga(unsigned type, unsigned width, unsigned height, unsigned depth, unsigned descriptor, const Bytes& pixels,
		const std::vector<std::uint32_t>& colours = {})
	{
		Bytes b = { 0, (unsigned char)(colours.empty() ? 0 : 1), (unsigned char)type, 0, 0 };
		Put16(b, (unsigned)colours.size());
		b.push_back(colours.empty() ? 0 : 24);
		Put32(b, 0);
		Put16(b, width);
		Put16(b, height);
		b.push_back((unsigned char)depth);
		b.push_back((unsigned char)descriptor);
		for (std::uint32_t c : colours)
			for (int i = 0; i < 3; ++i)
				b.push_back((unsigned char)(c >> (8 * i)));
		b.insert(b.end(), pixels.begin(), pixels.end());
		Put32(b, 0);
		Put32(b, 0);
		const std::string signature = "TRUEVISION-XFILE.";
		b.insert(b.end(), signature.begin(), signature.end());
		b.push_back(0);
		return b;
	}

	//! Blue, green, red, alpha of a colour 0xAARRGGBB.
	Bytes Bgra(std::uint32_t argb)
	{
		return { (unsigned char)argb, (unsigned char)(argb >> 8), (unsigned char)(argb >> 16), (unsigned char)(argb >> 24) };
	}

	Bytes Cat(std::initializer_list<Bytes> parts)
	{
		Bytes b;
		for (const Bytes& p : parts)
			b.insert(b.end(), p.begin(), p.end());
		return b;
	}

	void PutChunk(Bytes& png, const char* type, const Bytes& data)
	{
		Bytes chunk(type, type + 4);
		chunk.insert(chunk.end(), data.begin(), data.end());
		for (int i = 0; i < 4; ++i)
			png.push_back((unsigned char)(data.size() >> (24 - 8 * i)));
		png.insert(png.end(), chunk.begin(), chunk.end());
		const uLong crc = crc32(0, chunk.data(), (uInt)chunk.size());
		for (int i = 0; i < 4; ++i)
			png.push_back((unsigned char)(crc >> (24 - 8 * i)));
	}

	//! A PNG file of 4 x 3 pixels, 8-bit RGBA, unfiltered rows: red, its second row green.
	Bytes Png()
	{
		Bytes png = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
		PutChunk(png, "IHDR", { 0, 0, 0, 4, 0, 0, 0, 3, 8, 6, 0, 0, 0 });
		Bytes rows;
		for (int y = 0; y < 3; ++y)
		{
			rows.push_back(0);
			for (int x = 0; x < 4; ++x)
				for (unsigned char c : Bytes{ (unsigned char)(y == 1 ? 0 : 255), (unsigned char)(y == 1 ? 255 : 0), 0, 255 })
					rows.push_back(c);
		}
		uLongf length = compressBound((uLong)rows.size());
		Bytes packed(length);
		compress(packed.data(), &length, rows.data(), (uLong)rows.size());
		packed.resize(length);
		PutChunk(png, "IDAT", packed);
		PutChunk(png, "IEND", {});
		return png;
	}

	//! The PNG with its header declaring width x height, its checksum made right again.
	Bytes PngDeclaring(std::uint32_t width, std::uint32_t height)
	{
		Bytes b = Png();
		for (int i = 0; i < 4; ++i)
		{
			b[16 + i] = (unsigned char)(width >> (24 - 8 * i));
			b[20 + i] = (unsigned char)(height >> (24 - 8 * i));
		}
		const uLong crc = crc32(0, b.data() + 12, 17);
		for (int i = 0; i < 4; ++i)
			b[29 + i] = (unsigned char)(crc >> (24 - 8 * i));
		return b;
	}

	//! The PNG cut 10 bytes into its compressed pixels.
	Bytes PngCut()
	{
		Bytes b = Png();
		const std::string text(b.begin(), b.end());
		const size_t data = text.find("IDAT");
		b.resize(data + 4 + 10);
		return b;
	}

	struct Pixel
	{
		unsigned x, y;
		std::uint32_t argb;
	};

	struct Case
	{
		const char* name;  //!< the file's name, its extension the format's
		Bytes bytes;
		const char* refusal;  //!< the line naming a refused file, or 0 for a whole one
		unsigned width, height;  //!< a whole one's size
		std::vector<Pixel> pixels;  //!< some of a whole one's pixels
	};

	const char* const kHuge = "Refused picture, its header declares 9000 x 9000 pixels, more than 8192 a side";
	const char* const kShort = "Refused picture, its pixels do not fit the file";
	const char* const kRuns = "Refused picture, its compressed pixels run past the picture's end";
	const char* const kColours = "Refused picture, its pixels use colours its colour table lacks";

	std::vector<Case> Cases()
	{
		const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
		return {
			// bitmaps: 9000 x 9000 at 32 bits with 16 bytes of pixels, 64 x 64 with 16 bytes, and
			// 3 x 2 at 24 bits, bottom row first, each row padded to 12 bytes
			{ "huge.bmp", Bmp(9000, 9000, 32, Bytes(16, 0x7F), {}, 0, 0), kHuge, 0, 0, {} },
			{ "short.bmp", Bmp(64, 64, 32, Bytes(16, 0x7F), {}, 0, 0), kShort, 0, 0, {} },
			{ "declaring_more.bmp", Bmp(2, 2, 32, Bytes(16, 0x7F), {}, 0, 1 << 30), kShort, 0, 0, {} },
			{ "whole.bmp", Bmp(3, 2, 24, { 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0,  0, 0, 255, 0, 255, 0, 255, 255, 255, 0, 0, 0 }),
				nullptr, 3, 2, { { 0, 0, red }, { 1, 0, green }, { 2, 0, white }, { 0, 1, blue }, { 2, 1, blue } } },
			// 16 bits, 3 wide: the converter steps over each row's 2 padding bytes as 2 pixels
			{ "odd_16bit.bmp", Bmp(3, 4, 16, Bytes(32, 0x1F)), kShort, 0, 0, {} },
			// 8 bits: an index past a 2-colour table; run-length, a run of 255 in 2 x 2; and a
			// whole run-length one of 4 x 2: a run of 4 of colour 1, end of line, 4 as they are,
			// end of picture
			{ "colour_200.bmp", Bmp(2, 2, 8, { 0, 1, 0, 0, 200, 0, 0, 0 }, { 0xFF0000, 0x00FF00 }), kColours, 0, 0, {} },
			{ "long_run.bmp", Bmp(2, 2, 8, { 255, 0, 0, 1 }, { 0xFF0000 }, 1), kRuns, 0, 0, {} },
			{ "runs.bmp", Bmp(4, 2, 8, { 4, 1, 0, 0, 0, 4, 0, 2, 1, 2, 0, 1 }, { 0xFF0000, 0x00FF00, 0x0000FF }, 1), nullptr, 4, 2,
				{ { 0, 1, green }, { 3, 1, green }, { 0, 0, red }, { 1, 0, blue }, { 2, 0, green }, { 3, 0, blue } } },
			// 4 bits, run-length: a run of 200 in 2 x 1; a whole one of 4 x 1, a run of 4 taking
			// the byte's high then low nibble in turn
			{ "long_run_4bit.bmp", Bmp(2, 1, 4, { 200, 0x11, 0, 1 }, { 0xFF0000, 0x00FF00 }, 2), kRuns, 0, 0, {} },
			{ "runs_4bit.bmp", Bmp(4, 1, 4, { 4, 0x10, 0, 1 }, { 0xFF0000, 0x00FF00 }, 2), nullptr, 4, 1,
				{ { 0, 0, green }, { 1, 0, red }, { 2, 0, green }, { 3, 0, red } } },

			// targas: 2 x 2 at 32 bits, top row first
			{ "huge.tga", Tga(2, 9000, 9000, 32, 0x20, Bytes(16, 0x7F)), kHuge, 0, 0, {} },
			{ "short.tga", Tga(2, 64, 64, 32, 0x20, Bytes(16, 0x7F)), kShort, 0, 0, {} },
			{ "whole.tga", Tga(2, 2, 2, 32, 0x20, Cat({ Bgra(red), Bgra(green), Bgra(blue), Bgra(0x80102030) })), nullptr, 2, 2,
				{ { 0, 0, red }, { 1, 0, green }, { 0, 1, blue }, { 1, 1, 0x80102030 } } },
			// run-length: one packet of 128 in 2 x 2; a whole one: 2 of red, then 2 as they are
			{ "long_run.tga", Tga(10, 2, 2, 32, 0x20, Cat({ { 0xFF }, Bgra(red) })), kRuns, 0, 0, {} },
			{ "runs.tga", Tga(10, 2, 2, 32, 0x20, Cat({ { 0x81 }, Bgra(red), { 0x01 }, Bgra(green), Bgra(blue) })), nullptr, 2, 2,
				{ { 0, 0, red }, { 1, 0, red }, { 0, 1, green }, { 1, 1, blue } } },
			// colour-mapped: an index past a 2-colour table
			{ "colour_100.tga", Tga(1, 2, 2, 8, 0x20, { 0, 1, 100, 0 }, { 0xFF0000, 0x00FF00 }), kColours, 0, 0, {} },

			// PNGs
			{ "huge.png", PngDeclaring(9000, 9000), kHuge, 0, 0, {} },
			{ "short.png", PngCut(), "", 0, 0, {} },
			{ "whole.png", Png(), nullptr, 4, 3, { { 0, 0, red }, { 3, 1, green }, { 2, 2, red } } },
		};
	}
}

TEST(PictureFileCheck, WholePicturesLoadAndOnesPromisingMoreThanTheirFilesHoldAreRefusedByName)
{
	const fs::path dir = fs::absolute(fs::path(CORTEX_TEST_TMP) / "picturecheck");
	fs::remove_all(dir);
	fs::create_directories(dir);
	NullDevice null;
	ASSERT_NE(nullptr, null.device);
	irr::video::IVideoDriver* driver = null.device->getVideoDriver();
	for (const Case& c : Cases())
	{
		SCOPED_TRACE(c.name);
		const std::string file = (dir / c.name).string();
		std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), (std::streamsize)c.bytes.size());
		const std::string path = null.device->getFileSystem()->getAbsolutePath(file.c_str()).c_str();
		null.log.lines.clear();
		irr::video::IImage* image = driver->createImageFromFile(file.c_str());
		if (c.refusal)
		{
			EXPECT_EQ(nullptr, image);
			if (*c.refusal)
			{
				EXPECT_EQ(1, null.log.Count(2, std::string(c.refusal) + ": " + path));
				// asked for again, as a texture: still one line, and the texture's own
				EXPECT_EQ(nullptr, driver->getTexture(file.c_str()));
				EXPECT_EQ(1, null.log.Count(2, std::string(c.refusal) + ": " + path));
			}
			else
				EXPECT_EQ(nullptr, driver->getTexture(file.c_str()));
			EXPECT_EQ(1, null.log.Count(2, "Could not load texture: " + path));
			if (image)
				image->drop();
			continue;
		}
		ASSERT_NE(nullptr, image);
		EXPECT_EQ(irr::core::dimension2d<irr::u32>(c.width, c.height), image->getDimension());
		for (const Pixel& p : c.pixels)
			EXPECT_EQ(p.argb, image->getPixel(p.x, p.y).color) << p.x << ", " << p.y;
		EXPECT_EQ(0, null.log.CountLevel(2));
		image->drop();
	}
}
