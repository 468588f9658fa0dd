// Things a player may leave where a saved file belongs that cannot be read: a folder, a
// file without read permission, a link that leads back to itself. Each form is made, and
// later checked to be still there as it was made.
//
// Tests run as root in CI, where a file's mode does not stop reading: while a
// NoReadOverride lives, the calling thread runs without the capabilities that let root
// read past a file's mode, as any user would.
#ifndef CORTEX_TESTS_UNREADABLEFILE_H
#define CORTEX_TESTS_UNREADABLEFILE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace unreadable
{
	namespace fs = std::filesystem;

	//! For its lifetime, this thread reads files as their mode allows, root or not.
	class NoReadOverride
	{
	public:
		NoReadOverride()
		{
			if (geteuid() != 0)
				return;
			if (syscall(SYS_capget, &mHeader, mSaved) != 0)
				return;
			__user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
			reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
			mDropped = syscall(SYS_capset, &mHeader, reduced) == 0;
		}
		~NoReadOverride()
		{
			if (mDropped)
				syscall(SYS_capset, &mHeader, mSaved);
		}
		NoReadOverride(const NoReadOverride&) = delete;
		NoReadOverride& operator=(const NoReadOverride&) = delete;

	private:
		__user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
		__user_cap_data_struct mSaved[2] = {};
		bool mDropped = false;
	};

	//! A FIFO in a file's place, watched by a thread of its own: whenever something holds it
	//! open for reading, the watcher opens and closes its writing end, so that a reader
	//! that would wait for a writer for ever reads an empty file instead, and the test
	//! learns that it was opened. A data file that is a FIFO is never to be opened at all.
	class WatchedFifo
	{
	public:
		explicit WatchedFifo(const fs::path& file) : mPath(file)
		{
			fs::remove_all(file);
			mMade = mkfifo(file.c_str(), 0644) == 0;
			if (mMade)
				mThread = std::thread([this] { Watch(); });
		}
		~WatchedFifo()
		{
			mStop = true;
			if (mThread.joinable())
				mThread.join();
			fs::remove(mPath);
		}
		WatchedFifo(const WatchedFifo&) = delete;
		WatchedFifo& operator=(const WatchedFifo&) = delete;

		bool Made() const { return mMade; }
		//! How often a reader was found holding it open.
		int Opened() const { return mOpened; }

	private:
		void Watch()
		{
			while (!mStop)
			{
				// Without a reader this fails at once (ENXIO); with one it lets the reader go.
				const int fd = open(mPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
				if (fd >= 0)
				{
					++mOpened;
					close(fd);
				}
				usleep(500);
			}
		}

		fs::path mPath;
		bool mMade = false;
		std::atomic<bool> mStop{false};
		std::atomic<int> mOpened{0};
		std::thread mThread;
	};

	enum class Form
	{
		Folder,
		NoPermission,
		LinkLoop,
	};

	struct Case
	{
		const char* what;
		Form form;
		//! Part of the line that refuses it.
		const char* reason;
	};

	inline const std::vector<Case>& Cases()
	{
		static const std::vector<Case> cases = {
			{"a folder", Form::Folder, "it is a folder"},
			{"a file of mode 000", Form::NoPermission, "it cannot be read: Permission denied"},
			{"a link to itself", Form::LinkLoop, "it cannot be read: Too many levels of symbolic links"},
		};
		return cases;
	}

	//! The bytes a file of mode 000 holds.
	inline std::string Content()
	{
		return "the player's own bytes";
	}

	inline void Make(const fs::path& file, Form form)
	{
		fs::remove_all(file);
		switch (form)
		{
		case Form::Folder:
			fs::create_directory(file);
			break;
		case Form::NoPermission:
			std::ofstream(file, std::ios::binary) << Content();
			fs::permissions(file, fs::perms::none);
			break;
		case Form::LinkLoop:
			fs::create_symlink(file.filename(), file);
			break;
		}
	}

	//! The form is still there as made (checked with root's reading restored); then it
	//! is removed.
	inline void ExpectKeptAndRemove(const fs::path& file, Form form)
	{
		const fs::file_status st = fs::symlink_status(file);
		switch (form)
		{
		case Form::Folder:
			EXPECT_TRUE(fs::is_directory(st)) << file;
			EXPECT_TRUE(fs::is_empty(file)) << file;
			break;
		case Form::NoPermission:
		{
			ASSERT_TRUE(fs::is_regular_file(st)) << file;
			EXPECT_EQ(st.permissions(), fs::perms::none) << file;
			fs::permissions(file, fs::perms::owner_read);
			std::ifstream in(file, std::ios::binary);
			EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Content());
			break;
		}
		case Form::LinkLoop:
			ASSERT_TRUE(fs::is_symlink(st)) << file;
			EXPECT_EQ(fs::read_symlink(file), file.filename());
			break;
		}
		fs::remove_all(file);
	}
}

#endif
