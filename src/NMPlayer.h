// One player's progress, kept in one fixed-size record without pointers: the player
// file "save<N>.nm" is exactly the record's bytes (5,732, little-endian, no header).
#ifndef CORTEX_NMPLAYER_H
#define CORTEX_NMPLAYER_H

#include "Calendar.h"
#include "DiffLevel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class PlayEvaluationCollection;


enum
{
	PLAYER_MINIGAME_COUNT = 38,  //!< per-minigame entries, by minigame index
	PLAYER_GAMEMODE_COUNT = 9,   //!< per-mode entries, by GameModeDatabase::GameModeName
	PLAYER_CATEGORY_COUNT = 5,   //!< categories of the "Brain" list
	PLAYER_COACH_COUNT = 4,
	PLAYER_RANK_COUNT = 20,
	PLAYER_NAME_LENGTH = 255,    //!< wide characters, the terminating zero included
	PLAYER_AVATAR_VALUES = 18,
	PLAYER_BONUS_COUNT = 3,
	BRAIN_TEST_RING = 12,        //!< brain tests and brain-usage values remembered
	MONTH_RING = 12              //!< months remembered per daily test
};

// The record stores texts as UTF-32 code units.
static_assert(sizeof(wchar_t) == 4, "player names are stored as 32-bit characters");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "player files are little-endian images of the record");

//! The brain-test history. All zero for a new player.
struct BrainTestRecord
{
	int32_t nTestCnt;           //!< brain tests recorded
	int32_t nTestGameIndex;     //!< 0..5: which minigame of each category the next test plays
	int8_t gameLevel[BRAIN_TEST_RING][PLAYER_CATEGORY_COUNT];  //!< row = test number mod 12
	int32_t nBrainCapCnt;       //!< brain-usage values inserted
	int8_t brainCap[BRAIN_TEST_RING];  //!< slot = insertion number mod 12
	int32_t nBestScore;

	//! Stores the value in slot nBrainCapCnt mod 12, then counts it.
	void InsertBrainCap(char value);
	//! The newest brain-usage value; 0 when none was inserted.
	int GetCurBrainCap() const;
	//! The value before the newest; 0 when fewer than two were inserted.
	int GetLastBrainCap() const;
	//! Stores the level of the test being recorded (row nTestCnt mod 12); the caller
	//! counts the test after the five levels.
	void SetGameLevel(int category, int level);
	//! index 0 is the newest recorded test, -1 the one before, down to -11 (anything
	//! else stops the program); -1 when that test does not exist.
	int GetGameLevel(int category, int index) const;
	int GetBestScore() const { return nBestScore; }
	void UpdateBestScore(int score);

	//! Makes a record read from disk safe to use: counts below 0 become 0 and a test
	//! game index outside 0..5 becomes 0. True when something was changed.
	bool Sanitize();
};
static_assert(sizeof(BrainTestRecord) == 88, "BrainTestRecord is part of the player file");

//! One month of one daily test.
struct MonthlyRecord
{
	int32_t value[32];  //!< entry d holds the value of day d (1..31), -1 for none; entry 0 unused
	int32_t month;      //!< 1..12, -1 when unused
	int32_t year;       //!< -1 when unused
	int32_t lastDay;    //!< day of the latest insertion, -1 for none

	//! Every word -1.
	void Clear();
	//! Stores the value under the date's day; the date must be in this month.
	void InsertRecord(int value, CCalendarDate date);
};
static_assert(sizeof(MonthlyRecord) == 140, "MonthlyRecord is part of the player file");

//! A ring of up to 12 months of one daily test.
struct MonthRecordGroup
{
	MonthlyRecord records[MONTH_RING];
	int32_t nOldestIdx;      //!< slot that the next new month takes once 12 are stored
	int32_t nMonthCnt;       //!< months stored, 0..12
	int32_t nCurIdx;         //!< slot of the newest month, -1 while empty
	CCalendarDate lastDate;  //!< latest date ever inserted (year 1900 while empty)

	MonthRecordGroup() { Clear(); }
	//! Empty: every record word -1, no months, last date year 1900.
	void Clear();

	//! Stores a value under its date; a date in another month than the newest one
	//! (also an earlier month, after the clock was set back) starts a new month.
	void InsertRecord(int value, CCalendarDate date);
	//! The month n months before the newest (0 <= n < nMonthCnt, else the program
	//! stops); writes its year and month.
	MonthlyRecord* GetRecordsOfAMonth(int n, int& year, int& month);
	CCalendarDate GetLastDate() const { return lastDate; }

	//! Makes a group read from disk safe to use: a month count or slot index out of
	//! range empties the group; a latest day outside 1..31 in the newest month is
	//! forgotten. True when something was changed.
	bool Sanitize();
};
static_assert(sizeof(MonthRecordGroup) == 1708, "MonthRecordGroup is part of the player file");

//! Best result of one minigame per difficulty band; -1 while none exists.
struct MiniGameHighestRecord
{
	int32_t value[LVLCOUNT];
};
static_assert(sizeof(MiniGameHighestRecord) == 12, "MiniGameHighestRecord is part of the player file");

//! One player's whole progress. Every byte is a named field (the padding too), so the
//! file image is fully defined.
struct PlayerRecord
{
	tagVT_SYSTEMTIME logoutTime;  //!< local time stamped by SetLogoutTime
	uint8_t bWelcomed;            //!< the main menu has greeted this player once
	uint8_t padding0[3];
	int32_t nCoachId;             //!< chosen coach 0..3
	int32_t nMusicVolume;         //!< 0..100
	int32_t nSoundEffectVolume;   //!< 0..100
	wchar_t name[PLAYER_NAME_LENGTH];  //!< zero-terminated
	int32_t avatar[PLAYER_AVATAR_VALUES];  //!< the 16 look values, then the avatar's last two values
	int32_t nTrainingGameCnt;     //!< training games counted in the three averages
	int32_t nAvgCorrectPercent;
	int32_t nAvgFastPercent;
	int32_t nAvgSlowPercent;
	BrainTestRecord brainTestRecord;
	MonthRecordGroup stressRecord;
	int32_t nLowestStressDegree;
	MonthRecordGroup visionRecord;
	int32_t nLowestVisionValue;
	int32_t nTopGradeCnt;         //!< training games with grade 0
	int32_t categoryTrainingCnt[PLAYER_CATEGORY_COUNT];
	uint8_t miniGameUnlock[PLAYER_MINIGAME_COUNT];
	uint8_t padding1[2];
	int32_t unlockPool[PLAYER_MINIGAME_COUNT];  //!< pending unlocks (minigame indexes), -1 unused
	CCalendarDate unlockDate;     //!< day of the last openings from the pool
	int32_t nUnlockCnt;           //!< minigames opened from the pool on unlockDate
	int32_t reserved[PLAYER_MINIGAME_COUNT];  //!< kept 0
	int32_t miniGamePlayedCntInTraining[PLAYER_MINIGAME_COUNT];
	uint8_t gameModeUnlock[PLAYER_GAMEMODE_COUNT];
	uint8_t padding2[3];
	int32_t gameModePlayedCnt[PLAYER_GAMEMODE_COUNT];
	uint8_t coachUnlock[PLAYER_COACH_COUNT];
	//! Best bonus-game scores in the order "CrazyDrive", "CrazyNinja", "CrazyCatch";
	//! only the bonus mode reads and writes them. 0 in a new record.
	int32_t bonusRecord[PLAYER_BONUS_COUNT];
	uint8_t rankUnlock[PLAYER_RANK_COUNT];
	MiniGameHighestRecord miniGameHighestRecord[PLAYER_MINIGAME_COUNT];

	//! The values of a new player.
	PlayerRecord();
	//! Clears the progress of an erased profile; keeps the logout time, the greeting
	//! flag, name, avatar, the training game count and the brain-test history.
	void Reset();

	void SetLogoutTime();
	int GetLowestStressDegree() const { return nLowestStressDegree; }
	int GetLowestVisionValue() const { return nLowestVisionValue; }
	void InsertStressDegree(int value, CCalendarDate date);
	void InsertVisionValue(int value, CCalendarDate date);
	//! The value of the latest stress insertion; 0 when none.
	int GetCurStressDegree() const;

	//! mode: GameModeDatabase::GameModeName 0..8.
	void SetGameModeUnlock(int mode, bool unlocked);
	bool GetGameModeUnlock(int mode) const;
	void SetGameModePlayedCnt(int mode, int count);
	int GetGameModePlayedCnt(int mode) const;

	//! rankId 0..19; others stop the program.
	void SetRankUnlock(int rankId, bool unlocked);
	bool GetRankUnlock(int rankId) const;
	//! The smallest rank id whose flag is set; none stops the program.
	int GetHighestRankIdByHistory() const;

	// Per-minigame values by registry name; an unknown name stops the program.
	bool GetMiniGameUnlock(const std::string& name) const;
	void SetMiniGameUnlock(const std::string& name, bool unlocked);
	int GetMiniPlayedCntInTraining(const std::string& name) const;
	void SetMiniPlayedCntInTraining(const std::string& name, int count);
	//! Best result at level 0..2 (others stop the program); -1 when none.
	int GetMiniGameHighestRecord(const std::string& name, int level) const;
	//! Keeps value when it beats the stored best.
	void UpdateMiniGameHighestRecord(const std::string& name, int value, int level);

	//! Counts one finished training game into the running averages and counters.
	//! miniGameIdx is the minigame's index; categoryIdx 0..4 counts for that category,
	//! other values for none.
	void UpdateTrainingStatistics(PlayEvaluationCollection& answers, int miniGameIdx, int categoryIdx);

	//! False at the first open minigame of the list (or of its category "<list>::<category>"
	//! when category is not empty) that was never played in training. The selected game
	//! list is the same afterwards.
	bool IsGamesPlayedInTrainByGameList(std::string list, std::string category) const;
	//! False at the first open minigame of the list or category; true when none is open.
	bool IsGamesAllLockedInGameList(std::string list, std::string category) const;

	//! Makes a record read from disk safe to use: every index the game reads or writes
	//! through (month rings, brain-test rings, unlock pool, daily unlock count, coach)
	//! is brought into range, the name is terminated, volumes are limited to 0..100 and
	//! counters that divide are kept non-negative. True when something was changed.
	bool Sanitize();
};

static_assert(sizeof(PlayerRecord) == 5732, "the player file is exactly one record");
static_assert(std::is_trivially_copyable<PlayerRecord>::value, "the record is saved as raw bytes");
static_assert(std::has_unique_object_representations<PlayerRecord>::value, "the record has no hidden padding");
static_assert(offsetof(PlayerRecord, logoutTime) == 0, "file layout");
static_assert(offsetof(PlayerRecord, bWelcomed) == 16, "file layout");
static_assert(offsetof(PlayerRecord, nCoachId) == 20, "file layout");
static_assert(offsetof(PlayerRecord, nMusicVolume) == 24, "file layout");
static_assert(offsetof(PlayerRecord, nSoundEffectVolume) == 28, "file layout");
static_assert(offsetof(PlayerRecord, name) == 32, "file layout");
static_assert(offsetof(PlayerRecord, avatar) == 1052, "file layout");
static_assert(offsetof(PlayerRecord, nTrainingGameCnt) == 1124, "file layout");
static_assert(offsetof(PlayerRecord, nAvgCorrectPercent) == 1128, "file layout");
static_assert(offsetof(PlayerRecord, nAvgFastPercent) == 1132, "file layout");
static_assert(offsetof(PlayerRecord, nAvgSlowPercent) == 1136, "file layout");
static_assert(offsetof(PlayerRecord, brainTestRecord) == 1140, "file layout");
static_assert(offsetof(PlayerRecord, stressRecord) == 1228, "file layout");
static_assert(offsetof(PlayerRecord, nLowestStressDegree) == 2936, "file layout");
static_assert(offsetof(PlayerRecord, visionRecord) == 2940, "file layout");
static_assert(offsetof(PlayerRecord, nLowestVisionValue) == 4648, "file layout");
static_assert(offsetof(PlayerRecord, nTopGradeCnt) == 4652, "file layout");
static_assert(offsetof(PlayerRecord, categoryTrainingCnt) == 4656, "file layout");
static_assert(offsetof(PlayerRecord, miniGameUnlock) == 4676, "file layout");
static_assert(offsetof(PlayerRecord, unlockPool) == 4716, "file layout");
static_assert(offsetof(PlayerRecord, unlockDate) == 4868, "file layout");
static_assert(offsetof(PlayerRecord, nUnlockCnt) == 4884, "file layout");
static_assert(offsetof(PlayerRecord, reserved) == 4888, "file layout");
static_assert(offsetof(PlayerRecord, miniGamePlayedCntInTraining) == 5040, "file layout");
static_assert(offsetof(PlayerRecord, gameModeUnlock) == 5192, "file layout");
static_assert(offsetof(PlayerRecord, gameModePlayedCnt) == 5204, "file layout");
static_assert(offsetof(PlayerRecord, coachUnlock) == 5240, "file layout");
static_assert(offsetof(PlayerRecord, bonusRecord) == 5244, "file layout");
static_assert(offsetof(PlayerRecord, rankUnlock) == 5256, "file layout");
static_assert(offsetof(PlayerRecord, miniGameHighestRecord) == 5276, "file layout");
static_assert(offsetof(BrainTestRecord, gameLevel) == 8, "file layout");
static_assert(offsetof(BrainTestRecord, nBrainCapCnt) == 68, "file layout");
static_assert(offsetof(BrainTestRecord, brainCap) == 72, "file layout");
static_assert(offsetof(BrainTestRecord, nBestScore) == 84, "file layout");
static_assert(offsetof(MonthlyRecord, month) == 128, "file layout");
static_assert(offsetof(MonthRecordGroup, nOldestIdx) == 1680, "file layout");
static_assert(offsetof(MonthRecordGroup, nCurIdx) == 1688, "file layout");
static_assert(offsetof(MonthRecordGroup, lastDate) == 1692, "file layout");

//! One of the four player slots. The slot lives for the whole run; erasing a profile
//! resets its record and deletes its file.
class NMPlayer
{
public:
	//! id: the slot 0..3.
	explicit NMPlayer(int id);
	virtual ~NMPlayer();

	//! Replaces the file at path with the record, atomically (the old file survives any
	//! failure). False, with errno set, when it could not be written.
	bool Save(const char* path) const;
	//! Reads the record from path. False, with the record untouched, when the file
	//! cannot be read, or when it is not a record (not exactly one record long, a name
	//! without terminator or with a code unit that is no character, a flag other than 0
	//! or 1): such a file is set aside (SetDamagedFileAside). A record read is made safe
	//! to use (PlayerRecord::Sanitize).
	bool Load(const char* path);

	int GetId() const { return m_nId; }
	PlayerRecord& GetPlayerRecord() { return m_playerRecord; }
	const PlayerRecord& GetPlayerRecord() const { return m_playerRecord; }

	int m_nId;
	PlayerRecord m_playerRecord;
};

#endif
