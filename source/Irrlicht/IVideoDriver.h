// The video driver interface, widened with 2-D scene brackets, per-frame draw counters,
// screen orientation, a scissor rectangle, a colour mask and a maximal texture size.
#ifndef __IRR_I_VIDEO_DRIVER_H_INCLUDED__
#define __IRR_I_VIDEO_DRIVER_H_INCLUDED__

#include "rect.h"
#include "SColor.h"
#include "ITexture.h"
#include "irrArray.h"
#include "matrix4.h"
#include "plane3d.h"
#include "dimension2d.h"
#include "position2d.h"
#include "SMaterial.h"
#include "IMeshBuffer.h"
#include "triangle3d.h"
#include "EDriverTypes.h"
#include "EDriverFeatures.h"
#include "SExposedVideoData.h"

namespace irr
{
namespace io
{
	class IAttributes;
	struct SAttributeReadWriteOptions;
	class IReadFile;
	class IWriteFile;
}
namespace scene
{
	class IMeshBuffer;
	class IMesh;
	class IMeshManipulator;
	class ISceneNode;
}

namespace video
{
struct S3DVertex;
struct S3DVertex2TCoords;
struct S3DVertexTangents;
struct SLight;
class IImageLoader;
class IImageWriter;
class IMaterialRenderer;
class IGPUProgrammingServices;

//! The OpenGL ES 1.x driver's type number (the classic desktop OpenGL slot).
const E_DRIVER_TYPE EDT_OGLES1 = EDT_OPENGL;

enum E_TRANSFORMATION_STATE
{
	// The states are numbered from 0 without gaps, so ETS_COUNT is 7 and can size an array indexed
	// by state. The texture states follow one another, so the state of layer n is ETS_TEXTURE_0 +
	// n for n from 0 to 3: layer 2 gives 5, which is ETS_TEXTURE_2.
	ETS_VIEW = 0,
	ETS_WORLD,
	ETS_PROJECTION,
	ETS_TEXTURE_0,
	ETS_TEXTURE_1,
	ETS_TEXTURE_2,
	ETS_TEXTURE_3,
	ETS_COUNT
};

//! Screen rotation: the game draws landscape on a display addressed in portrait. Any
//! other number is still a value of the type, which the transforms and conversions refuse.
enum E_ORTHO_ORIENTATION : s32
{
	// The value counts quarter turns, so the angle is 90 degrees times the number:
	// EOO_THREE_QUARTER_TURN is 3, or 270 degrees. The odd values exchange width and height.
	EOO_NONE = 0,
	EOO_QUARTER_TURN = 1,
	EOO_HALF_TURN = 2,
	EOO_THREE_QUARTER_TURN = 3
};

//! Where a screenshot is taken from; only the frame buffer exists on this driver line.
enum E_RENDER_TARGET
{
	ERT_FRAME_BUFFER = 0,
	ERT_RENDER_TEXTURE,
	ERT_MULTI_RENDER_TEXTURES,
	ERT_STEREO_LEFT_BUFFER,
	ERT_STEREO_RIGHT_BUFFER,
	ERT_STEREO_BOTH_BUFFERS,
	ERT_AUX_BUFFER0,
	ERT_AUX_BUFFER1,
	ERT_AUX_BUFFER2,
	ERT_AUX_BUFFER3,
	ERT_AUX_BUFFER4
};

// Each value is also an index into FogTypeNames, so the two must keep the same order:
// EFT_FOG_LINEAR is 1 and FogTypeNames[1] is "FogLinear".
enum E_FOG_TYPE
{
	EFT_FOG_EXP = 0,
	EFT_FOG_LINEAR,
	EFT_FOG_EXP2
};

// The closing 0 lets a search by name stop without knowing the length, so it has to stay last.
const c8* const FogTypeNames[] = { "FogExp", "FogLinear", "FogExp2", 0 };

// Lets callers draw without knowing which driver runs. A frame goes between beginScene and
// endScene; callers set transforms and a material first and then issue draws, and 2-D work has its
// own beginScene2D and endScene2D pair. Nearly all calls are pure virtual, and some inline helpers
// at the end turn other argument types into those calls. A driver class that overrides one
// overload of a name hides the base's other overloads, so the helpers are then reached through an
// IVideoDriver pointer or a using declaration.
class IVideoDriver : public virtual IReferenceCounted
{
public:
	// SColor takes alpha first, so the default is opaque black. The default of setRenderTarget,
	// SColor(0, 0, 0, 0), is black too but fully transparent.
	virtual bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
			void* windowId = 0, core::rect<s32>* sourceRect = 0) = 0;
	virtual bool endScene() = 0;
	virtual bool beginScene2D(bool clearZ = false) = 0;
	virtual bool endScene2D() = 0;
	virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const = 0;
	virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) = 0;
	virtual bool checkDriverReset() = 0;
	virtual void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) = 0;
	// The result is a reference. Code that changes a transform for a while and then puts it back
	// should copy the matrix before calling setTransform, since a kept reference may already show
	// the new one.
	virtual const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const = 0;
	virtual void setMaterial(const SMaterial& material) = 0;
	// The overloads are told apart by argument type alone. A literal 0 fits both the character
	// pointer and the file pointer, so such a call is ambiguous and does not compile without a
	// cast.
	virtual ITexture* getTexture(const c8* filename) = 0;
	virtual ITexture* getTexture(const core::stringc& filename) = 0;
	virtual ITexture* getTexture(io::IReadFile* file, bool isFromFile = true) = 0;
	virtual ITexture* getTextureByIndex(u32 index) = 0;
	virtual u32 getTextureCount() const = 0;
	virtual void renameTexture(ITexture* texture, const c8* newName) = 0;
	virtual ITexture* addTexture(const core::dimension2d<u32>& size, const c8* name,
			ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
	virtual ITexture* addTexture(const c8* name, IImage* image) = 0;
	virtual ITexture* addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name = "rt",
			const ECOLOR_FORMAT format = ECF_UNKNOWN) = 0;
	// By Irrlicht's naming convention a create method gives the caller a reference that the caller
	// must drop(), while the results of add and get methods stay with the driver. The createImage
	// family follows the same convention.
	virtual ITexture* createRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name = 0) = 0;
	virtual void removeTexture(ITexture* texture) = 0;
	virtual void removeAllTextures() = 0;
	virtual void removeHardwareBuffer(const scene::IMeshBuffer* mb) = 0;
	virtual void removeAllHardwareBuffers() = 0;
	// The const covers the driver only: the texture comes in through a non-const pointer and is
	// the thing that gets altered.
	virtual void makeColorKeyTexture(ITexture* texture, SColor color) const = 0;
	virtual void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const = 0;
	virtual void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const = 0;
	virtual bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
			SColor color = SColor(0, 0, 0, 0)) = 0;
	virtual void setViewPort(const core::rect<s32>& area) = 0;
	virtual ITexture* createDeviceDependentNativeTexture(const c8* name, s32 a, s32 b, s32 c, void* data) = 0;
	virtual const core::rect<s32>& getViewPort() const = 0;
	// Both arrays are untyped, so vType and iType must describe the memory exactly; the compiler
	// cannot check it. The count is of primitives, not indices: 10 separate triangles need 30
	// indices. EVT_COMPONENT_ARRAYS has no vertex pitch, so code that steps through the vertices
	// has to test for it first.
	virtual void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
			u32 primCount, E_VERTEX_TYPE vType = EVT_STANDARD,
			scene::E_PRIMITIVE_TYPE pType = scene::EPT_TRIANGLES, E_INDEX_TYPE iType = EIT_16BIT) = 0;
	// The pointer's static type picks the overload and with it the vertex size. An array of
	// S3DVertex2TCoords passed as an S3DVertex pointer still compiles but would be walked with too
	// small a step. A quad takes 4 vertices and 2 triangles, hence 6 indices, and a u16 index
	// reaches no vertex beyond 65535.
	virtual void drawIndexedTriangleList(const S3DVertex* vertices, u32 vertexCount, const u16* indexList,
			u32 triangleCount) = 0;
	virtual void drawIndexedTriangleList(const S3DVertex2TCoords* vertices, u32 vertexCount,
			const u16* indexList, u32 triangleCount) = 0;
	virtual void drawIndexedTriangleList(const S3DVertexTangents* vertices, u32 vertexCount,
			const u16* indexList, u32 triangleCount) = 0;
	// A fan shares its first vertex, so n triangles need n + 2 indices: a quad needs 4 here
	// against 6 in a list.
	virtual void drawIndexedTriangleFan(const S3DVertex* vertices, u32 vertexCount, const u16* indexList,
			u32 triangleCount) = 0;
	virtual void drawIndexedTriangleFan(const S3DVertex2TCoords* vertices, u32 vertexCount,
			const u16* indexList, u32 triangleCount) = 0;
	virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end,
			SColor color = SColor(255, 255, 255, 255)) = 0;
	virtual void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255)) = 0;
	virtual void draw3DBox(const core::aabbox3d<f32>& box, SColor color = SColor(255, 255, 255, 255)) = 0;
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) = 0;
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
	// The indices choose entries of sourceRects in drawing order, so {2, 0, 2} draws the third,
	// the first and again the third rectangle. Each index must therefore be at least 0 and below
	// sourceRects.size().
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
			const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
			s32 kerningWidth = 0, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
	// A destination rectangle instead of a position lets the image be stretched: a source 100 wide
	// drawn to a destination 200 wide is doubled.
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			const SColor* const colors = 0, bool useAlphaChannelOfTexture = false) = 0;
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::matrix4& transform,
			const core::rect<s32>* clipRect = 0, const SColor* const colors = 0,
			bool useAlphaChannelOfTexture = false) = 0;
	virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = 0) = 0;
	virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
			SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip = 0) = 0;
	virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
			SColor color = SColor(255, 255, 255, 255)) = 0;
	// The default colour is translucent white: its alpha is 100 of 255, about 39 percent.
	virtual void draw2DPolygon(core::position2d<s32> center, f32 radius,
			SColor color = SColor(100, 255, 255, 255), s32 vertexCount = 10) = 0;
	// The count is of points, three to a triangle, as the array overload shows by passing the
	// array's size: two triangles make 6.
	virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) = 0;
	// Stencil shadows take two steps: the volumes first mark the stencil buffer, then this call
	// darkens the marked pixels. It therefore comes after the drawStencilShadowVolume calls it is
	// to show.
	virtual void drawStencilShadow(bool clearStencilBuffer = false,
			SColor leftUpEdge = SColor(255, 0, 0, 0), SColor rightUpEdge = SColor(255, 0, 0, 0),
			SColor leftDownEdge = SColor(255, 0, 0, 0), SColor rightDownEdge = SColor(255, 0, 0, 0)) = 0;
	virtual void drawMeshBuffer(const scene::IMeshBuffer* mb) = 0;
	// Linear fog is shaped by start and end, exponential fog by density. The usual linear formula,
	// (end - depth) / (end - start), leaves half of the object's colour at depth 75 with the
	// defaults, since 25 / 50 is 0.5; start and end must differ.
	virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
			f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) = 0;
	virtual ECOLOR_FORMAT getColorFormat() const = 0;
	virtual const core::dimension2d<u32>& getScreenSize() const = 0;
	virtual const core::dimension2d<u32>& getCurrentRenderTargetSize() const = 0;
	virtual s32 getFPS() const = 0;
	virtual u32 getPrimitiveCountDrawn(u32 mode = 0) const = 0;
	virtual u32 getDrawCallCount() const = 0;
	virtual u32 getDrawCall2DCount() const = 0;
	virtual u32 getTextureBindingCount() const = 0;
	virtual void deleteAllDynamicLights() = 0;
	//! Returns the light's index; -1 when it was not added.
	virtual s32 addDynamicLight(const SLight& light) = 0;
	virtual u32 getMaximalDynamicLightAmount() const = 0;
	virtual u32 getDynamicLightCount() const = 0;
	// The index is unsigned while addDynamicLight returns a signed one, so test for -1 first:
	// converted to u32 it becomes 4294967295.
	virtual const SLight& getDynamicLight(u32 idx) const = 0;
	virtual const wchar_t* getName() const = 0;
	virtual void addExternalImageLoader(IImageLoader* loader) = 0;
	virtual void addExternalImageWriter(IImageWriter* writer) = 0;
	virtual u32 getMaximalPrimitiveCount() const = 0;
	virtual void setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled = true) = 0;
	virtual bool getTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag) const = 0;
	virtual IImage* createImageFromFile(const c8* filename) = 0;
	virtual IImage* createImageFromFile(io::IReadFile* file) = 0;
	virtual bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) = 0;
	virtual IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<u32>& size, void* data,
			bool ownForeignMemory = false, bool deleteMemory = true) = 0;
	virtual IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<u32>& size) = 0;
	virtual IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) = 0;
	virtual IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
			const core::dimension2d<u32>& size) = 0;
	virtual void OnResize(const core::dimension2d<u32>& size) = 0;
	virtual s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = 0) = 0;
	virtual IMaterialRenderer* getMaterialRenderer(u32 idx) = 0;
	virtual u32 getMaterialRendererCount() const = 0;
	virtual const c8* getMaterialRendererName(u32 idx) const = 0;
	virtual void setMaterialRendererName(s32 idx, const c8* name) = 0;
	virtual io::IAttributes* createAttributesFromMaterial(const video::SMaterial& material,
			io::SAttributeReadWriteOptions* options = 0) = 0;
	virtual void fillMaterialStructureFromAttributes(video::SMaterial& outMaterial, io::IAttributes* attributes) = 0;
	virtual const SExposedVideoData& getExposedVideoData() = 0;
	virtual E_DRIVER_TYPE getDriverType() const = 0;
	virtual IGPUProgrammingServices* getGPUProgrammingServices() = 0;
	virtual scene::IMeshManipulator* getMeshManipulator() = 0;
	virtual void clearZBuffer() = 0;
	virtual IImage* createScreenShot() = 0;
	virtual ITexture* findTexture(const c8* filename) = 0;
	// With the default for enable, the plane is stored but not in force. Pass true or call
	// enableClipPlane afterwards to make it cut.
	virtual bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) = 0;
	virtual void enableClipPlane(u32 index, bool enable) = 0;
	virtual core::stringc getVendorInfo() = 0;
	virtual void setAmbientLight(const SColorf& color) = 0;
	virtual void setAllowZWriteOnTransparent(bool flag) = 0;
	virtual void setMaxTextureSize(const core::dimension2d<u32>& size) = 0;
	virtual const core::dimension2d<u32>& getMaxTextureSize() = 0;
	virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) = 0;
	virtual E_ORTHO_ORIENTATION getOrthoOrientation() = 0;
	virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) = 0;
	virtual E_ORTHO_ORIENTATION getOrientation3D() = 0;
	// Works on the matrix in place, through a bare pointer that carries no length, so the caller
	// must supply a whole 4x4 matrix of 16 floats. Nothing is returned, so the call itself does
	// not report a refused orientation.
	virtual void Orientation3DProjectionTransform(f32* m, E_ORTHO_ORIENTATION orientation) = 0;
	virtual void Orientation3DViewTransform(f32* m, E_ORTHO_ORIENTATION orientation) = 0;
	// Both coordinates are read and overwritten, so converting the same pair twice would turn it
	// twice; keep a copy if the screen position is still needed. Orientation3D_Internal2ScreenPos
	// goes the opposite way.
	virtual void Orientation3D_ScreenPos2Internal(s32& x, s32& y) = 0;
	virtual void Orientation3D_Internal2ScreenPos(s32& x, s32& y) = 0;
	virtual void setScissor(const core::rect<s32>& rect) = 0;
	virtual void resetScissor() = 0;
	//! Keeps the next draws within the window box of `points` (in the space the world
	//! transform places, as a 3-D draw does), a pixel wider each way and inside any scissor
	//! already set, until restoreScissor. False when that leaves no pixel: the draws would
	//! show nothing. A driver that cannot tell leaves the scissor as it is and answers true.
	virtual bool scissorAround(const core::vector3df*, u32) { return true; }
	// The empty body matches the default scissorAround, which changes nothing. A driver that
	// overrides one has to override the other too, or the narrowed box would stay in force for
	// later draws.
	virtual void restoreScissor() {}
	// Alpha comes last here, though SColor takes it first. The material's ECP_RGB corresponds to
	// (true, true, true, false).
	virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
	virtual const SColorf& getAmbientLight() const = 0;

	virtual ~IVideoDriver() {}

	// Services engine nodes of the classic line call.

	void turnLightOn(s32 lightIndex, bool turnOn) {}
	void drawStencilShadowVolume(const core::array<core::vector3df>& triangles, bool zfail = true,
			u32 debugDataVisible = 0)
	{
		// The size is the number of points, not of triangles, which is the count the pointer
		// overload takes.
		drawStencilShadowVolume(triangles.const_pointer(), (s32)triangles.size(), zfail);
	}
	void drawMeshBufferNormals(const scene::IMeshBuffer* mb, f32 length = 10.f,
			SColor color = 0xffffffff);
	// While io::path holds c8 characters, c_str() is an exact match for the virtual overload, so
	// this reaches the driver instead of calling itself.
	IImage* createImageFromFile(const io::path& filename) { return createImageFromFile(filename.c_str()); }
	ITexture* addTexture(const io::path& name, IImage* image) { return addTexture(name.c_str(), image); }
	//! Draws the same texture at many places, one source rectangle each; stops at the
	//! shorter of the two lists.
	void draw2DImageBatch(const ITexture* texture, const core::array<core::position2d<s32> >& positions,
			const core::array<core::rect<s32> >& sourceRects, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false)
	{
		// With 5 positions and 3 rectangles the count is 3, so i stops at 2 and sourceRects[3] is
		// not touched. If either list is empty nothing is drawn.
		const u32 count = core::min_(positions.size(), sourceRects.size());
		for (u32 i = 0; i < count; ++i)
			draw2DImage(texture, positions[i], sourceRects[i], clipRect, color, useAlphaChannelOfTexture);
	}
};

} // end namespace video
} // end namespace irr

#endif
