/*
 * Loads a sprite file into flat tables and paints its modules, either into a surface in memory or
 * as a texture rectangle. loadSprite runs four section readers in file order; the order matters
 * because later sections are checked against counts and tables stored by earlier ones. Painting a
 * frame walks its run of frame modules, descends into nested frames and ends in
 * PaintModuleToSurface or PaintModule. The texture path issues no draw call: it leaves its result
 * in the static uv, shared by all sprites, so the caller has to use it before the next module is
 * painted.
 */
#include "LibAvatar/Sprite.h"

#include "LibAvatar/Pvrtc.h"
#include "LibAvatar/Texture.h"
#include "Common/Assert.h"

#include "COpenGLESFunctions.h"
#include "irrlicht.h"

#include <cstring>
#include <vector>

// Order is u0, v0, u1, v1; a mirrored module has the ends of an axis exchanged.
float Sprite::uv[4] = { 0, 0, 0, 0 };

namespace
{
	// Reads n elements of T, not n bytes. The comparison with the bytes left is a cheap early
	// refusal; the byte count returned by read decides.
	template <typename T>
	bool Read(irr::io::IReadFile* f, T* out, long n)
	{
		// An empty table counts as read and leaves out untouched, so callers need no special case
		// for a zero count.
		if (n <= 0)
			return true;
		if (n > f->getSize() - f->getPos())
			return false;
		return f->read(out, (irr::u32)(n * sizeof(T))) == (irr::s32)(n * sizeof(T));
	}

	bool ReadU16(irr::io::IReadFile* f, int& v)
	{
		std::uint16_t s = 0;
		if (!Read(f, &s, 1))
			return false;
		v = s;
		return true;
	}

	//! Pixels of all the modules together: the 32-bit image is kept as the modules' pixels,
	//! module after module and row after row, when they are fewer than the image's (what lies
	//! between the modules is never painted); -1 when the whole image is kept.
	long long PackedPixels(const std::uint16_t* sizes, int modules, long long imagePixels)
	{
		// 64-bit sums, since one module alone can reach 65535 * 65535 pixels. Overlapping modules
		// count twice, so the sum can exceed the image; then, or when equal, the whole image is
		// kept. Two 32x32 modules in a 64x64 image give 2048 < 4096, so 2048 pixels are stored.
		long long n = 0;
		for (int m = 0; m < modules; ++m)
			n += (long long)sizes[2 * m] * sizes[2 * m + 1];
		return n < imagePixels ? n : -1;
	}

	//! Where a module's pixels start in the packed image, in pixels.
	std::size_t PackedOffset(const std::uint16_t* sizes, int module)
	{
		std::size_t n = 0;
		for (int m = 0; m < module; ++m)
			n += (std::size_t)sizes[2 * m] * sizes[2 * m + 1];
		return n;
	}

	//! Room in the file for n more bytes.
	bool Left(irr::io::IReadFile* f, long long n)
	{
		return n >= 0 && n <= f->getSize() - f->getPos();
	}
}

Sprite::Sprite(unsigned short mode)
	: m_mode(mode)
{
}

Sprite::~Sprite()
{
	FreeSprite();
}

// Leaves the sprite empty and ready for another load; the pointers are nulled so that a second
// call, or the destructor after it, deletes nothing twice. m_surface is not owned here and stays
// set, as do the mode and the clip rectangle.
void Sprite::FreeSprite()
{
	delete[] m_pixels;
	delete[] m_modulePos;
	delete[] m_moduleSize;
	delete[] m_frameModuleCounts;
	delete[] m_frameFirst;
	delete[] m_frameRecords;
	delete[] m_fmTable;
	delete[] m_animFrameCounts;
	delete[] m_animFirst;
	delete[] m_afTable;
	delete[] m_moduleMask;
	// Needs m_extraCount, so the counts are zeroed last.
	for (int i = 0; m_extraTextures && i < m_extraCount; ++i)
		TTexture::ReleaseGLTexture(m_extraTextures[i]);
	delete[] m_extraTextures;
	if (m_texture)
		TTexture::ReleaseGLTexture(m_texture);
	m_pixels = nullptr;
	m_modulePos = m_moduleSize = m_frameModuleCounts = m_frameFirst = m_animFrameCounts = m_animFirst = nullptr;
	m_frameRecords = m_fmTable = m_afTable = m_moduleMask = nullptr;
	m_extraTextures = nullptr;
	m_texture = 0;
	m_uploadPending = false;
	m_moduleCount = m_frameCount = m_fmCount = m_animCount = m_afCount = m_extraCount = 0;
}

// Any earlier content is dropped first. The first negative result stops the chain, and what was
// read up to then stays allocated until the next FreeSprite.
int Sprite::loadSprite(irr::io::IReadFile* file, int, bool)
{
	if (!file)
		return -1;
	FreeSprite();
	int r = loadSprite_0(file);
	if (r >= 0)
		r = loadSprite_1(file);
	if (r >= 0)
		r = loadSprite_2(file);
	if (r >= 0)
		r = loadSprite_3(file);
	if (r < 0)
		return r;
	// A file whose sections all read well but which has no modules is still reported as an error.
	return m_moduleCount == 0 ? -13 : 0;
}

int Sprite::loadSprite_0(irr::io::IReadFile* f)
{
	int format = 0;
	std::uint8_t reserved[4];
	if (!ReadU16(f, format) || !Read(f, reserved, 4) || !ReadU16(f, m_moduleCount))
		return -2;
	m_format = (std::uint16_t)format;
	// Tested before allocating, so a count the file cannot back never sizes an array: each module
	// takes 8 bytes, two 16-bit values for its position and two for its size.
	if (!Left(f, 8LL * m_moduleCount))
		return -2;
	m_modulePos = new std::uint16_t[2 * m_moduleCount + 2];
	m_moduleSize = new std::uint16_t[2 * m_moduleCount + 2];
	if (!Read(f, m_modulePos, 2 * m_moduleCount) || !Read(f, m_moduleSize, 2 * m_moduleCount))
		return -2;
	return 0;
}

// The index is the little-endian word in bytes 0 and 1, with the top two bits of byte 6 merged
// into bits 8 and 9. Bytes 5, 0 and a flag byte of 0x40 give 5 | 0x100 = 261. It names a frame
// when bit 0x10 of byte 6 is set, otherwise a module.
int Sprite::FmIndex(int fm) const
{
	const std::uint8_t* p = m_fmTable + 7 * fm;
	return (p[0] | p[1] << 8) | ((p[6] & 0xC0) << 2);
}

int Sprite::loadSprite_1(irr::io::IReadFile* f)
{
	if (!ReadU16(f, m_fmCount) || !Left(f, 7LL * m_fmCount))
		return -3;
	m_fmTable = new std::uint8_t[7 * m_fmCount + 7];
	// 8 bytes per frame: a 16-bit module count and a 16-bit first index, stored as pairs, then a
	// block of 4-byte records.
	if (!Read(f, m_fmTable, 7 * m_fmCount) || !ReadU16(f, m_frameCount) || !Left(f, 8LL * m_frameCount))
		return -3;
	m_frameModuleCounts = new std::uint16_t[m_frameCount + 1];
	m_frameFirst = new std::uint16_t[m_frameCount + 1];
	m_frameRecords = new std::uint8_t[4 * m_frameCount + 4];
	for (int i = 0; i < m_frameCount; ++i)
		if (!Read(f, &m_frameModuleCounts[i], 1) || !Read(f, &m_frameFirst[i], 1))
			return -3;
	if (!Read(f, m_frameRecords, 4 * m_frameCount))
		return -3;
	// Every frame's run and every index must exist, and no frame may contain itself.
	for (int i = 0; i < m_frameCount; ++i)
		if (m_frameFirst[i] + m_frameModuleCounts[i] > m_fmCount)
			return -3;
	for (int fm = 0; fm < m_fmCount; ++fm)
	{
		// The nested bit decides which table the index has to fit.
		const bool nested = m_fmTable[7 * fm + 6] & 0x10;
		if (FmIndex(fm) >= (nested ? m_frameCount : m_moduleCount))
			return -3;
	}
	// One state array serves all the starting frames, so a frame already proved free of loops is
	// not walked again. This runs after the range checks because Nests indexes the tables without
	// testing.
	std::vector<std::uint8_t> state(m_frameCount + 1, 0);
	for (int i = 0; i < m_frameCount; ++i)
		if (Nests(i, 0, state.data()))
			return -3;
	return 0;
}

//! True when frame reaches itself through nested frames (state: 0 new, 1 on the path, 2 done).
bool Sprite::Nests(int frame, int depth, std::uint8_t* state) const
{
	// With frame 0 holding frame 1 and frame 1 holding frame 0, the walk marks 0, then 1, then
	// meets 0 still on the path and reports the loop. The depth limit bounds the recursion, so a
	// chain that goes deeper than 64 here is refused as well. Without this check PaintFrame could
	// recurse for ever.
	if (state[frame] == 2)
		return false;
	if (state[frame] == 1 || depth > 64)
		return true;
	state[frame] = 1;
	for (int i = 0; i < m_frameModuleCounts[frame]; ++i)
	{
		const int fm = m_frameFirst[frame] + i;
		if ((m_fmTable[7 * fm + 6] & 0x10) && Nests(FmIndex(fm), depth + 1, state))
			return true;
	}
	state[frame] = 2;
	return false;
}

int Sprite::loadSprite_2(irr::io::IReadFile* f)
{
	if (!ReadU16(f, m_afCount) || !Left(f, 5LL * m_afCount))
		return -4;
	m_afTable = new std::uint8_t[5 * m_afCount + 5];
	if (!Read(f, m_afTable, 5 * m_afCount) || !ReadU16(f, m_animCount) || !Left(f, 4LL * m_animCount))
		return -4;
	// The file interleaves count and first index for each animation, 4 bytes a pair; they are
	// split into two arrays here.
	m_animFrameCounts = new std::uint16_t[m_animCount + 1];
	m_animFirst = new std::uint16_t[m_animCount + 1];
	for (int i = 0; i < m_animCount; ++i)
		if (!Read(f, &m_animFrameCounts[i], 1) || !Read(f, &m_animFirst[i], 1))
			return -4;
	return 0;
}

int Sprite::loadSprite_3(irr::io::IReadFile* f)
{
	int ignored = 0;
	std::uint8_t reserved[4];
	if (!ReadU16(f, ignored) || !ReadU16(f, m_width) || !ReadU16(f, m_height) || !Read(f, reserved, 4))
		return -5;
	// The later row copies rely on this: every module lies inside the image, so they need no
	// bounds test. The 16-bit values are added as int and cannot wrap.
	for (int m = 0; m < m_moduleCount; ++m)
		if (m_modulePos[2 * m] + m_moduleSize[2 * m] > m_width || m_modulePos[2 * m + 1] + m_moduleSize[2 * m + 1] > m_height)
			return -5;
	const long long pixels = (long long)m_width * m_height;
	const bool gl = irr::video::GL.glGenTextures != nullptr;
	switch (m_format)
	{
	// A PVR file embedded behind its 32-bit length. It is decoded and uploaded at once and
	// m_pixels stays null, so such a sprite cannot be painted to a surface.
	case 0:
	{
		std::uint32_t size = 0;
		if (!Read(f, &size, 1) || !Left(f, size) || size < (std::uint32_t)pvrtc::PVR_HEADER_SIZE)
			return -5;
		std::vector<std::uint8_t> file(size);
		if (!Read(f, file.data(), size))
			return -5;
		std::uint32_t dataSize = 0;
		// Byte 20 of the PVR header holds the data length, the same field TTexture::LoadTex takes
		// as header[5].
		std::memcpy(&dataSize, file.data() + 20, 4);
		std::vector<std::uint8_t> rgba;
		if (dataSize > size - pvrtc::PVR_HEADER_SIZE
				|| !pvrtc::Decode(file.data() + pvrtc::PVR_HEADER_SIZE, dataSize, m_width, m_height, rgba))
			return -5;
		if (gl)
		{
			irr::video::GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
			TTexture::CreateGLTexture(m_texture, m_width, m_height, rgba.data(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, false);
		}
		return 0;
	}
	// The 32-bit image is the one format that fills m_pixels, whole or packed, and so the one the
	// surface painter can use.
	case 1:
	{
		if (!Left(f, pixels * 4))
			return -5;
		const long long packed = PackedPixels(m_moduleSize, m_moduleCount, pixels);
		if (packed < 0)
		{
			m_pixels = new std::uint8_t[pixels * 4 + 4];
			if (!Read(f, m_pixels, pixels * 4))
				return -5;
		}
		else
		{
			std::vector<std::uint8_t> image((std::size_t)pixels * 4);
			if (!Read(f, image.data(), pixels * 4))
				return -5;
			m_pixels = new std::uint8_t[packed * 4 + 4];
			std::uint8_t* out = m_pixels;
			// Modules are written in index order with no gaps, the layout PackedOffset and
			// TextureName assume. The three must change together.
			for (int m = 0; m < m_moduleCount; ++m)
			{
				const int x = m_modulePos[2 * m], y = m_modulePos[2 * m + 1];
				const int w = m_moduleSize[2 * m], h = m_moduleSize[2 * m + 1];
				for (int r = 0; r < h; ++r, out += (std::size_t)w * 4)
					std::memcpy(out, &image[((std::size_t)(y + r) * m_width + x) * 4], (std::size_t)w * 4);
			}
		}
		// Mode 1 paints from memory alone and gets no texture.
		m_uploadPending = m_mode != 1 && gl;
		return 0;
	}
	case 2:
	case 3:
	{
		if (!Left(f, pixels * 2))
			return -5;
		std::vector<std::uint16_t> px(pixels + 1);
		// Read before the GL test, so a short file is refused with or without a GL context.
		if (!Read(f, px.data(), pixels))
			return -5;
		if (!gl)
			return 0;
		if (m_format == 2)
		{
			// 4-4-4-4 in blue-green-red-alpha order becomes red-green-blue-alpha here.
			for (long long i = 0; i < pixels; ++i)
			{
				// Red and blue trade places while green and alpha stay: 0x1234 becomes 0x3214.
				const std::uint16_t v = px[i];
				px[i] = (std::uint16_t)(((v >> 4) & 0xF) << 12 | ((v >> 8) & 0xF) << 8 | ((v >> 12) & 0xF) << 4 | (v & 0xF));
			}
			TTexture::CreateGLTexture(m_texture, m_width, m_height, reinterpret_cast<const unsigned char*>(px.data()),
					GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, false);
		}
		else
			TTexture::CreateGLTexture(m_texture, m_width, m_height, reinterpret_cast<const unsigned char*>(px.data()),
					GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false);
		return 0;
	}
	default:
		// Other format values load their tables but have no image: m_pixels stays null and
		// m_texture stays 0.
		return 0;
	}
}

// Works on a copy, so m_pixels keeps its layout and byte order for the surface painter. Later
// calls return the stored name without uploading again.
std::uint32_t Sprite::TextureName()
{
	if (m_uploadPending && m_pixels && irr::video::GL.glGenTextures)
	{
		// Uploaded as blue-green-red-alpha: swapped to the order this GL takes.
		const std::size_t pixels = (std::size_t)m_width * m_height;
		std::vector<std::uint8_t> rgba;
		// Repeats the decision made at load time from the same sizes and dimensions. Changing any
		// of them after loading would make the pixels be read in the wrong layout.
		if (PackedPixels(m_moduleSize, m_moduleCount, (long long)pixels) < 0)
			rgba.assign(m_pixels, m_pixels + pixels * 4);
		else
		{
			// The modules back in their places; nothing addresses the image between them.
			rgba.assign(pixels * 4, 0);
			const std::uint8_t* in = m_pixels;
			for (int m = 0; m < m_moduleCount; ++m)
			{
				const int x = m_modulePos[2 * m], y = m_modulePos[2 * m + 1];
				const int w = m_moduleSize[2 * m], h = m_moduleSize[2 * m + 1];
				for (int r = 0; r < h; ++r, in += (std::size_t)w * 4)
					std::memcpy(&rgba[((std::size_t)(y + r) * m_width + x) * 4], in, (std::size_t)w * 4);
			}
		}
		for (std::size_t i = 0; i < pixels; ++i)
			std::swap(rgba[i * 4], rgba[i * 4 + 2]);
		TTexture::CreateGLTexture(m_texture, m_width, m_height, rgba.data(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, false);
	}
	m_uploadPending = false;
	return m_texture;
}

// Modules are painted in table order, so later ones cover earlier ones. A frame number out of
// range is ignored.
void Sprite::PaintFrame(int frame, int x, int y, unsigned flags)
{
	if (frame < 0 || frame >= m_frameCount)
		return;
	for (int i = 0; i < m_frameModuleCounts[frame]; ++i)
		PaintFModule(frame, i, x, y, flags);
}

// Places one entry of a frame's run. The number i is not checked here and must lie below the
// frame's module count, as PaintFrame ensures.
void Sprite::PaintFModule(int frame, int i, int x, int y, unsigned flags, int, int)
{
	const int fm = m_frameFirst[frame] + i;
	const std::uint8_t* p = m_fmTable + 7 * fm;
	const int index = FmIndex(fm);
	// Offsets are signed, so a module may lie left of or above the frame's origin.
	const std::int16_t ox = (std::int16_t)(p[2] | p[3] << 8), oy = (std::int16_t)(p[4] | p[5] << 8);
	const unsigned fmFlags = p[6];
	// The incoming flags mirror the layout around the origin: bit 1 across x, bit 2 across y.
	x = (flags & 1) ? x - ox : x + ox;
	y = (flags & 2) ? y - oy : y + oy;
	// Mirroring twice cancels out, hence the exclusive or. Only the low four bits take part, so
	// the clip bit 0x20 passes down unchanged.
	const unsigned combined = flags ^ (fmFlags & 15);
	if (fmFlags & 0x10)
	{
		PaintFrame(index, x, y, combined);
		return;
	}
	// A mirrored module ends where it would have begun, so its size comes off as well. With x 100,
	// offset 10 and width 20 it starts at 110 normally and at 100 - 10 - 20 = 70 mirrored. A
	// nested frame skips this because its own modules do it.
	if (flags & 1)
		x -= m_moduleSize[2 * index];
	if (flags & 2)
		y -= m_moduleSize[2 * index + 1];
	if (m_mode == 1 || m_surface)
		PaintModuleToSurface(index, x, y, 32767, 32767, combined);
	else
		PaintModule(index, x, y, 32767, 32767, combined);
}

void Sprite::PaintModuleToSurface(int module, int x, int y, int, int, unsigned flags)
{
	// The surface has pixels only between its PrepareForRendering and UpdateTextureFromSurface;
	// outside that span nothing is painted.
	if (!m_surface || !m_surface->m_pixels || !m_pixels || module < 0 || module >= m_moduleCount)
		return;
	const int sx = m_modulePos[2 * module], sy = m_modulePos[2 * module + 1];
	const int w = m_moduleSize[2 * module], h = m_moduleSize[2 * module + 1];
	const int sw = (int)m_surface->m_width, sh = (int)m_surface->m_height;
	// Packed pixels have rows as wide as the module and start after the earlier modules; the whole
	// image has rows of m_width and is addressed by the module's position.
	const bool packed = PackedPixels(m_moduleSize, m_moduleCount, (long long)m_width * m_height) >= 0;
	const std::uint8_t* first = packed ? m_pixels + PackedOffset(m_moduleSize, module) * 4
	                                   : m_pixels + ((std::size_t)sy * m_width + sx) * 4;
	const std::size_t stride = packed ? (std::size_t)w : (std::size_t)m_width;
	for (int r = 0; r < h; ++r)
	{
		const int ty = y + r;
		if (ty < 0 || ty >= sh)
			continue;
		for (int j = 0; j < w; ++j)
		{
			const int tx = (flags & 1) ? x + w - j : x + j;
			if (tx < 0 || tx >= sw)
				continue;
			const std::uint8_t* s = first + ((std::size_t)r * stride + j) * 4;
			std::uint8_t* d = m_surface->m_pixels + ((std::size_t)ty * sw + tx) * 4;
			const int a = s[3];
			if (a == 0)
				continue;
			// Full opacity is copied because the blend divides by 256 and would fall short: 255
			// over 0 at alpha 255 gives 254. At alpha 128, 200 over 100 gives (25600 + 12800) >> 8
			// = 150.
			if (a == 255)
				std::memcpy(d, s, 3);
			else
				for (int c = 0; c < 3; ++c)
					d[c] = (std::uint8_t)((d[c] * 256 + (s[c] - d[c]) * a) >> 8);
			d[3] = 255;
		}
	}
}

// Computes the texture rectangle only. In the unclipped path x and y have no effect, and a module
// that is refused leaves uv as it was.
void Sprite::PaintModule(int module, int x, int y, int maxW, int maxH, unsigned flags)
{
	// A limit of -1 means no limit on that side.
	if (module < 0 || (m_firstModule >= 0 && module < m_firstModule) || (m_lastModule >= 0 && module > m_lastModule))
		return;
	// One bit per module, lowest bit first: module 10 is bit 2 of byte 1.
	if (m_moduleMask && module < m_moduleCount && !(m_moduleMask[module >> 3] & (1 << (module & 7))))
		NmAssertFail("false", "src/LibAvatar/Sprite", __LINE__, __func__);
	if (flags & 0x20)
	{
		PaintModuleClip(module, x, y, 0, 0, maxW, maxH, flags);
		return;
	}
	if (module >= m_moduleCount)
		return;
	int w = m_moduleSize[2 * module], h = m_moduleSize[2 * module + 1];
	w = w < maxW ? w : maxW;
	h = h < maxH ? h : maxH;
	if (w < 1 || h < 1 || m_width <= 0 || m_height <= 0)
		return;
	SetUV(m_modulePos[2 * module], m_modulePos[2 * module + 1], w, h, flags);
}

void Sprite::PaintModuleClip(int module, int x, int y, int, int, int maxW, int maxH, unsigned flags)
{
	if (module < 0 || module >= m_moduleCount || m_width <= 0 || m_height <= 0)
		return;
	int w = m_moduleSize[2 * module], h = m_moduleSize[2 * module + 1];
	w = w < maxW ? w : maxW;
	h = h < maxH ? h : maxH;
	// A module at x = -10, 32 wide, with the clip from 0 to 480 loses 10 columns on the left: the
	// right edge is 22 and 22 columns remain, read from 10 pixels further into the image.
	const int cutLeft = x < m_clipLeft ? m_clipLeft - x : 0, cutTop = y < m_clipTop ? m_clipTop - y : 0;
	const int right = x + w < m_clipRight ? x + w : m_clipRight, bottom = y + h < m_clipBottom ? y + h : m_clipBottom;
	const int vw = right - (x + cutLeft), vh = bottom - (y + cutTop);
	if (vw < 1 || vh < 1)
		return;
	SetUV(m_modulePos[2 * module] + cutLeft, m_modulePos[2 * module + 1] + cutTop, vw, vh, flags);
}

// Divides by the image's sides, so callers first make sure they are positive. In a 256-wide image,
// x 64 and w 32 give 0.25 and 0.375, exchanged when bit 1 is set.
void Sprite::SetUV(int x, int y, int w, int h, unsigned flags)
{
	float u0 = (float)x, u1 = u0 + w, v0 = (float)y, v1 = v0 + h;
	if (flags & 1)
		std::swap(u0, u1);
	if (flags & 2)
		std::swap(v0, v1);
	uv[0] = u0 / m_width;
	uv[2] = u1 / m_width;
	uv[1] = v0 / m_height;
	uv[3] = v1 / m_height;
	// Outside mode 2 the v axis is turned over: 0 and 0.25 become 1 and 0.75.
	if (m_mode != 2)
	{
		uv[1] = 1 - uv[1];
		uv[3] = 1 - uv[3];
	}
}
