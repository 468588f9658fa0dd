// The avatar archives' textures and face sprites without a GL context: the PVRTC codec,
// the texture library's directory, loading and usage classes, and the sprite painters.
#include "AvatarFixtures.h"
#include "LibAvatar/AvatarWriters.h"
#include "LibAvatar/Pvrtc.h"
#include "LibAvatar/Sprite.h"
#include "LibAvatar/Texture.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using avatarfile::Bytes;

namespace
{
	//! One 4x4 block's 8 bytes: modulation word, then colour word (A in bits 1..15, B above).
	void PutBlock(Bytes& data, std::size_t index, std::uint32_t mod, std::uint32_t colour)
	{
		// The caller sizes the data: block 3 fills bytes 24 to 31. Copying with memcpy asks
		// nothing of the buffer's alignment.
		std::memcpy(&data[index * 8], &mod, 4);
		std::memcpy(&data[index * 8 + 4], &colour, 4);
	}

	TEST(Pvrtc, UniformBlocksDecodeExactlyInBothColourModes)
	{
		// 16x8 pixels make 4x2 blocks of 8 bytes, 64 bytes in all. With identical blocks, blending
		// between neighbours changes nothing, so the results can be compared exactly.
		const unsigned w = 16, h = 8;
		Bytes data(pvrtc::DataSize(w, h));
		// opaque: A = (31, 0, 15 of 4 bits) -> (255, 0, 255); B = (0, 31, 0) -> (0, 255, 0)
		const std::uint32_t opaque = 0x8000u | 31u << 10 | 15u << 1 | (0x8000u | 31u << 5) << 16;
		for (std::size_t i = 0; i < data.size() / 8; ++i)
			PutBlock(data, i, 0x00000000, opaque); // modulation 0: colour A everywhere
		std::vector<std::uint8_t> rgba;
		ASSERT_TRUE(pvrtc::Decode(data.data(), data.size(), w, h, rgba));
		// Red goes into the top byte and alpha into the lowest, so 0xFF00FFFF reads as (255, 0,
		// 255) with full alpha.
		for (unsigned p = 0; p < w * h; ++p)
			ASSERT_EQ(0xFF00FFFFu, (std::uint32_t)rgba[p * 4] << 24 | rgba[p * 4 + 1] << 16 | rgba[p * 4 + 2] << 8 | rgba[p * 4 + 3]) << p;
		for (std::size_t i = 0; i < data.size() / 8; ++i)
			PutBlock(data, i, 0xFFFFFFFF, opaque); // modulation 3: colour B everywhere
		ASSERT_TRUE(pvrtc::Decode(data.data(), data.size(), w, h, rgba));
		for (unsigned p = 0; p < w * h; ++p)
			ASSERT_EQ(0x00FF00FFu, (std::uint32_t)rgba[p * 4] << 24 | rgba[p * 4 + 1] << 16 | rgba[p * 4 + 2] << 8 | rgba[p * 4 + 3]);
		// translucent A: alpha 3 bits 7 -> 4 bits 14 -> 0xEE, red 4 bits 15 -> 255, green 0, blue 3 bits 0
		const std::uint32_t translucent = 7u << 12 | 15u << 8;
		for (std::size_t i = 0; i < data.size() / 8; ++i)
			PutBlock(data, i, 0, translucent);
		ASSERT_TRUE(pvrtc::Decode(data.data(), data.size(), w, h, rgba));
		for (unsigned p = 0; p < w * h; ++p)
		{
			ASSERT_EQ(255, rgba[p * 4]);
			ASSERT_EQ(0, rgba[p * 4 + 1]);
			ASSERT_EQ(0, rgba[p * 4 + 2]);
			ASSERT_EQ(0xEE, rgba[p * 4 + 3]);
		}
	}

	TEST(Pvrtc, EdgeBlocksWrap)
	{
		// 8x8: four blocks; only block (0, 0) is white, the rest black (all colour A).
		Bytes data(pvrtc::DataSize(8, 8));
		const std::uint32_t white = 0x8000u | 31u << 10 | 31u << 5 | 15u << 1, black = 0x8000u;
		// Block (0, 0) comes first in the data and the other three are alike, so the test does not
		// depend on the order in which the codec stores blocks.
		PutBlock(data, 0, 0, white);
		for (int i = 1; i < 4; ++i)
			PutBlock(data, i, 0, black);
		std::vector<std::uint8_t> rgba;
		// Each pixel blends the four nearest block centres. For (0, 0) the expected red is (1020 +
		// 8) / 16 = 64 in integer division, a quarter of 255 rounded to nearest.
		ASSERT_TRUE(pvrtc::Decode(data.data(), data.size(), 8, 8, rgba));
		// pixel (2, 2) is block (0, 0)'s centre: white. Pixel (7, 7) lies halfway between the
		// centres of block (1, 1) and, wrapping round, block (0, 0): a quarter of the way...
		EXPECT_EQ(255, rgba[(2 * 8 + 2) * 4]);
		// (0, 0) is 2 pixels before block (0, 0)'s centre on both axes: the wrapped blocks
		// (1, 1), (0, 1), (1, 0) weigh in; white weighs (2 * 2) / 16.
		EXPECT_EQ((255 * 4 + 8) / 16, rgba[0]);
		// (6, 6) is block (1, 1)'s centre: black
		EXPECT_EQ(0, rgba[(6 * 8 + 6) * 4]);
	}

	TEST(Pvrtc, EncoderOutputDecodesBack)
	{
		const unsigned w = 32, h = 32;
		std::vector<std::uint8_t> src(w * h * 4);
		for (unsigned y = 0; y < h; ++y)
			for (unsigned x = 0; x < w; ++x)
			{
				std::uint8_t* p = &src[(y * w + x) * 4];
				// The largest coordinate is 31, so both ramps end at 248 and fit a byte. Blue and
				// alpha stay constant.
				p[0] = (std::uint8_t)(x * 8);
				p[1] = (std::uint8_t)(y * 8);
				p[2] = 128;
				p[3] = 255;
			}
		const Bytes data = pvrtc::Encode(src.data(), w, h);
		ASSERT_EQ(pvrtc::DataSize(w, h), data.size());
		std::vector<std::uint8_t> back;
		ASSERT_TRUE(pvrtc::Decode(data.data(), data.size(), w, h, back));
		double err = 0;
		// Sums over all 4096 bytes, constant channels included; the mean below 8 therefore allows
		// a total error under 32768.
		for (std::size_t i = 0; i < src.size(); ++i)
			err += std::abs((int)src[i] - (int)back[i]);
		EXPECT_LT(err / src.size(), 8.0);
		// a plain image comes back exactly
		std::vector<std::uint8_t> white(w * h * 4, 255);
		const Bytes plain = pvrtc::Encode(white.data(), w, h);
		ASSERT_TRUE(pvrtc::Decode(plain.data(), plain.size(), w, h, back));
		EXPECT_EQ(white, back);
		// sizes the codec does not take
		EXPECT_TRUE(pvrtc::Encode(white.data(), 24, 32).empty());
		// A 32x32 image takes 512 bytes; offered 511, the decoder has to refuse instead of reading
		// past the end.
		EXPECT_FALSE(pvrtc::Decode(plain.data(), plain.size() - 1, w, h, back));
	}

	// ------------------------------------------------------------------ library

	class TextureLibraryFiles : public AvatarFolderTest
	{
	protected:
		// The file is written before its folder is added, so that the archive's listing contains
		// it. A failed ASSERT in here leaves only this helper; the calling test goes on to its own
		// checks.
		void Write(const Bytes& library)
		{
			std::string error;
			ASSERT_TRUE(avatarfile::WriteFile((mDir / "data/avatar/textureslib.bar").string(), library, error));
			ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
		}
		static Bytes Pvr()
		{
			std::vector<std::uint8_t> rgba(16 * 16 * 4, 200);
			return pvrtc::WritePvr(rgba.data(), 16, 16, false);
		}
		// All ids get the same picture, so tests tell textures apart by slot and not by content.
		static Bytes Library(std::initializer_list<std::uint16_t> ids)
		{
			std::vector<std::pair<std::uint16_t, Bytes>> t;
			for (std::uint16_t id : ids)
				t.push_back({ id, Pvr() });
			return avatarfile::WriteTextureLibrary(t);
		}
	};

	TEST_F(TextureLibraryFiles, FlagsStickAndEachTextureLoadsOnce)
	{
		Write(Library({ 302, 303, 305 }));
		TexturesLibrary lib;
		ASSERT_EQ(0, lib.Init());
		EXPECT_EQ(3, lib.m_count);
		EXPECT_EQ(nullptr, lib.GetTexture(304));
		// GetTexture returns the address of a slot: null means the id is not in the library, while
		// a slot that itself holds null belongs to a known texture not yet loaded.
		ASSERT_NE(nullptr, lib.GetTexture(303));
		lib.SetTexFlags(303, 1);
		lib.SetTexFlags(303, 1);
		lib.SetTexFlags(304, 1); // not in the library: ignored
		// Only flagged ids are loaded: 303 gets its texture and 302, never flagged, keeps an empty
		// slot.
		ASSERT_EQ(0, lib.Refresh());
		TTexture* loaded = *lib.GetTexture(303);
		ASSERT_NE(nullptr, loaded);
		EXPECT_EQ(nullptr, *lib.GetTexture(302));
		ASSERT_EQ(0, lib.Refresh());
		EXPECT_EQ(loaded, *lib.GetTexture(303)); // kept, not loaded again
	}

	TEST_F(TextureLibraryFiles, CleanUsageFreesOneClassOfIds)
	{
		// The ids sit on both sides of the limits of class 2: 1000 and 29999 are its first and
		// last, 999 and 30000 lie just outside.
		Write(Library({ 999, 1000, 29999, 30000 }));
		TexturesLibrary lib;
		ASSERT_EQ(0, lib.Init());
		for (std::uint16_t id : { 999, 1000, 29999, 30000 })
			lib.SetTexFlags(id, 1);
		lib.Refresh();
		lib.CleanUsage(2);
		EXPECT_NE(nullptr, *lib.GetTexture(999));
		EXPECT_EQ(nullptr, *lib.GetTexture(1000));
		EXPECT_EQ(nullptr, *lib.GetTexture(29999));
		EXPECT_NE(nullptr, *lib.GetTexture(30000));
		// Had CleanUsage freed the textures but kept their flags, this call would load 1000 again.
		lib.Refresh(); // the flags went with them
		EXPECT_EQ(nullptr, *lib.GetTexture(1000));
	}

	TEST_F(TextureLibraryFiles, DirectoriesThatDoNotHoldTogetherAreRefused)
	{
		// The cases below patch a directory made of a 2-byte count and 6-byte entries that begin
		// with a position. Two textures give three entries, so the directory takes 20 bytes and a
		// cut at 10 falls inside the second entry.
		Bytes good = Library({ 302, 303 });
		const struct
		{
			const char* what;
			Bytes bytes;
		} cases[] = {
			{ "count 0", Bytes{ 0, 0 } },
			{ "short directory", Bytes(good.begin(), good.begin() + 10) },
			{ "positions not ascending", [&] { Bytes b = good; b[2 + 6] = 0; b[2 + 7] = 0; b[2] = 200; return b; }() },
			{ "position past the file", [&] { Bytes b = good; b[2 + 12 + 3] = 0x7F; return b; }() },
		};
		for (const auto& c : cases)
		{
			fs::remove_all(mDir / "data");
			fs::create_directories(mDir / "data" / "avatar");
			std::string error;
			ASSERT_TRUE(avatarfile::WriteFile((mDir / "data/avatar/textureslib.bar").string(), c.bytes, error));
			// Taking the folder out and adding it again makes the file system list it anew, after
			// the directory was deleted and rebuilt for this case.
			mDevice->getFileSystem()->removeFileArchive(mDir.c_str());
			ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER));
			TexturesLibrary lib;
			EXPECT_EQ(-1, lib.Init()) << c.what;
			EXPECT_EQ(0, lib.Refresh()) << c.what; // an empty library has nothing to do
		}
		TexturesLibrary missing;
		// With the folder gone the library cannot be opened, which Init reports with the same -1
		// as a bad directory.
		mDevice->getFileSystem()->removeFileArchive(mDir.c_str());
		EXPECT_EQ(-1, missing.Init());
	}

	TEST_F(TextureLibraryFiles, APvrThatMisfitsStaysUnloaded)
	{
		Bytes pvr = Pvr();
		std::uint32_t wrong = 100;
		// A 16x16 image needs 16 blocks of 8 bytes, 128 in all, so a stated size of 100 cannot
		// match.
		std::memcpy(&pvr[20], &wrong, 4); // data size unlike a 16x16 image
		Bytes wide = Pvr();
		// 24 is not a power of two, a width the codec does not take.
		std::uint32_t width = 24;
		std::memcpy(&wide[8], &width, 4);
		Write(avatarfile::WriteTextureLibrary({ { 302, pvr }, { 303, wide }, { 304, Pvr() } }));
		TexturesLibrary lib;
		ASSERT_EQ(0, lib.Init());
		for (std::uint16_t id : { 302, 303, 304 })
			lib.SetTexFlags(id, 1);
		// The two bad textures come first, so this also shows that a failure does not keep Refresh
		// from going on to 304.
		lib.Refresh();
		EXPECT_EQ(nullptr, *lib.GetTexture(302));
		EXPECT_EQ(nullptr, *lib.GetTexture(303));
		EXPECT_NE(nullptr, *lib.GetTexture(304)); // read at its own position
	}

	TEST_F(TextureLibraryFiles, OneEntryHoldsNoTexture)
	{
		// Even an empty list writes one directory entry. Init accepts that with a count of 0,
		// unlike a file whose count word is 0, which it refuses.
		Write(avatarfile::WriteTextureLibrary({}));
		TexturesLibrary lib;
		ASSERT_EQ(0, lib.Init());
		EXPECT_EQ(0, lib.m_count);
		EXPECT_EQ(nullptr, lib.GetTexture(0xFFFF));
	}

	// ------------------------------------------------------------------ sprites

	class AvatarSprite : public TextureLibraryFiles
	{
	protected:
		// Returns loadSprite's result: 0 for success, negative for a refusal. The bytes and the
		// file are gone on return, so the sprite can paint only from what it kept while loading.
		int Load(Sprite& sprite, const avatarfile::Sprite& desc)
		{
			const Bytes b = avatarfile::WriteSprite(desc);
			irr::io::IReadFile* f = mDevice->getFileSystem()->createMemoryReadFile(const_cast<std::uint8_t*>(b.data()), (irr::s32)b.size(), "s");
			const int r = sprite.loadSprite(f, 0, false);
			f->drop();
			return r;
		}
		//! A cleared surface as the sprite's target.
		static void Aim(Sprite& sprite, TextureSurface& surface)
		{
			// The sprite gets a bare pointer, so the surface has to live for as long as the sprite
			// paints.
			surface.PrepareForRendering();
			sprite.m_surface = &surface;
		}
		//! One 10x4 module of colour (200, 100, 50) with the given alpha, one frame at offset (ox, 0).
		static avatarfile::Sprite Strip(int alpha, int ox)
		{
			// The module covers the left 10 of 16 columns, but all 64 pixels share one colour.
			// Tests using this strip can check where pixels land, not which source pixel they came
			// from.
			avatarfile::Sprite s;
			s.width = 16;
			s.height = 4;
			s.modules = { { 0, 0, 10, 4 } };
			s.frames = { { { 0, (std::int16_t)ox, 0, 0 } } };
			for (int i = 0; i < 16 * 4; ++i)
				s.pixels.insert(s.pixels.end(), { 200, 100, 50, (std::uint8_t)alpha });
			return s;
		}
	};

	TEST_F(AvatarSprite, BlendingIntoTheSurface)
	{
		// On a cleared surface alpha 128 about halves the colour: 200 becomes 100, and 50 becomes
		// 25. Alpha 1 scales 200 to less than 1, hence 0, yet still makes the pixel opaque; alpha
		// 0 leaves it untouched.
		const struct
		{
			int alpha;
			std::uint8_t expected[4];
		} cases[] = { { 0, { 0, 0, 0, 0 } }, { 255, { 200, 100, 50, 255 } }, { 128, { 100, 50, 25, 255 } },
			{ 1, { 0, 0, 0, 255 } } };
		for (const auto& c : cases)
		{
			Sprite sprite;
			ASSERT_EQ(0, Load(sprite, Strip(c.alpha, 0)));
			TextureSurface surface(128, 128, false);
			Aim(sprite, surface);
			sprite.PaintFrame(0, 0, 0, 0);
			EXPECT_EQ(0, std::memcmp(surface.m_pixels, c.expected, 4)) << c.alpha;
		}
	}

	TEST_F(AvatarSprite, EachModulePaintsItsOwnPixels)
	{
		// Source pixel (x, y) is (10 x, 10 y, 7); module 1 sits at (10, 1). Apart the modules
		// hold fewer pixels than the image, overlapping ones more.
		const std::vector<std::array<std::uint16_t, 4>> layouts[] = { { { 0, 0, 4, 4 }, { 10, 1, 5, 3 } },
			{ { 0, 0, 16, 4 }, { 10, 1, 5, 3 } } };
		// The image has 64 pixels. The first layout's modules hold 16 + 15 = 31, the second's 64 +
		// 15 = 79, so neither a module's place nor the total can be taken from the image size. The
		// width of module 0, 4 or 16, names the layout in a failure.
		for (const auto& modules : layouts)
		{
			avatarfile::Sprite desc;
			desc.width = 16;
			desc.height = 4;
			desc.modules = modules;
			desc.frames = { { { 0, 0, 0, 0 } }, { { 1, 0, 0, 0 } } };
			for (int y = 0; y < 4; ++y)
				for (int x = 0; x < 16; ++x)
					desc.pixels.insert(desc.pixels.end(), { (std::uint8_t)(10 * x), (std::uint8_t)(10 * y), 7, 255 });
			Sprite sprite;
			ASSERT_EQ(0, Load(sprite, desc));
			TextureSurface surface(128, 128, false);
			Aim(sprite, surface);
			sprite.PaintFrame(1, 0, 0, 0);
			// Module 1 is 5x3 at (10, 1): its first pixel is source (10, 1) and its last is (14,
			// 3), painted at (4, 2). Row 3 of the surface lies below it and must stay empty.
			const std::uint8_t first[4] = { 100, 10, 7, 255 }, last[4] = { 140, 30, 7, 255 };
			EXPECT_EQ(0, std::memcmp(surface.m_pixels, first, 4)) << modules[0][2];
			EXPECT_EQ(0, std::memcmp(surface.m_pixels + (2 * 128 + 4) * 4, last, 4)) << modules[0][2];
			EXPECT_EQ(0, surface.m_pixels[(3 * 128) * 4 + 3]) << modules[0][2];
			// Source pixel (3, 3) lies in module 0 in both layouts and lands at (23, 3), clear of
			// what frame 1 painted.
			sprite.PaintFrame(0, 20, 0, 0);
			const std::uint8_t corner[4] = { 30, 30, 7, 255 };
			EXPECT_EQ(0, std::memcmp(surface.m_pixels + (3 * 128 + 23) * 4, corner, 4)) << modules[0][2];
		}
	}

	TEST_F(AvatarSprite, MirroredFrameModule)
	{
		Sprite sprite;
		ASSERT_EQ(0, Load(sprite, Strip(255, 5)));
		TextureSurface surface(128, 128, false);
		Aim(sprite, surface);
		// Mirroring turns the offset round as well: the module starts at 100 - 5 = 95 and runs
		// left to 86. Unmirrored it would cover 105 to 114.
		sprite.PaintFrame(0, 100, 0, 1);
		for (int x = 0; x < 128; ++x)
			EXPECT_EQ(x >= 86 && x <= 95 ? 255 : 0, surface.m_pixels[x * 4 + 3]) << x;
		// partly off the surface: only the visible part, each pixel where it belongs
		surface.PrepareForRendering();
		sprite.PaintFrame(0, -12, -2, 0); // module at x = -7 .. 2, rows -2 .. 1
		for (int x = 0; x < 5; ++x)
			EXPECT_EQ(x <= 2 ? 255 : 0, surface.m_pixels[x * 4 + 3]) << x;
		// The module's fourth row lands in surface row 1, the last one painted; row 2 has to stay
		// empty.
		EXPECT_EQ(255, surface.m_pixels[(1 * 128) * 4 + 3]);
		EXPECT_EQ(0, surface.m_pixels[(2 * 128) * 4 + 3]);
	}

	TEST_F(AvatarSprite, NestedFramesCombineTheirFlags)
	{
		avatarfile::Sprite s = Strip(255, 5);
		// Flag 0x10 makes the entry's index name a frame instead of a module, and bit 0 mirrors
		// it.
		s.frames.push_back({ { 0, 0, 0, 0x10 | 1 } }); // frame 1: frame 0, mirrored
		Sprite sprite;
		ASSERT_EQ(0, Load(sprite, s));
		TextureSurface surface(128, 128, false);
		Aim(sprite, surface);
		// The call passes no flags, so the mirroring comes from the nested entry alone and has to
		// cover the same columns, 86 to 95, as a mirrored call on frame 0.
		sprite.PaintFrame(1, 100, 0, 0);
		for (int x = 0; x < 128; ++x)
			EXPECT_EQ(x >= 86 && x <= 95 ? 255 : 0, surface.m_pixels[x * 4 + 3]) << x;
	}

	TEST_F(AvatarSprite, FilesThatDoNotHoldTogetherAreRefused)
	{
		// One sprite takes all these loads in turn, so a refused load must leave it fit for the
		// next.
		Sprite sprite;
		avatarfile::Sprite none = Strip(255, 0);
		none.modules.clear();
		none.frames.clear();
		EXPECT_EQ(-13, Load(sprite, none));
		avatarfile::Sprite outside = Strip(255, 0);
		// Starts at column 10 and is 10 wide, so it would end at 20 in an image of 16 columns.
		outside.modules[0] = { 10, 0, 10, 4 };
		EXPECT_LT(Load(sprite, outside), 0);
		avatarfile::Sprite index = Strip(255, 0);
		index.frames[0][0].index = 1;
		EXPECT_LT(Load(sprite, index), 0);
		avatarfile::Sprite selfNesting = Strip(255, 0);
		selfNesting.frames.push_back({ { 1, 0, 0, 0x10 } });
		EXPECT_LT(Load(sprite, selfNesting), 0);
		avatarfile::Sprite loop = Strip(255, 0);
		// Both indices are within range, so the loop shows only when the nesting is followed:
		// frame 0 holds frame 1, which holds frame 0 again. Painting it would never end.
		loop.frames = { { { 1, 0, 0, 0x10 } }, { { 0, 0, 0, 0x10 } } };
		EXPECT_LT(Load(sprite, loop), 0);
		avatarfile::Sprite cut = Strip(255, 0);
		// The 16x4 image needs 256 bytes of pixels and gets 10.
		cut.pixels.resize(10);
		EXPECT_LT(Load(sprite, cut), 0);
	}

	TEST_F(AvatarSprite, TextureModeRectangle)
	{
		Sprite sprite(0);
		ASSERT_EQ(0, Load(sprite, Strip(255, 0)));
		// The last argument mirrors the module, so u runs from its right edge, 10 / 16 = 0.625,
		// back to 0. The result is read from Sprite::uv, which is static and thus shared by all
		// sprites.
		sprite.PaintModule(0, 0, 0, 32767, 32767, 1);
		EXPECT_FLOAT_EQ(10.0f / 16, Sprite::uv[0]);
		EXPECT_FLOAT_EQ(0.0f, Sprite::uv[2]);
		EXPECT_FLOAT_EQ(1.0f, Sprite::uv[1]);
		EXPECT_FLOAT_EQ(0.0f, Sprite::uv[3]);
	}
}
