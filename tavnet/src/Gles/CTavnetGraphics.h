// The online client's 2-D drawing in the manner of a mobile graphics object: a clip
// rectangle, a colour, regions of images drawn under eight transforms, lines, filled
// rectangles and triangles; and its OpenGL ES implementation, which draws the client's
// 480 by 320 landscape screen onto the portrait surface.
#ifndef CORTEX_TAVNET_GLES_CTAVNETGRAPHICS_H
#define CORTEX_TAVNET_GLES_CTAVNETGRAPHICS_H

#include <cstdint>
#include <vector>

namespace tavnet
{
	class CTavnetImage;

	//! Anchors of the drawing operations.
	enum
	{
		ANCHOR_HCENTER = 1,
		ANCHOR_VCENTER = 2,
		ANCHOR_LEFT = 4,
		ANCHOR_RIGHT = 8,
		ANCHOR_TOP = 16,
		ANCHOR_BOTTOM = 32
	};

	//! The display: one mode, the 480 by 320 screen.
	class CTavnetDisplay
	{
	public:
		CTavnetDisplay() : m_mode(1), m_owned(nullptr) {}
		virtual ~CTavnetDisplay();
		CTavnetDisplay(const CTavnetDisplay&) = delete;
		CTavnetDisplay& operator=(const CTavnetDisplay&) = delete;
		bool InitializeScreen() { return true; }
		int GetDisplayMode() const { return 0; }
		int m_mode;

	private:
		CTavnetImage* m_owned;
	};

	//! Cohen-Sutherland: cuts line {x1, y1, x2, y2} to clip {x, y, w, h} (edges at 0 and
	//! size - 1); false when nothing of it is inside.
	bool ClipLine(const int* clip, int* line);

	class CTavnetGraphics
	{
	public:
		CTavnetGraphics();
		virtual ~CTavnetGraphics();

		//! Flags of transform 0-7: bit 0 mirrors the source horizontally, bit 1 vertically,
		//! bit 2 swaps its axes.
		static int TransformToFlag(int transform);

		//! The clip, raised to 0 and lowered to the target's size.
		virtual void SetClip(int x, int y, int w, int h);
		//! The clip over the target's whole area.
		virtual void ResetClip();
		virtual std::uint32_t ToNativeColor(std::uint32_t) { return 0; }
		virtual std::uint32_t ToRGB24Color(std::uint32_t) { return 0; }
		virtual void SetPixel(int, int, std::uint32_t) {}
		//! Draws the region (srcX, srcY, w, h) of image at (x, y) under transform, cut to
		//! the clip: each cut drops the source pixels that would have landed there.
		virtual void DrawRegion(CTavnetImage* image, int srcX, int srcY, int w, int h, int transform, int x, int y,
			int anchor);
		//! The whole image; anchor bits 1, 8 (x) and 2, 32 (y).
		virtual void DrawImage(CTavnetImage* image, int x, int y, int anchor);
		virtual void DrawRegion_NoClip_NoTranslat(CTavnetImage*, int, int, int, int, int, int, int, int) {}
		virtual void FillRect(int, int, int, int) {}
		virtual void DrawArc(int, int, int, int) {}
		//! Cut to the clip, then drawn.
		virtual void DrawLine(int x1, int y1, int x2, int y2);
		virtual void DrawLine_NoClip_NoTranslat(int, int, int, int) {}
		virtual void DrawCircle(int, int, int) {}
		virtual void FillCircle(int, int, int) {}
		virtual void FillTriangle(int, int, int, int, int, int) {}
		virtual void BeginDraw2D(int, int) {}
		virtual void EndDraw2D() {}
		//! Inside the frame, back to its plain 2-D bracket: no scale, 3-D or rotation left over.
		virtual void Restart2D() {}
		virtual void BeginScale(float, float, int, int) {}
		virtual void EndScale() {}
		virtual void BeginDraw3D() {}
		virtual void EndDraw3D() {}
		virtual void BeginRotate(float, int, int) {}
		virtual void EndRotate() {}
		//! The window rectangle {x, y, w, h} the region (x, y, w, h) covers under the current
		//! transforms; false where that is not known.
		virtual bool WindowBounds(int, int, int, int, int*) { return false; }
		//! A window rectangle {x, y, w, h} of whole pixels lying wholly inside what the region
		//! (x, y, w, h) covers under the current transforms, which may turn it into any convex
		//! quad; false where that is not known or no pixel is surely inside.
		virtual bool WindowInterior(int, int, int, int, int*) { return false; }
		//! The window rectangle {x, y, w, h} of the surface drawn on; false where not known.
		virtual bool SurfaceBounds(int*) const { return false; }
		//! Draws only inside the window rectangle {x, y, w, h}; null: everywhere.
		virtual void SetScissor(const int*) {}
		//! Leaves out the images drawn wholly inside the window rectangle {x, y, w, h}, which
		//! an opaque picture drawn later fills; null: none.
		virtual void SetCovered(const int*) {}

		//! While set, the caller vouches that every screen pixel of what it draws samples a
		//! texel of the drawn region even under a scale, turn or 3-D (a placement that never
		//! changes, checked once to draw so): an opaque region is then drawn unblended.
		void SetTexelExact(bool on) { m_texelExact = on; }

		void SetTarget(CTavnetImage* image) { m_target = image; }
		//! While set, images are drawn tinted in the colour (a font's text colour).
		void SetTextColorFlag(bool on) { m_textColor = on; }
		bool GetTextColorFlag() const { return m_textColor; }
		int GetClipLeft() const { return m_clipLeft; }
		int GetClipTop() const { return m_clipTop; }
		int GetClipRight() const { return m_clipRight; }
		int GetClipBottom() const { return m_clipBottom; }

		//! ARGB; callers set it before drawing.
		std::uint32_t m_color;

	protected:
		//! Width and height the clip is bounded by.
		virtual int TargetWidth() const;
		virtual int TargetHeight() const;
		//! The base adds the origin to what it draws.
		virtual bool AddsOrigin() const { return true; }

		int m_clipLeft, m_clipTop, m_clipRight, m_clipBottom;
		int m_originX, m_originY;
		CTavnetImage* m_target;
		int m_reserved;
		bool m_textColor;
		bool m_texelExact = false;
	};

	class CTavnetGraphicsGL : public CTavnetGraphics
	{
	public:
		CTavnetGraphicsGL();
		~CTavnetGraphicsGL() override;
		//! Draws the quads waiting to go to GL together.
		void Flush();
		//! Flushes the graphics with quads waiting, if any: before a texture goes.
		static void FlushPending();

		//! Takes the values as they are.
		void SetClip(int x, int y, int w, int h) override;
		//! (0, 0) to (480, 320).
		void ResetClip() override;
		void DrawRegion_NoClip_NoTranslat(CTavnetImage* image, int srcX, int srcY, int w, int h, int transform, int x,
			int y, int anchor) override;
		void FillRect(int x, int y, int w, int h) override;
		void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) override;
		void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) override;
		//! The frame's 2-D bracket on a w by h portrait surface (320, 480).
		void BeginDraw2D(int w, int h) override;
		void EndDraw2D() override;
		//! Keeps the depth buffer the frame's bracket cleared: nothing drawn here uses it.
		void Restart2D() override;
		//! Everything drawn until EndScale is scaled by (sx, sy) about (cx, cy).
		void BeginScale(float sx, float sy, int cx, int cy) override;
		void EndScale() override;
		void BeginDraw3D() override;
		void EndDraw3D() override;
		void BeginRotate(float degrees, int cx, int cy) override;
		bool WindowBounds(int x, int y, int w, int h, int* out) override;
		bool WindowInterior(int x, int y, int w, int h, int* out) override;
		//! The current bracket's surface.
		bool SurfaceBounds(int* out) const override;
		//! Also leaves out, before GL sees them, the quads that fall wholly outside the
		//! rectangle under the transform in place now: a transform changed afterwards other
		//! than through this object needs the scissor set again.
		void SetScissor(const int* rect) override;
		//! Holds in the plain 2-D bracket it was set in (no scale, turn or 3-D).
		void SetCovered(const int* rect) override;
		void EndRotate() override;

		//! The current 2-D bracket's surface size.
		int BracketWidth() const { return m_bracketW; }

	protected:
		int TargetWidth() const override { return 480; }
		int TargetHeight() const override { return 320; }
		bool AddsOrigin() const override { return false; }

	private:
		//! Opens the 2-D bracket; a re-entry inside the frame (scale, after 3-D) keeps the depth buffer.
		void Enter2D(int w, int h, bool clearDepth);
		//! Blends, or writes the colour as it comes where it would cover what is below anyway.
		void SetBlend(bool on);
		//! Whether the destination rectangle falls wholly outside the scissor being culled to.
		bool OutsideScissor(int x, int y, int w, int h) const;
		//! Whether the destination rectangle lies wholly inside the covered rectangle.
		bool Covered(int x, int y, int w, int h) const;
		//! Untextured geometry in colour, blended unless the colour is opaque.
		void DrawUntextured(const int* vertices, unsigned mode, int count, const unsigned short* indices, std::uint32_t colour);

		int m_savedClip[4];
		int m_bracketW, m_bracketH;
		bool m_inBracket;
		//! Whether GL_BLEND is on, as this object last set it.
		bool m_blend;
		//! The quads waiting: their picture, colour, blending, and arrays as GL takes them.
		static constexpr std::size_t kBatchIndexes = 6 * 2048;
		unsigned m_batchTexture = 0;
		std::uint32_t m_batchColor = 0;
		bool m_batchBlend = true;
		std::vector<int> m_batchVertices, m_batchCoords;
		std::vector<unsigned short> m_batchIndexes;
		static CTavnetGraphicsGL* s_pending;
		//! Inside a scale, a 3-D bracket or a rotation screen pixels no longer fall on whole
		//! pixels of the picture, so a sample may land a pixel outside the drawn region.
		bool m_scaled, m_in3D;
		int m_rotations;
		//! The scissor's window rectangle and the transform read when it was set, while the
		//! quads outside it are left out.
		bool m_cull = false;
		int m_scissor[4] = {};
		float m_cullModelview[16] = {}, m_cullProjection[16] = {};
		int m_cullViewport[4] = {};
		//! The covered window rectangle and the 2-D bracket's size and transform it holds in.
		bool m_covering = false;
		int m_covered[4] = {};
		int m_coveredBracket[2] = {};
		float m_coveredModelview[16] = {}, m_coveredProjection[16] = {};
		int m_coveredViewport[4] = {};
	};
}

#endif
