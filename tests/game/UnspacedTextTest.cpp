// Texts with no space to break at, drawn by every caller that breaks its text into lines of
// a given length: the leaderboard's friend question with a name from its server, the
// message box, the modes' dialog box, the profile's save and erase pages, the information
// page's link failure and the help sheet, each given a text that is one long word. None stops the game; the word is
// broken at the caller's line length, and the pixels read back show no line wider than
// that length of glyphs.
#include "LeaderboardFixture.h"

#include "FontManager.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIButton.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/UIObject.h"
#include "MiniGame/MiniGameDatabase.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{
	//! The glyphs are plain boxes of 20 by 30, each font's in a colour of its own, so the
	//! ink of one font reads back apart from the pages' cards and the other fonts.
	const int kGlyphW = 20, kGlyphH = 30;

	irr::u32 GlyphColour(FontManager::FontType t)
	{
		switch (t)
		{
		case FontManager::FONT_ARIALNARROW_24:
			return 0xFF00FF00;
		case FontManager::FONT_T:
			return 0xFFFF00FF;
		case FontManager::FONT_NO_BOUND:
			return 0xFF00FFFF;
		default:
			return 0xFFFFFF00;
		}
	}

	//! One long word of n letters.
	std::wstring Word(int n)
	{
		std::wstring w;
		while ((int)w.size() < n)
			w += L"noah";
		w.resize((size_t)n);
		return w;
	}

	//! A caller of the font's line breaking: how it is opened, the text it breaks (a game
	//! text, or what it builds), its font and line length as it draws them.
	struct Caller
	{
		const char* what;
		FontManager::FontType font;
		float scale;
		int gap;
		int lineChars;
		int letters;
	};
}

class UnspacedText : public LeaderboardFixture
{
protected:
	void SetUp() override
	{
		LeaderboardFixture::SetUp();
		if (HasFatalFailure())
			return;
		for (int t = 0; t < FontManager::FONT_JAPANESE; ++t)
			WriteFont((FontManager::FontType)t);
		std::vector<Box> arrows(34, Box{4, 4, kGrey, false});
		WriteSheet("menu/ui_arrow", arrows);
		WriteSheet("menu/profiles", std::vector<Box>(20, Box{32, 32, kGrey, true}));
		WriteSheet("menu/confirmbg", {{260, 150, kGrey, true}, {80, 36, kBlue, true}});
		std::filesystem::copy_file(mDir / "data/menu/confirmbg.png", mDir / "data/menu/confirmbg_blue.png");
		mFonts = std::make_unique<FontManager>();
	}

	void TearDown() override
	{
		mMenu.reset();
		mFonts.reset();
		LeaderboardFixture::TearDown();
	}

	void WriteFont(FontManager::FontType t)
	{
		const std::string sprite = FontManager::GetSpriteFile(t), image = FontManager::GetImageFile(t);
		const std::string prefix = "data/";
		ASpriteWriter w(1024, 64);
		SpriteImage png(1024, 64);
		for (wchar_t c = 0x20; c < 0x7F; ++c)
		{
			const int i = c - 0x20, x = (i % 50) * kGlyphW, y = (i / 50) * kGlyphH;
			w.AddGlyph(c, x, y, kGlyphW, kGlyphH);
			png.FillRect(x, y, kGlyphW, kGlyphH, GlyphColour(t));
		}
		std::string error;
		const std::filesystem::path path = mDir / sprite;
		std::filesystem::create_directories(path.parent_path());
		ASSERT_TRUE(w.Write(path.string(), error)) << error;
		WritePng(image.substr(prefix.size()), png);
	}

	//! The English game texts: every one empty but the given ones.
	void Texts(const std::map<int, std::wstring>& texts)
	{
		StringTableWriter w;
		for (int id = 0; id < LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]; ++id)
		{
			auto it = texts.find(id);
			w.AddText(it == texts.end() ? L"" : it->second);
		}
		char path[64];
		LangMgr::GetStringResPath(LangMgr::TEXT_GAMESTRING, LangMgr::LANG_EN, path, sizeof(path));
		ASSERT_TRUE(w.Write((mDir / path).string()));
		ASSERT_TRUE(LangMgr::LoadStringRes(path, LangMgr::TEXT_GAMESTRING, LangMgr::k_TextCount[LangMgr::TEXT_GAMESTRING]));
	}

	//! The surface after paint, on black.
	std::vector<unsigned char> Shot(const std::function<void()>& paint)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		paint();
		std::vector<unsigned char> shot((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
		irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
		driver->endScene();
		return shot;
	}

	//! The ink in the font's colour that with shows and without lacks: its width across the
	//! design space (which runs along the turned surface's rows), or -1 when there is none.
	static int InkWidth(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without, irr::u32 colour)
	{
		const auto is = [colour](const unsigned char* p) {
			const int want[3] = {int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF)};
			for (int k = 0; k < 3; ++k)
				if (std::abs(p[k] - want[k]) > 25)
					return false;
			return true;
		};
		int first = -1, last = -1;
		for (int row = 0; row < GLView::kSurfaceHeight; ++row)
			for (int col = 0; col < GLView::kSurfaceWidth; ++col)
			{
				const size_t at = ((size_t)row * GLView::kSurfaceWidth + (size_t)col) * 4;
				if (is(&with[at]) && !is(&without[at]))
				{
					if (first < 0)
						first = row;
					last = row;
				}
			}
		return first < 0 ? -1 : (last - first + 1) * 3 / 2;
	}

	//! The widest line the caller may draw: its line length of glyphs at its scale and gap.
	static int LineWidth(const Caller& c)
	{
		const int w = (int)(kGlyphW * c.scale);
		const int stored = (int)(c.gap / c.scale);
		const float g = stored * c.scale;
		const int gap = (int)(g > 0 ? g + 0.5f : g - 0.5f);
		return (c.lineChars - 1) * (w + gap) + w;
	}

	//! The caller's text drawn and taken away again, by paint and clear: no stop, and the
	//! ink no wider than the caller's line.
	void Check(const Caller& c, const std::function<void()>& paint, const std::function<void()>& clear)
	{
		SCOPED_TRACE(c.what);
		const std::vector<unsigned char> with = Shot(paint);
		clear();
		const std::vector<unsigned char> without = Shot(paint);
		const int width = InkWidth(with, without, GlyphColour(c.font));
		EXPECT_GT(width, 0) << "the text drew nothing";
		// Half a design pixel is lost or gained each side where the surface is read back.
		EXPECT_LE(width, LineWidth(c) + 2);
		// The word is broken: more than one line's worth of it was drawn.
		EXPECT_GT(c.letters, c.lineChars);
	}

	template <class Page>
	Page& OpenPage()
	{
		mPath.reset();
		mPath.push(2, false, 2);
		mPath.push(0, true, 0);
		mMenu.reset();
		Page* page = new Page;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		mTitleBar->setState(4);
		return *page;
	}

	std::unique_ptr<FontManager> mFonts;
};

// The friend question of the leaderboard: a name from the server at the end of a word of 23
// and one of 40 letters, in an English question that puts that word on a line of its own.
TEST_F(UnspacedText, TheLeaderboardsFriendQuestionBreaksALongWordHoldingANameFromTheServer)
{
	// A name from the server is at most 15 characters (a longer one gets no question); in a
	// text written without blanks around it, it is part of one long word.
	const std::wstring name = Word(15);
	for (int letters : {23, 40})
	{
		const Caller c = {"friend question", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 30, 21 + letters};
		SCOPED_TRACE(letters);
		const std::wstring before = Word(letters - 15);
		Texts({{409, L"Add|" + before + L"%ls|to your friends?"}});
		table.SetBoard(115, {{std::string(name.begin(), name.end()), 95}, {"you", 80}});
		Open();
		ASSERT_TRUE(LogIn());
		Tap(400, 105);
		ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_BRAINTEST));
		UIMRankBoard* board = static_cast<UIMRankBoard*>(Top());
		Tap(680, 160);
		ASSERT_TRUE(board->m_question.IsOpen());
		EXPECT_EQ(std::wstring(board->m_question.m_text), L"Add|" + before + name + L"|to your friends?");
		Frame();
		Check(c,
			[&] {
				graphics->Start2DRender();
				board->m_question.Paint();
				graphics->End2DRender();
			},
			[&] { board->m_question.m_text[0] = 0; });
		mMenu.reset();
	}
}

// The message box, the profile's pages, the information page's failure and the help sheet,
// each with its text one word longer than its line.
TEST_F(UnspacedText, EveryCallerWithALineLengthBreaksAWordLongerThanItsLine)
{
	const int helpText = [] {
		MiniGameRecord record;
		return MiniGameDatabase::GetSingleton().GetMiniGameRecord("PushOver", record) ? record.secondTextId : -1;
	}();
	ASSERT_GE(helpText, 0);
	std::wstring message = Word(70);
	struct Row
	{
		Caller caller;
		int text;  //!< the game text given the word; -1: the caller's own text
		std::function<void()> open;
		std::function<void()> paint;
	};
	auto pagePaint = [this] {
		mMenu->DrawUIU();
		mMenu->Paint();
	};
	auto profile = [this](int page) {
		return [this, page] {
			PageProfile& p = OpenPage<PageProfile>();
			Settle();
			p.m_nPage = page;
		};
	};
	std::unique_ptr<UIMsgBox> box;
	std::unique_ptr<PageDialogBox> dialog;
	const Row rows[] = {
		{{"message box", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 30, 70}, -1,
			[&] { box = std::make_unique<UIMsgBox>(&message[0], nullptr, 427, 260, 1); },
			[&] {
				// as the leaderboard's boards paint it, inside their 2-D bracket
				graphics->Start2DRender();
				box->paint();
				graphics->End2DRender();
			}},
		{{"modes' dialog box", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 20, 70}, 364,
			[&] {
				dialog = std::make_unique<PageDialogBox>();
				dialog->CreateMenuItemSceneNode(0);
				dialog->Open(4, 364, 201, 202);
			},
			[&] { dialog->Paint(); }},
		{{"profile save page, title", FontManager::FONT_T, 0.64f, -6, 20, 70}, 434, profile(PageProfile::PROFILE_SAVE),
			pagePaint},
		{{"profile save page, question", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 25, 70}, 445,
			profile(PageProfile::PROFILE_SAVE), pagePaint},
		{{"profile erase page", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 20, 70}, 439, profile(PageProfile::PROFILE_ERASE),
			pagePaint},
		{{"information page, link failure", FontManager::FONT_ARIALNARROW_24, 1.5f, 0, 22, 70}, PageIButton::TEXT_LINK_FAILED,
			[this] {
				PageIButton& p = OpenPage<PageIButton>();
				Settle();
				p.m_subState = PageIButton::SUB_LINK;
			},
			pagePaint},
		{{"help sheet", FontManager::FONT_NO_BOUND, 0.95f, 2, 39, 70}, helpText,
			[this] {
				OpenPage<PageHelp>();
				Settle();
			},
			pagePaint},
	};
	for (const Row& r : rows)
	{
		SCOPED_TRACE(r.caller.what);
		std::map<int, std::wstring> texts;
		if (r.text >= 0)
			texts[r.text] = Word(r.caller.letters);
		Texts(texts);
		r.open();
		Frame();
		Check(r.caller, r.paint, [&] {
			if (r.text >= 0)
				Texts({});
			else
				message[0] = 0;
		});
		mMenu.reset();
		box.reset();
		dialog.reset();
		message = Word(70);
	}
}
