#include "Gles/CTavnetGraphics.h"

#include "Game/CTavnet.h"
#include "Gles/CTavnetImage.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

namespace tavnet
{
	namespace
	{
		GLfixed Fixed(int v)
		{
			return (GLfixed)(v * 65536);
		}

		GLfixed FixedF(float v)
		{
			return (GLfixed)std::lround(v * 65536.0);
		}

		void SetColor(std::uint32_t argb)
		{
			glColor4x((GLfixed)(((argb >> 16) & 255) * 65536 / 255), (GLfixed)(((argb >> 8) & 255) * 65536 / 255),
				(GLfixed)((argb & 255) * 65536 / 255), (GLfixed)((argb >> 24) * 65536 / 255));
		}

		const GLushort kQuad[6] = {0, 3, 2, 0, 2, 1};

		//! Binds the texture unless it is bound already: on Mesa's software rasteriser every
		//! bind, even of the texture in place, costs a good part of a millisecond.
		void BindTexture(GLuint texture)
		{
			GLint bound = 0;
			glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
			if ((GLuint)bound != texture)
				glBindTexture(GL_TEXTURE_2D, texture);
		}

		//! Where the source lands for each transform, as the texture coordinates of the quad
		//! show it: bit 0 the source's columns run backwards, bit 1 its rows, bit 2 the
		//! destination's x runs along the source's rows.
		const int kDrawnFlags[8] = {0, 2, 1, 3, 7, 5, 6, 4};

		//! The window bounds (lower and upper corner) of the rectangle under the transform;
		//! false where a corner lies behind the eye.
		//! GL's model-view and projection matrices and viewport as they stand.
		void CurrentTransforms(GLfloat* mv, GLfloat* pr, GLint* view)
		{
			glGetFloatv(GL_MODELVIEW_MATRIX, mv);
			glGetFloatv(GL_PROJECTION_MATRIX, pr);
			glGetIntegerv(GL_VIEWPORT, view);
		}

		//! The window positions of the region's corners, in the order (x, y), (x + w, y),
		//! (x, y + h), (x + w, y + h); false when one lies behind the eye.
		bool ProjectCorners(const GLfloat* mv, const GLfloat* pr, const GLint* view, int x, int y, int w, int h,
			float (*out)[2])
		{
			for (int corner = 0; corner < 4; ++corner)
			{
				const float p[4] = {(float)(corner & 1 ? x + w : x), (float)(corner & 2 ? y + h : y), 0.0f, 1.0f};
				float e[4], c[4];
				for (int r = 0; r < 4; ++r)
					e[r] = mv[r] * p[0] + mv[4 + r] * p[1] + mv[8 + r] * p[2] + mv[12 + r] * p[3];
				for (int r = 0; r < 4; ++r)
					c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
				if (c[3] <= 0.0f)
					return false;
				for (int a = 0; a < 2; ++a)
					out[corner][a] = view[a] + (c[a] / c[3] + 1.0f) * 0.5f * view[2 + a];
			}
			return true;
		}

		bool Project(const GLfloat* mv, const GLfloat* pr, const GLint* view, int x, int y, int w, int h, float* lo,
			float* hi)
		{
			float corners[4][2];
			if (!ProjectCorners(mv, pr, view, x, y, w, h, corners))
				return false;
			for (int a = 0; a < 2; ++a)
			{
				lo[a] = std::min({corners[0][a], corners[1][a], corners[2][a], corners[3][a]});
				hi[a] = std::max({corners[0][a], corners[1][a], corners[2][a], corners[3][a]});
			}
			return true;
		}

		//! Cuts one source axis for a destination cut of before (at its start) and after (at
		//! its end); reversed: the axis runs backwards on the destination.
		void CutAxis(int& start, int& length, int before, int after, bool reversed)
		{
			if (reversed)
			{
				start += after;
				length -= before + after;
			}
			else
			{
				start += before;
				length -= before + after;
			}
		}
	}

	CTavnetDisplay::~CTavnetDisplay()
	{
		delete m_owned;
	}

	bool ClipLine(const int* clip, int* line)
	{
		const int w = clip[2], h = clip[3];
		int x1 = line[0] - clip[0], y1 = line[1] - clip[1];
		int x2 = line[2] - clip[0], y2 = line[3] - clip[1];
		auto code = [&](int x, int y) {
			int c = 0;
			if (y < 0)
				c |= 1;
			else if (y > h - 1)
				c |= 2;
			if (x > w - 1)
				c |= 4;
			else if (x < 0)
				c |= 8;
			return c;
		};
		if (w <= 0 || h <= 0)
			return false;
		for (int guard = 0; guard < 8; ++guard)
		{
			const int c1 = code(x1, y1), c2 = code(x2, y2);
			if (!(c1 | c2))
			{
				line[0] = x1 + clip[0];
				line[1] = y1 + clip[1];
				line[2] = x2 + clip[0];
				line[3] = y2 + clip[1];
				return true;
			}
			if (c1 & c2)
				return false;
			const int c = c1 ? c1 : c2;
			const long dx = (long)x2 - x1, dy = (long)y2 - y1;
			long x = 0, y = 0;
			if (c & 1)
			{
				y = 0;
				x = x1 + dx * (0 - y1) / dy;
			}
			else if (c & 2)
			{
				y = h - 1;
				x = x1 + dx * (h - 1 - y1) / dy;
			}
			else if (c & 4)
			{
				x = w - 1;
				y = y1 + dy * (w - 1 - x1) / dx;
			}
			else
			{
				x = 0;
				y = y1 + dy * (0 - x1) / dx;
			}
			if (c == c1)
			{
				x1 = (int)x;
				y1 = (int)y;
			}
			else
			{
				x2 = (int)x;
				y2 = (int)y;
			}
		}
		return false;
	}

	CTavnetGraphics::CTavnetGraphics()
		: m_color(0xFF000000), m_clipLeft(0), m_clipTop(0), m_clipRight(0), m_clipBottom(0), m_originX(0), m_originY(0),
		  m_target(nullptr), m_reserved(0), m_textColor(false)
	{
	}

	CTavnetGraphics::~CTavnetGraphics()
	{
	}

	int CTavnetGraphics::TransformToFlag(int transform)
	{
		static constexpr int kFlags[8] = {0, 2, 1, 3, 6, 4, 7, 5};
		return transform >= 0 && transform < 8 ? kFlags[transform] : 0;
	}

	int CTavnetGraphics::TargetWidth() const
	{
		return m_target ? m_target->GetWidth() : 0;
	}

	int CTavnetGraphics::TargetHeight() const
	{
		return m_target ? m_target->GetHeight() : 0;
	}

	void CTavnetGraphics::SetClip(int x, int y, int w, int h)
	{
		m_clipLeft = x + m_originX;
		m_clipTop = y + m_originY;
		m_clipRight = m_clipLeft + w;
		m_clipBottom = m_clipTop + h;
		if (m_clipLeft < 0)
			m_clipLeft = 0;
		if (m_clipTop < 0)
			m_clipTop = 0;
		if (m_clipRight > TargetWidth())
			m_clipRight = TargetWidth();
		if (m_clipBottom > TargetHeight())
			m_clipBottom = TargetHeight();
	}

	void CTavnetGraphics::ResetClip()
	{
		m_clipLeft = 0;
		m_clipTop = 0;
		m_clipRight = TargetWidth();
		m_clipBottom = TargetHeight();
	}

	void CTavnetGraphics::DrawRegion(CTavnetImage* image, int srcX, int srcY, int w, int h, int transform, int x, int y,
		int anchor)
	{
		if (!image || transform < 0 || transform > 7)
			return;
		if (AddsOrigin())
		{
			x += m_originX;
			y += m_originY;
		}
		const int drawn = kDrawnFlags[transform];
		const bool swap = (drawn & 4) != 0;
		int dw = swap ? h : w, dh = swap ? w : h;
		const int left = m_clipLeft > x ? m_clipLeft - x : 0;
		const int top = m_clipTop > y ? m_clipTop - y : 0;
		const int right = x + dw > m_clipRight ? x + dw - m_clipRight : 0;
		const int bottom = y + dh > m_clipBottom ? y + dh - m_clipBottom : 0;
		if (dw - left - right < 1 || dh - top - bottom < 1)
			return;
		// The destination's x runs along the source's columns, or its rows when swapped.
		if (!swap)
		{
			CutAxis(srcX, w, left, right, (drawn & 1) != 0);
			CutAxis(srcY, h, top, bottom, (drawn & 2) != 0);
		}
		else
		{
			CutAxis(srcY, h, left, right, (drawn & 2) != 0);
			CutAxis(srcX, w, top, bottom, (drawn & 1) != 0);
		}
		DrawRegion_NoClip_NoTranslat(image, srcX, srcY, w, h, transform, x + left, y + top, anchor);
	}

	void CTavnetGraphics::DrawImage(CTavnetImage* image, int x, int y, int anchor)
	{
		if (!image)
			return;
		const int w = image->GetWidth(), h = image->GetHeight();
		if (anchor & ANCHOR_HCENTER)
			x -= w / 2;
		else if (anchor & ANCHOR_RIGHT)
			x -= w;
		if (anchor & ANCHOR_VCENTER)
			y -= h / 2;
		else if (anchor & ANCHOR_BOTTOM)
			y -= h;
		DrawRegion(image, 0, 0, w, h, 0, x, y, 0);
	}

	void CTavnetGraphics::DrawLine(int x1, int y1, int x2, int y2)
	{
		if (AddsOrigin())
		{
			x1 += m_originX;
			y1 += m_originY;
			x2 += m_originX;
			y2 += m_originY;
		}
		const int clip[4] = {m_clipLeft, m_clipTop, m_clipRight - m_clipLeft, m_clipBottom - m_clipTop};
		int line[4] = {x1, y1, x2, y2};
		if (ClipLine(clip, line))
			DrawLine_NoClip_NoTranslat(line[0], line[1], line[2], line[3]);
	}

	CTavnetGraphicsGL::CTavnetGraphicsGL()
		: m_savedClip(), m_bracketW(320), m_bracketH(480), m_inBracket(false), m_blend(true), m_scaled(false),
		  m_in3D(false), m_rotations(0)
	{
		ResetClip();
	}

	void CTavnetGraphicsGL::SetClip(int x, int y, int w, int h)
	{
		m_clipLeft = x;
		m_clipTop = y;
		m_clipRight = x + w;
		m_clipBottom = y + h;
	}

	void CTavnetGraphicsGL::ResetClip()
	{
		m_clipLeft = 0;
		m_clipTop = 0;
		m_clipRight = 480;
		m_clipBottom = 320;
	}

	void CTavnetGraphicsGL::DrawRegion_NoClip_NoTranslat(CTavnetImage* image, int srcX, int srcY, int w, int h,
		int transform, int x, int y, int)
	{
		CGLImage* gl = static_cast<CGLImage*>(image);
		if (!gl || gl->IsNull() || !gl->GetTexture() || gl->GetWidth() == 0 || gl->GetHeight() == 0 || transform < 0
			|| transform > 7)
			return;
		const int iw = gl->GetWidth(), ih = gl->GetHeight();
		const GLfixed u0 = (GLfixed)(((long long)srcX << 16) / iw);
		const GLfixed u1 = (GLfixed)(((long long)(srcX + w) << 16) / iw);
		const GLfixed vTop = 65536 - (GLfixed)(((long long)srcY << 16) / ih);
		const GLfixed vBottom = 65536 - (GLfixed)(((long long)(srcY + h) << 16) / ih);
		// A quarter-turned region covers h by w on the screen.
		const bool swap = transform >= 4;
		const int dw = swap ? h : w, dh = swap ? w : h;
		const GLfixed v[12] = {Fixed(x), Fixed(y), 0, Fixed(x), Fixed(y + dh), 0, Fixed(x + dw), Fixed(y + dh), 0,
			Fixed(x + dw), Fixed(y), 0};
		const GLfixed uv[8][8] = {
			{u0, vTop, u0, vBottom, u1, vBottom, u1, vTop},
			{u0, vBottom, u0, vTop, u1, vTop, u1, vBottom},
			{u1, vTop, u1, vBottom, u0, vBottom, u0, vTop},
			{u1, vBottom, u1, vTop, u0, vTop, u0, vBottom},
			{u1, vBottom, u0, vBottom, u0, vTop, u1, vTop},
			{u1, vTop, u0, vTop, u0, vBottom, u1, vBottom},
			{u0, vBottom, u1, vBottom, u1, vTop, u0, vTop},
			{u0, vTop, u1, vTop, u1, vBottom, u0, vBottom},
		};
		if (!m_textColor)
			m_color = 0xFFFFFFFF;
		if (OutsideScissor(x, y, dw, dh) || Covered(x, y, dw, dh))
			return;
		// Blending an opaque colour over what is below gives the colour itself: Mesa's
		// rasteriser then skips reading the surface back. Where screen pixels do not fall on
		// whole picture pixels, the pixel around the region must be opaque too.
		const int margin = (m_scaled || m_in3D || m_rotations > 0) && !m_texelExact ? 1 : 0;
		const bool blend =
			(m_color >> 24) != 255 || !gl->IsOpaque(srcX - margin, srcY - margin, w + 2 * margin, h + 2 * margin);
		// Quads of one picture in one colour and blending go to GL together, in the order
		// drawn: a string's letters, a sheet's pieces.
		if (!m_batchIndexes.empty()
			&& (m_batchTexture != gl->GetTexture() || m_batchColor != m_color || m_batchBlend != blend
				|| m_batchIndexes.size() + 6 > kBatchIndexes))
			Flush();
		m_batchTexture = gl->GetTexture();
		m_batchColor = m_color;
		m_batchBlend = blend;
		const GLushort first = (GLushort)(m_batchVertices.size() / 3);
		m_batchVertices.insert(m_batchVertices.end(), v, v + 12);
		m_batchCoords.insert(m_batchCoords.end(), uv[transform], uv[transform] + 8);
		for (GLushort i : kQuad)
			m_batchIndexes.push_back((GLushort)(first + i));
		s_pending = this;
	}

	CTavnetGraphicsGL* CTavnetGraphicsGL::s_pending = nullptr;

	CTavnetGraphicsGL::~CTavnetGraphicsGL()
	{
		if (s_pending == this)
			s_pending = nullptr;
	}

	void CTavnetGraphicsGL::FlushPending()
	{
		if (s_pending)
			s_pending->Flush();
	}

	void CTavnetGraphicsGL::Flush()
	{
		if (s_pending == this)
			s_pending = nullptr;
		if (m_batchIndexes.empty())
			return;
		SetBlend(m_batchBlend);
		glEnable(GL_TEXTURE_2D);
		BindTexture(m_batchTexture);
		// Times opaque white is the picture itself: without the colour Mesa's rasteriser
		// does less for every pixel.
		glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_batchColor == 0xFFFFFFFF ? GL_REPLACE : GL_MODULATE);
		glEnableClientState(GL_VERTEX_ARRAY);
		glVertexPointer(3, GL_FIXED, 0, m_batchVertices.data());
		glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		glTexCoordPointer(2, GL_FIXED, 0, m_batchCoords.data());
		SetColor(m_batchColor);
		glDrawElements(GL_TRIANGLES, (GLsizei)m_batchIndexes.size(), GL_UNSIGNED_SHORT, m_batchIndexes.data());
		SetColor(0xFFFFFFFF);
		m_batchVertices.clear();
		m_batchCoords.clear();
		m_batchIndexes.clear();
	}

	void CTavnetGraphicsGL::SetBlend(bool on)
	{
		if (on == m_blend)
			return;
		if (on)
			glEnable(GL_BLEND);
		else
			glDisable(GL_BLEND);
		m_blend = on;
	}

	void CTavnetGraphicsGL::DrawUntextured(const GLfixed* vertices, GLenum mode, GLsizei count, const GLushort* indices,
		std::uint32_t colour)
	{
		Flush();
		glPushMatrix();
		glDisable(GL_TEXTURE_2D);
		glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		glEnableClientState(GL_VERTEX_ARRAY);
		glVertexPointer(3, GL_FIXED, 0, vertices);
		SetColor(colour);
		SetBlend((colour >> 24) != 255);
		if (indices)
			glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
		else
			glDrawArrays(mode, 0, count);
		SetColor(0xFFFFFFFF);
		glEnable(GL_TEXTURE_2D);
		glPopMatrix();
	}

	void CTavnetGraphicsGL::FillRect(int x, int y, int w, int h)
	{
		x += m_originX;
		y += m_originY;
		int x2 = x + w, y2 = y + h;
		if (x < m_clipLeft)
			x = m_clipLeft;
		if (y < m_clipTop)
			y = m_clipTop;
		if (x2 > m_clipRight)
			x2 = m_clipRight;
		if (y2 > m_clipBottom)
			y2 = m_clipBottom;
		if (x2 <= x || y2 <= y)
			return;
		// An opaque colour over the whole screen is a clear, which Mesa does without
		// shading a pixel (the scissor keeps it to the surface the bracket draws on).
		if ((m_color >> 24) == 255 && x <= 0 && y <= 0 && x2 >= 480 && y2 >= 320 && !m_scaled && !m_in3D
			&& m_rotations == 0 && m_bracketW == 320 && m_bracketH == 480)
		{
			Flush();
			GLfloat saved[4] = {0, 0, 0, 0};
			glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
			glClearColor(((m_color >> 16) & 255) / 255.0f, ((m_color >> 8) & 255) / 255.0f, (m_color & 255) / 255.0f, 1.0f);
			glEnable(GL_SCISSOR_TEST);
			glScissor(0, 0, m_bracketW, m_bracketH);
			glClear(GL_COLOR_BUFFER_BIT);
			glDisable(GL_SCISSOR_TEST);
			glClearColor(saved[0], saved[1], saved[2], saved[3]);
			return;
		}
		const GLfixed v[12] = {Fixed(x), Fixed(y), 0, Fixed(x), Fixed(y2), 0, Fixed(x2), Fixed(y2), 0, Fixed(x2), Fixed(y), 0};
		DrawUntextured(v, GL_TRIANGLES, 6, kQuad, m_color);
	}

	void CTavnetGraphicsGL::DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2)
	{
		const GLfixed v[6] = {Fixed(x1) + 32768, Fixed(y1) + 32768, 0, Fixed(x2) + 32768, Fixed(y2) + 32768, 0};
		DrawUntextured(v, GL_LINES, 2, nullptr, m_color);
	}

	void CTavnetGraphicsGL::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3)
	{
		const GLfixed v[9] = {Fixed(x1), Fixed(y1), 0, Fixed(x2), Fixed(y2), 0, Fixed(x3), Fixed(y3), 0};
		DrawUntextured(v, GL_TRIANGLES, 3, nullptr, m_color);
	}

	void CTavnetGraphicsGL::BeginDraw2D(int w, int h)
	{
		Enter2D(w, h, true);
	}

	void CTavnetGraphicsGL::Enter2D(int w, int h, bool clearDepth)
	{
		Flush();
		m_cull = false;
		m_bracketW = w;
		m_bracketH = h;
		m_inBracket = true;
		// The game's engine shares the context: leave nothing of its state in the way.
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
		for (int unit = 3; unit >= 0; --unit)
		{
			glActiveTexture(GL_TEXTURE0 + unit);
			glClientActiveTexture(GL_TEXTURE0 + unit);
			glDisableClientState(GL_TEXTURE_COORD_ARRAY);
			if (unit > 0)
				glDisable(GL_TEXTURE_2D);
			glMatrixMode(GL_TEXTURE);
			glLoadIdentity();
		}
		glDisableClientState(GL_COLOR_ARRAY);
		glDisableClientState(GL_NORMAL_ARRAY);
		glDisable(GL_LIGHTING);
		glDisable(GL_FOG);
		glDisable(GL_SCISSOR_TEST);
		glDisable(GL_STENCIL_TEST);
		glDepthMask(GL_TRUE);
		glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

		glDisable(GL_DEPTH_TEST);
		// Nothing here tests or writes depth, so the clear at the frame's bracket is
		// enough; every further one would cost Mesa a full-surface pass for nothing.
		if (clearDepth)
			glClear(GL_DEPTH_BUFFER_BIT);
		SetColor(0xFFFFFFFF);
		glDisable(GL_CULL_FACE);
		glDisable(GL_ALPHA_TEST);
		glEnable(GL_TEXTURE_2D);
		glEnable(GL_BLEND);
		m_blend = true;

		glMatrixMode(GL_PROJECTION);
		glPushMatrix();
		glLoadIdentity();
		if (tvn_isLandscapeRight)
			glRotatex(Fixed(180), 0, 0, Fixed(1));
		glViewport(0, 0, w, h);
		glOrthox(0, Fixed(w), Fixed(h), 0, Fixed(-100), Fixed(100));

		glMatrixMode(GL_MODELVIEW);
		glPushMatrix();
		SetColor(0xFFFFFFFF);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glLoadIdentity();
		glTranslatex(Fixed(w), 0, 0);
		glRotatex(Fixed(90), 0, 0, Fixed(1));
	}

	void CTavnetGraphicsGL::Restart2D()
	{
		EndDraw2D();
		m_scaled = false;
		m_in3D = false;
		m_rotations = 0;
		Enter2D(320, 480, false);
	}

	void CTavnetGraphicsGL::EndDraw2D()
	{
		Flush();
		m_cull = false;
		if (!m_inBracket)
			return;
		m_inBracket = false;
		glMatrixMode(GL_PROJECTION);
		glPopMatrix();
		glMatrixMode(GL_MODELVIEW);
		glPopMatrix();
	}

	void CTavnetGraphicsGL::BeginScale(float sx, float sy, int cx, int cy)
	{
		EndDraw2D();
		Enter2D(320, 480, false);
		m_scaled = true;
		const int tx = (int)(cx * (1.0f - sx));
		const int ty = (int)(cy * (1.0f - sy));
		glTranslatex(Fixed(tx), Fixed(ty), 0);
		glScalex(FixedF(sx), FixedF(sy), Fixed(1));
		m_savedClip[0] = m_clipLeft;
		m_savedClip[1] = m_clipTop;
		m_savedClip[2] = m_clipRight;
		m_savedClip[3] = m_clipBottom;
		if (sx == 0.0f || sy == 0.0f)
			return;
		SetClip((int)((m_clipLeft - tx) / sx), (int)((m_clipTop - ty) / sy), (int)((m_clipRight - m_clipLeft) / sx),
			(int)((m_clipBottom - m_clipTop) / sy));
	}

	void CTavnetGraphicsGL::EndScale()
	{
		EndDraw2D();
		Enter2D(320, 480, false);
		m_scaled = false;
		m_clipLeft = m_savedClip[0];
		m_clipTop = m_savedClip[1];
		m_clipRight = m_savedClip[2];
		m_clipBottom = m_savedClip[3];
	}

	void CTavnetGraphicsGL::BeginDraw3D()
	{
		Flush();
		EndDraw2D();
		glDisable(GL_DEPTH_TEST);
		glMatrixMode(GL_PROJECTION);
		glPushMatrix();
		glLoadIdentity();
		const float f = 1.0f / std::tan(0.5235988f);
		GLfloat m[16] = {};
		m[0] = f / 0.6666667f;
		m[5] = f;
		m[10] = -1.0f;
		m[11] = -1.0f;
		m[14] = -0.0f;
		glMultMatrixf(m);
		glMatrixMode(GL_MODELVIEW);
		glPushMatrix();
		glLoadIdentity();
		glRotatef(tvn_isLandscapeRight ? 90.0f : -90.0f, 0, 0, 1);
		glRotatef(180.0f, 1, 0, 0);
		m_inBracket = true;
		m_in3D = true;
	}

	void CTavnetGraphicsGL::EndDraw3D()
	{
		Flush();
		m_in3D = false;
		EndDraw2D();
		Enter2D(320, 480, false);
	}

	void CTavnetGraphicsGL::BeginRotate(float degrees, int cx, int cy)
	{
		Flush();
		m_cull = false;
		glMatrixMode(GL_MODELVIEW);
		glPushMatrix();
		++m_rotations;
		glTranslatex(Fixed(cx), Fixed(cy), 0);
		glRotatex(FixedF(degrees), 0, 0, Fixed(1));
		glTranslatex(Fixed(-cx), Fixed(-cy), 0);
	}

	bool CTavnetGraphicsGL::WindowBounds(int x, int y, int w, int h, int* out)
	{
		GLfloat mv[16], pr[16];
		GLint view[4];
		CurrentTransforms(mv, pr, view);
		float lo[2], hi[2];
		if (!Project(mv, pr, view, x, y, w, h, lo, hi))
			return false;
		// Corners on whole pixels come back a hair off them.
		for (int a = 0; a < 2; ++a)
		{
			out[a] = (int)std::floor(lo[a] + 0.001f);
			out[2 + a] = (int)std::ceil(hi[a] - 0.001f) - out[a];
		}
		return true;
	}

	bool CTavnetGraphicsGL::WindowInterior(int x, int y, int w, int h, int* out)
	{
		GLfloat mv[16], pr[16];
		GLint view[4];
		CurrentTransforms(mv, pr, view);
		float corners[4][2];
		if (w <= 0 || h <= 0 || !ProjectCorners(mv, pr, view, x, y, w, h, corners))
			return false;
		// Between the second-lowest and second-highest corner on each axis: for a quad with two
		// sides along an axis (a panel turned about one axis) that is the largest such box.
		for (int a = 0; a < 2; ++a)
		{
			float v[4] = {corners[0][a], corners[1][a], corners[2][a], corners[3][a]};
			std::sort(v, v + 4);
			// Whole pixels only, a hair in from where the rasteriser might place the edge.
			out[a] = (int)std::ceil(v[1] + 0.01f);
			out[2 + a] = (int)std::floor(v[2] - 0.01f) - out[a];
			if (out[2 + a] <= 0)
				return false;
		}
		// Any other quad: the box's corners must be inside it (it is convex, so the box is).
		const int ring[4] = {0, 1, 3, 2};
		float area = 0.0f;
		for (int i = 0; i < 4; ++i)
		{
			const float* p = corners[ring[i]];
			const float* q = corners[ring[(i + 1) % 4]];
			area += p[0] * q[1] - q[0] * p[1];
		}
		for (int k = 0; k < 4; ++k)
		{
			const float bx = (float)(out[0] + (k & 1 ? out[2] : 0)), by = (float)(out[1] + (k & 2 ? out[3] : 0));
			for (int i = 0; i < 4; ++i)
			{
				const float* p = corners[ring[i]];
				const float* q = corners[ring[(i + 1) % 4]];
				const float side = (q[0] - p[0]) * (by - p[1]) - (q[1] - p[1]) * (bx - p[0]);
				if (side * area < 0.0f)
					return false;
			}
		}
		return true;
	}

	bool CTavnetGraphicsGL::SurfaceBounds(int* out) const
	{
		out[0] = out[1] = 0;
		out[2] = m_bracketW;
		out[3] = m_bracketH;
		return true;
	}

	void CTavnetGraphicsGL::SetScissor(const int* rect)
	{
		Flush();
		m_cull = rect != nullptr;
		if (!rect)
		{
			glDisable(GL_SCISSOR_TEST);
			return;
		}
		glEnable(GL_SCISSOR_TEST);
		glScissor(rect[0], rect[1], rect[2], rect[3]);
		std::copy(rect, rect + 4, m_scissor);
		glGetFloatv(GL_MODELVIEW_MATRIX, m_cullModelview);
		glGetFloatv(GL_PROJECTION_MATRIX, m_cullProjection);
		glGetIntegerv(GL_VIEWPORT, m_cullViewport);
	}

	void CTavnetGraphicsGL::SetCovered(const int* rect)
	{
		m_covering = rect != nullptr && !m_scaled && !m_in3D && m_rotations == 0;
		if (!m_covering)
			return;
		std::copy(rect, rect + 4, m_covered);
		m_coveredBracket[0] = m_bracketW;
		m_coveredBracket[1] = m_bracketH;
		glGetFloatv(GL_MODELVIEW_MATRIX, m_coveredModelview);
		glGetFloatv(GL_PROJECTION_MATRIX, m_coveredProjection);
		glGetIntegerv(GL_VIEWPORT, m_coveredViewport);
	}

	bool CTavnetGraphicsGL::Covered(int x, int y, int w, int h) const
	{
		// A scale or a turn moves what is drawn; a re-entered plain bracket of the same size
		// has the transform again.
		if (!m_covering || m_scaled || m_in3D || m_rotations > 0 || m_bracketW != m_coveredBracket[0]
			|| m_bracketH != m_coveredBracket[1])
			return false;
		float lo[2], hi[2];
		if (!Project(m_coveredModelview, m_coveredProjection, m_coveredViewport, x, y, w, h, lo, hi))
			return false;
		// Corners on whole pixels come back a hair off them.
		for (int a = 0; a < 2; ++a)
			if (lo[a] + 0.001f < m_covered[a] || hi[a] - 0.001f > m_covered[a] + m_covered[2 + a])
				return false;
		return true;
	}

	bool CTavnetGraphicsGL::OutsideScissor(int x, int y, int w, int h) const
	{
		float lo[2], hi[2];
		if (!m_cull || !Project(m_cullModelview, m_cullProjection, m_cullViewport, x, y, w, h, lo, hi))
			return false;
		// A pixel of slack either side keeps rounding from losing an edge.
		for (int a = 0; a < 2; ++a)
			if (hi[a] + 1.0f < m_scissor[a] || lo[a] - 1.0f > m_scissor[a] + m_scissor[2 + a])
				return true;
		return false;
	}

	void CTavnetGraphicsGL::EndRotate()
	{
		Flush();
		m_cull = false;
		if (m_rotations > 0)
			--m_rotations;
		glMatrixMode(GL_MODELVIEW);
		glPopMatrix();
	}
}
