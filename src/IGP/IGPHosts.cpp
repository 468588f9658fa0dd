/*
 * Keeps the catalogue's server settings, read as "key: value" lines from a file in the app's data
 * folder. Load hands the text to Parse, which changes only the settings it finds, and Write gives
 * lines Parse can read back. Current is one shared object that does not load itself.
 */
#include "IGP/IGPHosts.h"

#include "IGP/IGPFiles.h"
#include "Platform/Shell.h"

#include <cstdlib>
#include <sstream>

namespace
{
	std::string Trim(const std::string& s)
	{
		const size_t a = s.find_first_not_of(" \t\r");
		if (a == std::string::npos)
			return "";
		return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
	}
}

void IGPHosts::Parse(const std::string& text)
{
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
	{
		// Splitting at the first colon leaves a port in the value, as in "Probe: host:8080". Trim
		// also drops the '\r' of Windows line ends.
		const size_t colon = line.find(':');
		if (colon == std::string::npos || line[0] == '#')
			continue;
		const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
		if (value.empty())
			continue;
		if (key == "Catalogue")
			catalogue = value;
		else if (key == "Redirect")
			redirect = value;
		else if (key == "Host header")
			hostHeader = value;
		else if (key == "Probe")
			probe = value;
		else if (key == "Social page")
			socialPage = value;
		else if (key == "Scheme" && (value == "http" || value == "https"))
			scheme = value;
		else if (key == "Check code")
			checkCode = value;
	}
}

bool IGPHosts::Load()
{
	std::string text;
	if (!igpfile::ReadFileBounded(BundleDir() + FileName(), 64 * 1024, text))
		return false;
	Parse(text);
	return true;
}

std::string IGPHosts::Write() const
{
	return "Catalogue: " + catalogue + "\nRedirect: " + redirect + "\nHost header: " + hostHeader + "\nProbe: " + probe +
		   "\nSocial page: " + socialPage + "\nScheme: " + scheme + "\nCheck code: " + checkCode + "\n";
}

bool IGPHosts::SplitHostPort(const std::string& hostPort, std::string& host, int& port)
{
	const size_t colon = hostPort.rfind(':');
	host = hostPort.substr(0, colon);
	port = 80;
	if (colon == std::string::npos)
		return !host.empty();
	const std::string digits = hostPort.substr(colon + 1);
	// Five digits at most keep atoi in range: 99999 converts and is then refused as above 65535.
	// host and port have already been changed when this fails.
	if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
		return false;
	port = std::atoi(digits.c_str());
	return !host.empty() && port >= 1 && port <= 65535;
}

std::string IGPHosts::BundleDir()
{
	return std::string(appPath) + "data/";
}

IGPHosts& IGPHosts::Current()
{
	static IGPHosts hosts;
	return hosts;
}
