// The built-in material renderers of the OpenGL ES driver and their registration.
#include "COpenGLESMaterialRenderer.h"
#include "os.h"

namespace irr
{
namespace video
{

// Textures and basic states are applied before the result is worked out, so a renderer that
// returns early on false has still picked up the material's new textures and changed states. Unit
// 0 is active on return, whatever unit the previous renderer left selected.
bool COpenGLESMaterialRenderer::startMaterial(const SMaterial& material, const SMaterial& lastMaterial,
		bool resetAllRenderstates, bool twoLayers)
{
	Driver->disableTextures(twoLayers ? 2 : 1);
	if (twoLayers)
		Driver->setTexture(1, material.getTexture(1));
	Driver->setTexture(0, material.getTexture(0));
	Driver->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);
	// The basic states leave unit 0 active; say so, since every "active unit" step below
	// means unit 0.
	Driver->selectTextureUnit(0);
	// Only the type is compared here. A change of MaterialTypeParam alone gives false, so
	// renderers whose state depends on that parameter have to look at it themselves.
	return resetAllRenderstates || material.MaterialType != lastMaterial.MaterialType;
}

GLenum getGLESBlendFactor(u32 factor)
{
	switch (factor)
	{
	case EBF_ZERO: return GL_ZERO;
	case EBF_ONE: return GL_ONE;
	case EBF_DST_COLOR: return GL_DST_COLOR;
	case EBF_ONE_MINUS_DST_COLOR: return GL_ONE_MINUS_DST_COLOR;
	case EBF_SRC_COLOR: return GL_SRC_COLOR;
	case EBF_ONE_MINUS_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
	case EBF_SRC_ALPHA: return GL_SRC_ALPHA;
	case EBF_ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
	case EBF_DST_ALPHA: return GL_DST_ALPHA;
	case EBF_ONE_MINUS_DST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
	case EBF_SRC_ALPHA_SATURATE: return GL_SRC_ALPHA_SATURATE;
	// ONETEXTURE_BLEND passes in 8-bit fields of a packed parameter, so values from 11 to 255 can
	// arrive; they end up as GL_ZERO instead of an enum GL would refuse.
	default: return GL_ZERO;
	}
}

namespace
{
// Unit 1's state shared by the two reflection renderers: layer 1 added to what unit 0
// produced, with sphere-map coordinates generated for unit 1.
void setReflectionLayer(COpenGLESDriver* driver)
{
	// Texture environment calls act on the active unit, so unit 1 has to be selected first. It
	// stays selected on return; the next startMaterial goes back to unit 0.
	driver->selectTextureUnit(1);
	driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	driver->setTexEnvi(GL_COMBINE_RGB, GL_ADD);
	driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
	driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	driver->setSphereMapMode(1, COpenGLESDriver::ESMM_SIMPLE);
}

// Undoes setReflectionLayer and leaves unit 0 active. The combine sources keep their values, which
// have no effect while the mode is GL_MODULATE.
void unsetReflectionLayer(COpenGLESDriver* driver)
{
	driver->selectTextureUnit(1);
	driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	driver->setSphereMapMode(1, COpenGLESDriver::ESMM_NONE);
	driver->selectTextureUnit(0);
}

// Unit 1 of the two-layer renderers back to plain modulation.
void unsetTwoLayers(COpenGLESDriver* driver)
{
	driver->selectTextureUnit(1);
	driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	// GL reads the third operand only for GL_INTERPOLATE, and both interpolating renderers set it
	// again when they are applied.
	driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_COLOR);
	driver->selectTextureUnit(0);
}

// The texture's colour times the incoming colour, the texture's alpha alone.
void setTextureAlphaEnvironment(COpenGLESDriver* driver)
{
	// Works on the active unit, which callers leave at 0 after startMaterial; there GL_PREVIOUS is
	// the vertex or lit colour. A texel of colour 0.5 and alpha 0.8 under a vertex colour of 0.5
	// and alpha 0.2 gives colour 0.25 and alpha 0.8.
	driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
	driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
	driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
}
} // end anonymous namespace

// SOLID ------------------------------------------------------------------------------

void COpenGLESMaterialRenderer_SOLID::OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
		bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	GL.glEnable(GL_ALPHA_TEST);
	// The comparison is strict: fragments of alpha 0 are dropped and leave no depth, while an
	// alpha of 1/255 still passes.
	GL.glAlphaFunc(GL_GREATER, 0.0f);
}

void COpenGLESMaterialRenderer_SOLID::OnUnsetMaterial()
{
	GL.glDisable(GL_ALPHA_TEST);
}

// SOLID_2_LAYER ----------------------------------------------------------------------

void COpenGLESMaterialRenderer_SOLID_2_LAYER::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	Driver->selectTextureUnit(1);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	// Alpha bypasses both textures: the vertex alpha that steers the mix is also the alpha that
	// leaves the unit.
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
	// layer 0 where the vertex alpha is 1, layer 1 where it is 0
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_INTERPOLATE);
	// GL_INTERPOLATE gives source 0 times source 2 plus source 1 times (1 - source 2), and
	// GL_PREVIOUS is unit 0's result. With a vertex alpha of 0.25, layer 0 at 1.0 and layer 1 at
	// 0.2, the result is 0.25 * 1.0 + 0.75 * 0.2 = 0.4.
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC2_RGB, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

void COpenGLESMaterialRenderer_SOLID_2_LAYER::OnUnsetMaterial()
{
	unsetTwoLayers(Driver);
}

// SOLID_2_LAYER_DECAL ----------------------------------------------------------------

void COpenGLESMaterialRenderer_SOLID_2_LAYER_DECAL::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	Driver->selectTextureUnit(1);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
	// layer 1 over layer 0 by layer 1's own alpha
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_INTERPOLATE);
	// Sources 0 and 1 are swapped compared with SOLID_2_LAYER, because the weight now belongs to
	// layer 1. A layer 1 alpha of 0.75 takes three quarters of layer 1 and one quarter of layer 0.
	Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
	Driver->setTexEnvi(GL_SRC2_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

void COpenGLESMaterialRenderer_SOLID_2_LAYER_DECAL::OnUnsetMaterial()
{
	unsetTwoLayers(Driver);
}

// LIGHTMAP ---------------------------------------------------------------------------

void COpenGLESMaterialRenderer_LIGHTMAP::OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
		bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	const E_MATERIAL_TYPE type = material.MaterialType;
	// The range test relies on the lit light map types being consecutive in the enum.
	const bool lit = type >= EMT_LIGHTMAP_LIGHTING && type <= EMT_LIGHTMAP_LIGHTING_M4;
	// Unit 0 is still active here. GL_REPLACE drops the vertex colour, so unlit types show only
	// texture and light map; GL_MODULATE lets the lit colour in.
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, lit ? GL_MODULATE : GL_REPLACE);

	Driver->selectTextureUnit(1);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	// GL_ADD_SIGNED is the sum minus 0.5, so a light map value of 0.5 leaves layer 0 unchanged,
	// lower values darken it and higher ones brighten it.
	Driver->setTexEnvi(GL_COMBINE_RGB, type == EMT_LIGHTMAP_ADD ? GL_ADD_SIGNED : GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	// Both alpha arguments come from unit 0, so the light map's own alpha has no influence.
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PREVIOUS);
	Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PREVIOUS);
	f32 scale = 1.0f;
	// GL multiplies the combined colour by the scale and then clamps it to 1. With M2, layer 0 at
	// 0.8 and a light map of 0.5 give 0.8 * 0.5 * 2 = 0.8, so 0.5 is neutral; with M4 the neutral
	// value is 0.25.
	if (type == EMT_LIGHTMAP_M2 || type == EMT_LIGHTMAP_LIGHTING_M2)
		scale = 2.0f;
	else if (type == EMT_LIGHTMAP_M4 || type == EMT_LIGHTMAP_LIGHTING_M4)
		scale = 4.0f;
	Driver->setTexEnvf(GL_RGB_SCALE, scale);
}

void COpenGLESMaterialRenderer_LIGHTMAP::OnUnsetMaterial()
{
	Driver->selectTextureUnit(1);
	// The scale counts whenever a unit is in GL_COMBINE mode. Other two-layer renderers use that
	// mode on unit 1 without setting a scale, so one left at 2 or 4 would brighten them.
	Driver->setTexEnvf(GL_RGB_SCALE, 1.0f);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	Driver->selectTextureUnit(0);
	// Unit 0 may be left at GL_REPLACE by an unlit type, and renderers such as DETAIL_MAP do not
	// set its mode themselves.
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// DETAIL_MAP -------------------------------------------------------------------------

void COpenGLESMaterialRenderer_DETAIL_MAP::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	Driver->selectTextureUnit(1);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	// The result is layer 0 plus layer 1 minus 0.5, clamped to 0 to 1: 0.6 and 0.7 give 0.8, and a
	// detail texel of 0.5 changes nothing.
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_ADD_SIGNED);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	Driver->selectTextureUnit(0);
}

// SPHERE_MAP -------------------------------------------------------------------------

void COpenGLESMaterialRenderer_SPHERE_MAP::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	Driver->setSphereMapMode(0, COpenGLESDriver::ESMM_SIMPLE);
}

void COpenGLESMaterialRenderer_SPHERE_MAP::OnUnsetMaterial()
{
	// The mode belongs to the driver, not to the material, so it has to be switched off or unit 0
	// would go on using sphere-map coordinates for the next material.
	Driver->setSphereMapMode(0, COpenGLESDriver::ESMM_NONE);
}

// REFLECTION_2_LAYER -----------------------------------------------------------------

void COpenGLESMaterialRenderer_REFLECTION_2_LAYER::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	setReflectionLayer(Driver);
}

void COpenGLESMaterialRenderer_REFLECTION_2_LAYER::OnUnsetMaterial()
{
	unsetReflectionLayer(Driver);
}

// TRANSPARENT_ADD_COLOR --------------------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_ADD_COLOR::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	// The source is weighted by its alpha and the background kept whole: colour 0.8 at alpha 0.5
	// over 0.3 gives 0.4 + 0.3 = 0.7. Sums above 1 are clamped, and alpha 0 adds nothing.
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	GL.glEnable(GL_BLEND);
}

void COpenGLESMaterialRenderer_TRANSPARENT_ADD_COLOR::OnUnsetMaterial()
{
	GL.glDisable(GL_BLEND);
}

// TRANSPARENT_ALPHA_CHANNEL ----------------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	// the alpha reference lives in the material parameter: a new one re-applies the state
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false) &&
			material.MaterialTypeParam == lastMaterial.MaterialTypeParam)
		return;
	// Reached on a type change, a full reset or a new parameter. startMaterial comes first in the
	// condition above because it must run each time to bind the textures.
	setTextureAlphaEnvironment(Driver);
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
	GL.glEnable(GL_ALPHA_TEST);
	// With a parameter of 0.1, texels of alpha up to and including 0.1 are discarded before
	// blending and write no depth; the others are blended by their own alpha.
	GL.glAlphaFunc(GL_GREATER, material.MaterialTypeParam);
}

void COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::OnUnsetMaterial()
{
	GL.glDisable(GL_ALPHA_TEST);
	GL.glDisable(GL_BLEND);
}

// TRANSPARENT_ALPHA_CHANNEL_REF ------------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	setTextureAlphaEnvironment(Driver);
	GL.glEnable(GL_ALPHA_TEST);
	// In 8-bit alpha the cut falls between 127 (0.498, dropped) and 128 (0.502, kept). Blending is
	// not enabled, so what passes overwrites the background. The reference is fixed, so the type
	// check alone decides when to apply it.
	GL.glAlphaFunc(GL_GREATER, 0.5f);
}

void COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::OnUnsetMaterial()
{
	GL.glDisable(GL_ALPHA_TEST);
}

// TRANSPARENT_VERTEX_ALPHA -----------------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
	// The texture's alpha is ignored here; it is the vertex alpha alone that reaches the blend
	// stage.
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_PRIMARY_COLOR);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
	// The source colour is not multiplied by its alpha; alpha only fades the background. Colour
	// 0.5 at alpha 0.25 over 0.4 gives 0.5 + 0.75 * 0.4 = 0.8, and at alpha 0 the colour is simply
	// added.
	GL.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
}

void COpenGLESMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::OnUnsetMaterial()
{
	Driver->selectTextureUnit(0);
	// Unit 0 stays in GL_COMBINE mode, but with texture times incoming value for both colour and
	// alpha. Renderers that do not set unit 0's mode, such as SPHERE_MAP, therefore still get a
	// modulated texture.
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PREVIOUS);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
	GL.glDisable(GL_BLEND);
}

// TRANSPARENT_REFLECTION_2_LAYER -----------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, true))
		return;
	setReflectionLayer(Driver);
	// The brighter the source, the less background remains, channel by channel: 0.5 over 0.6 gives
	// 0.5 + 0.5 * 0.6 = 0.8. Black leaves the background as it was, and the sum cannot exceed 1.
	GL.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
	GL.glEnable(GL_BLEND);
}

void COpenGLESMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::OnUnsetMaterial()
{
	unsetReflectionLayer(Driver);
	GL.glDisable(GL_BLEND);
}

// UNSUPPORTED ------------------------------------------------------------------------

void COpenGLESMaterialRenderer_UNSUPPORTED::OnSetMaterial(const SMaterial&, const SMaterial&, bool,
		IMaterialRendererServices*)
{
	os::Printer::log("Unsupported material renderer", ELL_WARNING);
}

// ONETEXTURE_BLEND -------------------------------------------------------------------

void COpenGLESMaterialRenderer_ONETEXTURE_BLEND::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	// Applied on every switch: the packed parameter may change with the type unchanged.
	startMaterial(material, lastMaterial, resetAllRenderstates, false);

	// Bits 16 to 23 the colour scale, 8 to 15 the source factor, 0 to 7 the destination
	// factor. A parameter no unsigned integer holds (negative, too large, NaN) unpacks as 0.
	const f32 param = material.MaterialTypeParam;
	// The range is tested before the cast because converting a float that does not fit an unsigned
	// integer is undefined in C++. NaN fails both comparisons.
	const u32 packed = (param >= 0.0f && param < 4294967296.0f) ? (u32)param : 0u;
	// For example, 132615 is 0x020607: colour scale 2, source factor 6, destination factor 7. The
	// three fields take 24 bits, which a float holds exactly; higher bits are ignored.
	const u32 modulate = (packed >> 16) & 0xFF;
	const u32 srcFactor = (packed >> 8) & 0xFF;
	const u32 dstFactor = packed & 0xFF;

	// GL_RGB_SCALE has an effect only in GL_COMBINE mode, so the mode is needed even for a plain
	// product.
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
	Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
	// GL takes only 1, 2 and 4; any other value would be refused, leaving the unit's cache
	// out of step with GL.
	Driver->setTexEnvf(GL_RGB_SCALE, (modulate == 2 || modulate == 4) ? (f32)modulate : 1.0f);

	GL.glBlendFunc(getGLESBlendFactor(srcFactor), getGLESBlendFactor(dstFactor));
	GL.glEnable(GL_ALPHA_TEST);
	GL.glAlphaFunc(GL_GREATER, 0.0f);
	GL.glEnable(GL_BLEND);

	// True when either factor reads an alpha value. The test relies on the alpha factors being
	// consecutive in the enum, up to EBF_SRC_ALPHA_SATURATE.
	const bool alphaFactor = (srcFactor >= EBF_SRC_ALPHA && srcFactor <= EBF_SRC_ALPHA_SATURATE) ||
		(dstFactor >= EBF_SRC_ALPHA && dstFactor <= EBF_SRC_ALPHA_SATURATE);
	if (!alphaFactor)
		Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
	else
	{
		// Blending then follows the texture's alpha alone: a texel of 0.8 under a vertex alpha of
		// 0.5 blends with 0.8, not 0.4. For the colour, GL_PRIMARY_COLOR and GL_PREVIOUS mean the
		// same on unit 0.
		Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
		Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
		Driver->setTexEnvi(GL_SRC1_RGB, GL_PRIMARY_COLOR);
	}
}

void COpenGLESMaterialRenderer_ONETEXTURE_BLEND::OnUnsetMaterial()
{
	Driver->selectTextureUnit(0);
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	// A scale left behind would brighten later renderers that put unit 0 in GL_COMBINE mode
	// without setting one, such as TRANSPARENT_ALPHA_CHANNEL.
	Driver->setTexEnvf(GL_RGB_SCALE, 1.0f);
	Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
	GL.glDisable(GL_BLEND);
	GL.glDisable(GL_ALPHA_TEST);
}

// TRANSPARENT_TEXTURE_VERTEX_ALPHA ---------------------------------------------------

void COpenGLESMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::OnSetMaterial(const SMaterial& material,
		const SMaterial& lastMaterial, bool resetAllRenderstates, IMaterialRendererServices*)
{
	if (!startMaterial(material, lastMaterial, resetAllRenderstates, false))
		return;
	// colour and alpha both texture times vertex colour; the alpha reference stays as set
	Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	// The alpha used is the product: texture 0.8 times vertex 0.5 blends 0.4 of the source with
	// 0.6 of the background.
	GL.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	GL.glEnable(GL_BLEND);
	GL.glEnable(GL_ALPHA_TEST);
}

void COpenGLESMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::OnUnsetMaterial()
{
	GL.glDisable(GL_BLEND);
	GL.glDisable(GL_ALPHA_TEST);
}

// Registration -----------------------------------------------------------------------

void COpenGLESDriver::createMaterialRenderers()
{
	// One instance per class, added under each of its ids in id order; the table then
	// holds the only references.
	COpenGLESMaterialRenderer* lightmap = new COpenGLESMaterialRenderer_LIGHTMAP(this);
	COpenGLESMaterialRenderer* unsupported = new COpenGLESMaterialRenderer_UNSUPPORTED(this);

	// The position in the table is the material type, so the order of these calls must match the
	// enum; adding, removing or moving one shifts every type after it.
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_SOLID(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_SOLID_2_LAYER(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_SOLID_2_LAYER_DECAL(this));
	// Fills ids 3 to 9 with the same instance, which tells the types apart by
	// material.MaterialType when it is applied.
	for (u32 i = EMT_LIGHTMAP; i <= EMT_LIGHTMAP_LIGHTING_M4; ++i)
		addMaterialRenderer(lightmap);
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_DETAIL_MAP(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_SPHERE_MAP(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_REFLECTION_2_LAYER(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_ADD_COLOR(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(this));
	// These types keep their slots, ids 18 to 23, so that the two renderers after them land on 24
	// and 25.
	for (u32 i = EMT_NORMAL_MAP_SOLID; i <= EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA; ++i)
		addMaterialRenderer(unsupported);
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_ONETEXTURE_BLEND(this));
	addAndDropMaterialRenderer(new COpenGLESMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(this));

	// Gives up the references from creation. This has to come after the loops, since dropping the
	// last reference deletes the object.
	lightmap->drop();
	unsupported->drop();
}

} // end namespace video
} // end namespace irr
