// The widened scene-node base: cached relative matrix, change bits, world box, tree
// bookkeeping, release order, attributes and cloning.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "SMeshBuffer.h"

#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// Shared log of notifications, in arrival order.
std::vector<std::string>* g_events = 0;

// Quietly drops the text while no fixture has installed a log, so a node or animator destroyed
// outside a running test does not write through a null pointer.
void record(const std::string& what)
{
	if (g_events)
		g_events->push_back(what);
}

// The smallest concrete node: it draws nothing, has a fixed box two units wide about its origin,
// and logs the notifications whose order the tests compare. The log tells nodes apart by name
// alone, so names within one test should differ.
class TestNode : public ISceneNode
{
public:
	explicit TestNode(const char* name, const core::vector3df& pos = core::vector3df(0, 0, 0))
	: ISceneNode(-1, pos, core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1))
	{
		setName(name);
		Box = core::aabbox3d<f32>(-1, -1, -1, 1, 1, 1);
	}
	// Runs before the base destructor, so the name can still be read here. Whatever the base
	// destructor releases is therefore logged after this line.
	virtual ~TestNode() { record(std::string("destroy ") + getName()); }

	virtual void render() {}
	virtual const core::aabbox3d<f32>& getBoundingBox() const { return Box; }
	virtual void onChangedSceneManager() { record(std::string("manager ") + getName()); }
	// Logs before calling the base, so anything the base lets go of in its own onDelete appears
	// later in the log than this entry.
	virtual void onDelete()
	{
		record(std::string("onDelete ") + getName());
		ISceneNode::onDelete();
	}

	// Opens the base's NodeFlags to the tests, which mask out the bits they want to check.
	s32 flags() const { return NodeFlags; }

	core::aabbox3d<f32> Box;
};

class RecordingAnimator : public ISceneNodeAnimator
{
public:
	explicit RecordingAnimator(const char* name) : Name(name) {}
	virtual ~RecordingAnimator() { record("destroy " + Name); }
	virtual void animateNode(ISceneNode*, u32) {}
	// The clone carries the same name, so its log entries look the same as the original's. The
	// caller receives the reference that new creates.
	virtual ISceneNodeAnimator* createClone(ISceneNode* = 0, ISceneManager* = 0) { return new RecordingAnimator(Name.c_str()); }
	virtual void onUnbind(ISceneNode* node) { record("unbind " + Name + " from " + node->getName()); }
	std::string Name;
};

// Points the shared log at this fixture's vector for the length of one test. Nodes on a test
// body's stack are destroyed before TearDown, so their last entries still land in a live vector.
class SceneNodeTest : public ::testing::Test
{
protected:
	void SetUp() { g_events = &events; }
	void TearDown() { g_events = 0; }
	std::vector<std::string> events;
};

// Returns whatever createDeviceEx gives, null included, so callers assert on it first. The caller
// owns the device and drops it at the end.
IrrlichtDevice* createNullDevice()
{
	SIrrlichtCreationParameters params;
	params.DriverType = video::EDT_NULL;
	return createDeviceEx(params);
}

} // namespace

TEST_F(SceneNodeTest, QuaternionFromEulerRadiansAndBack)
{
	// Three arguments are Euler angles in radians. A turn of PI/2 about x is stored by its half
	// angle, so X = sin(PI/4) and W = cos(PI/4), both about 0.7071.
	const core::quaternion q(core::PI / 2, 0, 0);
	EXPECT_NEAR(q.X, sinf(core::PI / 4), 1e-6f);
	EXPECT_NEAR(q.W, cosf(core::PI / 4), 1e-6f);

	TestNode node("n");
	node.setRotation(core::vector3df(0, 90, 0)); // classic form: degrees
	// The rotation is held as a quaternion, and assigning it to a vector converts it to Euler
	// angles in degrees.
	const core::vector3df deg = node.getRotation();
	EXPECT_NEAR(deg.Y, 90.f, 1e-3f);
	// scaling the node's rotation scales its Euler angles, not the quaternion
	const core::vector3df rad = node.getRotation() * core::DEGTORAD;
	// The 90 degrees set above times DEGTORAD gives about 1.5708. Scaling the four quaternion
	// components instead would give no angle at all.
	EXPECT_NEAR(rad.Y, core::PI / 2, 1e-5f);
}

TEST_F(SceneNodeTest, FreeNodeReportsItsPositionAtOnce)
{
	// Nothing has updated this node since construction, so its absolute position must be valid
	// from the constructor on.
	TestNode node("n", core::vector3df(1, 2, 3));
	EXPECT_EQ(node.getAbsolutePosition(), core::vector3df(1, 2, 3));
}

TEST_F(SceneNodeTest, PositionChangeRewritesOnlyTheTranslation)
{
	TestNode node("n");
	node.setRotation(core::quaternion(0, core::PI / 2, 0));
	// A copy rather than a reference, because the cache itself is tampered with below and the old
	// values are needed for comparison.
	core::matrix4 built = node.getRelativeTransformation();
	// The query has just rebuilt the matrix, so the three bits under this mask must have been
	// cleared by it.
	EXPECT_EQ(node.flags() & 0x38, 0);

	// tamper with the cached rotation part: a position-only refresh must keep it
	const_cast<core::matrix4&>(node.getRelativeTransformation())[0] = 42.f;
	node.setPosition(core::vector3df(5, 6, 7));
	const core::matrix4& after = node.getRelativeTransformation();
	// The planted 42 survives only if the refresh wrote elements 12 to 14 and left the rotation
	// part alone. A full rebuild would put the cosine of the quarter turn, about 0, back here.
	EXPECT_EQ(after[0], 42.f);
	EXPECT_EQ(after[12], 5.f);
	EXPECT_EQ(after[13], 6.f);
	EXPECT_EQ(after[14], 7.f);
	EXPECT_EQ(after[8], built[8]);

	// no change: the same cache comes back untouched
	const_cast<core::matrix4&>(node.getRelativeTransformation())[1] = 17.f;
	EXPECT_EQ(node.getRelativeTransformation()[1], 17.f);
}

TEST_F(SceneNodeTest, AnimatedPositionRefreshesEveryQueryAndKeepsTheBit)
{
	TestNode node("n");
	// Settles the cache first, so that the later refresh can be caused by the animated bit and not
	// by a pending change.
	node.getRelativeTransformation();
	node.setIsAnimated(ESNAF_ANIMATED_POSITION, true);
	const_cast<core::matrix4&>(node.getRelativeTransformation())[12] = 99.f;
	// The planted 99 is replaced by the node's real x of 0, although no setter was called in
	// between. The bit must outlive the query, otherwise the next one would return a stale cache.
	EXPECT_EQ(node.getRelativeTransformation()[12], 0.f);
	EXPECT_TRUE(node.isAnimated(ESNAF_ANIMATED_POSITION));
}

TEST_F(SceneNodeTest, ScaleWithinTheToleranceIsIgnored)
{
	struct Case { f32 sx; f32 expected; } cases[] = {
		{ 1.0000005f, 1.0f },
		{ 1.00001f, 1.00001f },
		{ 2.0f, 2.0f },
	};
	for (const Case& c : cases)
	{
		// A fresh node for each row, so that a scale accepted in one case cannot carry over into
		// the next.
		TestNode node("n");
		node.setScale(core::vector3df(c.sx, 1, 1));
		EXPECT_FLOAT_EQ(node.getRelativeTransformation()[0], c.expected) << c.sx;
		EXPECT_FLOAT_EQ(node.getRelativeTransformation()[5], 1.0f);
	}
}

TEST_F(SceneNodeTest, RotatedBoxGivesTheExactWorldBox)
{
	TestNode node("n", core::vector3df(10, 0, 0));
	node.setRotation(core::quaternion(0, core::PI / 4, 0));
	// The world box is built from the absolute matrix, so the rotation set above has to reach that
	// matrix before the box is read.
	node.updateAbsolutePosition(false);
	const core::aabbox3d<f32>& box = node.getTransformedBoundingBox();
	// A box from -1 to 1 turned by 45 degrees about y puts its corners sqrt(2), about 1.414, from
	// the axis along x and z. With the node at x = 10 that gives 8.586 to 11.414, while the height
	// stays 1.
	EXPECT_NEAR(box.MinEdge.X, 10 - sqrtf(2.f), 1e-5f);
	EXPECT_NEAR(box.MaxEdge.X, 10 + sqrtf(2.f), 1e-5f);
	EXPECT_NEAR(box.MinEdge.Z, -sqrtf(2.f), 1e-5f);
	EXPECT_NEAR(box.MaxEdge.Z, sqrtf(2.f), 1e-5f);
	EXPECT_NEAR(box.MaxEdge.Y, 1.f, 1e-6f);

	// setting the absolute matrix does not mark the box stale
	core::matrix4 far;
	far.setTranslation(core::vector3df(100, 0, 0));
	node.setAbsoluteTransformation(far);
	// A box recomputed from the new matrix would end at 100 + 1 = 101 in x. The cached 11.414 is
	// still returned.
	EXPECT_NEAR(node.getTransformedBoundingBox().MaxEdge.X, 10 + sqrtf(2.f), 1e-5f);
}

TEST_F(SceneNodeTest, ChildFollowsAParentThatMovedThisFrame)
{
	TestNode* parent = new TestNode("parent");
	TestNode* child = new TestNode("child", core::vector3df(1, 0, 0));
	parent->addChild(child);
	// The first pass settles both absolute positions and clears the parent's changed bit, so the
	// second pass starts from a clean state.
	parent->OnAnimate(0);
	EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(1, 0, 0));
	EXPECT_EQ(parent->flags() & ESNAF_ABSOLUTE_CHANGED, 0);

	parent->setPosition(core::vector3df(0, 5, 0));
	parent->OnAnimate(16);
	// The child's own position was not touched, so it has to take the change from its parent
	// within the same pass: (0, 5, 0) plus (1, 0, 0).
	EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(1, 5, 0));
	EXPECT_EQ(parent->flags() & ESNAF_ABSOLUTE_CHANGED, 0);

	// This gives up the test's own reference; the parent's reference keeps the child alive until
	// the parent goes.
	child->drop();
	parent->drop();
}

TEST_F(SceneNodeTest, HiddenNodesNeitherAnimateNorRegisterTheirChildren)
{
	// Counts animation and time updates separately, since OnAnimate and OnUpdateTime are two walks
	// that must each respect visibility. No test step clones it, so createClone may return null.
	struct Counting : public ISceneNodeAnimator
	{
		int animated = 0, timed = 0;
		virtual void animateNode(ISceneNode*, u32) { ++animated; }
		virtual void updateTime(u32) { ++timed; }
		virtual ISceneNodeAnimator* createClone(ISceneNode* = 0, ISceneManager* = 0) { return 0; }
	};
	struct Registering : public TestNode
	{
		Registering() : TestNode("r") {}
		int registered = 0;
		virtual void OnRegisterSceneNode() { ++registered; }
	};
	TestNode* parent = new TestNode("parent");
	Registering* child = new Registering();
	Counting* anim = new Counting();
	parent->addChild(child);
	child->addAnimator(anim);

	// Only the parent is hidden. The child is still visible in its own right, so zero counts show
	// that the walk stops at the parent.
	parent->setVisible(false);
	parent->OnAnimate(10);
	parent->OnUpdateTime(10);
	parent->OnRegisterSceneNode();
	EXPECT_EQ(anim->animated, 0);
	EXPECT_EQ(anim->timed, 0);
	EXPECT_EQ(child->registered, 0);

	parent->setVisible(true);
	// The same three calls with the same time value as before, which leaves visibility as the only
	// difference between the two passes.
	parent->OnAnimate(10);
	parent->OnUpdateTime(10);
	parent->OnRegisterSceneNode();
	EXPECT_EQ(anim->animated, 1);
	EXPECT_EQ(anim->timed, 1);
	EXPECT_EQ(child->registered, 1);

	anim->drop();
	child->drop();
	parent->drop();
}

TEST_F(SceneNodeTest, MovingASubtreeToAnotherSceneNotifiesDeepestFirst)
{
	IrrlichtDevice* device = createNullDevice();
	ASSERT_TRUE(device);
	ISceneManager* smgr = device->getSceneManager();

	TestNode* oldParent = new TestNode("old");
	TestNode* a = new TestNode("a");
	TestNode* b = new TestNode("b");
	TestNode* c = new TestNode("c");
	oldParent->addChild(a);
	a->addChild(b);
	b->addChild(c);
	// Discards what building the chain may have logged, so the comparison covers the move alone.
	events.clear();

	// The node still sits under its old parent here; addChild has to detach it by itself. The new
	// manager is then announced from the leaf upwards: c, b, a.
	smgr->getRootSceneNode()->addChild(a);
	const std::vector<std::string> expected = { "manager c", "manager b", "manager a" };
	EXPECT_EQ(events, expected);
	EXPECT_EQ(a->getParent(), smgr->getRootSceneNode());
	EXPECT_EQ(c->getSceneManager(), smgr);
	EXPECT_TRUE(oldParent->getChildren().empty());
	// the move kept exactly one reference from the new parent
	EXPECT_EQ(a->getReferenceCount(), 2);

	EXPECT_TRUE(smgr->getRootSceneNode()->removeChild(a));
	EXPECT_EQ(a->getParent(), (ISceneNode*)0);
	EXPECT_EQ(a->getSceneManager(), (ISceneManager*)0);
	EXPECT_EQ(a->getReferenceCount(), 1);

	// Parents go first: destroying a releases its hold on b, leaving b with the test's reference,
	// and the same follows for c.
	a->drop();
	b->drop();
	c->drop();
	oldParent->drop();
	device->drop();
}

TEST_F(SceneNodeTest, DropReleasesBindedAnimatorsThenAnimatorsThenChildren)
{
	TestNode* node = new TestNode("node");
	TestNode* child = new TestNode("child");
	node->addChild(child);
	// Leaves the node as the child's sole owner, so the child is destroyed at the moment the node
	// releases it.
	child->drop();
	RecordingAnimator* run = new RecordingAnimator("run");
	RecordingAnimator* kept = new RecordingAnimator("kept");
	node->addAnimator(run);
	node->addBindedAnimator(kept);
	node->addBindedAnimator(kept); // kept once
	EXPECT_EQ(node->getBindedAnimators().size(), 1u);
	// One reference from the creator and one from the list; the repeated add took none.
	EXPECT_EQ(kept->getReferenceCount(), 2);
	node->addAnimator(run); // animators may repeat
	EXPECT_EQ(node->getAnimators().size(), 2u);
	// From here the two list entries are the only holders of run, so it must outlive its first
	// unbind and be destroyed after the second.
	run->drop();
	kept->drop();
	events.clear();

	node->drop();
	// "destroy node" is logged in the derived destructor, after both animator lists were released.
	// The child follows it, because children are released later, during destruction of the base.
	const std::vector<std::string> expected = {
		"onDelete node",
		"unbind kept from node", "destroy kept",
		"unbind run from node", "unbind run from node", "destroy run",
		"destroy node",
		"onDelete child", "destroy child",
	};
	EXPECT_EQ(events, expected);
}

TEST_F(SceneNodeTest, UniqueIdLookupMatchesOnlyTheEmptyIdOfTheBase)
{
	TestNode* root = new TestNode("root");
	TestNode* child = new TestNode("child");
	root->addChild(child);
	// The base reports an empty id, so the root itself is the first match. "child" is a name, not
	// an id, and finds nothing.
	EXPECT_EQ(root->getSceneNodeFromUID(""), root);
	EXPECT_EQ(root->getSceneNodeFromUID("child"), (ISceneNode*)0);

	struct Named : public TestNode
	{
		Named() : TestNode("named") {}
		virtual const c8* getUID() const { return "Coach_01"; }
	};
	Named* named = new Named();
	child->addChild(named);
	// The stored id is "Coach_01", so the lookup ignores case. It also has to descend two levels.
	EXPECT_EQ(root->getSceneNodeFromUID("coach_01"), named);
	named->drop();
	child->drop();
	root->drop();
}

TEST_F(SceneNodeTest, AttributesRoundTripWithGameFieldsOnlyForFlagsTwo)
{
	IrrlichtDevice* device = createNullDevice();
	ASSERT_TRUE(device);
	io::IAttributes& attr = *device->getFileSystem()->createEmptyAttributes();
	TestNode node("saved", core::vector3df(1, 2, 3));
	node.setID(7);
	node.setRotation(core::quaternion(0.5f, 0, 0));
	node.setScale(core::vector3df(2, 2, 2));
	node.setCameraOffset(4.5f);
	node.setRenderingLayer(3);
	node.setAutomaticCulling(EAC_FRUSTUM_BOX);

	// The value 3 contains the bit of 2 and still writes no game fields, so the flags must be
	// compared as a whole and not tested bit by bit.
	for (s32 flags : { 1, 3 })
	{
		io::SAttributeReadWriteOptions options;
		options.Flags = flags;
		attr.clear();
		node.serializeAttributes(&attr, &options);
		EXPECT_FALSE(attr.existsAttribute("Camera Offset")) << flags;
		EXPECT_FALSE(attr.existsAttribute("Rendering Layer")) << flags;
	}

	io::SAttributeReadWriteOptions options;
	options.Flags = 2;
	attr.clear();
	node.serializeAttributes(&attr, &options);
	EXPECT_EQ(core::stringw(attr.getAttributeTypeString("Rotation")), core::stringw(L"quaternion"));
	EXPECT_STREQ(attr.getAttributeAsEnumeration("AutomaticCulling"), "frustum_box");

	// Replaces the saved layer 3 with a fraction; loading cuts it to 2 rather than rounding it to
	// 3.
	attr.setAttribute("Rendering Layer", 2.7f);
	TestNode loaded("other");
	loaded.deserializeAttributes(&attr, &options);
	EXPECT_STREQ(loaded.getName(), "saved");
	EXPECT_EQ(loaded.getID(), 7);
	EXPECT_EQ(loaded.getPosition(), core::vector3df(1, 2, 3));
	EXPECT_TRUE(loaded.getRotation().equals(node.getRotation()));
	EXPECT_EQ(loaded.getScale(), core::vector3df(2, 2, 2));
	EXPECT_FLOAT_EQ(loaded.getCameraOffset(), 4.5f);
	EXPECT_EQ(loaded.getRenderingLayer(), 2);
	EXPECT_EQ(loaded.getAutomaticCulling(), EAC_FRUSTUM_BOX);
	// No update was requested after loading, so deserialising must refresh the absolute position
	// too.
	EXPECT_EQ(loaded.getAbsolutePosition(), core::vector3df(1, 2, 3));
	attr.drop();
	device->drop();
}

TEST_F(SceneNodeTest, RotationStoredAsEulerDegreesReadsAsQuaternion)
{
	IrrlichtDevice* device = createNullDevice();
	ASSERT_TRUE(device);
	io::IAttributes* attr = device->getFileSystem()->createEmptyAttributes();
	// The rotation is stored here as a plain vector of degrees instead of a quaternion. 90 about x
	// must load as (sin 45, 0, 0, cos 45), about (0.7071, 0, 0, 0.7071).
	attr->addVector3d("Rotation", core::vector3df(90, 0, 0));
	attr->addVector3d("Scale", core::vector3df(1, 1, 1));
	TestNode node("n");
	node.deserializeAttributes(attr, 0);
	attr->drop();
	device->drop();
	const core::quaternion& q = node.getRotation();
	EXPECT_NEAR(q.X, sqrtf(0.5f), 1e-6f);
	EXPECT_NEAR(q.W, sqrtf(0.5f), 1e-6f);
	EXPECT_NEAR(q.Y, 0.f, 1e-6f);
	// a 90 degree turn about x takes +y to +z
	core::vector3df up(0, 1, 0);
	node.getRelativeTransformation().rotateVect(up);
	EXPECT_NEAR(up.Z, 1.f, 1e-6f);
}

TEST_F(SceneNodeTest, CloneHasCopiedChildrenAndNoSceneManager)
{
	IrrlichtDevice* device = createNullDevice();
	ASSERT_TRUE(device);
	ISceneManager* smgr = device->getSceneManager();

	// stock nodes: the published empty node and mesh node
	ISceneNode* empty = smgr->addEmptySceneNode(0, 5);
	ISceneNode* childEmpty = smgr->addEmptySceneNode(empty, 6);
	SMesh* mesh = new SMesh();
	SMeshBuffer* buffer = new SMeshBuffer();
	mesh->addMeshBuffer(buffer);
	buffer->drop();
	IMeshSceneNode* meshNode = smgr->addMeshSceneNode(mesh, empty, 7, core::vector3df(1, 2, 3));
	mesh->drop();
	RecordingAnimator* anim = new RecordingAnimator("a");
	empty->addAnimator(anim);
	anim->drop();

	// The caller owns the clone's single reference, as no parent holds it yet; it is dropped at
	// the end.
	ISceneNode* copy = empty->clone();
	ASSERT_TRUE(copy);
	EXPECT_EQ(copy->getParent(), (ISceneNode*)0);
	EXPECT_EQ(copy->getSceneManager(), (ISceneManager*)0);
	EXPECT_EQ(copy->getReferenceCount(), 1);
	EXPECT_EQ(copy->getID(), 5);
	EXPECT_EQ(copy->getAnimators().size(), 1u);
	ASSERT_EQ(copy->getChildren().size(), 2u);
	for (ISceneNode* c : copy->getChildren())
	{
		EXPECT_EQ(c->getParent(), copy);
		// The copied parent must be the sole holder. A count of 2 would mean that cloning kept its
		// creation reference and the child would leak.
		EXPECT_EQ(c->getReferenceCount(), 1);
		EXPECT_EQ(c->getSceneManager(), (ISceneManager*)0);
	}
	// the source tree is untouched
	EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
	// A second child here would mean that the clone had been left attached to the source's parent.
	EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);

	ISceneNode* meshCopy = meshNode->clone();
	ASSERT_TRUE(meshCopy);
	EXPECT_EQ(meshCopy->getParent(), (ISceneNode*)0);
	EXPECT_EQ(meshCopy->getType(), ESNT_MESH);
	EXPECT_EQ(meshCopy->getPosition(), core::vector3df(1, 2, 3));
	EXPECT_EQ(meshCopy->getMaterialCount(), 1u);

	// attached under a parent with a manager, the copy takes it
	smgr->getRootSceneNode()->addChild(copy);
	EXPECT_EQ(copy->getSceneManager(), smgr);
	// The manager has to travel down to children that were cloned without one. getLast gives an
	// iterator, hence the extra dereference.
	EXPECT_EQ((*copy->getChildren().getLast())->getSceneManager(), smgr);

	(void)childEmpty;
	copy->drop();
	meshCopy->drop();
	device->drop();
}
