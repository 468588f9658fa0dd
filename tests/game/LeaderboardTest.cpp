// The leaderboard's widgets, boards and page against the stand-in's leaderboard table.
#include "LeaderboardFixture.h"

#include "Common/AnimObject2D.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Online/User/QuorbixUser.h"
#include "Platform/WebOpener.h"

#include <cwchar>
#include <memory>

namespace
{
	//! Rows "<i> :p<i>: <score>" for a list of n entries.
	std::vector<std::wstring> RowTexts(int n)
	{
		std::vector<std::wstring> rows;
		for (int i = 0; i < n; ++i)
			rows.push_back(std::to_wstring(i + 1) + L" :p" + std::to_wstring(i) + L": " + std::to_wstring(100 - i));
		return rows;
	}

	class LeaderboardWidgets : public LeaderboardFixture
	{
	protected:
		void TearDown() override
		{
			delete mPage;
			delete mSprite;
			LeaderboardFixture::TearDown();
		}

		//! A rank page at (100, 80) with a header and n rows, as the boards build it.
		UIPage& RankPage(int n)
		{
			mSprite = LoadRankSprite();
			std::memset(mRows, 0, sizeof(mRows));
			RankListBuilder::Header(mRows[0], 183);
			const std::vector<std::wstring> texts = RowTexts(n);
			for (int i = 0; i < n; ++i)
				std::wcsncpy(mRows[i + 1], texts[(size_t)i].c_str(), UIM_ROW_CHARS - 1);
			mPage = new UIPage(0, mSprite, 5, 100, 80, false);
			RankListBuilder::Build(mPage, mSprite, mRows, n, -1, 183);
			return *mPage;
		}

		int FirstTop() { return mPage->getItem(1)->m_top; }
		int LastBottom() { return mPage->m_items.back()->m_bottom; }
		int Rest() { return mPage->getItem(0)->m_bottom + 8; }

		//! One frame of input and the page's update.
		int Step()
		{
			mInput->Update();
			TouchPad::Update();
			return mPage->update();
		}

		//! A finger down at (400, 300), moved by dy in the next frame; returns that frame's
		//! movement of the first row.
		int Drag(int dy)
		{
			Press(400, 300);
			Step();
			const int before = FirstTop();
			Touch().m_cursorY = 300 + dy;
			Step();
			return FirstTop() - before;
		}

		int Release()
		{
			const int before = FirstTop();
			Touch().ReleaseButton(0);
			Step();
			return FirstTop() - before;
		}

		int Still()
		{
			const int before = FirstTop();
			Step();
			return FirstTop() - before;
		}

		AnimObject2D* mSprite = nullptr;
		UIPage* mPage = nullptr;
		wchar_t mRows[UIM_ROWS][UIM_ROW_CHARS];
	};
}

TEST_F(LeaderboardWidgets, TheSingleBoardsRowsTakeTheJapaneseFontInJapanese)
{
	LangMgr::SetLangId(LangMgr::LANG_JP);
	std::unique_ptr<FontManager> fonts(FontManager::msSingleton ? nullptr : new FontManager());
	struct Case
	{
		bool japaneseRows;
		int rowFont;
	} cases[] = {{true, FontManager::FONT_JAPANESE}, {false, FontManager::FONT_ARIALNARROW_18}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.japaneseRows);
		delete mPage;
		delete mSprite;
		mSprite = LoadRankSprite();
		std::memset(mRows, 0, sizeof(mRows));
		RankListBuilder::Header(mRows[0], 157);
		std::wcsncpy(mRows[1], L"1 :p0: 100", UIM_ROW_CHARS - 1);
		mPage = new UIPage(0, mSprite, 5, 100, 80, false);
		RankListBuilder::Build(mPage, mSprite, mRows, 1, -1, 157, c.japaneseRows);
		auto* header = static_cast<UITextLeaderboard*>(mPage->getItem(0));
		auto* row = static_cast<UITextLeaderboard*>(mPage->getItem(1));
		ASSERT_NE(nullptr, header->m_font);
		ASSERT_NE(nullptr, row->m_font);
		EXPECT_EQ(FontManager::FONT_JAPANESE, header->m_font->GetFontType());
		EXPECT_EQ(c.rowFont, row->m_font->GetFontType());
	}
}

TEST_F(LeaderboardWidgets, AFlickMovesTheRowsFortyThenDecays)
{
	RankPage(20);
	ASSERT_EQ(FirstTop(), Rest());
	EXPECT_EQ(Drag(-70), -40);
	EXPECT_EQ(Release(), -32);
	EXPECT_EQ(Still(), -25);
	EXPECT_EQ(Still(), -20);
	EXPECT_EQ(Still(), -16);
}

TEST_F(LeaderboardWidgets, SixRowsAlwaysReturnBelowTheHeader)
{
	RankPage(6);
	EXPECT_EQ(FirstTop(), 80 + 60);
	for (int dy : {-70, 70, -20})
	{
		Drag(dy);
		Release();
		for (int i = 0; i < 40; ++i)
			Still();
		EXPECT_EQ(FirstTop(), Rest()) << dy;
	}
}

TEST_F(LeaderboardWidgets, SevenRowsDragAndSpringBackAtBothEnds)
{
	RankPage(7);
	EXPECT_EQ(Drag(70), 40);
	Release();
	for (int i = 0; i < 60; ++i)
		Still();
	// Back up to the header; the spring's own speed may carry it a few pixels past.
	EXPECT_LE(FirstTop(), Rest());
	EXPECT_GT(FirstTop(), Rest() - 15);

	EXPECT_EQ(Drag(-70), -40);
	Release();
	for (int i = 0; i < 60; ++i)
		Still();
	EXPECT_GE(LastBottom(), mPage->m_bottom - 12);
	EXPECT_LT(LastBottom(), mPage->m_bottom - 12 + 15);
	EXPECT_LT(FirstTop(), Rest());
}

TEST_F(LeaderboardWidgets, NoRowIsClickedInAFrameTheListMoves)
{
	RankPage(20);
	Drag(-70);
	// The finger lifts over a row's right part while the list still moves.
	const UIObject* row = mPage->getItem(2);
	Touch().m_cursorX = row->m_right - 10;
	Touch().m_cursorY = row->m_top + 5;
	Touch().ReleaseButton(0);
	EXPECT_EQ(Step(), -1);
	for (const UIObject* o : mPage->m_items)
		EXPECT_FALSE(o->m_pressed);
}

TEST_F(LeaderboardWidgets, AFingerDownOnATabSwitchesAtOnce)
{
	mSprite = LoadRankSprite();
	UITable table(0, mSprite, 5, 100, 100, 3);
	for (int k = 0; k < 3; ++k)
	{
		UIPage* p = new UIPage(k, mSprite, 5, 0, 0, false);
		p->setArchor(table.m_left, table.m_top);
		table.addPage(p);
	}
	EXPECT_EQ(table.m_tabWidth, 115 - 26);
	Press(100 + 2 * table.m_tabWidth + 10, 90);
	mInput->Update();
	table.update();
	EXPECT_EQ(table.m_current, 2);
	EXPECT_EQ(table.tabOrder(), (std::vector<int>{0, 1, 2}));
	table.m_current = 1;
	EXPECT_EQ(table.tabOrder(), (std::vector<int>{0, 2, 1}));
}

TEST_F(LeaderboardWidgets, AMessageBoxAnswersByItsButtons)
{
	UIMsgBox box(const_cast<wchar_t*>(L"?"), nullptr, 427, 260, 1);
	auto release = [&](int x, int y) {
		Press(x, y);
		mInput->Update();
		box.update();
		Touch().ReleaseButton(0);
		mInput->Update();
		return box.update();
	};
	EXPECT_EQ(release(327, 355), 0);
	EXPECT_EQ(release(527, 355), 1);
	EXPECT_EQ(release(427, 200), -1);
	EXPECT_EQ(release(800, 450), -1);
}

TEST_F(LeaderboardWidgets, ARowAnswersOnlyInItsRightHundredPixels)
{
	AnimObject2D sprite;
	ASSERT_TRUE(sprite.Load("data/menu/leaderboard.bsprite", "data/menu/leaderboard.png"));
	wchar_t text[UIM_ROW_CHARS] = L"4 :ann: 77";
	UITextLeaderboard row(5, &sprite, 9, 100, 100, text, nullptr);
	ASSERT_EQ(row.m_right - row.m_left, 400);
	EXPECT_EQ(std::wstring(row.m_col[0]), L"4 ");
	EXPECT_EQ(std::wstring(row.m_col[1]), L"ann");
	EXPECT_EQ(std::wstring(row.m_col[2]), L" 77");
	irr::core::position2d<int> p(100 + 150, 110);
	EXPECT_EQ(row.clicked(p, false, true), -1);
	p.X = 100 + 299;
	EXPECT_EQ(row.clicked(p, false, true), -1);
	p.X = 100 + 350;
	EXPECT_EQ(row.clicked(p, false, true), 5);
	p.X = 500;
	p.Y = row.m_bottom;
	EXPECT_EQ(row.clicked(p, false, true), 5);
	// A finger down only flashes the row.
	p.X = 200;
	EXPECT_EQ(row.clicked(p, true, false), -1);
	EXPECT_TRUE(row.m_pressed);
}

TEST_F(LeaderboardWidgets, RowsSplitAtTheFirstAndLastColon)
{
	AnimObject2D sprite;
	ASSERT_TRUE(sprite.Load("data/menu/leaderboard.bsprite", "data/menu/leaderboard.png"));
	struct Case
	{
		const wchar_t* text;
		const wchar_t* rank;
		const wchar_t* name;
		const wchar_t* score;
	} cases[] = {
		{L"1 :a:b:c: 5", L"1 ", L"a:b:c", L" 5"},
		{L"2 :: 7", L"2 ", L"", L" 7"},
		{L"3 :x", L"3 ", L"x", nullptr},
		{L"plain", L"plain", nullptr, nullptr},
	};
	for (const Case& c : cases)
	{
		wchar_t text[UIM_ROW_CHARS];
		std::wcscpy(text, c.text);
		UITextLeaderboard row(1, &sprite, 9, 0, 0, text, nullptr);
		for (int k = 0; k < 3; ++k)
		{
			const wchar_t* want = k == 0 ? c.rank : (k == 1 ? c.name : c.score);
			if (!want)
				EXPECT_EQ(row.m_col[k], nullptr) << c.text;
			else
				EXPECT_EQ(std::wstring(row.m_col[k] ? row.m_col[k] : L"<null>"), want) << c.text;
		}
	}
}

TEST_F(LeaderboardWidgets, TheWebAddressMustBeHttpOrHttps)
{
	EXPECT_TRUE(IsOpenableWebAddress("https://example.org/x"));
	EXPECT_TRUE(IsOpenableWebAddress("http://example.org"));
	for (const char* bad : {"", "ftp://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
			 "https://", "-https://x", "https://x\n--y"})
		EXPECT_FALSE(IsOpenableWebAddress(bad)) << bad;
	EXPECT_FALSE(OpenWebAddress("file:///etc/passwd"));
}

TEST_F(LeaderboardWidgets, CountryCodesGiveTheirFlagFrames)
{
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry("FR"), 19);
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry("US"), 1);
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry("VE"), 83);
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry("XX"), 1);
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry(""), 1);
	EXPECT_EQ(PageLeaderboard::FlagFrameOfCountry(nullptr), 1);
}

// ---------------------------------------------------------------- the page

namespace
{
	class LeaderboardPage : public LeaderboardFixture
	{
	protected:
		//! Logged in, the page's brain list button, and that list's board shown with its
		//! items (the header and the rows).
		void OpenTheBrainList(int items, UIMRankBoard*& board)
		{
			Open();
			ASSERT_TRUE(LogIn());
			Tap(400, 105);
			ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_BRAINTEST));
			board = static_cast<UIMRankBoard*>(Top());
			ASSERT_EQ(board->m_page->itemCount(), items);
		}
	};
}

TEST_F(LeaderboardPage, TheVisionTestUploadsTheLowestVisionValueThenAsksForItsList)
{
	Open();
	EXPECT_EQ(TopKind(), UIMenuStack::UIM_LOGIN);
	ASSERT_TRUE(LogIn());
	EXPECT_EQ(LinesOf(15).size(), 1u);
	Tap(400, 105 + 81 * 2);
	ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_VISIONTEST));
	const std::vector<std::string> scores = LinesOf(0);
	ASSERT_EQ(scores.size(), 1u);
	EXPECT_NE(scores[0].find("|l|117|t|2|s|70|"), std::string::npos) << scores[0];
	const std::vector<std::string> lists = LinesOf(12);
	ASSERT_EQ(lists.size(), 1u);
	EXPECT_NE(lists[0].find("|p|100|t|2|x|0|c|1|l|117|"), std::string::npos) << lists[0];
	EXPECT_EQ(Functions().back() == 12 || Functions().back() == 70, true);
}

TEST_F(LeaderboardPage, AMinigameFetchesItsThreeLevelsFromTheTopWithTheWaitBoardEachTime)
{
	Open();
	ASSERT_TRUE(LogIn());
	Tap(400, 105 + 81 * 3);
	ASSERT_EQ(TopKind(), UIMenuStack::UIM_MINIGAMES);
	// Page 2 by its tab, then its fifth icon: row 16, boards 48 to 50.
	UITable* table = static_cast<UIMMinigames*>(Top())->m_table;
	Tap(100 + 2 * table->m_tabWidth + 20, 80);
	ASSERT_EQ(table->m_current, 2);
	// Each upload and list request goes out under the wait board.
	size_t seen = server.RequestCount();
	int sentWaiting = 0, sentOtherwise = 0;
	Tap(340 + 70, 290 + 60);
	ASSERT_TRUE(FramesUntil([&] {
		const auto requests = server.Requests();
		for (; seen < requests.size(); ++seen)
			if (requests[seen].function == 0 || requests[seen].function == 12)
				(TopKind() == UIMenuStack::UIM_PROCESSING ? sentWaiting : sentOtherwise) += 1;
		return TopKind() == UIMenuStack::UIM_SQUARE;
	}));
	const std::vector<std::string> scores = LinesOf(0), lists = LinesOf(12);
	ASSERT_EQ(scores.size(), 3u);
	ASSERT_EQ(lists.size(), 3u);
	const char* boards[3] = {"|l|50|", "|l|49|", "|l|48|"};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_NE(scores[(size_t)i].find(boards[i]), std::string::npos) << scores[(size_t)i];
		EXPECT_NE(lists[(size_t)i].find(boards[i]), std::string::npos) << lists[(size_t)i];
	}
	EXPECT_EQ(sentWaiting, 6);
	EXPECT_EQ(sentOtherwise, 0);
	// Tab 0 shows list 2 (the easiest level, fetched last).
	UIMSquareboard* board = static_cast<UIMSquareboard*>(Top());
	EXPECT_EQ(board->m_table->m_current, 0);
	EXPECT_EQ(static_cast<UITextLeaderboard*>(board->m_table->getPage(0)->getItem(1))->m_photoList, 2);
	EXPECT_EQ(std::wstring(Page().m_rows[2][0]), L"1 :ann: 96");
	EXPECT_EQ(std::wstring(static_cast<UITextLeaderboard*>(board->m_table->getPage(0)->getItem(1))->m_col[1]), L"ann");
	// Back to the picker, then the menu, then logged out and gone.
	Tap(112, 24);
	EXPECT_EQ(TopKind(), UIMenuStack::UIM_MINIGAMES);
	Tap(112, 24);
	EXPECT_EQ(TopKind(), UIMenuStack::UIM_LEADERBOARD);
	Tap(112, 24);
	int result = -1;
	ASSERT_TRUE(FramesUntil([&] { return result == 0; }, &result));
	EXPECT_EQ(LinesOf(17).size(), 1u);
}

TEST_F(LeaderboardPage, TheBrainListShowsPercentsAndAsksOnlyAboutOthers)
{
	table.SetBoard(115, {{"ann", 95}, {"you", 80}, {"cyd", 70}});
	UIMRankBoard* board = nullptr;
	ASSERT_NO_FATAL_FAILURE(OpenTheBrainList(4, board));
	const int tops[3] = {140, 190, 240};
	for (int i = 1; i <= 3; ++i)
	{
		UITextLeaderboard* row = static_cast<UITextLeaderboard*>(board->m_page->getItem(i));
		EXPECT_EQ(row->m_top, tops[i - 1]);
		EXPECT_EQ(row->m_frame, i == 2 ? 7 : 9);
		EXPECT_EQ(std::wstring(row->m_col[2]).back(), L'%');
	}
	EXPECT_EQ(std::wstring(Page().m_rows[0][0]), L"1 :ann: 95%");
	// One's own row opens nothing; another's right part asks.
	Tap(680, 210);
	EXPECT_FALSE(board->m_question.IsOpen());
	Tap(680, 160);
	ASSERT_TRUE(board->m_question.IsOpen());
	EXPECT_EQ(std::wstring(board->m_question.m_text), L"Add ann as a friend?");
	// The second button only closes; the first sends request 59 with the name.
	Tap(527, 355);
	EXPECT_FALSE(board->m_question.IsOpen());
	EXPECT_TRUE(LinesOf(59).empty());
	Tap(680, 160);
	Tap(327, 355);
	EXPECT_FALSE(board->m_question.IsOpen());
	ASSERT_TRUE(FramesUntil([&] { return LinesOf(59).size() == 1; }));
	EXPECT_NE(LinesOf(59)[0].find("|n|ann|"), std::string::npos);
}

TEST_F(LeaderboardPage, ANameLongerThanARequestCarriesIsNeitherAskedAboutNorLookedUp)
{
	// Seventeen characters whose first fifteen are another player's name, who has a photo.
	const std::string cut = "longname_abcdef", longer = cut + "gh";
	table.AddPlayer({cut, "x", "FR", StandinLeaderboard::PlainPng(48, 48, 0xFF00FF00)});
	table.AddPlayer({longer, "x", "DE", ""});
	table.SetBoard(115, {{"ann", 95}, {longer, 90}, {"you", 80}, {cut, 70}});
	UIMRankBoard* board = nullptr;
	ASSERT_NO_FATAL_FAILURE(OpenTheBrainList(5, board));

	// Photos: the shorter player's comes to that player's row only.
	ASSERT_TRUE(FramesUntil([&] { return Page().m_loaded[0][3] && Page().m_photoPending == 0; }));
	for (int i = 0; i < 30; ++i)
		Frame();
	std::vector<std::string> asked;
	for (const std::string& line : LinesOf(70))
		asked.push_back(line.substr(line.rfind("|n|") + 3));
	EXPECT_EQ(asked, (std::vector<std::string>{"ann|", "you|", cut + "|"}));
	EXPECT_EQ(Page().m_photos[0][1], nullptr);
	EXPECT_NE(Page().m_photos[0][3], nullptr);

	// The longer name's row asks nothing; the shorter one's asks and its request names it.
	Tap(680, 210);
	EXPECT_FALSE(board->m_question.IsOpen());
	Tap(680, 310);
	ASSERT_TRUE(board->m_question.IsOpen());
	EXPECT_EQ(std::wstring(board->m_question.m_text), L"Add " + StringToWString(cut) + L" as a friend?");
	Tap(327, 355);
	ASSERT_TRUE(FramesUntil([&] { return LinesOf(59).size() == 1; }));
	EXPECT_NE(LinesOf(59)[0].find("|n|" + cut + "|"), std::string::npos);
	for (int i = 0; i < 30; ++i)
		Frame();
	EXPECT_EQ(LinesOf(59).size(), 1u);
}

TEST_F(LeaderboardPage, ALongNameHoldingAColonNeitherShowsNorAsksAboutAnotherPlayer)
{
	// Printed whole into its row's line, the long name pushed the score out and the row was
	// split at the name's colon: it showed "mira", the name of the player below it. Cut to
	// the row's room, it shows its own beginning and its score.
	const std::string colon = "mira:" + std::string(125, 'x');
	table.SetBoard(115, {{"ann", 95}, {colon, 90}, {"mira", 85}, {"you", 80}});
	UIMRankBoard* board = nullptr;
	ASSERT_NO_FATAL_FAILURE(OpenTheBrainList(5, board));
	const UITextLeaderboard* row = static_cast<UITextLeaderboard*>(board->m_page->getItem(2));
	EXPECT_EQ(std::wstring(row->m_col[1]).substr(0, 8), L"mira:xxx");
	ASSERT_NE(row->m_col[2], nullptr);
	EXPECT_EQ(std::wstring(row->m_col[2]), L" 90%");
	Tap(680, 210);
	EXPECT_FALSE(board->m_question.IsOpen());
	// The real mira's row asks about her, and the request names her.
	Tap(680, 260);
	ASSERT_TRUE(board->m_question.IsOpen());
	EXPECT_EQ(std::wstring(board->m_question.m_text), L"Add mira as a friend?");
	Tap(327, 355);
	ASSERT_TRUE(FramesUntil([&] { return LinesOf(59).size() == 1; }));
	EXPECT_NE(LinesOf(59)[0].find("|n|mira|"), std::string::npos);
	for (int i = 0; i < 30; ++i)
		Frame();
	EXPECT_EQ(LinesOf(59).size(), 1u);
}

TEST_F(LeaderboardPage, PhotosAreFetchedInListOrderThenStop)
{
	// Minigame row 2: list 0 (board 8) three entries, list 1 (board 7) two, list 2 none.
	table.SetBoard(8, {{"ann", 9}, {"bob", 8}, {"cyd", 7}});
	table.SetBoard(7, {{"dee", 6}, {"eve", 5}});
	table.SetBoard(6, {});
	Open();
	ASSERT_TRUE(LogIn());
	Page().GetLeaderboard(1, 6, 3);
	ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_SQUARE));
	ASSERT_TRUE(FramesUntil([&] { return LinesOf(70).size() >= 5 && Page().m_photoPending == 0; }));
	for (int i = 0; i < 30; ++i)
		Frame();
	std::vector<std::string> asked;
	for (const std::string& line : LinesOf(70))
		asked.push_back(line.substr(line.rfind("|n|") + 3));
	EXPECT_EQ(asked, (std::vector<std::string>{"ann|", "bob|", "cyd|", "dee|", "eve|"}));
	EXPECT_EQ(LinesOf(101).size(), 2u);
	ASSERT_NE(Page().m_photos[0][0], nullptr);
	EXPECT_EQ(Page().m_photos[0][0]->getOriginalSize().Width, 48u);
	EXPECT_EQ(Page().m_photos[0][1], nullptr);
	EXPECT_NE(Page().m_photos[0][2], nullptr);
	EXPECT_EQ(Page().m_flagFrame[0][0], 19);
	EXPECT_EQ(Page().m_flagFrame[0][1], 24);
	// The texture is named by the page, never after the player.
	EXPECT_EQ(std::string(Page().m_photos[0][0]->getName().getPath().c_str()).find("ann"), std::string::npos);
}

TEST_F(LeaderboardPage, NothingListeningShowsTheNetworkMessageThenLeaves)
{
	server.Stop();
	Open();
	std::strcpy(Page().m_userName, "you");
	std::strcpy(Page().m_password, "secret");
	Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
	ASSERT_TRUE(FramesUntil([&] { return Page().m_msgBox != nullptr; }));
	EXPECT_EQ(std::wstring(Page().m_msgBox->m_message), Text(495));
	EXPECT_EQ(Frame(), -1);
	Touch().m_cursorX = 427;
	Touch().m_cursorY = 355;
	Touch().PressButton(0);
	EXPECT_EQ(Frame(), -1);
	Touch().ReleaseButton(0);
	EXPECT_EQ(Frame(), -1);
	EXPECT_EQ(Page().m_msgBox, nullptr);
	EXPECT_EQ(Frame(), 0);
}

TEST_F(LeaderboardPage, RefusedLoginsBringTheFormBackWithTheirMessage)
{
	struct Case
	{
		int code;
		int text;
	} cases[] = {{49, 457}, {60, 457}, {67, 456}, {4, -1}};
	Open();
	std::strcpy(Page().m_userName, "you");
	std::strcpy(Page().m_password, "secret");
	for (const Case& c : cases)
	{
		server.QueueReply(15, StandinServer::Reply::Text("f|15|r|e|" + std::to_string(c.code) + "|"));
		Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
		ASSERT_TRUE(FramesUntil([&] { return TopKind() == UIMenuStack::UIM_LOGIN; })) << c.code;
		UIMLogin* form = static_cast<UIMLogin*>(Top());
		if (c.text < 0)
			EXPECT_EQ(form->m_msgBox, nullptr);
		else
		{
			ASSERT_NE(form->m_msgBox, nullptr) << c.code;
			EXPECT_EQ(std::wstring(form->m_msgBox->m_message), Text(c.text));
		}
		// One form, never a pile of them.
		EXPECT_EQ(Page().m_stack->m_menus.size(), 1u);
	}
}

// Back under a reply that is slow to come leaves at once; a player logged in is logged
// out on the way, without waiting for the log-out's reply.
TEST_F(LeaderboardPage, TheBackButtonUnderTheWaitBoardLogsOutAndLeavesAtOnce)
{
	StandinServer::Reply never;
	never.never = true;
	server.SetReply(12, never);
	server.SetReply(17, never);
	Open();
	ASSERT_TRUE(LogIn());
	Tap(400, 105);
	ASSERT_TRUE(FramesUntil([&] { return !LinesOf(12).empty(); }));
	ASSERT_EQ(TopKind(), UIMenuStack::UIM_PROCESSING);
	ASSERT_TRUE(LinesOf(17).empty());
	const size_t sent = server.RequestCount();
	// The frame the finger lifts is the page's last.
	EXPECT_EQ(Tap(112, 24), 0);
	// The log-out reaches the service, though nothing waits for its reply (which never comes).
	EXPECT_TRUE(server.WaitForRequests(sent + 1, 10000));
	const std::vector<std::string> logouts = LinesOf(17);
	ASSERT_EQ(logouts.size(), 1u);
	EXPECT_NE(logouts[0].find("|u|"), std::string::npos) << logouts[0];
	EXPECT_FALSE(CTavnetProcess::m_gl_login->IsBusy());
	EXPECT_FALSE(CTavnetProcess::m_gl_login->IsLoggedIn());
	EXPECT_FALSE(CTavnetProcess::m_gl_leaderboard->IsBusy());
	// Nothing else follows it.
	mMenu.reset();
	EXPECT_EQ(server.RequestCount(), sent + 1);
}

TEST_F(LeaderboardPage, ALogOutNeverAnsweredSaysSoAfterItsTimeOutAndOneBackLeaves)
{
	StandinServer::Reply never;
	never.never = true;
	server.SetReply(17, never);
	Open();
	ASSERT_TRUE(LogIn());
	Tap(112, 24);
	ASSERT_TRUE(FramesUntil([&] { return LinesOf(17).size() == 1; }));
	EXPECT_EQ(TopKind(), UIMenuStack::UIM_PROCESSING);
	// The request's 18 s on the game's clock are about 545 frames.
	int frames = 0, result = -1;
	ASSERT_TRUE(SteppedFramesUntil([&] { return Page().m_msgBox != nullptr || ++frames > 700; }, &result));
	ASSERT_NE(Page().m_msgBox, nullptr) << "nothing said after " << frames << " frames";
	EXPECT_GT(frames, 18000 / 33 - 5);
	EXPECT_EQ(result, -1);
	EXPECT_EQ(std::wstring(Page().m_msgBox->m_message), Text(495));
	// One back press closes the message and the page goes, without another log-out.
	result = Tap(112, 24);
	if (result != 0)
		result = Frame();
	EXPECT_EQ(result, 0);
	EXPECT_EQ(LinesOf(17).size(), 1u);
}

TEST_F(LeaderboardPage, ALargeRefusalOfTheLogInIsReadAndShownNotTimedOut)
{
	// Two megabytes after the code: the reply is read in time and says what it says.
	server.QueueReply(15, StandinServer::Reply::Text("f|15|r|e|49|" + std::string(2u << 20, 'x')));
	Open();
	std::strcpy(Page().m_userName, "you");
	std::strcpy(Page().m_password, "secret");
	Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
	int frames = 0;
	ASSERT_TRUE(SteppedFramesUntil([&] { return TopKind() == UIMenuStack::UIM_LOGIN || ++frames > 2000; }));
	EXPECT_LT(frames, 18000 / 33);
	UIMLogin* form = static_cast<UIMLogin*>(Top());
	ASSERT_NE(form->m_msgBox, nullptr);
	EXPECT_EQ(std::wstring(form->m_msgBox->m_message), Text(457));
}

TEST_F(LeaderboardPage, ARefusedLogOutStillLeaves)
{
	server.SetReply(17, StandinServer::Reply::Text("f|17|r|e|5|"));
	Open();
	ASSERT_TRUE(LogIn());
	Tap(112, 24);
	int result = -1;
	ASSERT_TRUE(FramesUntil([&] { return result == 0; }, &result, 200));
	EXPECT_EQ(Page().m_msgBox, nullptr);
	EXPECT_EQ(LinesOf(17).size(), 1u);
}
