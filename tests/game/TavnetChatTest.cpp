// The chat on a real XMPP server (prosody on loopback, TLS required) and the login,
// profile and room screens against the stand-in web service.
#include "ProsodyFixture.h"
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Common/CIPhoneSocket.h"
#include "Online/User/QuorbixUser.h"
#include "System/Menu.h"

#include <gloox/presence.h>

#include <algorithm>
#include <functional>

namespace
{
	//! Records the chat callbacks as lines.
	class ChatLog : public tavnet::QuorbixObserverBase
	{
	public:
		void OnChatConnected() override { lines.push_back("connected"); }
		void OnChatDisconnect(int code) override { lines.push_back("disconnect " + std::to_string(code)); }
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
