// The leaderboard screen for the benchmark: the page over the language page, logged in at
// the stand-in's leaderboard table, showing the brain test list of 100 players with photos.
#ifndef CORTEX_BENCH_LEADERBOARDBENCH_H
#define CORTEX_BENCH_LEADERBOARDBENCH_H

#include "GameMenu/PageLeaderboard.h"
#include "GameState/GameState.h"
#include "StandinLeaderboard.h"

#include <cstring>
#include <string>
#include <vector>

class LeaderboardBenchState : public GameState
{
public:
	LeaderboardBenchState() : GameState(GS_LANGUAGE_SELECTION), m_page(new PageLeaderboard())
	{
		m_page->CreateMenuItemSceneNode(0);
		std::strcpy(m_page->m_userName, "you");
		std::strcpy(m_page->m_password, "secret");
		m_page->SetOnlineSubState(PageLeaderboard::OSS_LOGIN);
	}
	~LeaderboardBenchState() override { delete m_page; }

	//! 100 players with photos on the brain test's board.
	static void FillTable(StandinLeaderboard& table)
	{
		const std::string photo = StandinLeaderboard::PlainPng(48, 48, 0xFF3080D0);
		std::vector<StandinLeaderboard::Entry> entries;
		for (int i = 0; i < 100; ++i)
		{
			const std::string name = "player" + std::to_string(i);
			table.AddPlayer({name, "x", i % 2 ? "FR" : "JP", photo});
			entries.push_back({name, 100 - i / 2});
		}
		table.SetBoard(115, entries);
	}

	void Update() override
	{
		UIMenu* top = m_page->m_stack->Top();
		if (!m_asked && top && top->m_kind == UIMenuStack::UIM_LEADERBOARD)
		{
			m_page->GetLeaderboard(1, 115, 1);
			m_asked = true;
		}
		m_page->Update();
	}
	void Paint() override { m_page->Paint(); }

	//! Every photo of the list has arrived.
	bool Ready() const { return m_page->m_loaded[0][99] != 0; }

private:
	PageLeaderboard* m_page;
	bool m_asked = false;
};

#endif
