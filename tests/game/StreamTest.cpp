// Packages and byte streams over files of the engine's file system.
#include "Common/BinaryPackageManager.h"
#include "Common/BinaryPackageStream.h"
#include "Common/FileStream.h"
#include "Root.h"
#include "MiniGame/TuningFileWriter.h"
#include "Utility/MyStream.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	typedef std::vector<unsigned char> Bytes;

	//! A null-driver device with Root and a fresh folder mounted in its file system.
	class StreamTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			// Suite and test name together give each test its own folder, so files of the same
			// name do not meet.
			mDir = std::filesystem::path(CORTEX_TEST_TMP) / (std::string("stream_") + info->test_suite_name() + "_" + info->name());
			std::filesystem::remove_all(mDir);
			std::filesystem::create_directories(mDir);
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, mDevice);
			mRoot = new Root(mDevice);
		}

		void TearDown() override
		{
			// Root was built on the device and goes first. The drop then gives back the reference
			// that createDeviceEx returned.
			delete mRoot;
			mDevice->drop();
		}

		//! Every file must be written before Mount: the mount lists the folder once.
		void Write(const std::string& name, const Bytes& bytes)
		{
			std::FILE* f = std::fopen((mDir / name).string().c_str(), "wb");
			ASSERT_NE(nullptr, f);
			// An empty vector may hand out a null pointer, so the write is skipped and the file is
			// left with no bytes.
			if (!bytes.empty())
				std::fwrite(bytes.data(), 1, bytes.size(), f);
			std::fclose(f);
		}

		// Paths are kept in the names here; the first flag makes the lookup ignore case.
		void Mount() { ASSERT_TRUE(mDevice->getFileSystem()->addFileArchive(mDir.c_str(), true, false, irr::io::EFAT_FOLDER)); }

		static Bytes Counting(int n)
		{
			Bytes b(n);
			// Each byte holds its own offset, so the value read tells where the stream stood. This
			// holds up to 256 bytes, after which the values repeat.
			for (int i = 0; i < n; ++i)
				b[i] = (unsigned char)i;
			return b;
		}

		std::filesystem::path mDir;
		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
	};
}

TEST_F(StreamTest, FiveBytePackageHasAnEightByteZeroPaddedBuffer)
{
	Write("five.bin", { 1, 2, 3, 4, 5 });
	Mount();
	BinaryPackageManager manager;
	BinaryPackagePtr package = manager.LoadPackage("five.bin");
	ASSERT_TRUE(package);
	EXPECT_EQ(5, package->GetSize());
	EXPECT_EQ(8, package->GetBufferSize());
	const unsigned char* b = package->GetBuffer();
	// The padding lets a four-byte read at offset 4 stay inside the buffer, although only one byte
	// of data is left there.
	EXPECT_EQ(Bytes({ 1, 2, 3, 4, 5, 0, 0, 0 }), Bytes(b, b + 8));
	EXPECT_EQ(package, manager.GetPackage("five.bin"));
	EXPECT_FALSE(manager.GetPackage("other.bin"));

	BinaryPackageStream s;
	// The stream is given a name and no manager, so a manager that has loaded the package must
	// exist by then.
	ASSERT_TRUE(s.Open("five.bin"));
	EXPECT_TRUE(s.IsEof()); // data remains
	EXPECT_EQ(0x04030201u, s.ReadU32());
	// One byte left: the missing high bytes are 0; then the stream ends at 5.
	EXPECT_EQ(5, s.ReadS32());
	// The read asked for four bytes at offset 4, but the position stops at the data size 5, not at
	// the padded 8.
	EXPECT_EQ(5, s.Tell());
	// IsEof answers true while data remains and false at the end, for both kinds of stream.
	// Callers and scripts have to read it that way round.
	EXPECT_FALSE(s.IsEof());
	EXPECT_EQ(0, s.ReadU8());
}

TEST_F(StreamTest, PackageOutlivesTheManagerWhileAStreamUsesIt)
{
	Write("p.bin", { 9, 8 });
	Mount();
	BinaryPackageStream s;
	{
		BinaryPackageManager manager;
		manager.LoadPackage("p.bin");
		s.Open("p.bin");
	}
	// The manager is gone by now and the stream's own reference keeps the bytes: 9 is the low byte
	// and 8 the high one.
	EXPECT_EQ(0x0809, s.ReadU16());
}

TEST_F(StreamTest, TypedLittleEndianReads)
{
	// In order: one signed byte, an unsigned and a signed short, and a 32-bit integer. After the
	// first byte the fields start at the odd offsets 1, 3, 5 and 9, so the reads must work
	// unaligned.
	Bytes bytes = { 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12 };
	const float f = -1.5f;
	unsigned int bits;
	std::memcpy(&bits, &f, 4);
	// The float's bits are stored low byte first by shifting, so the file is the same whatever the
	// byte order of the machine.
	for (int i = 0; i < 4; ++i)
		bytes.push_back((unsigned char)(bits >> (8 * i)));
	Write("t.bin", bytes);
	Mount();
	for (int kind = 0; kind < 2; ++kind)
	{
		SCOPED_TRACE(kind ? "FileStream" : "BinaryPackageStream");
		BinaryPackageManager manager;
		BinaryPackageStream ps;
		FileStream fs;
		ScriptStream* s;
		if (kind == 0)
		{
			// A package has to be loaded before a stream can open it, while FileStream opens the
			// file directly.
			manager.LoadPackage("t.bin");
			ps.Open("t.bin");
			s = &ps;
		}
		else
		{
			fs.Open("t.bin");
			s = &fs;
		}
		EXPECT_EQ(-1, s->ReadS8());
		EXPECT_EQ(0x1234, s->ReadU16());
		EXPECT_EQ(-2, s->ReadS16());
		EXPECT_EQ(0x12345678, s->ReadS32());
		EXPECT_EQ(-1.5f, s->ReadF32());
		EXPECT_FALSE(s->IsEof());
		s->Seek(0, 0);
		EXPECT_EQ(255, s->ReadU8());
	}
}

TEST_F(StreamTest, SeekFromTheEndAndRefusedTargets)
{
	Write("hundred.bin", Counting(100));
	Mount();
	BinaryPackageManager manager;
	manager.LoadPackage("hundred.bin");
	BinaryPackageStream ps;
	FileStream fs;
	ps.Open("hundred.bin");
	fs.Open("hundred.bin");
	for (ScriptStream* s : { (ScriptStream*)&ps, (ScriptStream*)&fs })
	{
		// The second argument is the origin: 0 the start, 1 the current position, 2 the end. From
		// the end, -4 gives 100 - 4 = 96; the read moves to 97 and -7 then gives 90.
		s->Seek(10, 0);
		s->Seek(-4, 2);
		EXPECT_EQ(96, s->Tell());
		EXPECT_EQ(96, s->ReadU8());
		s->Seek(-7, 1);
		EXPECT_EQ(90, s->Tell());
		s->Seek(-91, 1); // before the start: refused
		EXPECT_EQ(90, s->Tell());
		s->Seek(3, 7); // no such origin
		EXPECT_EQ(90, s->Tell());
		s->Seek(0, 2);
		EXPECT_EQ(100, s->Tell());
		EXPECT_FALSE(s->IsEof());
	}
	ps.Seek(30, 0);
	ps.Seek(4, 2); // past the end of a package: refused
	EXPECT_EQ(30, ps.Tell());
}

TEST_F(StreamTest, ClosedStreamsReadNothing)
{
	Write("x.bin", { 1, 2, 3, 4 });
	Mount();
	// A stream that is not open answers with 0 for reads and -1 for its position and ignores a
	// seek, so callers get no error to handle.
	FileStream s;
	EXPECT_FALSE(s.IsOpen());
	EXPECT_EQ(-1, s.Tell());
	EXPECT_FALSE(s.IsEof());
	EXPECT_EQ(0.0f, s.ReadF32());
	EXPECT_EQ(0u, s.ReadU32());
	s.Seek(2, 0);
	EXPECT_EQ(-1, s.Tell());
	ASSERT_TRUE(s.Open("x.bin"));
	EXPECT_TRUE(s.IsOpen());
	s.Close();
	EXPECT_FALSE(s.IsOpen());
	EXPECT_EQ(0, s.ReadS16());
}

TEST_F(StreamTest, EmptyPackageStreamsNothing)
{
	Write("empty.bin", {});
	Mount();
	BinaryPackageManager manager;
	BinaryPackagePtr p = manager.LoadPackage("empty.bin");
	EXPECT_EQ(0, p->GetSize());
	EXPECT_EQ(0, p->GetBufferSize());
	BinaryPackageStream s;
	s.Open("empty.bin");
	EXPECT_FALSE(s.IsEof());
	EXPECT_EQ(0, s.ReadS32());
	EXPECT_EQ(0, s.Tell());
}

TEST_F(StreamTest, MissingFilesAndPackagesStop)
{
	Write("a.bin", { 1 });
	Mount();
	BinaryPackageManager manager;
	manager.LoadPackage("a.bin");
	// The statement runs in a child process, so the stop does not end the test and the manager
	// here keeps its one package.
	EXPECT_DEATH(manager.LoadPackage("a.bin"), "An package with the same name already exist.");
	EXPECT_DEATH(manager.LoadPackage("missing.bin"), "Binary package not found.");
	BinaryPackageStream ps;
	EXPECT_DEATH(ps.Open("missing.bin"), "Package not found.");
	FileStream fs;
	EXPECT_DEATH(fs.Open("missing.bin"), "FileStream: Open file failed. File not found.");
}

TEST_F(StreamTest, WholeFileReadThenBigEndianTuningReads)
{
	TuningFileWriter writer;
	// Value i is i * 100 - 300, so the first is -300 and the last, number 17, is 1400. The two set
	// below replace 900 and 1000 to test a negative number and the order of the bytes.
	for (int i = 0; i < TuningFileWriter::k_ValueCount; ++i)
		writer.Set(i, short(i * 100 - 300));
	writer.Set(12, -200);
	writer.Set(13, 0x1234);
	ASSERT_TRUE(writer.Write((mDir / "snowgazer_cfg.bin").string())) << writer.GetError();
	Write("tiny.bin", { 0xFF, 0xFE, 0x7F });
	Write("empty.bin", {});
	Mount();

	CFileStream file;
	EXPECT_FALSE(file.RequestRead("missing.bin"));
	EXPECT_EQ(nullptr, file.GetData());
	EXPECT_FALSE(file.RequestRead("empty.bin"));
	ASSERT_TRUE(file.RequestRead("snowgazer_cfg.bin"));
	EXPECT_EQ(36u, file.GetSize());

	CMemoryStream m;
	// Attach takes the buffer over and leaves the file object empty, which can then be used for
	// the next request.
	m.Attach(file);
	EXPECT_EQ(nullptr, file.GetData());
	EXPECT_EQ(0u, file.GetSize());
	short cfg[18];
	for (short& v : cfg)
		v = m.ReadShortBE();
	EXPECT_EQ(-300, cfg[0]);
	EXPECT_EQ(-200, cfg[12]);
	EXPECT_EQ(0x1234, cfg[13]);
	EXPECT_EQ(1400, cfg[17]);

	ASSERT_TRUE(file.RequestRead("tiny.bin"));
	m.Attach(file); // the old buffer is freed, not leaked
	// High byte first, 0xFF 0xFE is -2; low byte first it would be -257.
	EXPECT_EQ(-2, m.ReadShortBE());
	EXPECT_EQ(0x7F, m.ReadUChar());
	EXPECT_EQ(0, m.ReadUChar()); // nothing left
}

TEST_F(StreamTest, MemoryStreamPositions)
{
	Write("ten.bin", Counting(10));
	Mount();
	CFileStream file;
	ASSERT_TRUE(file.RequestRead("ten.bin"));
	CMemoryStream m;
	m.Attach(file);

	EXPECT_EQ(9, m.SetPosition(9));
	EXPECT_EQ(9, m.ReadUChar());
	// The 0 reports the refusal. The position remains at 10, where the read of the last byte had
	// left it.
	EXPECT_EQ(0, m.SetPosition(10)); // at the end: refused
	EXPECT_EQ(10u, m.GetPosition());

	// A refused seek from the start does not keep the old position: it was 10 before and is 0
	// afterwards.
	EXPECT_EQ(0, m.Seek(10, 0));
	EXPECT_EQ(0u, m.GetPosition());
	EXPECT_EQ(4, m.Seek(4, 0));
	// An accepted seek returns the distance moved, not the new position: from 4 to 7 is 3, and
	// further down from 9 to 0 is -9.
	EXPECT_EQ(3, m.Seek(3, 1));
	EXPECT_EQ(7u, m.GetPosition());
	EXPECT_EQ(0, m.Seek(3, 1)); // would reach the end
	EXPECT_EQ(0, m.Seek(1, 9));
	EXPECT_EQ(7u, m.GetPosition());

	// From the end: offset 1 is the last byte; 0 and beyond the start are refused.
	EXPECT_EQ(2, m.Seek(1, 2));
	EXPECT_EQ(9u, m.GetPosition());
	EXPECT_EQ(-9, m.Seek(10, 2));
	EXPECT_EQ(0u, m.GetPosition());
	EXPECT_EQ(0, m.Seek(0, 2));
	EXPECT_EQ(0, m.Seek(11, 2));
	EXPECT_EQ(0u, m.GetPosition());

	unsigned char out[8];
	m.SetPosition(7);
	// Only three bytes remain from position 7, so the count is cut to 3 and the rest of the buffer
	// is left out of the comparison.
	EXPECT_EQ(3u, m.Read(out, 8));
	EXPECT_EQ(Bytes({ 7, 8, 9 }), Bytes(out, out + 3));
	EXPECT_EQ(0u, m.Read(out, 8));
}

TEST_F(StreamTest, MemoryStreamWithoutDataStops)
{
	CMemoryStream m;
	unsigned char b;
	EXPECT_DEATH(m.Read(&b, 1), "mpData");
	EXPECT_DEATH(m.ReadShortBE(), "mpData");
	EXPECT_DEATH(m.Seek(0, 0), "mpData");
	Write("one.bin", { 1 });
	Mount();
	CFileStream file;
	file.RequestRead("one.bin");
	// With data attached the first check passes, and the null target is what stops the read.
	m.Attach(file);
	EXPECT_DEATH(m.Read(nullptr, 1), "out");
}

TEST_F(StreamTest, ScriptsReadPackagesAndFiles)
{
	Write("s.bin", { 0x34, 0x12, 0xFE, 0xFF, 0xFF });
	Mount();
	BinaryPackageManager manager;
	manager.LoadPackage("s.bin");
	lua_State* L = lua_tinker::open();
	BinaryPackageStream::RegisterForLua(L);
	FileStream::RegisterForLua(L);
	// The script reads 0x1234, -2 and then the last byte as -1. The second stream seeks to 5 - 3 =
	// 2 and reads the same two bytes unsigned as 0xFFFE.
	lua_tinker::dostring(L,
		"local p = BinaryPackageStream()\n"
		"closedTell = p:Tell()\n"
		"p:Open('s.bin'); a = p:ReadU16(); b = p:ReadS16(); eof1 = p:IsEof(); c = p:ReadS8(); eof2 = p:IsEof()\n"
		"local f = FileStream(); f:Open('s.bin'); f:Seek(-3, 2); d = f:ReadU16(); f:Close(); open = f:IsOpen()\n"
		"local g = FileStream(); f.extra = 7; shared = g.extra\n");
	EXPECT_EQ(-1, lua_tinker::get<int>(L, "closedTell"));
	EXPECT_EQ(0x1234, lua_tinker::get<int>(L, "a"));
	EXPECT_EQ(-2, lua_tinker::get<int>(L, "b"));
	EXPECT_TRUE(lua_tinker::get<bool>(L, "eof1"));
	EXPECT_EQ(-1, lua_tinker::get<int>(L, "c"));
	EXPECT_FALSE(lua_tinker::get<bool>(L, "eof2"));
	EXPECT_EQ(0xFFFE, lua_tinker::get<int>(L, "d"));
	EXPECT_FALSE(lua_tinker::get<bool>(L, "open"));
	// The field was set on f and read from g, so fields added by a script belong to the class and
	// are seen by all its objects.
	EXPECT_EQ(7, lua_tinker::get<int>(L, "shared"));
	// Closing the state collects the streams the script left behind, here while the package
	// manager still exists.
	lua_close(L);
}
