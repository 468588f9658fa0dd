// The scene manager on the null driver: time, culling, registration and the shared draw
// statistics, the transparent order, deletion queue, lookups, factories and creators.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "SViewFrustum.h"
#include "CNullDriver.h"
#include "CSceneManager.h"

#include <memory>
#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// The device is reference counted, so the unique_ptr has to give up its reference with drop()
// rather than delete the object.
struct DeviceDrop
{
	void operator()(IrrlichtDevice* d) const
	{
		if (d)
			d->drop();
	}
};
typedef std::unique_ptr<IrrlichtDevice, DeviceDrop> DevicePtr;

class LogCapture : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& e) override
	{
		// Other events are reported as not handled, so capturing the log does not swallow input
		// meant for someone else.
		if (e.EventType != EET_LOG_TEXT_EVENT)
			return false;
		// The text is copied into a std::string, so it stays readable after the event is gone.
		lines.push_back(e.LogEvent.Text);
		return true;
	}
	// Matches a substring of a line, so a test can name the stable part of a message and ignore
	// what surrounds it.
	bool Has(const std::string& part) const
	{
		for (const std::string& l : lines)
			if (l.find(part) != std::string::npos)
				return true;
		return false;
	}
	std::vector<std::string> lines;
};

DevicePtr createNullDevice(IEventReceiver* receiver = 0)
{
	SIrrlichtCreationParameters p;
	p.DriverType = video::EDT_NULL;
	// The receiver goes in with the creation parameters, so it does not have to be attached after
	// the device exists. It must outlive the device.
	p.EventReceiver = receiver;
	return DevicePtr(createDeviceEx(p));
}

// Restarts the process-wide virtual clock if a test stopped it.
struct TimerRestart
{
	ITimer* timer;
	// Runs on early returns from a failed ASSERT too. A test's locals die before the fixture's
	// members, so the device that owns the timer still exists here.
	~TimerRestart()
	{
		if (timer->isStopped())
			timer->start();
	}
};

// Names of rendered nodes, in render order.
std::vector<std::string>* g_rendered = 0;

//! A node with a box around its position that registers itself in a fixed pass and
//! records when it is rendered.
class LoggingNode : public ISceneNode
{
public:
	// The node starts without a parent and with one reference held by its creator, which has to
	// attach it and then drop that reference, as the fixture's add() does.
	LoggingNode(const char* name, E_SCENE_NODE_RENDER_PASS pass, const core::vector3df& pos = core::vector3df(0, 0, 0))
	: ISceneNode(-1, pos, core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)), Pass(pass),
	  Box(-1, -1, -1, 1, 1, 1)
	{
		setName(name);
	}
	virtual void OnRegisterSceneNode()
	{
		// A node that was never attached has no scene manager to register with, hence the second
		// half of the test.
		if (isVisible() && SceneManager)
			SceneManager->registerNodeForRendering(this, Pass);
		// The base method passes registration on to the children. Without this call, nodes below
		// this one would not be drawn.
		ISceneNode::OnRegisterSceneNode();
	}
	virtual void render()
	{
		// g_rendered is null outside the span between SetUp and TearDown, and a render then leaves
		// no trace.
		if (g_rendered)
			g_rendered->push_back(getName());
	}
	virtual const core::aabbox3d<f32>& getBoundingBox() const { return Box; }
	// Reporting zero materials is what makes a node "without material" in the transparent sort
	// test; Material itself exists either way.
	virtual u32 getMaterialCount() const { return HasMaterial ? 1 : 0; }
	virtual video::SMaterial& getMaterial(u32) { return Material; }

	E_SCENE_NODE_RENDER_PASS Pass;
	core::aabbox3d<f32> Box;
	video::SMaterial Material;
	bool HasMaterial = false;
};

//! A camera with a frustum the test sets; it registers itself as the engine's cameras do.
class TestCamera : public ICameraSceneNode
{
public:
	TestCamera() : ICameraSceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1))
	{
		setName("camera");
		// looking down +z from the origin, 90 degrees, near 1, far 100
		core::matrix4 proj, view;
		// With 90 degrees and an aspect ratio of 1 the side planes are x = z and x = -z, so the
		// visible half width at depth 20 is 20.
		proj.buildProjectionMatrixPerspectiveFovLH(core::PI / 2.f, 1.f, 1.f, 100.f);
		view.buildCameraLookAtMatrixLH(core::vector3df(0, 0, 0), core::vector3df(0, 0, 1), core::vector3df(0, 1, 0));
		Frustum = SViewFrustum(proj * view);
		Frustum.cameraPosition.set(0, 0, 0);
		// the near plane exactly at z = 1, facing out towards the camera
		Frustum.planes[SViewFrustum::VF_NEAR_PLANE].setPlane(core::vector3df(0, 0, -1), 1.f);
		// Has to come after the plane change, because the bounding box is worked out from the
		// planes. At the far plane it reaches x = 100, far wider than the frustum is close to the
		// camera.
		Frustum.recalculateBoundingBox();
	}
	virtual void OnRegisterSceneNode()
	{
		// A camera that is in the tree but not active stays out of the camera pass.
		if (SceneManager && SceneManager->getActiveCamera() == this)
			SceneManager->registerNodeForRendering(this, ESNRP_CAMERA);
		ISceneNode::OnRegisterSceneNode();
	}
	virtual void render()
	{
		if (g_rendered)
			g_rendered->push_back("camera");
	}
	virtual const core::aabbox3d<f32>& getBoundingBox() const { return Box; }
	// The setters of this class ignore their arguments, so the view stays as the constructor built
	// it unless a test writes to Frustum directly.
	virtual void setProjectionMatrix(const core::matrix4&, bool) {}
	virtual const core::matrix4& getProjectionMatrix() const { return Identity; }
	virtual const core::matrix4& getViewMatrix() const { return Identity; }
	virtual bool OnEvent(const SEvent&) { return false; }
	virtual void setTarget(const core::vector3df&) {}
	virtual const core::vector3df& getTarget() const { return Target; }
	virtual void setUpVector(const core::vector3df&) {}
	virtual const core::vector3df& getUpVector() const { return Target; }
	// The near, far, aspect and angle getters restate the constructor's numbers and are not read
	// back from Frustum, so a change to one side needs the same change on the other.
	virtual f32 getNearValue() const { return 1.f; }
	virtual f32 getFarValue() const { return 100.f; }
	virtual f32 getAspectRatio() const { return 1.f; }
	virtual f32 getFOV() const { return core::PI / 2.f; }
	virtual void setNearValue(f32) {}
	virtual void setFarValue(f32) {}
	virtual void setAspectRatio(f32) {}
	virtual void setFOV(f32) {}
	virtual const SViewFrustum* getViewFrustum() const { return &Frustum; }
	virtual void setInputReceiverEnabled(bool) {}
	virtual bool isInputReceiverEnabled() const { return false; }

	SViewFrustum Frustum;
	core::aabbox3d<f32> Box = core::aabbox3d<f32>(0, 0, 0, 0, 0, 0);
	core::matrix4 Identity;
	core::vector3df Target = core::vector3df(0, 0, 1);
};

//! Records the times the animation pass and the time pass hand it.
class TimeAnimator : public ISceneNodeAnimator
{
public:
	// Two separate lists show which of the two passes reached the animator, since update() picks
	// one of them by its second argument.
	virtual void animateNode(ISceneNode*, u32 timeMs) { Animated.push_back(timeMs); }
	virtual void updateTime(u32 timeMs) { Updated.push_back(timeMs); }
	virtual ISceneNodeAnimator* createClone(ISceneNode* = 0, ISceneManager* = 0) { return 0; }
	std::vector<u32> Animated, Updated;
};

// Gives each test its own null device and scene manager. Statistics are shared between scene
// managers, so SetUp draws one frame to reset them before the test body runs.
class SceneManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		device = createNullDevice(&log);
		// A fatal failure in SetUp keeps the test body from running, so the bodies can use the
		// device without checking it.
		ASSERT_TRUE(device);
		smgr = device->getSceneManager();
		g_rendered = &rendered;
		// start every test with clean shared counters
		smgr->drawAll();
		rendered.clear();
	}
	// The pointer refers to a member of the fixture and must be cleared before that member is
	// destroyed.
	void TearDown() override { g_rendered = 0; }

	// Attaches a freshly created node to the given parent, or to the root when there is none, and
	// returns it for further use.
	template <class Node>
	Node* add(Node* node, ISceneNode* parent = 0)
	{
		(parent ? parent : smgr->getRootSceneNode())->addChild(node);
		// The parent took its own reference in addChild(), so dropping the creator's leaves the
		// tree as owner. The returned pointer is good as long as the node stays in the tree.
		node->drop();
		return node;
	}

	TestCamera* addCamera()
	{
		TestCamera* cam = add(new TestCamera());
		// Being a child of the root does not make a camera the active one; culling and sorting
		// look at the active camera.
		smgr->setActiveCamera(cam);
		return cam;
	}

	// Reads a statistic such as "calls", "culled" or "drawn" as the last drawn frame left it.
	s32 param(const char* name) { return smgr->getParameters()->getAttributeAsInt(name); }

	// Members are destroyed in reverse order, so the log has to stand before the device that
	// reports to it.
	LogCapture log;
	DevicePtr device;
	// Borrowed from the device and not dropped here.
	ISceneManager* smgr = 0;
	std::vector<std::string> rendered;
};

} // namespace

TEST_F(SceneManagerTest, DrawAllAnimatesNothingAndUpdateFollowsTheTimerOrSteps)
{
	ITimer* timer = device->getTimer();
	TimerRestart restart = { timer };
	// The clock is stopped before it is set, so it stays at exactly 5000 and the expected times
	// below can be compared for equality.
	timer->stop();
	timer->setTime(5000);

	LoggingNode* node = add(new LoggingNode("n", ESNRP_SOLID));
	TimeAnimator* anim = new TimeAnimator();
	node->addAnimator(anim);
	// The node keeps its own reference, so anim can still be read through this pointer.
	anim->drop();

	smgr->drawAll();
	smgr->drawAll();
	EXPECT_TRUE(anim->Animated.empty());

	// a scene time ahead of the timer is pulled back to it
	smgr->update(100000.f, false);
	// This call yields 5000, the stopped timer's time, and not 100000 - 123456. The next two steps
	// of 16 then give 5016 and 5032.
	smgr->update(-123456.0f, false);
	smgr->update(16.f, false);
	smgr->update(16.f, false);
	// With true the time moves on to 5048 but goes to updateTime(), so Animated stays at four
	// entries.
	smgr->update(16.f, true);
	ASSERT_EQ(4u, anim->Animated.size());
	EXPECT_EQ(100000u, anim->Animated[0]);
	EXPECT_EQ(5000u, anim->Animated[1]);
	EXPECT_EQ(5032u, anim->Animated[3]);
	ASSERT_EQ(1u, anim->Updated.size());
	EXPECT_EQ(5048u, anim->Updated[0]);

	// a step that makes the scene time negative hands 0 to the walk
	smgr->update(-10000.f, false);
	// 5048 - 10000 is -4952, which must not wrap around to a huge unsigned time.
	EXPECT_EQ(0u, anim->Animated.back());
}

// Runs one table of boxes through both forms of isCulled(), first without a camera and then with
// one, and ends with the switch for node culling.
TEST_F(SceneManagerTest, CullingTypesAgainstTheActiveCamera)
{
	struct Case
	{
		const char* what;
		core::aabbox3d<f32> box;
		E_CULLING_TYPE type;
		bool culled;
	};
	const core::aabbox3d<f32> front(-1, -1, 9, 1, 1, 11);
	const core::aabbox3d<f32> behind(-1, -1, -11, 1, 1, -9);
	// inside the frustum's bounding box, but beyond its right plane (x = z there)
	const core::aabbox3d<f32> beside(60, -1, 19, 62, 1, 21);
	// every corner exactly on the near plane: not culled by it
	const core::aabbox3d<f32> onNear(-0.1f, -0.1f, 1.f, 0.1f, 0.1f, 1.f);
	// The near plane's signed distance is 1 - z, positive on the camera's side. Here it is 0.01 at
	// every corner, so the whole box is outside, while z = 1 gives 0 and is kept.
	const core::aabbox3d<f32> beforeNear(-0.1f, -0.1f, 0.99f, 0.1f, 0.1f, 0.99f);
	// The "beside" pair tells the two box tests apart: at z = 21 the right plane is at x = 21, so
	// a box starting at x = 60 is outside the frustum yet inside its bounding box. The sphere type
	// is expected to cull nothing, even behind the camera.
	const Case cases[] = {
		{ "front, box", front, EAC_BOX, false },
		{ "front, frustum box", front, EAC_FRUSTUM_BOX, false },
		{ "behind, box", behind, EAC_BOX, true },
		{ "behind, frustum box", behind, EAC_FRUSTUM_BOX, true },
		{ "beside, box", beside, EAC_BOX, false },
		{ "beside, frustum box", beside, EAC_FRUSTUM_BOX, true },
		{ "on the near plane", onNear, EAC_FRUSTUM_BOX, false },
		{ "before the near plane", beforeNear, EAC_FRUSTUM_BOX, true },
		{ "behind, off", behind, EAC_OFF, false },
		{ "behind, frustum sphere", behind, EAC_FRUSTUM_SPHERE, false },
	};

	for (const Case& c : cases)
		EXPECT_FALSE(smgr->isCulled(c.box, c.type)) << c.what << ": no camera culls nothing";

	addCamera();
	// The node stays at the origin, so its own box and the same box in world space coincide and
	// one expectation serves both calls.
	LoggingNode* node = add(new LoggingNode("n", ESNRP_SOLID));
	for (const Case& c : cases)
	{
		node->Box = c.box;
		node->setAutomaticCulling(c.type);
		// Box is written directly, without the node noticing, so the flag has to mark the cached
		// box as out of date. The other flags are kept.
		node->SetNodeFlags(node->GetNodeFlags() | ESNAF_BOX_STALE);
		EXPECT_EQ(c.culled, smgr->isCulled(c.box, c.type)) << c.what;
		EXPECT_EQ(c.culled, smgr->isCulled(node)) << c.what;
	}

	// the switch turns node culling off, not the test of a given box
	smgr->DisableCull();
	node->Box = behind;
	node->setAutomaticCulling(EAC_BOX);
	node->SetNodeFlags(node->GetNodeFlags() | ESNAF_BOX_STALE);
	EXPECT_FALSE(smgr->isCulled(node));
	EXPECT_TRUE(smgr->isCulled(behind, EAC_BOX));
	smgr->EnableCull();
	EXPECT_TRUE(smgr->isCulled(node));
}

TEST_F(SceneManagerTest, RegistrationByPassAndTheSharedCounters)
{
	addCamera();
	// These nodes are locals that never join the tree; the test registers them by hand. The lists
	// still refer to them in the later drawAll(), so they have to live until then.
	LoggingNode visible("visible", ESNRP_SOLID, core::vector3df(0, 0, 10));
	LoggingNode hidden("hidden", ESNRP_SOLID, core::vector3df(0, 0, -10));
	struct Case
	{
		ISceneNode* node;
		// A plain integer, so that the table can also hold a value outside the enumeration, such
		// as 42.
		s32 pass;
		u32 taken;
	};
	const Case cases[] = {
		{ &visible, ESNRP_CAMERA, 1 },
		{ &visible, ESNRP_CAMERA, 0 }, // already in the camera list
		{ &hidden, ESNRP_LIGHT, 1 },   // lights and sky boxes are not culled
		{ &hidden, ESNRP_SKY_BOX, 1 },
		{ &visible, ESNRP_AUTOMATIC, 1 },
		{ &hidden, ESNRP_AUTOMATIC, 0 },
		{ &visible, ESNRP_SOLID, 1 },
		{ &hidden, ESNRP_SOLID, 0 },
		{ &hidden, ESNRP_SHADOW, 0 },
		{ &visible, ESNRP_TRANSPARENT, 1 },
		{ &hidden, ESNRP_TRANSPARENT, 0 },
		{ &visible, ESNRP_COUNT, 0 },
		{ &visible, 42, 0 },
	};
	u32 refused = 0;
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.taken, smgr->registerNodeForRendering(c.node, (E_SCENE_NODE_RENDER_PASS)c.pass))
				<< c.node->getName() << " in pass " << c.pass;
		// Counts every refusal, whether by culling, as a duplicate or for an unknown pass. For
		// this table that makes 7 of 13.
		refused += c.taken ? 0 : 1;
	}

	// registrations on another scene manager count into the same statistics
	ISceneManager* other = smgr->createNewSceneManager();
	other->registerNodeForRendering(&visible, (E_SCENE_NODE_RENDER_PASS)42);
	// The frame publishes the totals and starts the counting afresh. With the extra refused
	// registration above they are 14 calls and 8 refusals.
	other->drawAll();
	EXPECT_EQ((s32)(sizeof cases / sizeof cases[0]) + 1, other->getParameters()->getAttributeAsInt("calls"));
	EXPECT_EQ((s32)refused + 1, other->getParameters()->getAttributeAsInt("culled"));
	other->drop();

	// the lists of the first manager were filled by hand; its frame draws them and the
	// active camera registers twice (first as the active camera, then as a child of the root)
	rendered.clear();
	// The camera list holds "visible" and then the camera. After it come the sky box, the two
	// solid entries and the transparent one, which gives the order expected below.
	smgr->drawAll();
	EXPECT_EQ(2, param("calls"));
	EXPECT_EQ(1, param("culled"));
	EXPECT_EQ(2, param("drawn")); // the automatic and the solid registration
	// the null driver offers no dynamic lights, so the registered light is not rendered
	EXPECT_EQ(std::vector<std::string>({ "visible", "camera", "hidden", "visible", "visible", "visible" }), rendered);
	// Outside a frame the current pass is ESNRP_COUNT, so drawAll() has to put it back when it
	// ends.
	EXPECT_EQ(ESNRP_COUNT, smgr->getSceneNodeRenderPass());
}

namespace
{
//! The null driver with room for two dynamic lights.
class TwoLightDriver : public video::CNullDriver
{
public:
	explicit TwoLightDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<u32>(480, 320)) {}
	// The cap is what forces a choice: the test below registers four lights and two of them may be
	// rendered.
	virtual u32 getMaximalDynamicLightAmount() const { return 2; }
};
}

TEST_F(SceneManagerTest, TheNearestLightsWinWhenTheDriverHasFewer)
{
	TwoLightDriver* driver = new TwoLightDriver(device->getFileSystem());
	ISceneManager* lit = new CSceneManager(driver, device->getFileSystem(), 0);
	// The scene manager holds its own reference to the driver, which therefore lives until lit is
	// dropped.
	driver->drop();
	lit->drawAll(); // clean shared counters

	// keys: squared distance to the camera position (the origin without a camera) minus
	// half the squared extent of the node's own box
	struct Spec
	{
		const char* name;
		f32 z;
		f32 halfSize;
	};
	// A half size of 1 gives edges of 2, a squared extent of 4 + 4 + 4 = 12 and so 6 to subtract;
	// a half size of 10 gives 1200 and 600. Sorted upwards the keys are -536, 3, 19 and 94, so
	// "big" wins although it is farther away than "z3" and "z5".
	const Spec specs[] = {
		{ "z10", 10, 1 },   // 100 - 6 = 94
		{ "z5", 5, 1 },     // 25 - 6 = 19
		{ "big", 8, 10 },   // 64 - 600 = -536
		{ "z3", 3, 1 },     // 9 - 6 = 3
	};
	for (const Spec& s : specs)
	{
		LoggingNode* n = new LoggingNode(s.name, ESNRP_LIGHT, core::vector3df(0, 0, s.z));
		n->Box = core::aabbox3d<f32>(-s.halfSize, -s.halfSize, -s.halfSize, s.halfSize, s.halfSize, s.halfSize);
		lit->getRootSceneNode()->addChild(n);
		n->drop();
	}
	// Drawing does not animate, so a step of zero brings the absolute positions up to date without
	// moving the time.
	lit->update(0.f, false);
	rendered.clear();
	lit->drawAll();
	EXPECT_EQ(std::vector<std::string>({ "big", "z3" }), rendered);
	// the lights left out were taken, not refused
	EXPECT_EQ(4, lit->getParameters()->getAttributeAsInt("calls"));
	EXPECT_EQ(0, lit->getParameters()->getAttributeAsInt("culled"));
	lit->drop();
}

// A higher layer is drawn first, then a larger key, so that far nodes come before near ones, and
// on equal keys the higher material type.
TEST_F(SceneManagerTest, TransparentOrderByLayerThenKeyThenMaterial)
{
	// keys are squared distances to the camera (the origin without a camera) plus the offset
	struct Spec
	{
		const char* name;
		f32 z;
		s32 layer;
		f32 offset;
		s32 materialType; // -1: no material
	};
	// The two layered nodes have key 100, as small as that of "near", so their layer alone puts
	// them in front. The offset lifts "nearOffset" from 100 to 600, past "far" at 400 but not past
	// the ties at 900.
	const Spec specs[] = {
		{ "layer1", 10, 1, 0, -1 },
		{ "layer2", 10, 2, 0, -1 },
		{ "near", 10, 0, 0, -1 },       // key 100
		{ "far", 20, 0, 0, -1 },        // key 400
		{ "nearOffset", 10, 0, 500, -1 }, // key 600
		{ "tieLow", 30, 0, 0, 13 },     // key 900, material 13
		{ "tieHigh", 30, 0, 0, 14 },    // key 900, material 14
	};
	for (const Spec& s : specs)
	{
		LoggingNode* n = add(new LoggingNode(s.name, ESNRP_TRANSPARENT, core::vector3df(0, 0, s.z)));
		n->setRenderingLayer(s.layer);
		n->setCameraOffset(s.offset);
		n->HasMaterial = s.materialType >= 0;
		// The mark -1 is not a usable type, so 0 is stored instead; the node then reports no
		// material anyway.
		n->Material.MaterialType = (video::E_MATERIAL_TYPE)(s.materialType >= 0 ? s.materialType : 0);
	}
	smgr->update(0.f, false);
	smgr->drawAll();
	EXPECT_EQ(std::vector<std::string>({ "layer2", "layer1", "tieHigh", "tieLow", "nearOffset", "far", "near" }),
			rendered);
}

TEST_F(SceneManagerTest, DeletionQueueRemovesOnceAndReleasesEachQueueing)
{
	LoggingNode* parent = add(new LoggingNode("parent", ESNRP_SOLID));
	LoggingNode* node = add(new LoggingNode("node", ESNRP_SOLID), parent);
	// Without this reference the frame below would destroy the node, and the checks after it would
	// read freed memory.
	node->grab(); // the test's own reference
	smgr->addToDeletionQueue(node);
	smgr->addToDeletionQueue(node);
	smgr->addToDeletionQueue(0);
	// One reference from the tree, one from the test and one for each of the two queueings; the
	// null is ignored. Queueing alone does not detach the node.
	EXPECT_EQ(4, node->getReferenceCount());
	EXPECT_EQ(parent, node->getParent());

	smgr->drawAll();
	EXPECT_EQ(nullptr, node->getParent());
	EXPECT_TRUE(parent->getChildren().empty());
	// The frame released the tree's reference and both queued ones, 4 - 3 = 1, even though the
	// node could be removed from its parent just once.
	EXPECT_EQ(1, node->getReferenceCount());
	node->drop();
}

TEST_F(SceneManagerTest, LookupsAreDepthFirstFromTheStart)
{
	ISceneNode* a = add(new LoggingNode("Alpha", ESNRP_SOLID));
	ISceneNode* a1 = add(new LoggingNode("alpha.one", ESNRP_SOLID), a);
	ISceneNode* b = add(new LoggingNode("Beta", ESNRP_SOLID));
	a->setID(7);
	a1->setID(3);
	b->setID(3);

	// Names are compared without regard to case, but as a whole: "Alpha" is not mistaken for
	// "alpha.one".
	EXPECT_EQ(a, smgr->getSceneNodeFromName("aLPHA"));
	EXPECT_EQ(a1, smgr->getSceneNodeFromName("ALPHA.ONE"));
	EXPECT_EQ(nullptr, smgr->getSceneNodeFromName("gamma"));
	EXPECT_EQ(a1, smgr->getSceneNodeFromId(3)); // the first child's subtree comes first
	// The search covers the start node itself, so starting at b skips the earlier node with the
	// same ID.
	EXPECT_EQ(b, smgr->getSceneNodeFromId(3, b));
	EXPECT_EQ(smgr->getRootSceneNode(), smgr->getSceneNodeFromUID(""));
	EXPECT_EQ(nullptr, smgr->getSceneNodeFromUID("x"));

	ISceneNode* cube = smgr->addCubeSceneNode(1.f, b);
	EXPECT_EQ(cube, smgr->getSceneNodeFromType(ESNT_CUBE));
	core::array<ISceneNode*> all;
	smgr->getSceneNodesFromType(ESNT_ANY, all);
	// Root, Alpha, alpha.one, Beta and the cube below Beta, listed in that order because a node
	// comes before its children and a subtree before the next sibling.
	ASSERT_EQ(5u, all.size());
	EXPECT_EQ(smgr->getRootSceneNode(), all[0]);
	EXPECT_EQ(cube, all[4]);
}

namespace
{
//! A node factory that answers for one type name, to check which factory is asked first.
class OneTypeFactory : public ISceneNodeFactory
{
public:
	explicit OneTypeFactory(ISceneManager* m) : Mgr(m) {}
	virtual ISceneNode* addSceneNode(ESCENE_NODE_TYPE, ISceneNode*) { return 0; }
	virtual ISceneNode* addSceneNode(const c8* name, ISceneNode* parent)
	{
		// A null for other names lets the scene manager go on to the next factory.
		if (core::stringc(name) != "cube")
			return 0;
		ISceneNode* n = Mgr->addEmptySceneNode(parent);
		n->setName("from the later factory");
		return n;
	}
	virtual u32 getCreatableSceneNodeTypeCount() const { return 1; }
	virtual ESCENE_NODE_TYPE getCreateableSceneNodeType(u32) const { return ESNT_CUBE; }
	virtual const c8* getCreateableSceneNodeTypeName(u32) const { return "cube"; }
	// Differs on purpose from the "cube" returned by index, so a lookup by type shows which
	// factory answered.
	virtual const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE t) const { return t == ESNT_CUBE ? "box" : 0; }
	// Held without a reference: the manager owns the factory, and a reference back would keep both
	// alive forever.
	ISceneManager* Mgr;
};
}

TEST_F(SceneManagerTest, DefaultFactoriesComeFirstAndLaterNodeFactoriesWin)
{
	ASSERT_EQ(1u, smgr->getRegisteredSceneNodeFactoryCount());
	ASSERT_EQ(1u, smgr->getRegisteredSceneNodeAnimatorFactoryCount());
	EXPECT_EQ(smgr->getSceneNodeFactory(0), smgr->getDefaultSceneNodeFactory());
	// An index past the end gives null, for node and animator factories alike.
	EXPECT_EQ(nullptr, smgr->getSceneNodeFactory(1));
	EXPECT_EQ(nullptr, smgr->getSceneNodeAnimatorFactory(1));
	EXPECT_STREQ("cube", smgr->getSceneNodeTypeName(ESNT_CUBE));
	EXPECT_STREQ("dummyTransformation", smgr->getSceneNodeTypeName(ESNT_DUMMY_TRANSFORMATION));
	EXPECT_STREQ("rotation", smgr->getAnimatorTypeName(ESNAT_ROTATION));

	ISceneNode* cube = smgr->addSceneNode("cube");
	ASSERT_NE(nullptr, cube);
	EXPECT_EQ(ESNT_CUBE, cube->getType());
	EXPECT_EQ(smgr->getRootSceneNode(), cube->getParent());
	ISceneNode* dummy = smgr->addSceneNode("dummyTransformation", cube);
	ASSERT_NE(nullptr, dummy);
	EXPECT_EQ(cube, dummy->getParent());
	EXPECT_EQ(nullptr, smgr->addSceneNode("noSuchType"));

	ISceneNodeFactory* later = new OneTypeFactory(smgr);
	smgr->registerSceneNodeFactory(later);
	later->drop();
	// A null factory is ignored, so the count stays at the default one plus the later one.
	smgr->registerSceneNodeFactory(0);
	EXPECT_EQ(2u, smgr->getRegisteredSceneNodeFactoryCount());
	// Both factories know the cube, so the answers here and in the next check prove that the one
	// registered last is asked first.
	EXPECT_STREQ("box", smgr->getSceneNodeTypeName(ESNT_CUBE));
	EXPECT_STREQ("from the later factory", smgr->addSceneNode("cube")->getName());
}

TEST_F(SceneManagerTest, CreatorsTakeRadiansAndAttachDetachedNodes)
{
	ISceneNode* parent = smgr->addEmptySceneNode();
	IMeshSceneNode* cube = smgr->addCubeSceneNode(10.f, parent, 4, core::vector3df(1, 2, 3),
			core::vector3df(0, 1.5707964f, 0));
	ASSERT_NE(nullptr, cube);
	EXPECT_EQ(parent, cube->getParent());
	EXPECT_EQ(smgr, cube->getSceneManager());
	// The parent holds the sole reference. The caller gets a borrowed pointer and must not drop
	// it.
	EXPECT_EQ(1, cube->getReferenceCount());
	// The same angles converted the same way must match bit for bit; an angle taken as degrees
	// would give a much smaller rotation.
	const core::quaternion q(0, 1.5707964f, 0);
	EXPECT_EQ(q.X, cube->getRotation().X);
	EXPECT_EQ(q.Y, cube->getRotation().Y);
	EXPECT_EQ(q.W, cube->getRotation().W);
	// a quarter turn about y takes x to -z
	cube->updateAbsolutePosition(false);
	// rotateVect() leaves the translation out, so the cube's position of (1, 2, 3) does not
	// disturb the result.
	core::vector3df v(1, 0, 0);
	cube->getRelativeTransformation().rotateVect(v);
	EXPECT_NEAR(0.f, v.X, 1e-6f);
	EXPECT_NEAR(-1.f, v.Z, 1e-6f);

	EXPECT_EQ(nullptr, smgr->addMeshSceneNode(0));
	// The last argument allows a node without a mesh; without it the call above returned null.
	IMeshSceneNode* empty = smgr->addMeshSceneNode(0, parent, -1, core::vector3df(0, 0, 0),
			core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true);
	ASSERT_NE(nullptr, empty);
	EXPECT_EQ(parent, empty->getParent());

	IDummyTransformationSceneNode* dummy = smgr->addDummyTransformationSceneNode(parent, 9);
	ASSERT_NE(nullptr, dummy);
	EXPECT_EQ(9, dummy->getID());
	// The matrix is edited in place. The following update combines it with the parent's position:
	// (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
	dummy->getRelativeTransformationMatrix().setTranslation(core::vector3df(5, 0, 0));
	parent->setPosition(core::vector3df(0, 1, 0));
	smgr->update(0.f, false);
	EXPECT_EQ(core::vector3df(5, 1, 0), dummy->getAbsolutePosition());

	IAnimatedMesh* sphere = smgr->addSphereMesh("ball", 5.f);
	ASSERT_NE(nullptr, sphere);
	// A name already in the mesh cache returns the existing mesh, and the new radius of 50 is
	// ignored.
	EXPECT_EQ(sphere, smgr->addSphereMesh("ball", 50.f));

	// From here on come requests that cannot be met: they return null or false, and the terrain
	// also leaves a message in the log.
	EXPECT_EQ(nullptr, smgr->addTerrainSceneNode("no/such/height.bmp"));
	EXPECT_TRUE(log.Has("Could not load terrain, because file could not be opened."));
	EXPECT_EQ(nullptr, smgr->addQuake3SceneNode(0, 0));
	EXPECT_EQ(nullptr, smgr->createMeshWriter(EMWT_IRR_MESH));
	EXPECT_FALSE(smgr->loadColladaScene("no/such/scene.dae"));
}

TEST_F(SceneManagerTest, RotationAnimatorAddsTheScaledQuaternion)
{
	ITimer* timer = device->getTimer();
	TimerRestart restart = { timer };
	timer->stop();
	// Must be set before the animator is created, which takes its start time from this clock. Time
	// 1000 then means zero elapsed.
	timer->setTime(1000);

	ISceneNode* node = smgr->addEmptySceneNode();
	node->setRotation(core::quaternion(0, 0, 0, 1));
	ISceneNodeAnimator* anim = smgr->createRotationAnimator(core::vector3df(0, 0.02f, 0));
	ASSERT_NE(nullptr, anim);
	EXPECT_EQ(ESNAT_ROTATION, anim->getType());
	const core::quaternion q(0, 0.02f, 0);
	node->addAnimator(anim);
	anim->drop();

	anim->animateNode(node, 1000); // no time has passed
	EXPECT_EQ(0.f, node->getRotation().Y);
	anim->animateNode(node, 1030); // three steps of 10 ms, added without normalising
	EXPECT_FLOAT_EQ(3.f * q.Y, node->getRotation().Y);
	// W grows from 1 to almost 4, as q.W is close to 1. A normalised quaternion could not exceed
	// 1, so this pins down the plain addition.
	EXPECT_FLOAT_EQ(1.f + 3.f * q.W, node->getRotation().W);
}

TEST_F(SceneManagerTest, NewSceneManagerSharesTheCacheAndCanCopyTheScene)
{
	IAnimatedMesh* mesh = smgr->addSphereMesh("shared", 1.f);
	ISceneNode* parent = smgr->addEmptySceneNode(0, 11);
	smgr->addCubeSceneNode(1.f, parent, 12);

	ISceneManager* empty = smgr->createNewSceneManager(false);
	EXPECT_EQ(smgr->getMeshCache(), empty->getMeshCache());
	EXPECT_EQ(mesh, empty->getMeshCache()->getMeshByName("shared"));
	EXPECT_TRUE(empty->getRootSceneNode()->getChildren().empty());
	// The caller owns the new manager through this one reference and has to drop it.
	EXPECT_EQ(1, empty->getReferenceCount());
	empty->drop();

	ISceneManager* copy = smgr->createNewSceneManager(true);
	// The copies keep their IDs, which is how the test finds the counterpart of the original cube.
	ISceneNode* copiedCube = copy->getSceneNodeFromId(12);
	ASSERT_NE(nullptr, copiedCube);
	EXPECT_NE(smgr->getSceneNodeFromId(12), copiedCube);
	EXPECT_EQ(copy, copiedCube->getSceneManager());
	// The parent is checked as well, so a copied node hanging below an original one would be
	// noticed.
	EXPECT_EQ(copy, copiedCube->getParent()->getSceneManager());
	copy->drop();
	// the original is untouched and keeps the shared cache alive
	EXPECT_EQ(mesh, smgr->getMeshCache()->getMeshByName("shared"));
}

TEST_F(SceneManagerTest, SetRenderPassReturnsThePrevious)
{
	EXPECT_EQ(ESNRP_COUNT, smgr->getSceneNodeRenderPass());
	EXPECT_EQ(ESNRP_COUNT, smgr->setSceneNodeRenderPass(ESNRP_TRANSPARENT));
	// Returns the value set just before and restores the idle state in the same call.
	EXPECT_EQ(ESNRP_TRANSPARENT, smgr->setSceneNodeRenderPass(ESNRP_COUNT));
}
