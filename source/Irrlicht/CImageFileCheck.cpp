#include "CImageFileCheck.h"
#include "CImageLoaderBMP.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "CPngHeader.h"
#include "IReadFile.h"

#include <limits.h>
#include <stdio.h>
#include <vector>

namespace irr
{
namespace video
{

namespace
{
typedef long long s64;

const c8* const SHORT_HEADER = "Refused picture, its header is cut short";
const c8* const PIXELS_OUTSIDE = "Refused picture, its pixels do not fit the file";
const c8* const RUNS_OUTSIDE = "Refused picture, its compressed pixels run past the picture's end";
const c8* const COLOURS_LACKING = "Refused picture, its pixels use colours its colour table lacks";
const c8* const COMPRESSION_MISMATCH = "Refused picture, its compression does not fit its bits per pixel";

u32 le16(const u8* b)
{
	return (u32)b[0] | (u32)b[1] << 8;
}

u32 le32(const u8* b)
{
	return (u32)b[0] | (u32)b[1] << 8 | (u32)b[2] << 16 | (u32)b[3] << 24;
}

bool refuse(core::stringc& why, const c8* text)
{
	why = text;
	return false;
}

bool refuseIfTooLarge(u32 width, u32 height, core::stringc& why)
{
	if (width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE)
		return false;
	char text[128];
	snprintf(text, sizeof(text), "Refused picture, its header declares %u x %u pixels, more than %u a side",
		width, height, MAX_PICTURE_SIDE);
	why = text;
	return true;
}

//! The count bytes at offset, or false when the file holds fewer.
bool readAt(io::IReadFile* file, s64 offset, s64 count, std::vector<u8>& bytes)
{
	if (offset < 0 || count < 0 || offset + count > (s64)file->getSize() || count > INT_MAX)
		return false;
	bytes.resize((size_t)count);
	return file->seek((long)offset) && (count == 0 || file->read(bytes.data(), (u32)count) == (s32)count);
}

//! The pixels a palette picture's converter reads, as indices into its colour table: set
//! marks the ones the file gave a value (a value it did not give may be anything).
struct SIndexedPixels
{
	std::vector<u8> value;
	std::vector<bool> set;

	void reset(size_t count)
	{
		value.assign(count, 0);
		set.assign(count, false);
	}
	void put(s64 at, u8 v)
	{
		value[(size_t)at] = v;
		set[(size_t)at] = true;
	}
};

// The bitmap loader's run-length decoders, walked step by step as they walk, with the
// bounds they lack: false when a step would read past the bytes in the file or write past
// the picture. Pixels are bytes for 8 bits, nibbles (high one first) for 4.
bool walkBmpRle(std::vector<u8>& in, s64 lineBytes, s64 height, bool fourBits, SIndexedPixels& out)
{
	const s64 end = lineBytes * height, n = (s64)in.size();
	out.reset((size_t)end * (fourBits ? 2 : 1));
	s64 p = 0, d = 0, line = 0;
	int shift = 4; // of 4 bits: the high nibble at d while 4
	auto put = [&](u8 colour) {
		if (d >= end)
			return false;
		if (!fourBits)
		{
			out.put(d++, colour);
			return true;
		}
		out.put(d * 2 + (shift == 4 ? 0 : 1), colour);
		shift -= 4;
		if (shift < 0)
		{
			shift = 4;
			++d;
		}
		return true;
	};
	while (d < end)
	{
		if (p >= n)
			return false;
		if (in[p] != 0)
		{
			// a run of one byte, or of its two nibbles in turn
			const s64 count = in[p++];
			if (p >= n)
				return false;
			const u8 value = in[p++];
			for (s64 i = 0; i < count; ++i)
				if (!put(!fourBits ? value : shift == 0 ? value & 0x0f : value >> 4))
					return false;
			continue;
		}
		if (++p >= n)
			return false;
		const s64 code = in[p];
		if (code == 0) // end of line
		{
			++p;
			d = ++line * lineBytes;
			shift = 4;
		}
		else if (code == 1) // end of picture
			return true;
		else if (code == 2) // move right and down
		{
			if (p + 2 >= n)
				return false;
			const s64 x = in[p + 1], y = in[p + 2];
			p += 3;
			d += (fourBits ? x / 2 : x) + y * lineBytes;
			if (fourBits)
				shift = x % 2 == 0 ? 4 : 0;
		}
		else // as many pixels as they are, to an even count of bytes
		{
			++p;
			int readShift = 4;
			for (s64 i = 0; i < code; ++i)
			{
				if (p >= n)
					return false;
				if (!fourBits)
				{
					if (!put(in[p++]))
						return false;
					continue;
				}
				const u8 colour = (in[p] >> readShift) & 0x0f;
				readShift -= 4;
				// The 4-bit decoder adds one to the byte here instead of moving on to the
				// next, which changes what it reads next: the walk does the same.
				if (readShift < 0)
				{
					++in[p];
					readShift = 4;
				}
				if (!put(colour))
					return false;
			}
			p += code % 2;
		}
	}
	return true;
}

bool checkBmp(io::IReadFile* file, core::stringc& why)
{
	const s64 fileSize = (s64)file->getSize();
	u8 h[54];
	const s32 got = file->read(h, sizeof(h));
	// The loader declines a file not starting "BM" by itself, but only after reading a
	// whole header's worth, and a shorter file leaves the rest of its header unset.
	if (got >= 2 && (h[0] != 'B' || h[1] != 'M'))
		return true;
	if (got != (s32)sizeof(h))
		return refuse(why, SHORT_HEADER);

	const u32 dataOffset = le32(h + 10), width = le32(h + 18), height = le32(h + 22), bpp = le16(h + 28);
	const u32 compression = le32(h + 30), declaredData = le32(h + 34);
	if (compression > 2) // declined by the loader
		return true;
	if (refuseIfTooLarge(width, height, why))
		return false;
	if ((compression == 1 && bpp != 8) || (compression == 2 && bpp != 4))
		return refuse(why, COMPRESSION_MISMATCH);
	// the colour table lies between the header and the pixels
	if (dataOffset < sizeof(h) || dataOffset > fileSize)
		return refuse(why, PIXELS_OUTSIDE);
	const s64 inFile = fileSize - dataOffset;
	if (declaredData > inFile)
		return refuse(why, PIXELS_OUTSIDE);
	// The loader's pixel buffer: the declared size rounded up to whole words, or all that
	// follows the offset when none is declared.
	u32 buffer = declaredData + (4 - declaredData % 4) % 4;
	if (!buffer)
		buffer = (u32)(fileSize - dataOffset);
	const s64 available = buffer < inFile ? buffer : inFile;

	if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
		return true; // the loader makes no picture of it
	const s64 rowBytes = ((s64)width * bpp + 7) / 8;
	const s64 lineBytes = (rowBytes + 3) / 4 * 4;

	const bool indexed = bpp == 4 || bpp == 8;
	SIndexedPixels pixels;
	if (compression == 0)
	{
		// The 16-bit converter steps over each row's padding in pixels, not bytes.
		const s64 step = bpp == 16 ? 2 * width + 2 * (lineBytes - rowBytes) : lineBytes;
		const s64 needed = width && height ? (height - 1) * step + rowBytes : 0;
		if (needed > available)
			return refuse(why, PIXELS_OUTSIDE);
		if (!indexed)
			return true;
		std::vector<u8> data;
		if (!readAt(file, dataOffset, needed, data))
			return refuse(why, PIXELS_OUTSIDE);
		pixels.reset(bpp == 8 ? (size_t)needed : (size_t)needed * 2);
		for (s64 i = 0; i < needed; ++i)
		{
			if (bpp == 8)
				pixels.put(i, data[i]);
			else
			{
				pixels.put(i * 2, data[i] >> 4);
				pixels.put(i * 2 + 1, data[i] & 0x0f);
			}
		}
	}
	else
	{
		std::vector<u8> data;
		if (!readAt(file, dataOffset, available, data))
			return refuse(why, PIXELS_OUTSIDE);
		if (!walkBmpRle(data, lineBytes, height, compression == 2, pixels))
			return refuse(why, RUNS_OUTSIDE);
	}

	// Every pixel the converter reads indexes the colour table; one the file left unset
	// may index anything.
	const s64 colours = (dataOffset - (s64)sizeof(h)) / 4;
	u32 highest = 0;
	for (s64 y = 0; y < height && highest < 255; ++y)
		for (s64 x = 0; x < width; ++x)
		{
			const s64 at = bpp == 8 ? y * lineBytes + x : (y * lineBytes + x / 2) * 2 + x % 2;
			const u32 index = pixels.set[(size_t)at] ? pixels.value[(size_t)at] : (1u << bpp) - 1;
			if (index > highest)
				highest = index;
		}
	if (width && height && (s64)highest >= colours)
		return refuse(why, COLOURS_LACKING);
	return true;
}

bool checkTga(io::IReadFile* file, core::stringc& why)
{
	const s64 fileSize = (s64)file->getSize();
	u8 h[18];
	if (file->read(h, sizeof(h)) != (s32)sizeof(h))
		return refuse(why, SHORT_HEADER);
	const u32 idLength = h[0], colourMapType = h[1], type = h[2], colourMapLength = le16(h + 5),
		colourMapEntryBits = h[7], width = le16(h + 12), height = le16(h + 14), depth = h[16];
	if (refuseIfTooLarge(width, height, why))
		return false;
	s64 at = (s64)sizeof(h) + idLength;
	s64 colours = 0;
	if (colourMapType)
	{
		at += (s64)(colourMapEntryBits / 8) * colourMapLength;
		if (at > fileSize)
			return refuse(why, PIXELS_OUTSIDE);
		// other entry sizes leave the table unset
		if (colourMapEntryBits == 16 || colourMapEntryBits == 24 || colourMapEntryBits == 32)
			colours = colourMapLength;
	}
	if (type != 1 && type != 2 && type != 3 && type != 10)
		return true; // declined by the loader

	// The loader sizes its buffer in int.
	const s64 bytesPerPixel = depth / 8;
	const s64 size = type == 10 ? (s64)width * height * bytesPerPixel : (s64)width * height * depth / 8;
	if ((s64)width * height * depth > INT_MAX)
		return refuse(why, PIXELS_OUTSIDE);

	std::vector<u8> data;
	if (type != 10)
	{
		if (at + size > fileSize)
			return refuse(why, PIXELS_OUTSIDE);
		if (depth == 8 && type != 3 && !readAt(file, at, size, data))
			return refuse(why, PIXELS_OUTSIDE);
	}
	else
	{
		// Packets of up to 128 pixels, each either as they are or one repeated: the loader
		// writes each whole, past the picture's end if it goes there.
		std::vector<u8> in;
		if (!readAt(file, at, fileSize - at, in))
			return refuse(why, PIXELS_OUTSIDE);
		data.assign((size_t)size, 0);
		const s64 n = (s64)in.size();
		s64 p = 0, done = 0;
		while (done < size)
		{
			if (p >= n)
				return refuse(why, PIXELS_OUTSIDE);
			const u8 packet = in[p++];
			const s64 count = packet < 128 ? packet + 1 : packet - 127;
			if (done + count * bytesPerPixel > size)
				return refuse(why, RUNS_OUTSIDE);
			const s64 given = packet < 128 ? count * bytesPerPixel : bytesPerPixel;
			if (p + given > n)
				return refuse(why, PIXELS_OUTSIDE);
			for (s64 i = 0; i < count * bytesPerPixel; ++i)
				data[(size_t)(done + i)] = in[(size_t)(p + (packet < 128 ? i : i % bytesPerPixel))];
			p += given;
			done += count * bytesPerPixel;
		}
	}

	// 8-bit pictures other than grey index the colour table.
	if (depth == 8 && type != 3)
	{
		u32 highest = 0;
		for (size_t i = 0; i < data.size(); ++i)
			if (data[i] > highest)
				highest = data[i];
		if (!data.empty() && (s64)highest >= colours)
			return refuse(why, COLOURS_LACKING);
	}
	return true;
}

bool checkPng(io::IReadFile* file, core::stringc& why)
{
	u8 head[24];
	core::dimension2d<u32> declared;
	if (file->read(head, sizeof(head)) == (s32)sizeof(head) && readPngDeclaredSize(head, sizeof(head), declared) &&
			refuseIfTooLarge(declared.Width, declared.Height, why))
		return false;
	return true;
}
}

E_IMAGE_FILE_FORMAT imageFileFormatOf(const IImageLoader* loader)
{
	if (dynamic_cast<const CImageLoaderBMP*>(loader))
		return EIFF_BMP;
	if (dynamic_cast<const CImageLoaderTGA*>(loader))
		return EIFF_TGA;
	if (dynamic_cast<const CImageLoaderPng*>(loader))
		return EIFF_PNG;
	return EIFF_OTHER;
}

bool checkImageFile(io::IReadFile* file, E_IMAGE_FILE_FORMAT format, core::stringc& why)
{
	if (!file || !file->seek(0))
		return true;
	switch (format)
	{
	case EIFF_BMP:
		return checkBmp(file, why);
	case EIFF_TGA:
		return checkTga(file, why);
	case EIFF_PNG:
		return checkPng(file, why);
	default:
		return true;
	}
}

} // end namespace video
} // end namespace irr
