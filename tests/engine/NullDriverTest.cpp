// The driver base: frame counting, 2-D clipping, the material-renderer table, the texture
// registry, the orientation transforms, material attributes, texture creation flags and
// hardware-buffer links.
#include <gtest/gtest.h>

#include "EngineLog.h"
#include "irrlicht.h"
#include "CNullDriver.h"
#include "CFPSCounter.h"
#include "SMeshBuffer.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace irr;

namespace
{

const int kInformation = 0;
const int kWarning = 1;
const int kError = 2;

// A texture that keeps its name exactly as constructed, so the registry's own handling of
// letter case is what the tests see.
class FixtureTexture : public video::ITexture
{
public:
	FixtureTexture(const io::path& name, const core::dimension2d<u32>& size) : ITexture(name), Size(size) {}

	void* lock(video::E_TEXTURE_LOCK_MODE, u32) override { return 0; }
	void unlock() override {}
	const core::dimension2d<u32>& getOriginalSize() const override { return Size; }
	const core::dimension2d<u32>& getSize() const override { return Size; }
	video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
	video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
	u32 getPitch() const override { return 0; }
	void regenerateMipMapLevels(void*) override {}

private:
	core::dimension2d<u32> Size;
};

// The base with a texture factory, as a concrete driver has.
class TexturingDriver : public video::CNullDriver
{
public:
	TexturingDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<u32>(480, 320)) {}

	int made = 0;

protected:
	video::ITexture* createDeviceDependentTexture(video::IImage* image, const io::path& name, void*) override
	{
		++made;
		return new FixtureTexture(name, image->getDimension());
	}
};

// The base with a stored 3-D orientation, as the OpenGL ES driver keeps it.
class OrientedDriver : public video::CNullDriver
{
public:
	OrientedDriver(io::IFileSystem* fs, const core::dimension2d<u32>& size) : CNullDriver(fs, size) {}

	void setOrientation3D(video::E_ORTHO_ORIENTATION o) override { Orientation = o; }
	video::E_ORTHO_ORIENTATION getOrientation3D() override { return Orientation; }

private:
	video::E_ORTHO_ORIENTATION Orientation = video::EOO_NONE;
};

// The base with hardware links that only record their use.
class LinkingDriver : public video::CNullDriver
{
public:
	LinkingDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<u32>(480, 320)) {}

	int created = 0;
	int drawn = 0;
	int deleted = 0;

	bool hasLink(const scene::IMeshBuffer* mb) { return HardwareBufferMap.find(mb) != 0; }
	u32 linkCount() const { return HardwareBufferMap.size(); }

	SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override
	{
		++created;
		SHWBufferLink* link = new SHWBufferLink(mb);
		HardwareBufferMap.insert(mb, link);
		return link;
	}
	void drawHardwareBuffer(SHWBufferLink* link) override
	{
		++drawn;
		link->LastUsed = 0;
	}
	void deleteHardwareBuffer(SHWBufferLink* link) override
	{
		if (link)
			++deleted;
		CNullDriver::deleteHardwareBuffer(link);
	}
};

class NullDriverTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SIrrlichtCreationParameters p;
		p.DriverType = video::EDT_NULL;
		p.WindowSize = core::dimension2d<u32>(480, 320);
		p.EventReceiver = &log;
		device = createDeviceEx(p);
		ASSERT_NE(nullptr, device);
		fs = device->getFileSystem();
		driver = device->getVideoDriver();
		log.lines.clear();
	}

	void TearDown() override
	{
		if (device)
			device->drop();
	}

	// A fresh folder of fixture files under the tests' scratch folder.
	std::string fixtureDir(const std::string& name)
	{
		const std::string dir = std::string(CORTEX_TEST_TMP) + "/nulldriver_" + name;
		std::filesystem::remove_all(dir);
		std::filesystem::create_directories(dir);
		return dir;
	}

	void writeImage(const std::string& path, u32 w, u32 h)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(w, h));
		ASSERT_NE(nullptr, image);
		image->fill(video::SColor(255, 10, 20, 30));
		ASSERT_TRUE(driver->writeImageToFile(image, path.c_str()));
		image->drop();
	}

	EngineLog log;
	IrrlichtDevice* device = nullptr;
	io::IFileSystem* fs = nullptr;
	video::IVideoDriver* driver = nullptr;
};

std::string lower(std::string s)
{
	for (char& c : s)
		if (c >= 'A' && c <= 'Z')
			c = c - 'A' + 'a';
	return s;
}

std::string nameOf(const video::ITexture* t)
{
	return t->getName().getPath().c_str();
}

// Frame counting ------------------------------------------------------------------------

TEST(FPSCounter, CountsFramesPerWindowOfAtLeast1500ms)
{
	struct Case
	{
		u32 frames;
		u32 windowMs;
		s32 fps;
	};
	const Case cases[] = {
		{ 90, 1500, 60 },
		{ 94, 1504, 63 },  // 62.49... rounds up
		{ 100, 2000, 51 }, // the single-precision 1/2000 lies above 0.0005
	};
	for (const Case& c : cases)
	{
		video::CFPSCounter counter;
		// the first window runs from clock 0
		for (u32 i = 1; i < c.frames; ++i)
			counter.registerFrame(i, 1);
		EXPECT_EQ(60, counter.getFPS()) << c.frames;
		counter.registerFrame(c.windowMs, 1);
		EXPECT_EQ(c.fps, counter.getFPS()) << c.frames;
		// one primitive a frame: the same computation
		EXPECT_EQ(c.fps, (s32)counter.getPrimitiveAverage()) << c.frames;
		EXPECT_EQ(c.frames, counter.getPrimitiveTotal()) << c.frames;

		// the next window starts where this one ended
		for (u32 i = 1; i < 30; ++i)
			counter.registerFrame(c.windowMs + 1, 0);
		EXPECT_EQ(c.fps, counter.getFPS());
		counter.registerFrame(c.windowMs + 3000, 0);
		EXPECT_EQ(10, counter.getFPS());
	}
}

TEST(FPSCounter, KeepsTheLastFramesCountsAndPrimitivesOfABusyWindow)
{
	video::CFPSCounter counter;
	counter.registerFrame(5, 7, 3, 2, 9);
	counter.registerFrame(6, 8, 4, 1, 5);
	EXPECT_EQ(8u, counter.getPrimitive());
	EXPECT_EQ(4u, counter.getDrawCalls());
	EXPECT_EQ(1u, counter.getDrawCalls2D());
	EXPECT_EQ(5u, counter.getTextureBindings());

	// 45 frames of 100000 primitives: their product with 1000 does not fit 32 bits
	video::CFPSCounter busy;
	for (u32 i = 1; i < 45; ++i)
		busy.registerFrame(i, 100000);
	busy.registerFrame(1500, 100000);
	EXPECT_NEAR(3000000, (s32)busy.getPrimitiveAverage(), 2);
}

TEST_F(NullDriverTest, DrawCountersReportThePreviousFrame)
{
	driver->beginScene();
	driver->drawVertexPrimitiveList(0, 0, 0, 2);
	driver->drawVertexPrimitiveList(0, 0, 0, 3);
	EXPECT_EQ(0u, driver->getDrawCallCount());
	EXPECT_EQ(0u, driver->getPrimitiveCountDrawn(0));
	driver->endScene();
	EXPECT_EQ(2u, driver->getDrawCallCount());
	EXPECT_EQ(0u, driver->getDrawCall2DCount());
	EXPECT_EQ(0u, driver->getTextureBindingCount());
	EXPECT_EQ(5u, driver->getPrimitiveCountDrawn(0));

	driver->beginScene();
	driver->drawIndexedTriangleList((const video::S3DVertex*)0, 0, 0, 4);
	EXPECT_EQ(2u, driver->getDrawCallCount());
	EXPECT_EQ(5u, driver->getPrimitiveCountDrawn(0));
	driver->endScene();
	EXPECT_EQ(1u, driver->getDrawCallCount());
	EXPECT_EQ(4u, driver->getPrimitiveCountDrawn(0));
	EXPECT_EQ(9u, driver->getPrimitiveCountDrawn(2));
	EXPECT_EQ(9u, driver->getPrimitiveCountDrawn(7));
}

TEST_F(NullDriverTest, DrawMeshBufferCountsIndicesOverThree)
{
	scene::SMeshBuffer* mb = new scene::SMeshBuffer();
	mb->Vertices.set_used(8);
	mb->Indices.set_used(7);
	driver->beginScene();
	driver->drawMeshBuffer(mb);
	driver->drawMeshBuffer(0);
	driver->endScene();
	EXPECT_EQ(2u, driver->getPrimitiveCountDrawn(0));
	EXPECT_EQ(1u, driver->getDrawCallCount());
	mb->drop();
}

// Clipping a textured 2-D rectangle ---------------------------------------------------------

TEST(NullDriverClip, RightEdgeShrinksCoordinatesAndMixesColours)
{
	core::rect<s32> d(0, 0, 100, 100);
	core::rect<f32> t(0.f, 0.f, 1.f, 1.f);
	video::SColor colors[4] = {
		video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0),
		video::SColor(255, 0, 0, 255), video::SColor(101, 255, 255, 255) };

	ASSERT_TRUE(video::CNullDriver::clip(d, t, core::rect<s32>(0, 0, 50, 100), colors));
	EXPECT_EQ(core::rect<s32>(0, 0, 50, 100), d);
	EXPECT_EQ(0.f, t.UpperLeftCorner.X);
	EXPECT_EQ(0.5f, t.LowerRightCorner.X);
	EXPECT_EQ(1.f, t.LowerRightCorner.Y);
	EXPECT_EQ(video::SColor(255, 255, 0, 0), colors[0]);
	EXPECT_EQ(video::SColor(255, 0, 255, 0), colors[1]);
	// colour 2 halfway to colour 1, colour 3 halfway to colour 0, each channel truncated
	EXPECT_EQ(video::SColor(255, 0, 127, 127), colors[2]);
	EXPECT_EQ(video::SColor(178, 255, 127, 127), colors[3]);
}

TEST(NullDriverClip, LeftThenTopEdgeMixFromTheColoursOfTheStepBefore)
{
	core::rect<s32> d(-50, -50, 50, 50);
	core::rect<f32> t(0.f, 0.f, 1.f, 1.f);
	video::SColor colors[4] = {
		video::SColor(255, 0, 0, 0), video::SColor(255, 0, 0, 200),
		video::SColor(255, 200, 0, 0), video::SColor(255, 0, 200, 0) };

	ASSERT_TRUE(video::CNullDriver::clip(d, t, core::rect<s32>(0, 0, 100, 100), colors));
	EXPECT_EQ(core::rect<s32>(0, 0, 50, 50), d);
	EXPECT_EQ(core::rect<f32>(0.5f, 0.5f, 1.f, 1.f), t);
	// left: 0 toward 3 and 1 toward 2; then top: 0 toward 1 and 3 toward 2
	EXPECT_EQ(video::SColor(255, 50, 50, 50), colors[0]);
	EXPECT_EQ(video::SColor(255, 100, 0, 100), colors[1]);
	EXPECT_EQ(video::SColor(255, 200, 0, 0), colors[2]);
	EXPECT_EQ(video::SColor(255, 100, 100, 0), colors[3]);
}

TEST(NullDriverClip, RejectsOnlyRectanglesWhollyOutside)
{
	const core::rect<s32> c(0, 0, 50, 100);
	const core::rect<s32> outside[] = {
		core::rect<s32>(51, 0, 100, 100), core::rect<s32>(0, 101, 50, 150),
		core::rect<s32>(-60, 0, -1, 100), core::rect<s32>(0, -60, 50, -1) };
	for (const core::rect<s32>& o : outside)
	{
		core::rect<s32> d = o;
		core::rect<f32> t(0.f, 0.f, 1.f, 1.f);
		video::SColor colors[4] = { 1u, 2u, 3u, 4u };
		EXPECT_FALSE(video::CNullDriver::clip(d, t, c, colors));
		EXPECT_EQ(o, d);
		EXPECT_EQ(core::rect<f32>(0.f, 0.f, 1.f, 1.f), t);
		EXPECT_EQ(3u, colors[2].color);
	}

	// touching the clip edge is not outside
	core::rect<s32> d(50, 0, 100, 100);
	core::rect<f32> t(0.f, 0.f, 1.f, 1.f);
	EXPECT_TRUE(video::CNullDriver::clip(d, t, c, 0));
	EXPECT_EQ(core::rect<s32>(50, 0, 50, 100), d);
	EXPECT_EQ(0.f, t.LowerRightCorner.X);
}

// Material-renderer table --------------------------------------------------------------

TEST_F(NullDriverTest, RendererNamesAreBuiltInBelow26AndFreeFrom26On)
{
	ASSERT_EQ(26u, driver->getMaterialRendererCount());
	video::IMaterialRenderer* r = new video::IMaterialRenderer();

	EXPECT_EQ(26, driver->addMaterialRenderer(r));
	EXPECT_STREQ("", driver->getMaterialRendererName(26));
	EXPECT_EQ(27, driver->addMaterialRenderer(r, "glow"));
	EXPECT_STREQ("glow", driver->getMaterialRendererName(27));
	EXPECT_EQ(-1, driver->addMaterialRenderer(0, "none"));
	EXPECT_EQ(28u, driver->getMaterialRendererCount());

	driver->setMaterialRendererName(14, "mine");
	EXPECT_STREQ("trans_alphach", driver->getMaterialRendererName(14));
	driver->setMaterialRendererName(26, "fade");
	EXPECT_STREQ("fade", driver->getMaterialRendererName(26));
	driver->setMaterialRendererName(27, 0);
	EXPECT_STREQ("", driver->getMaterialRendererName(27));
	driver->setMaterialRendererName(28, "beyond");
	EXPECT_EQ(nullptr, driver->getMaterialRendererName(28));
	EXPECT_EQ(nullptr, driver->getMaterialRenderer(28));
	EXPECT_EQ(r, driver->getMaterialRenderer(27));

	// the table holds one reference per entry
	EXPECT_EQ(3, r->getReferenceCount());
	r->drop();
}

TEST_F(NullDriverTest, AnEmptyTableNamesItsFirstEntriesByTheBuiltInNames)
{
	TexturingDriver* base = new TexturingDriver(fs);
	ASSERT_EQ(0u, base->getMaterialRendererCount());
	video::IMaterialRenderer* r = new video::IMaterialRenderer();
	EXPECT_EQ(0, base->addAndDropMaterialRenderer(r));
	EXPECT_EQ(1, r->getReferenceCount());
	EXPECT_STREQ("solid", base->getMaterialRendererName(0));
	base->drop();
}

// Texture creation flags ---------------------------------------------------------------

TEST_F(NullDriverTest, BitDepthAndQualityFlagsExcludeOneAnother)
{
	using namespace video;
	const E_TEXTURE_CREATION_FLAG all[] = { ETCF_ALWAYS_16_BIT, ETCF_ALWAYS_32_BIT, ETCF_OPTIMIZED_FOR_QUALITY,
		ETCF_OPTIMIZED_FOR_SPEED, ETCF_CREATE_MIP_MAPS, ETCF_NO_ALPHA_CHANNEL };
	auto flags = [&]() {
		std::string s;
		for (E_TEXTURE_CREATION_FLAG f : all)
			s += driver->getTextureCreationFlag(f) ? '1' : '0';
		return s;
	};

	EXPECT_EQ("010010", flags());
	driver->setTextureCreationFlag(ETCF_ALWAYS_16_BIT, true);
	EXPECT_EQ("100010", flags());
	driver->setTextureCreationFlag(ETCF_NO_ALPHA_CHANNEL, true);
	EXPECT_EQ("100011", flags());
	driver->setTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED, true);
	EXPECT_EQ("000111", flags());
	driver->setTextureCreationFlag(ETCF_OPTIMIZED_FOR_QUALITY, false);
	EXPECT_EQ("000111", flags());
	driver->setTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED, false);
	driver->setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, false);
	EXPECT_EQ("000001", flags());
}

// Texture registry ---------------------------------------------------------------------

TEST_F(NullDriverTest, TexturesLoadOnceUnderTheirLowerCaseAbsolutePath)
{
	const std::string dir = fixtureDir("load");
	writeImage(dir + "/Tex.bmp", 4, 2);
	// a second file whose name differs only in letter case: the registry never reads it
	writeImage(dir + "/TEX.bmp", 8, 8);

	TexturingDriver* d = new TexturingDriver(fs);
	const std::string first = dir + "/Tex.bmp";
	video::ITexture* t = d->getTexture(first.c_str());
	ASSERT_NE(nullptr, t);
	const std::string absolute = fs->getAbsolutePath(first.c_str()).c_str();
	EXPECT_EQ(lower(absolute), nameOf(t));
	EXPECT_EQ(core::dimension2d<u32>(4, 2), t->getSize());
	EXPECT_EQ(1, log.Count(kInformation, "Loaded texture: " + absolute));

	EXPECT_EQ(t, d->getTexture(core::stringc((dir + "/TEX.bmp").c_str())));
	EXPECT_EQ(t, d->findTexture(absolute.c_str()));
	EXPECT_EQ(1u, d->getTextureCount());
	EXPECT_EQ(1, d->made);
	// the registry holds the only reference
	EXPECT_EQ(1, t->getReferenceCount());

	log.lines.clear();
	d->drop();
	EXPECT_EQ(1, log.Count(kInformation, "Release texture: " + lower(absolute)));
}

TEST_F(NullDriverTest, MissingAndUndecodableFilesRegisterNothing)
{
	const std::string dir = fixtureDir("bad");
	{
		std::ofstream bad(dir + "/bad.png", std::ios::binary);
		bad << "this is not an image at all";
	}
	TexturingDriver* d = new TexturingDriver(fs);

	const std::string missing = dir + "/missing.png";
	EXPECT_EQ(nullptr, d->getTexture(missing.c_str()));
	EXPECT_EQ(1, log.Count(kWarning, "Could not open file of texture: " +
			std::string(fs->getAbsolutePath(missing.c_str()).c_str())));

	const std::string bad = dir + "/bad.png";
	EXPECT_EQ(nullptr, d->getTexture(bad.c_str()));
	EXPECT_EQ(1, log.Count(kError, "Could not load texture: " +
			std::string(fs->getAbsolutePath(bad.c_str()).c_str())));
	// Asked for again, as some ask every frame, a file's failure is told once.
	const size_t lines = log.lines.size();
	EXPECT_EQ(nullptr, d->getTexture(missing.c_str()));
	EXPECT_EQ(nullptr, d->getTexture(bad.c_str()));
	EXPECT_EQ(lines, log.lines.size());

	io::IReadFile* file = fs->createAndOpenFile(bad.c_str());
	ASSERT_NE(nullptr, file);
	EXPECT_EQ(nullptr, d->getTexture(file));
	EXPECT_EQ(1, log.Count(kWarning, "Could not load texture: " + std::string(file->getFileName().c_str())));
	file->drop();

	EXPECT_EQ(nullptr, d->getTexture((io::IReadFile*)0));
	EXPECT_EQ(0u, d->getTextureCount());
	EXPECT_EQ(0, d->made);
	d->drop();
}

TEST_F(NullDriverTest, TheBaseAloneMakesNoTextures)
{
	const std::string dir = fixtureDir("base");
	writeImage(dir + "/a.bmp", 2, 2);
	const std::string path = dir + "/a.bmp";
	EXPECT_EQ(nullptr, driver->getTexture(path.c_str()));
	EXPECT_EQ(1, log.Count(kError, "Could not load texture: " + std::string(fs->getAbsolutePath(path.c_str()).c_str())));
	EXPECT_EQ(nullptr, driver->addTexture(core::dimension2d<u32>(4, 4), "empty"));
	EXPECT_EQ(0u, driver->getTextureCount());
}

TEST_F(NullDriverTest, RegistryStaysSortedByNameAndRenamesAsGiven)
{
	TexturingDriver* d = new TexturingDriver(fs);
	video::IImage* image = d->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));

	// bytes compare as signed values, so a UTF-8 lead byte sorts before ASCII; a prefix first
	const char* names[] = { "b", "C", "ab", "a", "\xC3\xA9t\xC3\xA9", "a" };
	for (const char* n : names)
		ASSERT_NE(nullptr, d->addTexture(n, image));
	EXPECT_EQ(nullptr, d->addTexture(0, image));
	EXPECT_EQ(nullptr, d->addTexture("x", 0));

	auto order = [&]() {
		std::vector<std::string> v;
		for (u32 i = 0; i < d->getTextureCount(); ++i)
			v.push_back(nameOf(d->getTextureByIndex(i)));
		return v;
	};
	EXPECT_EQ((std::vector<std::string>{ "\xC3\xA9t\xC3\xA9", "a", "a", "ab", "b", "c" }), order());
	EXPECT_EQ(nullptr, d->getTextureByIndex(6));

	video::ITexture* c = d->findTexture("C");
	ASSERT_NE(nullptr, c);
	EXPECT_EQ("c", nameOf(c));
	EXPECT_EQ(nameOf(d->findTexture("A")), "a");
	EXPECT_EQ(nullptr, d->findTexture("abc"));
	EXPECT_EQ(nullptr, d->findTexture(0));

	// renamed to lower case: found in any case, order kept
	d->renameTexture(c, "aa");
	EXPECT_EQ((std::vector<std::string>{ "\xC3\xA9t\xC3\xA9", "a", "a", "aa", "ab", "b" }), order());
	EXPECT_EQ(c, d->findTexture("AA"));

	// renamed with capitals: stored as given and out of reach of lower-cased lookups
	d->renameTexture(c, "Zed");
	EXPECT_EQ((std::vector<std::string>{ "\xC3\xA9t\xC3\xA9", "Zed", "a", "a", "ab", "b" }), order());
	EXPECT_EQ(nullptr, d->findTexture("Zed"));
	EXPECT_EQ(nullptr, d->findTexture("zed"));

	image->drop();
	d->drop();
}

TEST_F(NullDriverTest, FindTextureOnAnEmptyRegistryLoadsNothing)
{
	const std::string dir = fixtureDir("find");
	writeImage(dir + "/a.bmp", 2, 2);
	TexturingDriver* d = new TexturingDriver(fs);
	EXPECT_EQ(nullptr, d->findTexture((dir + "/a.bmp").c_str()));
	EXPECT_EQ(0u, d->getTextureCount());
	EXPECT_EQ(0, d->made);
	d->drop();
}

TEST_F(NullDriverTest, RemovingATextureSomeoneStillHoldsLogsAndKeepsItAlive)
{
	TexturingDriver* d = new TexturingDriver(fs);
	video::ITexture* held = d->addTexture(core::dimension2d<u32>(4, 4), "held");
	video::ITexture* alone = d->addTexture(core::dimension2d<u32>(4, 4), "alone");
	ASSERT_NE(nullptr, held);
	ASSERT_NE(nullptr, alone);
	EXPECT_EQ(core::dimension2d<u32>(4, 4), held->getSize());
	held->grab();

	d->removeTexture(held);
	EXPECT_EQ(1, log.Count(kInformation, "!!!Error Release texture failed: held"));
	EXPECT_EQ(1u, d->getTextureCount());
	EXPECT_EQ(nullptr, d->findTexture("held"));
	EXPECT_EQ("held", nameOf(held));

	d->removeTexture(alone);
	EXPECT_EQ(1, log.Count(kInformation, "Release texture: alone"));
	EXPECT_EQ(0u, d->getTextureCount());
	d->removeTexture(0);

	EXPECT_EQ(1, held->getReferenceCount());
	held->drop();

	d->addTexture(core::dimension2d<u32>(1, 1), "one");
	d->addTexture(core::dimension2d<u32>(1, 1), "two");
	log.lines.clear();
	d->removeAllTextures();
	EXPECT_EQ(0u, d->getTextureCount());
	EXPECT_EQ(1, log.Count(kInformation, "Release texture: one"));
	EXPECT_EQ(1, log.Count(kInformation, "Release texture: two"));
	d->drop();
}

TEST_F(NullDriverTest, CopyOfAnImagePartHasThePartsSize)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
	image->fill(video::SColor(255, 0, 0, 0));
	image->setPixel(2, 1, video::SColor(255, 1, 2, 3));
	video::IImage* part = driver->createImage(image, core::position2d<s32>(2, 1), core::dimension2d<u32>(2, 3));
	ASSERT_NE(nullptr, part);
	EXPECT_EQ(core::dimension2d<u32>(2, 3), part->getDimension());
	EXPECT_EQ(video::SColor(255, 1, 2, 3), part->getPixel(0, 0));
	part->drop();
	image->drop();
}

// Screen orientation -------------------------------------------------------------------

TEST(NullDriverOrientation, ProjectionScalesGrowOnQuarterTurns)
{
	struct Case
	{
		video::E_ORTHO_ORIENTATION o;
		f32 m0, m5;
	};
	const Case cases[] = {
		{ video::EOO_NONE, 1.0f, 1.5f },
		{ video::EOO_QUARTER_TURN, 1.5f, 2.25f },
		{ video::EOO_HALF_TURN, 1.0f, 1.5f },
		{ video::EOO_THREE_QUARTER_TURN, 1.5f, 2.25f },
	};
	video::IVideoDriver* d = video::createNullDriver(0, core::dimension2d<u32>(480, 320));
	for (const Case& c : cases)
	{
		f32 m[16];
		for (int i = 0; i < 16; ++i)
			m[i] = (f32)(i + 100);
		m[0] = 1.0f;
		m[5] = 1.5f;
		d->Orientation3DProjectionTransform(m, c.o);
		EXPECT_EQ(c.m0, m[0]) << c.o;
		EXPECT_EQ(c.m5, m[5]) << c.o;
		for (int i = 1; i < 16; ++i)
			if (i != 5)
				EXPECT_EQ((f32)(i + 100), m[i]) << c.o << " " << i;
	}

	// a landscape camera: both scales grow by s / r and keep their ratio
	f32 m[16] = { 1.2990381f, 0, 0, 0, 0, 1.7320508f, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0 };
	d->Orientation3DProjectionTransform(m, video::EOO_QUARTER_TURN);
	EXPECT_NEAR(1.7320508, m[0], 1e-5);
	EXPECT_NEAR(1.7320508 * 1.7320508 / 1.2990381, m[5], 1e-5);
	d->drop();
}

TEST(NullDriverOrientation, ViewTransformTurnsTheViewAxes)
{
	struct Case
	{
		video::E_ORTHO_ORIENTATION o;
		f32 expected[16];
	};
	const f32 z = 0.0f;
	const f32 nz = -0.0f;
	const Case cases[] = {
		{ video::EOO_NONE, { 1, z, z, z, z, 1, z, z, z, z, 1, z, z, z, z, 1 } },
		{ video::EOO_QUARTER_TURN, { nz, 1, z, z, -1, z, z, z, nz, z, 1, z, nz, z, z, 1 } },
		{ video::EOO_HALF_TURN, { -1, nz, z, z, nz, -1, z, z, nz, nz, 1, z, nz, nz, z, 1 } },
		{ video::EOO_THREE_QUARTER_TURN, { z, -1, z, z, 1, nz, z, z, z, nz, 1, z, z, nz, z, 1 } },
		{ (video::E_ORTHO_ORIENTATION)4, { 1, z, z, z, z, 1, z, z, z, z, 1, z, z, z, z, 1 } },
	};
	video::IVideoDriver* d = video::createNullDriver(0, core::dimension2d<u32>(480, 320));
	for (const Case& c : cases)
	{
		f32 m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		d->Orientation3DViewTransform(m, c.o);
		for (int i = 0; i < 16; ++i)
		{
			EXPECT_EQ(c.expected[i], m[i]) << c.o << " element " << i;
			EXPECT_EQ(std::signbit(c.expected[i]), std::signbit(m[i])) << c.o << " element " << i;
		}
	}

	// a translated point: quarter turn makes view x = -old y and view y = old x
	f32 m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 5, 7, 1 };
	d->Orientation3DViewTransform(m, video::EOO_QUARTER_TURN);
	EXPECT_EQ(-5.f, m[12]);
	EXPECT_EQ(3.f, m[13]);
	EXPECT_EQ(7.f, m[14]);
	d->drop();
}

TEST_F(NullDriverTest, ScreenPositionsTurnBothWays)
{
	struct Case
	{
		video::E_ORTHO_ORIENTATION o;
		s32 x, y;
	};
	// viewport (0, 0)-(480, 320), screen position (10, 20)
	const Case cases[] = {
		{ video::EOO_NONE, 10, 20 },
		{ video::EOO_QUARTER_TURN, 20, 310 },
		{ video::EOO_HALF_TURN, 470, 300 },
		{ video::EOO_THREE_QUARTER_TURN, 460, 10 },
	};
	OrientedDriver* d = new OrientedDriver(fs, core::dimension2d<u32>(480, 320));
	for (const Case& c : cases)
	{
		d->setOrientation3D(c.o);
		s32 x = 10, y = 20;
		d->Orientation3D_ScreenPos2Internal(x, y);
		EXPECT_EQ(c.x, x) << c.o;
		EXPECT_EQ(c.y, y) << c.o;
		d->Orientation3D_Internal2ScreenPos(x, y);
		EXPECT_EQ(10, x) << c.o;
		EXPECT_EQ(20, y) << c.o;
	}
	d->setOrientation3D(video::EOO_HALF_TURN);
	s32 x = 10, y = 20;
	d->Orientation3D_Internal2ScreenPos(x, y);
	EXPECT_EQ(470, x);
	EXPECT_EQ(300, y);
	d->drop();

	// the device's portrait surface: every position comes back for both landscape sides
	for (video::E_ORTHO_ORIENTATION o : { video::EOO_QUARTER_TURN, video::EOO_THREE_QUARTER_TURN })
	{
		OrientedDriver* p = new OrientedDriver(fs, core::dimension2d<u32>(320, 480));
		p->setOrientation3D(o);
		for (s32 sx = 0; sx <= 320; sx += 40)
			for (s32 sy = 0; sy <= 480; sy += 40)
			{
				s32 ix = sx, iy = sy;
				p->Orientation3D_ScreenPos2Internal(ix, iy);
				s32 bx = ix, by = iy;
				p->Orientation3D_Internal2ScreenPos(bx, by);
				EXPECT_EQ(sx, bx) << o;
				EXPECT_EQ(sy, by) << o;
			}
		p->drop();
	}
}

TEST_F(NullDriverTest, OrientationOnTheBaseChangesNothing)
{
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	driver->setOrthoOrientation(video::EOO_HALF_TURN);
	EXPECT_EQ(video::EOO_NONE, driver->getOrientation3D());
	EXPECT_EQ(video::EOO_NONE, driver->getOrthoOrientation());
	s32 x = 10, y = 20;
	driver->Orientation3D_ScreenPos2Internal(x, y);
	EXPECT_EQ(10, x);
	EXPECT_EQ(20, y);
}

// Material attributes ------------------------------------------------------------------

TEST_F(NullDriverTest, MaterialAttributesAreWrittenByNameInOrder)
{
	video::SMaterial m;
	m.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
	io::IAttributes* a = driver->createAttributesFromMaterial(m);
	ASSERT_NE(nullptr, a);

	const char* expected[] = { "Type", "Ambient", "Diffuse", "Emissive", "Specular", "Shininess", "Param1",
		"Param2", "Texture1", "Texture2", "Texture3", "Texture4", "Wireframe", "GouraudShading", "Lighting",
		"ZWriteEnable", "ZBuffer", "BackfaceCulling", "FrontfaceCulling", "FogEnable", "NormalizeNormals",
		"BilinearFilter1", "BilinearFilter2", "BilinearFilter3", "BilinearFilter4", "TrilinearFilter1",
		"TrilinearFilter2", "TrilinearFilter3", "TrilinearFilter4", "AnisotropicFilter1", "AnisotropicFilter2",
		"AnisotropicFilter3", "AnisotropicFilter4", "TextureWrap1", "TextureWrap2", "TextureWrap3",
		"TextureWrap4" };
	ASSERT_EQ(37u, a->getAttributeCount());
	for (u32 i = 0; i < 37; ++i)
		EXPECT_STREQ(expected[i], a->getAttributeName(i)) << i;
	EXPECT_EQ(io::EAT_ENUM, a->getAttributeType("Type"));
	EXPECT_STREQ("trans_alphach", a->getAttributeAsString("Type").c_str());
	EXPECT_STREQ("texture_clamp_repeat", a->getAttributeAsString("TextureWrap3").c_str());
	a->drop();
}

TEST_F(NullDriverTest, MaterialAttributesRoundTrip)
{
	video::SMaterial m;
	m.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
	m.AmbientColor = video::SColor(1, 2, 3, 4);
	m.DiffuseColor = video::SColor(5, 6, 7, 8);
	m.EmissiveColor = video::SColor(9, 10, 11, 12);
	m.SpecularColor = video::SColor(13, 14, 15, 16);
	m.Shininess = 17.5f;
	m.MaterialTypeParam = 0.25f;
	m.MaterialTypeParam2 = 0.75f;
	m.Wireframe = true;
	m.GouraudShading = false;
	m.Lighting = false;
	m.ZWriteEnable = false;
	m.ZBuffer = video::ECFN_ALWAYS;
	m.BackfaceCulling = false;
	m.FrontfaceCulling = true;
	m.FogEnable = true;
	m.NormalizeNormals = true;
	m.TextureLayer[1].BilinearFilter = false;
	m.TextureLayer[2].TrilinearFilter = true;
	m.TextureLayer[3].AnisotropicFilter = 0xFF;
	m.TextureLayer[1].TextureWrapU = video::ETC_MIRROR;
	m.TextureLayer[1].TextureWrapV = video::ETC_MIRROR;

	io::IAttributes* a = driver->createAttributesFromMaterial(m);
	EXPECT_STREQ("texture_clamp_mirror", a->getAttributeAsString("TextureWrap2").c_str());
	video::SMaterial back;
	back.MaterialType = video::EMT_SOLID;
	driver->fillMaterialStructureFromAttributes(back, a);
	EXPECT_EQ(14, (int)back.MaterialType);
	EXPECT_TRUE(back == m);
	a->drop();
}

TEST_F(NullDriverTest, MaterialTypeIsReadByTheRendererTablesNames)
{
	video::IMaterialRenderer* r = new video::IMaterialRenderer();
	ASSERT_EQ(26, driver->addMaterialRenderer(r, "glow"));
	r->drop();

	video::SMaterial game;
	game.MaterialType = (video::E_MATERIAL_TYPE)26;
	io::IAttributes* written = driver->createAttributesFromMaterial(game);
	EXPECT_STREQ("", written->getAttributeAsString("Type").c_str());
	video::SMaterial back;
	back.MaterialType = video::EMT_LIGHTMAP;
	driver->fillMaterialStructureFromAttributes(back, written);
	EXPECT_EQ(video::EMT_SOLID, back.MaterialType);
	written->drop();

	struct Case
	{
		const char* name;
		int type;
	};
	const Case cases[] = { { "trans_alphach", 14 }, { "glow", 26 }, { "Trans_AlphaCh", 0 }, { "GLOW", 0 } };
	for (const Case& c : cases)
	{
		io::IAttributes* a = fs->createEmptyAttributes(driver);
		a->addString("Type", c.name);
		video::SMaterial m;
		m.MaterialType = video::EMT_LIGHTMAP;
		driver->fillMaterialStructureFromAttributes(m, a);
		EXPECT_EQ(c.type, (int)m.MaterialType) << c.name;
		a->drop();
	}
}

TEST_F(NullDriverTest, UnnumberedFilterAttributeSetsAllLayers)
{
	video::SMaterial source;
	io::IAttributes* a = driver->createAttributesFromMaterial(source);
	a->addBool("BilinearFilter", false);
	a->addBool("TrilinearFilter", true);
	video::SMaterial m;
	driver->fillMaterialStructureFromAttributes(m, a);
	for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
	{
		EXPECT_FALSE(m.TextureLayer[i].BilinearFilter) << i;
		EXPECT_TRUE(m.TextureLayer[i].TrilinearFilter) << i;
	}
	a->drop();
}

TEST_F(NullDriverTest, MissingAttributesLeaveNoTexturesAndRepeatingWrap)
{
	video::SMaterial m;
	video::CNullDriver::SDummyTexture* t = new video::CNullDriver::SDummyTexture("T");
	EXPECT_EQ("t", nameOf(t));
	for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
	{
		m.setTexture(i, t);
		m.TextureLayer[i].TextureWrapU = video::ETC_CLAMP;
	}
	io::IAttributes* a = fs->createEmptyAttributes(driver);
	a->addString("Type", "solid");
	driver->fillMaterialStructureFromAttributes(m, a);
	for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
	{
		EXPECT_EQ(nullptr, m.getTexture(i)) << i;
		EXPECT_EQ(video::ETC_REPEAT, m.TextureLayer[i].TextureWrapU) << i;
		EXPECT_EQ(video::ETC_REPEAT, m.TextureLayer[i].TextureWrapV) << i;
	}
	a->drop();
	t->drop();
}

// Hardware-buffer links ----------------------------------------------------------------

scene::SMeshBuffer* makeBuffer(u32 vertices, scene::E_HARDWARE_MAPPING vertexHint,
		scene::E_HARDWARE_MAPPING indexHint)
{
	scene::SMeshBuffer* mb = new scene::SMeshBuffer();
	mb->Vertices.set_used(vertices);
	mb->Indices.set_used(6);
	mb->setHardwareMappingHint(vertexHint, scene::EBT_VERTEX);
	mb->setHardwareMappingHint(indexHint, scene::EBT_INDEX);
	return mb;
}

TEST_F(NullDriverTest, HardwareBuffersAreRecommendedFrom500MappedVertices)
{
	struct Case
	{
		u32 vertices;
		scene::E_HARDWARE_MAPPING vertexHint, indexHint;
		bool recommended;
	};
	const Case cases[] = {
		{ 499, scene::EHM_STATIC, scene::EHM_STATIC, false },
		{ 500, scene::EHM_STATIC, scene::EHM_STATIC, true },
		{ 500, scene::EHM_NEVER, scene::EHM_NEVER, false },
		{ 500, scene::EHM_NEVER, scene::EHM_DYNAMIC, true },
		{ 5000, scene::EHM_STREAM, scene::EHM_NEVER, true },
	};
	for (const Case& c : cases)
	{
		LinkingDriver* d = new LinkingDriver(fs);
		scene::SMeshBuffer* mb = makeBuffer(c.vertices, c.vertexHint, c.indexHint);
		EXPECT_EQ(c.recommended, d->isHardwareBufferRecommend(mb)) << c.vertices;

		d->beginScene();
		d->drawMeshBuffer(mb);
		d->drawMeshBuffer(mb);
		d->endScene();
		// drawn through a link, or as a plain list of index count / 3 primitives
		EXPECT_EQ(c.recommended ? 1 : 0, d->created) << c.vertices;
		EXPECT_EQ(c.recommended ? 2 : 0, d->drawn) << c.vertices;
		EXPECT_EQ(c.recommended ? 0u : 4u, d->getPrimitiveCountDrawn(0)) << c.vertices;
		d->drop();
		mb->drop();
	}
	LinkingDriver* d = new LinkingDriver(fs);
	EXPECT_FALSE(d->isHardwareBufferRecommend(0));
	d->drop();
}

TEST_F(NullDriverTest, LinksNotDrawnFor20000FramesGo)
{
	LinkingDriver* d = new LinkingDriver(fs);
	scene::SMeshBuffer* idle = makeBuffer(500, scene::EHM_STATIC, scene::EHM_STATIC);
	scene::SMeshBuffer* busy = makeBuffer(600, scene::EHM_STATIC, scene::EHM_STATIC);
	// the links are walked in key order: the busy one comes first, so a deletion that
	// restarted the walk would age it twice
	if (busy > idle)
		std::swap(busy, idle);

	d->drawMeshBuffer(idle);
	d->endScene();
	d->drawMeshBuffer(busy);
	// the busy link reaches 20000 frames in the frame that the idle one passes them
	for (int frame = 1; frame < 20000; ++frame)
		d->endScene();
	EXPECT_TRUE(d->hasLink(idle));
	EXPECT_TRUE(d->hasLink(busy));

	d->endScene();
	EXPECT_FALSE(d->hasLink(idle));
	EXPECT_TRUE(d->hasLink(busy));
	EXPECT_EQ(1, d->deleted);

	d->endScene();
	EXPECT_FALSE(d->hasLink(busy));
	EXPECT_EQ(0u, d->linkCount());

	// drawn again: a new link
	d->drawMeshBuffer(idle);
	EXPECT_EQ(3, d->created);
	d->removeHardwareBuffer(idle);
	EXPECT_FALSE(d->hasLink(idle));
	d->drawMeshBuffer(idle);
	d->drawMeshBuffer(busy);
	d->removeAllHardwareBuffers();
	EXPECT_EQ(0u, d->linkCount());
	EXPECT_EQ(5, d->deleted);

	d->drop();
	idle->drop();
	busy->drop();
}

} // namespace
