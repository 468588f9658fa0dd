// The coach's speech bubble and its page on the real driver: the word-by-word reveal,
// turning pages with a tap, the confirm button on the last entry, answer buttons laid
// out side by side or stacked and a chosen answer reported once, coach and cached texts.
#include "MenuFixture.h"

#include "Common/BoxText.h"
#include "FontManager.h"
#include "GameMenu/PageCoachTips.h"
#include "GameMenu/PageTips.h"
#include "Lang.h"
#include "PageSheets.h"
#include "StringTableWriter.h"

#include <cstring>

namespace
{
	const irr::u32 kFill = 0xFFE0E0F0, kEdge = 0xFF3050A0, kButton = 0xFF20C020;
	const wchar_t kGlyphs[] = L" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?%#|";
	// Six words of five letters: 35 characters take two lines of the right box.
	const wchar_t kLong[] = L"alpha bravo delta gamma kappa omega sigma theta";
}

class SpeechRun : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		const std::filesystem::path data = mDir / "data";
		std::filesystem::create_directories(data / "2d");
		// Glyphs 8 x 16 in white: the font's colour shows as it is.
		const int n = (int)std::wcslen(kGlyphs);
		ASpriteWriter w(n * 9, 16);
		SpriteImage img(n * 9, 16);
		for (int i = 0; i < n; ++i)
		{
			w.AddGlyph(kGlyphs[i], i * 9, 0, 8, 16);
			if (kGlyphs[i] != L' ')
				img.FillRect(i * 9, 0, 8, 16, 0xFFFFFFFF);
		}
		std::string error;
		for (FontManager::FontType t : {FontManager::FONT_ARIALNARROW_18, FontManager::FONT_NO_BOUND})
		{
			ASSERT_TRUE(w.Write((mDir / FontManager::GetSpriteFile(t)).string(), error)) << error;
			ASSERT_TRUE(img.WritePng((mDir / FontManager::GetImageFile(t)).string(), error)) << error;
		}
		using pagesheets::Box;
		std::vector<Box> bubble(14, Box{2, 2, kEdge});
		bubble[4] = {2, 2, kFill};
		ASSERT_TRUE(pagesheets::Write(data, "menu/dailogue", bubble, {{{12, 1}}}, error)) << error;
		ASSERT_TRUE(pagesheets::Write(data, "menu/botton_small", std::vector<Box>(5, Box{4, 40, kButton}), {}, error))
			<< error;
		WriteCoachTexts();
		mFonts = std::make_unique<FontManager>();
	}

	void TearDown() override
	{
		mMenu.reset();
		mFonts.reset();
		if (LangMgr::s_idLang >= 0)
			LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
		LangMgr::s_idLang = -1;
		MenuFixture::TearDown();
	}

	//! Coach text id i reads "t<i>" but for the few the tests show (14 and 15 empty, as a
	//! table that cannot be read gives them).
	void WriteCoachTexts()
	{
		StringTableWriter writer;
		for (int id = 0; id < LangMgr::k_TextCount[LangMgr::TEXT_COACHSTRING]; ++id)
		{
			std::wstring text = L"t" + std::to_wstring(id);
			if (id == 10)
				text = kLong;
			else if (id == 11)
				text = L"yes";
			else if (id == 12)
				text = L"no";
			else if (id == 13)
				text = L"a much longer answer";
			else if (id == 14 || id == 15)
				text.clear();
			EXPECT_TRUE(writer.AddText(text)) << writer.GetError();
		}
		char path[64];
		LangMgr::GetStringResPath(LangMgr::TEXT_COACHSTRING, LangMgr::LANG_EN, path, sizeof(path));
		std::filesystem::create_directories((mDir / path).parent_path());
		ASSERT_TRUE(writer.Write((mDir / path).string())) << writer.GetError();
		LangMgr::SetLangId(LangMgr::LANG_EN);
		LangMgr::LoadLanguageStrings();
		ASSERT_STREQ(L"yes", LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 11));
	}

	//! A finger down at (x, y) in one frame and up in the next; Update's results.
	std::pair<int, int> TapBox(BoxText& box, int x, int y)
	{
		Touch().m_cursorX = x;
		Touch().m_cursorY = y;
		Touch().PressButton(0);
		mInput->Update();
		const int down = box.Update();
		Touch().ReleaseButton(0);
		mInput->Update();
		const int up = box.Update();
		mInput->Update();
		return {down, up};
	}

	int BoxFrame(BoxText& box)
	{
		mInput->Update();
		mTitleBar->Update();
		return box.Update();
	}

	//! The centre of a box-space rectangle in the design space.
	irr::core::position2d<int> Centre(BoxText& box, const Rect2d& r)
	{
		const Rect2d d = transform2Oz(r, 0, box.GetSceneManager());
		return {(d.left + d.right) / 2, (d.top + d.bottom) / 2};
	}

	//! The title bar reports its confirm button released in this frame.
	void Confirm()
	{
		mTitleBar->m_nTouchedButton = 1;
		mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
	}

	std::unique_ptr<FontManager> mFonts;
};

TEST_F(SpeechRun, OneWordEveryTwoFramesAndATapTurnsThePageAtOnce)
{
	BoxText box;
	box.BuildRes();
	std::wstring text = std::wstring(kLong) + L" " + kLong + L" " + kLong;
	box.Parse(&text[0], BoxText::TIPS_DIR_RIGHT, true);
	ASSERT_GT(box.GetPageCount(), 1);
	EXPECT_EQ(0, BoxFrame(box));
	EXPECT_EQ(0, box.GetCursor());
	EXPECT_EQ(0, BoxFrame(box));
	EXPECT_EQ(5, box.GetCursor());  // "alpha"
	BoxFrame(box);
	EXPECT_EQ(5, box.GetCursor());
	BoxFrame(box);
	EXPECT_EQ(11, box.GetCursor());  // " bravo"
	// The page is far from revealed; a tap on the bubble turns it in the same frame.
	const irr::core::position2d<int> at = Centre(box, box.GetTextRect());
	const std::pair<int, int> r = TapBox(box, at.X, at.Y);
	EXPECT_EQ(0, r.second);
	EXPECT_EQ(1, box.GetPage());
	// On the last page a tap is reported.
	while (box.GetPage() < box.GetPageCount() - 1)
		TapBox(box, at.X, at.Y);
	const irr::core::position2d<int> last = Centre(box, box.GetTextRect());
	EXPECT_EQ(5, TapBox(box, last.X, last.Y).second);
	// A null text reports nothing.
	box.Parse(nullptr, 0, true);
	EXPECT_EQ(0, BoxFrame(box));
}

TEST_F(SpeechRun, TheBubbleGrowsAroundTheTextInItsColours)
{
	BoxText box;
	box.BuildRes();
	wchar_t text[] = L"abc";
	box.Parse(text, BoxText::TIPS_DIR_RIGHT, true);
	for (int i = 0; i < 20; ++i)
		BoxFrame(box);
	const Rect2d& t = BoxText::GetTipsRect();
	const Rect2d& r = box.GetTextRect();
	// The bubble rests on the text grown by the margin of 8; halving its distance, an
	// edge that grows stops one short.
	EXPECT_EQ(r.left - 8, t.left);
	EXPECT_EQ(r.bottom + 8 - 1, t.bottom);
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	box.Paint();
	// Inside the margin left of the text: the fill; far left of the bubble: nothing.
	const Rect2d margin = transform2Oz({t.left + 3, (t.top + t.bottom) / 2, t.left + 3, (t.top + t.bottom) / 2}, 0,
			box.GetSceneManager());
	EXPECT_EQ(Rgba(0xE0, 0xE0, 0xF0, 255), ReadPixel(margin.top * 2 / 3, (margin.left - 67) * 2 / 3));
	EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(margin.top * 2 / 3, (margin.left - 67 - 60) * 2 / 3));
	driver->endScene();
}

TEST_F(SpeechRun, TwoShortAnswersSideBySideThreeStackedAndAChoiceComesBackOnceAfterThirtyFrames)
{
	BoxText box;
	box.BuildRes();
	wchar_t text[] = L"abc", yes[] = L"yes", no[] = L"no", other[] = L"maybe";
	box.Parse(text, BoxText::TIPS_DIR_RIGHT, true);
	box.SetOptions(yes, 0)->SetOptions(no, 1)->SetOptions(nullptr, 2);
	BoxFrame(box);
	ASSERT_EQ(2, box.GetOptionCount());
	EXPECT_EQ(box.GetOptionRect(0).top, box.GetOptionRect(1).top);
	EXPECT_LT(box.GetOptionRect(0).right, box.GetOptionRect(1).left);
	// Buttons are at least 60 wide.
	EXPECT_EQ(60, box.GetOptionRect(0).right - box.GetOptionRect(0).left);
	// While answers are offered, the title bar's confirm button is off.
	mTitleBar->setState(15);
	BoxFrame(box);
	EXPECT_EQ(7, mTitleBar->m_nButtonMask);

	box.SetOptions(other, 2);
	BoxFrame(box);
	ASSERT_EQ(3, box.GetOptionCount());
	EXPECT_LT(box.GetOptionRect(0).top, box.GetOptionRect(1).top);
	EXPECT_EQ(box.GetOptionRect(0).left, box.GetOptionRect(2).left);
	EXPECT_EQ(76, box.GetOptionRect(0).right - box.GetOptionRect(0).left);

	const irr::core::position2d<int> at = Centre(box, box.GetOptionRect(1));
	const std::pair<int, int> r = TapBox(box, at.X, at.Y);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));
	EXPECT_EQ(0, r.second);
	EXPECT_EQ(2, box.GetOptionState(1));
	std::vector<int> results;
	for (int i = 0; i < 32; ++i)
		results.push_back(BoxFrame(box));
	// The release frame, 20 frames of blinking, then 10 of sliding.
	for (int i = 0; i < 32; ++i)
		EXPECT_EQ(i == 29 ? 3 : 0, results[std::size_t(i)]) << i;
}

TEST_F(SpeechRun, TheBoxKeepsItsWordsWhenTheStringTablesAreFreed)
{
	// A language change frees the string tables while a box may still be typing a tip and
	// offering its answers; the box goes on with the words it was given.
	BoxText box;
	box.BuildRes();
	std::vector<wchar_t>* text = new std::vector<wchar_t>(kLong, kLong + std::wcslen(kLong) + 1);
	std::vector<wchar_t>* yes = new std::vector<wchar_t>({L'y', L'e', L's', 0});
	box.Parse(text->data(), BoxText::TIPS_DIR_RIGHT, true);
	box.SetOptions(yes->data(), 0)->SetOptions(nullptr, 1)->SetOptions(nullptr, 2);
	BoxFrame(box);
	delete text;
	delete yes;
	for (int i = 0; i < 80; ++i)
		BoxFrame(box);
	EXPECT_STREQ(kLong, box.GetText());
	EXPECT_STREQ(L"yes", box.OptionText(0));
	EXPECT_EQ(int(std::wcslen(kLong)), box.GetCursor());
}

TEST_F(SpeechRun, TheLastEntryEndsOnlyWithTheConfirmButton)
{
	PageTips* page = new PageTips;
	mMenu.reset(page);
	EXPECT_EQ(-1, page->Update());
	EXPECT_TRUE(page->isOver());
	page->pushText(20, true, 0);
	page->pushText(21, false, 1);
	EXPECT_EQ(0, page->GetDirection());
	EXPECT_EQ(3, page->Update());
	ASSERT_NE(nullptr, page->GetBox()->GetText());
	EXPECT_STREQ(L"t20", page->GetBox()->GetText());
	// A tap on the first entry's bubble moves on to the second.
	Frame();
	const irr::core::position2d<int> at = Centre(*page->GetBox(), page->GetBox()->GetTextRect());
	Tap(at.X, at.Y);
	Frame();
	EXPECT_STREQ(L"t21", page->GetBox()->GetText());
	EXPECT_TRUE(page->isOver());
	// On the last entry a tap leaves it on show; the confirm button ends the speech.
	Tap(at.X, at.Y);
	EXPECT_EQ(3, page->Update());
	EXPECT_STREQ(L"t21", page->GetBox()->GetText());
	Confirm();
	EXPECT_EQ(-1, page->Update());
	EXPECT_EQ(nullptr, page->GetBox()->GetText());
	EXPECT_TRUE(page->GetQueue().empty());
}

TEST_F(SpeechRun, EmptyEntriesShowNoBubbleAndTheConfirmPassesEachInTurn)
{
	PageTips* page = new PageTips;
	mMenu.reset(page);
	page->pushText(14, true, 0);
	page->pushText(15, false, 0);
	EXPECT_EQ(3, page->Update());
	EXPECT_EQ(nullptr, page->GetBox()->GetText());
	// Nothing to tap: the speech waits for the confirm, entry by entry.
	EXPECT_EQ(3, page->Update());
	EXPECT_FALSE(page->isOver());
	Confirm();
	EXPECT_EQ(3, page->Update());
	mTitleBar->m_nTouchedButton = -1;
	EXPECT_EQ(3, page->Update());
	EXPECT_TRUE(page->isOver());
	EXPECT_EQ(nullptr, page->GetBox()->GetText());
	EXPECT_EQ(3, page->Update());
	Confirm();
	EXPECT_EQ(-1, page->Update());
	EXPECT_TRUE(page->GetQueue().empty());
}

TEST_F(SpeechRun, AnAnswerQueuesItsReplyOrIsKeptAsTheEcho)
{
	PageTips* page = new PageTips;
	mMenu.reset(page);
	tagTipsData question;
	question.Clear();
	question.textId[2] = 10;
	question.textId[4] = 11;
	question.textId[5] = 12;
	question.textId[7] = 30;
	question.textId[8] = 31;
	page->pushText(question);
	page->Update();
	Frame();
	BoxText& box = *page->GetBox();
	ASSERT_EQ(2, box.GetOptionCount());
	const irr::core::position2d<int> at = Centre(box, box.GetOptionRect(1));
	Tap(at.X, at.Y);
	for (int i = 0; i < 40 && page->GetQueue().size() == 1; ++i)
		Frame();
	ASSERT_EQ(2u, page->GetQueue().size());
	EXPECT_EQ(31, page->GetQueue()[1].textId[2]);
	Frame();
	EXPECT_STREQ(L"t31", box.GetText());

	// With the echo flag the answer is kept and nothing is queued.
	question.bQuestion = true;
	page->pushText(-1, false, 0);
	page->pushText(question);
	page->Update();
	Frame();
	Tap(at.X, at.Y);
	for (int i = 0; i < 40 && page->GetEchoTips().userSelected < 0; ++i)
		Frame();
	EXPECT_EQ(1, page->GetEchoTips().userSelected);
	EXPECT_EQ(1u, page->GetQueue().size());
	EXPECT_EQ(3, page->Update());
}

TEST_F(SpeechRun, EntryAboveTheCoachTextsShowsTheCachedTexts)
{
	PageTips* page = new PageTips;
	mMenu.reset(page);
	wchar_t* first = new wchar_t[8];
	std::wcscpy(first, L"first");
	wchar_t* last = new wchar_t[8];
	std::wcscpy(last, L"last");
	page->cacheText(1129, first);
	page->cacheText(1138, last);
	const struct
	{
		int id;
		const wchar_t* text;
	} cases[] = {{1128, L"t1128"}, {1129, L"first"}, {1138, L"last"}};
	for (const auto& c : cases)
	{
		page->pushText(c.id, true, 0);
		page->Update();
		ASSERT_NE(nullptr, page->GetBox()->GetText()) << c.id;
		EXPECT_STREQ(c.text, page->GetBox()->GetText()) << c.id;
	}
	page->pushText(1139, true, 0);
	EXPECT_DEATH(page->Update(), "0");
}

TEST_F(SpeechRun, TheCoachPageReturnsTheReleasedButtonAndKeepsItsMusic)
{
	PageCoachTips* page = new PageCoachTips;
	mMenu.reset(page);
	page->CreateMenuItemSceneNode(0);
	EXPECT_NE(nullptr, page->m_layout.m_core.smgr);
	mTitleBar->m_nReleasedButton = -1;
	EXPECT_EQ(-1, page->Update());
	EXPECT_TRUE(mSound.IsInDelayedPool(133));
	EXPECT_EQ(1, mSound.Count("StopLooping"));
	mTitleBar->m_nReleasedButton = 1;
	EXPECT_EQ(1, page->Update());
	// The music waits in the delayed pool: the other music is not stopped again.
	EXPECT_EQ(1, mSound.Count("StopLooping"));
}
