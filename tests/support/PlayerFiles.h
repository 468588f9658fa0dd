// A private Documents folder per test and the game registries that player records
// need (minigame database, game lists), for tests of saving, loading and unlocking.
#ifndef CORTEX_TESTS_PLAYERFILES_H
#define CORTEX_TESTS_PLAYERFILES_H

#include "3D/AvatarManager.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "Platform/Documents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace playertest
{
	namespace fs = std::filesystem;

	// A file that cannot be opened gives an empty vector, just as an empty file does.
	inline std::vector<unsigned char> ReadBytes(const fs::path& file)
	{
		std::ifstream in(file, std::ios::binary);
		return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	inline void WriteBytes(const fs::path& file, const void* data, size_t size)
	{
		std::ofstream out(file, std::ios::binary | std::ios::trunc);
		out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
	}

	inline void WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes)
	{
		WriteBytes(file, bytes.data(), bytes.size());
	}

	// Reads the lowest byte first whatever the host's own order: 2C 01 00 00 gives 300. The
	// indexing is unchecked, so offset + 4 must not pass the end of b.
	inline int32_t Read32(const std::vector<unsigned char>& b, size_t offset)
	{
		return static_cast<int32_t>(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 |
			uint32_t(b[offset + 2]) << 16 | uint32_t(b[offset + 3]) << 24);
	}

	// The inverse of Read32. Shifting the unsigned copy keeps negative values well defined: -2 is
	// stored as FE FF FF FF. The four bytes are overwritten in place and b never grows.
	inline void Write32(std::vector<unsigned char>& b, size_t offset, int32_t value)
	{
		const uint32_t v = static_cast<uint32_t>(value);
		for (int i = 0; i < 4; ++i)
			b[offset + i] = static_cast<unsigned char>(v >> (8 * i));
	}

	//! A fresh folder named after the running test, made the Documents folder; the
	//! minigame registry and the game lists exist, with "Brain" selected.
	class PlayerFiles : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("player_") + info->test_suite_name() + "_" + info->name());
			// Leftovers of a run that ended before its TearDown would otherwise be loaded as this
			// test's saved files.
			fs::remove_all(mDir);
			fs::create_directories(mDir);
			std::string error;
			ASSERT_TRUE(InitDocumentPath(mDir.string(), error)) << error;

			mDatabase = std::make_unique<MiniGameDatabase>();
			mDatabase->Initialize();
			mLists = std::make_unique<MiniGameListBase>();
			mLists->SetGameList("Brain");
		}

		void TearDown() override
		{
			// The reverse of SetUp's order, with the path released last. After a failed SetUp the
			// two pointers are still null and resetting them does nothing.
			mLists.reset();
			mDatabase.reset();
			delete[] g_szDocumentPath;
			g_szDocumentPath = nullptr;
			// With an error code the removal does not throw, so a folder that stays behind does
			// not fail the test; the next run of the same test clears it.
			std::error_code ignored;
			fs::remove_all(mDir, ignored);
		}

		fs::path File(const char* name) const { return mDir / name; }

		fs::path mDir;
		std::unique_ptr<MiniGameDatabase> mDatabase;
		std::unique_ptr<MiniGameListBase> mLists;
	};
}

#endif
