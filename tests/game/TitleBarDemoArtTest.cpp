// The title bar's buttons as the demo data draws them on the real driver: during a play the
// pause button and the music panel's trigger each cover their own touch area and none of
// the other's, and a tap where the player sees one works that one alone; on the main menu
// the four buttons of the bottom row, words included, stay on their own touch areas in
// every language, and a tap on a word works its button. The title's letters, in each style
// of bar, stand upright.
#include "DemoData.h"
#include "MenuFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "FontManager.h"
#include "Lang.h"
#include "MediaPlayer/MediaLibrary.h"
#include "MediaPlayer/MusicManager.h"
#include "Platform/GLView.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! The first and last design x of a run of pixels along a row; first > last when none.
	struct Span
	{
		int first = 1 << 20, last = -1;
		void Add(int x)
		{
			first = std::min(first, x);
			last = std::max(last, x);
		}
		bool Empty() const { return last < first; }
	};
}

class TitleBarDemoArt : public MenuFixture
{
protected:
	void WriteData() override { ASSERT_TRUE(demodata::CopyTo(mDir / "data")); }

	void SetUp() override
	{
		ASSERT_TRUE(kNullDriver);
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		std::filesystem::create_directories(mDir / "music");
		MusicLibrary::SetFolder((mDir / "music").string());
		UniqueTimer::SetFixedRealTime(10000);
		mFonts = std::make_unique<FontManager>();
		UseLanguage(LangMgr::LANG_EN);
	}

	void TearDown() override
	{
		mPanel.reset();
		mFonts.reset();
		if (LangMgr::s_idLang >= 0)
			LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
		LangMgr::s_idLang = -1;
		UniqueTimer::ClearFixedRealTime();
		MusicLibrary::SetFolder("");
		MenuFixture::TearDown();
	}

	void UseLanguage(int lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
	}

	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
	static bool Same(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
	static bool White(const Rgba& p) { return p.r > 230 && p.g > 230 && p.b > 230; }
	static bool Black(const Rgba& p) { return p.r < 8 && p.g < 8 && p.b < 8; }

	//! Row y of the screen (design x 67 to 786) as one paint leaves it.
	template <class Paint>
	std::vector<Rgba> Row(int y, Paint paint)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		paint();
		std::vector<Rgba> row;
		for (int x = 67; x < 787; ++x)
			row.push_back(Design(x, y));
		driver->endScene();
		return row;
	}

	//! Where two paints of a row differ.
	static Span Differ(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
	{
		Span s;
		for (size_t i = 0; i < a.size(); ++i)
			if (!Same(a[i], b[i]))
				s.Add(67 + int(i));
		return s;
	}

	//! The playing bar of a minigame, as the modes set it while a game runs.
	void PlayingBar(int flags)
	{
		mTitleBar->LoadStyle(0);
		mTitleBar->SetTitle(L"", PageTB::STYLE_PLAYING, flags);
		mTitleBar->setState(16);
		mTitleBar->m_nBlockedButton = -1;
	}

	//! One tap at a design point through the title bar's update, which also runs the panel.
	void TapAt(int x, int y)
	{
		mTitleBar->m_nReleasedButton = -1;
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		mInput->Update();
		mTitleBar->Update();
		Touch().ReleaseButton(0);
		mInput->Update();
		mTitleBar->Update();
	}

	std::unique_ptr<FontManager> mFonts;
	std::unique_ptr<MusicManager> mPanel;
};

TEST_F(TitleBarDemoArt, ThePauseButtonAndTheMusicTriggerEachShowOnTheirOwnTouchArea)
{
	const int row = 20;  // through both pictures
	// The pause button: its touch area by the bar's table, its picture the music button
	// image the bar draws with flags bit 3.
	const PageTB::Button& pause = mTitleBar->m_buttons[2];
	ASSERT_EQ(775, pause.cx);
	ASSERT_EQ(27, pause.cy);
	ASSERT_EQ(100, pause.w);
	ASSERT_EQ(55, pause.h);
	PlayingBar(15 & ~PageTB::FLAG_MUSIC);
	const std::vector<Rgba> plain = Row(row, [&] { mTitleBar->Paint(30); });
	PlayingBar(15);
	const std::vector<Rgba> withPause = Row(row, [&] { mTitleBar->Paint(30); });
	const Span pausePicture = Differ(plain, withPause);
	ASSERT_FALSE(pausePicture.Empty());
	// From its touch area's left edge to the screen's right edge (786), within a pixel of
	// the picture's scale.
	EXPECT_NEAR(pause.cx - pause.w / 2, pausePicture.first, 2);
	EXPECT_GE(pausePicture.last, 785);
	// It shows a pause sign: two white bars across its middle.
	{
		const std::vector<Rgba> middle = Row(27, [&] { mTitleBar->Paint(30); });
		int runs = 0;
		bool in = false;
		for (int x = pausePicture.first; x <= pausePicture.last; ++x)
		{
			const bool white = White(middle[size_t(x - 67)]);
			runs += white && !in;
			in = white;
		}
		EXPECT_EQ(2, runs);
	}

	// The music panel's trigger: left anchor x + 593 and top y - 2 with the anchor (70, 0).
	mPanel = std::make_unique<MusicManager>();
	ASSERT_TRUE(mPanel->IsEnabled());
	const MusicManager::HitRect trigger = mPanel->m_rects[MusicManager::MUSIC_BTN_TRIGGER];
	ASSERT_EQ(663, trigger.left);
	ASSERT_EQ(-2, trigger.top);
	const std::vector<Rgba> withTrigger = Row(row, [&] { mTitleBar->Paint(30); });
	const Span triggerPicture = Differ(withPause, withTrigger);
	ASSERT_FALSE(triggerPicture.Empty());
	EXPECT_NEAR(trigger.left, triggerPicture.first, 2);
	EXPECT_NEAR(trigger.right, triggerPicture.last, 2);

	// The touch areas do not overlap, nor does either picture reach into the other's area.
	EXPECT_LT(trigger.right, pause.cx - pause.w / 2);
	EXPECT_LT(triggerPicture.last, pause.cx - pause.w / 2);
	EXPECT_GT(pausePicture.first, trigger.right);

	// Taps where the player sees each: its middle and both ends. The pause button reports
	// button 2 (the mode pauses) and leaves the panel shut; the trigger opens the panel
	// and reports no button of the bar.
	for (int x : {pausePicture.first + 2, (pausePicture.first + pausePicture.last) / 2, pausePicture.last - 2})
	{
		SCOPED_TRACE(x);
		mPanel->ChangeState(MusicManager::MUSIC_PANEL_CLOSED);
		TapAt(x, 22);
		EXPECT_EQ(2, mTitleBar->m_nReleasedButton);
		EXPECT_EQ(MusicManager::MUSIC_PANEL_CLOSED, mPanel->m_nState);
	}
	for (int x : {triggerPicture.first + 2, (triggerPicture.first + triggerPicture.last) / 2, triggerPicture.last - 2})
	{
		SCOPED_TRACE(x);
		mPanel->ChangeState(MusicManager::MUSIC_PANEL_CLOSED);
		TapAt(x, 22);
		EXPECT_EQ(-1, mTitleBar->m_nReleasedButton);
		EXPECT_EQ(MusicManager::MUSIC_PANEL_OPENING, mPanel->m_nState);
	}
	// The window's point (445, 15), on the pause sign: the pause alone.
	mPanel->ChangeState(MusicManager::MUSIC_PANEL_CLOSED);
	TapAt(445 * 3 / 2 + 67, 15 * 3 / 2);
	EXPECT_EQ(2, mTitleBar->m_nReleasedButton);
	EXPECT_EQ(MusicManager::MUSIC_PANEL_CLOSED, mPanel->m_nState);
}

TEST_F(TitleBarDemoArt, TheMainMenusBottomRowKeepsItsPicturesAndWordsOnItsTouchAreas)
{
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		SCOPED_TRACE(lang);
		UseLanguage(lang);
		mTitleBar->SetTitle(L"", PageTB::STYLE_MENU, 5);
		for (int n = 3; n <= 6; ++n)
		{
			SCOPED_TRACE(n);
			const PageTB::Button& b = mTitleBar->m_buttons[n];
			// The rectangles of the row are apart.
			for (int m = n + 1; m <= 6; ++m)
			{
				const PageTB::Button& o = mTitleBar->m_buttons[m];
				EXPECT_TRUE(b.cx + b.w / 2 < o.cx - o.w / 2 || o.cx + o.w / 2 < b.cx - b.w / 2) << m;
			}
			// The word, in the font and scale the bar draws it with, is narrower than the button.
			if (n >= 5)
			{
				const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, n == 5 ? 407 : 408);
				ASSERT_NE(nullptr, text);
				Font* font = LangMgr::IsJapanese() ? mFonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
											   : mFonts->GetFont(FontManager::FONT_WHITE, 0, 1.3f, 0xFFFFFFFF);
				ASSERT_NE(nullptr, font);
				EXPECT_LT(font->GetTextWidth(text, -1), b.w);
			}
			// Everything the button draws, picture and word, lies on its touch area (give
			// or take the pixel its edge at 1.5 falls into): the bottom of the screen stays
			// black elsewhere.
			mTitleBar->setState(1 << (n + 2));
			mTitleBar->m_nBlockedButton = -1;
			mTitleBar->m_nTouchedButton = -1;
			driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
			mTitleBar->PaintConfirm();
			int outside = 0, inside = 0, word = 0;
			for (int y = 390; y < 480; y += 2)
				for (int x = 67; x < 787; ++x)
				{
					const Rgba p = Design(x, y);
					const bool on = b.cx - b.w / 2 - 1 <= x && x <= b.cx + b.w / 2 + 1 && b.cy - b.h / 2 - 1 <= y
							&& y <= b.cy + b.h / 2 + 1;
					if (Black(p))
						continue;
					(on ? inside : outside) += 1;
					word += on && White(p);
				}
			driver->endScene();
			EXPECT_GT(inside, 0);
			EXPECT_EQ(0, outside);
			if (n >= 5)
				EXPECT_GT(word, 0);
		}
	}

	// Taps on the English words: the left half of the online client's and the right end
	// of the leaderboard's work those, not the catalogue and the information page beside.
	UseLanguage(LangMgr::LANG_EN);
	mTitleBar->setState(480);
	for (int n : {5, 6})
	{
		SCOPED_TRACE(n);
		const PageTB::Button& b = mTitleBar->m_buttons[n];
		mTitleBar->setState(1 << (n + 2));
		const std::vector<Rgba> row = Row(b.cy, [&] { mTitleBar->PaintConfirm(); });
		Span wordSpan;
		for (size_t i = 0; i < row.size(); ++i)
			if (White(row[i]))
				wordSpan.Add(67 + int(i));
		ASSERT_FALSE(wordSpan.Empty());
		mTitleBar->setState(480);
		for (int x : {wordSpan.first + 1, (wordSpan.first * 3 + wordSpan.last) / 4, wordSpan.last - 1})
		{
			TapAt(x, b.cy);
			EXPECT_EQ(n, mTitleBar->m_nReleasedButton) << x;
		}
	}
}

//! The bar with the game's own materials, which blend a glyph's texels by their alpha.
class TitleBarText : public TitleBarDemoArt
{
protected:
	void RegisterGameMaterials() override { InitVideoDriver(driver); }
};

TEST_F(TitleBarText, TheTitlesStemsStandUprightInEveryStyle)
{
	// The title's letters as each style of bar writes them, in its font, scale and place:
	// a stem stands in the same columns above and below the letters' middle (half a pixel
	// between the halves shows as a bent stem). Only the stems of I and H stand in the
	// rows measured, a quarter of the letters' height from their top and from their feet.
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	const auto screen = [&](const wchar_t* title, int style) {
		mTitleBar->SetTitle(title, style, 0);
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		mTitleBar->Paint(0);
		std::vector<unsigned char> shot((size_t)w * h * 4);
		irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
		driver->endScene();
		return shot;
	};
	struct Case
	{
		int style;
		const char* what;
	} cases[] = {{PageTB::STYLE_MENU, "menu bar"}, {PageTB::STYLE_MINIGAME, "minigame bar"},
		{PageTB::STYLE_PLAYING, "playing bar"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::vector<unsigned char> bar = screen(L"", c.style), text = screen(L"IHI", c.style);
		// The title's ink at the screen's column x and row y (the surface stands turned):
		// how far the text moved the pixel from the bar, 0 to 1.
		const auto ink = [&](int x, int y) {
			const size_t at = ((size_t)x * w + (size_t)y) * 4;
			int most = 0;
			for (int k = 0; k < 3; ++k)
				most = std::max(most, std::abs(int(text[at + k]) - int(bar[at + k])));
			return most / 255.0;
		};
		int top = h, bottom = -1;
		for (int y = 0; y < 40; ++y)
			for (int x = 0; x < h; ++x)
				if (ink(x, y) > 0.5)
					top = std::min(top, y), bottom = std::max(bottom, y);
		ASSERT_GE(bottom - top, 5);
		// Each stem's middle along a row: its ink's weighted column.
		const auto stems = [&](int y) {
			std::vector<double> middles;
			for (int x = 0; x < h;)
			{
				if (ink(x, y) <= 0.1)
				{
					++x;
					continue;
				}
				double mass = 0, moment = 0;
				for (; x < h && ink(x, y) > 0.1; ++x)
					mass += ink(x, y), moment += ink(x, y) * (x + 0.5);
				middles.push_back(moment / mass);
			}
			return middles;
		};
		const int quarter = (bottom - top + 1) / 4;
		const std::vector<double> upper = stems(top + quarter), lower = stems(bottom - quarter);
		ASSERT_EQ(4u, upper.size()) << "row " << top + quarter;
		ASSERT_EQ(4u, lower.size()) << "row " << bottom - quarter;
		for (size_t i = 0; i < upper.size(); ++i)
			EXPECT_NEAR(upper[i], lower[i], 0.2) << "stem " << i;
	}
}

TEST_F(TitleBarDemoArt, TheQuitQuestionSuitsTrainingsAsWellAsTests)
{
	// Text 364 asks before a test, a training or a bonus game is left from its pause.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		UseLanguage(lang);
		std::wstring text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 364);
		for (wchar_t& c : text)
			c = wchar_t(std::towlower(c));
		EXPECT_EQ(std::wstring::npos, text.find(L"test")) << lang;
	}
}
