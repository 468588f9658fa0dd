// The terrain creators on the null driver: height maps written here become terrains placed,
// scaled, turned and smoothed as asked, failures leave nothing behind, the terrain's triangle
// selector finds its ground, and the terrain mesh generator caches what it builds.
#include <gtest/gtest.h>

#include "NullDevice.h"
#include "irrlicht.h"
#include "CTerrainSceneNode.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace irr;
using namespace irr::scene;

namespace
{

const int kError = 2;
const char* const kOpenFailed = "Could not load terrain, because file could not be opened.";

class TerrainTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(nullptr, null.device);
		smgr = null.device->getSceneManager();
		driver = null.device->getVideoDriver();
		fs = null.device->getFileSystem();
		dir = std::string(CORTEX_TEST_TMP) + "/terrain_" +
				::testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::remove_all(dir);
		std::filesystem::create_directories(dir);
	}

	//! A grey height map of size x size pixels written with the engine's BMP writer; grey(u, v)
	//! gives the pixel in column u, row v.
	std::string writeHeightMap(const char* name, u32 size, const std::function<u32(u32, u32)>& grey)
	{
		video::IImage* image = driver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(size, size));
		EXPECT_NE(nullptr, image);
		if (!image)
			return "";
		for (u32 v = 0; v < size; ++v)
			for (u32 u = 0; u < size; ++u)
			{
				const u32 g = grey(u, v);
				image->setPixel(u, v, video::SColor(255, g, g, g));
			}
		const std::string path = dir + "/" + name;
		EXPECT_TRUE(driver->writeImageToFile(image, path.c_str()));
		image->drop();
		return path;
	}

	EngineLog& log() { return null.log; }

	NullDevice null;
	ISceneManager* smgr = 0;
	video::IVideoDriver* driver = 0;
	io::IFileSystem* fs = 0;
	std::string dir;
};

// column u and row v of the map: 8 a column, 1 a row
u32 gradient(u32 u, u32 v)
{
	return u * 8 + v;
}

TEST_F(TerrainTest, HeightsComeFromTheMapScaledAndPlaced)
{
	const std::string path = writeHeightMap("gradient.bmp", 17, gradient);
	ISceneNode* parent = smgr->addEmptySceneNode();
	const video::SColor colour(255, 240, 160, 80);
	ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(path.c_str(), parent, 7, core::vector3df(10, -5, 20),
			core::vector3df(0, 0, 0), core::vector3df(2, 0.5f, 3), colour, 4, ETPS_17, 0);
	ASSERT_NE(nullptr, terrain);
	EXPECT_EQ(parent, terrain->getParent());
	EXPECT_EQ(smgr, terrain->getSceneManager());
	EXPECT_EQ(1, terrain->getReferenceCount());
	EXPECT_EQ(7, terrain->getID());
	EXPECT_EQ(ESNT_TERRAIN, terrain->getType());
	EXPECT_EQ(0, log().CountLevel(kError));

	// vertex (x, z) stands on column 16 - x, row z of the map
	struct Case
	{
		int x, z;
		f32 height;
	};
	const Case cases[] = {
		{ 0, 0, 128 * 0.5f - 5 },
		{ 15, 15, (8 + 15) * 0.5f - 5 },
		{ 4, 9, (96 + 9) * 0.5f - 5 },
		{ 12, 0, 32 * 0.5f - 5 },
	};
	for (const Case& c : cases)
		EXPECT_FLOAT_EQ(c.height, terrain->getHeight(10.f + 2 * c.x, 20.f + 3 * c.z)) << c.x << ", " << c.z;

	const core::aabbox3d<f32>& box = terrain->getBoundingBox();
	EXPECT_FLOAT_EQ(10.f, box.MinEdge.X);
	EXPECT_FLOAT_EQ(42.f, box.MaxEdge.X);
	EXPECT_FLOAT_EQ(-5.f, box.MinEdge.Y);
	EXPECT_FLOAT_EQ((128 + 16) * 0.5f - 5, box.MaxEdge.Y);
	EXPECT_FLOAT_EQ(20.f, box.MinEdge.Z);
	EXPECT_FLOAT_EQ(68.f, box.MaxEdge.Z);

	IMeshBuffer* mb = terrain->getMesh()->getMeshBuffer(0);
	ASSERT_NE(nullptr, mb);
	ASSERT_EQ(17u * 17u, mb->getVertexCount());
	EXPECT_EQ(colour, static_cast<video::S3DVertex2TCoords*>(mb->getVertices())[100].Color);
}

TEST_F(TerrainTest, FailuresGiveNullAndLeaveNoChild)
{
	const std::string notAnImage = dir + "/notes.bmp";
	std::ofstream(notAnImage) << "these are words, not a picture";
	const std::string missing = dir + "/missing.bmp";
	ISceneNode* parent = smgr->addEmptySceneNode();
	const s32 fsRefs = fs->getReferenceCount();

	struct Case
	{
		const char* what;
		std::function<ITerrainSceneNode*()> create;
		const char* message; // an error line starting with this, or none
		const std::string* endsWith;
	};
	const Case cases[] = {
		{ "missing file by name", [&] { return smgr->addTerrainSceneNode(missing.c_str(), parent); }, kOpenFailed,
				&missing },
		{ "no file", [&] { return smgr->addTerrainSceneNode((io::IReadFile*)0, parent); }, kOpenFailed, 0 },
		{ "not an image",
				[&] {
					io::IReadFile* file = fs->createAndOpenFile(notAnImage.c_str());
					EXPECT_NE(nullptr, file);
					ITerrainSceneNode* node = smgr->addTerrainSceneNode(file, parent);
					if (file)
						file->drop();
					return node;
				},
				0, 0 },
	};
	for (const Case& c : cases)
	{
		log().lines.clear();
		EXPECT_EQ(nullptr, c.create()) << c.what;
		EXPECT_TRUE(parent->getChildren().empty()) << c.what;
		// the node built for the failed load is gone: it held the file system
		EXPECT_EQ(fsRefs, fs->getReferenceCount()) << c.what;
		bool found = false;
		for (const EngineLog::Line& l : log().lines)
			if (c.message && l.level == kError && l.text.rfind(c.message, 0) == 0)
			{
				found = true;
				if (c.endsWith)
					EXPECT_EQ(*c.endsWith, l.text.substr(l.text.size() - c.endsWith->size())) << c.what;
				else
					EXPECT_EQ(c.message, l.text) << c.what;
			}
		EXPECT_EQ(c.message != 0, found) << c.what;
	}
}

TEST_F(TerrainTest, TheFlagKeepsATerrainWithoutHeights)
{
	ISceneNode* parent = smgr->addEmptySceneNode();
	const std::string missing = dir + "/missing.bmp";
	ITerrainSceneNode* byName = smgr->addTerrainSceneNode(missing.c_str(), parent, -1, core::vector3df(0, 0, 0),
			core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), video::SColor(255, 255, 255, 255), 5, ETPS_17, 0,
			true);
	ASSERT_NE(nullptr, byName);
	EXPECT_EQ(parent, byName->getParent());
	EXPECT_EQ(1, byName->getReferenceCount());
	EXPECT_EQ(0u, byName->getMaterialCount());
	EXPECT_EQ(0, log().CountLevel(kError));

	ITerrainSceneNode* noFile = smgr->addTerrainSceneNode((io::IReadFile*)0, parent, -1, core::vector3df(0, 0, 0),
			core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), video::SColor(255, 255, 255, 255), 5, ETPS_17, 0,
			true);
	ASSERT_NE(nullptr, noFile);
	EXPECT_EQ(2u, parent->getChildren().size());
	// an empty terrain draws nothing and its selector has no triangles
	smgr->addCameraSceneNode(0, core::vector3df(0, 10, -10), core::vector3df(0, 0, 0));
	smgr->drawAll();
	ITriangleSelector* selector = smgr->createTerrainTriangleSelector(noFile);
	ASSERT_NE(nullptr, selector);
	EXPECT_EQ(0, selector->getTriangleCount());
	selector->drop();
}

TEST_F(TerrainTest, RotationIsTakenInRadians)
{
	const std::string path = writeHeightMap("flat.bmp", 17, [](u32, u32) { return 10u; });
	const core::vector3df quarterY(0, core::PI / 2, 0);
	ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(path.c_str(), 0, -1, core::vector3df(0, 0, 0), quarterY,
			core::vector3df(4, 1, 2));
	ASSERT_NE(nullptr, terrain);
	const core::quaternion q(quarterY);
	EXPECT_EQ(q.X, terrain->getRotation().X);
	EXPECT_EQ(q.Y, terrain->getRotation().Y);
	EXPECT_EQ(q.Z, terrain->getRotation().Z);
	EXPECT_EQ(q.W, terrain->getRotation().W);
	// 64 by 32 units before the turn; a quarter turn swaps them
	const core::vector3df extent = terrain->getBoundingBox().getExtent();
	EXPECT_NEAR(32.f, extent.X, 1e-3f);
	EXPECT_NEAR(64.f, extent.Z, 1e-3f);
	EXPECT_NEAR(0.f, extent.Y, 1e-3f);
}

TEST_F(TerrainTest, TheSmoothFactorEvensOutAStep)
{
	// a step along the map's columns: 0 left of column 8, 64 from it on
	const std::string path = writeHeightMap("step.bmp", 17, [](u32 u, u32) { return u < 8 ? 0u : 64u; });
	const f32 runs[] = { 0, 1 };
	for (f32 run : runs)
	{
		ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(path.c_str(), 0, -1, core::vector3df(0, 0, 0),
				core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), video::SColor(255, 255, 255, 255), 5, ETPS_17,
				(s32)run);
		ASSERT_NE(nullptr, terrain);
		// vertex x = 8 stands on column 8, x = 9 on column 7
		const f32 high = terrain->getHeight(8, 5);
		const f32 low = terrain->getHeight(9, 5);
		if (run == 0)
		{
			EXPECT_EQ(64.f, high);
			EXPECT_EQ(0.f, low);
		}
		else
		{
			EXPECT_GT(high, 0.f);
			EXPECT_LT(high, 64.f);
			EXPECT_GT(low, 0.f);
			EXPECT_LT(low, 64.f);
		}
		terrain->remove();
	}
}

TEST_F(TerrainTest, SelectorHoldsTheGroundAtItsHeights)
{
	EXPECT_EQ(nullptr, smgr->createTerrainTriangleSelector(0));
	const std::string path = writeHeightMap("gradient.bmp", 17, gradient);
	ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(path.c_str(), 0, -1, core::vector3df(10, -5, 20),
			core::vector3df(0, 0, 0), core::vector3df(2, 0.5f, 3));
	ASSERT_NE(nullptr, terrain);
	ITriangleSelector* selector = smgr->createTerrainTriangleSelector(terrain, 0);
	ASSERT_NE(nullptr, selector);
	// 16 by 16 cells of two triangles at full detail
	EXPECT_EQ(16 * 16 * 2, selector->getTriangleCount());

	// a ray straight down onto vertex (4, 9) meets the ground at its height
	const core::line3d<f32> ray(18, 500, 47, 18, -500, 47);
	core::vector3df hit;
	core::triangle3df triangle;
	ISceneNode* hitNode = 0;
	ASSERT_TRUE(smgr->getSceneCollisionManager()->getCollisionPoint(ray, selector, hit, triangle, hitNode));
	EXPECT_NEAR((96 + 9) * 0.5f - 5, hit.Y, 1e-3f);
	EXPECT_EQ(terrain, hitNode);
	selector->drop();
}

TEST_F(TerrainTest, TerrainMeshIsBuiltOnceAndCached)
{
	IMeshCache* cache = smgr->getMeshCache();
	video::IImage* texture = driver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(4, 4));
	video::IImage* heights = driver->createImage(video::ECF_R8G8B8, core::dimension2d<u32>(5, 5));
	ASSERT_NE(nullptr, texture);
	ASSERT_NE(nullptr, heights);
	texture->fill(video::SColor(255, 0, 128, 0));
	heights->fill(video::SColor(255, 0, 0, 0));
	heights->setPixel(2, 2, video::SColor(255, 255, 255, 255));
	const u32 meshes = cache->getMeshCount();

	EXPECT_EQ(nullptr, smgr->addTerrainMesh((const c8*)0, texture, heights));
	EXPECT_EQ(nullptr, smgr->addTerrainMesh("no heights", texture, 0));
	EXPECT_EQ(meshes, cache->getMeshCount());

	IAnimatedMesh* mesh = smgr->addTerrainMesh("ground", texture, heights, core::dimension2d<f32>(10, 10), 40.f);
	ASSERT_NE(nullptr, mesh);
	EXPECT_EQ(1u, mesh->getFrameCount());
	EXPECT_EQ(meshes + 1, cache->getMeshCount());
	EXPECT_TRUE(cache->isMeshLoaded("ground"));
	// the one white pixel stands the full height above the black ground
	EXPECT_FLOAT_EQ(0.f, mesh->getBoundingBox().MinEdge.Y);
	EXPECT_FLOAT_EQ(40.f, mesh->getBoundingBox().MaxEdge.Y);

	// the name alone decides: other images and heights give the first mesh
	EXPECT_EQ(mesh, smgr->addTerrainMesh("ground", heights, texture, core::dimension2d<f32>(1, 1), 5.f));
	EXPECT_EQ(meshes + 1, cache->getMeshCount());
	texture->drop();
	heights->drop();
}

} // namespace
