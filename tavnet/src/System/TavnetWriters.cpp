/*
 * Builds the client's files in memory as byte vectors, numbers low byte first; WriteBytesFile
 * alone touches the disk. The writers first collect records, pixels, sprite parts or texts, and
 * their build methods then derive the counts, offsets and packed indexes, leaving what was
 * collected unchanged. The formats have no field names, so the order of the Put16, Put32 and
 * push_back calls is the format itself and must stay in step with the reader.
 */
#include "System/TavnetWriters.h"

#include "System/CTavnetASprite.h"
#include "System/CTavnetResFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace tavnet
{
	namespace
	{
		// Keeps the low 16 bits, low byte first: 0x1908 gives 08 19, and -2 gives FE FF.
		void Put16(Bytes& b, int v)
		{
			b.push_back((std::uint8_t)v);
			b.push_back((std::uint8_t)(v >> 8));
		}

		void Put32(Bytes& b, std::uint32_t v)
		{
			for (int i = 0; i < 4; ++i)
				b.push_back((std::uint8_t)(v >> (8 * i)));
		}

		// Drops the low bits of each channel and ignores alpha: 0xFFFF8000 has red 31, green 32
		// and blue 0, giving 0xFC00.
		std::uint16_t To565(std::uint32_t argb)
		{
			return (std::uint16_t)((((argb >> 19) & 31) << 11) | (((argb >> 10) & 63) << 5) | ((argb >> 3) & 31));
		}

		const std::uint16_t kTransparent = 0xF81F;
	}

	bool WriteBytesFile(const std::string& path, const Bytes& bytes, std::string& error)
	{
		std::error_code ec;
		const std::filesystem::path p(path);
		// The error code is not read: if the folder could not be made, fopen fails below and that
		// is reported.
		if (p.has_parent_path())
			std::filesystem::create_directories(p.parent_path(), ec);
		std::FILE* f = std::fopen(path.c_str(), "wb");
		if (!f)
		{
			error = "cannot create " + path;
			return false;
		}
		const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
		// fclose comes first in the test so that the file is closed even after a short write;
		// buffered bytes may also fail only at the close.
		if (std::fclose(f) != 0 || !ok)
		{
			error = "cannot write " + path;
			return false;
		}
		return true;
	}

	std::string BuildTavnetConfig(const std::vector<std::pair<std::string, std::string>>& entries)
	{
		std::string text;
		for (const auto& e : entries)
			text += e.first + ": " + e.second + "\n";
		return text;
	}

	bool TavnetPackWriter::Add(const std::string& name, const Bytes& data)
	{
		// Build writes the hash but not the name, so two names with one hash could not be told
		// apart in the pack.
		const std::uint32_t hash = CTavnetResFile::ComputeHash(name.c_str());
		for (const Record& r : m_records)
			if (r.hash == hash)
				return false;
		m_records.push_back(Record{hash, name, data});
		return true;
	}

	Bytes TavnetPackWriter::Build() const
	{
		std::vector<Record> sorted = m_records;
		// A copy is sorted, so the records keep their order of adding while the directory runs in
		// rising hash order.
		std::sort(sorted.begin(), sorted.end(), [](const Record& a, const Record& b) { return a.hash < b.hash; });
		std::vector<Bytes> bodies;
		for (const Record& r : sorted)
		{
			Bytes body;
			// The unpacked size precedes the data in both kinds; a zlib stream does not carry it.
			Put32(body, (std::uint32_t)r.data.size());
			if (m_kind == 1)
			{
				// Goes in as the buffer's capacity and comes back as the packed length, so only
				// that many bytes are copied.
				uLongf size = compressBound((uLong)r.data.size());
				Bytes packed(size);
				compress2(packed.data(), &size, r.data.data(), (uLong)r.data.size(), 9);
				body.insert(body.end(), packed.begin(), packed.begin() + (long)size);
			}
			else
				body.insert(body.end(), r.data.begin(), r.data.end());
			bodies.push_back(body);
		}
		Bytes out;
		Put32(out, (std::uint32_t)sorted.size());
		Put32(out, (std::uint32_t)m_kind);
		// The first body follows the 8-byte header and 8 bytes per directory entry, the closing
		// entry included: with two records, 8 + 8 * 3 = 32.
		std::uint32_t offset = 8 + 8 * (std::uint32_t)(sorted.size() + 1);
		for (size_t i = 0; i < sorted.size(); ++i)
		{
			Put32(out, sorted[i].hash);
			Put32(out, offset);
			offset += (std::uint32_t)bodies[i].size();
		}
		// The closing entry has the highest possible hash, which keeps the order, and the offset
		// where the last body ends, so each record's length is the next offset minus its own.
		Put32(out, 0xFFFFFFFFu);
		Put32(out, offset);
		for (const Bytes& b : bodies)
			out.insert(out.end(), b.begin(), b.end());
		return out;
	}

	void GtxWriter::SetPixel(int x, int y, std::uint32_t argb)
	{
		// Pixels outside are dropped, which also clips FillRect.
		if (x >= 0 && y >= 0 && x < m_width && y < m_height)
			m_argb[(size_t)y * m_width + x] = argb;
	}

	void GtxWriter::FillRect(int x, int y, int w, int h, std::uint32_t argb)
	{
		for (int yy = y; yy < y + h; ++yy)
			for (int xx = x; xx < x + w; ++xx)
				SetPixel(xx, yy, argb);
	}

	std::uint32_t GtxWriter::GetPixel(int x, int y) const
	{
		return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_argb[(size_t)y * m_width + x] : 0;
	}

	Bytes GtxWriter::BuildRgba() const
	{
		Bytes out;
		Put16(out, 0x1908); // GL_RGBA
		Put16(out, 0x1401); // GL_UNSIGNED_BYTE
		Put16(out, m_width);
		Put16(out, m_height);
		Put32(out, 0);
		for (int y = m_height - 1; y >= 0; --y)
			for (int x = 0; x < m_width; ++x)
			{
				// ARGB becomes R, G, B, A: 0x80112233 is written as 11 22 33 80.
				const std::uint32_t c = GetPixel(x, y);
				out.push_back((std::uint8_t)(c >> 16));
				out.push_back((std::uint8_t)(c >> 8));
				out.push_back((std::uint8_t)c);
				out.push_back((std::uint8_t)(c >> 24));
			}
		return out;
	}

	bool GtxWriter::BuildPalette(int bits, Bytes& out) const
	{
		const size_t size = bits == 4 ? 16 : 256;
		std::vector<std::uint16_t> palette;
		std::map<std::uint16_t, std::uint8_t> index;
		std::vector<std::uint8_t> indexes;
		indexes.reserve(m_argb.size());
		for (int y = m_height - 1; y >= 0; --y)
			for (int x = 0; x < m_width; ++x)
			{
				const std::uint32_t c = GetPixel(x, y);
				std::uint16_t e = (c >> 24) < 128 ? kTransparent : To565(c);
				// An opaque pixel of the transparent colour's value moves one step.
				if ((c >> 24) >= 128 && e == kTransparent)
					e = (std::uint16_t)(kTransparent - 1);
				// Colours are numbered as the bottom-up scan first meets them, and the map finds
				// repeats.
				auto it = index.find(e);
				if (it == index.end())
				{
					// out is still untouched when this fails.
					if (palette.size() >= size)
						return false;
					it = index.emplace(e, (std::uint8_t)palette.size()).first;
					palette.push_back(e);
				}
				indexes.push_back(it->second);
			}
		// Stored rows are already bottom row first.
		out = BuildPaletteRaw(bits, m_width, m_height, palette, std::vector<std::uint8_t>());
		// Without indexes the raw builder fills the pixels with zeros; the cut keeps only header
		// and palette, 12 + 32 = 44 bytes for 4 bits and 524 for 8, and the real indexes follow.
		const size_t header = 12 + size * 2;
		out.resize(header);
		// In 4 bits the first pixel of a pair takes the high half: indexes 1, 2, 3 give 0x12,
		// 0x30. Pairs run on across rows without padding.
		if (bits == 8)
			out.insert(out.end(), indexes.begin(), indexes.end());
		else
			for (size_t i = 0; i < indexes.size(); i += 2)
				out.push_back((std::uint8_t)((indexes[i] << 4) | (i + 1 < indexes.size() ? indexes[i + 1] : 0)));
		return true;
	}

	// Indexes are taken in stored order, bottom row first. A short palette or index list is filled
	// up with 0, and surplus entries are ignored.
	Bytes GtxWriter::BuildPaletteRaw(int bits, int width, int height, const std::vector<std::uint16_t>& palette,
		const std::vector<std::uint8_t>& indexes)
	{
		const size_t size = bits == 4 ? 16 : 256;
		Bytes out;
		Put16(out, bits == 4 ? 0x8B92 : 0x8B97);
		Put16(out, 0);
		Put16(out, width);
		Put16(out, height);
		Put32(out, 0);
		for (size_t i = 0; i < size; ++i)
			Put16(out, i < palette.size() ? palette[i] : 0);
		const size_t pixels = (size_t)width * height;
		if (bits == 8)
			for (size_t i = 0; i < pixels; ++i)
				out.push_back(i < indexes.size() ? indexes[i] : 0);
		else
			for (size_t i = 0; i < pixels; i += 2)
			{
				const std::uint8_t a = i < indexes.size() ? indexes[i] : 0;
				const std::uint8_t b = i + 1 < indexes.size() ? indexes[i + 1] : 0;
				out.push_back((std::uint8_t)((a << 4) | (b & 15)));
			}
		return out;
	}

	int TavnetSpriteWriter::AddModule(int x, int y, int w, int h)
	{
		m_modules.push_back(Module{x, y, w, h});
		return (int)m_modules.size() - 1;
	}

	int TavnetSpriteWriter::AddFrame(const std::vector<FModule>& modules)
	{
		m_frames.push_back(modules);
		// The glyph frame will take number 0, so the first frame added to a font is 1. Glyphs must
		// therefore be added before frames, or the numbers returned earlier no longer fit.
		return (int)m_frames.size() - 1 + (m_glyphs.empty() ? 0 : 1);
	}

	int TavnetSpriteWriter::AddAnim(const std::vector<AFrame>& frames)
	{
		m_anims.push_back(frames);
		return (int)m_anims.size() - 1;
	}

	int TavnetSpriteWriter::AddGlyph(int x, int y, int w, int h, int dy)
	{
		// Each glyph gets a module of its own; its glyph number differs from the module number if
		// other modules came before.
		m_glyphs.push_back(FModule{AddModule(x, y, w, h), 0, dy, 0});
		return (int)m_glyphs.size() - 1;
	}

	Bytes TavnetSpriteWriter::Build() const
	{
		// A font's glyphs are frame 0.
		std::vector<std::vector<FModule>> frames;
		if (!m_glyphs.empty())
			frames.push_back(m_glyphs);
		frames.insert(frames.end(), m_frames.begin(), m_frames.end());

		Bytes out;
		Put16(out, CTavnetASprite::kVersion);
		Put32(out, 0x10 | 0x20 | 0x400);
		Put16(out, (int)m_modules.size());
		for (const Module& m : m_modules)
		{
			Put16(out, m.x);
			Put16(out, m.y);
			Put16(out, m.w);
			Put16(out, m.h);
		}
		size_t fmCount = 0;
		for (const auto& f : frames)
			fmCount += f.size();
		Put16(out, (int)fmCount);
		for (const auto& f : frames)
			for (const FModule& fm : f)
			{
				out.push_back((std::uint8_t)fm.module);
				Put16(out, fm.dx);
				Put16(out, fm.dy);
				// The module number has 10 bits: the low 8 went out first and the top 2 sit above
				// the flags. Module 300 with flag 1 gives 0x2C and 0x41.
				out.push_back((std::uint8_t)((fm.flags & 15) | (((fm.module >> 8) & 3) << 6)));
			}
		Put16(out, (int)frames.size());
		size_t first = 0;
		for (const auto& f : frames)
		{
			// A frame is a run in the flat module list above: its length in one byte, then its
			// start. Frames of 3 and 2 modules start at 0 and 3.
			out.push_back((std::uint8_t)f.size());
			out.push_back(0);
			Put16(out, (int)first);
			first += f.size();
		}
		// Frame rectangles: the frame's bounds, cut to signed bytes.
		for (const auto& f : frames)
		{
			int l = 0, t = 0, r = 0, b = 0;
			for (size_t i = 0; i < f.size(); ++i)
			{
				// Frame modules must name modules already added, as the number indexes the list
				// directly.
				const Module& m = m_modules[(size_t)f[i].module];
				// The first module sets the bounds, so that 0 does not count as an edge; an empty
				// frame keeps all four at 0.
				l = i ? std::min(l, f[i].dx) : f[i].dx;
				t = i ? std::min(t, f[i].dy) : f[i].dy;
				r = i ? std::max(r, f[i].dx + m.w) : f[i].dx + m.w;
				b = i ? std::max(b, f[i].dy + m.h) : f[i].dy + m.h;
			}
			// An edge at 200 is stored as 127.
			for (int v : {l, t, r, b})
				out.push_back((std::uint8_t)(std::int8_t)std::max(-128, std::min(127, v)));
		}
		size_t afCount = 0;
		for (const auto& a : m_anims)
			afCount += a.size();
		Put16(out, (int)afCount);
		for (const auto& a : m_anims)
			for (const AFrame& af : a)
			{
				out.push_back((std::uint8_t)af.frame);
				out.push_back((std::uint8_t)af.time);
				Put16(out, af.dx);
				Put16(out, af.dy);
				out.push_back((std::uint8_t)af.flags);
			}
		Put16(out, (int)m_anims.size());
		first = 0;
		for (const auto& a : m_anims)
		{
			// Animations index the flat list of their frames in the same way.
			out.push_back((std::uint8_t)a.size());
			out.push_back(0);
			Put16(out, (int)first);
			first += a.size();
		}
		return out;
	}

	Bytes TavnetStringWriter::BuildOffsets() const
	{
		Bytes out;
		Put16(out, (int)m_texts.size());
		size_t offset = 0;
		for (size_t i = 0; i < m_texts.size(); ++i)
		{
			// The 1 counts the closing NUL: "Yes" and "No" give entries 4 and 7, the last being
			// the end of the texts.
			offset += m_texts[i].size() + 1;
			// Entry k: where string k + 1 begins.
			Put16(out, (int)offset);
		}
		return out;
	}

	Bytes TavnetStringWriter::BuildTexts() const
	{
		Bytes out;
		for (const std::string& t : m_texts)
		{
			// One byte replaces one byte, so the offsets still hold; a '|' already in a text also
			// reads back as a line break.
			for (char c : t)
				out.push_back((std::uint8_t)(c == '\n' ? '|' : c));
			out.push_back(0);
		}
		return out;
	}
}
