// The chat on a real XMPP server (prosody on loopback, TLS required) and the login,
// profile and room screens against the stand-in web service; the chat screen's add-friend
// marks as drawn on the real OpenGL ES driver and tapped.
#include "DemoData.h"
#include "GLESFixture.h"
#include "ProsodyFixture.h"
#include "TavnetFixture.h"
#include "XmppStandin.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Chat/XmlStreamGuard.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Common/CIPhoneSocket.h"
#include "Online/User/QuorbixUser.h"
#include "System/Menu.h"

#include "Platform/Shell.h"

#include <gloox/parser.h>
#include <gloox/presence.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
	//! Records the chat callbacks as lines.
	class ChatLog : public tavnet::QuorbixObserverBase
	{
	public:
		void OnChatConnected() override { lines.push_back("connected"); }
		void OnChatDisconnect(int code) override { lines.push_back("disconnect " + std::to_string(code)); }
		void OnChatMessage(char* from, char* body) override { lines.push_back(std::string("chat ") + from + " " + body); }
		void OnChatRoomInvitation(const char* room, const char* inviter, const char* reason, const char*) override
		{
			lines.push_back(std::string("invite ") + room + " " + inviter + " " + reason);
			invitedRoom = room;
		}
		void OnChatRoomMessage(const char* room, const char* nick, const char* message) override
		{
			lines.push_back(std::string("message ") + nick + " " + message);
			(void)room;
		}
		void OnChatRoomPresence(const char*, const char* nick, int code) override
		{
			lines.push_back(std::string("presence ") + nick + " " + std::to_string(code));
		}
		bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
		std::vector<std::string> lines;
		std::string invitedRoom;
	};

	//! The library's parser keeps the element it holds open to itself. An explicit
	//! instantiation may name a private member (access is not checked there): this one hands
	//! out a pointer to it, so that a test counts what the library holds, as the guard in
	//! front of it must.
	template <class Key, typename Key::Type Member>
	struct Unlock
	{
		friend typename Key::Type Get(Key) { return Member; }
	};
	struct ParserCurrent
	{
		using Type = gloox::Tag* gloox::Parser::*;
		friend Type Get(ParserCurrent);
	};
	template struct Unlock<ParserCurrent, &gloox::Parser::m_current>;
	struct ParserBackBuffer
	{
		using Type = std::string gloox::Parser::*;
		friend Type Get(ParserBackBuffer);
	};
	template struct Unlock<ParserBackBuffer, &gloox::Parser::m_backBuffer>;

	//! The library's parser as the chat's client feeds it, and the elements it holds open.
	class LibraryParser : public gloox::TagHandler
	{
	public:
		void handleTag(gloox::Tag*) override {}

		//! A parse error ends the connection: nothing more reaches the parser.
		void Feed(std::string data)
		{
			if (!m_failed && m_parser.feed(data) >= 0)
				m_failed = true;
		}
		bool Failed() const { return m_failed; }
		//! Bytes the parser keeps unread until more come (the rest of "<![CDATA[" or of an
		//! entity reference): what it holds lags behind what it was given.
		bool Waiting() { return !(m_parser.*Get(ParserBackBuffer())).empty(); }
		int Depth()
		{
			int depth = 0;
			for (const gloox::Tag* t = m_parser.*Get(ParserCurrent()); t; t = t->parent())
				++depth;
			return depth;
		}

	private:
		gloox::Parser m_parser{this};
		bool m_failed = false;
	};

	class TavnetChat : public TavnetScreenSocketFixture
	{
	protected:
		void TearDown() override
		{
			prosody.Stop();
			TavnetScreenSocketFixture::TearDown();
		}

		//! Starts prosody with the accounts bob and ann and names it in the configuration.
		void StartChat()
		{
			if (!ProsodyServer::Available())
				GTEST_SKIP() << "prosody is not installed (tools/setup.sh installs it)";
			std::string error;
			ASSERT_TRUE(prosody.Start(app + "xmpp", error)) << error;
			ASSERT_TRUE(prosody.Register("bob", "pw-b"));
			ASSERT_TRUE(prosody.Register("ann", "pw-a"));
			WriteChatConfig(prosody.CAFile());
		}

		void WriteChatConfig(const std::string& caFile)
		{
			WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php",
				{{"ChatServer", "127.0.0.1:" + std::to_string(prosody.Port())}, {"ChatDomian", "localhost"},
					{"ChatRoomDomian", "conference.localhost"}, {"CAFile", caFile}});
		}

		//! Runs frame until done() or about 15 s passed.
		static bool Until(const std::function<void()>& frame, const std::function<bool()>& done)
		{
			for (int i = 0; i < 3000 && !done(); ++i)
			{
				frame();
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			return done();
		}

		std::vector<int> Functions() const
		{
			std::vector<int> f;
			for (const auto& r : server.Requests())
				f.push_back(r.function);
			return f;
		}

		ProsodyServer prosody;
	};
}

TEST_F(TavnetChat, TwoPlayersMeetInARoom)
{
	StartChat();
	if (IsSkipped() || HasFatalFailure())
		return;
	tavnet::QuorbixChat bob, ann;
	ChatLog bobLog, annLog;
	bob.RegisterObserver(&bobLog);
	bob.RegisterRoomObserver(&bobLog);
	ann.RegisterObserver(&annLog);
	ann.RegisterRoomObserver(&annLog);
	EXPECT_EQ(bob.UserAddress("Bob"), "bob@localhost/QuorbixChat");
	auto both = [&] {
		bob.Update();
		ann.Update();
	};
	bob.Login("Bob", "pw-b");
	ann.Login("ann", "pw-a");
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("connected") && annLog.Has("connected"); }))
		<< (bobLog.lines.empty() ? "" : bobLog.lines.back());

	std::unique_ptr<tavnet::QuorbixChatRoom> room(bob.CreateChatRoom("Bob", "Bob"));
	EXPECT_STREQ(room->GetName(), "bob");
	EXPECT_EQ(std::string(room->GetAddress()).find("bob-"), 0u);
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("presence bob 1"); }));
	room->SendChatMessage(FormatChatLine(5, "hello").c_str());
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("message bob \\5\\hello"); }));

	room->Invite("ann", "come in");
	ASSERT_TRUE(Until(both, [&] { return !annLog.invitedRoom.empty(); }));
	EXPECT_TRUE(annLog.Has("invite " + std::string(room->GetAddress()) + " bob come in")) << annLog.lines.back();
	std::unique_ptr<tavnet::QuorbixChatRoom> annRoom(ann.AcceptRoomInvitation(annLog.invitedRoom.c_str(), "ann"));
	EXPECT_STREQ(annRoom->GetName(), "bob");
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("presence ann 1") && annLog.Has("presence ann 1"); }));
	EXPECT_TRUE(annLog.Has("presence bob 1"));

	annRoom->GetRoom()->setPresence(gloox::Presence::XA);
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("presence ann 3"); }));
	annRoom->Leave();
	ASSERT_TRUE(Until(both, [&] { return bobLog.Has("presence ann 5"); }));

	// The keep-alive blank goes only after more than three minutes.
	const int start = bob.GetLastKeepAlive();
	int now = start + 180000;
	TVNSetClockSource([&] { return now; });
	bob.Update();
	EXPECT_EQ(bob.GetLastKeepAlive(), start);
	now = start + 180001;
	bob.Update();
	EXPECT_EQ(bob.GetLastKeepAlive(), now);
	TVNSetClockSource(nullptr);

	room->Leave();
	bob.Logout();
	ann.Logout();
	// Rooms outlive the client and go without traffic.
	room.reset();
	annRoom.reset();
}

TEST_F(TavnetChat, AnUntrustedServerIsRefused)
{
	StartChat();
	if (IsSkipped() || HasFatalFailure())
		return;
	WriteChatConfig("");
	tavnet::QuorbixChat chat;
	ChatLog log;
	chat.RegisterObserver(&log);
	chat.Login("bob", "pw-b");
	ASSERT_TRUE(Until([&] { chat.Update(); }, [&] { return !log.lines.empty(); }));
	EXPECT_EQ(log.lines[0].rfind("disconnect", 0), 0u) << log.lines[0];
	EXPECT_FALSE(chat.IsActive());
}

TEST_F(TavnetChat, ARememberedAccountLogsInThroughTheWholeChain)
{
	StartChat();
	if (IsSkipped() || HasFatalFailure())
		return;
	CTavnet::SaveUserInfo(true, "bob", "pw-b", 99);
	server.SetReply(15, StandinServer::Reply::Text("f|15|r|s|u|U7|t|99|gct|2009|un|7|"));
	server.SetReply(81, StandinServer::Reply::Text(
		"f|81|r|s|un|7|n|bob|e|bob@example.org|ef|1|c|FR|a|s3|ax|a:b|r|4|f|Bob|l|B|g|1|b|2000-01-01|x|0|t|3|"));
	{
		std::ofstream(g_tvnSavePath + "gctime_bob") << "2009";
	}
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateLogin* login = new TavnetStateLogin(&host);
	host.PushTavnetState(login);
	EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_PROCESS);
	ASSERT_TRUE(Until([&] { host.GetCurState()->UpdateAnimation(); },
		[&] { return host.GetCurState() != login || login->GetSubState() == TavnetStateLogin::SUB_MESSAGE; }))
		<< login->GetErrorCode();
	ASSERT_NE(host.GetCurState(), login) << "error " << login->GetErrorCode();
	EXPECT_EQ(host.GetCurState()->State(), TavnetState::STATE_MENU);
	// The chain; the keep-alive (16) runs beside it from the first frame logged in.
	std::vector<int> chain = Functions();
	chain.erase(std::remove(chain.begin(), chain.end(), 16), chain.end());
	EXPECT_EQ(chain, (std::vector<int>{15, 99, 73, 74, 86, 81, 101, 88}));
	EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_LOGIN);
	EXPECT_STREQ(login->UserName(), "");
	EXPECT_EQ(server.Requests()[0].line.find("|u|bob|p|pw-b|"), std::string("f|15|i|4242").size());
}

TEST_F(TavnetChat, TheWatchdogEndsALoginThatTakesTooLong)
{
	// The web chain completes; the chat server (a socket that listens and never answers)
	// keeps the login waiting on the chat until the watchdog ends it.
	const int silent = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in a{};
	a.sin_family = AF_INET;
	a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	ASSERT_EQ(bind(silent, (sockaddr*)&a, sizeof(a)), 0);
	ASSERT_EQ(listen(silent, 4), 0);
	socklen_t n = sizeof(a);
	getsockname(silent, (sockaddr*)&a, &n);
	WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php",
		{{"ChatServer", "127.0.0.1:" + std::to_string(ntohs(a.sin_port))}, {"ChatDomian", "localhost"}});
	CTavnet::SaveUserInfo(true, "bob", "pw-b", 0);
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateLogin* login = new TavnetStateLogin(&host);
	host.PushTavnetState(login);
	ASSERT_EQ(login->GetSubState(), TavnetStateLogin::SUB_PROCESS);
	// Until the last web reply (88) is read, not only sent: a request still pending when
	// the clock jumps would time out on its own before the watchdog.
	ASSERT_TRUE(Until([&] { login->UpdateAnimation(); }, [&] {
		const std::vector<int> f = Functions();
		return std::find(f.begin(), f.end(), 88) != f.end() && !TavnetState::m_gl_user->IsBusy();
	}));
	login->UpdateAnimation();
	EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_PROCESS);
	const int start = login->GetRequestStart();
	int now = start + 90000;
	TVNSetClockSource([&] { return now; });
	login->UpdateAnimation();
	EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_PROCESS) << login->GetErrorCode();
	now += 1;
	login->UpdateAnimation();
	EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_MESSAGE);
	EXPECT_EQ(login->GetErrorCode(), 41);
	// A chat connection that comes later is ignored.
	login->OnChatConnected();
	EXPECT_EQ(host.GetCurState(), login);
	TVNSetClockSource(nullptr);
	close(silent);
}

TEST_F(TavnetChat, SavingTheProfileSendsOnlyWhatChanged)
{
	// A chat server that refuses: the re-login after a new name is only started.
	WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php",
		{{"ChatServer", "127.0.0.1:1"}, {"ChatDomian", "localhost"}, {"ChatRoomDomian", "conference.localhost"}});
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateLogin* login = new TavnetStateLogin(&host);
	host.PushTavnetState(login);
	RecordingObserver o;
	TavnetState::m_gl_user->RegisterObserver(&o);
	TavnetState::m_gl_user->sendGetUserInfo(nullptr);
	ASSERT_TRUE(Pump(*TavnetState::m_gl_user, o));
	TavnetState::m_gl_user->setPassword("pw");
	TavnetStateProfile* profile = new TavnetStateProfile(&host);
	host.PushTavnetState(profile);
	auto frame = [&] { host.GetCurState()->UpdateAnimation(); };
	const size_t before = server.RequestCount();

	// Unchanged: only the user information, then the screen goes.
	profile->OnMenuItemClicked(1);
	ASSERT_TRUE(Until(frame, [&] { return host.GetCurState() == login; }));
	std::vector<int> sent = Functions();
	EXPECT_EQ(std::vector<int>(sent.begin() + (long)before, sent.end()), (std::vector<int>{81}));
	host.Update();

	// Name, e-mail and avatar: 14, 82, 71, 81 one after the other, then the chat again.
	profile = new TavnetStateProfile(&host);
	host.PushTavnetState(profile);
	profile->OnMenuItemClicked(2560);
	ASSERT_TRUE(Until(frame, [&] { return profile->GetSubState() == TavnetStateProfile::VIEW_AVATARS && !profile->IsProcess()
															&& server.RequestCount() >= before + 5; }));
	profile->HandleEvent(tavnet::_event{1, tavnet::TOUCH_PRESS, 179, 130});
	profile->HandleEvent(tavnet::_event{0, tavnet::TOUCH_RELEASE, 179, 130});
	for (int i = 0; i < 4; ++i)
		profile->UpdateAnimation();
	EXPECT_EQ(profile->GetSelected(), 2);
	profile->OnMenuItemClicked(1);
	EXPECT_EQ(profile->GetAvatarIndex(), 1);
	std::snprintf(profile->UserName(), 16, "%s", "Robert");
	std::snprintf(profile->Email(), 128, "%s", "rob@example.org");
	const size_t mark = server.RequestCount();
	profile->OnMenuItemClicked(1);
	ASSERT_TRUE(Until(frame, [&] { return profile->NameChanged() && TavnetState::m_gl_chat->GetClient(); }));
	sent = Functions();
	EXPECT_EQ(std::vector<int>(sent.begin() + (long)mark, sent.end()), (std::vector<int>{14, 82, 71, 81}));
	EXPECT_NE(server.Requests()[mark].line.find("Robert"), std::string::npos);
}

namespace
{
	//! The chat fixture on the demo data, with the real OpenGL ES driver: the host paints its
	//! screens into the portrait surface, read back as the landscape screen.
	class TavnetChatDrawn : public TavnetChat
	{
	protected:
		void SetUp() override
		{
			TavnetChat::SetUp();
			if (HasFatalFailure())
				return;
			ASSERT_TRUE(demodata::CopyTo(app + "data"));
			// The copy brought the demo data's configuration: the test's server again.
			WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php");
			std::string error;
			ASSERT_TRUE(view.Create(true, error)) << error;
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_OPENGL;
			p.WindowSize = irr::core::dimension2d<irr::u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight);
			p.EventReceiver = &engineLog;
			device = irr::createDeviceEx(p);
			ASSERT_NE(device, nullptr);
			savedApp = appPath;
			appSaved = true;
			std::snprintf(appPath, sizeof(appPath), "%s", app.c_str());
			view.BeginFrame();
		}

		void TearDown() override
		{
			if (appSaved)
				std::snprintf(appPath, sizeof(appPath), "%s", savedApp.c_str());
			if (device)
				device->drop();
			device = nullptr;
			view.Destroy();
			TavnetChat::TearDown();
		}

		//! Pixels of the landscape rectangle x0..x1, y0..y1 (inclusive) in the add-friend
		//! mark's green.
		static int MarkPixels(int x0, int y0, int x1, int y1)
		{
			glFinish();
			std::vector<unsigned char> surface(320 * 480 * 4);
			glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, surface.data());
			int n = 0;
			for (int y = std::max(y0, 0); y <= y1 && y < 320; ++y)
				for (int x = std::max(x0, 0); x <= x1 && x < 480; ++x)
				{
					const unsigned char* c = &surface[(size_t)(((479 - x) * 320 + (319 - y)) * 4)];
					n += std::abs(c[0] - 0x3C) <= 12 && std::abs(c[1] - 0xC8) <= 12 && std::abs(c[2] - 0x78) <= 12;
				}
			return n;
		}

		GLView view;
		EngineLog engineLog;
		irr::IrrlichtDevice* device = nullptr;
		std::string savedApp;
		bool appSaved = false;
	};
}

// The chat's add-friend marks as the player meets them, on the demo art: a talker whose
// whole name a friend request carries shows the mark, and a tap on the talker asks and
// sends that name; a longer name (cut, it would name another player or end inside a
// character) shows no mark and a tap asks nothing. Both marks: the other member's in a
// room of two (398, -2, where the tab strip is drawn over it) and a talker's line in a
// room of more.
TEST_F(TavnetChatDrawn, TheAddFriendMarkShowsAndAsksOnlyForANameARequestCarriesWhole)
{
	if (HasFatalFailure())
		return;
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	TavnetStateChat* chat = new TavnetStateChat(&host, nullptr);
	host.PushTavnetState(chat);
	const auto frame = [&] {
		glClear(GL_COLOR_BUFFER_BIT);
		host.Update();
	};
	// A tap at (x, y) of the landscape screen, through the host's touch.
	const auto tap = [&](int x, int y) {
		host.handleTouch((float)(320 - y), (float)x, true);
		frame();
		host.handleTouch((float)(320 - y), (float)x, false);
		frame();
	};
	frame();
	RecordingObserver o;
	TavnetState::m_gl_user->RegisterObserver(&o);
	TavnetState::m_gl_user->sendGetUserInfo(nullptr);
	ASSERT_TRUE(Pump(*TavnetState::m_gl_user, o));
	ASSERT_STREQ(TavnetState::m_gl_user->getUserName(), "You");
	ASSERT_TRUE(Until(frame, [&] {
		const std::vector<std::string> lines = Lines();
		return !lines.empty() && lines.back().find("f|61|") == 0 && !TavnetState::m_gl_userFriend->IsBusy();
	}));
	// A room of the player's own stays open under the rooms of the cases.
	const auto open = [&](const std::string& address) {
		chat->AddChatRoom(new tavnet::QuorbixChatRoom(nullptr, address, "room", "you"));
		chat->OnChatRoomPresence(address.c_str(), "you", 1);
	};
	open("lobby@conference.localhost");
	ASSERT_EQ(chat->GetView(), TavnetStateChat::VIEW_CHAT);
	tavnet::CTavnetFont* font = host.GetFont(3);
	ASSERT_NE(font, nullptr);

	const struct
	{
		std::string talker;
		bool offered;
	} cases[] = {
		{"abcdefghijklmno", true},
		// The first fifteen bytes of these are another player's name.
		{"abcdefghijklmnop", false},
		{"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", false},
		// Fifteen bytes would end inside the "é".
		{"abcdefghijklmn\xc3\xa9", false},
	};
	int n = 0;
	for (const auto& c : cases)
		for (const bool pair : {true, false})
		{
			SCOPED_TRACE(c.talker + (pair ? " in a room of two" : " in a room of more"));
			const std::string address = "room" + std::to_string(++n) + "@conference.localhost";
			open(address);
			int markTop, tapY;
			if (pair)
			{
				chat->OnChatRoomPresence(address.c_str(), c.talker.c_str(), 1);
				ASSERT_TRUE(chat->GetRecord(address.c_str())->pair);
				markTop = -2, tapY = 50;
			}
			else
			{
				// A line from someone who is not in the room makes it a room of more.
				chat->OnChatRoomMessage(address.c_str(), c.talker.c_str(), "hello");
				TavnetStateChat::ChatRoomInfo* record = chat->GetRecord(address.c_str());
				ASSERT_FALSE(record->pair);
				int top = 27;
				for (const TavnetStateChat::MsgRecord& m : record->messages)
				{
					if (m.talker == c.talker)
						break;
					font->InitPage(m.text.c_str(), 260);
					top += font->GetLineCount() * font->GetLineHeight() + 20;
				}
				markTop = top - 10, tapY = top + 13;
			}
			ASSERT_EQ(chat->GetView(), TavnetStateChat::VIEW_CHAT);
			frame();
			const int shown = MarkPixels(398, markTop, 409, markTop + 11);
			if (c.offered)
				EXPECT_GT(shown, 30) << "the mark at 398, " << markTop;
			else
				EXPECT_EQ(shown, 0) << "the mark at 398, " << markTop;
			tap(450, tapY);
			if (!c.offered)
			{
				EXPECT_EQ(chat->GetView(), TavnetStateChat::VIEW_CHAT);
				EXPECT_STREQ(chat->GetFriendToAdd(), "");
			}
			else
			{
				EXPECT_EQ(chat->GetView(), TavnetStateChat::VIEW_CONFIRM_ADD_FRIEND);
				EXPECT_STREQ(chat->GetFriendToAdd(), c.talker.c_str());
				const size_t before = server.RequestCount();
				chat->OnMenuItemClicked(1792);
				std::string sent;
				ASSERT_TRUE(Until(frame, [&] {
					for (size_t i = before; i < server.RequestCount(); ++i)
						if (server.Requests()[i].line.find("f|59|") != std::string::npos)
							sent = server.Requests()[i].line;
					return !sent.empty() && chat->GetView() == TavnetStateChat::VIEW_CHAT;
				}));
				EXPECT_NE(sent.find("|n|" + c.talker + "|"), std::string::npos) << sent;
			}
			// Leaving the case's room: the player's own is current again.
			chat->OnMenuItemClicked(3076);
			chat->OnMenuItemClicked(1792);
			ASSERT_EQ(chat->GetView(), TavnetStateChat::VIEW_CHAT);
		}

	// With seven rooms a room's tab lies over the mark of a room of two, not the new-room tab.
	for (int i = 0; i < 5; ++i)
		open("more" + std::to_string(i) + "@conference.localhost");
	open("pair@conference.localhost");
	chat->OnChatRoomPresence("pair@conference.localhost", "abcdefghijklmno", 1);
	ASSERT_EQ(chat->GetView(), TavnetStateChat::VIEW_CHAT);
	frame();
	EXPECT_GT(MarkPixels(398, -2, 409, 9), 30) << "the mark under seven rooms' tabs";
}

TEST(TavnetChatStreamGuard, CountsTheElementsTheLibraryHoldsOpen)
{
	using Guard = tavnet::XmlStreamGuard;
	const auto times = [](const std::string& s, int n) {
		std::string r;
		for (int i = 0; i < n; ++i)
			r += s;
		return r;
	};
	const std::string header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
							   "xmlns:stream='http://etherx.jabber.org/streams' id='1' version='1.0'>";
	const std::string message = "<message to='a@b'><body>x &amp; y</body><x xmlns='u'/></message>";
	const std::string deepest = times("<a>", Guard::kMaxDepth);
	const struct
	{
		const char* what;
		std::string stream;
		bool exceeded;
		int depth;
	} cases[] = {
		{"the stream's header and stanzas", header + message + message, false, 0},
		{"as deep as the limit", header + deepest, false, Guard::kMaxDepth},
		{"one level deeper", header + deepest + "<a>", true, Guard::kMaxDepth},
		{"an empty element one level deeper", header + deepest + "<a/>", true, Guard::kMaxDepth},
		{"a header of another namespace opens an element",
			"<stream:stream xmlns:stream='urn:other'>" + times("<a>", Guard::kMaxDepth), true, Guard::kMaxDepth},
		{"'/>' inside quotes", header + times("<a b='/>' c=\"'/>\">", Guard::kMaxDepth + 1), true, Guard::kMaxDepth},
		{"a double quote ends a single-quoted value", header + times("<a b='x\"/>", Guard::kMaxDepth + 1), false, 0},
		{"elements inside CDATA", header + "<m><![CDATA[" + times("<a>", 300) + "]]]></m>", false, 0},
		{"elements inside a comment", header + "<m><!-- " + times("<a>", 300) + " --></m>", false, 0},
		{"instructions other than the XML declaration stay open", header + times("<?a ?>", Guard::kMaxDepth + 1), true,
			Guard::kMaxDepth},
		{"the stream's end closes nothing", header + times("<a></stream:stream>", Guard::kMaxDepth + 1), true,
			Guard::kMaxDepth},
		{"the XML declaration drops what was open", header + deepest + "<?xml version='1.0'?>" + deepest, false,
			Guard::kMaxDepth},
		{"a stanza as long as the limit", header + "<m>" + std::string(Guard::kMaxStanzaBytes - 7, 'x') + "</m>", false, 0},
		{"a stanza one byte longer", header + "<m>" + std::string(Guard::kMaxStanzaBytes - 6, 'x') + "</m>", true, 1},
		{"blanks between stanzas", header + std::string(2 * Guard::kMaxStanzaBytes, ' ') + message, false, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const size_t read : {c.stream.size(), (size_t)1, (size_t)7})
		{
			Guard guard;
			size_t taken = 0;
			for (size_t at = 0; at < c.stream.size() && !guard.Exceeded(); at += read)
				taken += guard.Feed(c.stream.data() + at, std::min(read, c.stream.size() - at));
			EXPECT_EQ(guard.Exceeded(), c.exceeded) << "reads of " << read;
			// The byte that went past a limit and the rest stay out.
			if (c.exceeded)
				EXPECT_LT(taken, c.stream.size());
			else
				EXPECT_EQ(taken, c.stream.size());
			EXPECT_EQ(guard.Depth(), c.depth) << "reads of " << read;
			EXPECT_EQ(guard.Feed(" ", 1), c.exceeded ? 0u : 1u);
		}
	}
}

TEST(TavnetChatStreamGuard, NeverCountsFewerElementsThanTheLibrarysParserHoldsOpen)
{
	using Guard = tavnet::XmlStreamGuard;
	const auto times = [](const std::string& s, int n) {
		std::string r;
		for (int i = 0; i < n; ++i)
			r += s;
		return r;
	};
	// The same start tag first after each of n restarts.
	const auto restarts = [](const std::string& s, int n) { return std::vector<std::string>(n, s); };
	const int past = Guard::kMaxDepth + 1;
	const std::string streams = "http://etherx.jabber.org/streams";
	const std::string stream = "<stream:stream xmlns='jabber:client' xmlns:stream='" + streams + "' id='1' version='1.0'>";
	const std::string header = "<?xml version='1.0'?>" + stream;
	const std::string message = "<message to='a@b'><body>x &amp; y</body></message>";
	const std::string twice = "<stream xmlns='" + streams + "' xmlns='urn:x'>";
	const std::string prefixed = "<foo:stream xmlns:foo='" + streams + "'>";
	const std::string longPrefix(58, 'p');
	enum Ends
	{
		Neither,
		TheGuard,
		TheLibrary
	};
	const struct
	{
		const char* what;
		//! The stream, restarting before each part after the first (as after TLS and SASL).
		std::vector<std::string> parts;
		Ends ends;
		//! The guard counts as many elements as the library holds, not more.
		bool same;
	} cases[] = {
		{"a header and a stanza, again after a restart", {header + message, header + message}, Neither, true},
		{"headers without a restart: all but the first open an element", {header + times(stream, past)}, TheGuard, false},
		{"the stream's namespace declared twice", restarts(twice, past), TheGuard, true},
		{"a prefix declared twice", restarts("<foo:stream xmlns:foo='" + streams + "' xmlns:foo='urn:x'>", past), TheGuard, true},
		{"the stream's namespace declared twice, the stream's last",
			restarts("<stream xmlns='urn:x' xmlns='" + streams + "'>", past), TheGuard, false},
		{"a prefixed header", {prefixed + message, prefixed + message}, Neither, true},
		{"the stream's prefix declared twice alike, with blanks",
			{"<stream:stream xmlns:stream = \"" + streams + "\" xmlns:stream='" + streams + "' xmlns='jabber:client'>" + message},
			Neither, true},
		{"'a:xmlns' declares the default namespace", restarts("<stream xmlns='" + streams + "' a:xmlns='urn:x'>", past), TheGuard,
			true},
		{"'xmlns:a:foo' declares the prefix foo",
			restarts("<foo:stream xmlns:foo='" + streams + "' xmlns:a:foo='urn:x'>", past), TheGuard, true},
		{"a declaration of the prefix 'xmlns'", restarts("<stream xmlns:xmlns='urn:x' xmlns='" + streams + "'>", past),
			TheGuard, true},
		{"an empty prefix", restarts("<:stream xmlns='" + streams + "'>", past), TheGuard, true},
		{"a name longer than the guard keeps",
			restarts("<" + longPrefix + ":streamzz xmlns:" + longPrefix + "='" + streams + "'>", past), TheGuard, true},
		{"a header inside a stanza", {header + "<message>" + times("<stream:stream xmlns:stream='" + streams + "'>", past)},
			TheGuard, true},
		{"a stream element in a stanza of the stream's namespace",
			{header + "<a xmlns='" + streams + "'><stream>" + times("<a>", past)}, TheGuard, false},
		{"a comment", {header + "<m><!-- " + times("<a>", past) + " --></m>" + message}, TheLibrary, true},
		{"elements inside CDATA", {header + "<m><![CDATA[" + times("<a>", 300) + "]]]></m>" + message}, Neither, true},
		{"processing instructions", {header + times("<?a ?>", past)}, TheGuard, true},
		{"the XML declaration drops what was open",
			{header + times("<a>", Guard::kMaxDepth) + "<?xml version='1.0'?>" + times("<a>", Guard::kMaxDepth)}, Neither, true},
		{"entity references", {header + "<m>x &amp; &#60;a&#62; &lt;b&gt; y</m>" + message}, Neither, true},
		{"the stream's namespace in an entity reference",
			restarts("<stream xmlns='http://etherx.jabber.org/stream&#115;'>", past), TheGuard, false},
		{"the stream's end closes nothing", {header + times("<a></stream:stream>", past)}, TheGuard, true},
		{"an empty element spelt as the stream's end stays open", {header + "<m>" + times("<stream:stream/>", past)}, TheGuard,
			true},
		{"a closing tag read with the last prefix closes nothing",
			{header + "<m><stream:a>" + times("<stream></stream>", past)}, TheGuard, true},
		{"a header right after the stream's end, read with its prefix",
			restarts("</stream:stream><stream xmlns='" + streams + "'>", past), TheGuard, false},
		{"a quote in an attribute's name", {header + "<m 'b=\"\">" + times("<a>", past)}, TheGuard, true},
		{"an entity reference that never ends holds what follows",
			{header + "<m>&" + times("<a>", past) + "</m>" + std::string(Guard::kMaxStanzaBytes, 'x')}, TheGuard, true},
		{"text behind the stream's namespace declared twice", {twice + std::string(Guard::kMaxStanzaBytes, 'x')}, TheGuard, true},
		{"text kept after a CDATA section between stanzas", {header + "<![CDATA[x]]>" + std::string(Guard::kMaxStanzaBytes, 'y')},
			TheGuard, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const size_t read : {(size_t)1, (size_t)7, (size_t)0})
		{
			SCOPED_TRACE("reads of " + std::to_string(read));
			Guard guard;
			LibraryParser library;
			std::string fewer;
			for (size_t part = 0; part < c.parts.size() && !guard.Exceeded() && !library.Failed() && fewer.empty(); ++part)
			{
				if (part > 0)
					guard.Restart();
				const std::string& s = c.parts[part];
				const size_t step = read ? read : s.size();
				for (size_t at = 0; at < s.size() && !guard.Exceeded() && !library.Failed() && fewer.empty(); at += step)
				{
					// As the client passes them: what stays within the limits reaches the parser.
					const std::string bytes = s.substr(at, step);
					const size_t within = guard.Feed(bytes.data(), bytes.size());
					if (within > 0)
						library.Feed(bytes.substr(0, within));
					if (library.Depth() > guard.Depth() || library.Depth() > Guard::kMaxDepth)
						fewer = "part " + std::to_string(part) + " up to byte " + std::to_string(at + bytes.size())
							+ ": the library holds " + std::to_string(library.Depth()) + ", the guard counts "
							+ std::to_string(guard.Depth());
				}
			}
			EXPECT_EQ(fewer, "");
			if (!fewer.empty())
				continue;
			EXPECT_EQ(guard.Exceeded(), c.ends == TheGuard);
			EXPECT_EQ(library.Failed(), c.ends == TheLibrary);
			// A parser that found an error holds nothing, and the connection ends.
			if (c.same && !library.Failed())
				EXPECT_EQ(guard.Depth(), library.Depth());
		}
	}
}

TEST(TavnetChatStreamGuard, RandomStreamsNeverLeaveTheLibraryHoldingMoreThanTheGuardCounts)
{
	using Guard = tavnet::XmlStreamGuard;
	// Streams pieced together from bits of tags, text and the stream's own spellings, read in
	// pieces of 1 to 9 bytes, restarting now and then: the same every run.
	const std::string streams = "http://etherx.jabber.org/streams";
	const std::vector<std::string> bits = {"<", ">", "/", "a", "stream", "xmlns", ":", "=", "'", "\"", " ", streams, "urn:x",
		"<![CDATA[", "]]>", "]", "<!--", "-->", "-", "<?", "?>", "?", "&amp;", "&#60;", "&", ";", "</a>", "<a>", "<a/>",
		"</stream:stream>", "<stream:stream xmlns:stream='" + streams + "'>", "<stream xmlns='" + streams + "'>",
		"<?xml version='1.0'?>", "x", "!", "stream:", "foo", "&lt;", "&#1234567;", "<stream/>", "<stream:stream/>", "</stream>",
		"<stream:a>", "<stream>", "xmlns:stream='" + streams + "'", "/>", "<foo:stream xmlns:foo='" + streams + "'>"};
	std::mt19937 random(20261218);
	for (int n = 0; n < 20000; ++n)
	{
		std::vector<std::string> parts(1);
		for (int i = 0, count = 1 + (int)(random() % 80); i < count; ++i)
		{
			if (random() % 40 == 0)
				parts.emplace_back();
			const std::string& bit = bits[random() % bits.size()];
			for (int repeat = random() % 10 == 0 ? 20 : 1; repeat > 0; --repeat)
				parts.back() += bit;
		}
		Guard guard;
		LibraryParser library;
		std::string stream;
		for (size_t part = 0; part < parts.size() && !guard.Exceeded() && !library.Failed(); ++part)
		{
			if (part > 0)
				guard.Restart();
			for (size_t at = 0; at < parts[part].size() && !guard.Exceeded() && !library.Failed();)
			{
				const std::string bytes = parts[part].substr(at, 1 + random() % 9);
				at += bytes.size();
				const size_t within = guard.Feed(bytes.data(), bytes.size());
				stream += bytes.substr(0, within);
				if (within > 0)
					library.Feed(bytes.substr(0, within));
				if (!library.Failed() && !library.Waiting())
					ASSERT_LE(library.Depth(), guard.Depth()) << stream;
				ASSERT_LE(library.Depth(), Guard::kMaxDepth) << stream;
			}
		}
	}
}

TEST_F(TavnetChat, AStanzaDeeperOrLongerThanAnyRealOneEndsTheConnectionAsMalformedXmlDoes)
{
	const auto nested = [](int n) {
		std::string s;
		for (int i = 0; i < n; ++i)
			s += "<a>";
		for (int i = 0; i < n; ++i)
			s += "</a>";
		return s;
	};
	const auto times = [](const std::string& s, int n) {
		std::string r;
		for (int i = 0; i < n; ++i)
			r += s;
		return r;
	};
	const auto from = [](const std::string& id, const std::string& inside) {
		return "<message from='ann@localhost/home' to='bob@localhost/QuorbixChat' type='chat' id='" + id + "'>" + inside
			+ "</message>";
	};
	const std::string hello = from("m1", "<body>hi</body>"), bye = from("m9", "<body>bye</body>");
	const struct
	{
		const char* what;
		std::string stanzas;
		bool ends;
	} cases[] = {
		{"two messages", hello + bye, false},
		// The message is level 1, its extension level 2.
		{"a message holding elements as deep as the limit",
			hello + from("m2", "<body>deep</body><x xmlns='urn:x'>" + nested(tavnet::XmlStreamGuard::kMaxDepth - 2) + "</x>") + bye,
			false},
		{"malformed XML", hello + from("m2", "<body>x</bod>") + bye, true},
		{"2000 nested elements", hello + nested(2000) + bye, true},
		{"200000 nested elements", hello + nested(200000) + bye, true},
		// Each spelt as the stream's header, but the library keeps the last declaration and
		// holds it open as an element.
		{"200000 start tags declaring the stream's namespace twice",
			hello + times("<stream xmlns='http://etherx.jabber.org/streams' xmlns='urn:x'>", 200000)
				+ times("</stream>", 200000) + bye,
			true},
		{"a message of 1.2 MB", hello + from("m2", "<body>" + std::string(1200000, 'x') + "</body>") + bye, true},
	};
	int n = 0;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		XmppStandin standin;
		std::string error;
		ASSERT_TRUE(standin.Start(app + "standin" + std::to_string(++n), c.stanzas, error)) << error;
		WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php",
			{{"ChatServer", "127.0.0.1:" + std::to_string(standin.Port())}, {"ChatDomian", "localhost"},
				{"CAFile", standin.CAFile()}});
		tavnet::QuorbixChat chat;
		ChatLog log;
		chat.RegisterObserver(&log);
		chat.Login("bob", "pw");
		const auto frame = [&] { chat.Update(); };
		// The stanzas before the bad one arrive.
		ASSERT_TRUE(Until(frame, [&] { return log.Has("chat ann@localhost hi") || !chat.IsActive(); }))
			<< (log.lines.empty() ? "" : log.lines.back());
		ASSERT_TRUE(log.Has("connected") && log.Has("chat ann@localhost hi")) << (log.lines.empty() ? "" : log.lines.back());
		if (c.ends)
		{
			ASSERT_TRUE(Until(frame, [&] { return !chat.IsActive(); }));
			EXPECT_EQ(log.lines.back(), "disconnect " + std::to_string(gloox::ConnParseError));
			EXPECT_FALSE(log.Has("chat ann@localhost bye"));
		}
		else
		{
			ASSERT_TRUE(Until(frame, [&] { return log.Has("chat ann@localhost bye") || !chat.IsActive(); }));
			EXPECT_TRUE(chat.IsActive()) << log.lines.back();
		}
		chat.Logout();
	}
}
