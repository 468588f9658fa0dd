#include "Platform/GLView.h"
#include "Platform/IdleFrame.h"
#include "PngRead.h"
#include "ProcessMemory.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
	struct Rgb
	{
		unsigned char r, g, b;
	};

	struct Rect
	{
		int x, y, w, h;  // top-down, as the player reads a picture
		bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
	};

	const Rgb kBackground = {10, 200, 30};
	const Rgb kMark = {250, 20, 90};

	class GLViewTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			std::string error;
			ASSERT_TRUE(mView.Create(true, error)) << error;
		}

		// Fills a rectangle of the portrait surface given top-down, as the game lays out.
		static void FillPortrait(const Rect& r, Rgb c)
		{
			glEnable(GL_SCISSOR_TEST);
			glScissor(r.x, GLView::kSurfaceHeight - r.y - r.h, r.w, r.h);
			glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
			glClear(GL_COLOR_BUFFER_BIT);
			glDisable(GL_SCISSOR_TEST);
		}

		// Compares the presented picture with one colour inside a rectangle and
		// another outside; reports how many pixels differ and the first of them.
		void ExpectPicture(const std::vector<unsigned char>& rgba, const Rect& mark, Rgb inside, Rgb outside)
		{
			ASSERT_EQ(rgba.size(), size_t(GLView::kWindowWidth) * GLView::kWindowHeight * 4);
			int wrong = 0;
			std::string first;
			for (int y = 0; y < GLView::kWindowHeight; ++y)
				for (int x = 0; x < GLView::kWindowWidth; ++x)
				{
					const unsigned char* p = &rgba[(size_t(y) * GLView::kWindowWidth + x) * 4];
					const Rgb want = mark.Contains(x, y) ? inside : outside;
					if (p[0] != want.r || p[1] != want.g || p[2] != want.b)
					{
						if (!wrong++)
							first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(p[0]) + ","
								+ std::to_string(p[1]) + "," + std::to_string(p[2]);
					}
				}
			EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
		}

		GLView mView;
	};

	struct TurnCase
	{
		const char* name;
		std::optional<LandscapeSide> side;  // empty: the view's starting side
		Rect mark;                          // where the portrait surface's top-left mark shows
	};

	// The mark is 40 wide and 60 tall in the portrait surface's top-left corner; a
	// quarter turn makes it 60 wide and 40 tall in the corner the top-left went to.
	const Rect kPortraitMark = {0, 0, 40, 60};
	const TurnCase kTurns[] = {
		// Home button on the left: the phone's top is at the player's right.
		{"HomeLeftTurnsClockwise", LandscapeSide::HomeLeft, {420, 0, 60, 40}},
		// Home button on the right: the phone's top is at the player's left.
		{"HomeRightTurnsCounterclockwise", LandscapeSide::HomeRight, {0, 280, 60, 40}},
		{"StartsWithHomeLeft", std::nullopt, {420, 0, 60, 40}},
	};
}

TEST_F(GLViewTest, PresentShowsThePortraitSurfaceTurnedAQuarterTurn)
{
	for (const TurnCase& c : kTurns)
	{
		SCOPED_TRACE(c.name);
		GLView view;
		std::string error;
		mView.Destroy();
		ASSERT_TRUE(view.Create(true, error)) << error;
		if (c.side)
			view.SetLandscapeSide(*c.side);
		view.BeginFrame();
		FillPortrait({0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight}, kBackground);
		FillPortrait(kPortraitMark, kMark);
		view.Present();
		std::vector<unsigned char> picture;
		ASSERT_TRUE(view.ReadPresented(picture));
		ExpectPicture(picture, c.mark, kMark, kBackground);
	}
}

TEST_F(GLViewTest, SideCanChangeBetweenFrames)
{
	std::vector<unsigned char> picture;
	for (const TurnCase& c : {kTurns[1], kTurns[0], kTurns[1]})
	{
		SCOPED_TRACE(c.name);
		mView.SetLandscapeSide(*c.side);
		mView.BeginFrame();
		FillPortrait({0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight}, kBackground);
		FillPortrait(kPortraitMark, kMark);
		mView.Present();
		ASSERT_TRUE(mView.ReadPresented(picture));
		ExpectPicture(picture, c.mark, kMark, kBackground);
	}
}

// The game's GL driver caches state and restores the framebuffer binding it found,
// so presenting must not disturb anything the game set.
TEST_F(GLViewTest, PresentingLeavesTheGamesStateAlone)
{
	mView.BeginFrame();
	GLint bound = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
	ASSERT_NE(bound, 0);
	EXPECT_EQ(GLuint(bound), mView.PortraitFramebuffer());

	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	glEnable(GL_BLEND);
	glEnable(GL_DEPTH_TEST);
	glViewport(5, 6, 70, 80);
	glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
	glMatrixMode(GL_MODELVIEW);
	glTranslatef(3, 4, 5);
	glMatrixMode(GL_PROJECTION);
	glEnableClientState(GL_COLOR_ARRAY);
	DrawIdleFrame();
	glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
	// state the game's driver sets and presenting must not disturb either: a second
	// texture stage, a vertex buffer with the arrays inside it, blending, scissor, mask
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
	glScissor(1, 2, 30, 40);
	glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
	GLuint buffer = 0;
	glGenBuffers(1, &buffer);
	glBindBuffer(GL_ARRAY_BUFFER, buffer);
	glVertexPointer(3, GL_FLOAT, 12, reinterpret_cast<const void*>(24));
	glActiveTexture(GL_TEXTURE1);
	glEnable(GL_TEXTURE_2D);
	glBindTexture(GL_TEXTURE_2D, texture);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
	glClientActiveTexture(GL_TEXTURE1);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glActiveTexture(GL_TEXTURE0);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

	mView.Present();
	std::vector<unsigned char> picture;
	ASSERT_TRUE(mView.ReadPresented(picture));
	// the window shows the idle frame whatever state the game left
	ExpectPicture(picture, {0, 0, 0, 0}, kMark, {100, 101, 140});

	GLint value = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &value);
	EXPECT_EQ(GLuint(value), mView.PortraitFramebuffer());
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
	EXPECT_EQ(GLuint(value), texture);
	EXPECT_TRUE(glIsEnabled(GL_BLEND));
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
	EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
	GLint viewport[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{5, 6, 70, 80}));
	GLfloat clear[4];
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
	EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f}));
	glGetIntegerv(GL_MATRIX_MODE, &value);
	EXPECT_EQ(value, GL_PROJECTION);
	GLfloat modelview[16];
	glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
	EXPECT_EQ(std::vector<GLfloat>(modelview + 12, modelview + 15), (std::vector<GLfloat>{3, 4, 5}));

	GLint pair[2] = {};
	glGetIntegerv(GL_BLEND_SRC, &pair[0]);
	glGetIntegerv(GL_BLEND_DST, &pair[1]);
	EXPECT_EQ(std::vector<GLint>(pair, pair + 2), (std::vector<GLint>{GL_SRC_ALPHA, GL_ONE}));
	glGetIntegerv(GL_SCISSOR_BOX, viewport);
	EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 30, 40}));
	GLboolean mask[4] = {};
	glGetBooleanv(GL_COLOR_WRITEMASK, mask);
	EXPECT_EQ(std::vector<GLboolean>(mask, mask + 4), (std::vector<GLboolean>{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}));
	glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
	EXPECT_EQ(GLuint(value), buffer);
	glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &value);
	EXPECT_EQ(GLuint(value), buffer);
	void* pointer = nullptr;
	glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
	EXPECT_EQ(pointer, reinterpret_cast<void*>(24));
	glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &value);
	EXPECT_EQ(value, 12);
	glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
	EXPECT_EQ(value, GL_TEXTURE0);
	glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &value);
	EXPECT_EQ(value, GL_TEXTURE1);
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
	glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
	EXPECT_EQ(value, GL_MODULATE);
	glActiveTexture(GL_TEXTURE1);
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
	EXPECT_EQ(GLuint(value), texture);
	glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
	EXPECT_EQ(value, GL_ADD);
	glDisable(GL_TEXTURE_2D);
	glActiveTexture(GL_TEXTURE0);
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glClientActiveTexture(GL_TEXTURE0);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glDeleteBuffers(1, &buffer);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
	glDeleteTextures(1, &texture);
}

TEST_F(GLViewTest, BeginFrameBindsThePortraitSurfaceAgain)
{
	auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(SDL_GL_GetProcAddress("glBindFramebufferOES"));
	ASSERT_NE(bindFramebuffer, nullptr);
	bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
	mView.BeginFrame();
	GLint bound = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
	EXPECT_EQ(GLuint(bound), mView.PortraitFramebuffer());

	// What the game draws now lands in the portrait surface, not in the window.
	FillPortrait({0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight}, kMark);
	mView.Present();
	std::vector<unsigned char> picture;
	ASSERT_TRUE(mView.ReadPresented(picture));
	ExpectPicture(picture, {0, 0, 0, 0}, kMark, kMark);
}

TEST_F(GLViewTest, PortraitSurfaceHasADepthBuffer)
{
	mView.BeginFrame();
	glClearDepthf(1.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LESS);
	glEnableClientState(GL_VERTEX_ARRAY);
	const GLfloat nearQuad[] = {-1, -1, -0.5f, 1, -1, -0.5f, -1, 1, -0.5f, 1, 1, -0.5f};
	const GLfloat farQuad[] = {-1, -1, 0.5f, 1, -1, 0.5f, -1, 1, 0.5f, 1, 1, 0.5f};
	// The far quad comes second and must stay hidden behind the near one.
	glColor4ub(kMark.r, kMark.g, kMark.b, 255);
	glVertexPointer(3, GL_FLOAT, 0, nearQuad);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	glColor4ub(kBackground.r, kBackground.g, kBackground.b, 255);
	glVertexPointer(3, GL_FLOAT, 0, farQuad);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	glDisableClientState(GL_VERTEX_ARRAY);
	glDisable(GL_DEPTH_TEST);
	mView.Present();

	std::vector<unsigned char> picture;
	ASSERT_TRUE(mView.ReadPresented(picture));
	ExpectPicture(picture, {0, 0, 0, 0}, kMark, kMark);
}

TEST_F(GLViewTest, ScreenshotIsTheLastFrameAsAPng)
{
	mView.BeginFrame();
	FillPortrait({0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight}, kMark);
	mView.Present();
	mView.BeginFrame();
	DrawIdleFrame();
	mView.Present();

	const std::string path = std::string(CORTEX_TEST_TMP) + "/glview_screenshot.png";
	std::filesystem::remove(path);
	std::string error;
	ASSERT_TRUE(mView.SaveScreenshot(path, error)) << error;

	const PngPicture png = ReadPngRgb(path);
	ASSERT_TRUE(png.ok) << png.error;
	EXPECT_EQ(png.width, unsigned(GLView::kWindowWidth));
	EXPECT_EQ(png.height, unsigned(GLView::kWindowHeight));
	ASSERT_EQ(png.rgb.size(), size_t(GLView::kWindowWidth) * GLView::kWindowHeight * 3);
	size_t wrong = 0;
	for (size_t i = 0; i < png.rgb.size(); i += 3)
		wrong += png.rgb[i] != 100 || png.rgb[i + 1] != 101 || png.rgb[i + 2] != 140;
	EXPECT_EQ(wrong, 0u);
}

TEST_F(GLViewTest, ScreenshotToAnUnwritablePlaceFails)
{
	mView.BeginFrame();
	DrawIdleFrame();
	mView.Present();
	std::string error;
	EXPECT_FALSE(mView.SaveScreenshot(std::string(CORTEX_TEST_TMP) + "/no/such/folder/shot.png", error));
	EXPECT_FALSE(error.empty());
}

namespace
{
	//! Leaves 16 MB freed in small blocks below one that stays, which the heap keeps
	//! resident; the block that stays is returned.
	void* HoldFreedHeap()
	{
		std::vector<void*> blocks;
		for (int i = 0; i < 4096; ++i)
		{
			blocks.push_back(std::malloc(4000));
			std::memset(blocks.back(), 1, 4000);
		}
		void* pin = std::malloc(64);
		for (void* b : blocks)
			std::free(b);
		return pin;
	}

	TEST(GLViewMemory, HeapIsTrimmedOnceTheTexturesStopChangingAtMostEvery60Frames)
	{
		// Frames by their texture counts, and whether the heap is given back after each.
		struct Frame { unsigned textures; bool trims; };
		std::vector<Frame> frames = {{0, false}, {3, false}, {5, false}, {5, true}, {5, false}, {6, false}};
		for (int i = 0; i < 57; ++i)
			frames.push_back({6, false});
		// 60 frames after the last trim, the change that came meanwhile is caught.
		frames.push_back({6, true});
		frames.push_back({6, false});
		GLView view;
		for (size_t i = 0; i < frames.size(); ++i)
			EXPECT_EQ(view.TrimAfterLoading(frames[i].textures, 0), frames[i].trims) << "frame " << i;
	}

	TEST(GLViewMemory, HeapIsTrimmedAtOnceWhenItsFreeMemoryGrowsHalfAMegabyte)
	{
		// Frames by the heap's free KB (no texture changes), and whether the heap is given
		// back after each: growth counts from the lowest level since the last trim.
		struct Frame { size_t freeKb; bool trims; };
		const Frame frames[] = {
			{100, false}, {600, true},                   // 600 KB over none
			{600, false}, {1000, false}, {1100, false}, {1200, true},  // 600 over 600
			{300, false}, {700, false}, {900, true},     // 600 over the 300 it fell to
			{900, false}, {900, false}};
		GLView view;
		for (size_t i = 0; i < std::size(frames); ++i)
			EXPECT_EQ(view.TrimAfterLoading(0, frames[i].freeKb * 1024), frames[i].trims) << "frame " << i;
	}

	TEST(GLViewMemory, FreedFrameBlocksStayWithTheHeapAndAPictureSizedBlockGoesBack)
	{
#if defined(__SANITIZE_ADDRESS__)
		GTEST_SKIP() << "the sanitizer's allocator keeps freed memory its own way";
#endif
		GLView::TuneHeap();
		// 8 MB of the rasteriser's 64 KB blocks, written and freed, stay for the next frame.
		std::vector<void*> blocks(128);
		for (void*& b : blocks)
		{
			b = std::malloc(64 * 1024);
			std::memset(b, 1, 64 * 1024);
		}
		long held = RssAnonKb();
		for (void* b : blocks)
			std::free(b);
		EXPECT_LT(held - RssAnonKb(), 1024);

		// With the heap's free memory used up, a 2 MB block (a decoded picture) is given
		// back as soon as it is freed, not kept at the heap's top.
		std::vector<void*> filler;
		while (mallinfo2().fordblks > 512 * 1024 && filler.size() < 8192)
			filler.push_back(std::malloc(16 * 1024));
		const size_t picture = 2 * 1024 * 1024;
		void* p = std::malloc(picture);
		std::memset(p, 1, picture);
		held = RssAnonKb();
		std::free(p);
		EXPECT_GT(held - RssAnonKb(), 1800);
		for (void* f : filler)
			std::free(f);
	}

	TEST(GLViewMemory, TrimGivesTheHeapsFreePagesBack)
	{
#if defined(__SANITIZE_ADDRESS__)
		GTEST_SKIP() << "the sanitizer's allocator keeps freed memory whatever malloc_trim says";
#endif
		GLView::TuneHeap();
		GLView view;
		void* pin = HoldFreedHeap();
		long held = RssAnonKb();
		EXPECT_FALSE(view.TrimAfterLoading(3, 0));
		EXPECT_GT(RssAnonKb(), held - 1024) << "a frame that loaded textures keeps the heap";
		held = RssAnonKb();
		EXPECT_TRUE(view.TrimAfterLoading(3, 0));
		EXPECT_LT(RssAnonKb(), held - 6 * 1024) << "the first frame without loads gives it back";
		std::free(pin);
	}
}
