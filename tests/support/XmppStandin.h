// A stand-in chat server for one client on loopback, speaking just enough XMPP: the
// stream with STARTTLS required (OpenSSL, a certificate for "localhost" made in the
// test's folder), any PLAIN log-in, the resource bound, an empty roster. Once the
// client's first presence arrives it sends the test's stanzas as they are, then reads
// until the client goes.
#ifndef CORTEX_TESTS_XMPP_STANDIN_H
#define CORTEX_TESTS_XMPP_STANDIN_H

#include "LocalhostCertificate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

class XmppStandin
{
public:
	~XmppStandin() { Stop(); }

	//! Listens at a free loopback port; stanzas go to the client once it is in.
	bool Start(const std::string& dir, const std::string& stanzas, std::string& error)
	{
		std::filesystem::create_directories(dir);
		std::string key;
		if (!MakeLocalhostCertificate(dir, m_caFile, key))
		{
			error = "openssl could not make the certificate";
			return false;
		}
		m_ctx = SSL_CTX_new(TLS_server_method());
		if (!m_ctx || SSL_CTX_use_certificate_file(m_ctx, m_caFile.c_str(), SSL_FILETYPE_PEM) != 1
			|| SSL_CTX_use_PrivateKey_file(m_ctx, key.c_str(), SSL_FILETYPE_PEM) != 1)
		{
			ERR_clear_error();
			error = "cannot load the certificate";
			return false;
		}
		m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t n = sizeof(a);
		if (m_listen < 0 || bind(m_listen, (sockaddr*)&a, sizeof(a)) != 0 || listen(m_listen, 1) != 0
			|| getsockname(m_listen, (sockaddr*)&a, &n) != 0)
		{
			error = "cannot listen on loopback";
			return false;
		}
		m_port = ntohs(a.sin_port);
		m_stanzas = stanzas;
		m_thread = std::thread(&XmppStandin::Serve, this);
		return true;
	}

	void Stop()
	{
		m_stopping = true;
		if (m_thread.joinable())
			m_thread.join();
		if (m_listen >= 0)
			close(m_listen);
		m_listen = -1;
		if (m_ctx)
			SSL_CTX_free(m_ctx);
		m_ctx = nullptr;
	}

	int Port() const { return m_port; }
	const std::string& CAFile() const { return m_caFile; }

private:
	void Serve()
	{
		// A write to a client that went away fails here instead of ending the program.
		sigset_t pipe;
		sigemptyset(&pipe);
		sigaddset(&pipe, SIGPIPE);
		pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
		// Short waits, so that Stop is seen whatever the client does.
		timeval wait{0, 100000};
		setsockopt(m_listen, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
		int fd = -1;
		while (fd < 0 && !m_stopping)
			fd = accept(m_listen, nullptr, nullptr);
		if (fd < 0)
			return;
		setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
		setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
		m_fd = fd;
		Converse();
		if (m_ssl)
			SSL_free(m_ssl);
		m_ssl = nullptr;
		close(fd);
		ERR_clear_error();
	}

	void Converse()
	{
		const std::string header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
								   "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='localhost' "
								   "version='1.0' xml:lang='en'>";
		std::string iq;
		if (!ReadPast("<stream:stream") || !ReadPast(">")
			|| !Write(header + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/>"
							   "</starttls></stream:features>")
			|| !ReadPast("<starttls") || !Write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>"))
			return;
		m_in.clear();
		m_ssl = SSL_new(m_ctx);
		SSL_set_fd(m_ssl, m_fd);
		int r;
		while ((r = SSL_accept(m_ssl)) <= 0)
			if (SSL_get_error(m_ssl, r) != SSL_ERROR_WANT_READ || m_stopping)
				return;
		if (!ReadPast("<stream:stream") || !ReadPast(">")
			|| !Write(header + "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
							   "<mechanism>PLAIN</mechanism></mechanisms></stream:features>")
			|| !ReadPast("</auth>") || !Write("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>")
			|| !ReadPast("<stream:stream") || !ReadPast(">")
			|| !Write(header + "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>")
			|| !ReadPast("</iq>", &iq)
			|| !Write("<iq type='result' id='" + IdOf(iq) + "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
													  "<jid>bob@localhost/QuorbixChat</jid></bind></iq>"))
			return;
		// The roster request (other requests beside it go unanswered), then the presence.
		do
			if (!ReadPast("</iq>", &iq))
				return;
		while (iq.find("jabber:iq:roster") == std::string::npos);
		if (!Write("<iq type='result' id='" + IdOf(iq) + "'><query xmlns='jabber:iq:roster'/></iq>") || !ReadPast("<presence")
			|| !Write(m_stanzas))
			return;
		while (Read())
			m_in.clear();
	}

	//! The id of the last request in text.
	static std::string IdOf(const std::string& text)
	{
		const size_t iq = text.rfind("<iq");
		const size_t at = text.find("id='", iq == std::string::npos ? 0 : iq);
		if (at == std::string::npos)
			return "";
		const size_t end = text.find('\'', at + 4);
		return text.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
	}

	//! Reads until what has come; taken gets what came up to its end, which is consumed.
	bool ReadPast(const std::string& what, std::string* taken = nullptr)
	{
		size_t at;
		while ((at = m_in.find(what)) == std::string::npos)
			if (!Read())
				return false;
		if (taken)
			*taken = m_in.substr(0, at + what.size());
		m_in.erase(0, at + what.size());
		return true;
	}

	bool Read()
	{
		char buffer[4096];
		while (!m_stopping)
		{
			const int n = m_ssl ? SSL_read(m_ssl, buffer, sizeof(buffer)) : (int)recv(m_fd, buffer, sizeof(buffer), 0);
			if (n > 0)
			{
				m_in.append(buffer, (size_t)n);
				return true;
			}
			const bool again = m_ssl ? SSL_get_error(m_ssl, n) == SSL_ERROR_WANT_READ
									 : n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
			if (!again)
				return false;
		}
		return false;
	}

	bool Write(const std::string& data)
	{
		size_t done = 0;
		while (done < data.size() && !m_stopping)
		{
			const int size = (int)std::min<size_t>(data.size() - done, 16384);
			const int n = m_ssl ? SSL_write(m_ssl, data.data() + done, size)
								: (int)send(m_fd, data.data() + done, (size_t)size, MSG_NOSIGNAL);
			if (n > 0)
			{
				done += (size_t)n;
				continue;
			}
			const bool again = m_ssl ? SSL_get_error(m_ssl, n) == SSL_ERROR_WANT_WRITE
									 : n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
			if (!again)
				return false;
		}
		return done == data.size();
	}

	SSL_CTX* m_ctx = nullptr;
	SSL* m_ssl = nullptr;
	int m_listen = -1, m_fd = -1, m_port = 0;
	std::string m_caFile, m_stanzas, m_in;
	std::atomic<bool> m_stopping{false};
	std::thread m_thread;
};

#endif
