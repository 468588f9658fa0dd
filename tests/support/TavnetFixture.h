// Helpers for the online client's tests: a scratch application folder whose
// "data/tavnet/" holds what a test writes, a recording observer, the stand-in server
// with a configuration naming it, and a pump that runs components until they report.
#ifndef CORTEX_TESTS_TAVNET_FIXTURE_H
#define CORTEX_TESTS_TAVNET_FIXTURE_H

#include <gtest/gtest.h>

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixComponent.h"
#include "Online/Common/QuorbixHttp.h"
#include "Online/Common/QuorbixObserver.h"
#include "StandinServer.h"
#include "System/CTavnetResFile.h"
#include "System/TavnetWriters.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

//! Records every callback as a line ("success 512 <rest>", "failure 15 47", "network",
//! "timeout 15", "click 3").
class RecordingObserver : public tavnet::QuorbixObserverBase
{
public:
	void OnMenuItemClicked(int id) override { events.push_back("click " + std::to_string(id)); }
	void OnNetworkError() override { events.push_back("network"); }
	void OnRequestTimeout(int f) override { events.push_back("timeout " + std::to_string(f)); }
	void OnRequestSuccess(int f, char* reply, int length) override
	{
		events.push_back("success " + std::to_string(f) + " " + std::string(reply ? reply : "", reply ? (size_t)length : 0));
	}
	void OnRequestFailure(int f, int code) override
	{
		events.push_back("failure " + std::to_string(f) + " " + std::to_string(code));
	}

	std::string Last() const { return events.empty() ? std::string() : events.back(); }
	std::vector<std::string> events;
};

//! A scratch application folder made the client's resource folder for the test.
class TavnetFolderFixture : public testing::Test
{
protected:
	void SetUp() override
	{
		app = CORTEX_TEST_TMP + "/tavnet-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
		std::filesystem::remove_all(app);
		std::filesystem::create_directories(app + "data/tavnet");
		savedResource = g_tvnResourcePath;
		g_tvnResourcePath = app;
	}

	void TearDown() override
	{
		TVNSetClockSource(nullptr);
		g_tvnResourcePath = savedResource;
	}

	//! Writes data/tavnet/<name>.
	void WriteData(const std::string& name, const tavnet::Bytes& bytes)
	{
		std::string error;
		ASSERT_TRUE(tavnet::WriteBytesFile(app + "data/tavnet/" + name, bytes, error)) << error;
	}

	void WriteText(const std::string& name, const std::string& text)
	{
		WriteData(name, tavnet::Bytes(text.begin(), text.end()));
	}

	std::string app;
	std::string savedResource;
};

//! The stand-in server and a configuration naming it: VGI 4242, version "1.0".
class TavnetServerFixture : public TavnetFolderFixture
{
protected:
	static const unsigned long kVGI = 4242;

	void SetUp() override
	{
		TavnetFolderFixture::SetUp();
		std::string error;
		ASSERT_TRUE(server.Start(0, error)) << error;
		WriteConfig("http://127.0.0.1:" + std::to_string(server.Port()) + "/tavnet/api.php");
	}

	void TearDown() override
	{
		server.Stop();
		TavnetFolderFixture::TearDown();
	}

	void WriteConfig(const std::string& url, const std::vector<std::pair<std::string, std::string>>& more = {})
	{
		std::vector<std::pair<std::string, std::string>> entries = {
			{"VGI", std::to_string(kVGI)}, {"QuorbixURL", url}, {"QBPHPVerNo", "1.0"}};
		entries.insert(entries.end(), more.begin(), more.end());
		WriteText("oconf.bar", tavnet::BuildTavnetConfig(entries));
	}

	//! Runs update once a frame until the observer records an event (or about 10 s of real
	//! time pass); true when it did.
	static bool Pump(const std::function<void()>& update, const RecordingObserver& observer, size_t events = 1)
	{
		for (int i = 0; i < 10000 && observer.events.size() < events; ++i)
		{
			update();
			if (observer.events.size() < events)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return observer.events.size() >= events;
	}

	static bool Pump(tavnet::QuorbixWebComponent& c, const RecordingObserver& observer, size_t events = 1)
	{
		return Pump([&] { c.Update(); }, observer, events);
	}

	//! Sends the line through a new web component after scripting the reply of its
	//! function, and returns what the observer recorded.
	std::vector<std::string> Exchange(int function, const StandinServer::Reply& reply, const std::string& line)
	{
		RecordingObserver o;
		tavnet::QuorbixWebComponent w;
		w.RegisterObserver(&o);
		server.SetReply(function, reply);
		w.SendByGet(line.c_str());
		EXPECT_TRUE(Pump(w, o));
		return o.events;
	}

	//! The request lines the server has seen.
	std::vector<std::string> Lines() const
	{
		std::vector<std::string> lines;
		for (const auto& r : server.Requests())
			lines.push_back(r.line);
		return lines;
	}

	StandinServer server;
};

//! The server fixture with the socket layer started, as its users start it.
class TavnetSocketFixture : public TavnetServerFixture
{
protected:
	void SetUp() override;
	void TearDown() override;
};

//! A fixture with the save folder at "docs/" in the scratch folder and the keep-alive
//! failures cleared, as the online screens' tests want them.
template <class Base>
class TavnetSaveFolder : public Base
{
protected:
	void SetUp() override
	{
		Base::SetUp();
		savedSave = g_tvnSavePath;
		g_tvnSavePath = this->app + "docs/";
		std::filesystem::create_directories(g_tvnSavePath);
		TavnetState::m_iKeepFailedCount = 0;
		// The screens' touches are given on the side the client starts on; a game run
		// before may have turned it.
		savedSide = tvn_isLandscapeRight;
		tvn_isLandscapeRight = false;
	}
	void TearDown() override
	{
		tvn_isLandscapeRight = savedSide;
		g_tvnSavePath = savedSave;
		Base::TearDown();
	}

	std::string savedSave;
	bool savedSide = false;
};

//! The socket fixture with that save folder.
using TavnetScreenSocketFixture = TavnetSaveFolder<TavnetSocketFixture>;

//! The three packs into dir ("data/tavnet/"): fonts 1-14 of 95 green glyphs 6 by 8 over
//! "font.gtx"; the five sprites, each one blue 8 by 8 frame; English strings 0-217
//! ("text <n>", string 3 "Next"); and "where.txt" in "tvn_res.pak" holding "pack".
inline bool WriteTavnetTestPacks(const std::string& dir, std::string& error)
{
	tavnet::TavnetPackWriter fonts, res, strings;
	tavnet::TavnetSpriteWriter font;
	tavnet::GtxWriter glyphs(256, 8);
	for (int g = 0; g < 95; ++g)
	{
		font.AddGlyph((g % 40) * 6, 0, 6, 8);
		if (g)
			glyphs.FillRect((g % 40) * 6, 0, 5, 8, 0xFF00FF00);
	}
	for (int i = 1; i <= 14; ++i)
		fonts.Add("font" + std::to_string(i) + ".bsprite", font.Build());
	fonts.Add("font.gtx", glyphs.BuildRgba());
	for (const char* name : {"BG1", "menu", "flag", "textbox", "evaluate"})
	{
		tavnet::TavnetSpriteWriter s;
		s.AddFrame({{s.AddModule(0, 0, 8, 8), 0, 0, 0}});
		tavnet::GtxWriter image(8, 8);
		image.FillRect(0, 0, 8, 8, 0xFF0000FF);
		res.Add(std::string(name) + ".bsprite", s.Build());
		res.Add(std::string(name) + ".gtx", image.BuildRgba());
	}
	res.Add("where.txt", tavnet::Bytes{'p', 'a', 'c', 'k'});
	tavnet::TavnetStringWriter en;
	for (int i = 0; i < 218; ++i)
		en.Add(i == 3 ? "Next" : "text " + std::to_string(i));
	strings.Add("EN.off", en.BuildOffsets());
	strings.Add("EN.bin", en.BuildTexts());
	return tavnet::WriteBytesFile(dir + "tvn_font.pak", fonts.Build(), error)
		&& tavnet::WriteBytesFile(dir + "tvn_res.pak", res.Build(), error)
		&& tavnet::WriteBytesFile(dir + "tvn_str.pak", strings.Build(), error);
}

//! Hands a reply body to a component as if its request had just completed.
inline void FeedReply(tavnet::QuorbixWebComponent& c, const std::string& body)
{
	c.GetHttp()->SetResponseData(body.data(), (int)body.size());
	c.OnUpdateParse();
}

//! A record of a pack as it stands; empty when missing or unreadable.
inline std::vector<unsigned char> PackRecord(tavnet::CTavnetResFile& from, const std::string& name)
{
	tavnet::CTavnetResFile::Entry* entry = from.FindRecord(name.c_str());
	std::vector<unsigned char> bytes(entry ? (size_t)from.GetRecordSize(entry) : 0);
	if (entry && !from.ReadRecord(entry, bytes.data(), (unsigned)bytes.size()))
		bytes.clear();
	return bytes;
}

#endif
