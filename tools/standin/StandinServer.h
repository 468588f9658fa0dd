// A stand-in for the player web API, for tests and for trying the online client by hand:
// an HTTP/1.1 server on 127.0.0.1 that unpacks the "b" parameter with the client's own
// blob alphabet, records every request, and answers with scripted replies. A reply can
// be delayed, split into pieces, sent without Content-Length, cut short, or held forever;
// the server can speak TLS with a certificate of a test authority it makes itself.
//
//   StandinServer server;
//   server.SetReply(15, StandinServer::Reply::Text("f|15|r|s|u|U7|t|99|"));
//   server.Start(0, error);                      // a free port: server.Port()
//   ... the client talks to http://127.0.0.1:<port>/api.php ...
//   server.Requests()[0].line                    // "f|15|i|...|"
#ifndef CORTEX_TOOLS_STANDIN_STANDINSERVER_H
#define CORTEX_TOOLS_STANDIN_STANDINSERVER_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

class StandinServer
{
public:
	//! The port the stand-in takes when started by hand.
	static const int kDefaultPort = 18642;

	struct Reply
	{
		//! The body after the header.
		std::string body;
		int status = 200;
		//! Announce the body's length (else the body runs to the close).
		bool contentLength = true;
		//! Spell the length's header name in lower case.
		bool lowerCaseHeader = false;
		//! Wait this long before answering.
		int delayMs = 0;
		//! Send the whole reply (header included) in pieces cut at these offsets.
		std::vector<size_t> splits;
		//! Pause between pieces.
		int pauseMs = 30;
		//! Close after the header and the first half of the body.
		bool closeEarly = false;
		//! Never answer; the connection stays open until the server stops.
		bool never = false;
		//! Send a status line, then header lines that never end, until the server stops.
		bool endlessHeader = false;

		static Reply Text(const std::string& body)
		{
			Reply r;
			r.body = body;
			return r;
		}
	};

	struct Request
	{
		//! Everything the client sent.
		std::string raw;
		std::string method;
		std::string target;
		//! The "b" parameter as sent, and the request line it unpacks to ("" when it does not).
		std::string blob;
		std::string line;
		//! The "v" parameter.
		std::string version;
		//! The function number of the line, -1 when it has none.
		int function = -1;
	};

	StandinServer();
	~StandinServer();
	StandinServer(const StandinServer&) = delete;
	StandinServer& operator=(const StandinServer&) = delete;

	//! Speak TLS with this certificate chain and key (PEM files); before Start.
	bool UseTls(const std::string& certFile, const std::string& keyFile, std::string& error);
	//! Listens on 127.0.0.1 at port (0: a free one).
	bool Start(int port, std::string& error);
	void Stop();
	int Port() const { return m_port; }

	//! The reply to requests of that function; unscripted functions get DefaultReply.
	void SetReply(int function, const Reply& reply);
	//! A reply used once, before the scripted one, for the next request of that function.
	void QueueReply(int function, const Reply& reply);
	void ClearReplies();
	//! The reply to requests whose target starts with prefix (the longest prefix wins);
	//! they need no function. An empty body with status 0 removes the prefix.
	void SetPathReply(const std::string& prefix, const Reply& reply);
	//! Answers requests no queued or scripted reply covers (before the defaults); it
	//! returns false to leave a request to them. Runs on the server's threads.
	typedef std::function<bool(const Request&, Reply&)> Handler;
	void SetHandler(Handler handler);
	//! Every answer waits this long more than its reply's own delay (a slow service).
	void SetReplyDelay(int ms) { m_replyDelay = ms > 0 ? ms : 0; }

	std::vector<Request> Requests() const;
	size_t RequestCount() const;
	//! Waits until count requests have come (or timeoutMs passed); true when they have.
	bool WaitForRequests(size_t count, int timeoutMs) const;

	//! The stand-in's own answer to a request line: a plausible success for each
	//! function the client sends, its texts (the news, the conditions, the trophies) in the
	//! language of a service code ("EN", "DE", "FR", "IT", "ES"; English for any other).
	static std::string DefaultReply(int function, const std::string& language);
	//! The answers without texts in a language.
	static std::string DefaultReply(int function);

	//! Makes a test certificate authority and a server certificate it signs for
	//! 127.0.0.1 and localhost, as PEM files in dir.
	static bool MakeTestCertificates(const std::string& dir, std::string& caFile, std::string& certFile,
		std::string& keyFile, std::string& error);

private:
	struct Connection;
	void AcceptLoop();
	void Serve(int descriptor);
	Reply ChooseReply(const Request& request);

	int m_listen;
	int m_port;
	std::atomic<bool> m_stopping;
	std::atomic<int> m_replyDelay{0};
	std::thread m_acceptThread;
	mutable std::mutex m_mutex;
	mutable std::condition_variable m_arrived;
	std::vector<std::thread> m_workers;
	std::vector<Request> m_requests;
	std::map<int, Reply> m_replies;
	std::map<int, std::vector<Reply>> m_queued;
	std::map<std::string, Reply> m_pathReplies;
	Handler m_handler;
	//! The language of the last log-in or registration: the news request carries none.
	std::string m_language;
	SSL_CTX* m_tls;
};

#endif
