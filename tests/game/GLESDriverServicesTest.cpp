// Render targets, viewport, scissor, colour mask, lights, fog, clip planes, stencil
// shadows and the screenshot of the OpenGL ES driver, on Mesa with pixel read-back.
#include "GLESFixture.h"

#include "COpenGLESTexture.h"

#include <SDL.h>

#include <cstring>
#include <string>

using namespace irr;

namespace
{

// Each test drives the driver through its public calls and then checks the result from two sides:
// the state OpenGL ES reports through its glGet calls, and pixels read back from the framebuffer
// bound at that moment. Some tests and one fixture replace entries in the shared dispatch table
// video::GL with wrappers that forward to the saved pointer, so the real pointer has to be stored
// before the swap and put back afterwards. The derived fixtures build the view and device
// themselves, because what they change must be in place before the device exists or needs its
// context to be current.
const int kError = 2;
const video::SColor kBlack(255, 0, 0, 0);
const video::SColor kRed(255, 255, 0, 0);
const video::SColor kBlue(255, 0, 0, 255);
const video::SColor kWhite(255, 255, 255, 255);
const Rgba kRedPixel(255, 0, 0, 255);
const Rgba kBlackPixel(0, 0, 0, 255);

// Grows only while CountingDrawArrays sits in the dispatch table; a test sets it to zero before it
// starts counting.
int gDrawArraysCalls = 0;
decltype(video::GL.glDrawArrays) gRealDrawArrays = nullptr;
// Stands in for glDrawArrays: it counts the call and passes it on through gRealDrawArrays, which
// must therefore be set before this function is installed. The signature, with its GL calling
// convention, has to match the table entry.
void GL_APIENTRY CountingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
	++gDrawArraysCalls;
	gRealDrawArrays(mode, first, count);
}

// The extension list without frame-buffer objects, for the driver's fallback targets.
decltype(video::GL.glGetString) gRealGetString = nullptr;
// Lives at namespace scope because GetStringWithoutFBO hands out a pointer into it; a local string
// would be gone by the time the caller reads the text.
std::string gExtensionsWithoutFBO;
// Answers every name but GL_EXTENSIONS straight from the real function. For the extension list it
// makes a copy and cuts one name out, so the string owned by GL stays untouched. The returned
// pointer holds until the next GL_EXTENSIONS query, which rebuilds the string.
const GLubyte* GL_APIENTRY GetStringWithoutFBO(GLenum name)
{
	if (name != GL_EXTENSIONS)
		return gRealGetString(name);
	gExtensionsWithoutFBO = reinterpret_cast<const char*>(gRealGetString(name));
	// The blank after the name is removed with it, so the names on either side remain separated by
	// a single blank.
	const std::string fbo = "GL_OES_framebuffer_object ";
	const size_t at = gExtensionsWithoutFBO.find(fbo);
	if (at != std::string::npos)
		gExtensionsWithoutFBO.erase(at, fbo.size());
	return reinterpret_cast<const GLubyte*>(gExtensionsWithoutFBO.c_str());
}

class GLESDriverServices : public GLESFixture
{
protected:
	// Converts a row counted from the top into GL's row counted from the bottom: on the 480-row
	// surface, topY 10 reads GL row 469. It suits the screen only; inside a smaller render target
	// the tests call ReadPixel with GL rows directly.
	static Rgba Pixel(int x, int topY) { return ReadPixel(x, GLView::kSurfaceHeight - 1 - topY); }

	// GL writes as many floats as the name calls for, so out needs room for them: one for a fog
	// distance, four for a colour, sixteen for a matrix.
	static void GetFloats(GLenum name, GLfloat* out) { video::GL.glGetFloatv(name, out); }
};

} // namespace

// Render targets -------------------------------------------------------------------

TEST_F(GLESDriverServices, RenderTargetDrawnRedShowsRedAndTheScreenComesBack)
{
	video::ITexture* rt = driver->addRenderTargetTexture(core::dimension2d<u32>(64, 64));
	ASSERT_NE(nullptr, rt);
	ASSERT_TRUE(rt->isRenderTarget());
	// A name other than zero shows that the texture has a framebuffer object of its own; the
	// fallback target further down reports zero.
	EXPECT_NE(0u, static_cast<video::COpenGLESTexture*>(rt)->getFramebufferName());
	// The screen is drawn through the view's framebuffer object, so its name is taken from the
	// view for the later comparison instead of assuming zero.
	const GLint screen = (GLint)view.PortraitFramebuffer();

	driver->beginScene(true, true, kBlack);
	driver->beginScene2D();
	// pending on the screen when the target changes: drawn there first
	driver->draw2DRectangle(video::SColor(255, 0, 255, 0), core::rect<s32>(300, 0, 320, 20));

	// Both clear flags are set, so the target starts out red all over. The green rectangle must
	// have gone to the screen before this clear and must not appear here.
	ASSERT_TRUE(driver->setRenderTarget(rt, true, true, kRed));
	EXPECT_EQ((GLint)static_cast<video::COpenGLESTexture*>(rt)->getFramebufferName(),
			GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	EXPECT_EQ(core::dimension2d<u32>(64, 64), driver->getCurrentRenderTargetSize());
	GLint viewport[4];
	video::GL.glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(64, viewport[2]);
	EXPECT_EQ(64, viewport[3]);
	// ReadPixel reads whichever framebuffer is bound, so these two corners belong to the 64 by 64
	// target.
	EXPECT_EQ(kRedPixel, ReadPixel(0, 0));
	EXPECT_EQ(kRedPixel, ReadPixel(63, 63));
	// the 2-D space is now the target's: its upper quarter turns blue
	driver->draw2DRectangle(kBlue, core::rect<s32>(0, 0, 64, 16));
	driver->endScene2D();
	// Rows 0 to 15 from the top are GL rows 63 down to 48 in a target 64 high, so row 48 is the
	// last blue one and row 47 the first red one.
	EXPECT_EQ(Rgba(0, 0, 255, 255), ReadPixel(0, 63));
	EXPECT_EQ(Rgba(0, 0, 255, 255), ReadPixel(63, 48));
	EXPECT_EQ(kRedPixel, ReadPixel(63, 47));

	// With both clear flags off, the screen keeps what it held, which lets the green rectangle be
	// checked below.
	ASSERT_TRUE(driver->setRenderTarget(0, false, false));
	EXPECT_EQ(screen, GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	EXPECT_EQ(driver->getScreenSize(), driver->getCurrentRenderTargetSize());
	video::GL.glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(GLView::kSurfaceWidth, viewport[2]);
	EXPECT_EQ(GLView::kSurfaceHeight, viewport[3]);
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(310, 10));

	// shown as an image the right way up: blue on top, red below
	driver->beginScene2D();
	driver->draw2DImage(rt, core::position2d<s32>(100, 100));
	driver->endScene2D();
	// The image covers 100 to 163 in both directions. Its 16 blue rows are screen rows 100 to 115,
	// red starts at 116, and column 164 is the first one outside. A texture shown upside down
	// would have red at the top.
	EXPECT_EQ(Rgba(0, 0, 255, 255), Pixel(100, 100));
	EXPECT_EQ(Rgba(0, 0, 255, 255), Pixel(163, 115));
	EXPECT_EQ(kRedPixel, Pixel(100, 116));
	EXPECT_EQ(kRedPixel, Pixel(163, 163));
	EXPECT_EQ(kBlackPixel, Pixel(164, 163));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(GLESDriverServices, QuadsWaitingAcrossAThreeDimensionalDrawStayOnTheOldTarget)
{
	video::ITexture* rt = driver->addRenderTargetTexture(core::dimension2d<u32>(64, 64));
	ASSERT_NE(nullptr, rt);
	driver->beginScene(true, true, kBlack);
	driver->beginScene2D();
	driver->draw2DRectangle(video::SColor(255, 0, 255, 0), core::rect<s32>(0, 0, 20, 20));
	// Leaves the 2-D state while the rectangle may still be waiting and the bracket is still open,
	// so the switch of target below cannot rely on the 2-D mode being active to know that quads
	// are pending.
	gles->setRenderStates3DMode(); // what a 3-D draw inside the bracket does
	ASSERT_TRUE(driver->setRenderTarget(rt, true, true, kRed));
	driver->endScene2D();
	// GL row 58 is row 5 from the top of the target, the place where the green rectangle would
	// appear if it were drawn after the switch.
	EXPECT_EQ(kRedPixel, ReadPixel(5, 58));
	ASSERT_TRUE(driver->setRenderTarget(0, false, false));
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(5, 5));
	driver->endScene();
}

TEST_F(GLESDriverServices, ForeignRenderTargetIsRefusedAndNothingChanges)
{
	// A texture class of the null driver, so it carries no GL object that this driver could bind.
	video::CNullDriver::SDummyTexture foreign("foreign");
	// Taken before the call, so the comparison holds whichever framebuffer the fixture left bound.
	const GLint before = GetInteger(GL_FRAMEBUFFER_BINDING_OES);
	EXPECT_FALSE(driver->setRenderTarget(&foreign));
	EXPECT_EQ(1, log.Count(kError, "Fatal Error: Tried to set a texture not owned by this driver."));
	EXPECT_EQ(before, GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	EXPECT_EQ(driver->getScreenSize(), driver->getCurrentRenderTargetSize());
}

TEST_F(GLESDriverServices, RenderTargetClearMarksDepthWritesOnAndKeepsTheMipMapFlag)
{
	// Creating a render target must not build mipmaps even when the flag asks for them, and the
	// flag must read the same afterwards, since later textures depend on it.
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, true);
	video::ITexture* rt = driver->addRenderTargetTexture(core::dimension2d<u32>(32, 32), 0);
	ASSERT_NE(nullptr, rt);
	EXPECT_TRUE(driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS));
	EXPECT_FALSE(rt->hasMipMaps());
	// A target created with a null name is registered as "rt" and can be found under that name.
	EXPECT_STREQ("rt", rt->getName().getPath().c_str());
	EXPECT_EQ(rt, driver->findTexture("rt"));

	// glClear obeys the depth mask: with writes off, a depth clear would change nothing. The
	// driver has to turn writes on itself before it clears.
	video::GL.glDepthMask(GL_FALSE);
	ASSERT_TRUE(driver->setRenderTarget(rt, false, true));
	GLboolean writes = GL_FALSE;
	video::GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
	EXPECT_EQ(GL_TRUE, writes);
	// The driver's record of the last material has to agree with the GL state just changed,
	// because the two would otherwise disagree about depth writes.
	EXPECT_TRUE(gles->getLastMaterial().ZWriteEnable);
	ASSERT_TRUE(driver->setRenderTarget(0, false, false));
}

// Runs the driver against a GL that appears to have no framebuffer objects. Only the extension
// list is altered; the other GL functions still work, and the screen itself is still the view's
// framebuffer object.
class GLESDriverServicesWithoutFBO : public GLESDriverServices
{
protected:
	void SetUp() override
	{
		CreateView();
		// A fatal assertion inside CreateView returns from CreateView only, so the caller has to
		// ask whether it failed before going on.
		if (HasFatalFailure())
			return;
		// the first device fills the dispatch table; this one must find it filled
		if (!video::GL.glGetString)
			ASSERT_TRUE(video::loadGLESFunctions(SDL_GL_GetProcAddress));
		// The real pointer is saved before the swap, since the wrapper forwards to it, and the
		// swap comes before CreateDevice, so the driver sees the shortened list when it looks up
		// its extensions.
		gRealGetString = video::GL.glGetString;
		video::GL.glGetString = GetStringWithoutFBO;
		CreateDevice(DefaultParameters());
	}

	void TearDown() override
	{
		// GoogleTest also calls TearDown after a fatal failure in SetUp, possibly before the
		// pointer was saved; a null pointer must not be written into the table.
		if (gRealGetString)
			video::GL.glGetString = gRealGetString;
		GLESDriverServices::TearDown();
	}
};

TEST_F(GLESDriverServicesWithoutFBO, FallbackTargetCopiesTheScreenAndBelongsToTheRegistry)
{
	// Confirms that the shortened list took effect; otherwise the rest would test framebuffer
	// objects again.
	ASSERT_FALSE(driver->queryFeature(video::EVDF_FRAMEBUFFER_OBJECT));
	video::ITexture* rt = driver->addRenderTargetTexture(core::dimension2d<u32>(64, 64), "fallback");
	ASSERT_NE(nullptr, rt);
	EXPECT_TRUE(rt->isRenderTarget());
	EXPECT_EQ(0u, static_cast<video::COpenGLESTexture*>(rt)->getFramebufferName());

	driver->beginScene(true, true, kBlack);
	ASSERT_TRUE(driver->setRenderTarget(rt, true, true, kRed));
	driver->draw2DRectangle(kBlue, core::rect<s32>(0, 0, 64, 16));
	// Leaving the target copies the drawn area of the screen into the texture, and this has to
	// happen before the black clear requested here. The colours checked below can then come only
	// from the texture, as the clear has wiped them from the screen.
	ASSERT_TRUE(driver->setRenderTarget(0, true, true, kBlack));
	driver->draw2DImage(rt, core::position2d<s32>(100, 100));
	EXPECT_EQ(Rgba(0, 0, 255, 255), Pixel(100, 100));
	EXPECT_EQ(kRedPixel, Pixel(163, 163));
	driver->endScene();

	// the registry holds the only reference, as for a frame-buffer target
	driver->removeTexture(rt);
	// One release message and no failure message show that removing the texture dropped the last
	// reference; an extra reference held elsewhere would keep it alive.
	EXPECT_EQ(1, log.Count(0, "Release texture: fallback"));
	EXPECT_EQ(0, log.Count(0, "!!!Error Release texture failed: fallback"));
}

// Viewport, scissor, colour mask -------------------------------------------------------

TEST_F(GLESDriverServices, ViewportIsClippedToTheTargetAndCountedFromTheBottom)
{
	struct Case
	{
		// The first rectangle is what the caller passes, the second what getViewPort must report
		// afterwards. GL's y is the target height minus the bottom edge: for (10, 20)-(110, 70) it
		// is 480 - 70 = 410, with width 100 and height 50. An area without width, such as 400 to
		// 500 clipped to 320 to 320, is still recorded but never passed to GL.
		core::rect<s32> area;
		core::rect<s32> kept;
		GLint gl[4]; // expected GL viewport; all -1: unchanged
	};
	const Case cases[] = {
		{ core::rect<s32>(10, 20, 110, 70), core::rect<s32>(10, 20, 110, 70), { 10, 410, 100, 50 } },
		{ core::rect<s32>(-10, -10, 400, 500), core::rect<s32>(0, 0, 320, 480), { 0, 0, 320, 480 } },
		{ core::rect<s32>(100, 100, 100, 150), core::rect<s32>(100, 100, 100, 150), { -1, -1, -1, -1 } },
		{ core::rect<s32>(400, 10, 500, 20), core::rect<s32>(320, 10, 320, 20), { -1, -1, -1, -1 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.area.UpperLeftCorner.X);
		// An unusual viewport is set behind the driver's back, so a case in which GL must stay
		// untouched can be told from one that sets the same values again.
		video::GL.glViewport(1, 2, 3, 4);
		driver->setViewPort(c.area);
		GLint vp[4];
		video::GL.glGetIntegerv(GL_VIEWPORT, vp);
		const GLint unchanged[4] = { 1, 2, 3, 4 };
		const GLint* expected = c.gl[0] < 0 ? unchanged : c.gl;
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(expected[i], vp[i]) << i;
		EXPECT_EQ(c.kept, driver->getViewPort());
	}

	// inside a render target its own height counts
	video::ITexture* rt = driver->addRenderTargetTexture(core::dimension2d<u32>(64, 64));
	ASSERT_TRUE(driver->setRenderTarget(rt));
	driver->setViewPort(core::rect<s32>(0, 0, 32, 16));
	GLint vp[4];
	video::GL.glGetIntegerv(GL_VIEWPORT, vp);
	EXPECT_EQ(0, vp[0]);
	// Here the height is 64, so a 16-row area at the top starts at GL row 64 - 16 = 48; the
	// screen's height would give 464.
	EXPECT_EQ(48, vp[1]);
	EXPECT_EQ(32, vp[2]);
	EXPECT_EQ(16, vp[3]);
	driver->setRenderTarget(0);
}

TEST_F(GLESDriverServices, ScissorFollowsTheThreeDimensionalOrientation)
{
	struct Case
	{
		// The box follows the turned screen: a quarter turn makes x the old top (20) and y the old
		// left (10) and swaps width and height. A half turn gives x = 320 - 110 = 210 and y = 20,
		// and three quarters give x = 320 - 70 = 250 and y = 480 - 110 = 370.
		video::E_ORTHO_ORIENTATION orientation;
		GLint box[4];
	};
	// (10, 20)-(110, 70) on the turned screen, as GL's x, y, width and height
	const Case cases[] = {
		{ video::EOO_NONE, { 10, 410, 100, 50 } },
		{ video::EOO_QUARTER_TURN, { 20, 10, 50, 100 } },
		{ video::EOO_HALF_TURN, { 210, 20, 100, 50 } },
		{ video::EOO_THREE_QUARTER_TURN, { 250, 370, 50, 100 } },
	};
	const core::rect<s32> r(10, 20, 110, 70);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.orientation);
		driver->setOrientation3D(c.orientation);
		driver->beginScene(true, true, kBlack);
		driver->setScissor(r);
		EXPECT_TRUE(video::GL.glIsEnabled(GL_SCISSOR_TEST));
		GLint box[4];
		video::GL.glGetIntegerv(GL_SCISSOR_BOX, box);
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(c.box[i], box[i]) << i;

		// Covers the whole screen, so the red area that remains is exactly the scissor box.
		driver->draw2DRectangle(kRed, core::rect<s32>(0, 0, 320, 480));
		driver->resetScissor();
		EXPECT_FALSE(video::GL.glIsEnabled(GL_SCISSOR_TEST));
		const GLint x = c.box[0], y = c.box[1], w = c.box[2], h = c.box[3];
		// Two opposite corners inside the box must be red, while the pixel just left of it and the
		// one just above it must still be black. Each box lies far enough from the left and upper
		// edges for those neighbours to exist.
		EXPECT_EQ(kRedPixel, ReadPixel(x, y));
		EXPECT_EQ(kRedPixel, ReadPixel(x + w - 1, y + h - 1));
		EXPECT_EQ(kBlackPixel, ReadPixel(x - 1, y));
		EXPECT_EQ(kBlackPixel, ReadPixel(x, y + h));
		driver->endScene();
	}
	driver->setOrientation3D(video::EOO_NONE);
}

TEST_F(GLESDriverServices, ColourMaskKeepsChannelsOut)
{
	driver->beginScene(true, true, kBlack);
	driver->setColorMask(true, false, false, true);
	// White drawn with only red and alpha let through leaves red on the black background, since
	// green and blue keep their zeros.
	driver->draw2DRectangle(kWhite, core::rect<s32>(0, 0, 10, 10));
	GLboolean mask[4];
	// Read before the mask is opened again, because the checks further down are about the state
	// during the drawing.
	video::GL.glGetBooleanv(GL_COLOR_WRITEMASK, mask);
	driver->setColorMask(true, true, true, true);
	EXPECT_EQ(kRedPixel, Pixel(5, 5));
	EXPECT_EQ(GL_TRUE, mask[0]);
	EXPECT_EQ(GL_FALSE, mask[1]);
	EXPECT_EQ(GL_FALSE, mask[2]);
	EXPECT_EQ(GL_TRUE, mask[3]);
	driver->endScene();
}

// Lights and fog -----------------------------------------------------------------------

TEST_F(GLESDriverServices, LightsBeyondGLsCountAreIgnored)
{
	const u32 maxLights = driver->getMaximalDynamicLightAmount();
	ASSERT_EQ((u32)GetInteger(GL_MAX_LIGHTS), maxLights);
	// Goes two past the limit: indexes run from 0 to maxLights - 1, and each further light gets -1
	// and leaves the count alone.
	for (u32 i = 0; i < maxLights + 2; ++i)
	{
		video::SLight light;
		light.Position = core::vector3df((f32)i, 0.0f, 0.0f);
		const s32 index = driver->addDynamicLight(light);
		EXPECT_EQ(i < maxLights ? (s32)i : -1, index) << i;
	}
	EXPECT_EQ(maxLights, driver->getDynamicLightCount());
	for (u32 i = 0; i < maxLights; ++i)
		EXPECT_TRUE(video::GL.glIsEnabled(GL_LIGHT0 + i)) << i;

	driver->deleteAllDynamicLights();
	EXPECT_EQ(0u, driver->getDynamicLightCount());
	for (u32 i = 0; i < maxLights; ++i)
		EXPECT_FALSE(video::GL.glIsEnabled(GL_LIGHT0 + i)) << i;
	// After the deletion numbering starts again at 0, and the slots above it must stay switched
	// off.
	EXPECT_EQ(0, driver->addDynamicLight(video::SLight()));
	EXPECT_TRUE(video::GL.glIsEnabled(GL_LIGHT0));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_LIGHT1));
	driver->deleteAllDynamicLights();
}

TEST_F(GLESDriverServices, LightParametersReachGLInWorldSpace)
{
	// the view moves everything 10 along z; the world matrix must not count
	core::matrix4 view;
	// GL multiplies a light position by the model-view matrix current at the time it is set. With
	// the view alone, z = 3 becomes 13; had the world matrix been included, x = 1 would arrive as
	// 101.
	view.setTranslation(core::vector3df(0.0f, 0.0f, 10.0f));
	core::matrix4 world;
	world.setTranslation(core::vector3df(100.0f, 100.0f, 100.0f));
	driver->setTransform(video::ETS_VIEW, view);
	driver->setTransform(video::ETS_WORLD, world);

	video::SLight point;
	point.Position = core::vector3df(1.0f, 2.0f, 3.0f);
	point.DiffuseColor = video::SColorf(0.5f, 0.25f, 1.0f, 1.0f);
	point.Attenuation = core::vector3df(1.0f, 0.5f, 0.25f);
	video::SLight spot;
	spot.Type = video::ELT_SPOT;
	spot.Position = core::vector3df(0.0f, 5.0f, 0.0f);
	spot.Direction = core::vector3df(0.0f, -1.0f, 0.0f);
	spot.OuterCone = 30.0f;
	spot.Falloff = 4.0f;
	video::SLight sun;
	sun.Type = video::ELT_DIRECTIONAL;
	sun.Direction = core::vector3df(0.0f, 0.0f, 1.0f);
	ASSERT_EQ(0, driver->addDynamicLight(point));
	ASSERT_EQ(1, driver->addDynamicLight(spot));
	ASSERT_EQ(2, driver->addDynamicLight(sun));
	// Adding a light leaves the world transform at identity, so a caller has to set its world
	// matrix again before drawing.
	EXPECT_TRUE(driver->getTransform(video::ETS_WORLD).isIdentity());

	struct Expect
	{
		GLenum light;
		GLenum name;
		GLfloat value[4];
		int n;
	};
	// Positions have w = 1 and move with the view, so the spot's z becomes 10. The directional
	// light has w = 0, and the spot direction uses only the rotation part, so the shift leaves
	// both alone. A cutoff of 180 means no cone, which is expected of the point and directional
	// lights.
	const Expect expects[] = {
		{ GL_LIGHT0, GL_POSITION, { 1, 2, 13, 1 }, 4 },
		{ GL_LIGHT0, GL_DIFFUSE, { 0.5f, 0.25f, 1, 1 }, 4 },
		{ GL_LIGHT0, GL_SPOT_CUTOFF, { 180 }, 1 },
		{ GL_LIGHT0, GL_CONSTANT_ATTENUATION, { 1 }, 1 },
		{ GL_LIGHT0, GL_LINEAR_ATTENUATION, { 0.5f }, 1 },
		{ GL_LIGHT0, GL_QUADRATIC_ATTENUATION, { 0.25f }, 1 },
		{ GL_LIGHT1, GL_POSITION, { 0, 5, 10, 1 }, 4 },
		{ GL_LIGHT1, GL_SPOT_DIRECTION, { 0, -1, 0 }, 3 },
		{ GL_LIGHT1, GL_SPOT_CUTOFF, { 30 }, 1 },
		{ GL_LIGHT1, GL_SPOT_EXPONENT, { 4 }, 1 },
		{ GL_LIGHT2, GL_POSITION, { 0, 0, 1, 0 }, 4 },
		{ GL_LIGHT2, GL_SPOT_CUTOFF, { 180 }, 1 },
	};
	for (const Expect& e : expects)
	{
		// Filled with a value that no entry expects, so a query that writes nothing shows as a
		// mismatch.
		GLfloat got[4] = { -9, -9, -9, -9 };
		video::GL.glGetLightfv(e.light, e.name, got);
		for (int i = 0; i < e.n; ++i)
			EXPECT_FLOAT_EQ(e.value[i], got[i]) << "light " << (e.light - GL_LIGHT0) << " parameter 0x"
				<< std::hex << e.name << std::dec << " [" << i << "]";
	}
	driver->deleteAllDynamicLights();
}

TEST_F(GLESDriverServices, AmbientLightGoesToGLOnly)
{
	driver->setAmbientLight(video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
	GLfloat ambient[4];
	GetFloats(GL_LIGHT_MODEL_AMBIENT, ambient);
	EXPECT_FLOAT_EQ(0.25f, ambient[0]);
	EXPECT_FLOAT_EQ(0.5f, ambient[1]);
	EXPECT_FLOAT_EQ(0.75f, ambient[2]);
	const video::SColorf& kept = driver->getAmbientLight();
	// The driver's own getter still returns its initial black with full alpha, so the colour just
	// set can be read back from GL only.
	EXPECT_EQ(0.0f, kept.r);
	EXPECT_EQ(1.0f, kept.a);
}

TEST_F(GLESDriverServices, FogSettingsReachGLAndTheBase)
{
	struct Case
	{
		bool linear;
		bool pixel;
	};
	// The two flags run opposite to each other, so a mix-up between the fog mode and the hint
	// would show.
	const Case cases[] = { { true, false }, { false, true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.linear);
		// The colour channels divide evenly: 51, 102 and 204 over 255 give 0.2, 0.4 and 0.8.
		driver->setFog(video::SColor(255, 51, 102, 204), c.linear, 5.0f, 50.0f, 0.125f, c.pixel, true);
		GLfloat mode = 0, start = 0, end = 0, density = 0, color[4];
		GetFloats(GL_FOG_MODE, &mode);
		GetFloats(GL_FOG_START, &start);
		GetFloats(GL_FOG_END, &end);
		GetFloats(GL_FOG_DENSITY, &density);
		GetFloats(GL_FOG_COLOR, color);
		EXPECT_EQ(c.linear ? GL_LINEAR : GL_EXP, (GLenum)mode);
		// Linear fog depends on start and end, exponential fog on density, so only the values the
		// chosen mode uses are checked.
		if (c.linear)
		{
			EXPECT_FLOAT_EQ(5.0f, start);
			EXPECT_FLOAT_EQ(50.0f, end);
		}
		else
			EXPECT_FLOAT_EQ(0.125f, density);
		EXPECT_FLOAT_EQ(0.2f, color[0]);
		EXPECT_FLOAT_EQ(0.4f, color[1]);
		EXPECT_FLOAT_EQ(0.8f, color[2]);
		EXPECT_EQ(c.pixel ? GL_NICEST : GL_FASTEST, GetInteger(GL_FOG_HINT));
	}
}

// Clip planes --------------------------------------------------------------------------

TEST_F(GLESDriverServices, ClipPlanesAreCountedCheckedAndCutDrawing)
{
	const u32 planes = (u32)GetInteger(GL_MAX_CLIP_PLANES);
	ASSERT_GT(planes, 0u);
	// Valid indexes end at planes - 1, so planes itself is the first one to refuse. GL would raise
	// an error for it, and the glGetError check below shows that neither call got that far.
	EXPECT_FALSE(driver->setClipPlane(planes, core::plane3df(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0)), true));
	driver->enableClipPlane(planes, true);
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());

	// keep x <= 100 (normal (-1, 0, 0), distance 100) on plane 1
	const core::plane3df left(core::vector3df(-1.0f, 0.0f, 0.0f), 100.0f);
	ASSERT_TRUE(driver->setClipPlane(1, left, true));
	EXPECT_TRUE(video::GL.glIsEnabled(GL_CLIP_PLANE1));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_CLIP_PLANE0));

	driver->beginScene(true, true, kBlack);
	driver->draw2DRectangle(kRed, core::rect<s32>(0, 0, 200, 20));
	// A point is kept while -x + 100 is not negative. Pixel centres lie at half positions: 99.5
	// gives 0.5 and stays, 100.5 gives -0.5 and is cut.
	EXPECT_EQ(kRedPixel, Pixel(99, 10));
	EXPECT_EQ(kBlackPixel, Pixel(100, 10));
	driver->endScene();

	// the plane is in world space: the view matrix moves it
	core::matrix4 view;
	view.setTranslation(core::vector3df(50.0f, 0.0f, 0.0f));
	driver->setTransform(video::ETS_VIEW, view);
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	// GL turns a plane into eye space with the matrix current when it is set and does not follow
	// later changes, so the plane is set again after the view has changed. Moving the view by 50
	// along x turns x <= 100 into x <= 150, hence the distance of 150.
	ASSERT_TRUE(driver->setClipPlane(1, left, true));
	GLfloat eq[4];
	video::GL.glGetClipPlanef(GL_CLIP_PLANE1, eq);
	EXPECT_FLOAT_EQ(-1.0f, eq[0]);
	EXPECT_FLOAT_EQ(150.0f, eq[3]);

	driver->enableClipPlane(1, false);
	EXPECT_FALSE(video::GL.glIsEnabled(GL_CLIP_PLANE1));
	driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
	driver->beginScene(true, true, kBlack);
	driver->draw2DRectangle(kRed, core::rect<s32>(0, 0, 200, 20));
	// The centre of this pixel, 150.5, lies beyond the moved plane as well, so it turns red only
	// if the plane is really off.
	EXPECT_EQ(kRedPixel, Pixel(150, 10));
	driver->endScene();
}

// Stencil shadows -----------------------------------------------------------------------

TEST_F(GLESDriverServices, StencilShadowsDoNothingWithoutAStencilBuffer)
{
	const core::vector3df triangle[3] = { { -1, -1, 0 }, { -1, 1, 0 }, { 0, -1, 0 } };
	// Saved before the swap because the counting wrapper calls through this pointer.
	gRealDrawArrays = video::GL.glDrawArrays;
	video::GL.glDrawArrays = CountingDrawArrays;
	gDrawArraysCalls = 0;
	driver->beginScene(true, true, kBlack);
	driver->drawStencilShadowVolume(triangle, 3, false);
	driver->drawStencilShadow(true, kRed, kRed, kRed, kRed);
	driver->endScene();
	// Put back before the checks, so nothing after this point runs through the wrapper.
	video::GL.glDrawArrays = gRealDrawArrays;

	EXPECT_EQ(0, gDrawArraysCalls);
	EXPECT_EQ(0u, driver->getDrawCallCount());
	EXPECT_FALSE(video::GL.glIsEnabled(GL_STENCIL_TEST));
	EXPECT_EQ(kBlackPixel, ReadPixel(10, 240));
}

// Gives the stencil tests a framebuffer with stencil bits and a device that was asked for one. The
// objects are made after the device, since they need its context and dispatch table, and they go
// before it is torn down.
class GLESDriverStencil : public GLESDriverServices
{
protected:
	void SetUp() override
	{
		CreateView();
		if (HasFatalFailure())
			return;
		irr::SIrrlichtCreationParameters p = DefaultParameters();
		p.Stencilbuffer = true;
		CreateDevice(p);
		if (HasFatalFailure())
			return;

		// the view's surface has no stencil: draw into one that has
		const GLsizei w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		video::GL.glGenRenderbuffersOES(1, &colorBuffer);
		video::GL.glBindRenderbufferOES(GL_RENDERBUFFER_OES, colorBuffer);
		video::GL.glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGBA8_OES, w, h);
		video::GL.glGenRenderbuffersOES(1, &depthStencil);
		video::GL.glBindRenderbufferOES(GL_RENDERBUFFER_OES, depthStencil);
		// Depth and stencil share one packed buffer, which is why the same renderbuffer is
		// attached at both points below.
		video::GL.glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, w, h);
		video::GL.glGenFramebuffersOES(1, &framebuffer);
		video::GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
		video::GL.glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colorBuffer);
		video::GL.glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthStencil);
		video::GL.glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthStencil);
		ASSERT_EQ((GLenum)GL_FRAMEBUFFER_COMPLETE_OES, video::GL.glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES));
		// Without stencil bits the shadow calls would draw nothing, and the cases that expect no
		// shadow would pass for the wrong reason.
		ASSERT_GT(GetInteger(GL_STENCIL_BITS), 0);
	}

	void TearDown() override
	{
		// The framebuffer is generated last, with no assertion in between, so a name other than
		// zero means that both renderbuffers exist too. The view's own framebuffer is bound again
		// before this one is deleted.
		if (framebuffer)
		{
			video::GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, view.PortraitFramebuffer());
			video::GL.glDeleteFramebuffersOES(1, &framebuffer);
			video::GL.glDeleteRenderbuffersOES(1, &colorBuffer);
			video::GL.glDeleteRenderbuffersOES(1, &depthStencil);
		}
		GLESDriverServices::TearDown();
	}

	// These names stay zero until SetUp creates the objects, which lets TearDown tell how far it
	// got.
	GLuint colorBuffer = 0;
	GLuint depthStencil = 0;
	GLuint framebuffer = 0;
};

TEST_F(GLESDriverStencil, VolumesMarkTheStencilAndTheShadowFillsIt)
{
	// two triangles over half of the target, given directly in clip space
	const core::vector3df leftFront[6] = {
		{ -1, -1, 0 }, { -1, 1, 0 }, { 0, -1, 0 }, { -1, 1, 0 }, { 0, 1, 0 }, { 0, -1, 0 } };
	// The same half with each triangle wound the other way. The volume spans x from -1 to 0, that
	// is columns 0 to 159, so pixel 80 is inside and pixel 240 outside.
	const core::vector3df leftBack[6] = {
		{ -1, -1, 0 }, { 0, -1, 0 }, { -1, 1, 0 }, { -1, 1, 0 }, { 0, -1, 0 }, { 0, 1, 0 } };

	struct Case
	{
		const char* name;
		const core::vector3df* volume;
		bool zfail;
		GLfloat sceneDepth; // what the depth buffer holds before the volume
		bool shadowed;
	};
	// The volume lies at z = 0, which is depth 0.5 in the buffer. Against 1.0 it passes the depth
	// test, so z-pass marks its front faces, while z-fail marks nothing. Against 0.25 it fails,
	// and z-fail marks the back faces.
	const Case cases[] = {
		{ "z-pass, front faces", leftFront, false, 1.0f, true },
		{ "z-pass, back faces only", leftBack, false, 1.0f, false },
		{ "z-fail, back faces behind the scene", leftBack, true, 0.25f, true },
		{ "z-fail, back faces in front of the scene", leftBack, true, 1.0f, false },
	};
	const video::SColor shade(255, 200, 0, 100);
	const Rgba shadePixel(200, 0, 100, 255);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// volumes are drawn among 3-D draws: depth test on, less or equal
		driver->setMaterial(video::SMaterial());
		gles->setRenderStates3DMode();
		driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
		driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
		driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
		// Sets the value that the depth clear in beginScene writes, which stands for a scene at
		// that depth. The usual 1.0 is restored straight after, so later clears are not affected.
		video::GL.glClearDepthf(c.sceneDepth);
		driver->beginScene(true, true, kBlack);
		video::GL.glClearDepthf(1.0f);
		video::GL.glClearStencil(0);
		// Starts the stencil at zero for each case, so marks from the case before cannot count.
		video::GL.glClear(GL_STENCIL_BUFFER_BIT);

		driver->drawStencilShadowVolume(c.volume, 6, c.zfail);
		EXPECT_EQ(kBlackPixel, ReadPixel(80, 240)); // no colour writes

		// a projection that would push the cover off the target must not move it
		core::matrix4 away;
		away.setTranslation(core::vector3df(5.0f, 0.0f, 0.0f));
		driver->setTransform(video::ETS_PROJECTION, away);
		GLfloat projectionBefore[16];
		// Kept for a comparison byte by byte: the cover needs its own projection, and the caller's
		// has to return unchanged.
		GetFloats(GL_PROJECTION_MATRIX, projectionBefore);
		driver->drawStencilShadow(true, shade, shade, shade, shade);

		// The shade has full alpha, so the covered pixels take exactly its colour instead of a
		// blend with the black below.
		EXPECT_EQ(c.shadowed ? shadePixel : kBlackPixel, ReadPixel(80, 240));
		EXPECT_EQ(c.shadowed ? shadePixel : kBlackPixel, ReadPixel(0, 0));
		EXPECT_EQ(kBlackPixel, ReadPixel(240, 240));

		// everything put back, the stencil cleared
		EXPECT_FALSE(video::GL.glIsEnabled(GL_STENCIL_TEST));
		EXPECT_FALSE(video::GL.glIsEnabled(GL_POLYGON_OFFSET_FILL));
		GLboolean colorMask[4];
		video::GL.glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
		EXPECT_TRUE(colorMask[0] && colorMask[1] && colorMask[2] && colorMask[3]);
		GLfloat projectionAfter[16];
		GetFloats(GL_PROJECTION_MATRIX, projectionAfter);
		EXPECT_EQ(0, std::memcmp(projectionBefore, projectionAfter, sizeof(projectionAfter)));
		EXPECT_EQ(GL_MODELVIEW, GetInteger(GL_MATRIX_MODE));
		// Paints over the first shadow. The second call must then shade nothing: any mark left in
		// the stencil by the first call would bring the shade back at pixel 80.
		driver->draw2DRectangle(kBlack, core::rect<s32>(0, 0, 320, 480));
		driver->drawStencilShadow(false, shade, shade, shade, shade);
		EXPECT_EQ(kBlackPixel, ReadPixel(80, 240));
		driver->endScene();
		EXPECT_EQ(3u, driver->getDrawCallCount());
		EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
	}
}

// Screenshot ---------------------------------------------------------------------------

TEST_F(GLESDriverServices, ScreenShotIsTheScreenTopRowFirst)
{
	driver->beginScene(true, true, kBlack);
	// Three corners get different colours, so a picture flipped in either direction shows: turned
	// upside down, it would have blue where red is expected at (5, 5).
	driver->draw2DRectangle(kRed, core::rect<s32>(0, 0, 10, 10));
	driver->draw2DRectangle(kBlue, core::rect<s32>(0, 470, 10, 480));
	driver->draw2DRectangle(video::SColor(255, 0, 255, 0), core::rect<s32>(310, 0, 320, 10));
	// Taken before endScene, while the drawn picture is still in the buffer to be read.
	video::IImage* shot = driver->createScreenShot();
	driver->endScene();
	ASSERT_NE(nullptr, shot);

	EXPECT_EQ(core::dimension2d<u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight), shot->getDimension());
	EXPECT_EQ(video::ECF_R8G8B8, shot->getColorFormat());
	EXPECT_EQ(video::SColor(255, 255, 0, 0), shot->getPixel(5, 5));
	EXPECT_EQ(video::SColor(255, 0, 0, 255), shot->getPixel(5, 475));
	EXPECT_EQ(video::SColor(255, 0, 255, 0), shot->getPixel(315, 5));
	// The format stores no alpha, and getPixel reports such pixels as opaque. The last check, at
	// (10, 10), is the first pixel diagonally outside the red square.
	EXPECT_EQ(video::SColor(255, 0, 0, 0), shot->getPixel(100, 240));
	EXPECT_EQ(video::SColor(255, 0, 0, 0), shot->getPixel(10, 10));
	// The image comes from a create call, so the caller owns the reference and has to give it
	// back.
	shot->drop();
}
