// Cameras: aspect from the render target, perspective and orthographic projections
// through the driver's orientation, the view's up vector, attributes, the tracking camera
// and the camera creators.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CCameraSceneNode.h"
#include "CAttributes.h"

#include <cmath>

using namespace irr;
using namespace irr::scene;

namespace
{

// The driver base with a stored 3-D orientation, as the OpenGL ES driver keeps it.
class OrientedDriver : public video::CNullDriver
{
public:
	OrientedDriver(io::IFileSystem* fs, const core::dimension2d<u32>& size) : CNullDriver(fs, size) {}
	void setOrientation3D(video::E_ORTHO_ORIENTATION o) override { Orientation = o; }
	video::E_ORTHO_ORIENTATION getOrientation3D() override { return Orientation; }

private:
	video::E_ORTHO_ORIENTATION Orientation = video::EOO_NONE;
};

class CameraTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SIrrlichtCreationParameters p;
		p.DriverType = video::EDT_NULL;
		device = createDeviceEx(p);
		ASSERT_NE(nullptr, device);
		driver = new OrientedDriver(device->getFileSystem(), core::dimension2d<u32>(480, 320));
		driver->setOrientation3D(video::EOO_QUARTER_TURN);
		smgr = new CSceneManager(driver, device->getFileSystem(), 0, 0, 0);
	}

	void TearDown() override
	{
		if (smgr)
			smgr->drop();
		if (driver)
			driver->drop();
		if (device)
			device->drop();
	}

	IrrlichtDevice* device = nullptr;
	OrientedDriver* driver = nullptr;
	ISceneManager* smgr = nullptr;
};

void expectMatrixEq(const core::matrix4& a, const core::matrix4& b)
{
	for (u32 i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(a[i], b[i]) << "element " << i;
}

TEST_F(CameraTest, AspectAndProjectionFollowTheSceneManager)
{
	CCameraSceneNode* cam = new CCameraSceneNode(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	EXPECT_FLOAT_EQ(4.0f / 3.0f, cam->getAspectRatio());
	EXPECT_FLOAT_EQ(core::PI / 2.5f, cam->getFOV());
	EXPECT_FALSE(cam->isOrthogonal());
	// detached: the plain left-handed perspective, no orientation applied
	const f64 h = 1.0 / tan((core::PI / 2.5f) / 2.0);
	const core::matrix4& p = cam->getProjectionMatrix();
	EXPECT_FLOAT_EQ((f32)h, p[5]);
	EXPECT_FLOAT_EQ((f32)(h / (4.0 / 3.0)), p[0]);
	EXPECT_FLOAT_EQ(1.0f, p[11]);
	EXPECT_FLOAT_EQ(3000.0f / 2999.0f, p[10]);

	// attached under a node of the manager: the 480x320 target gives 1.5, and the
	// projection passes through the quarter-turn transform (x scale h, y scale 1.5h)
	ISceneNode* parent = smgr->addEmptySceneNode();
	parent->addChild(cam);
	cam->drop();
	EXPECT_FLOAT_EQ(1.5f, cam->getAspectRatio());
	core::matrix4 expected(core::matrix4::EM4CONST_NOTHING);
	for (u32 i = 0; i < 16; ++i)
		expected[i] = 0;
	expected[0] = (f32)(h / 1.5);
	expected[5] = (f32)h;
	expected[10] = 3000.0f / 2999.0f;
	expected[11] = 1;
	expected[14] = -3000.0f / 2999.0f;
	driver->Orientation3DProjectionTransform(expected.pointer(), video::EOO_QUARTER_TURN);
	expectMatrixEq(expected, cam->getProjectionMatrix());
	EXPECT_NEAR(h, cam->getProjectionMatrix()[0], 1e-5);
	EXPECT_NEAR(h * 1.5, cam->getProjectionMatrix()[5], 1e-5);
}

TEST_F(CameraTest, MagnificationSizesTheOrthographicVolume)
{
	driver->setOrientation3D(video::EOO_NONE);
	ICameraSceneNode* cam = smgr->addCameraSceneNode();
	CCameraSceneNode* c = static_cast<CCameraSceneNode*>(cam);
	core::matrix4 m;
	m[0] = 7.0f;
	c->setProjectionMatrix(m, true);
	EXPECT_TRUE(c->isOrthogonal());
	expectMatrixEq(m, c->getProjectionMatrix());

	c->setMAG(100);
	const core::matrix4& p = c->getProjectionMatrix();
	EXPECT_FLOAT_EQ(300.0f, 2.0f / p[0]); // width of the view volume
	EXPECT_FLOAT_EQ(200.0f, 2.0f / p[5]); // height
	EXPECT_FLOAT_EQ(1.0f / 2999.0f, p[10]);
	EXPECT_FLOAT_EQ(1.0f / -2999.0f, p[14]);
	EXPECT_FLOAT_EQ(1.0f, p[15]);
	EXPECT_FLOAT_EQ(0.0f, p[11]);

	// a perspective camera takes the same value as its field of view
	ICameraSceneNode* persp = smgr->addCameraSceneNode();
	static_cast<CCameraSceneNode*>(persp)->setMAG(100);
	EXPECT_FLOAT_EQ(100.0f, persp->getFOV());
	EXPECT_FLOAT_EQ((f32)(1.0 / tan(50.0)), persp->getProjectionMatrix()[5]);
}

TEST_F(CameraTest, TargetStraightAboveTiltsTheUpVector)
{
	driver->setOrientation3D(video::EOO_NONE);
	ICameraSceneNode* cam = smgr->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 10, 0));
	cam->OnRegisterSceneNode();
	const core::matrix4& v = cam->getViewMatrix();
	// the view is built from the tilted up vector (0.5, 1, 0)
	const core::vector3df z(0, 1, 0);
	core::vector3df x = core::vector3df(0.5f, 1, 0).crossProduct(z);
	x.normalize();
	const core::vector3df y = z.crossProduct(x);
	EXPECT_FLOAT_EQ(x.X, v[0]);
	EXPECT_FLOAT_EQ(x.Z, v[8]);
	EXPECT_FLOAT_EQ(y.X, v[1]);
	EXPECT_FLOAT_EQ(y.Z, v[9]);
	EXPECT_FLOAT_EQ(1.0f, v[6]);
	for (u32 i = 0; i < 16; ++i)
		EXPECT_FALSE(std::isnan(v[i])) << i;
	EXPECT_NE(0.0f, x.getLength());
}

TEST_F(CameraTest, ViewPassesThroughTheOrientationAndRegistersTheActiveCamera)
{
	ICameraSceneNode* cam = smgr->addCameraSceneNode(0, core::vector3df(1, 2, 3), core::vector3df(1, 2, 13));
	cam->OnRegisterSceneNode();
	// straight along +z from (1,2,3): identity axes; the quarter turn moves view x to -y
	const core::matrix4& v = cam->getViewMatrix();
	EXPECT_FLOAT_EQ(-0.0f, v[0]);
	EXPECT_FLOAT_EQ(1.0f, v[1]);
	EXPECT_FLOAT_EQ(-1.0f, v[4]);
	EXPECT_FLOAT_EQ(0.0f, v[5]);
	EXPECT_FLOAT_EQ(2.0f, v[12]);  // -(-y·p)
	EXPECT_FLOAT_EQ(-1.0f, v[13]); // -(x·p)
	EXPECT_FLOAT_EQ(-3.0f, v[14]);
	EXPECT_EQ(core::vector3df(1, 2, 3), cam->getViewFrustum()->cameraPosition);
	// a point straight ahead is inside the frustum, one behind is not
	const SViewFrustum* f = cam->getViewFrustum();
	auto inside = [f](const core::vector3df& pt) {
		for (u32 i = 0; i < SViewFrustum::VF_PLANE_COUNT; ++i)
			if (f->planes[i].classifyPointRelation(pt) == core::ISREL3D_FRONT)
				return false;
		return true;
	};
	EXPECT_TRUE(inside(core::vector3df(1, 2, 50)));
	EXPECT_FALSE(inside(core::vector3df(1, 2, -50)));
}

TEST_F(CameraTest, AspectIsNotReadFromAttributes)
{
	io::CAttributes* attr = new io::CAttributes();
	attr->addVector3d("Target", core::vector3df(0, 0, 5));
	attr->addVector3d("UpVector", core::vector3df(0, 1, 0));
	attr->addFloat("Fovy", 1.0f);
	attr->addFloat("Aspect", 2.0f);
	attr->addFloat("ZNear", 2.0f);
	attr->addFloat("ZFar", 500.0f);

	CCameraSceneNode* detached = new CCameraSceneNode(-1, core::vector3df(), core::vector3df());
	detached->deserializeAttributes(attr);
	EXPECT_FLOAT_EQ(4.0f / 3.0f, detached->getAspectRatio());
	EXPECT_FLOAT_EQ(1.0f, detached->getFOV());
	EXPECT_FLOAT_EQ(2.0f, detached->getNearValue());
	EXPECT_FLOAT_EQ(500.0f, detached->getFarValue());
	EXPECT_EQ(core::vector3df(0, 0, 5), detached->getTarget());
	detached->drop();

	ICameraSceneNode* attached = smgr->addCameraSceneNode();
	attached->deserializeAttributes(attr);
	EXPECT_FLOAT_EQ(1.5f, attached->getAspectRatio());

	io::CAttributes* out = new io::CAttributes();
	attached->serializeAttributes(out);
	EXPECT_FLOAT_EQ(1.5f, out->getAttributeAsFloat("Aspect"));
	EXPECT_FLOAT_EQ(1.0f, out->getAttributeAsFloat("Fovy"));
	out->drop();
	attr->drop();
}

TEST_F(CameraTest, TrackerFollowsAndReleasesItsTarget)
{
	ISceneNode* target = smgr->addEmptySceneNode();
	target->setPosition(core::vector3df(5, 0, 0));
	target->updateAbsolutePosition(false);
	target->grab(); // ours, to watch the count
	const s32 before = target->getReferenceCount();

	ICameraSceneNode* cam = smgr->addCameraSceneNodeTargetTraker(0, core::vector3df(0, 0, -10), target);
	EXPECT_EQ(smgr->getActiveCamera(), cam);
	EXPECT_EQ(before + 1, target->getReferenceCount());
	EXPECT_EQ(target, cam->getTargetNode());
	EXPECT_EQ((ESCENE_NODE_TYPE)MAKE_IRR_ID('c', 'a', 'm', 'T'), cam->getType());

	const core::vector3df path[] = { core::vector3df(5, 0, 0), core::vector3df(-3, 4, 20), core::vector3df(0, 7, 1) };
	for (const core::vector3df& at : path)
	{
		target->setPosition(at);
		target->updateAbsolutePosition(false);
		cam->render();
		EXPECT_EQ(at, cam->getTarget());
	}

	// removed from the scene and no longer active: the camera goes and lets go of the target
	cam->remove();
	smgr->setActiveCamera(0);
	EXPECT_EQ(before, target->getReferenceCount());
	target->drop();
}

TEST_F(CameraTest, CreatorsActivateTheirCamera)
{
	ICameraSceneNode* tracker = smgr->addCameraSceneNodeTargetTraker();
	EXPECT_EQ(tracker, smgr->getActiveCamera());
	EXPECT_EQ(nullptr, tracker->getTargetNode());
	tracker->render(); // no target: a plain camera

	ICameraSceneNode* maya = smgr->addCameraSceneNodeMaya();
	EXPECT_EQ(maya, smgr->getActiveCamera());
	EXPECT_EQ(1u, maya->getAnimators().size());
	EXPECT_EQ(smgr->getRootSceneNode(), maya->getParent());
	EXPECT_EQ(core::vector3df(0, 0, 100), maya->getTarget());

	ICameraSceneNode* fps = smgr->addCameraSceneNodeFPS();
	EXPECT_EQ(fps, smgr->getActiveCamera());
	EXPECT_EQ(1u, fps->getAnimators().size());
	EXPECT_EQ(ESNT_CAMERA, fps->getType());

	// the active camera is held once by the manager and once by its parent
	EXPECT_EQ(2, fps->getReferenceCount());
}

TEST_F(CameraTest, EventsGoToTheFirstAnimatorThatTakesThem)
{
	ICameraSceneNode* cam = smgr->addCameraSceneNodeMaya();
	SEvent e;
	e.EventType = EET_MOUSE_INPUT_EVENT;
	e.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
	e.MouseInput.X = 10;
	e.MouseInput.Y = 10;
	e.MouseInput.Wheel = 0;
	e.MouseInput.ButtonStates = EMBSM_LEFT;
	e.MouseInput.Shift = e.MouseInput.Control = false;
	cam->setInputReceiverEnabled(false);
	EXPECT_FALSE(cam->OnEvent(e));
	cam->setInputReceiverEnabled(true);
	EXPECT_TRUE(cam->OnEvent(e)); // the camera animator takes mouse input
}

} // namespace
