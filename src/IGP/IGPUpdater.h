// The catalogue's downloads: the configuration and the game packs, each over one raw
// HTTP/1.0 exchange on a thread of the updater; and the link grabber that probes the
// catalogue server and resolves redirect links through libcurl. Both work off the frame
// and report through values the frame reads.
#ifndef CORTEX_IGP_IGPUPDATER_H
#define CORTEX_IGP_IGPUPDATER_H

#include "IGP/IGPGame.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class IGPUpdater
{
public:
	enum
	{
		STATE_FAILED = -1,
		STATE_IDLE = 0,
		STATE_CONFIG = 1,
		STATE_READY = 2,
		STATE_PACK = 3
	};

	explicit IGPUpdater(const IGPLibrary& library) : m_library(library) {}
	~IGPUpdater();
	IGPUpdater(const IGPUpdater&) = delete;
	IGPUpdater& operator=(const IGPUpdater&) = delete;

	//! The configuration request's address for the library's language and country.
	std::string GetCfgUrl() const;
	//! Checks reachability and, when the server answers, starts the configuration download.
	void InitAndDownloadConfig();
	//! In the ready state only: starts downloading the game's pack.
	void UpdateGame(IGPGame* game);
	//! Stops a running download and waits for its thread.
	void CancelConnection();
	int GetState() const { return m_state; }
	bool IsWifiAvailable() const { return m_wifi; }
	bool IsEDGEAvailable() const { return m_edge; }

	//! Taken by the frame: a new configuration was saved; a pack was saved for this game.
	bool TakeConfigSaved() { return m_configSaved.exchange(false); }
	IGPGame* TakePackSaved();

	//! Packs of games that had none, downloaded since start-up.
	static int s_gamesUpdatedInThisSession;
	//! The time a download may take, in milliseconds.
	int m_timeoutMs = 30000;

private:
	void Start(const std::string& url, int state);
	void GetFile(std::string url, int state);
	bool SaveCfgFile(const std::string& body);
	bool SaveDownloadedData(IGPGame& game, const std::string& body);

	const IGPLibrary& m_library;
	std::atomic<int> m_state{STATE_IDLE};
	std::atomic<bool> m_abort{false};
	std::atomic<bool> m_wifi{false}, m_edge{false};
	std::atomic<bool> m_configSaved{false};
	std::mutex m_lock;
	IGPGame* m_gameBeingUpdated = nullptr;
	IGPGame* m_packSaved = nullptr;
	std::thread m_thread;
};

//! Resolves links off the frame: status 0 idle, 1 resolving, 2 resolved, 3 probing, -1 failed.
class IGPLinkGrabber
{
public:
	IGPLinkGrabber() = default;
	~IGPLinkGrabber();
	IGPLinkGrabber(const IGPLinkGrabber&) = delete;
	IGPLinkGrabber& operator=(const IGPLinkGrabber&) = delete;

	//! Requests the catalogue server's "/empty.txt".
	void PokeConnectivity();
	//! Asks the redirect server for the link behind url.
	void GetRedirectLink(const std::string& url);
	int CurrentStatus() const { return m_status; }
	//! The resolved link (at most 255 bytes).
	std::string GetFinalLink() const;

private:
	void Run(std::string url, bool probe);
	void HoldSteps();

	std::atomic<int> m_status{0};
	mutable std::mutex m_lock;
	std::string m_finalLink;
	std::thread m_thread;
};

#endif
