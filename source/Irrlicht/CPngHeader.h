// The size of a PNG picture from the chunks before its pixel data, read by the same library
// that decodes it, so that a header the decoder would refuse is refused here too.
#ifndef __C_PNG_HEADER_H_INCLUDED__
#define __C_PNG_HEADER_H_INCLUDED__

#include "irrTypes.h"
#include "dimension2d.h"

namespace irr
{
namespace video
{

//! True, with the picture's width and height, when the bytes start with a PNG signature and
//! every chunk up to the pixel data reads without error. Reads nothing past the first data
//! chunk's header and logs nothing.
bool readPngSize(const u8* bytes, u32 length, core::dimension2d<u32>& size);

//! The longest side of a picture the game decodes, the photo chooser's own limit: a larger
//! one would take minutes and gigabytes, and is refused by its header alone.
const u32 MAX_PICTURE_SIDE = 8192;

//! True, with the size its header declares, when the bytes begin with a PNG signature and
//! the header chunk that must come first (24 bytes are enough).
bool readPngDeclaredSize(const u8* bytes, u32 length, core::dimension2d<u32>& size);

} // end namespace video
} // end namespace irr

#endif
