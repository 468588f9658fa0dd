// A catalogue test that drives the catalogue object itself: its clock held by the test,
// the install dated, and helpers that run frames until a state and open a catalogue of
// given games offline.
#ifndef CORTEX_TESTS_CATALOGUEFIXTURE_H
#define CORTEX_TESTS_CATALOGUEFIXTURE_H

#include "CatalogueNet.h"
#include "IGP/IGP.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class CatalogueFixture : public CatalogueNet
{
protected:
	void SetUp() override
	{
		CatalogueNet::SetUp();
		IGP::s_clock = [this] { return mNow; };
	}
	void TearDown() override
	{
		IGP::s_clock = [] {
			return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
		};
		CatalogueNet::TearDown();
	}

	void InstallDate() { catalogue_files::Write(Docs() / "dateI", "2026-01-02_03:04:05"); }

	//! Frames until the state is reached (at most limit); false when it never is.
	bool RunUntil(IGP& igp, IGPState state, int limit = 400)
	{
		for (int i = 0; i < limit && igp.GetState() != state; ++i)
		{
			EXPECT_FALSE(igp.PaintIGP());
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return igp.GetState() == state;
	}

	std::vector<igpfile::ConfigRecord> FiveGames()
	{
		const int p[5] = {3, 1, 2, 5, 4};
		std::vector<igpfile::ConfigRecord> records;
		for (int i = 0; i < 5; ++i)
			records.push_back(catalogue_files::Record(std::string("GAM") + char('A' + i), p[i], p[i], p[i]));
		return records;
	}

	//! The catalogue of these games opened offline, run until idle.
	std::unique_ptr<IGP> OpenOffline(const std::vector<igpfile::ConfigRecord>& records)
	{
		catalogue_files::MakeData(Data(), records, mServers);
		InstallDate();
		igpnet::SetProbe([](const std::string&) { return false; });
		auto igp = std::make_unique<IGP>(nullptr, nullptr, nullptr, 0);
		EXPECT_TRUE(RunUntil(*igp, IGP_STATE_IDLE));
		return igp;
	}

	double mNow = 1000.0;
};

#endif
