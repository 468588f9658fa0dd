// Stand-in bodies for the parts of the OpenGL ES driver that live in their own files
// (2-D drawing, vertex drawing and hardware buffers, render targets and fixed-function
// services, material renderers). Each body is trivial or the base's; whoever writes one
// of those files deletes its stand-ins here.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"

namespace irr
{
namespace video
{

// ------------------------------------------------------------------
// 2-D drawing (COpenGLESDriver2D.cpp)
// ------------------------------------------------------------------

bool COpenGLESDriver::beginScene2D(bool clearZ)
{
	return CNullDriver::beginScene2D(clearZ);
}

bool COpenGLESDriver::endScene2D()
{
	return CNullDriver::endScene2D();
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
		const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
		bool useAlphaChannelOfTexture)
{
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
		const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, const SColor* const colors,
		bool useAlphaChannelOfTexture)
{
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
		const core::rect<s32>& sourceRect, const core::matrix4& transform, const core::rect<s32>* clipRect,
		const SColor* const colors, bool useAlphaChannelOfTexture)
{
}

void COpenGLESDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
		const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
		const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
}

void COpenGLESDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
}

void COpenGLESDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
		SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip)
{
}

void COpenGLESDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
}

void COpenGLESDriver::drawQuads(const core::rect<s32>& destRect, const core::rect<f32>& texRect, const SColor* colors)
{
}

void COpenGLESDriver::flushQuadBuffer()
{
	QuadWritePos = QuadBuffer;
}

void COpenGLESDriver::setRenderStates2DMode(bool alpha, bool texture, bool alphaChannel)
{
}

// ------------------------------------------------------------------
// drawing and hardware buffers (COpenGLESDriverDraw.cpp)
// ------------------------------------------------------------------

COpenGLESDriver::SHWBufferLink_opengl::SHWBufferLink_opengl(const scene::IMeshBuffer* meshBuffer)
: SHWBufferLink(meshBuffer), ChangedID_Vertex(0), ChangedID_Index(0), Mapped_Vertex(0), Mapped_Index(0),
  vbo_verticesID(0), vbo_indicesID(0), vbo_verticesSize(0), vbo_indicesSize(0)
{
	if (MeshBuffer)
		MeshBuffer->grab();
}

COpenGLESDriver::SHWBufferLink_opengl::~SHWBufferLink_opengl()
{
	if (MeshBuffer)
		MeshBuffer->drop();
}

void COpenGLESDriver::drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
		u32 primCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType)
{
	CNullDriver::drawVertexPrimitiveList(vertices, vertexCount, indexList, primCount, vType, pType, iType);
}

void COpenGLESDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
}

bool COpenGLESDriver::updateHardwareBuffer(SHWBufferLink* link)
{
	return CNullDriver::updateHardwareBuffer(link);
}

CNullDriver::SHWBufferLink* COpenGLESDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
	return CNullDriver::createHardwareBuffer(mb);
}

void COpenGLESDriver::drawHardwareBuffer(SHWBufferLink* link)
{
	CNullDriver::drawHardwareBuffer(link);
}

void COpenGLESDriver::deleteHardwareBuffer(SHWBufferLink* link)
{
	CNullDriver::deleteHardwareBuffer(link);
}

bool COpenGLESDriver::updateVertexHardwareBuffer(SHWBufferLink_opengl* link)
{
	return false;
}

bool COpenGLESDriver::updateIndexHardwareBuffer(SHWBufferLink_opengl* link)
{
	return false;
}

// ------------------------------------------------------------------
// render targets, viewport and fixed-function services (COpenGLESDriverServices.cpp)
// ------------------------------------------------------------------

ITexture* COpenGLESDriver::addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name,
		const ECOLOR_FORMAT format)
{
	return CNullDriver::addRenderTargetTexture(size, name, format);
}

bool COpenGLESDriver::setRenderTarget(ITexture* texture, bool clearBackBuffer, bool clearZBuffer, SColor color)
{
	return CNullDriver::setRenderTarget(texture, clearBackBuffer, clearZBuffer, color);
}

const core::dimension2d<u32>& COpenGLESDriver::getCurrentRenderTargetSize() const
{
	return CurrentRendertargetSize.Width ? CurrentRendertargetSize : ScreenSize;
}

void COpenGLESDriver::setViewPort(const core::rect<s32>& area)
{
	CNullDriver::setViewPort(area);
}

void COpenGLESDriver::setScissor(const core::rect<s32>& rect)
{
	CNullDriver::setScissor(rect);
}

void COpenGLESDriver::resetScissor()
{
	CNullDriver::resetScissor();
}

void COpenGLESDriver::setColorMask(bool r, bool g, bool b, bool a)
{
	CNullDriver::setColorMask(r, g, b, a);
}

void COpenGLESDriver::deleteAllDynamicLights()
{
	CNullDriver::deleteAllDynamicLights();
}

s32 COpenGLESDriver::addDynamicLight(const SLight& light)
{
	return CNullDriver::addDynamicLight(light);
}

void COpenGLESDriver::setAmbientLight(const SColorf& color)
{
	CNullDriver::setAmbientLight(color);
}

void COpenGLESDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog,
		bool rangeFog)
{
	CNullDriver::setFog(color, linearFog, start, end, density, pixelFog, rangeFog);
}

bool COpenGLESDriver::setClipPlane(u32 index, const core::plane3df& plane, bool enable)
{
	return CNullDriver::setClipPlane(index, plane, enable);
}

void COpenGLESDriver::enableClipPlane(u32 index, bool enable)
{
	CNullDriver::enableClipPlane(index, enable);
}

void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
	CNullDriver::drawStencilShadowVolume(triangles, count, zfail);
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
		SColor leftDownEdge, SColor rightDownEdge)
{
	CNullDriver::drawStencilShadow(clearStencilBuffer, leftUpEdge, rightUpEdge, leftDownEdge, rightDownEdge);
}

IImage* COpenGLESDriver::createScreenShot()
{
	return CNullDriver::createScreenShot();
}

// ------------------------------------------------------------------
// material renderers (COpenGLESMaterialRenderer.cpp): createMaterialRenderers
// ------------------------------------------------------------------

namespace
{
//! Until the built-in renderers exist: binds layer 0 and applies the basic states, so
//! that every id resolves and 3-D drawing gets a sane state.
class CPendingMaterialRenderer : public IMaterialRenderer
{
public:
	CPendingMaterialRenderer(COpenGLESDriver* driver, bool transparent)
	: Driver(driver), Transparent(transparent) {}

	virtual void OnSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates, IMaterialRendererServices* services)
	{
		Driver->disableTextures(1);
		Driver->setTexture(0, material.getTexture(0));
		Driver->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);
	}

	virtual bool isTransparent() const { return Transparent; }

private:
	COpenGLESDriver* Driver;
	bool Transparent;
};
}

void COpenGLESDriver::createMaterialRenderers()
{
	for (u32 i = 0; sBuiltInMaterialTypeNames[i]; ++i)
	{
		const bool transparent = i == EMT_TRANSPARENT_ADD_COLOR || i == EMT_TRANSPARENT_ALPHA_CHANNEL ||
			i == EMT_TRANSPARENT_VERTEX_ALPHA || i == EMT_TRANSPARENT_REFLECTION_2_LAYER ||
			i == EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA;
		addAndDropMaterialRenderer(new CPendingMaterialRenderer(this, transparent));
	}
}

} // end namespace video
} // end namespace irr
