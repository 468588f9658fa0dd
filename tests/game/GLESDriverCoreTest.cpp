// The OpenGL ES driver's core on Mesa: start-up, the extension handler, transforms,
// texture stages and their caches, and the depth-write rule of the material states.
#include "GLESFixture.h"

#include "COpenGLESTexture.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>

using namespace irr;

namespace
{

const int kInformation = 0;
const int kWarning = 1;
const int kError = 2;

class GLESDriverCore : public GLESFixture
{
protected:
	// The texels do not matter to these tests, which look at states and bindings. The default
	// sides are powers of two, as the driver reports no support for other sizes. The image is
	// dropped here; the texture stays with the driver.
	video::ITexture* MakeTexture(const char* name, u32 w = 4, u32 h = 4)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(w, h));
		image->fill(video::SColor(255, 255, 255, 255));
		video::ITexture* t = driver->addTexture(name, image);
		image->drop();
		return t;
	}
};

// Splits GL's space-separated list into whole names. Looking up a whole name avoids the mistake of
// a plain text search, which would also find a name inside a longer one. It needs a current GL
// context, since the string is read straight from GL.
std::set<std::string> glExtensions()
{
	std::set<std::string> names;
	std::istringstream in(reinterpret_cast<const char*>(video::GL.glGetString(GL_EXTENSIONS)));
	std::string name;
	while (in >> name)
		names.insert(name);
	return names;
}

// Recording wrappers swapped into the dispatch table.
int gBindTextureCalls = 0;
// Holds the real entry while the wrapper stands in the table. Taking the type from the table entry
// keeps the signature and calling convention the same.
decltype(video::GL.glBindTexture) gRealBindTexture = nullptr;
// The table holds plain function pointers, so the wrapper cannot carry a test object and counts in
// a global. It passes each call on, so GL's state stays true. The test saves the real entry,
// resets the counter and puts the entry back.
void GL_APIENTRY CountingBindTexture(GLenum target, GLuint texture)
{
	++gBindTextureCalls;
	gRealBindTexture(target, texture);
}

int gTexEnviCalls = 0;
decltype(video::GL.glTexEnvi) gRealTexEnvi = nullptr;
void GL_APIENTRY CountingTexEnvi(GLenum target, GLenum pname, GLint param)
{
	++gTexEnviCalls;
	gRealTexEnvi(target, pname, param);
}

} // namespace

// Goes through what a freshly started device reports: its parts, the texts taken from GL, the log,
// the limits and the feature answers.
TEST_F(GLESDriverCore, OffscreenStartUpGivesACompleteDeviceOfType5)
{
	EXPECT_EQ(video::EDT_OPENGL, driver->getDriverType());
	EXPECT_NE(nullptr, device->getSceneManager());
	EXPECT_NE(nullptr, device->getFileSystem());
	EXPECT_NE(nullptr, device->getTimer());
	EXPECT_NE(nullptr, device->getLogger());
	EXPECT_NE(nullptr, device->getCursorControl());
	EXPECT_NE(nullptr, device->getOSOperator());

	const char* version = reinterpret_cast<const char*>(video::GL.glGetString(GL_VERSION));
	const char* vendor = reinterpret_cast<const char*>(video::GL.glGetString(GL_VENDOR));
	// The driver's name is wide text, so GL's version string is widened character by character
	// before the comparison.
	EXPECT_EQ(std::wstring(version, version + std::strlen(version)), std::wstring(driver->getName()));
	EXPECT_STREQ(vendor, driver->getVendorInfo().c_str());
	EXPECT_EQ(1, log.Count(kInformation, std::string("Using renderer: ") + version));
	// Mesa's version string starts with a letter and so reads as version 0; below 1.2 is expected
	// of OpenGL ES, so it is no warning
	EXPECT_EQ(1, log.Count(kInformation, "OpenGL driver version is not 1.2 or better."));

	EXPECT_EQ(video::ECF_R8G8B8, driver->getColorFormat());
	EXPECT_EQ(65535u, driver->getMaximalPrimitiveCount());
	EXPECT_EQ((u32)GetInteger(GL_MAX_LIGHTS), driver->getMaximalDynamicLightAmount());
	// An ASSERT, because the next line asks for renderer 25, the last of the 26.
	ASSERT_EQ(26u, driver->getMaterialRendererCount());
	EXPECT_STREQ("trans_texture_vertex_alpha", driver->getMaterialRendererName(25));

	// what the driver answers for, whatever the base's feature switches say
	const video::E_VIDEO_DRIVER_FEATURE on[] = { video::EVDF_MULTITEXTURE, video::EVDF_BILINEAR_FILTER,
		video::EVDF_MIP_MAP, video::EVDF_VERTEX_BUFFER_OBJECT, video::EVDF_FRAMEBUFFER_OBJECT };
	const video::E_VIDEO_DRIVER_FEATURE off[] = { video::EVDF_RENDER_TO_TARGET, video::EVDF_MIP_MAP_AUTO_UPDATE,
		video::EVDF_STENCIL_BUFFER, video::EVDF_TEXTURE_NPOT };
	for (video::E_VIDEO_DRIVER_FEATURE f : on)
		EXPECT_TRUE(driver->queryFeature(f)) << f;
	for (video::E_VIDEO_DRIVER_FEATURE f : off)
		EXPECT_FALSE(driver->queryFeature(f)) << f;
	// Switching a feature off in the base must not change the driver's own answer.
	driver->disableFeature(video::EVDF_MIP_MAP);
	EXPECT_TRUE(driver->queryFeature(video::EVDF_MIP_MAP));
}

TEST_F(GLESDriverCore, NoGLErrorIsPendingAfterStartUp)
{
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
	// the screen's frame buffer is the view's portrait surface, whatever its name
	EXPECT_EQ(view.PortraitFramebuffer(), gles->getScreenFramebuffer());
	EXPECT_EQ((GLint)view.PortraitFramebuffer(), GetInteger(GL_FRAMEBUFFER_BINDING_OES));
}

// Compares the handler's flags and limits with what GL itself reports, so the expectations follow
// the GL in use and are not fixed lists.
TEST_F(GLESDriverCore, ExtensionHandlerReadsWhatMesaOffers)
{
	const video::COpenGLESExtensionHandler& ext = gles->getExtensionHandler();
	const std::set<std::string> listed = glExtensions();
	for (u32 i = 0; i < video::OPENGL_FEATURE_COUNT; ++i)
	{
		const char* name = video::OpenGLFeatureStrings[i];
		EXPECT_EQ(listed.count(name) == 1, ext.FeatureAvailable[i]) << name;
		// the lookup relies on the table's byte order
		EXPECT_EQ((s32)i, video::COpenGLESExtensionHandler::findFeature(name)) << name;
	}
	// The table has one entry beyond the count, a null that marks its end.
	EXPECT_EQ(nullptr, video::OpenGLFeatureStrings[video::OPENGL_FEATURE_COUNT]);

	EXPECT_EQ(listed.count("GL_OES_framebuffer_object") == 1, ext.FramebufferObject);
	EXPECT_EQ(listed.count("GL_OES_texture_mirrored_repeat") == 1, ext.MirroredRepeat);
	EXPECT_EQ(listed.count("GL_EXT_texture_format_BGRA8888") + listed.count("GL_IMG_texture_format_BGRA8888") > 0,
			ext.FormatBGRA8888);
	EXPECT_EQ(listed.count("GL_EXT_texture_filter_anisotropic") == 1, ext.AnisotropicFilter);

	const GLint units = GetInteger(GL_MAX_TEXTURE_UNITS);
	// The driver uses at most 4 units: a GL with 8 gives 4, a GL with 2 gives 2.
	EXPECT_EQ(units < 4 ? units : 4, (GLint)ext.MaxTextureUnits);
	EXPECT_EQ(GetInteger(GL_MAX_LIGHTS), (GLint)ext.MaxLights);
	EXPECT_EQ(GetInteger(GL_MAX_CLIP_PLANES), (GLint)ext.MaxUserClipPlanes);
	EXPECT_EQ(65535u, ext.MaxIndices);
	// Without the extension GL does not know this query and would record an error, so the limit is
	// read only when it is there.
	if (ext.AnisotropicFilter)
	{
		GLfloat maxAnisotropy = 0;
		video::GL.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
		EXPECT_EQ(maxAnisotropy, ext.MaxAnisotropy);
	}
	if (!listed.count("GL_OES_matrix_palette"))
	{
		EXPECT_FALSE(ext.MatrixPalette);
		EXPECT_EQ(0u, ext.MaxPaletteMatrices);
		EXPECT_EQ(0u, ext.MaxVertexUnits);
	}
}

// The sign of the x translation changes only in what GL receives; the driver's stored matrix and
// the caller's must keep theirs.
TEST_F(GLESDriverCore, ProjectionReachesGLWithItsXTranslationNegated)
{
	core::matrix4 projection;
	projection.buildProjectionMatrixPerspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f);
	// The perspective matrix has zeros here, and a negated zero would prove nothing. Element 12 is
	// the x translation, expected as -0.25; element 13, the y translation, must stay 0.5.
	projection[12] = 0.25f;
	projection[13] = 0.5f;
	// Copied before the call, to show afterwards that the argument was not altered.
	const core::matrix4 given(projection);
	driver->setTransform(video::ETS_PROJECTION, projection);

	GLfloat gl[16];
	video::GL.glGetFloatv(GL_PROJECTION_MATRIX, gl);
	for (int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(i == 12 ? -given[i] : given[i], gl[i]) << i;
	EXPECT_FLOAT_EQ(0.25f, driver->getTransform(video::ETS_PROJECTION)[12]);
	EXPECT_TRUE(projection == given);
	// The matrix mode must be back at modelview, as other code loads matrices without setting it
	// first.
	EXPECT_EQ(GL_MODELVIEW, GetInteger(GL_MATRIX_MODE));
}

// GL has a single matrix for both transforms, so the driver has to combine them. The rotations
// make the result depend on the order of the product.
TEST_F(GLESDriverCore, ModelViewIsViewTimesWorld)
{
	core::matrix4 view;
	view.buildCameraLookAtMatrixLH(core::vector3df(3, 4, -5), core::vector3df(0, 1, 0), core::vector3df(0, 1, 0));
	core::matrix4 world;
	world.setRotationDegrees(core::vector3df(10, 20, 30));
	world.setTranslation(core::vector3df(1, -2, 7));
	world.setScale(core::vector3df(2, 2, 2));
	driver->setTransform(video::ETS_VIEW, view);
	driver->setTransform(video::ETS_WORLD, world);

	const core::matrix4 expected = view * world;
	GLfloat gl[16];
	video::GL.glGetFloatv(GL_MODELVIEW_MATRIX, gl);
	for (int i = 0; i < 16; ++i)
		EXPECT_NEAR(expected[i], gl[i], 1e-5f) << i;
}

// Counts the bind calls that reach GL while stages are set, including a repeated one.
TEST_F(GLESDriverCore, SettingTheSameTextureTwiceBindsOnceAndCountsOneBinding)
{
	video::ITexture* a = MakeTexture("a");
	video::ITexture* b = MakeTexture("b");
	ASSERT_TRUE(a && b);

	// The wrapper goes in after the textures are made, so binds done for their creation are not
	// counted. Only EXPECTs stand between here and the restore: a failed ASSERT would return and
	// leave the wrapper in the table.
	gRealBindTexture = video::GL.glBindTexture;
	video::GL.glBindTexture = CountingBindTexture;
	gBindTextureCalls = 0;
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	EXPECT_TRUE(gles->setTexture(0, a));
	EXPECT_TRUE(gles->setTexture(0, a));
	const int afterSame = gBindTextureCalls;
	EXPECT_TRUE(gles->setTexture(1, b));
	// Unit 1 already holds b, but bindings belong to a unit, so stage 0 needs a bind of its own.
	EXPECT_TRUE(gles->setTexture(0, b));
	driver->endScene();
	video::GL.glBindTexture = gRealBindTexture;

	EXPECT_EQ(1, afterSame);
	// One bind for a on stage 0, none for its repeat, one for b on stage 1 and one for b on stage
	// 0.
	EXPECT_EQ(3, gBindTextureCalls);
	EXPECT_EQ(3u, driver->getTextureBindingCount());
	GLint bound = 0;
	// GL answers for the active unit. Stages 0 and 1 both hold b by now, so the result does not
	// depend on which of the two is active.
	video::GL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
	EXPECT_EQ((GLint)static_cast<video::COpenGLESTexture*>(b)->getOpenGLTextureName(), bound);
	EXPECT_EQ((GLint)GL_TEXTURE0 + (GLint)gles->getActiveTextureUnit(), GetInteger(GL_ACTIVE_TEXTURE));
}

TEST_F(GLESDriverCore, TextureStagesRefuseForeignTexturesAndStagesOutOfRange)
{
	// A texture of the null driver's kind, which has no GL texture behind it. The stage must stay
	// empty after the refusal.
	video::CNullDriver::SDummyTexture foreign("foreign");
	EXPECT_FALSE(gles->setTexture(0, &foreign));
	EXPECT_EQ(1, log.Count(kError, "Fatal Error: Tried to set a texture not owned by this driver."));
	EXPECT_EQ(nullptr, gles->getCurrentTexture(0));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_TEXTURE_2D));

	video::ITexture* t = MakeTexture("t");
	// Stages run from 0 to 3, so 4 is the first one refused and 3 the last one accepted.
	EXPECT_FALSE(gles->setTexture(4, t));
	EXPECT_TRUE(gles->setTexture(3, t));
	// Clears from the given stage upwards, which has to include the texture just set on stage 3.
	EXPECT_TRUE(gles->disableTextures(0));
	for (u32 i = 0; i < 4; ++i)
		EXPECT_EQ(nullptr, gles->getCurrentTexture(i)) << i;
}

TEST_F(GLESDriverCore, RemovedTextureLeavesNoStageBehind)
{
	// a later texture may take the freed texture's address: the stage must not look bound
	video::ITexture* t = MakeTexture("t");
	ASSERT_TRUE(gles->setTexture(0, t));
	// The pointer must not be used after this, so the checks look only at the stage and at GL.
	driver->removeTexture(t);
	EXPECT_EQ(nullptr, gles->getCurrentTexture(0));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_TEXTURE_2D));
}

// Counts the environment calls that reach GL. The driver remembers the values for each unit and
// passes on changes only.
TEST_F(GLESDriverCore, TextureEnvironmentIsSetOnlyOnChangePerUnit)
{
	gRealTexEnvi = video::GL.glTexEnvi;
	video::GL.glTexEnvi = CountingTexEnvi;
	gTexEnviCalls = 0;
	gles->selectTextureUnit(0);
	gles->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE); // GL's starting value
	gles->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	gles->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	// Modulate matches GL's starting value and is skipped, the first combine is sent, and the
	// second is skipped: one call.
	const int unit0 = gTexEnviCalls;
	// The other unit still has its starting value, so the same setting must be sent again here.
	gles->selectTextureUnit(1);
	gles->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
	video::GL.glTexEnvi = gRealTexEnvi;

	EXPECT_EQ(1, unit0);
	EXPECT_EQ(2, gTexEnviCalls);
	GLint mode = 0;
	// Unit 1 is still selected, so this reads the value set by the second call.
	video::GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	EXPECT_EQ(GL_COMBINE, mode);
	gles->selectTextureUnit(0);
}

// The flip must come from the texture being a render target, as the material leaves its texture
// matrix at identity.
TEST_F(GLESDriverCore, RenderTargetOnStageZeroFlipsVEvenWithAnIdentityMatrix)
{
	// Made directly and not through the driver's texture list, so the test holds the reference and
	// drops it at the end.
	video::COpenGLESTexture* target = new video::COpenGLESTexture(core::dimension2d<u32>(32, 32), "rt", gles, false);
	video::SMaterial m;
	m.setTexture(0, target);
	driver->setMaterial(m);

	GLfloat gl[16];
	gles->selectTextureUnit(0);
	// These calls go past the driver, which expects modelview to be current, so the mode is put
	// back right after the read.
	video::GL.glMatrixMode(GL_TEXTURE);
	video::GL.glGetFloatv(GL_TEXTURE_MATRIX, gl);
	video::GL.glMatrixMode(GL_MODELVIEW);
	EXPECT_FLOAT_EQ(1.0f, gl[0]);
	// Scale -1 and translation 1 turn v into 1 - v, so 0.25 becomes 0.75.
	EXPECT_FLOAT_EQ(-1.0f, gl[5]);
	EXPECT_FLOAT_EQ(1.0f, gl[13]);
	// A set bit means that the stage's matrix is the identity; bit 0 belongs to stage 0.
	EXPECT_EQ(0u, gles->getTextureMatrixIdentityMask() & 1u);

	// an ordinary material brings the identity back
	driver->setMaterial(video::SMaterial());
	video::GL.glMatrixMode(GL_TEXTURE);
	video::GL.glGetFloatv(GL_TEXTURE_MATRIX, gl);
	video::GL.glMatrixMode(GL_MODELVIEW);
	EXPECT_FLOAT_EQ(1.0f, gl[5]);
	EXPECT_FLOAT_EQ(0.0f, gl[13]);
	EXPECT_EQ(1u, gles->getTextureMatrixIdentityMask() & 1u);
	// Dropped only after the default material has replaced it on stage 0.
	target->drop();
}

// The engine keeps a texture translation in the third column, but GL extends a 2-D coordinate to
// (u, v, 0, 1), so only the fourth column can move it. The driver has to shift the two values
// there.
TEST_F(GLESDriverCore, MaterialTextureMatrixMovesItsTranslationToGLsPlace)
{
	video::SMaterial m;
	core::matrix4 tm;
	tm.setTextureScale(2.0f, 3.0f);
	tm.setTextureTranslate(0.25f, 0.5f);
	m.setTextureMatrix(1, tm);
	driver->setMaterial(m);

	GLfloat gl[16];
	gles->selectTextureUnit(1);
	video::GL.glMatrixMode(GL_TEXTURE);
	video::GL.glGetFloatv(GL_TEXTURE_MATRIX, gl);
	video::GL.glMatrixMode(GL_MODELVIEW);
	gles->selectTextureUnit(0);
	// Listed column by column. A u of 0.5 becomes 2 * 0.5 + 0.25 = 1.25.
	const GLfloat expected[16] = { 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0.25f, 0.5f, 0, 1 };
	for (int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(expected[i], gl[i]) << i;
	// Bit 1, with the value 2, belongs to stage 1.
	EXPECT_EQ(0u, gles->getTextureMatrixIdentityMask() & 2u);
}

struct DepthWriteCase
{
	// The material type as a number, cast when the material is built.
	int type;
	bool allowOnTransparent;
	bool expectWrites;
};

// Sets a material that asks for depth writes and reads GL's depth mask, for several types and both
// settings of the driver's switch.
TEST_F(GLESDriverCore, DepthWritesStayOffForTransparentTypes)
{
	// Types 13, 14, 16, 17 and 25 lose their depth writes, while 0, 15 and 24 keep them. Allowing
	// writes on transparent types gives them back to 14 and 25.
	const DepthWriteCase cases[] = {
		{ 0, false, true },   { 13, false, false }, { 14, false, false }, { 15, false, true },
		{ 16, false, false }, { 17, false, false }, { 25, false, false }, { 24, false, true },
		{ 14, true, true },   { 25, true, true },
	};
	for (const DepthWriteCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		driver->setAllowZWriteOnTransparent(c.allowOnTransparent);
		video::SMaterial m;
		m.MaterialType = (video::E_MATERIAL_TYPE)c.type;
		m.ZWriteEnable = true;
		m.Lighting = false;
		driver->setMaterial(m);
		// Puts the material's states into GL without drawing anything, so the mask can be read at
		// once.
		gles->setRenderStates3DMode();
		GLboolean writes = GL_FALSE;
		video::GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
		EXPECT_EQ(c.expectWrites, writes == GL_TRUE);
	}
	driver->setAllowZWriteOnTransparent(false);
	video::SMaterial noWrites;
	noWrites.ZWriteEnable = false;
	driver->setMaterial(noWrites);
	gles->setRenderStates3DMode();
	// Starts as the opposite of the expected value, so a query that wrote nothing would fail the
	// check.
	GLboolean writes = GL_TRUE;
	video::GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
	EXPECT_EQ(GL_FALSE, writes);
}

TEST_F(GLESDriverCore, SceneClearsToTheColourAndClearZBufferKeepsTheDepthMask)
{
	ASSERT_TRUE(driver->beginScene(true, true, video::SColor(255, 10, 200, 30)));
	EXPECT_EQ(Rgba(10, 200, 30, 255), ReadPixel(0, 0));
	// The corner opposite to (0, 0), which shows that the clear covered the surface from end to
	// end.
	EXPECT_EQ(Rgba(10, 200, 30, 255), ReadPixel(319, 479));
	ASSERT_TRUE(driver->endScene());

	video::GL.glDepthMask(GL_FALSE);
	// GL clears depth only where the mask allows writes. The mask is off here, so the driver may
	// switch it on for the clear but must put it back to off.
	driver->clearZBuffer();
	GLboolean writes = GL_TRUE;
	video::GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
	EXPECT_EQ(GL_FALSE, writes);
	// Set directly in GL above, so it is undone the same way.
	video::GL.glDepthMask(GL_TRUE);
}

TEST_F(GLESDriverCore, OrientationsBelongToTheDriverAndTurnScreenPositions)
{
	EXPECT_EQ(video::EOO_NONE, driver->getOrientation3D());
	driver->setOrthoOrientation(video::EOO_HALF_TURN);
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	// The 2-D and the 3-D orientation get different values, so a shared field would show.
	EXPECT_EQ(video::EOO_HALF_TURN, driver->getOrthoOrientation());
	EXPECT_EQ(video::EOO_QUARTER_TURN, driver->getOrientation3D());

	// the base's conversion follows the driver's 3-D orientation (viewport 320x480)
	s32 x = 10, y = 20;
	// Both values are changed in place: x takes the old y, 20, and y becomes 480 - 10 = 470. These
	// are positions and not pixel numbers, so no further 1 is subtracted.
	driver->Orientation3D_ScreenPos2Internal(x, y);
	EXPECT_EQ(20, x);
	EXPECT_EQ(470, y);
}
