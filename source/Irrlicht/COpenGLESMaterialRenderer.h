// The fixed-function material renderers of the OpenGL ES driver. A material's type is the
// index of its renderer in the driver's table; the renderer sets the GL state of the type
// when the driver switches to it and takes back what it changed when the driver leaves it.
// Texture environments go only through the driver's per-unit cache, so a value that is
// already set costs no GL call.
#ifndef __C_OPENGLES_MATERIAL_RENDERER_H_INCLUDED__
#define __C_OPENGLES_MATERIAL_RENDERER_H_INCLUDED__

#include "IMaterialRenderer.h"
#include "COpenGLESDriver.h"

namespace irr
{
namespace video
{

//! Base of the built-in renderers: holds the driver and the steps they share.
class COpenGLESMaterialRenderer : public IMaterialRenderer
{
public:
	explicit COpenGLESMaterialRenderer(COpenGLESDriver* driver) : Driver(driver) {}

protected:
	//! Unsets the stages the renderer does not use, binds layer 1 (two-layer renderers)
	//! and layer 0, and applies the basic render states. True when the renderer's own
	//! state must be applied: the type changed or everything is being reset.
	bool startMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
			bool twoLayers);

	COpenGLESDriver* Driver;
};

//! 0: one texture modulated by the vertex colour.
class COpenGLESMaterialRenderer_SOLID : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 1: layer 0 and layer 1 mixed by the vertex alpha.
class COpenGLESMaterialRenderer_SOLID_2_LAYER : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 2: layer 1 laid over layer 0 by layer 1's own alpha.
class COpenGLESMaterialRenderer_SOLID_2_LAYER_DECAL : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 3 to 9: layer 0 times the light map of layer 1, optionally lit and scaled.
class COpenGLESMaterialRenderer_LIGHTMAP : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 10: layer 1 added to layer 0 around mid grey.
class COpenGLESMaterialRenderer_DETAIL_MAP : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
};

//! 11: layer 0 sphere-mapped with coordinates the driver computes on the CPU.
class COpenGLESMaterialRenderer_SPHERE_MAP : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 12: a sphere-mapped layer 1 added to layer 0.
class COpenGLESMaterialRenderer_REFLECTION_2_LAYER : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 13: added to the background.
class COpenGLESMaterialRenderer_TRANSPARENT_ADD_COLOR : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 14: blended by the texture's alpha, cut off at the first material parameter.
class COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 15: texels of alpha up to one half cut away, the rest opaque.
class COpenGLESMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 16: blended by the vertex alpha.
class COpenGLESMaterialRenderer_TRANSPARENT_VERTEX_ALPHA : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 17: REFLECTION_2_LAYER blended over the background.
class COpenGLESMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! 18 to 23: the normal- and parallax-mapped types need shaders. Switching to them only
//! logs; they draw with whatever state the previous material left.
class COpenGLESMaterialRenderer_UNSUPPORTED : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual s32 getRenderCapability() const { return 1; }
};

//! 24: blend factors and colour scale packed into the first material parameter.
class COpenGLESMaterialRenderer_ONETEXTURE_BLEND : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
};

//! 25: texture times vertex colour, blended by the product's alpha.
class COpenGLESMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA : public COpenGLESMaterialRenderer
{
public:
	using COpenGLESMaterialRenderer::COpenGLESMaterialRenderer;
	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services);
	virtual void OnUnsetMaterial();
	virtual bool isTransparent() const { return true; }
};

//! The GL blend factor of an E_BLEND_FACTOR value (0 to 10); ZERO for any other value.
GLenum getGLESBlendFactor(u32 factor);

} // end namespace video
} // end namespace irr

#endif
