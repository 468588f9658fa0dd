/*
 * Builds sprite files in the layout ASprite reads, and the pictures that go with them. The Add
 * methods collect modules, frames and animations and return indexes that later calls refer to, so
 * modules come before the frames using them. Build then sizes the tables, fixes their offsets and
 * fills one byte buffer, which Write puts on disk. SpriteImage is a plain RGBA pixel buffer that
 * libpng turns into a PNG in memory or in a file.
 */
#include "Common/ASpriteWriter.h"

#include "Common/ASprite.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace
{

// Keeps the low 16 bits only: -2 becomes FE FF, which the reader's signed fields turn back into
// -2. Larger values are cut without notice, so callers keep them in range.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, int v)
{
	out[at] = (std::uint8_t)(v & 0xFF);
	out[at + 1] = (std::uint8_t)((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::int64_t v)
{
	const std::uint32_t u = (std::uint32_t)v;
	for (int i = 0; i < 4; ++i)
		out[at + i] = (std::uint8_t)((u >> (8 * i)) & 0xFF);
}

} // namespace

int ASpriteWriter::AddModule(int x, int y, int w, int h)
{
	m_modules.push_back({ x, y, w, h });
	return (int)m_modules.size() - 1;
}

// Works out the bounding rectangle as the union of the placed modules, with width and height
// swapped for rotated ones: a 10 by 20 module rotated at 5, 5 covers 5, 5 to 25, 15. A module
// index not yet added throws std::out_of_range.
int ASpriteWriter::AddFrame(const std::vector<FModule>& modules, const std::vector<std::uint8_t>& desc)
{
	int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
	for (const FModule& fm : modules)
	{
		const Module& m = m_modules.at((std::size_t)fm.module);
		const bool rotate = (fm.flags & 4) != 0;
		const int w = rotate ? m.h : m.w;
		const int h = rotate ? m.w : m.h;
		l = std::min(l, fm.dx);
		t = std::min(t, fm.dy);
		r = std::max(r, fm.dx + w);
		b = std::max(b, fm.dy + h);
	}
	// Without modules the limits would still be INT_MAX and INT_MIN.
	if (modules.empty())
		l = t = r = b = 0;
	return AddFrame(modules, l, t, r, b, desc);
}

int ASpriteWriter::AddFrame(const std::vector<FModule>& modules, int left, int top, int right, int bottom,
		const std::vector<std::uint8_t>& desc)
{
	m_frames.push_back({ modules, left, top, right, bottom, desc });
	return (int)m_frames.size() - 1;
}

int ASpriteWriter::AddAnim(const std::vector<AFrame>& frames)
{
	m_anims.push_back(frames);
	return (int)m_anims.size() - 1;
}

// Encodes the character as two bytes, low byte first, so 'A' gives 41 00; bits above the lowest 16
// are lost. The quotation mark becomes nine such pairs, 18 bytes.
std::vector<std::uint8_t> ASpriteWriter::CharDesc(wchar_t character)
{
	std::vector<std::uint8_t> desc;
	if (character == L'"')
	{
		// The font reads this marker as the double quotation mark.
		static const char k_marker[] = "dual quot";
		for (const char* p = k_marker; *p; ++p)
		{
			desc.push_back((std::uint8_t)*p);
			desc.push_back(0);
		}
		return desc;
	}
	desc.push_back((std::uint8_t)(character & 0xFF));
	desc.push_back((std::uint8_t)((character >> 8) & 0xFF));
	return desc;
}

// One module and one frame whose rectangle starts at 0, 0. The result is the frame's index, not
// the module's.
int ASpriteWriter::AddGlyph(wchar_t character, int x, int y, int w, int h)
{
	const int m = AddModule(x, y, w, h);
	return AddFrame({ { m, 0, 0, 0 } }, 0, 0, w, h, CharDesc(character));
}

std::vector<std::uint8_t> ASpriteWriter::Build() const
{
	std::size_t fmodules = 0;
	std::size_t aframes = 0;
	std::size_t descBytes = 0;
	for (const Frame& f : m_frames)
	{
		fmodules += f.modules.size();
		descBytes += f.desc.size();
	}
	for (const std::vector<AFrame>& a : m_anims)
		aframes += a.size();

	// Each table starts where the one before it ends. The header takes 56 bytes, so the image size
	// is at 56 and the modules at 64; with two modules the frames start at 84, and with one frame
	// the frame-modules at 112.
	const std::size_t image = ASprite::HEADER_SIZE;
	const std::size_t modules = image + 8;
	const std::size_t frames = modules + m_modules.size() * ASprite::MODULE_SIZE;
	const std::size_t fmTable = frames + m_frames.size() * ASprite::FRAME_SIZE;
	const std::size_t anims = fmTable + fmodules * ASprite::FMODULE_SIZE;
	const std::size_t afTable = anims + m_anims.size() * ASprite::ANIM_SIZE;
	const std::size_t descs = afTable + aframes * ASprite::AFRAME_SIZE;
	// Zero-filled, so the unused fields that the loops below skip are written as 0.
	std::vector<std::uint8_t> out(descs + descBytes, 0);

	// The order must follow ASprite::HeaderWord, as the words are written by position.
	const std::int64_t header[ASprite::HEADER_WORDS] = {
		1, (std::int64_t)m_modules.size(), (std::int64_t)fmodules, (std::int64_t)m_frames.size(),
		(std::int64_t)aframes, (std::int64_t)m_anims.size(), (std::int64_t)descBytes, (std::int64_t)image,
		(std::int64_t)modules, (std::int64_t)descs, (std::int64_t)frames, (std::int64_t)fmTable,
		(std::int64_t)anims, (std::int64_t)afTable
	};
	for (int i = 0; i < ASprite::HEADER_WORDS; ++i)
		Put32(out, (std::size_t)i * 4, header[i]);
	Put32(out, image, m_imageWidth);
	Put32(out, image + 4, m_imageHeight);

	for (std::size_t i = 0; i < m_modules.size(); ++i)
	{
		const std::size_t at = modules + i * ASprite::MODULE_SIZE;
		Put16(out, at + 2, m_modules[i].x);
		Put16(out, at + 4, m_modules[i].y);
		Put16(out, at + 6, m_modules[i].w);
		Put16(out, at + 8, m_modules[i].h);
	}

	// Runs on across frames, because they share one table: frames of 2 and 3 modules get first
	// entries 0 and 2. The reader takes this field as signed, so a first entry must not exceed
	// 32767.
	std::size_t fmIndex = 0;
	std::size_t descAt = descs;
	for (std::size_t i = 0; i < m_frames.size(); ++i)
	{
		const Frame& f = m_frames[i];
		const std::size_t at = frames + i * ASprite::FRAME_SIZE;
		Put16(out, at, (int)f.modules.size());
		Put32(out, at + 4, f.left);
		Put32(out, at + 8, f.top);
		Put32(out, at + 12, f.right);
		Put32(out, at + 16, f.bottom);
		Put16(out, at + 20, (int)fmIndex);
		// A frame without a description gets the offset where the next one begins; for the last
		// frame that is the file's size, which ASprite accepts.
		Put32(out, at + 24, (std::int64_t)descAt);
		std::copy(f.desc.begin(), f.desc.end(), out.begin() + (std::ptrdiff_t)descAt);
		descAt += f.desc.size();
		for (const FModule& fm : f.modules)
		{
			const std::size_t m = fmTable + fmIndex * ASprite::FMODULE_SIZE;
			Put16(out, m, fm.module);
			Put16(out, m + 2, fm.dx);
			Put16(out, m + 4, fm.dy);
			out[m + 7] = (std::uint8_t)fm.flags;
			++fmIndex;
		}
	}

	std::size_t afIndex = 0;
	for (std::size_t i = 0; i < m_anims.size(); ++i)
	{
		const std::size_t at = anims + i * ASprite::ANIM_SIZE;
		Put16(out, at, (int)m_anims[i].size());
		Put16(out, at + 2, (int)afIndex);
		for (const AFrame& af : m_anims[i])
		{
			const std::size_t a = afTable + afIndex * ASprite::AFRAME_SIZE;
			Put16(out, a, af.frame);
			Put16(out, a + 2, af.ticks);
			Put16(out, a + 4, af.dx);
			Put16(out, a + 6, af.dy);
			out[a + 8] = (std::uint8_t)af.flags;
			++afIndex;
		}
	}
	return out;
}

bool ASpriteWriter::Write(const std::string& path, std::string& error) const
{
	const std::vector<std::uint8_t> bytes = Build();
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		error = "cannot create " + path;
		return false;
	}
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose is tested too, since buffered bytes may fail only when flushed. It stands first so
	// that the file is closed even after a short write.
	if (std::fclose(f) != 0 || !ok)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}

// Overwrites without blending and stores red, green, blue, alpha: 0x80FF0000 becomes FF 00 00 80.
// Points outside the image are ignored, which is what clips FillRect.
void SpriteImage::SetPixel(int x, int y, std::uint32_t argb)
{
	if (x < 0 || y < 0 || x >= m_width || y >= m_height)
		return;
	std::uint8_t* p = &m_rgba[((std::size_t)y * m_width + x) * 4];
	p[0] = (std::uint8_t)(argb >> 16);
	p[1] = (std::uint8_t)(argb >> 8);
	p[2] = (std::uint8_t)argb;
	p[3] = (std::uint8_t)(argb >> 24);
}

// Outside the image the result is 0, the same as a fully transparent black pixel.
std::uint32_t SpriteImage::GetPixel(int x, int y) const
{
	if (x < 0 || y < 0 || x >= m_width || y >= m_height)
		return 0;
	const std::uint8_t* p = &m_rgba[((std::size_t)y * m_width + x) * 4];
	return ((std::uint32_t)p[3] << 24) | ((std::uint32_t)p[0] << 16) | ((std::uint32_t)p[1] << 8) | p[2];
}

void SpriteImage::FillRect(int x, int y, int w, int h, std::uint32_t argb)
{
	for (int j = y; j < y + h; ++j)
		for (int i = x; i < x + w; ++i)
			SetPixel(i, j, argb);
}

namespace
{
	// libpng's simplified interface needs the structure zeroed and its version set before use.
	png_image RgbaImage(int width, int height)
	{
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		image.width = (png_uint_32)width;
		image.height = (png_uint_32)height;
		image.format = PNG_FORMAT_RGBA;
		return image;
	}
}

// Encodes twice: the first call, given no buffer, only reports the size needed, and the second
// fills the string. Empty if either call fails.
std::string SpriteImage::PngBytes() const
{
	png_image image = RgbaImage(m_width, m_height);
	png_alloc_size_t size = 0;
	if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), 0, nullptr))
		return std::string();
	std::string out(size, '\0');
	if (!png_image_write_to_memory(&image, &out[0], &size, 0, m_rgba.data(), 0, nullptr))
		return std::string();
	out.resize(size);
	return out;
}

bool SpriteImage::WritePng(const std::string& path, std::string& error) const
{
	png_image image = RgbaImage(m_width, m_height);
	if (!png_image_write_to_file(&image, path.c_str(), 0, m_rgba.data(), 0, nullptr))
	{
		error = std::string("cannot write ") + path + ": " + image.message;
		return false;
	}
	return true;
}
