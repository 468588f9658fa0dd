// The game's four material renderers on Mesa: registration by name and what each one
// blends over a known background, read back from the frame buffer.
#include "GLESFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"

#include <algorithm>
#include <cmath>

using namespace irr;

namespace
{

const video::SColor kBackground(255, 40, 80, 160);

class NMMaterialRenderer : public GLESFixture
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		InitVideoDriver(driver);
		// one world unit is one pixel; window pixel (x, y) is world (x - 160, y - 240)
		core::matrix4 projection;
		projection.buildProjectionMatrixOrthoLH(320.0f, 480.0f, 0.0f, 10.0f);
		driver->setTransform(video::ETS_PROJECTION, projection);
		driver->setTransform(video::ETS_VIEW, core::matrix4());
		driver->setTransform(video::ETS_WORLD, core::matrix4());
	}

	void TearDown() override
	{
		SetGlobalAlphaSource(nullptr);
		GLESFixture::TearDown();
	}

	video::ITexture* Texture(const char* name, video::SColor color)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
		image->fill(color);
		video::ITexture* t = driver->addTexture(name, image);
		image->drop();
		return t;
	}

	static video::SMaterial Material(int type, video::ITexture* t0, video::ITexture* t1 = nullptr)
	{
		video::SMaterial m;
		m.MaterialType = (video::E_MATERIAL_TYPE)type;
		m.Lighting = false;
		m.ZBuffer = video::ECFN_NEVER;
		m.BackfaceCulling = false;
		m.setTexture(0, t0);
		m.setTexture(1, t1);
		return m;
	}

	//! A quad over window pixels (100, 200) to (220, 320).
	void DrawQuad(const video::SMaterial& material, video::SColor vertexColor)
	{
		driver->setMaterial(material);
		const f32 x1 = -60, x2 = 60, y1 = -40, y2 = 80;
		video::S3DVertex v[4] = {
			video::S3DVertex(x1, y1, 1, 0, 0, -1, vertexColor, 0, 1),
			video::S3DVertex(x2, y1, 1, 0, 0, -1, vertexColor, 1, 1),
			video::S3DVertex(x2, y2, 1, 0, 0, -1, vertexColor, 1, 0),
			video::S3DVertex(x1, y2, 1, 0, 0, -1, vertexColor, 0, 0),
		};
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		driver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
				video::EIT_16BIT);
	}

	static Rgba Center() { return ReadPixel(160, 260); }
};

// GL rounds on the way; two steps of rounding at most.
::testing::AssertionResult Near(double r, double g, double b, const Rgba& actual)
{
	const double e[3] = { r, g, b };
	const int a[3] = { actual.r, actual.g, actual.b };
	for (int i = 0; i < 3; ++i)
		if (std::fabs(std::min(255.0, e[i]) - a[i]) > 2.0)
			return ::testing::AssertionFailure() << "expected about (" << r << ", " << g << ", " << b
				<< "), read " << actual;
	return ::testing::AssertionSuccess();
}

//! c over the background with coverage a.
double Over(double c, double background, double a) { return c * a + background * (1 - a); }

} // namespace

TEST_F(NMMaterialRenderer, RegistersTheFourTypesAfterTheEngineOnesByName)
{
	ASSERT_EQ(30u, driver->getMaterialRendererCount());
	EXPECT_STREQ("NM vertex alpha trans", driver->getMaterialRendererName(26));
	EXPECT_STREQ("NM RGB Diffuse Alpha Texture", driver->getMaterialRendererName(27));
	EXPECT_STREQ("vertex alpha trans 2 layers", driver->getMaterialRendererName(28));
	EXPECT_STREQ("NM RGB Color Add", driver->getMaterialRendererName(29));
	for (u32 i = 26; i < 30; ++i)
		EXPECT_TRUE(driver->getMaterialRenderer(i)->isTransparent()) << i;

	// scene files select them by name
	io::IAttributes* attr = device->getFileSystem()->createEmptyAttributes(driver);
	const char* names[4] = { "NM vertex alpha trans", "NM RGB Diffuse Alpha Texture",
		"vertex alpha trans 2 layers", "NM RGB Color Add" };
	for (int i = 0; i < 4; ++i)
	{
		attr->clear();
		attr->addString("Type", names[i]);
		video::SMaterial m;
		driver->fillMaterialStructureFromAttributes(m, attr);
		EXPECT_EQ(26 + i, (int)m.MaterialType) << names[i];
	}
	attr->drop();
}

TEST_F(NMMaterialRenderer, NothingIsRegisteredWithoutAnOpenGLESDriver)
{
	InitVideoDriver(nullptr);
	EXPECT_EQ(30u, driver->getMaterialRendererCount());
}

TEST_F(NMMaterialRenderer, VertexAlphaTransModulatesAndFadesByTheAlphaFactor)
{
	video::ITexture* t = Texture("t26", video::SColor(255, 200, 100, 50));
	const double B[3] = { 40, 80, 160 };

	// alpha factor 1: texture x vertex colour, covered by the vertex alpha
	driver->beginScene(true, true, kBackground);
	DrawQuad(Material(26, t), video::SColor(128, 255, 128, 255));
	const double a = 128 / 255.0;
	EXPECT_TRUE(Near(Over(200, B[0], a), Over(100 * 128 / 255.0, B[1], a), Over(50, B[2], a), Center()));
	driver->endScene();

	// alpha factor 0.5: the vertex alpha plays no part
	for (int vertexAlpha : { 255, 40 })
	{
		SCOPED_TRACE(vertexAlpha);
		driver->beginScene(true, true, kBackground);
		video::SMaterial m = Material(26, t);
		m.AlphaFactor = 0.5f;
		DrawQuad(m, video::SColor(vertexAlpha, 255, 255, 255));
		EXPECT_TRUE(Near(Over(200, B[0], 0.5), Over(100, B[1], 0.5), Over(50, B[2], 0.5), Center()));
		driver->endScene();
	}

	// the game's global alpha fades the same way
	float global = 0.5f;
	SetGlobalAlphaSource(&global);
	driver->beginScene(true, true, kBackground);
	video::SMaterial m = Material(26, t);
	m.Shininess = 1.0f; // a different record: the state is applied again
	DrawQuad(m, video::SColor(255, 255, 255, 255));
	EXPECT_TRUE(Near(Over(200, B[0], 0.5), Over(100, B[1], 0.5), Over(50, B[2], 0.5), Center()));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(NMMaterialRenderer, VertexAlphaTransFadesAMaterialWithoutATexture)
{
	// Untextured meshes (vertex colours only) fade as well: a reflection at 0.3, drawn
	// twice in a row with the same material, and the fade still holds the second time.
	const double B[3] = { 40, 80, 160 };
	video::SMaterial m = Material(26, nullptr);
	m.AlphaFactor = 0.3f;
	driver->beginScene(true, true, kBackground);
	DrawQuad(m, video::SColor(255, 250, 0, 0));
	EXPECT_TRUE(Near(Over(250, B[0], 0.3), Over(0, B[1], 0.3), Over(0, B[2], 0.3), Center()));
	DrawQuad(m, video::SColor(255, 250, 0, 0));
	EXPECT_TRUE(Near(Over(250, Over(250, B[0], 0.3), 0.3), Over(0, Over(0, B[1], 0.3), 0.3),
			Over(0, Over(0, B[2], 0.3), 0.3), Center()));
	driver->endScene();

	// unfaded, the vertex colour stands as it is; a screen's removal of every texture
	// leaves the fade working
	driver->beginScene(true, true, kBackground);
	DrawQuad(Material(26, nullptr), video::SColor(255, 250, 0, 0));
	EXPECT_TRUE(Near(250, 0, 0, Center()));
	driver->endScene();
	driver->removeAllTextures();
	driver->beginScene(true, true, kBackground);
	DrawQuad(m, video::SColor(255, 0, 250, 0));
	EXPECT_TRUE(Near(Over(0, B[0], 0.3), Over(250, B[1], 0.3), Over(0, B[2], 0.3), Center()));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(NMMaterialRenderer, TwoLayerFadeMasksTheVertexAlphas)
{
	video::ITexture* t0 = Texture("t28a", video::SColor(255, 200, 100, 50));
	video::ITexture* t1 = Texture("t28b", video::SColor(255, 255, 128, 255));
	const double B[3] = { 40, 80, 160 };
	video::SMaterial m = Material(28, t0, t1);
	m.AlphaFactor = 0.5f; // b = 127

	// vertex alpha 255 & 127 = 127
	driver->beginScene(true, true, kBackground);
	DrawQuad(m, video::SColor(255, 255, 255, 255));
	const double a = 127 / 255.0;
	EXPECT_TRUE(Near(Over(200, B[0], a), Over(100 * 128 / 255.0, B[1], a), Over(50, B[2], a), Center()));
	driver->endScene();

	// vertex alpha 128 & 127 = 0: nothing shows. The fade comes with every switch to the
	// material, so an otherwise different record brings it again.
	m.Shininess = 1.0f;
	driver->beginScene(true, true, kBackground);
	DrawQuad(m, video::SColor(128, 255, 255, 255));
	EXPECT_TRUE(Near(B[0], B[1], B[2], Center()));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(NMMaterialRenderer, ColorAddBrightensByTheAddLevelAndLeavesReplace)
{
	video::ITexture* t = Texture("t29", video::SColor(255, 200, 100, 50));
	driver->beginScene(true, true, kBackground);
	// a type-26 draw first sets the blend function and alpha combination 29 relies on
	DrawQuad(Material(26, t), video::SColor(255, 255, 255, 255));
	for (float level : { 0.0f, 0.5f })
	{
		SCOPED_TRACE(level);
		video::GL.glClear(GL_COLOR_BUFFER_BIT);
		video::SMaterial m = Material(29, t);
		m.AddLevel = level;
		DrawQuad(m, video::SColor(255, 255, 255, 255));
		const double add = level * 255.0;
		EXPECT_TRUE(Near(200 + add, 100 + add, 50 + add, Center()));
		// back to another type in between, so the next 29 applies its own level
		DrawQuad(Material(0, t), video::SColor(255, 255, 255, 255));
	}
	driver->endScene();

	// unset: the environment mode is left on GL_REPLACE
	video::SMaterial m = Material(29, t);
	driver->beginScene(true, true, kBackground);
	DrawQuad(m, video::SColor(255, 255, 255, 255));
	DrawQuad(Material(27, t), video::SColor(255, 255, 255, 255));
	GLint mode = 0;
	video::GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	// 27 sets combine again; 29's own unset is seen right after it leaves
	EXPECT_EQ(GL_COMBINE, mode);
	driver->endScene();
	driver->getMaterialRenderer(29)->OnUnsetMaterial();
	video::GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	EXPECT_EQ(GL_REPLACE, mode);
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(NMMaterialRenderer, DiffuseAlphaTextureTakesColourFromVerticesAndTestsAlpha)
{
	video::ITexture* t = Texture("t27", video::SColor(128, 200, 100, 50));
	const double B[3] = { 40, 80, 160 };
	driver->beginScene(true, true, kBackground);
	video::SMaterial m = Material(27, t);
	m.MaterialTypeParam = 0.3f;
	DrawQuad(m, video::SColor(255, 10, 250, 90));
	const double a = 128 / 255.0;
	EXPECT_TRUE(Near(Over(10, B[0], a), Over(250, B[1], a), Over(90, B[2], a), Center()));
	// below the alpha reference: cut
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	video::SMaterial cut = Material(0, t);
	DrawQuad(cut, video::SColor(255, 255, 255, 255));
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	m.MaterialTypeParam = 0.6f;
	DrawQuad(m, video::SColor(255, 10, 250, 90));
	EXPECT_TRUE(Near(B[0], B[1], B[2], Center()));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(NMMaterialRenderer, VertexAlphaTransCoversByTextureTimesVertexAlphaInOneMaterial)
{
	// One material record throughout: opaque and translucent draws follow each other without
	// the material being set again, and a picture changed by lock and unlock is seen as it is now.
	video::ITexture* opaque = Texture("t26o", video::SColor(255, 200, 100, 50));
	video::ITexture* half = Texture("t26h", video::SColor(128, 200, 100, 50));
	const double B[3] = { 40, 80, 160 };
	struct Case
	{
		video::ITexture* texture;
		u32 vertexAlpha;
		double coverage;
	};
	const Case cases[] = {
		{ opaque, 255, 1.0 },
		{ opaque, 64, 64 / 255.0 },
		{ opaque, 255, 1.0 },
		{ half, 255, 128 / 255.0 },
		{ opaque, 255, 1.0 },
	};
	driver->beginScene(true, true, kBackground);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << (c.texture == opaque ? "opaque" : "half") << " " << c.vertexAlpha);
		video::GL.glClear(GL_COLOR_BUFFER_BIT);
		DrawQuad(Material(26, c.texture), video::SColor(c.vertexAlpha, 255, 255, 255));
		const Rgba p = Center();
		EXPECT_TRUE(Near(Over(200, B[0], c.coverage), Over(100, B[1], c.coverage), Over(50, B[2], c.coverage), p));
		if (c.coverage == 1.0)
			EXPECT_EQ(200, p.r);
	}

	// another material after an opaque draw blends as its own
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	DrawQuad(Material(26, opaque), video::SColor(255, 255, 255, 255));
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	video::SMaterial faded = Material(26, opaque);
	faded.AlphaFactor = 0.5f;
	DrawQuad(faded, video::SColor(255, 255, 255, 255));
	EXPECT_TRUE(Near(Over(200, B[0], 0.5), Over(100, B[1], 0.5), Over(50, B[2], 0.5), Center()));

	// the opaque picture made translucent
	video::ITexture* changed = Texture("t26c", video::SColor(255, 200, 100, 50));
	DrawQuad(Material(26, changed), video::SColor(255, 255, 255, 255));
	u32* texels = static_cast<u32*>(changed->lock());
	ASSERT_NE(nullptr, texels);
	for (int i = 0; i < 4; ++i)
		texels[i] = video::SColor(102, 200, 100, 50).color;
	changed->unlock();
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	DrawQuad(Material(26, changed), video::SColor(255, 255, 255, 255));
	const double a = 102 / 255.0;
	EXPECT_TRUE(Near(Over(200, B[0], a), Over(100, B[1], a), Over(50, B[2], a), Center()));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}
