// XML texts the engine's reader would read past the end of are refused before it sees
// them, with a log line naming the file; every other text reads as it did, in each of
// the byte orders and widths the reader takes.
#include <gtest/gtest.h>

#include "CXMLTextGuard.h"
#include "NullDevice.h"
#include "UnreadableFile.h"
#include "XmlTextForms.h"
#include "irrlicht.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace irr;

namespace
{

enum Form
{
	ASCII,
	UTF8,
	UTF16_LE,
	UTF16_BE,
	UTF32_LE,
	UTF32_BE
};

//! The ASCII text in that form.
std::string Encode(const std::string& text, Form form)
{
	// ASCII text goes through byte for byte, while UTF8 takes the XmlTextForm path at width 1, so
	// the two stay separate cases although both use one byte per character here.
	if (form == ASCII)
		return text;
	// Bytes per character: 1 for UTF8, 2 for either UTF16 order and 4 for what remains, the two
	// UTF32 orders. UTF16_BE, for example, calls XmlTextForm with width 2 and the big-endian flag
	// set.
	const int width = form == UTF8 ? 1 : form == UTF16_LE || form == UTF16_BE ? 2 : 4;
	return XmlTextForm(text, width, form == UTF16_BE || form == UTF32_BE);
}

class XMLTextGuard : public testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp keeps the test body from running, so the tests use device and
		// fs without checking them again.
		ASSERT_TRUE(device);
		// The running test's name is part of the path, so tests that write files of the same name,
		// such as cut.irr or small.bin, don't meet in one directory.
		dir = std::string(CORTEX_TEST_TMP) + "/xmlguard_" + testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::create_directories(dir);
	}

	// Joins the whole log, one message a line, to be streamed into a failing expectation so that
	// it shows what was logged instead.
	std::string Lines() const
	{
		std::string out;
		for (const EngineLog::Line& l : null.log.lines)
			out += l.text + "\n";
		return out;
	}

	//! Log lines of error level that read exactly so.
	int Logged(const std::string& text) const { return null.log.Count(irr::ELL_ERROR, text); }

	//! The nodes the device's reader gives for these bytes ("refused" when it gives none).
	std::string Nodes(const std::string& bytes, bool wide, const char* name = "text.xml")
	{
		// The memory file works on a buffer it is handed, so the copy has to outlive it; it lasts
		// to the end of the method, after file->drop().
		std::string copy = bytes;
		// An empty text has no first character to point at, so a literal's address stands in and
		// the file gets a valid pointer with length 0.
		io::IReadFile* file = fs->createMemoryReadFile(copy.empty() ? (void*)"" : &copy[0], (s32)copy.size(), name);
		std::string out;
		if (wide)
		{
			io::IXMLReader* reader = fs->createXMLReader(file);
			if (!reader)
				out = "refused";
			// The null test keeps a refused text out of the loop, leaving "refused" as the whole
			// result.
			while (reader && reader->read())
				out += Node(reader->getNodeType(), core::stringc(reader->getNodeName()).c_str(), reader->getAttributeCount());
			if (reader)
				reader->drop();
		}
		else
		{
			io::IXMLReaderUTF8* reader = fs->createXMLReaderUTF8(file);
			if (!reader)
				out = "refused";
			while (reader && reader->read())
				out += Node(reader->getNodeType(), reader->getNodeName(), reader->getAttributeCount());
			if (reader)
				reader->drop();
		}
		// The create call's reference belongs to this method and is released on both paths,
		// whether or not a reader came of it.
		file->drop();
		return out;
	}

	// Gives each kind of node its own brackets, so one string compares kind, name and order at
	// once. Elements also carry their attribute count: <a b="1" c='2'> becomes "<a:2>". Other
	// kinds, such as the XML declaration, become "?".
	static std::string Node(io::EXML_NODE type, const char* name, unsigned attributes)
	{
		switch (type)
		{
		case io::EXN_ELEMENT:
			return "<" + std::string(name) + ":" + std::to_string(attributes) + ">";
		case io::EXN_ELEMENT_END:
			return "</" + std::string(name) + ">";
		case io::EXN_TEXT:
			return "[" + std::string(name) + "]";
		case io::EXN_COMMENT:
			return "{" + std::string(name) + "}";
		case io::EXN_CDATA:
			return "(" + std::string(name) + ")";
		default:
			return "?";
		}
	}

	// Members are initialised in the order they are declared: null has to come before device, and
	// device before fs, because each initialiser reads the one above it.
	NullDevice null;
	IrrlichtDevice* device = null.device;
	io::IFileSystem* fs = device ? device->getFileSystem() : nullptr;
	std::string dir;
};

} // namespace

TEST_F(XMLTextGuard, ASceneCutInsideATagIsRefusedByNameAndLoadsNothing)
{
	const std::string path = dir + "/cut.irr";
	const std::string text = "<?xml version=\"1.0\"?>\n<irr_scene>\n<node type=\"mesh\">\n<materials>\n<texture nam";
	// Pins where the cut falls: the five pieces are 22, 12, 19, 12 and 12 characters long, the
	// last being "<texture nam" without its closing bracket.
	ASSERT_EQ(77u, text.size());
	{
		std::ofstream out(path, std::ios::binary);
		out << text;
	}
	scene::ISceneManager* smgr = device->getSceneManager();
	EXPECT_FALSE(smgr->loadScene(path.c_str()));
	EXPECT_EQ(1, Logged("Refused XML file, the text ends inside a tag: " + path)) << Lines();
	EXPECT_TRUE(smgr->getRootSceneNode()->getChildren().empty());
}

TEST_F(XMLTextGuard, TextsTheReaderWouldRunPastAreRefusedWithTheirFault)
{
	const char* const tag = "the text ends inside a tag";
	// The bytes are std::string because the wide forms hold zero bytes, which would end a C
	// string; the three stray bytes are given an explicit length for the same reason. After a
	// UTF32 text they leave a character one byte short of four. "<a b>" does have its bracket, yet
	// counts as ending inside a tag because b has no value.
	const struct
	{
		std::string bytes;
		const char* fault;
	} cases[] = {
		{ "<irr_scene><texture nam", tag },
		{ "<a b>", tag },
		{ "<a b=\"1\"/><c d>", tag },
		{ "<a", tag },
		{ "<a/>\n<", tag },
		{ "<a></a", tag },
		{ "<?xml version", tag },
		{ Encode("<a b", UTF16_LE), tag },
		{ Encode("<a b", UTF32_LE), tag },
		{ "<!-- <a> ", "the text ends inside a comment" },
		{ "<!>", "a comment closes before it opens" },
		{ "<![xxxx]]>", "a CDATA section closes before it opens" },
		{ Encode("<a/>", UTF32_BE) + std::string("\0\0\x01", 3), "the text is cut inside a character" },
		{ "\xFF\xFE", "the text is cut inside a character" },
	};
	int i = 0;
	for (const auto& c : cases)
	{
		const char* fault = io::findXMLTextFault(c.bytes.data(), (u32)c.bytes.size(), true);
		EXPECT_STREQ(c.fault, fault) << "case " << i;
		// Clearing the log makes the count of one below belong to this case alone.
		null.log.lines.clear();
		// A file's fault is told once: each case is a file of its own.
		const std::string name = "cut" + std::to_string(i) + ".xml";
		EXPECT_EQ("refused", Nodes(c.bytes, true, name.c_str())) << "case " << i;
		EXPECT_EQ(1, Logged(std::string("Refused XML file, ") + c.fault + ": " + name)) << "case " << i;
		++i;
	}
}

TEST_F(XMLTextGuard, WholeTextsReadAsBeforeInEveryForm)
{
	const struct
	{
		std::string text;
		std::string nodes;
	} cases[] = {
		{ "<?xml version=\"1.0\"?>\n<a b=\"1\" c='2'>x<d/></a>\n", "?<a:2>[x]<d:0></a>" },
		{ "<a><!-- note --><![CDATA[raw]]></a>", "<a:0>{ note }(raw)</a>" },
		// the reader stops inside the tag before it takes the name: a nameless element
		{ "<a b=\"cut", "<:0>" },
		{ "just text", "" },
		{ "", "" },
		{ "<a/>", "<a:0>" },
	};
	int i = 0;
	for (const auto& c : cases)
	{
		for (Form form : { ASCII, UTF8, UTF16_LE, UTF16_BE, UTF32_LE, UTF32_BE })
		{
			// An empty text stays at zero bytes in every form. Encode is skipped so that nothing
			// it may put before a text is left standing alone, as a bare "\xFF\xFE" is refused in
			// the test above.
			const std::string bytes = c.text.empty() ? std::string() : Encode(c.text, form);
			// A null result means no fault was found; both values of the last argument must agree
			// on that.
			EXPECT_EQ(nullptr, io::findXMLTextFault(bytes.data(), (u32)bytes.size(), true)) << "case " << i << " form " << form;
			EXPECT_EQ(nullptr, io::findXMLTextFault(bytes.data(), (u32)bytes.size(), false)) << "case " << i << " form " << form;
			EXPECT_EQ(c.nodes, Nodes(bytes, true)) << "case " << i << " form " << form;
			EXPECT_EQ(c.nodes, Nodes(bytes, false)) << "case " << i << " form " << form;
		}
		++i;
	}
	// Checked once after all cases and forms, so a single message from any of them fails the test.
	EXPECT_TRUE(null.log.lines.empty()) << Lines();
}

TEST_F(XMLTextGuard, ReadersByPathCheckTheFileAndTheEnginesMeshLoaderIsRefusedToo)
{
	const std::string good = dir + "/good.xml", cut = dir + "/cut.irrmesh";
	{
		// Each stream is a temporary that closes at the end of its statement, so the bytes are on
		// disk before a reader opens the file.
		std::ofstream(good, std::ios::binary) << "<a b=\"1\"/>";
		std::ofstream(cut, std::ios::binary) << "<?xml version=\"1.0\"?>\n<mesh xmlns=\"x\" version=\"1.0\">\n<buffer><material";
	}
	io::IXMLReader* reader = fs->createXMLReader(good.c_str());
	ASSERT_NE(nullptr, reader);
	// The reader starts before the first node, so it has to be advanced to the element before its
	// attribute can be asked for.
	ASSERT_TRUE(reader->read());
	EXPECT_EQ(1, reader->getAttributeValueAsInt(L"b"));
	reader->drop();
	io::IXMLReaderUTF8* narrow = fs->createXMLReaderUTF8(good.c_str());
	ASSERT_NE(nullptr, narrow);
	narrow->drop();

	EXPECT_EQ(nullptr, fs->createXMLReader(cut.c_str()));
	EXPECT_EQ(nullptr, fs->createXMLReaderUTF8(cut.c_str()));
	EXPECT_EQ(nullptr, device->getSceneManager()->getMesh(cut.c_str()));
	// However often it is asked for, the file's fault is told once.
	EXPECT_EQ(1, Logged("Refused XML file, the text ends inside a tag: " + cut)) << Lines();
}

TEST_F(XMLTextGuard, FilesThatAreNotRegularOrTooLargeAreRefusedByNameWhereverTheyAreOpened)
{
	// The folder bears a scene's name, so it can be handed to the scene loader like a file. The
	// huge file is set to 268435457 bytes, one more than 256 MiB.
	const std::string folder = dir + "/scene.irr", huge = dir + "/huge.bin", small = dir + "/small.bin";
	std::filesystem::create_directories(folder);
	{
		std::ofstream(small, std::ios::binary) << "1234";
		std::ofstream(huge, std::ios::binary) << "x";
	}
	// Sparse: no disk space is taken.
	std::filesystem::resize_file(huge, (256u << 20) + 1);

	io::IReadFile* file = fs->createAndOpenFile(small.c_str());
	ASSERT_NE(nullptr, file);
	EXPECT_EQ(4, file->getSize());
	file->drop();
	// An ordinary file of four bytes opens without any error, so the errors counted below come
	// from the refusals.
	EXPECT_EQ(0, null.log.CountLevel(irr::ELL_ERROR)) << Lines();

	EXPECT_EQ(nullptr, fs->createAndOpenFile(folder.c_str()));
	EXPECT_EQ(nullptr, fs->createAndOpenFile(huge.c_str()));
	// The readers that open files by their name meet the same refusal, told once a file.
	EXPECT_FALSE(device->getSceneManager()->loadScene(folder.c_str()));
	EXPECT_EQ(nullptr, fs->createXMLReaderUTF8(folder.c_str()));
	EXPECT_EQ(nullptr, device->getSceneManager()->getMesh(huge.c_str()));
	// The folder was asked for three times and the huge file twice, yet each has one line in the
	// log.
	EXPECT_EQ(1, Logged("Refused file, not a regular file: " + folder)) << Lines();
	EXPECT_EQ(1, Logged("Refused file, its size is beyond what a data file can be: " + huge)) << Lines();
}

TEST_F(XMLTextGuard, AFifoInAFilesPlaceIsRefusedByNameWithoutBeingOpened)
{
	// Opened, a FIFO would hold its reader until something writes to it; the watcher lets
	// such a reader go, so that the test fails instead of hanging.
	for (const char* name : {"scene.irr", "mesh.x", "picture.png", "table.bin"})
	{
		SCOPED_TRACE(name);
		const std::string path = dir + "/" + name;
		// Made anew in each round and destroyed at its end, so every name gets its own watcher and
		// its own count of openings.
		unreadable::WatchedFifo fifo(path);
		ASSERT_TRUE(fifo.Made());
		EXPECT_EQ(nullptr, fs->createAndOpenFile(path.c_str()));
		EXPECT_EQ(nullptr, fs->createXMLReader(path.c_str()));
		EXPECT_FALSE(device->getSceneManager()->loadScene(path.c_str()));
		EXPECT_EQ(nullptr, device->getSceneManager()->getMesh(path.c_str()));
		EXPECT_EQ(nullptr, device->getVideoDriver()->getTexture(path.c_str()));
		EXPECT_FALSE(fs->addFileArchive(path.c_str()));
		// Read after all six ways in have been tried, so an opening by any one of them shows here.
		EXPECT_EQ(0, fifo.Opened());
		// The log isn't cleared between rounds; the count is still one because each round's
		// message ends in a different path.
		EXPECT_EQ(1, Logged("Refused file, not a regular file: " + path)) << Lines();
	}
}
