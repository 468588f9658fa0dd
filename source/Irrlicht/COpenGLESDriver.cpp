// The OpenGL ES driver's core: construction and initial GL state, the scene brackets,
// transforms, the material state machine and the texture stages with their caches.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"
#include "CIrrDeviceIPhoneOS.h"
#include "os.h"

#include <SDL.h>

namespace irr
{
namespace video
{

namespace
{
// Texture-environment parameters in the order of a unit's cache record, and GL's values
// for a fresh unit.
const GLenum TexEnvParameters[15] =
{
	GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB, GL_COMBINE_ALPHA,
	GL_SRC0_RGB, GL_SRC0_ALPHA, GL_OPERAND0_RGB, GL_OPERAND0_ALPHA,
	GL_SRC1_RGB, GL_SRC1_ALPHA, GL_OPERAND1_RGB, GL_OPERAND1_ALPHA,
	GL_SRC2_RGB, GL_SRC2_ALPHA, GL_OPERAND2_RGB, GL_OPERAND2_ALPHA
};

// Entry i is what a fresh unit holds for TexEnvParameters[i], so the two tables must keep the same
// order. Slot 7, for example, is GL_SRC1_RGB and starts as GL_PREVIOUS. The constructor copies
// these values into the caches; a wrong entry would make setTexEnvi skip a call that GL needs.
const GLint TexEnvDefaults[15] =
{
	GL_MODULATE, GL_MODULATE, GL_MODULATE,
	GL_TEXTURE, GL_TEXTURE, GL_SRC_COLOR, GL_SRC_ALPHA,
	GL_PREVIOUS, GL_PREVIOUS, GL_SRC_COLOR, GL_SRC_ALPHA,
	GL_CONSTANT, GL_CONSTANT, GL_SRC_ALPHA, GL_SRC_ALPHA
};

// Gives a parameter's index in TexEnvParameters, which is also its index in a unit's cached
// Values. The result is -1 for a parameter without a slot, such as the two scale factors, which
// are cached as separate floats.
s32 texEnvSlot(GLenum pname)
{
	for (s32 i = 0; i < 15; ++i)
		if (TexEnvParameters[i] == pname)
			return i;
	return -1;
}

// Writes red, green, blue, alpha, the order GL expects, whatever the packing of SColor. The array
// needs room for four floats. A channel of 255 becomes 1.0 and one of 51 becomes about 0.2.
void colorToFloats(SColor c, GLfloat* out)
{
	const f32 inv = 1.0f / 255.0f;
	out[0] = c.getRed() * inv;
	out[1] = c.getGreen() * inv;
	out[2] = c.getBlue() * inv;
	out[3] = c.getAlpha() * inv;
}

// Material types drawn in the transparent pass, whose depth writes stay off.
bool writesNoDepth(E_MATERIAL_TYPE type)
{
	// A type that is not in this list, such as one a game adds, keeps its depth writes.
	return type == EMT_TRANSPARENT_ADD_COLOR || type == EMT_TRANSPARENT_ALPHA_CHANNEL ||
		type == EMT_TRANSPARENT_VERTEX_ALPHA || type == EMT_TRANSPARENT_REFLECTION_2_LAYER ||
		type == EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA;
}

// The default covers less-or-equal and any unknown value. ECFN_NEVER would land there too, so
// setBasicRenderStates handles it first by switching the depth test off.
GLenum depthFunction(u8 zbuffer)
{
	switch (zbuffer)
	{
	case ECFN_EQUAL: return GL_EQUAL;
	case ECFN_LESS: return GL_LESS;
	case ECFN_NOTEQUAL: return GL_NOTEQUAL;
	case ECFN_GREATEREQUAL: return GL_GEQUAL;
	case ECFN_GREATER: return GL_GREATER;
	case ECFN_ALWAYS: return GL_ALWAYS;
	default: return GL_LEQUAL;
	}
}

// OpenGL ES 1.1 has no border clamp and no plain GL_CLAMP, so the three clamping modes share edge
// clamping. Mirroring needs an extension and falls back to plain repeat without it.
GLint wrapMode(u8 clamp, bool mirroredRepeat)
{
	switch (clamp)
	{
	case ETC_CLAMP:
	case ETC_CLAMP_TO_EDGE:
	case ETC_CLAMP_TO_BORDER:
		return GL_CLAMP_TO_EDGE;
	case ETC_MIRROR:
		return mirroredRepeat ? GL_MIRRORED_REPEAT_OES : GL_REPEAT;
	default:
		return GL_REPEAT;
	}
}
} // end anonymous namespace

// Brings the driver's caches to the values a fresh GL context has, without setting any GL state in
// this body. The caches are only true if the context is new, and genericDriverInit must run before
// anything is drawn. All bits of TextureMatrixIdentityMask start set because GL's texture matrices
// start as identity.
COpenGLESDriver::COpenGLESDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
		CIrrDeviceIPhoneOS* device)
: CNullDriver(io, params.WindowSize), ResetRenderStates(true), Transformation3DChanged(true),
  CurrentRenderMode(ERM_NONE), OrthoOrientation(EOO_NONE), Orientation3D(EOO_NONE),
  TextureMatrixIdentityMask(~0u), ActiveTextureUnit(GL_TEXTURE0), ActiveClientTextureUnit(GL_TEXTURE0),
  SphereMapMask(0), RenderTargetTexture(0), CurrentRendertargetSize(0, 0), LastSetLight(-1),
  QuadWritePos(QuadBuffer), QuadBufferEnd(QuadBuffer + QUAD_BATCH_VERTICES), QuadBatchTexture(0),
  In2DScene(false), BlendOnlyByAlpha(false), BlendSuspended(false), ModulateAsReplace(false), ColorFormat(ECF_R8G8B8), Device(device), ScreenFramebuffer(0)
{
	for (u32 i = 0; i < MAX_TEXTURE_STAGES; ++i)
	{
		CurrentTexture[i] = 0;
		SphereMapModes[i] = ESMM_NONE;
		for (u32 j = 0; j < 15; ++j)
			TexEnvCache[i].Values[j] = TexEnvDefaults[j];
		TexEnvCache[i].RGBScale = 1.0f;
		TexEnvCache[i].AlphaScale = 1.0f;
	}
	for (u32 i = 0; i < 6; ++i)
		Line3DVertices[i] = 0.0f;
	// The indices never change, so they are built once: two triangles per quad that share the edge
	// between its second and third vertex. Quad 0 gets 0 1 2 and 1 2 3, quad 1 gets 4 5 6 and 5 6
	// 7. Indices are 16 bits wide, so the batch may not exceed 65536 vertices.
	for (u32 q = 0; q < QUAD_BATCH_QUADS; ++q)
	{
		u16* idx = QuadIndices + q * 6;
		const u16 v = (u16)(q * 4);
		idx[0] = v;
		idx[1] = v + 1;
		idx[2] = v + 2;
		idx[3] = v + 1;
		idx[4] = v + 2;
		idx[5] = v + 3;
	}

	// the fixed material of 2-D drawing: no lighting, no depth test
	Material2D.Lighting = false;
	// ECFN_NEVER is this driver's way of saying "no depth test": setBasicRenderStates turns the
	// test off for it. GL writes no depth while the test is off, so the ZWriteEnable below does
	// not mark the depth buffer.
	Material2D.ZBuffer = ECFN_NEVER;
	Material2D.ZWriteEnable = true;
	Material2D.BackfaceCulling = true;
	Material2D.FrontfaceCulling = false;
	Material2D.FogEnable = false;
	Material2D.NormalizeNormals = false;
	Material2D.Wireframe = false;
	Material2D.PointCloud = false;
	Material2D.GouraudShading = true;
}

COpenGLESDriver::~COpenGLESDriver()
{
	// While the driver is whole: renderers first, then the textures, which call back into
	// the driver as they go; then the GL buffers behind mesh buffers.
	deleteMaterialRenders();
	deleteAllTextures();
	removeAllHardwareBuffers();
}

// Needs a current context and loaded GL functions. The order matters: the extension handler
// supplies the clip-plane and texture-unit limits used further down, and the material renderers
// must exist before setRenderStates3DMode can apply the first material.
bool COpenGLESDriver::genericDriverInit(const core::dimension2d<u32>& screenSize, bool stencilBuffer)
{
	// The screen's frame buffer is whatever the platform view left bound.
	GLint framebuffer = 0;
	if (GL.glBindFramebufferOES)
		GL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
	ScreenFramebuffer = (GLuint)framebuffer;

	// 1. name and version line
	const char* version = reinterpret_cast<const char*>(GL.glGetString(GL_VERSION));
	Name = L"";
	// The cast to u8 keeps a byte above 127 from being sign-extended into a wrong wide character.
	// A null version string leaves the name empty.
	for (const char* p = version; p && *p; ++p)
		Name.append((wchar_t)(u8)*p);
	printVersion();

	// 2. renderer and vendor
	const char* renderer = reinterpret_cast<const char*>(GL.glGetString(GL_RENDERER));
	const char* vendor = reinterpret_cast<const char*>(GL.glGetString(GL_VENDOR));
	if (renderer && vendor)
	{
		os::Printer::log(renderer, vendor, ELL_INFORMATION);
		VendorName = vendor;
	}

	// 3. texture stages and extensions
	for (u32 i = 0; i < MAX_TEXTURE_STAGES; ++i)
		CurrentTexture[i] = 0;
	ExtensionHandler.initExtensions(stencilBuffer);

	// 4. fixed GL state
	GL.glViewport(0, 0, screenSize.Width, screenSize.Height);
	setAmbientLight(SColorf(0.0f, 0.0f, 0.0f, 0.0f));
	GL.glClearDepthf(1.0f);
	GL.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
	GL.glDepthFunc(GL_LEQUAL);
	GL.glFrontFace(GL_CW);
	// Image rows are tightly packed (24-bit rows and narrow mip levels are not 4-aligned).
	GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);

	// 5. user clip planes
	UserClipPlanes.clear();
	UserClipPlaneEnabled.clear();
	// One plane for each that GL offers, all disabled, so both arrays can be indexed by GL's plane
	// number.
	for (u32 i = 0; i < ExtensionHandler.MaxUserClipPlanes; ++i)
	{
		UserClipPlanes.push_back(core::plane3df());
		UserClipPlaneEnabled.push_back(false);
	}

	// 6. material renderers
	createMaterialRenderers();

	// 7. first material application, alpha test and fog
	ResetRenderStates = true;
	setRenderStates3DMode();
	GL.glAlphaFunc(GL_GREATER, 0.0f);
	setFog(FogColor, LinearFog, FogStart, FogEnd, FogDensity, PixelFog, RangeFog);

	// 8. render-target texture flip and sphere-map generation
	TextureFlipMatrix.makeIdentity();
	// Turns the v coordinate over: v becomes -1 * v + 1, so 0.25 maps to 0.75. Element 9 holds the
	// translation because setTransform reads a texture matrix's offset from elements 8 and 9.
	TextureFlipMatrix[5] = -1.0f;
	TextureFlipMatrix[9] = 1.0f;
	// makeIdentity marks the matrix as identity. That mark must be gone once elements have
	// changed, or code relying on it could leave the flip out.
	TextureFlipMatrix.setDefinitelyIdentityMatrix(false);
	for (u32 i = 0; i < MAX_TEXTURE_STAGES; ++i)
		SphereMapModes[i] = ESMM_NONE;
	SphereMapMask = 0;

	// 9. the quad batch (its index array is built in the constructor)
	QuadWritePos = QuadBuffer;
	QuadBatchTexture = 0;

	// Start clean: the vertex-buffer upload judges success by glGetError, so nothing of
	// the start-up (queries the implementation refuses, for instance) may linger.
	for (u32 i = 0; i < 64 && GL.glGetError() != GL_NO_ERROR; ++i)
	{
	}
	return true;
}

// Scene bracket ---------------------------------------------------------------

bool COpenGLESDriver::beginScene(bool backBuffer, bool zBuffer, SColor color, void* windowId,
		core::rect<s32>* sourceRect)
{
	CNullDriver::beginScene(backBuffer, zBuffer, color, windowId, sourceRect);

	GLbitfield mask = 0;
	if (backBuffer)
	{
		const f32 inv = 1.0f / 255.0f;
		GL.glClearColor(color.getRed() * inv, color.getGreen() * inv, color.getBlue() * inv,
				color.getAlpha() * inv);
		mask |= GL_COLOR_BUFFER_BIT;
	}
	if (zBuffer)
	{
		// glClear obeys the depth mask, so a transparent material drawn last in the previous frame
		// would otherwise keep the depth buffer from being cleared. LastMaterial is changed along
		// with it to match what GL now holds.
		GL.glDepthMask(GL_TRUE);
		LastMaterial.ZWriteEnable = true;
		mask |= GL_DEPTH_BUFFER_BIT;
	}
	GL.glClear(mask);
	return true;
}

bool COpenGLESDriver::endScene()
{
	CNullDriver::endScene();
	GL.glFlush();
	if (Device)
		Device->flush();
	return true;
}

// Clears depth in the middle of a scene. The mask is read from GL and put back afterwards, so
// unlike in beginScene the record in LastMaterial needs no change.
void COpenGLESDriver::clearZBuffer()
{
	GLboolean enabled = GL_TRUE;
	GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &enabled);
	GL.glDepthMask(GL_TRUE);
	GL.glClear(GL_DEPTH_BUFFER_BIT);
	GL.glDepthMask(enabled);
}

// Resets GL's viewport to the whole new size, so a smaller viewport set earlier does not survive a
// resize.
void COpenGLESDriver::OnResize(const core::dimension2d<u32>& size)
{
	CNullDriver::OnResize(size);
	GL.glViewport(0, 0, size.Width, size.Height);
}

// Queries -----------------------------------------------------------------------

bool COpenGLESDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
	return ExtensionHandler.queryFeature(feature);
}

const wchar_t* COpenGLESDriver::getName() const
{
	return Name.c_str();
}

// Transforms --------------------------------------------------------------------

void COpenGLESDriver::getViewWorldMatrix(f32* m) const
{
	// view * world as an affine product: both keep (0, 0, 0, 1) as their last row
	const f32* a = Matrices[ETS_VIEW].pointer();
	const f32* b = Matrices[ETS_WORLD].pointer();
	// Matrices are column-major: c walks the columns and r the first three rows. The last column
	// is first treated like the others, without the view's translation, which is added after the
	// loop. With unrotated matrices, a world x offset of 2 and a view x offset of 5 give m[12] =
	// 2, then 7.
	for (u32 c = 0; c < 4; ++c)
	{
		const f32* bc = b + c * 4;
		for (u32 r = 0; r < 3; ++r)
			m[c * 4 + r] = a[r] * bc[0] + a[4 + r] * bc[1] + a[8 + r] * bc[2];
		m[c * 4 + 3] = 0.0f;
	}
	m[12] += a[12];
	m[13] += a[13];
	m[14] += a[14];
	m[15] = 1.0f;
}

// View and world share GL's single model-view matrix, so a change of either one means loading the
// product again.
void COpenGLESDriver::loadModelViewMatrix()
{
	GLfloat m[16];
	getViewWorldMatrix(m);
	GL.glMatrixMode(GL_MODELVIEW);
	GL.glLoadMatrixf(m);
}

void COpenGLESDriver::loadProjectionMatrix()
{
	GLfloat m[16];
	const f32* p = Matrices[ETS_PROJECTION].pointer();
	for (u32 i = 0; i < 16; ++i)
		m[i] = p[i];
	// The x offset changes sign only in the local copy. getTransform still returns the projection
	// as it was set.
	m[12] = -m[12];
	GL.glMatrixMode(GL_PROJECTION);
	GL.glLoadMatrixf(m);
	// Everything else in the driver expects the model-view matrix selected.
	GL.glMatrixMode(GL_MODELVIEW);
}

// Stores the matrix and hands it to GL at once. For a texture stage the result also depends on the
// texture in Material, since a render target needs its v coordinate flipped. Material must
// therefore be assigned before its texture matrices are set, as setMaterial does.
void COpenGLESDriver::setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
	// The unsigned cast rejects negative values along with those past the end.
	if ((u32)state >= ETS_COUNT)
		return;
	Matrices[state] = mat;
	Transformation3DChanged = true;

	switch (state)
	{
	case ETS_VIEW:
	case ETS_WORLD:
		loadModelViewMatrix();
		break;
	case ETS_PROJECTION:
		loadProjectionMatrix();
		break;
	default:
	{
		const u32 stage = state - ETS_TEXTURE_0;
		// a unit GL does not have would only leave an error behind
		if (stage >= ExtensionHandler.MaxTextureUnits)
			break;
		const ITexture* texture = Material.getTexture(stage);
		const bool renderTarget = texture && texture->isRenderTarget();
		selectTextureUnit(stage);
		GL.glMatrixMode(GL_TEXTURE);
		// The shortcut needs the identity mark, not just identity values; an unmarked identity
		// matrix takes the general path and clears the mask bit. That costs one more load later
		// but gives the same picture. A render target never takes the shortcut, because even an
		// identity matrix has to be combined with the flip.
		if (mat.getDefinitelyIdentityMatrix() && !renderTarget)
		{
			GL.glLoadIdentity();
			TextureMatrixIdentityMask |= (1u << stage);
		}
		else
		{
			const core::matrix4 m = renderTarget ? mat * TextureFlipMatrix : mat;
			// the engine's 2-D texture matrix keeps its translation in elements 8 and 9
			GLfloat g[16] =
			{
				m[0], m[1], 0.0f, 0.0f,
				m[4], m[5], 0.0f, 0.0f,
				0.0f, 0.0f, 1.0f, 0.0f,
				m[8], m[9], 0.0f, 1.0f
			};
			GL.glLoadMatrixf(g);
			TextureMatrixIdentityMask &= ~(1u << stage);
		}
		GL.glMatrixMode(GL_MODELVIEW);
		break;
	}
	}
}

// An invalid state gives TransformationMatrix, so the returned reference is always to a real
// matrix.
const core::matrix4& COpenGLESDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
	return (u32)state < ETS_COUNT ? Matrices[state] : TransformationMatrix;
}

// Materials ---------------------------------------------------------------------

bool COpenGLESDriver::materialsDiffer(const SMaterial& a, const SMaterial& b)
{
	if (a != b)
		return true;
	// the layer comparison overlooks a matrix on one side only
	for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		if (a.getTextureMatrix(i) != b.getTextureMatrix(i))
			return true;
	return false;
}

// Copies the material and brings only the texture matrices up to date; the other states wait until
// setRenderStates3DMode compares it with LastMaterial. A unit is skipped when neither GL nor the
// new layer has anything but identity. If unit 1 was scrolled by the last material and this one
// has no matrix there, its mask bit is clear, so identity is loaded once and then skipped.
void COpenGLESDriver::setMaterial(const SMaterial& material)
{
	Material = material;
	// The const reference selects the const getter, on whose shared identity matrix the address
	// comparison below depends.
	const SMaterial& current = Material;
	for (s32 i = (s32)ExtensionHandler.MaxTextureUnits - 1; i >= 0; --i)
	{
		// a layer without its own matrix answers with the shared identity matrix
		const core::matrix4& m = current.getTextureMatrix(i);
		const bool ownMatrix = &m != &core::IdentityMatrix;
		const ITexture* texture = current.getTexture(i);
		const bool renderTarget = texture && texture->isRenderTarget();
		if (ownMatrix || !(TextureMatrixIdentityMask & (1u << i)) || renderTarget)
			setTransform((E_TRANSFORMATION_STATE)(ETS_TEXTURE_0 + i), m);
	}
}

// Brings GL to the state for 3-D drawing. Coming from another mode, the matrices and blending
// cannot be relied on, so they are set again and every material state is forced. Otherwise states
// are sent only if the material changed.
void COpenGLESDriver::setRenderStates3DMode()
{
	if (CurrentRenderMode != ERM_3D)
	{
		GL.glDisable(GL_BLEND);
		GL.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
		loadModelViewMatrix();
		loadProjectionMatrix();
		ResetRenderStates = true;
	}

	if (ResetRenderStates || materialsDiffer(Material, LastMaterial))
	{
		// The old renderer undoes its state before the new one sets its own; the other way round,
		// it could undo what was just set. Both types are checked against the table, since a
		// material may name a renderer that does not exist.
		if (Material.MaterialType != LastMaterial.MaterialType &&
				(u32)LastMaterial.MaterialType < MaterialRenderers.size())
			MaterialRenderers[LastMaterial.MaterialType].Renderer->OnUnsetMaterial();
		if ((u32)Material.MaterialType < MaterialRenderers.size())
			MaterialRenderers[Material.MaterialType].Renderer->OnSetMaterial(Material, LastMaterial,
					ResetRenderStates, this);
		// Copied only after the renderer has run, because OnSetMaterial compares the two materials
		// and reads the reset flag.
		LastMaterial = Material;
		ResetRenderStates = false;
	}

	if ((u32)Material.MaterialType < MaterialRenderers.size())
		MaterialRenderers[Material.MaterialType].Renderer->OnRender(this, EVT_STANDARD);

	CurrentRenderMode = ERM_3D;
}

// Unlit surfaces take GL's current colour, here the diffuse colour; lit ones take the material
// colours.
void COpenGLESDriver::setMaterialColor(const SMaterial& material)
{
	if (!material.Lighting)
	{
		const SColor& c = material.DiffuseColor;
		GL.glColor4ub((GLubyte)c.getRed(), (GLubyte)c.getGreen(), (GLubyte)c.getBlue(), (GLubyte)c.getAlpha());
		return;
	}
	GLfloat color[4];
	colorToFloats(material.AmbientColor, color);
	GL.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, color);
	colorToFloats(material.DiffuseColor, color);
	GL.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
	if (material.Shininess != 0.0f)
	{
		GL.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.Shininess);
		colorToFloats(material.SpecularColor, color);
		GL.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, color);
	}
	colorToFloats(material.EmissiveColor, color);
	GL.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, color);
}

// Called for a material renderer to send the states common to all types. Most are sent only when
// they differ from lastmaterial or on a reset. Texture parameters do not follow the reset flag, as
// each texture has its own cache. Textures have to be bound before the call, or their filters and
// wrap modes are passed over until a later one.
void COpenGLESDriver::setBasicRenderStates(const SMaterial& material, const SMaterial& lastmaterial,
		bool resetAllRenderStates)
{
	const bool reset = resetAllRenderStates;
	// GL may report more units than the driver tracks, and CurrentTexture has only
	// MAX_TEXTURE_STAGES entries.
	const u32 units = core::min_(ExtensionHandler.MaxTextureUnits, (u8)MAX_TEXTURE_STAGES);

	// 1. colours; lit and unlit keep them in different places (GL's material or its current
	// colour), so a change of lighting sets them whether or not they differ
	if (reset || material.Lighting != lastmaterial.Lighting || material.AmbientColor != lastmaterial.AmbientColor ||
			material.DiffuseColor != lastmaterial.DiffuseColor ||
			material.EmissiveColor != lastmaterial.EmissiveColor ||
			material.SpecularColor != lastmaterial.SpecularColor ||
			material.Shininess != lastmaterial.Shininess)
		setMaterialColor(material);

	// 2. filters, checked against the texture's own cache on every call. Only a texture
	// that is bound on its stage can take parameters: GL would give them to whatever is
	// bound there, and the texture's cache would then be wrong.
	for (u32 i = 0; i < units; ++i)
	{
		const ITexture* layerTexture = material.getTexture(i);
		if (!layerTexture || CurrentTexture[i] != layerTexture)
			continue;
		COpenGLESTexture* texture = const_cast<COpenGLESTexture*>(static_cast<const COpenGLESTexture*>(layerTexture));
		const SMaterialLayer& layer = material.TextureLayer[i];
		const bool linear = layer.BilinearFilter || layer.TrilinearFilter;
		selectTextureUnit(i);
		setTextureParameter(texture, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
		GLint minFilter;
		// A mipmap filter on a texture without mip levels would make it incomplete, and GL would
		// then draw as if texturing were off. With levels, trilinear blends two of them, bilinear
		// filters within the nearest one, and neither flag picks the nearest texel of the nearest
		// level.
		if (texture->hasMipMaps())
			minFilter = layer.TrilinearFilter ? GL_LINEAR_MIPMAP_LINEAR :
				layer.BilinearFilter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
		else
			minFilter = linear ? GL_LINEAR : GL_NEAREST;
		setTextureParameter(texture, GL_TEXTURE_MIN_FILTER, minFilter);
		if (ExtensionHandler.AnisotropicFilter)
			setTextureAnisotropy(texture, layer.AnisotropicFilter ? ExtensionHandler.MaxAnisotropy : 1.0f);
	}

	// 3. shading
	if (reset || material.GouraudShading != lastmaterial.GouraudShading)
		GL.glShadeModel(material.GouraudShading ? GL_SMOOTH : GL_FLAT);

	// 4. lighting
	if (reset || material.Lighting != lastmaterial.Lighting)
	{
		if (material.Lighting)
			GL.glEnable(GL_LIGHTING);
		else
			GL.glDisable(GL_LIGHTING);
	}

	// 5. depth test
	if (reset || material.ZBuffer != lastmaterial.ZBuffer)
	{
		if (material.ZBuffer == ECFN_NEVER)
			GL.glDisable(GL_DEPTH_TEST);
		else
		{
			GL.glEnable(GL_DEPTH_TEST);
			GL.glDepthFunc(depthFunction(material.ZBuffer));
		}
	}

	// 6. depth writes, on every call: off for the transparent types unless allowed
	if (material.ZWriteEnable && (AllowZWriteOnTransparent || !writesNoDepth(material.MaterialType)))
		GL.glDepthMask(GL_TRUE);
	else
		GL.glDepthMask(GL_FALSE);

	// 7. culling
	if (reset || material.BackfaceCulling != lastmaterial.BackfaceCulling ||
			material.FrontfaceCulling != lastmaterial.FrontfaceCulling)
	{
		// Front faces are clockwise, as set at start-up. With both sides culled no triangle is
		// drawn, though lines and points still are.
		if (material.BackfaceCulling && material.FrontfaceCulling)
		{
			GL.glCullFace(GL_FRONT_AND_BACK);
			GL.glEnable(GL_CULL_FACE);
		}
		else if (material.BackfaceCulling)
		{
			GL.glCullFace(GL_BACK);
			GL.glEnable(GL_CULL_FACE);
		}
		else if (material.FrontfaceCulling)
		{
			GL.glCullFace(GL_FRONT);
			GL.glEnable(GL_CULL_FACE);
		}
		else
			GL.glDisable(GL_CULL_FACE);
	}

	// 8. fog and normalisation
	if (reset || material.FogEnable != lastmaterial.FogEnable)
	{
		if (material.FogEnable)
			GL.glEnable(GL_FOG);
		else
			GL.glDisable(GL_FOG);
	}
	if (reset || material.NormalizeNormals != lastmaterial.NormalizeNormals)
	{
		if (material.NormalizeNormals)
			GL.glEnable(GL_NORMALIZE);
		else
			GL.glDisable(GL_NORMALIZE);
	}

	// 9. thickness
	if (reset || material.Thickness != lastmaterial.Thickness)
	{
		GL.glPointSize(material.Thickness);
		GL.glLineWidth(material.Thickness);
	}

	// 10. wrap modes, on every call
	for (u32 i = 0; i < units; ++i)
	{
		const ITexture* layerTexture = material.getTexture(i);
		if (!layerTexture || CurrentTexture[i] != layerTexture)
			continue;
		COpenGLESTexture* texture = const_cast<COpenGLESTexture*>(static_cast<const COpenGLESTexture*>(layerTexture));
		const SMaterialLayer& layer = material.TextureLayer[i];
		selectTextureUnit(i);
		setTextureParameter(texture, GL_TEXTURE_WRAP_S, wrapMode(layer.TextureWrapU, ExtensionHandler.MirroredRepeat));
		setTextureParameter(texture, GL_TEXTURE_WRAP_T, wrapMode(layer.TextureWrapV, ExtensionHandler.MirroredRepeat));
	}

	// 11.
	selectTextureUnit(0);
}

// Texture stages ----------------------------------------------------------------

void COpenGLESDriver::selectTextureUnit(u32 unit)
{
	const GLenum glUnit = GL_TEXTURE0 + unit;
	if (ActiveTextureUnit != glUnit)
	{
		GL.glActiveTexture(glUnit);
		ActiveTextureUnit = glUnit;
	}
}

void COpenGLESDriver::selectClientTextureUnit(u32 unit)
{
	const GLenum glUnit = GL_TEXTURE0 + unit;
	if (ActiveClientTextureUnit != glUnit)
	{
		GL.glClientActiveTexture(glUnit);
		ActiveClientTextureUnit = glUnit;
	}
}

// Binds a texture to a stage, or disables the stage for null. CurrentTexture doubles as the record
// of whether texturing is enabled there, so the enable call is needed only when the stage was
// empty. Returns false for a stage out of range or a texture of another driver.
bool COpenGLESDriver::setTexture(u32 stage, const ITexture* texture)
{
	if (stage >= ExtensionHandler.MaxTextureUnits || stage >= MAX_TEXTURE_STAGES)
		return false;
	if (CurrentTexture[stage] == texture)
		return true;

	selectTextureUnit(stage);
	if (texture && texture->getDriverType() != EDT_OGLES1)
	{
		// The stage is emptied in the cache and in GL together, so the next valid texture enables
		// it again.
		CurrentTexture[stage] = 0;
		GL.glDisable(GL_TEXTURE_2D);
		os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
		return false;
	}

	if (texture)
	{
		if (!CurrentTexture[stage])
			GL.glEnable(GL_TEXTURE_2D);
		GL.glBindTexture(GL_TEXTURE_2D, static_cast<const COpenGLESTexture*>(texture)->getOpenGLTextureName());
		++TextureBindings;
	}
	else
		GL.glDisable(GL_TEXTURE_2D);
	CurrentTexture[stage] = texture;
	return true;
}

bool COpenGLESDriver::disableTextures(u32 fromStage)
{
	bool result = true;
	// Keeps going after a failure, so one refused stage does not leave the later ones enabled.
	for (u32 i = fromStage; i < ExtensionHandler.MaxTextureUnits; ++i)
		result &= setTexture(i, 0);
	return result;
}

// For use after other code has bound a texture directly on the active unit: binds again what
// CurrentTexture records, or name 0 for an empty stage. Without it setTexture would trust its
// cache and skip a bind that is needed.
void COpenGLESDriver::restoreActiveTextureBinding()
{
	const u32 unit = ActiveTextureUnit - GL_TEXTURE0;
	const ITexture* texture = unit < MAX_TEXTURE_STAGES ? CurrentTexture[unit] : 0;
	GL.glBindTexture(GL_TEXTURE_2D,
			texture ? static_cast<const COpenGLESTexture*>(texture)->getOpenGLTextureName() : 0);
}

void COpenGLESDriver::removeTextureReferences(const ITexture* texture)
{
	// A null argument would otherwise match every empty stage and material layer below.
	if (!texture)
		return;
	// Pending quads still need it: draw them while it exists.
	if (QuadBatchTexture == texture)
	{
		// This comes before the stages are cleared, since drawing the batch may bind the texture
		// again.
		if (QuadWritePos != QuadBuffer)
			flushQuadBuffer();
		QuadBatchTexture = 0;
	}
	for (u32 i = 0; i < MAX_TEXTURE_STAGES; ++i)
	{
		if (CurrentTexture[i] == texture)
		{
			selectTextureUnit(i);
			GL.glDisable(GL_TEXTURE_2D);
			CurrentTexture[i] = 0;
		}
	}
	// A new texture may later take the same address: materials must not keep this one.
	for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
	{
		if (Material.TextureLayer[i].Texture == texture)
			Material.TextureLayer[i].Texture = 0;
		if (LastMaterial.TextureLayer[i].Texture == texture)
		{
			LastMaterial.TextureLayer[i].Texture = 0;
			ResetRenderStates = true;
		}
	}
	// A vanished render target sends drawing back to the screen's frame buffer with the full
	// window as its viewport.
	if (RenderTargetTexture == texture)
	{
		RenderTargetTexture = 0;
		CurrentRendertargetSize = core::dimension2d<u32>(0, 0);
		if (GL.glBindFramebufferOES)
			GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, ScreenFramebuffer);
		GL.glViewport(0, 0, ScreenSize.Width, ScreenSize.Height);
		ResetRenderStates = true;
	}
}

void COpenGLESDriver::setTexEnvi(GLenum pname, GLint param)
{
	const u32 unit = ActiveTextureUnit - GL_TEXTURE0;
	// The scales are cached as floats, so they go to setTexEnvf, which in turn passes parameters
	// with a slot back here. The two sets do not overlap, so the calls cannot go round in circles.
	if (pname == GL_RGB_SCALE || pname == GL_ALPHA_SCALE)
	{
		setTexEnvf(pname, (GLfloat)param);
		return;
	}
	const s32 slot = texEnvSlot(pname);
	if (slot < 0 || unit >= MAX_TEXTURE_STAGES)
	{
		GL.glTexEnvi(GL_TEXTURE_ENV, pname, param);
		return;
	}
	// While the flag is set, the cache says MODULATE but GL holds REPLACE, so the normal
	// comparison would decide wrongly. A request for REPLACE needs only the cache corrected; any
	// other mode, MODULATE included, must really be sent.
	if (unit == 0 && slot == 0 && ModulateAsReplace)
	{
		// GL holds REPLACE in place of the recorded MODULATE
		ModulateAsReplace = false;
		if (param != GL_REPLACE)
			GL.glTexEnvi(GL_TEXTURE_ENV, pname, param);
		TexEnvCache[0].Values[0] = param;
		return;
	}
	if (TexEnvCache[unit].Values[slot] != param)
	{
		GL.glTexEnvi(GL_TEXTURE_ENV, pname, param);
		TexEnvCache[unit].Values[slot] = param;
	}
}

void COpenGLESDriver::setTexEnvf(GLenum pname, GLfloat param)
{
	const u32 unit = ActiveTextureUnit - GL_TEXTURE0;
	GLfloat* cached = 0;
	if (unit < MAX_TEXTURE_STAGES)
	{
		if (pname == GL_RGB_SCALE)
			cached = &TexEnvCache[unit].RGBScale;
		else if (pname == GL_ALPHA_SCALE)
			cached = &TexEnvCache[unit].AlphaScale;
	}
	if (!cached)
	{
		if (texEnvSlot(pname) >= 0)
			setTexEnvi(pname, (GLint)param);
		else
			GL.glTexEnvf(GL_TEXTURE_ENV, pname, param);
		return;
	}
	if (*cached != param)
	{
		GL.glTexEnvf(GL_TEXTURE_ENV, pname, param);
		*cached = param;
	}
}

// Acts on the texture bound to the active unit, so the caller must have selected the unit where
// this texture is bound. The cache belongs to the texture, because GL keeps these parameters per
// texture and not per unit. Parameters without a cache field are sent every time.
void COpenGLESDriver::setTextureParameter(COpenGLESTexture* texture, GLenum pname, GLint param)
{
	if (!texture)
		return;
	COpenGLESTexture::SParameterCache& cache = texture->getParameterCache();
	GLint* cached = 0;
	switch (pname)
	{
	case GL_TEXTURE_MIN_FILTER: cached = &cache.MinFilter; break;
	case GL_TEXTURE_MAG_FILTER: cached = &cache.MagFilter; break;
	case GL_TEXTURE_WRAP_S: cached = &cache.WrapS; break;
	case GL_TEXTURE_WRAP_T: cached = &cache.WrapT; break;
	default:
		GL.glTexParameteri(GL_TEXTURE_2D, pname, param);
		return;
	}
	if (*cached != param)
	{
		GL.glTexParameteri(GL_TEXTURE_2D, pname, param);
		*cached = param;
	}
}

// Kept apart from setTextureParameter because the value is a float. An anisotropy of 1 means the
// filter is off. The caller checks first that the extension exists.
void COpenGLESDriver::setTextureAnisotropy(COpenGLESTexture* texture, GLfloat anisotropy)
{
	if (!texture)
		return;
	COpenGLESTexture::SParameterCache& cache = texture->getParameterCache();
	if (cache.MaxAnisotropy != anisotropy)
	{
		GL.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
		cache.MaxAnisotropy = anisotropy;
	}
}

// Only records the mode and makes no GL call. A unit's mask bit is set exactly when its mode is
// not ESMM_NONE; setting a mode on unit 1 alone gives the mask 2.
void COpenGLESDriver::setSphereMapMode(u32 unit, E_SPHERE_MAP_MODE mode)
{
	if (unit >= MAX_TEXTURE_STAGES)
		return;
	SphereMapModes[unit] = mode;
	if (mode != ESMM_NONE)
		SphereMapMask |= (1u << unit);
	else
		SphereMapMask &= ~(1u << unit);
}

// Textures ------------------------------------------------------------------------

ITexture* COpenGLESDriver::createDeviceDependentTexture(IImage* surface, const io::path& name, void*)
{
	// The caller receives the creation reference. The base's registry grabs its own, after which
	// the base drops this one.
	return new COpenGLESTexture(surface, name, this);
}

ITexture* COpenGLESDriver::createDeviceDependentPendingTexture(io::IReadFile* bytes,
		const core::dimension2d<u32>& size, const io::path& name)
{
	// The base drops its reference to the file as soon as this returns, so a texture that still
	// needs the bytes must hold its own.
	return new COpenGLESTexture(bytes, size, name, this);
}

// Shader services: this driver has no shader materials ------------------------------

bool COpenGLESDriver::setVertexShaderConstant(const c8* name, const f32* floats, int count)
{
	return setPixelShaderConstant(name, floats, count);
}

bool COpenGLESDriver::setVertexShaderConstant(const c8* name, const bool* bools, int count)
{
	return setPixelShaderConstant(name, bools, count);
}

bool COpenGLESDriver::setVertexShaderConstant(const c8* name, const s32* ints, int count)
{
	return setPixelShaderConstant(name, ints, count);
}

void COpenGLESDriver::setVertexShaderConstant(const f32*, s32, s32)
{
}

bool COpenGLESDriver::setPixelShaderConstant(const c8*, const f32*, int)
{
	os::Printer::log("Error: Please call services->setPixelShaderConstant(), not VideoDriver->setPixelShaderConstant().");
	return false;
}

bool COpenGLESDriver::setPixelShaderConstant(const c8* name, const bool*, int count)
{
	// The typed null picks the float overload, which logs and returns false. A bare 0 would fit
	// the bool and integer overloads equally well.
	return setPixelShaderConstant(name, (const f32*)0, count);
}

bool COpenGLESDriver::setPixelShaderConstant(const c8* name, const s32*, int count)
{
	return setPixelShaderConstant(name, (const f32*)0, count);
}

void COpenGLESDriver::setPixelShaderConstant(const f32*, s32, s32)
{
}

// Creation ----------------------------------------------------------------------------

namespace
{
void* getGLProc(const char* name)
{
	return SDL_GL_GetProcAddress(name);
}
}

// Returns a driver that the caller must drop, or null with the reason logged if the context or the
// GL functions are missing. The context is checked first because SDL looks up GL functions for the
// current one.
IVideoDriver* createOpenGLDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
		CIrrDeviceIPhoneOS* device)
{
	// every GL call would fail (or crash) without a context
	if (!SDL_GL_GetCurrentContext())
	{
		os::Printer::log("Could not create the OpenGL ES driver: no current OpenGL ES context.", ELL_ERROR);
		return 0;
	}
	// A filled glGetString pointer tells that the function table is loaded, so a second driver
	// does not load it again.
	if (!GL.glGetString && !loadGLESFunctions(getGLProc))
	{
		os::Printer::log("Could not create the OpenGL ES driver: OpenGL ES 1.1 functions are missing.", ELL_ERROR);
		return 0;
	}

	COpenGLESDriver* driver = new COpenGLESDriver(params, io, device);
	// Initialisation is a separate step so that failure can be reported; a half-prepared driver is
	// then released through its reference count.
	if (!driver->genericDriverInit(params.WindowSize, params.Stencilbuffer))
	{
		driver->drop();
		return 0;
	}
	return driver;
}

} // end namespace video
} // end namespace irr
