// HTTP/1.1 for the player API: one GET (or POST) per request over a connection of its
// own; the reply's body is kept once it is complete.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_QUORBIXHTTP_H
#define CORTEX_TAVNET_ONLINE_COMMON_QUORBIXHTTP_H

#include "Online/Common/QuorbixSocket.h"

#include <string>

namespace tavnet
{
	class QuorbixSocketFactory
	{
	public:
		//! A new platform socket for the host name and port.
		static QuorbixSocket* GetSocket(const char* hostName, int port, QuorbixSocketObserver* observer);
	};

	class QuorbixHttp : public QuorbixSocketObserver
	{
	public:
		//! host: the service address's host part, with ":port" when it names one (else 80,
		//! or 443 with TLS); secure: https, verified against the system store and caFile.
		QuorbixHttp(const char* host, const char* version, const char* path, bool secure = false,
			const char* caFile = nullptr);
		~QuorbixHttp() override;
		QuorbixHttp(const QuorbixHttp&) = delete;
		QuorbixHttp& operator=(const QuorbixHttp&) = delete;

		//! "GET <address>?<parameters>&v=<version> HTTP/1.1", the Host line, an empty line.
		void sendByGet(const char* address, const char* parameters);
		//! The body with "&v=<version>" appended, as a form POST to address.
		void sendByPost(const char* address, const char* body);
		//! One step of the socket; once a frame.
		void UpdateRequest();
		bool IsInProgress();
		bool IsErrorOccurred();
		void Cancel();
		//! The reply's body, null until it is complete.
		const char* GetResponse() const;
		int GetResponseLength() const { return (int)m_reply.size(); }

		const char* GetRequestData() override;
		int GetRequestLength() override;
		void SetResponseData(const char* data, int length) override;

		QuorbixSocket* GetSocket() { return m_socket; }
		const std::string& GetHostName() const { return m_hostName; }
		int GetPort() const { return m_port; }

	private:
		void Begin();

		QuorbixSocket* m_socket;
		std::string m_request;
		std::string m_reply;
		bool m_hasReply;
		std::string m_host;
		std::string m_hostName;
		int m_port;
		std::string m_version;
		std::string m_path;
		std::string m_post;
		bool m_isPost;
	};
}

#endif
