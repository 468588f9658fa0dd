// The catalogue object's frames: closing without an install date, the states from set-up
// to the idle lists online and offline, the 16-second configuration wait, the kept old
// configuration, the cover row's drags and the hidden code.
#include "CatalogueFixture.h"
#include "IGP/IGP.h"
#include "IGP/IGPViews.h"
#include "Platform/GLView.h"
#include "Platform/Overlay.h"

#include <chrono>
#include <memory>
#include <thread>

namespace cf = catalogue_files;
using namespace igpfile;

namespace
{
	class IGPCatalogue : public CatalogueFixture
	{
	};

	TEST_F(IGPCatalogue, WithoutInstallDateClosesOnItsFirstFrame)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		IGP igp(nullptr, nullptr, nullptr, 0);
		EXPECT_TRUE(igp.PaintIGP());
		EXPECT_EQ(mServer.RequestCount(), 0u);
	}

	TEST_F(IGPCatalogue, OfflineLoadsWhatIsStored)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		mServer.Stop();
		IGP igp(nullptr, nullptr, nullptr, 0);
		EXPECT_EQ(igp.GetState(), IGP_STATE_INIT);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_EQ(igp.GameCount(), 5);
		const auto& wn = igp.List(IGP_LIST_WN);
		ASSERT_EQ(wn.size(), 5u);
		EXPECT_EQ(igp.Center(IGP_LIST_WN), 2);
		EXPECT_EQ(wn[2]->GetCode(), "GAMB");  // priority 1 in the middle
		EXPECT_EQ(igp.List(IGP_LIST_CATALOG)[0]->GetCode(), "GAMB");
		// Packs by "<code>_<lang>.IGP" from "textures" count as up to date.
		EXPECT_TRUE(wn[0]->m_available);
		EXPECT_TRUE(wn[0]->m_upToDate);
		EXPECT_EQ(wn[2]->GetName(), u"GAMB Game");
		EXPECT_EQ(IGP::s_mainGameShortTitle, u"Cortex");
		EXPECT_EQ(igp.Text(0), u"EN text A");
		// The centred game's screenshots are in memory.
		ASSERT_FALSE(igp.PaintIGP());
		EXPECT_TRUE(igp.List(IGP_LIST_BS)[2]->m_screenshotsLoaded);
	}

	TEST_F(IGPCatalogue, OnlineDownloadsTheConfigurationAndKeepsTheOld)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		InstallDate();
		const std::string stored = WriteConfig({cf::Record("GAMA", 1, 1, 1)});
		cf::Write(Docs() / "IGPCFG_EN_US", stored);
		::setenv("LC_ALL", "en_US.UTF-8", 1);
		mServer.SetPathReply("/empty.txt", StandinServer::Reply::Text(""));
		mServer.SetPathReply("/getAdvertisedGames.php", StandinServer::Reply::Text(WriteConfig(FiveGames())));
		IGP igp(nullptr, nullptr, nullptr, 0);
		std::vector<IGPState> seen{igp.GetState()};
		for (int i = 0; i < 400 && igp.GetState() != IGP_STATE_IDLE; ++i)
		{
			ASSERT_FALSE(igp.PaintIGP());
			if (seen.back() != igp.GetState())
				seen.push_back(igp.GetState());
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		EXPECT_EQ(seen, (std::vector<IGPState>{IGP_STATE_INIT, IGP_STATE_CONNECT, IGP_STATE_DOWNLOAD_CONFIG,
							IGP_STATE_LOAD, IGP_STATE_IDLE}));
		EXPECT_EQ(igp.GameCount(), 5);
		EXPECT_EQ(cf::Read(Docs() / "IGPCFG_EN_US_old"), stored);
		EXPECT_EQ(cf::Read(Docs() / "priceUpdate_EN_US").substr(0, 5), "GAMA0");
		// Quitting takes three frames.
		igp.setState(IGP_STATE_QUIT);
		EXPECT_FALSE(igp.PaintIGP());
		EXPECT_FALSE(igp.PaintIGP());
		EXPECT_TRUE(igp.PaintIGP());
		::unsetenv("LC_ALL");
	}

	TEST_F(IGPCatalogue, ConfigurationWaitEndsAfterSixteenSeconds)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		InstallDate();
		StandinServer::Reply never;
		never.never = true;
		mServer.SetPathReply("/getAdvertisedGames.php", never);
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_DOWNLOAD_CONFIG));
		mNow += 16.0;
		for (int i = 0; i < 5; ++i)
			igp.PaintIGP();
		EXPECT_EQ(igp.GetState(), IGP_STATE_DOWNLOAD_CONFIG);
		mNow += 0.01;
		igp.PaintIGP();
		EXPECT_EQ(igp.GetState(), IGP_STATE_LOAD);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		igp.setState(IGP_STATE_QUIT);
		mServer.Stop();
	}

	TEST_F(IGPCatalogue, AnotherCoverTabStartsFromItsCoversRestPlaces)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		igp.PaintIGP();
		// The first tab's covers are on their way after a drag...
		igp.handleTouch(Touch{0, 160, 400, 160, 400, 1});
		igp.handleTouch(Touch{1, 160, 400, 130, 400, 1});
		igp.handleTouch(Touch{3, 130, 400, 130, 400, 1});
		igp.PaintIGP();
		igp.PaintIGP();
		ASSERT_NE(igp.CoverX(3), 0.0f);
		// ...the second tab's stand at rest at once: the centre 0, then 120 and 50 more
		// a step out each side, turned 55 degrees towards the centre, which is 1.3 large.
		view.SelectTab(1);
		igp.PaintIGP();
		const int c = igp.Center(IGP_LIST_WN);
		ASSERT_EQ(c, 2);
		const float slots[5] = {-170, -120, 0, 120, 170};
		for (int i = 0; i < 5; ++i)
		{
			EXPECT_FLOAT_EQ(igp.CoverX(i), slots[i]) << i;
			EXPECT_FLOAT_EQ(igp.CoverAngle(i), i < c ? 55.0f : i > c ? -55.0f : 0.0f) << i;
			EXPECT_FLOAT_EQ(igp.CoverScale(i), i == c ? 1.3f : 1.0f) << i;
		}
	}

	TEST_F(IGPCatalogue, DragsMoveTheCentreAndTheHiddenCodeTogglesChecks)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		igp.SetCurrentList(IGP_LIST_BS);
		struct Drag
		{
			float dx;
			int centre, offset;
		} drags[] = {{-30, 3, 5}, {30, 2, 20}};
		for (const Drag& d : drags)
		{
			igp.handleTouch(Touch{0, 160, 400, 160, 400, 1});
			igp.handleTouch(Touch{1, 160, 400, 160 + d.dx, 400, 1});
			EXPECT_EQ(igp.Center(IGP_LIST_BS), d.centre);
			EXPECT_EQ(igp.DragOffset(), d.offset);
			igp.handleTouch(Touch{3, 160 + d.dx, 400, 160 + d.dx, 400, 1});
			EXPECT_EQ(igp.DragOffset(), 0);
			for (int i = 0; i < 60; ++i)
				igp.PaintIGP();
			EXPECT_EQ(igp.GetState(), IGP_STATE_IDLE);
		}
		// A tap on the centre cover asks for the game's page; on the right one, centres it.
		igp.handleTouch(Touch{0, 160, 390, 160, 390, 1});
		igp.handleTouch(Touch{3, 160, 390, 160, 390, 1});
		EXPECT_TRUE(igp.m_openInformation);
		igp.handleTouch(Touch{0, 230, 390, 230, 390, 1});
		igp.handleTouch(Touch{3, 230, 390, 230, 390, 1});
		EXPECT_EQ(igp.Center(IGP_LIST_BS), 3);
		// "21212122": 2 the lower right corner, 1 the lower left; an alert tells the player.
		Overlay overlay;
		overlay.AddSubview(igp.View());
		EXPECT_FALSE(igp.getCheatState());
		for (char digit : igp.HiddenCode())
		{
			const float x = digit == '1' ? 20 : 300, y = digit == '1' ? 360 : 420;
			igp.handleTouch(Touch{0, x, y, x, y, 1});
			igp.handleTouch(Touch{4, x, y, x, y, 1});
		}
		EXPECT_TRUE(igp.getCheatState());
		EXPECT_EQ(IGPHosts().checkCode, "21212122");
		igp.PaintIGP();
		ASSERT_TRUE(igp.View()->Alert().IsShown());
		EXPECT_EQ(igp.View()->Alert().Title(), u"Cheat enabled");
		EXPECT_EQ(igp.View()->Alert().Message(), u"Hold the buy button for 3 seconds before releasing to check links");
		EXPECT_EQ(igp.View()->Alert().ButtonLabel(0), igp.Text(16));
		// Now a link to check is shown under the catalogue's version instead of opened.
		igp.View()->Alert().Dismiss(0);
		const size_t before = mServer.RequestCount();
		igp.openUrl(Base() + "/redir/?game=GAMA", true, 8);
		EXPECT_NE(igp.GetState(), IGP_STATE_LINK);
		igp.PaintIGP();
		ASSERT_TRUE(igp.View()->Alert().IsShown());
		EXPECT_EQ(igp.View()->Alert().Title(), u"1.0.0");
		const std::string url = Base() + "/redir/?game=GAMA";
		EXPECT_EQ(igp.View()->Alert().Message(), std::u16string(url.begin(), url.end()));
		EXPECT_EQ(igp.View()->Alert().ButtonLabel(0), igp.Text(16));
		EXPECT_EQ(mServer.RequestCount(), before);
		overlay.RemoveSubview(igp.View());
	}

	TEST_F(IGPCatalogue, FailedLinkReturnsWithItsTextAndASecondRequestIsIgnored)
	{
		cf::MakeData(Data(), FiveGames(), mServers);
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		StandinServer::Reply sorry = StandinServer::Reply::Text("no");
		sorry.delayMs = 200;
		mServer.SetPathReply("/redir/", sorry);
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		igp.openUrl(Base() + "/redir/?game=GAMA", false, 8);
		EXPECT_EQ(igp.GetState(), IGP_STATE_LINK);
		igp.openUrl(Base() + "/redir/?game=GAMB", false, 9);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_EQ(igp.m_shownErrorTextId, 8);
		EXPECT_TRUE(igp.m_linkEnabled);
		size_t links = 0;
		for (const auto& request : mServer.Requests())
			links += request.target.rfind("/redir/", 0) == 0;
		EXPECT_EQ(links, 1u);
		// A resolved link opens beside the game, which returns to its state.
		mServer.SetPathReply("/redir/", StandinServer::Reply::Text("https://store.example/gama"));
		igp.openUrl(Base() + "/redir/?game=GAMA", false, 8);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.example/gama"});
		EXPECT_TRUE(igp.m_windowInteraction);
	}

	TEST_F(IGPCatalogue, SeventeenGamesMakeTwoIconPages)
	{
		std::vector<ConfigRecord> records;
		for (int i = 0; i < 17; ++i)
			records.push_back(cf::Record("G" + std::string(1, char('A' + i)) + "XX", i + 1, 0, 0));
		cf::MakeData(Data(), records, mServers);
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		ASSERT_NE(nullptr, igp.View());
		igp.View()->SelectTab(2);
		EXPECT_EQ(igp.CurrentList(), IGP_LIST_CATALOG);
		EXPECT_EQ(igp.View()->IconPages(), 2);
		int x = 0, y = 0;
		IGPCatalogueView::IconOrigin(16, x, y);
		EXPECT_EQ(x, 18 + 320);
		EXPECT_EQ(y, 17);
		IGPCatalogueView::IconOrigin(0, x, y);
		EXPECT_EQ(x, 18);
		// A swipe left past half a page turns to the second page; a tap on its first icon
		// opens that game.
		igp.handleTouch(Touch{0, 250, 200, 250, 200, 1});
		igp.handleTouch(Touch{3, 250, 200, 60, 200, 1});
		EXPECT_EQ(igp.View()->IconPage(), 1);
		igp.handleTouch(Touch{0, 40, 90, 40, 90, 1});
		igp.handleTouch(Touch{3, 40, 90, 40, 90, 1});
		ASSERT_NE(nullptr, igp.View()->InformationGame());
		EXPECT_EQ(igp.View()->InformationGame(), igp.List(IGP_LIST_CATALOG)[16]);
	}

	TEST_F(IGPCatalogue, IconGridFollowsTheFingerAndTurnsPastHalfAPage)
	{
		std::vector<ConfigRecord> records;
		for (int i = 0; i < 17; ++i)
			records.push_back(cf::Record("G" + std::string(1, char('A' + i)) + "XX", i + 1, 0, 0));
		const std::unique_ptr<IGP> owned = OpenOffline(records);
		IGP& igp = *owned;
		IGPCatalogueView& view = *igp.View();
		view.SelectTab(2);
		ASSERT_EQ(view.IconPages(), 2);
		// Each drag starts in the grid at x 200; the grid is 320 wide, so the page turns
		// once it has moved more than 160 points.
		const struct
		{
			float moveTo;    // the finger's x while dragging
			float offset;    // the grid's scroll then
			int page;        // the dots' page then
			int settled;     // the page once let go there
		} drags[] = {
			{50, 150, 0, 0},    // less than half a page: back to the first
			{30, 170, 1, 1},    // past half: the second
			{200, 320, 1, 1},   // from the second, no move
			{350, 170, 1, 1},   // back less than half
			{370, 150, 0, 0},   // back past half
			{300, 0, 0, 0},     // not before the first page
		};
		for (const auto& d : drags)
		{
			const float start = 200;
			const float from = view.IconOffset();
			igp.handleTouch(Touch{0, start, 200, start, 200, 1});
			igp.handleTouch(Touch{1, start, 200, d.moveTo, 200, 1});
			EXPECT_FLOAT_EQ(view.IconOffset(), d.offset) << from << " to " << d.moveTo;
			EXPECT_EQ(view.IconPage(), d.page) << from << " to " << d.moveTo;
			igp.handleTouch(Touch{3, d.moveTo, 200, d.moveTo, 200, 1});
			EXPECT_EQ(view.IconPage(), d.settled) << from << " to " << d.moveTo;
			EXPECT_FLOAT_EQ(view.IconOffset(), 320.0f * d.settled) << from << " to " << d.moveTo;
			EXPECT_EQ(view.InformationGame(), nullptr);
		}
		// The dots' page for a scroll: floor((offset - 160) / 320) + 1.
		const struct
		{
			float offset;
			int page;
		} pages[] = {{0, 0}, {159, 0}, {160, 1}, {479, 1}, {480, 2}};
		for (const auto& p : pages)
			EXPECT_EQ(IGPCatalogueView::GridPage(p.offset), p.page) << p.offset;
	}

	//! A tap at a point of the catalogue's page.
	void Tap(IGP& igp, float x, float y)
	{
		igp.handleTouch(Touch{0, x, y, x, y, 1});
		igp.handleTouch(Touch{3, x, y, x, y, 1});
	}

	TEST_F(IGPCatalogue, PageStandsUprightInTheMiddleOfTheWindow)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		for (LandscapeSide side : {LandscapeSide::HomeLeft, LandscapeSide::HomeRight})
		{
			view.SetSide(side);
			const Overlay::Placement p = Overlay::Place(view, side);
			EXPECT_EQ(p.quarterTurns, 0);  // drawn as painted: upright
			EXPECT_EQ(p.x, 0);
			EXPECT_EQ(p.y, 0);
			EXPECT_EQ(p.width, 480);
			EXPECT_EQ(p.height, 320);
		}
		// The page's top left is at window (133, 0), its bottom right at (346.33, 320); the
		// window shows the surface turned clockwise (home left) or counterclockwise.
		struct Case
		{
			LandscapeSide side;
			float sx, sy, px, py;
		} cases[] = {
			{LandscapeSide::HomeLeft, 0, 347, 0, 0},
			{LandscapeSide::HomeLeft, 320, 480 - 133 - 160, 240, 480},
			{LandscapeSide::HomeRight, 320, 133, 0, 0},
			{LandscapeSide::HomeRight, 0, 133 + 160, 240, 480},
		};
		for (const Case& c : cases)
		{
			float px, py, sx, sy;
			IGPCatalogueView::SurfaceToPage(c.side, c.sx, c.sy, px, py);
			EXPECT_NEAR(px, c.px, 1e-3);
			EXPECT_NEAR(py, c.py, 1e-3);
			IGPCatalogueView::PageToSurface(c.side, c.px, c.py, sx, sy);
			EXPECT_NEAR(sx, c.sx, 1e-3);
			EXPECT_NEAR(sy, c.sy, 1e-3);
		}
	}

	TEST_F(IGPCatalogue, NewGameBadgeStaysUntilItsPageIsOpened)
	{
		std::filesystem::create_directories(Docs());
		cf::Write(Docs() / "GAMB_EN_save", "GAMB_EN.IGP");
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		igp.View()->SelectTab(2);
		EXPECT_EQ(igp.View()->BadgeCount(), 1);
		igp.PaintIGP();
		EXPECT_EQ(igp.View()->BadgeCount(), 1);  // frames alone keep it
		// GAMB leads the catalogue list: the first icon.
		ASSERT_EQ(igp.List(IGP_LIST_CATALOG)[0]->GetCode(), "GAMB");
		Tap(igp, 40, 80);
		ASSERT_EQ(igp.View()->InformationGame(), igp.List(IGP_LIST_CATALOG)[0]);
		EXPECT_FALSE(std::filesystem::exists(Docs() / "GAMB_EN_save"));
		EXPECT_EQ(igp.View()->BadgeCount(), 0);
	}

	TEST_F(IGPCatalogue, IconPressThatLeavesTheIconFiresNothing)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		view.SelectTab(2);
		// The first icon spans (18, 57) to (75, 114): the grid starts 40 points down.
		struct Case
		{
			const char* name;
			float moveX, moveY;
			bool opens;
		} cases[] = {
			{"stays inside", 50, 90, true},
			{"onto its right and bottom edges", 75, 114, true},
			{"off and back", 76, 90, false},
			{"above it", 40, 56, false},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			view.OpenInformation(nullptr);
			igp.handleTouch(Touch{0, 40, 80, 40, 80, 1});
			igp.handleTouch(Touch{1, 40, 80, c.moveX, c.moveY, 1});
			igp.handleTouch(Touch{1, c.moveX, c.moveY, 40, 80, 1});
			igp.handleTouch(Touch{3, 40, 80, 40, 80, 1});
			EXPECT_EQ(view.InformationGame() != nullptr, c.opens);
		}
	}

	TEST_F(IGPCatalogue, ReviewFormIsFilledAndSentThroughItsControls)
	{
		mServer.SetPathReply("/redir/review.php", StandinServer::Reply::Text("ok"));
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		auto posts = [this] {
			std::vector<std::string> raw;
			for (const auto& request : mServer.Requests())
				if (request.target == "/redir/review.php")
					raw.push_back(request.raw);
			return raw;
		};
		Tap(igp, 280, 460);  // the fourth tab
		ASSERT_EQ(view.Tab(), 3);
		// Sending the untouched form is refused for the review first.
		Tap(igp, 270, 120);
		EXPECT_FALSE(view.Form().Posting());
		EXPECT_TRUE(posts().empty());
		igp.PaintIGP();
		// The game list: back without a choice keeps the prompt; the first row is all games.
		Tap(igp, 160, 75);
		ASSERT_TRUE(view.GameListShown());
		Tap(igp, 30, 20);
		EXPECT_FALSE(view.GameListShown());
		EXPECT_EQ(view.Form().ButtonTitle(), igp.Text(39));
		// Rows of 44 points start 10 below the table's top (50).
		Tap(igp, 160, 75);
		Tap(igp, 160, 82);
		EXPECT_EQ(view.Form().GameCode(), "ALLG");
		Tap(igp, 160, 75);
		Tap(igp, 160, 126);  // the running game's row
		EXPECT_EQ(view.Form().GameCode(), "KZVO");
		// Typing into the fields: a hint empties first; backspace deletes.
		Tap(igp, 200, 158);
		ASSERT_EQ(view.EditedField(), 0);
		EXPECT_TRUE(view.InsertText(U"Anne"));
		EXPECT_TRUE(view.KeyDown(OverlayTextField::KEY_BACKSPACE));
		EXPECT_EQ(view.Form().nickname, u"Ann");
		Tap(igp, 160, 250);
		ASSERT_EQ(view.EditedField(), 2);
		EXPECT_TRUE(view.InsertText(U"Fine"));
		Tap(igp, 270, 120);
		EXPECT_TRUE(view.Form().Posting());
		Tap(igp, 30, 20);  // the back button waits while posting
		EXPECT_NE(igp.GetState(), IGP_STATE_QUIT);
		for (int i = 0; i < 400 && view.Form().Posting(); ++i)
		{
			igp.PaintIGP();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		ASSERT_FALSE(view.Form().Posting());
		EXPECT_EQ(view.ReviewAlert().Title(), igp.Text(33));
		ASSERT_EQ(posts().size(), 1u);
		const std::string raw = posts()[0];
		EXPECT_NE(raw.find("&nickname=Ann&"), std::string::npos);
		EXPECT_NE(raw.find("&title=KZVO&text=Fine&rating=0"), std::string::npos);
	}

	TEST_F(IGPCatalogue, TopGamesPanelAsksForTheBuyAndVideoLinksAndOpensTheGame)
	{
		mServer.SetPathReply("/redir/", StandinServer::Reply::Text("no"));
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		ASSERT_EQ(view.Tab(), 0);
		// The panel acts for the game whose screenshots have loaded: one idle frame.
		igp.PaintIGP();
		ASSERT_NE(view.WhatsNew().CurrentGame(), nullptr);
		struct Case
		{
			const char* name;
			float x, y;
			bool video;
			int error;
		} cases[] = {{"buy", 246, 86, false, 8}, {"video", 245, 215, true, 9}};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			const size_t before = mServer.RequestCount();
			Tap(igp, c.x, c.y);
			EXPECT_EQ(igp.GetState(), IGP_STATE_LINK);
			ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
			ASSERT_EQ(mServer.RequestCount(), before + 1);
			const std::string target = mServer.Requests().back().target;
			EXPECT_EQ(target.rfind("/redir/?", 0), 0u);
			EXPECT_NE(target.find("&game=GAMB&"), std::string::npos);  // the centred game
			EXPECT_NE(target.find("&spec_cat=BS"), std::string::npos);
			EXPECT_EQ(target.find("t=video") != std::string::npos, c.video);
			EXPECT_EQ(igp.m_shownErrorTextId, c.error);
			igp.m_shownErrorTextId = -1;
		}
		// The screenshot opens the centred game's page.
		Tap(igp, 100, 150);
		EXPECT_EQ(view.InformationGame(), igp.List(IGP_LIST_BS)[static_cast<size_t>(igp.Center(IGP_LIST_BS))]);
	}
}
