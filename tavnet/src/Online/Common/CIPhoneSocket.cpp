/*
 * Wraps one IPv4 socket, TCP or UDP, for a caller that polls instead of waiting, with optional TLS
 * on top of TCP. A connect is a state machine: the caller repeats the same connect call, and each
 * call takes at most a short step through name lookup, TCP connect and TLS handshake. Name lookups
 * run on detached threads that hand their result back through a shared record and a process-wide
 * cache guarded by its own mutex. Failures during a connect meet in one place, which closes the
 * descriptor and marks the attempt failed. TLS has to be enabled before the TCP connect completes,
 * since that is when the session is started on the descriptor.
 */
#include "Online/Common/CIPhoneSocket.h"

#include "Game/TavnetUtil.h"
#include "Online/Common/TavnetTls.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace tavnet
{
	//! One lookup: shared by the socket and its thread, so that a socket deleted while
	//! its lookup runs leaves the thread a live record to write into.
	struct LookupJob
	{
		// Guards the result fields below. The name needs no lock: it is written before the thread
		// starts and only read by it afterwards.
		std::mutex mutex;
		bool done = false;
		bool found = false;
		std::vector<std::uint8_t> address;
		std::string name;
	};

	namespace
	{
		std::mutex g_cacheMutex;
		// Guarded by g_cacheMutex. Nothing is evicted: once kCacheSize names are in, further names
		// are looked up anew until Startup or Clearup empties it.
		std::vector<QuorbixHostEntry> g_cache;
		// Counts lookups started since the program began; it does not go down when one ends.
		std::atomic<int> g_lookups(0);

		bool FindCached(const std::string& name, QuorbixHostEntry& out)
		{
			std::lock_guard<std::mutex> lock(g_cacheMutex);
			for (const QuorbixHostEntry& e : g_cache)
				if (e.name == name)
				{
					// Copied out under the lock, because a lookup thread may grow the vector and
					// move its entries as soon as the lock is released.
					out = e;
					return true;
				}
			return false;
		}

		void LookupThread(std::shared_ptr<LookupJob> job)
		{
			addrinfo hints;
			std::memset(&hints, 0, sizeof(hints));
			hints.ai_family = AF_INET;
			hints.ai_socktype = SOCK_STREAM;
			addrinfo* result = nullptr;
			std::vector<std::uint8_t> address;
			if (getaddrinfo(job->name.c_str(), nullptr, &hints, &result) == 0 && result)
			{
				// The first IPv4 address wins. If there is none, the address stays empty, and that
				// is what counts as not found below.
				for (addrinfo* a = result; a; a = a->ai_next)
					if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in))
					{
						const sockaddr_in* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
						const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&in->sin_addr);
						address.assign(bytes, bytes + 4);
						break;
					}
			}
			if (result)
				freeaddrinfo(result);
			if (!address.empty())
			{
				std::lock_guard<std::mutex> lock(g_cacheMutex);
				bool present = false;
				// Two sockets may look up the same name at once, as neither finds it cached; the
				// thread that ends second must not add it again.
				for (const QuorbixHostEntry& e : g_cache)
					present = present || e.name == job->name;
				if (!present && (int)g_cache.size() < CIPhoneSocket::kCacheSize)
					g_cache.push_back(QuorbixHostEntry{job->name, address});
			}
			// The cache lock was released with the block above, so the two mutexes are never held
			// together here and no lock order has to be kept.
			std::lock_guard<std::mutex> lock(job->mutex);
			job->found = !address.empty();
			job->address = address;
			job->done = true;
		}

		bool ParseDotted(const char* text, std::uint8_t out[4])
		{
			in_addr a;
			if (!text || inet_pton(AF_INET, text, &a) != 1)
				return false;
			std::memcpy(out, &a, 4);
			return true;
		}
	}

	void CIPhoneSocket::Startup()
	{
		{
			std::lock_guard<std::mutex> lock(g_cacheMutex);
			g_cache.clear();
		}
		// Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
		// process. Plain sends also pass MSG_NOSIGNAL; ignoring the signal process-wide covers
		// writes made without that flag.
		struct sigaction action;
		std::memset(&action, 0, sizeof(action));
		action.sa_handler = SIG_IGN;
		sigaction(SIGPIPE, &action, nullptr);
	}

	void CIPhoneSocket::Clearup()
	{
		std::lock_guard<std::mutex> lock(g_cacheMutex);
		g_cache.clear();
		g_cache.shrink_to_fit();
	}

	int CIPhoneSocket::CachedNameCount()
	{
		std::lock_guard<std::mutex> lock(g_cacheMutex);
		return (int)g_cache.size();
	}

	int CIPhoneSocket::LookupCount()
	{
		return g_lookups.load();
	}

	CIPhoneSocket::CIPhoneSocket(const char* hostName, int port, QuorbixSocketObserver* observer)
		: QuorbixSocket(hostName, port, observer), m_lookupFailed(false), m_readyForRW(false), m_handshaking(false)
	{
	}

	CIPhoneSocket::~CIPhoneSocket()
	{
		// A running lookup is left to end on its own; it writes only into its shared record.
		m_lookup.reset();
		CloseSocket();
	}

	bool CIPhoneSocket::IsLookupRunning() const
	{
		// A finished lookup keeps its record until GetHostByName collects it, so the record's
		// presence alone does not mean that the thread still runs.
		if (!m_lookup)
			return false;
		std::lock_guard<std::mutex> lock(m_lookup->mutex);
		return !m_lookup->done;
	}

	void CIPhoneSocket::GetLocalIP(char* out, size_t outSize)
	{
		if (!out || outSize == 0)
			return;
		ifaddrs* list = nullptr;
		if (getifaddrs(&list) != 0)
			return;
		std::string last;
		for (ifaddrs* i = list; i; i = i->ifa_next)
		{
			if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
				continue;
			char text[INET_ADDRSTRLEN] = {};
			inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof(text));
			if (std::strcmp(text, "127.0.0.1") != 0)
				last = text;
		}
		freeifaddrs(list);
		if (!last.empty() && last.size() < outSize)
			std::memcpy(out, last.c_str(), last.size() + 1);
	}

	// Meant to be called again until it settles: null with m_lookupFailed false means the lookup
	// is still running, null with it true means it failed. The entry returned is this socket's own
	// m_resolved, so it is overwritten by a later successful call and dies with the socket.
	const QuorbixHostEntry* CIPhoneSocket::GetHostByName(const char* name)
	{
		if (!name || std::strlen(name) > 1024)
			return nullptr;
		m_lookupFailed = false;
		if (FindCached(name, m_resolved))
			return &m_resolved;
		if (m_lookup)
		{
			bool done = false, found = false;
			std::vector<std::uint8_t> address;
			{
				// The result is copied out and the lock released before the record is dropped
				// below; this may be its last owner, and a mutex must not be destroyed while
				// locked.
				std::lock_guard<std::mutex> lock(m_lookup->mutex);
				done = m_lookup->done;
				found = m_lookup->found;
				address = m_lookup->address;
			}
			if (!done)
				return nullptr;
			m_lookup.reset();
			if (found)
			{
				// The result reaches the connect even when the cache is full.
				m_resolved = QuorbixHostEntry{name, address};
				return &m_resolved;
			}
			m_lookupFailed = true;
			return nullptr;
		}
		// Set once per lookup, not per call, so ConnectByName measures its limit from the real
		// start.
		m_lookupStart = TVNGetMSTime();
		std::shared_ptr<LookupJob> job = std::make_shared<LookupJob>();
		job->name = name;
		try
		{
			// The thread gets its own shared_ptr, so nobody has to join it. If the system cannot
			// start a thread, the constructor throws, m_lookup stays empty and a later call can
			// try again.
			std::thread(LookupThread, job).detach();
		}
		catch (const std::system_error&)
		{
			m_lookupFailed = true;
			return nullptr;
		}
		++g_lookups;
		m_lookup = job;
		return nullptr;
	}

	// The caller owns the returned array and frees it with delete[]. One byte is held back from
	// gethostname because a truncated name may come without its ending zero.
	char* CIPhoneSocket::GetHostName()
	{
		char name[256] = {};
		if (gethostname(name, sizeof(name) - 1) != 0)
			return nullptr;
		const size_t n = std::strlen(name);
		char* copy = new char[n + 1];
		std::memcpy(copy, name, n + 1);
		return copy;
	}

	bool CIPhoneSocket::CreateSocket()
	{
		CloseSocket();
		m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (m_descriptor < 0)
		{
			m_descriptor = -1;
			m_state = STATE_ERROR;
			return false;
		}
		m_socketType = 1;
		return true;
	}

	int CIPhoneSocket::GetLastError()
	{
		// errno belongs to the calling thread, and later calls may overwrite it, so it is only
		// meaningful right after the call that failed.
		return errno;
	}

	bool CIPhoneSocket::SetNonBlocking()
	{
		const int flags = m_descriptor >= 0 ? fcntl(m_descriptor, F_GETFL, 0) : -1;
		if (flags < 0 || fcntl(m_descriptor, F_SETFL, flags | O_NONBLOCK) < 0)
		{
			CloseSocket();
			m_state = STATE_ERROR;
			return false;
		}
		return true;
	}

	// Returns false so that callers can return its result directly. Once the state is
	// CONNECT_FAILED, further connect steps do nothing and return false.
	bool CIPhoneSocket::FailConnect()
	{
		CloseSocket();
		m_state = STATE_ERROR;
		m_connectState = CONNECT_FAILED;
		return false;
	}

	// Returns true exactly on the step that completes the connection. False means either not yet
	// or failed, and m_connectState tells which; calls after completion also return false. The
	// address is used only in the first step.
	bool CIPhoneSocket::ConnectStep(const std::uint8_t* address, bool timed)
	{
		switch (m_connectState)
		{
		case CONNECT_NONE:
		{
			// The range is checked before the cast to 16 bits, which would turn port 70000 into
			// 4464. SetNonBlocking also fails when no socket has been created.
			if (!address || m_port <= 0 || m_port > 65535 || !SetNonBlocking())
				return FailConnect();
			sockaddr_in to;
			std::memset(&to, 0, sizeof(to));
			to.sin_family = AF_INET;
			to.sin_port = htons((std::uint16_t)m_port);
			std::memcpy(&to.sin_addr, address, 4);
			// EINPROGRESS is the normal answer of a non-blocking connect. One that succeeds at
			// once goes through the pending state too, so there is a single path to completion.
			if (connect(m_descriptor, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0 && errno != EINPROGRESS)
				return FailConnect();
			m_connectState = CONNECT_PENDING;
			m_handshaking = false;
			m_connectStart = TVNGetMSTime();
			return false;
		}
		case CONNECT_PENDING:
		{
			// One limit spans the TCP connect and the TLS handshake, counted from the connect
			// call; the name lookup before it has its own.
			if (timed && TVNElapsedMS(m_connectStart) > kConnectLimitMs)
				return FailConnect();
			if (m_handshaking)
			{
				const int r = m_tls->Handshake();
				if (r == TavnetTls::kAgain)
					return false;
				if (r != 1)
					return FailConnect();
				m_handshaking = false;
				m_connectState = CONNECT_DONE;
				return true;
			}
			const int ready = Select(SELECT_WRITE);
			if (ready < 0)
				return FailConnect();
			if (ready == 0)
				return false;
			int error = 0;
			socklen_t length = sizeof(error);
			// A refused connect makes the socket ready as well, so readiness proves nothing until
			// SO_ERROR reads 0.
			if (getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
				return FailConnect();
			if (m_tls)
			{
				if (!m_tls->Begin(m_descriptor))
					return FailConnect();
				// The handshake itself starts with the next call; the state stays pending until it
				// is through.
				m_handshaking = true;
				return false;
			}
			m_connectState = CONNECT_DONE;
			return true;
		}
		default:
			return false;
		}
	}

	bool CIPhoneSocket::Connect()
	{
		// ConnectStep copies exactly four bytes, so an entry of any other length is treated as no
		// address.
		const std::uint8_t* address = m_hostEntry && m_hostEntry->address.size() == 4 ? m_hostEntry->address.data() : nullptr;
		if (m_connectState == CONNECT_NONE && !address)
			return FailConnect();
		return ConnectStep(address, true);
	}

	bool CIPhoneSocket::ConnectByName(const char* name)
	{
		if (m_connectState == CONNECT_NONE)
		{
			if (!m_hostEntry)
			{
				m_hostEntry = GetHostByName(name);
				if (!m_hostEntry)
				{
					// The lookup thread cannot be cancelled, so past the limit only the connect
					// gives up: at 9999 ms it still waits, at 10000 it fails.
					if (m_lookupFailed || TVNElapsedMS(m_lookupStart) > 9999)
						return FailConnect();
					return false;
				}
			}
			if (m_descriptor < 0 && !CreateSocket())
				return FailConnect();
		}
		return Connect();
	}

	// Takes a dotted address only; a host name fails at once. Address and port count in the first
	// call alone, and this path has no time limit of its own.
	bool CIPhoneSocket::ConnectTo(const char* address, int port)
	{
		std::uint8_t bytes[4];
		if (m_connectState == CONNECT_NONE)
		{
			if (!ParseDotted(address, bytes))
				return FailConnect();
			m_port = port;
			if (m_descriptor < 0 && !CreateSocket())
				return FailConnect();
			return ConnectStep(bytes, false);
		}
		return ConnectStep(nullptr, false);
	}

	void CIPhoneSocket::CloseSocket()
	{
		// TLS is ended while the descriptor is still open: once closed, its number may be given to
		// another file. The TLS object is kept, so a later connect begins a new session on it.
		if (m_tls)
			m_tls->End();
		m_handshaking = false;
		if (m_descriptor >= 0)
			close(m_descriptor);
		m_descriptor = -1;
	}

	// Returns 1 when ready, 0 when not and -1 on error, without waiting.
	int CIPhoneSocket::Select(XSocketSelectFlag flag)
	{
		m_readyForRW = false;
		if (m_descriptor < 0 || (flag != SELECT_READ && flag != SELECT_WRITE))
			return -1;
		// Bytes the TLS layer has already taken from the socket are invisible to poll, which could
		// report nothing to read while data is waiting.
		if (flag == SELECT_READ && m_tls && m_tls->HasPending())
		{
			m_readyForRW = true;
			return 1;
		}
		// poll, not select: descriptors above the select set's size stay usable.
		pollfd p;
		p.fd = m_descriptor;
		p.events = flag == SELECT_READ ? POLLIN : POLLOUT;
		p.revents = 0;
		const int r = poll(&p, 1, 0);
		if (r < 0)
			return errno == EINTR ? 0 : -1;
		// Hang-ups and errors count as ready, so that the caller goes on to the call that reports
		// them, such as the SO_ERROR check of a pending connect.
		m_readyForRW = r > 0 && (p.revents & (p.events | POLLHUP | POLLERR)) != 0;
		return m_readyForRW ? 1 : 0;
	}

	// May take fewer bytes than given; the caller sends the rest later. kAgain means nothing was
	// sent for now and the connection still stands, while -1 is an error.
	int CIPhoneSocket::Send(const char* data, int length)
	{
		if (m_descriptor < 0 || !data || length <= 0)
			return -1;
		if (m_tls)
			return m_tls->Write(data, length);
		const ssize_t n = send(m_descriptor, data, (size_t)length, MSG_NOSIGNAL);
		if (n < 0)
			return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? kAgain : -1;
		return (int)n;
	}

	int CIPhoneSocket::Recv(char* buffer, int length)
	{
		if (m_descriptor < 0 || !buffer || length <= 0)
			return -1;
		if (m_tls)
			return m_tls->Read(buffer, length);
		// On a TCP socket, 0 here means that the peer has closed its side, not that there is no
		// data yet; that case is kAgain.
		const ssize_t n = recv(m_descriptor, buffer, (size_t)length, 0);
		if (n < 0)
			return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? kAgain : -1;
		return (int)n;
	}

	bool CIPhoneSocket::IsReadyForRW()
	{
		return m_readyForRW;
	}

	QuorbixSocket* CIPhoneSocket::Accept()
	{
		if (m_descriptor < 0)
			return nullptr;
		sockaddr_in from;
		socklen_t length = sizeof(from);
		const int d = accept(m_descriptor, reinterpret_cast<sockaddr*>(&from), &length);
		if (d < 0)
			return nullptr;
		// The caller owns the new socket, which takes over the accepted descriptor.
		CIPhoneSocket* s = new CIPhoneSocket(nullptr, 0, nullptr);
		char text[INET_ADDRSTRLEN] = {};
		inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
		s->SetSocket(d);
		s->SetAcceptIP(text);
		s->SetAcceptPort(ntohs(from.sin_port));
		s->SetSocketType(1);
		return s;
	}

	// Tries the given port and then each higher one while ports are taken or not permitted, and
	// returns the one bound: with 5000 and 5001 in use it returns 5002. A null address binds to
	// all interfaces.
	int CIPhoneSocket::Bind(const char* address, unsigned short port)
	{
		if (m_descriptor < 0)
			return -1;
		const int on = 1;
		setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
		sockaddr_in at;
		std::memset(&at, 0, sizeof(at));
		at.sin_family = AF_INET;
		at.sin_addr.s_addr = htonl(INADDR_ANY);
		if (address && inet_pton(AF_INET, address, &at.sin_addr) != 1)
			return -1;
		// The search for a free port ends at the last port.
		for (unsigned p = port; p <= 65535; ++p)
		{
			at.sin_port = htons((std::uint16_t)p);
			if (bind(m_descriptor, reinterpret_cast<sockaddr*>(&at), sizeof(at)) == 0)
				return (int)p;
			if (errno != EADDRINUSE && errno != EACCES)
				return -1;
		}
		return -1;
	}

	int CIPhoneSocket::SendTo(const char* data, int length, const char* address, int port)
	{
		sockaddr_in to;
		std::memset(&to, 0, sizeof(to));
		to.sin_family = AF_INET;
		to.sin_port = htons((std::uint16_t)port);
		if (m_descriptor < 0 || !data || length < 0 || !address || inet_pton(AF_INET, address, &to.sin_addr) != 1)
			return -1;
		return (int)sendto(m_descriptor, data, (size_t)length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof(to));
	}

	int CIPhoneSocket::RecvFrom(char* buffer, int length, const char* address, int port)
	{
		sockaddr_in from;
		std::memset(&from, 0, sizeof(from));
		from.sin_family = AF_INET;
		from.sin_port = htons((std::uint16_t)port);
		if (m_descriptor < 0 || !buffer || length <= 0 || !address || inet_pton(AF_INET, address, &from.sin_addr) != 1)
			return -1;
		socklen_t size = sizeof(from);
		return (int)recvfrom(m_descriptor, buffer, (size_t)length, 0, reinterpret_cast<sockaddr*>(&from), &size);
	}

	// When a datagram arrives, even an empty one, the sender's address is stored in a new array
	// that the caller frees with delete[]. Both outputs may be null, and on failure neither is
	// written.
	int CIPhoneSocket::RecvFromUnkownIP(char* buffer, int length, char** address, int* port)
	{
		if (m_descriptor < 0 || !buffer || length <= 0)
			return -1;
		sockaddr_in from;
		socklen_t size = sizeof(from);
		const int n = (int)recvfrom(m_descriptor, buffer, (size_t)length, 0, reinterpret_cast<sockaddr*>(&from), &size);
		if (n >= 0)
		{
			char text[INET_ADDRSTRLEN] = {};
			inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
			if (address)
			{
				*address = new char[std::strlen(text) + 1];
				std::memcpy(*address, text, std::strlen(text) + 1);
			}
			if (port)
				*port = ntohs(from.sin_port);
		}
		return n;
	}

	bool CIPhoneSocket::Listen(int backlog)
	{
		return m_descriptor >= 0 && listen(m_descriptor, backlog) == 0;
	}

	bool CIPhoneSocket::CreateTcpSocket()
	{
		CloseSocket();
		m_descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
		m_socketType = 1;
		return m_descriptor >= 0;
	}

	bool CIPhoneSocket::CreateUdpSocket()
	{
		CloseSocket();
		m_descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
		m_socketType = 2;
		return m_descriptor >= 0;
	}

	// Resolves the machine's own host name on the calling thread, so unlike GetHostByName it can
	// block. The caller frees the result with delete[].
	char* CIPhoneSocket::GetSocketAddr()
	{
		char name[256] = {};
		if (gethostname(name, sizeof(name) - 1) != 0)
			return nullptr;
		addrinfo hints;
		std::memset(&hints, 0, sizeof(hints));
		hints.ai_family = AF_INET;
		addrinfo* result = nullptr;
		if (getaddrinfo(name, nullptr, &hints, &result) != 0 || !result)
			return nullptr;
		char text[INET_ADDRSTRLEN] = {};
		inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr, text, sizeof(text));
		freeaddrinfo(result);
		char* copy = new char[std::strlen(text) + 1];
		std::memcpy(copy, text, std::strlen(text) + 1);
		return copy;
	}

	int CIPhoneSocket::GetSocketPort()
	{
		sockaddr_in at;
		socklen_t size = sizeof(at);
		if (m_descriptor < 0 || getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&at), &size) != 0)
			return -1;
		return ntohs(at.sin_port);
	}

	bool CIPhoneSocket::SetBroadcast()
	{
		const int on = 1;
		return m_descriptor >= 0 && setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) == 0;
	}

	// The system refuses this address unless SetBroadcast has been called on the socket first.
	int CIPhoneSocket::SendBroadcast(const char* data, int length, int port)
	{
		return SendTo(data, length, "255.255.255.255", port);
	}

	bool CIPhoneSocket::EnableTls(const char* caFile)
	{
		// From here on Send and Recv go through this object, and the session only begins inside
		// ConnectStep, so this belongs before the connect.
		m_tls.reset(new TavnetTls(m_hostName, caFile ? caFile : ""));
		return true;
	}
}
