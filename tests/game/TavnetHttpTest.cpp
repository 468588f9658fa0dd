// The player API's frame: request packing, the HTTP transport over the sockets, the web
// component's reply start, time-outs and the configuration file, against the stand-in.
#include "TavnetFixture.h"

#include "Online/Common/CIPhoneSocket.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Common/QuorbixHttp.h"
#include "Online/Common/SSEncDec.h"
#include "Online/Login/QuorbixLogin.h"
#include "CGameClock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

void TavnetSocketFixture::SetUp()
{
	TavnetServerFixture::SetUp();
	tavnet::CIPhoneSocket::Startup();
}

void TavnetSocketFixture::TearDown()
{
	tavnet::CIPhoneSocket::Clearup();
	TavnetServerFixture::TearDown();
}

namespace
{
	std::vector<int> BlobValues(const std::string& blob)
	{
		std::vector<int> values;
		for (char c : blob)
			values.push_back((int)(std::strchr(tavnet::kBlobAlphabet, c) - tavnet::kBlobAlphabet));
		return values;
	}

	//! A port nothing listens on.
	int ClosedPort()
	{
		const int fd = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in at;
		std::memset(&at, 0, sizeof(at));
		at.sin_family = AF_INET;
		at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t size = sizeof(at);
		bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof(at));
		getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
		close(fd);
		return ntohs(at.sin_port);
	}

	class Web : public TavnetSocketFixture
	{
	};
}

TEST(TavnetBlob, PacksSixBitsPerCharacterLeastSignificantFirst)
{
	EXPECT_EQ(BlobValues(tavnet::SSEncDec_Pack("abc")), (std::vector<int>{33, 9, 54, 24}));
	EXPECT_EQ(tavnet::SSEncDec_Pack("a").size(), 2u);
	EXPECT_EQ(tavnet::SSEncDec_Pack("ab").size(), 3u);
	EXPECT_EQ(tavnet::SSEncDec_Pack("").size(), 0u);
	// Every character needs no escaping in a query, and unpacking gives the text back.
	const std::string text = "f|15|i|7|u|bob|p|\xC3\xA9\x01\xFF|";
	const std::string blob = tavnet::SSEncDec_Pack(text);
	for (char c : blob)
		EXPECT_TRUE(std::isalnum((unsigned char)c) || std::strchr("-._~", c)) << c;
	std::string back;
	ASSERT_TRUE(tavnet::SSEncDec_Blob2String(blob, back));
	EXPECT_EQ(back, text);
	EXPECT_FALSE(tavnet::SSEncDec_Blob2String("ab+", back));
	char* owned = tavnet::SSEncDec_String2Blob("abc");
	EXPECT_STREQ(owned, tavnet::SSEncDec_Pack("abc").c_str());
	delete[] owned;
}

TEST(TavnetApi, ParsesFieldsAndComparesTexts)
{
	char out[8];
	EXPECT_EQ(tavnet::QB_API_PARSE_DATA("a|bb|ccc", out, sizeof(out), 1, '|'), 2);
	EXPECT_STREQ(out, "bb");
	EXPECT_EQ(tavnet::QB_API_PARSE_DATA("a||c", out, sizeof(out), 1, '|'), -1);
	EXPECT_EQ(tavnet::QB_API_PARSE_DATA("a|b", out, sizeof(out), 5, '|'), -1);
	// A field longer than the buffer is cut, never written past it.
	EXPECT_EQ(tavnet::QB_API_PARSE_DATA("x|0123456789abc", out, sizeof(out), 1, '|'), 2);
	EXPECT_STREQ(out, "0123456");
	EXPECT_EQ(tavnet::QB_API_STRICMP(nullptr, "a", -1), -1);
	EXPECT_EQ(tavnet::QB_API_STRICMP("ABc", "abC", -1), 0);
	EXPECT_EQ(tavnet::QB_API_STRICMP("ABx", "aby", 2), 0);
	EXPECT_EQ(tavnet::QB_API_ATOI(nullptr), 0);
	EXPECT_STREQ(tavnet::QB_API_STRCHR("a/b/c", '/', 0), "/c");
	char trimmed[] = "  x ";
	EXPECT_STREQ(tavnet::QB_API_STRTRIM(trimmed), "x ");
}

TEST_F(Web, ConfigurationNamesHostPathAndVersion)
{
	WriteText("oconf.bar", "VGI: 77\nQuorbixURL: http://h/a/b.php\nQBPHPVerNo:   2.5\nChatServer: chat.h\n");
	tavnet::QuorbixLogin c;
	EXPECT_EQ(c.GetVGI(), 77u);
	EXPECT_EQ(c.GetHost(), "h");
	EXPECT_EQ(c.GetPath(), "/a/b.php");
	EXPECT_EQ(c.GetVersion(), "2.5");
	EXPECT_EQ(c.GetGuestUser(), "12345");

	// A blank line ends the file for this reader; values may hold ':'; lines may end in CR.
	WriteText("oconf.bar", "VGI: 5\r\nQBPHPVerNo: a:b\r\n\r\nQuorbixURL: http://h/x.php\n");
	tavnet::QuorbixLogin d;
	EXPECT_EQ(d.GetVGI(), 5u);
	EXPECT_EQ(d.GetVersion(), "a:b");
	EXPECT_EQ(d.GetHost(), "");

	// A very long line is read whole.
	const std::string longVersion(5000, 'v');
	WriteText("oconf.bar", "QBPHPVerNo: " + longVersion + "\nGuestUser: guest7\n");
	tavnet::QuorbixLogin e;
	EXPECT_EQ(e.GetVersion(), longVersion);
	EXPECT_EQ(e.GetGuestUser(), "guest7");
}

TEST_F(Web, LoginSendsExactlyOneGetWithThePackedLine)
{
	RecordingObserver o;
	tavnet::QuorbixLogin login;
	login.RegisterObserver(&o);
	login.SendLogin("bob", "pw", 0, 1, false, nullptr, "EN");
	ASSERT_TRUE(Pump(login, o));
	ASSERT_EQ(server.RequestCount(), 1u);
	const StandinServer::Request r = server.Requests()[0];
	const std::string line = "f|15|i|4242|u|bob|p|pw|o|1|un|1|n|0|l|EN|t|0|";
	EXPECT_EQ(r.line, line);
	const std::string address = "http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php";
	EXPECT_EQ(r.raw, "GET " + address + "?b=" + tavnet::SSEncDec_Pack(line) + "&v=1.0 HTTP/1.1\r\nHost: 127.0.0.1:"
			+ std::to_string(server.Port()) + "\r\n\r\n");
}

TEST_F(Web, ReplyStartsAreReported)
{
	struct Case
	{
		std::string reply;
		std::string event;
	};
	const Case cases[] = {
		{"g|12|r|s|n|", "success 512 n|"},
		{"f|15|r|e|47", "failure 15 47"},
		{"f|15|x|s", "network"},
		{"", "network"},
		{"<html>f|15|r|s</html>", "network"},
		{"f|15|r|e|-3|", "failure 15 -3"},
		// A status the client cannot use ends the request like a network error, never in silence.
		{"f|99|r|q|", "network"},
		{"f|15|r|e|", "network"},
		{"f|15|r|e", "network"},
		{"f|15|r|e|-|", "network"},
		{"f|15|r|e|4x|", "network"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Exchange(99, StandinServer::Reply::Text(c.reply), "f|99|i|1|u|x"), std::vector<std::string>{c.event})
			<< c.reply;
}

TEST_F(Web, AnAnswerThatIsNoReplyIsReportedForItsRequest)
{
	// An observer that tells an unreadable answer from a network error.
	struct Telling : RecordingObserver
	{
		void OnUnreadableReply(int f) override { events.push_back("unreadable " + std::to_string(f)); }
	};
	const char* const garbage[] = {"f|15|x|s", "<html>f|15|r|s</html>", "\x01\xff garbage"};
	for (const char* reply : garbage)
	{
		Telling o;
		tavnet::QuorbixWebComponent w;
		w.RegisterObserver(&o);
		server.SetReply(70, StandinServer::Reply::Text(reply));
		w.SendByGet("f|70|i|1|n|ann|");
		EXPECT_TRUE(Pump(w, o)) << reply;
		EXPECT_EQ(o.events, std::vector<std::string>{"unreadable 70"}) << reply;
	}
	// Nothing came at all: still a network error.
	StandinServer::Reply early = StandinServer::Reply::Text("f|70|r|s|0123456789");
	early.closeEarly = true;
	Telling o;
	tavnet::QuorbixWebComponent w;
	w.RegisterObserver(&o);
	server.SetReply(70, early);
	w.SendByGet("f|70|i|1|n|ann|");
	EXPECT_TRUE(Pump(w, o));
	EXPECT_EQ(o.events, std::vector<std::string>{"network"});
}

TEST_F(Web, ALargeReplyIsReadWithinItsTimeOut)
{
	// Two megabytes after the login's refusal, one frame of the game's clock per update.
	server.SetReply(15, StandinServer::Reply::Text("f|15|r|e|46|" + std::string(2u << 20, 'x')));
	RecordingObserver o;
	tavnet::QuorbixWebComponent w;
	w.RegisterObserver(&o);
	w.SendByGet("f|15|i|1|u|you|p|secret|");
	EXPECT_TRUE(Pump([&] {
		w.Update();
		irr::CGameClock::step();
	}, o));
	EXPECT_EQ(o.events, std::vector<std::string>{"failure 15 46"});
}

TEST_F(Web, AReplyComesAtTheFrameAfterTheSendHoweverLongItTakes)
{
	// The game's frame: the component's update, then the stepped clock's step, which
	// waits for the request on its way.
	struct Case
	{
		const char* what;
		int delayMs;
		bool listening;
		std::string event;
	} cases[] = {
		{"at once", 0, true, "success 99 x|"},
		{"after 700 ms", 700, true, "success 99 x|"},
		{"refused", 0, false, "network"},
	};
	const std::string listening = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api.php";
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		WriteConfig(c.listening ? listening : "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/api.php");
		StandinServer::Reply reply = StandinServer::Reply::Text("f|99|r|s|x|");
		reply.delayMs = c.delayMs;
		server.SetReply(99, reply);
		RecordingObserver o;
		tavnet::QuorbixWebComponent w;
		w.RegisterObserver(&o);
		w.SendByGet("f|99|i|1|");
		w.Update();
		EXPECT_TRUE(o.events.empty());
		irr::CGameClock::step();
		w.Update();
		EXPECT_EQ(o.events, std::vector<std::string>{c.event});
		EXPECT_EQ(irr::CGameClock::holdCount(), 0);
	}
}

TEST_F(Web, TransportFailuresAreNetworkErrors)
{
	auto run = [&](const StandinServer::Reply& reply) { return Exchange(99, reply, "f|99|i|1|"); };
	StandinServer::Reply early = StandinServer::Reply::Text("f|99|r|s|0123456789");
	early.closeEarly = true;
	EXPECT_EQ(run(early), std::vector<std::string>{"network"});
	StandinServer::Reply page = StandinServer::Reply::Text("<html><body>Internal error</body></html>");
	page.status = 500;
	EXPECT_EQ(run(page), std::vector<std::string>{"network"});

	// Nothing listens on the port.
	WriteConfig("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/api.php");
	EXPECT_EQ(run(StandinServer::Reply::Text("f|99|r|s|")), std::vector<std::string>{"network"});
	// No configuration: every request ends as a network error, nothing is sent.
	std::filesystem::remove(app + "data/tavnet/oconf.bar");
	const size_t before = server.RequestCount();
	EXPECT_EQ(run(StandinServer::Reply::Text("f|99|r|s|")), std::vector<std::string>{"network"});
	EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(Web, RepliesCompleteWhateverTheirShape)
{
	const std::string body = "f|99|r|s|" + std::string(5000, 'z') + "|end";
	auto run = [&](const StandinServer::Reply& reply) {
		const std::vector<std::string> events = Exchange(99, reply, "f|99|i|1|");
		return events.empty() ? std::string() : events.back();
	};
	const std::string want = "success 99 " + body.substr(9);
	// The body in pieces, the header cut in the middle of its length line.
	StandinServer::Reply split = StandinServer::Reply::Text(body);
	split.splits = {20, 50, 200, 3000};
	EXPECT_EQ(run(split), want);
	// The length's name in another letter case.
	StandinServer::Reply lower = StandinServer::Reply::Text(body);
	lower.lowerCaseHeader = true;
	lower.splits = {120};
	EXPECT_EQ(run(lower), want);
	// No length: the body runs to the close.
	StandinServer::Reply unannounced = StandinServer::Reply::Text(body);
	unannounced.contentLength = false;
	unannounced.splits = {100, 2100};
	EXPECT_EQ(run(unannounced), want);
}

TEST_F(Web, TimeOutComesAfter18000MillisecondsAcrossTheClockRestart)
{
	// The send happens 5 s before the clock starts its next lap.
	int now = 65536 * 1000 - 5000;
	TVNSetClockSource([&] { return now; });
	StandinServer::Reply never;
	never.never = true;
	server.SetReply(99, never);
	RecordingObserver o;
	tavnet::QuorbixWebComponent w;
	w.RegisterObserver(&o);
	w.SendByGet("f|99|i|1|");
	for (int i = 0; i < 2000 && server.RequestCount() == 0; ++i)
	{
		w.Update();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_EQ(server.RequestCount(), 1u);
	now = 13000; // 18000 ms after the send
	w.Update();
	EXPECT_TRUE(w.IsBusy());
	EXPECT_TRUE(o.events.empty());
	now = 13001;
	w.Update();
	EXPECT_EQ(o.events, std::vector<std::string>{"timeout 99"});
	EXPECT_FALSE(w.IsBusy());
	EXPECT_EQ(w.GetFunction(), -1);
	// Cancelled: nothing more comes.
	w.Update();
	EXPECT_EQ(o.events.size(), 1u);
}

TEST_F(Web, PostCarriesTheBlobInTheBody)
{
	RecordingObserver o;
	tavnet::QuorbixWebComponent w;
	w.RegisterObserver(&o);
	w.SendByPost("f|88|i|1|u|x|");
	ASSERT_TRUE(Pump(w, o));
	const StandinServer::Request r = server.Requests().at(0);
	EXPECT_EQ(r.method, "POST");
	EXPECT_EQ(r.line, "f|88|i|1|u|x|");
	EXPECT_EQ(r.version, "1.0");
	EXPECT_NE(r.raw.find("Content-type: application/x-www-form-urlencoded\r\nContent-length: "), std::string::npos);
}

TEST_F(Web, NamesAreLookedUpOnceAndAFifthNameStillConnects)
{
	RecordingObserver o;
	WriteConfig("http://localhost:" + std::to_string(server.Port()) + "/api.php");
	tavnet::QuorbixWebComponent a;
	a.RegisterObserver(&o);
	const int lookups = tavnet::CIPhoneSocket::LookupCount();
	a.SendByGet("f|99|i|1|");
	ASSERT_TRUE(Pump(a, o));
	EXPECT_EQ(o.Last().rfind("success 99", 0), 0u) << o.Last();
	EXPECT_EQ(tavnet::CIPhoneSocket::LookupCount(), lookups + 1);
	EXPECT_EQ(tavnet::CIPhoneSocket::CachedNameCount(), 1);
	// A second component finds the name in the cache: no thread.
	tavnet::QuorbixWebComponent b;
	b.RegisterObserver(&o);
	b.SendByGet("f|99|i|1|");
	ASSERT_TRUE(Pump(b, o, 2));
	EXPECT_EQ(tavnet::CIPhoneSocket::LookupCount(), lookups + 1);

	// Four other names fill the cache; the fifth still resolves and connects.
	for (const char* name : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
	{
		tavnet::CIPhoneSocket s(name, 1, nullptr);
		for (int i = 0; i < 5000 && !s.GetHostByName(name) && !s.IsLookupFailed(); ++i)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_EQ(tavnet::CIPhoneSocket::CachedNameCount(), 4);
	WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/api.php");
	tavnet::QuorbixWebComponent c;
	c.RegisterObserver(&o);
	c.SendByGet("f|99|i|1|");
	ASSERT_TRUE(Pump(c, o, 3));
	EXPECT_EQ(o.Last().rfind("success 99", 0), 0u) << o.Last();
	EXPECT_EQ(tavnet::CIPhoneSocket::CachedNameCount(), 4);
}

TEST_F(Web, AnUnknownNameFailsAndCanBeAskedAgain)
{
	tavnet::CIPhoneSocket s("no-such-host.invalid", 80, nullptr);
	int i = 0;
	for (; i < 10000 && !s.GetHostByName("no-such-host.invalid") && !s.IsLookupFailed(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	EXPECT_TRUE(s.IsLookupFailed());
	EXPECT_FALSE(s.IsLookupRunning());
	// The next ask starts a new lookup.
	const int lookups = tavnet::CIPhoneSocket::LookupCount();
	EXPECT_EQ(s.GetHostByName("no-such-host.invalid"), nullptr);
	EXPECT_EQ(tavnet::CIPhoneSocket::LookupCount(), lookups + 1);
}

TEST_F(Web, SocketOperationsOnClosedAndBusyDescriptors)
{
	tavnet::CIPhoneSocket s("127.0.0.1", 80, nullptr);
	EXPECT_EQ(s.Select(tavnet::QuorbixSocket::SELECT_READ), -1);
	// Cancelling an idle request changes nothing.
	s.Cancel();
	EXPECT_EQ(s.GetState(), tavnet::QuorbixSocket::STATE_IDLE);

	tavnet::CIPhoneSocket a(nullptr, 0, nullptr), b(nullptr, 0, nullptr);
	ASSERT_TRUE(a.CreateTcpSocket());
	const int port = a.Bind("127.0.0.1", (unsigned short)ClosedPort());
	ASSERT_GT(port, 0);
	ASSERT_TRUE(a.Listen(1));
	ASSERT_TRUE(b.CreateTcpSocket());
	EXPECT_EQ(b.Bind("127.0.0.1", (unsigned short)port), port + 1);
}

TEST_F(Web, HttpsIsVerifiedAgainstTheConfiguredAuthority)
{
	std::string ca, cert, key, error;
	ASSERT_TRUE(StandinServer::MakeTestCertificates(app, ca, cert, key, error)) << error;
	StandinServer tls;
	ASSERT_TRUE(tls.UseTls(cert, key, error)) << error;
	ASSERT_TRUE(tls.Start(0, error)) << error;
	const std::string url = "https://127.0.0.1:" + std::to_string(tls.Port()) + "/api.php";

	// One login through a new component with the configuration given; its last event.
	auto login = [&](const std::string& address, const std::vector<std::pair<std::string, std::string>>& more) {
		WriteConfig(address, more);
		RecordingObserver o;
		tavnet::QuorbixLogin c;
		c.RegisterObserver(&o);
		c.SendLogin("bob", "pw", 0, 1, false, nullptr, "EN");
		EXPECT_TRUE(Pump(c, o));
		return o.Last();
	};
	// Trusted through "CAFile": the reply arrives.
	EXPECT_EQ(login(url, {{"CAFile", ca}}), "success 15 ");
	ASSERT_EQ(tls.RequestCount(), 1u);
	EXPECT_EQ(tls.Requests()[0].line, "f|15|i|4242|u|bob|p|pw|o|1|un|1|n|0|l|EN|t|0|");
	// Without the authority the chain is refused before anything is sent.
	EXPECT_EQ(login(url, {}), "network");
	EXPECT_EQ(tls.RequestCount(), 1u);
	// A certificate that does not name the host asked for is refused too ("127.1" is the
	// same address, but a name the certificate does not hold).
	EXPECT_EQ(login("https://127.1:" + std::to_string(tls.Port()) + "/api.php", {{"CAFile", ca}}), "network");
	EXPECT_EQ(tls.RequestCount(), 1u);
}
