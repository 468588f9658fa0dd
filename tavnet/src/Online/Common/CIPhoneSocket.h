// The socket of the player API on POSIX: IPv4 TCP whose connect is polled once a frame,
// host-name lookups on a thread of their own with a small process-wide cache, TLS for
// https addresses, and the UDP and server operations of the socket interface.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_CIPHONESOCKET_H
#define CORTEX_TAVNET_ONLINE_COMMON_CIPHONESOCKET_H

#include "Online/Common/QuorbixSocket.h"

#include <memory>

namespace tavnet
{
	class TavnetTls;
	struct LookupJob;

	class CIPhoneSocket : public QuorbixSocket
	{
	public:
		//! The name cache holds this many hosts.
		static constexpr int kCacheSize = 4;
		//! Connects that have not completed after this long fail.
		static constexpr int kConnectLimitMs = 30000;

		//! Empties the name cache and makes writes to closed connections return errors.
		static void Startup();
		//! Frees the name cache.
		static void Clearup();
		//! Number of names in the cache.
		static int CachedNameCount();
		//! Lookups started by all sockets since the program started (tests).
		static int LookupCount();

		CIPhoneSocket(const char* hostName, int port, QuorbixSocketObserver* observer);
		~CIPhoneSocket() override;

		void GetLocalIP(char* out, size_t outSize) override;
		const QuorbixHostEntry* GetHostByName(const char* name) override;
		char* GetHostName() override;
		bool CreateSocket() override;
		int GetLastError() override;
		bool SetNonBlocking() override;
		bool Connect() override;
		bool ConnectByName(const char* name) override;
		void CloseSocket() override;
		int Select(XSocketSelectFlag flag) override;
		int Send(const char* data, int length) override;
		int Recv(char* buffer, int length) override;
		bool IsReadyForRW() override;
		QuorbixSocket* Accept() override;
		int Bind(const char* address, unsigned short port) override;
		int SendTo(const char* data, int length, const char* address, int port) override;
		int RecvFrom(char* buffer, int length, const char* address, int port) override;
		int RecvFromUnkownIP(char* buffer, int length, char** address, int* port) override;
		bool Listen(int backlog) override;
		bool ConnectTo(const char* address, int port) override;
		bool CreateTcpSocket() override;
		bool CreateUdpSocket() override;
		char* GetSocketAddr() override;
		int GetSocketPort() override;
		bool SetBroadcast() override;
		int SendBroadcast(const char* data, int length, int port) override;
		bool EnableTls(const char* caFile) override;
		bool IsLookupFailed() override { return m_lookupFailed; }

		//! A lookup thread works for this socket.
		bool IsLookupRunning() const;

	private:
		//! The connect steps shared by the three connect forms.
		bool ConnectStep(const std::uint8_t* address, bool timed);
		bool FailConnect();

		std::shared_ptr<LookupJob> m_lookup;
		bool m_lookupFailed;
		QuorbixHostEntry m_resolved;
		bool m_readyForRW;
		std::unique_ptr<TavnetTls> m_tls;
		bool m_handshaking;
	};
}

#endif
