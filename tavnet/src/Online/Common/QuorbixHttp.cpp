/*
 * Builds HTTP/1.1 GET and POST requests as text and lets a socket carry them, keeping the reply
 * for the caller. The object registers itself as the socket's observer, through which the request
 * text can be fetched and the response stored. A send builds its text first and then starts the
 * socket; the caller polls with UpdateRequest until IsInProgress turns false, then checks for an
 * error and takes the response.
 */
#include "Online/Common/QuorbixHttp.h"

#include "Online/Common/CIPhoneSocket.h"

#include <cctype>
#include <cstdlib>

namespace tavnet
{
	QuorbixSocket* QuorbixSocketFactory::GetSocket(const char* hostName, int port, QuorbixSocketObserver* observer)
	{
		return new CIPhoneSocket(hostName, port, observer);
	}

	namespace
	{
		//! "name:port" into its parts; a port that is not a number from 1 to 65535 gives 0.
		void SplitHost(const std::string& host, int defaultPort, std::string& name, int& port)
		{
			// "h:8080" gives "h" and 8080; "h:", "h:0" and "h:70000" give port 0. The default
			// applies only when there is no colon.
			const size_t colon = host.rfind(':');
			if (colon == std::string::npos)
			{
				name = host;
				port = defaultPort;
				return;
			}
			name = host.substr(0, colon);
			const std::string digits = host.substr(colon + 1);
			long value = 0;
			// Five digits at most keep the value below 100000, so the sum cannot overflow.
			bool ok = !digits.empty() && digits.size() <= 5;
			for (char c : digits)
			{
				ok = ok && std::isdigit((unsigned char)c);
				if (!ok)
					break;
				value = value * 10 + (c - '0');
			}
			port = ok && value >= 1 && value <= 65535 ? (int)value : 0;
		}
	}

	QuorbixHttp::QuorbixHttp(const char* host, const char* version, const char* path, bool secure, const char* caFile)
		: m_socket(nullptr), m_hasReply(false), m_host(host ? host : ""), m_port(0), m_version(version ? version : ""),
		  m_path(path ? path : ""), m_isPost(false)
	{
		// Must come before the socket is made, which takes the separated name and port. m_host
		// keeps its port for the Host header.
		SplitHost(m_host, secure ? 443 : 80, m_hostName, m_port);
		m_socket = QuorbixSocketFactory::GetSocket(m_hostName.c_str(), m_port, this);
		if (secure)
			m_socket->EnableTls(caFile);
	}

	QuorbixHttp::~QuorbixHttp()
	{
		m_socket->Cancel();
		delete m_socket;
	}

	void QuorbixHttp::Begin()
	{
		// Dropped before the start, so an earlier reply cannot pass for this request's.
		m_reply.clear();
		m_hasReply = false;
		m_socket->Start();
	}

	void QuorbixHttp::sendByGet(const char* address, const char* parameters)
	{
		if (!address || !parameters)
			return;
		m_request = std::string("GET ") + address + "?" + parameters + "&v=" + m_version + " HTTP/1.1\r\n" + "Host: "
			+ m_host + "\r\n\r\n";
		m_isPost = false;
		Begin();
	}

	void QuorbixHttp::sendByPost(const char* address, const char* body)
	{
		if (!address || !body)
			return;
		// The version is part of the counted body: "b=xy" with version "3" sends 8 bytes.
		const std::string content = std::string(body) + "&v=" + m_version;
		m_request = std::string("POST ") + address + " HTTP/1.1\r\nHost: " + m_host
			+ "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: " + std::to_string(content.size())
			+ "\r\n\r\n";
		m_post = m_request + content;
		m_isPost = true;
		Begin();
	}

	void QuorbixHttp::UpdateRequest()
	{
		m_socket->Run();
	}

	bool QuorbixHttp::IsInProgress()
	{
		return m_socket->IsInProgress();
	}

	bool QuorbixHttp::IsErrorOccurred()
	{
		return m_socket->IsErrorOccurred();
	}

	void QuorbixHttp::Cancel()
	{
		m_socket->Cancel();
	}

	const char* QuorbixHttp::GetResponse() const
	{
		return m_hasReply ? m_reply.c_str() : nullptr;
	}

	const char* QuorbixHttp::GetRequestData()
	{
		return m_isPost ? m_post.c_str() : m_request.c_str();
	}

	int QuorbixHttp::GetRequestLength()
	{
		return (int)(m_isPost ? m_post.size() : m_request.size());
	}

	void QuorbixHttp::SetResponseData(const char* data, int length)
	{
		// Null data or a length of 0 still counts as a reply, so GetResponse then gives "" instead
		// of null.
		m_reply.assign(data ? data : "", data && length > 0 ? (size_t)length : 0);
		m_hasReply = true;
	}
}
