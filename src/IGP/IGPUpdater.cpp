/*
 * Downloads the catalogue's configuration and game packs, and resolves links, on worker threads
 * whose results the frame polls. In the updater, Start runs GetFile, which checks the reply, saves
 * it to disk and ends in the ready or failed state; a pack can only follow a ready state. The link
 * grabber does the same with Run and a status number. Atomics carry the states and flags, while
 * mutexes guard the game pointers and the resolved link. A thread member is joined before it is
 * assigned again.
 */
#include "IGP/IGPUpdater.h"
#include "IGP/IGPTrace.h"

#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"

#include "CGameClock.h"

#include <cstdio>

using namespace igpfile;

int IGPUpdater::s_gamesUpdatedInThisSession = 0;

IGPUpdater::~IGPUpdater()
{
	CancelConnection();
	trace(IGP_TRACE_UPDATER, "Releasing updater resources\n");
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
	// Set after the join, because a cancelled GetFile leaves the failed state behind.
	m_state = STATE_IDLE;
	const int reach = igpnet::Reachability(IGPHosts::Current().probe);
	m_wifi = reach == 2;
	m_edge = reach == 1;
	if (!m_wifi && !m_edge)
	{
		trace(IGP_TRACE_UPDATER, "Connectivity not found!\n");
		m_state = STATE_FAILED;
		return;
	}
	trace(IGP_TRACE_UPDATER, "Connectivity found!\n");
	const std::string url = GetCfgUrl();
	trace(IGP_TRACE_UPDATER, "Grabbing config file from:%s\n", url.c_str());
	Start(url, STATE_CONFIG);
}

void IGPUpdater::UpdateGame(IGPGame* game)
{
	// A failed pack leaves the failed state, so further packs are refused until a configuration
	// download succeeds again.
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
	// Set before the thread exists; set later, it could overwrite the result of a quick download,
	// and the clock's condition below would wait on a finished one.
	m_state = state;
	m_thread = std::thread(&IGPUpdater::GetFile, this, url, state);
	// The stepped clock waits for the download.
	irr::CGameClock::holdStepsUntil(this, [this] { return m_state != STATE_CONFIG && m_state != STATE_PACK; });
}

void IGPUpdater::CancelConnection()
{
	irr::CGameClock::releaseSteps(this);
	// Raised before the join and lowered only after it, since GetFile reads it once RawGet
	// returns.
	m_abort = true;
	if (m_thread.joinable())
		m_thread.join();
	m_abort = false;
}

// Hands each saved game over once: the pointer is cleared under the lock, and null means nothing
// new.
IGPGame* IGPUpdater::TakePackSaved()
{
	std::lock_guard<std::mutex> lock(m_lock);
	IGPGame* game = m_packSaved;
	m_packSaved = nullptr;
	return game;
}

void IGPUpdater::GetFile(std::string url, int state)
{
	trace(IGP_TRACE_UPDATER, "Attempting to download %s\n", url.c_str());
	// The packs come from the catalogue server as well; its host serves every download.
	const igpnet::RawReply reply = igpnet::RawGet(IGPHosts::Current().catalogue,
		igpnet::RawRequest(url, IGPHosts::Current().hostHeader), m_abort, kMaxBlob, m_timeoutMs);
	// An abort raised after this check no longer stops the save; CancelConnection then waits in
	// its join until the files are written.
	if (m_abort)
	{
		trace(IGP_TRACE_UPDATER, "Aborting download\n");
		m_state = STATE_FAILED;
		return;
	}
	trace(IGP_TRACE_UPDATER, "Received %d bytes\n", static_cast<int>(reply.body.size()));
	// Only a whole 200 reply replaces anything.
	if (reply.status != 200 || !reply.error.empty() || !reply.headerEnded)
	{
		trace(IGP_TRACE_UPDATER, "Download failed: status %d %s\n", reply.status, reply.error.c_str());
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
		// The flag goes up before the state, so a frame that sees the ready state also finds the
		// flag; the pack's pointer below keeps the same order.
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
	// The records are parsed only to prove the body is valid and are then dropped; what is saved
	// is the body itself.
	std::vector<ConfigRecord> records;
	std::string error;
	if (!ParseConfig(body, records, error))
	{
		trace(IGP_TRACE_UPDATER, "Downloaded config refused: %s\n", error.c_str());
		return false;
	}
	const std::string path = m_library.DocPath(m_library.ConfigName());
	trace(IGP_TRACE_UPDATER, "Writing config file to:%s\n", path.c_str());
	std::string old;
	// The previous file is kept beside the new one with "_old" added. With no previous file
	// nothing is copied, and a failed copy does not stop the update.
	if (ReadFileBounded(path, kMaxBlob, old) && !WriteFileAtomic(path + "_old", old))
		trace(IGP_TRACE_UPDATER, "Error keeping the old config file\n");
	if (!WriteFileAtomic(path, body))
	{
		trace(IGP_TRACE_UPDATER, "Error writing config file!\n");
		return false;
	}
	return true;
}

bool IGPUpdater::SaveDownloadedData(IGPGame& game, const std::string& body)
{
	// The checksum, a full parse and the file name must all pass before the write, so a bad pack
	// leaves the one on disk as it was.
	if (!Md5Matches(body, game.GetMD5()))
	{
		trace(IGP_TRACE_UPDATER, "Pack of %s does not match its MD5: dropped\n", game.GetCode().c_str());
		return false;
	}
	Pack pack;
	std::string error;
	if (!ParsePack(body, 0, PACK_ALL, pack, error) || !IsPlainFileName(game.GetFileName()) ||
		!WriteFileAtomic(m_library.DocPath(game.GetFileName()), body))
		return false;
	trace(IGP_TRACE_UPDATER, "Wrote %d bytes\n", static_cast<int>(body.size()));
	// The mark that shows the game as new until its page is opened.
	WriteFileAtomic(m_library.DocPath(game.GetCode() + "_" + m_library.lang + "_save"), game.GetFileName());
	return true;
}

// ---- IGPLinkGrabber

IGPLinkGrabber::~IGPLinkGrabber()
{
	irr::CGameClock::releaseSteps(this);
	// There is no abort here, so the destructor waits until the running request ends.
	if (m_thread.joinable())
		m_thread.join();
}

void IGPLinkGrabber::PokeConnectivity()
{
	if (m_thread.joinable())
		m_thread.join();
	trace(IGP_TRACE_UPDATER, "Trying to poke!\n");
	// Set before the thread starts, so that its answer is not overwritten.
	m_status = 3;
	m_thread = std::thread(&IGPLinkGrabber::Run, this, IGPHosts::Current().CatalogueBase() + "/empty.txt", true);
	HoldSteps();
}

void IGPLinkGrabber::HoldSteps()
{
	// The stepped clock waits for the answer (status 1 or 3 while the thread asks).
	irr::CGameClock::holdStepsUntil(this, [this] { return m_status != 1 && m_status != 3; });
}

void IGPLinkGrabber::GetRedirectLink(const std::string& url)
{
	if (m_thread.joinable())
		m_thread.join();
	trace(IGP_TRACE_UPDATER, "Attempting to get redirect link\n");
	m_status = 1;
	m_thread = std::thread(&IGPLinkGrabber::Run, this, url, false);
	HoldSteps();
}

// Until Run stores a new result this still returns the previous one, so status 2 is what tells
// that the link is current.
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
		// A probe asks only whether the transfer worked, not its HTTP status, and success returns
		// to idle (0) rather than 2.
		m_status = reply.ok ? 0 : -1;
		trace(IGP_TRACE_UPDATER, reply.ok ? "Poke successful\n" : "Error while trying to connect\n");
		return;
	}
	std::string link = reply.body;
	// Trailing line ends and spaces would count towards the length and stay in the link: "abc\r\n"
	// becomes "abc".
	while (!link.empty() && (link.back() == '\n' || link.back() == '\r' || link.back() == ' '))
		link.pop_back();
	// Only a real answer that is a web address within bounds is a link.
	const bool good = reply.ok && reply.status == 200 && link.size() > 4 && link.size() < 256 &&
					  igpnet::IsOpenableLink(link);
	{
		std::lock_guard<std::mutex> lock(m_lock);
		// A refused answer clears the link, so an older one cannot be taken for it.
		m_finalLink = good ? link : std::string();
	}
	trace(IGP_TRACE_UPDATER, good ? "Good link:%s\n" : "Bad link:%s\n", link.substr(0, 255).c_str());
	// Comes last, so whoever reads status 2 finds the link already stored.
	m_status = good ? 2 : -1;
}
