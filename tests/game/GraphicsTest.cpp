// 2-D drawing: the safe area, the design space and its centre on the real driver, the quad
// materials, image anchoring, polygons and lines.
#include "Draw2DFixture.h"
#include "DrawElementsRecorder.h"

using namespace irr;

namespace
{
// SColor takes alpha first while Rgba puts it last, so kRed and kRedPx are the same opaque red,
// one for drawing and one for comparing pixels read back.
const video::SColor kRed(255, 255, 0, 0);
const Rgba kRedPx(255, 0, 0, 255);
const Rgba kBlackPx(0, 0, 0, 255);
}

// Design maps the 720 by 480 visible part of the design space onto the 320 by 480 surface at two
// thirds size: design y becomes surface x, and design x, counted from 67, becomes surface y.
// Design (427, 240) is therefore surface (160, 240). The integer division truncates, so sample
// points should stay a few units away from an edge.
class GraphicsDraw : public RecordFixture
{
protected:
	//! A design-space pixel of the landscape picture on the portrait surface.
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }

	// The texels are opaque white, so a quad drawn with the texture shows its vertex colours
	// unchanged. The image is the caller's to drop; the returned texture belongs to the driver and
	// must not be dropped.
	video::ITexture* Texture(const char* name, video::ECOLOR_FORMAT format, u32 w, u32 h)
	{
		video::IImage* image = driver->createImage(format, core::dimension2d<u32>(w, h));
		image->fill(video::SColor(255, 255, 255, 255));
		video::ITexture* t = driver->addTexture(name, image);
		image->drop();
		return t;
	}
};

TEST_F(GraphicsDraw, SafeAreaIsEightyFivePercentOfTheDesignSpace)
{
	// 85 percent of 854 is 725.9, truncated to 725, and of 480 is 408. The edges agree with that:
	// 789 - 64 = 725 and 443 - 35 = 408. The top is 35, not the 36 that halving 480 - 408 gives,
	// so a change of rounding shows up here.
	EXPECT_EQ(64, graphics->m_safeLeft);
	EXPECT_EQ(35, graphics->m_safeTop);
	EXPECT_EQ(789, graphics->m_safeRight);
	EXPECT_EQ(443, graphics->m_safeBottom);
	EXPECT_EQ(725, graphics->GetSafeAreaWidth());
	EXPECT_EQ(408, graphics->GetSafeAreaHeight());
	EXPECT_EQ(core::rect<int>(0, 0, 480, 320), graphics->m_viewport);
	EXPECT_FALSE(driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS));
}

TEST_F(GraphicsDraw, CentredCoordinatesPutTheDesignCentreAtTheOrigin)
{
	video::ITexture* t = Texture("t", video::ECF_A8R8G8B8, 8, 8);
	RecordPaints();
	for (bool centred : { true, false })
	{
		graphics->SetCentredCoordinates(centred);
		// Without this the second pass would look at the batch of the first, as appends[0] is the
		// oldest one.
		node->appends.clear();
		graphics->RenderQuadPerspective(core::rect<int>(427, 240, 437, 250), 0.0f, t, core::rect<int>(0, 0, 8, 8), 0, false);
		ASSERT_EQ(1u, node->appends.size());
		const core::vector3df p = node->appends[0].vertices[0].Pos;
		// The quad's top left is the design centre (427, 240). Centring subtracts it and gives the
		// origin; otherwise x stays and y is negated, because y points up in the node.
		EXPECT_EQ(centred ? core::vector3df(0, 0, 0) : core::vector3df(427, -240, 0), p);
	}
}

TEST_F(GraphicsDraw, VisibleDesignSpaceFillsTheScreenAroundItsCentre)
{
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	graphics->Start2DRender();
	EXPECT_TRUE(graphics->IsCentredCoordinates());
	// 240 is half the design height. At this distance from the camera, half the field of view
	// spans exactly 240 units, so one unit is one design pixel.
	EXPECT_NEAR(240.0f / tanf(camera->getFOV() / 2), graphics->GetFocalLength(), 0.01f);
	// a square on the centre, one at each edge of the visible 720 by 480, one outside it
	graphics->Fill2DRect(core::rect<int>(417, 230, 437, 250), kRed);
	// The visible width runs 360 to either side of 427, from 67 to 787; this rectangle and the
	// next touch its two ends.
	graphics->Fill2DRect(core::rect<int>(67, 0, 90, 20), kRed);
	graphics->Fill2DRect(core::rect<int>(764, 460, 787, 480), kRed);
	graphics->Fill2DRect(core::rect<int>(0, 200, 60, 260), kRed);
	EXPECT_EQ(kRedPx, ReadPixel(160, 240));
	// Surface y 250 is design x 442, just past the square's right edge at 437.
	EXPECT_EQ(kBlackPx, ReadPixel(160, 250));
	EXPECT_EQ(kRedPx, ReadPixel(2, 2));       // design (67, 0): top left of the picture
	EXPECT_EQ(kRedPx, ReadPixel(317, 477));   // design (787, 480): bottom right
	// This reads surface y 20. Were all 854 units squeezed into the 480 pixels, the rectangle from
	// x 0 to 60 would cover surface y 0 to 33 and turn this pixel red.
	EXPECT_EQ(kBlackPx, Design(67 + 30, 230)); // nothing left of x 67 is visible
	graphics->End2DRender();
	EXPECT_FALSE(graphics->IsCentredCoordinates());
	driver->endScene();
}

TEST_F(GraphicsDraw, StartWithoutACameraChangesNothing)
{
	device->getSceneManager()->setActiveCamera(0);
	// The camera is cleared both in the scene manager and in graphics, so that Start2DRender finds
	// none in either place.
	graphics->m_pCamera = 0;
	graphics->SetTexturedMaterial(false);
	graphics->Start2DRender();
	EXPECT_FALSE(graphics->IsCentredCoordinates());
	EXPECT_FALSE(graphics->IsTexturedMaterial());
	EXPECT_EQ(0.0f, graphics->GetFocalLength());
}

TEST_F(GraphicsDraw, PulseSelectsTheHighlightMaterialForOneQuadOnly)
{
	video::ITexture* t = Texture("alpha", video::ECF_A8R8G8B8, 8, 8);
	RecordPaints();
	RenderFX pulse;
	pulse.m_effectFlags = RenderFX::FX_PULSE;
	pulse.m_pulseLevel = 0.4f;
	video::S3DVertex quad[4];
	graphics->RenderQuadPerspective(quad, t, &pulse, false);
	// The plain quad comes second on purpose: material type and AddLevel must return to their
	// normal values after a pulsing quad.
	graphics->RenderQuadPerspective(quad, t, 0, false);
	ASSERT_EQ(2u, node->appends.size());
	EXPECT_EQ(29, (int)node->appends[0].material.MaterialType);
	EXPECT_FLOAT_EQ(0.4f, node->appends[0].material.AddLevel);
	EXPECT_EQ(26, (int)node->appends[1].material.MaterialType);
	EXPECT_EQ(0.0f, node->appends[1].material.AddLevel);
	EXPECT_FALSE(node->appends[1].material.ZWriteEnable);
	// Two triangles share the diagonal from corner 1 to corner 3.
	EXPECT_EQ((std::vector<u16>{ 0, 1, 3, 3, 1, 2 }), node->appends[1].indices);
}

TEST_F(GraphicsDraw, ImagesAnchorBySizeOfTheTexture)
{
	video::ITexture* t = Texture("img", video::ECF_A8R8G8B8, 64, 32);
	struct Case
	{
		int w;
		core::vector2df topLeft, bottomRight;
	};
	// At scale 2 the 64 by 32 texture measures 128 by 64, so centring on (100, 100) puts its top
	// left at (36, 68). A width of 0 means the full width. A width of 10 moves only the right
	// edge, to 36 + 10 * 2 = 56: the anchor still uses the texture's 64.
	const Case cases[] = {
		{ 0, core::vector2df(36, 68), core::vector2df(164, 132) },
		{ 10, core::vector2df(36, 68), core::vector2df(56, 132) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.w);
		graphics->DrawImagePerspectiveOnSceneNode(node, t, 100, 100, 0, false, 2.0f, 2.0f,
				Graphics::ANCHOR_HCENTER | Graphics::ANCHOR_VCENTER, 0, c.w, 0);
		ASSERT_FALSE(node->appends.empty());
		const RecordingNode::Batch& b = node->appends.back();
		EXPECT_EQ(c.topLeft, core::vector2df(b.vertices[0].Pos.X, -b.vertices[0].Pos.Y));
		EXPECT_EQ(c.bottomRight, core::vector2df(b.vertices[2].Pos.X, -b.vertices[2].Pos.Y));
		// Even at width 10 the texture is squeezed into the quad, not cropped.
		EXPECT_EQ(core::vector2df(1, 1), b.vertices[2].TCoords); // the whole texture
	}
	// The call must leave node rendering off and forget its target, or later drawing would go to
	// the node.
	EXPECT_FALSE(graphics->IsRenderOnNode());
	EXPECT_EQ(nullptr, graphics->GetTargetNode());
}

TEST_F(GraphicsDraw, PolygonsHaveAtLeastThreeAndAtMost255Corners)
{
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	graphics->Start2DRender();
	graphics->Draw2DPolygon(core::position2d<int>(240, 160), 60, kRed, 2);
	EXPECT_EQ(kBlackPx, ReadPixel(160, 240));
	// a diamond around the centre of the logical screen, its first corner below it
	graphics->Draw2DPolygon(core::position2d<int>(240, 160), 60, kRed, 4);
	EXPECT_EQ(kRedPx, Design(427, 240));
	EXPECT_EQ(kRedPx, Design(427, 290));
	EXPECT_EQ(kRedPx, Design(470, 240));
	// The radius is 60 design units. This point is 40 right and 40 down, about 57 from the centre:
	// inside a circle of that radius but outside the diamond, where the two distances may add up
	// to 60 at most.
	EXPECT_EQ(kBlackPx, Design(467, 280));
	EXPECT_EQ(kBlackPx, Design(427, 310));
	driver->endScene();
	// The death test runs the call in a child process and matches the assertion's text, so it
	// needs a build with assertions on and breaks if the condition is reworded.
	EXPECT_DEATH(graphics->Draw2DPolygon(core::position2d<int>(0, 0), 10, kRed, 256), "vertexCount < VERTEX_NUM_MAX");
}

TEST_F(GraphicsDraw, LinesOnANodeAddTheQuadAndItsOutline)
{
	// Drawing goes to the node with both the flag and the target set. Start2DRender is not called,
	// so coordinates are not centred and (0, 0) stays at the origin.
	graphics->SetRenderOnNode(true);
	graphics->SetTargetNode(node);
	graphics->Draw2DLine(core::position2d<int>(0, 0), core::position2d<int>(10, 0), 4, kRed);
	ASSERT_EQ(2u, node->appends.size());
	EXPECT_FALSE(node->appends[0].material.Wireframe);
	EXPECT_TRUE(node->appends[1].material.Wireframe);
	// the width lies on one side of the segment: above it on screen (y up in the node)
	EXPECT_EQ(core::vector3df(0, 0, 0), node->appends[0].vertices[0].Pos);
	EXPECT_EQ(core::vector3df(0, 4, 0), node->appends[0].vertices[2].Pos);
}

TEST_F(GraphicsDraw, LineDrawnThroughTheDriver)
{
	// the line's texture: white, loaded by name
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
	image->fill(video::SColor(255, 255, 255, 255));
	// Registering the texture under this name before the line is drawn lets the lookup find it
	// without a file on disk.
	driver->addTexture("data/2d/white.png", image);
	image->drop();
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	graphics->Start2DRender();
	graphics->Draw2DLine(core::position2d<int>(200, 300), core::position2d<int>(400, 300), 12, kRed);
	// The width of 12 lies above the segment, covering y 288 to 300; 294 is its middle, 310 is
	// below it and 420 is past its right end.
	EXPECT_EQ(kRedPx, Design(300, 294));
	EXPECT_EQ(kBlackPx, Design(300, 310));
	EXPECT_EQ(kBlackPx, Design(420, 294));
	driver->endScene();
}

// A run of quads draws the picture the same quads draw one by one: in their order across
// images, with each quad's own colours and alpha, and an image's consecutive quads in one draw.
TEST_F(GraphicsDraw, QuadRunsDrawTheSamePictureWithOneDrawPerImageRun)
{
	video::ITexture* a = Texture("a", video::ECF_A8R8G8B8, 8, 8);
	video::ITexture* b = Texture("b", video::ECF_A8R8G8B8, 8, 8);
	const core::rect<int> whole(0, 0, 8, 8);
	const u32 red = 0xFFFF0000u, halfGreen = 0x8000FF00u, blue = 0xFF0000FFu, yellow = 0xFFFFFF00u;
	// one quad of a row at y 200 to 260: its image, left and right edges and colour
	struct Quad
	{
		video::ITexture* image;
		int left, right;
		u32 colour;
	};
	struct Expected
	{
		int x;
		Rgba pixel;
	};
	struct Case
	{
		const char* name;
		std::vector<Quad> quads;
		bool fillBetween; // a flat rectangle after the first quad, over x 320 to 380
		int drawsInRun;
		std::vector<Expected> pixels;
	};
	// the vertex-alpha material blends as premultiplied: colour plus what lies beneath times 1 - alpha
	const Rgba greenOverRed(127, 255, 0, 255);
	// Overlaps expose a wrong order. In the second case, drawing both quads of image a together
	// would leave x 390 blue. In the third, yellow must cover the flat blue at 370 while blue
	// covers red at 340, so the two quads of one image cannot share a draw.
	const Case cases[] = {
		{ "colours and alpha change within an image's run", { { a, 300, 360, red }, { a, 330, 390, halfGreen } },
			false, 1, { { 310, kRedPx }, { 345, greenOverRed }, { 380, Rgba(0, 255, 0, 255) } } },
		{ "order across images", { { a, 300, 360, red }, { b, 340, 400, blue }, { a, 380, 440, yellow } }, false, 3,
			{ { 320, kRedPx }, { 350, Rgba(0, 0, 255, 255) }, { 390, Rgba(255, 255, 0, 255) } } },
		{ "another drawing of the object ends the run", { { a, 300, 360, red }, { a, 360, 420, yellow } }, true, 3,
			{ { 310, kRedPx }, { 340, Rgba(0, 0, 255, 255) }, { 370, Rgba(255, 255, 0, 255) } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<u8> pictures[2];
		u32 draws[2] = {};
		// Pass 0 draws the quads one by one as the reference; pass 1 draws them between
		// BeginQuadRun and EndQuadRun.
		for (int run = 0; run < 2; ++run)
		{
			driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
			graphics->Start2DRender();
			DrawElementsRecorder recorder;
			recorder.Start();
			if (run)
				graphics->BeginQuadRun();
			for (size_t i = 0; i < c.quads.size(); ++i)
			{
				const Quad& q = c.quads[i];
				// The effect dies at the end of the iteration, before EndQuadRun, so a run has to
				// take the colours during the call and not keep the pointer.
				RenderFX fx;
				fx.SetColors(q.colour, q.colour, q.colour, q.colour);
				graphics->RenderQuadPerspective(core::rect<int>(q.left, 200, q.right, 260), 0.0f, q.image, whole, &fx, false);
				if (i == 0 && c.fillBetween)
					graphics->Fill2DRect(core::rect<int>(320, 200, 380, 260), video::SColor(255, 0, 0, 255));
			}
			if (run)
				graphics->EndQuadRun();
			// Stopping after EndQuadRun counts any draw that ending the run issues.
			recorder.Stop();
			draws[run] = (u32)recorder.IndexCounts().size();
			for (const Expected& e : c.pixels)
			{
				const Rgba p = Design(e.x, 230);
				// The tolerance of 1 allows for rounding in the blend; the comparison of the two
				// passes below allows none.
				EXPECT_NEAR(e.pixel.r, p.r, 1) << "x " << e.x << (run ? " in a run" : "");
				EXPECT_NEAR(e.pixel.g, p.g, 1) << "x " << e.x << (run ? " in a run" : "");
				EXPECT_NEAR(e.pixel.b, p.b, 1) << "x " << e.x << (run ? " in a run" : "");
			}
			pictures[run].resize(GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
			// The pixels are read before endScene, while the finished picture is still in the
			// buffer being drawn.
			video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
					pictures[run].data());
			graphics->End2DRender();
			driver->endScene();
		}
		EXPECT_EQ((u32)(c.quads.size() + (c.fillBetween ? 1 : 0)), draws[0]);
		EXPECT_EQ((u32)c.drawsInRun, draws[1]);
		// Comparing inside EXPECT_TRUE keeps a failure from printing both buffers.
		EXPECT_TRUE(pictures[0] == pictures[1]);
	}
}

// A stretched picture draws the same pixels whether it is one colour (filled flat) or not
// (sampled).
TEST_F(GraphicsDraw, StretchedPicturesDrawAsTheirTextureDoes)
{
	const video::SColor grey(255, 0x66, 0x66, 0x66);
	struct Case
	{
		const char* name;
		video::SColor right; // the right half's texels; the left half is grey
		Rgba inRight;
	};
	const Case cases[] = {
		{ "one colour", grey, Rgba(0x66, 0x66, 0x66, 255) },
		{ "two colours", kRed, kRedPx },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The case's index goes into the file name because the driver finds loaded textures by
		// name; a shared name could return the previous case's picture.
		const std::string file = std::string(CORTEX_TEST_TMP) + "/stretched_" + std::to_string(&c - cases) + ".bmp";
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(16, 8));
		image->fill(grey);
		for (u32 y = 0; y < 8; ++y)
			for (u32 x = 8; x < 16; ++x)
				image->setPixel(x, y, c.right);
		ASSERT_TRUE(driver->writeImageToFile(image, file.c_str()));
		image->drop();
		video::ITexture* t = driver->getTexture(file.c_str());
		ASSERT_NE(nullptr, t);
		std::vector<u8> pictures[2];
		for (int sampled = 0; sampled < 2; ++sampled)
		{
			driver->beginScene(true, true, video::SColor(255, 255, 255, 255));
			graphics->Start2DRender();
			if (sampled)
				graphics->DrawImagePerspective(t, 200, 100, 0.0f, false, 6.0f, 6.0f);
			else
				graphics->DrawStretchedImage(t, 200, 100, 6.0f, 6.0f);
			// At scale 6 the 16 by 8 image covers x 200 to 296 and y 100 to 148, with its halves
			// meeting at 248. So 220 is in the left half, 280 in the right, and 297 just outside
			// on the white background.
			EXPECT_EQ(Rgba(0x66, 0x66, 0x66, 255), Design(220, 124)) << sampled;
			EXPECT_EQ(c.inRight, Design(280, 124)) << sampled;
			EXPECT_EQ(Rgba(255, 255, 255, 255), Design(200 + 97, 124)) << sampled;
			pictures[sampled].resize(GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
			video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
					pictures[sampled].data());
			graphics->End2DRender();
			driver->endScene();
		}
		EXPECT_TRUE(pictures[0] == pictures[1]);
		driver->removeTexture(t);
	}
}
