/*
 * Gets a PNG's width and height from memory in two ways. One runs libpng over every chunk before
 * the pixel data, with errors returning by long jump; the other reads the two numbers straight
 * from their fixed place in the first 24 bytes.
 */
#include "CPngHeader.h"

#include <png.h>
#include <setjmp.h>
#include <string.h>

namespace irr
{
namespace video
{

namespace
{
struct SMemorySource
{
	const u8* bytes;
	u32 length;
	u32 position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
	SMemorySource* source = static_cast<SMemorySource*>(png_get_io_ptr(png));
	// The position never passes the length, so the subtraction cannot wrap: with length 30 and
	// position 8, a request for 22 bytes passes and 23 is an error.
	if (count > source->length - source->position)
		png_error(png, "read past the end");
	memcpy(out, source->bytes + source->position, count);
	source->position += (u32)count;
}

// Errors end the reading; the caller only needs to know that it failed.
void quietError(png_structp png, png_const_charp)
{
	// libpng requires that an error handler does not return, so this jumps back to the setjmp in
	// readPngSize.
	png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp)
{
}
}

bool readPngSize(const u8* bytes, u32 length, core::dimension2d<u32>& size)
{
	if (!bytes || length < 8 || png_sig_cmp(const_cast<png_bytep>(bytes), 0, 8))
		return false;
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, quietError, quietWarning);
	if (!png)
		return false;
	png_infop info = png_create_info_struct(png);
	if (!info)
	{
		png_destroy_read_struct(&png, 0, 0);
		return false;
	}
	SMemorySource source = { bytes, length, 8 };
	// volatile: kept across the long jump back from an error
	volatile bool read = false;
	volatile png_uint_32 width = 0;
	volatile png_uint_32 height = 0;
	if (!setjmp(png_jmpbuf(png)))
	{
		png_set_read_fn(png, &source, readFromMemory);
		// The source starts at position 8, behind the signature already compared, so libpng must
		// be told not to expect it again.
		png_set_sig_bytes(png, 8);
		png_read_info(png, info);
		width = png_get_image_width(png, info);
		height = png_get_image_height(png, info);
		read = true;
	}
	// Reached after success and after a jump alike, so both structures are freed either way.
	png_destroy_read_struct(&png, &info, 0);
	if (!read)
		return false;
	size.Width = width;
	size.Height = height;
	return true;
}

bool readPngDeclaredSize(const u8* bytes, u32 length, core::dimension2d<u32>& size)
{
	static const u8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	if (!bytes || length < 24 || memcmp(bytes, signature, 8) != 0 || memcmp(bytes + 12, "IHDR", 4) != 0)
		return false;
	const u8* w = bytes + 16;
	const u8* h = bytes + 20;
	// Big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
	size.Width = (u32)w[0] << 24 | (u32)w[1] << 16 | (u32)w[2] << 8 | w[3];
	size.Height = (u32)h[0] << 24 | (u32)h[1] << 16 | (u32)h[2] << 8 | h[3];
	return true;
}

} // end namespace video
} // end namespace irr
