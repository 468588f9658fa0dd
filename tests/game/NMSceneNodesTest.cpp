// The game's own scene nodes and factories on the real driver: the 2-D quad node and its
// scene-file round trip, the node and animator factories, the UV and pulse animators, the
// mirror node and the container node.
#include "GLESFixture.h"

#include "3D/MirrorNode.h"
#include "3D/NM2DSceneNode.h"
#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMContainerSceneNode.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeAnimatorPulse.h"
#include "3D/NMSceneNodeAnimatorUV.h"
#include "3D/NMSceneNodeFactory.h"
#include "3D/NMTextSceneNode.h"
#include "Root.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace irr;
using namespace irr::scene;

namespace
{

// Sets up a scene manager that knows the game's nodes and animators as well as the engine's, on a
// clock that moves only when a test sets it. The tests reach nodes through the factories or build
// them directly, and those about scene files load into a second manager.
class NMSceneNodes : public GLESFixture
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		root = new Root(device);
		// Registers the game's material types, which the pulse, mirror and container tests expect
		// to find on their nodes.
		InitVideoDriver(driver);
		smgr = device->getSceneManager();
		InitSceneNodeFactory(smgr);
		InitSceneNodeAnimatorFactory(smgr);
		// With the timer stopped, an animator created by a factory starts at exactly 1000, and
		// elapsed times come out as whole known numbers.
		device->getTimer()->stop();
		device->getTimer()->setTime(1000);
	}

	void TearDown() override
	{
		delete root;
		GLESFixture::TearDown();
	}

	NMSceneNodeAnimatorFactory* AnimatorFactory()
	{
		// Index 0 is the engine's own factory and index 1 the one added in SetUp(). The cast is
		// unchecked here; AnimatorFactoryTypeTable confirms the type with a dynamic_cast.
		return static_cast<NMSceneNodeAnimatorFactory*>(smgr->getSceneNodeAnimatorFactory(1));
	}

	static std::string TempFile(const char* name)
	{
		return (std::filesystem::path(CORTEX_TEST_TMP) / name).string();
	}

	Root* root = nullptr;
	ISceneManager* smgr = nullptr;
};

//! Remembers where and with what material it was drawn.
class ProbeNode : public ISceneNode
{
public:
	// The id 77 is what the mirror test looks up, and the height of 5 gives the reflection
	// something to turn over.
	ProbeNode(ISceneNode* parent, ISceneManager* mgr)
		: ISceneNode(parent, mgr, 77, core::vector3df(0, 5, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1))
	{
	}
	void render() override
	{
		// The state is copied during the draw because the mirror puts the transformation and
		// material back afterwards; a look at the node itself would show only the restored values.
		drawnAt = AbsoluteTransformation.getTranslation();
		// Element 5 is the Y part of the transformed Y axis: 1 for an upright node, -1 for one
		// flipped over.
		drawnYAxisY = AbsoluteTransformation[5];
		drawnWith = material;
		++renders;
	}
	const core::aabbox3d<f32>& getBoundingBox() const override { return box; }
	u32 getMaterialCount() const override { return 1; }
	video::SMaterial& getMaterial(u32) override { return material; }

	core::aabbox3d<f32> box;
	video::SMaterial material;
	core::vector3df drawnAt;
	f32 drawnYAxisY = 0;
	video::SMaterial drawnWith;
	int renders = 0;
};

} // namespace

// 2-D quad node ------------------------------------------------------------------------

TEST_F(NMSceneNodes, FactoryQuadIsAHundredSquareWhiteAndUnreflected)
{
	ISceneNode* node = smgr->addSceneNode("NM2DSceneNode");
	ASSERT_NE(nullptr, node);
	NM2DSceneNode* quad = dynamic_cast<NM2DSceneNode*>(node);
	ASSERT_NE(nullptr, quad);
	EXPECT_EQ(smgr->getRootSceneNode(), node->getParent());
	// One reference means the parent alone holds the node, so the caller must not drop it.
	EXPECT_EQ(1, node->getReferenceCount());
	EXPECT_EQ(NM2DSceneNode::SCENE_NODE_ID, node->getType());
	EXPECT_EQ((u32)MAKE_IRR_ID('n', 'm', '2', 'd'), (u32)node->getType());
	EXPECT_EQ(100, quad->Width);
	EXPECT_EQ(100, quad->Height);
	EXPECT_EQ(0xFFFFFFFFu, quad->Color2.color);
	EXPECT_EQ(255, quad->m_nodeAlpha);
	EXPECT_EQ(0, quad->m_bReflection);
	EXPECT_EQ(video::EMT_SOLID, node->getMaterial(0).MaterialType);
	EXPECT_FALSE(node->getMaterial(0).Lighting);
	// There is a single material, and an index past the end returns that one too.
	EXPECT_EQ(&node->getMaterial(0), &node->getMaterial(5));
	EXPECT_EQ(core::aabbox3d<f32>(-50, -50, 0, 50, 50, 0), node->getBoundingBox());

	// the quad and its reflection
	const auto& q = quad->GetQuad();
	// Vertex 0 is the top left corner and vertex 2, with texture coordinates (1, 1), the bottom
	// right. The indices below share the diagonal from 0 to 2.
	EXPECT_EQ(core::vector3df(-50, 50, 0), q.Vertices[0].Pos);
	EXPECT_EQ(core::vector2df(1, 1), q.Vertices[2].TCoords);
	const u16 indices[6] = { 0, 2, 3, 0, 1, 2 };
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(indices[i], q.Indices[i]);
	const auto& r = quad->GetReflectionQuad();
	// The reflection is 40 high for a quad of 100. Turned over at the bottom edge, y = -10 becomes
	// -50 - 40 = -90, the far end, which is why vertex 0 has alpha 0. The texture is cut at 1 -
	// 0.4 = 0.6, and the near end has alpha 0.4 x 255 = 102.
	EXPECT_FLOAT_EQ(-10.0f, r.Vertices[0].Pos.Y); // -50 + 40
	EXPECT_FLOAT_EQ(0.6f, r.Vertices[1].TCoords.Y);
	EXPECT_EQ(0x00FFFFFFu, r.Vertices[0].Color.color);
	EXPECT_EQ(0x66FFFFFFu, r.Vertices[3].Color.color); // 102

	quad->Width = -5;
	io::IAttributes* attr = device->getFileSystem()->createEmptyAttributes(driver);
	// Serializing first fills in the other attributes, so reading them back changes nothing but
	// the size.
	node->serializeAttributes(attr);
	attr->setAttribute("Width", -5);
	node->deserializeAttributes(attr);
	attr->drop();
	// A negative width is raised to 0 on reading, and the mesh is rebuilt at once: the right
	// corner moves from x = 50 to 0.
	EXPECT_EQ(0, quad->Width);
	EXPECT_FLOAT_EQ(0.0f, quad->GetQuad().Vertices[1].Pos.X);
}

TEST_F(NMSceneNodes, QuadSurvivesASceneFileRoundTrip)
{
	NM2DSceneNode* quad = new NM2DSceneNode(smgr->getRootSceneNode(), smgr, 42, 64, 32,
			core::vector3df(1, 2, 3), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
	quad->drop();
	quad->setName("title quad");
	// All sixteen bytes of the four colours differ, so a swapped colour or channel cannot go
	// unnoticed.
	quad->Color0 = video::SColor(0x11223344);
	quad->Color1 = video::SColor(0x55667788);
	quad->Color2 = video::SColor(0x99AABBCC);
	quad->Color3 = video::SColor(0xDDEEFF00);
	quad->ResizeMesh();

	// attributes in their order: the base ones, then the size and the four colours
	io::IAttributes* attr = device->getFileSystem()->createEmptyAttributes(driver);
	quad->serializeAttributes(attr);
	const u32 n = attr->getAttributeCount();
	// The count is unsigned: with fewer than six attributes, n - 6 would wrap round to a huge
	// index, so the test must stop here.
	ASSERT_GE(n, 6u);
	const char* tail[6] = { "Width", "Height", "Color0", "Color1", "Color2", "Color3" };
	for (u32 i = 0; i < 6; ++i)
		EXPECT_STREQ(tail[i], attr->getAttributeName(n - 6 + i));
	attr->drop();

	const std::string file = TempFile("quad_roundtrip.irr");
	ASSERT_TRUE(smgr->saveScene(file.c_str()));

	// A new manager without the old content: whatever is found in it came from the file. It needs
	// its own factories before loading, or the type names in the file would mean nothing to it.
	ISceneManager* other = smgr->createNewSceneManager(false);
	InitSceneNodeFactory(other);
	InitSceneNodeAnimatorFactory(other);
	ASSERT_TRUE(other->loadScene(file.c_str()));
	NM2DSceneNode* back = dynamic_cast<NM2DSceneNode*>(other->getSceneNodeFromId(42));
	ASSERT_NE(nullptr, back);
	EXPECT_STREQ("title quad", back->getName());
	EXPECT_EQ(64, back->Width);
	EXPECT_EQ(32, back->Height);
	EXPECT_EQ(0x11223344u, back->Color0.color);
	EXPECT_EQ(0x55667788u, back->Color1.color);
	EXPECT_EQ(0x99AABBCCu, back->Color2.color);
	EXPECT_EQ(0xDDEEFF00u, back->Color3.color);
	EXPECT_EQ(core::vector3df(1, 2, 3), back->getPosition());
	// The box is not among the attributes checked above; it follows from the size, 64 / 2 = 32 and
	// 32 / 2 = 16 to either side.
	EXPECT_EQ(core::aabbox3d<f32>(-32, -16, 0, 32, 16, 0), back->getBoundingBox());
	// The manager came from a create function, so this reference is the caller's to give up.
	other->drop();
}

TEST_F(NMSceneNodes, QuadDrawsWhiteAtTheNodeAlphaAndItsReflectionBelow)
{
	NM2DSceneNode* quad = static_cast<NM2DSceneNode*>(smgr->addSceneNode("NM2DSceneNode"));
	// Red corners make the white pixel below telling: if they reached the vertices, green and blue
	// would read 0.
	quad->Color0 = quad->Color1 = quad->Color2 = quad->Color3 = video::SColor(255, 255, 0, 0);
	quad->ResizeMesh();
	quad->m_bReflection = 1;
	// Set to the opposite of what the last check expects, which shows that render() itself turns
	// culling on.
	quad->getMaterial(0).BackfaceCulling = false;

	core::matrix4 projection;
	// One unit is one pixel, so the quad's centre falls on pixel (160, 240) and world y is the row
	// less 240. The near plane of -10 keeps a quad at z = 0 in view without a camera.
	projection.buildProjectionMatrixOrthoLH(320.0f, 480.0f, -10.0f, 10.0f);
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	driver->setTransform(video::ETS_PROJECTION, projection);
	driver->setTransform(video::ETS_VIEW, core::matrix4());
	quad->render();
	// the corner colours have no visible effect: white
	EXPECT_EQ(Rgba(255, 255, 255, 255), ReadPixel(160, 240));
	// the reflection: from the bottom edge at y = -50 (alpha 102) 40 units down (alpha 0)
	EXPECT_NEAR(102 * 35 / 40.0, ReadPixel(160, 240 - 50 - 5).r, 3.0);
	// The alpha falls evenly over the 40 units: 5 units down leaves 102 x 35 / 40, about 89, and
	// 35 units down 102 x 5 / 40, about 13. At 45 the reflection has ended and the black
	// background shows.
	EXPECT_NEAR(102 * 5 / 40.0, ReadPixel(160, 240 - 50 - 35).r, 3.0);
	EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(160, 240 - 50 - 45));
	driver->endScene();
	for (u32 i = 0; i < 4; ++i)
		EXPECT_EQ(0xFFFFFFFFu, quad->GetQuad().Vertices[i].Color.color);
	EXPECT_EQ(0x66u, quad->GetReflectionQuad().Vertices[2].Color.getAlpha());
	EXPECT_TRUE(quad->getMaterial(0).BackfaceCulling);
}

TEST_F(NMSceneNodes, CloneKeepsSizeMaterialAndChildrenButNotColours)
{
	NM2DSceneNode* quad = new NM2DSceneNode(smgr->getRootSceneNode(), smgr, 5, 20, 10,
			core::vector3df(3, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(2, 2, 2));
	quad->drop();
	// Colour 0 and the reflection flag are moved off their defaults so that the copy's values show
	// whether they were carried over.
	quad->Color0 = video::SColor(0);
	quad->m_bReflection = 1;
	quad->getMaterial(0).MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
	smgr->addEmptySceneNode(quad, 9);

	// With null for both arguments the copy takes the parent and the manager of the original.
	ISceneNode* copy = quad->clone(nullptr, nullptr);
	NM2DSceneNode* q = dynamic_cast<NM2DSceneNode*>(copy);
	ASSERT_NE(nullptr, q);
	EXPECT_EQ(smgr->getRootSceneNode(), copy->getParent());
	EXPECT_EQ(smgr, copy->getSceneManager());
	EXPECT_EQ(1, copy->getReferenceCount());
	EXPECT_EQ(20, q->Width);
	EXPECT_EQ(10, q->Height);
	EXPECT_EQ(5, copy->getID());
	EXPECT_EQ(core::vector3df(2, 2, 2), copy->getScale());
	EXPECT_EQ(video::EMT_TRANSPARENT_ALPHA_CHANNEL, copy->getMaterial(0).MaterialType);
	// The copy is built afresh from the size and transformation, so the colour is back to white
	// and the reflection is off.
	EXPECT_EQ(0xFFFFFFFFu, q->Color0.color);
	EXPECT_EQ(0, q->m_bReflection);
	EXPECT_EQ(1u, copy->getChildren().size());
}

// Factories ----------------------------------------------------------------------------

TEST_F(NMSceneNodes, NodeFactoryMakesThreeTypesButListsOne)
{
	NMSceneNodeFactory* f = static_cast<NMSceneNodeFactory*>(smgr->getSceneNodeFactory(1));
	ASSERT_NE(nullptr, dynamic_cast<NMSceneNodeFactory*>(smgr->getSceneNodeFactory(1)));
	EXPECT_EQ(1u, f->getCreatableSceneNodeTypeCount());
	// Listing and creating are separate: the list holds the quad's type alone, while
	// addSceneNode() below also makes mirror and text nodes.
	EXPECT_EQ(NM2DSceneNode::SCENE_NODE_ID, f->getCreateableSceneNodeType(0));
	EXPECT_EQ(ESNT_UNKNOWN, f->getCreateableSceneNodeType(1));
	EXPECT_STREQ("NM2DSceneNode", f->getCreateableSceneNodeTypeName(0u));
	EXPECT_EQ(nullptr, f->getCreateableSceneNodeTypeName(1u));
	EXPECT_EQ(nullptr, f->getCreateableSceneNodeTypeName(MirrorNode::SCENE_NODE_ID));

	ISceneNode* mirror = f->addSceneNode("MirrorNode", nullptr);
	ASSERT_NE(nullptr, dynamic_cast<MirrorNode*>(mirror));
	EXPECT_EQ(smgr->getRootSceneNode(), mirror->getParent());
	// The node does not report the id the factory creates it by, so code that looks at getType()
	// cannot recognise a mirror.
	EXPECT_EQ(ESNT_UNKNOWN, mirror->getType());
	ISceneNode* text = f->addSceneNode(NMTextSceneNode::SCENE_NODE_ID, nullptr);
	ASSERT_NE(nullptr, dynamic_cast<NMTextSceneNode*>(text));
	EXPECT_EQ(1, text->getReferenceCount());
	// Names are compared with their case: a small "nm" at the front is enough to get null. Engine
	// types such as the cube are refused too, being the other factory's business.
	EXPECT_EQ(nullptr, f->addSceneNode("nm2dSceneNode", nullptr));
	EXPECT_EQ(nullptr, f->addSceneNode(ESNT_CUBE, nullptr));
}

TEST_F(NMSceneNodes, SceneFileNamingMirrorNodeMakesOneUnderTheRoot)
{
	const std::string file = TempFile("mirror_scene.irr");
	{
		std::ofstream out(file);
		out << "<?xml version=\"1.0\"?>\n<irr_scene>\n"
			   "<node type=\"MirrorNode\">\n<attributes>\n"
			   "<string name=\"Name\" value=\"water\" />\n<int name=\"Id\" value=\"31\" />\n"
			   "<vector3d name=\"Position\" value=\"0.0, 2.0, 0.0\" />\n"
			   "</attributes>\n</node>\n"
			   "<node type=\"NoSuchNode\">\n<attributes>\n<int name=\"Id\" value=\"32\" />\n</attributes>\n</node>\n"
			   "</irr_scene>\n";
	}
	ISceneManager* other = smgr->createNewSceneManager(false);
	InitSceneNodeFactory(other);
	InitSceneNodeAnimatorFactory(other);
	ASSERT_TRUE(other->loadScene(file.c_str()));
	ISceneNode* node = other->getSceneNodeFromName("water");
	ASSERT_NE(nullptr, dynamic_cast<MirrorNode*>(node));
	EXPECT_EQ(other->getRootSceneNode(), node->getParent());
	EXPECT_EQ(31, node->getID());
	// A node type no factory can make is left out, and the load still succeeds with the nodes
	// around it.
	EXPECT_EQ(nullptr, other->getSceneNodeFromId(32));
	other->drop();
}

TEST_F(NMSceneNodes, SettingUpAManagerTwiceStops)
{
	// SetUp() has already brought the count to two, so a second call trips the assertion. The
	// statement runs in a child process, which leaves this process and its manager as they were.
	// The backslashes are there because the expected text is a regular expression.
	EXPECT_DEATH(InitSceneNodeFactory(smgr), "getRegisteredSceneNodeFactoryCount\\(\\) < 2");
	EXPECT_DEATH(InitSceneNodeAnimatorFactory(smgr), "getRegisteredSceneNodeAnimatorFactoryCount\\(\\) < 2");
	EXPECT_DEATH(InitSceneNodeFactory(nullptr), "Assertion failed: 0");
}

TEST_F(NMSceneNodes, AnimatorFactoryTypeTable)
{
	NMSceneNodeAnimatorFactory* f = AnimatorFactory();
	ASSERT_NE(nullptr, dynamic_cast<NMSceneNodeAnimatorFactory*>(smgr->getSceneNodeAnimatorFactory(1)));
	// Valid indices run from 0 to 12. The game's own are 11 for UV and 12 for PULSE; 13 is the
	// first one past the end.
	EXPECT_EQ(13u, f->getCreatableSceneNodeAnimatorTypeCount());
	EXPECT_EQ(ESNAT_UNKNOWN, f->getCreateableSceneNodeAnimatorType(13));
	EXPECT_EQ((ESCENE_NODE_ANIMATOR_TYPE)12, f->getCreateableSceneNodeAnimatorType(12));
	EXPECT_STREQ("PULSE", f->getCreateableSceneNodeAnimatorTypeName(12u));
	EXPECT_STREQ("UV", f->getCreateableSceneNodeAnimatorTypeName((ESCENE_NODE_ANIMATOR_TYPE)11));
	EXPECT_EQ(nullptr, f->getCreateableSceneNodeAnimatorTypeName(ESNAT_UNKNOWN));
	// An unsigned argument selects the lookup by index, a cast one the lookup by type. By index,
	// only entries from ENMSNAT_UV up have a name here, and a smaller one stops the program.
	EXPECT_DEATH(f->getCreateableSceneNodeAnimatorTypeName(3u), "idx >= ENMSNAT_UV");

	ISceneNode* node = smgr->addEmptySceneNode();
	// A pulse cannot be made by type number, although the table lists it; createAnimatorPulse()
	// takes the period and peak it needs.
	EXPECT_EQ(nullptr, f->createSceneNodeAnimator((ESCENE_NODE_ANIMATOR_TYPE)12, node));
	ISceneNodeAnimator* uv = f->createSceneNodeAnimator((ESCENE_NODE_ANIMATOR_TYPE)ENMSNAT_UV, node);
	ASSERT_NE(nullptr, dynamic_cast<NMSceneNodeAnimatorUV*>(uv));
	// One reference belongs to the node and one to the caller, hence the drop below.
	EXPECT_EQ(2, uv->getReferenceCount());
	EXPECT_EQ(1u, node->getAnimators().size());
	uv->drop();

	testing::internal::CaptureStderr();
	// An unknown name gives null and a message on stderr, not an assertion.
	EXPECT_EQ(nullptr, f->createSceneNodeAnimator("Wobble", node));
	EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("\"Wobble\" skipped"));
}

TEST_F(NMSceneNodes, UnknownAnimatorInASceneIsSkippedAndAnimatedNodesSave)
{
	ISceneNode* quad = smgr->addSceneNode("NM2DSceneNode");
	quad->setID(3);
	AnimatorFactory()->addAnimatorUV(quad, 0.0f, core::vector2df(0, 0), core::vector2df(0.01f, 0),
			core::vector2df(0, 0));
	ISceneNodeAnimator* pulse = AnimatorFactory()->createAnimatorPulse(1000, 0.5f);
	// Unlike addAnimatorUV(), which attaches the animator itself, createAnimatorPulse() only
	// returns one. The node takes its own reference here, and the caller's is then dropped.
	quad->addAnimator(pulse);
	pulse->drop();

	const std::string file = TempFile("animated_scene.irr");
	ASSERT_TRUE(smgr->saveScene(file.c_str()));

	// the saved animators carry no type a factory knows: they are left out on reading
	ISceneManager* other = smgr->createNewSceneManager(false);
	InitSceneNodeFactory(other);
	InitSceneNodeAnimatorFactory(other);
	testing::internal::CaptureStderr();
	ASSERT_TRUE(other->loadScene(file.c_str()));
	const std::string out = testing::internal::GetCapturedStderr();
	// Both sides are checked: the reader reports what it leaves out, and the node itself arrives
	// without animators.
	EXPECT_NE(std::string::npos, out.find("skipped"));
	ISceneNode* back = other->getSceneNodeFromId(3);
	ASSERT_NE(nullptr, back);
	EXPECT_EQ(0u, back->getAnimators().size());
	other->drop();
}

// Animators ----------------------------------------------------------------------------

TEST_F(NMSceneNodes, UVScrollWrapsWithinMinusOneAndOne)
{
	// The picture is left unfilled because its content does not matter; the animator needs a
	// texture to be present before it touches the matrix.
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
	video::ITexture* t = driver->addTexture("uvtex", image);
	image->drop();
	ISceneNode* quad = smgr->addSceneNode("NM2DSceneNode");
	quad->setMaterialTexture(0, t);

	struct Case
	{
		f32 speed;
		u32 dt;
		f32 expected;
	};
	// A step is 10 ms: 500 ms make 50 steps of 0.01, an offset of 0.5. Wrapping drops the whole
	// part and keeps the sign, so -1.5 becomes -0.5 rather than 0.5.
	const Case cases[] = {
		{ 0.01f, 500, 0.5f },   // 50 steps
		{ 0.01f, 1500, 0.5f },  // 150 steps: 1.5 wraps to 0.5
		{ -0.01f, 500, -0.5f },
		{ -0.01f, 1500, -0.5f }, // never positive
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.speed * c.dt);
		// A fresh animator for each case, started at 1000, keeps one case's offset out of the
		// next.
		NMSceneNodeAnimatorUV uv(0.0f, core::vector2df(0, 0), core::vector2df(c.speed, 0), core::vector2df(0, 0), 1000);
		uv.animateNode(quad, 1000 + c.dt);
		EXPECT_NEAR(c.expected, uv.GetOffset().X, 1e-4);
		// Element 8 of the texture matrix is the shift in u, and it must agree with the animator's
		// own offset.
		EXPECT_NEAR(c.expected, quad->getMaterial(0).getTextureMatrix(0)[8], 1e-4);
		// the same time again changes nothing
		uv.animateNode(quad, 1000 + c.dt);
		EXPECT_NEAR(c.expected, uv.GetOffset().X, 1e-4);
	}

	// zero speeds and pivot: identity; a material without texture is left alone
	NMSceneNodeAnimatorUV still(0.0f, core::vector2df(0, 0), core::vector2df(0, 0), core::vector2df(0, 0), 0);
	still.animateNode(quad, 100);
	EXPECT_TRUE(quad->getMaterial(0).getTextureMatrix(0).isIdentity());
	ISceneNode* bare = smgr->addSceneNode("NM2DSceneNode");
	NMSceneNodeAnimatorUV moving(0.0f, core::vector2df(0, 0), core::vector2df(0.1f, 0), core::vector2df(0, 0), 0);
	moving.animateNode(bare, 100);
	const video::SMaterial& untouched = bare->getMaterial(0);
	EXPECT_TRUE(untouched.getTextureMatrix(0).isIdentity());

	// through the scene: the factory's animator starts at the device time
	ISceneNode* scrolled = smgr->addSceneNode("NM2DSceneNode");
	scrolled->setMaterialTexture(0, t);
	AnimatorFactory()->addAnimatorUV(scrolled, 0.0f, core::vector2df(0, 0), core::vector2df(0.01f, 0),
			core::vector2df(0, 0));
	device->getTimer()->setTime(1250);
	// From 1000 to 1250 are 25 steps of 0.01, so the shift is 0.25.
	smgr->update(-123456.0f, false);
	EXPECT_NEAR(0.25f, scrolled->getMaterial(0).getTextureMatrix(0)[8], 1e-4);
}

TEST_F(NMSceneNodes, PulseRisesAndFallsInATriangle)
{
	ISceneNode* node = smgr->addSceneNode("NM2DSceneNode");
	ITimer* timer = device->getTimer();
	// The clock goes back to 0 before the animator is made, so that its first ramp starts there.
	timer->setTime(0);
	NMSceneNodeAnimatorPulse* pulse =
		static_cast<NMSceneNodeAnimatorPulse*>(AnimatorFactory()->createAnimatorPulse(1000, 0.5f));
	struct Step
	{
		u32 t;
		f32 level;
	};
	// turns restart from the clock's time: the time past a turn is dropped
	const Step steps[] = { { 0, 0.0f }, { 250, 0.25f }, { 500, 0.5f }, { 510, 0.5f },
		{ 760, 0.25f }, { 1010, 0.0f }, { 1020, 0.0f }, { 1270, 0.25f } };
	// Half the period, 500 ms, goes up and half goes down. The call at 510 finds the rise over,
	// holds the peak and starts the fall from 510, not 500; so 760 is halfway down at 0.25 and
	// 1010 reaches 0. In the same way 1020 starts the next rise, and 1270 is halfway up.
	for (const Step& s : steps)
	{
		SCOPED_TRACE(s.t);
		// The clock and the argument must move together, since a turn takes its new start from the
		// clock.
		timer->setTime(s.t);
		pulse->animateNode(node, s.t);
		EXPECT_NEAR(s.level, pulse->GetLevel(), 1e-4);
		EXPECT_EQ(NM_EMT_RGB_COLOR_ADD, (int)node->getMaterial(0).MaterialType);
		EXPECT_NEAR(s.level, node->getMaterial(0).AddLevel, 1e-4);
	}
	// The animator was called directly and not added to the node, so this is the last reference.
	pulse->drop();

	// period 0: always the peak; every update sets the type again
	NMSceneNodeAnimatorPulse flat(0, 0.7f, 0);
	// Putting the solid type back first shows that the next update sets the type itself.
	node->getMaterial(0).MaterialType = video::EMT_SOLID;
	flat.animateNode(node, 12345);
	EXPECT_FLOAT_EQ(0.7f, node->getMaterial(0).AddLevel);
	EXPECT_EQ(NM_EMT_RGB_COLOR_ADD, (int)node->getMaterial(0).MaterialType);
}

// Mirror and container -----------------------------------------------------------------

TEST_F(NMSceneNodes, MirrorReflectsWithOffsetAndRestoresTheFirstMaterial)
{
	ICameraSceneNode* camera = smgr->addCameraSceneNode(0, core::vector3df(0, 10, -100), core::vector3df(0, 10, 0));
	MirrorNode* mirror = static_cast<MirrorNode*>(smgr->addSceneNode("MirrorNode"));
	// The mirror brings cameras of its own; adding them must not take the active place from the
	// scene's camera.
	EXPECT_EQ(camera, smgr->getActiveCamera());
	EXPECT_FLOAT_EQ(0.3f, mirror->getMirrorOpacity());
	EXPECT_EQ(EAC_OFF, mirror->getAutomaticCulling());

	// an empty list draws nothing
	mirror->render();

	ProbeNode* probe = new ProbeNode(smgr->getRootSceneNode(), smgr);
	probe->drop();
	// No scene update runs before the mirror draws, so the absolute transformation has to be
	// worked out by hand.
	probe->updateAbsolutePosition(false);
	// other values before: they are not what the reflection leaves
	probe->material.BackfaceCulling = false;
	probe->material.FrontfaceCulling = true;
	probe->material.AlphaFactor = 0.5f;

	mirror->clearAllNodes();
	mirror->setMirrorOffset(core::vector3df(0, -3, 0));
	// Nodes are named by id, and the mirror finds the probe by its 77 when it draws.
	mirror->addMirrorNodeId(77);
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	mirror->render();
	driver->endScene();
	ASSERT_EQ(1, probe->renders);
	// The height 5 is mirrored to -5 and the offset of -3 added: -8. Adding the offset before
	// mirroring would give -2.
	EXPECT_EQ(core::vector3df(0, -8, 0), probe->drawnAt);
	EXPECT_FLOAT_EQ(-1.0f, probe->drawnYAxisY);
	EXPECT_FALSE(probe->drawnWith.BackfaceCulling);
	// Flipping one axis reverses the winding of the triangles, so the mirror culls front faces in
	// place of back faces.
	EXPECT_TRUE(probe->drawnWith.FrontfaceCulling);
	// The opacity multiplies the node's own factor, 0.5 x 0.3 = 0.15, so a node that is already
	// faded stays fainter in the reflection.
	EXPECT_FLOAT_EQ(0.5f * 0.3f, probe->drawnWith.AlphaFactor);
	// restored
	EXPECT_EQ(core::vector3df(0, 5, 0), probe->getAbsoluteTransformation().getTranslation());
	EXPECT_TRUE(probe->material.BackfaceCulling);
	EXPECT_FALSE(probe->material.FrontfaceCulling);
	EXPECT_FLOAT_EQ(1.0f, probe->material.AlphaFactor);
}

TEST_F(NMSceneNodes, MirrorDrawsTheReflectedCubeWhereTheOffsetPutsIt)
{
	ICameraSceneNode* camera = smgr->addCameraSceneNode(0, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
	core::matrix4 ortho;
	ortho.buildProjectionMatrixOrthoLH(320.0f, 480.0f, 1.0f, 100.0f);
	camera->setProjectionMatrix(ortho, true);
	MirrorNode* mirror = static_cast<MirrorNode*>(smgr->addSceneNode("MirrorNode"));
	IMeshSceneNode* cube = smgr->addCubeSceneNode(4.0f, 0, 12, core::vector3df(0, 5, 0));
	// Without lighting the cube shows its plain white, which the pixel check can compare exactly.
	cube->setMaterialFlag(video::EMF_LIGHTING, false);
	cube->updateAbsolutePosition(false);
	mirror->setMirrorOffset(core::vector3df(0, -3, 0));
	mirror->addMirrorNodeId(12);

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	// The scene is not drawn through drawAll() here, so the camera is called by hand before the
	// mirror.
	camera->OnRegisterSceneNode();
	mirror->render();
	// at world y -8 (window row 232), nothing at +5 where the cube itself stands
	EXPECT_EQ(Rgba(255, 255, 255, 255), ReadPixel(160, 232));
	// Row 245 is world y = 5, inside the cube's 3 to 7. Black there shows that the mirror draws
	// the reflection and not the node itself.
	EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(160, 245));
	driver->endScene();
}

TEST_F(NMSceneNodes, MirrorQuadAndCameras)
{
	ICameraSceneNode* camera = smgr->addCameraSceneNode(0, core::vector3df(0, 10, -100), core::vector3df(0, 4, 0));
	MirrorNode* mirror = static_cast<MirrorNode*>(smgr->addSceneNode("MirrorNode"));
	const video::S3DVertex* v = mirror->GetQuadVertices();
	EXPECT_EQ(core::vector2df(0, 0), v[0].TCoords);
	EXPECT_EQ(core::vector2df(1, 0), v[1].TCoords);
	EXPECT_EQ(core::vector2df(1, 1), v[2].TCoords);
	EXPECT_EQ(core::vector2df(0, 1), v[3].TCoords);
	EXPECT_EQ(0xFFFFFFFFu, v[1].Color.color);
	// The vertices at v = 0 and v = 1 differ in alpha, 255 against 0, so the mirror picture fades
	// out across the quad.
	EXPECT_EQ(0x00FFFFFFu, v[2].Color.color);
	const u16 indices[6] = { 0, 2, 1, 0, 3, 2 };
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(indices[i], mirror->GetQuadIndices()[i]);
	EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)mirror->GetMirrorMaterial().MaterialType);
	EXPECT_EQ(MirrorNode::RtMirror, mirror->GetMirrorMaterial().getTexture(0));
	// only a driver that renders to textures gets the shared target
	EXPECT_EQ(driver->queryFeature(video::EVDF_RENDER_TO_TARGET), MirrorNode::RtMirror != nullptr);

	// Moving the mirror also places its camera. A height y is reflected at the plane y = 2 as 2 x
	// 2 - y: the eye goes from 10 to -6 and the target from 4 to 0, while x and z stay.
	mirror->setPosition(core::vector3df(0, 2, 0));
	ASSERT_NE(nullptr, mirror->GetMirrorCamera());
	EXPECT_EQ(core::vector3df(0, 4 - 10, -100), mirror->GetMirrorCamera()->getPosition());
	EXPECT_EQ(core::vector3df(0, 0, 0), mirror->GetMirrorCamera()->getTarget());
	EXPECT_EQ(camera, smgr->getActiveCamera());
	// The scene holds one reference and the mirror the other.
	EXPECT_EQ(2, mirror->GetMirrorCamera()->getReferenceCount());

	// the cameras leave the scene with the mirror
	const u32 before = smgr->getRootSceneNode()->getChildren().size();
	// The pointer must not be used after this call, as the parent's reference was the one keeping
	// the mirror alive.
	mirror->remove();
	// Three children go: the mirror and the two cameras it had added beside itself. The scene's
	// own camera stays and is still active.
	EXPECT_EQ(before - 3, smgr->getRootSceneNode()->getChildren().size());
	EXPECT_EQ(camera, smgr->getActiveCamera());
}

TEST_F(NMSceneNodes, ContainerSpreadsAlphaAndScaleToItsChildren)
{
	NMContainerSceneNode* box = new NMContainerSceneNode(smgr->getRootSceneNode(), smgr, 1,
			core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
	box->drop();
	EXPECT_EQ((ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 'c', 't'), box->getType());
	// With no children even index 0 is out of range, and that stops the program instead of
	// returning null.
	EXPECT_DEATH(box->GetElem(0), "Assertion failed: 0");
	ISceneNode* a = smgr->addSceneNode("NM2DSceneNode", box);
	smgr->addSceneNode("NM2DSceneNode", box);
	ISceneNode* c = smgr->addSceneNode("NM2DSceneNode", box);
	// Elements are counted in the order they were added, from 0 to 2 here; 3 and -1 below both
	// trip the assertion.
	EXPECT_EQ(c, box->GetElem(2));
	EXPECT_EQ(a, box->GetElem(0));
	EXPECT_DEATH(box->GetElem(3), "Assertion failed: 0");
	EXPECT_DEATH(box->GetElem(-1), "Assertion failed: 0");

	// The alpha is held between 0 and 1, so 1.5 counts as 1 and -0.2 as 0. The children are also
	// switched to the material type that fades by AlphaFactor; the solid type they start with
	// would not show it.
	box->SetAlpha(1.5f);
	EXPECT_FLOAT_EQ(1.0f, a->getMaterial(0).AlphaFactor);
	EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)c->getMaterial(0).MaterialType);
	box->SetAlpha(-0.2f);
	EXPECT_FLOAT_EQ(0.0f, c->getMaterial(0).AlphaFactor);

	box->setScale(core::vector3df(3, 3, 3));
	EXPECT_EQ(core::vector3df(3, 3, 3), a->getScale());
	// The container keeps its own scale at 1. If it took the 3 as well, the children would inherit
	// it on top of their own and appear 3 x 3 = 9 times as large.
	EXPECT_EQ(core::vector3df(1, 1, 1), box->getScale());
	EXPECT_EQ(nullptr, box->clone(nullptr, nullptr));
	EXPECT_EQ(&box->getMaterial(0), &box->getMaterial(4));
}
