// The OpenGL ES 1.1 fixed-function video driver (driver type 5). It caches GL state
// (texture units, texture environments, texture parameters, texture-matrix identity,
// the last applied material) so that a material switch issues only the GL calls whose
// values change. Code that calls GL directly must leave GL as these caches record it.
//
// The class is implemented in several files:
//   COpenGLESDriver.cpp           construction, scene brackets, transforms, materials, texture stages
//   COpenGLESDriver2D.cpp         2-D drawing and the quad batch
//   COpenGLESDriverDraw.cpp       vertex drawing and hardware buffers
//   COpenGLESDriverServices.cpp   render targets, viewport, scissor, lights, fog, clip planes,
//                                 stencil shadows, screenshot
//   COpenGLESMaterialRenderer.cpp createMaterialRenderers
#ifndef __C_OPENGLES_DRIVER_H_INCLUDED__
#define __C_OPENGLES_DRIVER_H_INCLUDED__

#include "CNullDriver.h"
#include "IMaterialRendererServices.h"
#include "SIrrCreationParameters.h"
#include "COpenGLESFunctions.h"
#include "COpenGLESExtensionHandler.h"

namespace irr
{
class CIrrDeviceIPhoneOS;

namespace video
{
class COpenGLESTexture;

class COpenGLESDriver : public CNullDriver, public IMaterialRendererServices
{
public:
	//! Texture stages the driver uses (GL's units are clamped to this).
	static constexpr u32 MAX_TEXTURE_STAGES = 4;

	enum E_RENDER_MODE
	{
		ERM_NONE = 0,
		ERM_2D,
		ERM_3D
	};

	//! CPU texture-coordinate generation per texture unit (GL ES has no texgen).
	enum E_SPHERE_MAP_MODE
	{
		ESMM_NONE = 0,
		ESMM_FULL = 1,
		ESMM_SIMPLE = 2
	};

	//! A mesh buffer's GL vertex and index buffers.
	struct SHWBufferLink_opengl : public SHWBufferLink
	{
		SHWBufferLink_opengl(const scene::IMeshBuffer* meshBuffer);
		virtual ~SHWBufferLink_opengl();

		//! The mesh buffer's change counters when last uploaded.
		u32 ChangedID_Vertex;
		u32 ChangedID_Index;
		//! Mapping hints: 0 never, 1 static, 2 dynamic, 3 stream.
		u32 Mapped_Vertex;
		u32 Mapped_Index;
		GLuint vbo_verticesID;
		GLuint vbo_indicesID;
		//! Byte sizes of the data last given to each buffer.
		u32 vbo_verticesSize;
		u32 vbo_indicesSize;
	};

	//! One vertex of the 2-D quad batch (20 bytes).
	struct S2DVertex
	{
		f32 Pos[2];
		f32 TCoords[2];
		u8 Color[4]; // red, green, blue, alpha
	};

	//! What a run of batched quads shares besides its texture.
	struct S2DBatchKey
	{
		S2DBatchKey() : Alpha(false), Texture(false), AlphaChannel(false), White(false) {}
		S2DBatchKey(bool alpha, bool texture, bool alphaChannel, bool white = false)
		: Alpha(alpha), Texture(texture), AlphaChannel(alphaChannel), White(white) {}
		bool operator==(const S2DBatchKey& o) const
		{
			return Alpha == o.Alpha && Texture == o.Texture && AlphaChannel == o.AlphaChannel && White == o.White;
		}
		bool operator!=(const S2DBatchKey& o) const { return !(*this == o); }

		bool Alpha;
		bool Texture;
		bool AlphaChannel;
		//! Textured, every corner opaque white: the texture alone gives the pixel, so the
		//! rasteriser need neither interpolate nor multiply a colour.
		bool White;
	};

	static constexpr u32 QUAD_BATCH_QUADS = 64;
	static constexpr u32 QUAD_BATCH_VERTICES = QUAD_BATCH_QUADS * 4;

	COpenGLESDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io, CIrrDeviceIPhoneOS* device);
	virtual ~COpenGLESDriver();

	//! Initial GL state, in a fixed order; see the implementation.
	bool genericDriverInit(const core::dimension2d<u32>& screenSize, bool stencilBuffer);

	// ------------------------------------------------------------------
	// Core (COpenGLESDriver.cpp)
	// ------------------------------------------------------------------

	virtual bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
			void* windowId = 0, core::rect<s32>* sourceRect = 0);
	virtual bool endScene();
	virtual void clearZBuffer();
	virtual void OnResize(const core::dimension2d<u32>& size);

	virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const;
	virtual E_DRIVER_TYPE getDriverType() const { return EDT_OGLES1; }
	virtual const wchar_t* getName() const;
	virtual core::stringc getVendorInfo() { return VendorName; }
	virtual ECOLOR_FORMAT getColorFormat() const { return ColorFormat; }
	virtual u32 getMaximalPrimitiveCount() const { return 65535; }
	virtual u32 getMaximalDynamicLightAmount() const { return ExtensionHandler.MaxLights; }

	virtual void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat);
	virtual const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const;
	virtual void setMaterial(const SMaterial& material);

	virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) { OrthoOrientation = orientation; }
	virtual E_ORTHO_ORIENTATION getOrthoOrientation() { return OrthoOrientation; }
	virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) { Orientation3D = orientation; }
	virtual E_ORTHO_ORIENTATION getOrientation3D() { return Orientation3D; }

	// IMaterialRendererServices
	virtual void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
			bool resetAllRenderstates);
	virtual bool setVertexShaderConstant(const c8* name, const f32* floats, int count);
	virtual bool setVertexShaderConstant(const c8* name, const bool* bools, int count);
	virtual bool setVertexShaderConstant(const c8* name, const s32* ints, int count);
	virtual void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1);
	virtual bool setPixelShaderConstant(const c8* name, const f32* floats, int count);
	virtual bool setPixelShaderConstant(const c8* name, const bool* bools, int count);
	virtual bool setPixelShaderConstant(const c8* name, const s32* ints, int count);
	virtual void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1);
	virtual IVideoDriver* getVideoDriver() { return this; }

	//! Enters 3-D mode and applies the current material through its renderer.
	void setRenderStates3DMode();
	//! Material colours: glColor with lighting off, glMaterial with lighting on.
	void setMaterialColor(const SMaterial& material);

	//! Binds a texture of this driver on a stage (null unbinds); false for a stage out of
	//! range or a texture of another driver.
	bool setTexture(u32 stage, const ITexture* texture);
	//! Unbinds every stage from fromStage on; the AND of the setTexture results.
	bool disableTextures(u32 fromStage = 0);
	const ITexture* getCurrentTexture(u32 stage) const { return stage < MAX_TEXTURE_STAGES ? CurrentTexture[stage] : 0; }
	//! Set by a material renderer while its only translucency is the stage-0 texture's alpha
	//! times the vertex alpha: a draw of an opaque texture in opaque vertex colours then
	//! goes without blending, which gives the same pixels for less of the rasteriser's work.
	void setBlendOnlyByAlpha(bool on)
	{
		BlendOnlyByAlpha = on;
		BlendSuspended = false;
	}

	//! glActiveTexture / glClientActiveTexture, only on a change.
	void selectTextureUnit(u32 unit);
	void selectClientTextureUnit(u32 unit);
	u32 getActiveTextureUnit() const { return ActiveTextureUnit - GL_TEXTURE0; }
	u32 getActiveClientTextureUnit() const { return ActiveClientTextureUnit - GL_TEXTURE0; }

	//! The cached texture-environment setters: act on the active unit and call GL only when
	//! the value differs from the unit's record. Renderers and the 2-D mode set the texture
	//! environment only through these.
	void setTexEnvi(GLenum pname, GLint param);
	void setTexEnvf(GLenum pname, GLfloat param);

	//! Cached texture parameters: the texture must be bound on the active unit.
	void setTextureParameter(COpenGLESTexture* texture, GLenum pname, GLint param);
	void setTextureAnisotropy(COpenGLESTexture* texture, GLfloat anisotropy);

	//! CPU sphere-map generation for a unit (mode 0 clears the unit's bit).
	void setSphereMapMode(u32 unit, E_SPHERE_MAP_MODE mode);
	u32 getSphereMapMask() const { return SphereMapMask; }
	E_SPHERE_MAP_MODE getSphereMapMode(u32 unit) const
	{
		return unit < MAX_TEXTURE_STAGES ? SphereMapModes[unit] : ESMM_NONE;
	}

	//! Vertex colours of the current draw in red, green, blue, alpha order.
	core::array<u8>& getColorBuffer() { return ColorBuffer; }

	//! View times world (affine product) into 16 floats: what GL's model-view matrix holds.
	void getViewWorldMatrix(f32* m) const;

	//! Bit n set: stage n's GL texture matrix is known to be identity.
	u32 getTextureMatrixIdentityMask() const { return TextureMatrixIdentityMask; }
	E_RENDER_MODE getRenderMode() const { return CurrentRenderMode; }
	const SMaterial& getCurrentMaterial() const { return Material; }
	const SMaterial& getLastMaterial() const { return LastMaterial; }

	const COpenGLESExtensionHandler& getExtensionHandler() const { return ExtensionHandler; }
	//! The frame buffer bound when the driver started: the screen's.
	GLuint getScreenFramebuffer() const { return ScreenFramebuffer; }
	//! Rebinds on the active unit the texture the stage cache records there; for code that
	//! bound a texture of its own (uploads).
	void restoreActiveTextureBinding();
	//! A texture going away: stages and the 2-D batch forget it.
	void removeTextureReferences(const ITexture* texture);

	//! GL errors are never reported.
	bool testGLError() const { return false; }

	// ------------------------------------------------------------------
	// 2-D drawing (COpenGLESDriver2D.cpp)
	// ------------------------------------------------------------------

	virtual bool beginScene2D(bool clearZ = false);
	virtual bool endScene2D();
	using CNullDriver::draw2DImage;
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false);
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = 0,
			const SColor* const colors = 0, bool useAlphaChannelOfTexture = false);
	virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::matrix4& transform,
			const core::rect<s32>* clipRect = 0, const SColor* const colors = 0,
			bool useAlphaChannelOfTexture = false);
	virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = 0);
	virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
			SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip = 0);
	virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
			SColor color = SColor(255, 255, 255, 255));

	//! Appends one quad; colours upper-left, lower-left, lower-right, upper-right.
	void drawQuads(const core::rect<s32>& destRect, const core::rect<f32>& texRect, const SColor* colors);
	//! Draws and empties the batch.
	void flushQuadBuffer();
	void setRenderStates2DMode(bool alpha, bool texture, bool alphaChannel, bool white = false);
	//! Shared start of the rectangle-to-rectangle image forms: corner colours (white when
	//! none), clipped destination and texture coordinates, batch key; false when nothing is left.
	bool prepareImageQuad(const ITexture* texture, const core::rect<s32>& destRect,
			const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, const SColor* colors,
			bool useAlphaChannelOfTexture, SColor* corners, core::rect<s32>& dest, core::rect<f32>& tc);
	//! Flushes when the texture or the key differs from the batch's, then adopts both.
	void setQuadBatch(const ITexture* texture, const S2DBatchKey& key);
	//! Quads waiting in the batch.
	u32 getPendingQuadCount() const { return (u32)(QuadWritePos - QuadBuffer) / 4; }

	// ------------------------------------------------------------------
	// drawing and hardware buffers (COpenGLESDriverDraw.cpp)
	// ------------------------------------------------------------------

	virtual void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
			u32 primCount, E_VERTEX_TYPE vType = EVT_STANDARD,
			scene::E_PRIMITIVE_TYPE pType = scene::EPT_TRIANGLES, E_INDEX_TYPE iType = EIT_16BIT);
	virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end,
			SColor color = SColor(255, 255, 255, 255));

	virtual bool updateHardwareBuffer(SHWBufferLink* link);
	virtual SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb);
	virtual void drawHardwareBuffer(SHWBufferLink* link);
	virtual void deleteHardwareBuffer(SHWBufferLink* link);
	bool updateVertexHardwareBuffer(SHWBufferLink_opengl* link);
	bool updateIndexHardwareBuffer(SHWBufferLink_opengl* link);

	// ------------------------------------------------------------------
	// render targets, viewport and fixed-function services (COpenGLESDriverServices.cpp)
	// ------------------------------------------------------------------

	virtual ITexture* addRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name = "rt",
			const ECOLOR_FORMAT format = ECF_UNKNOWN);
	virtual bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
			SColor color = SColor(0, 0, 0, 0));
	virtual const core::dimension2d<u32>& getCurrentRenderTargetSize() const;
	virtual void setViewPort(const core::rect<s32>& area);
	virtual void setScissor(const core::rect<s32>& rect);
	virtual void resetScissor();
	virtual bool scissorAround(const core::vector3df* points, u32 count);
	virtual void restoreScissor();
	virtual void setColorMask(bool r, bool g, bool b, bool a);
	virtual void deleteAllDynamicLights();
	virtual s32 addDynamicLight(const SLight& light);
	virtual void setAmbientLight(const SColorf& color);
	virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
			f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false);
	virtual bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false);
	virtual void enableClipPlane(u32 index, bool enable);
	using CNullDriver::drawStencilShadowVolume;
	virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true);
	virtual void drawStencilShadow(bool clearStencilBuffer = false,
			SColor leftUpEdge = SColor(255, 0, 0, 0), SColor rightUpEdge = SColor(255, 0, 0, 0),
			SColor leftDownEdge = SColor(255, 0, 0, 0), SColor rightDownEdge = SColor(255, 0, 0, 0));
	virtual IImage* createScreenShot();

	// ------------------------------------------------------------------
	// material renderers (COpenGLESMaterialRenderer.cpp): createMaterialRenderers
	// ------------------------------------------------------------------

	//! Registers the built-in renderers under ids 0 to 25, in id order.
	void createMaterialRenderers();

protected:
	// Core (COpenGLESDriver.cpp)
	virtual ITexture* createDeviceDependentTexture(IImage* surface, const io::path& name, void* mipmapData = 0);
	virtual ITexture* createDeviceDependentPendingTexture(io::IReadFile* bytes, const core::dimension2d<u32>& size,
			const io::path& name);

public:
	// 2-D drawing (COpenGLESDriver2D.cpp): the driver's own array form, without a kerning
	// width; calls through IVideoDriver reach the base's form.
	virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
			const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
			const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture);

protected:
	//! Whether the draw about to be made, its colours in ColorBuffer, may go unblended
	//! (setBlendOnlyByAlpha).
	bool drawsOpaque(u32 vertexCount) const;
	//! Clears the colour buffer instead when the draw about to be made, its colours in
	//! ColorBuffer, is one opaque colour over the whole screen; true when it did.
	bool clearedInsteadOfFill(const void* vertices, u32 vertexCount, const void* indexList, u32 primCount,
			E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType);
	//! Whether the draw about to be made, its colours in ColorBuffer, has unit 0 modulate its
	//! texture by nothing but opaque white: the texture alone gives the same pixels.
	bool modulatesByWhite(u32 vertexCount) const;
	//! GL's unit-0 mode to REPLACE while the record keeps MODULATE, or back.
	void setModulateAsReplace(bool on);
	//! Gives the material its blending back after opaque draws went without.
	void resumeBlend()
	{
		if (BlendSuspended)
			GL.glEnable(GL_BLEND);
		BlendSuspended = false;
	}
	//! Loads view times world (affine product) into GL's model-view matrix.
	void loadModelViewMatrix();
	//! Loads the projection into GL with its x translation negated.
	void loadProjectionMatrix();
	//! Whether two materials differ in any field, texture matrices compared by value.
	static bool materialsDiffer(const SMaterial& a, const SMaterial& b);

	COpenGLESExtensionHandler ExtensionHandler;
	core::stringw Name;
	core::stringc VendorName;

	core::matrix4 Matrices[ETS_COUNT];
	//! The scissor scissorAround replaced, for restoreScissor: whether there is one to put
	//! back, whether the test was on, and its box.
	bool ScissorSaved = false;
	bool SavedScissorOn = false;
	GLint SavedScissorBox[4] = {0, 0, 0, 0};
	SMaterial Material;
	SMaterial LastMaterial;
	bool ResetRenderStates;
	bool Transformation3DChanged;
	E_RENDER_MODE CurrentRenderMode;
	E_ORTHO_ORIENTATION OrthoOrientation;
	E_ORTHO_ORIENTATION Orientation3D;
	u32 TextureMatrixIdentityMask;

	// texture stages
	const ITexture* CurrentTexture[MAX_TEXTURE_STAGES];
	GLenum ActiveTextureUnit;
	GLenum ActiveClientTextureUnit;

	//! GL's 17 texture-environment values of one unit.
	struct STexEnvCache
	{
		GLint Values[15]; // TEXTURE_ENV_MODE .. OPERAND2_ALPHA, in GL's documented order
		GLfloat RGBScale;
		GLfloat AlphaScale;
	};
	STexEnvCache TexEnvCache[MAX_TEXTURE_STAGES];

	u32 SphereMapMask;
	E_SPHERE_MAP_MODE SphereMapModes[MAX_TEXTURE_STAGES];

	core::array<u8> ColorBuffer;

	// user clip planes, one per GL clip plane
	core::array<core::plane3df> UserClipPlanes;
	core::array<bool> UserClipPlaneEnabled;

	// render target
	COpenGLESTexture* RenderTargetTexture;
	core::dimension2d<u32> CurrentRendertargetSize;
	//! Maps v to 1 - v: render-target textures are stored bottom row first.
	core::matrix4 TextureFlipMatrix;

	s32 LastSetLight;

	// 2-D quad batch
	S2DVertex QuadBuffer[QUAD_BATCH_VERTICES];
	S2DVertex* QuadWritePos;
	S2DVertex* QuadBufferEnd;
	u16 QuadIndices[QUAD_BATCH_QUADS * 6];
	S2DBatchKey QuadBatchKey;
	const ITexture* QuadBatchTexture;
	bool In2DScene;
	bool BlendOnlyByAlpha;
	//! GL_BLEND is off for a run of opaque draws though the material has it on.
	bool BlendSuspended;
	//! Unit 0's mode is REPLACE in GL for a run of draws in white, though its record (and
	//! the material) says MODULATE: the rasteriser then neither interpolates nor multiplies
	//! the vertex colours.
	bool ModulateAsReplace;
	//! The fixed material of 2-D drawing.
	SMaterial Material2D;

	//! The two points of the last draw3DLine; GL may read them after the call returns.
	f32 Line3DVertices[6];

	ECOLOR_FORMAT ColorFormat;
	CIrrDeviceIPhoneOS* Device;
	//! The frame buffer bound at start-up: the screen's (not necessarily 0 or 1).
	GLuint ScreenFramebuffer;
};

} // end namespace video
} // end namespace irr

#endif
