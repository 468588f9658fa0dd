// Services of the OpenGL ES driver that set GL state directly: render targets, viewport,
// scissor and colour mask, dynamic lights, fog, user clip planes, stencil shadows and the
// screenshot. They keep the driver's own records (render-target size, clip planes, last GL
// light, the last material's z-write flag) in step with GL.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"
#include "os.h"

#include <cmath>
#include <string.h>

namespace irr
{
namespace video
{

namespace
{
// The values go to GL as they are, with no clamping, in the order red, green, blue, alpha. out
// must have room for four floats.
void toFloats(const SColorf& c, GLfloat* out)
{
	out[0] = c.r;
	out[1] = c.g;
	out[2] = c.b;
	out[3] = c.a;
}

// Brings the 8-bit channels into GL's range of 0 to 1: 255 becomes 1 and 51 becomes 0.2.
void toFloats(SColor c, GLfloat* out)
{
	const f32 inv = 1.0f / 255.0f;
	out[0] = c.getRed() * inv;
	out[1] = c.getGreen() * inv;
	out[2] = c.getBlue() * inv;
	out[3] = c.getAlpha() * inv;
}

void setEnabled(GLenum cap, GLboolean on)
{
	if (on)
		GL.glEnable(cap);
	else
		GL.glDisable(cap);
}

// GL state the stencil-shadow passes change and put back.
struct SStencilState
{
	// Reads every value that restore() writes back, so the two have to be kept in step. The fields
	// have no initial values, so restore() may only follow a save() on the same object. Client
	// vertex arrays and matrices are not covered; the shadow passes handle those themselves.
	void save()
	{
		Lighting = GL.glIsEnabled(GL_LIGHTING);
		Fog = GL.glIsEnabled(GL_FOG);
		StencilTest = GL.glIsEnabled(GL_STENCIL_TEST);
		CullFace = GL.glIsEnabled(GL_CULL_FACE);
		DepthTest = GL.glIsEnabled(GL_DEPTH_TEST);
		Blend = GL.glIsEnabled(GL_BLEND);
		PolygonOffsetFill = GL.glIsEnabled(GL_POLYGON_OFFSET_FILL);
		GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &DepthMask);
		GL.glGetBooleanv(GL_COLOR_WRITEMASK, ColorMask);
		GL.glGetIntegerv(GL_DEPTH_FUNC, &DepthFunc);
		GL.glGetIntegerv(GL_STENCIL_FUNC, &StencilFunc);
		GL.glGetIntegerv(GL_STENCIL_REF, &StencilRef);
		GL.glGetIntegerv(GL_STENCIL_VALUE_MASK, &StencilValueMask);
		GL.glGetIntegerv(GL_STENCIL_WRITEMASK, &StencilWriteMask);
		GL.glGetIntegerv(GL_STENCIL_FAIL, &StencilFail);
		GL.glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &StencilDepthFail);
		GL.glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &StencilDepthPass);
		GL.glGetIntegerv(GL_CULL_FACE_MODE, &CullFaceMode);
		GL.glGetIntegerv(GL_SHADE_MODEL, &ShadeModel);
		GL.glGetIntegerv(GL_FRONT_FACE, &FrontFace);
		GL.glGetIntegerv(GL_BLEND_SRC, &BlendSrc);
		GL.glGetIntegerv(GL_BLEND_DST, &BlendDst);
		GL.glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &OffsetFactor);
		GL.glGetFloatv(GL_POLYGON_OFFSET_UNITS, &OffsetUnits);
	}

	void restore() const
	{
		setEnabled(GL_LIGHTING, Lighting);
		setEnabled(GL_FOG, Fog);
		setEnabled(GL_STENCIL_TEST, StencilTest);
		setEnabled(GL_CULL_FACE, CullFace);
		setEnabled(GL_DEPTH_TEST, DepthTest);
		setEnabled(GL_BLEND, Blend);
		setEnabled(GL_POLYGON_OFFSET_FILL, PolygonOffsetFill);
		GL.glDepthMask(DepthMask);
		GL.glColorMask(ColorMask[0], ColorMask[1], ColorMask[2], ColorMask[3]);
		GL.glDepthFunc((GLenum)DepthFunc);
		GL.glStencilFunc((GLenum)StencilFunc, StencilRef, (GLuint)StencilValueMask);
		GL.glStencilMask((GLuint)StencilWriteMask);
		GL.glStencilOp((GLenum)StencilFail, (GLenum)StencilDepthFail, (GLenum)StencilDepthPass);
		GL.glCullFace((GLenum)CullFaceMode);
		GL.glShadeModel((GLenum)ShadeModel);
		GL.glFrontFace((GLenum)FrontFace);
		GL.glBlendFunc((GLenum)BlendSrc, (GLenum)BlendDst);
		GL.glPolygonOffset(OffsetFactor, OffsetUnits);
	}

	GLboolean Lighting, Fog, StencilTest, CullFace, DepthTest, Blend, PolygonOffsetFill;
	GLboolean DepthMask;
	// GL_COLOR_WRITEMASK writes four values, red to alpha.
	GLboolean ColorMask[4];
	GLint DepthFunc;
	GLint StencilFunc, StencilRef, StencilValueMask, StencilWriteMask;
	GLint StencilFail, StencilDepthFail, StencilDepthPass;
	GLint CullFaceMode, ShadeModel, FrontFace, BlendSrc, BlendDst;
	GLfloat OffsetFactor, OffsetUnits;
};
} // end anonymous namespace

// Render targets ------------------------------------------------------------------------

ITexture* COpenGLESDriver::addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name,
		const ECOLOR_FORMAT format)
{
	// render targets get no mip levels
	const bool mipMaps = getTextureCreationFlag(ETCF_CREATE_MIP_MAPS);
	// The flag belongs to the whole driver, so its old value is put back before returning. A
	// return added in between would leave later textures without mip levels.
	setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, false);
	if (!name)
		name = "rt";

	ITexture* texture = 0;
	if (queryFeature(EVDF_FRAMEBUFFER_OBJECT))
	{
		// The new texture starts with one reference, held here. The registry takes its own, so
		// after the drop it is the holder, and the caller gets a pointer it must not drop.
		texture = new COpenGLESTexture(size, name, this, false);
		addTexture(texture);
		texture->drop();
	}
	else
	{
		// A plain texture the screen is copied into when the target is left. The registry
		// holds it, as it holds a frame-buffer target.
		texture = addTexture(size, name, format == ECF_UNKNOWN ? ECF_A8R8G8B8 : format);
		if (texture)
			static_cast<COpenGLESTexture*>(texture)->setIsRenderTarget(true);
	}

	setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, mipMaps);
	return texture;
}

// Sends later drawing to texture, or to the screen when it is null, then clears the buffers asked
// for. The order matters: the driver check comes before any state is touched, waiting quads go out
// while the old target is still bound, and the old target is left before the new one is bound.
bool COpenGLESDriver::setRenderTarget(ITexture* texture, bool clearBackBuffer, bool clearZBuffer, SColor color)
{
	if (texture && texture->getDriverType() != EDT_OGLES1)
	{
		os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
		return false;
	}

	// Quads still waiting belong to the old target, also when a 3-D draw came between.
	flushQuadBuffer();
	// GL leaves the result undefined when a texture is sampled while it is being drawn into, so
	// stage 0 is emptied before the switch.
	setTexture(0, 0);
	ResetRenderStates = true;
	if (RenderTargetTexture)
		RenderTargetTexture->unbindRTT();

	if (texture)
	{
		RenderTargetTexture = static_cast<COpenGLESTexture*>(texture);
		RenderTargetTexture->bindRTT();
		CurrentRendertargetSize = texture->getSize();
	}
	else
	{
		GL.glViewport(0, 0, ScreenSize.Width, ScreenSize.Height);
		RenderTargetTexture = 0;
		// A size of zero stands for the screen; getCurrentRenderTargetSize() then answers
		// ScreenSize.
		CurrentRendertargetSize = core::dimension2d<u32>(0, 0);
	}
	// the 2-D projection is made for the target's size: rebuild it at the next 2-D draw
	Transformation3DChanged = true;

	GLbitfield mask = 0;
	if (clearBackBuffer)
	{
		const f32 inv = 1.0f / 255.0f;
		GL.glClearColor(color.getRed() * inv, color.getGreen() * inv, color.getBlue() * inv,
				color.getAlpha() * inv);
		mask |= GL_COLOR_BUFFER_BIT;
	}
	if (clearZBuffer)
	{
		// GL.glClear obeys the depth mask, so with z-writing off the depth buffer would keep its
		// contents. LastMaterial is changed along with it so that the record matches GL.
		GL.glDepthMask(GL_TRUE);
		LastMaterial.ZWriteEnable = true;
		mask |= GL_DEPTH_BUFFER_BIT;
	}
	// With neither buffer asked for, the mask is 0 and nothing is cleared.
	GL.glClear(mask);
	return true;
}

const core::dimension2d<u32>& COpenGLESDriver::getCurrentRenderTargetSize() const
{
	// The result refers to a member, so a reference kept by the caller may show another size after
	// the next setRenderTarget().
	return CurrentRendertargetSize.Width ? CurrentRendertargetSize : ScreenSize;
}

// Viewport, scissor, colour mask ----------------------------------------------------------

void COpenGLESDriver::setViewPort(const core::rect<s32>& area)
{
	// The area counts rows from the top, GL from the bottom. On an 800 by 600 target,
	// (100,50)-(1000,250) is cut to (100,50)-(800,250), which is 700 by 200, and its GL row is 600
	// - 50 - 200 = 350.
	const core::dimension2d<u32>& target = getCurrentRenderTargetSize();
	core::rect<s32> vp = area;
	vp.UpperLeftCorner.X = core::max_(vp.UpperLeftCorner.X, 0);
	vp.UpperLeftCorner.Y = core::max_(vp.UpperLeftCorner.Y, 0);
	vp.LowerRightCorner.X = core::min_(vp.LowerRightCorner.X, (s32)target.Width);
	vp.LowerRightCorner.Y = core::min_(vp.LowerRightCorner.Y, (s32)target.Height);
	// An area wholly outside the target has its corners crossed by now. Pulling the upper left one
	// back gives a size of 0 instead of a negative one: X from 900 to 1000 on a target 800 wide
	// ends as 800 to 800.
	vp.UpperLeftCorner.X = core::min_(vp.UpperLeftCorner.X, vp.LowerRightCorner.X);
	vp.UpperLeftCorner.Y = core::min_(vp.UpperLeftCorner.Y, vp.LowerRightCorner.Y);

	// An empty area is not handed to GL, which then keeps its last viewport.
	if (vp.getWidth() > 0 && vp.getHeight() > 0)
		GL.glViewport(vp.UpperLeftCorner.X, (s32)target.Height - vp.UpperLeftCorner.Y - vp.getHeight(),
				vp.getWidth(), vp.getHeight());
	ViewPort = vp;
}

void COpenGLESDriver::setScissor(const core::rect<s32>& rect)
{
	GL.glEnable(GL_SCISSOR_TEST);
	const core::dimension2d<u32>& target = getCurrentRenderTargetSize();
	const s32 w = (s32)target.Width;
	const s32 h = (s32)target.Height;
	const s32 left = rect.UpperLeftCorner.X;
	const s32 top = rect.UpperLeftCorner.Y;
	const s32 right = rect.LowerRightCorner.X;
	const s32 bottom = rect.LowerRightCorner.Y;
	const s32 width = rect.getWidth();
	const s32 height = rect.getHeight();

	// the rectangle is given on the turned screen; GL counts rows from the bottom
	switch (Orientation3D)
	{
	// A turn by a quarter swaps the axes, so width and height change places. On an 800 by 600
	// target, (10,20)-(110,70) becomes x 20, y 10, 50 wide and 100 high.
	case EOO_QUARTER_TURN:
		GL.glScissor(top, left, height, width);
		break;
	case EOO_HALF_TURN:
		GL.glScissor(w - right, top, width, height);
		break;
	// Here both positions are measured from the far sides: the same rectangle gets x 800 - 70 =
	// 730 and y 600 - 110 = 490.
	case EOO_THREE_QUARTER_TURN:
		GL.glScissor(w - bottom, h - right, height, width);
		break;
	// Without a turn only the rows are flipped: the same rectangle gets x 10 and y 600 - 70 = 530,
	// 100 wide and 50 high.
	default:
		GL.glScissor(left, h - bottom, width, height);
		break;
	}
}

void COpenGLESDriver::resetScissor()
{
	GL.glDisable(GL_SCISSOR_TEST);
}

// Narrows the scissor box to the window area the points cover, seen through the current world,
// view and projection matrices. False means nothing could show, so the draw can be left out: there
// are no points, or no overlap with the box in force. True means draw, with the box narrowed, or
// left alone when a point lies at or behind the eye. restoreScissor() brings the old box back
// afterwards.
bool COpenGLESDriver::scissorAround(const core::vector3df* points, u32 count)
{
	// A box from an earlier call has to go first, or it would cut the new one and be saved as if
	// it were the caller's.
	restoreScissor();
	// The matrices a 3-D draw loads: projection (its x translation turned as GL takes it)
	// times view times world.
	f32 modelView[16];
	getViewWorldMatrix(modelView);
	f32 projection[16];
	for (u32 i = 0; i < 16; ++i)
		projection[i] = Matrices[ETS_PROJECTION].pointer()[i];
	projection[12] = -projection[12];
	const core::dimension2d<u32>& target = getCurrentRenderTargetSize();
	const f32 vx = (f32)ViewPort.UpperLeftCorner.X;
	const f32 vy = (f32)((s32)target.Height - ViewPort.UpperLeftCorner.Y - ViewPort.getHeight());
	const f32 vw = (f32)ViewPort.getWidth();
	const f32 vh = (f32)ViewPort.getHeight();
	f32 lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
	for (u32 i = 0; i < count; ++i)
	{
		const f32 in[4] = {points[i].X, points[i].Y, points[i].Z, 1.0f};
		f32 eye[4], clip[4];
		// The matrices lie column by column, so row r takes every fourth entry starting at r, and
		// entries 12 to 15 hold the translation.
		for (u32 r = 0; r < 4; ++r)
			eye[r] = modelView[r] * in[0] + modelView[4 + r] * in[1] + modelView[8 + r] * in[2] + modelView[12 + r];
		for (u32 r = 0; r < 4; ++r)
			clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
					projection[12 + r] * eye[3];
		// A point at or behind the eye has no place on the window.
		if (!(clip[3] > 1e-6f))
			return true;
		// After the division the viewport spans -1 to 1: with vx 100 and vw 700, -1 lands on 100,
		// 0 on 450 and 1 on 800.
		const f32 x = vx + (clip[0] / clip[3] + 1.0f) * 0.5f * vw;
		const f32 y = vy + (clip[1] / clip[3] + 1.0f) * 0.5f * vh;
		lo[0] = core::min_(lo[0], x);
		hi[0] = core::max_(hi[0], x);
		lo[1] = core::min_(lo[1], y);
		hi[1] = core::max_(hi[1], y);
	}
	if (count == 0)
		return false;
	// Window pixels whose centres may lie inside, a pixel more for rounding.
	const f32 big = 1e6f;
	// Left, bottom, right and top, the last two one past the end. A low edge of 10.3 gives 10 - 1
	// = 9 and a high edge of 20.2 gives 21 + 1 = 22, so the box is 13 pixels wide.
	s32 box[4];
	for (u32 a = 0; a < 2; ++a)
	{
		box[a] = (s32)std::floor(core::max_(lo[a], -big)) - 1;
		box[2 + a] = (s32)std::ceil(core::min_(hi[a], big)) + 1;
	}
	// GL gives a corner and a size while box holds two corners, hence the sums below. The old box
	// is saved even when the test is off, so that both can be put back.
	GLint old[4] = {0, 0, 0, 0};
	GL.glGetIntegerv(GL_SCISSOR_BOX, old);
	const bool on = GL.glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
	if (on)
	{
		box[0] = core::max_(box[0], (s32)old[0]);
		box[1] = core::max_(box[1], (s32)old[1]);
		box[2] = core::min_(box[2], (s32)(old[0] + old[2]));
		box[3] = core::min_(box[3], (s32)(old[1] + old[3]));
	}
	if (box[2] <= box[0] || box[3] <= box[1])
		return false;
	ScissorSaved = true;
	SavedScissorOn = on;
	for (u32 i = 0; i < 4; ++i)
		SavedScissorBox[i] = old[i];
	GL.glEnable(GL_SCISSOR_TEST);
	GL.glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
	return true;
}

// Undoes scissorAround(). With nothing saved it returns at once, so a second call changes nothing.
void COpenGLESDriver::restoreScissor()
{
	if (!ScissorSaved)
		return;
	ScissorSaved = false;
	GL.glScissor(SavedScissorBox[0], SavedScissorBox[1], SavedScissorBox[2], SavedScissorBox[3]);
	if (!SavedScissorOn)
		GL.glDisable(GL_SCISSOR_TEST);
}

void COpenGLESDriver::setColorMask(bool r, bool g, bool b, bool a)
{
	GL.glColorMask(r ? GL_TRUE : GL_FALSE, g ? GL_TRUE : GL_FALSE, b ? GL_TRUE : GL_FALSE, a ? GL_TRUE : GL_FALSE);
}

// Lights and fog ----------------------------------------------------------------------------

void COpenGLESDriver::deleteAllDynamicLights()
{
	// With no light set LastSetLight is -1 and the loop does not run. Setting it back to -1 makes
	// the next light start at GL_LIGHT0 again.
	for (s32 i = 0; i <= LastSetLight; ++i)
		GL.glDisable(GL_LIGHT0 + i);
	LastSetLight = -1;
	CNullDriver::deleteAllDynamicLights();
}

s32 COpenGLESDriver::addDynamicLight(const SLight& light)
{
	// every GL light is in use
	if (LastSetLight + 1 >= (s32)ExtensionHandler.MaxLights)
		return -1;

	// positions and directions are given in world space
	setTransform(ETS_WORLD, core::IdentityMatrix);
	// Counted only after the check above, so a refused light changes neither this number nor the
	// base's list. With MaxLights 8, the ninth light is refused.
	++LastSetLight;
	const s32 index = CNullDriver::addDynamicLight(light);
	const GLenum id = GL_LIGHT0 + LastSetLight;

	// GL puts a light's position and spot direction through the model-view matrix at the moment
	// they are set, which is why the world matrix had to become identity first.
	GLfloat data[4];
	switch (light.Type)
	{
	case ELT_SPOT:
		data[0] = light.Direction.X;
		data[1] = light.Direction.Y;
		data[2] = light.Direction.Z;
		data[3] = 0.0f;
		GL.glLightfv(id, GL_SPOT_DIRECTION, data);
		data[0] = light.Position.X;
		data[1] = light.Position.Y;
		data[2] = light.Position.Z;
		// A fourth value of 1 marks a place in space. With 0, as for a directional light, GL takes
		// a direction and applies no attenuation by distance.
		data[3] = 1.0f;
		GL.glLightfv(id, GL_POSITION, data);
		GL.glLightf(id, GL_SPOT_EXPONENT, light.Falloff);
		GL.glLightf(id, GL_SPOT_CUTOFF, light.OuterCone);
		break;
	case ELT_DIRECTIONAL:
		data[0] = light.Direction.X;
		data[1] = light.Direction.Y;
		data[2] = light.Direction.Z;
		data[3] = 0.0f;
		GL.glLightfv(id, GL_POSITION, data);
		// A GL light keeps the cone of a spot that used it before, so both spot values are reset.
		// A cutoff of 180 means no cone.
		GL.glLightf(id, GL_SPOT_EXPONENT, 0.0f);
		GL.glLightf(id, GL_SPOT_CUTOFF, 180.0f);
		break;
	default:
		data[0] = light.Position.X;
		data[1] = light.Position.Y;
		data[2] = light.Position.Z;
		data[3] = 1.0f;
		GL.glLightfv(id, GL_POSITION, data);
		GL.glLightf(id, GL_SPOT_EXPONENT, 0.0f);
		GL.glLightf(id, GL_SPOT_CUTOFF, 180.0f);
		break;
	}

	toFloats(light.DiffuseColor, data);
	GL.glLightfv(id, GL_DIFFUSE, data);
	toFloats(light.SpecularColor, data);
	GL.glLightfv(id, GL_SPECULAR, data);
	toFloats(light.AmbientColor, data);
	GL.glLightfv(id, GL_AMBIENT, data);
	GL.glLightf(id, GL_CONSTANT_ATTENUATION, light.Attenuation.X);
	GL.glLightf(id, GL_LINEAR_ATTENUATION, light.Attenuation.Y);
	GL.glLightf(id, GL_QUADRATIC_ATTENUATION, light.Attenuation.Z);
	GL.glEnable(id);
	return index;
}

void COpenGLESDriver::setAmbientLight(const SColorf& color)
{
	// GL only: the base's ambient light, which getAmbientLight answers, is left alone
	GLfloat data[4];
	toFloats(color, data);
	GL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, data);
}

void COpenGLESDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog,
		bool rangeFog)
{
	CNullDriver::setFog(color, linearFog, start, end, density, pixelFog, rangeFog);

	// Linear fog is worked out from start and end, exponential fog from the density, so just the
	// values that count are sent. GL_FOG itself is not switched here.
	GL.glFogf(GL_FOG_MODE, (GLfloat)(linearFog ? GL_LINEAR : GL_EXP));
	if (linearFog)
	{
		GL.glFogf(GL_FOG_START, start);
		GL.glFogf(GL_FOG_END, end);
	}
	else
		GL.glFogf(GL_FOG_DENSITY, density);
	GL.glHint(GL_FOG_HINT, pixelFog ? GL_NICEST : GL_FASTEST);
	GLfloat data[4];
	toFloats(color, data);
	GL.glFogfv(GL_FOG_COLOR, data);
}

// User clip planes -------------------------------------------------------------------------

bool COpenGLESDriver::setClipPlane(u32 index, const core::plane3df& plane, bool enable)
{
	if (index >= UserClipPlanes.size())
		return false;
	// Stored before the call below, which reads it from here, and also when enable is false, so
	// that the plane can be switched on later by its index.
	UserClipPlanes[index] = plane;
	enableClipPlane(index, enable);
	return true;
}

// GL converts a plane to eye space when it is set and holds it there. After the view matrix
// changes, the plane must be enabled again to keep its place in the world. The equation is
// therefore sent even when the plane is already on; just the GL.glEnable is skipped then.
void COpenGLESDriver::enableClipPlane(u32 index, bool enable)
{
	if (index >= UserClipPlanes.size())
		return;
	const GLenum id = GL_CLIP_PLANE0 + index;
	if (enable)
	{
		// GL takes the plane through the model-view of the moment: with the view matrix
		// alone the plane is in world space, as for every other engine driver.
		const core::plane3df& p = UserClipPlanes[index];
		const GLfloat equation[4] = { p.Normal.X, p.Normal.Y, p.Normal.Z, p.D };
		GL.glMatrixMode(GL_MODELVIEW);
		GL.glPushMatrix();
		GL.glLoadMatrixf(Matrices[ETS_VIEW].pointer());
		GL.glClipPlanef(id, equation);
		GL.glPopMatrix();
		if (!UserClipPlaneEnabled[index])
			GL.glEnable(id);
	}
	else
		GL.glDisable(id);
	UserClipPlaneEnabled[index] = enable;
}

// Stencil shadows ----------------------------------------------------------------------------

void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
	// count is a number of vertices, three to a triangle. The passes below leave a nonzero stencil
	// count where a surface lies inside a volume, and drawStencilShadow() later tests for that.
	if (!ExtensionHandler.StencilBuffer || !triangles || count <= 0)
		return;

	if (CurrentRenderMode == ERM_3D)
	{
		if ((u32)Material.MaterialType < MaterialRenderers.size())
			MaterialRenderers[Material.MaterialType].Renderer->OnUnsetMaterial();
		ResetRenderStates = true;
	}

	SStencilState saved;
	saved.save();

	GL.glDisable(GL_LIGHTING);
	GL.glDisable(GL_FOG);
	GL.glDepthFunc(GL_LEQUAL);
	GL.glDepthMask(GL_FALSE);
	GL.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
	GL.glEnable(GL_STENCIL_TEST);
	GL.glEnable(GL_POLYGON_OFFSET_FILL);
	// One unit of offset moves the faces slightly away from the eye, so a face lying on a drawn
	// surface fails the depth test.
	GL.glPolygonOffset(0.0f, 1.0f);

	GL.glVertexPointer(3, GL_FLOAT, sizeof(core::vector3df), triangles);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	GL.glStencilMask(~0u);
	GL.glStencilFunc(GL_ALWAYS, 0, ~0u);
	GL.glEnable(GL_CULL_FACE);

	if (zfail)
	{
		// Counts faces hidden behind the scene: back faces add 1, front faces take 1 away. For a
		// surface inside the volume just the back face is hidden, which leaves 1; for a surface in
		// front of it both are hidden, giving 1 - 1 = 0. GL_DECR stops at 0, so the adding pass
		// must come first.
		GL.glStencilOp(GL_KEEP, GL_INCR, GL_KEEP);
		GL.glCullFace(GL_FRONT);
		GL.glDrawArrays(GL_TRIANGLES, 0, count);
		GL.glStencilOp(GL_KEEP, GL_DECR, GL_KEEP);
		GL.glCullFace(GL_BACK);
		GL.glDrawArrays(GL_TRIANGLES, 0, count);
	}
	else
	{
		// Counts visible faces instead: front faces add, back faces take away. A surface behind
		// the whole volume gets 1 - 1 = 0, one inside keeps 1. This needs the eye outside the
		// volume, since a front face behind the eye is not drawn and so not counted.
		GL.glCullFace(GL_BACK);
		GL.glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
		GL.glDrawArrays(GL_TRIANGLES, 0, count);
		GL.glCullFace(GL_FRONT);
		GL.glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
		GL.glDrawArrays(GL_TRIANGLES, 0, count);
	}
	++DrawCalls;

	GL.glDisableClientState(GL_VERTEX_ARRAY);
	saved.restore();
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
		SColor leftDownEdge, SColor rightDownEdge)
{
	if (!ExtensionHandler.StencilBuffer)
		return;

	disableTextures(0);
	SStencilState saved;
	saved.save();

	GL.glDisable(GL_LIGHTING);
	GL.glDisable(GL_FOG);
	GL.glDepthMask(GL_FALSE);
	GL.glShadeModel(GL_FLAT);
	GL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	GL.glEnable(GL_BLEND);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_STENCIL_TEST);
	// Lets the cover through where the count is not 0. GL_KEEP leaves the counts themselves alone.
	GL.glStencilFunc(GL_NOTEQUAL, 0, ~0u);
	GL.glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
	// The cover faces away under the driver's clockwise front face, and lies deep: only
	// the stencil decides where it shows.
	GL.glDisable(GL_CULL_FACE);
	GL.glDisable(GL_DEPTH_TEST);

	// A rectangle a little larger than the whole target: both matrices identity, so that
	// neither the camera nor the 2-D projection moves it.
	GL.glMatrixMode(GL_PROJECTION);
	GL.glPushMatrix();
	GL.glLoadIdentity();
	GL.glMatrixMode(GL_MODELVIEW);
	GL.glPushMatrix();
	GL.glLoadIdentity();

	// The visible range is -1 to 1, so 1.1 reaches past each edge. The corners are in triangle
	// strip order: left up, left down, right up, right down.
	const GLfloat vertices[12] =
	{
		-1.1f, 1.1f, 0.9f,
		-1.1f, -1.1f, 0.9f,
		1.1f, 1.1f, 0.9f,
		1.1f, -1.1f, 0.9f
	};
	// This follows the order of the vertices, not that of the parameters.
	const SColor corners[4] = { leftUpEdge, leftDownEdge, rightUpEdge, rightDownEdge };
	GLubyte colors[16];
	for (u32 i = 0; i < 4; ++i)
	{
		colors[i * 4 + 0] = (GLubyte)corners[i].getRed();
		colors[i * 4 + 1] = (GLubyte)corners[i].getGreen();
		colors[i * 4 + 2] = (GLubyte)corners[i].getBlue();
		colors[i * 4 + 3] = (GLubyte)corners[i].getAlpha();
	}

	++DrawCalls;
	GL.glVertexPointer(3, GL_FLOAT, 0, vertices);
	GL.glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	GL.glEnableClientState(GL_COLOR_ARRAY);
	GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	GL.glDisableClientState(GL_COLOR_ARRAY);
	GL.glDisableClientState(GL_VERTEX_ARRAY);

	// The cover still needs the counts, so they are cleared only after it is drawn. If they are
	// kept, later volumes count on from them.
	if (clearStencilBuffer)
		GL.glClear(GL_STENCIL_BUFFER_BIT);

	// Each stack has to be popped under its own matrix mode; the mode is left at GL_MODELVIEW.
	GL.glPopMatrix();
	GL.glMatrixMode(GL_PROJECTION);
	GL.glPopMatrix();
	GL.glMatrixMode(GL_MODELVIEW);
	saved.restore();
}

// Screenshot ----------------------------------------------------------------------------------

IImage* COpenGLESDriver::createScreenShot()
{
	// The caller owns the returned image and must drop it. Null comes back when it cannot be
	// created or locked.
	IImage* image = createImage(ECF_R8G8B8, ScreenSize);
	if (!image)
		return 0;
	u8* pixels = static_cast<u8*>(image->lock());
	if (!pixels)
	{
		image->drop();
		return 0;
	}

	const u32 width = ScreenSize.Width;
	const u32 height = ScreenSize.Height;
	GL.glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);

	// GL gives the bottom row first
	const u32 pitch = image->getPitch();
	u8* row = new u8[pitch];
	// Swaps rows from both ends until they meet: of 5 rows, 0 and 4, then 1 and 3, while 2 stays.
	// Height 0 is treated apart because height - 1 would wrap round in the unsigned type.
	for (u32 top = 0, bottom = height ? height - 1 : 0; top < bottom; ++top, --bottom)
	{
		memcpy(row, pixels + top * pitch, pitch);
		memcpy(pixels + top * pitch, pixels + bottom * pitch, pitch);
		memcpy(pixels + bottom * pitch, row, pitch);
	}
	delete[] row;

	image->unlock();
	return image;
}

} // end namespace video
} // end namespace irr
