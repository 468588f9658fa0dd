#include "CDataFileCheck.h"
#include "os.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace irr
{
namespace io
{

const c8* whyNotADataFile(const c8* path, bool folders)
{
	struct stat st;
	if (!path || stat(path, &st) != 0 || S_ISREG(st.st_mode) || (folders && S_ISDIR(st.st_mode)))
		return 0;
	return "Refused file, not a regular file";
}

void CFileFaultLog::log(const c8* text, const c8* file, ELOG_LEVEL level)
{
	if (Told.insert(std::string(text) + ": " + (file ? file : "")).second)
		os::Printer::log(text, file ? file : "", level);
}

bool refusedAsDataFile(const c8* path, CFileFaultLog& faults, bool folders)
{
	const c8* why = whyNotADataFile(path, folders);
	if (why)
		faults.log(why, path, ELL_ERROR);
	return why != 0;
}

std::FILE* openDataFile(const c8* path)
{
	if (!path)
	{
		errno = EINVAL;
		return 0;
	}
	// Looked at first, so that a FIFO is never opened at all; opened without blocking
	// still, in case it took the file's place in between.
	struct stat before;
	if (stat(path, &before) == 0 && !S_ISREG(before.st_mode))
	{
		errno = S_ISDIR(before.st_mode) ? EISDIR : EINVAL;
		return 0;
	}
	const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return 0;
	struct stat st;
	const bool known = fstat(fd, &st) == 0;
	if (!known || !S_ISREG(st.st_mode))
	{
		const int why = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
		close(fd);
		errno = why;
		return 0;
	}
	// A regular file reads the same either way; the flag only kept open() from waiting.
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	std::FILE* f = fdopen(fd, "rb");
	if (!f)
		close(fd);
	return f;
}

} // end namespace io
} // end namespace irr
