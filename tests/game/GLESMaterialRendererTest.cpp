// The built-in material renderers on Mesa: what each one blends over a known background,
// read back from the frame buffer, and how the table of renderers is made.
#include "GLESFixture.h"

#include "COpenGLESMaterialRenderer.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

using namespace irr;

namespace
{

// Each test draws flat quads through the driver and compares what GL holds afterwards, as pixels
// or as state, with values worked out in the test itself. The fixture sets one world unit to one
// pixel, and its helpers make single-colour textures, build unlit materials and draw one quad
// whose middle is then read back. The blending test runs a table in which each case carries a
// formula for its expected pixel. The other tests look at driver and GL state that a single pixel
// would not show: bound textures, shared renderers, texture scale, call counts and the depth mask.
// Several tests depend on draw order, because a renderer's work depends on which material was set
// before it.
const int kWarning = 1;

// Colours as channel values 0..255.
struct Color3
{
	// Kept as doubles on the 0..255 scale, so a formula's fractions survive until Near compares
	// them with the integers read back.
	double r, g, b;
};

class GLESMaterialRenderer : public GLESFixture
{
protected:
	// A fatal assertion in the base SetUp returns only from that function, so the failure is
	// checked here before driver is used.
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		// one world unit is one pixel; window pixel (x, y) is world (x - 160, y - 240)
		core::matrix4 projection;
		// The view volume is x -160..160, y -240..240 and depth 0..10, so the quads drawn at z = 1
		// lie inside it.
		projection.buildProjectionMatrixOrthoLH(320.0f, 480.0f, 0.0f, 10.0f);
		driver->setTransform(video::ETS_PROJECTION, projection);
		driver->setTransform(video::ETS_VIEW, core::matrix4());
		driver->setTransform(video::ETS_WORLD, core::matrix4());
	}

	//! A texture of one colour.
	video::ITexture* Texture(const char* name, video::SColor color)
	{
		// With all four texels alike, neither filtering nor the texture coordinate can change the
		// sampled colour, which lets the expected values ignore both.
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
		image->fill(color);
		video::ITexture* t = driver->addTexture(name, image);
		// Releases the reference createImage gave this function. The returned texture belongs to
		// the driver, so callers do not drop it.
		image->drop();
		return t;
	}

	//! Unlit, no depth test, no culling: only the renderer decides the pixel.
	static video::SMaterial Material(video::E_MATERIAL_TYPE type, f32 param, video::ITexture* t0,
			video::ITexture* t1 = nullptr)
	{
		video::SMaterial m;
		m.MaterialType = type;
		m.MaterialTypeParam = param;
		m.Lighting = false;
		// As the ZBuffer value, ECFN_NEVER switches the depth test off in Irrlicht; it does not
		// reject the fragments.
		m.ZBuffer = video::ECFN_NEVER;
		m.BackfaceCulling = false;
		m.setTexture(0, t0);
		// A null t1 leaves the second layer empty, which is how the one-texture cases are drawn.
		m.setTexture(1, t1);
		return m;
	}

	//! A quad over window pixels (100, 200) to (220, 320), texture coordinates 0 to 1.
	void DrawQuad(const video::SMaterial& material, video::SColor vertexColor)
	{
		// The material has to be set before the draw call. The driver compares it with the last
		// one used, so the sequence of DrawQuad calls is part of what the tests check.
		driver->setMaterial(material);
		const f32 x1 = -60, x2 = 60, y1 = -40, y2 = 80;
		video::S3DVertex v[4] = {
			video::S3DVertex(x1, y1, 1, 0, 0, -1, vertexColor, 0, 1),
			video::S3DVertex(x2, y1, 1, 0, 0, -1, vertexColor, 1, 1),
			video::S3DVertex(x2, y2, 1, 0, 0, -1, vertexColor, 1, 0),
			video::S3DVertex(x1, y2, 1, 0, 0, -1, vertexColor, 0, 0),
		};
		// Both triangles share the diagonal from corner 0 to corner 2, which runs through the
		// pixel that Center reads. Since the four vertices have the same colour, it does not
		// matter which triangle covers that pixel.
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		driver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
				video::EIT_16BIT);
	}

	// The middle of the quad: window (160, 260) is world (0, 20), halfway between -60 and 60 and
	// between -40 and 80.
	static Rgba Center() { return ReadPixel(160, 260); }
};

// Channels 0, 1 and 2 are red, green and blue; any other index gives alpha. The result is a double
// so that later products and divisions are not cut to integers.
double ch(video::SColor c, int i)
{
	return i == 0 ? c.getRed() : i == 1 ? c.getGreen() : i == 2 ? c.getBlue() : c.getAlpha();
}

// GL's blending and texture arithmetic rounds on the way; two steps of rounding at most.
::testing::AssertionResult Near(const Color3& expected, const Rgba& actual)
{
	const double e[3] = { expected.r, expected.g, expected.b };
	const int a[3] = { actual.r, actual.g, actual.b };
	// The expected value is capped at 255 because the frame buffer saturates there, while a
	// formula that adds or doubles may go past it. Alpha is not compared.
	for (int i = 0; i < 3; ++i)
		if (std::fabs(std::min(255.0, e[i]) - a[i]) > 2.0)
			return ::testing::AssertionFailure() << "expected about (" << expected.r << ", " << expected.g
				<< ", " << expected.b << "), read " << actual;
	return ::testing::AssertionSuccess();
}

// The three channels differ, so a swapped or dropped channel shows up as a wrong colour.
const video::SColor kBackground(255, 40, 80, 160);

// One row of the blending table. The colours feed both the draw and the expected function, so
// changing an input also moves the result that is asked for.
struct RendererCase
{
	const char* what;
	video::E_MATERIAL_TYPE type;
	f32 param;
	// A one-texture row writes plain 0 for the colour after this one, which becomes an SColor with
	// alpha 0 and so means no second layer.
	video::SColor tex0;
	video::SColor tex1; // alpha 0: no second layer
	video::SColor vertex;
	// the pixel from background, layer 0, layer 1 and vertex colour, channels 0..255
	std::function<Color3(video::SColor b, video::SColor t0, video::SColor t1, video::SColor v)> expected;
};

// Multiplies two 0..255 values as if they were 0..1 and returns to the 0..255 scale: 200 and 128
// give about 100.4.
double mod(double a, double b) { return a * b / 255.0; }

// Calls f for red, green and blue but not for alpha, so a formula that needs alpha works it out
// beforehand.
Color3 each(std::function<double(int)> f) { return Color3{ f(0), f(1), f(2) }; }

} // namespace

TEST_F(GLESMaterialRenderer, BlendsEachTypeOverTheBackgroundAsItsRendererSays)
{
	// One device runs the whole table in order, so every case also checks that the
	// renderer before it took back what it changed.
	const RendererCase cases[] = {
		{ "solid: texture times vertex colour", video::EMT_SOLID, 0.0f,
			video::SColor(255, 200, 100, 50), 0, video::SColor(255, 255, 128, 255),
			[](video::SColor, video::SColor t, video::SColor, video::SColor v)
			{ return each([&](int i) { return mod(ch(t, i), ch(v, i)); }); } },
		{ "solid_2layer: layers mixed by vertex alpha", video::EMT_SOLID_2_LAYER, 0.0f,
			video::SColor(255, 200, 100, 50), video::SColor(255, 0, 250, 100), video::SColor(64, 255, 255, 255),
			[](video::SColor, video::SColor t0, video::SColor t1, video::SColor v)
			{
				// Vertex alpha is the weight of layer 0: 64 gives about 0.251, so green is 100 *
				// 0.251 + 250 * 0.749, about 212.
				const double a = v.getAlpha() / 255.0;
				return each([&](int i) { return ch(t0, i) * a + ch(t1, i) * (1 - a); });
			} },
		{ "lightmap_m2: layer 0 times light map, twice", video::EMT_LIGHTMAP_M2, 0.0f,
			video::SColor(255, 100, 60, 20), video::SColor(255, 128, 255, 64), video::SColor(255, 255, 255, 255),
			[](video::SColor, video::SColor t0, video::SColor t1, video::SColor)
			{ return each([&](int i) { return 2 * mod(ch(t0, i), ch(t1, i)); }); } },
		{ "trans_add: added by source alpha", video::EMT_TRANSPARENT_ADD_COLOR, 0.0f,
			video::SColor(255, 200, 100, 50), 0, video::SColor(128, 255, 255, 255),
			[](video::SColor b, video::SColor t, video::SColor, video::SColor v)
			{
				// The background keeps its full weight here. With a = 128 / 255, red is 40 + 200 *
				// 0.502, about 140.
				const double a = mod(t.getAlpha(), v.getAlpha()) / 255.0;
				return each([&](int i) { return ch(b, i) + mod(ch(t, i), ch(v, i)) * a; });
			} },
		{ "trans_alphach, texel alpha above the 0.3 reference", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0.3f,
			video::SColor(128, 200, 100, 50), 0, video::SColor(255, 255, 255, 255),
			[](video::SColor b, video::SColor t, video::SColor, video::SColor)
			{
				// Texel alpha 128 is about 0.502, which passes the 0.3 reference here and fails
				// 0.6 in the next case. Red becomes 200 * 0.502 + 40 * 0.498, about 120.
				const double a = t.getAlpha() / 255.0;
				return each([&](int i) { return ch(t, i) * a + ch(b, i) * (1 - a); });
			} },
		{ "trans_alphach, same texel below the 0.6 reference: cut", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0.6f,
			video::SColor(128, 200, 100, 50), 0, video::SColor(255, 255, 255, 255),
			[](video::SColor b, video::SColor, video::SColor, video::SColor)
			{ return each([&](int i) { return ch(b, i); }); } },
		{ "trans_alphach_ref, alpha above one half: opaque", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.0f,
			video::SColor(140, 200, 100, 50), 0, video::SColor(255, 255, 255, 255),
			[](video::SColor, video::SColor t, video::SColor, video::SColor)
			{ return each([&](int i) { return ch(t, i); }); } },
		{ "trans_alphach_ref, alpha below one half: cut", video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, 0.0f,
			video::SColor(110, 200, 100, 50), 0, video::SColor(255, 255, 255, 255),
			[](video::SColor b, video::SColor, video::SColor, video::SColor)
			{ return each([&](int i) { return ch(b, i); }); } },
		{ "trans_vertex_alpha: colour plus background by vertex alpha", video::EMT_TRANSPARENT_VERTEX_ALPHA, 0.0f,
			video::SColor(255, 200, 100, 50), 0, video::SColor(100, 255, 128, 255),
			[](video::SColor b, video::SColor t, video::SColor, video::SColor v)
			{
				// The texture colour is added unweighted and alpha fades only the background: red
				// is 200 + 40 * (1 - 100 / 255), about 224.
				const double a = v.getAlpha() / 255.0;
				return each([&](int i) { return mod(ch(t, i), ch(v, i)) + ch(b, i) * (1 - a); });
			} },
		{ "onetexture_blend 132615: scale 2, src alpha, one minus src alpha", video::EMT_ONETEXTURE_BLEND, 132615.0f,
			video::SColor(128, 100, 50, 20), 0, video::SColor(60, 255, 255, 128),
			[](video::SColor b, video::SColor t, video::SColor, video::SColor v)
			{
				const double a = t.getAlpha() / 255.0; // alpha from the texture alone
				// The doubled colour is capped before it is weighted by alpha, as GL clamps a
				// texture stage's result ahead of blending. Red is 200 * 0.502 + 40 * 0.498, about
				// 120; the vertex alpha of 60 plays no part.
				return each([&](int i) { return std::min(255.0, 2 * mod(ch(t, i), ch(v, i))) * a + ch(b, i) * (1 - a); });
			} },
		{ "onetexture_blend 65792: scale 1, one, zero", video::EMT_ONETEXTURE_BLEND, 65792.0f,
			video::SColor(128, 100, 50, 20), 0, video::SColor(255, 255, 255, 128),
			[](video::SColor, video::SColor t, video::SColor, video::SColor v)
			{ return each([&](int i) { return mod(ch(t, i), ch(v, i)); }); } },
		{ "trans_texture_vertex_alpha: blended by texel times vertex alpha",
			video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA, 0.0f,
			video::SColor(200, 200, 100, 50), 0, video::SColor(128, 255, 255, 255),
			[](video::SColor b, video::SColor t, video::SColor, video::SColor v)
			{
				// The two alphas multiply: 200 * 128 / 255 is about 100, so a is about 0.394 and
				// red comes to about 103.
				const double a = mod(t.getAlpha(), v.getAlpha()) / 255.0;
				return each([&](int i) { return mod(ch(t, i), ch(v, i)) * a + ch(b, i) * (1 - a); });
			} },
		{ "solid again after the blending types", video::EMT_SOLID, 0.0f,
			video::SColor(255, 30, 60, 90), 0, video::SColor(255, 255, 255, 255),
			[](video::SColor, video::SColor t, video::SColor, video::SColor)
			{ return each([&](int i) { return ch(t, i); }); } },
	};

	// Numbers the texture names, t0_0, t1_0, t0_1 and so on, because the textures of earlier cases
	// are not removed from the driver.
	int n = 0;
	for (const RendererCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		video::ITexture* t0 = Texture(("t0_" + std::to_string(n)).c_str(), c.tex0);
		video::ITexture* t1 = c.tex1.getAlpha() ? Texture(("t1_" + std::to_string(n)).c_str(), c.tex1) : nullptr;
		++n;
		driver->beginScene(true, true, kBackground);
		DrawQuad(Material(c.type, c.param, t0, t1), c.vertex);
		EXPECT_TRUE(Near(c.expected(kBackground, c.tex0, c.tex1, c.vertex), Center()));
		// outside the quad the background is untouched
		EXPECT_TRUE(Near(Color3{ 40, 80, 160 }, ReadPixel(20, 20)));
		driver->endScene();
		// Asked once per case, so a GL error is reported under the trace of the case that raised
		// it.
		EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
	}
}

// The solid draw comes first to leave a known texture and state behind. Each unsupported type then
// draws with a different texture, and the green of the first one must still appear.
TEST_F(GLESMaterialRenderer, NormalAndParallaxTypesKeepThePreviousStateAndWarn)
{
	video::ITexture* shown = Texture("shown", video::SColor(255, 10, 200, 30));
	// Red, so the centre pixel would turn from green to red if one of these types did bind its own
	// texture.
	video::ITexture* ignored = Texture("ignored", video::SColor(255, 250, 0, 0));

	driver->beginScene(true, true, kBackground);
	DrawQuad(Material(video::EMT_SOLID, 0.0f, shown), video::SColor(255, 255, 255, 255));
	for (u32 type = video::EMT_NORMAL_MAP_SOLID; type <= video::EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA; ++type)
	{
		SCOPED_TRACE(driver->getMaterialRendererName(type));
		// Wipes the previous quad; otherwise its green pixel would satisfy the check even if this
		// type drew nothing.
		video::GL.glClear(GL_COLOR_BUFFER_BIT);
		// no texture binding, no states: the solid material's texture still draws
		DrawQuad(Material((video::E_MATERIAL_TYPE)type, 0.0f, ignored), video::SColor(255, 255, 255, 255));
		EXPECT_TRUE(Near(Color3{ 10, 200, 30 }, Center()));
		EXPECT_EQ(shown, gles->getCurrentTexture(0));
	}
	driver->endScene();
	// one warning on each switch of type
	EXPECT_EQ(6, log.Count(kWarning, "Unsupported material renderer"));

	// The six ids are expected to share one renderer object, whose capability of 1 sets it apart
	// from the 0 that the supported renderers return.
	video::IMaterialRenderer* unsupported = driver->getMaterialRenderer(video::EMT_NORMAL_MAP_SOLID);
	for (u32 type = video::EMT_NORMAL_MAP_SOLID; type <= video::EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA; ++type)
	{
		EXPECT_EQ(unsupported, driver->getMaterialRenderer(type)) << type;
		EXPECT_EQ(1, driver->getMaterialRenderer(type)->getRenderCapability()) << type;
	}
}

// The count follows from the sharing: seven lightmap ids use one renderer, six normal and parallax
// ids use another, and the other thirteen ids have one each, which makes 15 objects for 26 ids.
TEST_F(GLESMaterialRenderer, TableHoldsFifteenRenderersUnderTheBuiltInNames)
{
	ASSERT_EQ((u32)video::EMT_BUILT_IN_COUNT, driver->getMaterialRendererCount());
	// These are material ids. Id 24, the one-texture blend, is left out and so must answer false,
	// although the table above has it blend by source alpha.
	const std::set<u32> transparent = { 13, 14, 16, 17, 25 };
	std::set<video::IMaterialRenderer*> distinct;
	for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_STREQ(video::sBuiltInMaterialTypeNames[i], driver->getMaterialRendererName(i));
		video::IMaterialRenderer* r = driver->getMaterialRenderer(i);
		// Fatal, because the checks below call methods on r.
		ASSERT_NE(nullptr, r);
		EXPECT_NE(nullptr, dynamic_cast<video::COpenGLESMaterialRenderer*>(r));
		EXPECT_EQ(transparent.count(i) == 1, r->isTransparent());
		const bool unsupported = i >= 18 && i <= 23;
		EXPECT_EQ(unsupported ? 1 : 0, r->getRenderCapability());
		distinct.insert(r);
	}
	EXPECT_EQ(15u, distinct.size());

	// the table holds the only references: one per id
	EXPECT_EQ(1, driver->getMaterialRenderer(0)->getReferenceCount());
	// A shared renderer is grabbed once for each id that uses it, so its count equals the number
	// of those ids. A reference kept anywhere else would break these counts.
	EXPECT_EQ(7, driver->getMaterialRenderer(video::EMT_LIGHTMAP)->getReferenceCount());
	for (u32 i = video::EMT_LIGHTMAP; i <= video::EMT_LIGHTMAP_LIGHTING_M4; ++i)
		EXPECT_EQ(driver->getMaterialRenderer(video::EMT_LIGHTMAP), driver->getMaterialRenderer(i)) << i;
	EXPECT_EQ(6, driver->getMaterialRenderer(video::EMT_NORMAL_MAP_SOLID)->getReferenceCount());
	EXPECT_NE(nullptr, dynamic_cast<video::COpenGLESMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA*>(
			driver->getMaterialRenderer(25)));
	EXPECT_NE(nullptr, dynamic_cast<video::COpenGLESMaterialRenderer_ONETEXTURE_BLEND*>(driver->getMaterialRenderer(24)));
}

// The RGB scale belongs to a texture unit and outlives the material that set it. The solid
// material has no second layer, so a scale of 2 left on unit 1 would go unseen until a later
// two-layer material came out too bright.
TEST_F(GLESMaterialRenderer, LeavingTheDoubledLightmapResetsItsScale)
{
	video::ITexture* t = Texture("t", video::SColor(255, 100, 100, 100));
	auto unit1Scale = [&]()
	{
		// glGetTexEnvfv answers for the active unit, so unit 1 is selected for the query and unit
		// 0 is made active again before the next draw.
		gles->selectTextureUnit(1);
		GLfloat scale = 0;
		video::GL.glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &scale);
		gles->selectTextureUnit(0);
		return scale;
	};

	driver->beginScene(true, true, kBackground);
	DrawQuad(Material(video::EMT_LIGHTMAP_M2, 0.0f, t, t), video::SColor(255, 255, 255, 255));
	EXPECT_EQ(2.0f, unit1Scale());
	DrawQuad(Material(video::EMT_SOLID, 0.0f, t), video::SColor(255, 255, 255, 255));
	EXPECT_EQ(1.0f, unit1Scale());
	driver->endScene();
}

namespace
{
int gBlendFuncCalls = 0;
// Holds the real entry while the counting function stands in the GL table. It must be filled
// before the swap, since the counting function calls through it.
decltype(video::GL.glBlendFunc) gRealBlendFunc = nullptr;
void GL_APIENTRY CountingBlendFunc(GLenum s, GLenum d)
{
	++gBlendFuncCalls;
	// Passing the call on keeps GL's blend state real, so counting does not alter what is drawn.
	gRealBlendFunc(s, d);
}
} // namespace

// Counts glBlendFunc calls as a sign that a renderer set its states again. A new texture under the
// same type must cause none, while a new MaterialTypeParam under the same type must cause one.
TEST_F(GLESMaterialRenderer, SameTypeWithAnotherTextureOnlyRebindsButANewAlphaReferenceReapplies)
{
	video::ITexture* a = Texture("a", video::SColor(128, 200, 0, 0));
	video::ITexture* b = Texture("b", video::SColor(128, 0, 200, 0));

	driver->beginScene(true, true, kBackground);
	// Makes the additive type current before counting starts, so the next draw differs from it in
	// texture alone.
	DrawQuad(Material(video::EMT_TRANSPARENT_ADD_COLOR, 0.0f, a), video::SColor(255, 255, 255, 255));
	gRealBlendFunc = video::GL.glBlendFunc;
	video::GL.glBlendFunc = CountingBlendFunc;
	gBlendFuncCalls = 0;
	DrawQuad(Material(video::EMT_TRANSPARENT_ADD_COLOR, 0.0f, b), video::SColor(255, 255, 255, 255));
	const int sameType = gBlendFuncCalls;
	const video::ITexture* bound = gles->getCurrentTexture(0);

	// This change of type sets the blend function too, so the counter is cleared after it and only
	// the step from 0.3 to 0.6 is counted.
	DrawQuad(Material(video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0.3f, a), video::SColor(255, 255, 255, 255));
	gBlendFuncCalls = 0;
	DrawQuad(Material(video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0.6f, a), video::SColor(255, 255, 255, 255));
	const int newReference = gBlendFuncCalls;
	// The GL table outlives this test body, so the real function goes back before the expectations
	// run.
	video::GL.glBlendFunc = gRealBlendFunc;
	GLfloat reference = 0;
	video::GL.glGetFloatv(GL_ALPHA_TEST_REF, &reference);
	driver->endScene();

	EXPECT_EQ(0, sameType);
	EXPECT_EQ(b, bound);
	EXPECT_EQ(1, newReference);
	// Compared with a tolerance, as GL may hold the reference at a lower precision than the float
	// passed in.
	EXPECT_NEAR(0.6f, reference, 1e-3f);
}

// Blended surfaces must not hide what is drawn behind them later, so their depth writes stay off
// even when the material asks for them. The alpha reference type either keeps or cuts a whole
// pixel, so it can write depth like a solid.
TEST_F(GLESMaterialRenderer, TransparentTypesKeepDepthWritesOffExceptTheAlphaReference)
{
	video::ITexture* t = Texture("t", video::SColor(255, 100, 100, 100));
	// The order matters: the solid case comes last, right after a type that turned depth writes
	// off, and so shows that they are turned on again.
	const struct
	{
		video::E_MATERIAL_TYPE type;
		bool depthWrites;
	} cases[] = {
		{ video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, true },
		{ video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA, false },
		{ video::EMT_TRANSPARENT_ADD_COLOR, false },
		{ video::EMT_SOLID, true },
	};
	driver->beginScene(true, true, kBackground);
	for (const auto& c : cases)
	{
		video::SMaterial m = Material(c.type, 0.0f, t);
		// Requests depth writes in each case, so a mask that is off is the renderer's decision and
		// not the material's.
		m.ZWriteEnable = true;
		DrawQuad(m, video::SColor(255, 255, 255, 255));
		GLboolean mask = GL_FALSE;
		video::GL.glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
		EXPECT_EQ(c.depthWrites, mask == GL_TRUE) << c.type;
	}
	driver->endScene();
}
