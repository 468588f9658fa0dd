/*
 * Turns pixel data into GL textures and remembers which pixels are fully opaque. The stream
 * constructor reads a header and its data, converts a palette to 5-5-5-1, flips the rows if asked,
 * builds the opacity map and uploads, so MapOpaque sees the data in the form and row order that GL
 * gets. IsOpaque answers from that map and keeps its answers until Replace drops both. Making,
 * changing and deleting a texture all need the GL context to be current.
 */
#include "Gles/CTavnetImage.h"

#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "System/CTavnetStream.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <vector>

namespace tavnet
{
	namespace
	{
		bool IsPowerOfTwo(int v)
		{
			return v > 0 && (v & (v - 1)) == 0;
		}

		// Rounds down: 32 gives 5 and so does 40. SetSize calls it only for powers of two, where
		// the result is exact.
		int Log2(int v)
		{
			int n = 0;
			while (v > 1)
			{
				v >>= 1;
				++n;
			}
			return n;
		}
	}

	CTavnetImage::CTavnetImage() : m_format(0), m_bpp(0), m_sizeCode(255), m_width(0), m_height(0), m_pitch(0)
	{
	}

	CTavnetImage::~CTavnetImage()
	{
	}

	void CTavnetImage::SetSize(int width, int height, int pitch)
	{
		m_width = (std::uint16_t)width;
		m_height = (std::uint16_t)height;
		m_pitch = (std::uint16_t)pitch;
		// A pitch of 32 and a height of 64 give 5 | 6 << 4 = 101.
		m_sizeCode = IsPowerOfTwo(pitch) && IsPowerOfTwo(height) ? (std::uint8_t)(Log2(pitch) | (Log2(height) << 4)) : 255;
	}

	std::uint16_t CGLImage::PaletteToRgb5A1(std::uint16_t c)
	{
		// The key colour becomes white with alpha 0; every other colour gets alpha 1.
		if (c == 0xF81F)
			return 0xFFFE;
		// Red stays in place, green loses its lowest bit and blue moves up by one, which frees bit
		// 0 for alpha: pure green 0x07E0 becomes 0x07C1.
		return (std::uint16_t)((c & 0xFFC0) | ((c & 0x1F) << 1) | 1);
	}

	CGLImage::CGLImage(CTavnetStream& stream, bool flipRows) : m_texture(0), m_null(true), m_allOpaque(false)
	{
		unsigned char header[12] = {};
		const bool haveHeader = stream.Read(header, 12) == 12;
		const int format = header[0] | (header[1] << 8);
		const int type = header[2] | (header[3] << 8);
		const int width = header[4] | (header[5] << 8);
		const int height = header[6] | (header[7] << 8);

		// Left at 0, this marks a pair of format and type that the loader does not support.
		int bits = 0;
		size_t paletteBytes = 0;
		if (format == kPalette4R5G6B5)
		{
			bits = 4;
			paletteBytes = 32;
		}
		else if (format == kPalette8R5G6B5)
		{
			bits = 8;
			paletteBytes = 512;
		}
		else if (format == GL_RGB || format == GL_RGBA)
		{
			if (type == GL_BYTE || type == GL_UNSIGNED_BYTE)
				bits = 32;
			else if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1)
				bits = 16;
		}
		// An unknown format or a size beyond any texture of the client leaves the image null.
		if (!haveHeader || bits == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
		{
			stream.Close();
			return;
		}
		m_format = (std::uint16_t)format;
		m_bpp = (std::uint8_t)bits;
		const int pitch = bits == 4 ? width / 2 : width * ((bits + 7) / 8);
		SetSize(width, height, pitch);
		const size_t pixels = (size_t)width * height;
		// An image of 64 by 32 with 4-bit indexes has a pitch of 32 and 64 * 32 / 2 + 32 = 1056
		// bytes, palette included.
		const size_t dataSize = bits == 4 ? pixels / 2 + 32 : bits == 8 ? pixels + 512 : pixels * (size_t)(bits / 8);

		std::vector<unsigned char> data(dataSize);
		// A short read leaves the image null, although its size and format are already set by
		// then.
		const bool complete = stream.Read(data.data(), (int)dataSize) == (int)dataSize;
		stream.Close();
		if (!complete)
			return;

		if (paletteBytes)
		{
			// Each entry is rewritten in place, low byte first, so that the block can go to GL as
			// it stands.
			for (size_t i = 0; i + 1 < paletteBytes; i += 2)
			{
				const std::uint16_t c = PaletteToRgb5A1((std::uint16_t)(data[i] | (data[i + 1] << 8)));
				data[i] = (unsigned char)c;
				data[i + 1] = (unsigned char)(c >> 8);
			}
			m_format = (std::uint16_t)(bits == 4 ? kPalette4Rgb5A1 : kPalette8Rgb5A1);
		}
		// Only the rows after the palette are swapped, and with an odd height the middle row stays
		// where it is. A 4-bit image one pixel wide has a pitch of 0 and is left alone.
		if (flipRows && pitch > 0)
		{
			unsigned char* rows = data.data() + paletteBytes;
			std::vector<unsigned char> swap((size_t)pitch);
			for (int r = 0; r < height / 2; ++r)
			{
				unsigned char* a = rows + (size_t)r * pitch;
				unsigned char* b = rows + (size_t)(height - 1 - r) * pitch;
				std::memcpy(swap.data(), a, (size_t)pitch);
				std::memcpy(a, b, (size_t)pitch);
				std::memcpy(b, swap.data(), (size_t)pitch);
			}
		}

		MapOpaque(data.data(), format, type, bits);
		GLuint texture = 0;
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_2D, texture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		// Palette and indexes go up as one block, so the size passed counts both.
		if (paletteBytes)
			glCompressedTexImage2D(GL_TEXTURE_2D, 0, m_format, width, height, 0, (GLsizei)dataSize, data.data());
		else
		{
			// Rows are packed without padding. With GL's default alignment of 4, a 16-bit row of 3
			// pixels would be taken as 8 bytes instead of 6.
			glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
			glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, data.data());
		}
		m_texture = texture;
		m_null = false;
	}

	CGLImage::CGLImage(const char* data, int length) : m_texture(0), m_null(true), m_allOpaque(false)
	{
		int width = 0, height = 0;
		// A texture name of 0 counts as failure and leaves the image null, with no size set.
		m_texture = GenTextureFromPNGBuf(data, length, width, height);
		if (m_texture)
		{
			m_format = GL_RGBA;
			m_bpp = 32;
			SetSize(width, height, width * 4);
			m_null = false;
		}
	}

	CGLImage::CGLImage() : m_texture(0), m_null(true), m_allOpaque(false)
	{
	}

	CGLImage::CGLImage(int width, int height, const std::uint8_t* rgba) : m_texture(0), m_null(true), m_allOpaque(false)
	{
		if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba)
			return;
		m_format = GL_RGBA;
		m_bpp = 32;
		SetSize(width, height, width * 4);
		GLuint texture = 0;
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_2D, texture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		m_texture = texture;
		m_null = false;
	}

	void CGLImage::Replace(int x, int glY, int w, int h, const std::uint8_t* rgba)
	{
		// Only 32-bit RGBA images can be changed. A region that reaches outside the picture is
		// refused whole, not clipped.
		if (m_null || m_format != GL_RGBA || m_bpp != 32 || w <= 0 || h <= 0 || x < 0 || glY < 0 || x + w > GetWidth()
			|| glY + h > GetHeight())
			return;
		// What was known opaque may be no longer.
		m_opaque.clear();
		m_allOpaque = false;
		// Kept answers would otherwise outlive the pixels they were worked out from.
		m_opaqueRegions.clear();
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexSubImage2D(GL_TEXTURE_2D, 0, x, glY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	}

	void CGLImage::MapOpaque(const unsigned char* data, int format, int type, int bits)
	{
		const int width = GetWidth(), height = GetHeight();
		if (format == GL_RGB)
		{
			m_allOpaque = true;
			return;
		}
		// Half-byte indexes of an odd width would not fall on whole pixels a row.
		if (bits == 4 && width % 2)
			return;
		// Tells whether pixel i, counted in upload order, has full alpha. With 4-bit indexes, i =
		// 5 is the low half of byte 2, and the alpha is bit 0 of the palette entry's low byte.
		// Partial alpha does not count: 4-4-4-4 needs 15 and 32-bit needs 255. 5-6-5 has no alpha
		// and always passes.
		auto alphaOf = [&](size_t i) -> bool {
			if (bits == 4 || bits == 8)
			{
				const unsigned char* indexes = data + (bits == 4 ? 32 : 512);
				const unsigned entry = bits == 8 ? indexes[i] : (indexes[i / 2] >> (i % 2 ? 0 : 4)) & 15;
				return (data[2 * entry] & 1) != 0;
			}
			if (bits == 32)
				return data[4 * i + 3] == 255;
			const unsigned c = data[2 * i] | (data[2 * i + 1] << 8);
			if (type == GL_UNSIGNED_SHORT_4_4_4_4)
				return (c & 15) == 15;
			return type != GL_UNSIGNED_SHORT_5_5_5_1 || (c & 1) != 0;
		};
		const size_t pixels = (size_t)width * height;
		std::vector<std::uint8_t> map((pixels + 7) / 8, 0);
		bool any = false;
		for (size_t i = 0; i < pixels; ++i)
			if (alphaOf(i))
			{
				// Pixel 10 is bit 2 of byte 1.
				map[i / 8] = (std::uint8_t)(map[i / 8] | (1 << (i % 8)));
				any = true;
			}
		// Without an opaque pixel the map stays empty, and IsOpaque can answer without a scan.
		if (any)
			m_opaque.swap(map);
	}

	bool CGLImage::IsOpaque(int x, int y, int w, int h) const
	{
		const int width = GetWidth(), height = GetHeight();
		if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height)
			return false;
		if (m_allOpaque)
			return true;
		if (m_opaque.empty())
			return false;
		// Four fields of 16 bits. The range checks above keep each one within its field, so two
		// regions never share a key: (8, 0, 16, 16) gives 0x0010001000000008.
		const std::uint64_t key = (std::uint64_t)x | (std::uint64_t)y << 16 | (std::uint64_t)w << 32 | (std::uint64_t)h << 48;
		const auto known = m_opaqueRegions.find(key);
		if (known != m_opaqueRegions.end())
			return known->second;
		bool opaque = true;
		for (int r = y; r < y + h && opaque; ++r)
		{
			// Row r from the top is row height - 1 - r as GL holds them.
			const size_t row = (size_t)(height - 1 - r) * width;
			for (int c = x; c < x + w; ++c)
				if (!(m_opaque[(row + c) / 8] & (1 << ((row + c) % 8))))
				{
					opaque = false;
					break;
				}
		}
		m_opaqueRegions.emplace(key, opaque);
		return opaque;
	}

	// A null image makes no GL calls here, so it can go without a context.
	CGLImage::~CGLImage()
	{
		if (!m_null && m_texture)
		{
			// Quads of it may still wait to be drawn.
			CTavnetGraphicsGL::FlushPending();
			GLuint t = m_texture;
			glDeleteTextures(1, &t);
		}
	}
}
