/*
 * Sends one web request that reports the installed game, its address filled from the game's
 * identity, device, version and install date. IGPSendGameInfo settles the date, reads the
 * identity, has BuildLink make the address and leaves the fetch to m_sender, so the caller does
 * not wait for the reply. The destructor joins that thread.
 */
#include "IGP/IGPSendInfo.h"
#include "IGP/IGPTrace.h"

#include "CGameClock.h"

#include "IGP/IGPFiles.h"
#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"

#include <cstdio>
#include <ctime>

IGPSendInfo::~IGPSendInfo()
{
	if (m_sender.joinable())
		m_sender.join();
}

std::string IGPSendInfo::InstallDate()
{
	char path[1024];
	if (!GetDocumentFilePath("dateI", path, sizeof(path)))
		return "";
	std::string date, reason;
	const SavedFileState state = ProbeSavedFile(path, reason);
	// An unreadable file is reported and kept; a missing or empty one falls through to a new date.
	if (state == SavedFileState::Unreadable)
		ReportUnreadableFile(path, reason);
	else if (igpfile::ReadFileBounded(path, 64, date) && !date.empty())
		return date;
	const std::time_t now = irr::CGameClock::getWallTime();
	std::tm local{};
	localtime_r(&now, &local);
	char text[32];
	std::strftime(text, sizeof(text), "%Y-%m-%d_%H:%M:%S", &local);
	date = text;
	// Today's date stands in for this run; what is there is not written over.
	if (state == SavedFileState::Unreadable)
		return date;
	if (!igpfile::WriteFileAtomic(path, date))
		trace(IGP_TRACE_UPDATER, "Could not write the install date\n");
	return date;
}

std::string IGPSendInfo::BuildLink(const std::string& code, const std::string& country, const std::string& lang,
	const std::string& igpVersion, const std::string& installDate, const std::string& gameVersion)
{
	using igpnet::Encode;
	using igpnet::Replace;
	std::string link = IGPHosts::Current().RedirectBase() +
					   "/redir/iphoneloading.php?game=GAMECODE&country=CTRY&lg=LANGUAGE&ver=IGPVERSION&d=IPHONE&f=FIRMWARE"
					   "&udid=UDIDPHONE&date_r=INSTALLDATE&g_ver=GAMEVERSION";
	Replace(link, "GAMECODE", Encode(code));
	Replace(link, "CTRY", Encode(country));
	Replace(link, "LANGUAGE", Encode(lang));
	Replace(link, "IGPVERSION", Encode(igpVersion));
	igpnet::FillDevice(link, "IPHONE");
	Replace(link, "INSTALLDATE", Encode(installDate));
	// Spaces go before encoding: "1.2 beta" is sent as "1.2beta".
	std::string version = gameVersion;
	Replace(version, " ", "");
	Replace(link, "GAMEVERSION", Encode(version));
	Replace(link, " ", "");
	return link;
}

void IGPSendInfo::IGPSendGameInfo(int language, const char* version)
{
	m_nLanguage = language;
	m_strVersion = version ? version : "";
	++m_nSent;
	// Comes before the identity check, so the date is settled even when no notice is sent.
	const std::string date = InstallDate();
	std::string bytes, error;
	igpfile::Identity identity;
	if (!igpfile::ReadFileBounded(IGPHosts::BundleDir() + "igpdata", 4096, bytes) ||
		!igpfile::ParseIdentity(bytes, identity, error))
	{
		trace(IGP_TRACE_UPDATER, "No catalogue identity: the install notice is not sent\n");
		return;
	}
	IGPHosts::Current().Load();
	m_strLink = BuildLink(identity.code, igpnet::Country(), identity.Language(language), identity.version, date,
		m_strVersion);
	// Assigning to a thread that is still joinable ends the program, so an earlier notice is
	// waited for first.
	if (m_sender.joinable())
		m_sender.join();
	// The thread needs its own copy: a later call rewrites m_strLink before it joins this thread.
	const std::string link = m_strLink;
	m_sender = std::thread([link] { igpnet::CurlFetch(link, nullptr, 64 * 1024, 13); });
}
