// The online client's drawing on the real OpenGL ES 1.1 driver, read back from the
// portrait surface: images, regions under transforms and the clip, scaling, fonts and
// pages, and the GL state it leaves to the game's engine.
#include "AccentShape.h"
#include "DemoData.h"
#include "GLESFixture.h"
#include "TavnetFixture.h"

#include "Game/TavnetUtil.h"
#include "Game/CTavnet.h"
#include "Gles/CTavnetGL3DCamera.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Gles/TavnetGLState.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/CTavnetGlyphPage.h"
#include "System/CTavnetResFile.h"
#include "System/CTavnetStream.h"
#include "PoFile.h"

#include <GLES/gl.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
	const Rgba kBackground(0, 0, 255, 255);

	class TavnetDraw : public GLESFixture
	{
	protected:
		void SetUp() override
		{
			GLESFixture::SetUp();
			if (HasFatalFailure())
				return;
			savedSide = tvn_isLandscapeRight;
			tvn_isLandscapeRight = false;
			view.BeginFrame();
			glClearColor(0, 0, 1, 1);
			glClear(GL_COLOR_BUFFER_BIT);
			g.reset(new tavnet::CTavnetGraphicsGL());
			g->BeginDraw2D(320, 480);
		}

		void TearDown() override
		{
			images.clear();
			g.reset();
			tvn_isLandscapeRight = savedSide;
			if (pathSaved)
				g_tvnResourcePath = savedPath;
			GLESFixture::TearDown();
		}

		//! The pixel at (x, y) of the client's landscape screen, the quads drawn so far sent.
		Rgba At(int x, int y)
		{
			g->Flush();
			glFinish();
			return ReadPixel(319 - y, 479 - x);
		}

		tavnet::CGLImage* Load(const tavnet::Bytes& gtx, bool flip = false)
		{
			tavnet::CTavnetMemoryStream s(gtx.data(), (int)gtx.size());
			images.emplace_back(new tavnet::CGLImage(s, flip));
			return images.back().get();
		}

		//! The sprite sw describes, on the picture img.
		bool LoadSprite(tavnet::CTavnetASprite& sprite, const tavnet::TavnetSpriteWriter& sw, const tavnet::GtxWriter& img)
		{
			const tavnet::Bytes bytes = sw.Build();
			if (!sprite.Load(bytes.data(), (int)bytes.size()))
				return false;
			sprite.SetImage(Load(img.BuildRgba()));
			return true;
		}

		std::unique_ptr<tavnet::CTavnetGraphicsGL> g;
		//! The demo data written under `name`, the client's packs read from there until the
		//! test ends.
		void UseDemoData(const char* name)
		{
			const std::string dir = demodata::Write(name).string() + "/";
			if (!pathSaved)
				savedPath = g_tvnResourcePath, pathSaved = true;
			g_tvnResourcePath = dir;
		}

		//! The demo data written under `name` in use, and its sheet `stem` loaded into sprite
		//! with its picture.
		void LoadDemoSheet(const char* name, const char* stem, tavnet::CTavnetASprite& sprite)
		{
			UseDemoData(name);
			tavnet::CTavnetResFile pack;
			ASSERT_TRUE(pack.Open("tvn_res.pak"));
			const std::vector<unsigned char> sheet = PackRecord(pack, std::string(stem) + ".bsprite"),
											 atlas = PackRecord(pack, std::string(stem) + ".gtx");
			ASSERT_TRUE(sprite.Load(sheet.data(), (int)sheet.size()));
			sprite.SetImage(Load(tavnet::Bytes(atlas.begin(), atlas.end())));
		}

		//! The demo data written under `name` in use, its font pack open in `pack` and the
		//! fonts' atlas loaded; null (a failure) when missing.
		tavnet::CGLImage* DemoFontAtlas(const char* name, tavnet::CTavnetResFile& pack)
		{
			UseDemoData(name);
			const std::vector<unsigned char> atlas = pack.Open("tvn_font.pak") ? PackRecord(pack, "font.gtx")
																			  : std::vector<unsigned char>();
			if (atlas.empty())
			{
				ADD_FAILURE() << "no font atlas in the demo data";
				return nullptr;
			}
			return Load(tavnet::Bytes(atlas.begin(), atlas.end()));
		}

		//! Each glyph set of the demo fonts (fonts 0, 2, 5 and 10: large, small, tiny and
		//! gold) from `pack`, drawing from the atlas `image`, handed to `use` with its index.
		void ForEachDemoFace(tavnet::CTavnetResFile& pack, tavnet::CGLImage* image,
			const std::function<void(int, tavnet::CTavnetFont&)>& use, std::vector<int> indexes = {0, 2, 5, 10})
		{
			for (int index : indexes)
			{
				const std::vector<unsigned char> bytes = PackRecord(pack, "font" + std::to_string(index + 1) + ".bsprite");
				tavnet::CTavnetASprite sprite;
				ASSERT_TRUE(sprite.Load(bytes.data(), (int)bytes.size())) << index;
				sprite.SetImage(image);
				tavnet::CTavnetFont font;
				font.SetSprite(&sprite);
				font.SetCharSpacing(CTavnet::szFontCharSpace[index]);
				use(index, font);
			}
		}

		//! The text drawn alone from (10, 10) of the landscape screen: its top left 80 by 80
		//! as the portrait surface holds them, (x, y) at ((79 - x) * 80 + 79 - y) * 4.
		std::vector<unsigned char> DrawAlone(tavnet::CTavnetFont& font, const char* text)
		{
			g->Flush();
			glClear(GL_COLOR_BUFFER_BIT);
			font.DrawString(g.get(), text, 10, 10, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
			g->Flush();
			glFinish();
			std::vector<unsigned char> pixels(80 * 80 * 4);
			glReadPixels(320 - 80, 480 - 80, 80, 80, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			return pixels;
		}

		//! Rows (y) and columns (x) of the 80 by 80 read-back of DrawAlone holding ink: a
		//! pixel off the blue background.
		static void InkBounds(const std::vector<unsigned char>& pixels, int& left, int& top, int& right, int& bottom)
		{
			left = top = 80, right = bottom = -1;
			for (int y = 0; y < 80; ++y)
				for (int x = 0; x < 80; ++x)
				{
					const unsigned char* p = &pixels[(size_t)(((79 - x) * 80 + (79 - y)) * 4)];
					if (Rgba(p[0], p[1], p[2], p[3]) != kBackground)
						left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
				}
		}

		//! The whole portrait surface, after what is waiting to be drawn.
		std::vector<unsigned char> ReadSurface()
		{
			g->Flush();
			std::vector<unsigned char> pixels(320 * 480 * 4);
			glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			return pixels;
		}

		//! Two read-backs of the surface agree pixel for pixel, and the first shows more than
		//! `shown` pixels off the background.
		static void ExpectSamePixels(const std::vector<unsigned char>& expected, const std::vector<unsigned char>& got,
			int shown, const std::string& what)
		{
			ASSERT_EQ(expected.size(), got.size()) << what;
			int drawn = 0, wrong = 0;
			for (size_t p = 0; p < expected.size(); p += 4)
			{
				drawn += Rgba(expected[p], expected[p + 1], expected[p + 2], expected[p + 3]) != kBackground;
				wrong += std::memcmp(&expected[p], &got[p], 4) != 0;
			}
			EXPECT_GT(drawn, shown) << what;
			EXPECT_EQ(wrong, 0) << what;
		}

		std::vector<std::unique_ptr<tavnet::CGLImage>> images;
		bool savedSide = false;
		std::string savedPath;
		bool pathSaved = false;
	};

	//! Column colours of a strip: one step of red apart.
	std::uint32_t Column(int i)
	{
		return 0xFF000000u | (std::uint32_t)(40 + 20 * i) << 16 | 0x00FF00;
	}

	//! A red palette picture, w by h, with (clearX, clearY) transparent.
	tavnet::Bytes RedSheet(int bits, int w, int h, int clearX, int clearY)
	{
		tavnet::GtxWriter writer(w, h);
		writer.FillRect(0, 0, w, h, 0xFFFF0000);
		writer.SetPixel(clearX, clearY, 0x00000000);
		tavnet::Bytes out;
		EXPECT_TRUE(writer.BuildPalette(bits, out));
		return out;
	}

	//! A PNG picture, w by h: grey, or with `top` rows red over green when asked.
	tavnet::Bytes Png(int w, int h, int top = -1)
	{
		std::vector<unsigned char> rgba((size_t)w * h * 4, 200);
		for (int y = 0; top >= 0 && y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				unsigned char* p = &rgba[((size_t)y * w + x) * 4];
				p[0] = y < top ? 255 : 0;
				p[1] = y < top ? 0 : 255;
				p[2] = 0;
				p[3] = 255;
			}
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		image.width = w;
		image.height = h;
		image.format = PNG_FORMAT_RGBA;
		png_alloc_size_t size = 0;
		png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
		tavnet::Bytes out(size);
		png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
		out.resize(size);
		return out;
	}
}

TEST_F(TavnetDraw, FilledRectangleLandsOnTheTurnedScreen)
{
	g->m_color = 0xFFFF0000;
	g->FillRect(10, 20, 3, 2);
	EXPECT_EQ(At(10, 20), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(12, 21), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(13, 21), kBackground);
	EXPECT_EQ(At(12, 22), kBackground);
	// Cut to the clip.
	g->SetClip(100, 100, 10, 10);
	g->FillRect(95, 95, 20, 20);
	EXPECT_EQ(At(100, 100), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(99, 105), kBackground);
	EXPECT_EQ(At(110, 105), kBackground);
}

TEST_F(TavnetDraw, AnOpaqueFillOfTheWholeScreenCoversItAndKeepsTheEnginesClearColour)
{
	g->m_color = 0xFF204060;
	g->FillRect(-10, -10, 500, 340);
	for (const auto& p : {std::make_pair(0, 0), std::make_pair(479, 319), std::make_pair(240, 160)})
		EXPECT_EQ(At(p.first, p.second), Rgba(0x20, 0x40, 0x60, 255));
	GLfloat clear[4] = {};
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
	EXPECT_EQ(clear[2], 1.0f);
	EXPECT_EQ(clear[0], 0.0f);
	EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
	// A translucent one blends over it.
	g->m_color = 0x80FFFFFF;
	g->FillRect(0, 0, 480, 320);
	EXPECT_NEAR(At(479, 0).r, 0x20 + (255 - 0x20) / 2, 1);
}

TEST_F(TavnetDraw, PaletteMagentaIsTransparent)
{
	// 8-bit palette: index 0 the transparent magenta, 1 red, 2 green.
	const std::vector<std::uint16_t> palette = {0xF81F, 0xF800, 0x07E0};
	std::vector<std::uint8_t> indexes(16, 1);
	indexes[0] = 0;  // bottom row first: (0, 3) of the picture
	indexes[15] = 2; // (3, 0)
	tavnet::CGLImage* image = Load(tavnet::GtxWriter::BuildPaletteRaw(8, 4, 4, palette, indexes));
	ASSERT_FALSE(image->IsNull());
	EXPECT_EQ(image->GetFormat(), tavnet::CGLImage::kPalette8Rgb5A1);
	g->DrawImage(image, 40, 40, 0);
	EXPECT_EQ(At(40, 43), kBackground);
	EXPECT_EQ(At(41, 43), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(43, 40), Rgba(0, 255, 0, 255));

	// The same from a 4-bit palette, and the writer's own palette images.
	tavnet::GtxWriter w(4, 2);
	w.FillRect(0, 0, 4, 2, 0xFFFF0000);
	w.SetPixel(1, 0, 0x00000000);
	tavnet::Bytes four;
	ASSERT_TRUE(w.BuildPalette(4, four));
	tavnet::CGLImage* small = Load(four);
	EXPECT_EQ(small->GetFormat(), tavnet::CGLImage::kPalette4Rgb5A1);
	g->DrawImage(small, 60, 60, 0);
	EXPECT_EQ(At(60, 60), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(61, 60), kBackground);
	EXPECT_EQ(At(61, 61), Rgba(255, 0, 0, 255));
	EXPECT_EQ(tavnet::CGLImage::PaletteToRgb5A1(0xF81F), 0xFFFE);
	EXPECT_EQ(tavnet::CGLImage::PaletteToRgb5A1(0x001F), 0x003F);
}

TEST_F(TavnetDraw, OpaqueRegionsAreKnownFromTheirPixels)
{
	// 4 by 2, 4-bit palette: (1, 0) transparent. 4 by 4 RGBA: (2, 3) a little see-through.
	tavnet::GtxWriter rgba(4, 4);
	rgba.FillRect(0, 0, 4, 4, 0xFF00FF00);
	rgba.SetPixel(2, 3, 0xC800FF00);
	const tavnet::Bytes png = Png(4, 4);
	tavnet::CGLImage* images[3] = {Load(RedSheet(4, 4, 2, 1, 0)), Load(rgba.BuildRgba()), nullptr};
	tavnet::CGLImage picture((const char*)png.data(), (int)png.size());
	images[2] = &picture;
	struct Case
	{
		int image, x, y, w, h;
		bool opaque;
	} const cases[] = {
		{0, 0, 0, 1, 2, true},
		{0, 0, 0, 2, 1, false},
		{0, 0, 1, 4, 1, true},
		{0, 2, 0, 2, 2, true},
		{0, 3, 0, 2, 1, false}, // past the right edge
		{0, -1, 0, 1, 1, false},
		{0, 0, 0, 0, 1, false},
		{1, 0, 0, 4, 3, true},
		{1, 0, 0, 4, 4, false},
		{1, 3, 3, 1, 1, true},
		{2, 0, 0, 4, 4, false}, // pictures are filtered: never taken as opaque
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(images[c.image]->IsOpaque(c.x, c.y, c.w, c.h), c.opaque)
			<< "image " << c.image << " at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
		// Asked again, the same answer.
		EXPECT_EQ(images[c.image]->IsOpaque(c.x, c.y, c.w, c.h), c.opaque);
	}
}

TEST_F(TavnetDraw, AFrameIsAnOpaqueBoxWhenItsTilesFillItOpaque)
{
	// 8 by 4: the left half opaque, (6, 1) in the right half a little see-through.
	tavnet::GtxWriter img(8, 4);
	img.FillRect(0, 0, 8, 4, 0xFF00FF00);
	img.SetPixel(6, 1, 0xC800FF00);
	tavnet::TavnetSpriteWriter sw;
	const int whole = sw.AddModule(0, 0, 4, 4), seeThrough = sw.AddModule(4, 0, 4, 4), small = sw.AddModule(0, 0, 2, 2);
	struct Case
	{
		std::vector<tavnet::TavnetSpriteWriter::FModule> tiles;
		bool opaque;
		int box[4];
	} const cases[] = {
		{{{whole, 0, 0, 0}}, true, {0, 0, 4, 4}},
		{{{whole, 0, 0, 0}, {whole, 3, 0, 0}}, true, {0, 0, 7, 4}}, // overlapping tiles
		{{{small, -2, -2, 0}, {small, 0, -2, 0}, {small, -2, 0, 0}, {small, 0, 0, 0}}, true, {-2, -2, 4, 4}},
		{{{whole, 0, 0, 0}, {whole, 5, 0, 0}}, false, {}}, // a gap between
		{{{whole, 0, 0, 0}, {small, 4, 0, 0}}, false, {}}, // a corner of the box left empty
		{{{whole, 0, 0, 0}, {seeThrough, 4, 0, 0}}, false, {}},
	};
	for (const Case& c : cases)
		sw.AddFrame(c.tiles);
	tavnet::CTavnetASprite sprite;
	ASSERT_TRUE(LoadSprite(sprite, sw, img));
	for (int f = 0; f < (int)(sizeof(cases) / sizeof(cases[0])); ++f)
	{
		int box[4] = {};
		ASSERT_EQ(sprite.OpaqueFrameBox(f, box), cases[f].opaque) << "frame " << f;
		if (cases[f].opaque)
			EXPECT_EQ(std::vector<int>(box, box + 4), std::vector<int>(cases[f].box, cases[f].box + 4)) << "frame " << f;
	}
	// One module at a time: the last frame's opaque tile is known though the frame is not.
	const struct
	{
		int frame, module;
		bool opaque;
		std::vector<int> box;
	} modules[] = {
		{5, 0, true, {0, 0, 4, 4}},
		{5, 1, false, {}},
		{2, 3, true, {0, 0, 2, 2}},
		{2, 0, true, {-2, -2, 2, 2}},
		{0, 1, false, {}}, // past the frame's modules
	};
	for (const auto& m : modules)
	{
		int box[4] = {};
		ASSERT_EQ(sprite.OpaqueFModuleBox(m.frame, m.module, box), m.opaque) << m.frame << ":" << m.module;
		if (m.opaque)
			EXPECT_EQ(std::vector<int>(box, box + 4), m.box) << m.frame << ":" << m.module;
	}
}

// A turned frame's interior: its opaque box less the inset, where each module reaching in
// is opaque one texel round it in the image, since a seam's pixel may sample just past it.
TEST_F(TavnetDraw, AFramesInteriorNeedsItsTilesOpaqueOneTexelRound)
{
	// 12 by 8, opaque but for (11, 2), round the second tile, and (8, 7), under the strip.
	tavnet::GtxWriter img(12, 8);
	img.FillRect(0, 0, 12, 8, 0xFF00FF00);
	img.SetPixel(11, 2, 0x0000FF00);
	img.SetPixel(8, 7, 0x0000FF00);
	tavnet::TavnetSpriteWriter sw;
	const int rounded = sw.AddModule(1, 1, 4, 4), bare = sw.AddModule(7, 1, 4, 4), strip = sw.AddModule(7, 6, 4, 1),
			  atEdge = sw.AddModule(0, 4, 4, 4);
	const struct
	{
		std::vector<tavnet::TavnetSpriteWriter::FModule> tiles;
		int inset;
		bool interior;
		std::vector<int> box;
	} cases[] = {
		{{{rounded, 0, 0, 0}, {rounded, 4, 0, 0}}, 1, true, {1, 1, 6, 2}},
		{{{rounded, 0, 0, 0}, {bare, 4, 0, 0}}, 1, false, {}},
		// the strip lies wholly in the inset: its texel round it does not matter
		{{{strip, 0, 0, 0}, {rounded, 0, 1, 0}}, 1, true, {1, 1, 2, 3}},
		{{{strip, 0, 0, 0}, {rounded, 0, 1, 0}}, 0, false, {}},
		{{{atEdge, 0, 0, 0}}, 1, false, {}}, // no texel past the image's edge
		{{{rounded, 0, 0, 0}, {rounded, 4, 0, 0}}, 2, false, {}}, // nothing left inside
		{{{rounded, 0, 0, 0}, {rounded, 6, 0, 0}}, 1, false, {}}, // not an opaque box at all
	};
	for (const auto& c : cases)
		sw.AddFrame(c.tiles);
	tavnet::CTavnetASprite sprite;
	ASSERT_TRUE(LoadSprite(sprite, sw, img));
	for (int f = 0; f < (int)(sizeof(cases) / sizeof(cases[0])); ++f)
	{
		int box[4] = {};
		ASSERT_EQ(sprite.OpaqueFrameInterior(f, cases[f].inset, box), cases[f].interior) << "frame " << f;
		if (cases[f].interior)
			EXPECT_EQ(std::vector<int>(box, box + 4), cases[f].box) << "frame " << f;
	}
}

// What a region turned in the 3-D bracket surely fills: every pixel of the window rectangle
// comes out in the region's colour, on either side the screen is turned to, and the
// rectangle is most of what the region covers.
TEST_F(TavnetDraw, ATurnedRegionsInteriorIsFilledToItsLastPixel)
{
	const Rgba red(255, 0, 0, 255);
	const struct
	{
		float x, turnY, turnZ;
	} cases[] = {
		{0, 0, 0}, {120, 24, 0}, {-120, -24, 0}, {240, 48, 0}, {-300, -60, 0}, {37, 7.4f, 0}, {60, 12, 20},
	};
	std::vector<unsigned char> pixels(320 * 480 * 4);
	for (bool right : {false, true})
		for (const auto& c : cases)
		{
			tvn_isLandscapeRight = right;
			glClear(GL_COLOR_BUFFER_BIT);
			g->BeginDraw3D();
			glTranslatef(c.x, -160.0f, 400.0f + std::abs(c.x) / 4);
			glRotatef(c.turnY, 0, 1, 0);
			glRotatef(c.turnZ, 0, 0, 1);
			const int u = (int)(-126 - c.x * 126.0 / 400);
			int inside[4] = {}, bounds[4] = {};
			ASSERT_TRUE(g->WindowBounds(u, 20, 262, 270, bounds));
			const bool known = g->WindowInterior(u, 20, 262, 270, inside);
			// as the trophy covers are: the region reaches left of the screen's edge
			g->SetClip(u, 0, 480, 320);
			g->m_color = 0xFFFF0000;
			g->FillRect(u, 20, 262, 270);
			g->ResetClip();
			g->EndDraw3D();
			g->Flush();
			glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			const std::string what = std::to_string(c.x) + (right ? " right" : " left");
			// A quad turned about two axes has no such box for the simple rule; it may say so.
			if (c.turnZ == 0)
			{
				ASSERT_TRUE(known) << what;
				EXPECT_GT(inside[2] * inside[3], bounds[2] * bounds[3] * 6 / 10) << what;
			}
			if (!known)
				continue;
			int wrong = 0;
			// what lies off the surface is never drawn
			for (int y = std::max(inside[1], 0); y < std::min(inside[1] + inside[3], 480); ++y)
				for (int x = std::max(inside[0], 0); x < std::min(inside[0] + inside[2], 320); ++x)
				{
					const unsigned char* p = &pixels[(size_t)(y * 320 + x) * 4];
					wrong += Rgba(p[0], p[1], p[2], p[3]) != red;
				}
			EXPECT_EQ(wrong, 0) << what << " box " << inside[0] << "," << inside[1] << " " << inside[2] << "x" << inside[3];
		}
}

// A frame painted with each module less what later opaque modules cover comes out pixel for
// pixel as the whole frame, flat and as the centre trophy cover faces the screen: a wrong cut
// leaves a seam or a see-through tile's pixels without what lay under them.
TEST_F(TavnetDraw, AFramesUncoveredPartsPaintAsTheWholeFrame)
{
	tavnet::GtxWriter img(128, 64);
	// Striped, so that a pixel taking the neighbouring texel shows it.
	const auto stripes = [&](int x, int y, int w, int h, std::uint32_t a, std::uint32_t b) {
		for (int c = 0; c < w; ++c)
			img.FillRect(x + c, y, 1, h, (c + y) % 3 ? a : b);
	};
	stripes(0, 0, 32, 32, 0xFFFF0000, 0xFF00FF00);
	stripes(32, 0, 32, 32, 0xFF0000FF, 0xFFFFFF00);
	stripes(65, 1, 30, 30, 0xFFFF00FF, 0xFF00FFFF);
	img.FillRect(96, 0, 32, 32, 0x80FFFFFF);
	stripes(0, 32, 100, 4, 0xFFFFFFFF, 0xFF808080);
	tavnet::TavnetSpriteWriter sw;
	const int A = sw.AddModule(1, 1, 30, 30), B = sw.AddModule(33, 1, 30, 30), D = sw.AddModule(65, 1, 30, 30),
			  C = sw.AddModule(97, 1, 30, 30), H = sw.AddModule(1, 33, 90, 2);
	// Three rows by three columns, the last column and row overlapping those before; a
	// see-through tile over the middle, mirrored tiles, and a rim across the top drawn last.
	sw.AddFrame({{A, 0, 0, 0}, {B, 30, 0, 0}, {A, 50, 0, 0}, {B, 0, 30, 0}, {C, 30, 15, 0}, {D, 50, 30, 0},
		{A, 0, 45, 1}, {B, 30, 45, 2}, {D, 50, 45, 0}, {H, 0, 0, 0}});
	tavnet::CTavnetASprite sprite;
	ASSERT_TRUE(LoadSprite(sprite, sw, img));
	const std::vector<std::array<int, 4>> flat = sprite.UncoveredParts(0);
	ASSERT_EQ(flat.size(), 10u);
	EXPECT_EQ(flat[0], (std::array<int, 4>{0, 2, 30, 30}));
	// The see-through tile across its lower half cuts nothing.
	EXPECT_EQ(flat[1], (std::array<int, 4>{30, 2, 50, 30}));
	EXPECT_EQ(flat[3], (std::array<int, 4>{0, 30, 30, 45}));
	EXPECT_EQ(flat[4], (std::array<int, 4>{30, 15, 60, 45}));
	EXPECT_EQ(flat[5], (std::array<int, 4>{50, 30, 80, 45}));
	const auto paint = [&](bool right, bool in3D, bool parts) {
		tvn_isLandscapeRight = right;
		glClear(GL_COLOR_BUFFER_BIT);
		const int x = in3D ? -126 : 200, y = in3D ? 20 : 100;
		if (in3D)
		{
			g->BeginDraw3D();
			glTranslatef(0.0f, -160.0f, 400.0f);
		}
		// The centre cover, facing the screen, lands on whole texels.
		g->SetTexelExact(in3D);
		const int clip[4] = {x, 0, 480, 320};
		g->SetClip(clip[0], clip[1], clip[2], clip[3]);
		if (parts)
			sprite.PaintFrameParts(g.get(), 0, x, y, flat, clip);
		else
			sprite.PaintFrame(g.get(), 0, x, y, 0);
		g->SetTexelExact(false);
		g->ResetClip();
		if (in3D)
			g->EndDraw3D();
		return ReadSurface();
	};
	for (bool right : {false, true})
		for (bool in3D : {false, true})
		{
			const std::string what = std::string(in3D ? "3-D" : "flat") + (right ? " right" : " left");
			const std::vector<unsigned char> whole = paint(right, in3D, false);
			ExpectSamePixels(whole, paint(right, in3D, true), 1000, what);
		}
}

// The demo trophy card, turned as the covers beside the centre are, comes out pixel for pixel
// as the same card laid of its small fill tile all over: its large middle pieces leave no
// seam, take no texel but the fill's and change no pixel of its outline.
TEST_F(TavnetDraw, TheDemoTrophyCardPaintsAsACardOfSmallFillTiles)
{
	tavnet::CTavnetASprite menu;
	ASSERT_NO_FATAL_FAILURE(LoadDemoSheet("tavnet_draw_card", "menu", menu));
	const int card = 7, count = menu.GetFrameModuleCount(card);
	// Its first module is the small tile in its corner, its last four the outline.
	ASSERT_GT(count, 5);
	const int t = menu.GetFrameModuleWidth(card, 0);
	ASSERT_EQ(menu.GetFrameModuleX(card, 0), 0);
	ASSERT_EQ(menu.GetFrameModuleY(card, 0), 0);
	const struct
	{
		float x, turn;
	} cases[] = {{0, 0}, {37, 7.4f}, {-120, -24}, {120, 24}, {240, 48}, {-300, -60}};
	const auto paint = [&](const auto& c, bool right, bool tiles) {
		tvn_isLandscapeRight = right;
		glClear(GL_COLOR_BUFFER_BIT);
		g->BeginDraw3D();
		glTranslatef(c.x, -160.0f, 400.0f + std::abs(c.x) / 4);
		glRotatef(c.turn, 0, 1, 0);
		const int u = (int)(-126 - c.x * 126.0 / 400);
		g->SetClip(u, 0, 480, 320);
		if (tiles)
		{
			for (int ty = 0; ty < 270; ty += t)
				for (int tx = 0; tx < 262; tx += t)
					menu.PaintFModule(g.get(), card, 0, u + std::min(tx, 262 - t), 20 + std::min(ty, 270 - t), 0);
			for (int i = count - 4; i < count; ++i)
				menu.PaintFModule(g.get(), card, i, u, 20, 0);
		}
		else
			menu.PaintFrame(g.get(), card, u, 20, 0);
		g->ResetClip();
		g->EndDraw3D();
		return ReadSurface();
	};
	for (bool right : {false, true})
		for (const auto& c : cases)
		{
			const std::string what = std::to_string(c.x) + (right ? " right" : " left");
			const std::vector<unsigned char> tiled = paint(c, right, true);
			ExpectSamePixels(tiled, paint(c, right, false), 10000, what);
		}
}

// The waiting animation stands where a picture is still loading (the avatar grid draws it
// at 51 by 51 while a new photo's list comes back): each of its eight frames, drawn there,
// shows its own grey square and white dot and no piece of another picture of its sheet.
TEST_F(TavnetDraw, TheDemoWaitingFramesShowOnlyTheirOwnPicture)
{
	tavnet::CTavnetASprite textbox;
	ASSERT_NO_FATAL_FAILURE(LoadDemoSheet("tavnet_draw_waiting", "textbox", textbox));
	for (int frame = 3; frame <= 10; ++frame)
		for (const int side : {64, 51})
		{
			g->Flush();
			glClear(GL_COLOR_BUFFER_BIT);
			g->BeginScale(side / 64.0f, side / 64.0f, 100, 100);
			textbox.PaintFrame(g.get(), frame, 100, 100, 0);
			g->EndScale();
			const std::vector<unsigned char> surface = ReadSurface();
			// The square's grey is its corner's colour; the dot is white.
			const auto pixel = [&](int x, int y) { return &surface[(size_t)(((479 - x) * 320 + (319 - y)) * 4)]; };
			const unsigned char* corner = pixel(100, 100);
			int grey = 0, other = 0;
			for (int y = 100; y < 100 + side; ++y)
				for (int x = 100; x < 100 + side; ++x)
				{
					const unsigned char* p = pixel(x, y);
					if (std::equal(p, p + 3, corner))
						++grey;
					else if (!(p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xF0))
						++other;
				}
			EXPECT_GT(grey, side * side / 2) << "frame " << frame << " at " << side;
			EXPECT_EQ(other, 0) << "frame " << frame << " at " << side;
			EXPECT_TRUE(corner[0] < 0x80 && corner[0] < corner[2] && corner[2] < 0x80) << "frame " << frame;
		}
}

TEST_F(TavnetDraw, AScissorFromARegionsWindowBoundsKeepsDrawingToIt)
{
	// The screen's (10, 20) 30 by 40 lies on the portrait window turned a quarter.
	int bounds[4] = {};
	ASSERT_TRUE(g->WindowBounds(10, 20, 30, 40, bounds));
	EXPECT_EQ(std::vector<int>(bounds, bounds + 4), (std::vector<int>{260, 440, 40, 30}));
	g->SetScissor(bounds);
	g->m_color = 0xFFFF0000;
	g->FillRect(0, 0, 100, 100);
	g->SetScissor(nullptr);
	const Rgba red(255, 0, 0, 255);
	EXPECT_EQ(At(10, 20), red);
	EXPECT_EQ(At(39, 59), red);
	EXPECT_EQ(At(9, 20), kBackground);
	EXPECT_EQ(At(40, 30), kBackground);
	EXPECT_EQ(At(20, 60), kBackground);
	EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// Regions the scissor would cut away wholly are left out before they reach GL; those that
// reach into it by one pixel, on any side and in the 3-D bracket too, still draw there.
TEST_F(TavnetDraw, AScissorKeepsEveryRegionThatReachesIntoIt)
{
	tavnet::CGLImage* image = Load(RedSheet(8, 4, 4, 3, 3));
	const Rgba red(255, 0, 0, 255);
	// The scissor covers the screen's (10, 20) 30 by 40; each region is 3 by 3, opaque.
	const struct
	{
		int x, y, insideX, insideY, outsideX, outsideY;
	} cases[] = {
		{8, 30, 10, 30, 9, 30},
		{39, 30, 39, 30, 40, 30},
		{20, 18, 20, 20, 20, 19},
		{20, 59, 20, 59, 20, 60},
	};
	for (bool in3D : {false, true})
		for (const auto& c : cases)
		{
			glClear(GL_COLOR_BUFFER_BIT);
			if (in3D)
			{
				// A 3-D bracket that shows the screen as the 2-D one does, rounding aside.
				g->BeginDraw3D();
				glTranslatef(-240.0f, -160.0f, 415.692f);
			}
			int bounds[4] = {};
			ASSERT_TRUE(g->WindowBounds(10, 20, 30, 40, bounds));
			g->SetScissor(bounds);
			g->DrawRegion(image, 0, 0, 3, 3, 0, c.x, c.y, 0);
			g->DrawRegion(image, 0, 0, 3, 3, 0, 100, 100, 0);
			g->SetScissor(nullptr);
			if (in3D)
				g->EndDraw3D();
			EXPECT_EQ(At(c.insideX, c.insideY), red) << c.x << "," << c.y << (in3D ? " 3-D" : "");
			EXPECT_EQ(At(c.outsideX, c.outsideY), kBackground) << c.x << "," << c.y << (in3D ? " 3-D" : "");
			EXPECT_EQ(At(101, 101), kBackground);
		}
}

// Under a covered rectangle (one an opaque picture fills later) a region wholly inside is
// left out; one reaching a pixel past its edge is drawn, and so is all of it once uncovered.
TEST_F(TavnetDraw, ACoveredRectangleLeavesOutOnlyWhatLiesWhollyInIt)
{
	tavnet::CGLImage* image = Load(RedSheet(8, 4, 4, 3, 3));
	const Rgba red(255, 0, 0, 255);
	int covered[4] = {};
	ASSERT_TRUE(g->WindowBounds(10, 20, 30, 40, covered));
	const struct
	{
		int x, y;
		bool drawn;
	} cases[] = {{10, 20, false}, {37, 57, false}, {9, 30, true}, {38, 30, true}, {20, 19, true}, {20, 58, true}};
	for (const auto& c : cases)
	{
		glClear(GL_COLOR_BUFFER_BIT);
		g->SetCovered(covered);
		g->DrawRegion(image, 0, 0, 3, 3, 0, c.x, c.y, 0);
		EXPECT_EQ(At(c.x + 1, c.y + 1), c.drawn ? red : kBackground) << c.x << "," << c.y;
		g->SetCovered(nullptr);
		g->DrawRegion(image, 0, 0, 3, 3, 0, c.x, c.y, 0);
		EXPECT_EQ(At(c.x + 1, c.y + 1), red) << c.x << "," << c.y;
	}
}

TEST_F(TavnetDraw, TranslucentDrawingBlendsBetweenOpaqueDrawing)
{
	tavnet::CGLImage* image = Load(RedSheet(8, 4, 4, 3, 0));
	// The opaque rows, a half-white veil over them, the opaque rows again, then the whole
	// picture with its see-through pixel, and an opaque black fill under a veil.
	g->DrawRegion(image, 0, 1, 4, 3, 0, 20, 21, 0);
	g->m_color = 0x80FFFFFF;
	g->FillRect(20, 21, 2, 1);
	g->DrawRegion(image, 0, 1, 4, 3, 0, 40, 41, 0);
	g->DrawImage(image, 60, 60, 0);
	g->m_color = 0xFF000000;
	g->FillRect(80, 80, 2, 2);
	g->m_color = 0x80FFFFFF;
	g->FillRect(80, 80, 1, 1);
	const Rgba red(255, 0, 0, 255);
	const Rgba veiled = At(20, 21);
	EXPECT_EQ(veiled.r, 255);
	EXPECT_NEAR(veiled.g, 128, 1);
	EXPECT_NEAR(veiled.b, 128, 1);
	EXPECT_EQ(At(22, 21), red);
	EXPECT_EQ(At(43, 43), red);
	EXPECT_EQ(At(63, 60), kBackground);
	EXPECT_EQ(At(62, 60), red);
	const Rgba grey = At(80, 80);
	EXPECT_NEAR(grey.r, 128, 1);
	EXPECT_NEAR(grey.b, 128, 1);
	EXPECT_EQ(At(81, 81), Rgba(0, 0, 0, 255));
}

TEST_F(TavnetDraw, WhitePicturesShowTheirTexelsAndTintedOnesTheirProduct)
{
	tavnet::GtxWriter w(4, 4);
	w.FillRect(0, 0, 4, 4, 0xFFC96325);
	tavnet::CGLImage* image = Load(w.BuildRgba());
	g->DrawImage(image, 10, 10, 0);
	g->SetTextColorFlag(true);
	g->m_color = 0xFFFF80FF;
	g->DrawImage(image, 20, 10, 0);
	g->SetTextColorFlag(false);
	g->DrawImage(image, 30, 10, 0);
	EXPECT_EQ(At(11, 11), Rgba(0xC9, 0x63, 0x25, 255));
	EXPECT_EQ(At(31, 11), Rgba(0xC9, 0x63, 0x25, 255));
	const Rgba tinted = At(21, 11);
	EXPECT_EQ(tinted.r, 0xC9);
	EXPECT_NEAR(tinted.g, 50, 1);
	EXPECT_EQ(tinted.b, 0x25);
}

TEST_F(TavnetDraw, MirroredRegionCutByTheClipDropsItsLastColumns)
{
	tavnet::GtxWriter w(8, 1);
	for (int i = 0; i < 8; ++i)
		w.SetPixel(i, 0, Column(i));
	tavnet::CGLImage* strip = Load(w.BuildRgba());
	auto colour = [](int i) { return Rgba((int)((Column(i) >> 16) & 255), 255, 0, 255); };

	// Unclipped, transform 2 shows the columns in reverse.
	g->DrawRegion(strip, 0, 0, 8, 1, 2, 100, 10, 0);
	EXPECT_EQ(At(100, 10), colour(7));
	EXPECT_EQ(At(107, 10), colour(0));

	// Three pixels left of the clip: the source's last three columns go.
	g->SetClip(20, 0, 400, 320);
	g->DrawRegion(strip, 0, 0, 8, 1, 2, 17, 20, 0);
	EXPECT_EQ(At(19, 20), kBackground);
	EXPECT_EQ(At(20, 20), colour(4));
	EXPECT_EQ(At(24, 20), colour(0));
	EXPECT_EQ(At(25, 20), kBackground);

	// Transform 0 loses its first columns instead; the right edge cuts its last ones.
	g->DrawRegion(strip, 0, 0, 8, 1, 0, 17, 30, 0);
	EXPECT_EQ(At(20, 30), colour(3));
	g->SetClip(0, 0, 104, 320);
	g->DrawRegion(strip, 0, 0, 8, 1, 0, 100, 40, 0);
	EXPECT_EQ(At(103, 40), colour(3));
	EXPECT_EQ(At(104, 40), kBackground);
	// Anchored images: centred on the point.
	g->ResetClip();
	g->DrawImage(strip, 300, 50, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	EXPECT_EQ(At(296, 50), colour(0));
	EXPECT_EQ(At(303, 50), colour(7));
}

TEST_F(TavnetDraw, QuarterTurnedRegionsKeepTheirPixelsUnderTheClip)
{
	// A 2 by 3 picture, turned, is 3 wide and 2 high; the clip keeps the same pixels in place.
	tavnet::GtxWriter w(2, 4);
	for (int y = 0; y < 3; ++y)
		for (int x = 0; x < 2; ++x)
			w.SetPixel(x, y, 0xFF000000u | (std::uint32_t)(60 + 60 * y) << 16 | (std::uint32_t)(100 + 100 * x) << 8);
	tavnet::CGLImage* image = Load(w.BuildRgba());
	for (int t = 4; t < 8; ++t)
	{
		SCOPED_TRACE(t);
		glClear(GL_COLOR_BUFFER_BIT);
		g->ResetClip();
		g->DrawRegion(image, 0, 0, 2, 3, t, 200, 200, 0);
		Rgba whole[2][3];
		for (int y = 0; y < 2; ++y)
			for (int x = 0; x < 3; ++x)
				whole[y][x] = At(200 + x, 200 + y);
		EXPECT_EQ(At(203, 200), kBackground);
		EXPECT_EQ(At(200, 202), kBackground);
		glClear(GL_COLOR_BUFFER_BIT);
		g->SetClip(201, 201, 100, 100);
		g->DrawRegion(image, 0, 0, 2, 3, t, 200, 200, 0);
		EXPECT_EQ(At(201, 201), whole[1][1]);
		EXPECT_EQ(At(202, 201), whole[1][2]);
		EXPECT_EQ(At(201, 200), kBackground);
		EXPECT_EQ(At(200, 201), kBackground);
	}
}

TEST_F(TavnetDraw, ScaleAboutAPoint)
{
	tavnet::GtxWriter w(4, 4);
	w.FillRect(0, 0, 4, 4, 0xFFFF0000);
	tavnet::CGLImage* red = Load(w.BuildRgba());
	g->BeginScale(0.5f, 0.5f, 100, 100);
	g->DrawRegion(red, 0, 0, 4, 4, 0, 100, 100, 0);
	g->DrawRegion(red, 0, 0, 4, 4, 0, 200, 100, 0);
	g->EndScale();
	EXPECT_EQ(At(100, 100), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(101, 101), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(102, 100), kBackground);
	EXPECT_EQ(At(150, 100), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(151, 101), Rgba(255, 0, 0, 255));
	EXPECT_EQ(At(152, 100), kBackground);
	EXPECT_EQ(At(200, 100), kBackground);
	// The clip is back as it was.
	EXPECT_EQ(g->GetClipRight(), 480);
}

TEST_F(TavnetDraw, FontsDrawPagesNumbersAndFittedStrings)
{
	// Glyphs 6 by 8: letters red, '.' green, digits shades of grey, '-' white, space empty.
	tavnet::TavnetSpriteWriter sw;
	tavnet::GtxWriter img(256, 8);
	for (int glyph = 0; glyph < 40; ++glyph)
	{
		const int code = glyph + 32;
		std::uint32_t c = 0xFFFF0000;
		if (code == ' ')
			c = 0;
		else if (code == '.')
			c = 0xFF00FF00;
		else if (code == '-')
			c = 0xFFFFFFFF;
		else if (code >= '0' && code <= '9')
			c = 0xFF000000u | (std::uint32_t)(20 * (code - '0') + 10) * 0x010101u;
		img.FillRect(glyph * 6, 0, 6, 8, c);
		sw.AddGlyph(glyph * 6, 0, 6, 8);
	}
	for (int glyph = 40; glyph < 95; ++glyph)
		sw.AddGlyph(0, 0, 6, 8); // blank
	tavnet::CTavnetASprite sprite;
	ASSERT_TRUE(LoadSprite(sprite, sw, img));
	tavnet::CTavnetFont font;
	font.SetSprite(&sprite);
	font.SetCharSpacing(0);
	const Rgba red(255, 0, 0, 255), green(0, 255, 0, 255);

	// Five lines with at most three: two lines and "...".
	const char* text = "AA\nAA\nAA\nAA\nAA";
	ASSERT_EQ(font.InitPage(text, 200), 5);
	font.DrawPage(g.get(), text, 10, 10, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 3);
	const int line = font.GetLineHeight();
	EXPECT_EQ(line, 12);
	EXPECT_EQ(At(10, 10), red);
	EXPECT_EQ(At(10, 10 + line), red);
	EXPECT_EQ(At(10, 10 + 2 * line), green);
	EXPECT_EQ(At(10, 10 + 3 * line), kBackground);

	// Two words that do not fit break at the space; one long word before the overflowing letter.
	EXPECT_EQ(font.InitPage("AAA AAA", 30), 2);
	EXPECT_EQ(font.GetLineEnd(0), 3);
	EXPECT_EQ(font.InitPage("AAAAAAA", 30), 2);
	EXPECT_EQ(font.GetLineEnd(0), 4);

	// -42 right-anchored ends at x, the '-' left of the 4.
	font.DrawNumber(g.get(), -42, 300, 100, tavnet::ANCHOR_RIGHT);
	EXPECT_EQ(At(299, 100), Rgba(50, 50, 50, 255));
	EXPECT_EQ(At(293, 100), Rgba(90, 90, 90, 255));
	EXPECT_EQ(At(287, 100), Rgba(255, 255, 255, 255));
	EXPECT_EQ(At(300, 100), kBackground);

	// Shortened to fit: ".." replaces the end.
	font.DrawString(g.get(), "AAAAAAAA", 10, 200, 0, 30);
	EXPECT_EQ(At(10, 200), red);
	EXPECT_EQ(At(27, 200), red);
	EXPECT_EQ(At(28, 200), green);
	EXPECT_EQ(At(39, 200), green);
	EXPECT_EQ(At(40, 200), kBackground);
}

TEST_F(TavnetDraw, EveryCharacterOfTheDemoTextsShowsAsItselfInEveryFontFace)
{
	// Every character the demo texts of all languages use, drawn alone in each glyph set of
	// the demo fonts (fonts 0, 2, 5 and 10: large, small, tiny and gold), gives a picture of
	// its own: "\xC2\xBF" is not "?", nor "\xC3\x89" "E" or "\xC3\x88". The fonts set every
	// text in capitals, so a letter and its capital are one character here.
	UseDemoData("tavnet_draw_glyphs");
	tavnet::CTavnetResFile pack, texts;
	ASSERT_TRUE(pack.Open("tvn_font.pak"));
	ASSERT_TRUE(texts.Open("tvn_str.pak"));
	const std::vector<unsigned char> atlas = PackRecord(pack, "font.gtx");
	ASSERT_FALSE(atlas.empty());
	tavnet::CGLImage* image = Load(tavnet::Bytes(atlas.begin(), atlas.end()));

	// The characters by their capital (Latin-1 code points; the texts hold no others).
	std::map<unsigned, std::string> characters;
	for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
	{
		const std::vector<unsigned char> text = PackRecord(texts, std::string(stem) + ".bin");
		ASSERT_FALSE(text.empty()) << stem;
		for (size_t i = 0; i < text.size(); ++i)
		{
			unsigned c = text[i];
			std::string bytes(1, (char)c);
			if (c >= 0xC2 && c <= 0xC3 && i + 1 < text.size())
			{
				bytes += (char)text[i + 1];
				c = ((c & 0x1F) << 6) | (text[++i] & 0x3Fu);
			}
			else
				ASSERT_LT(c, 0x80u) << stem << " at " << i;
			if (c <= ' ' || c == '%')
				continue;
			const bool small = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
			characters.emplace(small ? c - 0x20 : c, bytes);
		}
	}
	for (unsigned c : {0xBFu, 0xA1u, 0xC9u, 0xC8u, 0xD1u, 0xC0u, unsigned('?'), unsigned('!'), unsigned('E')})
		ASSERT_EQ(1u, characters.count(c)) << c;

	ForEachDemoFace(pack, image, [&](int index, tavnet::CTavnetFont& font) {
		std::map<std::vector<unsigned char>, unsigned> seen;
		for (const auto& character : characters)
		{
			const auto shown = seen.emplace(DrawAlone(font, character.second.c_str()), character.first);
			EXPECT_TRUE(shown.second) << "font " << index + 1 << ": " << character.second << " looks like U+"
									  << std::hex << shown.first->second;
		}
	});
}

TEST_F(TavnetDraw, EveryAccentStandsClearOfItsLetterInEveryFontFace)
{
	// Each accented capital of the demo texts' languages, drawn alone at its own size in
	// each glyph set (fonts 0, 2, 5 and 10), shows its ink in two bands, the accent over the
	// letter, with a clear row between them: at a few pixels a diaeresis must not run into
	// a bar nor an accent into the letter's top.
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_accents", pack);
	ASSERT_NE(image, nullptr);
	// À to Ü and their small letters, which the fonts set as the same capitals.
	const char* const accented[] = {"\xC3\x80", "\xC3\x81", "\xC3\x82", "\xC3\x83", "\xC3\x84", "\xC3\x88", "\xC3\x89",
		"\xC3\x8A", "\xC3\x8B", "\xC3\x8C", "\xC3\x8D", "\xC3\x8E", "\xC3\x8F", "\xC3\x91", "\xC3\x92", "\xC3\x93",
		"\xC3\x94", "\xC3\x95", "\xC3\x96", "\xC3\x99", "\xC3\x9A", "\xC3\x9B", "\xC3\x9C", "\xC3\xA4", "\xC3\xA9",
		"\xC3\xB1", "\xC3\xBC"};
	ForEachDemoFace(pack, image, [&](int index, tavnet::CTavnetFont& font) {
		for (const char* text : accented)
		{
			const std::vector<unsigned char> pixels = DrawAlone(font, text);
			// Rows holding ink (white or gold: red above the blue ground and the dark edge).
			std::string rows;
			for (int y = 0; y < 80; ++y)
			{
				bool ink = false;
				for (int x = 0; x < 80; ++x)
					ink = ink || pixels[(size_t)(((79 - x) * 80 + (79 - y)) * 4)] >= 0x50;
				rows += ink ? '#' : '.';
			}
			const size_t top = rows.find('#'), gap = rows.find('.', top), letter = rows.find('#', gap);
			EXPECT_TRUE(top != std::string::npos && letter != std::string::npos)
				<< "font " << index + 1 << ": " << text << " shows one band of ink, rows " << rows;
		}
	});
}

namespace
{
	//! A glyph drawn alone by DrawAlone, as the screen shows it: the red of each pixel of the
	//! landscape screen's top left 80 by 80 (white and gold ink are full red, the ground blue).
	struct ShownCapital
	{
		std::vector<int> v = std::vector<int>(80 * 80, 0);
		int At(int x, int y) const { return v[(size_t)(y * 80 + x)]; }
		int RowPeak(int y) const { return *std::max_element(v.begin() + y * 80, v.begin() + (y + 1) * 80); }
	};

	ShownCapital ShowCapital(const std::vector<unsigned char>& pixels)
	{
		ShownCapital g;
		for (int y = 0; y < 80; ++y)
			for (int x = 0; x < 80; ++x)
				g.v[(size_t)(y * 80 + x)] = pixels[(size_t)(((79 - x) * 80 + (79 - y)) * 4)];
		return g;
	}

	//! The glyphs' ink (a pixel at a quarter of white), drawn in characters.
	std::string CapitalsPicture(const std::vector<const ShownCapital*>& glyphs)
	{
		int x0 = 80, x1 = -1, y0 = 80, y1 = -1;
		for (const ShownCapital* g : glyphs)
			for (int y = 0; y < 80; ++y)
				for (int x = 0; x < 80; ++x)
					if (g->At(x, y) > 0)
						x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
		std::string out;
		for (int y = y0; y <= y1; ++y)
		{
			out += "\n";
			for (const ShownCapital* g : glyphs)
			{
				for (int x = x0; x <= x1; ++x)
				{
					const int v = g->At(x, y);
					out += v >= 192 ? '#' : v >= 128 ? '+' : v >= 64 ? '-' : v > 0 ? '.' : ' ';
				}
				out += "   ";
			}
		}
		return out;
	}

	//! The plain capital under an accented capital of Latin-1, 0 for one with no mark above.
	unsigned LetterUnderAccent(unsigned c)
	{
		return (unsigned)LetterUnderMark((wchar_t)c);
	}

	std::string Utf8Of(unsigned c)
	{
		if (c < 0x80)
			return std::string(1, (char)c);
		return {(char)(0xC0 | c >> 6), (char)(0x80 | (c & 63))};
	}
}

TEST_F(TavnetDraw, EveryCapitalOfTheTextsDiffersFromItsLookAlikesAtTheSizeTheScreensDrawIt)
{
	// The screens draw the fonts at their own size, at whole pixels, texel for pixel (a fitted
	// page's larger scales only repeat texels): each capital and accented capital of the
	// texts (the PO files' five European languages and the client's own), drawn alone in
	// each glyph set (fonts 0, 2, 5 and 10: large, small, tiny and gold). Every glyph shows a
	// pixel at half white; the letters that read as one another at a few pixels (I and J, D
	// and O, O and Q, C and its cedilla, a letter and its accented forms, those forms
	// between them) differ in at least three pixels by a third of white. An accent shows a
	// pixel at half white and a row under a quarter of white between it and its letter; over
	// its rows, a grave stands higher on the left than on the right (the middles of the ink
	// of its left and right quarters half a row or more apart), an acute the other way, a
	// circumflex higher in the middle than at either end, a tilde is a wave (its columns lit
	// above and below its middle by turns, four times) two rows tall or more, and the
	// diaeresis two strokes across a row. J shows its hook, unlike I: at its foot (its lowest
	// quarter) a pixel at half white left of its stem (its ink at a quarter of white halfway
	// up); and it stands on the line as I does.
	tavnet::CTavnetResFile pack, texts;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_capitals", pack);
	ASSERT_NE(image, nullptr);
	ASSERT_TRUE(texts.Open("tvn_str.pak"));

	std::set<unsigned> capitals;
	for (unsigned c = 'A'; c <= 'Z'; ++c)
		capitals.insert(c);
	const auto take = [&](const std::string& utf8, const std::string& where) {
		std::wstring text;
		ASSERT_TRUE(DecodeUtf8(utf8, text)) << where;
		for (wchar_t ch : text)
		{
			const unsigned c = ch >= 0xE0 && ch <= 0xFE && ch != 0xF7 ? (unsigned)ch - 0x20 : (unsigned)ch;
			if (c >= 0xC0 && c <= 0xDD && c != 0xD7)
				capitals.insert(c);
		}
	};
	for (const char* lang : {"en", "fr", "es", "de", "it"})
	{
		std::vector<PoEntry> entries;
		std::string error;
		ASSERT_TRUE(ReadPoFile(std::string(cortex_test::kPoDir) + "/" + lang + ".po", entries, error)) << error;
		for (const PoEntry& e : entries)
		{
			ASSERT_NO_FATAL_FAILURE(take(e.id, lang));
			ASSERT_NO_FATAL_FAILURE(take(e.str, lang));
		}
	}
	for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
	{
		const std::vector<unsigned char> text = PackRecord(texts, std::string(stem) + ".bin");
		ASSERT_FALSE(text.empty()) << stem;
		ASSERT_NO_FATAL_FAILURE(take(std::string(text.begin(), text.end()), stem));
	}
	for (unsigned c : {0xC0u, 0xC1u, 0xC2u, 0xC7u, 0xC9u, 0xD1u, 0xD6u, 0xDCu})
		ASSERT_EQ(1u, capitals.count(c)) << std::hex << c;

	// The letters that read as one another: a letter and its accented forms, and these.
	std::vector<std::pair<unsigned, unsigned>> alike = {{'I', 'J'}, {'D', 'O'}, {'O', 'Q'}, {'C', 0xC7}};
	for (unsigned a : capitals)
		for (unsigned b : capitals)
			if (a < b && (LetterUnderAccent(b) == a || (LetterUnderAccent(a) && LetterUnderAccent(a) == LetterUnderAccent(b))))
				alike.emplace_back(a, b);

	ForEachDemoFace(pack, image, [&](int index, tavnet::CTavnetFont& font) {
		const std::string face = "font " + std::to_string(index + 1);
		std::map<unsigned, ShownCapital> shown;
		for (unsigned c : capitals)
		{
			const ShownCapital& g = shown[c] = ShowCapital(DrawAlone(font, Utf8Of(c).c_str()));
			EXPECT_GE(*std::max_element(g.v.begin(), g.v.end()), 128) << face << ": " << Utf8Of(c) << " is faint"
																	   << CapitalsPicture({&g});
		}
		for (const auto& pair : alike)
		{
			if (!capitals.count(pair.first) || !capitals.count(pair.second))
				continue;
			const ShownCapital &a = shown[pair.first], &b = shown[pair.second];
			int differ = 0;
			for (size_t i = 0; i < a.v.size(); ++i)
				differ += std::abs(a.v[i] - b.v[i]) > 85;
			EXPECT_GE(differ, 3) << face << ": " << Utf8Of(pair.first) << " and " << Utf8Of(pair.second) << " look alike"
								 << CapitalsPicture({&a, &b});
		}
		for (unsigned c : capitals)
		{
			if (!LetterUnderAccent(c))
				continue;
			const ShownCapital& g = shown[c];
			const std::string what = face + ": " + Utf8Of(c) + "'s accent";
			// The accent's rows: from the glyph's first at a quarter of white to the next under it.
			int first = 0;
			while (first < 80 && g.RowPeak(first) < 64)
				++first;
			int end = first;
			while (end < 80 && g.RowPeak(end) >= 64)
				++end;
			int letter = end;
			while (letter < 80 && g.RowPeak(letter) < 64)
				++letter;
			int strongest = 0, ax0 = 80, ax1 = -1;
			for (int y = first; y < end; ++y)
			{
				strongest = std::max(strongest, g.RowPeak(y));
				for (int x = 0; x < 80; ++x)
					if (g.At(x, y) >= 64)
						ax0 = std::min(ax0, x), ax1 = std::max(ax1, x);
			}
			EXPECT_LT(letter, 80) << what << " runs into its letter" << CapitalsPicture({&g});
			EXPECT_GE(strongest, 128) << what << " is faint" << CapitalsPicture({&g});
			if (ax1 < ax0 || letter >= 80)
				continue;
			// The middle height of the ink of the left quarter, the middle and the right quarter.
			const int span = ax1 - ax0 + 1;
			double sum[3] = {0, 0, 0}, rows[3] = {0, 0, 0};
			int strokes = 0, turns = 0, side = 0;
			const double middle = (first + end - 1) / 2.0;
			for (int x = ax0; x <= ax1; ++x)
			{
				double columnSum = 0, columnRows = 0;
				for (int y = first; y < end; ++y)
				{
					const int part = 4 * (x - ax0) < span ? 0 : 4 * (ax1 - x) < span ? 2 : 1;
					sum[part] += g.At(x, y), rows[part] += (double)g.At(x, y) * y;
					columnSum += g.At(x, y), columnRows += (double)g.At(x, y) * y;
				}
				// The tilde's wave: which side of the middle the column's ink stands.
				const int now = columnSum <= 0 ? 0 : columnRows / columnSum < middle - 0.25 ? -1
					: columnRows / columnSum > middle + 0.25 ? 1 : 0;
				if (now && now != side)
					++turns, side = now;
			}
			for (int y = first; y < end; ++y)
			{
				int runs = 0;
				for (int x = ax0; x <= ax1; ++x)
					runs += g.At(x, y) >= 128 && (x == ax0 || g.At(x - 1, y) < 128);
				strokes = std::max(strokes, runs);
			}
			const auto height = [&](int part) { return sum[part] > 0 ? rows[part] / sum[part] : 1e9; };
			const std::string shape = what + ", left " + std::to_string(height(0)) + ", middle " + std::to_string(height(1))
				+ ", right " + std::to_string(height(2)) + ", " + std::to_string(end - first) + " rows"
				+ CapitalsPicture({&g, &shown[LetterUnderAccent(c)]});
			if (c == 0xC3 || c == 0xD1 || c == 0xD5)
			{
				EXPECT_GE(end - first, 2) << shape << "\nis no tilde";
				EXPECT_GE(turns, 4) << shape << "\nis no wave";
			}
			const std::string fault = AccentShapeFault(c, height(0), height(1), height(2), strokes);
			EXPECT_TRUE(fault.empty()) << shape << "\n" << fault;
		}
		// J's hook: at its foot, ink at half white left of the stem it shows halfway up; none on I.
		const auto hook = [&](unsigned c, int& bottom) {
			const ShownCapital& g = shown[c];
			int top = 0;
			while (top < 80 && g.RowPeak(top) < 128)
				++top;
			bottom = 79;
			while (bottom > top && g.RowPeak(bottom) < 128)
				--bottom;
			// The stem: the run of the middle row's ink at a quarter of white, rightmost.
			const int half = (top + bottom) / 2;
			int stem = 79;
			while (stem > 0 && g.At(stem, half) < 64)
				--stem;
			while (stem > 0 && g.At(stem - 1, half) >= 64)
				--stem;
			int most = 0;
			for (int y = bottom - (bottom - top + 1) / 4; y <= bottom; ++y)
				for (int x = 0; x < stem; ++x)
					most = std::max(most, g.At(x, y));
			return most;
		};
		int iBottom = 0, jBottom = 0;
		EXPECT_LT(hook('I', iBottom), 128) << face << ": I shows a hook" << CapitalsPicture({&shown['I']});
		EXPECT_GE(hook('J', jBottom), 128) << face << ": J shows no hook" << CapitalsPicture({&shown['J'], &shown['I']});
		EXPECT_EQ(iBottom, jBottom) << face << ": J does not stand on the line" << CapitalsPicture({&shown['J'], &shown['I']});
	});
}

TEST(TavnetFontText, CharactersDecodeFromUtf8)
{
	const struct
	{
		const char* bytes;
		int glyph;
		int last;  // the position of the character's last byte
	} cases[] = {
		{"\xC3\xA9", 190, 1},
		{"\xE2\x82\xAC", 213, 2},
		{"\xA9", 160, 0},
		{"\xC3", 160, 0},
		// Four bytes: an emoji's code point, drawn from the page.
		{"\xF0\x9F\x98\x80", 0x1F600, 3},
		// A sequence cut short is the unknown character, and takes only its lead byte.
		{"\xF0\x9F\x98", 160, 0},
	};
	for (const auto& c : cases)
	{
		int pos = 0;
		EXPECT_EQ(tavnet::CTavnetFont::GetChar(c.bytes, pos), c.glyph) << c.bytes;
		EXPECT_EQ(pos, c.last) << c.bytes;
	}
	EXPECT_EQ(tavnet::CTavnetFont::GlyphOf('A'), 33);
	EXPECT_EQ(tavnet::CTavnetFont::GlyphOf(190), 190);
}

TEST(TavnetClipLine, CutsAtTheEdges)
{
	const int clip[4] = {10, 10, 100, 50};
	int above[4] = {0, 0, 200, 5};
	EXPECT_FALSE(tavnet::ClipLine(clip, above));
	int across[4] = {0, 30, 200, 30};
	ASSERT_TRUE(tavnet::ClipLine(clip, across));
	EXPECT_EQ(across[0], 10);
	EXPECT_EQ(across[2], 109);
	EXPECT_EQ(across[1], 30);
}

TEST_F(TavnetDraw, PicturesBecomeTexturesOfAPowerOfTwo)
{
	int w = 0, h = 0;
	const tavnet::Bytes wide = Png(100, 30);
	EXPECT_NE(GenTextureFromPNGBuf((const char*)wide.data(), (int)wide.size(), w, h), 0u);
	EXPECT_EQ(w, 128);
	EXPECT_EQ(h, 128);
	const tavnet::Bytes small = Png(10, 10);
	tavnet::CGLImage picture((const char*)small.data(), (int)small.size());
	EXPECT_FALSE(picture.IsNull());
	EXPECT_EQ(picture.GetWidth(), 64);
	EXPECT_EQ(GenTextureFromPNGBuf("not a picture", 13, w, h), 0u);
	tavnet::CGLImage none("xx", 2);
	EXPECT_TRUE(none.IsNull());
}

// A picture from the server (a friend's photo, a game's icon) drawn as the region at its
// origin as large as the picture, mirrored top to bottom (transform 1, as the screens draw
// photos), stands upright and whole: its top rows at the top, its last row still there.
TEST_F(TavnetDraw, APictureFromBytesIsDrawnUprightAndWhole)
{
	struct Case
	{
		int w, h, x, y;
	};
	// Square in a texture of 64 (a trophy's and a game's icon among them), wide and short
	// in one of 128.
	for (const Case c : {Case{40, 40, 50, 60}, Case{48, 48, 300, 20}, Case{57, 57, 380, 20}, Case{100, 30, 150, 160}})
	{
		SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
		const tavnet::Bytes bytes = Png(c.w, c.h, 10);
		tavnet::CGLImage picture((const char*)bytes.data(), (int)bytes.size());
		ASSERT_FALSE(picture.IsNull());
		g->DrawRegion(&picture, 0, 0, c.w, c.h, 1, c.x, c.y, 0);
		const Rgba red(255, 0, 0, 255), green(0, 255, 0, 255);
		const int right = c.x + c.w - 2, bottom = c.y + c.h - 1;
		EXPECT_EQ(At(c.x + 1, c.y), red);
		EXPECT_EQ(At(right, c.y + 9), red);
		EXPECT_EQ(At(c.x + 1, c.y + 10), green);
		EXPECT_EQ(At(right, bottom), green);
		EXPECT_EQ(At(c.x + 10, bottom + 1), kBackground);
		EXPECT_EQ(At(c.x + 10, c.y - 1), kBackground);
	}
}

TEST_F(TavnetDraw, RendererLeavesTheModelViewStackAtItsBottom)
{
	g->EndDraw2D();
	glMatrixMode(GL_MODELVIEW);
	for (int i = 0; i < 5; ++i)
		glPushMatrix();
	while (glGetError() != GL_NO_ERROR)
	{
	}
	CTavnetGlRenderer renderer;
	CTavnetGL3DCamera camera(false);
	camera.Init(nullptr, false);
	EXPECT_EQ(camera.m_far, 21 * 65536);
	renderer.Init(nullptr, nullptr);
	EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);
	EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
	renderer.Init(nullptr, nullptr);
	EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
	g->BeginDraw2D(320, 480);
}

TEST_F(TavnetDraw, TheEngineFindsItsStateAsItLeftIt)
{
	g->EndDraw2D();
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glActiveTexture(GL_TEXTURE1);
	glBindTexture(GL_TEXTURE_2D, texture);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
	glEnable(GL_CULL_FACE);
	glDisable(GL_BLEND);
	glBlendFunc(GL_ONE, GL_ONE);
	{
		tavnet::TavnetGLState keep;
		tavnet::GtxWriter w(4, 4);
		w.FillRect(0, 0, 4, 4, 0xFFFF0000);
		tavnet::CGLImage* red = Load(w.BuildRgba());
		g->BeginDraw2D(320, 480);
		g->DrawImage(red, 0, 0, 0);
		CTavnetGlRenderer renderer;
		renderer.Init(nullptr, nullptr);
	}
	EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
	EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), (GLint)texture);
	GLint mode = 0;
	glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	EXPECT_EQ(mode, GL_REPLACE);
	EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
	EXPECT_FALSE(glIsEnabled(GL_BLEND));
	EXPECT_EQ(GetInteger(GL_BLEND_SRC), GL_ONE);
	EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);
	EXPECT_EQ(GetInteger(GL_PROJECTION_STACK_DEPTH), 1);
	glActiveTexture(GL_TEXTURE0);
	glDeleteTextures(1, &texture);
	g->BeginDraw2D(320, 480);
}

namespace
{
	//! A Japanese sentence with kana, kanji and a comma, each character once.
	const char kJapanese[] = "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\xE3\x80\x81\xE5\x85\x83\xE6\xB0\x97"
							 "\xE3\x81\xA7\xE3\x81\x99\xE3\x81\x8B";

	//! The UTF-8 characters of text.
	std::vector<std::string> Characters(const std::string& text)
	{
		std::vector<std::string> out;
		for (unsigned char c : text)
			if ((c & 0xC0) == 0x80 && !out.empty())
				out.back() += (char)c;
			else
				out.emplace_back(1, (char)c);
		return out;
	}
}

TEST_F(TavnetDraw, JapaneseCharactersShowAsThemselvesInTheChatAndMessageFonts)
{
	// The fonts the chat and the message screens draw names and texts with (0 large, 3 and
	// 12 small, 5 and 13 tiny): each character of a Japanese message has a picture of its
	// own, not the unknown character's box, at least as tall as a capital and inside its
	// line; drawn together, every character's step holds ink.
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_japanese", pack);
	ASSERT_NE(image, nullptr);
	const std::vector<std::string> characters = Characters(kJapanese);
	ASSERT_EQ(characters.size(), 11u);
	ForEachDemoFace(
		pack, image,
		[&](int index, tavnet::CTavnetFont& font) {
			// U+0378, which no font has: the unknown character's box.
			const std::vector<unsigned char> unknown = DrawAlone(font, "\xCD\xB8");
			int left, top, right, bottom;
			InkBounds(DrawAlone(font, "E"), left, top, right, bottom);
			const int capital = bottom - top + 1;
			std::map<std::vector<unsigned char>, std::string> seen;
			for (const std::string& c : characters)
			{
				const std::vector<unsigned char> pixels = DrawAlone(font, c.c_str());
				EXPECT_NE(pixels, unknown) << "font " << index + 1 << ": " << c << " is the unknown character's box";
				EXPECT_TRUE(seen.emplace(pixels, c).second) << "font " << index + 1 << ": " << c << " looks like " << seen[pixels];
			}
			InkBounds(DrawAlone(font, "\xE5\x85\x83"), left, top, right, bottom);
			EXPECT_GE(bottom - top + 1, std::max(capital, 10)) << "font " << index + 1;
			EXPECT_GE(top, 10) << "font " << index + 1;
			EXPECT_LT(bottom, 10 + font.GetLineHeight()) << "font " << index + 1;

			g->Flush();
			glClear(GL_COLOR_BUFFER_BIT);
			font.DrawString(g.get(), kJapanese, 10, 100, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
			const std::vector<unsigned char> surface = ReadSurface();
			std::string prefix;
			int from = 10;
			for (const std::string& c : characters)
			{
				prefix += c;
				font.UpdateStringSizeEN(prefix.c_str());
				const int to = 10 + font.GetStringWidth();
				int ink = 0;
				for (int x = from; x < to && x < 480; ++x)
					for (int y = 100; y < 100 + font.GetLineHeight(); ++y)
					{
						const unsigned char* p = &surface[(size_t)(((479 - x) * 320 + (319 - y)) * 4)];
						ink += Rgba(p[0], p[1], p[2], p[3]) != kBackground;
					}
				EXPECT_GT(ink, 8) << "font " << index + 1 << ": " << c << " at " << from << " to " << to;
				from = to;
			}
		},
		{0, 3, 5, 12, 13});
}

TEST_F(TavnetDraw, TypedPunctuationAndEmojiShowAsThemselvesInTheChatAndMessageFonts)
{
	// What players type beside letters: quotation marks, dashes, the ellipsis (Japanese
	// texts use it too), the apostrophe, ordinals, the ligature and an emoji (the last two
	// with what joins or varies them). In the chat's and the messages' fonts each is ink of
	// its own, not the unknown character's box, and a text of them all steps over its
	// characters as measured.
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_punctuation", pack);
	ASSERT_NE(image, nullptr);
	const char* const characters[] = {"\xC2\xAB", "\xC2\xBB", "\xC5\x93", "\xE2\x80\x9E", "\xE2\x80\x9C",
		"\xE2\x80\x9D", "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\xA6", "\xE2\x80\x99", "\xC2\xBA", "\xC2\xAA",
		"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xEF\xB8\x8F"};
	ForEachDemoFace(
		pack, image,
		[&](int index, tavnet::CTavnetFont& font) {
			const std::vector<unsigned char> blank = DrawAlone(font, " ");
			const std::vector<unsigned char> unknown = DrawAlone(font, "\xCD\xB8");
			ASSERT_NE(unknown, blank);
			std::map<std::vector<unsigned char>, std::string> seen;
			for (const char* c : characters)
			{
				const std::vector<unsigned char> pixels = DrawAlone(font, c);
				EXPECT_NE(pixels, blank) << "font " << index + 1 << ": " << c << " draws nothing";
				EXPECT_NE(pixels, unknown) << "font " << index + 1 << ": " << c << " is the unknown character's box";
				const auto shown = seen.emplace(pixels, c);
				// The emoji with its selector is the emoji alone.
				if (std::strcmp(c, "\xF0\x9F\x98\x80\xEF\xB8\x8F") == 0)
					EXPECT_EQ(shown.first->second, "\xF0\x9F\x98\x80") << "font " << index + 1;
				else
					EXPECT_TRUE(shown.second) << "font " << index + 1 << ": " << c << " looks like " << shown.first->second;
			}
			// A Japanese line closed by an ellipsis: the ellipsis's step holds ink.
			const std::string line = std::string(kJapanese) + "\xE2\x80\xA6";
			font.UpdateStringSizeEN(kJapanese);
			const int from = 10 + font.GetStringWidth();
			font.UpdateStringSizeEN(line.c_str());
			const int to = 10 + font.GetStringWidth();
			g->Flush();
			glClear(GL_COLOR_BUFFER_BIT);
			font.DrawString(g.get(), line.c_str(), 10, 100, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
			const std::vector<unsigned char> surface = ReadSurface();
			int ink = 0;
			for (int x = from; x < to && x < 480; ++x)
				for (int y = 100; y < 100 + font.GetLineHeight(); ++y)
				{
					const unsigned char* p = &surface[(size_t)(((479 - x) * 320 + (319 - y)) * 4)];
					ink += Rgba(p[0], p[1], p[2], p[3]) != kBackground;
				}
			EXPECT_GT(ink, 2) << "font " << index + 1 << ": the ellipsis at " << from << " to " << to;
		},
		{0, 3, 5, 12, 13});
}

TEST_F(TavnetDraw, TheFrenchLigatureIsACapitalAsTallAsTheOthersInEveryFontFace)
{
	// The fonts set every text in capitals: a French line typed "L'œuf" reads "L'ŒUF", its
	// ligature, small or capital, a capital on the line as E is (same top and foot, wider),
	// in the chat's font (index 3) and in each other glyph set (large, tiny, gold).
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_ligature", pack);
	ASSERT_NE(image, nullptr);
	ForEachDemoFace(
		pack, image,
		[&](int index, tavnet::CTavnetFont& font) {
			int eLeft, eTop, eRight, eBottom;
			InkBounds(DrawAlone(font, "E"), eLeft, eTop, eRight, eBottom);
			ASSERT_LT(eTop, eBottom) << "font " << index + 1;
			for (const char* oe : {"\xC5\x92", "\xC5\x93"})
			{
				int left, top, right, bottom;
				InkBounds(DrawAlone(font, oe), left, top, right, bottom);
				EXPECT_EQ(top, eTop) << "font " << index + 1 << ": " << oe;
				EXPECT_EQ(bottom, eBottom) << "font " << index + 1 << ": " << oe;
				EXPECT_GT(right - left, eRight - eLeft) << "font " << index + 1 << ": " << oe;
			}
			EXPECT_TRUE(DrawAlone(font, "L'\xC5\x93uf") == DrawAlone(font, "L'\xC5\x92UF")) << "font " << index + 1;
		},
		{0, 3, 5, 10});

	// A sheet that ends before the ligature (its last glyph 218) still shows it, from the
	// system's face as before.
	tavnet::TavnetSpriteWriter sw;
	tavnet::GtxWriter img(16, 16);
	for (int glyph = 0; glyph <= 218; ++glyph)
		sw.AddGlyph(0, 0, 6, 16);
	tavnet::CTavnetASprite sprite;
	ASSERT_TRUE(LoadSprite(sprite, sw, img));
	tavnet::CTavnetFont font;
	font.SetSprite(&sprite);
	int left, top, right, bottom;
	InkBounds(DrawAlone(font, "\xC5\x93"), left, top, right, bottom);
	EXPECT_LT(left, right) << "the ligature draws nothing";
}

TEST(TavnetFontText, PasswordsShowOneStarACharacter)
{
	const struct
	{
		const char* text;
		size_t stars;
	} cases[] = {{"", 0}, {"secret", 6}, {"gr\xC3\xB6\xC3\x9F" "e", 5}, {"\xE3\x81\x93\xE3\x82\x93", 2},
		{"a\xF0\x9F\x98\x80", 2}};
	for (const auto& c : cases)
		EXPECT_EQ(TVNMaskedText(c.text), std::string(c.stars, '*')) << c.text;
	EXPECT_EQ(TVNMaskedText(nullptr), "");
}

TEST_F(TavnetDraw, JapaneseTextWrapsAndShortensBetweenWholeCharacters)
{
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_japanese_fit", pack);
	ASSERT_NE(image, nullptr);
	const std::string text = kJapanese;
	const std::vector<std::string> characters = Characters(text);
	ForEachDemoFace(
		pack, image,
		[&](int index, tavnet::CTavnetFont& font) {
			// Lines of at most 60 pixels, each ending on a character's last byte.
			const int lines = font.InitPage(kJapanese, 60);
			EXPECT_GT(lines, 1) << "font " << index + 1;
			int start = 0;
			for (int i = 0; i < lines; ++i)
			{
				const int end = i + 1 < lines ? font.GetLineEnd(i) + 1 : (int)text.size();
				ASSERT_LE(end, (int)text.size());
				EXPECT_NE((unsigned char)text[(size_t)end] & 0xC0, 0x80) << "font " << index + 1 << " line " << i;
				font.UpdateStringSizeEN(text.substr((size_t)start, (size_t)(end - start)).c_str());
				EXPECT_LE(font.GetStringWidth(), 60) << "font " << index + 1 << " line " << i;
				start = end;
			}
			// Breaking between Japanese characters breaks no word: a roomy box lets the text grow.
			EXPECT_GT(font.FitPage(kJapanese, 100, 300, 2.0f), 1.0f) << "font " << index + 1;

			// Shortened to a width, the text is a head of whole characters and "..".
			std::vector<std::vector<unsigned char>> heads;
			std::string head;
			for (const std::string& c : characters)
			{
				g->Flush();
				glClear(GL_COLOR_BUFFER_BIT);
				font.DrawString(g.get(), (head + "..").c_str(), 10, 10, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
				heads.push_back(ReadSurface());
				head += c;
			}
			font.UpdateStringSizeEN(kJapanese);
			const int whole = font.GetStringWidth();
			for (int width : {whole / 4, whole / 2, whole * 3 / 4, whole - 1})
			{
				g->Flush();
				glClear(GL_COLOR_BUFFER_BIT);
				font.DrawString(g.get(), kJapanese, 10, 10, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, width);
				const auto shown = std::find(heads.begin(), heads.end(), ReadSurface());
				EXPECT_TRUE(shown != heads.end()) << "font " << index + 1 << " at " << width;
				EXPECT_GT(shown - heads.begin(), 0) << "font " << index + 1 << " at " << width;
			}
		},
		{3, 13});
}

TEST_F(TavnetDraw, JapaneseClosingMarksStayOnTheLineBefore)
{
	// A line as wide as the characters before a 。 or a 、 would break before the mark: the
	// character before it goes down with it. A line that holds one character keeps the mark.
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_japanese_marks", pack);
	ASSERT_NE(image, nullptr);
	const std::string period = "\xE3\x80\x82", comma = "\xE3\x80\x81";
	const std::string head = "\xE5\x85\x83\xE6\xB0\x97\xE3\x81\xA7\xE3\x81\x99", tail = "\xE3\x81\x93\xE3\x82\x93";
	const std::string one = "\xE5\x85\x83";
	struct Case
	{
		std::string before, mark;
		int lineZeroChars;
	} cases[] = {{head, period, 3}, {head, comma, 3}, {one, period, 2}};
	ForEachDemoFace(
		pack, image,
		[&](int index, tavnet::CTavnetFont& font) {
			for (const Case& c : cases)
			{
				const std::string text = c.before + c.mark + tail;
				font.UpdateStringSizeEN(c.before.c_str());
				const int width = font.GetStringWidth();
				ASSERT_GE(font.InitPage(text.c_str(), width), 2) << "font " << index + 1;
				const int end = font.GetLineEnd(0) + 1;
				EXPECT_EQ(c.lineZeroChars, (int)Characters(text.substr(0, (size_t)end)).size())
					<< "font " << index + 1 << ", " << c.before.size() / 3 << " characters before the mark";
				EXPECT_NE(text.compare((size_t)end, c.mark.size(), c.mark), 0) << "font " << index + 1 << ": a line starts with the mark";
			}
		},
		{3, 13});
}

TEST_F(TavnetDraw, AJapaneseGlyphPageFullOfCharactersStartsAgainAndDrawsTheSame)
{
	// More different kanji than one page of the large font holds: the page starts again
	// empty and a character met before shows as it did.
	tavnet::CTavnetResFile pack;
	tavnet::CGLImage* image = DemoFontAtlas("tavnet_draw_japanese_full", pack);
	ASSERT_NE(image, nullptr);
	ForEachDemoFace(
		pack, image,
		[&](int, tavnet::CTavnetFont& font) {
			const char* const kanji = "\xE5\x85\x83";
			const std::vector<unsigned char> before = DrawAlone(font, kanji);
			std::string many;
			for (unsigned c = 0x4E00; c < 0x4E00 + 1500; ++c)
				many += {(char)(0xE0 | c >> 12), (char)(0x80 | (c >> 6 & 63)), (char)(0x80 | (c & 63))};
			font.DrawString(g.get(), many.c_str(), 0, 0, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
			EXPECT_LT(tavnet::CTavnetGlyphPage::ForLineBox(font.GetSprite()->GetModuleHeight(0))->Count(), 1500u);
			EXPECT_EQ(DrawAlone(font, kanji), before);
		},
		{0});
}
