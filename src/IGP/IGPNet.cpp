/*
 * Carries the catalogue's traffic in two ways: RawGet speaks HTTP/1.0 over a socket it drives with
 * poll, while CurlFetch hands a whole transfer to libcurl. RawGet and Reachability share Connect,
 * which splits the host, resolves it and tries its addresses, checking one deadline between the
 * tries. Both transfers report trouble in their reply's error text and drop a partial body.
 * Replaceable hooks for the probe, opener, resolver and transfer watch sit behind one mutex. The
 * remaining functions supply the device values and the country for requests, the install id being
 * kept on disk.
 */
#include "IGP/IGPNet.h"

#include "IGP/IGPFiles.h"
#include "IGP/IGPHosts.h"
#include "IGP/IGPTrace.h"
#include "Platform/Documents.h"
#include "Platform/WebOpener.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace igpnet
{
	namespace
	{
		// Guards the hooks below, which one thread may replace while a transfer on another reads
		// them.
		std::mutex g_hookLock;
		std::function<bool(const std::string&)> g_probe;
		std::function<bool(const std::string&)> g_opener;
		std::function<int(const std::string&, int, addrinfo**)> g_resolver;
		std::function<void(const std::string&, long)> g_transferWatch;

		int Resolve(const std::string& host, int port, addrinfo** list)
		{
			std::function<int(const std::string&, int, addrinfo**)> resolver;
			{
				// Copied under the lock but called without it: a lookup can block for long and
				// would hold up whoever needs another hook.
				std::lock_guard<std::mutex> lock(g_hookLock);
				resolver = g_resolver;
			}
			if (resolver)
				return resolver(host, port, list);
			addrinfo hints{};
			hints.ai_family = AF_UNSPEC;
			hints.ai_socktype = SOCK_STREAM;
			return getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, list);
		}

		using Clock = std::chrono::steady_clock;

		// Never negative, because poll takes a negative timeout as a wait without limit.
		int MsLeft(Clock::time_point deadline)
		{
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
			return left > 0 ? static_cast<int>(left) : 0;
		}

		//! One connection attempt to each address in turn; -1 when none connects in time.
		int ConnectOnce(addrinfo* list, Clock::time_point deadline)
		{
			int fd = -1;
			for (addrinfo* a = list; a && fd < 0; a = a->ai_next)
			{
				// Non-blocking, so connect returns at once with EINPROGRESS and the waiting is
				// left to poll, which the deadline bounds.
				fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
				if (fd < 0)
					continue;
				if (connect(fd, a->ai_addr, a->ai_addrlen) != 0)
				{
					pollfd p{fd, POLLOUT, 0};
					int soError = 1;
					socklen_t len = sizeof(soError);
					// errno is tested first, before another call can change it. A writable socket
					// only says that the attempt is over; SO_ERROR says whether it succeeded.
					if (errno != EINPROGRESS || poll(&p, 1, MsLeft(deadline)) != 1 ||
						getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0)
					{
						close(fd);
						// Back to -1, which keeps the loop going to the next address; a connected
						// socket ends it.
						fd = -1;
					}
				}
			}
			return fd;
		}

		//! A connected non-blocking socket to host:port, -1 on failure. The updater's
		//! exchange (retrying) looks the name up at most three times and tries to connect
		//! at most six, all within the deadline, and logs its steps; the probe tries once.
		int Connect(const std::string& hostPort, Clock::time_point deadline, std::string& error, bool retrying = false)
		{
			const int lookups = retrying ? kLookupAttempts : 1, connects = retrying ? kConnectAttempts : 1;
			auto log = [retrying](const char* text, int n = 0) {
				if (retrying)
					trace(IGP_TRACE_UPDATER, text, n);
			};
			std::string host;
			int port = 80;
			if (!IGPHosts::SplitHostPort(hostPort, host, port))
			{
				error = "bad host";
				return -1;
			}
			addrinfo* list = nullptr;
			// The first lookup is made even with no time left, further ones only while some
			// remains.
			for (int attempt = 0; attempt < lookups && !list && (attempt == 0 || MsLeft(deadline)); ++attempt)
				if (Resolve(host, port, &list) != 0)
					list = nullptr;
			if (!list)
			{
				error = "Couldn't do gethostbyname.";
				log("Couldn't do gethostbyname.\n");
				return -1;
			}
			log("gethostbyname is ok.\n");
			int fd = -1;
			// Each attempt goes through the whole address list again. The numbered line is logged
			// only when another attempt follows, so the last failure shows as "Couldn't connect."
			// alone.
			for (int attempt = 1; attempt <= connects && fd < 0; ++attempt)
			{
				fd = ConnectOnce(list, deadline);
				if (fd >= 0 || attempt == connects || !MsLeft(deadline))
					break;
				log("Failed connection attempt n\u00aa%d\n", attempt);
			}
			// Freed here whoever filled it, so a resolver hook must hand out a list that
			// freeaddrinfo can release.
			freeaddrinfo(list);
			if (fd < 0)
			{
				error = "Couldn't connect.";
				log("Couldn't connect.\n");
			}
			return fd;
		}

		// libcurl's write callback; user points to the body and its limit. Returning a count other
		// than n makes libcurl fail the transfer, and CurlFetch then clears the body. A reply
		// exactly at the limit passes: with a limit of 4096 and 4000 bytes held, 96 more are
		// taken, 97 are not.
		size_t Collect(char* data, size_t size, size_t count, void* user)
		{
			auto* reply = static_cast<std::pair<std::string*, size_t>*>(user);
			const size_t n = size * count;
			if (reply->first->size() + n > reply->second)
				return 0;  // too long: the transfer stops with an error
			reply->first->append(data, n);
			return n;
		}
	}

	std::string Encode(const std::string& value)
	{
		static const char kHex[] = "0123456789ABCDEF";
		std::string out;
		// Unsigned, so that bytes above 127 give a valid index into kHex: 0xE9 has the halves 14
		// and 9 and becomes "%E9".
		for (unsigned char c : value)
		{
			if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
				c == '_' || c == '~')
				out.push_back(static_cast<char>(c));
			else
			{
				out.push_back('%');
				out.push_back(kHex[c >> 4]);
				out.push_back(kHex[c & 15]);
			}
		}
		return out;
	}

	// The search goes on behind the inserted text, so a replacement that contains the placeholder
	// is not replaced again. from must not be empty: an empty string matches everywhere and the
	// loop would not end.
	void Replace(std::string& text, const std::string& from, const std::string& to)
	{
		for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
			text.replace(at, from.size(), to);
	}

	// The placeholders are replaced one after the other in the whole link, whatever else it holds,
	// so free text belongs in the link only after this call.
	void FillDevice(std::string& link, const char* deviceKey)
	{
		Replace(link, deviceKey, Encode(DeviceModel()));
		Replace(link, "FIRMWARE", Encode(Firmware()));
		Replace(link, "UDIDPHONE", Encode(InstallId()));
	}

	std::string DeviceModel()
	{
		// For example "Linux x86_64", which becomes "Linux_x86_64".
		utsname u{};
		std::string model = uname(&u) == 0 ? std::string(u.sysname) + " " + u.machine : "Desktop";
		Replace(model, " ", "_");
		return model;
	}

	std::string Firmware()
	{
		utsname u{};
		return uname(&u) == 0 ? u.release : "0";
	}

	// A well-formed id in the file is returned as it is; a missing or damaged one is replaced by a
	// new one. Without a path, with an unreadable file or without random bytes the answer is "0",
	// and no id is written.
	std::string InstallId()
	{
		char path[1024];
		if (!GetDocumentFilePath("udid", path, sizeof(path)))
			return "0";
		std::string reason;
		const SavedFileState state = ProbeSavedFile(path, reason);
		if (state == SavedFileState::Unreadable)
		{
			// Kept for the player to look at; this run goes without an id.
			ReportUnreadableFile(path, reason);
			return "0";
		}
		std::string id;
		if (state == SavedFileState::Readable)
		{
			// The bound is twice an id's length, so a file somewhat too long is still read and its
			// real length can be named in the reason.
			const bool read = igpfile::ReadFileBounded(path, 64, id);
			if (read && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos)
				return id;
			if (!read)
				reason = "more than 64 bytes";
			else if (id.size() != 32)
				reason = std::to_string(id.size()) + " bytes";
			else
				reason = "a character that is no hex digit";
			// Has to come before the write below, which goes to the same path.
			SetDamagedFileAside(path, "damaged install id: " + reason + ", where an id is 32 hex digits");
		}
		// 16 bytes give the 32 digits checked above. The digits must be lower case too, or the
		// next start would take the file as damaged.
		unsigned char raw[16];
		if (RAND_bytes(raw, sizeof(raw)) != 1)
			return "0";
		static const char kHex[] = "0123456789abcdef";
		id.clear();
		for (unsigned char b : raw)
		{
			id.push_back(kHex[b >> 4]);
			id.push_back(kHex[b & 15]);
		}
		igpfile::WriteFileAtomic(path, id);
		return id;
	}

	std::string Country()
	{
		// A value without an underscore and two letters after it, such as "C", passes the question
		// on to the next variable: LC_ALL=C with LANG=de_at.UTF-8 gives "AT". The second letter is
		// read only when the first is one, so the test never goes past the end of the string.
		for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
		{
			const char* v = std::getenv(name);
			if (!v || !*v)
				continue;
			const char* underscore = std::strchr(v, '_');
			if (underscore && std::isalpha(static_cast<unsigned char>(underscore[1])) &&
				std::isalpha(static_cast<unsigned char>(underscore[2])))
				return {static_cast<char>(std::toupper(static_cast<unsigned char>(underscore[1]))),
					static_cast<char>(std::toupper(static_cast<unsigned char>(underscore[2])))};
		}
		return "US";
	}

	void SetProbe(std::function<bool(const std::string&)> probe)
	{
		std::lock_guard<std::mutex> lock(g_hookLock);
		g_probe = std::move(probe);
	}

	int Reachability(const std::string& hostPort)
	{
		{
			// The hook runs with the lock held, and the mutex is not recursive: a probe must not
			// set a hook or start a transfer itself. The same goes for the opener in OpenLink.
			std::lock_guard<std::mutex> lock(g_hookLock);
			if (g_probe)
				return g_probe(hostPort) ? 2 : 0;
		}
		// The connection itself is the answer; it is closed without sending a byte.
		std::string error;
		const int fd = Connect(hostPort, Clock::now() + std::chrono::seconds(2), error);
		if (fd < 0)
			return 0;
		close(fd);
		return 2;
	}

	// Both values go in as they are, so they must already be encoded and hold no line breaks.
	// Asking for HTTP/1.0 matters to RawGet, which takes the closing of the connection as the end
	// of the body and reads no length or chunks.
	std::string RawRequest(const std::string& url, const std::string& hostHeader)
	{
		return "GET " + url + " HTTP/1.0\r\nFrom: IGPClient!\r\nHost: " + hostHeader +
			   "\r\nUser-Agent: IGPClient\r\n\r\n";
	}

	RawReply RawGet(const std::string& hostPort, const std::string& request, const std::atomic<bool>& abort,
		size_t maxBody, int timeoutMs)
	{
		RawReply reply;
		const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
		const int fd = Connect(hostPort, deadline, reply.error, true);
		if (fd < 0)
			return reply;
		size_t sent = 0;
		while (sent < request.size() && !abort)
		{
			pollfd p{fd, POLLOUT, 0};
			// Waits in slices of at most 100 ms, so that a raised abort is noticed soon.
			if (poll(&p, 1, std::min(MsLeft(deadline), 100)) < 0)
				break;
			// MSG_NOSIGNAL turns a peer's early close into an error here; otherwise SIGPIPE could
			// end the process. send may take only part of the request, hence the running count.
			const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
			if (n > 0)
				sent += static_cast<size_t>(n);
			else if (n < 0 && errno != EAGAIN && errno != EINTR)
				break;
			if (!MsLeft(deadline))
				break;
		}
		// A header longer than this is taken as one that never ends.
		const size_t kMaxHeader = 16 * 1024;
		std::string header;
		static const char kEnd[] = "\r\n\r\n";
		int matched = 0;
		char block[512];
		// A request that did not go out whole is a failure, and no reply is waited for.
		bool failed = sent < request.size();
		while (!failed && !abort)
		{
			pollfd p{fd, POLLIN, 0};
			const int ready = poll(&p, 1, std::min(MsLeft(deadline), 100));
			if (ready < 0 && errno != EINTR)
				break;
			// Tested before the data is read, so a server that sends a little at a time cannot
			// stretch the exchange past the deadline.
			if (!MsLeft(deadline))
			{
				reply.error = "timed out";
				failed = true;
				break;
			}
			if (ready <= 0)
				continue;
			// The header a byte at a time, so that not a byte of the body is read with it.
			const ssize_t n = recv(fd, block, reply.headerEnded ? sizeof(block) : 1, 0);
			// The peer has closed: the regular end of an HTTP/1.0 body, so failed stays false.
			if (n == 0)
				break;
			if (n < 0)
			{
				if (errno == EAGAIN || errno == EINTR)
					continue;
				failed = true;
				break;
			}
			if (!reply.headerEnded)
			{
				const char c = block[0];
				header.push_back(c);
				matched = c == kEnd[matched] ? matched + 1 : 0;
				if (matched == 4)
					reply.headerEnded = true;
				else if (header.size() > kMaxHeader)
					break;
				continue;
			}
			// Tested before appending, so the body never grows beyond maxBody.
			if (reply.body.size() + static_cast<size_t>(n) > maxBody)
			{
				reply.tooLong = true;
				failed = true;
				break;
			}
			reply.body.append(block, static_cast<size_t>(n));
		}
		close(fd);
		if (abort)
			reply.error = "aborted";
		else if (failed && reply.error.empty())
			reply.error = reply.tooLong ? "reply too long" : "read failed";
		// The caller gets no piece of a body: it stays only when the header ended and nothing
		// failed or was aborted.
		if (!reply.headerEnded || failed || abort)
			reply.body.clear();
		// Read even after a failure, since the status line may have come before it. "HTTP/1.1 404
		// Not Found" gives 404: atoi starts behind the first space and stops at the next.
		if (header.compare(0, 5, "HTTP/") == 0 && header.find(' ') != std::string::npos)
			reply.status = std::atoi(header.c_str() + header.find(' ') + 1);
		return reply;
	}

	CurlReply CurlFetch(const std::string& url, const std::string* post, size_t maxBody, long timeoutSeconds)
	{
		// Transfers may start on several threads at once, and libcurl's global set-up is not
		// thread-safe in every version, so it is run once, ahead of the first handle.
		static std::once_flag once;
		std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
		CurlReply reply;
		CURL* curl = curl_easy_init();
		if (!curl)
		{
			reply.error = "no transfer";
			return reply;
		}
		std::pair<std::string*, size_t> sink(&reply.body, maxBody);
		curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
		// Limits the address to these two schemes. Redirects are not followed, as is libcurl's
		// default, so a 3xx comes back as the reply's status.
		curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
		// Keeps libcurl from using signals for its timeouts, which does not work with transfers on
		// several threads.
		curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
		{
			std::function<void(const std::string&, long)> watch;
			{
				std::lock_guard<std::mutex> lock(g_hookLock);
				watch = g_transferWatch;
			}
			if (watch)
				watch(url, timeoutSeconds);
		}
		curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
		curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
		curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
		if (post)
		{
			// libcurl does not copy these bytes, so the caller's string must live until the
			// transfer ends. With the size given, the data may hold zero bytes.
			curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post->c_str());
			curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(post->size()));
		}
		const CURLcode code = curl_easy_perform(curl);
		if (code == CURLE_OK)
		{
			reply.ok = true;
			curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
		}
		else
		{
			reply.error = curl_easy_strerror(code);
			reply.body.clear();
		}
		curl_easy_cleanup(curl);
		return reply;
	}

	bool IsOpenableLink(const std::string& url)
	{
		return igpfile::IsCleanUrl(url);
	}

	void SetResolver(std::function<int(const std::string&, int, addrinfo**)> resolver)
	{
		std::lock_guard<std::mutex> lock(g_hookLock);
		g_resolver = std::move(resolver);
	}

	void SetTransferWatch(std::function<void(const std::string&, long)> watch)
	{
		std::lock_guard<std::mutex> lock(g_hookLock);
		g_transferWatch = std::move(watch);
	}

	void SetOpener(std::function<bool(const std::string&)> opener)
	{
		std::lock_guard<std::mutex> lock(g_hookLock);
		g_opener = std::move(opener);
	}

	bool OpenLink(const std::string& url)
	{
		// Comes before the hook, so a replaced opener sees only addresses that pass it as well.
		if (!IsOpenableLink(url))
			return false;
		{
			std::lock_guard<std::mutex> lock(g_hookLock);
			if (g_opener)
				return g_opener(url);
		}
		return OpenWebAddress(url);
	}
}
