// A catalogue test's world: data and Documents folders in the test's scratch space, the
// stand-in server on loopback named by the servers file, and the link opener and
// reachability probe replaced by recorders.
#ifndef CORTEX_TESTS_CATALOGUENET_H
#define CORTEX_TESTS_CATALOGUENET_H

#include "CatalogueFiles.h"
#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// Gives each test a fresh folder and a running local server, and wires the process-wide catalogue
// settings to them. SetUp puts the server's address into one servers text, which is both written
// to disk and parsed into the current hosts. Links the code under test opens are collected in
// mOpened instead of being followed. The opener, probe, hosts and application path outlive the
// fixture object, so TearDown resets them.
class CatalogueNet : public testing::Test
{
protected:
	void SetUp() override
	{
		mDir = std::filesystem::path(CORTEX_TEST_TMP) /
			   (std::string("igp_") + testing::UnitTest::GetInstance()->current_test_info()->name());
		// The folder name depends only on the test's name, so a previous run's files would still
		// be there.
		std::filesystem::remove_all(mDir);
		std::filesystem::create_directories(mDir / "data");
		std::string error;
		// Must come before the servers text, which carries the port that Port() reports.
		ASSERT_TRUE(mServer.Start(0, error)) << error;
		const std::string at = "127.0.0.1:" + std::to_string(mServer.Port());
		mServers = "Catalogue: " + at + "\nRedirect: " + at + "\nHost header: 127.0.0.1\nProbe: " + at +
				   "\nSocial page: https://social.example/cortex\n";
		catalogue_files::Write(mDir / "data" / "igpservers", mServers);
		ASSERT_TRUE(SetAppPath(mDir.c_str()));
		ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
		// Starts from default hosts, so nothing an earlier test parsed remains beside the new
		// values.
		IGPHosts::Current() = IGPHosts();
		IGPHosts::Current().Parse(mServers);
		// The lambda holds this, so it must be unset before the fixture is destroyed.
		igpnet::SetOpener([this](const std::string& url) {
			std::lock_guard<std::mutex> lock(mLock);
			mOpened.push_back(url);
			return true;
		});
	}

	void TearDown() override
	{
		mServer.Stop();
		igpnet::SetOpener(nullptr);
		igpnet::SetProbe(nullptr);
		IGPHosts::Current() = IGPHosts();
		// An empty string ends the use of this test's folder as application path.
		appPath[0] = '\0';
	}

	std::vector<std::string> Opened()
	{
		// Copies under the lock, so a test can walk the result while the opener appends.
		std::lock_guard<std::mutex> lock(mLock);
		return mOpened;
	}

	std::string Base() const { return "http://127.0.0.1:" + std::to_string(mServer.Port()); }
	std::filesystem::path Docs() const { return mDir / "docs"; }
	std::filesystem::path Data() const { return mDir / "data"; }

	std::filesystem::path mDir;
	// Kept for derived fixtures, which pass it to MakeData to write the same servers file again.
	std::string mServers;
	StandinServer mServer;
	std::mutex mLock;
	std::vector<std::string> mOpened;
};

#endif
