// A terrain from a height map written here, drawn on the real OpenGL ES driver under a light
// from straight above: lit, its flat ground shows the material's diffuse colour in full and
// its 45-degree slope that colour times cos 45 degrees; unlit, all of it shows the vertex
// colour it was made with.
#include "GLESFixture.h"

#include <cmath>
#include <string>

using namespace irr;

namespace
{

class TerrainRenderTest : public GLESFixture
{
protected:
	static Rgba Times(const video::SColor& c, double f)
	{
		return Rgba((int)std::lround(c.getRed() * f), (int)std::lround(c.getGreen() * f),
				(int)std::lround(c.getBlue() * f), 255);
	}

	static void ExpectNear(const Rgba& want, const Rgba& got, const std::string& where)
	{
		EXPECT_NEAR(want.r, got.r, 2) << where << " " << got;
		EXPECT_NEAR(want.g, got.g, 2) << where << " " << got;
		EXPECT_NEAR(want.b, got.b, 2) << where << " " << got;
	}

	static const int W = GLView::kSurfaceWidth;
	static const int H = GLView::kSurfaceHeight;
};

TEST_F(TerrainRenderTest, FlatGroundAndASlopeShadeByTheirHeights)
{
	// 17 by 17 greys: 100 up to column 4, one more a column up to 108 at column 12, then 108.
	// One grey a column is a 45-degree slope: the map's cells are one unit wide.
	video::IImage* map = driver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(17, 17));
	ASSERT_NE(nullptr, map);
	for (u32 v = 0; v < 17; ++v)
		for (u32 u = 0; u < 17; ++u)
		{
			const u32 g = 100 + core::clamp<s32>((s32)u - 4, 0, 8);
			map->setPixel(u, v, video::SColor(255, g, g, g));
		}
	const std::string path = std::string(CORTEX_TEST_TMP) + "/terrain_slope.bmp";
	ASSERT_TRUE(driver->writeImageToFile(map, path.c_str()));
	map->drop();

	scene::ISceneManager* smgr = device->getSceneManager();
	const video::SColor colour(255, 240, 160, 80);
	// scaled by 4 all round, so the slope keeps its angle; one level of detail only
	scene::ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(path.c_str(), 0, -1, core::vector3df(0, 0, 0),
			core::vector3df(0, 0, 0), core::vector3df(4, 4, 4), colour, 1, scene::ETPS_17, 0);
	ASSERT_NE(nullptr, terrain);

	// a white light so far above that it falls straight down, with no fall-off
	scene::ILightSceneNode* light = smgr->addLightSceneNode(0, core::vector3df(32, 1e5f, 32),
			video::SColorf(1, 1, 1, 1), 1e5f);
	ASSERT_NE(nullptr, light);
	light->getLightData().Attenuation.set(1, 0, 0);
	light->getLightData().AmbientColor = video::SColorf(0, 0, 0, 0);
	smgr->setAmbientLight(video::SColorf(0, 0, 0, 0));

	// looking straight down on the middle of the map, world x to the right
	scene::ICameraSceneNode* camera =
			smgr->addCameraSceneNode(0, core::vector3df(32, 516, 32), core::vector3df(32, 416, 32));
	ASSERT_NE(nullptr, camera);
	camera->setUpVector(core::vector3df(0, 0, 1));

	// world x 0 to 16 is the high ground (columns 12 to 16), 16 to 48 the slope facing +x,
	// 48 to 64 the low ground; the probes stay a cell away from where they meet
	struct Probe
	{
		const char* where;
		core::vector3df point;
		double lambert;
	};
	const Probe probes[] = {
		{ "high ground", core::vector3df(6, 432, 32), 1.0 },
		{ "slope", core::vector3df(32, 416, 32), std::sqrt(0.5) },
		{ "low ground", core::vector3df(58, 400, 32), 1.0 },
	};
	// lit, the material's diffuse colour shades by the ground's angle to the light; unlit,
	// every probe shows the vertex colour the terrain was made with
	const video::SColor diffuse(255, 200, 150, 100);
	terrain->getMaterial(0).DiffuseColor = diffuse;
	for (int lit = 1; lit >= 0; --lit)
	{
		terrain->setMaterialFlag(video::EMF_LIGHTING, lit != 0);
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		smgr->drawAll();
		for (const Probe& p : probes)
		{
			const core::position2d<s32> at =
					smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p.point, camera);
			ASSERT_TRUE(at.X > 0 && at.X < W && at.Y > 0 && at.Y < H) << p.where << " " << at.X << ", " << at.Y;
			const Rgba want = lit ? Times(diffuse, p.lambert) : Times(colour, 1.0);
			ExpectNear(want, ReadPixel(at.X, H - 1 - at.Y), std::string(lit ? "lit " : "unlit ") + p.where);
		}
		// the black clear colour stays outside the terrain
		EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(2, 2));
		driver->endScene();
	}
}

} // namespace
