// Scene files and mesh files: a published-format scene loads (Euler rotations, unknown node
// types and elements, user data) and saves back with quaternion rotations; malformed scenes
// and meshes fail cleanly with a log line naming the fault, never a hang or a crash; tiny
// .x, .b3d and .irrmesh files load once and then come from the cache.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "CIrrMeshWriter.h"
#include "MeshFixtureWriters.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// Deleter for the unique_ptr that holds a device. The engine counts references, so the test gives
// back its own with drop() and must not delete the object.
struct DeviceDrop
{
	void operator()(IrrlichtDevice* d) const
	{
		if (d)
			d->drop();
	}
};

// Collects the log lines of the device it is handed to as event receiver. An entry in lines and
// the entry in levels at the same index belong together, so clear both before calling At; Count
// reads lines alone, and clearing lines is enough for it.
class LogCapture : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& e) override
	{
		// Input and other events are left unhandled, so the device treats them as if no receiver
		// were there.
		if (e.EventType != EET_LOG_TEXT_EVENT)
			return false;
		lines.push_back(e.LogEvent.Text);
		levels.push_back(e.LogEvent.Level);
		// Returning true marks the log event as handled.
		return true;
	}
	//! The lines logged at level.
	std::vector<std::string> At(ELOG_LEVEL level) const
	{
		// A line is kept when the level stored at its own index matches, so the result stays in
		// the order of logging.
		std::vector<std::string> out;
		for (size_t i = 0; i < lines.size(); ++i)
			if (levels[i] == level)
				out.push_back(lines[i]);
		return out;
	}
	// How many lines contain part, whatever their level. A line holding it twice still counts
	// once, so a result of 1 means one message and not one occurrence.
	int Count(const std::string& part) const
	{
		int n = 0;
		for (const std::string& l : lines)
			n += l.find(part) != std::string::npos ? 1 : 0;
		return n;
	}
	std::vector<std::string> lines;
	std::vector<ELOG_LEVEL> levels;
};

//! Records the loader's callbacks and hands out user data for one node name.
class RecordingSerializer : public ISceneUserDataSerializer
{
public:
	// The name is read during the callback, so a node is recorded properly when its attributes
	// were read before the announcement. The tests rely on that, and on the order of the calls.
	virtual void OnCreateNode(ISceneNode* node) { Created.push_back(node->getName()); }
	virtual void OnReadUserData(ISceneNode* node, io::IAttributes* data)
	{
		// Joins node and value into one string, such as "parent=7", so a test can compare both at
		// once.
		UserData.push_back(std::string(node->getName()) + "=" + std::to_string(data->getAttributeAsInt("Score")));
	}
	// Gives user data to the node named "parent" and 0, meaning none, to others. The new
	// attributes are not dropped here, so the reference goes to the caller.
	virtual io::IAttributes* createUserData(ISceneNode* node)
	{
		// Wrapping the name in a stringc makes this a comparison of text; two plain character
		// pointers would be compared by address.
		if (core::stringc(node->getName()) != "parent" || !Fs)
			return 0;
		io::IAttributes* a = Fs->createEmptyAttributes();
		// 42 differs from the 7 in the fixture scene, so a test can tell data made while saving
		// from data carried over from the loaded file.
		a->addInt("Score", 42);
		return a;
	}
	// Borrowed from the device by SetUp and not reference counted here. While it is 0, no user
	// data is made.
	io::IFileSystem* Fs = 0;
	std::vector<std::string> Created, UserData;
};

// A printf template taking a name, an integer id and a rotation, in that order. The rotation is a
// vector3d, the Euler form of the published format, while position, scale and the rest are the
// same for each node made from it.
const char* const kNodeAttributes =
	"<attributes>"
	"<string name=\"Name\" value=\"%s\" />"
	"<int name=\"Id\" value=\"%d\" />"
	"<vector3d name=\"Position\" value=\"1.000000, 2.000000, 3.000000\" />"
	"<vector3d name=\"Rotation\" value=\"%s\" />"
	"<vector3d name=\"Scale\" value=\"1.000000, 2.000000, 1.000000\" />"
	"<bool name=\"Visible\" value=\"true\" />"
	"<enum name=\"AutomaticCulling\" value=\"frustum_box\" />"
	"<int name=\"DebugDataVisible\" value=\"2\" />"
	"<bool name=\"IsDebugObject\" value=\"false\" />"
	"</attributes>\n";

std::string nodeAttributes(const char* name, int id, const char* rotation)
{
	// snprintf stops at the buffer's end, so a name or rotation long enough to overflow 1024 bytes
	// would give cut-off XML and not a memory error. The fixture's short values fit easily.
	char buf[1024];
	std::snprintf(buf, sizeof buf, kNodeAttributes, name, id, rotation);
	return buf;
}

//! A scene in the published format: Euler degrees, an unknown node type with a child, an
//! unknown element, animators, materials and user data.
std::string fixtureScene()
{
	// The tree is parent with child inside, then unknown with orphan inside, then last. Putting a
	// good node after the unknown type and the strange element shows whether the reader finds its
	// way back to the right depth after skipping.
	return std::string("<?xml version=\"1.0\"?>\n<irr_scene>\n"
		"<attributes><string name=\"Name\" value=\"root\" /><int name=\"Id\" value=\"-1\" />"
		"<colorf name=\"AmbientLight\" value=\"0.250000, 0.500000, 0.750000, 1.000000\" /></attributes>\n"
		"<node type=\"empty\">\n") +
		nodeAttributes("parent", 1, "0.000000, 90.000000, 0.000000") +
		"<animators><attributes><string name=\"Type\" value=\"rotation\" />"
		"<vector3d name=\"Rotation\" value=\"0.000000, 1.000000, 0.000000\" /></attributes></animators>\n"
		"<userData><attributes><int name=\"Score\" value=\"7\" /></attributes></userData>\n"
		"<node type=\"cube\">\n" + nodeAttributes("child", 2, "90.000000, 0.000000, 0.000000") +
		"<materials><attributes><bool name=\"Lighting\" value=\"false\" /></attributes></materials>\n"
		"</node>\n</node>\n"
		"<node type=\"noSuchType\">\n" + nodeAttributes("unknown", 3, "0, 0, 0") +
		"<node type=\"empty\">" + nodeAttributes("orphan", 4, "0, 0, 0") + "</node>\n</node>\n"
		"<strangeElement />\n"
		"<node type=\"empty\">" + nodeAttributes("last", 5, "0.000000, 0.000000, 45.000000") + "</node>\n"
		"</irr_scene>\n";
}

// Gives a test a fresh device on the null driver, with its log captured from creation on, and a
// directory of its own for files. Scenes go in through loadText and come out through saveBytes,
// both with the same serializer, so its records pile up until a test clears them.
class SceneFileTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SIrrlichtCreationParameters p;
		// The null driver draws nothing, so no window or graphics hardware is needed.
		p.DriverType = video::EDT_NULL;
		p.EventReceiver = &log;
		device.reset(createDeviceEx(p));
		// A fatal failure in SetUp keeps the test body from running, so tests may use device, smgr
		// and fs without checking them.
		ASSERT_TRUE(device);
		smgr = device->getSceneManager();
		fs = device->getFileSystem();
		serializer.Fs = fs;
		// The running test's name is part of the path, so two tests writing a file of the same
		// name do not meet.
		dir = std::string(CORTEX_TEST_TMP) + "/scenefile_" +
			::testing::UnitTest::GetInstance()->current_test_info()->name();
		// With -p an existing directory from an earlier run counts as success. The quotes keep a
		// path with spaces in one piece for the shell.
		std::string cmd = "mkdir -p '" + dir + "'";
		ASSERT_EQ(0, std::system(cmd.c_str()));
	}

	// Loads a scene from memory under the given file name and returns the engine's verdict. The
	// file refers to the string's own buffer, hence the cast and the need for text to live until
	// the file is dropped. The size is passed explicitly, so zero bytes in the text do not end it.
	bool loadText(ISceneManager* mgr, const std::string& text, const char* name = "scene.irr")
	{
		io::IReadFile* file = fs->createMemoryReadFile(const_cast<char*>(text.data()), (s32)text.size(), name);
		const bool ok = mgr->loadScene(file, &serializer);
		// createMemoryReadFile handed over a reference, which is given back whether loading worked
		// or not.
		file->drop();
		return ok;
	}

	//! The saved file's bytes: the engine's XML writer writes wide characters.
	std::string saveBytes(ISceneManager* mgr)
	{
		const std::string path = dir + "/saved.irr";
		// EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
		// a function returning a string.
		EXPECT_TRUE(mgr->saveScene(path.c_str(), &serializer));
		std::string text;
		FILE* f = std::fopen(path.c_str(), "rb");
		// A file that cannot be opened gives an empty string, and the caller's own checks then
		// fail.
		if (!f)
			return text;
		char buf[4096];
		size_t n;
		// Appending by length keeps the zero bytes that wide text is full of. With a 4-byte
		// wchar_t the letter 'a' is stored as one non-zero and three zero bytes. The final short
		// read adds just its n bytes.
		while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
			text.append(buf, n);
		std::fclose(f);
		return text;
	}

	//! The ASCII text of a wide-character file, for searching.
	static std::string narrow(const std::string& bytes)
	{
		// Walks the bytes one wchar_t at a time and keeps the characters 1 to 127. With a 4-byte
		// wchar_t, 8 bytes holding "<n" become the 2 characters "<n"; a byte order mark is dropped
		// as too large, and an incomplete unit at the end is not read.
		std::string out;
		for (size_t i = 0; i + sizeof(wchar_t) <= bytes.size(); i += sizeof(wchar_t))
		{
			wchar_t c;
			// Copied out because a byte string promises no alignment for wchar_t and must not be
			// read through a cast pointer.
			std::memcpy(&c, bytes.data() + i, sizeof c);
			if (c > 0 && c < 128)
				out += (char)c;
		}
		return out;
	}

	// Declared before device, so it is destroyed after it: the device may still log while it shuts
	// down, and its receiver has to exist until then.
	LogCapture log;
	std::unique_ptr<IrrlichtDevice, DeviceDrop> device;
	// This and fs are borrowed from the device and valid as long as it lives; the fixture does not
	// drop them.
	ISceneManager* smgr = 0;
	io::IFileSystem* fs = 0;
	RecordingSerializer serializer;
	std::string dir;
};

} // namespace

TEST_F(SceneFileTest, PublishedFormatSceneLoads)
{
	ASSERT_TRUE(loadText(smgr, fixtureScene()));

	ISceneNode* root = smgr->getRootSceneNode();
	EXPECT_STREQ("root", root->getName());
	// Both colours are reduced to 8 bits a channel first, so a tiny difference from parsing the
	// decimal text does not matter.
	EXPECT_EQ(video::SColorf(0.25f, 0.5f, 0.75f, 1.f).toSColor(), smgr->getAmbientLight().toSColor());

	ISceneNode* parent = smgr->getSceneNodeFromName("parent");
	ISceneNode* child = smgr->getSceneNodeFromName("child");
	ASSERT_NE(nullptr, parent);
	ASSERT_NE(nullptr, child);
	EXPECT_EQ(parent, child->getParent());
	EXPECT_EQ(ESNT_CUBE, child->getType());
	EXPECT_EQ(core::vector3df(1, 2, 3), parent->getPosition());
	EXPECT_EQ(core::vector3df(1, 2, 1), parent->getScale());
	EXPECT_EQ(EAC_FRUSTUM_BOX, parent->getAutomaticCulling());
	// The attribute is an integer set of flags despite the getter's name: 2 has to come back as 2,
	// not as a plain true.
	EXPECT_EQ(2, parent->isDebugDataVisible());

	// Euler degrees become the quaternion of the same turn
	const core::quaternion quarterY(0.f, 90.f * 0.017453294f, 0.f);
	// A turn of 90 degrees is about 1.5708 radians, and the quaternion takes half of it: Y and W
	// are both near 0.7071, X is 0. The comparison is exact, so the loader has to convert degrees
	// with the same arithmetic as here.
	EXPECT_EQ(quarterY.X, parent->getRotation().X);
	EXPECT_EQ(quarterY.Y, parent->getRotation().Y);
	EXPECT_EQ(quarterY.W, parent->getRotation().W);
	const core::quaternion quarterX(90.f * 0.017453294f, 0.f, 0.f);
	EXPECT_EQ(quarterX.X, child->getRotation().X);

	ASSERT_EQ(1u, parent->getAnimators().getSize());
	EXPECT_EQ(ESNAT_ROTATION, (*parent->getAnimators().begin())->getType());
	ASSERT_EQ(1u, child->getMaterialCount());
	EXPECT_FALSE(child->getMaterial(0).Lighting);

	// the unknown node's subtree is read but nothing of it is created
	EXPECT_EQ(nullptr, smgr->getSceneNodeFromName("unknown"));
	// orphan has a known type and could be created on its own; it is missing because its parent
	// was not created.
	EXPECT_EQ(nullptr, smgr->getSceneNodeFromName("orphan"));
	EXPECT_NE(nullptr, smgr->getSceneNodeFromName("last"));
	// One warning for the whole skipped subtree: the node inside it adds none.
	EXPECT_EQ(1, log.Count("Could not create scene node of unknown type"));
	EXPECT_EQ(1, log.Count("Found unknown element in irrlicht scene file"));

	// children are announced before their parents, the root last
	EXPECT_EQ(std::vector<std::string>({ "child", "parent", "last", "root" }), serializer.Created);
	// parent is the one node with a userData element, and 7 is the value in the file.
	EXPECT_EQ(std::vector<std::string>({ "parent=7" }), serializer.UserData);
}

namespace
{
//! A node of a type only the writing side's factory knows, as a scene written by a newer
//! tool holds.
const ESCENE_NODE_TYPE kGhostType = (ESCENE_NODE_TYPE)MAKE_IRR_ID('g', 'h', 's', 't');

// The least a scene node needs to be written to a file. It draws nothing; its purpose is to report
// a type number that the reading device does not know.
class GhostNode : public ISceneNode
{
public:
	// The base constructor hangs the node below its parent, which takes a reference of its own, so
	// the creator can drop the node afterwards.
	GhostNode(ISceneNode* parent, ISceneManager* mgr) : ISceneNode(parent, mgr) {}
	void render() override {}
	const core::aabbox3d<f32>& getBoundingBox() const override { return Box; }
	ESCENE_NODE_TYPE getType() const override { return kGhostType; }
	// A member because getBoundingBox returns a reference, which has to stay valid after the call.
	core::aabbox3d<f32> Box;
};

//! Names the ghost type for the writer; makes nothing.
class GhostNamer : public ISceneNodeFactory
{
public:
	ISceneNode* addSceneNode(ESCENE_NODE_TYPE, ISceneNode*) override { return 0; }
	ISceneNode* addSceneNode(const c8*, ISceneNode*) override { return 0; }
	u32 getCreatableSceneNodeTypeCount() const override { return 1; }
	// The index is ignored because the factory announces exactly one type.
	ESCENE_NODE_TYPE getCreateableSceneNodeType(u32) const override { return kGhostType; }
	const c8* getCreateableSceneNodeTypeName(u32) const override { return "ghostType"; }
	const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
	{
		// The 0 for other types matters: answering with the name regardless would let the empty
		// nodes of the scene be written as ghosts too.
		return type == kGhostType ? "ghostType" : 0;
	}
};
} // namespace

// A scene written by the scene writer with a node of a type this reader has no factory
// for: one warning names the file and the type; the node and its children are left out,
// and everything else loads.
TEST_F(SceneFileTest, AnUnknownNodeTypeIsWarnedWithTheFileAndTheTypeAndTheRestLoads)
{
	GhostNamer* namer = new GhostNamer;
	smgr->registerSceneNodeFactory(namer);
	// The scene manager keeps its own reference from the registration, so the test gives up the
	// one from new.
	namer->drop();
	smgr->addEmptySceneNode(0, 1)->setName("before");
	// Good nodes stand before and after the ghost, and one hangs below it, to show that skipping
	// it harms neither neighbour and takes its child along.
	GhostNode* ghost = new GhostNode(smgr->getRootSceneNode(), smgr);
	ghost->setName("ghost");
	smgr->addEmptySceneNode(ghost, 2)->setName("underGhost");
	// The root's reference keeps the ghost alive for saving.
	ghost->drop();
	smgr->addEmptySceneNode(0, 3)->setName("after");
	smgr->addEmptySceneNode(smgr->getSceneNodeFromName("after"), 4)->setName("underAfter");
	const std::string bytes = saveBytes(smgr);
	// Makes sure the file really holds the unknown type. Without it the reading half would have
	// nothing to warn about.
	ASSERT_NE(std::string::npos, narrow(bytes).find("type=\"ghostType\""));

	// A reader of its own, without the namer.
	LogCapture readLog;
	SIrrlichtCreationParameters p;
	p.DriverType = video::EDT_NULL;
	p.EventReceiver = &readLog;
	std::unique_ptr<IrrlichtDevice, DeviceDrop> reader(createDeviceEx(p));
	ASSERT_TRUE(reader);
	ISceneManager* again = reader->getSceneManager();
	// Drops what the device logged while starting, both lists together because At pairs them by
	// index. What remains belongs to the load.
	readLog.lines.clear();
	readLog.levels.clear();
	// The wide bytes go in as saved, under a name with a directory in it, so the check below sees
	// whether the warning gives the name as the caller passed it.
	io::IReadFile* file = reader->getFileSystem()->createMemoryReadFile(const_cast<char*>(bytes.data()),
			(s32)bytes.size(), "levels/newer.irr");
	ASSERT_TRUE(again->loadScene(file));
	file->drop();

	const std::vector<std::string> warnings = readLog.At(ELL_WARNING);
	// Every warning in one string, printed if there is not exactly one.
	std::string all;
	for (const std::string& w : warnings)
		all += w + "\n";
	// Fatal, because warnings[0] is read next and an empty list has no such element.
	ASSERT_EQ(1u, warnings.size()) << all;
	EXPECT_NE(std::string::npos, warnings[0].find("levels/newer.irr")) << warnings[0];
	EXPECT_NE(std::string::npos, warnings[0].find("\"ghostType\"")) << warnings[0];
	EXPECT_TRUE(readLog.At(ELL_ERROR).empty());
	EXPECT_NE(nullptr, again->getSceneNodeFromName("before"));
	ISceneNode* after = again->getSceneNodeFromName("after");
	ASSERT_NE(nullptr, after);
	ASSERT_NE(nullptr, again->getSceneNodeFromName("underAfter"));
	// Finding the node is not enough: after the skipped ghost it has to hang below its right
	// parent and not below the root.
	EXPECT_EQ(after, again->getSceneNodeFromName("underAfter")->getParent());
	EXPECT_EQ(nullptr, again->getSceneNodeFromName("ghost"));
	EXPECT_EQ(nullptr, again->getSceneNodeFromName("underGhost"));
}

TEST_F(SceneFileTest, SavedSceneRoundTripsWithQuaternionRotations)
{
	ASSERT_TRUE(loadText(smgr, fixtureScene()));
	ISceneNode* last = smgr->getSceneNodeFromName("last");
	ASSERT_NE(nullptr, last);
	// Three changes with two outcomes: visibility is written to the file, while camera offset and
	// rendering layer are not and come back as 0.
	last->setVisible(false);
	last->setCameraOffset(500.f);
	last->setRenderingLayer(3);
	// a debug object is left out together with its children
	ISceneNode* debug = smgr->addEmptySceneNode(0, 20);
	debug->setName("debug");
	debug->setIsDebugObject(true);
	smgr->addEmptySceneNode(debug, 21)->setName("underDebug");

	const std::string bytes = saveBytes(smgr);
	const std::string text = narrow(bytes);
	EXPECT_NE(std::string::npos, text.find("<quaternion name=\"Rotation\""));
	EXPECT_EQ(std::string::npos, text.find("<vector3d name=\"Rotation\""));
	// The search is case-sensitive, so the attribute names DebugDataVisible and IsDebugObject do
	// not match "debug". For the same reason "underDebug" needs a search of its own.
	EXPECT_EQ(std::string::npos, text.find("debug"));
	EXPECT_EQ(std::string::npos, text.find("underDebug"));
	EXPECT_EQ(std::string::npos, text.find("Camera Offset"));
	EXPECT_NE(std::string::npos, text.find("<userData>"));

	// A second, empty manager on the same device: false asks for no copy of the current content,
	// so whatever it holds later came from the file.
	ISceneManager* again = smgr->createNewSceneManager(false);
	// The serializer is shared by both loads, and the first one already left "parent=7" in it.
	serializer.Created.clear();
	serializer.UserData.clear();
	// The bytes as saved, not the narrowed text, so the reader also has to cope with the writer's
	// wide characters.
	ASSERT_TRUE(loadText(again, bytes));
	// 42 comes from createUserData, so saving asked the serializer and did not pass on the 7 that
	// was loaded.
	EXPECT_EQ(std::vector<std::string>({ "parent=42" }), serializer.UserData);

	const char* names[] = { "parent", "child", "last" };
	for (const char* name : names)
	{
		ISceneNode* a = smgr->getSceneNodeFromName(name);
		ISceneNode* b = again->getSceneNodeFromName(name);
		ASSERT_NE(nullptr, b) << name;
		EXPECT_EQ(a->getType(), b->getType()) << name;
		EXPECT_EQ(a->getID(), b->getID()) << name;
		EXPECT_EQ(a->getPosition(), b->getPosition()) << name;
		EXPECT_EQ(a->getScale(), b->getScale()) << name;
		// The components went through decimal text, so they are compared within 1e-6 and not
		// exactly.
		EXPECT_NEAR(a->getRotation().X, b->getRotation().X, 1e-6f) << name;
		EXPECT_NEAR(a->getRotation().Y, b->getRotation().Y, 1e-6f) << name;
		EXPECT_NEAR(a->getRotation().Z, b->getRotation().Z, 1e-6f) << name;
		EXPECT_NEAR(a->getRotation().W, b->getRotation().W, 1e-6f) << name;
		EXPECT_EQ(a->isVisible(), b->isVisible()) << name;
		EXPECT_EQ(a->getAutomaticCulling(), b->getAutomaticCulling()) << name;
		EXPECT_EQ(a->isDebugDataVisible(), b->isDebugDataVisible()) << name;
		EXPECT_EQ(a->getAnimators().getSize(), b->getAnimators().getSize()) << name;
	}
	ISceneNode* lastAgain = again->getSceneNodeFromName("last");
	// The original still has 500 here and layer 3; the defaults show that neither value went
	// through the file.
	EXPECT_EQ(0.f, lastAgain->getCameraOffset());
	EXPECT_EQ(0, lastAgain->getRenderingLayer());
	EXPECT_EQ(nullptr, again->getSceneNodeFromName("debug"));
	EXPECT_EQ(nullptr, again->getSceneNodeFromName("underDebug"));
	// createNewSceneManager returned a reference the test owns. It goes before the fixture drops
	// the device.
	again->drop();
}

TEST_F(SceneFileTest, MalformedScenesFailWithALogLineAndChangeNothing)
{
	// 5000 nodes opened and none closed: malformed, and also a test that deep nesting does not
	// exhaust the stack.
	std::string deep = "<irr_scene>";
	for (int i = 0; i < 5000; ++i)
		deep += "<node type=\"empty\">";
	// The binary case gives its length because it starts with a zero byte, which would otherwise
	// make it an empty string. Its 12 bytes are the 11 written ones and the literal's closing
	// zero. Several other cases are well formed up to a point, so a loader that builds while it
	// reads would leave nodes behind.
	const std::string cases[] = {
		"",
		std::string("\x00\xff\xfe\x01<<<>>>\x7f", 12),
		"this is not xml at all",
		"<irr_scene><node type=\"empty\"><attributes><string name=\"Name\" value=\"cut",
		"<irr_scene><node type=\"empty\"></irr_scene>",
		"</irr_scene>",
		"<notAScene><node type=\"empty\" /></notAScene>",
		"<irr_scene></irr_scene></irr_scene>",
		deep,
	};
	// Failures are reported by number, since some of the texts cannot be printed.
	int i = 0;
	for (const std::string& text : cases)
	{
		log.lines.clear();
		EXPECT_FALSE(loadText(smgr, text)) << "case " << i;
		EXPECT_EQ(1, log.Count("Scene is not a valid XML file")) << "case " << i;
		// The same manager takes all the cases in turn, so a node left by one would also show up
		// in those after it.
		EXPECT_TRUE(smgr->getRootSceneNode()->getChildren().empty()) << "case " << i;
		++i;
	}

	log.lines.clear();
	EXPECT_FALSE(smgr->loadScene("no/such/scene.irr"));
	EXPECT_EQ(1, log.Count("Unable to open scene file"));
	// Null files are part of the contract: false comes back and nothing is dereferenced.
	EXPECT_FALSE(smgr->loadScene((io::IReadFile*)0));
	EXPECT_FALSE(smgr->saveScene((io::IWriteFile*)0));
}

TEST_F(SceneFileTest, TinyMeshesLoadOnceThenComeFromTheCache)
{
	const FixtureMesh quad = FixtureMesh::Quad(2.f);
	const std::string xPath = dir + "/quad.x";
	const std::string b3dPath = dir + "/quad.b3d";
	const std::string irrPath = dir + "/cube.irrmesh";
	ASSERT_TRUE(WriteFileBytes(xPath, WriteXMesh(quad)));
	ASSERT_TRUE(WriteFileBytes(b3dPath, WriteB3DMesh(quad)));

	// the engine's own format comes from its own writer
	{
		// The cube comes with a reference for the test, dropped below once it is written.
		IMesh* cube = smgr->getGeometryCreator()->createCubeMesh(core::vector3df(4, 4, 4));
		CIrrMeshWriter writer(device->getVideoDriver(), fs);
		io::IWriteFile* out = fs->createAndWriteFile(irrPath.c_str());
		ASSERT_NE(nullptr, out);
		EXPECT_TRUE(writer.writeMesh(out, cube));
		// Dropping the last reference closes the file, which has to happen before getMesh opens
		// the same path further down.
		out->drop();
		cube->drop();
	}

	struct Case
	{
		std::string path;
		u32 triangles;
		f32 extent;
	};
	// A quad is 2 triangles, so 6 indices, and a cube has 6 sides of 2 triangles, so 36. The
	// extents are the sizes given to Quad and createCubeMesh above.
	const Case cases[] = { { xPath, 2, 2.f }, { b3dPath, 2, 2.f }, { irrPath, 12, 4.f } };
	for (const Case& c : cases)
	{
		log.lines.clear();
		IAnimatedMesh* mesh = smgr->getMesh(c.path.c_str());
		ASSERT_NE(nullptr, mesh) << c.path;
		// Summed over the buffers, so the check holds however a loader divides the mesh.
		u32 indices = 0;
		IMesh* frame = mesh->getMesh(0);
		for (u32 b = 0; b < frame->getMeshBufferCount(); ++b)
			indices += frame->getMeshBuffer(b)->getIndexCount();
		EXPECT_EQ(c.triangles * 3, indices) << c.path;
		EXPECT_NEAR(c.extent, frame->getBoundingBox().getExtent().X, 1e-5f) << c.path;
		EXPECT_EQ(1, log.Count("Loaded mesh")) << c.path;

		// The same pointer means the same object: the file was not parsed into a second mesh. The
		// log is not cleared in between, so a repeated load would raise the count below to 2.
		EXPECT_EQ(mesh, smgr->getMesh(c.path.c_str())) << c.path;
		EXPECT_EQ(1, log.Count("Loaded mesh")) << c.path << ": the second load must be a cache hit";
	}
}

namespace
{
std::string b3dInt(int32_t v)
{
	std::string s;
	b3d_detail::putInt(s, v);
	return s;
}

std::string b3dFloat(float v)
{
	std::string s;
	b3d_detail::putFloat(s, v);
	return s;
}

//! One brush: name, colour, shininess, blend, fx, then one id per texture the chunk announced.
std::string b3dBrush(const char* name, int textureIds)
{
	// Building the string from name leaves out its closing zero, which the format needs to find
	// where the name ends.
	std::string s(name);
	s.push_back('\0');
	// Red, green, blue and alpha, then shininess: an opaque red without shine.
	for (float f : { 1.f, 0.f, 0.f, 1.f, 0.f })
		s += b3dFloat(f);
	s += b3dInt(1) + b3dInt(0);
	// -1 says that the slot has no texture.
	for (int i = 0; i < textureIds; ++i)
		s += b3dInt(-1);
	return s;
}

// Wraps the given XML in a complete mesh of one buffer with an empty material, so that the part
// passed in is what a case gets wrong.
std::string irrMesh(const std::string& buffer)
{
	return "<?xml version=\"1.0\"?>\n<mesh xmlns=\"http://irrlicht.sourceforge.net/IRRMESH_09_2007\" version=\"1.0\">\n"
		"<buffer><material></material>" + buffer + "</buffer></mesh>\n";
}

// Three vertices of nine values each: position, normal, colour in hexadecimal, texture
// coordinates. Indices 0 to 2 are valid with them.
const char* const kIrrVertices =
	"<vertices type=\"standard\" vertexCount=\"3\">0 0 0 0 0 1 ffffffff 0 0 1 0 0 0 0 1 ffffffff 1 0 "
	"0 1 0 0 0 1 ffffffff 0 1</vertices>";
}

TEST_F(SceneFileTest, AB3DFileWithBrushesAnimationAndUnknownChunksStillLoads)
{
	// the check in front of the loader must not refuse what the loader reads correctly
	B3DOptions o;
	// The chunk starts with the number of textures per brush, here 1, so the brush has to carry
	// exactly one texture id. It is brush 0, which both the mesh and its triangles name below.
	o.brushes = b3dInt(1) + b3dBrush("red", 1);
	o.meshBrush = 0;
	o.trisBrush = 0;
	// An animation of 10 frames at 25 a second, one position key at frame 1, a bone holding vertex
	// 2 with full weight, and a chunk of an unknown kind, which has to be stepped over by its
	// length.
	o.nodeExtra = b3d_detail::chunk("ANIM", b3dInt(0) + b3dInt(10) + b3dFloat(25.f)) +
		b3d_detail::chunk("KEYS", b3dInt(1) + b3dInt(1) + b3dFloat(0) + b3dFloat(0) + b3dFloat(0)) +
		b3d_detail::chunk("BONE", b3dInt(2) + b3dFloat(1.f)) + b3d_detail::chunk("ZZZZ", "skipped");
	const std::string path = dir + "/brushed.b3d";
	ASSERT_TRUE(WriteFileBytes(path, WriteB3DMesh(FixtureMesh::Quad(1.f), o)));
	IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
	ASSERT_NE(nullptr, mesh);
	ASSERT_EQ(1u, mesh->getMeshBufferCount());
	EXPECT_EQ(6u, mesh->getMeshBuffer(0)->getIndexCount());
	EXPECT_EQ(0, log.Count("Malformed mesh file"));
}

TEST_F(SceneFileTest, XFilesWithNormalsTextureCoordinatesMaterialsAndWeightsLoad)
{
	// the check in front of the loader must not refuse what the loader reads correctly
	XOptions o;
	o.normals = true;
	o.texCoords = true;
	o.materials = 2;
	// The quad's two triangles get different materials, which forces the loader to split the mesh.
	o.faceMaterials = { 0, 1 };
	o.frame = "body";
	// Frame and bone share the name, so the skin weights refer to a frame that is in the file.
	o.bone = "body";
	const FixtureMesh quad = FixtureMesh::Quad(1.f);
	// The same mesh as text and as binary; both have to pass identical checks.
	const std::string files[] = { WriteXMesh(quad, o), WriteXMeshBinary(quad, o) };
	for (int i = 0; i < 2; ++i)
	{
		const std::string path = dir + (i ? "/full_binary.x" : "/full_text.x");
		ASSERT_TRUE(WriteFileBytes(path, files[i]));
		log.lines.clear();
		IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
		ASSERT_NE(nullptr, mesh) << path;
		EXPECT_EQ(0, log.Count("Malformed mesh file")) << path;
		EXPECT_EQ(EAMT_SKINNED, mesh->getMeshType()) << path;
		// one buffer per material, one triangle each
		ASSERT_EQ(2u, mesh->getMeshBufferCount()) << path;
		for (u32 b = 0; b < 2; ++b)
		{
			const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
			EXPECT_EQ(3u, buffer->getIndexCount()) << path;
			// Material 0 is red and material 1 has green at 128, so the colour also shows that the
			// buffers are in material order.
			EXPECT_EQ(video::SColor(255, 255, b ? 128 : 0, 0), buffer->getMaterial().DiffuseColor) << path;
			for (u32 v = 0; v < buffer->getVertexCount(); ++v)
			{
				// texture coordinates were written as the x and y of each corner
				EXPECT_EQ(buffer->getPosition(v).X, buffer->getTCoords(v).X) << path;
				EXPECT_EQ(buffer->getPosition(v).Y, buffer->getTCoords(v).Y) << path;
				EXPECT_EQ(core::vector3df(0, 0, 1), buffer->getNormal(v)) << path;
			}
		}
		ISkinnedMesh* skinned = static_cast<ISkinnedMesh*>(mesh);
		const s32 joint = skinned->getJointNumber("body");
		// Fatal, because a missing joint gives a negative number, which is used as an index below.
		ASSERT_GE(joint, 0) << path;
		// the shared diagonal corners are copied into the second buffer, their weights stay
		EXPECT_EQ(4u, skinned->getAllJoints()[joint]->Weights.size()) << path;
	}
}

TEST_F(SceneFileTest, XFilesCutShortAnywhereNeverHangOrCrash)
{
	XOptions o;
	o.normals = true;
	o.texCoords = true;
	o.materials = 2;
	o.faceMaterials = { 1, 0 };
	o.frame = "body";
	o.bone = "body";
	const FixtureMesh quad = FixtureMesh::Quad(1.f);
	const std::string files[] = { WriteXMesh(quad, o), WriteXMeshBinary(quad, o) };
	int refused = 0, loaded = 0;
	for (const std::string& whole : files)
		for (size_t n = 0; n < whole.size(); ++n)
		{
			// A name of its own for each cut. Meshes are cached by name, so a repeated one could
			// return the mesh of an earlier cut without reading anything.
			const std::string name = "cut" + std::to_string(n) + (whole == files[0] ? "t.x" : "b.x");
			// The first n bytes, from none up to one short of the whole file. No copy is made
			// here; the length alone does the cutting.
			io::IReadFile* file = fs->createMemoryReadFile(const_cast<char*>(whole.data()), (s32)n, name.c_str());
			log.lines.clear();
			IAnimatedMesh* mesh = smgr->getMesh(file);
			file->drop();
			if (!mesh)
			{
				++refused;
				EXPECT_EQ(1, log.Count("Could not load mesh, file format seems to be unsupported")) << name;
				continue;
			}
			++loaded;
			// what is there is whole: every index names a vertex of its buffer
			for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
			{
				const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
				for (u32 i = 0; i < buffer->getIndexCount(); ++i)
					EXPECT_LT(buffer->getIndices()[i], buffer->getVertexCount()) << name;
			}
		}
	// most cuts end inside a value and are refused; cuts between objects load what is whole
	EXPECT_GT(refused, 0);
	// Both outcomes have to occur, or the checks in one of the branches above would not have run
	// at all.
	EXPECT_GT(loaded, 0);
}

TEST_F(SceneFileTest, MalformedMeshesGiveNullAndALogLine)
{
	using b3d_detail::chunk;
	const FixtureMesh quad = FixtureMesh::Quad(1.f);
	const std::string b3d = WriteB3DMesh(quad);
	std::string hugeChunk = b3d;
	// Bytes 4 to 7 hold the length of the outermost chunk, after its 4-byte tag. It now claims
	// about 2 GB in a tiny file.
	hugeChunk.replace(4, 4, b3dInt(0x7fffffff));
	B3DOptions meshBrush, trisBrush, bone, texSets, brushTextures;
	// The quad is written without brushes here, so 3 is out of range and so is the 0 in trisBrush,
	// which is valid in the test with a brush.
	meshBrush.meshBrush = 3;
	trisBrush.trisBrush = 0;
	// The quad has vertices 0 to 3.
	bone.nodeExtra = chunk("BONE", b3dInt(99) + b3dFloat(1.f));
	texSets.texCoordSets = -1;
	texSets.texCoordSetSize = 3;
	// Announces 2147483647 textures per brush while the brush carries none.
	brushTextures.brushes = b3dInt(0x7fffffff) + b3dBrush("many", 0);
	FixtureMesh badIndex = quad;
	badIndex.indices[4] = 7;
	std::string deep = "";
	// Wraps the result of the previous round in another node, giving 300 levels from the inside
	// out.
	for (int i = 0; i < 300; ++i)
		deep = b3d_detail::node("n", deep);
	// an unknown chunk of negative length would send the loader back to its own header
	const std::string negative = b3d_detail::file(std::string("ZZZZ", 4) + b3dInt(-8));
	const std::string unterminated = b3d_detail::file(chunk("NODE", "abc"));

	const std::string xQuad = WriteXMesh(quad);
	XOptions xNegative, hugeFaces, hugePolygon, twoCorners, texCoords, material, weight, unusedWeight, deepFrames,
		normalIndex, faceNormals;
	xNegative.vertexCount = -4;
	// Larger than a signed 32-bit number can hold but not than an unsigned one: read as signed it
	// would turn into -294967296, so the check has to see the count before it wraps.
	hugeFaces.faceCount = 4000000000LL;
	hugePolygon.firstFaceCorners = 3000000000LL;
	twoCorners.firstFaceCorners = 2;
	texCoords.texCoords = true;
	// Nine coordinates for four vertices.
	texCoords.texCoordCount = 9;
	material.materials = 1;
	// The second face asks for material 3 of a list of one.
	material.faceMaterials = { 0, 3 };
	weight.bone = "fixture";
	weight.weightVertices = { 0, 9 };
	unusedWeight.bone = "fixture";
	// Used with strayVertex below, where vertex 4 exists but belongs to no face. That is a
	// different fault from the index 9 above, and has its own message.
	unusedWeight.weightVertices = { 4 };
	deepFrames.frameDepth = 300;
	normalIndex.normals = true;
	normalIndex.firstNormalIndex = 12;
	faceNormals.normals = true;
	// One more face normal than the quad has triangles.
	faceNormals.faceNormalCount = 3;
	XOptions hugeVertices;
	hugeVertices.vertexCount = 0x7fffffff;
	FixtureMesh strayVertex = quad;
	strayVertex.vertices.push_back({ 5, 5, 5 }); // no face names it
	XOptions uv;
	uv.texCoords = true;
	const std::string xBinaryUV = WriteXMeshBinary(quad, uv);
	// two frames a level, each hung below both frames of the level above: the ways down
	// double with every level
	std::string lattice;
	// Built from level 40 outwards: a holds everything deeper, b links to the two frames of the
	// next level by name. Forty doublings give 2^40, about a million million ways down, from a
	// small text; walking them all would look like a hang. The nesting stays shallow enough that
	// the link count is what gets refused.
	for (int i = 40; i > 0; --i)
		lattice = "Frame a" + std::to_string(i) + " {\n" + lattice + "}\nFrame b" + std::to_string(i) + " {\n Frame a" +
			std::to_string(i + 1) + " {\n }\n Frame b" + std::to_string(i + 1) + " {\n }\n}\n";
	lattice = "xof 0303txt 0032\nFrame root {\n" + lattice + "}\n";
	// The inner a names the outer one again, so following the links would go round without end.
	const std::string selfFrame = "xof 0303txt 0032\nFrame a {\n Frame b {\n  Frame a {\n  }\n }\n}\n";

	struct Case
	{
		const char* name;
		std::string bytes;
		const char* why; // the check in front of the loader names it; empty: the loader refuses
	};
	// Each case breaks one thing, so the expected reason is specific. The garbage .b3d reads as a
	// length of 0x5a5a5a5a, over 1.5 thousand million for a file of 200 bytes. Several .x faults
	// come as text and as binary, since the counts are read differently in each form.
	const Case cases[] = {
		{ "empty.b3d", "", "a read runs past the end of the file" },
		{ "cut.b3d", b3d.substr(0, 30), "a chunk runs past the end of the file" },
		{ "hugechunk.b3d", hugeChunk, "a chunk runs past the end of the file" },
		{ "garbage.b3d", std::string(200, '\x5a'), "a chunk runs past the end of the file" },
		{ "negative.b3d", negative, "a chunk has a negative length" },
		{ "unterminated.b3d", unterminated, "a name has no terminating zero" },
		{ "meshbrush.b3d", WriteB3DMesh(quad, meshBrush), "a mesh names a brush that does not exist" },
		{ "trisbrush.b3d", WriteB3DMesh(quad, trisBrush), "a triangle set names a brush that does not exist" },
		{ "badindex.b3d", WriteB3DMesh(badIndex), "a triangle names a vertex that does not exist" },
		{ "bone.b3d", WriteB3DMesh(quad, bone), "a bone weight names a vertex that does not exist" },
		{ "texsets.b3d", WriteB3DMesh(quad, texSets), "unsupported texture coordinate layout" },
		{ "brushtextures.b3d", WriteB3DMesh(quad, brushTextures), "a brush lists more textures than the file holds" },
		{ "deep.b3d", b3d_detail::file(deep), "nodes nest too deeply" },
		{ "empty.x", "", "" },
		{ "garbage.x", "this is not a mesh", "" },
		{ "negativecount.x", WriteXMesh(quad, xNegative), "a count is negative" },
		{ "negativecountbin.x", WriteXMeshBinary(quad, xNegative), "a count is negative" },
		{ "hugefaces.x", WriteXMesh(quad, hugeFaces), "a count is larger than the file can hold" },
		{ "hugeverticesbin.x", WriteXMeshBinary(quad, hugeVertices), "a count is larger than the file can hold" },
		{ "hugepolygon.x", WriteXMesh(quad, hugePolygon), "a count is larger than the file can hold" },
		{ "hugepolygonbin.x", WriteXMeshBinary(quad, hugePolygon), "a count is larger than the file can hold" },
		{ "twocorners.x", WriteXMesh(quad, twoCorners), "a face has fewer than three corners" },
		{ "texcoords.x", WriteXMesh(quad, texCoords), "more texture coordinates than vertices" },
		{ "texcoordsbin.x", WriteXMeshBinary(quad, texCoords), "more texture coordinates than vertices" },
		{ "material.x", WriteXMesh(quad, material), "a face names a material that does not exist" },
		{ "materialbin.x", WriteXMeshBinary(quad, material), "a face names a material that does not exist" },
		{ "badindex.x", WriteXMesh(badIndex), "a face names a vertex that does not exist" },
		{ "badindexbin.x", WriteXMeshBinary(badIndex), "a face names a vertex that does not exist" },
		{ "normalindex.x", WriteXMesh(quad, normalIndex), "a face normal names a normal that does not exist" },
		{ "facenormals.x", WriteXMesh(quad, faceNormals), "more face normals than faces" },
		{ "weight.x", WriteXMesh(quad, weight), "a skin weight names a vertex that does not exist" },
		{ "weightbin.x", WriteXMeshBinary(quad, weight), "a skin weight names a vertex that does not exist" },
		{ "unusedweight.x", WriteXMesh(strayVertex, unusedWeight), "a skin weight names a vertex no face uses" },
		{ "deepframes.x", WriteXMesh(quad, deepFrames), "frames nest too deeply" },
		{ "deepframesbin.x", WriteXMeshBinary(quad, deepFrames), "frames nest too deeply" },
		{ "selfframe.x", selfFrame, "a frame is its own ancestor" },
		{ "lattice.x", lattice, "frames are linked too often" },
		{ "longtoken.x", "xof 0303txt 0032\n" + std::string(100000, 'a'), "a token is too long for the loader" },
		// cut inside the last number; the counts before it still fit
		{ "cutnumber.x", xQuad.substr(0, xQuad.find("1.000000") + 3), "a read runs past the end of the file" },
		{ "cutbin.x", xBinaryUV.substr(0, xBinaryUV.size() - 6), "a read runs past the end of the file" },
		{ "cutcount.x", xQuad.substr(0, xQuad.find("0.000000")), "a count is larger than the file can hold" },
		{ "cutheader.x", "xof 0303txt 00", "the header is cut short" },
		{ "compressed.x", "xof 0303tzip0032" + std::string(40, '\x07'), "" },
		{ "empty.irrmesh", "", "" },
		{ "garbage.irrmesh", "<mesh><buffer><vertices type=\"standard\" vertexCount=\"100000\">1 2 3", "a vertex count the file cannot hold" },
		{ "hugecount.irrmesh", irrMesh("<vertices type=\"standard\" vertexCount=\"2000000000\">1 2 3</vertices>"), "a vertex count the file cannot hold" },
		{ "negativecount.irrmesh", irrMesh(std::string(kIrrVertices) + "<indices indexCount=\"-5\">0 1 2</indices>"), "an index count the file cannot hold" },
		{ "unknowntype.irrmesh", irrMesh("<vertices type=\"odd\" vertexCount=\"1\">1 2 3</vertices>"), "vertices of an unknown type" },
		{ "indicesfirst.irrmesh", irrMesh("<indices indexCount=\"3\">0 1 2</indices>"), "indices before any vertices" },
		{ "badindex.irrmesh", irrMesh(std::string(kIrrVertices) + "<indices indexCount=\"3\">0 1 999</indices>"), "an index names a vertex that does not exist" },
	};
	for (const Case& c : cases)
	{
		const std::string path = dir + "/" + c.name;
		ASSERT_TRUE(WriteFileBytes(path, c.bytes));
		log.lines.clear();
		EXPECT_EQ(nullptr, smgr->getMesh(path.c_str())) << c.name;
		// The general line comes once for each refused file, whether the check or the loader
		// itself refused it.
		EXPECT_EQ(1, log.Count("Could not load mesh, file format seems to be unsupported")) << c.name;
		// An empty reason skips this check. The full text, with path and reason, is compared, so a
		// file refused for the wrong cause fails here.
		if (*c.why)
			EXPECT_EQ(1, log.Count(std::string("Malformed mesh file: ") + path + ": " + c.why))
				<< c.name << ": " << (log.lines.empty() ? std::string() : log.lines[0]);
	}

	// ".x" files cut short or ending in tokens the loader does not know: no crash, and nothing
	// is made up from the missing part (a cut inside a value is refused, as in the table).
	const Case partial[] = {
		{ "cut.x", xQuad.substr(0, 60), "" },
		{ "binary.x", std::string("xof 0303bin 0032") + std::string(64, '\x01'), "" },
	};
	for (const Case& c : partial)
	{
		const std::string path = dir + "/" + c.name;
		ASSERT_TRUE(WriteFileBytes(path, c.bytes));
		IAnimatedMesh* m = smgr->getMesh(path.c_str());
		// The loader may return null or a mesh here, and both are accepted. The test for m in the
		// condition skips the loop for null; a mesh must not contain a single index.
		for (u32 b = 0; m && b < m->getMeshBufferCount(); ++b)
			EXPECT_EQ(0u, m->getMeshBuffer(b)->getIndexCount()) << c.name;
	}
}
