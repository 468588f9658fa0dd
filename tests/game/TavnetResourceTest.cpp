// The online client's packs, streams, resource manager, string tables and touch pad.
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "System/CTavnetResFile.h"
#include "System/CTavnetResourceManager.h"
#include "System/CTavnetStream.h"
#include "System/CTavnetTouchpad.h"
#include "System/StringManager.h"

namespace
{
	// Copies just the characters, without a closing zero, so record sizes equal the text lengths.
	tavnet::Bytes B(const std::string& s)
	{
		return tavnet::Bytes(s.begin(), s.end());
	}

	class Packs : public TavnetFolderFixture
	{
	};

}

// The hash starts at 0 and for each character multiplies by 31 and adds the character: "ab" gives
// 97 * 31 + 98 = 3105. Letters are lowered and '/' becomes '\' first, so differently written paths
// meet in one value.
TEST(TavnetHash, LowerCaseAndBackslash)
{
	EXPECT_EQ(tavnet::CTavnetResFile::ComputeHash(""), 0u);
	EXPECT_EQ(tavnet::CTavnetResFile::ComputeHash("a"), 97u);
	EXPECT_EQ(tavnet::CTavnetResFile::ComputeHash("A/B"), tavnet::CTavnetResFile::ComputeHash("a\\b"));
	EXPECT_EQ(tavnet::CTavnetResFile::ComputeHash("ab"), 97u * 31u + 98u);
	// Bytes above 127 count as signed.
	EXPECT_EQ(tavnet::CTavnetResFile::ComputeHash("\xFF"), 0xFFFFFFFFu);
}

// Runs the same steps on both kinds of pack, since a reader must not have to know which kind it
// was given.
TEST_F(Packs, RecordsAreFoundByNameInBothKinds)
{
	for (int kind : {0, 1})
	{
		SCOPED_TRACE(kind);
		tavnet::TavnetPackWriter w(kind);
		ASSERT_TRUE(w.Add("one.bin", B("first record")));
		ASSERT_TRUE(w.Add("Dir/Two.gtx", tavnet::Bytes(3000, 7)));
		ASSERT_TRUE(w.Add("empty", tavnet::Bytes()));
		// The writer refuses this name because it hashes like "one.bin". Records are found by
		// hash, so the second one could never be told from the first.
		EXPECT_FALSE(w.Add("ONE.BIN", B("same hash")));
		WriteData("p.pak", w.Build());

		tavnet::CTavnetResFile pack;
		ASSERT_TRUE(pack.Open("p.pak"));
		// The refused record is not counted, while the empty one is.
		EXPECT_EQ(pack.GetCount(), 3);
		// Asks with other case and the other separator than the name was added with.
		tavnet::CTavnetResFile::Entry* e = pack.FindRecord("dir\\two.GTX");
		ASSERT_NE(e, nullptr);
		ASSERT_EQ(pack.GetRecordSize(e), 3000);
		tavnet::Bytes out(3000);
		ASSERT_TRUE(pack.ReadRecord(e, out.data(), (unsigned)out.size()));
		EXPECT_EQ(out, tavnet::Bytes(3000, 7));
		EXPECT_EQ(pack.FindRecord("three"), nullptr);
		e = pack.FindRecord("one.bin");
		ASSERT_NE(e, nullptr);
		// The size is that of the text "first record", 12 bytes, for either kind.
		EXPECT_EQ(pack.GetRecordSize(e), 12);
		if (kind == 0)
		{
			// A buffer one byte short is left untouched.
			tavnet::Bytes small(11, 0x55);
			// The size is checked before anything is copied: 11 bytes are offered for 12, and the
			// 0x55 filling must survive.
			EXPECT_FALSE(pack.ReadRecord(e, small.data(), (unsigned)small.size()));
			EXPECT_EQ(small, tavnet::Bytes(11, 0x55));
		}
	}
}

TEST_F(Packs, BadPacksAreRefused)
{
	tavnet::CTavnetResFile pack;
	EXPECT_FALSE(pack.Open("missing.pak"));
	// A directory that does not fit in the file.
	WriteData("big.pak", tavnet::Bytes{0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 1, 2, 3});
	EXPECT_FALSE(pack.Open("big.pak"));
	// A refused pack leaves the object empty, not half filled.
	EXPECT_EQ(pack.GetCount(), 0);
	// No records: nothing is found.
	WriteData("none.pak", tavnet::TavnetPackWriter(0).Build());
	ASSERT_TRUE(pack.Open("none.pak"));
	// The empty name hashes to 0, so this also shows that an empty directory has no entry that
	// matches by chance.
	EXPECT_EQ(pack.FindRecord(""), nullptr);
	// A record whose offsets point outside the file reads as nothing.
	tavnet::TavnetPackWriter w(1);
	w.Add("x", B("payload"));
	tavnet::Bytes bytes = w.Build();
	// The file is far shorter than the new offset, but its directory is intact, so Open accepts it
	// and the damage shows only when the record is used.
	bytes[20] = 0xF0; // the end offset
	WriteData("cut.pak", bytes);
	ASSERT_TRUE(pack.Open("cut.pak"));
	tavnet::CTavnetResFile::Entry* e = pack.FindRecord("x");
	ASSERT_NE(e, nullptr);
	EXPECT_EQ(pack.GetRecordSize(e), 0);
	char out[16];
	// The buffer has room for the 7 bytes of "payload", so the refusal comes from the bad offsets
	// and not from the size.
	EXPECT_FALSE(pack.ReadRecord(e, out, sizeof(out)));
}

// Reads the same bytes in several widths, signs and byte orders, and checks the position after
// them.
TEST(TavnetStreams, TypedReadsAndPositions)
{
	const unsigned char bytes[] = {0xFF, 0xFE, 0xFF, 0xFE, 1, 0, 0, 0, 0x80};
	tavnet::CTavnetMemoryStream s(bytes, sizeof(bytes));
	EXPECT_EQ(s.ReadShortBE(), -2);
	EXPECT_TRUE(s.SetPosition(0));
	EXPECT_EQ(s.ReadUShortBE(), 65534);
	// The second pair, FF FE, has its low byte first here and gives 0xFEFF, where the big-endian
	// read of the first pair gave 0xFFFE.
	EXPECT_EQ(s.ReadShortLE(), (short)0xFEFF);
	EXPECT_EQ(s.ReadIntLE(), 1);
	EXPECT_EQ(s.GetPosition(), 8);
	// A byte is read as signed, so 0x80 is -128. This was the last of the nine bytes.
	EXPECT_EQ(s.ReadByte(), -128);
	// Past the end reads give zero and stay at the end.
	EXPECT_EQ(s.ReadIntLE(), 0);
	EXPECT_EQ(s.GetPosition(), 9);
	// 9 is the end of the stream and the highest position. A refused move must not disturb the
	// stream.
	EXPECT_FALSE(s.SetPosition(10));
	EXPECT_TRUE(s.SetPosition(2));
	char two[2];
	EXPECT_EQ(s.Read(two, 2), 2);
	EXPECT_EQ(s.GetPosition(), 4);
	s.SetPosition(0);
	s.WriteIntBE(0x01020304);
	s.SetPosition(0);
	EXPECT_EQ(s.ReadUIntBE(), 0x01020304u);
}

// A name present in both packs comes from the one added first. The packs are of different kinds,
// which the manager's caller need not know.
TEST_F(Packs, ManagerFindsARecordInItsPacksInSlotOrder)
{
	tavnet::TavnetPackWriter w1(1), w2(0);
	w1.Add("both.txt", B("first pack"));
	w2.Add("both.txt", B("second pack"));
	w2.Add("only.txt", B("packed"));
	WriteData("a.pak", w1.Build());
	WriteData("b.pak", w2.Build());
	tavnet::CTavnetResFile a, b;
	ASSERT_TRUE(a.Open("a.pak"));
	ASSERT_TRUE(b.Open("b.pak"));
	tavnet::CTavnetResourceManager manager;
	manager.AddResFile(&a);
	manager.AddResFile(&b);
	void* entry = nullptr;
	tavnet::CTavnetResFile* found = nullptr;
	int size = 0;
	manager.FindRecord("both.txt", &entry, &found, size);
	EXPECT_EQ(found, &a);
	EXPECT_EQ(size, 10);
	manager.FindRecord("only.txt", &entry, &found, size);
	EXPECT_NE(entry, nullptr);
	EXPECT_EQ(found, &b);
	EXPECT_EQ(size, 6);
	manager.FindRecord("nothing", &entry, &found, size);
	EXPECT_EQ(entry, nullptr);
	// A miss clears the entry and the size but leaves the pack pointer from the last hit. Callers
	// must therefore test the entry, not found.
	EXPECT_EQ(found, &b);
	EXPECT_EQ(size, 0);
	// Without a host, streams read loose files of the data folder.
	WriteText("loose.txt", "from the folder");
	tavnet::CTavnetMemoryStream s("loose.txt");
	EXPECT_EQ(std::string((const char*)s.Data(), (size_t)s.GetLength()), "from the folder");
	tavnet::CTavnetMemoryStream missing("nothing.txt");
	// A missing file gives an empty stream, so the length is what tells a caller about it.
	EXPECT_EQ(missing.GetLength(), 0);
}

// The manager has two slots. Adding the same pack again changes nothing, and a third pack is
// dropped without an error.
TEST(TavnetResourceManager, HoldsTwoPacksOnce)
{
	tavnet::CTavnetResFile a, b, c;
	tavnet::CTavnetResourceManager m;
	m.AddResFile(&a);
	m.AddResFile(&a);
	EXPECT_EQ(m.GetSlot(0), &a);
	EXPECT_EQ(m.GetSlot(1), nullptr);
	m.AddResFile(&b);
	m.AddResFile(&c);
	EXPECT_EQ(m.GetSlot(1), &b);
	// c never got a slot, so removing it must leave b alone.
	m.RemoveResFile(&c);
	EXPECT_EQ(m.GetSlot(1), &b);
	m.RemoveResFile(&a);
	// Slot 0 stays empty and b does not move up. The next pack added fills the gap and is then
	// searched before b.
	EXPECT_EQ(m.GetSlot(0), nullptr);
	m.AddResFile(&c);
	EXPECT_EQ(m.GetSlot(0), &c);
}

TEST_F(Packs, StringsByNumberInEveryLanguage)
{
	// Loose table files (a host would take them from "tvn_str.pak" first).
	auto write = [&](const std::string& stem, int count, const std::vector<std::pair<int, std::string>>& texts) {
		tavnet::TavnetStringWriter w;
		for (int i = 0; i < count; ++i)
		{
			// Each text names its number and its file, so a wrong index or a wrong language shows
			// in the comparison.
			std::string t = std::to_string(i) + ": " + stem;
			for (const auto& p : texts)
				if (p.first == i)
					t = p.second;
			w.Add(t);
		}
		WriteData(stem + ".off", w.BuildOffsets());
		WriteData(stem + ".bin", w.BuildTexts());
	};
	write("EN", 218, {{0, "Back"}, {5, "A\nB"}});
	write("FR", 218, {{5, "cinq"}});
	write("IT", 3, {});
	// An offsets file of two bytes and no texts: loading this language gives -3.
	WriteData("DE.off", tavnet::Bytes{0, 0});
	write("SP", 218, {});
	// With the offsets in place but the texts gone, loading gives -4, so the two failures can be
	// told apart.
	std::filesystem::remove(app + "data/tavnet/SP.bin");

	tavnet::StringManager strings;
	EXPECT_EQ(strings.load(0), 0);
	EXPECT_EQ(strings.load(2), -3);
	EXPECT_EQ(strings.load(5), -4);
	// Loading all languages reports 0 even though two of them fail. The failed ones show only
	// through "?".
	EXPECT_EQ(strings.load(), 0);
	EXPECT_STREQ(strings.getString(0, 0), "Back");
	EXPECT_STREQ(strings.getString(5, 0), "A\nB");
	// With 218 texts the last number is 217, so 218 is the first one outside.
	EXPECT_STREQ(strings.getString(217, 0), "217: EN");
	EXPECT_STREQ(strings.getString(218, 0), "?");
	EXPECT_STREQ(strings.getString(-1, 0), "?");
	// Languages 0 and 1 read the same files into copies of their own.
	EXPECT_STREQ(strings.getString(7, 1), strings.getString(7, 0));
	EXPECT_NE(strings.getString(7, 1), strings.getString(7, 0));
	// Tables that failed, and numbers beyond a short table, give "?".
	EXPECT_STREQ(strings.getString(1, 2), "?");
	EXPECT_STREQ(strings.getString(1, 5), "?");
	EXPECT_STREQ(strings.getString(2, 4), "2: IT");
	EXPECT_STREQ(strings.getString(50, 4), "?");
	EXPECT_STREQ(strings.getString(1, 9), "?");

	// Language -1 is the host's.
	CTavnet host(nullptr, nullptr, nullptr, 3, nullptr, false);
	// The host was made with language 3. Equal pointers show that -1 reads the very same table and
	// makes no copy.
	EXPECT_EQ(strings.getString(5, -1), strings.getString(5, 3));
	EXPECT_STREQ(strings.getString(5, -1), "cinq");
	EXPECT_STREQ(tavnet::GetString(5), "?"); // the host has loaded none yet
}

TEST_F(Packs, LineBreakMarkersBecomeNewLines)
{
	// The two files are written by hand, because the test needs a '|' in the stored text that must
	// come out as a line break.
	WriteData("EN.off", tavnet::Bytes{1, 0, 4, 0});
	WriteData("EN.bin", B("A|B"));
	tavnet::StringManager strings;
	ASSERT_EQ(strings.load(0), 0);
	EXPECT_STREQ(strings.getString(0, 0), "A\nB");
}

// The reported type depends on the frame before: 1 for a press, 3 while held, 2 for the lift and 0
// afterwards. One pad therefore runs through all the steps in order.
TEST(TavnetTouchpad, ATouchHeldThreeFramesThenLifted)
{
	// The orientation is a global flag, so its value is put back at the end for the other tests.
	const bool saved = tvn_isLandscapeRight;
	tvn_isLandscapeRight = false;
	tavnet::CTavnetTouchpad pad;
	tavnet::_event e;
	struct Step
	{
		float x, y;
		bool pressed;
		int type, justPressed, ex, ey;
	};
	// Upright (10, 20) is the screen's (20, 310); the release reports the last held point.
	const Step steps[] = {
		{10.9f, 20.0f, true, 1, 1, 20, 310},
		{11.0f, 21.0f, true, 3, 0, 20, 310},
		{12.0f, 22.0f, true, 3, 0, 21, 309},
		{90.0f, 90.0f, false, 2, 0, 22, 308},
		{90.0f, 90.0f, false, 0, 0, 90, 230},
	};
	for (const Step& s : steps)
	{
		pad.Update(s.x, s.y, s.pressed);
		pad.SetTouchEvent(e);
		EXPECT_EQ(e.type, s.type);
		EXPECT_EQ(e.justPressed, s.justPressed);
		EXPECT_EQ(e.x, s.ex);
		EXPECT_EQ(e.y, s.ey);
	}
	tvn_isLandscapeRight = true;
	pad.Update(10, 20, true);
	pad.SetTouchEvent(e);
	// Turned the other way, x is 480 - 20 = 460 and y is the upright x.
	EXPECT_EQ(e.x, 460);
	EXPECT_EQ(e.y, 10);
	// Truncated toward zero.
	pad.Update(-0.5f, 20, true);
	// The second update is needed because a held touch reports the point of the frame before.
	pad.Update(-0.5f, 20, true);
	pad.SetTouchEvent(e);
	// Rounding down would give -1 here, outside the screen.
	EXPECT_EQ(e.y, 0);
	tvn_isLandscapeRight = saved;
}
