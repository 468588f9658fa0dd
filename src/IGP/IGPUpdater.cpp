#include "IGP/IGPUpdater.h"

#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"
#include "Utility/Log.h"

#include <cstdio>

using namespace igpfile;

int IGPUpdater::s_gamesUpdatedInThisSession = 0;

IGPUpdater::~IGPUpdater()
{
	CancelConnection();
	Logging::Info(LogCat::Catalogue, "Releasing updater resources\n");
}

std::string IGPUpdater::GetCfgUrl() const
{
	std::string url = IGPHosts::Current().CatalogueBase() +
					  "/getAdvertisedGames.php?lang=LANG&reg=COUNTRY&game=FROM&version=VERSION&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";
	using igpnet::Encode;
	using igpnet::Replace;
	Replace(url, "VERSION", Encode(m_library.identity.version));
	Replace(url, "FROM", Encode(m_library.identity.code));
	Replace(url, "LANG", Encode(m_library.lang));
	Replace(url, "COUNTRY", Encode(m_library.country));
	igpnet::FillDevice(url);
	return url;
}

void IGPUpdater::InitAndDownloadConfig()
{
	CancelConnection();
	m_state = STATE_IDLE;
	const int reach = igpnet::Reachability(IGPHosts::Current().probe);
	m_wifi = reach == 2;
	m_edge = reach == 1;
	if (!m_wifi && !m_edge)
	{
		Logging::Warn(LogCat::Catalogue, "Connectivity not found!\n");
		m_state = STATE_FAILED;
		return;
	}
	Logging::Info(LogCat::Catalogue, "Connectivity found!\n");
	const std::string url = GetCfgUrl();
	Logging::Info(LogCat::Catalogue, "Grabbing config file from:%s\n", url.c_str());
	Start(url, STATE_CONFIG);
}

void IGPUpdater::UpdateGame(IGPGame* game)
{
	if (m_state != STATE_READY || !game)
		return;
	// A game without a usable address or name is never fetched.
	if (!IsCleanUrl(game->GetURL()) || !IsPlainFileName(game->GetFileName()))
	{
		m_state = STATE_FAILED;
		return;
	}
	CancelConnection();
	{
		std::lock_guard<std::mutex> lock(m_lock);
		m_gameBeingUpdated = game;
	}
	Start(game->GetURL(), STATE_PACK);
}

void IGPUpdater::Start(const std::string& url, int state)
{
	m_abort = false;
	m_state = state;
	m_thread = std::thread(&IGPUpdater::GetFile, this, url, state);
}

void IGPUpdater::CancelConnection()
{
	m_abort = true;
	if (m_thread.joinable())
		m_thread.join();
	m_abort = false;
}

IGPGame* IGPUpdater::TakePackSaved()
{
	std::lock_guard<std::mutex> lock(m_lock);
	IGPGame* game = m_packSaved;
	m_packSaved = nullptr;
	return game;
}

void IGPUpdater::GetFile(std::string url, int state)
{
	Logging::Info(LogCat::Catalogue, "Attempting to download %s\n", url.c_str());
	// The packs come from the catalogue server as well; its host serves every download.
	const igpnet::RawReply reply = igpnet::RawGet(IGPHosts::Current().catalogue,
		igpnet::RawRequest(url, IGPHosts::Current().hostHeader), m_abort, kMaxBlob, m_timeoutMs);
	if (m_abort)
	{
		Logging::Info(LogCat::Catalogue, "Aborting download\n");
		m_state = STATE_FAILED;
		return;
	}
	Logging::Info(LogCat::Catalogue, "Received %d bytes\n", static_cast<int>(reply.body.size()));
	// Only a whole 200 reply replaces anything.
	if (reply.status != 200 || !reply.error.empty() || !reply.headerEnded)
	{
		Logging::Warn(LogCat::Catalogue, "Download failed: status %d %s\n", reply.status, reply.error.c_str());
		m_state = STATE_FAILED;
		return;
	}
	if (state == STATE_CONFIG)
	{
		if (!SaveCfgFile(reply.body))
		{
			m_state = STATE_FAILED;
			return;
		}
		m_configSaved = true;
		m_state = STATE_READY;
		return;
	}
	IGPGame* game;
	{
		std::lock_guard<std::mutex> lock(m_lock);
		game = m_gameBeingUpdated;
	}
	if (!game || !SaveDownloadedData(*game, reply.body))
	{
		m_state = STATE_FAILED;
		return;
	}
	{
		std::lock_guard<std::mutex> lock(m_lock);
		m_packSaved = game;
	}
	m_state = STATE_READY;
}

bool IGPUpdater::SaveCfgFile(const std::string& body)
{
	std::vector<ConfigRecord> records;
	std::string error;
	if (!ParseConfig(body, records, error))
	{
		Logging::Warn(LogCat::Catalogue, "Downloaded config refused: %s\n", error.c_str());
		return false;
	}
	const std::string path = m_library.DocPath(m_library.ConfigName());
	Logging::Info(LogCat::Catalogue, "Writing config file to:%s\n", path.c_str());
	std::string old;
	if (ReadFileBounded(path, kMaxBlob, old) && !WriteFileAtomic(path + "_old", old))
		Logging::Error(LogCat::Catalogue, "Error keeping the old config file\n");
	if (!WriteFileAtomic(path, body))
	{
		Logging::Error(LogCat::Catalogue, "Error writing config file!\n");
		return false;
	}
	return true;
}

bool IGPUpdater::SaveDownloadedData(IGPGame& game, const std::string& body)
{
	if (!Md5Matches(body, game.GetMD5()))
	{
		Logging::Warn(LogCat::Catalogue, "Pack of %s does not match its MD5: dropped\n", game.GetCode().c_str());
		return false;
	}
	Pack pack;
	std::string error;
	if (!ParsePack(body, 0, PACK_ALL, pack, error) || !IsPlainFileName(game.GetFileName()) ||
		!WriteFileAtomic(m_library.DocPath(game.GetFileName()), body))
		return false;
	Logging::Info(LogCat::Catalogue, "Wrote %d bytes\n", static_cast<int>(body.size()));
	// The mark that shows the game as new until its page is opened.
	WriteFileAtomic(m_library.DocPath(game.GetCode() + "_" + m_library.lang + "_save"), game.GetFileName());
	return true;
}

// ---- IGPLinkGrabber

IGPLinkGrabber::~IGPLinkGrabber()
{
	if (m_thread.joinable())
		m_thread.join();
}

void IGPLinkGrabber::PokeConnectivity()
{
	if (m_thread.joinable())
		m_thread.join();
	Logging::Info(LogCat::Catalogue, "Trying to poke!\n");
	m_status = 3;
	m_thread = std::thread(&IGPLinkGrabber::Run, this, IGPHosts::Current().CatalogueBase() + "/empty.txt", true);
}

void IGPLinkGrabber::GetRedirectLink(const std::string& url)
{
	if (m_thread.joinable())
		m_thread.join();
	Logging::Info(LogCat::Catalogue, "Attempting to get redirect link\n");
	m_status = 1;
	m_thread = std::thread(&IGPLinkGrabber::Run, this, url, false);
}

std::string IGPLinkGrabber::GetFinalLink() const
{
	std::lock_guard<std::mutex> lock(m_lock);
	return m_finalLink;
}

void IGPLinkGrabber::Run(std::string url, bool probe)
{
	const igpnet::CurlReply reply = igpnet::CurlFetch(url, nullptr, 4096, probe ? 10 : 13);
	if (probe)
	{
		m_status = reply.ok ? 0 : -1;
		Logging::Print(LogCat::Catalogue, reply.ok ? Logging::Level::Info : Logging::Level::Error,
			reply.ok ? "Poke successful\n" : "Error while trying to connect\n");
		return;
	}
	std::string link = reply.body;
	while (!link.empty() && (link.back() == '\n' || link.back() == '\r' || link.back() == ' '))
		link.pop_back();
	// Only a real answer that is a web address within bounds is a link.
	const bool good = reply.ok && reply.status == 200 && link.size() > 4 && link.size() < 256 &&
					  igpnet::IsOpenableLink(link);
	{
		std::lock_guard<std::mutex> lock(m_lock);
		m_finalLink = good ? link : std::string();
	}
	Logging::Info(LogCat::Catalogue, good ? "Good link:%s\n" : "Bad link:%s\n", link.substr(0, 255).c_str());
	m_status = good ? 2 : -1;
}
