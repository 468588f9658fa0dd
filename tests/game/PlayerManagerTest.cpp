/*
 * Checks how the player manager keeps the global settings in save.nm and four player records in
 * save1.nm to save4.nm. The fixture builds an AvatarManager and an NMPlayerMgr over a test folder,
 * and the tests then change fields, save, load, and compare the results with bytes on disk. Both
 * managers share the current profile number, and file access goes through the global
 * g_szDocumentPath, which several tests replace. The later tests cover bad slot indices, writes
 * that fail, and how the documents folder is chosen from the environment, the command line or very
 * long paths.
 */
#include "NMPlayerMgr.h"
#include "Platform/Options.h"

#include "PlayerFiles.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace playertest;

namespace
{
	// The bytes of a text as the settings file stores it: UTF-32LE with its mark.
	std::vector<unsigned char> Utf32(const std::string& ascii, bool mark = true)
	{
		std::vector<unsigned char> bytes;
		if (mark)
			bytes = {0xFF, 0xFE, 0x00, 0x00};
		// Each character becomes four bytes, low byte first: '<' gives 3C 00 00 00. This holds for
		// ASCII only, since a multi-byte UTF-8 character would be split into several wrong code
		// points.
		for (const char c : ascii)
		{
			bytes.push_back(static_cast<unsigned char>(c));
			bytes.insert(bytes.end(), 3, 0);
		}
		return bytes;
	}

	// What a new manager saves, character for character: lines end in a bare carriage return, and
	// nothing follows the closing tag. Any change to the attribute order or spacing breaks the
	// byte comparison.
	const char* const kFreshSettings =
		"<?xml version=\"1.0\"?>\r<GlobalRes>\r\t<GlobalInfo LastProfileID=\"0\" Language=\"-1\" FirstPlay=\"1\" "
		"Reorientation=\"0\" PlayCount=\"0\" />\r</GlobalRes>";

	// The player manager with the avatar manager it reads the current profile from.
	class PlayerManager : public PlayerFiles
	{
	protected:
		// The avatar manager comes before the player manager that reads from it, and TearDown
		// releases the two in the opposite order, before the base fixture cleans up.
		void SetUp() override
		{
			PlayerFiles::SetUp();
			mAvatars = std::make_unique<AvatarManager>();
			mManager = std::make_unique<NMPlayerMgr>();
		}
		void TearDown() override
		{
			mManager.reset();
			mAvatars.reset();
			PlayerFiles::TearDown();
		}

		void WriteSettings(const std::vector<unsigned char>& bytes) { WriteBytes(File("save.nm"), bytes); }

		// Declared before mManager so that, even without TearDown, the player manager would be
		// destroyed first.
		std::unique_ptr<AvatarManager> mAvatars;
		std::unique_ptr<NMPlayerMgr> mManager;
	};
}

TEST_F(PlayerManager, NoFilesMeansFirstPlayWithoutALanguage)
{
	EXPECT_FALSE(mManager->PlayerExist());
	EXPECT_FALSE(mManager->LoadGlobal());
	EXPECT_TRUE(mManager->IsFirstPlay());
	EXPECT_EQ(mManager->m_nLanguage, -1);
	EXPECT_EQ(mManager->m_nCurPlayerIdx, 0);
	EXPECT_FALSE(mManager->m_bReorientation);
	EXPECT_EQ(mManager->m_nPlayCount, 0);
	// With no record files each load fails, yet the four slots still hold a player object carrying
	// its own index.
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_FALSE(mManager->LoadPlayer(i));
		EXPECT_EQ(mManager->GetPlayer(i)->GetId(), i);
	}
	EXPECT_EQ(mManager->GetCurPlayer(), mManager->GetPlayer(0));
}

TEST_F(PlayerManager, FreshSettingsFileHasExactlyTheDocumentedBytes)
{
	ASSERT_TRUE(mManager->SaveGlobal());
	const std::vector<unsigned char> bytes = ReadBytes(File("save.nm"));
	EXPECT_EQ(bytes, Utf32(kFreshSettings));
	// These checks spell the mark out, so they do not depend on the Utf32 helper. The size is
	// asserted first because indexing a shorter vector would be undefined.
	ASSERT_GE(bytes.size(), 4u);
	EXPECT_EQ(bytes[0], 0xFF);
	EXPECT_EQ(bytes[1], 0xFE);
	EXPECT_EQ(bytes[2], 0x00);
	EXPECT_EQ(bytes[3], 0x00);
	// The temporary file used while writing must be gone once the save has succeeded.
	EXPECT_FALSE(fs::exists(File("save.nm.tmp")));
}

TEST_F(PlayerManager, SettingsSurviveASaveAndLoad)
{
	// Only the avatar manager is told about profile 2, so the LastProfileID="2" expected below
	// shows that SaveGlobal takes the number from there.
	mAvatars->SetCurrentProfileID(2);
	mManager->m_nLanguage = 5;
	mManager->m_bFirstPlay = false;
	mManager->m_bReorientation = true;
	mManager->m_nPlayCount = -12;
	ASSERT_TRUE(mManager->SaveGlobal());
	EXPECT_EQ(ReadBytes(File("save.nm")),
		Utf32("<?xml version=\"1.0\"?>\r<GlobalRes>\r\t<GlobalInfo LastProfileID=\"2\" Language=\"5\" FirstPlay=\"0\" "
			  "Reorientation=\"1\" PlayCount=\"-12\" />\r</GlobalRes>"));

	// The old manager must go before the new one is made: make_unique runs the constructor before
	// the assignment frees the old object, and that constructor asserts that no other instance
	// exists.
	mManager.reset();
	mAvatars.reset();
	mAvatars = std::make_unique<AvatarManager>();
	mManager = std::make_unique<NMPlayerMgr>();
	ASSERT_TRUE(mManager->LoadGlobal());
	EXPECT_EQ(mManager->m_nCurPlayerIdx, 2);
	EXPECT_EQ(mAvatars->GetCurrentProfileID(), 2);
	EXPECT_EQ(mManager->m_nLanguage, 5);
	EXPECT_FALSE(mManager->IsFirstPlay());
	EXPECT_TRUE(mManager->m_bReorientation);
	EXPECT_EQ(mManager->m_nPlayCount, -12);
}

TEST_F(PlayerManager, SettingsFilesAsWrittenByHandOrDamaged)
{
	// The expected values follow a few rules. An attribute missing from a GlobalInfo element reads
	// as 0, not as the default, so a second element without LastProfileID takes the profile from 3
	// back to 0. A language outside -1 to 5 becomes -1, and a profile outside 0 to 3 becomes 0.
	// Leading digits count, so "3rd" is 3 and "two" is 0. A play count below the int range stops
	// at INT_MIN. A well-formed document without the element loads and leaves the defaults.
	struct Case
	{
		const char* what;
		std::vector<unsigned char> bytes;
		bool loads;
		int profile;
		int language;
		bool firstPlay;
		bool reorientation;
		int playCount;
	};
	const auto u8 = [](const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); };
	// Each value differs from the default of a new manager, so a case that expects the defaults
	// cannot pass by accident after this element has been taken.
	const std::string info = "<GlobalInfo LastProfileID=\"3\" Language=\"2\" FirstPlay=\"0\" Reorientation=\"1\" PlayCount=\"9\" />";
	// Defaults of a new manager: profile 0, language -1, first play, no reorientation, count 0.
	// A file that is not a well-formed document is refused whole: the defaults hold.
	const Case cases[] = {
		{"missing Language reads 0", Utf32("<GlobalRes><GlobalInfo LastProfileID=\"1\" FirstPlay=\"0\" /></GlobalRes>"), true, 1,
			0, false, false, 0},
		{"UTF-8 without mark", u8("<?xml version=\"1.0\"?>\n<GlobalRes>\n  " + info + "\n</GlobalRes>\n"), true, 3, 2, false,
			true, 9},
		{"UTF-8 with mark, single quotes",
			u8("\xEF\xBB\xBF<GlobalRes><GlobalInfo LastProfileID='1' Language = '4' /></GlobalRes>"), true, 1, 4, false, false, 0},
		{"second element overrides the first",
			Utf32("<GlobalRes>" + info + "<GlobalInfo Language=\"1\" FirstPlay=\"1\"/></GlobalRes>"), true, 0, 1, true, false, 0},
		{"comment and other elements passed over",
			Utf32("<!-- <GlobalInfo Language=\"3\"/> --><GlobalRes><Other Language=\"4\"/>" + info + "</GlobalRes>"), true, 3, 2,
			false, true, 9},
		{"damage after the element refuses it too", Utf32("<GlobalRes>" + info + "<GlobalInfo Language=\"1"), false, 0, -1,
			true, false, 0},
		{"damage before the element", Utf32("<GlobalRes><Broken a=b>" + info), false, 0, -1, true, false, 0},
		{"unfinished tag is not taken", Utf32("<GlobalRes><GlobalInfo LastProfileID=\"2\" Language=\"3\""), false, 0, -1, true,
			false, 0},
		{"name is case-sensitive", Utf32("<globalinfo Language=\"3\"/>"), true, 0, -1, true, false, 0},
		{"language 6 is not a language", Utf32("<GlobalInfo Language=\"6\" FirstPlay=\"0\"/>"), true, 0, -1, false, false, 0},
		{"language below -1", Utf32("<GlobalInfo Language=\"-2\"/>"), true, 0, -1, false, false, 0},
		{"huge numbers", Utf32("<GlobalInfo LastProfileID=\"99999999999\" Language=\"4294967296\" PlayCount=\"-99999999999\"/>"),
			true, 0, -1, false, false, INT_MIN},
		{"profile 4 is no player slot", Utf32("<GlobalInfo LastProfileID=\"4\" Language=\"5\"/>"), true, 0, 5, false, false, 0},
		{"negative profile", Utf32("<GlobalInfo LastProfileID=\"-1\"/>"), true, 0, 0, false, false, 0},
		{"text in numbers", Utf32("<GlobalInfo LastProfileID=\"two\" Language=\"3rd\" FirstPlay=\"yes\"/>"), true, 0, 3, false,
			false, 0},
		{"empty file", {}, false, 0, -1, true, false, 0},
		{"only a mark", {0xFF, 0xFE, 0x00, 0x00}, false, 0, -1, true, false, 0},
		{"cut in the middle of a character", {0xFF, 0xFE, 0x00, 0x00, '<', 0, 0}, false, 0, -1, true, false, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new pair for each case, so that the expected defaults are not values left over from
		// the case before.
		mManager.reset();
		mAvatars.reset();
		mAvatars = std::make_unique<AvatarManager>();
		mManager = std::make_unique<NMPlayerMgr>();
		WriteSettings(c.bytes);
		EXPECT_EQ(mManager->LoadGlobal(), c.loads);
		// A refused file is also removed from the disk by LoadGlobal, while an accepted one stays;
		// one flag therefore covers both checks.
		EXPECT_EQ(fs::exists(File("save.nm")), c.loads);
		EXPECT_EQ(mManager->m_nCurPlayerIdx, c.profile);
		EXPECT_EQ(mAvatars->GetCurrentProfileID(), c.profile);
		EXPECT_EQ(mManager->m_nLanguage, c.language);
		EXPECT_EQ(mManager->IsFirstPlay(), c.firstPlay);
		EXPECT_EQ(mManager->m_bReorientation, c.reorientation);
		EXPECT_EQ(mManager->m_nPlayCount, c.playCount);
	}
}

TEST_F(PlayerManager, RandomSettingsFilesNeverLeaveTheRanges)
{
	// The fixed seed makes a failing round repeatable.
	std::mt19937 random(7);
	const std::string alphabet = "<>/=\"' !?-GlobalInfoResLastProfileIDLanguage0123456789\r\n\t";
	for (int round = 0; round < 500; ++round)
	{
		std::string text;
		// The length runs from 0 to 299. The + 1 in the insert position below keeps the modulo
		// from dividing by zero on an empty text and lets the element land at the very end.
		// Inserted profiles run from -4 to 4 and languages from -10 to 9, on both sides of the
		// valid ranges.
		const int length = static_cast<int>(random() % 300);
		for (int i = 0; i < length; ++i)
			text.push_back(alphabet[random() % alphabet.size()]);
		// Some rounds keep a well-formed element for the scanner to reach.
		if (round % 3 == 0)
			text.insert(random() % (text.size() + 1), "<GlobalInfo LastProfileID=\"" + std::to_string(int(random() % 9) - 4) +
				"\" Language=\"" + std::to_string(int(random() % 20) - 10) + "\"/>");
		// Odd rounds are stored as UTF-32 and even ones as plain bytes; since every third round
		// carries the element, it appears in both encodings.
		WriteSettings(round % 2 ? Utf32(text) : std::vector<unsigned char>(text.begin(), text.end()));
		// The result is ignored because either answer is acceptable. The same manager serves all
		// rounds, so the ranges must also hold after a refused file follows an accepted one.
		mManager->LoadGlobal();
		ASSERT_GE(mManager->m_nCurPlayerIdx, 0);
		ASSERT_LE(mManager->m_nCurPlayerIdx, 3);
		ASSERT_GE(mManager->m_nLanguage, -1);
		ASSERT_LE(mManager->m_nLanguage, 5);
		ASSERT_EQ(mAvatars->GetCurrentProfileID(), mManager->m_nCurPlayerIdx);
		// This call stops the program on an index outside the four slots, so returning from it is
		// the check.
		mManager->GetCurPlayer();
	}
}

TEST_F(PlayerManager, ClearFirstPlayWritesTheFileOnce)
{
	// The call saves the settings by itself, without a SaveGlobal from the caller.
	mManager->ClearFirstPlay();
	EXPECT_FALSE(mManager->IsFirstPlay());
	const std::vector<unsigned char> written = ReadBytes(File("save.nm"));
	EXPECT_FALSE(written.empty());
	// A file written afterwards by someone else is not touched by a second call.
	WriteSettings(Utf32("<GlobalInfo Language=\"3\"/>"));
	mManager->ClearFirstPlay();
	EXPECT_EQ(ReadBytes(File("save.nm")), Utf32("<GlobalInfo Language=\"3\"/>"));
}

TEST_F(PlayerManager, SlotsMapToTheirOwnFiles)
{
	// File names count from 1 while slots count from 0, so slot 2 is save3.nm.
	mManager->GetPlayer(2)->m_playerRecord.nCoachId = 3;
	ASSERT_TRUE(mManager->SavePlayer(2));
	EXPECT_TRUE(fs::exists(File("save3.nm")));
	EXPECT_EQ(fs::file_size(File("save3.nm")), 5732u);
	EXPECT_FALSE(fs::exists(File("save1.nm")));
	EXPECT_TRUE(mManager->HasPlayer(2));
	EXPECT_FALSE(mManager->HasPlayer(0));
	EXPECT_TRUE(mManager->PlayerExist());

	// A change to slot 0 in memory must not show up in slot 2 when that slot is loaded.
	mManager->GetPlayer(0)->m_playerRecord.nCoachId = 1;
	ASSERT_TRUE(mManager->LoadPlayer(2));
	EXPECT_EQ(mManager->GetPlayer(2)->m_playerRecord.nCoachId, 3);

	mManager->DeletePlayerRecord(2);
	EXPECT_FALSE(fs::exists(File("save3.nm")));
	EXPECT_FALSE(mManager->HasPlayer(2));
	EXPECT_FALSE(mManager->PlayerExist());
	// The record in memory stays; deleting again is harmless.
	EXPECT_EQ(mManager->GetPlayer(2)->m_playerRecord.nCoachId, 3);
	mManager->DeletePlayerRecord(2);
	EXPECT_FALSE(mManager->LoadPlayer(2));
}

TEST_F(PlayerManager, SlotIndicesOutsideTheFourStop)
{
	// In this style the child process runs the test again from its start, fixture included,
	// instead of continuing from a bare fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(mManager->GetPlayer(4), "idx >= 0 && idx < 4");
	EXPECT_DEATH(mManager->SavePlayer(-1), "idx >= 0 && idx < 4");
	EXPECT_DEATH(mManager->LoadPlayer(4), "idx >= 0 && idx < 4");
	EXPECT_DEATH(mManager->DeletePlayerRecord(7), "idx >= 0 && idx < 4");
	// GetCurPlayer has no index argument, so the bad index is planted in the field it reads. This
	// comes last because the manager keeps the value.
	mManager->m_nCurPlayerIdx = 5;
	EXPECT_DEATH(mManager->GetCurPlayer(), "idx >= 0 && idx < 4");
	// The fixture's manager is still alive, so a second one trips the single-instance assertion.
	EXPECT_DEATH(NMPlayerMgr(), "!msSingleton");
}

TEST_F(PlayerManager, AFileThatCannotBeCreatedIsAnErrorNotAStop)
{
	// The Documents folder is a plain file: nothing can be created inside it.
	WriteBytes(File("notafolder"), "x", 1);
	// The global path is a new[] array, so it is freed with delete[] and its replacement allocated
	// the same way, with one byte more for the terminator.
	delete[] g_szDocumentPath;
	const std::string blocked = File("notafolder").string();
	g_szDocumentPath = new char[blocked.size() + 1];
	std::strcpy(g_szDocumentPath, blocked.c_str());

	EXPECT_FALSE(mManager->SavePlayer(0));
	EXPECT_FALSE(mManager->SaveGlobal());
	// The flag is cleared in memory even though the settings cannot be written.
	mManager->ClearFirstPlay();
	EXPECT_FALSE(mManager->IsFirstPlay());
	EXPECT_FALSE(mManager->LoadPlayer(0));
	EXPECT_FALSE(mManager->LoadGlobal());
	EXPECT_FALSE(mManager->PlayerExist());
}

TEST_F(PlayerManager, AFailedWriteKeepsThePreviousFile)
{
	mManager->GetPlayer(0)->m_playerRecord.nCoachId = 2;
	ASSERT_TRUE(mManager->SavePlayer(0));
	ASSERT_TRUE(mManager->SaveGlobal());
	const std::vector<unsigned char> oldRecord = ReadBytes(File("save1.nm"));
	const std::vector<unsigned char> oldSettings = ReadBytes(File("save.nm"));

	// Files may not grow past 1000 bytes: the disk is "full" part-way through a record.
	struct rlimit previous;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
	// Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
	// write fail with an error that the save code can report.
	void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
	struct rlimit small = previous;
	// Only the soft limit is lowered; the hard limit stays, so the old value can be restored
	// without privileges.
	small.rlim_cur = 1000;
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

	// The record takes 5732 bytes, so this save is cut off at 1000, and the file must still hold
	// coach 2 afterwards.
	mManager->GetPlayer(0)->m_playerRecord.nCoachId = 3;
	const bool recordSaved = mManager->SavePlayer(0);
	mManager->m_nPlayCount = 12345;
	mManager->m_nLanguage = 4;
	const bool settingsSaved = mManager->SaveGlobal();  // about 500 bytes: fits

	// The limit applies to every file the process writes, so it is lifted before the expectations
	// run and may print. The results were kept in variables for that reason.
	setrlimit(RLIMIT_FSIZE, &previous);
	std::signal(SIGXFSZ, previousHandler);

	EXPECT_FALSE(recordSaved);
	EXPECT_EQ(ReadBytes(File("save1.nm")), oldRecord);
	EXPECT_FALSE(fs::exists(File("save1.nm.tmp")));
	EXPECT_TRUE(settingsSaved);
	EXPECT_NE(ReadBytes(File("save.nm")), oldSettings);

	// A separate player reads the file, since slot 0 in memory already holds the new coach 3.
	NMPlayer reloaded(0);
	ASSERT_TRUE(reloaded.Load(File("save1.nm").c_str()));
	EXPECT_EQ(reloaded.m_playerRecord.nCoachId, 2);
}

TEST_F(PlayerManager, ATargetThatIsAFolderIsNotReplaced)
{
	fs::create_directories(File("save2.nm"));
	EXPECT_FALSE(mManager->SavePlayer(1));
	EXPECT_TRUE(fs::is_directory(File("save2.nm")));
	EXPECT_FALSE(fs::exists(File("save2.nm.tmp")));
	EXPECT_FALSE(mManager->LoadPlayer(1));
	// A path that exists is not enough for a player to count as present: a folder there is no
	// record.
	EXPECT_FALSE(mManager->HasPlayer(1));
}

TEST_F(PlayerManager, DocumentsFolderFollowsXdgDataHome)
{
	const fs::path xdg = mDir / "xdg";
	ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
	std::string error;
	ASSERT_TRUE(InitDocumentPath("", error)) << error;
	EXPECT_STREQ(g_szDocumentPath, (xdg / "cortex").c_str());
	EXPECT_TRUE(fs::is_directory(xdg / "cortex"));
	// The manager was built before the folder changed, yet it saves into the new one, so the path
	// is looked up at the time of saving.
	ASSERT_TRUE(mManager->SavePlayer(3));
	EXPECT_TRUE(fs::exists(xdg / "cortex" / "save4.nm"));
}

TEST_F(PlayerManager, DocumentsFolderFromTheCommandLine)
{
	// Two levels that the test does not create, so InitDocumentPath has to make the parent as
	// well.
	const fs::path docs = mDir / "given" / "docs";
	const char* argv[] = {"cortex", "--docs", docs.c_str()};
	Options options;
	std::string error;
	ASSERT_TRUE(ParseOptions(3, argv, options, error));
	ASSERT_TRUE(InitDocumentPath(options.docsDir, error)) << error;
	ASSERT_TRUE(mManager->SaveGlobal());
	EXPECT_TRUE(fs::exists(docs / "save.nm"));
	EXPECT_TRUE(mManager->LoadGlobal());
}

TEST_F(PlayerManager, LongHomeFolderIsNoProblem)
{
	// Far beyond the 500 bytes a phone's folder path fits in.
	fs::path home = mDir;
	// Each name has 200 bytes, below the usual limit of 255 for one name, while six of them with
	// their separators add 6 x 201 = 1206 bytes to the path.
	for (int i = 0; i < 6; ++i)
		home /= std::string(200, char('a' + i));
	fs::create_directories(home);
	// Without XDG_DATA_HOME the folder falls back to .local/share/cortex under HOME.
	ScopedEnv xdg("XDG_DATA_HOME", nullptr);
	ScopedEnv env("HOME", home.c_str());
	std::string error;
	ASSERT_TRUE(InitDocumentPath("", error)) << error;
	ASSERT_GT(std::strlen(g_szDocumentPath), 1200u);

	mManager->GetPlayer(0)->m_playerRecord.nCoachId = 2;
	ASSERT_TRUE(mManager->SavePlayer(0));
	ASSERT_TRUE(mManager->SaveGlobal());
	const fs::path docs = home / ".local" / "share" / "cortex";
	EXPECT_EQ(fs::file_size(docs / "save1.nm"), 5732u);
	EXPECT_TRUE(mManager->HasPlayer(0));
	// Overwritten in memory so that the 2 expected after loading can only come from the file.
	mManager->GetPlayer(0)->m_playerRecord.nCoachId = 0;
	ASSERT_TRUE(mManager->LoadPlayer(0));
	EXPECT_EQ(mManager->GetPlayer(0)->m_playerRecord.nCoachId, 2);
	EXPECT_TRUE(mManager->LoadGlobal());
}

TEST_F(PlayerManager, PathsTooLongForTheSystemFailCleanly)
{
	// A single name of 5000 bytes exceeds both the name limit and Linux's path limit of 4096.
	const std::string huge = mDir.string() + "/" + std::string(5000, 'p');
	std::string error;
	EXPECT_FALSE(InitDocumentPath(huge, error));
	EXPECT_FALSE(error.empty());
	// The path is stored in full even though the folder could not be made, so later calls still
	// have a valid string to work with.
	ASSERT_NE(g_szDocumentPath, nullptr);
	EXPECT_EQ(std::strlen(g_szDocumentPath), huge.size());

	// Sixteen bytes cannot hold the joined path; the call must then leave an empty string, not a
	// shortened path that might name another file.
	char small[16];
	EXPECT_FALSE(GetDocumentFilePath("save1.nm", small, sizeof(small)));
	EXPECT_STREQ(small, "");

	EXPECT_FALSE(mManager->SavePlayer(0));
	EXPECT_FALSE(mManager->LoadPlayer(0));
	EXPECT_FALSE(mManager->HasPlayer(0));
	EXPECT_FALSE(mManager->SaveGlobal());
	EXPECT_FALSE(mManager->LoadGlobal());
	// Nothing is expected of the result; the call only has to return when there is no file it
	// could delete.
	mManager->DeletePlayerRecord(0);
}
