// A self-signed certificate for "localhost" that the chat client trusts as it is (named in
// "CAFile"): a v3 authority (GnuTLS takes nothing less as a trust anchor) naming the host.
#ifndef CORTEX_TESTS_LOCALHOST_CERTIFICATE_H
#define CORTEX_TESTS_LOCALHOST_CERTIFICATE_H

#include <cstdlib>
#include <string>

//! Writes dir/localhost.crt and dir/localhost.key; false when openssl could not.
inline bool MakeLocalhostCertificate(const std::string& dir, std::string& cert, std::string& key)
{
	cert = dir + "/localhost.crt";
	key = dir + "/localhost.key";
	const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
							 " -addext basicConstraints=critical,CA:TRUE"
							 " -addext keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign"
							 " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '"
		+ key + "' -out '" + cert + "' >/dev/null 2>&1";
	return std::system(make.c_str()) == 0;
}

#endif
