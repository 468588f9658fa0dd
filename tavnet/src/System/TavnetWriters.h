// Writers of the online client's files, for tests and the demo data: the configuration
// "oconf.bar", the packs ("tvn_font.pak", "tvn_res.pak", "tvn_str.pak"), the ".bsprite"
// sprites, the ".gtx" images and the string tables, as the client reads them.
#ifndef CORTEX_TAVNET_SYSTEM_TAVNETWRITERS_H
#define CORTEX_TAVNET_SYSTEM_TAVNETWRITERS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavnet
{
	typedef std::vector<std::uint8_t> Bytes;

	//! Writes bytes to path, making its folder; false with a reason.
	bool WriteBytesFile(const std::string& path, const Bytes& bytes, std::string& error);

	//! "Key: value" lines in the given order.
	std::string BuildTavnetConfig(const std::vector<std::pair<std::string, std::string>>& entries);

	//! A pack: named records, stored (kind 0) or zlib-compressed (kind 1).
	class TavnetPackWriter
	{
	public:
		explicit TavnetPackWriter(int kind = 1) : m_kind(kind) {}
		//! Adds a record; false (nothing added) when its name's hash is already taken.
		bool Add(const std::string& name, const Bytes& data);
		Bytes Build() const;
		int Count() const { return (int)m_records.size(); }

	private:
		struct Record
		{
			std::uint32_t hash;
			std::string name;
			Bytes data;
		};
		int m_kind;
		std::vector<Record> m_records;
	};

	//! A ".gtx" image from an ARGB picture (top row first). The rows are stored bottom
	//! row first: the drawing takes row y of the picture at v = 1 - y / height.
	class GtxWriter
	{
	public:
		GtxWriter(int width, int height) : m_width(width), m_height(height), m_argb((size_t)width * height, 0) {}
		void SetPixel(int x, int y, std::uint32_t argb);
		void FillRect(int x, int y, int w, int h, std::uint32_t argb);
		std::uint32_t GetPixel(int x, int y) const;
		int Width() const { return m_width; }
		int Height() const { return m_height; }

		//! 32-bit RGBA pixels (GL_RGBA, GL_UNSIGNED_BYTE).
		Bytes BuildRgba() const;
		//! 8-bit (bits 8) or 4-bit (bits 4) palette of 5-6-5 colours; pixels whose alpha is
		//! below 128 take the transparent colour 0xF81F. False when the picture has more
		//! colours than the palette holds.
		bool BuildPalette(int bits, Bytes& out) const;
		//! A palette image from given indexes and 5-6-5 palette entries.
		static Bytes BuildPaletteRaw(int bits, int width, int height, const std::vector<std::uint16_t>& palette,
			const std::vector<std::uint8_t>& indexes);

	private:
		int m_width;
		int m_height;
		std::vector<std::uint32_t> m_argb;
	};

	//! A ".bsprite" sprite: modules cut from the image, frames of placed modules,
	//! animations of frames (version 0x03DF, 6-byte frame modules).
	class TavnetSpriteWriter
	{
	public:
		struct FModule
		{
			int module;
			int dx;
			int dy;
			int flags; //!< 1 mirror x, 2 mirror y, 4 quarter turn
		};
		struct AFrame
		{
			int frame;
			int time;
			int dx;
			int dy;
			int flags;
		};
		int AddModule(int x, int y, int w, int h);
		int AddFrame(const std::vector<FModule>& modules);
		int AddAnim(const std::vector<AFrame>& frames);
		//! The font layout: frame 0 places one module per glyph, glyph g being frame
		//! module g, placed dy rows down from the line's top; returns the glyph's index.
		int AddGlyph(int x, int y, int w, int h, int dy = 0);
		Bytes Build() const;
		int ModuleCount() const { return (int)m_modules.size(); }

	private:
		struct Module
		{
			int x, y, w, h;
		};
		std::vector<Module> m_modules;
		std::vector<std::vector<FModule>> m_frames;
		std::vector<std::vector<AFrame>> m_anims;
		std::vector<FModule> m_glyphs;
	};

	//! One language's string table: "<stem>.off" and "<stem>.bin"; '\n' in a text is
	//! stored as '|'.
	class TavnetStringWriter
	{
	public:
		void Add(const std::string& text) { m_texts.push_back(text); }
		Bytes BuildOffsets() const;
		Bytes BuildTexts() const;
		int Count() const { return (int)m_texts.size(); }

	private:
		std::vector<std::string> m_texts;
	};
}

#endif
