// 2-D drawing of the OpenGL ES driver on Mesa: the quad batch (how many draws a frame
// costs), placement in every 2-D orientation, the image forms with source and clip
// rectangles, colours and alpha, the transformed form, the array form and lines.
#include "DrawElementsRecorder.h"
#include "GLESFixture.h"

#include "COpenGLESTexture.h"

#include <cstdlib>
#include <vector>

using namespace irr;

namespace
{

// SColor takes alpha first while Rgba takes it last and may omit it: SColor(255, 255, 0, 0) is
// opaque red and reads back as Rgba(255, 0, 0, 255).
const video::SColor kBlack(255, 0, 0, 0);
const video::SColor kRed(255, 255, 0, 0);
const video::SColor kWhite(255, 255, 255, 255);

// Compares red, green and blue only. Callers build the expected value without an alpha, so a wrong
// alpha on the surface goes unnoticed here. The tolerance is inclusive: 49 against 50 passes with
// a tolerance of 1.
bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
	return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
		std::abs(a.b - b.b) <= tolerance;
}

class GLESDriver2D : public GLESFixture
{
protected:
	// Stops the recorder before the fixture is taken down, since a failed ASSERT can leave a test
	// between RecordDraws and its own Stop. Stop therefore also runs a second time, or with no
	// Start before it, and must bear both.
	void TearDown() override
	{
		draws.Stop();
		GLESFixture::TearDown();
	}

	// Called after beginScene, so that the recorded list holds nothing the start of the frame may
	// draw.
	void RecordDraws() { draws.Start(); }

	DrawElementsRecorder draws;

	// Gives a 4 by 4 texture of one colour, which the source rectangle (0, 0, 4, 4) covers whole.
	// The image is the caller's to drop once the texture exists; the texture stays with the driver
	// and is not dropped.
	video::ITexture* SolidTexture(const char* name, video::SColor c)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(4, 4));
		image->fill(c);
		video::ITexture* t = driver->addTexture(name, image);
		image->drop();
		return t;
	}

	// 8 by 8: upper left red, upper right green, lower left blue with alpha 0, lower right
	// white with alpha 128.
	video::ITexture* QuadrantTexture()
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(8, 8));
		for (u32 y = 0; y < 8; ++y)
			for (u32 x = 0; x < 8; ++x)
			{
				// The transparent quadrant keeps a full blue, so a reader can tell the two cases
				// apart: blue on the surface means its alpha was ignored, black means it was
				// applied. Texel (5, 6), for instance, is the half-transparent white.
				video::SColor c = y < 4 ? (x < 4 ? kRed : video::SColor(255, 0, 255, 0))
				                        : (x < 4 ? video::SColor(0, 0, 0, 255) : video::SColor(128, 255, 255, 255));
				image->setPixel(x, y, c);
			}
		video::ITexture* t = driver->addTexture("quadrants", image);
		image->drop();
		return t;
	}

	// A pixel of the portrait surface by its position counted from the top left.
	static Rgba Pixel(int x, int topY) { return ReadPixel(x, GLView::kSurfaceHeight - 1 - topY); }
};

} // namespace

// Each case draws one frame and compares the index count of each draw with the list expected. A
// quad costs 6 indices, so the counts show both how many draws were made and how the quads were
// shared among them.
TEST_F(GLESDriver2D, QuadsOfARunShareOneDrawUntilTheBatchIsFull)
{
	video::ITexture* a = SolidTexture("a", kRed);
	video::ITexture* b = SolidTexture("b", kWhite);
	const core::rect<s32> source(0, 0, 4, 4);

	struct Case
	{
		const char* name;
		bool bracket;
		bool alternate;
		int quads;
		// One entry for each draw, in order.
		std::vector<int> expectedIndexCounts;
	};
	// A batch holds 64 quads, so 65 of them give a draw of 384 indices and one of 6. Changing the
	// texture ends a batch, so four alternating quads never share one. Without the bracket a quad
	// is drawn as soon as it is submitted.
	const Case cases[] = {
		{ "one texture in the bracket", true, false, 65, { 64 * 6, 6 } },
		{ "two textures in turn", true, true, 4, { 6, 6, 6, 6 } },
		{ "outside the bracket", false, false, 3, { 6, 6, 6 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		driver->beginScene(true, true, kBlack);
		RecordDraws();
		if (c.bracket)
			driver->beginScene2D();
		// The condition groups as (alternate and odd i), so b is used for odd quads of the
		// alternating case alone. The modulo wraps quad 60 back to x = 0, which keeps the
		// positions small without affecting the batch.
		for (int i = 0; i < c.quads; ++i)
			driver->draw2DImage(c.alternate && (i % 2) ? b : a, core::position2d<s32>(i % 60, 0), source);
		if (c.bracket)
			driver->endScene2D();
		// The recorder stops after endScene2D, which sends the quads still waiting (the 65th in
		// the first case), and before endScene can add anything.
		draws.Stop();
		driver->endScene();

		EXPECT_EQ(c.expectedIndexCounts, draws.IndexCounts());
		// The driver's counter starts again with each frame, or the second and third cases would
		// include the draws of those before them.
		EXPECT_EQ(c.expectedIndexCounts.size(), driver->getDrawCall2DCount());
	}
}

// Follows the number of waiting quads after each step, then checks the draws that resulted.
TEST_F(GLESDriver2D, BatchFlushesWhenTheBlendingChangesAndLinesDrawAtOnce)
{
	driver->beginScene(true, true, kBlack);
	RecordDraws();
	driver->beginScene2D();
	driver->draw2DRectangle(kRed, core::rect<s32>(0, 0, 10, 10));
	driver->draw2DRectangle(kRed, core::rect<s32>(20, 0, 30, 10));
	EXPECT_EQ(2u, gles->getPendingQuadCount());
	// translucent: another key
	driver->draw2DRectangle(video::SColor(128, 0, 0, 255), core::rect<s32>(40, 0, 50, 10));
	// The translucent rectangle first sent the two red ones, then began a batch of its own, so one
	// quad waits and not three.
	EXPECT_EQ(1u, gles->getPendingQuadCount());
	driver->draw2DLine(core::position2d<s32>(0, 100), core::position2d<s32>(100, 100), kWhite);
	// The line sends the waiting quad before itself, which keeps the drawing order, and does not
	// wait in the batch.
	EXPECT_EQ(0u, gles->getPendingQuadCount());
	driver->endScene2D();
	draws.Stop();
	driver->endScene();

	// The two red quads make 12 indices and the translucent one 6. The line does not show up in
	// this list, only in the driver's count below.
	EXPECT_EQ((std::vector<int>{ 12, 6 }), draws.IndexCounts());
	EXPECT_EQ(3u, driver->getDrawCall2DCount()); // two batches and the line
}

// White quads must show the texture unchanged, with no rounding, while a tinted quad is multiplied
// by its colour. The two kinds need different states and so cannot share a draw.
TEST_F(GLESDriver2D, WhiteQuadsShowTheirTexelsExactlyAndATintedOneBreaksTheirBatch)
{
	const video::SColor texel(255, 201, 99, 37);
	video::ITexture* t = SolidTexture("texel", texel);
	const video::SColor tint(255, 255, 128, 255);
	// The first two quads share a draw, the tinted one breaks the batch, and the last white one
	// cannot rejoin the first: 12, 6 and 6 indices.
	const video::SColor order[4] = { kWhite, kWhite, tint, kWhite };
	driver->beginScene(true, true, kBlack);
	RecordDraws();
	driver->beginScene2D();
	for (int i = 0; i < 4; ++i)
		driver->draw2DImage(t, core::position2d<s32>(10 * i, 0), core::rect<s32>(0, 0, 4, 4), 0, order[i]);
	driver->endScene2D();
	// Recording ends here, so the extra quad drawn below is not part of the counts.
	draws.Stop();

	EXPECT_EQ((std::vector<int>{ 12, 6, 6 }), draws.IndexCounts());
	// Drawing outside the driver (the catalogue's covers) may leave a tinted current colour
	// and modulation behind the driver's back.
	video::GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	// If this colour still took effect, the white quad below would lose its red and green: (201,
	// 99, 37) times pure blue gives (0, 0, 37).
	video::GL.glColor4ub(0, 0, 255, 255);
	driver->draw2DImage(t, core::position2d<s32>(40, 0), core::rect<s32>(0, 0, 4, 4), 0, kWhite);
	for (int i : { 0, 1, 3, 4 })
		EXPECT_EQ(Rgba(201, 99, 37, 255), Pixel(10 * i + 2, 2)) << "quad " << i;
	// Quad 2 starts at x = 20, so this is a pixel inside it. Green is 99 * 128 / 255 = 49.7, about
	// 50; red and blue are multiplied by 255 / 255 and stay. The tolerance of 1 allows for
	// rounding.
	const Rgba tinted = Pixel(22, 2);
	EXPECT_TRUE(Near(Rgba(201, 50, 37), tinted, 1)) << tinted;
	driver->endScene();
}

// Checks that the 3-D states are off once 2-D drawing begins, then that after the frame the
// driver's records and GL's real state agree.
TEST_F(GLESDriver2D, EnteringTwoDimensionsLeavesNoThreeDimensionalStateBehind)
{
	// the start-up material lights and depth-tests
	ASSERT_TRUE(video::GL.glIsEnabled(GL_LIGHTING));
	// These must hold beforehand, or finding the same states off after beginScene2D would prove
	// nothing.
	ASSERT_TRUE(video::GL.glIsEnabled(GL_DEPTH_TEST));
	driver->beginScene(true, true, kBlack);
	driver->beginScene2D();
	EXPECT_EQ(video::COpenGLESDriver::ERM_2D, gles->getRenderMode());
	EXPECT_FALSE(video::GL.glIsEnabled(GL_LIGHTING));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_DEPTH_TEST));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_CULL_FACE));

	video::ITexture* t = SolidTexture("t", kWhite);
	driver->draw2DImage(t, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 4, 4));
	// The textured quad comes first and the untextured, translucent one second, so the states are
	// left by a quad that uses no texture.
	driver->draw2DRectangle(video::SColor(100, 1, 2, 3), core::rect<s32>(0, 0, 4, 4));
	driver->endScene2D();
	driver->endScene();

	// GL is where the driver's caches say it is
	EXPECT_EQ(GL_MODELVIEW, GetInteger(GL_MATRIX_MODE));
	// The driver skips calls that would repeat what it remembers. If its idea of the active unit
	// differed from GL's, later texture calls would land on the wrong unit.
	EXPECT_EQ((GLint)(GL_TEXTURE0 + gles->getActiveTextureUnit()), GetInteger(GL_ACTIVE_TEXTURE));
	EXPECT_EQ((GLint)(GL_TEXTURE0 + gles->getActiveClientTextureUnit()), GetInteger(GL_CLIENT_ACTIVE_TEXTURE));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_VERTEX_ARRAY));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_COLOR_ARRAY));
	EXPECT_FALSE(video::GL.glIsEnabled(GL_TEXTURE_COORD_ARRAY));
	// The last quad had no texture, so stage 0 must have been emptied.
	EXPECT_EQ(nullptr, gles->getCurrentTexture(0));
	// GL keeps an error until it is read, so this one check also covers the calls made earlier in
	// the test.
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// Draws the same rectangle in each orientation and looks for its corners where the case's mapping
// puts them, then checks when a changed orientation takes effect.
TEST_F(GLESDriver2D, RectanglesLandOnTheirPixelsInEveryOrientation)
{
	// The lambdas below must capture nothing, since they are stored as plain function pointers.
	// They can still use W and H because these are const integers with constant initialisers.
	const int W = GLView::kSurfaceWidth;
	const int H = GLView::kSurfaceHeight;
	// where a pixel of the 2-D space lies on the portrait surface (from its top left)
	struct Case
	{
		video::E_ORTHO_ORIENTATION orientation;
		int (*x)(int px, int py);
		int (*y)(int px, int py);
	};
	// Pixel (10, 20) stays put with no turn, lies at (20, H - 11) after a quarter turn, at (W -
	// 11, H - 21) after a half turn and at (W - 21, 10) after three quarters.
	const Case cases[] = {
		{ video::EOO_NONE, [](int px, int) { return px; }, [](int, int py) { return py; } },
		{ video::EOO_QUARTER_TURN, [](int, int py) { return py; }, [](int px, int) { return H - 1 - px; } },
		{ video::EOO_HALF_TURN, [](int px, int) { return W - 1 - px; }, [](int, int py) { return H - 1 - py; } },
		{ video::EOO_THREE_QUARTER_TURN, [](int, int py) { return W - 1 - py; }, [](int px, int) { return px; } },
	};
	// The sides differ, 20 wide and 30 high, so swapped axes would show. Right and lower edges are
	// exclusive: the pixels run from 10 to 29 and from 20 to 49.
	const core::rect<s32> r(10, 20, 30, 50);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.orientation);
		// Set before beginScene2D, which builds the projection from it.
		driver->setOrthoOrientation(c.orientation);
		driver->beginScene(true, true, kBlack);
		driver->beginScene2D();
		driver->draw2DRectangle(kRed, r);
		// the 2-D point (0, 0): a one-pixel rectangle there
		driver->draw2DRectangle(kWhite, core::rect<s32>(0, 0, 1, 1));
		// The rectangles wait in the batch until the bracket ends, so the surface can be read only
		// after this.
		driver->endScene2D();

		const Rgba red(255, 0, 0, 255);
		const Rgba black(0, 0, 0, 255);
		// The four corner pixels of the rectangle; the next list holds neighbours just beyond its
		// edges. Together they catch a shift of a single pixel.
		const int inside[][2] = { { 10, 20 }, { 29, 20 }, { 10, 49 }, { 29, 49 } };
		const int outside[][2] = { { 9, 20 }, { 30, 20 }, { 10, 19 }, { 10, 50 }, { 30, 50 } };
		for (const auto& p : inside)
			EXPECT_EQ(red, Pixel(c.x(p[0], p[1]), c.y(p[0], p[1]))) << p[0] << "," << p[1];
		for (const auto& p : outside)
			EXPECT_EQ(black, Pixel(c.x(p[0], p[1]), c.y(p[0], p[1]))) << p[0] << "," << p[1];
		EXPECT_EQ(Rgba(255, 255, 255, 255), Pixel(c.x(0, 0), c.y(0, 0)));
		driver->endScene();
	}

	// A new orientation waits for the 2-D projection to be rebuilt.
	driver->setOrthoOrientation(video::EOO_NONE);
	driver->beginScene(true, true, kBlack);
	driver->beginScene2D();
	driver->setOrthoOrientation(video::EOO_HALF_TURN);
	driver->draw2DRectangle(kRed, r);
	driver->endScene2D();
	// The half turn was set inside the bracket, so the red rectangle still landed unturned.
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(10, 20));
	driver->beginScene2D(); // sets the transforms: the projection is made again
	driver->draw2DRectangle(kWhite, r);
	driver->endScene2D();
	EXPECT_EQ(Rgba(255, 255, 255, 255), Pixel(W - 1 - 10, H - 1 - 20));
	// The red rectangle is still there because the frame was not cleared between the two brackets.
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(10, 20));
	driver->endScene();
	driver->setOrthoOrientation(video::EOO_NONE);
}

// Reads chosen pixels after each draw to learn which texels arrived and where the drawing ended.
TEST_F(GLESDriver2D, SourceAndClipRectanglesPickTheRightTexels)
{
	video::ITexture* t = QuadrantTexture();
	ASSERT_TRUE(t);
	// drawn without blending, the texture's alpha reaches the surface too
	const Rgba red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 0), white(255, 255, 255, 128);
	const Rgba black(0, 0, 0, 255);

	// The draws up to the bracket near the end are made outside one, so each reaches the surface
	// at once and can be read on the next line.
	driver->beginScene(true, true, kBlack);
	// the upper-right quadrant at its own size
	driver->draw2DImage(t, core::position2d<s32>(200, 10), core::rect<s32>(4, 0, 8, 4));
	EXPECT_EQ(green, Pixel(200, 10));
	EXPECT_EQ(green, Pixel(203, 13));
	// The quad covers x 200 to 203 and y 10 to 13, so this pixel and the one below are the first
	// ones outside it.
	EXPECT_EQ(black, Pixel(204, 10));
	EXPECT_EQ(black, Pixel(200, 14));

	// the whole texture stretched over 80 by 80
	driver->draw2DImage(t, core::rect<s32>(0, 0, 80, 80), core::rect<s32>(0, 0, 8, 8));
	// Each texel covers 10 by 10 pixels: (10, 10) shows texel (1, 1) and (70, 10) shows texel (7,
	// 1).
	EXPECT_EQ(red, Pixel(10, 10));
	EXPECT_EQ(green, Pixel(70, 10));
	EXPECT_EQ(blue, Pixel(10, 70));
	EXPECT_EQ(white, Pixel(70, 70));

	// a clip rectangle trims the destination and its texture coordinates together
	const core::rect<s32> clip(140, 100, 180, 180);
	driver->draw2DImage(t, core::rect<s32>(100, 100, 180, 180), core::rect<s32>(0, 0, 8, 8), &clip);
	EXPECT_EQ(black, Pixel(139, 110));
	// The clip begins halfway across the image, so drawing must begin at texel 4, in the green
	// quadrant. Were the destination cut alone, the full texture would be squeezed into the 40
	// remaining pixels and this one would be red.
	EXPECT_EQ(green, Pixel(141, 110));
	EXPECT_EQ(white, Pixel(170, 170));
	// The image covers (100, 200) to (108, 208), wholly outside the clip, so nothing may appear.
	driver->draw2DImage(t, core::position2d<s32>(100, 200), core::rect<s32>(0, 0, 8, 8), &clip);
	EXPECT_EQ(black, Pixel(101, 201));

	// nothing left after clipping: no quad at all
	driver->beginScene2D();
	const core::rect<s32> touching(180, 100, 200, 180);
	driver->draw2DImage(t, core::rect<s32>(100, 100, 180, 180), core::rect<s32>(0, 0, 8, 8), &touching);
	driver->draw2DImage(t, core::position2d<s32>(300, 300), core::rect<s32>(0, 0, 8, 8), &clip);
	// The first image ends at x = 180, where its clip begins, which leaves a width of 0; the
	// second lies beyond its clip. Inside the bracket an accepted quad would wait and be counted,
	// so 0 shows that neither was added, not even as an empty quad.
	EXPECT_EQ(0u, gles->getPendingQuadCount());
	driver->endScene2D();
	driver->endScene();
}

// The vertex alpha and the texture alpha can each take part in blending or not; the cases go
// through the combinations and one tint.
TEST_F(GLESDriver2D, ColoursAndAlphaFollowTheBatchKey)
{
	video::ITexture* t = QuadrantTexture();
	ASSERT_TRUE(t);
	// each case draws the whole texture over (0, 0)-(80, 80) on black and reads the four
	// quadrants: red (alpha 255), green (255), blue (0), white (128)
	struct Case
	{
		const char* name;
		video::SColor color;
		// Whether the texture's alpha takes part in the blending.
		bool alphaChannel;
		// In the order upper left, upper right, lower left, lower right, matching the probes
		// below.
		Rgba expected[4];
	};
	// Over black the result is the colour times the alpha in use. With the texture's alpha, white
	// gives 255 * 128 / 255 = 128; with both alphas it gives 128 * 128 / 255, about 64. With the
	// vertex alpha alone, the blue quadrant shows at 128 although its own alpha is 0.
	const Case cases[] = {
		{ "opaque colour, texture alpha ignored", kWhite, false,
			{ Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 255) } },
		{ "tinted", video::SColor(255, 255, 128, 255), false,
			{ Rgba(255, 0, 0), Rgba(0, 128, 0), Rgba(0, 0, 255), Rgba(255, 128, 255) } },
		{ "texture alpha", kWhite, true,
			{ Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 0), Rgba(128, 128, 128) } },
		{ "vertex alpha only", video::SColor(128, 255, 255, 255), false,
			{ Rgba(128, 0, 0), Rgba(0, 128, 0), Rgba(0, 0, 128), Rgba(128, 128, 128) } },
		{ "both alphas", video::SColor(128, 255, 255, 255), true,
			{ Rgba(128, 0, 0), Rgba(0, 128, 0), Rgba(0, 0, 0), Rgba(64, 64, 64) } },
	};
	const int probes[4][2] = { { 10, 10 }, { 70, 10 }, { 10, 70 }, { 70, 70 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Clearing to black each time removes the previous case's result, which blending would
		// otherwise mix in.
		driver->beginScene(true, true, kBlack);
		// This form takes a colour for each corner; four equal ones avoid a gradient.
		const video::SColor colors[4] = { c.color, c.color, c.color, c.color };
		driver->draw2DImage(t, core::rect<s32>(0, 0, 80, 80), core::rect<s32>(0, 0, 8, 8), 0, colors, c.alphaChannel);
		for (int i = 0; i < 4; ++i)
		{
			const Rgba got = Pixel(probes[i][0], probes[i][1]);
			EXPECT_TRUE(Near(c.expected[i], got, 1)) << "quadrant " << i << ": " << got;
		}
		driver->endScene();
	}
}

TEST_F(GLESDriver2D, AnOpaqueTextureWhoseAlphaIsAskedForBlendsOnlyByItsColours)
{
	// The image has a format with an alpha channel, yet every texel is opaque. The quadrant
	// texture uses the same format and does blend, so the format alone cannot decide the matter.
	video::ITexture* t = SolidTexture("opaque", video::SColor(255, 200, 100, 40));
	struct Case
	{
		const char* name;
		video::SColor color;
		Rgba expected;
		bool blended;
	};
	// The tint gives a green of 100 * 128 / 255, about 50. The half-transparent white halves each
	// channel over black: 200, 100, 40 become 100, 50, 20.
	const Case cases[] = {
		{ "white", kWhite, Rgba(200, 100, 40), false },
		{ "tinted", video::SColor(255, 255, 128, 255), Rgba(200, 50, 40), false },
		{ "translucent", video::SColor(128, 255, 255, 255), Rgba(100, 50, 20), true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		driver->beginScene(true, true, kBlack);
		driver->draw2DImage(t, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 4, 4), 0, c.color, true);
		const Rgba got = Pixel(2, 2);
		EXPECT_TRUE(Near(c.expected, got, 1)) << got;
		// Read within the frame, while the blending state used for the quad still stands. Nobody
		// could tell from the pixels of the first two cases whether blending was on, as an alpha
		// of 255 gives the same result.
		EXPECT_EQ(c.blended, (bool)video::GL.glIsEnabled(GL_BLEND));
		driver->endScene();
	}
}

// The image form and the rectangle form take their four colours in different orders, so both are
// drawn with the same corners and probed alike.
TEST_F(GLESDriver2D, CornerColoursGoWhereTheirOrderSays)
{
	driver->beginScene(true, true, kBlack);
	const video::SColor ul(255, 255, 0, 0), ll(255, 0, 255, 0), lr(255, 0, 0, 255), ur(255, 255, 255, 255);
	const Rgba red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);

	// image form: upper-left, lower-left, lower-right, upper-right
	video::ITexture* t = SolidTexture("white", kWhite);
	const video::SColor imageColors[4] = { ul, ll, lr, ur };
	driver->draw2DImage(t, core::rect<s32>(0, 0, 200, 200), core::rect<s32>(0, 0, 4, 4), 0, imageColors);
	// The probe lies 1.5 pixels from each edge of a 200-pixel quad, so neighbouring corners
	// already mix in by nearly 1 percent each, up to about 4 steps of 255. The tolerance of 8
	// leaves room for that.
	EXPECT_TRUE(Near(red, Pixel(1, 1), 8)) << Pixel(1, 1);
	EXPECT_TRUE(Near(green, Pixel(1, 198), 8)) << Pixel(1, 198);
	EXPECT_TRUE(Near(blue, Pixel(198, 198), 8)) << Pixel(198, 198);
	EXPECT_TRUE(Near(white, Pixel(198, 1), 8)) << Pixel(198, 1);

	// rectangle form: the second colour lands lower left, the third upper right
	driver->draw2DRectangle(core::rect<s32>(0, 250, 200, 450), ul, ll, ur, lr);
	EXPECT_TRUE(Near(red, Pixel(1, 251), 8)) << Pixel(1, 251);
	EXPECT_TRUE(Near(green, Pixel(1, 448), 8)) << Pixel(1, 448);
	EXPECT_TRUE(Near(blue, Pixel(198, 448), 8)) << Pixel(198, 448);
	EXPECT_TRUE(Near(white, Pixel(198, 251), 8)) << Pixel(198, 251);

	// the clip rectangle cuts rectangles too; an empty result draws nothing
	const core::rect<s32> clip(250, 0, 300, 30);
	// Of x 220 to 319 and y 10 to 99 the clip leaves x 250 to 299 and y 10 to 29. The probes below
	// take the first and last pixels kept and the nearest ones cut off.
	driver->draw2DRectangle(kRed, core::rect<s32>(220, 10, 320, 100), &clip);
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(250, 10));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(299, 29));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(249, 10));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(300, 10));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(260, 30));
	driver->endScene();
}

// Draws a moved quad, a plain one and one with shifted texture coordinates, and checks that each
// matrix reaches its own quad only.
TEST_F(GLESDriver2D, TransformedImagesAndTextureMatricesApplyOnce)
{
	video::ITexture* t = QuadrantTexture();
	ASSERT_TRUE(t);
	driver->beginScene(true, true, kBlack);
	RecordDraws();
	driver->beginScene2D();

	core::matrix4 move;
	move.setTranslation(core::vector3df(100.0f, 50.0f, 0.0f));
	driver->draw2DImage(t, core::rect<s32>(0, 0, 40, 40), core::rect<s32>(0, 0, 8, 8), move);
	// the matrix is undone for the next quad, which joins the same batch
	driver->draw2DImage(t, core::rect<s32>(0, 0, 40, 40), core::rect<s32>(0, 0, 8, 8));

	// a stage-0 texture matrix shifts the coordinates (here by half the texture)
	core::matrix4 shift;
	shift.setTextureTranslate(0.5f, 0.0f);
	driver->setTransform(video::ETS_TEXTURE_0, shift);
	driver->draw2DImage(t, core::position2d<s32>(200, 0), core::rect<s32>(0, 0, 4, 4));
	driver->endScene2D();
	draws.Stop();

	// Three quads of 6 indices in a single draw. As they differ in their matrices yet share the
	// draw, the matrices must already be worked into the vertices when a quad is added.
	EXPECT_EQ((std::vector<int>{ 18 }), draws.IndexCounts());
	// The quad moved to (100, 50), with 5 pixels for each texel, so (105, 55) shows texel (1, 1),
	// red, and (135, 55) shows texel (7, 1), green.
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(105, 55));
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(135, 55));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(99, 55));
	// The texture matrix was set while this quad was still waiting. Had it been applied again when
	// the batch was drawn, this pixel would be green.
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(5, 5));
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(201, 1)); // red quadrant shifted to green
	driver->endScene();
	driver->setTransform(video::ETS_TEXTURE_0, core::IdentityMatrix);
}

// The rectangles named by the indices are placed from left to right, each starting where the one
// before it ended.
TEST_F(GLESDriver2D, ArrayFormDrawsRectanglesSideBySideAndStopsAtAReversedOne)
{
	video::ITexture* t = QuadrantTexture();
	ASSERT_TRUE(t);
	core::array<core::rect<s32> > rects;
	rects.push_back(core::rect<s32>(0, 0, 4, 4));  // red
	rects.push_back(core::rect<s32>(4, 0, 8, 4));  // green
	rects.push_back(core::rect<s32>(4, 4, 8, 8));  // white
	rects.push_back(core::rect<s32>(8, 0, 4, 4));  // reversed
	core::array<s32> indices;
	// From x = 10 this gives green at 10 to 13, red at 14 to 17 and white at 18 to 21. Index 3 has
	// its left edge at 8 and its right at 4, which ends the call, so the final red one never
	// appears at 22.
	const s32 order[] = { 1, 0, 2, 3, 0 };
	for (s32 i : order)
		indices.push_back(i);

	driver->beginScene(true, true, kBlack);
	gles->draw2DImage(t, core::position2d<s32>(10, 10), rects, indices, 0, kWhite, false);
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(10, 10));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(14, 10));
	EXPECT_EQ(Rgba(255, 255, 255, 128), Pixel(18, 13));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(22, 10)); // the reversed rectangle ended the call

	// a clip rectangle skips what lies outside and keeps going
	const core::rect<s32> clip(14, 50, 100, 100);
	// The green rectangle falls outside the clip but still takes up its width: red stays at 14 and
	// white at 18, as in the unclipped call.
	gles->draw2DImage(t, core::position2d<s32>(10, 50), rects, indices, &clip, kWhite, false);
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(10, 50));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(14, 50));
	EXPECT_EQ(Rgba(255, 255, 255, 128), Pixel(18, 50));

	// an index that names no rectangle draws nothing for itself
	core::array<s32> stray;
	// Neither 7, past the four rectangles, nor -1 takes up any width, so the green one that
	// follows starts at x = 10.
	stray.push_back(7);
	stray.push_back(-1);
	stray.push_back(1);
	gles->draw2DImage(t, core::position2d<s32>(10, 100), rects, stray, 0, kWhite, false);
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(10, 100));
	driver->endScene();
}

TEST_F(GLESDriver2D, LinesDrawTheirPixelsInTheirColour)
{
	driver->beginScene(true, true, kBlack);
	driver->draw2DLine(core::position2d<s32>(10, 100), core::position2d<s32>(110, 100), video::SColor(255, 0, 255, 0));
	driver->draw2DLine(core::position2d<s32>(200, 10), core::position2d<s32>(200, 60), kRed);
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(10, 100));
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(60, 100));
	// The probe stops one pixel short of the end point; whether pixel (110, 100) itself is lit is
	// left open.
	EXPECT_EQ(Rgba(0, 255, 0, 255), Pixel(109, 100));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(60, 99));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(60, 101));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(200, 30));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(201, 30));

	// a world matrix moves quads, never lines
	core::matrix4 move;
	move.setTranslation(core::vector3df(100.0f, 0.0f, 0.0f));
	// Set between draws: the rectangle at x = 0 has to appear at x = 100, and the line has to stay
	// where its points say.
	driver->setTransform(video::ETS_WORLD, move);
	driver->draw2DRectangle(kWhite, core::rect<s32>(0, 200, 10, 210));
	driver->draw2DLine(core::position2d<s32>(10, 300), core::position2d<s32>(60, 300), kRed);
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	EXPECT_EQ(Rgba(255, 255, 255, 255), Pixel(100, 200));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(5, 205));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(10, 300));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Pixel(59, 300));
	// A line moved by 100 would run from x = 110 to 160 and cover this pixel.
	EXPECT_EQ(Rgba(0, 0, 0, 255), Pixel(115, 300));
	driver->endScene();
	// Three lines and one rectangle, each drawn at once.
	EXPECT_EQ(4u, driver->getDrawCall2DCount());
}

// Sets up a second texture stage first, so that the image is drawn while another unit may be the
// active one, and checks that its states still reach stage 0.
TEST_F(GLESDriver2D, StatesOfTheTwoDimensionalTextureReachStageZeroWhateverUnitWasActive)
{
	video::ITexture* t = QuadrantTexture();
	video::ITexture* other = SolidTexture("other", kWhite);
	ASSERT_TRUE(t && other);
	driver->beginScene(true, true, kBlack);
	driver->draw2DRectangle(kBlack, core::rect<s32>(0, 0, 1, 1)); // in 2-D mode from here
	// stage 0 already holds the image; stage 1 is unset by the flush, which leaves unit 1
	// active
	ASSERT_TRUE(gles->setTexture(0, t));
	ASSERT_TRUE(gles->setTexture(1, other));
	const video::SColor half(128, 255, 255, 255);
	const video::SColor colors[4] = { half, half, half, half };
	// The last argument leaves the texture's alpha out. If that setting went to unit 1 instead,
	// stage 0 would go on using the texture's alpha and the blue quadrant would come out black.
	driver->draw2DImage(t, core::rect<s32>(0, 0, 80, 80), core::rect<s32>(0, 0, 8, 8), 0, colors, false);
	// the vertex alpha alone counts: the blue quadrant's alpha of 0 does not hide it
	EXPECT_TRUE(Near(Rgba(0, 0, 128), Pixel(10, 70), 1)) << Pixel(10, 70);
	EXPECT_TRUE(Near(Rgba(128, 0, 0), Pixel(10, 10), 1)) << Pixel(10, 10);
	driver->endScene();
	// A 2-D quad uses one texture, so the one placed on stage 1 must be gone afterwards.
	EXPECT_EQ(nullptr, gles->getCurrentTexture(1));
}
