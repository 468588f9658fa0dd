// What the catalogue's requests carry and how they travel: the device values of links,
// percent-encoding, the connect probe that stands for reachability, the raw HTTP/1.0
// exchange of the updater, and a libcurl GET or POST on a thread of its own.
#ifndef CORTEX_IGP_IGPNET_H
#define CORTEX_IGP_IGPNET_H

#include <atomic>
#include <functional>
#include <string>

struct addrinfo;

namespace igpnet
{
	//! The updater's exchange looks its host up at most three times and tries to connect
	//! at most six times, all within its time limit.
	constexpr int kLookupAttempts = 3;
	constexpr int kConnectAttempts = 6;

	//! Percent-encodes every byte but letters, digits and "-._~".
	std::string Encode(const std::string& value);
	//! Replaces every occurrence of a placeholder.
	void Replace(std::string& text, const std::string& from, const std::string& to);

	//! The device model with spaces as "_", the system version, and the install's id: a
	//! random id kept in the Documents folder's "udid" file, made on first use.
	std::string DeviceModel();
	//! Fills the device placeholders of a link: deviceKey (the model), "FIRMWARE" and
	//! "UDIDPHONE", each percent-encoded.
	void FillDevice(std::string& link, const char* deviceKey = "DEVICE");
	std::string Firmware();
	std::string InstallId();
	//! The country of the user's locale (LC_ALL, LC_MESSAGES, LANG), "US" when none.
	std::string Country();

	//! Reachability: 2 when the probe's host:port accepts a connection, else 0. Tests
	//! replace the probe.
	int Reachability(const std::string& hostPort);
	void SetProbe(std::function<bool(const std::string&)> probe);

	//! Looks a host up (getaddrinfo's result); tests replace it, none restores the system's.
	void SetResolver(std::function<int(const std::string& host, int port, addrinfo** list)> resolver);

	//! "GET <url> HTTP/1.0" with the updater's own header lines.
	std::string RawRequest(const std::string& url, const std::string& hostHeader);

	struct RawReply
	{
		int status = 0;     //!< of the status line, 0 when none came
		std::string body;   //!< empty when the header never ended
		bool headerEnded = false;
		bool tooLong = false;
		std::string error;  //!< why nothing usable came
	};
	//! One HTTP/1.0 exchange over a plain socket: waits with poll and a time limit,
	//! stops on read errors, on abort, and beyond maxBody bytes of body.
	RawReply RawGet(const std::string& hostPort, const std::string& request, const std::atomic<bool>& abort,
		size_t maxBody, int timeoutMs);

	struct CurlReply
	{
		bool ok = false;  //!< a reply came (any status)
		long status = 0;
		std::string body;
		std::string error;
	};
	//! A GET (post empty) or a form POST through libcurl, https verified, at most maxBody,
	//! given up after timeoutSeconds in all.
	CurlReply CurlFetch(const std::string& url, const std::string* post, size_t maxBody, long timeoutSeconds);
	//! Sees the address and time limit of each libcurl transfer as it is set up; tests set
	//! it, none removes it.
	void SetTransferWatch(std::function<void(const std::string& url, long timeoutSeconds)> watch);

	//! Opens an http or https address with the desktop's opener (argument vector, no
	//! shell); false for any other address or when the opener cannot start. Tests
	//! replace the opener.
	bool OpenLink(const std::string& url);
	void SetOpener(std::function<bool(const std::string&)> opener);
	//! An http or https address without blanks or control characters.
	bool IsOpenableLink(const std::string& url);
}

#endif
