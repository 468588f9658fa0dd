// Sprite files, sprite painting and sprite animation: the writer and the checked loader,
// the flip and rotate cases of a module, frame-module placement, the cache, animation
// ticks and loops, and sprites drawn through the real driver.
#include "Draw2DFixture.h"

#include "Common/ASprite.h"
#include "Common/AnimObject2D.h"
#include "Common/GameHelper.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace irr;

namespace
{

// One module of 16 by 8 at (8, 4) in a 64 by 32 image.
ASpriteWriter OneModuleSprite()
{
	ASpriteWriter w(64, 32);
	// The module starts away from (0, 0), so none of its texture edges is 0: u runs from 8/64 to
	// 24/64 and v from 4/32 to 12/32. Its sides differ, so a quarter turn also changes the painted
	// size.
	const int m = w.AddModule(8, 4, 16, 8);
	w.AddFrame({ { m, 0, 0, 0 } });
	return w;
}

// The caller owns the returned sprite. A failed EXPECT does not return, so a refused sprite is
// still handed back after its reason is printed. The byte vector ends with this call, so callers
// rely on the sprite not needing it afterwards.
ASprite* Load(const ASpriteWriter& w)
{
	const std::vector<std::uint8_t> bytes = w.Build();
	ASprite* s = new ASprite();
	EXPECT_TRUE(s->LoadFromMemory(bytes.data(), bytes.size())) << s->GetLoadError();
	return s;
}

// Writes the low byte first whatever the machine's own byte order: 0x7FFFFFF0 becomes F0 FF FF 7F.
// The index is not checked, so at + 3 must lie inside the vector.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
		b[at + i] = (std::uint8_t)(v >> (8 * i));
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
	// The first three bytes are promoted to int and still fit after their shifts. The top byte is
	// cast first, because 0x80 or more shifted left by 24 would not fit a signed int.
	return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((std::uint32_t)b[at + 3] << 24);
}

} // namespace

class SpriteFile : public testing::Test {};

TEST_F(SpriteFile, WriterAndLoaderAgreeOnEveryTable)
{
	ASpriteWriter w(128, 64);
	const int m0 = w.AddModule(0, 0, 10, 12);
	const int m1 = w.AddModule(10, 0, 20, 6);
	const int f0 = w.AddFrame({ { m0, -5, -6, 0 }, { m1, 5, 0, 1 } });
	// This frame has no modules, so its rectangle can come from the four given numbers alone. Its
	// description holds zero bytes in the middle and at the end, which a reader treating it as a C
	// string would lose.
	const int f1 = w.AddFrame({}, 1, 2, 3, 4, { 'x', 0, 'y', 0 });
	w.AddAnim({ { f0, 2, 0, 0, 0 }, { f1, 3, 1, 1, 0 }, { f0, 5, 0, 0, 0 } });
	w.AddAnim({});
	std::unique_ptr<ASprite> s(Load(w));

	EXPECT_EQ(2, s->GetNumberOfModules());
	EXPECT_EQ(2, s->GetNumberOfFrames());
	EXPECT_EQ(2, s->GetNumberOfAnims());
	EXPECT_EQ(20, s->GetModuleWidth(m1));
	EXPECT_EQ(6, s->GetModuleHeight(m1));
	EXPECT_EQ(128, s->GetImageWidth());
	// The rectangle is the union of the placed modules: m0 covers (-5, -6) to (5, 6) and m1 covers
	// (5, 0) to (25, 6). The flip of m1 does not move its box.
	EXPECT_EQ(core::rect<int>(-5, -6, 25, 6), s->GetFrameBoundingRect(f0));
	EXPECT_EQ(core::rect<int>(1, 2, 3, 4), s->GetFrameBoundingRect(f1));
	// Stops the test before memcmp could read past a description that is too short. The size may
	// be larger than the four bytes given, so just the front is compared.
	ASSERT_GE(s->GetFrameDescSize(f1), 4);
	EXPECT_EQ(0, std::memcmp(s->GetFrameDesc(f1), "x\0y\0", 4));
	EXPECT_EQ(2, s->GetNumberOfFModules(f0));
	EXPECT_EQ(3, s->GetNumberOfAFrames(0));
	// The duration is the sum of the frame times, 2 + 3 + 5. The animation without frames below
	// measures 0 and is not an error.
	EXPECT_EQ(10, s->GetAnimDuration(0));
	EXPECT_EQ(0, s->GetAnimDuration(1));
	EXPECT_EQ(f1, s->GetAFrameFrame(0, 1));
}

TEST_F(SpriteFile, DamagedFilesAreRefusedWithAReason)
{
	ASpriteWriter w(64, 32);
	const int m = w.AddModule(0, 0, 8, 8);
	const int f = w.AddFrame({ { m, 0, 0, 0 } }, ASpriteWriter::CharDesc(L'A'));
	w.AddAnim({ { f, 1, 0, 0, 0 } });
	const std::vector<std::uint8_t> good = w.Build();
	// The HW_ constants count 32-bit header words, hence the factor 4. Taking the table positions
	// from the built file keeps the cases below on target if the writer places its tables
	// elsewhere.
	const std::size_t frameAt = Get32(good, ASprite::HW_FRAME_OFFSET * 4);
	const std::size_t fmAt = Get32(good, ASprite::HW_FMODULE_OFFSET * 4);
	const std::size_t animAt = Get32(good, ASprite::HW_ANIM_OFFSET * 4);
	const std::size_t afAt = Get32(good, ASprite::HW_AFRAME_OFFSET * 4);
	const std::size_t imageAt = Get32(good, ASprite::HW_IMAGE_SIZE_OFFSET * 4);

	struct Case
	{
		const char* name;
		std::size_t at;
		std::uint32_t value;
		// 4 writes the whole value through Put32; the other cases give 2, and just the low 16 bits
		// are written, so that the neighbouring field stays intact.
		int bytes;
		const char* reason;
	};
	const Case cases[] = {
		{ "module table past the end", ASprite::HW_MODULE_OFFSET * 4, 0x7FFFFFF0u, 4, "module table" },
		{ "huge frame count", ASprite::HW_FRAME_COUNT * 4, 0x10000000u, 4, "frame table" },
		{ "negative animation count", ASprite::HW_ANIM_COUNT * 4, 0xFFFFFFFFu, 4, "negative" },
		{ "zero image width", imageAt, 0, 4, "image size" },
		{ "frame-modules past the table", frameAt + 20, 5, 2, "frame 0" },
		{ "description past the end", frameAt + 24, 0x00FFFFFFu, 4, "description" },
		{ "frame rectangle out of range", frameAt + 4, 0x40000000u, 4, "rectangle" },
		{ "frame-module names no module", fmAt, 7, 2, "no such module" },
		{ "animation frames past the table", animAt + 2, 3, 2, "animation 0" },
		{ "animation frame names no frame", afAt, 9, 2, "no such frame" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case starts from the good file again, so the reason reported can come from this one
		// damage only.
		std::vector<std::uint8_t> bad = good;
		if (c.bytes == 4)
			Put32(bad, c.at, c.value);
		else
		{
			bad[c.at] = (std::uint8_t)c.value;
			bad[c.at + 1] = (std::uint8_t)(c.value >> 8);
		}
		ASprite s;
		EXPECT_FALSE(s.LoadFromMemory(bad.data(), bad.size()));
		EXPECT_NE(std::string::npos, s.GetLoadError().find(c.reason)) << s.GetLoadError();
		EXPECT_FALSE(s.IsLoaded());
		// A refused file must leave no half-read tables behind: the frame count is 0 even where
		// the damage sits in a table that comes after the frames, such as the animation cases.
		EXPECT_EQ(0, s.GetNumberOfFrames());
	}
	// Every cut of the file is refused (the description block at the end is 2 bytes).
	for (std::size_t size = 0; size + 2 < good.size(); ++size)
	{
		ASprite s;
		EXPECT_FALSE(s.LoadFromMemory(good.data(), size)) << size;
	}
}

namespace
{

//! Reads everything a loaded sprite offers and paints every frame and animation frame
//! (without Graphics nothing is drawn, but every record is read). A module without a size
//! stops a paint by design, so a sprite holding one is only measured.
void ReadWholeSprite(const ASprite& s)
{
	// Worked out once over all modules, because any frame may refer to any of them. One module
	// with a zero side turns off painting for the whole sprite.
	bool sized = true;
	for (int m = 0; m < s.GetNumberOfModules(); ++m)
		sized = sized && s.GetModuleWidth(m) > 0 && s.GetModuleHeight(m) > 0;
	for (int f = 0; f < s.GetNumberOfFrames(); ++f)
	{
		(void)s.GetFrameBoundingRect(f);
		const unsigned char* d = s.GetFrameDesc(f);
		// The sum exists for the sake of the reads: it touches each byte the reported size
		// promises, so a size reaching past the file can show up under a memory checker.
		unsigned sum = 0;
		for (int i = 0; i < s.GetFrameDescSize(f); ++i)
			sum += d[i];
		(void)sum;
		// The flags cover no change, each flip alone, the turn alone and all three together.
		if (sized)
			for (int flags : { 0x00, 0x10, 0x20, 0x40, 0x70 })
				s.PaintFrame(f, 10.0f, 20.0f, flags, 0);
	}
	for (int a = 0; a < s.GetNumberOfAnims(); ++a)
	{
		(void)s.GetAnimDuration(a);
		for (int i = 0; i < s.GetNumberOfAFrames(a); ++i)
		{
			// A failed ASSERT leaves this function but not the test that called it, so the caller
			// has to ask HasFatalFailure afterwards.
			ASSERT_LT(s.GetAFrameFrame(a, i), s.GetNumberOfFrames());
			(void)s.GetAFrameTime(a, i);
			if (sized)
				s.PaintAFrame(a, i, 0.0f, 0.0f, 0, 0);
		}
	}
}

} // namespace

TEST_F(SpriteFile, RandomDamageIsRefusedOrReadWithinTheFile)
{
	// A sprite that uses every table, damaged at random in many ways: a damaged file is
	// either refused or every record it names lies inside it.
	ASpriteWriter w(64, 32);
	const int m0 = w.AddModule(0, 0, 8, 8);
	const int m1 = w.AddModule(8, 0, 16, 8);
	const int f0 = w.AddFrame({ { m0, 0, 0, 0 }, { m1, 8, 0, 1 } }, ASpriteWriter::CharDesc(L'A'));
	const int f1 = w.AddFrame({ { m1, -4, 2, 6 } }, ASpriteWriter::CharDesc(L'"'));
	const int f2 = w.AddFrame({});
	w.AddAnim({ { f0, 1, 0, 0, 0 }, { f1, 2, 3, 4, 1 }, { f2, 1, 0, 0, 0 } });
	w.AddAnim({ { f1, 3, 0, 0, 0 } });
	const std::vector<std::uint8_t> good = w.Build();
	// Mostly values at the edges of 8, 16 and 32-bit fields, signed and unsigned, and positions at
	// or just before the end of the file. There are 14 of them; the literal 14 in the draws below
	// must follow any change to this list.
	const std::uint32_t interesting[] = { 0, 1, 2, 0x7F, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFFu, 0x80000000u,
		0xFFFFFFFFu, (std::uint32_t)good.size(), (std::uint32_t)good.size() - 1, (std::uint32_t)good.size() - 8 };

	// The seed is fixed, so the same build repeats the same damage and the round number printed on
	// a failure is enough to find the file again.
	std::mt19937 random(20261212u);
	// Without this count the test would also pass if the loader refused everything, and the
	// reading half would not have been exercised.
	int accepted = 0;
	for (int round = 0; round < 20000; ++round)
	{
		std::vector<std::uint8_t> bad = good;
		const int damages = 1 + (int)(random() % 4);
		for (int d = 0; d < damages; ++d)
		{
			// An earlier cut can leave 0 or 1 byte. The byte case takes a remainder by bad.size()
			// and the 16-bit case by bad.size() - 1, and neither divisor may be zero.
			if (bad.size() < 2)
				bad.resize(2 + random() % 64, 0);
			switch (random() % 5)
			{
			case 0: // any byte
				bad[random() % bad.size()] = (std::uint8_t)random();
				break;
			case 1: // a header word
				Put32(bad, 4 * (random() % ASprite::HEADER_WORDS), interesting[random() % 14]);
				break;
			case 2: // a 16-bit field anywhere
			{
				const std::size_t at = random() % (bad.size() - 1);
				// Just the low 16 bits reach the file, so several of the wide values fall together
				// here: 0x7FFFFFFF is written as 0xFFFF and 0x80000000 as 0.
				const std::uint32_t v = interesting[random() % 14];
				bad[at] = (std::uint8_t)v;
				bad[at + 1] = (std::uint8_t)(v >> 8);
				break;
			}
			case 3: // cut
				// The remainder is below the present size, so this shortens the file by at least
				// one byte and may empty it.
				bad.resize(random() % bad.size());
				break;
			default: // grown with zeros
				bad.resize(bad.size() + random() % 64, 0);
				break;
			}
		}
		ASprite s;
		if (!s.LoadFromMemory(bad.data(), bad.size()))
		{
			ASSERT_FALSE(s.GetLoadError().empty());
			ASSERT_FALSE(s.IsLoaded());
			continue;
		}
		++accepted;
		ReadWholeSprite(s);
		// Ends the test at the first bad round, since the ASSERT inside ReadWholeSprite could only
		// leave that helper.
		ASSERT_FALSE(HasFatalFailure()) << "round " << round;
	}
	EXPECT_GT(accepted, 0); // some damage is harmless and must still load
}

class SpritePaint : public RecordFixture
{
protected:
	//! The quad's corners back in design space (the node receives y up).
	static core::vector2df At(const RecordingNode::Batch& b, int i)
	{
		return core::vector2df(b.vertices[i].Pos.X, -b.vertices[i].Pos.Y);
	}
	video::ITexture* Texture()
	{
		// The size matches the 64 by 32 sheets of the writers, so texture coordinates are pixels
		// divided by these sides. The pixels are not filled in, as these tests look at vertices
		// and not at colours.
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(64, 32));
		video::ITexture* t = driver->addTexture("sheet", image);
		// createImage hands over a reference that must be dropped here. The texture belongs to the
		// driver, so callers must not drop it.
		image->drop();
		return t;
	}
};

TEST_F(SpritePaint, SevenFlipAndRotateCasesPlaceAndTurnTheModule)
{
	std::unique_ptr<ASprite> s(Load(OneModuleSprite()));
	video::ITexture* t = Texture();
	RecordPaints();
	const float L = 8.0f / 64, R = 24.0f / 64, T = 4.0f / 32, B = 12.0f / 32;
	typedef core::vector2df V;
	struct Case
	{
		int flags;
		bool turned;
		// In the order of the quad's corners: top left, top right, bottom right, bottom left.
		V uv[4];
	};
	// Flips come first, then a clockwise quarter turn. For 0x50 the mirrored module has (R, B) at
	// its bottom left, and the turn carries that corner to the top left. With both flips set the
	// turn flag changes nothing, so 0x70 expects the same as 0x30 and keeps the 16 by 8 size.
	const Case cases[] = {
		{ 0x00, false, { V(L, T), V(R, T), V(R, B), V(L, B) } },
		{ 0x10, false, { V(R, T), V(L, T), V(L, B), V(R, B) } },
		{ 0x20, false, { V(L, B), V(R, B), V(R, T), V(L, T) } },
		{ 0x30, false, { V(R, B), V(L, B), V(L, T), V(R, T) } },
		{ 0x70, false, { V(R, B), V(L, B), V(L, T), V(R, T) } },
		{ 0x40, true, { V(L, B), V(L, T), V(R, T), V(R, B) } },
		{ 0x50, true, { V(R, B), V(R, T), V(L, T), V(L, B) } },
		{ 0x60, true, { V(L, T), V(L, B), V(R, B), V(R, T) } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.flags);
		// The node keeps adding batches, so it is emptied for each case; otherwise appends[0]
		// would still be the first case's quad.
		node->appends.clear();
		s->PaintModule(0, 100.0f, 50.0f, c.flags, t);
		ASSERT_EQ(1u, node->appends.size());
		const RecordingNode::Batch& b = node->appends[0];
		// 16 by 8, or 8 by 16 when turned
		const float w = c.turned ? 8.0f : 16.0f, h = c.turned ? 16.0f : 8.0f;
		EXPECT_EQ(V(100, 50), At(b, 0));
		EXPECT_EQ(V(100 + w, 50), At(b, 1));
		EXPECT_EQ(V(100 + w, 50 + h), At(b, 2));
		EXPECT_EQ(V(100, 50 + h), At(b, 3));
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(c.uv[i], b.vertices[i].TCoords) << "vertex " << i;
		EXPECT_EQ(t, b.material.getTexture(0));
	}
}

TEST_F(SpritePaint, FlippedFramesMirrorModulesAroundTheOrigin)
{
	ASpriteWriter w(64, 32);
	const int m = w.AddModule(0, 0, 20, 8);
	w.AddFrame({ { m, 10, 0, 0 } });
	w.AddFrame({ { m, 10, 0, 1 } });
	w.AddFrame({ { m, 0, 0, 0 }, { m, 20, 0, 0 }, { m, 40, 0, 0 } });
	w.AddFrame({});
	std::unique_ptr<ASprite> s(Load(w));
	video::ITexture* t = Texture();
	RecordPaints();
	const float R = 20.0f / 64;

	// Unflipped, the module would cover 110 to 130. Mirrored around x = 100 its left edge is 100 -
	// 10 - 20 = 70 and its right edge 90. The module's own flip in frame 1 alters the texture but
	// not this place.
	s->PaintFrame(0, 100, 0, 0x10, t);
	s->PaintFrame(1, 100, 0, 0x10, t);
	ASSERT_EQ(2u, node->appends.size());
	for (const RecordingNode::Batch& b : node->appends)
	{
		EXPECT_NEAR(70.0f, At(b, 0).X, 0.01f);
		EXPECT_NEAR(90.0f, At(b, 1).X, 0.01f);
	}
	// mirrored texture for the plain module, unmirrored where the module's own flip cancels
	EXPECT_FLOAT_EQ(R, node->appends[0].vertices[0].TCoords.X);
	EXPECT_FLOAT_EQ(0.0f, node->appends[1].vertices[0].TCoords.X);

	node->appends.clear();
	// Three modules give three batches in the order of the frame's list, each placed from the
	// frame's origin and not from the module before it.
	s->PaintFrame(2, 0, 0, 0, t);
	ASSERT_EQ(3u, node->appends.size());
	for (int i = 0; i < 3; ++i)
		EXPECT_NEAR(20.0f * i, At(node->appends[i], 0).X, 0.01f);
	node->appends.clear();
	s->PaintFrame(3, 0, 0, 0, t);
	EXPECT_TRUE(node->appends.empty());
}

TEST_F(SpritePaint, ScaleSizesModulesAndOffsetsThroughTheFixedPointDivisor)
{
	ASpriteWriter w(64, 32);
	const int m = w.AddModule(0, 0, 10, 10);
	w.AddFrame({ { m, 10, 0, 0 } });
	std::unique_ptr<ASprite> s(Load(w));
	video::ITexture* t = Texture();
	RecordPaints();
	RenderFX fx;
	fx.SetScale(2.0f, 2.0f);
	fx.m_alpha = 0.5f;
	s->PaintFrame(0, 0, 0, 0, t, 0, 0, &fx);
	ASSERT_EQ(1u, node->appends.size());
	// The scale 2 is 131072 in steps of 1/65536, but the offset is divided by 65535, so 10 becomes
	// about 20.0003 and not 20. The module's width does not take this path: it is exactly 10 * 2,
	// which the next check adds.
	const float ox = (float)(10.0 * 131072.0 / 65535.0);
	EXPECT_FLOAT_EQ(ox, At(node->appends[0], 0).X);
	EXPECT_FLOAT_EQ(ox + 20.0f, At(node->appends[0], 1).X);
	// alpha below 1 replaces the alpha byte of every corner
	EXPECT_EQ(0x7FFFFFFFu, node->appends[0].vertices[2].Color.color);
}

TEST_F(SpritePaint, ModuleWithoutSizeIsSkippedAndTold)
{
	ASpriteWriter w(64, 32);
	// One side of 0 is enough to make a module sizeless. The loader still accepts the file, so the
	// paint has to deal with it.
	w.AddModule(0, 0, 0, 8);
	std::string spritePath, imagePath;
	WriteSprite(w, SpriteImage(64, 32), "sizeless", spritePath, imagePath);
	ASprite s;
	ASSERT_TRUE(s.Load(spritePath.c_str())) << s.GetLoadError();
	RecordPaints();
	// Drops whatever the load has logged, so that the counts below concern the two paints alone.
	log.lines.clear();
	s.PaintModule(0, 0, 0, 0, Texture());
	s.PaintModule(0, 0, 0, 0, Texture());
	EXPECT_TRUE(node->appends.empty());
	EXPECT_EQ(1, log.Count(2, "ASprite: \"" + spritePath +
			"\" has module 0 without size: what it lacks is drawn as nothing and measures 0"));
	EXPECT_EQ(1u, log.lines.size());
}

TEST_F(SpritePaint, WhatASpriteLacksIsDrawnAsNothingMeasuresZeroAndIsToldOnce)
{
	// One frame of one module; one animation of one frame. Its user asks for more.
	ASpriteWriter w = OneModuleSprite();
	w.AddAnim({ { 0, 2, 0, 0, 0 } });
	std::string spritePath, imagePath;
	WriteSprite(w, SpriteImage(64, 32), "short", spritePath, imagePath);
	const std::string told = "ASprite: \"" + spritePath + "\" has no frame 5 (it has 1): what it lacks is drawn "
		"as nothing and measures 0";
	video::ITexture* t = Texture();
	struct Case
	{
		const char* what;
		// Questions are stored as functions so that the loop can put each one twice to a freshly
		// loaded sprite.
		std::function<void(const ASprite&)> ask;
	};
	const Case cases[] = {
		{ "frame 5 painted", [t](const ASprite& s) { s.PaintFrame(5, 0, 0, 0, t); } },
		{ "frame 5 measured", [](const ASprite& s) {
			 EXPECT_EQ(core::rect<int>(0, 0, 0, 0), s.GetFrameBoundingRect(5));
			 EXPECT_EQ(0, s.GetNumberOfFModules(5));
			 EXPECT_EQ(0, s.GetFrameDescSize(5));
			 // The size is 0 but the pointer is still not null, so a caller that passes both on
			 // does not have to test for a missing frame.
			 EXPECT_NE(nullptr, s.GetFrameDesc(5));
		 } },
		{ "frame 5's module painted", [t](const ASprite& s) { s.PaintFModule(5, 0, 0, 0, 0, t); } },
		{ "frame 0's second module painted", [t](const ASprite& s) { s.PaintFModule(0, 1, 0, 0, 0, t); } },
		{ "module 3 painted and measured", [t](const ASprite& s) {
			 s.PaintModule(3, 0, 0, 0, t);
			 EXPECT_EQ(0, s.GetModuleWidth(3) + s.GetModuleHeight(3));
		 } },
		{ "animation 2", [t](const ASprite& s) {
			 s.PaintAFrame(2, 0, 0, 0, 0, t);
			 EXPECT_EQ(0, s.GetNumberOfAFrames(2) + s.GetAnimDuration(2) + s.GetAFrameTime(2, 0) + s.GetAFrameFrame(2, 0));
		 } },
		{ "animation frame 1 of 1", [t](const ASprite& s) {
			 s.PaintAFrame(0, 1, 0, 0, 0, t);
			 // An index below zero is treated like one past the end, and the two together still
			 // produce one line.
			 s.PaintAFrame(0, -1, 0, 0, 0, t);
			 EXPECT_EQ(0, s.GetAFrameTime(0, 1) + s.GetAFrameFrame(0, 1));
		 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The sprite is new in each case because the note that it has already complained belongs
		// to the sprite object: loading the same file again must bring the line back.
		ASprite s;
		ASSERT_TRUE(s.Load(spritePath.c_str())) << s.GetLoadError();
		RecordPaints();
		node->appends.clear();
		log.lines.clear();
		c.ask(s);
		c.ask(s);
		EXPECT_TRUE(node->appends.empty());
		// One line, naming the file, however often the user asks.
		ASSERT_EQ(1u, log.lines.size());
		EXPECT_EQ(2, log.lines[0].level);
		EXPECT_NE(std::string::npos, log.lines[0].text.find("\"" + spritePath + "\" has no ")) << log.lines[0].text;
		// What it has still paints.
		s.PaintFrame(0, 0, 0, 0, t);
		s.PaintAFrame(0, 0, 0, 0, 0, t);
		// One batch from frame 0 and one from the animation frame that shows it, as the frame
		// holds a single module.
		EXPECT_EQ(2u, node->appends.size());
	}
	// The loop checks just the front of the line, since the cases lack different things. Here the
	// full wording is compared, with the index asked for and the count the sprite has.
	ASprite s;
	ASSERT_TRUE(s.Load(spritePath.c_str()));
	log.lines.clear();
	s.PaintFrame(5, 0, 0, 0, t);
	EXPECT_EQ(1, log.Count(2, told));
}

TEST_F(SpritePaint, CacheSharesSpritesByNameAndRefusesDuplicates)
{
	std::string spritePath, imagePath;
	SpriteImage image(64, 32);
	WriteSprite(OneModuleSprite(), image, "cached", spritePath, imagePath);

	// Asking does not load: the file already exists on disk, yet the cache gives nothing until
	// CreateASprite has been called.
	EXPECT_FALSE(sprites->GetASprite(spritePath.c_str()));
	ASpritePtr a = sprites->CreateASprite(spritePath.c_str(), spritePath.c_str(), imagePath.c_str());
	ASSERT_TRUE(a);
	EXPECT_EQ(a, sprites->GetASprite(spritePath.c_str()));
	EXPECT_NE(nullptr, driver->findTexture(imagePath.c_str()));
	// The death test runs its statement in a child process, so the refused second creation cannot
	// change the cache counted at the end.
	EXPECT_DEATH(sprites->CreateASprite(spritePath.c_str(), spritePath.c_str(), 0),
			"An asprite with the same name already exist.");

	// A creation that fails must leave no entry under its name; a leftover would make the later
	// lookup succeed or the count 2.
	const std::string missing = std::string(CORTEX_TEST_TMP) + "/no_such.bsprite";
	EXPECT_FALSE(sprites->CreateASprite(missing.c_str(), missing.c_str(), 0));
	EXPECT_FALSE(sprites->GetASprite(missing.c_str()));
	EXPECT_EQ(1u, sprites->GetCount());
}

// ---------------------------------------------------------------- animation

class SpriteAnimation : public RecordFixture
{
protected:
	//! Animation 0: three frames of 1 tick; 1: four frames of 1 tick; 2: one frame of 0 ticks.
	void Make(AnimObject2D& a)
	{
		ASpriteWriter w(64, 32);
		const int m = w.AddModule(0, 0, 4, 4);
		// Frame i places the module at dx i, so the x of a drawn quad tells which frame was
		// painted.
		for (int i = 0; i < 4; ++i)
			w.AddFrame({ { m, i, 0, 0 } });
		w.AddAnim({ { 0, 1, 0, 0, 0 }, { 1, 1, 0, 0, 0 }, { 2, 1, 0, 0, 0 } });
		// The two animations get the ids 0 and 1 in the order they are added, so 2 is the first id
		// that names nothing.
		w.AddAnim({ { 0, 1, 0, 0, 0 }, { 1, 1, 0, 0, 0 }, { 2, 1, 0, 0, 0 }, { 3, 1, 0, 0, 0 } });
		SpriteImage image(64, 32);
		WriteSprite(w, image, "anim", spritePath, imagePath);
		ASSERT_TRUE(a.Load(spritePath.c_str(), imagePath.c_str()));
		// Updates are ignored while the object is disabled, so without this the tick tests would
		// stay on frame 0.
		a.SetEnabled(true);
	}
	std::string spritePath, imagePath;
};

TEST_F(SpriteAnimation, TicksLoopsAndTheEnd)
{
	struct Case
	{
		const char* name;
		int anim;
		int loops;
		std::vector<float> steps;
		std::vector<int> frames; // after each step
		bool ended;
		// Cases that leave this out run at 100 ms a tick, so a step of 100 is one frame.
		float tick = 100.0f;
	};
	// An animation ends once its last frame's time is used up, not when that frame appears: 350 ms
	// of the 400 ms animation shows frame 3 without having ended, 450 ms has ended. It then holds
	// its last frame, while a remaining loop goes back to frame 0. A loop count of 0 stands still.
	const Case cases[] = {
		{ "once", 0, 1, { 100, 100, 100, 100 }, { 1, 2, 2, 2 }, true },
		{ "for ever", 0, -1, { 100, 100, 100, 100, 100, 100 }, { 1, 2, 0, 1, 2, 0 }, false },
		{ "twice", 0, 2, { 100, 100, 100, 100, 100, 100 }, { 1, 2, 0, 1, 2, 2 }, true },
		{ "one long step", 1, 1, { 350 }, { 3 }, false },
		{ "one step past the end", 1, 1, { 450 }, { 3 }, true },
		{ "frames of 33 ms", 0, 1, { 33, 33, 33, 33, 33, 33, 33, 33 }, { 0, 0, 0, 1, 1, 1, 1, 2 }, false },
		{ "stopped", 1, 0, { 100, 500 }, { 0, 0 }, false },
		// the tutorial hand's 35 ticks a second; a step keeps no fraction of a tick
		{ "ticks of 28.57 ms", 1, 1, { 28, 1, 57, 58 }, { 0, 1, 2, 3 }, true, 1000.0f / 35.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		AnimObject2D a;
		Make(a);
		a.SetTickLength(c.tick);
		a.SetAnimation(c.anim, c.loops);
		for (std::size_t i = 0; i < c.steps.size(); ++i)
		{
			// A step that completes a tick drops the remainder. With steps of 33 the fourth makes
			// 132 ms and one tick; the spare 32 is lost, so the next frame comes after the eighth
			// step and not the seventh, where the total is 231.
			a.Update(c.steps[i]);
			EXPECT_EQ(c.frames[i], a.GetCurrentFrameID()) << "after step " << i;
		}
		EXPECT_EQ(c.ended, a.HasEnded());
	}
}

TEST_F(SpriteAnimation, SwitchesGateUpdatesAndDrawsButNotEachOther)
{
	AnimObject2D a;
	Make(a);
	a.SetAnimation(1, -1);
	a.SetAnimation(2, 1); // no such animation: nothing changes
	EXPECT_EQ(1, a.GetCurrentAnimationID());
	EXPECT_EQ(-1, a.GetLoopCount());

	a.SetEnabled(false);
	// Both ways of advancing, by time and by a single step, are blocked while disabled.
	a.Update(100);
	a.UpdateByStep();
	EXPECT_EQ(0, a.GetCurrentFrameID());

	a.SetEnabled(true);
	a.SetVisible(false);
	// A hidden object still advances; visibility decides about drawing alone.
	a.UpdateByStep();
	EXPECT_EQ(1, a.GetCurrentFrameID());
	RecordPaints();
	a.Draw();
	EXPECT_TRUE(node->appends.empty());
	a.SetVisible(true);
	a.SetPosition(10, 20, 0);
	a.Draw();
	ASSERT_EQ(1u, node->appends.size());
	EXPECT_NEAR(11.0f, node->appends[0].vertices[0].Pos.X, 0.01f); // frame 1 sits at dx 1
}

TEST_F(SpriteAnimation, PulsePaintLeavesTheEffectClean)
{
	AnimObject2D a;
	Make(a);
	RecordPaints();
	// Values a clean effect would not have, so that what the paint resets can be told from what it
	// leaves: the four colours go back to opaque white and the pulse flag is cleared, while the
	// pulse level set by hand stays 0.25.
	a.GetRenderFX().SetColors(1, 2, 3, 4);
	a.GetRenderFX().m_effectFlags = 0xFF;
	a.GetRenderFX().m_pulseLevel = 0.25f;
	GameHelper::m_stateLapse = 900; // a quarter of the period at speed 1
	a.PaintPulseFrame(0, 0, 0, 0, 0.0f, 1.0f, 1.0f);
	ASSERT_EQ(1u, node->appends.size());
	EXPECT_EQ(29, (int)node->appends[0].material.MaterialType);
	EXPECT_NEAR(1.0f, node->appends[0].material.AddLevel, 1e-5f);
	EXPECT_EQ(0u, a.GetRenderFX().m_effectFlags & RenderFX::FX_PULSE);
	EXPECT_EQ(0.25f, a.GetRenderFX().m_pulseLevel);
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(0xFFFFFFFFu, a.GetRenderFX().m_colors[i]);
	// The lapse is static and would otherwise carry over into later tests of the same process.
	GameHelper::m_stateLapse = 0;
}

// ---------------------------------------------------------------- on the real driver

class SpriteGL : public GLESDrawFixture
{
protected:
	//! A design-space pixel of the landscape picture on the portrait surface.
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(SpriteGL, FrameAndFlippedModuleLandWhereTheyArePainted)
{
	// left half of the module red, right half green
	SpriteImage image(64, 64);
	image.FillRect(0, 0, 16, 32, 0xFFFF0000u);
	image.FillRect(16, 0, 16, 32, 0xFF00FF00u);
	image.FillRect(32, 0, 32, 32, 0xFF0000FFu);
	ASpriteWriter w(64, 64);
	const int halves = w.AddModule(0, 0, 32, 32);
	const int blue = w.AddModule(32, 0, 32, 32);
	// The blue module leaves a gap of 28 pixels beside the first one, so a misplaced module would
	// show on the black between them.
	w.AddFrame({ { halves, 0, 0, 0 }, { blue, 60, 30, 0 } });
	std::string spritePath, imagePath;
	WriteSprite(w, image, "gl", spritePath, imagePath);
	AnimObject2D a;
	ASSERT_TRUE(a.Load(spritePath.c_str(), imagePath.c_str()));

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	graphics->Start2DRender();
	a.PaintFrame(0, 200, 100, 0);
	a.PaintFrame(0, 600, 100, ASprite::FLAG_FLIP_X);
	// plain: red 200..216, green 216..232, the blue module from (260, 130)
	EXPECT_EQ(Rgba(255, 0, 0, 255), Design(208, 110));
	// Samples lie in the middle of their colour, away from edges blurred by the 2/3 scale. This
	// one reads surface pixel (73, 104): 110 * 2 / 3 and (224 - 67) * 2 / 3, both cut to whole
	// numbers.
	EXPECT_EQ(Rgba(0, 255, 0, 255), Design(224, 110));
	EXPECT_EQ(Rgba(0, 0, 255, 255), Design(276, 146));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(250, 110));
	// flipped: every module mirrored to the left of x, green first
	EXPECT_EQ(Rgba(0, 255, 0, 255), Design(576, 110));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Design(592, 110));
	// Mirrored around 600, the blue module covers 600 - 60 - 32 = 508 up to 540, and 524 is its
	// middle.
	EXPECT_EQ(Rgba(0, 0, 255, 255), Design(524, 146));
	// An unflipped paint would be red here, as the first module would then start at 600.
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(610, 110));
	// The pixels are read before this call, because endScene presents the frame and the back
	// buffer need not keep its contents.
	driver->endScene();
}
