/*
 * Runs a TLS client session over a descriptor that the caller has connected and still owns. One
 * context, built at first use, serves successive sessions. Begin makes a session bound to the
 * expected host, Handshake is repeated while it returns kAgain, and only then do Write and Read
 * carry data. Begin and the destructor both drop a session through End.
 */
#include "Online/Common/TavnetTls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

namespace tavnet
{
	namespace
	{
		bool IsAddressLiteral(const std::string& host)
		{
			unsigned char buf[16];
			return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
		}
	}

	TavnetTls::TavnetTls(const std::string& host, const std::string& caFile)
		: m_ctx(nullptr), m_ssl(nullptr), m_host(host), m_caFile(caFile), m_tried(false)
	{
	}

	bool TavnetTls::IsUsable()
	{
		// The trust store is read at the first connection, not when the component is made.
		if (m_tried)
			return m_ctx != nullptr;
		// Set before the work, so a failed setup is not tried again by this object.
		m_tried = true;
		SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
		if (!ctx)
			return false;
		SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
		SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
		bool ok = SSL_CTX_set_default_verify_paths(ctx) == 1;
		if (!m_caFile.empty())
			ok = SSL_CTX_load_verify_locations(ctx, m_caFile.c_str(), nullptr) == 1 && ok;
		ERR_clear_error();
		// With a caFile, a failed load still keeps the context. Peer verification stays on, so a
		// chain that reaches no loaded root fails in the handshake.
		if (!ok && m_caFile.empty())
		{
			SSL_CTX_free(ctx);
			return false;
		}
		m_ctx = ctx;
		return true;
	}

	TavnetTls::~TavnetTls()
	{
		End();
		if (m_ctx)
			SSL_CTX_free(m_ctx);
	}

	bool TavnetTls::Begin(int descriptor)
	{
		End();
		if (!IsUsable() || m_host.empty())
			return false;
		m_ssl = SSL_new(m_ctx);
		if (!m_ssl)
			return false;
		bool ok = SSL_set_fd(m_ssl, descriptor) == 1;
		// An IP address is matched against the certificate's address entries and sends no server
		// name, since that extension carries only DNS names.
		if (IsAddressLiteral(m_host))
			ok = ok && X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), m_host.c_str()) == 1;
		else
			ok = ok && SSL_set_tlsext_host_name(m_ssl, m_host.c_str()) == 1 && SSL_set1_host(m_ssl, m_host.c_str()) == 1;
		if (!ok)
		{
			End();
			return false;
		}
		SSL_set_connect_state(m_ssl);
		return true;
	}

	int TavnetTls::Handshake()
	{
		if (!m_ssl)
			return kFailed;
		const int r = SSL_do_handshake(m_ssl);
		if (r == 1)
			return SSL_get_verify_result(m_ssl) == X509_V_OK ? 1 : kFailed;
		const int e = SSL_get_error(m_ssl, r);
		ERR_clear_error();
		return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? kAgain : kFailed;
	}

	int TavnetTls::Result(int r)
	{
		if (r > 0)
			return r;
		const int e = SSL_get_error(m_ssl, r);
		// SSL_get_error also looks at the thread's error queue, so leftovers would distort the
		// next call's result.
		ERR_clear_error();
		if (e == SSL_ERROR_ZERO_RETURN)
			return kClosed;
		return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? kAgain : kFailed;
	}

	int TavnetTls::Write(const char* data, int length)
	{
		// After kAgain the same data and length must be passed again, as OpenSSL requires for a
		// retried write.
		return m_ssl && length > 0 ? Result(SSL_write(m_ssl, data, length)) : kFailed;
	}

	int TavnetTls::Read(char* buffer, int length)
	{
		return m_ssl && length > 0 ? Result(SSL_read(m_ssl, buffer, length)) : kFailed;
	}

	bool TavnetTls::HasPending() const
	{
		// Select on the descriptor cannot see bytes that OpenSSL has already taken in and
		// decrypted.
		return m_ssl && SSL_pending(m_ssl) > 0;
	}

	void TavnetTls::End()
	{
		if (m_ssl)
			SSL_free(m_ssl);
		m_ssl = nullptr;
	}
}
