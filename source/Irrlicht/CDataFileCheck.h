// Opening a FIFO or a device for reading blocks until something writes to it, which may
// be never. Data files are looked at before they are opened, or opened without blocking
// and then looked at, and anything but a regular file is refused.
#ifndef __C_DATA_FILE_CHECK_H_INCLUDED__
#define __C_DATA_FILE_CHECK_H_INCLUDED__

#include "irrTypes.h"
#include "ILogger.h"

#include <cstdio>
#include <set>
#include <string>

namespace irr
{
namespace io
{

//! 0 when nothing at path stands in the way of reading it as a data file (a regular
//! file, a folder when folders are taken, or nothing at all: opening it then fails at
//! once); else what is there instead.
const c8* whyNotADataFile(const c8* path, bool folders = false);

//! Lines about files, each told once: a file that fails is often asked for again, some
//! every frame, and fails the same way each time.
class CFileFaultLog
{
public:
	//! Logs "text: file" unless that very line was told already.
	void log(const c8* text, const c8* file, ELOG_LEVEL level);

private:
	std::set<std::string> Told;
};

//! True, after an error line naming the file (told once), when path names something that
//! is not a regular file; nothing should then open it.
bool refusedAsDataFile(const c8* path, CFileFaultLog& faults, bool folders = false);

//! fopen(path, "rb") for a data file that never blocks: opened without blocking, and
//! refused (0, errno EISDIR or EINVAL) unless it is a regular file.
std::FILE* openDataFile(const c8* path);

} // end namespace io
} // end namespace irr

#endif
