// 2-D drawing of the OpenGL ES driver: images, rectangles and lines. Textured and coloured
// rectangles of consecutive calls are collected in one vertex batch and drawn with a single
// glDrawElements whenever the texture or the blending changes, the batch is full, or the
// 2-D bracket ends; outside the bracket every call is drawn at once.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"

namespace irr
{
namespace video
{

namespace
{
// Texture coordinates of a source rectangle, from the size of the image the texture was
// made from (the power-of-two texture holds that image stretched). Render targets are
// stored bottom row first, so their v runs the other way.
core::rect<f32> sourceToTexCoords(const ITexture* texture, const core::rect<s32>& source)
{
	const core::dimension2d<u32>& size = texture->getOriginalSize();
	// a texture without an image has no size: keep the coordinates finite
	const f32 invW = size.Width ? 1.0f / (f32)size.Width : 0.0f;
	const f32 invH = size.Height ? 1.0f / (f32)size.Height : 0.0f;
	core::rect<f32> tc(source.UpperLeftCorner.X * invW, source.UpperLeftCorner.Y * invH,
			source.LowerRightCorner.X * invW, source.LowerRightCorner.Y * invH);
	if (texture->isRenderTarget())
	{
		tc.UpperLeftCorner.Y = 1.0f - tc.UpperLeftCorner.Y;
		tc.LowerRightCorner.Y = 1.0f - tc.LowerRightCorner.Y;
	}
	return tc;
}

// The textured forms trim destination, coordinates and colours together; a destination
// with nothing left inside the clip rectangle is not drawn.
bool clipTextured(core::rect<s32>& dest, core::rect<f32>& tc, const core::rect<s32>* clipRect, SColor* colors)
{
	if (!clipRect)
		return true;
	if (!CNullDriver::clip(dest, tc, *clipRect, colors))
		return false;
	return dest.getWidth() > 0 && dest.getHeight() > 0;
}

// The rectangle forms: the intersection with the clip rectangle; false when empty.
bool clipRectangle(core::rect<s32>& r, const core::rect<s32>* clip)
{
	if (clip)
	{
		r.LowerRightCorner.X = core::min_(r.LowerRightCorner.X, clip->LowerRightCorner.X);
		r.LowerRightCorner.Y = core::min_(r.LowerRightCorner.Y, clip->LowerRightCorner.Y);
		r.UpperLeftCorner.X = core::max_(r.UpperLeftCorner.X, clip->UpperLeftCorner.X);
		r.UpperLeftCorner.Y = core::max_(r.UpperLeftCorner.Y, clip->UpperLeftCorner.Y);
		r.UpperLeftCorner.X = core::min_(r.UpperLeftCorner.X, r.LowerRightCorner.X);
		r.UpperLeftCorner.Y = core::min_(r.UpperLeftCorner.Y, r.LowerRightCorner.Y);
	}
	return r.getWidth() > 0 && r.getHeight() > 0;
}

core::rect<s32> destinationAt(const core::position2d<s32>& pos, const core::rect<s32>& source)
{
	return core::rect<s32>(pos.X, pos.Y, pos.X + core::abs_(source.getWidth()),
			pos.Y + core::abs_(source.getHeight()));
}

bool anyTranslucent(const SColor* colors)
{
	return colors[0].getAlpha() != 255 || colors[1].getAlpha() != 255 || colors[2].getAlpha() != 255 ||
		colors[3].getAlpha() != 255;
}

bool allWhite(const SColor* colors)
{
	return colors[0].color == 0xFFFFFFFF && colors[1].color == 0xFFFFFFFF && colors[2].color == 0xFFFFFFFF &&
		colors[3].color == 0xFFFFFFFF;
}

// The texture's alpha is asked for only where it has any: blending an opaque texture leaves
// the same pixels, and the rasteriser fills unblended pixels much faster.
bool usesAlphaOf(const ITexture* texture, bool useAlphaChannelOfTexture)
{
	return useAlphaChannelOfTexture && !static_cast<const COpenGLESTexture*>(texture)->isOpaque();
}
} // end anonymous namespace

// The bracket ---------------------------------------------------------------------

bool COpenGLESDriver::beginScene2D(bool)
{
	setTransform(ETS_WORLD, core::IdentityMatrix);
	setTransform(ETS_TEXTURE_0, core::IdentityMatrix);
	In2DScene = true;
	setRenderStates2DMode(false, false, false);
	return true;
}

bool COpenGLESDriver::endScene2D()
{
	flushQuadBuffer();
	In2DScene = false;
	return true;
}

// The batch -------------------------------------------------------------------------

void COpenGLESDriver::setQuadBatch(const ITexture* texture, const S2DBatchKey& key)
{
	if (texture != QuadBatchTexture || key != QuadBatchKey)
	{
		flushQuadBuffer();
		QuadBatchTexture = texture;
		QuadBatchKey = key;
	}
}

void COpenGLESDriver::drawQuads(const core::rect<s32>& destRect, const core::rect<f32>& texRect, const SColor* colors)
{
	if (QuadWritePos == QuadBufferEnd)
		flushQuadBuffer();

	const f32 left = (f32)destRect.UpperLeftCorner.X;
	const f32 top = (f32)destRect.UpperLeftCorner.Y;
	const f32 right = (f32)destRect.LowerRightCorner.X;
	const f32 bottom = (f32)destRect.LowerRightCorner.Y;
	const f32 uL = texRect.UpperLeftCorner.X;
	const f32 vT = texRect.UpperLeftCorner.Y;
	const f32 uR = texRect.LowerRightCorner.X;
	const f32 vB = texRect.LowerRightCorner.Y;

	// corners in strip order; colours arrive upper-left, lower-left, lower-right, upper-right
	const f32 corner[4][4] =
	{
		{ left, bottom, uL, vB },
		{ left, top, uL, vT },
		{ right, bottom, uR, vB },
		{ right, top, uR, vT }
	};
	const u32 colorOf[4] = { 1, 0, 2, 3 };

	S2DVertex* v = QuadWritePos;
	for (u32 i = 0; i < 4; ++i)
	{
		v[i].Pos[0] = corner[i][0];
		v[i].Pos[1] = corner[i][1];
		v[i].TCoords[0] = corner[i][2];
		v[i].TCoords[1] = corner[i][3];
		const SColor& c = colors[colorOf[i]];
		v[i].Color[0] = (u8)c.getRed();
		v[i].Color[1] = (u8)c.getGreen();
		v[i].Color[2] = (u8)c.getBlue();
		v[i].Color[3] = (u8)c.getAlpha();
	}

	// Transforms are applied here, on the CPU, so that a change of them does not break
	// the batch.
	if (QuadBatchTexture && !(TextureMatrixIdentityMask & 1u))
	{
		const core::matrix4& m = Matrices[ETS_TEXTURE_0];
		for (u32 i = 0; i < 4; ++i)
		{
			const f32 u = v[i].TCoords[0];
			const f32 w = v[i].TCoords[1];
			v[i].TCoords[0] = u * m[0] + w * m[4] + m[8];
			v[i].TCoords[1] = u * m[1] + w * m[5] + m[9];
		}
	}
	if (!Matrices[ETS_WORLD].getDefinitelyIdentityMatrix())
	{
		const core::matrix4& m = Matrices[ETS_WORLD];
		for (u32 i = 0; i < 4; ++i)
		{
			const f32 x = v[i].Pos[0];
			const f32 y = v[i].Pos[1];
			v[i].Pos[0] = x * m[0] + y * m[4] + m[12];
			v[i].Pos[1] = x * m[1] + y * m[5] + m[13];
		}
	}

	QuadWritePos += 4;
	if (!In2DScene)
		flushQuadBuffer();
}

void COpenGLESDriver::flushQuadBuffer()
{
	if (QuadWritePos == QuadBuffer)
		return;
	const u32 quads = (u32)(QuadWritePos - QuadBuffer) / 4;
	const ITexture* texture = QuadBatchTexture;

	bool pushedTextureMatrix = false;
	if (texture)
	{
		// the coordinates already carry the stage-0 texture matrix
		if (!(TextureMatrixIdentityMask & 1u))
		{
			selectTextureUnit(0);
			GL.glMatrixMode(GL_TEXTURE);
			GL.glPushMatrix();
			GL.glLoadIdentity();
			GL.glMatrixMode(GL_MODELVIEW);
			pushedTextureMatrix = true;
		}
		disableTextures(1);
		setTexture(0, texture);
	}
	else
		disableTextures(0);

	setRenderStates2DMode(QuadBatchKey.Alpha, QuadBatchKey.Texture, QuadBatchKey.AlphaChannel, QuadBatchKey.White);

	// The positions already carry the world matrix. This comes after the 2-D states, which
	// may load the 2-D model-view: the pop then gives that back.
	const bool pushedModelView = !Matrices[ETS_WORLD].getDefinitelyIdentityMatrix();
	if (pushedModelView)
	{
		GL.glMatrixMode(GL_MODELVIEW);
		GL.glPushMatrix();
		GL.glLoadIdentity();
		GL.glTranslatef(0.375f, 0.375f, 0.0f);
	}

	const u8* base = reinterpret_cast<const u8*>(QuadBuffer);
	GL.glVertexPointer(2, GL_FLOAT, sizeof(S2DVertex), base);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	if (texture)
	{
		selectClientTextureUnit(0);
		GL.glTexCoordPointer(2, GL_FLOAT, sizeof(S2DVertex), base + 8);
		GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	const bool colored = !(texture && QuadBatchKey.White);
	if (colored)
	{
		GL.glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(S2DVertex), base + 16);
		GL.glEnableClientState(GL_COLOR_ARRAY);
	}
	else
		GL.glColor4ub(255, 255, 255, 255); // an alpha or grey texture still takes the colour

	++DrawCalls2D;
	GL.glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, QuadIndices);

	if (texture)
	{
		GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		if (pushedTextureMatrix)
		{
			selectTextureUnit(0);
			GL.glMatrixMode(GL_TEXTURE);
			GL.glPopMatrix();
			GL.glMatrixMode(GL_MODELVIEW);
		}
	}
	GL.glDisableClientState(GL_VERTEX_ARRAY);
	if (colored)
		GL.glDisableClientState(GL_COLOR_ARRAY);
	if (pushedModelView)
		GL.glPopMatrix();

	QuadWritePos = QuadBuffer;
}

void COpenGLESDriver::setRenderStates2DMode(bool alpha, bool texture, bool alphaChannel, bool white)
{
	if (CurrentRenderMode != ERM_2D || Transformation3DChanged)
	{
		if (CurrentRenderMode == ERM_3D)
		{
			if ((u32)LastMaterial.MaterialType < MaterialRenderers.size())
				MaterialRenderers[LastMaterial.MaterialType].Renderer->OnUnsetMaterial();
			setBasicRenderStates(Material2D, Material2D, true);
			LastMaterial = Material2D;
			GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
			GL.glDisable(GL_CULL_FACE);
		}

		// Pixel coordinates of the render target, top left origin, turned by the 2-D
		// orientation: projection = ortho * orientation.
		const core::dimension2d<u32>& size = getCurrentRenderTargetSize();
		const f32 w = (f32)size.Width;
		const f32 h = (f32)size.Height;
		core::matrix4 projection(core::matrix4::EM4CONST_NOTHING);
		projection.makeIdentity();
		projection[0] = w ? 2.0f / w : 0.0f;
		projection[5] = h ? -2.0f / h : 0.0f;
		projection[10] = 0.5f;
		projection[12] = -1.0f;
		projection[13] = 1.0f;
		projection[14] = 0.0f;
		projection[15] = 1.0f;
		projection.setDefinitelyIdentityMatrix(false);

		core::matrix4 orientation;
		bool turned = true;
		switch (OrthoOrientation)
		{
		case EOO_QUARTER_TURN: // (x, y) -> (y, H - x)
			orientation[0] = 0.0f;
			orientation[1] = -1.0f;
			orientation[4] = 1.0f;
			orientation[5] = 0.0f;
			orientation[13] = h;
			break;
		case EOO_HALF_TURN: // (x, y) -> (W - x, H - y)
			orientation[0] = -1.0f;
			orientation[5] = -1.0f;
			orientation[12] = w;
			orientation[13] = h;
			break;
		case EOO_THREE_QUARTER_TURN: // (x, y) -> (W - y, x)
			orientation[0] = 0.0f;
			orientation[1] = 1.0f;
			orientation[4] = -1.0f;
			orientation[5] = 0.0f;
			orientation[12] = w;
			break;
		default:
			turned = false;
			break;
		}
		if (turned)
		{
			orientation.setDefinitelyIdentityMatrix(false);
			projection = projection * orientation;
		}

		GL.glMatrixMode(GL_PROJECTION);
		GL.glLoadMatrixf(projection.pointer());
		GL.glMatrixMode(GL_MODELVIEW);
		GL.glLoadIdentity();
		// pixel centres: integer rectangles cover exactly their pixels
		GL.glTranslatef(0.375f, 0.375f, 0.0f);
		Transformation3DChanged = false;
	}

	if (alpha || alphaChannel)
	{
		GL.glEnable(GL_BLEND);
		GL.glEnable(GL_ALPHA_TEST);
		GL.glAlphaFunc(GL_GREATER, 0.0f);
	}
	else
	{
		GL.glDisable(GL_BLEND);
		GL.glDisable(GL_ALPHA_TEST);
	}

	if (texture && CurrentTexture[0])
	{
		// The stage-0 texture need not be on the active unit: a stage above may have
		// been unset last.
		selectTextureUnit(0);
		COpenGLESTexture* t = const_cast<COpenGLESTexture*>(static_cast<const COpenGLESTexture*>(CurrentTexture[0]));
		setTextureParameter(t, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		setTextureParameter(t, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		setTextureParameter(t, GL_TEXTURE_WRAP_S, GL_REPEAT);
		setTextureParameter(t, GL_TEXTURE_WRAP_T, GL_REPEAT);

		// colour: texture times vertex colour; alpha: both, the texture's or the vertex's.
		// Times opaque white is the texture itself, which the rasteriser takes without
		// the vertex colour.
		if (white)
			setTexEnvi(GL_TEXTURE_ENV_MODE, GL_REPLACE);
		else if (alphaChannel == alpha)
			setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
		else
		{
			setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
			setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
			setTexEnvi(GL_SRC0_ALPHA, alphaChannel ? GL_TEXTURE : GL_PRIMARY_COLOR);
			setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
			setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
			setTexEnvi(GL_SRC1_RGB, GL_PRIMARY_COLOR);
		}
	}

	CurrentRenderMode = ERM_2D;
}

// Images --------------------------------------------------------------------------------

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
		const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
		bool useAlphaChannelOfTexture)
{
	if (!texture)
		return;
	core::rect<s32> dest = destinationAt(destPos, sourceRect);
	core::rect<f32> tc = sourceToTexCoords(texture, sourceRect);
	if (!clipTextured(dest, tc, clipRect, 0))
		return;

	setQuadBatch(texture, S2DBatchKey(color.getAlpha() < 255, true, usesAlphaOf(texture, useAlphaChannelOfTexture),
			color.color == 0xFFFFFFFF));
	const SColor colors[4] = { color, color, color, color };
	drawQuads(dest, tc, colors);
}

bool COpenGLESDriver::prepareImageQuad(const ITexture* texture, const core::rect<s32>& destRect,
		const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, const SColor* colors,
		bool useAlphaChannelOfTexture, SColor* corners, core::rect<s32>& dest, core::rect<f32>& tc)
{
	if (!texture)
		return false;
	for (u32 i = 0; i < 4; ++i)
		corners[i] = colors ? colors[i] : SColor(255, 255, 255, 255);
	dest = destRect;
	tc = sourceToTexCoords(texture, sourceRect);
	if (!clipTextured(dest, tc, clipRect, colors ? corners : 0))
		return false;
	setQuadBatch(texture, S2DBatchKey(anyTranslucent(corners), true, usesAlphaOf(texture, useAlphaChannelOfTexture),
			allWhite(corners)));
	return true;
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
		const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, const SColor* const colors,
		bool useAlphaChannelOfTexture)
{
	SColor corners[4];
	core::rect<s32> dest;
	core::rect<f32> tc;
	if (!prepareImageQuad(texture, destRect, sourceRect, clipRect, colors, useAlphaChannelOfTexture,
			corners, dest, tc))
		return;
	drawQuads(dest, tc, corners);
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
		const core::rect<s32>& sourceRect, const core::matrix4& transform, const core::rect<s32>* clipRect,
		const SColor* const colors, bool useAlphaChannelOfTexture)
{
	SColor corners[4];
	core::rect<s32> dest;
	core::rect<f32> tc;
	if (!prepareImageQuad(texture, destRect, sourceRect, clipRect, colors, useAlphaChannelOfTexture,
			corners, dest, tc))
		return;
	// the quad takes the matrix on the CPU (drawQuads), so the batch goes on
	setTransform(ETS_WORLD, transform);
	drawQuads(dest, tc, corners);
	setTransform(ETS_WORLD, core::IdentityMatrix);
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
		const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
		const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
	if (!texture)
		return;
	setQuadBatch(texture, S2DBatchKey(color.getAlpha() < 255, true, usesAlphaOf(texture, useAlphaChannelOfTexture),
			color.color == 0xFFFFFFFF));
	const SColor colors[4] = { color, color, color, color };

	s32 x = pos.X;
	for (u32 i = 0; i < indices.size(); ++i)
	{
		// an index outside the list names no rectangle
		if (indices[i] < 0 || (u32)indices[i] >= sourceRects.size())
			continue;
		const core::rect<s32>& source = sourceRects[indices[i]];
		if (source.LowerRightCorner.X < source.UpperLeftCorner.X ||
				source.LowerRightCorner.Y < source.UpperLeftCorner.Y)
			break;
		core::rect<s32> dest = destinationAt(core::position2d<s32>(x, pos.Y), source);
		x += core::abs_(source.getWidth());
		core::rect<f32> tc = sourceToTexCoords(texture, source);
		if (!clipTextured(dest, tc, clipRect, 0))
			continue;
		drawQuads(dest, tc, colors);
	}
}

// Rectangles and lines --------------------------------------------------------------------

void COpenGLESDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
	setQuadBatch(0, S2DBatchKey(color.getAlpha() < 255, false, false));
	core::rect<s32> r = pos;
	if (!clipRectangle(r, clip))
		return;
	const SColor colors[4] = { color, color, color, color };
	drawQuads(r, core::rect<f32>(0.0f, 0.0f, 0.0f, 0.0f), colors);
}

void COpenGLESDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
		SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip)
{
	core::rect<s32> r = pos;
	if (!clipRectangle(r, clip))
		return;
	// upper-left, lower-left, lower-right, upper-right: the second colour goes to the
	// lower left and the third to the upper right
	const SColor colors[4] = { colorLeftUp, colorRightUp, colorRightDown, colorLeftDown };
	const bool alpha = colorLeftUp.getAlpha() < 255 || colorRightUp.getAlpha() < 255 ||
		colorLeftDown.getAlpha() < 255 || colorRightDown.getAlpha() < 255;
	setQuadBatch(0, S2DBatchKey(alpha, false, false));
	drawQuads(r, core::rect<f32>(0.0f, 0.0f, 0.0f, 0.0f), colors);
}

void COpenGLESDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
	flushQuadBuffer();
	disableTextures(0);
	setRenderStates2DMode(color.getAlpha() < 255, false, false);
	++DrawCalls2D;

	GL.glColor4ub((GLubyte)color.getRed(), (GLubyte)color.getGreen(), (GLubyte)color.getBlue(),
			(GLubyte)color.getAlpha());
	const GLfloat points[4] = { (GLfloat)start.X, (GLfloat)start.Y, (GLfloat)end.X, (GLfloat)end.Y };
	GL.glVertexPointer(2, GL_FLOAT, 0, points);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	GL.glDrawArrays(GL_LINES, 0, 2);
	GL.glDisableClientState(GL_VERTEX_ARRAY);
}

} // end namespace video
} // end namespace irr
