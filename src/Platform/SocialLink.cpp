#include "Platform/SocialLink.h"

#include "IGP/IGPHosts.h"
#include "IGP/IGPNet.h"
#include "Utility/Log.h"

#include "CGameClock.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

std::atomic<bool> s_bTwitterOK{false};

namespace
{
	std::atomic<bool> g_busy{false};
	std::atomic<bool> g_indicator{false};
	//! The number of the request whose answer counts; one given up on no longer does.
	std::atomic<unsigned> g_request{0};
	//! The transfer's own limit in real seconds: the thread ends by then, so that leaving
	//! the game never waits longer on it.
	const long kTwitterTransferLimitS = kTwitterTimeoutMs / 1000;
	std::mutex g_lock;
	std::string g_opened;

	//! The one request thread, joined before the next starts and at exit.
	struct Worker
	{
		std::thread thread;
		~Worker()
		{
			if (thread.joinable())
				thread.join();
		}
	} g_worker;

	void Finish(const igpnet::CurlReply& reply, unsigned request)
	{
		if (request != g_request)
		{
			Logging::Info(LogCat::Platform, "An answer after the time-out is dropped\n");
			return;
		}
		std::string opened;
		if (!reply.ok || reply.status != 200)
		{
			Logging::Warn(LogCat::Platform, "Connection failed! Error - %s\n", reply.error.c_str());
			s_bTwitterOK = false;
		}
		else
		{
			Logging::Info(LogCat::Platform, "Succeeded! Received %d bytes of data\n", static_cast<int>(reply.body.size()));
			std::string text = reply.body;
			while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
				text.pop_back();
			Logging::Info(LogCat::Platform, "Opening URL %s\n", text.c_str());
			const std::string link = text.find("Sorry") != std::string::npos ? IGPHosts::Current().socialPage : text;
			// Only a web address is handed to the browser.
			if (igpnet::OpenLink(link))
				opened = link;
			else
				Logging::Info(LogCat::Platform, "Not a link to open\n");
		}
		std::lock_guard<std::mutex> lock(g_lock);
		g_opened = opened;
	}
}

std::string TwitterRedirectLink()
{
	using igpnet::Encode;
	using igpnet::Replace;
	std::string link = IGPHosts::Current().RedirectBase() +
					   "/redir/?from=FROMGAME&op=IPHO&pp=1&t=twitter&game=TOGAME&ver=VERSION&lg=LANG&country=COUNTRY"
					   "&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";
	Replace(link, "FROMGAME", "KZVO");
	Replace(link, "TOGAME", "KZVO");
	Replace(link, "VERSION", "0.1.1");
	Replace(link, "LANG", "EN");
	Replace(link, "COUNTRY", Encode(igpnet::Country()));
	igpnet::FillDevice(link);
	return link;
}

bool startTwitter()
{
	Logging::Info(LogCat::Platform, "Button Pressed!\n");
	if (g_busy)
		return true;
	s_bTwitterOK = true;
	if (g_worker.thread.joinable())
		g_worker.thread.join();
	IGPHosts::Current().Load();
	const std::string link = TwitterRedirectLink();
	g_indicator = true;
	Logging::Info(LogCat::Platform, "request link:%s\n", link.c_str());
	g_busy = true;
	const unsigned request = ++g_request;
	try
	{
		g_worker.thread = std::thread([link, request] {
			// In a stepped run the game's clock gives up first (TwitterWaited).
			Finish(igpnet::CurlFetch(link, nullptr, 4096, kTwitterTransferLimitS), request);
			g_busy = false;
		});
	}
	catch (const std::system_error&)
	{
		g_busy = false;
		s_bTwitterOK = false;
		return false;
	}
	// The stepped clock waits for the answer; the worker lives as long as the program.
	irr::CGameClock::holdStepsUntil(&g_worker, [] { return !g_busy; });
	return true;
}

void TwitterWaited(int ms)
{
	static int waited = 0;
	static unsigned counted = 0;
	if (!g_busy || !s_bTwitterOK)
		return;
	if (counted != g_request)
	{
		counted = g_request;
		waited = 0;
	}
	waited += ms > 0 ? ms : 0;
	if (waited < kTwitterTimeoutMs)
		return;
	Logging::Warn(LogCat::Platform, "Connection failed! Error - no answer in %d s\n", kTwitterTimeoutMs / 1000);
	++g_request;
	s_bTwitterOK = false;
}

bool IsTwitterIndicatorShown()
{
	return g_indicator;
}

bool IsTwitterBusy()
{
	return g_busy;
}

void WaitTwitter()
{
	if (g_worker.thread.joinable())
		g_worker.thread.join();
}

std::string LastTwitterOpened()
{
	std::lock_guard<std::mutex> lock(g_lock);
	return g_opened;
}
