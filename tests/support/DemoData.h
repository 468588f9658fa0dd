// The demo data folder written by the project's generator, once per test process and
// name, for tests that run the game on it.
#ifndef CORTEX_TESTS_DEMODATA_H
#define CORTEX_TESTS_DEMODATA_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace demodata
{
	//! The folder holding "data" (the game's application folder); name keeps tests apart.
	inline std::filesystem::path Write(const std::string& name)
	{
		namespace fs = std::filesystem;
		const fs::path d = fs::absolute(fs::path(CORTEX_TEST_TMP) / name);
		const fs::path tool = fs::absolute(fs::path(CORTEX_TEST_TMP_BASE) / ".." / ".." / "tools" / "cortex_datagen");
		const std::string command = "\"" + tool.string() + "\" \"" + (d / "data").string() + "\" > /dev/null 2>&1";
		if (std::system(command.c_str()) != 0)
			ADD_FAILURE() << "the demo data generator failed: " << command;
		return d;
	}
}

#endif
