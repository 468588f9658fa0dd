// The software rasteriser (driver type 2): a device that draws without any GPU, presents
// each frame through the device, and keeps it in its own back buffer.
#include <gtest/gtest.h>

#include "EngineLog.h"
#include "irrlicht.h"

using namespace irr;

namespace
{

const u32 kSize = 64;

// One step apart in every channel, so that a swapped channel or texel shows.
const video::SColor kUpperLeft(255, 0xF0, 0x10, 0x20);
const video::SColor kUpperRight(255, 0x11, 0xE1, 0x21);
const video::SColor kLowerLeft(255, 0x12, 0x22, 0xD2);
const video::SColor kLowerRight(255, 0x83, 0x84, 0x85);
const video::SColor kClear(255, 0x40, 0x41, 0x42);

class SoftwareDriver : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SIrrlichtCreationParameters p;
		p.DriverType = video::EDT_BURNINGSVIDEO;
		p.WindowSize = core::dimension2d<u32>(kSize, kSize);
		p.EventReceiver = &log;
		device = createDeviceEx(p);
		ASSERT_NE(nullptr, device);
		driver = device->getVideoDriver();
		ASSERT_NE(nullptr, driver);
	}

	void TearDown() override
	{
		if (device)
			device->drop();
	}

	EngineLog log;
	IrrlichtDevice* device = nullptr;
	video::IVideoDriver* driver = nullptr;
};

// 8 by 8 in four single-coloured quadrants.
video::ITexture* quadrantTexture(video::IVideoDriver* driver)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(8, 8));
	for (u32 y = 0; y < 8; ++y)
		for (u32 x = 0; x < 8; ++x)
			image->setPixel(x, y, y < 4 ? (x < 4 ? kUpperLeft : kUpperRight) : (x < 4 ? kLowerLeft : kLowerRight));
	video::ITexture* t = driver->addTexture("quadrants", image);
	image->drop();
	return t;
}

bool OneStepDarkerAtMost(u32 expected, u32 actual)
{
	return actual <= expected && actual + 1 >= expected;
}

// The rasteriser modulates texels by the vertex colour in fixed point, which truncates: a
// texel under white may come out one step darker, never lighter.
::testing::AssertionResult TexelColour(video::SColor expected, video::SColor actual)
{
	if (OneStepDarkerAtMost(expected.getRed(), actual.getRed()) &&
			OneStepDarkerAtMost(expected.getGreen(), actual.getGreen()) &&
			OneStepDarkerAtMost(expected.getBlue(), actual.getBlue()))
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "expected (" << expected.getRed() << ", " << expected.getGreen()
		<< ", " << expected.getBlue() << ") or one step darker, got (" << actual.getRed() << ", "
		<< actual.getGreen() << ", " << actual.getBlue() << ")";
}

::testing::AssertionResult SameColour(video::SColor expected, video::SColor actual)
{
	if (expected.getRed() == actual.getRed() && expected.getGreen() == actual.getGreen() &&
			expected.getBlue() == actual.getBlue())
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "expected (" << expected.getRed() << ", " << expected.getGreen()
		<< ", " << expected.getBlue() << "), got (" << actual.getRed() << ", " << actual.getGreen() << ", "
		<< actual.getBlue() << ")";
}

} // namespace

TEST_F(SoftwareDriver, DriverTypeTwoGivesTheSoftwareRasteriser)
{
	EXPECT_EQ(video::EDT_BURNINGSVIDEO, driver->getDriverType());
	EXPECT_EQ(core::dimension2d<u32>(kSize, kSize), driver->getScreenSize());
	EXPECT_NE(nullptr, device->getSceneManager());
	EXPECT_NE(nullptr, device->getGUIEnvironment());
	EXPECT_EQ(0, log.CountLevel(2));
}

TEST_F(SoftwareDriver, TexturedQuadLandsInTheBackBuffer)
{
	video::ITexture* texture = quadrantTexture(driver);
	ASSERT_NE(nullptr, texture);

	ASSERT_TRUE(driver->beginScene(true, true, kClear));
	driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
	driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	video::SMaterial material;
	material.Lighting = false;
	material.BackfaceCulling = false;
	material.setTexture(0, texture);
	driver->setMaterial(material);

	// the middle half of the screen: x and y from -0.5 to 0.5, texture top at the top
	const video::SColor white(255, 255, 255, 255);
	const video::S3DVertex quad[4] = {
		video::S3DVertex(-0.5f, 0.5f, 0.5f, 0, 0, -1, white, 0, 0),
		video::S3DVertex(0.5f, 0.5f, 0.5f, 0, 0, -1, white, 1, 0),
		video::S3DVertex(0.5f, -0.5f, 0.5f, 0, 0, -1, white, 1, 1),
		video::S3DVertex(-0.5f, -0.5f, 0.5f, 0, 0, -1, white, 0, 1),
	};
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	driver->drawIndexedTriangleList(quad, 4, indices, 2);
	// the device presents the frame
	EXPECT_TRUE(driver->endScene());

	video::IImage* shot = driver->createScreenShot();
	ASSERT_NE(nullptr, shot);
	EXPECT_EQ(core::dimension2d<u32>(kSize, kSize), shot->getDimension());
	// quadrant centres, then a pixel just outside each edge of the quad
	EXPECT_TRUE(TexelColour(kUpperLeft, shot->getPixel(24, 24)));
	EXPECT_TRUE(TexelColour(kUpperRight, shot->getPixel(40, 24)));
	EXPECT_TRUE(TexelColour(kLowerLeft, shot->getPixel(24, 40)));
	EXPECT_TRUE(TexelColour(kLowerRight, shot->getPixel(40, 40)));
	EXPECT_TRUE(SameColour(kClear, shot->getPixel(14, 32)));
	EXPECT_TRUE(SameColour(kClear, shot->getPixel(50, 32)));
	EXPECT_TRUE(SameColour(kClear, shot->getPixel(32, 14)));
	EXPECT_TRUE(SameColour(kClear, shot->getPixel(32, 50)));
	shot->drop();

	// the next frame starts from the clear colour again
	ASSERT_TRUE(driver->beginScene(true, true, kClear));
	EXPECT_TRUE(driver->endScene());
	shot = driver->createScreenShot();
	ASSERT_NE(nullptr, shot);
	EXPECT_TRUE(SameColour(kClear, shot->getPixel(24, 24)));
	shot->drop();
}
