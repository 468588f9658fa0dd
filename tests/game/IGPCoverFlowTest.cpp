// The catalogue's 3-D cover row on the real GL ES 1.1 driver: the easing curves, texture
// sizes and formats, the projected hit boxes, and what the window shows of the covers
// (perspective, darker side covers, reflections, the new-price glow's pulse and badge)
// where the upright page stands.
#include "CatalogueNet.h"
#include "IGP/IGP.h"
#include "IGP/IGPCoverFlow.h"
#include "IGP/IGPViews.h"
#include "Platform/GLView.h"
#include "COpenGLESFunctions.h"
#include "irrlicht.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace cf = catalogue_files;
using irr::video::GL;
using namespace igpfile;

namespace
{
	TEST(IGPCoverCurves, EasingValues)
	{
		struct Case
		{
			float got, want;
		} cases[] = {
			{lineal(0.5f, 1, 0.8f, 1), 0.9f},
			{lineal(-3, 1, 0.8f, 1), 0.8f},
			{lineal(7, 1, 0.8f, 1), 1.0f},
			{lineal(250, 500, 0, 1), 0.5f},
			{parabolic(60, 480, 1, 0), 0.765625f},
			{parabolic(120, 480, 1, 0), 0.5625f},
			{parabolic(-60, 480, 1, 0), 1.0f},
			{parabolic(480, 480, 1, 0), 0.0f},
			{blendDif(9, 0), 3.0f},
			{blendDif(0, 9), -3.0f},
			{blendDif(600, 0), 100.0f},
			{blendDif(-600, 0), -100.0f},
			{blendDif(std::nanf(""), 0), 100.0f},
		};
		for (const Case& c : cases)
			EXPECT_FLOAT_EQ(c.got, c.want);
		EXPECT_TRUE(pointInTriangle(1, 1, 0, 0, 4, 0, 0, 4));
		EXPECT_FALSE(pointInTriangle(3, 3, 0, 0, 4, 0, 0, 4));
		EXPECT_TRUE(pointInTriangle(4, 0, 0, 0, 4, 0, 0, 4));  // a corner counts
	}

	//! A catalogue on GL: an offscreen window, the engine's GL ES driver, demo files with
	//! plain-coloured covers and a "window" file of plain textures.
	class IGPCoverFlow : public CatalogueNet
	{
	protected:
		struct Rgba
		{
			int r, g, b, a;
		};

		void SetUp() override
		{
			CatalogueNet::SetUp();
			if (HasFatalFailure())
				return;
			std::string error;
			ASSERT_TRUE(mView.Create(true, error)) << error;
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_OPENGL;
			p.WindowSize = irr::core::dimension2d<irr::u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight);
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(mDevice, nullptr);
			IGP::s_clock = [this] { return mNow; };
		}

		void TearDown() override
		{
			mIgp.reset();
			if (mDevice)
				mDevice->drop();
			mView.Destroy();
			IGP::s_clock = [] {
				return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
			};
			CatalogueNet::TearDown();
		}

		//! A picture of w x h, clear but for an opaque rectangle of one colour.
		static std::string Marked(int w, int h, int x0, int y0, int x1, int y1, const unsigned char c[3])
		{
			std::vector<unsigned char> rgba;
			for (int y = 0; y < h; ++y)
				for (int x = 0; x < w; ++x)
				{
					const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
					rgba.insert(rgba.end(), {in ? c[0] : (unsigned char)0, in ? c[1] : (unsigned char)0,
												in ? c[2] : (unsigned char)0, in ? (unsigned char)255 : (unsigned char)0});
				}
			return EncodePng(w, h, rgba);
		}

		//! Three games (the middle one centred), the first given the new-price mark; opened
		//! offline and run until idle.
		void Open(bool newPrice)
		{
			std::vector<ConfigRecord> records{cf::Record("GAMA", 1, 2, 2), cf::Record("GAMB", 1, 1, 1),
				cf::Record("GAMC", 1, 3, 3)};
			records[1].newPrice = newPrice;
			cf::MakeData(Data(), records, mServers);
			Window w;
			for (std::string& image : w.images)
				image = cf::Picture(32, 32, 90, 90, 90);
			w.background = cf::Picture(320, 431, 0, 0, 100);
			w.glow = cf::Picture(201, 295, 0, 200, 0);
			const unsigned char white[3] = {255, 255, 255};
			std::vector<std::string> badges;
			for (int l = 0; l < 6; ++l)
			{
				badges.push_back(cf::Picture(64, 64, 255, 0, 255));
				badges.push_back(Marked(161, 255, 0, 0, 80, 127, white));  // the top left quarter
			}
			cf::Write(Data() / "window", WriteWindow(w, badges));
			cf::Write(Docs() / "dateI", "2026-01-02_03:04:05");
			igpnet::SetProbe([](const std::string&) { return false; });
			mIgp.reset(new IGP(nullptr, nullptr, nullptr, 0));
			for (int i = 0; i < 400 && mIgp->GetState() != IGP_STATE_IDLE; ++i)
			{
				ASSERT_FALSE(Frame());
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			ASSERT_EQ(mIgp->GetState(), IGP_STATE_IDLE);
			mIgp->View()->SetSide(LandscapeSide::HomeLeft);
			ASSERT_FALSE(Frame());
		}

		//! One catalogue frame as the game draws it: the surface black, then the catalogue.
		bool Frame()
		{
			mView.BeginFrame();
			GL.glClearColor(0, 0, 0, 1);
			GL.glClear(GL_COLOR_BUFFER_BIT);
			return mIgp->PaintIGP();
		}

		//! The surface's pixel under a point of the page.
		Rgba SurfaceAt(float px, float py)
		{
			float sx, sy;
			IGPCatalogueView::PageToSurface(mIgp->View()->Side(), px, py, sx, sy);
			unsigned char p[4] = {0, 0, 0, 0};
			GL.glReadPixels(static_cast<int>(sx), static_cast<int>(480 - sy), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
			return Rgba{p[0], p[1], p[2], p[3]};
		}

		//! What the player sees at a point of the page: the window after presenting.
		Rgba WindowAt(const std::vector<unsigned char>& window, float px, float py)
		{
			const int x = static_cast<int>(133 + px * 2 / 3), y = static_cast<int>(py * 2 / 3);
			const unsigned char* p = &window[(static_cast<size_t>(y) * GLView::kWindowWidth + x) * 4];
			return Rgba{p[0], p[1], p[2], p[3]};
		}

		static void ExpectNear(const Rgba& got, int r, int g, int b, int tolerance, const char* where)
		{
			EXPECT_NEAR(got.r, r, tolerance) << where;
			EXPECT_NEAR(got.g, g, tolerance) << where;
			EXPECT_NEAR(got.b, b, tolerance) << where;
		}

		GLView mView;
		irr::IrrlichtDevice* mDevice = nullptr;
		std::unique_ptr<IGP> mIgp;
		double mNow = 2000.0;
	};

	TEST_F(IGPCoverFlow, TexturesArePowerOfTwoSquaresInTheirFormat)
	{
		struct Case
		{
			int w, h, format, side, bytes;
		} cases[] = {
			{200, 100, 0, 256, 256 * 256 * 4},
			{200, 100, 2, 256, 256 * 256 * 3},
			{200, 100, 3, 256, 256 * 256 * 2},
			{64, 64, 0, 64, 64 * 64 * 4},
			{10, 65, 0, 128, 128 * 128 * 4},
		};
		for (const Case& c : cases)
		{
			const int before = IGPTexture::totalUsedMemory;
			const std::string png = cf::Picture(c.w, c.h, 10, 20, 30);
			{
				IGPTexture t(png.data(), static_cast<int>(png.size()), false, c.format);
				EXPECT_EQ(t.Side(), c.side);
				EXPECT_NE(t.Name(), 0u);
				EXPECT_EQ(t.width, c.w);
				EXPECT_EQ(t.height, c.h);
				EXPECT_EQ(IGPTexture::totalUsedMemory - before, c.bytes);
			}
			EXPECT_EQ(IGPTexture::totalUsedMemory, before);
		}
		// Bytes that are no picture make no texture and hit nothing.
		IGPTexture bad("not a picture", 13, false, 0);
		EXPECT_FALSE(bad.Valid());
		EXPECT_EQ(bad.Name(), 0u);
		EXPECT_FALSE(bad.pointInRect(160, 391));
	}

	TEST_F(IGPCoverFlow, HitBoxesAreTheDrawnCoversProjected)
	{
		ASSERT_NO_FATAL_FAILURE(Open(false));
		// The centred cover (161 x 255) at scale 1.3, facing the viewer: its box x -80..80,
		// y -127..127, through the perspective (screen y down, 480 rows).
		IGPTexture* centre = mIgp->CoverTexture(1);
		ASSERT_NE(centre, nullptr);
		const float want[4][2] = {{109.737f, 311.407f}, {210.263f, 311.407f}, {109.737f, 470.993f},
			{210.263f, 470.993f}};
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_NEAR(centre->corners[i][0], want[i][0], 0.01f) << i;
			EXPECT_NEAR(centre->corners[i][1], want[i][1], 0.01f) << i;
		}
		// The right cover stands turned: its near (right) edge is taller than its far one.
		IGPTexture* right = mIgp->CoverTexture(2);
		ASSERT_NE(right, nullptr);
		EXPECT_GT(right->corners[3][1] - right->corners[1][1], right->corners[2][1] - right->corners[0][1]);
		EXPECT_FLOAT_EQ(mIgp->CoverAngle(2), -55.0f);
		EXPECT_FLOAT_EQ(mIgp->CoverAngle(0), 55.0f);
		EXPECT_FLOAT_EQ(mIgp->CoverShade(2), 0.765625f);
		// A tap where the right cover shows (page points: the picture's rows less 49)
		// centres it; its lowest rows count too.
		mIgp->handleTouch(Touch{0, 218, 342, 218, 342, 1});
		mIgp->handleTouch(Touch{3, 218, 342, 218, 342, 1});
		EXPECT_EQ(mIgp->Center(IGP_LIST_BS), 2);
		for (int i = 0; i < 60; ++i)
			ASSERT_FALSE(Frame());
		mIgp->handleTouch(Touch{0, 160, 410, 160, 410, 1});
		mIgp->handleTouch(Touch{3, 160, 410, 160, 410, 1});
		EXPECT_TRUE(mIgp->m_openInformation);
		// Closing: no cover takes a tap any more.
		mIgp->setState(IGP_STATE_QUIT);
		EXPECT_FALSE(right->pointInRect(218, 391));
	}

	TEST_F(IGPCoverFlow, WindowShowsCoversReflectionsAndShadeWhereThePageStands)
	{
		ASSERT_NO_FATAL_FAILURE(Open(false));
		mView.GetOverlay().AddSubview(mIgp->View());
		for (LandscapeSide side : {LandscapeSide::HomeLeft, LandscapeSide::HomeRight})
		{
			mView.SetLandscapeSide(side);
			mIgp->View()->SetSide(side);
			ASSERT_FALSE(Frame());
			mView.Present();
			std::vector<unsigned char> window;
			ASSERT_TRUE(mView.ReadPresented(window));
			// The centred cover at full colour: (200, 40, 40), its middle at page (160, 342).
			ExpectNear(WindowAt(window, 160, 342), 200, 40, 40, 1, "centre cover");
			// The right cover, shade 0.765625 and alpha 0.953125, over the background (0, 0, 100).
			ExpectNear(WindowAt(window, 218, 342), 146, 29, 34, 2, "right cover");
			ExpectNear(WindowAt(window, 102, 342), 146, 29, 34, 2, "left cover");
			// Below the right cover its reflection: half the colour at the cover's edge,
			// fading out (model y 140 of 125.5..255).
			ExpectNear(WindowAt(window, 218, 410), 79, 16, 27, 5, "reflection");
			// Above the covers the background texture; beside the page the black bars.
			ExpectNear(WindowAt(window, 60, 280), 0, 0, 100, 1, "background");
			ExpectNear(WindowAt(window, -60, 200), 0, 0, 0, 0, "bar");
			// The page's own controls stay over the picture: the tab bar at the bottom.
			const Rgba tab = WindowAt(window, 300, 470);
			EXPECT_FALSE(tab.r == 0 && tab.g == 0 && tab.b == 100);
		}
		mView.GetOverlay().RemoveSubview(mIgp->View());
	}

	TEST_F(IGPCoverFlow, NewPriceGlowPulsesOncePerSecondUnderTheBadge)
	{
		ASSERT_NO_FATAL_FAILURE(Open(true));
		// The glow (0, 200, 0), 20 wider each side, shows above the centred cover's top edge
		// (model y -137.5: page (160, 255.8)) with alpha rising to full at 500 ms and back.
		struct Case
		{
			double ms;
			int g, b;
		} cases[] = {{0, 0, 100}, {250, 100, 50}, {500, 200, 0}, {750, 100, 50}};
		for (const Case& c : cases)
		{
			mNow = 3000.0 + c.ms / 1000.0;
			ASSERT_FALSE(Frame());
			ExpectNear(SurfaceAt(160, 256), 0, c.g, c.b, 2, "glow");
			// The badge's marked quarter (top left) over the cover, the cover elsewhere.
			ExpectNear(SurfaceAt(130, 300), 255, 255, 255, 1, "badge");
			ExpectNear(SurfaceAt(190, 390), 200, 40, 40, 1, "cover");
		}
		// Without the mark, neither glow nor badge.
		mIgp.reset();
		ASSERT_NO_FATAL_FAILURE(Open(false));
		mNow = 3000.5;
		ASSERT_FALSE(Frame());
		ExpectNear(SurfaceAt(160, 256), 0, 0, 100, 1, "no glow");
		ExpectNear(SurfaceAt(130, 300), 200, 40, 40, 1, "no badge");
	}
}
