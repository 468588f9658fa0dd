/*
 * Reads archive directories, turns PVR files into GL textures and carries painted surfaces to the
 * GPU. TexturesLibrary keeps one slot per id: callers mark ids with SetTexFlags, and Refresh then
 * loads the marked slots and empties the others. TextureSurface works in rounds:
 * PrepareForRendering gives a blank buffer, painters fill it, and UpdateTextureFromSurface uploads
 * and frees it. Without a GL context the parsing and checking still run, but no textures are
 * created.
 */
#include "LibAvatar/Texture.h"

#include "LibAvatar/Pvrtc.h"
#include "Common/Assert.h"
#include "Root.h"
#include "Utility/Log.h"

#include "COpenGLESFunctions.h"
#include "irrlicht.h"

#include <cstdio>
#include <cstring>
#include <vector>

using irr::video::GL;

const char* const TexturesLibrary::k_path = "data/avatar/textureslib.bar";

namespace
{
	//! Without a GL context (logic tests on the null driver) nothing is uploaded.
	bool GLReady()
	{
		return GL.glGenTextures != nullptr;
	}

	//! A new bound texture name with the filters and repeat wrapping set.
	GLuint NewTexture(GLint filter)
	{
		GL.glEnable(GL_TEXTURE_2D);
		GLuint t = 0;
		GL.glGenTextures(1, &t);
		GL.glBindTexture(GL_TEXTURE_2D, t);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
		return t;
	}

	// The caller owns the returned file and must drop it. Null also stands for no device yet.
	irr::io::IReadFile* OpenData(const char* path)
	{
		if (!Root::msSingleton || !Root::msSingleton->m_pDevice)
			return nullptr;
		return Root::msSingleton->m_pDevice->getFileSystem()->createAndOpenFile(path);
	}

	template <typename T>
	bool ReadValue(irr::io::IReadFile* f, T& v)
	{
		return f->read(&v, sizeof v) == (irr::s32)sizeof v;
	}
}

// ------------------------------------------------------------------ archive header

int FileHeader::LoadHeader(irr::io::IReadFile* file, unsigned int base)
{
	if (!file)
		return -1;
	std::uint16_t count = 0;
	if (!ReadValue(file, count) || count < 1 || count > MAX_MEMBERS - 1)
		return -2;
	for (int i = 0; i < count; ++i)
	{
		std::uint32_t offset = 0;
		if (!ReadValue(file, offset))
			return -2;
		// Stored offsets count from the end of the table. With 3 members and base 0 the table
		// takes 2 + 12 = 14 bytes, so offset 0 becomes position 14.
		m_positions[i] = offset + 2 + 4 * count + base;
	}
	m_last = count - 1;
	return 0;
}

// Lengths come from the distance to the next position. The difference is taken in 64 bits, so
// members listed out of order give a negative number, returned as 0, rather than a huge one.
int FileHeader::MemberSize(int i) const
{
	if (i < 0 || i >= m_last)
		return 0;
	const long long size = (long long)m_positions[i + 1] - m_positions[i];
	return size > 0 && size < 0x7FFFFFFF ? (int)size : 0;
}

// ------------------------------------------------------------------ textures

TTexture::~TTexture()
{
	if (m_name)
		ReleaseGLTexture(m_name);
}

// Overwrites name without releasing what it held, so the caller must release the old texture
// first. Without GL, name is left unchanged.
void TTexture::CreateGLTexture(unsigned int& name, unsigned w, unsigned h, const unsigned char* data,
		unsigned internalFormat, unsigned format, unsigned type, bool linear)
{
	if (!GLReady())
		return;
	name = NewTexture(linear ? GL_LINEAR : GL_NEAREST);
	GL.glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, type, data);
}

// Takes the name by value: the caller has to clear its own copy.
void TTexture::ReleaseGLTexture(unsigned int name)
{
	Logging::Debug(LogCat::Avatar, "release tex id: %d \n", name);
	if (GLReady() && name)
	{
		GLuint t = name;
		GL.glDeleteTextures(1, &t);
	}
}

int TTexture::LoadTex(irr::io::IReadFile* file, long span)
{
	m_flags[0] = m_flags[1] = m_flags[2] = 0;
	// The old texture goes before anything is read, so a failed load leaves this object empty
	// rather than showing the previous image.
	ReleaseGLTexture(m_name);
	m_name = 0;
	std::uint32_t header[13];
	if (!file || file->read(header, sizeof header) != (irr::s32)sizeof header)
		return -1;
	// Height comes before width in this header.
	const std::uint32_t h = header[1], w = header[2], size = header[5];
	m_hasAlpha = header[10] != 0;
	// The data must be exactly a PVRTC 4 bpp image of the stated sides and end within its span.
	if (!pvrtc::SizeOk(w, h) || size != pvrtc::DataSize(w, h)
			|| (span >= 0 && (long long)size + pvrtc::PVR_HEADER_SIZE > span))
		return -1;
	std::vector<std::uint8_t> data(size);
	if (file->read(data.data(), size) != (irr::s32)size)
		return -1;
	std::vector<std::uint8_t> rgba;
	if (!pvrtc::Decode(data.data(), data.size(), w, h, rgba))
		return -1;
	if (!GLReady())
		return 0;
	// Empties errors left by earlier GL calls, so that the test after the upload reports this
	// upload alone.
	while (GL.glGetError() != GL_NO_ERROR)
	{
	}
	GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	CreateGLTexture(m_name, w, h, rgba.data(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, true);
	if (GL.glGetError() != GL_NO_ERROR)
		NmAssertFail("0", "src/LibAvatar/Texture", __LINE__, __func__);
	return 0;
}

// ------------------------------------------------------------------ library

TexturesLibrary::~TexturesLibrary()
{
	CleanUsage(15);
	delete[] m_textures;
	delete[] m_texOffsets;
	delete[] m_ids;
	delete[] m_usage;
}

// Fills local vectors first, so a refused directory leaves the members untouched.
int TexturesLibrary::Init()
{
	irr::io::IReadFile* file = OpenData(k_path);
	if (!file)
		return -1;
	std::uint16_t count = 0;
	const long fileSize = file->getSize();
	bool ok = ReadValue(file, count) && count >= 1;
	std::vector<std::uint32_t> offsets(count);
	std::vector<std::uint16_t> ids(count);
	for (int i = 0; ok && i < count; ++i)
	{
		std::uint32_t offset = 0;
		ok = ReadValue(file, offset) && ReadValue(file, ids[i]);
		// An entry takes 6 bytes, a 32-bit offset and a 16-bit id, after the 2-byte count: with 3
		// entries, offset 0 means byte 20. The unsigned sum may wrap here; the test below refuses
		// that case.
		offsets[i] = offset + 6u * count + 2u;
		// Every texture starts after the directory and after the one before, within the file.
		ok = ok && offset <= 0xFFFFFFFFu - (6u * count + 2u) && offsets[i] <= (std::uint32_t)fileSize
			&& (i == 0 || offsets[i] >= offsets[i - 1]);
	}
	file->drop();
	if (!ok)
	{
		Logging::Warn(LogCat::Avatar, "Refused avatar texture library %s: its directory does not hold together\n", k_path);
		return -1;
	}
	// The last entry serves as the end mark of the texture before it. Its offset is kept, so
	// m_texOffsets[i + 1] exists for every texture.
	m_count = count - 1;
	m_texOffsets = new std::uint32_t[count];
	m_ids = new std::uint16_t[count];
	m_usage = new std::uint8_t[count]();
	m_textures = new TTexture*[m_count + 1]();
	std::memcpy(m_texOffsets, offsets.data(), count * sizeof(std::uint32_t));
	std::memcpy(m_ids, ids.data(), count * sizeof(std::uint16_t));
	return 0;
}

// A binary search, so the ids must be stored in ascending order. An empty library gives hi = -1
// and returns at once.
int TexturesLibrary::Find(unsigned short id) const
{
	int lo = 0, hi = m_count - 1;
	while (lo <= hi)
	{
		const int mid = (lo + hi) / 2;
		if (m_ids[mid] < id)
			lo = mid + 1;
		else if (m_ids[mid] > id)
			hi = mid - 1;
		else
			return mid;
	}
	return -1;
}

// Flags accumulate until CleanUsage clears them; Refresh looks at bit 0 alone. Unknown ids are
// ignored.
void TexturesLibrary::SetTexFlags(unsigned short id, unsigned char flags)
{
	const int i = Find(id);
	if (i >= 0)
		m_usage[i] |= flags;
}

// A known id yields its slot even while that slot holds null, before Refresh has loaded it. The
// slot's address stays the same across Refresh, but the texture in it may be deleted.
TTexture** TexturesLibrary::GetTexture(unsigned short id)
{
	const int i = Find(id);
	return i >= 0 ? &m_textures[i] : nullptr;
}

void TexturesLibrary::Free(int i)
{
	delete m_textures[i];
	m_textures[i] = nullptr;
}

// Returns 0 even when single textures fail. Their slots stay null, so the next call tries them
// again, while the warning appears once for the whole library.
int TexturesLibrary::Refresh()
{
	if (m_count <= 0)
		return 0;
	irr::io::IReadFile* file = OpenData(k_path);
	if (!file)
		return -1;
	for (int i = 0; i < m_count; ++i)
	{
		const bool wanted = m_usage[i] & 1;
		if (wanted && !m_textures[i])
		{
			TTexture* t = new TTexture;
			Logging::Debug(LogCat::Avatar, "file pos: %d\n", (int)m_texOffsets[i]);
			// The next entry's offset bounds this texture, so its data cannot run into its
			// neighbour.
			if (file->seek(m_texOffsets[i]) && t->LoadTex(file, (long)m_texOffsets[i + 1] - (long)m_texOffsets[i]) == 0)
				m_textures[i] = t;
			else
			{
				delete t;
				if (!m_damageReported)
					Logging::Warn(LogCat::Avatar, "Avatar texture %u of %s cannot be read; drawn without it\n",
							(unsigned)m_ids[i], k_path);
				m_damageReported = true;
			}
		}
		else if (!wanted && m_textures[i])
			Free(i);
	}
	file->drop();
	return 0;
}

// Also clears the usage byte, as otherwise the next Refresh would load the texture again. Classes
// 5 takes ids 0..999 and 30000..65534; id 65535 goes only with 15.
void TexturesLibrary::CleanUsage(int classes)
{
	for (int i = m_count - 1; i >= 0; --i)
	{
		const unsigned id = m_ids[i];
		const bool hit = classes == 15 || ((classes & 1) && id <= 999) || ((classes & 2) && id >= 1000 && id <= 29999)
			|| ((classes & 4) && id >= 30000 && id <= 65534);
		if (hit)
		{
			m_usage[i] = 0;
			Free(i);
		}
	}
}

// ------------------------------------------------------------------ surface

TextureSurface::TextureSurface(unsigned w, unsigned h, bool flip)
	: m_width(w), m_height(h), m_flip(flip)
{
	if (!GLReady())
		return;
	m_texture = NewTexture(GL_LINEAR);
	// Reserves storage without contents; the later glTexSubImage2D needs it to exist at this size.
	GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

TextureSurface::~TextureSurface()
{
	delete[] m_pixels;
	delete[] m_row;
	if (GLReady() && m_texture)
	{
		GLuint t = m_texture;
		GL.glDeleteTextures(1, &t);
	}
}

// Starts each painting round with zeroed pixels, dropping any that were not uploaded.
void TextureSurface::PrepareForRendering()
{
	delete[] m_pixels;
	m_pixels = new std::uint8_t[(std::size_t)m_width * m_height * 4]();
	if (m_flip)
	{
		delete[] m_row;
		m_row = new std::uint8_t[(std::size_t)m_width * 4];
	}
}

void TextureSurface::UpdateTextureFromSurface()
{
	if (!m_pixels)
		return;
	const std::size_t row = (std::size_t)m_width * 4;
	// Swaps rows from both ends inward through m_row: with 5 rows, 0 and 4 then 1 and 3 trade
	// places and row 2 stays.
	if (m_flip && m_height > 1 && m_row)
		for (std::uint32_t r = 0; r < m_height / 2; ++r)
		{
			std::uint8_t* a = m_pixels + r * row;
			std::uint8_t* b = m_pixels + (m_height - 1 - r) * row;
			std::memcpy(m_row, a, row);
			std::memcpy(a, b, row);
			std::memcpy(b, m_row, row);
		}
	delete[] m_row;
	m_row = nullptr;
	if (GLReady() && m_texture)
	{
		GL.glBindTexture(GL_TEXTURE_2D, m_texture);
		GL.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels);
	}
	// Freed after the upload, so painters skip this surface until it is prepared again.
	delete[] m_pixels;
	m_pixels = nullptr;
}
