// A ".bsprite" file in memory: modules cut from one image, frames built of modules,
// animations of timed frames. The file is read whole and used in place; every offset and
// count is checked once at load, so painting and queries never read outside the file.
//
// Layout (little-endian, packed; offsets in bytes from the start of the file):
//   header, 14 u32 words: 0 format version, 1 module count, 2 frame-module count,
//     3 frame count, 4 animation-frame count, 5 animation count, 6 description bytes,
//     7 image-size block, 8 module table, 9 description area, 10 frame table,
//     11 frame-module table, 12 animation table, 13 animation-frame table
//   image size: s32 width, s32 height
//   module (10): 2 unused, s16 x, y, width, height
//   frame (28): s16 frame-module count, 2 unused, s32 left, top, right, bottom,
//     s16 first frame-module, 2 unused, s32 description offset
//   frame-module (8): u16 module, s16 dx, s16 dy, u8 unused, u8 flags (1 flip x,
//     2 flip y, 4 rotate)
//   animation (12): s16 frame count, s16 first animation frame, 8 unused
//   animation frame (9): u16 frame, u16 ticks, s16 dx, s16 dy, u8 flags
#ifndef CORTEX_COMMON_ASPRITE_H
#define CORTEX_COMMON_ASPRITE_H

#include "Common/RenderFX.h"

#include "rect.h"

#include <cstddef>
#include <string>

class ASprite
{
public:
	// Paint flags.
	static const int FLAG_FLIP_X = 0x10;
	static const int FLAG_FLIP_Y = 0x20;
	static const int FLAG_ROT_90 = 0x40;

	// Header words and record sizes of the file.
	enum HeaderWord
	{
		HW_VERSION = 0,
		HW_MODULE_COUNT,
		HW_FMODULE_COUNT,
		HW_FRAME_COUNT,
		HW_AFRAME_COUNT,
		HW_ANIM_COUNT,
		HW_DESC_SIZE,
		HW_IMAGE_SIZE_OFFSET,
		HW_MODULE_OFFSET,
		HW_DESC_OFFSET,
		HW_FRAME_OFFSET,
		HW_FMODULE_OFFSET,
		HW_ANIM_OFFSET,
		HW_AFRAME_OFFSET,
		HEADER_WORDS
	};
	static const int HEADER_SIZE = HEADER_WORDS * 4;
	static const int MODULE_SIZE = 10;
	static const int FRAME_SIZE = 28;
	static const int FMODULE_SIZE = 8;
	static const int ANIM_SIZE = 12;
	static const int AFRAME_SIZE = 9;

	ASprite();
	~ASprite();
	ASprite(const ASprite&) = delete;
	ASprite& operator=(const ASprite&) = delete;

	//! Reads the whole file through the engine's file system; false (with a console line)
	//! when it cannot be read or is damaged, and the sprite stays empty.
	bool Load(const char* file);
	//! The same from bytes in memory (copied).
	bool LoadFromMemory(const void* data, std::size_t size);
	bool IsLoaded() const { return m_data != nullptr; }
	//! Why the last load failed; empty after a good one.
	const std::string& GetLoadError() const { return m_error; }

	int GetNumberOfModules() const;
	int GetNumberOfFrames() const;
	int GetNumberOfAnims() const;
	int GetNumberOfFModules(int frame) const;
	int GetNumberOfAFrames(int anim) const;
	int GetAFrameTime(int anim, int i) const;
	int GetAFrameFrame(int anim, int i) const;
	int GetAnimDuration(int anim) const;
	int GetModuleWidth(int m) const;
	int GetModuleHeight(int m) const;
	int GetImageWidth() const;
	int GetImageHeight() const;
	irr::core::rect<int> GetFrameBoundingRect(int frame) const;
	//! The frame's description block; its size is the bytes left in the file after it.
	const unsigned char* GetFrameDesc(int frame) const;
	int GetFrameDescSize(int frame) const;

	void PaintModule(int module, float x, float y, int flags, void* texture, void* = 0, void* = 0,
			const RenderFX* fx = 0) const;
	void PaintFModule(int frame, int i, float x, float y, int flags, void* texture, void* = 0, void* = 0,
			const RenderFX* fx = 0) const;
	void PaintFrame(int frame, float x, float y, int flags, void* texture, void* = 0, void* = 0,
			const RenderFX* fx = 0) const;
	void PaintAFrame(int anim, int i, float x, float y, int flags, void* texture, void* = 0, void* = 0,
			const RenderFX* fx = 0) const;

	//! The effect record of paints given none.
	static const RenderFX& DefaultFX();

private:
	bool Adopt(unsigned char* buffer, std::size_t size);
	//! Whether index names one of the count records; a caller asking for one the file
	//! lacks (a sprite with fewer frames than its user paints) is told once, naming the
	//! file, and the paint or query does nothing.
	bool Has(const char* what, int index, int count) const;
	//! The first problem of a loaded sprite, on one line naming its file.
	void TellOnce(const std::string& problem) const;
	bool Validate();
	void Free();

	irr::u32 Word(int index) const;
	irr::s16 S16(std::size_t at) const;
	irr::u16 U16(std::size_t at) const;
	irr::s32 S32(std::size_t at) const;
	std::size_t ModuleAt(int m) const;
	std::size_t FrameAt(int frame) const;
	std::size_t FModuleAt(int index) const;
	std::size_t AnimAt(int anim) const;
	std::size_t AFrameAt(int index) const;

	unsigned char* m_data = nullptr;
	std::size_t m_size = 0;
	std::string m_error;
	//! The file loaded, for the lines that name it.
	std::string m_file;
	mutable bool m_toldMissing = false;
};

#endif
