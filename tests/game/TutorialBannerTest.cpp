// The tutorial's instruction line, read back from the real driver in the whole game on
// the demo data. It runs through a strip of the title bar, (48, 0) to (427, 100) in
// window pixels (x 139 to 707 of the design space): it stands at x 150 for three seconds,
// then two copies 240 apart move left at 0.1 pixel per millisecond, each jumping back
// once its end has passed x 150. The widest line, StressBus in German, is longer than
// the strip: its start shows while it stands, its end later, inside the strip.
#include "MiniGamesPlayFixture.h"

#include "FontManager.h"
#include "Lang.h"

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
	const int right = 426;  // the strip's last column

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
