// The progress screen between the daily test's games: the next minigame's picture, music
// and arrow set up once per reset or released button, the row of five positions, and
// the arrow on the game just played, on the real driver.
#include "MenuFixture.h"

#include "Common/AnimObject2D.h"
#include "GameMenu/PageDTProgress.h"
#include "Lang.h"
#include "PageSheets.h"

// Checks the progress screen with sheets of plain colours, so that a pixel read back tells which
// sheet a piece was drawn from. SetUp writes the sheets, and the tests then name a minigame, let
// Update set the screen up and, where the drawing matters, call Paint inside a scene and read
// points with Design. The language is static state shared with other tests, so it is saved before
// the change and put back at the end.
class ProgressRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		// Icons 0-4 blue, pads 5-9 grey; the grey image all grey.
		std::vector<Box> icons(10, Box{40, 40, kBlue, false});
		// The pads are red in this sheet and grey in the other one, which is how the drawing test
		// tells a coloured position from a grey one.
		for (int i = 5; i < 10; ++i)
			icons[i] = {60, 12, kRed, false};
		WriteSheet("menu/progress_icon", icons);
		std::vector<Box> grey(10, Box{40, 40, kGrey, false});
		for (int i = 5; i < 10; ++i)
			grey[i] = {60, 12, kGrey, false};
		WriteSheet("menu/progress_icon_grey_sheet", grey);
		// Both sheets are made from boxes of the same sizes in the same order, so frames cut for
		// one image fit the other.
		std::filesystem::copy_file(mDir / "data/menu/progress_icon_grey_sheet.png", mDir / "data/menu/progress_icon_gray.png");
		WriteSheet("menu/gameprogress_text", std::vector<Box>(30, Box{50, 10, 0xFFFFFFFF, false}));
		std::vector<pagesheets::Box> arrow(11, pagesheets::Box{16, 16, 0xFF20C020});
		arrow[10] = {8, 8, 0xFFC0C020};
		std::string error;
		ASSERT_TRUE(pagesheets::Write(mDir / "data", "menu/arrow_blue", arrow, {{{0, 2}, {1, 2}}}, error)) << error;
		// The copies look exactly like the blue arrow. The colour test therefore goes by the
		// image's file name, while the drawing test can look for the same green whatever the
		// minigame.
		for (const char* c : {"green", "purple", "red", "yellow", "autumn"})
			std::filesystem::copy_file(mDir / "data/menu/arrow_blue.png", mDir / "data/menu" / (std::string("arrow_") + c + ".png"));
		// The captions follow the language.
		mLang = LangMgr::s_idLang;
		LangMgr::SetLangId((LangMgr::MULTILANG)0);
		SpriteImage picture(480, 320);
		picture.FillRect(0, 0, 480, 320, 0xFF604020);
		// Only PushOver gets a picture, which leaves OpenSeason as the minigame without one.
		WritePng("minigames/pushover/loading.png", picture);
	}

	void TearDown() override
	{
		LangMgr::s_idLang = mLang;
		MenuFixture::TearDown();
	}

	// Turns a point of the 854 x 480 design into a row and a column of the 480 x 320 picture,
	// which shows the middle 720 design columns. The centre (427, 240) becomes row 160, column
	// 240.
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }

	int mLang = -1;
};

TEST_F(ProgressRun, TheFivePositionsRecedeToTheRight)
{
	// Positions count from 1. Each step goes up by 6 and shrinks the scale by 0.2, and the gaps in
	// x narrow from 167 to 88.
	const int xs[5] = {192, 359, 500, 614, 702}, ys[5] = {280, 274, 268, 262, 256};
	const float scales[5] = {1.35f, 1.15f, 0.95f, 0.75f, 0.55f};
	for (int i = 1; i <= 5; ++i)
	{
		int x, y;
		float s;
		PageDTProgress::Position(i, x, y, s);
		EXPECT_EQ(xs[i - 1], x) << i;
		EXPECT_EQ(ys[i - 1], y) << i;
		EXPECT_NEAR(scales[i - 1], s, 1e-5) << i;
	}
}

TEST_F(ProgressRun, TheStagesMusicAndArrowColour)
{
	// Stages 2 and 19 are the ends of the range that has music; their neighbours 1 and 20 give -1.
	EXPECT_EQ(129, PageDTProgress::StageMusic(2));
	EXPECT_EQ(140, PageDTProgress::StageMusic(19));
	EXPECT_EQ(-1, PageDTProgress::StageMusic(1));
	EXPECT_EQ(-1, PageDTProgress::StageMusic(20));
	struct Case
	{
		const char* name;
		int music;
		const char* arrow;
	} cases[] = {{"PushOver", 145, "arrow_blue.png"}, {"OpenSeason", 129, "arrow_green.png"},
		{"Racer", 141, "arrow_autumn.png"}, {"Ascending", 140, "arrow_green.png"}, {"NoSuchGame", -1, "arrow_blue.png"}};
	PageDTProgress page;
	for (const Case& c : cases)
	{
		// The set-up happens in the first Update after a reset, so the name has to be in place
		// between the two.
		page.reset();
		page.m_strMiniGameName = c.name;
		mSound.calls.clear();
		page.Update();
		EXPECT_EQ(c.music, page.m_nMusic) << c.name;
		EXPECT_EQ(1, mSound.Count("StopLooping")) << c.name;
		// An unknown minigame still stops the looping music but starts none, so no play call with
		// -1 may appear.
		EXPECT_EQ(c.music < 0 ? 0 : 1, mSound.Count("Play " + std::to_string(c.music) + " -1")) << c.name;
		ASSERT_NE(nullptr, page.m_pArrow->GetImage()) << c.name;
		EXPECT_NE(std::string::npos, std::string(page.m_pArrow->GetImage()->getName().getPath().c_str()).find(c.arrow))
			<< c.name;
	}
}

TEST_F(ProgressRun, TheSetUpRunsOncePerResetOrReleasedButtonPictureOrNot)
{
	PageDTProgress page;
	page.m_strMiniGameName = "PushOver";
	page.Update();
	EXPECT_EQ("data/minigames/pushover/loading.png", page.m_strPicturePath);
	EXPECT_NE(nullptr, page.m_pPicture);
	// A minigame without its picture is set up once all the same.
	page.reset();
	EXPECT_EQ(nullptr, page.m_pPicture);
	page.m_strMiniGameName = "OpenSeason";
	mSound.calls.clear();
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(-1, page.Update());
	EXPECT_EQ(nullptr, page.m_pPicture);
	EXPECT_EQ(1, mSound.Count("Play 129 -1"));
	// A released button is returned and sets the screen up again.
	mTitleBar->setState(8);
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	Touch().m_cursorX = confirm.cx;
	Touch().m_cursorY = confirm.cy;
	Touch().PressButton(0);
	// Input, title bar and page are updated in this order because the page reports the button the
	// title bar has found released.
	mInput->Update();
	mTitleBar->Update();
	EXPECT_EQ(-1, page.Update());
	Touch().ReleaseButton(0);
	mInput->Update();
	mTitleBar->Update();
	EXPECT_EQ(1, page.Update());
	// The release only clears the loaded flag. The next Update does the set-up, which brings the
	// second play of music 129.
	EXPECT_FALSE(page.m_bLoaded);
	mInput->Update();
	mTitleBar->Update();
	EXPECT_EQ(-1, page.Update());
	EXPECT_EQ(2, mSound.Count("Play 129 -1"));
	// A name of 32 characters is a bug.
	page.reset();
	page.m_strMiniGameName = std::string(32, 'a');
	// The longest name allowed has 31 characters. The death test runs in a child process, and its
	// pattern is a regular expression, hence the escaped brackets.
	EXPECT_DEATH(page.Update(), "mMGName.size\\(\\)<32");
}

TEST_F(ProgressRun, TheNextPositionIsColouredAndTheArrowStandsOnTheLastOne)
{
	PageDTProgress page;
	page.m_strMiniGameName = "PushOver";
	page.Update();
	struct Case
	{
		int n;
		bool coloured[5];
	} cases[] = {{-1, {true, false, false, false, false}}, {2, {false, false, false, true, false}},
		{4, {false, false, false, false, false}}};
	for (const Case& c : cases)
	{
		// Counted from 1, the coloured position is n + 2 and the arrow stands on n + 1. With -1
		// the first is coloured and there is no arrow; with 2 the fourth is coloured and the arrow
		// is on the third; with 4 the coloured one would be the sixth, so the whole row is grey.
		page.m_nGameIndex = c.n;
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		page.Paint();
		for (int i = 1; i <= 5; ++i)
		{
			int x, y;
			float s;
			PageDTProgress::Position(i, x, y, s);
			// The pad's left end, beyond the icon: red when coloured, grey otherwise.
			const int padEdge = x - (int)(30 * s) + 2;
			const Rgba pad = Design(padEdge, y);
			EXPECT_EQ(c.coloured[i - 1] ? Rgba(0xC0, 0x20, 0x20, 255) : Rgba(0x80, 0x80, 0x80, 255), pad)
				<< c.n << " " << i;
		}
		// The arrow's frame over the position just played.
		if (c.n >= 0)
		{
			int x, y;
			float s;
			PageDTProgress::Position(c.n + 1, x, y, s);
			bool green = false;
			// The exact height of the arrow is left open: the column is searched from y = 208 down
			// to 268 for the green that, among the sheets written here, only the arrow has.
			for (int dy = -60; dy <= 0 && !green; dy += 2)
				green = Design(x, 268 + dy) == Rgba(0x20, 0xC0, 0x20, 255);
			EXPECT_TRUE(green) << c.n;
		}
		driver->endScene();
	}
}
