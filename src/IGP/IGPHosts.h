// Where the catalogue's servers are: a "Key: value" file in the data folder.
//
//   Catalogue: 127.0.0.1:18642      catalogue server (configuration, packs, probe file)
//   Redirect: 127.0.0.1:18642       redirect server (links, install notice, reviews)
//   Host header: 127.0.0.1          the Host header of the raw download request
//   Probe: 127.0.0.1:18642          host:port the reachability probe connects to
//   Social page: https://example.org/cortex   the page opened when no link is known
//   Scheme: http                    http or https for the libcurl requests
//
// A host may carry ":port". Unknown keys and malformed lines are ignored.
#ifndef CORTEX_IGP_IGPHOSTS_H
#define CORTEX_IGP_IGPHOSTS_H

#include <string>

struct IGPHosts
{
	std::string catalogue = "127.0.0.1:18642";
	std::string redirect = "127.0.0.1:18642";
	std::string hostHeader = "127.0.0.1";
	std::string probe = "127.0.0.1:18642";
	std::string socialPage = "https://example.org/";
	std::string scheme = "http";
	//! The hidden touch code of the link-check mode.
	std::string checkCode = "21212122";

	//! The data folder's file name.
	static const char* FileName() { return "igpservers"; }
	//! Reads the text; keys it does not hold keep their values.
	void Parse(const std::string& text);
	//! Reads the file in the data folder; false when there is none.
	bool Load();
	//! The file's text for these values.
	std::string Write() const;

	//! "scheme://host:port" of the catalogue and the redirect servers.
	std::string CatalogueBase() const { return scheme + "://" + catalogue; }
	std::string RedirectBase() const { return scheme + "://" + redirect; }

	//! Splits "host:port" (port 80 when none); false when the port is not 1..65535.
	static bool SplitHostPort(const std::string& hostPort, std::string& host, int& port);

	//! The folder of the catalogue's shipped files: the game's data folder.
	static std::string BundleDir();

	//! The values in use; Load fills them at start-up.
	static IGPHosts& Current();
};

#endif
