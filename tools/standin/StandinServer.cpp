/*
 * Runs a loopback HTTP server that reads one request per connection, records it, answers and
 * closes. Start launches an accept thread, and AcceptLoop gives each client its own thread in
 * Serve, which unpacks the request and takes a path reply or else asks ChooseReply. Recorded
 * requests, replies and the worker list are shared under m_mutex, while m_stopping is polled in
 * short steps so that Stop can join the threads. The TLS context is read without the lock, so
 * UseTls has to come before Start.
 */
#include "StandinServer.h"

#include "StandinIcons.h"

#include "Online/Common/SSEncDec.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	// Checked before each read, so a request can pass this by less than one read block; what has
	// arrived by then is still parsed and answered.
	const size_t kMaxRequest = 1u << 20;

	//! Sleeps up to ms, in small steps, while the server is not stopping.
	void Nap(int ms, const std::atomic<bool>& stopping)
	{
		// The steady clock keeps the wait right when the system time is changed.
		const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
		while (!stopping && std::chrono::steady_clock::now() < until)
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}

	// Gives the first matching value exactly as sent, without percent decoding, or "" when the
	// name is absent. For "v=2&b=xyz" and "b", the pair "v=2" is passed over and "xyz" returned.
	std::string Param(const std::string& query, const std::string& name)
	{
		size_t start = 0;
		while (start <= query.size())
		{
			size_t end = query.find('&', start);
			if (end == std::string::npos)
				end = query.size();
			const std::string pair = query.substr(start, end - start);
			// The "=" is part of the comparison, so "b" does not match a parameter such as "bc=1".
			if (pair.compare(0, name.size() + 1, name + "=") == 0)
				return pair.substr(name.size() + 1);
			start = end + 1;
		}
		return std::string();
	}

	const char* Reason(int status)
	{
		switch (status)
		{
		case 200: return "OK";
		case 404: return "Not Found";
		case 500: return "Internal Server Error";
		default: return "Status";
		}
	}

	// Puts the success header before the fields: function 16 with "t|2|" gives "f|16|r|s|t|2|".
	std::string FunctionReply(int function, const char* rest)
	{
		return "f|" + std::to_string(function) + "|r|s|" + rest;
	}
}

//! One client connection, plain or TLS.
struct StandinServer::Connection
{
	// The struct has no destructor: Serve frees the session and closes the descriptor on each way
	// out.
	int fd;
	// Null on a plain connection, which is how Read and Write choose between the TLS and socket
	// calls.
	SSL* ssl;

	//! Bytes read, 0 at the close, -1 on an error; waits in steps while not stopping.
	int Read(char* buffer, int size, const std::atomic<bool>& stopping)
	{
		for (;;)
		{
			if (stopping)
				return -1;
			// Bytes that OpenSSL has already decrypted no longer show on the socket, so polling
			// first could wait for data that is already here.
			if (!ssl || SSL_pending(ssl) == 0)
			{
				pollfd p{fd, POLLIN, 0};
				// The 50 ms limit bounds how long a silent client can delay the next look at
				// stopping; a timeout or an interrupted poll just goes round again.
				const int r = poll(&p, 1, 50);
				if (r < 0 && errno != EINTR)
					return -1;
				if (r <= 0)
					continue;
			}
			if (ssl)
			{
				const int n = SSL_read(ssl, buffer, size);
				if (n > 0)
					return n;
				const int e = SSL_get_error(ssl, n);
				// Readable socket data may be only part of a TLS record, so no bytes yet is not an
				// error.
				if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE)
					continue;
				return e == SSL_ERROR_ZERO_RETURN ? 0 : -1;
			}
			const ssize_t n = recv(fd, buffer, (size_t)size, 0);
			if (n < 0 && errno == EINTR)
				continue;
			return (int)n;
		}
	}

	// Repeats until all is sent, as one call may take only part of the data. False means the
	// connection failed, possibly after some bytes went out.
	bool Write(const std::string& data)
	{
		size_t done = 0;
		while (done < data.size())
		{
			// MSG_NOSIGNAL makes a plain send to a closed client return an error instead of
			// raising SIGPIPE, which would end the process.
			const int n = ssl ? SSL_write(ssl, data.data() + done, (int)(data.size() - done))
							  : (int)send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
			if (n <= 0)
				return false;
			done += (size_t)n;
		}
		return true;
	}
};

// A listener of -1 means not started; Stop tests it to know whether there is anything to end.
StandinServer::StandinServer() : m_listen(-1), m_port(0), m_stopping(false), m_tls(nullptr)
{
}

StandinServer::~StandinServer()
{
	// The threads must be gone before the context is freed, because Serve creates its sessions
	// from it.
	Stop();
	if (m_tls)
		SSL_CTX_free(m_tls);
}

// Builds the new context completely before replacing the old one, so a failed call leaves the
// earlier certificate in use.
bool StandinServer::UseTls(const std::string& certFile, const std::string& keyFile, std::string& error)
{
	SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
	// The certificate goes in first, so that loading the key also checks that the two belong
	// together.
	if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1
		|| SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
	{
		error = "cannot load the certificate " + certFile + " or key " + keyFile;
		if (ctx)
			SSL_CTX_free(ctx);
		// OpenSSL keeps its errors in a per-thread queue; entries left there could be taken for
		// the failure of a later call.
		ERR_clear_error();
		return false;
	}
	if (m_tls)
		SSL_CTX_free(m_tls);
	m_tls = ctx;
	return true;
}

bool StandinServer::Start(int port, std::string& error)
{
	m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (m_listen < 0)
	{
		error = std::string("socket: ") + std::strerror(errno);
		return false;
	}
	const int on = 1;
	// Lets a restarted server bind the same port while old connections still linger in TIME_WAIT.
	setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
	sockaddr_in at;
	std::memset(&at, 0, sizeof(at));
	at.sin_family = AF_INET;
	at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	at.sin_port = htons((uint16_t)port);
	socklen_t size = sizeof(at);
	// With port 0 the system picks the port during bind, and getsockname reads the chosen one back
	// for Port().
	if (bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0 || listen(m_listen, 16) != 0
		|| getsockname(m_listen, reinterpret_cast<sockaddr*>(&at), &size) != 0)
	{
		// The message is built before close, which could overwrite errno.
		error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
		close(m_listen);
		m_listen = -1;
		return false;
	}
	m_port = ntohs(at.sin_port);
	// Cleared before the thread starts; left true by an earlier Stop, it would end AcceptLoop at
	// once.
	m_stopping = false;
	m_acceptThread = std::thread(&StandinServer::AcceptLoop, this);
	return true;
}

// Does nothing when the server is not listening, so the destructor can call it after an explicit
// Stop. Recorded requests and scripted replies are kept.
void StandinServer::Stop()
{
	if (m_listen < 0)
		return;
	m_stopping = true;
	// The accept thread ends first, so no worker can be added after the list is taken below.
	if (m_acceptThread.joinable())
		m_acceptThread.join();
	// The threads are moved out and joined without the lock, since a worker needs m_mutex to
	// finish its request; joining under it would deadlock.
	std::vector<std::thread> workers;
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		workers.swap(m_workers);
	}
	for (std::thread& t : workers)
		t.join();
	// Closed last, because AcceptLoop polls this descriptor until it is joined.
	close(m_listen);
	m_listen = -1;
}

void StandinServer::AcceptLoop()
{
	while (!m_stopping)
	{
		pollfd p{m_listen, POLLIN, 0};
		if (poll(&p, 1, 50) <= 0)
			continue;
		const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
		if (fd < 0)
			continue;
		std::lock_guard<std::mutex> lock(m_mutex);
		// Finished threads stay in the list until Stop joins them. The new thread takes over the
		// descriptor and closes it.
		m_workers.emplace_back(&StandinServer::Serve, this, fd);
	}
}

void StandinServer::SetReply(int function, const Reply& reply)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	m_replies[function] = reply;
}

void StandinServer::QueueReply(int function, const Reply& reply)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	// Replies queued for one function are used in the order they were added.
	m_queued[function].push_back(reply);
}

// Path replies and the handler stay in place.
void StandinServer::ClearReplies()
{
	std::lock_guard<std::mutex> lock(m_mutex);
	m_replies.clear();
	m_queued.clear();
}

std::vector<StandinServer::Request> StandinServer::Requests() const
{
	std::lock_guard<std::mutex> lock(m_mutex);
	// A copy, so the caller can read it while workers go on appending.
	return m_requests;
}

size_t StandinServer::RequestCount() const
{
	std::lock_guard<std::mutex> lock(m_mutex);
	return m_requests.size();
}

bool StandinServer::WaitForRequests(size_t count, int timeoutMs) const
{
	std::unique_lock<std::mutex> lock(m_mutex);
	// Counts all requests since the server was made, not those since this call: with 3 already
	// recorded, waiting for 3 returns at once and the next one needs 4.
	return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_requests.size() >= count; });
}

void StandinServer::SetPathReply(const std::string& prefix, const Reply& reply)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	// Only the status decides on removal; the body is not looked at.
	if (reply.status == 0)
		m_pathReplies.erase(prefix);
	else
		m_pathReplies[prefix] = reply;
}

void StandinServer::SetHandler(Handler handler)
{
	std::lock_guard<std::mutex> lock(m_mutex);
	m_handler = std::move(handler);
}

// Tries the queued reply, the scripted one, the handler and then the built-in answers. The lock is
// held throughout, so a handler must not call a method of this server that takes m_mutex, or it
// would deadlock. A request without a function number (-1) can reach the end too and gets
// "f|-1|r|s|".
StandinServer::Reply StandinServer::ChooseReply(const Request& request)
{
	const int function = request.function;
	std::lock_guard<std::mutex> lock(m_mutex);
	auto queued = m_queued.find(function);
	if (queued != m_queued.end() && !queued->second.empty())
	{
		// Copied before the erase, which destroys the queued element.
		Reply r = queued->second.front();
		queued->second.erase(queued->second.begin());
		return r;
	}
	auto scripted = m_replies.find(function);
	if (scripted != m_replies.end())
		return scripted->second;
	// Separate from the result, so whatever a handler writes before returning false is dropped.
	Reply handled;
	if (m_handler && m_handler(request, handled))
		return handled;
	// The icons are drawn for the game or trophy asked for.
	if (function == 90)
		return Reply::Text(FunctionReply(90, standin::GameIconReply(request.line).c_str()));
	if (function == 84)
		return Reply::Text(FunctionReply(84, standin::TrophyIconReply(request.line).c_str()));
	// The conditions are asked for in a language; the news and the trophies come in the
	// player's.
	if (function == 98)
		return Reply::Text(DefaultReply(function, standin::RequestField(request.line, "l")));
	// Before any log-in or registration the language is empty, which selects the English texts.
	return Reply::Text(DefaultReply(function, m_language));
}

void StandinServer::Serve(int fd)
{
	Connection c{fd, nullptr};
	if (m_tls)
	{
		c.ssl = SSL_new(m_tls);
		SSL_set_fd(c.ssl, fd);
		// A short wait for the handshake's bytes; a client that refuses the chain just closes.
		timeval tv{2, 0};
		// SSL_accept does not watch m_stopping, so without this limit a silent client would block
		// the join in Stop.
		setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
		if (SSL_accept(c.ssl) != 1)
		{
			ERR_clear_error();
			SSL_free(c.ssl);
			close(fd);
			return;
		}
	}

	// The request: its header, then a body of its announced length.
	std::string raw;
	char block[4096];
	size_t headerEnd = std::string::npos;
	size_t bodyLength = 0;
	while (raw.size() < kMaxRequest)
	{
		// Complete when the header, its 4-byte blank line and the body are in: a header end at 100
		// and a length of 20 need 124 bytes. Without a length header the body counts as 0.
		if (headerEnd != std::string::npos && raw.size() >= headerEnd + 4 + bodyLength)
			break;
		const int n = c.Read(block, sizeof(block), m_stopping);
		if (n <= 0)
			break;
		raw.append(block, (size_t)n);
		// The search covers all bytes so far, so a blank line split between two reads is still
		// found.
		if (headerEnd == std::string::npos && (headerEnd = raw.find("\r\n\r\n")) != std::string::npos)
		{
			const std::string header = raw.substr(0, headerEnd);
			// The leading line break ties each spelling to the start of a header line, so the name
			// inside another header's value does not count.
			for (const char* name : {"\r\nContent-Length:", "\r\nContent-length:", "\r\ncontent-length:"})
			{
				const size_t at = header.find(name);
				if (at != std::string::npos)
					bodyLength = (size_t)std::strtoul(header.c_str() + at + std::strlen(name), nullptr, 10);
			}
		}
	}

	Request req;
	req.raw = raw;
	// A client that closes without sending anything leaves all this empty, and is still recorded
	// as a request.
	const size_t lineEnd = raw.find("\r\n");
	const std::string first = raw.substr(0, lineEnd);
	const size_t s1 = first.find(' ');
	const size_t s2 = first.rfind(' ');
	// Needs two separate spaces: "GET /api.php?b=x HTTP/1.1" gives the method "GET" and the target
	// "/api.php?b=x". Otherwise both stay empty.
	if (s1 != std::string::npos && s2 > s1)
	{
		req.method = first.substr(0, s1);
		req.target = first.substr(s1 + 1, s2 - s1 - 1);
	}
	std::string query;
	if (req.method == "POST" && headerEnd != std::string::npos)
		query = raw.substr(headerEnd + 4);
	else if (req.target.find('?') != std::string::npos)
		query = req.target.substr(req.target.find('?') + 1);
	req.blob = Param(query, "b");
	req.version = Param(query, "v");
	// A blob that fails to unpack leaves no partial line behind, so the function stays -1.
	if (!tavnet::SSEncDec_Blob2String(req.blob, req.line))
		req.line.clear();
	if (req.line.compare(0, 2, "f|") == 0)
		req.function = std::atoi(req.line.c_str() + 2);
	{
		// Recorded before the reply is chosen, so a waiting test sees the request even if its
		// answer is delayed or never sent. The language is set here too, in time for this
		// request's own reply.
		std::lock_guard<std::mutex> lock(m_mutex);
		m_requests.push_back(req);
		if (req.function == 15 || req.function == 11)
			m_language = standin::RequestField(req.line, "l");
	}
	m_arrived.notify_all();

	Reply reply;
	bool byPath = false;
	{
		std::lock_guard<std::mutex> lock(m_mutex);
		// A target may be a whole address, as a raw HTTP/1.0 client sends it.
		std::string path = req.target;
		const size_t scheme = path.find("://");
		if (scheme != std::string::npos && scheme < path.find('/'))
			path = path.find('/', scheme + 3) == std::string::npos ? "/" : path.substr(path.find('/', scheme + 3));
		size_t longest = 0;
		for (const auto& p : m_pathReplies)
			if (path.compare(0, p.first.size(), p.first) == 0 && p.first.size() >= longest)
			{
				reply = p.second;
				longest = p.first.size();
				byPath = true;
			}
	}
	// A path reply goes before everything else, so a reply queued for the same function stays
	// queued for a later request.
	if (!byPath)
		reply = ChooseReply(req);
	// The nap lasts about twelve days unless the server stops; then the connection closes with
	// nothing written.
	if (reply.never)
		Nap(1 << 30, m_stopping);
	else if (reply.endlessHeader)
	{
		c.Write("HTTP/1.0 200 OK\r\n");
		// Ends when the server stops or a write fails because the client has gone.
		while (!m_stopping && c.Write("X-Filler: more\r\n"))
			Nap(1, m_stopping);
	}
	else
	{
		Nap(reply.delayMs + m_replyDelay.load(), m_stopping);
		std::string header = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n"
			+ "Content-Type: " + (reply.status == 200 ? "text/plain" : "text/html") + "\r\n";
		// The full body size is announced even with closeEarly: a 10-byte body says 10 but sends
		// 5, which the client can notice as a cut.
		if (reply.contentLength)
			header += std::string(reply.lowerCaseHeader ? "content-length" : "Content-Length") + ": "
				+ std::to_string(reply.body.size()) + "\r\n";
		header += "Connection: close\r\n\r\n";
		std::string whole = header + (reply.closeEarly ? reply.body.substr(0, reply.body.size() / 2) : reply.body);
		size_t at = 0;
		for (size_t cut : reply.splits)
		{
			// Offsets count from the start of the header and must rise; one that repeats, goes
			// back or lies past the end is skipped. With {5, 5, 9} the pieces are bytes 0-4, 5-8
			// and the rest.
			if (cut <= at || cut >= whole.size())
				continue;
			if (!c.Write(whole.substr(at, cut - at)))
				break;
			at = cut;
			Nap(reply.pauseMs, m_stopping);
		}
		c.Write(whole.substr(at));
	}
	if (c.ssl)
	{
		// Sends the TLS close notice, which lets the client tell a finished reply from a broken
		// connection; the client's own notice is not awaited.
		SSL_shutdown(c.ssl);
		SSL_free(c.ssl);
	}
	close(fd);
}

std::string StandinServer::DefaultReply(int function, const std::string& language)
{
	struct Texts
	{
		const char* code;
		const char* news;
		const char* heading;
		const char* conditions;
		//! The three trophies' names and descriptions, as "name^description".
		const char* trophies[3];
	};
	// English first: the texts of any language not listed.
	static const Texts kTexts[] = {
		{"EN", "New: the stress test. How calm are you today?", "News", "Play fair and keep your password to yourself.",
			{"First game^Play one game.", "Ten games^Play ten games.", "Champion^Win a cup."}},
		{"DE", "Neu: der Stresstest. Wie ruhig bist du heute?", "Neuigkeiten",
			"Spiel fair und verrate niemandem dein Passwort.",
			{"Erstes Spiel^Spiele ein Spiel.", "Zehn Spiele^Spiele zehn Spiele.", "Champion^Gewinne einen Pokal."}},
		{"FR", "Nouveau : le test de stress. \xC3\x8Ates-vous calme aujourd'hui ?", "Actualit\xC3\xA9s",
			"Jouez loyalement et gardez votre mot de passe pour vous.",
			{"Premi\xC3\xA8re partie^Joue une partie.", "Dix parties^Joue dix parties.", "Champion^Gagne une coupe."}},
		{"IT", "Novit\xC3\xA0: il test dello stress. Quanto sei calmo oggi?", "Novit\xC3\xA0",
			"Gioca lealmente e non dire a nessuno la tua password.",
			{"Prima partita^Gioca una partita.", "Dieci partite^Gioca dieci partite.", "Campione^Vinci una coppa."}},
		{"ES", "Novedad: la prueba de estr\xC3\xA9s. \xC2\xBF" "Cu\xC3\xA1nta calma tienes hoy?", "Noticias",
			"Juega limpio y no compartas tu contrase\xC3\xB1" "a.",
			{"Primera partida^Juega una partida.", "Diez partidas^Juega diez partidas.", "Campe\xC3\xB3n^Gana una copa."}},
	};
	// The trophies as the lists send them: "id^name^description^points^".
	const auto trophy = [](const Texts& t, int k) {
		static const int kPoints[3] = {10, 20, 50};
		// For k = 0 in English this gives "1^First game^Play one game.^10^".
		return std::to_string(k + 1) + "^" + t.trophies[k] + "^" + std::to_string(kPoints[k]) + "^";
	};
	// Starting from the English entry means an unknown or empty code needs no case of its own.
	const Texts* t = &kTexts[0];
	for (const Texts& other : kTexts)
		if (language == other.code)
			t = &other;
	if (function == 86)
		return FunctionReply(86, (trophy(*t, 0) + "|" + trophy(*t, 1) + "|" + trophy(*t, 2)).c_str());
	// This function gets just the first trophy, in the same form as in the full list.
	if (function == 87)
		return FunctionReply(87, trophy(*t, 0).c_str());
	if (function == 88)
		return FunctionReply(88, (std::string("<rss><channel><item><title>") + t->news + "</title><description>"
									 + t->heading + "</description></item></channel></rss>")
									 .c_str());
	// The screens read the text from the reply's field 1 and its stamp from field 3 (the
	// log-in sends no stamp, so an empty one: read conditions are not asked again).
	if (function == 98)
		return FunctionReply(98, (std::string("gc|") + t->conditions + "|gct||").c_str());
	return DefaultReply(function);
}

std::string StandinServer::DefaultReply(int function)
{
	// Fixed sample data; a function not listed still gets a success, with no fields after it.
	switch (function)
	{
	case 0: return FunctionReply(0, "p|1|r|7|");
	case 12: return FunctionReply(12, "n|1|Ann|FR|9100|2|Bob|DE|8800|3|Cyd|US|8100|4|Dee|IT|7000|");
	case 13: return FunctionReply(13, "6|Eve|6000|7|You|5900|8|Fay|5500|");
	case 15: return FunctionReply(15, "u|U1001|t|1|");
	case 16: return FunctionReply(16, "t|2|");
	case 61: return FunctionReply(61, "n|2|f|ann^Ann^FR^4.5,1,2^12^1^Cortex^0^EN^s3^a:b|bob^Bob^DE^3.0,0,0^5^0^^0^DE^u9^|");
	case 73: return FunctionReply(73, "2|");
	case 81: return FunctionReply(81, "un|1001|n|You|e|you@example.org|ef|1|c|FR|a|s3|ax|a:b|r|4|f|You|l|Player|g|1|b|2000-01-01|x|0|t|3|");
	case 63: return FunctionReply(63, "1^Cortex^120|7^Quiz Star^40|9^Word Hunt^15|11^Mind Race^0|12^Puzzle Box^60");
	case 67: return FunctionReply(67, "3.5,1,4");
	case 75:
		return FunctionReply(75, "x|2|y|12^2^SGVsbG8gZnJvbSBBbm4=^ann^z^2009-05-01 23:30:00^0|"
								 "13^1^Welcome^Cortex^z^2009-05-02 08:00:00^1");
	case 76: return FunctionReply(76, "SGVsbG8gZnJvbSBBbm4hIFBsYXkgYSByb3VuZCB3aXRoIG1lPw==");
	case 103: return FunctionReply(103, "s1^a:b^0|s2^^0|u7^^1");
	default: return FunctionReply(function, "");
	}
}

namespace
{
	// The caller owns the result and must still set the issuer and sign it. The certificate holds
	// its own reference to the key, so both are freed separately.
	X509* NewCertificate(EVP_PKEY* key, long serial, const char* commonName)
	{
		X509* x = X509_new();
		// The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
		X509_set_version(x, 2);
		ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
		// Starting an hour in the past tolerates a client clock that runs a little behind.
		X509_gmtime_adj(X509_getm_notBefore(x), -3600);
		X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 365 * 10);
		X509_set_pubkey(x, key);
		// Points into the certificate, so the entry is added in place and the name must not be
		// freed.
		X509_NAME* name = X509_get_subject_name(x);
		X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
		return x;
	}

	bool AddExtension(X509* cert, X509* issuer, int nid, const char* value)
	{
		X509V3_CTX ctx;
		X509V3_set_ctx_nodb(&ctx);
		// The context supplies what some values are computed from: "hash" for the key identifier
		// needs the subject's public key.
		X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
		X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
		if (!ext)
			return false;
		const bool ok = X509_add_ext(cert, ext, -1) == 1;
		// X509_add_ext stores a copy, so this one is freed whether or not it was added.
		X509_EXTENSION_free(ext);
		return ok;
	}

	// Writes the certificate if there is one, otherwise the private key, without encryption.
	bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key)
	{
		std::FILE* f = std::fopen(path.c_str(), "wb");
		if (!f)
			return false;
		const bool ok = cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
		// The close comes first so that it happens even after a failed write, and its result
		// counts because buffered data may fail only then.
		return std::fclose(f) == 0 && ok;
	}
}

bool StandinServer::MakeTestCertificates(const std::string& dir, std::string& caFile, std::string& certFile,
	std::string& keyFile, std::string& error)
{
	EVP_PKEY* caKey = EVP_EC_gen("P-256");
	EVP_PKEY* key = EVP_EC_gen("P-256");
	X509* ca = caKey ? NewCertificate(caKey, 1, "Cortex stand-in test authority") : nullptr;
	X509* cert = key ? NewCertificate(key, 2, "localhost") : nullptr;
	bool ok = ca && cert;
	if (ok)
	{
		// The authority is its own issuer, which makes it a self-signed root.
		X509_set_issuer_name(ca, X509_get_subject_name(ca));
		// The signature covers the extensions, so signing comes last. X509_sign returns the
		// signature's size, hence the test for more than 0.
		ok = AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE")
			&& AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign")
			&& AddExtension(ca, ca, NID_subject_key_identifier, "hash") && X509_sign(ca, caKey, EVP_sha256()) > 0;
	}
	if (ok)
	{
		// Must equal the authority's subject, as clients find the issuer of a certificate by this
		// name.
		X509_set_issuer_name(cert, X509_get_subject_name(ca));
		// Clients compare the address they connect to with these alternative names, so both the IP
		// and the host name are listed.
		ok = AddExtension(cert, ca, NID_basic_constraints, "CA:FALSE")
			&& AddExtension(cert, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
			&& AddExtension(cert, ca, NID_ext_key_usage, "serverAuth") && X509_sign(cert, caKey, EVP_sha256()) > 0;
	}
	// The paths are set even on failure, so the caller should go by the return value.
	caFile = dir + "/standin-ca.pem";
	certFile = dir + "/standin-cert.pem";
	keyFile = dir + "/standin-key.pem";
	ok = ok && WritePem(caFile, ca, nullptr) && WritePem(certFile, cert, nullptr) && WritePem(keyFile, nullptr, key);
	if (!ok)
		error = "cannot make the test certificates in " + dir;
	// The OpenSSL free functions accept null, so one cleanup serves a failure at any step.
	X509_free(ca);
	X509_free(cert);
	EVP_PKEY_free(caKey);
	EVP_PKEY_free(key);
	ERR_clear_error();
	return ok;
}
