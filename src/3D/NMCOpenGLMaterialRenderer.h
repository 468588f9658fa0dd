// The game's four material renderers for the OpenGL ES driver, registered after the
// engine's 26 as types 26 to 29: texture times vertex colour with a whole-material fade,
// vertex colour masked by the texture's alpha, two layers with vertex alpha, and a
// texture brightened by a grey level (the highlight pulse).
#ifndef CORTEX_3D_NMCOPENGLMATERIALRENDERER_H
#define CORTEX_3D_NMCOPENGLMATERIALRENDERER_H

#include "COpenGLESMaterialRenderer.h"

//! Material types of the game's renderers, as the driver numbers them once registered.
enum
{
	NM_EMT_VERTEX_ALPHA_TRANS = 26,
	NM_EMT_RGB_DIFFUSE_ALPHA_TEXTURE = 27,
	NM_EMT_VERTEX_ALPHA_TRANS_2LAYERS = 28,
	NM_EMT_RGB_COLOR_ADD = 29
};

//! Registers the four renderers on an OpenGL ES driver; any other driver (or none) gets
//! nothing and the types 26 to 29 do not exist.
void InitVideoDriver(irr::video::IVideoDriver* driver);

//! The game object's global alpha, which types 26 and 28 multiply into their fade. The
//! game object registers its field when it makes it; while none is registered the
//! global alpha is 1.0.
void SetGlobalAlphaSource(const float* globalAlpha);
float GetGlobalAlpha();

namespace irr
{
namespace video
{

//! 26 "NM vertex alpha trans": colour texture x vertex colour; alpha texture x vertex
//! alpha, or texture x a constant while the material or the game fades.
class NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	~NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA();
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }

private:
	//! One white texel, bound under a fading material without a texture: with texturing off
	//! GL skips the texture environment, and with it the fade. Held here and not in the
	//! driver's list, so no screen counts it as its own or takes it away.
	ITexture* WhiteTexel = nullptr;
};

//! 27 "NM RGB Diffuse Alpha Texture": colour from the vertices, alpha vertex x texture,
//! alpha-tested against the first material parameter.
class NMCOpenGLMaterialRenderer_RGB_DIFFUSE_ALPHA_TEXTURE : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 28 "vertex alpha trans 2 layers": two texture layers with vertex alpha; a fade masks
//! the draw call's vertex alphas.
class NMCOpenGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA_2LAYER : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 29 "NM RGB Color Add": texture colour plus the material's add level in grey.
class NMCOpenGLMaterialRenderer_COLOR_RGB_ADD : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

} // end namespace video
} // end namespace irr

#endif
