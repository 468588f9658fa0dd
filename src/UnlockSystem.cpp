/*
 * Turns test results into entries of the current player's record. Unlock rebuilds the pool from
 * the record, appends what the test earned, opens from the front and writes the rest back, so
 * between calls the record is what counts and the members are working copies. Lookups by category
 * and position use the game list selected in MiniGameListBase, which has to be "Brain" whenever
 * Unlock runs. UnlockBonus and UnlockCoach work on the record directly and skip the pool.
 */
#include "UnlockSystem.h"

#include "3D/CoachManager.h"
#include "Common/Assert.h"
#include "GameModeDatabase.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"

#include <algorithm>

namespace
{
	const int kMaxOpeningsPerDay = 2;

	PlayerRecord& CurrentRecord()
	{
		return NMPlayerMgr::GetSingleton().GetCurPlayer()->m_playerRecord;
	}
}

UnlockSystem::UnlockSystem()
	: m_nUnlockCnt(0), m_unlockDate{}
{
	MiniGameListBase::GetSingleton().SetGameList("Brain");
}

UnlockSystem::~UnlockSystem() = default;

void UnlockSystem::Unlock(int nTest, int logic, int math, int memory, int visual, int focus)
{
	PlayerRecord& record = CurrentRecord();
	m_unlockDate = record.unlockDate;
	m_nUnlockCnt = record.nUnlockCnt;

	m_unlockPool.clear();
	const MiniGameDatabase& database = MiniGameDatabase::GetSingleton();
	for (const int32_t minigameId : record.unlockPool)
	{
		if (minigameId == -1)
			continue;
		NM_ASSERT(minigameId < 38 && minigameId >= 0);
		// Going through PushToUnlockPool keeps the saved order and drops minigames that were
		// opened since the last save.
		PushToUnlockPool(database.GetMiniGame(static_cast<unsigned>(minigameId)));
	}

	if (nTest == 1)
		record.SetGameModeUnlock(GameModeDatabase::GAMEMODE_VISION_TEST, true);
	UnlockStress(nTest);

	// Every test earns one minigame: position 1 of each category, then position 2, and
	// so on through position 5. Position 0 is open from the start.
	if (nTest >= 1 && nTest <= 25)
	{
		// Test 7 gives category 6 % 5 = 1 and position 6 / 5 + 1 = 2; test 25 gives category 4,
		// position 5, and later tests add nothing here.
		const std::string name = MiniGameListBase::GetSingleton().GetMiniGame((nTest - 1) % 5, static_cast<unsigned>((nTest - 1) / 5 + 1));
		if (!name.empty())
			PushToUnlockPool(name);
	}

	UnlockByBrainCap(logic, "Brain::Logic");
	UnlockByBrainCap(math, "Brain::Math");
	UnlockByBrainCap(memory, "Brain::Memory");
	UnlockByBrainCap(visual, "Brain::Visual");
	UnlockByBrainCap(focus, "Brain::Focus");

	// Nothing waits, so the record keeps its date and count.
	if (m_unlockPool.empty())
		return;

	const CCalendarDate today = CCalendar::GetDate();
	const int poolSize = static_cast<int>(m_unlockPool.size());
	if (today == m_unlockDate)
	{
		const int openedToday = std::max(m_nUnlockCnt, 0);
		if (openedToday < kMaxOpeningsPerDay)
		{
			// With one opened today and three waiting, min(2 - 1, 3) opens one. Both operands are
			// at least 1 here, as UnlockFromPool requires.
			const int k = std::min(kMaxOpeningsPerDay - openedToday, poolSize);
			UnlockFromPool(k);
			m_nUnlockCnt = openedToday + k;
			m_unlockDate = today;
		}
	}
	else
	{
		// Any other date, even an earlier one, starts a new count.
		const int k = std::min(poolSize, kMaxOpeningsPerDay);
		UnlockFromPool(k);
		m_nUnlockCnt = k;
		m_unlockDate = today;
	}
	// Runs also when the day's limit is used up, so that newly earned minigames wait in the
	// record.
	Save();
}

void UnlockSystem::UnlockByBrainCap(int value, std::string category)
{
	// Only the highest step reached is queued: a level of 90 gives position 5 and not 1 to 4.
	int position;
	if (value > 84)
		position = 5;
	else if (value > 69)
		position = 4;
	else if (value > 54)
		position = 3;
	else if (value > 39)
		position = 2;
	else if (value > 24)
		position = 1;
	else
		return;
	const std::string name = MiniGameListBase::GetSingleton().GetMiniGame(category, static_cast<unsigned>(position));
	if (!name.empty())
		PushToUnlockPool(name);
}

void UnlockSystem::UnlockStress(int nTest)
{
	if (nTest != 2)
		return;
	PlayerRecord& record = CurrentRecord();
	record.SetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TEST, true);
	record.SetGameModeUnlock(GameModeDatabase::GAMEMODE_STRESS_TRAINING, true);

	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	lists.SetGameList("TrainingStress");
	const int count = lists.GetNumMiniGames("Stress::1st");
	for (int i = 0; i < count; ++i)
	{
		const std::string name = lists.GetMiniGame(0, static_cast<unsigned>(i));
		m_newStress.push_back(name);
		record.SetMiniGameUnlock(name, true);
	}
	// The lookups that follow in Unlock need this list again.
	lists.SetGameList("Brain");
}

void UnlockSystem::UnlockBonus(int brainCap)
{
	m_newBonus.clear();
	const char* name = nullptr;
	if (brainCap > 46)
		name = "CrazyNinja";
	else if (brainCap > 31)
		name = "CrazyCatch";
	else if (brainCap > 16)
		name = "CrazyDrive";
	if (!name)
		return;
	PlayerRecord& record = CurrentRecord();
	// Asked before the unlock below, since afterwards the minigame would never count as new.
	if (!record.GetMiniGameUnlock(name))
		m_newBonus.push_back(name);
	record.SetMiniGameUnlock(name, true);
	record.SetGameModeUnlock(GameModeDatabase::GAMEMODE_CRAZY_PLAY, true);
}

void UnlockSystem::UnlockCoach(int brainCap)
{
	PlayerRecord& record = CurrentRecord();
	// Flags are only set here, so a lower brainCap later locks no coach again.
	if (brainCap > 24)
		record.coachUnlock[2] = 1;
	if (brainCap > 39)
		record.coachUnlock[3] = 1;
	CoachManager& coaches = CoachManager::GetSingleton();
	for (int i = 0; i < COACH_ID_MAX; ++i)
		coaches.SetLockCoach(i, !record.coachUnlock[i]);
}

void UnlockSystem::UnlockFromPool(int unlockCnt)
{
	NM_ASSERT(unlockCnt > 0 && unlockCnt <= 2);
	NM_ASSERT(unlockCnt <= static_cast<int>(m_unlockPool.size()));
	PlayerRecord& record = CurrentRecord();
	for (int i = 0; i < unlockCnt; ++i)
	{
		record.SetMiniGameUnlock(m_unlockPool[static_cast<size_t>(i)], true);
		m_newUnlocked.push_back(m_unlockPool[static_cast<size_t>(i)]);
	}
	m_unlockPool.erase(m_unlockPool.begin(), m_unlockPool.begin() + unlockCnt);
}

void UnlockSystem::PushToUnlockPool(std::string name)
{
	if (std::find(m_unlockPool.begin(), m_unlockPool.end(), name) != m_unlockPool.end())
		return;
	if (CurrentRecord().GetMiniGameUnlock(name))
		return;
	m_unlockPool.push_back(name);
}

void UnlockSystem::Save()
{
	PlayerRecord& record = CurrentRecord();
	// Unlock skips -1 as a free slot. Clearing all slots first keeps entries of a longer earlier
	// pool from staying behind the new ones.
	for (int32_t& entry : record.unlockPool)
		entry = -1;
	const MiniGameDatabase& database = MiniGameDatabase::GetSingleton();
	// The pool holds distinct minigames of the record's range, so it always fits.
	const size_t count = std::min(m_unlockPool.size(), size_t(PLAYER_MINIGAME_COUNT));
	for (size_t i = 0; i < count; ++i)
		record.unlockPool[i] = database.GetMiniGameIdx(m_unlockPool[i]);
	record.unlockDate = m_unlockDate;
	record.nUnlockCnt = m_nUnlockCnt;
}
