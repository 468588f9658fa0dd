/*
 * Keeps the saved-files folder in one global string and reads, replaces and sets aside files
 * through POSIX calls. InitDocumentPath fills g_szDocumentPath, and GetDocumentFilePath joins file
 * names to it; the functions below those two take complete paths. Failures are mostly reported
 * through errno, so clean-up steps save and restore it, and ProbeSavedFile turns the errno of
 * ReadFileBytes into its reason. WriteFileAtomically and RemoveStaleTemporary must agree on the
 * ".tmp" suffix.
 */
#include "Platform/Documents.h"

#include "Platform/Options.h"
#include "Utility/Log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

char* g_szDocumentPath = nullptr;

namespace
{
	// mkdir -p; the desktop conventions want new data folders private to the user.
	bool MakeDirectories(const std::string& dir)
	{
		if (dir.empty())
		{
			errno = ENOENT;
			return false;
		}
		// Starting at 1 skips a leading '/': "/a/b" makes "/a" at pos 2, then "/a/b" at pos 4, the
		// end.
		for (size_t pos = 1; pos <= dir.size(); ++pos)
		{
			if (pos != dir.size() && dir[pos] != '/')
				continue;
			const std::string part = dir.substr(0, pos);
			if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
				return false;
		}
		// EEXIST above also covers a plain file of that name, so the result must prove to be a
		// folder; stat follows links, so a link to a folder passes.
		struct stat st;
		if (stat(dir.c_str(), &st) != 0)
			return false;
		if (!S_ISDIR(st.st_mode))
		{
			errno = ENOTDIR;
			return false;
		}
		return true;
	}

	bool WriteAll(int fd, const unsigned char* data, size_t size)
	{
		while (size > 0)
		{
			const ssize_t n = write(fd, data, size);
			if (n < 0)
			{
				if (errno == EINTR)
					continue;
				return false;
			}
			if (n == 0)
			{
				// A write of nothing sets no errno and would loop forever, so it counts as an I/O
				// error.
				errno = EIO;
				return false;
			}
			data += n;
			size -= static_cast<size_t>(n);
		}
		return true;
	}

	// Makes a finished rename durable; failure here loses nothing already written.
	void SyncParentDirectory(const char* path)
	{
		// "/a/save" gives "/a", "/save" gives "/", and a bare "save" gives ".".
		const char* slash = std::strrchr(path, '/');
		std::string dir = slash ? std::string(path, static_cast<size_t>(slash - path)) : std::string(".");
		if (dir.empty())
			dir = "/";
		const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (fd >= 0)
		{
			fsync(fd);
			close(fd);
		}
	}
}

bool InitDocumentPath(const std::string& dir, std::string& error)
{
	std::string chosen = dir.empty() ? DefaultDocsDir() : dir;
	while (chosen.size() > 1 && chosen.back() == '/')
		chosen.pop_back();

	delete[] g_szDocumentPath;
	g_szDocumentPath = new char[chosen.size() + 1];
	std::memcpy(g_szDocumentPath, chosen.c_str(), chosen.size() + 1);

	if (!MakeDirectories(chosen))
	{
		error = "cannot create the folder " + chosen + ": " + std::strerror(errno);
		return false;
	}
	return true;
}

bool GetDocumentFilePath(const char* fileName, char* out, size_t outSize)
{
	if (outSize == 0)
		return false;
	out[0] = '\0';
	if (!g_szDocumentPath)
	{
		errno = ENOENT;
		return false;
	}
	const int n = std::snprintf(out, outSize, "%s/%s", g_szDocumentPath, fileName);
	// snprintf returns the length needed without the terminator: "/docs" and "a.sav" need 11, so
	// outSize 11 fails and 12 fits.
	if (n < 0 || static_cast<size_t>(n) >= outSize)
	{
		out[0] = '\0';
		errno = ENAMETOOLONG;
		return false;
	}
	return true;
}

bool WriteFileAtomically(const char* path, const void* data, size_t size)
{
	char temp[PATH_MAX];
	const int n = std::snprintf(temp, sizeof(temp), "%s.tmp", path);
	if (n < 0 || static_cast<size_t>(n) >= sizeof(temp))
	{
		errno = ENAMETOOLONG;
		return false;
	}

	const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		return false;
	// The data must be on disk before the rename, or a crash could leave the new name on
	// incomplete contents.
	bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size) && fsync(fd) == 0;
	int savedErrno = errno;
	// close can still report a write error; an earlier failure keeps its own errno.
	if (close(fd) != 0 && ok)
	{
		ok = false;
		savedErrno = errno;
	}
	if (ok && rename(temp, path) != 0)
	{
		ok = false;
		savedErrno = errno;
	}
	if (!ok)
	{
		unlink(temp);
		errno = savedErrno;
		return false;
	}
	SyncParentDirectory(path);
	return true;
}

namespace
{
	// rename without replacing: EEXIST when target exists.
	bool RenameNoReplace(const char* from, const char* to)
	{
		if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
			return true;
		if (errno != EINVAL && errno != ENOSYS)
			return false;
		// A file system without the flag: a hard link cannot replace either.
		if (link(from, to) != 0)
			return false;
		// After link both names lead to the same file. If the old one cannot go, the new one is
		// taken back, so the file stays where it was.
		if (unlink(from) != 0)
		{
			const int savedErrno = errno;
			unlink(to);
			errno = savedErrno;
			return false;
		}
		return true;
	}
}

bool SetDamagedFileAside(const char* path, const std::string& reason)
{
	// Enough for any number of damaged copies a player will ever have.
	const int kMaxCopies = 1000;
	std::string aside;
	bool moved = false;
	errno = 0;
	for (int n = 0; n < kMaxCopies && !moved; ++n)
	{
		aside = std::string(path) + ".damaged" + (n ? "." + std::to_string(n) : std::string());
		moved = RenameNoReplace(path, aside.c_str());
		// Only a taken name is worth another try: ".damaged", then ".damaged.1" up to
		// ".damaged.999".
		if (!moved && errno != EEXIST)
			break;
	}
	if (moved)
		Logging::Warn(LogCat::Platform, "refused %s: %s; kept aside as %s, going on without it\n", path, reason.c_str(), aside.c_str());
	else
		Logging::Warn(LogCat::Platform, "refused %s: %s; it could not be kept aside (%s), going on without it\n", path, reason.c_str(),
			std::strerror(errno ? errno : EEXIST));
	return moved;
}

bool ReadFileBytes(const char* path, size_t limit, std::vector<unsigned char>& out)
{
	out.clear();
	// Non-blocking so that a FIFO in place of a file cannot hang the game; it has no
	// effect on regular files.
	const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat st;
	if (fstat(fd, &st) != 0)
	{
		const int savedErrno = errno;
		close(fd);
		errno = savedErrno;
		return false;
	}
	// The type is checked on the open descriptor, so it describes the very file that is read.
	if (!S_ISREG(st.st_mode))
	{
		close(fd);
		errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
		return false;
	}
	// The whole limit is allocated up front, then trimmed to the bytes read. A longer file is cut
	// at limit and still returns true.
	out.resize(limit);
	size_t got = 0;
	while (got < limit)
	{
		const ssize_t r = read(fd, out.data() + got, limit - got);
		if (r < 0)
		{
			if (errno == EINTR)
				continue;
			const int savedErrno = errno;
			close(fd);
			out.clear();
			errno = savedErrno;
			return false;
		}
		if (r == 0)
			break;
		got += static_cast<size_t>(r);
	}
	close(fd);
	out.resize(got);
	return true;
}

SavedFileState ProbeSavedFile(const char* path, std::string& reason)
{
	reason.clear();
	struct stat st;
	// lstat sees a link itself, so a dangling link is not Missing and gets its reason below.
	if (lstat(path, &st) != 0 && errno == ENOENT)
		return SavedFileState::Missing;
	std::vector<unsigned char> none;
	// With limit 0 this only opens the file and checks its type; no byte is read.
	if (ReadFileBytes(path, 0, none))
		return SavedFileState::Readable;
	if (errno == ENOENT)
		reason = "it is a link to nothing";
	else if (errno == EISDIR)
		reason = "it is a folder";
	else if (errno == EINVAL)
		reason = "it is not a regular file";
	else
		reason = std::string("it cannot be read: ") + std::strerror(errno);
	return SavedFileState::Unreadable;
}

void ReportUnreadableFile(const char* path, const std::string& reason)
{
	Logging::Warn(LogCat::Platform, "refused %s: %s; it is kept as it is and never written over\n", path, reason.c_str());
}

void RemoveStaleTemporary(const char* path)
{
	const std::string temp = std::string(path) + ".tmp";
	struct stat st;
	// lstat keeps a link of this name from passing as the regular file it points to.
	if (lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
		return;
	if (unlink(temp.c_str()) == 0)
		Logging::Info(LogCat::Platform, "removed %s, left by a save that was cut short\n", temp.c_str());
}
