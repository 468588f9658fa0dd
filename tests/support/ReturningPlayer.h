// A returning player's Documents folder, written with the game's own writers (English
// chosen, the first play done, one profile with a look of its own that has played the
// first-play introduction), and brain tests that player took before, recorded as the end
// of a real test records them. Shared by the tests and the replay tool.
#ifndef CORTEX_TESTS_RETURNINGPLAYER_H
#define CORTEX_TESTS_RETURNINGPLAYER_H

#include "GameMode/ChartData.h"
#include "GameMode/ModeRecords.h"
#include "GameModeDatabase.h"
#include "LibAvatar/CActorContestant.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "Platform/Documents.h"
#include "UnlockSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

//! Writes the player's files into the Documents folder, in the given language; before the
//! game starts.
inline bool WriteReturningPlayer(std::string& error, int language = 0)
{
	MiniGameDatabase database;
	database.Initialize();
	MiniGameListBase lists;
	NMPlayerMgr players;
	players.m_nLanguage = language;
	players.m_bFirstPlay = false;
	players.m_nCurPlayerIdx = 0;
	PlayerRecord& record = players.GetPlayer(0)->GetPlayerRecord();
	const wchar_t name[] = L"Robin";
	std::copy(name, name + sizeof(name) / sizeof(name[0]), record.name);
	// The profile as the editor's save page writes it: a look of its own (the custom-face
	// flag that makes the slot a profile), then the birthday, here the wheels' first day.
	CContestantSettings look{};
	look.m_sex = 1;
	look.m_customLook = 1;
	std::memcpy(record.avatar, look.Look(), CContestantSettings::LOOK_VALUES * sizeof(std::int32_t));
	record.avatar[16] = 1;
	record.avatar[17] = 1;
	record.SetGameModePlayedCnt(GameModeDatabase::GAMEMODE_FIRST_PLAY, 1);
	// The first play always ends on the rank page, which gives the player a rank.
	record.SetRankUnlock(0, true);
	// The settings as the game writes them, with profile 0 the last one.
	const std::string global = players.BuildGlobalFile(0);
	std::FILE* f = std::fopen((std::string(g_szDocumentPath) + "/" + NMPlayerMgr::GlobalSaveFileName).c_str(), "wb");
	const bool written = f && std::fwrite(global.data(), 1, global.size(), f) == global.size();
	if (f)
		std::fclose(f);
	if (!written || !players.SavePlayer(0))
	{
		error = "the player's files could not be written";
		return false;
	}
	return true;
}

//! Brain tests the current player took before this run, each with five fair results,
//! recorded and unlocking as the end of a real test does (the vision test after the
//! first, the stress test after the second); in the running game.
inline void RecordBrainTests(int count)
{
	ChartData results[5] = {};
	for (ChartData& r : results)
		r.nScore = 600;
	int levels[5];
	for (int i = 0; i < count; ++i)
		ModeRecords::SaveBrainTest(results, levels);
	// Their unlock pages were shown back then.
	if (UnlockSystem* unlock = UnlockSystem::msSingleton)
	{
		unlock->m_newUnlocked.clear();
		unlock->m_newBonus.clear();
		unlock->m_newStress.clear();
	}
}

#endif
