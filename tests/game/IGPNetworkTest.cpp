// The catalogue's traffic against the stand-in server on loopback: the updater's raw
// HTTP/1.0 exchange and what it saves, the install notice, the link resolver and the
// social link.
#include "CatalogueNet.h"
#include "IGP/IGPSendInfo.h"
#include "IGP/IGPUpdater.h"
#include "Platform/SocialLink.h"
#include "Utility/Log.h"
#include "CGameClock.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace cf = catalogue_files;
using namespace igpfile;

namespace
{
	using IGPNetwork = CatalogueNet;

	// Starts from the server's plain text reply and overrides the status alone, so a 404 case can
	// carry the same well-formed body as a good one and show that the status decides.
	StandinServer::Reply Body(const std::string& body, int status = 200)
	{
		StandinServer::Reply r = StandinServer::Reply::Text(body);
		r.status = status;
		return r;
	}

	// Polls the condition at 10 ms intervals, up to 1000 times, so a wait that fails takes at
	// least ten seconds. The condition is evaluated again after it has come true, so it must be
	// repeatable: a call that takes a result away, such as TakeConfigSaved, does not belong in it.
	template <typename F>
	bool WaitFor(F done)
	{
		for (int i = 0; i < 1000 && !done(); ++i)
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		// Asked once more, so a condition met during the last sleep still counts.
		return done();
	}

	// These values come back in the tests' expectations: the language and country name the stored
	// configuration IGPCFG_EN_FR, and together with the identity they fill the query
	// lang=EN&reg=FR&game=KZVO&version=1.0.0.
	IGPLibrary Library(const std::filesystem::path& data, const std::filesystem::path& docs)
	{
		IGPLibrary lib;
		lib.dataDir = data.string() + "/";
		lib.docsDir = docs.string() + "/";
		lib.identity = Identity{"KZVO", "1.0.0", {"EN", "FR"}};
		lib.lang = "EN";
		lib.country = "FR";
		return lib;
	}

	TEST_F(IGPNetwork, RawRequestIsExactAndItsBodyComesBack)
	{
		mServer.SetPathReply("/pack", Body("PACKBYTES"));
		std::atomic<bool> abort{false};
		const std::string url = Base() + "/pack/a.igp";
		// The address to connect to and the host named in the header are given separately: the
		// connection needs the port, while the Host line carries just what RawRequest was handed.
		const igpnet::RawReply reply = igpnet::RawGet("127.0.0.1:" + std::to_string(mServer.Port()),
			igpnet::RawRequest(url, "127.0.0.1"), abort, 1024, 5000);
		EXPECT_EQ(reply.status, 200);
		EXPECT_EQ(reply.body, "PACKBYTES");
		// An assertion rather than an expectation, because the next check indexes the first
		// request.
		ASSERT_EQ(mServer.RequestCount(), 1u);
		EXPECT_EQ(mServer.Requests()[0].raw, "GET " + url +
												 " HTTP/1.0\r\nFrom: IGPClient!\r\nHost: 127.0.0.1\r\n"
												 "User-Agent: IGPClient\r\n\r\n");
	}

	//! How many times a text occurs in another.
	int Count(const std::string& text, const std::string& part)
	{
		int n = 0;
		// The search resumes one character after a match, not after its end, so overlapping
		// matches count too: "aa" occurs twice in "aaa".
		for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++n;
		return n;
	}

	//! A loopback port that nobody listens on: taken from the system, then let go.
	int ClosedPort()
	{
		const int fd = socket(AF_INET, SOCK_STREAM, 0);
		// The zeroed address leaves the port at 0, which asks the system to pick a free one;
		// getsockname then reads back which it was. The socket never listens, so a connection to
		// that port is refused.
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t len = sizeof(a);
		EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
		EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
		close(fd);
		return ntohs(a.sin_port);
	}

	TEST_F(IGPNetwork, ThreeNameLookupsAndSixConnectAttempts)
	{
		// The lookup fails a number of times before the system's answers.
		int calls = 0, failures = 0;
		// The hook holds references to this test's locals, which lets the loop reset the counters
		// between cases, but it also means the hook has to be removed before the test returns.
		igpnet::SetResolver([&](const std::string& host, int port, addrinfo** list) {
			++calls;
			// With failures at 2, calls 1 and 2 fail and call 3 goes on to the system's lookup;
			// with 3, the third call fails as well.
			if (calls <= failures)
				return EAI_AGAIN;
			addrinfo hints{};
			hints.ai_family = AF_INET;
			// Naming one socket type keeps getaddrinfo from listing the same address once per
			// type.
			hints.ai_socktype = SOCK_STREAM;
			return getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, list);
		});
		mServer.SetPathReply("/pack", Body("PACKBYTES"));
		const std::string open = "127.0.0.1:" + std::to_string(mServer.Port());
		const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
		const struct
		{
			int failures;
			// Refers to the strings open or closed above, which live as long as the table.
			const std::string& to;
			int lookups, failedConnects;
			const char* error;
			const char* body;
		} cases[] = {
			{0, open, 1, 0, "", "PACKBYTES"},
			{2, open, 3, 0, "", "PACKBYTES"},                           // the third lookup answers
			{3, open, 3, 0, "Couldn't do gethostbyname.", ""},         // three are all
			{0, closed, 1, 5, "Couldn't connect.", ""},                // six connects, five logged
		};
		// The attempts are the catalogue's debug lines.
		Logging::Scope keep;
		Logging::SetLevel(LogCat::Catalogue, Logging::Level::Debug);
		for (const auto& c : cases)
		{
			// The resolver sees these two by reference, so they must be set before the request
			// starts; a count left from the previous case would use up this one's failures.
			calls = 0;
			failures = c.failures;
			std::atomic<bool> abort{false};
			// The capture spans the request alone, so the text holds one case's lines. It is ended
			// before the checks below, whose own messages would otherwise be swallowed.
			testing::internal::CaptureStdout();
			const igpnet::RawReply reply =
				igpnet::RawGet(c.to, igpnet::RawRequest(Base() + "/pack/a.igp", "127.0.0.1"), abort, 1024, 5000);
			const std::string log = testing::internal::GetCapturedStdout();
			EXPECT_EQ(calls, c.lookups) << c.failures << " " << c.to;
			EXPECT_EQ(reply.error, c.error) << c.failures << " " << c.to;
			EXPECT_EQ(reply.body, c.body) << c.failures << " " << c.to;
			EXPECT_EQ(Count(log, "Failed connection attempt n\u00aa"), c.failedConnects) << log;
			if (c.failedConnects)
			{
				// Together with the count of five, the first and last numbers pin the numbering to
				// 1 through 5. The newline in the pattern keeps a longer number from matching.
				EXPECT_NE(log.find("[Debug 1]Failed connection attempt n\u00aa1\n"), std::string::npos) << log;
				EXPECT_NE(log.find("[Debug 1]Failed connection attempt n\u00aa5\n"), std::string::npos) << log;
			}
			// The expected count follows from the case's error text: three failed lookups in a row
			// leave one such line, and a case that resolves in the end leaves none.
			EXPECT_EQ(Count(log, "Couldn't do gethostbyname.\n"), std::string(c.error).find("gethost") != std::string::npos ? 1 : 0);
		}
		// Put back before calls and failures go out of scope, since the hook refers to them.
		igpnet::SetResolver(nullptr);
	}

	TEST_F(IGPNetwork, ReachabilityIsOneAnswerWhateverTheNetwork)
	{
		// The check answers the current status: one lookup and one connection, no retry;
		// the download's own attempts come only once it is reachable.
		int lookups = 0;
		// The unknown name is refused here without asking the system, so the result does not
		// depend on the machine's name service.
		igpnet::SetResolver([&](const std::string& host, int port, addrinfo** list) {
			++lookups;
			if (host == "nowhere.invalid")
				return EAI_NONAME;
			addrinfo hints{};
			hints.ai_family = AF_INET;
			hints.ai_socktype = SOCK_STREAM;
			return getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, list);
		});
		const struct
		{
			std::string probe;
			int status;
		} cases[] = {
			{"127.0.0.1:" + std::to_string(mServer.Port()), 2},   // listening: reachable
			{"127.0.0.1:" + std::to_string(ClosedPort()), 0},     // refused
			{"nowhere.invalid:80", 0},                            // no such name
		};
		for (const auto& c : cases)
		{
			lookups = 0;
			EXPECT_EQ(igpnet::Reachability(c.probe), c.status) << c.probe;
			// Checked before the updater is made, because lookups of its own would go through the
			// same counter.
			EXPECT_EQ(lookups, 1) << c.probe;
			// Not reachable: the updater fails at once and asks the server nothing.
			IGPHosts::Current().probe = c.probe;
			// A baseline is needed because the server is shared by the loop: the listening case
			// comes first and leaves its requests behind for the two that follow.
			const size_t before = mServer.RequestCount();
			// The updater keeps a reference to its library: it must outlive the updater.
			const IGPLibrary lib = Library(Data(), Docs());
			IGPUpdater updater(lib);
			updater.InitAndDownloadConfig();
			EXPECT_EQ(updater.IsWifiAvailable(), c.status == 2) << c.probe;
			if (c.status == 0)
			{
				// Read without waiting: an unreachable network has to be settled by the time
				// InitAndDownloadConfig returns.
				EXPECT_EQ(updater.GetState(), IGPUpdater::STATE_FAILED) << c.probe;
				EXPECT_EQ(mServer.RequestCount(), before) << c.probe;
			}
			else
			{
				// Reachable: the configuration is asked for.
				ASSERT_TRUE(WaitFor([&] { return updater.GetState() != IGPUpdater::STATE_CONFIG; }));
				// The whole record is searched rather than its last entry, since the probe's own
				// connection may be recorded among the requests.
				bool asked = false;
				for (const auto& request : mServer.Requests())
					asked = asked || request.target.find("/getAdvertisedGames.php") != std::string::npos;
				EXPECT_TRUE(asked) << c.probe;
			}
		}
		igpnet::SetResolver(nullptr);
	}

	TEST_F(IGPNetwork, HostileRepliesGiveNoBody)
	{
		struct Case
		{
			const char* name;
			StandinServer::Reply reply;
			// The most the exchange may take in. For the oversized case that is 512 * 1024 =
			// 524288 bytes against a body of 614400; the other two cases fail for reasons that
			// have nothing to do with size.
			size_t limit;
		};
		StandinServer::Reply endless;
		endless.endlessHeader = true;
		StandinServer::Reply never;
		never.never = true;
		const Case cases[] = {
			{"header never ends", endless, 1024},
			{"longer than the buffer", Body(std::string(600 * 1024, 'x')), 512 * 1024},
			{"no answer within the time", never, 1024},
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			mServer.SetPathReply("/bad", c.reply);
			std::atomic<bool> abort{false};
			const igpnet::RawReply reply = igpnet::RawGet("127.0.0.1:" + std::to_string(mServer.Port()),
				igpnet::RawRequest(Base() + "/bad", "h"), abort, c.limit, 2500);
			EXPECT_TRUE(reply.body.empty());
			// Holds when there is an error text or when the header never ended, so either way of
			// reporting the failure is accepted; a clean finish with neither is not.
			EXPECT_FALSE(reply.error.empty() && reply.headerEnded);
		}
	}

	// The steps build on each other through the files in the documents directory, so their order
	// matters. A good reply moves the stored configuration to the _old file and takes its place;
	// the two bad replies must leave both files as the second step did, which is why their last
	// two columns repeat.
	TEST_F(IGPNetwork, ConfigurationReplacesTheStoredOneOnlyWhenWhole)
	{
		const IGPLibrary lib = Library(Data(), Docs());
		const std::string first = WriteConfig({cf::Record("AAAA", 1, 1, 1)});
		const std::string second = WriteConfig({cf::Record("BBBB", 1, 1, 1)});
		const auto path = Docs() / "IGPCFG_EN_FR";
		struct Step
		{
			StandinServer::Reply reply;
			int state;
			std::string stored, old;
		};
		const Step steps[] = {
			{Body(first), IGPUpdater::STATE_READY, first, ""},
			{Body(second), IGPUpdater::STATE_READY, second, first},
			{Body("v1.3.0 old"), IGPUpdater::STATE_FAILED, second, first},  // not a configuration
			{Body(first, 404), IGPUpdater::STATE_FAILED, second, first},    // not found
		};
		for (const Step& s : steps)
		{
			mServer.SetPathReply("/getAdvertisedGames.php", s.reply);
			// A new updater for each step, so what carries over from one to the next is what was
			// saved on disk.
			IGPUpdater updater(lib);
			updater.InitAndDownloadConfig();
			ASSERT_TRUE(WaitFor([&] { return updater.GetState() != IGPUpdater::STATE_CONFIG; }));
			EXPECT_EQ(updater.GetState(), s.state);
			EXPECT_EQ(updater.TakeConfigSaved(), s.state == IGPUpdater::STATE_READY);
			EXPECT_EQ(cf::Read(path), s.stored);
			EXPECT_EQ(cf::Read(path.string() + "_old"), s.old);
		}
		// The reachability probe's bare connection may be recorded after it: the last
		// request that asked for anything.
		std::string target;
		// Keeps overwriting the target, so the last request with a non-empty one wins.
		for (const auto& request : mServer.Requests())
			if (!request.target.empty())
				target = request.target;
		// The raw request names the whole address.
		EXPECT_EQ(target.rfind(Base() + "/getAdvertisedGames.php?lang=EN&reg=FR&game=KZVO&version=1.0.0&d=", 0), 0u)
			<< target;
		// The prefix check above stops at "&d=" and leaves that value open, so this parameter is
		// looked for separately.
		EXPECT_NE(target.find("&udid="), std::string::npos);
	}

	TEST_F(IGPNetwork, ASteppedFrameWaitsForEveryRequestOnItsWay)
	{
		// Every answer half a second late: the next step of the game's clock waits for
		// them, so they have all come when it has moved.
		const IGPLibrary lib = Library(Data(), Docs());
		const std::string config = WriteConfig({cf::Record("AAAA", 1, 1, 1)});
		StandinServer::Reply slowConfig = Body(config);
		slowConfig.delayMs = 500;
		mServer.SetPathReply("/getAdvertisedGames.php", slowConfig);
		StandinServer::Reply slowLink = Body("https://store.example/app");
		slowLink.delayMs = 500;
		mServer.SetPathReply("/redir/", slowLink);
		IGPUpdater updater(lib);
		updater.InitAndDownloadConfig();
		IGPLinkGrabber grabber;
		grabber.GetRedirectLink(Base() + "/redir/?game=AAAA");
		ASSERT_TRUE(startTwitter());
		// These three checks rely on the half-second delay: they show that all the requests are
		// still under way, without which the step below would have nothing to wait for.
		EXPECT_EQ(updater.GetState(), IGPUpdater::STATE_CONFIG);
		EXPECT_EQ(grabber.CurrentStatus(), 1);
		EXPECT_TRUE(IsTwitterBusy());
		// No WaitFor follows: the results are read directly afterwards, so the step itself must
		// not return until the answers have been handled.
		irr::CGameClock::step();
		EXPECT_EQ(updater.GetState(), IGPUpdater::STATE_READY);
		EXPECT_EQ(cf::Read(Docs() / "IGPCFG_EN_FR"), config);
		EXPECT_EQ(grabber.CurrentStatus(), 2);
		EXPECT_EQ(grabber.GetFinalLink(), "https://store.example/app");
		EXPECT_FALSE(IsTwitterBusy());
		EXPECT_EQ(LastTwitterOpened(), "https://store.example/app");
		// Back at zero, so no request has left its hold on the clock behind, which would keep
		// later steps waiting.
		EXPECT_EQ(irr::CGameClock::holdCount(), 0);
		WaitTwitter();
	}

	TEST_F(IGPNetwork, OfflineSendsNothing)
	{
		igpnet::SetProbe([](const std::string&) { return false; });
		const IGPLibrary lib = Library(Data(), Docs());
		IGPUpdater updater(lib);
		updater.InitAndDownloadConfig();
		EXPECT_EQ(updater.GetState(), IGPUpdater::STATE_FAILED);
		// Zero covers the configuration request as well: the replaced probe answers by itself,
		// without a connection to the server.
		EXPECT_EQ(mServer.RequestCount(), 0u);
	}

	TEST_F(IGPNetwork, PackIsSavedOnlyWhenItsMd5Matches)
	{
		const IGPLibrary lib = Library(Data(), Docs());
		const std::string pack = WritePack(cf::MakePack(u"Gamma"));
		// The wrong sum has to come first. Both rounds share the documents directory, so a pack
		// saved by the good round would still be there when the bad one checks that no file
		// exists.
		for (const std::string md5 : {std::string(32, 'A'), Md5Hex(pack)})
		{
			// An empty but valid configuration, enough to bring the updater to STATE_READY before
			// a pack is asked for.
			mServer.SetPathReply("/getAdvertisedGames.php", Body(WriteConfig({})));
			mServer.SetPathReply("/packs/", Body(pack));
			IGPUpdater updater(lib);
			updater.InitAndDownloadConfig();
			ASSERT_TRUE(WaitFor([&] { return updater.GetState() == IGPUpdater::STATE_READY; }));
			ConfigRecord r = cf::Record("GGGG", 1, 1, 1, "gggg.igp");
			r.md5 = md5;
			r.url = Base() + "/packs/gggg.igp";
			IGPGame game;
			game.SetRecord(r, "FR");
			updater.UpdateGame(&game);
			// Waits for the pack state to be left, whichever way it ends, so the bad sum is
			// reported by the state check and not by a timeout.
			ASSERT_TRUE(WaitFor([&] { return updater.GetState() != IGPUpdater::STATE_PACK; }));
			const bool good = md5 == Md5Hex(pack);
			EXPECT_EQ(updater.GetState(), good ? IGPUpdater::STATE_READY : IGPUpdater::STATE_FAILED);
			EXPECT_EQ(std::filesystem::exists(Docs() / "gggg.igp"), good);
			EXPECT_EQ(updater.TakePackSaved(), good ? &game : nullptr);
			// The game's code and language name this file, and its content is the saved pack's
			// file name. After the bad sum it must read as empty.
			EXPECT_EQ(cf::Read(Docs() / "GGGG_EN_save"), good ? "gggg.igp" : "");
		}
	}

	TEST_F(IGPNetwork, InstallDateIsWrittenOnceAndSent)
	{
		cf::MakeData(Data(), {}, mServers);
		mServer.SetPathReply("/redir/iphoneloading.php", Body("ok"));
		std::string date;
		{
			IGPSendInfo info;
			info.IGPSendGameInfo(1, "0.0.5");
			date = cf::Read(Docs() / "dateI");
		}
		// The size is 10 characters of date, an underscore at index 10 and 8 of time: 10 + 1 + 8 =
		// 19. It is asserted first because the checks below index into the text.
		ASSERT_EQ(date.size(), 19u);
		EXPECT_EQ(date[4], '-');
		EXPECT_EQ(date[10], '_');
		EXPECT_EQ(date[13], ':');
		{
			IGPSendInfo again;
			// The space is deliberate: the loop below expects g_ver=0.0.5 from both notices, so it
			// must be gone from what is sent.
			again.IGPSendGameInfo(1, "0 .0.5");
			EXPECT_EQ(cf::Read(Docs() / "dateI"), date);
		}
		// Counted without waiting, so both notices must have reached the server by the time their
		// senders have left scope.
		ASSERT_EQ(mServer.RequestCount(), 2u);
		for (const auto& request : mServer.Requests())
		{
			EXPECT_EQ(request.target.rfind("/redir/iphoneloading.php?game=KZVO&country=", 0), 0u) << request.target;
			EXPECT_NE(request.target.find("&lg=FR&ver=1.0.0&"), std::string::npos);
			// The file's date is encoded before comparing, as the query carries it in that form.
			// Both requests are held to the same date, so the second notice must reuse the stored
			// one.
			EXPECT_NE(request.target.find("&date_r=" + igpnet::Encode(date) + "&g_ver=0.0.5"), std::string::npos)
				<< request.target;
		}
		// The install's id is kept and never a machine's own.
		const std::string udid = cf::Read(Docs() / "udid");
		EXPECT_EQ(udid.size(), 32u);
		EXPECT_EQ(igpnet::InstallId(), udid);
	}

	TEST_F(IGPNetwork, RedirectAnswersThatAreNoLinksFail)
	{
		// The first row is the one accepted. The others fail for having no link form, for a scheme
		// that is not a web address, for the status despite a good link, and for length: 10 + 300
		// = 310 characters.
		struct Case
		{
			std::string body;
			int status;
			int result;
		} cases[] = {
			{"https://store.example/app", 200, 2},
			{"abcd", 200, -1},
			{"file:///etc/passwd", 200, -1},
			{"javascript:alert(1)", 200, -1},
			{"https://store.example/app", 404, -1},
			{"https://x/" + std::string(300, 'a'), 200, -1},
		};
		for (const Case& c : cases)
		{
			mServer.SetPathReply("/redir/", Body(c.body, c.status));
			IGPLinkGrabber grabber;
			grabber.GetRedirectLink(Base() + "/redir/?game=AAAA");
			ASSERT_TRUE(WaitFor([&] { return grabber.CurrentStatus() != 1; }));
			EXPECT_EQ(grabber.CurrentStatus(), c.result) << c.body;
			// A refused answer must not be readable as the final link either, so it is expected to
			// be empty.
			EXPECT_EQ(grabber.GetFinalLink(), c.result == 2 ? c.body : "");
		}
	}

	TEST_F(IGPNetwork, ALinkIsGivenThirteenSecondsAndTheProbeTen)
	{
		// Guards the list, since the watch may be called from the thread that runs the transfer.
		std::mutex lock;
		std::vector<std::pair<std::string, long>> limits;
		igpnet::SetTransferWatch([&](const std::string& url, long seconds) {
			std::lock_guard<std::mutex> hold(lock);
			limits.emplace_back(url, seconds);
		});
		mServer.SetPathReply("/redir/", Body("https://store.example/app"));
		IGPLinkGrabber grabber;
		grabber.PokeConnectivity();
		// Status 3 stands while the probe runs. Waiting it out before asking for the link fixes
		// the order of the two recorded entries, which the comparison below depends on.
		ASSERT_TRUE(WaitFor([&] { return grabber.CurrentStatus() != 3; }));
		grabber.GetRedirectLink(Base() + "/redir/?game=AAAA");
		ASSERT_TRUE(WaitFor([&] { return grabber.CurrentStatus() != 1; }));
		EXPECT_EQ(grabber.CurrentStatus(), 2);
		// Removed before the list is read without the lock, and before the one-second fetch below,
		// which would otherwise be added to it.
		igpnet::SetTransferWatch(nullptr);
		const std::vector<std::pair<std::string, long>> expected = {
			{Base() + "/empty.txt", 10}, {Base() + "/redir/?game=AAAA", 13}};
		EXPECT_EQ(limits, expected);

		// The limit is the transfer's: a host that takes the request and never answers is
		// given up when it has passed (one second here, the least it can be).
		StandinServer::Reply never;
		never.never = true;
		mServer.SetPathReply("/silent/", never);
		const igpnet::CurlReply reply = igpnet::CurlFetch(Base() + "/silent/", nullptr, 4096, 1);
		EXPECT_FALSE(reply.ok);
		// The text is libcurl's own message for a transfer that ran out of time, so a refused
		// connection or another failure would not pass.
		EXPECT_EQ(reply.error, "Timeout was reached");
	}

	TEST_F(IGPNetwork, SocialLinkOpensTheAnswerTheFallbackOrNothing)
	{
		// The rows give three outcomes: a link is opened with its trailing newline removed, plain
		// text that is no link leads to the fallback page, and a link of another scheme opens
		// nothing, not even the fallback.
		struct Case
		{
			const char* body;
			const char* opened;
		} cases[] = {
			{"https://social.example/kzvo\n", "https://social.example/kzvo"},
			{"Sorry, no page", "https://social.example/cortex"},
			{"file:///etc/passwd", ""},
			{"javascript:alert(1)", ""},
		};
		for (const Case& c : cases)
		{
			// Emptied for each case, so the size checked below counts this case's openings alone.
			mOpened.clear();
			mServer.SetPathReply("/redir/", Body(c.body));
			EXPECT_TRUE(startTwitter());
			WaitTwitter();
			EXPECT_FALSE(IsTwitterBusy());
			EXPECT_EQ(LastTwitterOpened(), c.opened);
			EXPECT_EQ(Opened().size(), std::string(c.opened).empty() ? 0u : 1u);
		}
		const std::string target = mServer.Requests().back().target;
		EXPECT_EQ(target.rfind("/redir/?from=KZVO&op=IPHO&pp=1&t=twitter&game=KZVO&ver=0.1.1&lg=EN&country=", 0), 0u);
		// A second press while the first runs starts nothing.
		StandinServer::Reply slow = Body("https://social.example/kzvo");
		// Long enough for the second press to fall while the first request is still unanswered.
		slow.delayMs = 400;
		mServer.SetPathReply("/redir/", slow);
		const size_t before = mServer.RequestCount();
		EXPECT_TRUE(startTwitter());
		EXPECT_TRUE(IsTwitterBusy());
		// Still answers true although nothing new is started; the request count below is what
		// tells the two presses apart.
		EXPECT_TRUE(startTwitter());
		WaitTwitter();
		EXPECT_EQ(mServer.RequestCount(), before + 1);
		// A failed connection clears the flag.
		mServer.Stop();
		// The start succeeds even with the server gone; the failure is met in the work that
		// WaitTwitter waits for.
		EXPECT_TRUE(startTwitter());
		WaitTwitter();
		EXPECT_FALSE(s_bTwitterOK);
	}
}
