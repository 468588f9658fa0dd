// The demo data folder written by the project's generator, for tests that run the game on
// it. The generator runs once per build of it: its output is kept in the build's test
// folder under the generator's own stamp, and each test process copies it (a copy of its
// own, which a test may change), far quicker than generating, above all under the
// sanitizers. Processes that start together wait on a lock for the first one's run rather
// than each running the generator.
#ifndef CORTEX_TESTS_DEMODATA_H
#define CORTEX_TESTS_DEMODATA_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace demodata
{
	//! Fills dataDir (a folder named "data", made here) with the demo data; false when the
	//! generator failed.
	inline bool CopyTo(const std::filesystem::path& dataDir)
	{
		namespace fs = std::filesystem;
		std::error_code ec;
		const fs::path tool = CORTEX_DATAGEN;
		const auto stamp = fs::last_write_time(tool, ec).time_since_epoch().count();
		const fs::path cached = fs::path(CORTEX_TEST_TMP_BASE) / "demo-cache"
			/ (std::to_string(stamp) + "-" + std::to_string(fs::file_size(tool, ec))) / "data";
		int lock = -1;
		if (!fs::exists(cached / ".complete"))
		{
			fs::create_directories(cached.parent_path(), ec);
			lock = ::open((cached.parent_path().string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
			if (lock >= 0)
				::flock(lock, LOCK_EX);
		}
		struct Unlock
		{
			int fd;
			~Unlock() { if (fd >= 0) ::close(fd); }
		} unlock{lock};
		if (!fs::exists(cached / ".complete"))
		{
			// Made aside, then renamed into place: processes that race keep one whole copy.
			const fs::path made = cached.parent_path() / ("making-" + std::to_string(getpid()));
			fs::remove_all(made, ec);
			fs::create_directories(made, ec);
			const std::string command = "\"" + tool.string() + "\" \"" + (made / "data").string() + "\" > /dev/null 2>&1";
			if (std::system(command.c_str()) != 0)
			{
				fs::remove_all(made, ec);
				return false;
			}
			std::FILE* f = std::fopen((made / "data" / ".complete").c_str(), "w");
			if (f)
				std::fclose(f);
			fs::rename(made / "data", cached, ec);
			fs::remove_all(made, ec);
			if (!fs::exists(cached / ".complete"))
				return false;
		}
		if (unlock.fd >= 0)
		{
			::close(unlock.fd);
			unlock.fd = -1;
		}
		fs::remove_all(dataDir, ec);
		fs::create_directories(dataDir.parent_path(), ec);
		fs::copy(cached, dataDir, fs::copy_options::recursive, ec);
		fs::remove(dataDir / ".complete", ec);
		return !ec;
	}

	//! The folder holding "data" (the game's application folder); name keeps tests apart.
	inline std::filesystem::path Write(const std::string& name)
	{
		namespace fs = std::filesystem;
		const fs::path d = fs::absolute(fs::path(CORTEX_TEST_TMP) / name);
		if (!CopyTo(d / "data"))
			ADD_FAILURE() << "the demo data generator failed: " << CORTEX_DATAGEN;
		return d;
	}
}

#endif
