// TLS for the player API's https addresses, on the socket's own non-blocking descriptor:
// the server's chain is verified against the system store (plus an optional PEM file)
// and its certificate must name the host asked for. Nothing is ever sent unverified.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_TAVNETTLS_H
#define CORTEX_TAVNET_ONLINE_COMMON_TAVNETTLS_H

#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace tavnet
{
	class TavnetTls
	{
	public:
		//! Results of the non-blocking steps: bytes (> 0), or these.
		enum
		{
			kClosed = 0,
			kFailed = -1,
			kAgain = -2
		};

		//! caFile: a PEM file of further trusted certificates, or empty.
		TavnetTls(const std::string& host, const std::string& caFile);
		~TavnetTls();
		TavnetTls(const TavnetTls&) = delete;
		TavnetTls& operator=(const TavnetTls&) = delete;

		//! The trust store could be set up (it is read at the first call).
		bool IsUsable();

		//! Starts a session on a connected descriptor (the previous one is dropped).
		bool Begin(int descriptor);
		//! One step of the handshake: 1 done, kAgain, kFailed (refused chain or name too).
		int Handshake();
		int Write(const char* data, int length);
		int Read(char* buffer, int length);
		//! Decrypted bytes wait to be read.
		bool HasPending() const;
		//! Drops the session (the descriptor is the socket's to close).
		void End();

	private:
		//! A read's or write's return as bytes, kClosed, kAgain or kFailed.
		int Result(int r);

		SSL_CTX* m_ctx;
		SSL* m_ssl;
		std::string m_host;
		std::string m_caFile;
		bool m_tried;
	};
}

#endif
