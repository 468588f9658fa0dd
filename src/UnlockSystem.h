// Decides after every brain test which game modes, minigames and coaches the current
// player gains. Minigames earned by the test count and the category results wait in a
// pool and open at most two per calendar day; the pool, the day of the last openings
// and their count live in the player record between tests.
#ifndef CORTEX_UNLOCKSYSTEM_H
#define CORTEX_UNLOCKSYSTEM_H

#include "Calendar.h"
#include "Common/Singleton.h"

#include <string>
#include <vector>

class UnlockSystem : public Singleton<UnlockSystem>
{
public:
	//! Selects the "Brain" game list, which Unlock relies on.
	UnlockSystem();
	virtual ~UnlockSystem();

	//! After the nTest-th brain test (nTest >= 1) with the newest level (0..100) of each
	//! "Brain" category: opens the vision test at the first test and the stress content
	//! at the second, queues the minigames earned, opens up to the day's limit from the
	//! pool and saves the pool into the current player's record (in memory).
	void Unlock(int nTest, int logic, int math, int memory, int visual, int focus);
	//! Queues the minigame of the category (full name, "Brain::Logic") that the level
	//! earns: position 5 above 84, 4 above 69, 3 above 54, 2 above 39, 1 above 24.
	void UnlockByBrainCap(int value, std::string category);
	//! At the second test opens the stress test, stress training and every stress
	//! training minigame (outside the daily limit).
	void UnlockStress(int nTest);
	//! Opens the bonus minigame and bonus play that the brain usage earns.
	void UnlockBonus(int brainCap);
	//! Opens coach 2 above 24 and coach 3 above 39, then passes all four lock states
	//! to the coach manager.
	void UnlockCoach(int brainCap);
	//! Opens the first unlockCnt (1 or 2) pooled minigames.
	void UnlockFromPool(int unlockCnt);
	//! Queues a minigame unless it is queued or open already.
	void PushToUnlockPool(std::string name);
	//! Writes the pool, the date and the count into the current player's record.
	void Save();

	std::vector<std::string> m_unlockPool;   //!< waiting minigames, oldest first
	std::vector<std::string> m_newUnlocked;  //!< opened from the pool, in order; readers empty it
	std::vector<std::string> m_newBonus;     //!< the bonus minigame newly opened by the last UnlockBonus
	std::vector<std::string> m_newStress;    //!< stress minigames opened at the second test; readers empty it
	int m_nUnlockCnt;                        //!< minigames opened from the pool on m_unlockDate
	CCalendarDate m_unlockDate;              //!< day of the last openings from the pool
};

#endif
