// The player API's socket: one request at a time through name lookup, connect, send and
// receive until the reply is complete, one step per frame. The platform operations are
// those of CIPhoneSocket.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_QUORBIXSOCKET_H
#define CORTEX_TAVNET_ONLINE_COMMON_QUORBIXSOCKET_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tavnet
{
	//! How the socket reaches its owner: the request to send and the reply's body.
	class QuorbixSocketObserver
	{
	public:
		virtual const char* GetRequestData() = 0;
		virtual int GetRequestLength() = 0;
		virtual void SetResponseData(const char* data, int length) = 0;
		virtual ~QuorbixSocketObserver() {}
	};

	//! A resolved host: its name and one IPv4 address.
	struct QuorbixHostEntry
	{
		std::string name;
		std::vector<std::uint8_t> address;
	};

	class QuorbixSocket
	{
	public:
		enum State
		{
			STATE_IDLE = 0,
			STATE_RESOLVING = 1,
			STATE_CONNECTING = 2,
			STATE_SENDING = 3,
			STATE_RECEIVING = 4,
			STATE_COMPLETE = 5,
			STATE_DONE = 6,
			STATE_ERROR = 7,
			STATE_CANCELLED = 8
		};
		enum XSocketSelectFlag
		{
			SELECT_READ = 0,
			SELECT_WRITE = 1
		};
		enum ConnectState
		{
			CONNECT_NONE = 0,
			CONNECT_PENDING = 1,
			CONNECT_DONE = 2,
			CONNECT_FAILED = 3
		};
		//! Send and Recv: nothing could move now, try again in a later frame.
		static constexpr int kAgain = -2;
		//! The receive block.
		static constexpr int kReceiveBlock = 2048;
		//! At most this many blocks are read in one frame (512 KB).
		static constexpr int kBlocksPerFrame = 256;
		//! Replies larger than this are refused (the service's replies are short texts).
		static constexpr size_t kMaxReply = 16u << 20;
		//! A reply whose header has not ended within this many bytes is refused.
		static constexpr size_t kMaxHeader = 64u << 10;

		QuorbixSocket(const char* hostName, int port, QuorbixSocketObserver* observer);
		virtual ~QuorbixSocket();

		virtual void GetLocalIP(char* out, size_t outSize) = 0;
		//! Begins a request: state 1, no host entry, no descriptor.
		virtual void Start();
		//! One step of the request.
		virtual void Run();
		//! Drops the running request: state 8.
		virtual void Cancel();
		virtual bool IsInProgress();
		virtual bool IsErrorOccurred();
		//! Steps the request in real time until its reply is read whole or it has failed
		//! (true), or until the point `until` (false): what the stepped clock waits for.
		bool Settle(std::chrono::steady_clock::time_point until);
		//! Steps the request in real time until it has all gone out (true), or has failed or
		//! the point `until` has come (false): a request whose reply nobody waits for.
		bool SendWhole(std::chrono::steady_clock::time_point until);

		// Platform operations.
		virtual const QuorbixHostEntry* GetHostByName(const char* name) = 0;
		virtual char* GetHostName() = 0;
		virtual bool CreateSocket() = 0;
		virtual int GetLastError() = 0;
		virtual bool SetNonBlocking() = 0;
		virtual bool Connect() = 0;
		virtual bool ConnectByName(const char* name) = 0;
		virtual void CloseSocket() = 0;
		virtual int Select(XSocketSelectFlag flag) = 0;
		virtual int Send(const char* data, int length) = 0;
		virtual int Recv(char* buffer, int length) = 0;
		virtual bool IsReadyForRW() = 0;
		virtual QuorbixSocket* Accept() = 0;
		virtual int Bind(const char* address, unsigned short port) = 0;
		virtual int SendTo(const char* data, int length, const char* address, int port) = 0;
		virtual int RecvFrom(char* buffer, int length, const char* address, int port) = 0;
		virtual int RecvFromUnkownIP(char* buffer, int length, char** address, int* port) = 0;
		virtual bool Listen(int backlog) = 0;
		virtual bool ConnectTo(const char* address, int port) = 0;
		virtual bool CreateTcpSocket() = 0;
		virtual bool CreateUdpSocket() = 0;
		virtual char* GetSocketAddr() = 0;
		virtual int GetSocketPort() = 0;
		virtual bool SetBroadcast() = 0;
		virtual int SendBroadcast(const char* data, int length, int port) = 0;
		//! Speaks TLS over the connection from the next request on (a trust store that
		//! cannot be set up fails the connections).
		virtual bool EnableTls(const char* caFile) = 0;
		//! The last lookup of the host name found nothing.
		virtual bool IsLookupFailed() = 0;

		void SetAcceptIP(const char* address) { m_acceptAddress = address ? address : ""; }
		void SetAcceptPort(int port) { m_acceptPort = port; }
		void SetSocket(int descriptor) { m_descriptor = descriptor; }
		void SetSocketType(int type) { m_socketType = type; }

		int GetState() const { return m_state; }
		int GetDescriptor() const { return m_descriptor; }
		int GetPort() const { return m_port; }
		const std::string& GetHostNameText() const { return m_hostName; }
		const std::string& GetAcceptIP() const { return m_acceptAddress; }
		int GetAcceptPort() const { return m_acceptPort; }
		int GetConnectState() const { return m_connectState; }

		//! From the reply so far: the announced body length; -1 while the header has not
		//! ended; -2 when it announces none (the body then runs to the close).
		long CalculateTotalLength();
		//! Drops the header from the reply once it has ended.
		void RemoveHttpHeader();

	protected:
		//! Steps the request until its state reaches `state` or it has ended (true), or until
		//! the point `until` (false).
		bool StepUntil(int state, std::chrono::steady_clock::time_point until);
		//! Ends the request with an error.
		void Fail();
		//! Reads one block of the reply when one has come; true when another may follow now.
		bool ReceiveBlock();

		int m_state;
		int m_descriptor;
		const QuorbixHostEntry* m_hostEntry;
		int m_port;
		std::string m_hostName;
		QuorbixSocketObserver* m_observer;
		char m_receive[kReceiveBlock];
		int m_socketType;
		std::string m_acceptAddress;
		int m_acceptPort;
		std::string m_reply;
		bool m_headerPending;
		long m_totalLength;
		int m_sent;
		int m_connectState;
		int m_connectStart;
		int m_lookupStart;
	};
}

#endif
