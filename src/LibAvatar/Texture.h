// The avatar archives' containers and textures: the member table of a ".bar" archive,
// the part textures (PVR files of PVRTC 4 bpp data) loaded on demand by id from
// "data/avatar/textureslib.bar", and the CPU surfaces the faces are painted on.
#ifndef CORTEX_LIBAVATAR_TEXTURE_H
#define CORTEX_LIBAVATAR_TEXTURE_H

#include <cstdint>

namespace irr
{
	namespace io
	{
		class IReadFile;
	}
}

//! The member table of a ".bar" archive: absolute member positions and the last index.
struct FileHeader
{
	enum { MAX_MEMBERS = 1024 };
	std::uint32_t m_positions[MAX_MEMBERS] = { 0 };
	int m_last = 0;

	//! 0; -1 for a null file; -2 for a count outside 1..1023 or a table the file cannot hold.
	int LoadHeader(irr::io::IReadFile* file, unsigned int base);
	//! Bytes of member i up to the next one; 0 for the last member (it has no stated length).
	int MemberSize(int i) const;
};

class TTexture
{
public:
	virtual ~TTexture();
	virtual TTexture* GetBaseTexturePtr() { return this; }
	virtual TTexture* GetSubTexture(int i) { return i == 0 ? this : nullptr; }
	virtual int GetBaseTextureParameter() { return 0; }
	virtual TTexture* Update() { return this; }

	static void CreateGLTexture(unsigned int& name, unsigned w, unsigned h, const unsigned char* data,
			unsigned internalFormat, unsigned format, unsigned type, bool linear);
	static void ReleaseGLTexture(unsigned int name);

	//! Loads one PVR texture at the file's position: 0, or -1 when the header does not fit
	//! its sizes or the data (nothing is uploaded then).
	int LoadTex(irr::io::IReadFile* file, long span = -1);

	std::uint8_t m_hasAlpha = 0;
	std::uint32_t m_name = 0;
	std::uint8_t m_flags[3] = { 0, 0, 0 };
};

class TexturesLibrary
{
public:
	~TexturesLibrary();
	//! Reads the directory: 0; -1 when the file is missing or its directory does not hold together.
	int Init();
	void SetTexFlags(unsigned short id, unsigned char flags);
	//! Loads the wanted textures, frees the unwanted ones.
	int Refresh();
	//! The slot of that id, or null.
	TTexture** GetTexture(unsigned short id);
	//! Bit 0 ids 0..999, bit 1 1000..29999, bit 2 30000..65534; 15 everything.
	void CleanUsage(int classes);

	TTexture** m_textures = nullptr;
	int m_count = 0; //!< textures: directory entries - 1
	std::uint32_t* m_texOffsets = nullptr;
	std::uint16_t* m_ids = nullptr;
	std::uint8_t* m_usage = nullptr;

	static const char* const k_path;

private:
	int Find(unsigned short id) const;
	void Free(int i);

	bool m_damageReported = false; //!< a texture that cannot be read is reported once
};

class TextureSurface
{
public:
	TextureSurface(unsigned w, unsigned h, bool flip);
	~TextureSurface();
	void PrepareForRendering();
	void UpdateTextureFromSurface();

	std::uint32_t m_width, m_height;
	std::uint8_t* m_pixels = nullptr;
	std::uint8_t* m_row = nullptr;
	std::uint32_t m_texture = 0;
	bool m_flip;
};

#endif
