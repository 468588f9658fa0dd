// The avatar engine's own sprite: modules cut from one image, frames built from modules
// (or nested frames), and the painters that blend modules into a face surface on the CPU.
#ifndef CORTEX_LIBAVATAR_SPRITE_H
#define CORTEX_LIBAVATAR_SPRITE_H

#include <cstdint>

namespace irr
{
	namespace io
	{
		class IReadFile;
	}
}

class TextureSurface;

class Sprite
{
public:
	explicit Sprite(unsigned short mode = 0);
	~Sprite();

	//! Reads the four sections; 0, -13 without modules, another negative value for a file
	//! that does not hold together (short, modules outside the image, indices past their
	//! tables, frames that contain themselves).
	int loadSprite(irr::io::IReadFile* file, int = 0, bool = false);
	void FreeSprite();

	void PaintFrame(int frame, int x, int y, unsigned flags);
	void PaintFModule(int frame, int i, int x, int y, unsigned flags, int = 0, int = 0);
	void PaintModuleToSurface(int module, int x, int y, int, int, unsigned flags);
	void PaintModule(int module, int x, int y, int maxW, int maxH, unsigned flags);
	void PaintModuleClip(int module, int x, int y, int, int, int maxW, int maxH, unsigned flags);
	//! The image's texture name. The 32-bit image is uploaded on the first call: the faces
	//! are painted from the pixels in memory, and a texture nobody draws would only hold a
	//! second copy of them.
	std::uint32_t TextureName();

	std::uint16_t m_format = 0;
	std::uint16_t m_mode;
	std::uint8_t* m_pixels = nullptr;
	TextureSurface* m_surface = nullptr;
	int m_clipLeft = 0, m_clipTop = 0, m_clipRight = 480, m_clipBottom = 320;
	int m_moduleCount = 0;
	std::uint16_t* m_modulePos = nullptr;  //!< x, y per module
	std::uint16_t* m_moduleSize = nullptr; //!< w, h per module
	int m_frameCount = 0;
	std::uint16_t* m_frameModuleCounts = nullptr;
	std::uint16_t* m_frameFirst = nullptr;
	std::uint8_t* m_frameRecords = nullptr;
	int m_fmCount = 0;
	std::uint8_t* m_fmTable = nullptr; //!< 7 bytes per frame module
	int m_animCount = 0;
	std::uint16_t* m_animFrameCounts = nullptr;
	std::uint16_t* m_animFirst = nullptr;
	int m_afCount = 0;
	std::uint8_t* m_afTable = nullptr;
	int m_extraCount = 0;
	int m_firstModule = -1, m_lastModule = -1;
	std::uint8_t* m_moduleMask = nullptr;
	std::uint32_t* m_extraTextures = nullptr;
	std::uint32_t m_texture = 0; //!< 0 until TextureName() for a 32-bit image
	int m_width = 0, m_height = 0;

	//! The texture rectangle of the module last prepared in texture mode.
	static float uv[4];

private:
	//! The 32-bit image waits for TextureName() to be uploaded.
	bool m_uploadPending = false;

	int loadSprite_0(irr::io::IReadFile* f);
	int loadSprite_1(irr::io::IReadFile* f);
	int loadSprite_2(irr::io::IReadFile* f);
	int loadSprite_3(irr::io::IReadFile* f);
	bool Nests(int frame, int depth, std::uint8_t* state) const;
	int FmIndex(int fm) const;
	//! Sprite::uv of the image rectangle at (x, y), w by h, mirrored by flags.
	void SetUV(int x, int y, int w, int h, unsigned flags);
};

#endif
