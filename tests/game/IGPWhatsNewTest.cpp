// The cover tabs' screenshot slideshow: its 0.05 s timer, the fade of each screenshot,
// the turn to the next of three with its own frame, the blank picture while a game's
// screenshots load, the spinner while the panel's link resolves and the panel after a
// downloaded pack moves another game to the centre, read back from the real GL window.
#include "CatalogueFixture.h"
#include "IGP/IGPViews.h"
#include "Platform/GLView.h"
#include "Platform/Overlay.h"

#include "CGameClock.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace cf = catalogue_files;

namespace
{
	class IGPWhatsNew : public CatalogueFixture
	{
	protected:
		void TearDown() override
		{
			if (mWindow)
				mWindow->Destroy();
			CatalogueFixture::TearDown();
		}

		//! One game whose screenshots are landscape red, portrait green, landscape blue.
		std::unique_ptr<IGP> Open()
		{
			const std::vector<igpfile::ConfigRecord> records{cf::Record("GAMA", 1, 1, 1)};
			cf::MakeData(Data(), records, mServers);
			igpfile::Pack pack = cf::MakePack(u"GAMA Game");
			pack.screenshots[0] = cf::Picture(48, 32, 200, 0, 0);
			pack.screenshots[1] = cf::Picture(32, 48, 0, 200, 0);
			pack.screenshots[2] = cf::Picture(48, 32, 0, 0, 200);
			cf::Write(Data() / "textures", igpfile::WriteTextures({{"KZVO_EN.IGP", cf::MakePack(u"Cortex")}, {"GAMA_EN.IGP", pack}}));
			InstallDate();
			igpnet::SetProbe([](const std::string&) { return false; });
			auto igp = std::make_unique<IGP>(nullptr, nullptr, nullptr, 0);
			EXPECT_TRUE(RunUntil(*igp, IGP_STATE_IDLE));
			return igp;
		}

		//! Open, and frames until the slideshow shows the centred game.
		std::unique_ptr<IGP> OpenShowing()
		{
			std::unique_ptr<IGP> igp = Open();
			for (int i = 0; i < 5 && !igp->View()->WhatsNew().CurrentGame(); ++i)
				igp->PaintIGP();
			EXPECT_NE(igp->View()->WhatsNew().CurrentGame(), nullptr);
			return igp;
		}

		//! The window's picture with the catalogue's page in its middle.
		bool Show(IGPCatalogueView& view, std::vector<unsigned char>& rgba)
		{
			if (!mWindow)
			{
				mWindow.reset(new GLView());
				std::string error;
				if (!mWindow->Create(true, error))
				{
					ADD_FAILURE() << error;
					return false;
				}
			}
			mWindow->SetLandscapeSide(kDefaultLandscapeSide);
			view.SetSide(kDefaultLandscapeSide);
			mWindow->GetOverlay().AddSubview(&view);
			mWindow->BeginFrame();
			mWindow->Present();
			const bool read = mWindow->ReadPresented(rgba);
			mWindow->GetOverlay().RemoveSubview(&view);
			return read;
		}

		static OverlayColour PagePixel(const std::vector<unsigned char>& rgba, float px, float py)
		{
			const int x = static_cast<int>(133 + px * 2 / 3), y = static_cast<int>(py * 2 / 3);
			const unsigned char* p = &rgba[(static_cast<size_t>(y) * GLView::kWindowWidth + x) * 4];
			return OverlayColour{p[0], p[1], p[2], 255};
		}

		//! Frames of 0.05 s until the clock reads t0 + t.
		void RunTo(IGP& igp, double t0, double t)
		{
			while (mNow < t0 + t - 1e-9)
			{
				mNow += 0.05;
				EXPECT_FALSE(igp.PaintIGP());
			}
		}

		std::unique_ptr<GLView> mWindow;
	};

	TEST_F(IGPWhatsNew, EachScreenshotFadesInStaysAndFadesOutThenTheNextOfThreeTakesItsFrame)
	{
		const std::unique_ptr<IGP> owned = Open();
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		WhatsNewViewController& show = view.WhatsNew();
		for (int i = 0; i < 5 && !show.CurrentGame(); ++i)
			igp.PaintIGP();
		ASSERT_NE(show.CurrentGame(), nullptr);
		EXPECT_EQ(show.CurrentGame(), igp.List(IGP_LIST_BS)[0]);
		const double t0 = mNow;
		EXPECT_EQ(show.CurrentScreenshot(), 0);
		EXPECT_TRUE(show.LandscapeFrame());

		// In, stay, out: alpha 0.5 at 0.5 s, 1 at 2 s, 0.5 at 3.5 s.
		const struct
		{
			double t;
			float alpha;
		} fades[] = {{0.5, 0.5f}, {2.0, 1.0f}, {3.5, 0.5f}};
		for (const auto& f : fades)
		{
			RunTo(igp, t0, f.t);
			EXPECT_EQ(show.CurrentScreenshot(), 0) << f.t;
			EXPECT_NEAR(show.ScreenshotAlpha(), f.alpha, 1e-3) << f.t;
		}
		// At 3.5 s the red screenshot is half over the panel (40, 56, 110) in its
		// landscape frame (17, 57, 282, 187).
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		const OverlayColour half = PagePixel(rgba, 150, 150);
		EXPECT_NEAR(half.r, 120, 4);
		EXPECT_NEAR(half.g, 28, 4);
		EXPECT_NEAR(half.b, 55, 4);

		// After 4 s the next screenshot, then the one after, then the first again, each in
		// its own frame and fading in from 0.
		const struct
		{
			double t;
			int index;
			bool landscape;
		} turns[] = {{4.05, 1, false}, {8.10, 2, true}, {12.15, 0, true}};
		for (const auto& turn : turns)
		{
			RunTo(igp, t0, turn.t - 0.05);
			EXPECT_EQ(show.CurrentScreenshot(), (turn.index + 2) % 3) << turn.t;
			RunTo(igp, t0, turn.t);
			EXPECT_EQ(show.CurrentScreenshot(), turn.index) << turn.t;
			EXPECT_EQ(show.LandscapeFrame(), turn.landscape) << turn.t;
			EXPECT_NEAR(show.ScreenshotAlpha(), 0.0f, 1e-3) << turn.t;
		}
		RunTo(igp, t0, 12.15 + 2.0);
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 150, 150), (OverlayColour{200, 0, 0, 255}));
	}

	TEST_F(IGPWhatsNew, FadesRepaintOnlyTheSlideshowAndShowWhatAWholeRepaintShows)
	{
		const std::unique_ptr<IGP> owned = OpenShowing();
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		WhatsNewViewController& show = view.WhatsNew();
		ASSERT_NE(show.CurrentGame(), nullptr);
		const double t0 = mNow;
		std::vector<unsigned char> whole;
		ASSERT_TRUE(Show(view, whole));
		// The view stays in the window now, so that its picture is kept between frames.
		mWindow->GetOverlay().AddSubview(&view);
		auto present = [&] {
			std::vector<unsigned char> rgba;
			mWindow->BeginFrame();
			mWindow->Present();
			EXPECT_TRUE(mWindow->ReadPresented(rgba));
			return rgba;
		};
		present();
		// Fading in, full, fading out, and the portrait screenshot fading in after the turn.
		for (double t : {0.5, 3.5, 4.05, 4.5, 7.5})
		{
			SCOPED_TRACE(t);
			RunTo(igp, t0, t - 0.05);
			present();
			RunTo(igp, t0, t);
			// Only the window pixels that show the panel's picture are to be painted again:
			// its landscape frame (page x 17..298, y 57..243 at two thirds) or its portrait
			// one (x 50..168, y 60..238); at the turn to the portrait screenshot both.
			OverlayView::WindowRect area;
			ASSERT_TRUE(view.PendingArea(area));
			EXPECT_EQ(show.LandscapeFrame(), t < 4.0);
			const bool wide = t < 4.1;
			EXPECT_EQ(area.x, 133 + (wide ? 11 : 33));
			EXPECT_EQ(area.y, wide ? 38 : 40);
			EXPECT_EQ(area.x + area.width, 133 + (wide ? 200 : 113));
			EXPECT_EQ(area.y + area.height, wide ? 163 : 160);
			const std::vector<unsigned char> part = present();
			// The same picture, to the byte, as the page painted whole.
			mWindow->GetOverlay().RemoveSubview(&view);
			mWindow->GetOverlay().AddSubview(&view);
			EXPECT_TRUE(part == present());
		}
		EXPECT_EQ(show.CurrentScreenshot(), 1);
		mWindow->GetOverlay().RemoveSubview(&view);
	}

	TEST_F(IGPWhatsNew, WhileLoadingThePictureIsBlankAndBuyAndVideoDoNothing)
	{
		mServer.SetPathReply("/redir/", StandinServer::Reply::Text("no"));
		const std::unique_ptr<IGP> owned = Open();
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		WhatsNewViewController& show = view.WhatsNew();
		for (int i = 0; i < 5 && !show.CurrentGame(); ++i)
			igp.PaintIGP();
		ASSERT_NE(show.CurrentGame(), nullptr);
		RunTo(igp, mNow, 2.0);
		ASSERT_NEAR(show.ScreenshotAlpha(), 1.0f, 1e-3);

		// a load starts: the picture is blanked in the portrait frame, at full alpha
		show.grayScreen();
		RunTo(igp, mNow, 0.05);
		EXPECT_TRUE(show.IsLoading());
		EXPECT_FALSE(show.LandscapeFrame());
		EXPECT_FLOAT_EQ(show.ScreenshotAlpha(), 1.0f);
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 150, 150), (OverlayColour{40, 56, 110, 255})) << "no screenshot on the panel";
		const size_t before = mServer.RequestCount();
		for (float x : {246.0f, 245.0f})  // buy, then video
		{
			const float y = x == 246.0f ? 86.0f : 215.0f;
			igp.handleTouch(Touch{0, x, y, x, y, 1});
			igp.handleTouch(Touch{3, x, y, x, y, 1});
			EXPECT_EQ(igp.GetState(), IGP_STATE_IDLE);
		}
		EXPECT_EQ(mServer.RequestCount(), before);

		// loaded: the buy button asks for its link again
		show.setGame(igp.List(IGP_LIST_BS)[0], mNow);
		igp.handleTouch(Touch{0, 246, 86, 246, 86, 1});
		igp.handleTouch(Touch{3, 246, 86, 246, 86, 1});
		EXPECT_EQ(igp.GetState(), IGP_STATE_LINK);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_EQ(mServer.RequestCount(), before + 1);
	}

	TEST_F(IGPWhatsNew, ScreenshotsLoadOffTheFrameWhichRunsOnUntilTheyAreTaken)
	{
		// The screenshots' reader waits at a gate the test opens: a slow disk.
		std::promise<void> gate;
		std::shared_future<void> opened = gate.get_future().share();
		std::atomic<int> reads{0};
		IGP::s_readScreenshots = [&](const IGPGame::PackSource& source, std::string (&shots)[3]) {
			++reads;
			opened.wait();
			return IGPGame::ReadScreenshots(source, shots);
		};
		struct Restore
		{
			std::promise<void>& gate;
			bool open = false;
			void Open()
			{
				if (!open)
					gate.set_value();
				open = true;
			}
			~Restore()
			{
				Open();
				IGP::s_readScreenshots = IGPGame::ReadScreenshots;
				irr::CGameClock::setStepped(true);
			}
		} restore{gate};
		// Real frames: they do not wait for the load.
		irr::CGameClock::setStepped(false);
		std::unique_ptr<IGP> owned = Open();
		IGP& igp = *owned;
		WhatsNewViewController& show = igp.View()->WhatsNew();
		for (int i = 0; i < 20; ++i)
		{
			mNow += 0.05;
			EXPECT_FALSE(igp.PaintIGP());
			EXPECT_TRUE(igp.LoadingScreenshots());
			EXPECT_TRUE(show.IsLoading());
			EXPECT_EQ(show.CurrentGame(), nullptr);
		}
		IGPGame& game = *igp.List(IGP_LIST_BS)[0];
		EXPECT_FALSE(game.m_screenshotsLoaded);
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(*igp.View(), rgba));
		EXPECT_EQ(PagePixel(rgba, 150, 150), (OverlayColour{40, 56, 110, 255})) << "blank while loading";

		// Read: the next stepped frame waits for the thread and hands the pictures over.
		restore.Open();
		irr::CGameClock::setStepped(true);
		mNow += 0.05;
		EXPECT_FALSE(igp.PaintIGP());
		EXPECT_FALSE(igp.LoadingScreenshots());
		EXPECT_TRUE(game.m_screenshotsLoaded);
		EXPECT_EQ(show.CurrentGame(), &game);
		EXPECT_FALSE(show.IsLoading());
		EXPECT_TRUE(show.LandscapeFrame());
		RunTo(igp, mNow, 2.0);
		ASSERT_TRUE(Show(*igp.View(), rgba));
		EXPECT_EQ(PagePixel(rgba, 150, 150), (OverlayColour{200, 0, 0, 255}));
		EXPECT_EQ(reads.load(), 1);
		owned.reset();
	}
	TEST_F(IGPWhatsNew, PanelLinkShowsTheSpinnerUntilTheGrabberGivesUp)
	{
		// The redirect host takes the connection and never answers.
		StandinServer::Reply never;
		never.never = true;
		mServer.SetPathReply("/redir/", never);
		const std::unique_ptr<IGP> owned = OpenShowing();
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		ASSERT_NE(view.WhatsNew().CurrentGame(), nullptr);
		RunTo(igp, mNow, 2.0);
		// The spinner stands below the panel, over the covers: its white top spoke and
		// its grey bottom one.
		const OverlayColour top{255, 255, 255, 255}, bottom{165, 165, 165, 255};
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_NE(PagePixel(rgba, 160, 259), top);
		EXPECT_NE(PagePixel(rgba, 160, 281), bottom);

		igp.handleTouch(Touch{0, 246, 86, 246, 86, 1});  // buy
		igp.handleTouch(Touch{3, 246, 86, 246, 86, 1});
		ASSERT_EQ(igp.GetState(), IGP_STATE_LINK);
		ASSERT_TRUE(mServer.WaitForRequests(1, 10000));
		RunTo(igp, mNow, 3.0);
		ASSERT_EQ(igp.GetState(), IGP_STATE_LINK);
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 160, 259), top);
		EXPECT_EQ(PagePixel(rgba, 160, 281), bottom);
		// Taps wait: the icon tab stays unselected.
		igp.handleTouch(Touch{0, 200, 460, 200, 460, 1});
		igp.handleTouch(Touch{3, 200, 460, 200, 460, 1});
		EXPECT_EQ(view.Tab(), 0);

		// The host goes away: the link fails with the buy text and the spinner is gone.
		mServer.Stop();
		for (int i = 0; i < 2000 && igp.GetState() == IGP_STATE_LINK; ++i)
		{
			igp.PaintIGP();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		EXPECT_EQ(igp.m_shownErrorTextId, 8);
		igp.m_shownErrorTextId = -1;
		igp.PaintIGP();
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_NE(PagePixel(rgba, 160, 259), top);
		EXPECT_NE(PagePixel(rgba, 160, 281), bottom);
	}

	TEST_F(IGPWhatsNew, DownloadedPackThatTakesTheCentresIndexShowsItsGame)
	{
		// Four games with their packs, GAMA (priority 2) in the middle of the top games;
		// GAME (priority 1) comes as a download and takes the same index, 5 / 2 = 4 / 2.
		std::vector<igpfile::ConfigRecord> records;
		for (int i = 0; i < 4; ++i)
			records.push_back(cf::Record(std::string("GAM") + char('A' + i), i + 2, i + 2, i + 2));
		igpfile::Pack pack = cf::MakePack(u"GAME Game", true);
		for (std::string& shot : pack.screenshots)
			shot = cf::Picture(48, 32, 200, 0, 0);
		const std::string packBytes = igpfile::WritePack(pack);
		igpfile::ConfigRecord fresh = cf::Record("GAME", 1, 1, 1, "game.igp", "US:4.99;");
		fresh.md5 = igpfile::Md5Hex(packBytes);
		fresh.url = Base() + "/packs/game.igp";
		records.push_back(fresh);
		cf::MakeData(Data(), records, mServers);
		InstallDate();
		::setenv("LC_ALL", "en_US.UTF-8", 1);
		igpnet::SetProbe([](const std::string&) { return true; });
		mServer.SetPathReply("/empty.txt", StandinServer::Reply::Text(""));
		mServer.SetPathReply("/getAdvertisedGames.php", StandinServer::Reply::Text(igpfile::WriteConfig(records)));
		mServer.SetPathReply("/redir/", StandinServer::Reply::Text("no"));
		// The pack waits for the test, so the panel shows the first centre before it lands.
		std::promise<void> gate;
		std::shared_future<void> opened = gate.get_future().share();
		struct Open
		{
			std::promise<void>& gate;
			bool done = false;
			void operator()()
			{
				if (!done)
					gate.set_value();
				done = true;
			}
			~Open()
			{
				(*this)();
				::unsetenv("LC_ALL");
			}
		} open{gate};
		mServer.SetHandler([opened, packBytes](const StandinServer::Request& request, StandinServer::Reply& reply) {
			if (request.target.find("/packs/game.igp") == std::string::npos)
				return false;
			opened.wait();
			reply = StandinServer::Reply::Text(packBytes);
			return true;
		});
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		IGPCatalogueView& view = *igp.View();
		WhatsNewViewController& show = view.WhatsNew();
		for (int i = 0; i < 5 && !show.CurrentGame(); ++i)
			igp.PaintIGP();
		ASSERT_NE(show.CurrentGame(), nullptr);
		ASSERT_EQ(igp.Center(IGP_LIST_BS), 2);
		EXPECT_EQ(show.CurrentGame()->GetCode(), "GAMA");
		EXPECT_EQ(show.CurrentGame()->GetPrice(), "0.99");
		RunTo(igp, mNow, 2.0);
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 100, 150), (OverlayColour{0, 0, 200, 255}));  // GAMA's blue, portrait

		// The pack lands: the lists are made again (the reload takes one frame).
		open();
		for (int i = 0; i < 2000 && igp.List(IGP_LIST_BS).size() < 5; ++i)
		{
			mNow += 0.05;
			igp.PaintIGP();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		ASSERT_EQ(igp.List(IGP_LIST_BS).size(), 5u);
		EXPECT_EQ(igp.GetState(), IGP_STATE_IDLE);
		ASSERT_EQ(igp.Center(IGP_LIST_BS), 2);
		ASSERT_EQ(igp.List(IGP_LIST_BS)[2]->GetCode(), "GAME");
		igp.PaintIGP();
		ASSERT_NE(show.CurrentGame(), nullptr);
		EXPECT_EQ(show.CurrentGame()->GetCode(), "GAME");
		EXPECT_EQ(show.CurrentGame()->GetPrice(), "4.99");
		RunTo(igp, mNow, 2.0);
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 150, 150), (OverlayColour{200, 0, 0, 255}));  // GAME's red, landscape
		// The buy button asks for the new game's link.
		igp.handleTouch(Touch{0, 246, 86, 246, 86, 1});
		igp.handleTouch(Touch{3, 246, 86, 246, 86, 1});
		ASSERT_EQ(igp.GetState(), IGP_STATE_LINK);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_NE(mServer.Requests().back().target.find("&game=GAME&"), std::string::npos);
	}
}
