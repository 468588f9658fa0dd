/*
 * Turns a picture into a square GL texture, draws it as a moved, scaled and turned cover on a 320
 * x 480 page, and keeps where it landed so that a touch can be tested against it. The matrices are
 * static and shared: setOrientation or setOrientationOrtho fills them, Begin saves the GL state
 * and loads them, paint multiplies a cover's position in, and End puts the state back.
 * SetPlacement belongs before Begin, which reads its scissor. The touch boxes come from the same
 * matrices without the placement, so they are found even where nothing can be drawn.
 */
#include "IGP/IGPCoverFlow.h"

#include "COpenGLESFunctions.h"
#include "IGP/IGPFiles.h"
#include "Utility/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using irr::video::GL;

// All zero until one of the setOrientation calls; until then gluProject gets w = 0 and fails, so a
// painted texture has no touch box.
float IGPCoverView::s_modelView[16];
float IGPCoverView::s_projection[16];
int IGPCoverView::s_viewport[4] = {0, 0, 320, 480};
// True only between a successful Begin and its End; LoadProjection and paint make no GL calls
// while it is false.
bool IGPCoverView::s_live = false;
// Goes only into the matrix handed to GL, never into s_projection, so touch boxes stay in page
// points wherever the page is placed on the surface.
float IGPCoverView::s_place[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int IGPCoverView::s_scissor[4] = {0, 0, 320, 480};
int IGPTexture::totalUsedMemory = 0;
bool IGPTexture::s_quitting = false;

namespace
{
	// Column-major 4 x 4 matrices, as GL keeps them.
	void Identity(float* m)
	{
		// Indices 0, 5, 10 and 15 are the diagonal.
		for (int i = 0; i < 16; ++i)
			m[i] = i % 5 == 0 ? 1.0f : 0.0f;
	}

	//! m = m * b
	void MultiplyBy(float* m, const float* b)
	{
		// The product is built aside because every element of m is still being read. As b goes on
		// the right, the matrix multiplied in last acts first on a vertex.
		float r[16];
		for (int c = 0; c < 4; ++c)
			for (int row = 0; row < 4; ++row)
			{
				float s = 0;
				for (int k = 0; k < 4; ++k)
					s += m[k * 4 + row] * b[c * 4 + k];
				r[c * 4 + row] = s;
			}
		std::memcpy(m, r, sizeof(r));
	}

	void Translate(float* m, float x, float y, float z)
	{
		float t[16];
		Identity(t);
		// Column-major order keeps the translation in elements 12 to 14.
		t[12] = x, t[13] = y, t[14] = z;
		MultiplyBy(m, t);
	}

	void Scale(float* m, float x, float y, float z)
	{
		float s[16];
		Identity(s);
		s[0] = x, s[5] = y, s[10] = z;
		MultiplyBy(m, s);
	}

	void RotateY(float* m, float degrees)
	{
		const float a = degrees * 3.14159265358979f / 180.0f, c = std::cos(a), s = std::sin(a);
		float r[16];
		Identity(r);
		// A positive angle turns the right-hand edge away from the viewer: at 90 degrees the point
		// (1, 0, 0) goes to (0, 0, -1), and the eye looks along -z.
		r[0] = c, r[2] = -s, r[8] = s, r[10] = c;
		MultiplyBy(m, r);
	}

	void Frustum(float* m, float l, float r, float b, float t, float n, float f)
	{
		float p[16] = {};
		p[0] = 2 * n / (r - l);
		p[5] = 2 * n / (t - b);
		p[8] = (r + l) / (r - l);
		p[9] = (t + b) / (t - b);
		// w becomes -z of the eye space, so dividing by it makes farther covers smaller.
		p[10] = -(f + n) / (f - n);
		p[11] = -1;
		p[14] = -2 * f * n / (f - n);
		MultiplyBy(m, p);
	}

	void Ortho(float* m, float l, float r, float b, float t, float n, float f)
	{
		float p[16];
		Identity(p);
		p[0] = 2 / (r - l);
		// With b = 240 and t = -240 this is negative, which makes y grow downwards. One unit stays
		// one page point, as 2 / 320 times half the width, 160, is 1.
		p[5] = 2 / (t - b);
		p[10] = -2 / (f - n);
		p[12] = -(r + l) / (r - l);
		p[13] = -(t + b) / (t - b);
		p[14] = -(f + n) / (f - n);
		MultiplyBy(m, p);
	}

	// Bottom is greater than top on purpose: y runs down the page, as touches do. The eye distance
	// of 510 that paint applies lies between near and far.
	const float kLeft = -160, kRight = 160, kBottom = 240, kTop = -240, kNear = 410, kFar = 620;

	//! What the drawing changes, as Begin found it.
	struct SavedState
	{
		GLint activeTexture, clientActiveTexture, binding, arrayBuffer, matrixMode, blendSrc, blendDst, envMode;
		GLint viewport[4], scissorBox[4];
		GLboolean texture2D, texture2DUnit1, blend, depthTest, cull, lighting, alphaTest, scissor, fog, depthMask;
		GLboolean vertexArray, texCoordArray, colorArray, normalArray;
		GLfloat projection[16], modelView[16], textureMatrix[16], colour[4];
	} g_saved;

	void Toggle(GLenum cap, GLboolean on)
	{
		if (on)
			GL.glEnable(cap);
		else
			GL.glDisable(cap);
	}

	void ToggleClient(GLenum array, GLboolean on)
	{
		if (on)
			GL.glEnableClientState(array);
		else
			GL.glDisableClientState(array);
	}

	//! The picture stretched to side x side, premultiplied as the catalogue's bitmaps were.
	std::vector<unsigned char> Stretch(const std::vector<unsigned char>& rgba, int w, int h, int side)
	{
		// Needs w and h of at least 1 and four bytes for each source pixel.
		std::vector<unsigned char> out(static_cast<size_t>(side) * side * 4);
		for (int y = 0; y < side; ++y)
		{
			// Maps pixel centres, not corners, and clamps to the picture. With h = 161 and side =
			// 256, row 128 gives 80.31, so rows 80 and 81 mix at about 0.69 and 0.31; row 0 gives
			// -0.19 and is held at 0.
			const float fy = std::min(std::max((y + 0.5f) * h / side - 0.5f, 0.0f), h - 1.0f);
			const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, h - 1);
			const float ty = fy - y0;
			for (int x = 0; x < side; ++x)
			{
				const float fx = std::min(std::max((x + 0.5f) * w / side - 0.5f, 0.0f), w - 1.0f);
				const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, w - 1);
				const float tx = fx - x0;
				const unsigned char* p[4] = {&rgba[(static_cast<size_t>(y0) * w + x0) * 4],
					&rgba[(static_cast<size_t>(y0) * w + x1) * 4], &rgba[(static_cast<size_t>(y1) * w + x0) * 4],
					&rgba[(static_cast<size_t>(y1) * w + x1) * 4]};
				// The four weights add up to 1, so the sums below stay within 0 to 255.
				const float k[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
				float alpha = 0;
				for (int i = 0; i < 4; ++i)
					alpha += p[i][3] * k[i];
				unsigned char* o = &out[(static_cast<size_t>(y) * side + x) * 4];
				for (int c = 0; c < 3; ++c)
				{
					float v = 0;
					// Each neighbour is multiplied by its own alpha before mixing, so the hidden
					// colour of a transparent pixel cannot bleed into an edge.
					for (int i = 0; i < 4; ++i)
						v += p[i][c] * p[i][3] / 255.0f * k[i];
					o[c] = static_cast<unsigned char>(std::lround(v));
				}
				o[3] = static_cast<unsigned char>(std::lround(alpha));
			}
		}
		return out;
	}
}

float lineal(float t, float length, float from, float to)
{
	// Time outside 0 to length holds the end values; length must be above 0. From 10 to 20 over 4,
	// t = 2 gives 15.
	t = std::min(std::max(t, 0.0f), length);
	return from + (to - from) * t / length;
}

float parabolic(float t, float length, float from, float to)
{
	t = std::max(t, 0.0f);
	// Returning here also keeps a length of 0 away from the division below.
	if (t >= length)
		return to;
	// Starts fast and arrives with no speed left: from 10 to 20 over 4, t = 2 already gives 17.5.
	return from + (to - from) * t * (2 * length - t) / (length * length);
}

float blendDif(float value, float goal)
{
	// The step is a third of the distance, positive when value lies above goal, so subtracting it
	// moves towards the goal: 90 and 30 give 20. It is limited to 100 either way.
	const float d = (value - goal) / 3;
	// Only NaN differs from itself; it would otherwise pass through the limits.
	if (!(d == d))
		return 100;
	return std::min(std::max(d, -100.0f), 100.0f);
}

bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy)
{
	// The absolute value makes the order of the corners irrelevant.
	auto cross = [](float ux, float uy, float vx, float vy) { return std::fabs(ux * vy - uy * vx) / 2; };
	const float whole = cross(ax - cx, ay - cy, bx - cx, by - cy);
	const float parts = cross(bx - cx, by - cy, px - cx, py - cy) + cross(px - bx, py - by, ax - bx, ay - by) +
						cross(ax - cx, ay - cy, px - cx, py - cy);
	// A point inside splits the triangle into three parts that add up to the whole; outside they
	// add up to more. For (0,0), (10,0), (0,10) the whole is 50: the point (2,2) gives 50, but
	// (10,10) gives 150. The slack of 0.1 absorbs rounding on the edges.
	return 10 * parts - 10 * whole < 1;
}

// ---- the projections

void IGPCoverView::setOrientation()
{
	Identity(s_modelView);
	Identity(s_projection);
	// Scale and shift stand left of the frustum, so they act on its result: the picture shrinks to
	// 0.6 and moves down by 0.63 of the half height. At z = 0 a cover's point x = 100 lands at 160
	// + 160 * 0.301, about 208, and y = 0 at about 391 from the top.
	Scale(s_projection, 0.6f, 0.6f, 0.6f);
	Translate(s_projection, 0, -1.05f, 0);
	Frustum(s_projection, kLeft, kRight, kBottom, kTop, kNear, kFar);
	s_viewport[0] = 0, s_viewport[1] = 0, s_viewport[2] = 320, s_viewport[3] = 480;
	LoadProjection();
}

void IGPCoverView::setOrientationOrtho()
{
	Identity(s_modelView);
	Identity(s_projection);
	Ortho(s_projection, kLeft, kRight, kBottom, kTop, kNear, kFar);
	s_viewport[0] = 0, s_viewport[1] = 0, s_viewport[2] = 320, s_viewport[3] = 480;
	LoadProjection();
}

void IGPCoverView::SetPlacement(const float map[6], const int scissor[4])
{
	// x' = a x + b y + e w, y' = c x + d y + f w: an affine map of the normalised
	// coordinates, which commutes with the perspective divide.
	Identity(s_place);
	s_place[0] = map[0], s_place[4] = map[1], s_place[12] = map[2];
	s_place[1] = map[3], s_place[5] = map[4], s_place[13] = map[5];
	std::copy(scissor, scissor + 4, s_scissor);
}

void IGPCoverView::LoadProjection()
{
	// The static matrices are already set by now; Begin calls this again, so an orientation chosen
	// before it still reaches GL.
	if (!s_live)
		return;
	float placed[16];
	std::memcpy(placed, s_place, sizeof(placed));
	MultiplyBy(placed, s_projection);
	GL.glMatrixMode(GL_PROJECTION);
	GL.glLoadMatrixf(placed);
	GL.glMatrixMode(GL_MODELVIEW);
	GL.glLoadMatrixf(s_modelView);
}

bool IGPCoverView::Begin()
{
	// Set before anything else because LoadProjection at the end of Begin depends on it. On false
	// nothing was saved or changed, and End does nothing.
	s_live = GL.glDrawArrays && GL.glGetIntegerv && SDL_GL_GetCurrentContext();
	if (!s_live)
		return false;
	SavedState& s = g_saved;
	GL.glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
	GL.glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &s.clientActiveTexture);
	// Unit 1 is switched off so that a second texture cannot mix into the covers. Unit 0 is
	// selected before the queries below, since binding, environment mode, texture matrix and
	// coordinate array belong to a unit.
	GL.glActiveTexture(GL_TEXTURE1);
	s.texture2DUnit1 = GL.glIsEnabled(GL_TEXTURE_2D);
	GL.glDisable(GL_TEXTURE_2D);
	GL.glActiveTexture(GL_TEXTURE0);
	GL.glClientActiveTexture(GL_TEXTURE0);
	GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.binding);
	GL.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
	GL.glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
	GL.glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
	GL.glGetIntegerv(GL_BLEND_DST, &s.blendDst);
	GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.envMode);
	GL.glGetIntegerv(GL_VIEWPORT, s.viewport);
	GL.glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
	s.texture2D = GL.glIsEnabled(GL_TEXTURE_2D);
	s.blend = GL.glIsEnabled(GL_BLEND);
	s.depthTest = GL.glIsEnabled(GL_DEPTH_TEST);
	s.cull = GL.glIsEnabled(GL_CULL_FACE);
	s.lighting = GL.glIsEnabled(GL_LIGHTING);
	s.alphaTest = GL.glIsEnabled(GL_ALPHA_TEST);
	s.scissor = GL.glIsEnabled(GL_SCISSOR_TEST);
	s.fog = GL.glIsEnabled(GL_FOG);
	GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
	s.vertexArray = GL.glIsEnabled(GL_VERTEX_ARRAY);
	s.texCoordArray = GL.glIsEnabled(GL_TEXTURE_COORD_ARRAY);
	s.colorArray = GL.glIsEnabled(GL_COLOR_ARRAY);
	s.normalArray = GL.glIsEnabled(GL_NORMAL_ARRAY);
	GL.glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
	GL.glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView);
	GL.glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix);
	GL.glGetFloatv(GL_CURRENT_COLOR, s.colour);

	// Texturing and blending on, depth writes on, source alpha over the picture.
	GL.glEnable(GL_TEXTURE_2D);
	GL.glEnable(GL_BLEND);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glDepthMask(GL_TRUE);
	for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_ALPHA_TEST, GL_FOG})
		GL.glDisable(cap);
	GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	// With a buffer bound, GL would read the array pointers in paint as offsets into it.
	GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
	// Paint supplies no normals, so an array left on would be read from someone else's pointer.
	GL.glDisableClientState(GL_NORMAL_ARRAY);
	GL.glMatrixMode(GL_TEXTURE);
	GL.glLoadIdentity();
	// The page's part of the surface only: the window's bars stay as they are.
	GL.glEnable(GL_SCISSOR_TEST);
	GL.glScissor(s_scissor[0], s_scissor[1], s_scissor[2], s_scissor[3]);
	GL.glViewport(0, 0, 320, 480);
	LoadProjection();
	return true;
}

void IGPCoverView::End()
{
	if (!s_live)
		return;
	s_live = false;
	const SavedState& s = g_saved;
	GL.glMatrixMode(GL_TEXTURE);
	GL.glLoadMatrixf(s.textureMatrix);
	GL.glMatrixMode(GL_PROJECTION);
	GL.glLoadMatrixf(s.projection);
	GL.glMatrixMode(GL_MODELVIEW);
	GL.glLoadMatrixf(s.modelView);
	// The matrix mode goes back only after the three loads, each of which had to change it.
	GL.glMatrixMode(static_cast<GLenum>(s.matrixMode));
	GL.glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
	GL.glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
	Toggle(GL_SCISSOR_TEST, s.scissor);
	Toggle(GL_TEXTURE_2D, s.texture2D);
	Toggle(GL_BLEND, s.blend);
	Toggle(GL_DEPTH_TEST, s.depthTest);
	Toggle(GL_CULL_FACE, s.cull);
	Toggle(GL_LIGHTING, s.lighting);
	Toggle(GL_ALPHA_TEST, s.alphaTest);
	Toggle(GL_FOG, s.fog);
	GL.glDepthMask(s.depthMask);
	GL.glBlendFunc(static_cast<GLenum>(s.blendSrc), static_cast<GLenum>(s.blendDst));
	GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.envMode);
	GL.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.binding));
	GL.glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(s.arrayBuffer));
	ToggleClient(GL_VERTEX_ARRAY, s.vertexArray);
	ToggleClient(GL_TEXTURE_COORD_ARRAY, s.texCoordArray);
	ToggleClient(GL_COLOR_ARRAY, s.colorArray);
	ToggleClient(GL_NORMAL_ARRAY, s.normalArray);
	// Drawing with a colour array leaves the current colour undefined, so it has to be set again.
	GL.glColor4f(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
	// Unit 0 had to stay selected until here for its own state to be restored; the two selectors
	// come last.
	GL.glActiveTexture(GL_TEXTURE1);
	Toggle(GL_TEXTURE_2D, s.texture2DUnit1);
	GL.glActiveTexture(static_cast<GLenum>(s.activeTexture));
	GL.glClientActiveTexture(static_cast<GLenum>(s.clientActiveTexture));
}

// ---- one texture

IGPTexture::IGPTexture(const char* data, int length, bool landscape_, int format) : landscape(landscape_)
{
	std::vector<unsigned char> rgba;
	int w = 0, h = 0;
	if (data && length > 0 && igpfile::DecodePng(data, static_cast<size_t>(length), w, h, rgba))
	{
		width = static_cast<float>(w);
		height = static_cast<float>(h);
	}
	if (!Valid())
		return;
	// The smallest power of two from 64 up that holds both dimensions: 161 x 255 gives 256. The
	// picture is stretched over the whole square, so texture coordinates run from 0 to 1 whatever
	// its shape.
	side = 64;
	while (side < width || side < height)
		side *= 2;
	if (!IGPCoverView::Live() && !(GL.glGenTextures && SDL_GL_GetCurrentContext()))
		return;  // no GL: the picture's size is all there is
	std::vector<unsigned char> pixels = Stretch(rgba, static_cast<int>(width), static_cast<int>(height), side);
	const size_t count = static_cast<size_t>(side) * side;
	// The binding is put back after the upload, so a texture can be made in the middle of drawing.
	GLint bound = 0;
	GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	GLuint name = 0;
	GL.glGenTextures(1, &name);
	texture = name;
	GL.glBindTexture(GL_TEXTURE_2D, name);
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	if (format == 2)
	{
		// Alpha is dropped; as the colours are premultiplied, transparent parts turn black.
		std::vector<unsigned char> rgb(count * 3);
		for (size_t i = 0; i < count; ++i)
			std::memcpy(&rgb[i * 3], &pixels[i * 4], 3);
		GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
		size = static_cast<int>(count * 3);
	}
	else if (format == 3)
	{
		std::vector<unsigned short> packed(count);
		for (size_t i = 0; i < count; ++i)
		{
			const unsigned char* p = &pixels[i * 4];
			// Five bits each of red, green and blue, then one of alpha, which is set for any alpha
			// above 0. The pixel (255, 128, 0, 1) packs to 63488 + 1024 + 0 + 1 = 64513.
			packed[i] = static_cast<unsigned short>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) |
													(p[3] ? 1 : 0));
		}
		GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, packed.data());
		size = static_cast<int>(count * 2);
	}
	else
	{
		GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		size = static_cast<int>(count * 4);
	}
	GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	GL.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
	// Counts bytes of the square, not of the picture: a side of 256 takes 256 KB here, 192 KB in
	// format 2 and 128 KB in format 3.
	totalUsedMemory += size;
	Logging::Debug(LogCat::Catalogue, "Loaded tex:%d\n", size / 1024);
	Logging::Debug(LogCat::Catalogue, "Total tex memory:%d\n", totalUsedMemory / 1024);
}

IGPTexture::~IGPTexture()
{
	// Without a texture name nothing was added to the total, so nothing is taken off.
	if (!texture)
		return;
	// Deleted only where its context still is; the context's end frees it otherwise.
	if (GL.glDeleteTextures && SDL_GL_GetCurrentContext())
	{
		const GLuint name = texture;
		GL.glDeleteTextures(1, &name);
	}
	totalUsedMemory -= size;
	Logging::Debug(LogCat::Catalogue, "Released tex:%d\n", size / 1024);
	Logging::Debug(LogCat::Catalogue, "Total tex memory:%d\n", totalUsedMemory / 1024);
}

void IGPTexture::paint(float x, float y, float z, float scale, float angle, float alpha, float colour, bool reflection)
{
	paint(x, y, z, scale, angle, alpha, colour, reflection, 0.0f);
}

void IGPTexture::paint(float x, float y, float z, float scale, float angle, float alpha, float colour, bool reflection,
	float fold)
{
	// Serves as a one-level matrix stack: this cover's movement must not carry over to the next
	// one.
	float saved[16];
	std::memcpy(saved, IGPCoverView::s_modelView, sizeof(saved));
	float* m = IGPCoverView::s_modelView;
	// A vertex is turned first, then scaled, then moved, so the cover turns about its own middle.
	Translate(m, x, y, z - 510);
	Scale(m, scale, scale, scale);
	RotateY(m, angle);
	if (IGPCoverView::Live() && texture)
	{
		float w = width, h = height;
		fold = std::min(std::max(fold, 0.0f), 1.0f);
		// Fold runs from 0, the picture's own shape, to 1, the other orientation: a landscape 255
		// x 161 becomes 161 x 255.
		const float foldW = landscape ? width * 161 / 255 : width * 255 / 161;
		const float foldH = landscape ? height * 255 / 161 : height * 161 / 255;
		w += (foldW - w) * fold;
		const float newH = h + (foldH - h) * fold;
		// Keeps the upper edge in place while the height changes. From 161 to 255 the shift is 47,
		// so the top stays at -127.5 + 47 = -80.5 and the lower edge moves to 174.5.
		const float shift = (newH - h) / 2;
		h = newH;
		const GLfloat quad[8] = {-w / 2, -h / 2 + shift, w / 2, -h / 2 + shift, -w / 2, h / 2 + shift, w / 2, h / 2 + shift};
		static const GLshort kUV[8] = {0, 0, 1, 0, 0, 1, 1, 1};
		// GL_MODULATE multiplies the picture by this: a colour of 1 leaves it as it is, 0 makes it
		// black.
		const GLfloat tint[16] = {colour, colour, colour, alpha, colour, colour, colour, alpha, colour, colour, colour,
			alpha, colour, colour, colour, alpha};
		GL.glLoadMatrixf(m);
		GL.glBindTexture(GL_TEXTURE_2D, texture);
		GL.glEnable(GL_TEXTURE_2D);
		GL.glEnableClientState(GL_VERTEX_ARRAY);
		GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		GL.glEnableClientState(GL_COLOR_ARRAY);
		GL.glVertexPointer(2, GL_FLOAT, 0, quad);
		GL.glTexCoordPointer(2, GL_SHORT, 0, kUV);
		GL.glColorPointer(4, GL_FLOAT, 0, tint);
		GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		if (reflection)
		{
			// The picture mirrored below the cover, over its lower edge by 2, fading out.
			const GLfloat mirror[8] = {-w / 2, h, w / 2, h, -w / 2, h / 2 - 2, w / 2, h / 2 - 2};
			// Goes with the order of mirror: invisible at the far edge, half as bright and opaque
			// next to the cover. The same texture coordinates serve, because mirror lists the
			// picture's top edge at the bottom.
			static const GLfloat kFade[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};
			GL.glVertexPointer(2, GL_FLOAT, 0, mirror);
			GL.glColorPointer(4, GL_FLOAT, 0, kFade);
			GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		}
		// The vertex and colour pointers refer to locals of this call, so the arrays must be off
		// before it returns.
		GL.glDisableClientState(GL_VERTEX_ARRAY);
		GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		GL.glDisableClientState(GL_COLOR_ARRAY);
		GL.glDisable(GL_TEXTURE_2D);
	}
	// Must run before the matrix is restored, as it projects through this cover's own. It also
	// runs without GL, so touches do not depend on drawing.
	calcCollisionBox();
	std::memcpy(IGPCoverView::s_modelView, saved, sizeof(saved));
	if (IGPCoverView::Live())
		GL.glLoadMatrixf(saved);
}

void IGPTexture::calcCollisionBox()
{
	// The box's vertical offset comes from the picture's height, so that it lies on the
	// cover as drawn (none for a cover of the usual 161 x 255 or 255 x 161).
	float hx, yLow, yHigh;
	if (landscape)
	{
		// The box has a fixed size and is moved to meet the lower edge of a taller picture. In the
		// portrait case a height of 301 gives u = 23 and a box from -104 to 150, where the picture
		// ends at 150.5.
		const float u = std::trunc((height - 161) / 2);
		hx = 127, yLow = u - 80, yHigh = u + 80;
	}
	else
	{
		const float u = std::trunc((height - 255) / 2);
		hx = 80, yLow = u - 127, yHigh = u + 127;
	}
	const float xs[4] = {-hx, hx, -hx, hx}, ys[4] = {yLow, yLow, yHigh, yHigh};
	// One corner that fails clears this for the whole box, and pointInRect then refuses every
	// point.
	projected = true;
	for (int i = 0; i < 4; ++i)
	{
		float wx, wy, wz;
		if (!gluProject(xs[i], ys[i], 0, IGPCoverView::s_modelView, IGPCoverView::s_projection, IGPCoverView::s_viewport,
				&wx, &wy, &wz))
		{
			projected = false;
			continue;
		}
		corners[i][0] = wx;
		// GL counts window y from the bottom, touches from the top.
		corners[i][1] = 480 - wy;
	}
}

bool IGPTexture::gluProject(float objx, float objy, float objz, const float* model, const float* proj,
	const int* viewport, float* winx, float* winy, float* winz)
{
	const float in[4] = {objx, objy, objz, 1};
	float eye[4], clip[4];
	for (int r = 0; r < 4; ++r)
		eye[r] = model[r] * in[0] + model[4 + r] * in[1] + model[8 + r] * in[2] + model[12 + r] * in[3];
	for (int r = 0; r < 4; ++r)
		clip[r] = proj[r] * eye[0] + proj[4 + r] * eye[1] + proj[8 + r] * eye[2] + proj[12 + r] * eye[3];
	// The point lies in the plane of the eye and has no place on the page; the outputs are left
	// untouched.
	if (clip[3] == 0)
		return false;
	const float X = clip[0] / clip[3], Y = clip[1] / clip[3], Z = clip[2] / clip[3];
	*winx = viewport[0] + viewport[2] * (1 + X) / 2;
	*winy = viewport[1] + viewport[3] * (1 + Y) / 2;
	*winz = (1 + Z) / 2;
	return true;
}

bool IGPTexture::pointInRect(float x, float y) const
{
	if (s_quitting || !Valid() || !projected)
		return false;
	// Corners run upper left, upper right, lower left, lower right, so the two triangles share the
	// diagonal from 1 to 2. Together they cover the skewed outline of a turned cover, as it was
	// last painted.
	const float(*c)[2] = corners;
	return pointInTriangle(x, y, c[0][0], c[0][1], c[1][0], c[1][1], c[2][0], c[2][1]) ||
		   pointInTriangle(x, y, c[1][0], c[1][1], c[2][0], c[2][1], c[3][0], c[3][1]);
}
