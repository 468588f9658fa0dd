// The XML path of the game under seeded damage: the demo data's XML files (scenes, mesh
// and level files, all made by our writers) and a scene saved by the engine's writer,
// cut, flipped, spliced and re-encoded, go through the device's reader. Each text is
// refused or read to its end within its bytes. The engine's reader template is also
// built here, in this file, so that under AddressSanitizer any read past its text is
// caught in it; it runs on every text the device accepts and must read the same nodes.
#include "CXMLReaderImpl.h"
#include "CXMLTextGuard.h"
#include "DemoData.h"
#include "NullDevice.h"
#include "XmlTextForms.h"
#include "irrlicht.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace irr;

namespace
{
	//! The base of this file's own instance of the engine's reader.
	struct ProbeBase
	{
		virtual ~ProbeBase() {}
	};

	class BytesCallBack : public io::IFileReadCallBack
	{
	public:
		explicit BytesCallBack(const std::string& bytes) : mBytes(bytes) {}
		int read(void* buffer, int size) override
		{
			const int n = std::min(size, (int)mBytes.size());
			std::memcpy(buffer, mBytes.data(), n);
			return n;
		}
		long getSize() const override { return (long)mBytes.size(); }

	private:
		const std::string& mBytes;
	};

	template <class C>
	std::string Narrow(const C* text)
	{
		std::string out;
		for (; text && *text; ++text)
			out += (char)(*text & 0x7F);
		return out;
	}

	//! Every node a reader gives, with its attributes.
	template <class Reader>
	std::string Nodes(Reader& reader)
	{
		std::string out;
		while (reader.read())
		{
			out += std::to_string((int)reader.getNodeType()) + Narrow(reader.getNodeName());
			for (int i = 0; i < (int)reader.getAttributeCount(); ++i)
				out += " " + Narrow(reader.getAttributeName(i)) + "=" + Narrow(reader.getAttributeValue(i));
			out += ";";
		}
		return out;
	}

	template <class C>
	std::string ProbeNodes(const std::string& bytes)
	{
		io::CXMLReaderImpl<C, ProbeBase> reader(new BytesCallBack(bytes), true);
		return Nodes(reader);
	}

	std::string ReadBytes(const fs::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	std::string Mutate(const std::vector<std::string>& seeds, std::mt19937& rng)
	{
		static const char kSpecial[] = { '<', '>', '/', '=', '"', '\'', ' ', '\n', '!', '?', '[', ']', '-', '&', 0, '\xFF' };
		std::string b = seeds[rng() % seeds.size()];
		for (int step = 0, steps = 1 + rng() % 3; step < steps; ++step)
		{
			auto at = [&](size_t extra) { return (size_t)(rng() % (b.size() + extra)); };
			switch (rng() % 8)
			{
			case 0:
			case 1:
				b.resize(at(1));
				break;
			case 2:
				if (!b.empty())
					b[at(0)] ^= (char)(1u << (rng() % 8));
				break;
			case 3:
				if (!b.empty())
					b[at(0)] = kSpecial[rng() % sizeof kSpecial];
				break;
			case 4:
				b.insert(at(1), 1, kSpecial[rng() % sizeof kSpecial]);
				break;
			case 5:
				if (!b.empty())
				{
					const size_t from = at(0);
					b.erase(from, 1 + rng() % 64);
				}
				break;
			case 6:
			{
				const std::string& other = seeds[rng() % seeds.size()];
				b = b.substr(0, at(1)) + other.substr(rng() % (other.size() + 1));
				break;
			}
			default:
			{
				const int width = rng() % 2 ? 2 : 4;
				b = XmlTextForm(b.substr(0, 4096), width, rng() % 2);
				break;
			}
			}
		}
		return b;
	}

	class XMLReaderFuzz : public testing::Test
	{
	protected:
		static void SetUpTestSuite() { sDemo = new fs::path(demodata::Write("xmlfuzz_demo")); }
		static void TearDownTestSuite()
		{
			delete sDemo;
			sDemo = nullptr;
		}

		void SetUp() override { ASSERT_TRUE(mDevice); }

		//! The engine's refusals logged since the device started.
		int mTexts = 0;

		int Refusals() const
		{
			int n = 0;
			for (const EngineLog::Line& l : mNull.log.lines)
				n += l.text.rfind("Refused XML file, ", 0) == 0 ? 1 : 0;
			return n;
		}

		//! The demo data's XML files.
		static std::vector<fs::path> XmlFiles()
		{
			std::vector<fs::path> files;
			for (const fs::directory_entry& e : fs::recursive_directory_iterator(*sDemo / "data"))
			{
				const std::string ext = e.path().extension().string();
				if (e.is_regular_file() && (ext == ".irr" || ext == ".xml" || ext == ".irrmesh"))
					files.push_back(e.path());
			}
			std::sort(files.begin(), files.end());
			return files;
		}

		//! The device's wide reader over these bytes ("refused" when it gives none).
		std::string DeviceNodes(std::string bytes, bool wide)
		{
			io::IFileSystem* fsys = mDevice->getFileSystem();
			bytes.push_back(0);  // the memory file needs a buffer even for no bytes
			// A name of its own for each text: a file's refusal is told once.
			const std::string name = "fuzz" + std::to_string(mTexts++) + ".xml";
			io::IReadFile* file = fsys->createMemoryReadFile(&bytes[0], (s32)bytes.size() - 1, name.c_str());
			std::string out = "refused";
			if (wide)
			{
				if (io::IXMLReader* reader = fsys->createXMLReader(file))
				{
					out = Nodes(*reader);
					reader->drop();
				}
			}
			else if (io::IXMLReaderUTF8* reader = fsys->createXMLReaderUTF8(file))
			{
				out = Nodes(*reader);
				reader->drop();
			}
			file->drop();
			return out;
		}

		static fs::path* sDemo;
		NullDevice mNull;
		IrrlichtDevice* mDevice = mNull.device;
	};

	fs::path* XMLReaderFuzz::sDemo = nullptr;

	TEST_F(XMLReaderFuzz, EveryXMLFileOfTheDemoDataIsAcceptedAndReadsAsTheReaderReadsIt)
	{
		const std::vector<fs::path> files = XmlFiles();
		ASSERT_GE(files.size(), 20u);
		for (const fs::path& f : files)
		{
			const std::string bytes = ReadBytes(f);
			EXPECT_EQ(nullptr, io::findXMLTextFault(bytes.data(), (u32)bytes.size(), true)) << f;
			const std::string nodes = DeviceNodes(bytes, true);
			EXPECT_NE(nodes, "refused") << f;
			EXPECT_NE(nodes, "") << f;
			EXPECT_EQ(nodes, ProbeNodes<wchar_t>(bytes)) << f;
		}
		EXPECT_EQ(Refusals(), 0);
	}

	TEST_F(XMLReaderFuzz, DamagedTextsAreRefusedOrReadWithinTheirEnd)
	{
		// Large files are taken up to a tag's end near their start: the damage is near
		// the start or the end of a text, and a short one keeps the runs many.
		std::vector<std::string> seeds;
		for (const fs::path& f : XmlFiles())
		{
			std::string bytes = ReadBytes(f);
			if (bytes.size() > 8192)
				bytes.resize(bytes.rfind('>', 8192) + 1);
			seeds.push_back(bytes);
		}
		// A scene as the engine's writer saves it: wide characters after a byte order mark.
		{
			scene::ISceneManager* smgr = mDevice->getSceneManager();
			scene::ISceneNode* cube = smgr->addCubeSceneNode(4.f, nullptr, 7);
			cube->setName("crate");
			smgr->addEmptySceneNode(cube, 8)->setName("inside");
			const fs::path saved = fs::path(CORTEX_TEST_TMP) / "xmlfuzz_saved.irr";
			ASSERT_TRUE(smgr->saveScene(saved.c_str()));
			seeds.push_back(ReadBytes(saved));
		}

		const int kInputs = 12000;
		std::mt19937 rng(20250611);
		int refusedWide = 0, refusedNarrow = 0;
		for (int i = 0; i < kInputs; ++i)
		{
			const std::string bytes = Mutate(seeds, rng);
			for (bool wide : { true, false })
			{
				// The instrumented reader first: a text the check lets through that it
				// reads past is reported right there.
				const bool refused = io::findXMLTextFault(bytes.data(), (u32)bytes.size(), wide) != nullptr;
				const std::string probed = refused ? "refused" : wide ? ProbeNodes<wchar_t>(bytes) : ProbeNodes<char>(bytes);
				ASSERT_EQ(probed, DeviceNodes(bytes, wide)) << "input " << i;
				if (refused)
					(wide ? refusedWide : refusedNarrow)++;
			}
		}
		// Both kinds are met in numbers, or the damage misses what it is for.
		EXPECT_GT(refusedWide, kInputs / 10);
		EXPECT_LT(refusedWide, kInputs * 9 / 10);
		EXPECT_EQ(Refusals(), refusedWide + refusedNarrow);
		std::printf("%d damaged texts: %d refused by the wide reader, %d by the narrow one\n", kInputs, refusedWide,
				refusedNarrow);
	}
}
