// Picking and projecting through a camera on a turned screen: positions on the player's
// landscape screen go through the driver's 3-D orientation to the internal frame and
// back.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "CNullDriver.h"
#include "CSceneManager.h"

using namespace irr;
using namespace irr::scene;

namespace
{
	//! The driver base with a stored 3-D orientation, as the OpenGL ES driver keeps it.
	class TurnedDriver : public video::CNullDriver
	{
	public:
		TurnedDriver(io::IFileSystem* fs, const core::dimension2d<u32>& size) : CNullDriver(fs, size) {}
		void setOrientation3D(video::E_ORTHO_ORIENTATION o) override { m_orientation = o; }
		video::E_ORTHO_ORIENTATION getOrientation3D() override { return m_orientation; }

	private:
		video::E_ORTHO_ORIENTATION m_orientation = video::EOO_NONE;
	};

	class Box : public ISceneNode
	{
	public:
		Box(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& at)
			: ISceneNode(parent, mgr, id, at, core::quaternion(), core::vector3df(1, 1, 1)), m_box(-10, -10, -1, 10, 10, 1)
		{
		}
		void render() override {}
		const core::aabbox3d<f32>& getBoundingBox() const override { return m_box; }

	private:
		core::aabbox3d<f32> m_box;
	};
}

TEST(CollisionOrientation, APointRightOfTheViewIsRightOnTheLandscapeScreenAndPickedThere)
{
	SIrrlichtCreationParameters p;
	p.DriverType = video::EDT_NULL;
	IrrlichtDevice* device = createDeviceEx(p);
	ASSERT_NE(nullptr, device);
	// The portrait surface of the phone, turned a quarter.
	TurnedDriver* driver = new TurnedDriver(device->getFileSystem(), core::dimension2d<u32>(320, 480));
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	ISceneManager* smgr = new CSceneManager(driver, device->getFileSystem(), 0, 0, 0);
	ICameraSceneNode* camera = smgr->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 255);
	Box* right = new Box(smgr->getRootSceneNode(), smgr, 7, core::vector3df(60, 0, 200));
	right->drop();
	Box* up = new Box(smgr->getRootSceneNode(), smgr, 8, core::vector3df(0, 40, 200));
	up->drop();
	smgr->drawAll();

	ISceneCollisionManager* collisions = smgr->getSceneCollisionManager();
	const core::position2d<s32> r = collisions->getScreenCoordinatesFrom3DPosition(right->getAbsolutePosition(), camera);
	const core::position2d<s32> u = collisions->getScreenCoordinatesFrom3DPosition(up->getAbsolutePosition(), camera);
	EXPECT_GT(r.X, 240);
	EXPECT_NEAR(160, r.Y, 1);
	EXPECT_NEAR(240, u.X, 1);
	EXPECT_LT(u.Y, 160);
	EXPECT_EQ(right, collisions->getSceneNodeFromScreenCoordinatesBB(r));
	EXPECT_EQ(up, collisions->getSceneNodeFromScreenCoordinatesBB(u));
	ISceneNode* centre = collisions->getSceneNodeFromScreenCoordinatesBB(core::position2d<s32>(240, 160));
	EXPECT_NE(right, centre);
	EXPECT_NE(up, centre);

	smgr->drop();
	driver->drop();
	device->drop();
}
