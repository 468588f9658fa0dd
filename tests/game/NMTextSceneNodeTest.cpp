// The text scene node: quads batched per material, drawn with their scene on the real
// driver, emptied without giving up the storage.
#include "GLESFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMSceneNodeFactory.h"
#include "3D/NMTextSceneNode.h"
#include "Common/Graphics.h"
#include "Root.h"

#include <cstring>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// Each test starts with an empty text node hanging in the device's scene. Texture, Material and
// Append reduce a draw to a plain colour, one set of render states and a rectangle, so batching,
// reuse of storage and pixels can be checked apart from any font.
class NMTextNode : public GLESFixture
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		// A fatal failure in the base SetUp only returns from that function, so without this check
		// the lines below would go on using a driver that may not exist.
		if (HasFatalFailure())
			return;
		InitVideoDriver(driver);
		smgr = device->getSceneManager();
		// The factory has to be registered first: addSceneNode finds node types by name through
		// the factories.
		InitSceneNodeFactory(smgr);
		node = static_cast<NMTextSceneNode*>(smgr->addSceneNode("NMTextSceneNode"));
	}

	// Every texel has the same colour, so the pixels read back don't depend on filtering or exact
	// texture coordinates. The driver holds the returned texture; only the image is dropped here.
	video::ITexture* Texture(const char* name, video::SColor color)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 2));
		image->fill(color);
		video::ITexture* t = driver->addTexture(name, image);
		image->drop();
		return t;
	}

	// ECFN_NEVER means no depth test here, not that every pixel fails: quads with this material do
	// show up in the pixel checks. With culling off, the winding of a quad doesn't matter either.
	static video::SMaterial Material(video::ITexture* t)
	{
		video::SMaterial m;
		m.MaterialType = (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
		m.Lighting = false;
		m.ZBuffer = video::ECFN_NEVER;
		m.BackfaceCulling = false;
		m.setTexture(0, t);
		return m;
	}

	//! A quad of four vertices and six indices over (x1, y1)-(x2, y2) at depth z.
	void Append(video::SMaterial& m, f32 x1, f32 y1, f32 x2, f32 y2, f32 z = 1.0f)
	{
		// White leaves the texture's colour unchanged. The v coordinate is 1 at y1 and 0 at y2, so
		// the top row of the picture lies along y2.
		const video::SColor white(255, 255, 255, 255);
		video::S3DVertex v[4] = {
			video::S3DVertex(x1, y1, z, 0, 0, -1, white, 0, 1),
			video::S3DVertex(x2, y1, z, 0, 0, -1, white, 1, 1),
			video::S3DVertex(x2, y2, z, 0, 0, -1, white, 1, 0),
			video::S3DVertex(x1, y2, z, 0, 0, -1, white, 0, 0),
		};
		// The indices count from the quad's own first vertex; the node moves them on to where the
		// quad lands in its batch.
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		node->AppendQuad(m, v, 4, indices, 6);
	}

	ISceneManager* smgr = nullptr;
	NMTextSceneNode* node = nullptr;
};

} // namespace

TEST_F(NMTextNode, EqualMaterialsShareABatchAndIndicesFollowOn)
{
	EXPECT_EQ((ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 't', 'x'), node->getType());
	EXPECT_EQ(0u, node->getMaterialCount());
	EXPECT_EQ(core::aabbox3d<f32>(-1, -1, -1, 1, 1, 1), node->getBoundingBox());
	video::ITexture* a = Texture("a", video::SColor(255, 255, 0, 0));
	video::ITexture* b = Texture("b", video::SColor(255, 0, 255, 0));
	video::SMaterial ma = Material(a);
	video::SMaterial mb = Material(b);

	// The materials alternate so that the third quad must find batch 0 again, though batch 1 was
	// the last one used.
	Append(ma, 0, 0, 10, 10);
	Append(mb, 20, 0, 30, 10);
	Append(ma, 40, 0, 50, 10);
	// two materials that differ only in the texture: two batches
	ASSERT_EQ(2u, node->getMaterialCount());
	EXPECT_EQ(a, node->getMaterial(0).getTexture(0));
	EXPECT_EQ(b, node->getMaterial(1).getTexture(0));
	ASSERT_EQ(8u, node->GetBatchVertices(0).size());
	ASSERT_EQ(12u, node->GetBatchIndices(0).size());
	// The second quad's indices are raised by the 4 vertices already in the batch: 0, 1, 2, 0, 2,
	// 3 becomes 4, 5, 6, 4, 6, 7.
	const u16 expected[12] = { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 };
	for (u32 i = 0; i < 12; ++i)
		EXPECT_EQ(expected[i], node->GetBatchIndices(0)[i]) << i;
	EXPECT_EQ(4u, node->GetBatchVertices(1).size());
	EXPECT_DEATH(node->getMaterial(2), "i < getMaterialCount\\(\\)");
}

TEST_F(NMTextNode, VerticesComeForwardByAHundredth)
{
	video::SMaterial m = Material(Texture("z", video::SColor(255, 1, 2, 3)));
	// Default vertices lie at z 0, so the shift alone gives -0.01.
	video::S3DVertex v[4];
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	node->AppendQuad(m, v, 4, indices, 6);
	EXPECT_FLOAT_EQ(-0.01f, v[0].Pos.Z); // the caller's array too
	EXPECT_FLOAT_EQ(-0.01f, node->GetBatchVertices(0)[3].Pos.Z);
}

TEST_F(NMTextNode, ClearingKeepsTheStorageForTheNextFrame)
{
	video::SMaterial ma = Material(Texture("a", video::SColor(255, 255, 0, 0)));
	video::SMaterial mb = Material(Texture("b", video::SColor(255, 0, 255, 0)));
	Append(ma, 0, 0, 10, 10);
	Append(mb, 0, 0, 10, 10);
	// An equal address after the refill shows that the array was emptied but not allocated anew.
	const video::S3DVertex* storage = node->GetBatchVertices(0).const_pointer();

	node->ClearMeshBuffers();
	// The material count covers the batches in use, while the highest batch count remembers the
	// most ever used at once.
	EXPECT_EQ(0u, node->getMaterialCount());
	EXPECT_EQ(2u, node->GetHighestBatchCount());
	// a new material takes over batch 0's arrays
	Append(mb, 0, 0, 10, 10);
	// This material was in batch 1 before the clearing. Batches are handed out in order of
	// arrival, so it now gets batch 0.
	ASSERT_EQ(1u, node->getMaterialCount());
	EXPECT_EQ(storage, node->GetBatchVertices(0).const_pointer());
	EXPECT_EQ(4u, node->GetBatchVertices(0).size());
	EXPECT_EQ(0, node->GetBatchIndices(0)[0]);
	Append(ma, 0, 0, 10, 10);
	EXPECT_EQ(2u, node->getMaterialCount());
	EXPECT_EQ(2u, node->GetHighestBatchCount());
	// No texture is a third distinct material, which needs one batch more than the two kept.
	video::SMaterial mc = Material(nullptr);
	Append(mc, 0, 0, 1, 1);
	EXPECT_EQ(3u, node->GetHighestBatchCount());
}

TEST_F(NMTextNode, DrawsEachBatchWithTheNodeAlphaInItsScene)
{
	// The projection makes one unit one pixel with the origin at (160, 240), so the red quad from
	// -100 to -50 has its middle at 160 - 75, 240 - 75. The camera stands about 51 units from the
	// quads, within the 1 to 100 depth range.
	ICameraSceneNode* camera = smgr->addCameraSceneNode(0, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
	core::matrix4 ortho;
	ortho.buildProjectionMatrixOrthoLH(320.0f, 480.0f, 1.0f, 100.0f);
	camera->setProjectionMatrix(ortho, true);
	video::SMaterial red = Material(Texture("red", video::SColor(255, 255, 0, 0)));
	video::SMaterial green = Material(Texture("green", video::SColor(255, 0, 255, 0)));
	Append(red, -100, -100, -50, -50);
	Append(green, 50, 50, 100, 100);
	node->setAlpha(128);

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	smgr->drawAll();
	const Rgba r = ReadPixel(160 - 75, 240 - 75);
	const Rgba g = ReadPixel(160 + 75, 240 + 75);
	driver->endScene();
	// Full red at alpha 128 over black gives 255 * 128 / 255 = 128; the tolerance allows for
	// rounding in the blend.
	EXPECT_NEAR(128, r.r, 2);
	EXPECT_EQ(0, r.g);
	EXPECT_NEAR(128, g.g, 2);
	EXPECT_NEAR(128 / 255.0, node->getMaterial(0).AlphaFactor, 1e-6);
	EXPECT_NEAR(128 / 255.0, node->getMaterial(1).AlphaFactor, 1e-6);

	// emptied: nothing more is drawn
	node->ClearMeshBuffers();
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	smgr->drawAll();
	EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(160 - 75, 240 - 75));
	driver->endScene();
}

TEST_F(NMTextNode, CloneIsEmptyWithTheSameId)
{
	node->setID(12);
	video::SMaterial m = Material(Texture("a", video::SColor(255, 255, 0, 0)));
	Append(m, 0, 0, 1, 1);
	// With neither parent nor manager given, the copy joins the original's scene under its root.
	ISceneNode* copy = node->clone(nullptr, nullptr);
	NMTextSceneNode* text = dynamic_cast<NMTextSceneNode*>(copy);
	ASSERT_NE(nullptr, text);
	EXPECT_EQ(12, copy->getID());
	EXPECT_EQ(0u, copy->getMaterialCount());
	EXPECT_EQ(smgr->getRootSceneNode(), copy->getParent());
}

TEST_F(NMTextNode, PaintsOnTheNodeArriveAsBatches)
{
	Root root(device);
	root.m_pDriver = driver;
	Graphics* gfx = new Graphics();
	root.m_pGraphics = gfx;
	video::ITexture* a = Texture("pa", video::SColor(255, 255, 0, 0));
	video::ITexture* b = Texture("pb", video::SColor(255, 0, 0, 255));
	gfx->DrawImagePerspectiveOnSceneNode(node, a, 10, 10);
	gfx->DrawImagePerspectiveOnSceneNode(node, a, 40, 10);
	gfx->DrawImagePerspectiveOnSceneNode(node, b, 70, 10);
	// Both paints of the first texture share a batch, 2 x 4 vertices and 2 x 6 indices; the other
	// texture opens a second.
	ASSERT_EQ(2u, node->getMaterialCount());
	EXPECT_EQ(8u, node->GetBatchVertices(0).size());
	EXPECT_EQ(12u, node->GetBatchIndices(0).size());
	EXPECT_EQ(4u, node->GetBatchVertices(1).size());
	delete gfx;
}

// A picture clear but for a patch is drawn only about the patch, which changes no pixel: the
// node turned in perspective draws the same window, byte for byte, as the same picture drawn
// where the limit does not apply (depth tested, which leaves every colour as it is), alone and
// inside a scissor set before, which is kept.
TEST_F(NMTextNode, ClearPartsOfAPictureAreLeftOutWithoutChangingAPixel)
{
	smgr->addCameraSceneNode(0, core::vector3df(0, 0, -300), core::vector3df(0, 0, 0));
	node->setRotation(core::quaternion(0.2f, 0.6f, 0.1f));
	// Brings the absolute transform up to date now, since VisiblePoints is called before the scene
	// is first drawn.
	node->updateAbsolutePosition();
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	// 64 x 32, clear magenta but for a patch off the centre whose alphas go from 1 to 255.
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(64, 32));
	image->fill(video::SColor(0, 255, 0, 255));
	// Column 40 has alpha 1, the faintest that isn't clear, so a limit that ignored faint texels
	// would cut too much. Colours vary across the patch, so a shifted picture would differ too.
	for (u32 y = 6; y < 14; ++y)
		for (u32 x = 40; x < 52; ++x)
			image->setPixel(x, y, video::SColor(x == 40 ? 1 : (y == 13 ? 128 : 255), 20 * (x - 40), 200, 10 * y));
	video::ITexture* patch = driver->addTexture("patch", image);
	image->drop();
	video::SMaterial limited = Material(patch);
	video::SMaterial reference = Material(patch);
	reference.ZBuffer = video::ECFN_ALWAYS;
	reference.ZWriteEnable = true;
	core::array<core::vector3df> points;

	struct Round
	{
		const char* name;
		bool outerScissor;
	};
	for (const Round& round : { Round{ "alone", false }, Round{ "in a scissor", true } })
	{
		SCOPED_TRACE(round.name);
		std::vector<u8> pictures[2];
		for (int pass = 0; pass < 2; ++pass)
		{
			node->ClearMeshBuffers();
			Append(pass == 0 ? limited : reference, -80, -40, 80, 40);
			// Drawn only where the limit applies, and then about the patch alone.
			ASSERT_EQ(pass == 0, node->VisiblePoints(0, points));
			// Four points outline the window around the patch.
			if (pass == 0)
				EXPECT_EQ(4u, points.size());
			driver->beginScene(true, true, video::SColor(255, 40, 60, 80));
			if (round.outerScissor)
				driver->setScissor(core::rect<s32>(0, 200, 320, 236));
			smgr->drawAll();
			// Read after drawing, so this shows the state the node leaves behind: the outer
			// scissor back in place, or none at all.
			GLint box[4] = { 0, 0, 0, 0 };
			video::GL.glGetIntegerv(GL_SCISSOR_BOX, box);
			EXPECT_EQ(round.outerScissor, video::GL.glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE);
			// OpenGL counts rows from the bottom: the rectangle from y 200 to 236 on a 480 high
			// surface starts at 480 - 236 = 244 and is 36 high.
			if (round.outerScissor)
				EXPECT_EQ((std::vector<GLint>{ 0, 244, 320, 36 }), std::vector<GLint>(box, box + 4));
			// A scissor left on could also clip the clearing at the start of the next pass.
			driver->resetScissor();
			pictures[pass].resize(320 * 480 * 4);
			video::GL.glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, pictures[pass].data());
			driver->endScene();
		}
		u32 patchPixels = 0, differing = 0;
		for (size_t i = 0; i < pictures[0].size(); i += 4)
		{
			// Counts the reference's pixels that aren't background, so that two equally empty
			// pictures can't pass as a match.
			patchPixels += pictures[1][i] != 40 || pictures[1][i + 1] != 60 || pictures[1][i + 2] != 80;
			differing += std::memcmp(&pictures[0][i], &pictures[1][i], 4) != 0;
		}
		EXPECT_GT(patchPixels, round.outerScissor ? 20u : 500u);
		EXPECT_EQ(0u, differing);
	}

	// A picture without any alpha is not drawn at all.
	image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(8, 8));
	image->fill(video::SColor(0, 255, 255, 255));
	video::SMaterial clear = Material(driver->addTexture("clear", image));
	image->drop();
	node->ClearMeshBuffers();
	Append(clear, -80, -40, 80, 40);
	// True with no points means that nothing is visible, whereas false means that the limit
	// doesn't apply, as for the depth-tested reference.
	EXPECT_TRUE(node->VisiblePoints(0, points));
	EXPECT_EQ(0u, points.size());
}
