// Shared pieces of the avatar engine tests: the published math tables for a test's life,
// and a null-driver engine with Root and a data folder of the test's own.
#ifndef CORTEX_TESTS_AVATAR_FIXTURES_H
#define CORTEX_TESTS_AVATAR_FIXTURES_H

#include "LibAvatar/MathInt.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

//! The tables the bones and interpolation read, published while it lives.
struct AvatarMathTables
{
	AvatarMathTables()
	{
		math.Init();
		CMathInt::g_mathObject = &math;
	}
	~AvatarMathTables()
	{
		CMathInt::g_mathObject = nullptr;
		math.Cleanup();
	}
	CMathInt math;
};

//! mDir (fresh for each test, holding "data/avatar/"), a null-driver device and Root.
class AvatarFolderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / (std::string("avatar_") + info->test_suite_name() + "_" + info->name());
		std::filesystem::remove_all(mDir);
		std::filesystem::create_directories(mDir / "data" / "avatar");
		irr::SIrrlichtCreationParameters p;
		p.DriverType = irr::video::EDT_NULL;
		mDevice = irr::createDeviceEx(p);
		mRoot = new Root(mDevice);
	}
	void TearDown() override
	{
		delete mRoot;
		mDevice->drop();
	}
	std::filesystem::path mDir;
	irr::IrrlichtDevice* mDevice = nullptr;
	Root* mRoot = nullptr;
};

#endif
