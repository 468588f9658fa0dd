// Folders of the demo data copied into a minigame fixture's folder: the generator runs
// once per test program, each test takes the folders its minigame reads.
#ifndef CORTEX_TESTS_DEMO_FOLDERS_H
#define CORTEX_TESTS_DEMO_FOLDERS_H

#include "DemoData.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

//! The demo data folder ("data"), made once; empty when the generator failed.
inline std::filesystem::path DemoDataOnce()
{
	static std::filesystem::path data;
	if (data.empty())
	{
		const std::filesystem::path app = std::filesystem::path(CORTEX_TEST_TMP) / "demo_folders";
		if (demodata::CopyTo(app / "data"))
			data = app / "data";
	}
	return data;
}

//! Copies the demo folders (relative to "data") below dir/data; false without demo data.
inline bool CopyDemoFolders(const std::filesystem::path& dir, std::initializer_list<const char*> folders)
{
	const std::filesystem::path demo = DemoDataOnce();
	if (demo.empty())
		return false;
	for (const char* f : folders)
	{
		std::filesystem::create_directories(dir / "data" / f);
		std::filesystem::copy(demo / f, dir / "data" / f,
				std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
	}
	return true;
}

#endif
