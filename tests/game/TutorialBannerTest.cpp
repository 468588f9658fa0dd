// The tutorial's instruction line, read back from the real driver in the whole game on
// the demo data. It runs through a strip of the title bar, from (48, 0) in window pixels
// (x 139 of the design space) to the start button at the bar's right end, at most to
// (427, 100) (x 707): it stands at x 150 for three seconds,
// then two copies 240 apart move left at 0.1 pixel per millisecond, each jumping back
// once its end has passed x 150. The widest line, StressBus in German, is longer than
// the strip: its start shows while it stands, its end later, inside the strip.
#include "MiniGamesPlayFixture.h"

#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
	class TutorialBanner : public MiniGamesPlay
	{
	protected:
		void TearDown() override
		{
			LangMgr::SetLangId(LangMgr::LANG_EN);
			LangMgr::LoadLanguageStrings();
			MiniGamesPlay::TearDown();
		}

		//! The window's columns where the title bar's band holds white text pixels (the
		//! minigame's own title plate stands lower, from row 40).
		std::vector<bool> LitColumns()
		{
			std::vector<unsigned char> rgba;
			EXPECT_TRUE(mApplication.view().glView().ReadPresented(rgba));
			std::vector<bool> lit(480, false);
			for (int y = 0; y < 36 && rgba.size() >= 480 * 320 * 4; ++y)
				for (int x = 0; x < 480; ++x)
				{
					const unsigned char* p = &rgba[(y * 480 + x) * 4];
					if (p[0] > 200 && p[1] > 200 && p[2] > 200)
						lit[x] = true;
				}
			return lit;
		}

		//! The window column of a design-space x.
		static int Column(double x) { return int((x - 67) * 2 / 3); }

		static bool AnyLit(const std::vector<bool>& lit, int from, int to)
		{
			for (int x = std::max(0, from); x <= to && x < 480; ++x)
				if (lit[x])
					return true;
			return false;
		}

		//! The window's pixels as the last frame left them.
		std::vector<unsigned char> Pixels()
		{
			std::vector<unsigned char> rgba;
			EXPECT_TRUE(mApplication.view().glView().ReadPresented(rgba));
			EXPECT_EQ(480u * 320u * 4u, rgba.size());
			rgba.resize(480 * 320 * 4);
			return rgba;
		}

		static double Luminance(const unsigned char* p) { return pixelcontrast::Luminance(p); }

		//! The title bar in the colour of the named minigame's stage, its start button shown.
		void ShowBar(const char* minigame)
		{
			PageTB& bar = PageTB::GetSingleton();
			bar.m_strMiniGameName = minigame;
			bar.SetTitle(L"", PageTB::STYLE_MINIGAME, 0);
			bar.setState(512);
		}

		//! The columns from 40 to 440, "#" lit: what a failure shows.
		static std::string Picture(const std::vector<bool>& lit)
		{
			std::string s;
			for (int x = 40; x < 440; ++x)
				s += lit[x] ? '#' : '.';
			return s;
		}
	};
}

TEST_F(TutorialBanner, ALineLongerThanTheStripShowsItsStartThenItsEnd)
{
	LangMgr::SetLangId(LangMgr::LANG_DE);
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	MiniGameTutorial tutorial;
	tutorial.m_name = "StressBus";
	mState->update = [&]() { tutorial.Update(); };
	mState->paint = [&]() { tutorial.Paint(); };
	Frame();  // the minigame made and the banner's frame 0 drawn
	ASSERT_NE(nullptr, tutorial.m_pMiniGame);
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, tutorial.m_pMiniGame->m_nTutoTextId);
	ASSERT_NE(nullptr, text);
	Font* font = FontManager::GetSingleton().GetFont(FontManager::FONT_T, -5, 0.5f, 0xFFFFFFFF);
	ASSERT_NE(nullptr, font);
	const int w = font->GetTextWidth(text, int(std::wcslen(text)));
	ASSERT_GT(w, 707 - 150) << "the line fits the strip: nothing here would need to scroll";
	// The strip's last column: at most 426, and before the start button where the bar has
	// its picture (this fixture's bar has none, and its button stands where no picture
	// shows it).
	const PageTB& bar = PageTB::GetSingleton();
	const PageTB::Button& button = bar.m_buttons[7];
	const int right = bar.HasBarSprite() && button.w > 0 ? std::min(426, Column(button.cx - button.w / 2) - 1) : 426;

	// Standing, one second in (frame 30): the start at x 150, the strip full to its end.
	for (int i = 0; i < 30; ++i)
		Frame();
	std::vector<bool> lit = LitColumns();
	const int start = Column(150);
	EXPECT_FALSE(AnyLit(lit, 48, start - 3)) << Picture(lit);
	EXPECT_TRUE(AnyLit(lit, start - 1, start + 6)) << Picture(lit);
	EXPECT_TRUE(AnyLit(lit, right - 12, right)) << Picture(lit);
	EXPECT_FALSE(AnyLit(lit, right + 2, right + 2)) << "drawn past the strip\n" << Picture(lit);

	// Frame n draws the standing line while the banner's timer, 33 n, is at most 3000:
	// frame 91 is the last, and frame 91 + k draws the first copy at 150 - 3.3 k. Looked
	// at when its end stands near x 420: lit up to there, dark over the 240 to the second
	// copy, which starts at end + 240.
	const int k = int((150 + w - 420) / 3.3);
	const double end = 150 - 3.3 * k + w;
	ASSERT_LT(end - w, 139) << "the start must have left the strip";
	for (int i = 30; i < 91 + k; ++i)
		Frame();
	lit = LitColumns();
	EXPECT_TRUE(AnyLit(lit, Column(end) - 8, Column(end) + 1)) << Picture(lit);
	EXPECT_FALSE(AnyLit(lit, Column(end) + 3, std::min(right, Column(end + 240) - 3))) << Picture(lit);
	EXPECT_TRUE(AnyLit(lit, Column(end + 240) - 1, std::min(right, Column(end + 240) + 6))) << Picture(lit);
	// Left of its end, the line's last words run to the strip's left edge.
	EXPECT_TRUE(AnyLit(lit, 48, 60)) << Picture(lit);
	EXPECT_FALSE(AnyLit(lit, 20, 46)) << "drawn left of the strip\n" << Picture(lit);
}

// White letters on the bar of each of the six colours (the minigames' stages pick them):
// every pixel of the bar behind the line's rows, as drawn without the line, is dark
// enough that the letters read at a contrast of at least 4.5 to 1.
// One minigame a test: a process keeps the stage it first set up.
class TutorialBannerColour : public TutorialBanner, public testing::WithParamInterface<const char*>
{
};

TEST_P(TutorialBannerColour, TheLineReadsOnTheBar)
{
	{
		const char* const name = GetParam();
		MiniGameTutorial tutorial;
		tutorial.m_name = name;
		ShowBar(name);
		bool banner = false;
		mState->update = [&]() { tutorial.Update(); };
		mState->paint = [&]() {
			if (banner)
				tutorial.Paint();
			else
				PageTB::GetSingleton().Paint(0);
		};
		Frame();
		const std::vector<unsigned char> plain = Pixels();
		banner = true;
		for (int i = 0; i < 10; ++i)
			Frame();
		const std::vector<unsigned char> lined = Pixels();

		// The line's rows and its letters' brightest pixel.
		int top = 320, bottom = -1;
		double letters = 0;
		for (int y = 0; y < 36; ++y)
			for (int x = 48; x < 420; ++x)
			{
				const unsigned char* p = &lined[(y * 480 + x) * 4];
				if (p[0] > 200 && p[1] > 200 && p[2] > 200)
				{
					top = std::min(top, y);
					bottom = std::max(bottom, y);
					letters = std::max(letters, Luminance(p));
				}
			}
		ASSERT_LE(top, bottom) << "no line drawn";
		EXPECT_GT(letters, 0.9) << "the letters are not white";
		double worst = 100;
		int worstX = 0, worstY = 0;
		for (int y = top; y <= bottom; ++y)
			for (int x = 48; x < 420; ++x)
			{
				const double contrast = (letters + 0.05) / (Luminance(&plain[(y * 480 + x) * 4]) + 0.05);
				if (contrast < worst)
				{
					worst = contrast;
					worstX = x;
					worstY = y;
				}
			}
		EXPECT_GE(worst, 4.5) << "at window pixel " << worstX << ", " << worstY;
	}
}

// Blue, green, purple, red, yellow and autumn.
INSTANTIATE_TEST_SUITE_P(Styles, TutorialBannerColour,
		testing::Values("Cube", "AnimalCounter", "Balls", "Domino", "Hohiha", "Racer"));

// The line runs up to the start button at the bar's right end but never over it: the
// button's pixels are the same with the line as without it, in every language.
TEST_F(TutorialBanner, TheLineStopsBeforeTheStartButton)
{
	const LangMgr::MULTILANG languages[6] = {LangMgr::LANG_EN, LangMgr::LANG_FR, LangMgr::LANG_SP, LangMgr::LANG_DE,
		LangMgr::LANG_IT, LangMgr::LANG_JP};
	for (LangMgr::MULTILANG lang : languages)
	{
		SCOPED_TRACE(lang);
		LangMgr::SetLangId(lang);
		ASSERT_TRUE(LangMgr::LoadLanguageStrings());
		MiniGameTutorial tutorial;
		tutorial.m_name = "StressBus";
		ShowBar("StressBus");
		mState->update = [&]() { tutorial.Update(); };
		mState->paint = [&]() { tutorial.Paint(); };
		Frame();
		ASSERT_NE(nullptr, tutorial.m_pMiniGame);
		mState->update = []() {};  // the minigame holds still under the bar's rounded ends

		// The button's window columns: where the right half of the bar with it differs from
		// the bar without it (the hand at the left end pulses).
		tutorial.m_nBannerX1 = 5000;  // the standing line off the strip
		PageTB::GetSingleton().setState(0);
		Frame();
		const std::vector<unsigned char> bare = Pixels();
		PageTB::GetSingleton().setState(512);
		Frame();
		const std::vector<unsigned char> button = Pixels();
		int left = 480;
		for (int y = 0; y < 36; ++y)
			for (int x = 240; x < 480; ++x)
				if (std::memcmp(&bare[(y * 480 + x) * 4], &button[(y * 480 + x) * 4], 3) != 0)
					left = std::min(left, x);
		ASSERT_LT(left, 480) << "no start button drawn";
		ASSERT_GT(left, 300);

		// The line standing at x 150, its start in the strip and its words up to the button.
		tutorial.m_nBannerX1 = 150;
		Frame();
		const std::vector<unsigned char> lined = Pixels();
		int changed = 0, near = 0;
		for (int y = 0; y < 36; ++y)
			for (int x = 240; x < 480; ++x)
				if (std::memcmp(&button[(y * 480 + x) * 4], &lined[(y * 480 + x) * 4], 3) != 0)
				{
					if (x >= left)
						++changed;
					else if (x >= left - 30)
						++near;
				}
		EXPECT_EQ(0, changed) << "the line drew over the button (from column " << left << ")";
		if (lang != LangMgr::LANG_JP)  // the Japanese line ends inside the strip
			EXPECT_GT(near, 0) << "the line stops well before the button";
	}
}
