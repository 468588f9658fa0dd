// The stand-in's board file: players (a photo read beside the file) and lists become the
// table's replies; a line it cannot read stops the load with its number.
#include "StandinLeaderboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
	class StandinBoardFile : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			mDir = fs::temp_directory_path() / ("standin_board_" + std::to_string(getpid()));
			fs::create_directories(mDir / "photos");
			std::ofstream(mDir / "photos" / "zed.png", std::ios::binary) << "PICTURE";
		}
		void TearDown() override { fs::remove_all(mDir); }

		std::string Write(const std::string& text)
		{
			const fs::path path = mDir / "board.txt";
			std::ofstream(path) << text;
			return path.string();
		}

		fs::path mDir;
	};
}

TEST_F(StandinBoardFile, PlayersAndListsAnswerTheRequests)
{
	StandinLeaderboard table;
	std::string error;
	ASSERT_TRUE(table.LoadFile(Write("# a comment\n\nplayer zed zz SE photos/zed.png\nplayer ann pw DE\n"
									 "board 115 zed:91 ann:7\n"),
					error))
		<< error;
	EXPECT_EQ(table.Answer("f|12|i|1|l|115|"), "f|12|r|s|n|1|zed|SE|91|2|ann|DE|7|");
	// A list the file does not name keeps the table's own.
	EXPECT_EQ(table.Answer("f|12|i|1|l|116|").compare(0, 24, "f|12|r|s|n|1|ann|DE|94|2"), 0);
	// ann was replaced in her place: her new password logs in, the old one does not.
	EXPECT_EQ(table.Answer("f|15|u|ann|p|pw|"), "f|15|r|s|u|Uann|t|1|");
	EXPECT_EQ(table.Answer("f|15|u|ann|p|a|"), "f|15|r|e|49|");
	EXPECT_EQ(table.Answer("f|70|n|zed|"), "f|70|r|s|n|zed|a|pzed|x||");
	EXPECT_EQ(table.Answer("f|101|d|pzed|"), "f|101|r|s|d" + StandinLeaderboard::Base64("PICTURE"));
}

TEST_F(StandinBoardFile, ALineItCannotReadStopsTheLoadWithItsNumber)
{
	const struct
	{
		const char* text;
		const char* reason;
	} cases[] = {
		{"player zed zz\n", "board.txt:1: expected: player NAME PASSWORD COUNTRY [PHOTO]"},
		{"player a b SE p.png extra\n", "board.txt:1: expected: player NAME PASSWORD COUNTRY [PHOTO]"},
		{"\nplayer a b SE photos/none.png\n", "board.txt:2: cannot read"},
		{"board x\n", "board.txt:1: expected: board ID NAME:SCORE..."},
		{"board 1 ann\n", "board.txt:1: expected NAME:SCORE, not ann"},
		{"board 1 ann:\n", "board.txt:1: expected NAME:SCORE, not ann:"},
		{"board 1 :5\n", "board.txt:1: expected NAME:SCORE, not :5"},
		{"board 1 ann:5x\n", "board.txt:1: expected NAME:SCORE, not ann:5x"},
		{"# fine\nplayers a b SE\n", "board.txt:2: unknown line kind players"},
	};
	for (const auto& c : cases)
	{
		StandinLeaderboard table;
		std::string error;
		EXPECT_FALSE(table.LoadFile(Write(c.text), error)) << c.text;
		EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
	}
	StandinLeaderboard table;
	std::string error;
	EXPECT_FALSE(table.LoadFile((mDir / "missing.txt").string(), error));
	EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// The account "full" meets the refusals the online screens show in their boxes; the same
// requests of another account get the usual answers.
TEST(StandinFullAccount, IsRefusedWhereOthersAreServed)
{
	StandinLeaderboard table;
	EXPECT_EQ(table.Answer("f|15|i|1|u|full|p|full|"), "f|15|r|s|u|Ufull|t|1|");
	const struct
	{
		const char* line;
		const char* full;
	} cases[] = {
		{"f|71|i|1|u|U@|d|\"iVBOR|", "f|71|r|e|70|"},
		{"f|61|i|1|u|U@|a|0|c|0|", "f|61|r|e|93|"},
		{"f|103|i|1|u|U@|", "f|103|r|s|s3^^0|u1^^0|u2^^0|u3^^0|u4^^0|u5^^0|u6^^0|u7^^0|u8^^0|u9^^0|u10^^0"},
	};
	for (const auto& c : cases)
	{
		std::string line = c.line;
		const size_t at = line.find('@');
		EXPECT_EQ(table.Answer(std::string(line).replace(at, 1, "full")), c.full) << c.line;
		// The table leaves these to the server's defaults for any other account.
		EXPECT_EQ(table.Answer(line.replace(at, 1, "demo")), "") << c.line;
	}
}
