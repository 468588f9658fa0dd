// The driver base: state that does not depend on a graphics library (texture registry,
// material-renderer table, frame counters, image loaders and writers, viewport, lights,
// hardware-buffer links, screen orientation transforms). It draws nothing; on its own it
// is the null driver.
#ifndef __C_VIDEO_NULL_H_INCLUDED__
#define __C_VIDEO_NULL_H_INCLUDED__

#include "IVideoDriver.h"
#include "IGPUProgrammingServices.h"
#include "IFileSystem.h"
#include "IImagePresenter.h"
#include "IMaterialRenderer.h"
#include "IMeshBuffer.h"
#include "IMeshManipulator.h"
#include "SLight.h"
#include "irrArray.h"
#include "irrString.h"
#include "irrMap.h"
#include "CFPSCounter.h"
#include "SExposedVideoData.h"
#include "CDataFileCheck.h"

#include <map>

namespace irr
{
namespace video
{
class IImageLoader;
class IImageWriter;

class CNullDriver : public IVideoDriver, public IGPUProgrammingServices
{
public:
	//! Link between a mesh buffer and its driver-side copy; drivers derive their own kinds.
	struct SHWBufferLink
	{
		SHWBufferLink(const scene::IMeshBuffer* meshBuffer) : MeshBuffer(meshBuffer), LastUsed(0) {}
		virtual ~SHWBufferLink() {}

		const scene::IMeshBuffer* MeshBuffer;
		//! Frames since the link was last drawn.
		u32 LastUsed;
	};

	//! A texture that is only a name: the search key of findTexture.
	class SDummyTexture : public ITexture
	{
	public:
		SDummyTexture(const io::path& name);

		virtual void* lock(E_TEXTURE_LOCK_MODE mode = ETLM_READ_WRITE, u32 mipmapLevel = 0) { return 0; }
		virtual void unlock() {}
		virtual const core::dimension2d<u32>& getOriginalSize() const { return Size; }
		virtual const core::dimension2d<u32>& getSize() const { return Size; }
		virtual E_DRIVER_TYPE getDriverType() const { return EDT_NULL; }
		virtual ECOLOR_FORMAT getColorFormat() const { return ECF_A1R5G5B5; }
		virtual u32 getPitch() const { return 0; }
		virtual void regenerateMipMapLevels(void* mipmapData = 0) {}

	private:
		core::dimension2d<u32> Size;
	};

	CNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize);
	virtual ~CNullDriver();

	// IVideoDriver, in slot order

	virtual bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
			void* windowId = 0, core::rect<s32>* sourceRect = 0);
	virtual bool endScene();
	virtual bool beginScene2D(bool clearZ = false) { return true; }
	virtual bool endScene2D() { return true; }
	virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const { return false; }
	//! The feature must be below EVDF_COUNT.
	virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) { FeatureEnabled[feature] = !flag; }
	virtual bool checkDriverReset() { return false; }
	virtual void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) {}
	virtual const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const { return TransformationMatrix; }
	virtual void setMaterial(const SMaterial& material) {}
	virtual ITexture* getTexture(const c8* filename);
	virtual ITexture* getTexture(const core::stringc& filename) { return getTexture(filename.c_str()); }
	virtual ITexture* getTexture(io::IReadFile* file, bool isFromFile = true);
	virtual ITexture* getTextureByIndex(u32 index);
	virtual u32 getTextureCount() const { return Textures.size(); }
	virtual void renameTexture(ITexture* texture, const c8* newName);
	virtual ITexture* addTexture(const core::dimension2d<u32>& size, const c8* name, ECOLOR_FORMAT format = ECF_A8R8G8B8);
	virtual ITexture* addTexture(const c8* name, IImage* image);
	virtual ITexture* addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name = "rt",
			const ECOLOR_FORMAT format = ECF_UNKNOWN) { return 0; }
	virtual ITexture* createRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name = 0);
	virtual void removeTexture(ITexture* texture);
	virtual void removeAllTextures();
	virtual void removeHardwareBuffer(const scene::IMeshBuffer* mb);
	virtual void removeAllHardwareBuffers();
	virtual void makeColorKeyTexture(ITexture* texture, SColor color) const;
	virtual void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const;
	virtual void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const;
	virtual bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
			SColor color = SColor(0, 0, 0, 0)) { return false; }
	virtual void setViewPort(const core::rect<s32>& area) {}
	virtual ITexture* createDeviceDependentNativeTexture(const c8* name, s32 a, s32 b, s32 c, void* data) { return 0; }
	virtual const core::rect<s32>& getViewPort() const { return ViewPort; }
	virtual void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
			u32 primCount, E_VERTEX_TYPE vType = EVT_STANDARD,
			scene::E_PRIMITIVE_TYPE pType = scene::EPT_TRIANGLES, E_INDEX_TYPE iType = EIT_16BIT);
	virtual void drawIndexedTriangleList(const S3DVertex* vertices, u32 vertexCount, const u16* indexList, u32 triangleCount);
	virtual void drawIndexedTriangleList(const S3DVertex2TCoords* vertices, u32 vertexCount, const u16* indexList, u32 triangleCount);
	virtual void drawIndexedTriangleList(const S3DVertexTangents* vertices, u32 vertexCount, const u16* indexList, u32 triangleCount);
	virtual void drawIndexedTriangleFan(const S3DVertex* vertices, u32 vertexCount, const u16* indexList, u32 triangleCount);
	virtual void drawIndexedTriangleFan(const S3DVertex2TCoords* vertices, u32 vertexCount, const u16* indexList, u32 triangleCount);
	virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color = SColor(255, 255, 255, 255)) {}
	virtual void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255));
	virtual void draw3DBox(const core::aabbox3d<f32>& box, SColor color = SColor(255, 255, 255, 255));
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos);
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) {}
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
			const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
			s32 kerningWidth = 0, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false);
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			const SColor* const colors = 0, bool useAlphaChannelOfTexture = false) {}
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::matrix4& transform,
			const core::rect<s32>* clipRect = 0, const SColor* const colors = 0,
			bool useAlphaChannelOfTexture = false) {}
	virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = 0)
	{
		draw2DRectangle(pos, color, color, color, color, clip);
	}
	virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
			SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip = 0) {}
	virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
			SColor color = SColor(255, 255, 255, 255)) {}
	virtual void draw2DPolygon(core::position2d<s32> center, f32 radius,
			SColor color = SColor(100, 255, 255, 255), s32 vertexCount = 10);
	virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) {}
	virtual void drawStencilShadow(bool clearStencilBuffer = false,
			SColor leftUpEdge = SColor(255, 0, 0, 0), SColor rightUpEdge = SColor(255, 0, 0, 0),
			SColor leftDownEdge = SColor(255, 0, 0, 0), SColor rightDownEdge = SColor(255, 0, 0, 0)) {}
	virtual void drawMeshBuffer(const scene::IMeshBuffer* mb);
	virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
			f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false);
	virtual ECOLOR_FORMAT getColorFormat() const { return ECF_R5G6B5; }
	virtual const core::dimension2d<u32>& getScreenSize() const { return ScreenSize; }
	virtual const core::dimension2d<u32>& getCurrentRenderTargetSize() const { return ScreenSize; }
	virtual s32 getFPS() const { return FPSCounter.getFPS(); }
	virtual u32 getPrimitiveCountDrawn(u32 mode = 0) const;
	virtual u32 getDrawCallCount() const { return FPSCounter.getDrawCalls(); }
	virtual u32 getDrawCall2DCount() const { return FPSCounter.getDrawCalls2D(); }
	virtual u32 getTextureBindingCount() const { return FPSCounter.getTextureBindings(); }
	virtual void deleteAllDynamicLights() { Lights.set_used(0); }
	virtual s32 addDynamicLight(const SLight& light);
	virtual u32 getMaximalDynamicLightAmount() const { return 0; }
	virtual u32 getDynamicLightCount() const { return Lights.size(); }
	//! The index must be below getDynamicLightCount().
	virtual const SLight& getDynamicLight(u32 idx) const { return Lights[idx]; }
	virtual const wchar_t* getName() const { return L"Irrlicht NullDevice"; }
	virtual void addExternalImageLoader(IImageLoader* loader);
	virtual void addExternalImageWriter(IImageWriter* writer);
	virtual u32 getMaximalPrimitiveCount() const { return 0xFFFFFFFF; }
	virtual void setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled = true);
	virtual bool getTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag) const { return (TextureCreationFlags & flag) != 0; }
	//! All creation flags at once: a texture decoded later keeps those it was asked for with.
	u32 getTextureCreationFlags() const { return TextureCreationFlags; }
	virtual IImage* createImageFromFile(const c8* filename);
	virtual IImage* createImageFromFile(io::IReadFile* file);
	virtual bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0);
	virtual IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<u32>& size, void* data,
			bool ownForeignMemory = false, bool deleteMemory = true);
	virtual IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<u32>& size);
	virtual IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy);
	virtual IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<u32>& size);
	virtual void OnResize(const core::dimension2d<u32>& size);
	virtual s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = 0);
	virtual IMaterialRenderer* getMaterialRenderer(u32 idx);
	virtual u32 getMaterialRendererCount() const { return MaterialRenderers.size(); }
	virtual const c8* getMaterialRendererName(u32 idx) const;
	virtual void setMaterialRendererName(s32 idx, const c8* name);
	virtual io::IAttributes* createAttributesFromMaterial(const video::SMaterial& material,
			io::SAttributeReadWriteOptions* options = 0);
	virtual void fillMaterialStructureFromAttributes(video::SMaterial& outMaterial, io::IAttributes* attributes);
	virtual const SExposedVideoData& getExposedVideoData() { return ExposedData; }
	virtual E_DRIVER_TYPE getDriverType() const { return EDT_NULL; }
	virtual IGPUProgrammingServices* getGPUProgrammingServices() { return 0; }
	virtual scene::IMeshManipulator* getMeshManipulator() { return MeshManipulator; }
	virtual void clearZBuffer() {}
	virtual IImage* createScreenShot() { return 0; }
	virtual ITexture* findTexture(const c8* filename);
	virtual bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) { return false; }
	virtual void enableClipPlane(u32 index, bool enable) {}
	virtual core::stringc getVendorInfo() { return "Not available on this driver."; }
	virtual void setAmbientLight(const SColorf& color) {}
	virtual void setAllowZWriteOnTransparent(bool flag) { AllowZWriteOnTransparent = flag; }
	virtual void setMaxTextureSize(const core::dimension2d<u32>& size) { MaxTextureSize = size; }
	virtual const core::dimension2d<u32>& getMaxTextureSize() { return MaxTextureSize; }
	// The orientation settings belong to a concrete driver; the base keeps none.
	virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) {}
	virtual E_ORTHO_ORIENTATION getOrthoOrientation() { return EOO_NONE; }
	virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) {}
	virtual E_ORTHO_ORIENTATION getOrientation3D() { return EOO_NONE; }
	virtual void Orientation3DProjectionTransform(f32* m, E_ORTHO_ORIENTATION orientation);
	virtual void Orientation3DViewTransform(f32* m, E_ORTHO_ORIENTATION orientation);
	virtual void Orientation3D_ScreenPos2Internal(s32& x, s32& y);
	virtual void Orientation3D_Internal2ScreenPos(s32& x, s32& y);
	virtual void setScissor(const core::rect<s32>& rect) {}
	virtual void resetScissor() {}
	virtual void setColorMask(bool r, bool g, bool b, bool a) {}
	virtual const SColorf& getAmbientLight() const { return AmbientLight; }

	using IVideoDriver::drawStencilShadowVolume;
	using IVideoDriver::createImageFromFile;
	using IVideoDriver::addTexture;

	//! The newer drivers' form, the window coming in the exposed data.
	bool beginScene(bool backBuffer, bool zBuffer, SColor color, const SExposedVideoData& videoData,
			core::rect<s32>* sourceRect)
	{
		return CNullDriver::beginScene(backBuffer, zBuffer, color, videoData.D3D9.HWnd, sourceRect);
	}

	// Hardware-buffer links

	//! The mesh buffer's link: null when none is recommended, else the existing or a new one.
	virtual SHWBufferLink* getBufferLink(const scene::IMeshBuffer* mb);
	virtual bool updateHardwareBuffer(SHWBufferLink* link) { return false; }
	//! Makes, registers in HardwareBufferMap and fills a link; the base makes none.
	virtual SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) { return 0; }
	//! Draws a link; a driver's version resets the link's LastUsed.
	virtual void drawHardwareBuffer(SHWBufferLink* link) {}
	//! Once a frame: ages every link and deletes those not drawn for more than 20000 frames.
	virtual void updateAllHardwareBuffers();
	//! Removes the link from HardwareBufferMap and destroys it.
	virtual void deleteHardwareBuffer(SHWBufferLink* link);
	virtual bool isHardwareBufferRecommend(const scene::IMeshBuffer* mb);

	// IGPUProgrammingServices: no shaders on this driver line

	virtual s32 addShaderMaterial(const c8* vertexShaderProgram = 0, const c8* pixelShaderProgram = 0,
			IShaderConstantSetCallBack* callback = 0, E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID,
			s32 userData = 0);
	virtual s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
			IShaderConstantSetCallBack* callback = 0, E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID,
			s32 userData = 0);
	virtual s32 addShaderMaterialFromFiles(const io::path& vertexShaderProgramFileName,
			const io::path& pixelShaderProgramFileName, IShaderConstantSetCallBack* callback = 0,
			E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID, s32 userData = 0);
	virtual s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
			E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgram,
			const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
			const c8* geometryShaderProgram, const c8* geometryShaderEntryPointName = "main",
			E_GEOMETRY_SHADER_TYPE gsCompileTarget = EGST_GS_4_0,
			scene::E_PRIMITIVE_TYPE inType = scene::EPT_TRIANGLES,
			scene::E_PRIMITIVE_TYPE outType = scene::EPT_TRIANGLE_STRIP, u32 verticesOut = 0,
			IShaderConstantSetCallBack* callback = 0, E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID,
			s32 userData = 0, E_GPU_SHADING_LANGUAGE shadingLang = EGSL_DEFAULT);
	virtual s32 addHighLevelShaderMaterialFromFiles(const io::path& vertexShaderProgramFileName,
			const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
			const io::path& pixelShaderProgramFileName, const c8* pixelShaderEntryPointName,
			E_PIXEL_SHADER_TYPE psCompileTarget, const io::path& geometryShaderProgramFileName,
			const c8* geometryShaderEntryPointName = "main", E_GEOMETRY_SHADER_TYPE gsCompileTarget = EGST_GS_4_0,
			scene::E_PRIMITIVE_TYPE inType = scene::EPT_TRIANGLES,
			scene::E_PRIMITIVE_TYPE outType = scene::EPT_TRIANGLE_STRIP, u32 verticesOut = 0,
			IShaderConstantSetCallBack* callback = 0, E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID,
			s32 userData = 0, E_GPU_SHADING_LANGUAGE shadingLang = EGSL_DEFAULT);
	virtual s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram,
			const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
			io::IReadFile* pixelShaderProgram, const c8* pixelShaderEntryPointName,
			E_PIXEL_SHADER_TYPE psCompileTarget, io::IReadFile* geometryShaderProgram,
			const c8* geometryShaderEntryPointName = "main", E_GEOMETRY_SHADER_TYPE gsCompileTarget = EGST_GS_4_0,
			scene::E_PRIMITIVE_TYPE inType = scene::EPT_TRIANGLES,
			scene::E_PRIMITIVE_TYPE outType = scene::EPT_TRIANGLE_STRIP, u32 verticesOut = 0,
			IShaderConstantSetCallBack* callback = 0, E_MATERIAL_TYPE baseMaterial = video::EMT_SOLID,
			s32 userData = 0, E_GPU_SHADING_LANGUAGE shadingLang = EGSL_DEFAULT);

	using IGPUProgrammingServices::addHighLevelShaderMaterial;
	using IGPUProgrammingServices::addHighLevelShaderMaterialFromFiles;

protected:
	//! Every texture of the registry is made here; returns a new texture holding one
	//! reference. The base makes none.
	virtual ITexture* createDeviceDependentTexture(IImage* surface, const io::path& name, void* mipmapData = 0);
	//! A texture of a picture file whose pixels are decoded on first use: the file's bytes
	//! (a memory file the texture may keep) and the size its header gives. The base makes
	//! none, and the picture is then loaded at once.
	virtual ITexture* createDeviceDependentPendingTexture(io::IReadFile* bytes, const core::dimension2d<u32>& size,
			const io::path& name);

public:
	//! Registers a texture a driver made itself; takes one reference and keeps the
	//! registry sorted by name.
	void addTexture(ITexture* texture);
	//! addMaterialRenderer without a name, then releases the caller's reference.
	s32 addAndDropMaterialRenderer(IMaterialRenderer* m);
	//! False, with an error line, when the count is above getMaximalPrimitiveCount().
	bool checkPrimitiveCount(u32 primitiveCount) const;
	//! Logs "Using renderer: " and the driver's name.
	void printVersion();

	/** Clips a textured 2-D rectangle to a clip rectangle: the destination, its texture
	coordinates and (when given) the four corner colours (upper left, lower left, lower
	right, upper right) shrink together. False, changing nothing, when the destination lies
	wholly outside the clip rectangle. */
	static bool clip(core::rect<s32>& dest, core::rect<f32>& tcoords, const core::rect<s32>& clipRect,
			SColor* colors);

protected:
	struct SMaterialRenderer
	{
		core::stringc Name;
		IMaterialRenderer* Renderer;
	};

	//! Loads an image and makes a texture of it under the given name (the file's name when
	//! null); the caller owns the result's reference. The flag is passed on and unused.
	ITexture* loadTextureFromFile(io::IReadFile* file, const c8* name = 0, bool flag = false);
	//! A texture of a PNG file named by path whose header reads, keeping a copy of the file's
	//! bytes to decode on first use; null (the file back at its start) when it cannot be put
	//! off, and the picture must be loaded at once.
	ITexture* createPendingTexture(io::IReadFile* file, const io::path& name);
	//! Releases every texture, one log line each, and empties the registry.
	void deleteAllTextures();
	void deleteMaterialRenders();
	//! Heap sort of the registry by name.
	void sortTextures();

	core::array<ITexture*> Textures;
	bool TexturesSorted;
	//! Files no texture could be made of, with the size they had then: asked for again
	//! as they were, they fail at once, without being read or told again.
	std::map<io::path, long> FailedTextureFiles;
	//! Lines about files, told once each.
	io::CFileFaultLog FileFaults;
	core::array<IImageLoader*> SurfaceLoaders;
	core::array<IImageWriter*> SurfaceWriters;
	core::array<SLight> Lights;
	core::array<SMaterialRenderer> MaterialRenderers;
	core::map<const scene::IMeshBuffer*, SHWBufferLink*> HardwareBufferMap;
	io::IFileSystem* FileSystem;
	scene::IMeshManipulator* MeshManipulator;
	core::rect<s32> ViewPort;
	core::dimension2d<u32> ScreenSize;
	core::matrix4 TransformationMatrix;
	CFPSCounter FPSCounter;
	u32 PrimitivesDrawn;
	u32 DrawCalls;
	u32 DrawCalls2D;
	u32 TextureBindings;
	u32 TextureCreationFlags;
	f32 FogStart;
	f32 FogEnd;
	f32 FogDensity;
	SColor FogColor;
	bool LinearFog;
	bool PixelFog;
	bool RangeFog;
	bool AllowZWriteOnTransparent;
	SExposedVideoData ExposedData;
	bool FeatureEnabled[video::EVDF_COUNT];
	core::dimension2d<u32> MaxTextureSize;
	SColorf AmbientLight;
};

//! The null driver: the base with a plain renderer under each of the 26 built-in names.
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize);

} // end namespace video
} // end namespace irr

#endif
