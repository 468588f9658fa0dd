// The catalogue's pages as the player sees them: the feedback form's game list (rows,
// choices, highlight, scrolling), the choose-game button's fitted names, the icon grid's
// places and page dots, and a game's information page (layout, links, price colour),
// with pixels read back from the real GL window where it is about colours.
#include "CatalogueFixture.h"
#include "DemoData.h"
#include "PixelContrast.h"
#include "IGP/IGPDraw.h"
#include "IGP/IGPViews.h"
#include "Platform/GLView.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"
#include "Game/TavnetUtil.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace cf = catalogue_files;

namespace
{
	class IGPPages : public CatalogueFixture
	{
	protected:
		void TearDown() override
		{
			if (mWindow)
				mWindow->Destroy();
			CatalogueFixture::TearDown();
		}

		static void Tap(IGP& igp, float x, float y)
		{
			igp.handleTouch(Touch{0, x, y, x, y, 1});
			igp.handleTouch(Touch{3, x, y, x, y, 1});
		}

		//! Opens the information page of the catalogue's first game, its price just changed,
		//! from the icon page of the idle catalogue; the game, or null (a failure added) when
		//! the catalogue is not idle or the page shows another game or none.
		static IGPGame* OpenFirstGameWithNewPrice(IGP& igp)
		{
			if (igp.GetState() != IGP_STATE_IDLE)
			{
				ADD_FAILURE() << "the catalogue is in state " << igp.GetState() << ", not idle";
				return nullptr;
			}
			IGPGame& game = *igp.List(IGP_LIST_CATALOG)[0];
			game.m_priceUpdated = true;
			igp.View()->SelectTab(2);
			Tap(igp, 40, 80);
			if (igp.View()->InformationGame() != &game)
			{
				ADD_FAILURE() << "the information page shows another game";
				return nullptr;
			}
			return &game;
		}

		//! The middle of a game list row, in the page's points.
		static float RowMiddle(int row) { return 50 + 10 + 44 * row + 22; }

		std::vector<igpfile::ConfigRecord> Games(int n)
		{
			std::vector<igpfile::ConfigRecord> records;
			for (int i = 0; i < n; ++i)
				records.push_back(cf::Record("G" + std::string(1, char('A' + i)) + "XX", i + 1, 0, 0));
			return records;
		}

		//! The window's picture with the catalogue's page in its middle; true when shown.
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

		//! The window's pixel showing a page point (the page stands at two thirds).
		static OverlayColour PagePixel(const std::vector<unsigned char>& rgba, float px, float py)
		{
			const int x = static_cast<int>(133 + px * 2 / 3), y = static_cast<int>(py * 2 / 3);
			const unsigned char* p = &rgba[(static_cast<size_t>(y) * GLView::kWindowWidth + x) * 4];
			return OverlayColour{p[0], p[1], p[2], 255};
		}

		std::unique_ptr<GLView> mWindow;
	};

	TEST_F(IGPPages, GameListRowsChooseTheirGames)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		const IGPGameTable& table = view.GameTable();
		// All games, the running game, then the five by name.
		ASSERT_EQ(table.Rows(), 7);
		EXPECT_EQ(table.RowText(0), igp.Text(34));
		EXPECT_EQ(table.RowText(1), u"Cortex");
		EXPECT_EQ(table.RowText(2), u"GAMA Game");
		EXPECT_EQ(table.RowText(6), u"GAME Game");
		view.SelectTab(3);
		struct Case
		{
			int row;
			const char* code;
			std::u16string title;
		} cases[] = {
			{0, "ALLG", igp.Text(34)},
			{1, "KZVO", u"Cortex"},
			{2, "GAMA", u"GAMA Game"},
			{6, "GAME", u"GAME Game"},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.row);
			Tap(igp, 160, 75);  // the choose-game button
			ASSERT_TRUE(view.GameListShown());
			EXPECT_EQ(table.Highlighted(), -1);  // nothing lit when the list shows
			Tap(igp, 160, RowMiddle(c.row));
			EXPECT_FALSE(view.GameListShown());
			EXPECT_EQ(table.LastRow(), c.row);
			EXPECT_EQ(view.Form().GameCode(), c.code);
			EXPECT_EQ(view.Form().ButtonTitle(), c.title);
		}
		// Below the last row, in the table's inset or under the table, nothing is chosen.
		Tap(igp, 160, 75);
		for (float x : {5.0f, 160.0f})
			Tap(igp, x, x < 10 ? RowMiddle(0) : RowMiddle(7));
		EXPECT_TRUE(view.GameListShown());
		// Back without a choice: the prompt returns and no row counts as chosen.
		Tap(igp, 30, 20);
		EXPECT_FALSE(view.GameListShown());
		EXPECT_EQ(table.LastRow(), -1);
		EXPECT_EQ(view.Form().ButtonTitle(), igp.Text(39));
	}

	TEST_F(IGPPages, LongGameListScrollsAndADragChoosesNothing)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(Games(17));
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		const IGPGameTable& table = view.GameTable();
		view.SelectTab(3);
		Tap(igp, 160, 75);
		ASSERT_EQ(table.Rows(), 19);
		// 10 + 19 rows of 44 + 10 = 856 points in a table 380 high.
		EXPECT_FLOAT_EQ(table.MaxOffset(), 476);
		struct Drag
		{
			float from, to, offset;
		} drags[] = {{300, 200, 100}, {400, 60, 440}, {100, 400, 140}, {60, 410, 0}, {100, 0, 100}, {60, 400, 0}};
		float offset = 0;
		for (const Drag& d : drags)
		{
			igp.handleTouch(Touch{0, 160, d.from, 160, d.from, 1});
			EXPECT_GE(table.Highlighted(), 0);
			igp.handleTouch(Touch{1, 160, d.from, 160, d.to, 1});
			EXPECT_EQ(table.Highlighted(), -1);  // a drag is no tap
			igp.handleTouch(Touch{3, 160, d.to, 160, d.to, 1});
			offset = std::min(std::max(offset + d.from - d.to, 0.0f), 476.0f);
			EXPECT_FLOAT_EQ(table.Offset(), offset);
			EXPECT_TRUE(view.GameListShown());
		}
		// Scrolled to its end, the last row sits at the table's bottom and is chosen there.
		igp.handleTouch(Touch{0, 160, 420, 160, 420, 1});
		igp.handleTouch(Touch{1, 160, 420, 160, -60, 1});
		igp.handleTouch(Touch{3, 160, -60, 160, -60, 1});
		ASSERT_FLOAT_EQ(table.Offset(), 476);
		Tap(igp, 160, 50 + 380 - 10 - 22);
		EXPECT_EQ(table.LastRow(), 18);
		EXPECT_EQ(view.Form().GameCode(), igp.List(IGP_LIST_SORTED)[16]->GetCode());
	}

	TEST_F(IGPPages, EveryListHasTheAllGamesAndRunningGameRows)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(Games(1));
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		EXPECT_EQ(igp.View()->GameTable().Rows(), 3);
		EXPECT_FLOAT_EQ(igp.View()->GameTable().MaxOffset(), 0);
	}

	TEST_F(IGPPages, HeldRowIsBlueOthersWhite)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		view.SelectTab(3);
		Tap(igp, 160, 75);
		igp.handleTouch(Touch{0, 160, RowMiddle(2), 160, RowMiddle(2), 1});
		ASSERT_EQ(view.GameTable().Highlighted(), 2);
		igp.PaintIGP();
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		// Right in the rows, clear of their texts.
		const OverlayColour white = PagePixel(rgba, 290, RowMiddle(1));
		EXPECT_EQ(white, (OverlayColour{255, 255, 255, 255}));
		// The held row: the blue shading from (5, 140, 245) at its top to (1, 93, 230).
		const OverlayColour blue = PagePixel(rgba, 290, RowMiddle(2));
		EXPECT_LE(blue.r, 5);
		EXPECT_GT(blue.g, 93);
		EXPECT_LT(blue.g, 140);
		EXPECT_GT(blue.b, 230);
		EXPECT_LT(blue.b, 245);
		// The section stands 10 points in from the sides: the page shows beside it.
		EXPECT_NE(PagePixel(rgba, 3, RowMiddle(1)), white);
		// Lifting the finger chooses the row; back on the list, no row is lit.
		igp.handleTouch(Touch{3, 160, RowMiddle(2), 160, RowMiddle(2), 1});
		Tap(igp, 160, 75);
		igp.PaintIGP();
		ASSERT_TRUE(Show(view, rgba));
		EXPECT_EQ(PagePixel(rgba, 290, RowMiddle(2)), white);
	}

	TEST_F(IGPPages, LongNameLosesTwoCharactersAtATimeAndEndsInDots)
	{
		ASSERT_TRUE(OverlayFont::Shared(true).Ready());
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPReviewForm& form = igp.View()->Form();
		// The button is 290 wide; a name measured wider than 220 points in bold 18 is cut.
		auto width = [](const std::u16string& s) { return IGPWrappedWidth(s, 18, 290, 50, true); };
		struct Case
		{
			const char* name;
			std::u16string text;
			bool cut;
		} cases[] = {
			{"short", u"Cortex", false},
			{"one long word", u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true},
			{"odd length", u"Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", true},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			form.ChooseRunningGame(c.text);
			const std::u16string title = form.ButtonTitle();
			if (!c.cut)
			{
				EXPECT_EQ(title, c.text);
				continue;
			}
			ASSERT_GT(title.size(), 3u);
			ASSERT_EQ(title.substr(title.size() - 3), u"...");
			const std::u16string kept = title.substr(0, title.size() - 3);
			EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0);
			EXPECT_EQ((c.text.size() - kept.size()) % 2, 0u);
			EXPECT_LE(width(kept), 220);
			EXPECT_GT(width(c.text.substr(0, kept.size() + 2)), 220);  // two more would not fit
		}
	}

	TEST_F(IGPPages, IconGridPlacesAndPageDots)
	{
		// The grid's rule: gaps of 18 and 17 points, 75 from icon to icon across and 88 down.
		struct Case
		{
			int i, x, y;
		} cases[] = {{0, 18, 17}, {3, 18 + 225, 17}, {5, 93, 105}, {15, 243, 281}, {16, 338, 17}, {37, 640 + 93, 105}};
		for (const Case& c : cases)
		{
			int x = 0, y = 0;
			IGPCatalogueView::IconOrigin(c.i, x, y);
			EXPECT_EQ(x, c.x) << c.i;
			EXPECT_EQ(y, c.y) << c.i;
		}
		const std::unique_ptr<IGP> owned = OpenOffline(Games(17));
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		view.SelectTab(2);
		ASSERT_EQ(view.IconPages(), 2);
		// A tap on the page dots right of the current one turns on, left of it back.
		Tap(igp, 250, 419);
		EXPECT_EQ(view.IconPage(), 1);
		Tap(igp, 250, 419);
		EXPECT_EQ(view.IconPage(), 1);
		Tap(igp, 60, 419);
		EXPECT_EQ(view.IconPage(), 0);
		// Two dots centred under the grid, 16 apart: the current one white.
		igp.PaintIGP();
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		const OverlayColour current = PagePixel(rgba, 152, 419), other = PagePixel(rgba, 168, 419);
		EXPECT_GT(current.r, 200);
		EXPECT_LT(other.r, current.r);
		EXPECT_GT(other.r, PagePixel(rgba, 160, 419).r);
	}

	TEST_F(IGPPages, WindowPicturesStandWhereThePagesDrawThem)
	{
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		for (int i = 0; i < 5 && !view.WhatsNew().CurrentGame(); ++i)
			igp.PaintIGP();
		// A point inside each picture's frame that no text or other picture covers.
		const struct
		{
			int tab;  // 4: the information page of the centred game
			float x, y;
			IGP::WindowImage image;
		} cases[] = {
			{0, 37, 23, IGP::BACK_BUTTON_IMAGE},            // (2, 5, 70, 36)
			{0, 10, 250, IGP::SCREENSHOT_BACKGROUND_IMAGE},  // panel (5, 45, 310, 210)
			{0, 205, 100, IGP::BUY_BUTTON_IMAGE},            // (200, 65, 92, 42)
			{0, 245, 215, IGP::VIDEO_BUTTON_IMAGE},          // (210, 195, 71, 41)
			{0, 40, 449, IGP::BS_TAB_ICON},                  // the tab bar from 431, 80 a tab
			{0, 120, 449, IGP::WN_TAB_ICON},
			{0, 200, 449, IGP::CATALOG_TAB_ICON},
			{0, 280, 449, IGP::FEEDBACK_TAB_ICON},
			{1, 37, 23, IGP::BACK_BUTTON_IMAGE},
			{2, 80, 40, IGP::BG_IMAGE},                      // the title band is the background's
			{2, 37, 23, IGP::BACK_BUTTON_IMAGE},
			{3, 233, 108, IGP::SEND_BUTTON_IMAGE},           // (230, 105, 85, 39)
			{3, 290, 75, IGP::ARROW_UP_IMAGE},               // (265, 15, 20, 20) in (15, 50, ...)
			{3, 5, 300, IGP::BG_IMAGE},
			{4, 226, 45 + 43 + 5, IGP::BUY_BUTTON_IMAGE},    // (220, 43, 92, 42) 45 down
			{4, 120, 45 + 43 + 5, IGP::VIDEO_BUTTON_IMAGE},  // (116, 43, 92, 42)
			{4, 37, 23, IGP::BACK_BUTTON_IMAGE},
		};
		std::vector<unsigned char> rgba;
		int shown = -1;
		for (const auto& c : cases)
		{
			if (c.tab != shown)
			{
				view.SelectTab(c.tab == 4 ? 0 : c.tab);
				if (c.tab == 4)
					view.OpenInformation(igp.List(IGP_LIST_BS)[static_cast<size_t>(igp.Center(IGP_LIST_BS))]);
				igp.PaintIGP();
				ASSERT_TRUE(Show(view, rgba));
				shown = c.tab;
			}
			const unsigned char* want = cf::WindowColour(c.image);
			const OverlayColour got = PagePixel(rgba, c.x, c.y);
			EXPECT_NEAR(got.r, want[0], 3) << c.tab << " " << c.x << "," << c.y;
			EXPECT_NEAR(got.g, want[1], 3) << c.tab << " " << c.x << "," << c.y;
			EXPECT_NEAR(got.b, want[2], 3) << c.tab << " " << c.x << "," << c.y;
		}
	}

	TEST_F(IGPPages, PricesShrinkToTheirLabelsWidth)
	{
		// Both price labels are 56 points wide and start at 17 points.
		OverlayFont& font = OverlayFont::Shared();
		ASSERT_TRUE(font.Ready());
		EXPECT_EQ(IGPFitSize(u"0.99", 17, 56), 17);
		for (const std::u16string& price : {u"0.99", u"12,99 EUR", u"1234567.99", u"USD 1,234.56"})
		{
			const int size = IGPFitSize(price, 17, 56);
			EXPECT_LE(font.Measure(OverlayDecode(price), size), 56) << size;
			if (size < 17)
				EXPECT_GT(font.Measure(OverlayDecode(price), size + 1), 56) << size;
		}
		EXPECT_EQ(IGPCatalogueView::PRICE_WIDTH, 56);
		EXPECT_EQ(IGPInfoPage::kPrice.w, 56);
	}

	//! A plain picture of one colour as JPEG, by the client's encoder.
	std::string Jpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b)
	{
		TavnetPicture picture;
		picture.width = w;
		picture.height = h;
		for (int i = 0; i < w * h; ++i)
			picture.rgba.insert(picture.rgba.end(), {r, g, b, 255});
		unsigned char* bytes = nullptr;
		int length = 0;
		EXPECT_TRUE(TavnetUtil::UIImageToJPEGBuffer(picture, &bytes, &length));
		std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
		delete[] bytes;
		return out;
	}

	TEST_F(IGPPages, JpegIconAndScreenshotsDraw)
	{
		const std::vector<igpfile::ConfigRecord> records{cf::Record("GAMA", 1, 1, 1)};
		cf::MakeData(Data(), records, mServers);
		igpfile::Pack pack = cf::MakePack(u"GAMA Game");
		pack.icon = Jpeg(57, 57, 200, 40, 40);
		for (std::string& shot : pack.screenshots)
			shot = Jpeg(48, 32, 0, 0, 200);
		cf::Write(Data() / "textures",
			igpfile::WriteTextures({{"KZVO_EN.IGP", cf::MakePack(u"Cortex")}, {"GAMA_EN.IGP", pack}}));
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		IGP igp(nullptr, nullptr, nullptr, 0);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		IGPCatalogueView& view = *igp.View();
		// The slideshow's first screenshot, landscape, at full alpha after two seconds.
		for (int i = 0; i < 40; ++i)
		{
			mNow += 0.05;
			igp.PaintIGP();
		}
		ASSERT_NE(view.WhatsNew().CurrentGame(), nullptr);
		EXPECT_TRUE(view.WhatsNew().LandscapeFrame());
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		const OverlayColour shot = PagePixel(rgba, 150, 150);
		EXPECT_NEAR(shot.r, 0, 12);
		EXPECT_NEAR(shot.g, 0, 12);
		EXPECT_NEAR(shot.b, 200, 12);
		// The icon in the grid.
		view.SelectTab(2);
		igp.PaintIGP();
		ASSERT_TRUE(Show(view, rgba));
		int x, y;
		IGPCatalogueView::IconOrigin(0, x, y);
		const OverlayColour icon = PagePixel(rgba, x + 28.0f, y + IGPCatalogueView::GRID_TOP + 28.0f);
		EXPECT_NEAR(icon.r, 200, 12);
		EXPECT_NEAR(icon.g, 40, 12);
		EXPECT_NEAR(icon.b, 40, 12);
	}

	TEST_F(IGPPages, TitleLineIsDrawnInTheBoldFace)
	{
		OverlayFont& regular = OverlayFont::Shared(false);
		OverlayFont& bold = OverlayFont::Shared(true);
		ASSERT_TRUE(regular.Ready() && bold.Ready());
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		IGPCatalogueView& view = *igp.View();
		// The icon page's title, 22 points, right-aligned at x 310.
		view.SelectTab(2);
		igp.PaintIGP();
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		const std::u32string title = OverlayDecode(igp.Text(10));
		const int boldWidth = bold.Measure(title, 22), regularWidth = regular.Measure(title, 22);
		ASSERT_GT(boldWidth, regularWidth + 6);
		// The leftmost orange ink of the title's band (page y 12 to 37).
		float left = 310;
		for (float px = 310 - boldWidth - 20; px < 310; px += 1.5f)
			for (float py = 12; py < 37; py += 1.5f)
			{
				const OverlayColour c = PagePixel(rgba, px, py);
				if (c.r > 120 && c.r > c.b + 60 && px < left)
					left = px;
			}
		EXPECT_NEAR(310 - left, boldWidth, 5);
		EXPECT_GT(310 - left, regularWidth + 3);
	}

	// The demo catalogue's page titles in each of its six languages, in the bold face at
	// the size the title line takes, fit between the title's left end (x 90 on the feedback
	// page, 70 on the others) and x 310: none is cut short with dots.
	TEST(IGPDemoTexts, PageTitlesFitTheirLineInEveryLanguage)
	{
		OverlayFont& bold = OverlayFont::Shared(true);
		ASSERT_TRUE(bold.Ready());
		std::string bytes;
		ASSERT_TRUE(igpfile::ReadFileBounded((demodata::Write("igp_titles") / "data" / "strings.bar").string(), 1 << 20, bytes));
		struct Title
		{
			int text, left;
		};
		// Top games, what's new, the catalogue, the review form, a game's information, the
		// list of games to review.
		const Title titles[] = {{7, 70}, {2, 70}, {10, 70}, {12, 90}, {13, 70}, {39, 70}};
		for (int language = 0; language < 6; ++language)
		{
			std::vector<std::u16string> texts;
			std::string error;
			ASSERT_TRUE(igpfile::ParseStrings(bytes, language, texts, error)) << error;
			for (const Title& t : titles)
			{
				const std::u16string& title = texts.at(static_cast<size_t>(t.text));
				const int size = t.text == 39 ? (language == 1 ? 18 : 22) : t.text == 10 ? 22 : title.size() > 18 ? 20 : 22;
				EXPECT_LE(bold.Measure(OverlayDecode(title), size), 310 - t.left)
					<< "language " << language << ", text " << t.text << ": " << IGPUtf8(title);
			}
		}
	}

	// The demo catalogue's games show pictures of their own: the cover, the icon and three
	// screenshots at the sizes the pages lay out (the racing game's landscape and JPEG),
	// each of at least five colours that fill a part of it, and none like the same
	// picture of another game or another of the game's screenshots.
	TEST(IGPDemoArt, GamesShowPicturesOfTheirOwn)
	{
		const std::filesystem::path data = demodata::Write("igp_art") / "data";
		std::string config, textures, error;
		ASSERT_TRUE(igpfile::ReadFileBounded((data / "IGPConfig").string(), 1 << 20, config));
		ASSERT_TRUE(igpfile::ReadFileBounded((data / "textures").string(), 1 << 24, textures));
		std::vector<igpfile::ConfigRecord> games;
		std::vector<igpfile::PackIndexEntry> index;
		ASSERT_TRUE(igpfile::ParseConfig(config, games, error)) << error;
		ASSERT_TRUE(igpfile::ParsePackIndex(textures, index, error)) << error;
		ASSERT_EQ(games.size(), 4u);
		struct Picture
		{
			std::string what;
			int w = 0, h = 0;
			std::vector<unsigned char> rgba;
		};
		std::vector<Picture> pictures;
		for (const igpfile::ConfigRecord& g : games)
		{
			const auto entry = std::find_if(index.begin(), index.end(),
				[&](const igpfile::PackIndexEntry& e) { return e.name == g.code + "_EN.IGP"; });
			ASSERT_NE(entry, index.end()) << g.code;
			igpfile::Pack pack;
			ASSERT_TRUE(igpfile::ParsePack(textures, entry->offset, igpfile::PACK_ALL, pack, error)) << error;
			const bool landscape = g.code == "GRCE";
			const struct
			{
				const std::string& bytes;
				const char* kind;
				int w, h;
			} parts[] = {{pack.cover, "cover", 161, 255}, {pack.icon, "icon", 57, 57},
				{pack.screenshots[0], "shot", landscape ? 240 : 160, landscape ? 160 : 240},
				{pack.screenshots[1], "shot", landscape ? 240 : 160, landscape ? 160 : 240},
				{pack.screenshots[2], "shot", landscape ? 240 : 160, landscape ? 160 : 240}};
			for (const auto& part : parts)
			{
				Picture p;
				p.what = g.code + " " + part.kind;
				ASSERT_TRUE(igpfile::DecodePicture(part.bytes.data(), part.bytes.size(), p.w, p.h, p.rgba)) << p.what;
				EXPECT_EQ(p.w, part.w) << p.what;
				EXPECT_EQ(p.h, part.h) << p.what;
				if (std::string(part.kind) == "shot")
					EXPECT_EQ(part.bytes.compare(0, 2, landscape ? "\xFF\xD8" : "\x89P"), 0) << p.what;
				// Colours in steps of 16 per channel, counted where they fill 1 % of the picture.
				std::map<int, int> counts;
				for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
					++counts[(p.rgba[i] >> 4) << 8 | (p.rgba[i + 1] >> 4) << 4 | p.rgba[i + 2] >> 4];
				const int colours = static_cast<int>(std::count_if(counts.begin(), counts.end(),
					[&](const std::pair<const int, int>& c) { return c.second * 100 >= p.w * p.h; }));
				EXPECT_GE(colours, 5) << p.what;
				pictures.push_back(std::move(p));
			}
		}
		for (size_t a = 0; a < pictures.size(); ++a)
			for (size_t b = a + 1; b < pictures.size(); ++b)
			{
				const Picture &p = pictures[a], &q = pictures[b];
				if (p.w != q.w || p.h != q.h)
					continue;
				int differ = 0;
				for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
					differ += std::abs(p.rgba[i] - q.rgba[i]) + std::abs(p.rgba[i + 1] - q.rgba[i + 1]) +
							std::abs(p.rgba[i + 2] - q.rgba[i + 2]) > 60;
				// Another game's picture differs in most places, another moment of the same game in some.
				const bool sameGame = p.what.substr(0, 4) == q.what.substr(0, 4);
				EXPECT_GE(differ * 100, p.w * p.h * (sameGame ? 3 : 30)) << p.what << " and " << q.what;
			}
	}

	// The review form's words keep their colours, the pictures behind them are our own: the
	// orange title line (242, 62, 32) on the page background's title band and its orange
	// fields on the background below, the white send caption on the send button's face
	// where its line stands, each at 4.5:1 at least against every pixel there.
	TEST(IGPDemoArt, TheFormsTitleAndSendWordsReadOnTheirPictures)
	{
		const std::filesystem::path data = demodata::Write("igp_form_art") / "data";
		std::string identityBytes, windowBytes, error;
		ASSERT_TRUE(igpfile::ReadFileBounded((data / "igpdata").string(), 1 << 20, identityBytes));
		ASSERT_TRUE(igpfile::ReadFileBounded((data / "window").string(), 1 << 24, windowBytes));
		igpfile::Identity identity;
		ASSERT_TRUE(igpfile::ParseIdentity(identityBytes, identity, error)) << error;
		igpfile::Window window;
		ASSERT_TRUE(igpfile::ParseWindow(windowBytes, static_cast<int>(identity.languages.size()), 0, window, error)) << error;
		const auto lowest = [](const std::string& png, const unsigned char ink[3], int x0, int y0, int x1, int y1) {
			int w = 0, h = 0;
			std::vector<unsigned char> rgba;
			EXPECT_TRUE(igpfile::DecodePicture(png.data(), png.size(), w, h, rgba));
			double least = 21.0;
			for (int y = y0; y < std::min(y1, h); ++y)
				for (int x = x0; x < std::min(x1, w); ++x)
					least = std::min(least, pixelcontrast::Contrast(ink, &rgba[((size_t)y * w + x) * 4]));
			return least;
		};
		const unsigned char orange[3] = {242, 62, 32}, white[3] = {255, 255, 255};
		// The title line: (90, 12) to (310, 37) of the background.
		EXPECT_GE(lowest(window.images[IGP::BG_IMAGE], orange, 90, 12, 310, 37), 4.5);
		// The fields' and the review's orange words, from the nickname's row (150) to the
		// review's end (294), stand on no ground of their own, over the background.
		EXPECT_GE(lowest(window.images[IGP::BG_IMAGE], orange, 0, 145, 320, 294), 4.5);
		// The send caption: the button's frame moved up by 4, a 16-point line centred in it,
		// on the face inside the button's 3-pixel rim.
		EXPECT_GE(lowest(window.images[IGP::SEND_BUTTON_IMAGE], white, 3, 3, 82, 28), 4.5);
	}

	// The review form in each of the demo catalogue's six languages, on the demo's own
	// pictures, as the window shows it (the page at two thirds): every word reads at 4.5:1
	// against the ground around it, the strongest sixth of its ink counted (a tenth for
	// Japanese, whose thin strokes are mostly edge). The black captions, the orange
	// placeholders of the three fields and what a player types into them, the white send
	// caption on its button. The orange words in Japanese are left out: the orange reaches
	// 5.5:1 at most, on black, and the Japanese face's strokes at two thirds never cover a
	// whole pixel of the window.
	TEST_F(IGPPages, ReviewFormWordsReadOnTheirGroundsInEveryLanguage)
	{
		OverlayFont& bold = OverlayFont::Shared(true);
		ASSERT_TRUE(bold.Ready());
		const std::filesystem::path demo = demodata::Write("igp_form_words") / "data";
		const OverlayFont::LineMetrics line = bold.Line(14);
		// The rows a bold 14-point line centred in a 25-point box inks.
		const auto rows = [&line](int boxTop, int& top, int& bottom) {
			const int baseline = boxTop + (25 - (line.ascent + line.descent)) / 2 + line.ascent;
			top = baseline - line.ascent;
			bottom = baseline + line.descent - 1;
		};
		for (int language = 0; language < 6; ++language)
		{
			SCOPED_TRACE("language " + std::to_string(language));
			catalogue_files::MakeData(Data(), FiveGames(), mServers);
			std::filesystem::copy_file(demo / "window", Data() / "window", std::filesystem::copy_options::overwrite_existing);
			std::filesystem::copy_file(demo / "strings.bar", Data() / "strings.bar",
				std::filesystem::copy_options::overwrite_existing);
			InstallDate();
			igpnet::SetProbe([](const std::string&) { return false; });
			IGP igp(nullptr, nullptr, nullptr, language);
			ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
			IGPCatalogueView& view = *igp.View();
			view.SelectTab(3);
			IGPReviewForm& form = view.Form();
			for (int typed = 0; typed < 2; ++typed)
			{
				if (typed)
				{
					form.nickname = u"Zoé Åsberg";
					form.email = u"zoe.asberg@example.com";
					form.review = u"Great puzzles, quick games.";
				}
				igp.PaintIGP();
				std::vector<unsigned char> rgba;
				ASSERT_TRUE(Show(view, rgba));
				// The fields begin 5 points past their captions' ends.
				const int nameEnd = 10 + bold.Measure(OverlayDecode(igp.Text(4)), 14);
				const int mailEnd = 10 + bold.Measure(OverlayDecode(igp.Text(35)), 14);
				const int reviewEnd = 10 + bold.Measure(OverlayDecode(igp.Text(6)), 14);
				int nameTop, nameBottom, mailTop, mailBottom, reviewTop, reviewBottom, fieldTop, fieldBottom;
				rows(150, nameTop, nameBottom);
				rows(165, mailTop, mailBottom);
				rows(187, reviewTop, reviewBottom);
				rows(169, fieldTop, fieldBottom);
				struct Word
				{
					const char* what;
					int left, top, right, bottom;  //!< page points
					bool orange;
				};
				const Word words[] = {
					{"nickname caption", 10, nameTop, nameEnd, std::min(nameBottom, mailTop - 1), false},
					{"e-mail caption", 10, std::max(mailTop, nameBottom + 1), mailEnd, mailBottom, false},
					{"review caption", 10, reviewTop, reviewEnd, std::min(reviewBottom, 203), false},
					{"nickname field", nameEnd + 5, nameTop, 315, std::min(nameBottom, fieldTop - 1), true},
					{"e-mail field", mailEnd + 5, std::max(fieldTop, nameBottom + 1), 315, fieldBottom, true},
					// The review's first line, below the review caption's ground.
					{"review text", 10, 209, 310, 226, true},
					// The send button's face, inside its rim.
					{"send caption", 233, 105, 312, 141, false},
				};
				for (const Word& w : words)
				{
					// What the player typed is in Latin letters in every language.
					const bool japanese = language == 5 && !(w.orange && typed);
					if (japanese && w.orange)
						continue;
					const auto at = [&rgba](int x, int y) { return &rgba[((size_t)y * GLView::kWindowWidth + x) * 4]; };
					const int l = 133 + w.left * 2 / 3, t = w.top * 2 / 3, r = 133 + w.right * 2 / 3, b = w.bottom * 2 / 3;
					unsigned char ground[3];
					pixelcontrast::Commonest(l, t, r, b, at, ground);
					size_t ink = 0;
					const double c = pixelcontrast::InkContrast(l, t, r, b, at, [&ground](int, int) { return ground; },
						japanese ? 0.1 : 1.0 / 6.0, &ink);
					EXPECT_GT(ink, 20u) << w.what;
					EXPECT_GE(c, 4.5) << w.what << (typed ? ", typed" : ", placeholder");
				}
			}
		}
	}

	TEST_F(IGPPages, EmptyCatalogueHasNoIconPages)
	{
		const std::unique_ptr<IGP> owned = OpenOffline({});
		IGP& igp = *owned;
		ASSERT_EQ(igp.GetState(), IGP_STATE_IDLE);
		EXPECT_EQ(igp.View()->IconPages(), 0);
		EXPECT_EQ(igp.View()->BadgeCount(), 0);
	}

	TEST_F(IGPPages, InformationPageLaysOutTheGameAndAsksForItsLinks)
	{
		ASSERT_TRUE(OverlayFont::Shared().Ready());
		mServer.SetPathReply("/redir/", StandinServer::Reply::Text("no"));
		const std::unique_ptr<IGP> owned = OpenOffline(FiveGames());
		IGP& igp = *owned;
		IGPGame* const opened = OpenFirstGameWithNewPrice(igp);
		ASSERT_NE(opened, nullptr);
		IGPGame& game = *opened;
		IGPCatalogueView& view = *igp.View();
		const IGPInfoPage& page = view.InformationPage();
		EXPECT_TRUE(page.NewPrice());
		EXPECT_FALSE(game.m_priceUpdated);
		EXPECT_EQ(page.From(), "");
		// The description's measured lines and 40 points; the screenshot at its own size
		// 25 below, centred on x = 160; the area ends 10 below it.
		const IGPInfoPage::Box d = page.Description(), s = page.Screenshot();
		EXPECT_EQ(d.y, 102);
		EXPECT_EQ(d.w, 320);
		EXPECT_EQ((d.h - 40) % IGPLineHeight(12), 0);
		EXPECT_GE(d.h - 40, IGPLineHeight(12));
		ASSERT_GT(s.w, 0);
		EXPECT_EQ(s.x, 160 - s.w / 2);
		EXPECT_EQ(s.y, d.y + d.h + 25);
		EXPECT_EQ(page.ContentHeight(), s.y + s.h + 10);
		EXPECT_FLOAT_EQ(page.MaxOffset(), std::max(0.0f, page.ContentHeight() - 395.0f));
		// The new price in yellow over the buy button's picture at (220, 43) of the area, 45
		// points down the page.
		igp.PaintIGP();
		std::vector<unsigned char> rgba;
		ASSERT_TRUE(Show(view, rgba));
		const unsigned char* buy = cf::WindowColour(IGP::BUY_BUTTON_IMAGE);
		EXPECT_EQ(PagePixel(rgba, 226, 45 + 43 + 30), (OverlayColour{buy[0], buy[1], buy[2], 255}));
		int yellow = 0;
		for (float x = 253; x < 309; x += 1.5f)
			for (float y = 45 + 43; y < 45 + 85; y += 1.5f)
			{
				const OverlayColour c = PagePixel(rgba, x, y);
				yellow += c.r > 200 && c.g > 200 && c.b < 90;
			}
		EXPECT_GT(yellow, 0);
		// The buy and video buttons ask for their links with a spinner until they fail.
		struct Case
		{
			float x, y;
			bool video;
		} cases[] = {{266, 45 + 64, false}, {162, 45 + 64, true}};
		for (const Case& c : cases)
		{
			const size_t before = mServer.RequestCount();
			Tap(igp, c.x, c.y);
			EXPECT_EQ(igp.GetState(), IGP_STATE_LINK);
			EXPECT_TRUE(view.LinkSpinnerShown());
			ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
			igp.PaintIGP();
			EXPECT_FALSE(view.LinkSpinnerShown());
			ASSERT_EQ(mServer.RequestCount(), before + 1);
			const std::string target = mServer.Requests().back().target;
			EXPECT_NE(target.find("&game=" + game.GetCode() + "&"), std::string::npos);
			EXPECT_EQ(target.find("t=video") != std::string::npos, c.video);
			EXPECT_EQ(target.find("spec_cat"), std::string::npos);  // from the icon page: none
			igp.m_shownErrorTextId = -1;
		}
		// A second visit shows the price white; from a cover list the links carry its name.
		view.OpenInformation(nullptr);
		view.SelectTab(0);
		view.OpenInformation(&game);
		EXPECT_FALSE(view.InformationPage().NewPrice());
		EXPECT_EQ(view.InformationPage().From(), "BS&ctg=INFO");
		Tap(igp, 266, 45 + 64);
		ASSERT_TRUE(RunUntil(igp, IGP_STATE_IDLE));
		EXPECT_NE(mServer.Requests().back().target.find("&spec_cat=BS&ctg=INFO"), std::string::npos);
	}
}

namespace
{
	//! How a price reads on the demo buy button in a window picture: over the page points
	//! left..right, top..bottom (inside the button's rim), each window row's ground is its
	//! commonest colour there (the button is flat along a row, its sheen and its base in
	//! rows of their own); the ink, every pixel that stands out of its row's ground at 1.25,
	//! is grouped by its ground, and the figure is the weakest ground's strongest quarter
	//! of ink. inkPixels receives the ink's count.
	double PriceOnButton(const std::vector<unsigned char>& rgba, float left, float top, float right, float bottom,
		size_t* inkPixels)
	{
		const int x0 = static_cast<int>(133 + left * 2 / 3), x1 = static_cast<int>(133 + right * 2 / 3);
		const int y0 = static_cast<int>(top * 2 / 3), y1 = static_cast<int>(bottom * 2 / 3);
		const auto at = [&rgba](int x, int y) { return &rgba[(static_cast<size_t>(y) * GLView::kWindowWidth + x) * 4]; };
		std::map<int, std::vector<double>> inkOn;
		*inkPixels = 0;
		for (int y = y0; y <= y1; ++y)
		{
			unsigned char ground[3];
			pixelcontrast::Commonest(x0, y, x1, y, at, ground);
			for (int x = x0; x <= x1; ++x)
			{
				const double c = pixelcontrast::Contrast(at(x, y), ground);
				if (c >= 1.25)
					inkOn[ground[0] << 16 | ground[1] << 8 | ground[2]].push_back(c), ++*inkPixels;
			}
		}
		double weakest = 21.0;
		for (auto& g : inkOn)
		{
			// A ground under a few pixels only is the edge of a stroke's row, not a ground.
			if (g.second.size() < 8)
				continue;
			std::sort(g.second.begin(), g.second.end());
			weakest = std::min(weakest, g.second[g.second.size() - 1 - g.second.size() / 4]);
		}
		return *inkPixels ? weakest : 0.0;
	}

	class IGPBuyButtonArt : public IGPPages
	{
	protected:
		//! The catalogue of these games opened offline with the demo data's window pictures.
		std::unique_ptr<IGP> OpenWithDemoWindow(const std::vector<igpfile::ConfigRecord>& records)
		{
			catalogue_files::MakeData(Data(), records, mServers);
			std::error_code ec;
			std::filesystem::copy_file(demodata::Write("igp_buy_art") / "data" / "window", Data() / "window",
				std::filesystem::copy_options::overwrite_existing, ec);
			EXPECT_FALSE(ec) << ec.message();
			InstallDate();
			igpnet::SetProbe([](const std::string&) { return false; });
			auto igp = std::make_unique<IGP>(nullptr, nullptr, nullptr, 0);
			EXPECT_TRUE(RunUntil(*igp, IGP_STATE_IDLE));
			return igp;
		}
	};

	// The demo buy button under its price, as the game's information page draws it: the new
	// price in yellow, then the same price in white on a second visit, each reads at 4.5:1
	// against the button's face on every part of it the price's strokes cross (its sheen
	// above the middle, its base below).
	TEST_F(IGPBuyButtonArt, BothPriceColoursReadOnTheDemoBuyButton)
	{
		ASSERT_TRUE(OverlayFont::Shared().Ready());
		const std::unique_ptr<IGP> owned = OpenWithDemoWindow(FiveGames());
		IGP& igp = *owned;
		IGPGame* const opened = OpenFirstGameWithNewPrice(igp);
		ASSERT_NE(opened, nullptr);
		IGPGame& game = *opened;
		IGPCatalogueView& view = *igp.View();
		for (const bool fresh : {true, false})
		{
			if (!fresh)
			{
				view.OpenInformation(nullptr);
				view.OpenInformation(&game);
			}
			ASSERT_EQ(view.InformationPage().NewPrice(), fresh);
			igp.PaintIGP();
			std::vector<unsigned char> rgba;
			ASSERT_TRUE(Show(view, rgba));
			// The button at (220, 43) of the area, 45 points down the page: the demo's white
			// cart in its left part shows that its picture is drawn.
			int cart = 0;
			for (float x = 224; x < 252; x += 1.5f)
				for (float y = 45 + 43 + 6; y < 45 + 43 + 38; y += 1.5f)
					cart += PagePixel(rgba, x, y) == (OverlayColour{255, 255, 255, 255});
			EXPECT_GT(cart, 5) << "the demo buy button is not drawn";
			size_t ink = 0;
			const double contrast = PriceOnButton(rgba, 255, 45 + 43 + 4, 307, 45 + 43 + 38, &ink);
			ASSERT_GT(ink, 30u) << (fresh ? "yellow" : "white") << ": no price drawn";
			EXPECT_GE(contrast, 4.5) << (fresh ? "yellow" : "white") << " price";
		}
	}
}
