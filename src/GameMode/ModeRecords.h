// What the game modes write into the current player's record and when they save it.
#ifndef CORTEX_GAMEMODE_MODERECORDS_H
#define CORTEX_GAMEMODE_MODERECORDS_H

#include "GameMode/ChartData.h"

#include <string>

class PlayEvaluationCollection;

namespace ModeRecords
{
	//! False without a player manager.
	bool HasPlayer();
	//! The global first-play flag: the game has not saved a profile yet.
	bool IsFirstPlayFlag();
	//! Writes the current player's record file.
	void SaveCurPlayer();

	int GetGameModePlayedCnt(int mode);
	//! The newest and the previous brain usage; 0 when none.
	int GetCurBrainCap();
	int GetLastBrainCap();
	int GetTestGameIndex();

	//! The levels of the five categories stored by the finished brain test from its
	//! five game results; updates the best score, the test count, the game index, the
	//! brain usage and the unlocks, then saves. The levels are returned in levels.
	void SaveBrainTest(const ChartData results[5], int levels[5]);
	//! The level change of a category for a game score.
	int BrainLevelChange(int score);

	bool GetRankUnlock(int rank);
	//! The highest rank flag set (the first play always sets one); -1 without a player.
	int GetHighestRank();
	//! Sets the rank's flag and saves.
	void UnlockRankAndSave(int rank);

	//! The first play's level for a game's right answers (0..5).
	int FirstPlayLevel(int right);
	//! Stores the first play's five games as the player's first brain test and saves the
	//! slot whose record was changed. Returns the brain usage.
	int SaveFirstPlay(const int right[5]);

	//! Whether a stress (or vision) value is stored under today's date.
	bool HasStressToday();
	bool HasVisionToday();
	int StressDegree(int total);
	int VisionValue(int total);
	//! Raises the play count of the mode; stores the value under today's date and
	//! saves unless one is stored for today. True when it was stored.
	bool SaveStressTest(int total);
	bool SaveVisionTest(int total);

	int GetMiniPlayedCntInTraining(const std::string& name);
	//! Adds one training play of the minigame and saves.
	void AddTrainingPlayAndSave(const std::string& name);
	//! Adds one training play of the minigame without saving.
	void AddTrainingPlay(const std::string& name);
	//! The records of a finished training: the best score of the minigame and band,
	//! the training statistics; saves. True when the badge is earned (a new best above
	//! 600).
	bool SaveTraining(const std::string& name, int band, PlayEvaluationCollection& answers, int miniGameIdx,
			int categoryIdx);
	int GetMiniGameHighestRecord(const std::string& name, int band);
	void UpdateMiniGameHighestRecord(const std::string& name, int score, int band);

	//! The bonus record at the index (0..2); 0 for any other index.
	int GetBonusRecord(int index);
	//! Stores a bonus record at the index (0..2; nothing otherwise) and saves.
	void SetBonusRecordAndSave(int index, int score);
}

#endif
