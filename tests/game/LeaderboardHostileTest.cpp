// The leaderboard page against hostile replies of the service: long and odd names, too many
// entries, replies nobody asked for, bad Base64, a name that looks like a game file, a photo
// that is no picture. Nothing may crash, and the game's own textures stay as they were.
#include "LeaderboardFixture.h"

#include "GameMenu/PageLeaderboard.h"

#include <algorithm>
#include <map>

namespace
{
	struct HostileCase
	{
		const char* what;
		std::vector<StandinLeaderboard::Entry> entries;
		//! Players given a photo (whose picture request the table answers).
		std::vector<std::string> withPhoto;
		//! Scripted replies by function (replacing the table's).
		std::map<int, std::string> replies;
		//! Whether the brain list's board comes up.
		bool boardShown;
		std::function<void(PageLeaderboard&)> check;
	};

	std::string Names(int n)
	{
		std::string s = "n|";
		for (int i = 0; i < n; ++i)
			s += std::to_string(i + 1) + "|p" + std::to_string(i) + "|FR|" + std::to_string(1000 - i) + "|";
		return s;
	}

	std::string Photo(const std::string& base64)
	{
		return "f|101|r|s|d" + base64;
	}

	class LeaderboardHostile : public LeaderboardFixture
	{
	};
}

TEST_F(LeaderboardHostile, RepliesFromTheServerCannotBreakThePage)
{
	const std::string longName(300, 'w');
	const std::string png = StandinLeaderboard::PlainPng(20, 20, 0xFF00FF00);
	const HostileCase cases[] = {
		{"a 300-character name", {{longName, 5}}, {}, {}, true,
			[](PageLeaderboard& p) {
				EXPECT_EQ(std::wcslen(p.m_rows[0][0]), (size_t)PageLeaderboard::ROW_CHARS - 1);
				EXPECT_EQ(std::strlen(p.m_userNames[0][0]), 15u);
			}},
		{"names with ':' and an empty name", {{"a:b", 5}, {"", 4}}, {}, {}, true,
			[](PageLeaderboard& p) {
				EXPECT_EQ(std::wstring(p.m_rows[0][0]), L"1 :a:b: 5%");
				EXPECT_EQ(std::wstring(p.m_rows[0][1]), L"2 :: 4%");
				auto* board = static_cast<UIMRankBoard*>(p.m_stack->Top());
				auto* row = static_cast<UITextLeaderboard*>(board->m_page->getItem(1));
				EXPECT_EQ(std::wstring(row->m_col[1]), L"a:b");
				auto* empty = static_cast<UITextLeaderboard*>(board->m_page->getItem(2));
				ASSERT_NE(empty->m_col[1], nullptr);
				EXPECT_EQ(std::wstring(empty->m_col[1]), L"");
			}},
		{"150 entries", {}, {}, {{12, "f|12|r|s|" + Names(150)}}, true,
			[](PageLeaderboard& p) {
				EXPECT_EQ(p.m_rowCount[0], 100);
				EXPECT_EQ(static_cast<UIMRankBoard*>(p.m_stack->Top())->m_page->itemCount(), 101);
			}},
		{"a list answering the score upload", {}, {}, {{0, "f|12|r|s|" + Names(3)}}, false,
			[](PageLeaderboard& p) { EXPECT_EQ(p.m_listsReceived, 0); }},
		{"a list answering a photo request", {{"ann", 5}}, {"ann"}, {{70, "f|12|r|s|" + Names(3)}}, true,
			[](PageLeaderboard& p) {
				EXPECT_EQ(p.m_listsReceived, 1);
				EXPECT_EQ(p.m_rowCount[0], 1);
			}},
		{"a picture answering a photo request", {{"ann", 5}}, {"ann"}, {{70, Photo("AAAA")}}, true,
			[](PageLeaderboard& p) { EXPECT_FALSE(p.m_loaded[0][0]); }},
		{"Base64 of odd length", {{"ann", 5}}, {"ann"}, {{101, Photo("abc")}}, true,
			[](PageLeaderboard& p) {
				EXPECT_TRUE(p.m_loaded[0][0]);
				EXPECT_EQ(p.m_photos[0][0], nullptr);
			}},
		{"Base64 of \"==\" alone", {{"ann", 5}}, {"ann"}, {{101, Photo("==")}}, true,
			[](PageLeaderboard& p) { EXPECT_EQ(p.m_photos[0][0], nullptr); }},
		{"Base64 with foreign characters", {{"ann", 5}}, {"ann"}, {{101, Photo("\x01\xff!!*#~~")}}, true,
			[](PageLeaderboard& p) { EXPECT_EQ(p.m_photos[0][0], nullptr); }},
		{"a photo that is no picture", {{"ann", 5}}, {"ann"}, {{101, Photo(StandinLeaderboard::Base64("hello, world"))}},
			true, [](PageLeaderboard& p) { EXPECT_EQ(p.m_photos[0][0], nullptr); }},
		{"a damaged PNG", {{"ann", 5}}, {"ann"}, {{101, Photo(StandinLeaderboard::Base64(png.substr(0, 40)))}}, true,
			[](PageLeaderboard& p) { EXPECT_TRUE(p.m_loaded[0][0]); }},
		{"a player named after a game file", {{"../confirm.png", 5}}, {},
			{{70, "f|70|r|s|n|x|a|pz|x||"}, {101, Photo(StandinLeaderboard::Base64(png))}}, true,
			[](PageLeaderboard& p) {
				ASSERT_NE(p.m_photos[0][0], nullptr);
				EXPECT_EQ(p.m_photos[0][0]->getOriginalSize().Width, 20u);
			}},
	};

	irr::video::ITexture* confirm = driver->getTexture("data/menu/confirm.png");
	ASSERT_NE(confirm, nullptr);
	const irr::core::dimension2du confirmSize = confirm->getOriginalSize();
	for (const HostileCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		server.ClearReplies();
		for (const auto& r : c.replies)
			server.SetReply(r.first, StandinServer::Reply::Text(r.second));
		for (const std::string& name : c.withPhoto)
			table.AddPlayer({name, "x", "FR", png});
		table.SetBoard(115, c.entries.empty() ? std::vector<StandinLeaderboard::Entry>{{"ann", 5}} : c.entries);

		Open();
		ASSERT_TRUE(LogIn());
		Page().GetLeaderboard(1, 115, 1);
		const bool shown = FramesUntil([&] { return TopKind() == UIMenuStack::UIM_BRAINTEST; }, nullptr,
			c.boardShown ? 5000 : 200);
		EXPECT_EQ(shown, c.boardShown);
		// The first row's photo comes from the server in its own time: wait for it to be
		// settled (loaded or given up) rather than for a number of quick frames.
		FramesUntil([&] { return Page().m_loaded[0][0]; }, nullptr, c.boardShown ? 1000 : 60);
		c.check(Page());
		EXPECT_EQ(driver->getTexture("data/menu/confirm.png"), confirm);
		EXPECT_EQ(confirm->getOriginalSize(), confirmSize);
		mMenu.reset();
	}
}

TEST(LeaderboardBase64, DecodesWholeGroupsAndRefusesTheRest)
{
	struct Case
	{
		const char* text;
		int length;
		int outLength;
		std::string bytes;
	} cases[] = {
		{"aGk=", 4, 2, "hi"},
		{"aGVsbG8h", 8, 6, "hello!"},
		{"YQ==", 4, 1, "a"},
		{"Zg=v", 4, 3, std::string("f\0/", 3)},
		{"", 0, 0, std::string(1, '\0')},
		{"abc", 3, -1, ""},
		{"==", 2, -1, ""},
		{"a", 1, -1, ""},
	};
	for (const Case& c : cases)
	{
		char* out = nullptr;
		int n = 123;
		base64_decode(c.text, c.length, out, n);
		EXPECT_EQ(n, c.outLength) << c.text;
		if (c.outLength >= 0)
		{
			ASSERT_NE(out, nullptr) << c.text;
			EXPECT_EQ(std::string(out, (size_t)std::max(n, 1)), c.bytes) << c.text;
		}
		else
			EXPECT_EQ(out, nullptr) << c.text;
		delete[] out;
	}
	char* out = nullptr;
	int n = 0;
	base64_decode(nullptr, 4, out, n);
	EXPECT_EQ(out, nullptr);
	EXPECT_EQ(n, -1);
}

TEST_F(LeaderboardHostile, EachPhotoIsAskedOnceForAListAndNoneAfterTheLogOut)
{
	std::string sameEveryRow = "n|";
	for (int i = 1; i <= 100; ++i)
		sameEveryRow += std::to_string(i) + "|bob|DE|" + std::to_string(200 - i) + "|";
	const struct
	{
		const char* what;
		std::string list;
	} cases[] = {
		{"a short last row", "n|1|bob|DE|5|2|dee|"},
		{"an impossible position", "n|2147483647|bob|DE|5|"},
		{"a negative position", "n|-5|bob|DE|5|"},
		{"a position past the rows", "n|2147483647|bob|DE|5|-5|dee|IT|4|"},
		{"one player on every row", sameEveryRow},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		server.ClearReplies();
		server.SetReply(12, StandinServer::Reply::Text("f|12|r|s|" + c.list));
		Open();
		ASSERT_TRUE(LogIn());
		const size_t before = server.RequestCount();
		Page().GetLeaderboard(1, 115, 1);
		ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_BRAINTEST));
		// Ten seconds of the game's frames with the board shown.
		int frames = 0;
		SteppedFramesUntil([&] { return ++frames > 300; });
		std::map<std::string, int> asked;
		const std::vector<StandinServer::Request> requests = server.Requests();
		for (size_t i = before; i < requests.size(); ++i)
			if (requests[i].function == 70)
				asked[requests[i].line.substr(requests[i].line.rfind("|n|") + 3)] += 1;
		EXPECT_EQ(asked["bob|"], 1);
		for (const auto& a : asked)
			EXPECT_EQ(a.second, 1) << a.first;

		// Back to the menu, back again: logged out, and no photo is asked for after it.
		Tap(112, 24);
		ASSERT_EQ(TopKind(), UIMenuStack::UIM_LEADERBOARD);
		Tap(112, 24);
		int result = -1;
		ASSERT_TRUE(FramesUntil([&] { return result == 0; }, &result));
		for (int i = 0; i < 30; ++i)
			Frame();
		const std::vector<int> f = Functions();
		const auto logout = std::find(f.begin() + (long)before, f.end(), 17);
		ASSERT_NE(logout, f.end());
		EXPECT_EQ(std::count(logout, f.end(), 70) + std::count(logout, f.end(), 101), 0);
		mMenu.reset();
	}
}

TEST_F(LeaderboardHostile, AGarbledPhotoLeavesThePlaceholderAndTheListWithoutAWord)
{
	const struct
	{
		const char* what;
		int function;
	} cases[] = {{"photo information", 70}, {"picture", 101}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		server.ClearReplies();
		server.SetReply(c.function, StandinServer::Reply::Text("<html>Service busy</html>"));
		table.SetBoard(115, {{"ann", 5}, {"cyd", 4}});
		const size_t asked = LinesOf(c.function).size(), askedAbout = LinesOf(70).size();
		Open();
		ASSERT_TRUE(LogIn());
		Page().GetLeaderboard(1, 115, 1);
		ASSERT_TRUE(UntilBoard(UIMenuStack::UIM_BRAINTEST));
		ASSERT_TRUE(FramesUntil([&] { return LinesOf(c.function).size() > asked; }));
		int result = -1, frames = 0;
		SteppedFramesUntil([&] { return result != -1 || ++frames > 100; }, &result);
		EXPECT_EQ(result, -1);
		EXPECT_EQ(Page().m_msgBox, nullptr);
		EXPECT_EQ(TopKind(), UIMenuStack::UIM_BRAINTEST);
		EXPECT_EQ(Page().m_rowCount[0], 2);
		EXPECT_EQ(Page().m_photos[0][0], nullptr);
		// Both players were asked about: the garbled reply did not stop the others.
		EXPECT_EQ(LinesOf(70).size() - askedAbout, 2u);
		mMenu.reset();
	}
}

TEST_F(LeaderboardHostile, ALogInReplyTheClientCannotUseShowsTheNetworkMessageAndBackLeaves)
{
	StandinServer::Reply cutShort = StandinServer::Reply::Text("f|15|r|s|u|Uyou|t|1|");
	cutShort.closeEarly = true;
	const struct
	{
		const char* what;
		StandinServer::Reply reply;
	} cases[] = {
		{"a reply cut short", cutShort},
		{"an error without its code", StandinServer::Reply::Text("f|15|r|e|")},
		{"an error whose code is no number", StandinServer::Reply::Text("f|15|r|e|busy|")},
		{"a status that is neither success nor error", StandinServer::Reply::Text("f|15|r|q|")},
		{"a user id of 1 MB", StandinServer::Reply::Text("f|15|r|s|u|" + std::string(1 << 20, '7') + "|t|1|")},
		{"a user id with a line break", StandinServer::Reply::Text("f|15|r|s|u|U\r\nyou|t|1|")},
		{"an empty user id", StandinServer::Reply::Text("f|15|r|s|u||t|1|")},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		server.ClearReplies();
		server.SetReply(15, c.reply);
		const size_t before = server.RequestCount();
		Open();
		std::strcpy(Page().m_userName, "you");
		std::strcpy(Page().m_password, "secret");
		Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
		// The network message shows; back closes it and the page goes.
		ASSERT_TRUE(FramesUntil([&] { return Page().m_msgBox != nullptr; }));
		EXPECT_EQ(std::wstring(Page().m_msgBox->m_message), Text(495));
		int result = -1, presses = 0;
		// The game deletes the page at its first 0: no frame follows it.
		while (result != 0 && presses < 3)
		{
			++presses;
			Press(112, 24);
			result = Frame();
			Touch().ReleaseButton(0);
			if (result != 0)
				result = Frame();
		}
		EXPECT_EQ(result, 0) << "still on the page after " << presses << " back presses";
		// Nothing was sent after the login: no request carries what the reply gave.
		const std::vector<int> f = Functions();
		EXPECT_EQ(std::vector<int>(f.begin() + (long)before, f.end()), std::vector<int>{15});
		EXPECT_FALSE(CTavnetProcess::m_gl_login && CTavnetProcess::m_gl_login->IsLoggedIn());
		mMenu.reset();
		// The finger lifted after the last press reaches no page.
		Frame();
	}
}

// A reply that never completes holds the wait board until the request times out: back
// drops the request and the page leaves at once, whichever request it was.
TEST_F(LeaderboardHostile, BackDropsAReplyThatNeverCompletesAndThePageLeaves)
{
	const struct
	{
		const char* what;
		int function;
		//! Starts the request; false when the page did not get that far.
		std::function<bool()> ask;
	} cases[] = {
		{"the log-in", 15, [&] {
			std::strcpy(Page().m_userName, "you");
			std::strcpy(Page().m_password, "secret");
			Page().SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
			return true;
		}},
		{"a list", 12, [&] {
			if (!LogIn())
				return false;
			Page().GetLeaderboard(1, 115, 1);
			return true;
		}},
		{"the log-out", 17, [&] { return LogIn() && Tap(112, 24) == -1; }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		server.ClearReplies();
		StandinServer::Reply never;
		never.never = true;
		server.SetReply(c.function, never);
		const size_t asked = LinesOf(c.function).size();
		Open();
		ASSERT_TRUE(c.ask());
		ASSERT_TRUE(FramesUntil([&] { return LinesOf(c.function).size() > asked; }));
		ASSERT_EQ(TopKind(), UIMenuStack::UIM_PROCESSING);
		Press(112, 24);
		int result = Frame();
		Touch().ReleaseButton(0);
		for (int frame = 0; frame < 3 && result != 0; ++frame)
			result = Frame();
		EXPECT_EQ(result, 0);
		// Nothing is left running for the components' other users.
		EXPECT_FALSE(CTavnetProcess::m_gl_login->IsBusy());
		EXPECT_FALSE(CTavnetProcess::m_gl_leaderboard->IsBusy());
		mMenu.reset();
	}
}
