// Scratch folder of one test process. CTest runs the tests of one program as
// separate processes in parallel; a folder per process keeps their fixture files
// apart. A death-test child started again from the binary finds its parent's
// folder through the environment; only the process that made it removes it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace cortex_test
{
//! The build's test scratch folder and data generator (generated with the build).
extern const char* const kTmpBase;
extern const char* const kDatagen;
//! The source's PO files, the words of the string tables.
extern const char* const kPoDir;

inline const std::string& TmpRoot()
{
	static const std::string root = [] {
		const char* inherited = std::getenv("CORTEX_TEST_TMP_DIR");
		if (inherited && *inherited)
			return std::string(inherited);
		const std::string made = std::string(kTmpBase) + "/p" + std::to_string(getpid());
		std::filesystem::create_directories(made);
		setenv("CORTEX_TEST_TMP_DIR", made.c_str(), 1);
		std::atexit([] {
			std::error_code ec;
			const char* dir = std::getenv("CORTEX_TEST_TMP_DIR");
			if (dir)
				std::filesystem::remove_all(dir, ec);
		});
		return made;
	}();
	return root;
}
}

#define CORTEX_TEST_TMP (::cortex_test::TmpRoot())
#define CORTEX_TEST_TMP_BASE (::cortex_test::kTmpBase)
#define CORTEX_DATAGEN (::cortex_test::kDatagen)
