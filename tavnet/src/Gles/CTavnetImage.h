// The online client's images: the ".gtx" texture files (palette or RGBA pixels, uploaded
// once) and pictures made from PNG bytes.
//
// ".gtx": u16 GL format (0x8B92 4-bit or 0x8B97 8-bit palette of 5-6-5 colours, GL_RGB,
// GL_RGBA), u16 GL type, u16 width, u16 height, 4 reserved bytes, then the data: the
// palette (16 or 256 little-endian entries) and the indexes (4-bit: two a byte, the first
// in the high half), or the pixels. Rows are stored as GL takes them, bottom row first.
#ifndef CORTEX_TAVNET_GLES_CTAVNETIMAGE_H
#define CORTEX_TAVNET_GLES_CTAVNETIMAGE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavnet
{
	class CTavnetStream;

	class CTavnetImage
	{
	public:
		CTavnetImage();
		virtual ~CTavnetImage();
		//! Stores the size; the size code is log2(pitch) | log2(height) << 4 when both are
		//! powers of two, else 255.
		void SetSize(int width, int height, int pitch);
		int GetWidth() const { return m_width; }
		int GetHeight() const { return m_height; }
		int GetPitch() const { return m_pitch; }
		int GetFormat() const { return m_format; }
		int GetBitsPerPixel() const { return m_bpp; }
		int GetSizeCode() const { return m_sizeCode; }

	protected:
		std::uint16_t m_format;
		std::uint8_t m_bpp;
		std::uint8_t m_sizeCode;
		std::uint16_t m_width;
		std::uint16_t m_height;
		std::uint16_t m_pitch;
	};

	class CGLImage : public CTavnetImage
	{
	public:
		//! Palette formats the loader gives GL after turning the palette to 5-5-5-1.
		static constexpr int kPalette4Rgb5A1 = 0x8B94;
		static constexpr int kPalette8Rgb5A1 = 0x8B99;
		static constexpr int kPalette4R5G6B5 = 0x8B92;
		static constexpr int kPalette8R5G6B5 = 0x8B97;
		//! Images are refused beyond this many pixels a side.
		static constexpr int kMaxSide = 2048;

		//! A ".gtx" image from the stream, which it reads to the end and closes; an image
		//! that cannot be read is null (no texture).
		CGLImage(CTavnetStream& stream, bool flipRows);
		//! A picture from PNG (or JPEG) bytes.
		CGLImage(const char* data, int length);
		//! A full-colour picture of these pixels (RGBA, rows bottom first), whose texels
		//! Replace changes later; none of them counts as opaque.
		CGLImage(int width, int height, const std::uint8_t* rgba);
		//! The null image.
		CGLImage();
		~CGLImage() override;
		CGLImage(const CGLImage&) = delete;
		CGLImage& operator=(const CGLImage&) = delete;

		bool IsNull() const { return m_null; }
		//! Writes the w by h pixels (RGBA, rows bottom first) at column x, row glY counted
		//! from the bottom, of a picture made from pixels.
		void Replace(int x, int glY, int w, int h, const std::uint8_t* rgba);
		unsigned GetTexture() const { return m_texture; }

		//! The 5-5-5-1 form of a 5-6-5 palette colour; 0xF81F becomes transparent.
		static std::uint16_t PaletteToRgb5A1(std::uint16_t rgb565);

		//! Whether every pixel of the region (x, y, w, h), rows counted from the picture's
		//! top, is fully opaque; a region reaching outside the picture is not. Pictures made
		//! from PNG bytes answer false (they are filtered, so their edges blend).
		bool IsOpaque(int x, int y, int w, int h) const;

	private:
		//! Notes which pixels are opaque, from the data as GL takes it (the palette, when
		//! there is one, already 5-5-5-1).
		void MapOpaque(const unsigned char* data, int format, int type, int bits);

		unsigned m_texture;
		bool m_null;
		//! One bit a pixel, set where it is opaque, rows as GL takes them (bottom first);
		//! empty when no pixel is known opaque.
		std::vector<std::uint8_t> m_opaque;
		bool m_allOpaque;
		//! The answers given, by region: a sheet's modules are asked for every frame.
		mutable std::unordered_map<std::uint64_t, bool> m_opaqueRegions;
	};
}

#endif
