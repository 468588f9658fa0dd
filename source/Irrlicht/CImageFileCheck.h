// What a picture file's header promises, held against the file before a loader reads it.
// The loaders trust their headers: they size their buffers by them and read and write
// pixels by them without bounds, so a header that declares more than the file holds, or
// compressed runs that spill past the picture, would make them read or write outside
// their buffers.
#ifndef __C_IMAGE_FILE_CHECK_H_INCLUDED__
#define __C_IMAGE_FILE_CHECK_H_INCLUDED__

#include "irrTypes.h"
#include "irrString.h"

namespace irr
{
namespace io
{
class IReadFile;
}
namespace video
{

//! The picture formats whose loaders the driver registers.
enum E_IMAGE_FILE_FORMAT
{
	EIFF_OTHER = 0, //!< a loader added from outside: its file is not looked at
	EIFF_BMP,
	EIFF_TGA,
	EIFF_PNG
};

class IImageLoader;

//! The format of a loader the driver registers itself; EIFF_OTHER for any other.
E_IMAGE_FILE_FORMAT imageFileFormatOf(const IImageLoader* loader);

//! True when that format's loader can be handed the file: everything its header makes the
//! loader read lies in the file and everything it makes it write lies in the picture, and
//! the picture is at most MAX_PICTURE_SIDE a side. A file that is not of the format at all
//! passes when its loader declines such a file by itself. Otherwise false, with why: the
//! reason as one sentence, to be followed by the file's name. The file's position is left
//! anywhere.
bool checkImageFile(io::IReadFile* file, E_IMAGE_FILE_FORMAT format, core::stringc& why);

} // end namespace video
} // end namespace irr

#endif
