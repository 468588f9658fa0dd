/*
 * Registers four fixed-function materials with the OpenGL ES 1 driver and sets up their texture
 * environment and blending. OnSetMaterial loads the state for drawing and OnUnsetMaterial switches
 * blending off again. Types 26 and 28 also apply a fade made from the material's AlphaFactor and a
 * global alpha: 26 puts it in the environment's constant colour, 28 in the converted vertex
 * colours. InitVideoDriver has to run before materials of these types are drawn.
 */
#include "3D/NMCOpenGLMaterialRenderer.h"

#include "COpenGLESFunctions.h"

using namespace irr;
using namespace irr::video;

namespace
{

// Points at a float owned by the caller, which must outlive its use here or be replaced by null.
// It is read again for each fade, so a changed value needs no new call.
const float* s_pGlobalAlpha = nullptr;

//! The constant colour of texture unit 0's environment (not covered by the driver's cache).
void SetEnvColor(f32 r, f32 g, f32 b, f32 a)
{
	const GLfloat c[4] = { r, g, b, a };
	GL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
}

//! The fade of types 26 and 28, and whether one applies: the material's own factor
//! first, the game's global alpha otherwise.
bool Fading(const SMaterial& material, f32& fade)
{
	const f32 global = GetGlobalAlpha();
	// Both factors count: 0.3 with a global alpha of 0.5 gives 0.15. The value is filled in even
	// when no fade applies.
	fade = material.AlphaFactor * global;
	return material.AlphaFactor < 1.0f || global < 1.0f;
}

} // namespace

void SetGlobalAlphaSource(const float* globalAlpha)
{
	s_pGlobalAlpha = globalAlpha;
}

float GetGlobalAlpha()
{
	return s_pGlobalAlpha ? *s_pGlobalAlpha : 1.0f;
}

void InitVideoDriver(IVideoDriver* driver)
{
	if (!driver || driver->getDriverType() != EDT_OGLES1)
		return;
	COpenGLESDriver* gles = static_cast<COpenGLESDriver*>(driver);
	struct Entry
	{
		IMaterialRenderer* renderer;
		const char* name;
	};
	// The order matters: the driver numbers renderers as they are added, so these four take 26 to
	// 29 in turn. Another registration before them, or a second call, would give other numbers.
	const Entry entries[4] = {
		{ new NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(gles), "NM vertex alpha trans" },
		{ new NMCOpenGLMaterialRenderer_RGB_DIFFUSE_ALPHA_TEXTURE(gles), "NM RGB Diffuse Alpha Texture" },
		{ new NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA_2LAYER(gles), "vertex alpha trans 2 layers" },
		{ new NMCOpenGLMaterialRenderer_COLOR_RGB_ADD(gles), "NM RGB Color Add" },
	};
	for (const Entry& e : entries)
	{
		driver->addMaterialRenderer(e.renderer, e.name);
		// The driver holds its own reference by now; dropping the one from new leaves the renderer
		// to it.
		e.renderer->drop();
	}
}

namespace irr
{
namespace video
{

// 26 ---------------------------------------------------------------------------------

NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::~NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA()
{
	if (WhiteTexel)
		WhiteTexel->drop();
}

void NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	startMaterial(material, lastMaterial, resetAllRenderstates, false);
	f32 fade;
	if (!material.getTexture(0) && Fading(material, fade))
	{
		// OpenGL ES leaves out the environment of a unit without a texture, and the fade lives
		// there. A white texel switches it on and keeps the colours, since 1 times c is c. It is
		// made once, at the first need.
		if (!WhiteTexel)
		{
			IImage* white = Driver->createImage(ECF_A8R8G8B8, core::dimension2d<u32>(1, 1));
			white->fill(SColor(255, 255, 255, 255));
			WhiteTexel = Driver->addTexture("#nm white texel", white);
			white->drop();
			// Held by this renderer alone, out of the driver's list: it belongs to no screen.
			if (WhiteTexel)
			{
				// Grabbed before removeTexture, which gives up the driver's reference and would
				// otherwise destroy the texture; the destructor drops this one.
				WhiteTexel->grab();
				Driver->removeTexture(WhiteTexel);
			}
		}
		Driver->setTexture(0, WhiteTexel);
	}
	// The whole record decides, so two materials that differ only in their fade each get
	// their own constant.
	if (!(material != lastMaterial) && !resetAllRenderstates)
		return;
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
	const bool fading = Fading(material, fade);
	if (fading)
	{
		// While fading, the constant takes the place of the vertex alpha: a texel alpha of 1 at
		// fade 0.3 ends as 0.3. Without a fade, vertex alpha 128 leaves about half.
		SetEnvColor(1.0f, 1.0f, 1.0f, fade);
		Driver->setTexEnvi(GL_SRC1_ALPHA, GL_CONSTANT);
	}
	else
		Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PRIMARY_COLOR);
	// Without a fade the alpha is the texture's times the vertices': opaque pictures need no blending.
	Driver->setBlendOnlyByAlpha(!fading);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
}

void NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::OnUnsetMaterial()
{
	// The environment calls below act on the selected unit. They end the use of the constant, so
	// the next material does not inherit this one's fade.
	Driver->selectTextureUnit(0);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_PRIMARY_COLOR);
	Driver->setBlendOnlyByAlpha(false);
	GL.glDisable(GL_BLEND);
}

// 27 ---------------------------------------------------------------------------------

void NMCOpenGLMaterialRenderer_RGB_DIFFUSE_ALPHA_TEXTURE::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	// Colour comes from the vertices alone and the texture contributes only its alpha, so one
	// picture can be drawn in different colours.
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_REPLACE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC1_ALPHA, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
	GL.glEnable(GL_ALPHA_TEST);
	// Fragments whose alpha is not above MaterialTypeParam are dropped before blending; with 0
	// only the fully transparent ones go.
	GL.glAlphaFunc(GL_GREATER, material.MaterialTypeParam);
}

void NMCOpenGLMaterialRenderer_RGB_DIFFUSE_ALPHA_TEXTURE::OnUnsetMaterial()
{
	GL.glDisable(GL_BLEND);
}

// 28 ---------------------------------------------------------------------------------

void NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA_2LAYER::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	// The driver has already converted this draw call's vertex colours: mask their alphas.
	f32 fade;
	// This comes before the early return because each draw call brings its own vertex colours,
	// even with an unchanged material.
	if (Fading(material, fade))
	{
		// Fade 0.3 gives 76.5, cut to 76. The value is used as a bit mask, not a factor: alpha 255
		// becomes 76 and 0 stays 0.
		const u8 b = (u8)(u32)(fade * 255.0f);
		core::array<u8>& colors = Driver->getColorBuffer();
		const u32 used = colors.size();
		u8* data = colors.pointer();
		// Colours lie as four bytes with alpha last, hence the start at 3.
		for (u32 i = 3; i < used; i += 4)
			data[i] &= b;
	}
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	if (!Driver->queryFeature(EVDF_MULTITEXTURE))
		return;
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC1_ALPHA, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
}

void NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA_2LAYER::OnUnsetMaterial()
{
	GL.glDisable(GL_BLEND);
}

// 29 ---------------------------------------------------------------------------------

void NMCOpenGLMaterialRenderer_COLOR_RGB_ADD::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	// The level is added to the texture's red, green and blue, and the sum is limited to 1: level
	// 0.2 lifts 0.5 to 0.7 and 0.9 to 1.
	SetEnvColor(material.AddLevel, material.AddLevel, material.AddLevel, 0.0f);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_ADD);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_CONSTANT);
	GL.glEnable(GL_BLEND);
}

void NMCOpenGLMaterialRenderer_COLOR_RGB_ADD::OnUnsetMaterial()
{
	Driver->selectTextureUnit(0);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_REPLACE);
	GL.glDisable(GL_BLEND);
}

} // end namespace video
} // end namespace irr
