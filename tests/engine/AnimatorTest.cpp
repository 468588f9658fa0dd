// The animator interface: defaults, timeline controller ownership and forwarding, bind
// notifications from nodes, and the split between the time pass and the animation pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "irrlicht.h"

#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;
using testing::Return;
using testing::StrEq;
using testing::TypedEq;
using testing::UnorderedElementsAre;

namespace
{

class StillAnimator : public ISceneNodeAnimator
{
public:
	void animateNode(ISceneNode*, u32) override {}
	ISceneNodeAnimator* createClone(ISceneNode* = 0, ISceneManager* = 0) override { return new StillAnimator(); }
};

// Reports its own destruction through an optional flag, so a test can learn that the timeline is
// gone without touching freed memory. The flag belongs to the test and has to outlive the mock.
class MockTimeline : public ITimelineController
{
public:
	explicit MockTimeline(bool* destroyed = 0) : Destroyed(destroyed) {}
	~MockTimeline() override
	{
		if (Destroyed)
			*Destroyed = true;
	}

	MOCK_METHOD(bool, setAnimationClip, (s32 index), (override));
	MOCK_METHOD(bool, setAnimationClip, (const c8* name), (override));
	MOCK_METHOD(s32, getAnimationClipIndex, (const c8* name), (override));

	bool* Destroyed;
};

TEST(AnimatorInterface, MinimalAnimatorDefaults)
{
	StillAnimator anim;
	EXPECT_EQ(nullptr, anim.getTimelineCtrl());
	EXPECT_EQ(nullptr, static_cast<const StillAnimator&>(anim).getTimelineCtrl());
	EXPECT_EQ(0u, anim.getLength());
	EXPECT_EQ(ESNAT_UNKNOWN, anim.getType());
	EXPECT_EQ(10, (int)anim.getType());
}

TEST(AnimatorInterface, HoldsOneReferenceToItsTimeline)
{
	MockTimeline* a = new MockTimeline();
	MockTimeline* b = new MockTimeline();
	StillAnimator anim;

	anim.setTimelineCtrl(a);
	EXPECT_EQ(a, anim.getTimelineCtrl());
	// One reference belongs to the test and one to the animator. Replacing a with b below must
	// give the animator's share of a back, which takes a from 2 to 1.
	EXPECT_EQ(2, a->getReferenceCount());

	anim.setTimelineCtrl(b);
	EXPECT_EQ(b, anim.getTimelineCtrl());
	EXPECT_EQ(1, a->getReferenceCount());
	EXPECT_EQ(2, b->getReferenceCount());

	anim.setTimelineCtrl(0);
	EXPECT_EQ(nullptr, anim.getTimelineCtrl());
	EXPECT_EQ(1, b->getReferenceCount());

	a->drop();
	b->drop();
}

TEST(AnimatorInterface, SettingTheHeldTimelineAgainKeepsIt)
{
	bool destroyed = false;
	MockTimeline* ctrl = new MockTimeline(&destroyed);
	StillAnimator anim;
	anim.setTimelineCtrl(ctrl);
	ctrl->drop(); // the animator is the only holder now

	// The animator's reference is the last one here. A setter that dropped the old timeline before
	// grabbing the new one would take the count from 1 to 0 and delete the very object it is about
	// to keep.
	anim.setTimelineCtrl(ctrl);
	// This has to stop the test on failure, because the next lines use ctrl, which would then be a
	// dangling pointer.
	ASSERT_FALSE(destroyed);
	EXPECT_EQ(ctrl, anim.getTimelineCtrl());
	EXPECT_EQ(1, ctrl->getReferenceCount());
}

TEST(AnimatorInterface, ReleasesItsTimelineWhenDestroyed)
{
	MockTimeline* ctrl = new MockTimeline();
	StillAnimator* anim = new StillAnimator();
	anim->setTimelineCtrl(ctrl);
	EXPECT_EQ(2, ctrl->getReferenceCount());

	anim->drop();
	EXPECT_EQ(1, ctrl->getReferenceCount());
	ctrl->drop();
}

TEST(AnimatorInterface, ClipSelectionGoesToTheTimeline)
{
	MockTimeline* ctrl = new MockTimeline();
	// The setter is overloaded on index and name, so the matcher needs an explicit type to select
	// the overload. The mocked results differ (true, false, 7), which shows that the animator
	// hands back the timeline's answer.
	EXPECT_CALL(*ctrl, setAnimationClip(TypedEq<s32>(3))).WillOnce(Return(true));
	EXPECT_CALL(*ctrl, setAnimationClip(testing::Matcher<const c8*>(StrEq("walk")))).WillOnce(Return(false));
	EXPECT_CALL(*ctrl, getAnimationClipIndex(StrEq("run"))).WillOnce(Return(7));

	StillAnimator anim;
	anim.setTimelineCtrl(ctrl);
	// The animator now holds the last reference. The mock is destroyed with it at the end of the
	// test, and that is when gmock verifies that the expected calls arrived.
	ctrl->drop();

	EXPECT_TRUE(anim.setAnimationClip(3));
	EXPECT_FALSE(anim.setAnimationClip("walk"));
	EXPECT_EQ(7, anim.getAnimationClipIndex("run"));
}

// Every notification as one line, in arrival order.
typedef std::vector<std::string> CallLog;

// A node that needs no parent or scene manager. It supplies just the drawing and bounding box
// overrides, and its name identifies it in the log.
class PlainNode : public ISceneNode
{
public:
	explicit PlainNode(const char* name)
	: ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1))
	{
		setName(name);
	}

	void render() override {}
	const core::aabbox3d<f32>& getBoundingBox() const override { return Box; }

	core::aabbox3d<f32> Box;
};

class RecordingAnimator : public ISceneNodeAnimator
{
public:
	// The log is borrowed, not owned. It must outlive the nodes holding this animator, since
	// destroying a node still writes an unbind line.
	RecordingAnimator(const char* name, CallLog* log) : Name(name), Log(log) {}

	void animateNode(ISceneNode* node, u32 timeMs) override
	{
		Log->push_back("animate " + Name + " on " + node->getName() + " at " + std::to_string(timeMs));
	}
	void updateTime(u32 timeMs) override { Log->push_back("update " + Name + " at " + std::to_string(timeMs)); }
	void onBind(ISceneNode* node) override { Log->push_back("bind " + Name + " to " + node->getName()); }
	void onUnbind(ISceneNode* node) override { Log->push_back("unbind " + Name + " from " + node->getName()); }
	ISceneNodeAnimator* createClone(ISceneNode* = 0, ISceneManager* = 0) override { return 0; }

	std::string Name;
	CallLog* Log;
};

TEST(AnimatorBinding, SharedAnimatorIsBoundAndUnboundPerNode)
{
	CallLog log;
	RecordingAnimator* anim = new RecordingAnimator("spin", &log);
	PlainNode* first = new PlainNode("first");
	PlainNode* second = new PlainNode("second");

	first->addAnimator(anim);
	second->addAnimator(anim);
	EXPECT_EQ((CallLog{ "bind spin to first", "bind spin to second" }), log);
	// One reference for the test plus one for each of the two nodes. Each removal below takes away
	// one: 3, then 2, then 1.
	EXPECT_EQ(3, anim->getReferenceCount());

	log.clear();
	first->removeAnimator(anim);
	EXPECT_EQ((CallLog{ "unbind spin from first" }), log);
	EXPECT_EQ(2, anim->getReferenceCount());

	log.clear();
	// Destroying a node must unbind its remaining animators just as an explicit removal does.
	second->drop();
	EXPECT_EQ((CallLog{ "unbind spin from second" }), log);
	EXPECT_EQ(1, anim->getReferenceCount());

	log.clear();
	first->drop();
	// The animator already left this node, so a second unbind line here would mean it was notified
	// twice.
	EXPECT_TRUE(log.empty());
	anim->drop();
}

TEST(AnimatorBinding, BindedAnimatorsAreUnboundButNeverBound)
{
	CallLog log;
	RecordingAnimator* kept = new RecordingAnimator("kept", &log);
	RecordingAnimator* removed = new RecordingAnimator("removed", &log);
	PlainNode* node = new PlainNode("node");

	node->addBindedAnimator(kept);
	node->addBindedAnimator(removed);
	EXPECT_TRUE(log.empty());

	node->removeBindedAnimator(removed);
	EXPECT_EQ((CallLog{ "unbind removed from node" }), log);
	// Only the creator's reference is left, so the node has given back whatever it took when the
	// animator was added.
	EXPECT_EQ(1, removed->getReferenceCount());

	log.clear();
	node->drop();
	EXPECT_EQ((CallLog{ "unbind kept from node" }), log);
	EXPECT_EQ(1, kept->getReferenceCount());

	kept->drop();
	removed->drop();
}

// root - child - grandchild, and root - hidden - hiddenChild with hidden invisible; each
// node carries an animator named after it.
class AnimatorTimePass : public testing::Test
{
protected:
	void SetUp() override
	{
		root = new PlainNode("root");
		PlainNode* child = attach(root, "child");
		attach(child, "grandchild");
		PlainNode* hidden = attach(root, "hidden");
		attach(hidden, "hiddenChild");
		hidden->setVisible(false);
		// Equipping runs over the whole tree, hidden branch included. A hidden animator absent
		// from the log was therefore skipped by the pass, not missing from the node.
		equip(root);
	}

	// Releases the whole tree while the log member still exists, because the animators write their
	// unbind lines during this call.
	void TearDown() override { root->drop(); }

	// The parent keeps the only reference after the drop, so the returned pointer is borrowed and
	// stays valid as long as the node remains in the tree.
	PlainNode* attach(ISceneNode* parent, const char* name)
	{
		PlainNode* node = new PlainNode(name);
		parent->addChild(node);
		node->drop();
		return node;
	}

	void equip(ISceneNode* node)
	{
		RecordingAnimator* anim = new RecordingAnimator(node->getName(), &log);
		node->addAnimator(anim);
		anim->drop();
		for (ISceneNode* child : node->getChildren())
			equip(child);
	}

	CallLog log;
	PlainNode* root;
};

TEST_F(AnimatorTimePass, UpdateTimeReachesVisibleAnimatorsWithoutAnimating)
{
	// SetUp has already logged a bind line for each of the five nodes.
	log.clear();
	root->OnUpdateTime(100);
	// Three lines for five nodes: hiddenChild was never made invisible itself, but its hidden
	// parent cuts it off. The match is exact apart from order, so a stray animate line would fail
	// it too.
	EXPECT_THAT(log, UnorderedElementsAre("update root at 100", "update child at 100", "update grandchild at 100"));
}

TEST_F(AnimatorTimePass, AnimateReachesVisibleNodesWithoutUpdatingTime)
{
	log.clear();
	root->OnAnimate(200);
	EXPECT_THAT(log, UnorderedElementsAre("animate root on root at 200", "animate child on child at 200",
			"animate grandchild on grandchild at 200"));
}

} // namespace
