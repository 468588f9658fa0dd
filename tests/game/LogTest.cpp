#include "Common/MemoryLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
	// The log keeps at most 31 characters of its name, so tests work in their own
	// folder with short relative names, as the game does.
	class LogFile : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("log_") + info->name());
			fs::remove_all(mDir);
			fs::create_directories(mDir);
			mPrevious = fs::current_path();
			fs::current_path(mDir);
		}

		void TearDown() override
		{
			fs::current_path(mPrevious);
			Log::mEnabled = true;
		}

		static bool Exists(const std::string& name)
		{
			return fs::exists(name);
		}

		static std::string Contents(const std::string& name)
		{
			std::ifstream in(name, std::ios::binary);
			std::ostringstream text;
			text << in.rdbuf();
			return text.str();
		}

		fs::path mDir;
		fs::path mPrevious;
	};
}

TEST_F(LogFile, InitializeCreatesAnEmptyFileAndMessagesAppendUnchanged)
{
	Log::Initialize("balance.log");
	ASSERT_TRUE(Exists("balance.log"));
	EXPECT_EQ(Contents("balance.log"), "");

	Log::LogMsg("a");
	Log::LogMsg("b");
	EXPECT_EQ(Contents("balance.log"), "ab");

	// Text is written as given, never used as a format.
	Log::LogMsg("100% %s %d\n");
	EXPECT_EQ(Contents("balance.log"), "ab100% %s %d\n");
}

TEST_F(LogFile, InitializingAgainEmptiesTheFile)
{
	{
		std::ofstream old("balance.log");
		old << "left from the last run";
	}
	Log::Initialize("balance.log");
	EXPECT_EQ(Contents("balance.log"), "");
	Log::LogMsg("a");
	Log::Initialize("balance.log");
	EXPECT_EQ(Contents("balance.log"), "");
	Log::LogMsg("b");
	EXPECT_EQ(Contents("balance.log"), "b");
}

TEST_F(LogFile, LongNamesAreCutTo31Characters)
{
	const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789.log";
	const std::string kept = name.substr(0, 31);
	Log::Initialize(name.c_str());
	EXPECT_STREQ(Log::mLog, kept.c_str());
	EXPECT_TRUE(Exists(kept));
	EXPECT_FALSE(Exists(name));
	Log::LogMsg("x");
	EXPECT_EQ(Contents(kept), "x");
}

TEST_F(LogFile, AFileThatCannotBeOpenedIsIgnoredQuietly)
{
	Log::Initialize("nowhere/balance.log");
	Log::LogMsg("lost");
	EXPECT_FALSE(Exists("nowhere"));
}

TEST_F(LogFile, NothingIsWrittenWhileDisabled)
{
	Log::Initialize("balance.log");
	Log::mEnabled = false;
	Log::LogMsg("hidden");
	Log::mEnabled = true;
	Log::LogMsg("shown");
	EXPECT_EQ(Contents("balance.log"), "shown");
}
