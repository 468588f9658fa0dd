// A sprite of the online client: a ".bsprite" file that cuts a ".gtx" image into modules,
// assembles modules into frames and frames into animations, painted through the
// client's graphics.
//
// ".bsprite", little-endian: u16 version (0x03DF; older versions put a byte before each
// module and store frame rectangles as s16), u32 flags (bit 4 module sizes, bit 5 module
// positions, bit 10 6-byte frame modules, bit 12 no frame rectangles, bit 13 a 4-byte
// block per frame), u16 M and the modules (s16 x, s16 y, u16 w, u16 h), u16 FM and the
// frame modules (u8 module, s16 dx, s16 dy, u8 flags: 1 mirror x, 2 mirror y, 4 quarter
// turn, bits 6-7 = module bits 8-9), u16 F and the frames (u8 count, u8 -, u16 first),
// the frame rectangles (4 signed bytes each), the extras, u16 AF and the animation frames
// (u8 frame, u8 time, s16 dx, s16 dy, u8 flags), u16 A and the animations (u8 count,
// u8 -, u16 first).
#ifndef CORTEX_TAVNET_SYSTEM_CTAVNETASPRITE_H
#define CORTEX_TAVNET_SYSTEM_CTAVNETASPRITE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavnet
{
	class CTavnetGraphics;
	class CGLImage;

	class CTavnetASprite
	{
	public:
		static constexpr int kVersion = 0x03DF;

		CTavnetASprite();
		//! Loads name + ".bsprite" and the image (name when image is null) + ".gtx".
		CTavnetASprite(const char* name, const char* image, int, bool flipRows);
		virtual ~CTavnetASprite();
		CTavnetASprite(const CTavnetASprite&) = delete;
		CTavnetASprite& operator=(const CTavnetASprite&) = delete;

		void Load(const char* name, const char* image, int, bool flipRows);
		//! Reads name + ".bsprite"; false (the sprite empty) when missing or damaged.
		bool LoadSprite(const char* name);
		//! The image name + ".gtx": from the host's cache, else read and cached.
		void LoadImage(const char* name, int, bool flipRows);
		//! Parses a ".bsprite" held in memory from offset; false (empty) when damaged.
		bool Load(const unsigned char* data, int length, int offset = 0);
		//! Draws from this image instead (not owned).
		void SetImage(CGLImage* image) { m_image = image; }
		CGLImage* GetImage() const { return m_image; }

		int GetModuleCount() const { return (int)m_moduleW.size(); }
		int GetFrameCount() const { return (int)m_frameCounts.size(); }
		int GetAnimCount() const { return (int)m_animCounts.size(); }
		int GetFrameModuleCount(int frame) const;
		int GetAnimFrameCount(int anim) const;
		int GetModuleWidth(int module) const;
		int GetModuleHeight(int module) const;
		int GetFrameModuleX(int frame, int i) const;
		int GetFrameModuleY(int frame, int i) const;
		int GetFrameModuleWidth(int frame, int i) const;
		int GetFrameModuleHeight(int frame, int i) const;
		//! The frame's box {x, y, w, h} when its modules fill it without a gap or a pixel short
		//! of opaque; false otherwise.
		bool OpaqueFrameBox(int frame, int* box) const;
		//! The box {x, y, w, h} of the frame's i-th module when every pixel of it is opaque
		//! (flips keep that); false otherwise.
		bool OpaqueFModuleBox(int frame, int i, int* box) const;
		//! The frame's opaque box (OpaqueFrameBox) less inset on every side, when a draw that
		//! turns or scales the frame samples only opaque texels there: a pixel on the seam of
		//! two modules may take the texel just past one module's edge, so each module reaching
		//! into the box must be opaque one texel round it in the image too; false otherwise.
		bool OpaqueFrameInterior(int frame, int inset, int* box) const;

		//! Each of the frame's modules as {x0, y0, x1, y1} less the bands that an opaque module
		//! drawn after it covers across its whole width or height: those pixels are painted over
		//! anyway. An empty part is left out when painting.
		std::vector<std::array<int, 4>> UncoveredParts(int frame) const;
		//! The frame at (x, y), unflipped, each module only within its part (UncoveredParts) and
		//! the clip {x, y, w, h}; leaves the graphics' clip at clip. Pixel for pixel the frame
		//! only where screen pixels fall on whole texels: turned or scaled, a cut module's
		//! pixels by the cut may take the texel beside the one they took whole.
		void PaintFrameParts(CTavnetGraphics* g, int frame, int x, int y, const std::vector<std::array<int, 4>>& parts,
			const int* clip);

		void PaintModule(CTavnetGraphics* g, int module, int x, int y, int flags);
		void PaintFModule(CTavnetGraphics* g, int frame, int i, int x, int y, int flags);
		void PaintFrame(CTavnetGraphics* g, int frame, int x, int y, int flags, ...);
		void PaintAFrame(CTavnetGraphics* g, int anim, int i, int x, int y, int flags, int dx, int dy);

	private:
		void Clear();
		//! The frame's i-th frame module: its record, or null when outside the tables.
		const unsigned char* FModule(int frame, int i) const;
		//! A frame module's module index.
		static int ModuleOf(const unsigned char* fm) { return fm[0] | ((fm[5] & 0xC0) << 2); }

		std::vector<std::int16_t> m_moduleX, m_moduleY;
		std::vector<std::uint16_t> m_moduleW, m_moduleH;
		std::vector<unsigned char> m_fmodules;
		int m_fmoduleSize;
		std::vector<std::uint8_t> m_frameCounts;
		std::vector<std::uint16_t> m_frameFirst;
		std::vector<std::int16_t> m_frameRects;
		std::vector<unsigned char> m_frameExtras;
		std::vector<std::int16_t> m_aframes;
		std::vector<std::uint8_t> m_animCounts;
		std::vector<std::uint16_t> m_animFirst;
		CGLImage* m_image;
		CGLImage* m_ownImage;
		int m_anchor;
	};
}

#endif
