/*
 * Keeps a player's progress in one flat PlayerRecord and moves it to and from disk as raw bytes.
 * Loading passes through two gates: LayoutDamage refuses bytes that cannot be a record, then
 * Sanitize repairs values out of range, and only then does the result replace the player's record.
 * In between, the record's methods update ring histories, daily test months, unlock flags and
 * training averages in place. The rings turn running counts into slots, so they rely on the ranges
 * Sanitize sets. Lookups by minigame name go through the MiniGameDatabase singleton, and the game
 * list queries borrow and restore the selection of MiniGameListBase.
 */
#include "NMPlayer.h"

#include "Common/Assert.h"
#include "GameMode/NMMode.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "Platform/Documents.h"
#include "Utility/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// MiniGameIndex uses registry indexes directly as positions in the record's arrays, so both counts
// must agree. Changing the count also resizes those arrays, which moves later fields and changes
// the file size.
static_assert(int(PLAYER_MINIGAME_COUNT) == int(MINIGAME_BUILTIN_COUNT), "one record entry per built-in minigame");

namespace
{
	// Ring slot of a running count; counts are kept non-negative (Sanitize).
	int RingSlot(int count)
	{
		// Counts 0 to 11 map to themselves, 12 goes back to slot 0 and 13 to slot 1. A negative
		// count would give a negative remainder and so an index before the array.
		return count % BRAIN_TEST_RING;
	}

	int MiniGameIndex(const std::string& name)
	{
		// An index of -1 means the name is not registered; used as an array position it would
		// reach the bytes before the array.
		const int idx = MiniGameDatabase::GetSingleton().GetMiniGameIdx(name);
		NM_ASSERT(idx != -1);
		// A minigame registered by a script beyond the built-in ones has no entry here.
		NM_ASSERT(idx < PLAYER_MINIGAME_COUNT);
		return idx;
	}

	template <typename T>
	bool ClampTo(T& field, T lo, T hi, T replacement)
	{
		// Both bounds are allowed values. A field outside them takes the replacement, not the
		// nearest bound: with limits 0 and 5 and replacement 0, a 9 becomes 0.
		if (field >= lo && field <= hi)
			return false;
		field = replacement;
		return true;
	}

	// Year of the placeholder date that stands for "no date yet" in the month groups and in
	// unlockDate.
	const int32_t kNoDateYear = 1900;

	// Only what the file layout itself fixes: the length, the name's terminator and
	// characters, and the one-byte flags. Values out of their ranges are repaired later
	// (PlayerRecord::Sanitize), not refused. Empty when the bytes are a record.
	std::string LayoutDamage(const std::vector<unsigned char>& bytes)
	{
		// Checked first, since every later step reads at fixed offsets within a full record. Load
		// asks for at most one byte beyond a record, so a longer file's real length is unknown and
		// the text says only "more than".
		if (bytes.size() != sizeof(PlayerRecord))
			return (bytes.size() > sizeof(PlayerRecord) ? "more than " + std::to_string(sizeof(PlayerRecord))
														: std::to_string(bytes.size())) +
				" bytes, where a record has " + std::to_string(sizeof(PlayerRecord));
		// A block the disk gave back zeroed: the game never writes it (the first two coaches
		// are always open), and read as a record it would be a nameless new player.
		if (std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; }))
			return "it holds only zero bytes";
		// The bytes are copied out because a byte buffer must not be read through a pointer to a
		// wider type.
		const auto word = [&bytes](size_t offset) {
			uint32_t w;
			std::memcpy(&w, bytes.data() + offset, sizeof(w));
			return w;
		};
		// Only the characters before the first zero are checked; what follows the terminator is
		// ignored. The message counts from 1, so a bad value at index 0 is reported as character
		// 1.
		size_t length = 0;
		for (; length < PLAYER_NAME_LENGTH; ++length)
		{
			const uint32_t c = word(offsetof(PlayerRecord, name) + 4 * length);
			if (c == 0)
				break;
			// Unicode ends at 0x10FFFF, and 0xD800 to 0xDFFF are reserved for UTF-16 surrogate
			// pairs, so neither can be a UTF-32 character.
			if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
			{
				char text[96];
				std::snprintf(text, sizeof(text), "character %zu of the name is 0x%08X, which is no character", length + 1,
					static_cast<unsigned>(c));
				return text;
			}
		}
		if (length == PLAYER_NAME_LENGTH)
			return "the name has no terminating zero";

		struct Flags
		{
			const char* field;
			size_t offset;
			size_t count;
		};
		// Each entry covers a run of one-byte flags. A flag field added to the record is checked
		// only once it is listed here.
		static const Flags flags[] = {
			{"bWelcomed", offsetof(PlayerRecord, bWelcomed), 1},
			{"miniGameUnlock", offsetof(PlayerRecord, miniGameUnlock), PLAYER_MINIGAME_COUNT},
			{"gameModeUnlock", offsetof(PlayerRecord, gameModeUnlock), PLAYER_GAMEMODE_COUNT},
			{"coachUnlock", offsetof(PlayerRecord, coachUnlock), PLAYER_COACH_COUNT},
			{"rankUnlock", offsetof(PlayerRecord, rankUnlock), PLAYER_RANK_COUNT},
		};
		for (const Flags& f : flags)
			for (size_t i = 0; i < f.count; ++i)
				if (bytes[f.offset + i] > 1)
					return "flag " + std::string(f.field) + (f.count > 1 ? "[" + std::to_string(i) + "]" : std::string()) +
						" holds " + std::to_string(bytes[f.offset + i]) + ", not 0 or 1";
		return std::string();
	}

	// Counters come from the player's file; wrapping is harmless, overflow is not.
	void Count(int32_t& counter)
	{
		// The addition is done unsigned because signed overflow is undefined in C++; INT_MAX
		// becomes INT_MIN.
		counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
	}
}

// ---------------------------------------------------------------------------------
// BrainTestRecord

void BrainTestRecord::InsertBrainCap(char value)
{
	// The slot is taken before the count rises. The 13th value is inserted at count 12, so it
	// overwrites the first one in slot 0.
	brainCap[RingSlot(nBrainCapCnt)] = static_cast<int8_t>(value);
	++nBrainCapCnt;
}

int BrainTestRecord::GetCurBrainCap() const
{
	if (nBrainCapCnt <= 0)
		return 0;
	return brainCap[RingSlot(nBrainCapCnt - 1)];
}

int BrainTestRecord::GetLastBrainCap() const
{
	// s is the newest value's slot, and the one before it lies a slot lower. At count 13 s is 0,
	// so the earlier value wrapped to slot 11. At count 1 s is also 0, but the ring was never
	// filled, so the result is 0; count 0 gives s = -1 and the same result.
	const int s = (nBrainCapCnt - 1) % BRAIN_TEST_RING;
	if (s >= 1)
		return brainCap[s - 1];
	if (nBrainCapCnt >= BRAIN_TEST_RING)
		return brainCap[BRAIN_TEST_RING - 1];
	return 0;
}

void BrainTestRecord::SetGameLevel(int category, int level)
{
	NM_ASSERT(category >= 0 && category < PLAYER_CATEGORY_COUNT);
	// nTestCnt must stay unchanged until all categories are stored, or the levels of one test
	// would land in different rows.
	gameLevel[RingSlot(nTestCnt)][category] = static_cast<int8_t>(level);
}

int BrainTestRecord::GetGameLevel(int category, int index) const
{
	NM_ASSERT(index <= 0 && index > -12);
	NM_ASSERT(category >= 0 && category < PLAYER_CATEGORY_COUNT);
	// Tests are numbered from 0, so with 14 recorded the newest is 13, in row 1. Index -11 then
	// means test 2 in row 2, the very row SetGameLevel fills next: while a new test is being
	// stored, the oldest one is already being overwritten.
	const int t = nTestCnt - 1 + index;
	if (t < 0)
		return -1;
	return gameLevel[RingSlot(t)][category];
}

void BrainTestRecord::UpdateBestScore(int score)
{
	if (score > nBestScore)
		nBestScore = score;
}

bool BrainTestRecord::Sanitize()
{
	// Out-of-range counts fall back to 0, which makes the history read as empty; the stored levels
	// and values stay in their slots until overwritten.
	bool changed = false;
	// INT_MAX would overflow at the next test.
	changed |= ClampTo<int32_t>(nTestCnt, 0, INT_MAX - 1, 0);
	changed |= ClampTo<int32_t>(nBrainCapCnt, 0, INT_MAX - 1, 0);
	// The brain test stops the program on any other value.
	changed |= ClampTo<int32_t>(nTestGameIndex, 0, 5, 0);
	return changed;
}

// ---------------------------------------------------------------------------------
// MonthlyRecord and MonthRecordGroup

void MonthlyRecord::Clear()
{
	for (int32_t& v : value)
		v = -1;
	month = -1;
	year = -1;
	lastDay = -1;
}

void MonthlyRecord::InsertRecord(int v, CCalendarDate date)
{
	const tagVT_SYSTEMTIME t = date.GetSysTime();
	// Only the month is checked here; MonthRecordGroup::InsertRecord has already matched the year
	// too.
	NM_ASSERT(t.month == month);
	NM_ASSERT(t.day >= 1 && t.day <= 31);
	// This is the day inserted last, not the highest day, so it moves backwards when the clock
	// does. A second value on one day replaces the first.
	lastDay = t.day;
	value[t.day] = v;
}

void MonthRecordGroup::Clear()
{
	for (MonthlyRecord& r : records)
		r.Clear();
	nOldestIdx = 0;
	nMonthCnt = 0;
	nCurIdx = -1;
	lastDate = CCalendarDate{kNoDateYear, 0, 0, 0};
}

void MonthRecordGroup::InsertRecord(int value, CCalendarDate date)
{
	// lastDate only moves forward: a value entered under an earlier date is stored but leaves it
	// alone.
	if (nCurIdx < 0 || date > lastDate)
		lastDate = date;

	const tagVT_SYSTEMTIME t = date.GetSysTime();
	// The test for a negative index must come first, as it keeps records[-1] from being read. Only
	// the newest month is compared, so returning to an earlier month opens a second entry for it.
	if (nCurIdx < 0 || records[nCurIdx].month != t.month || records[nCurIdx].year != t.year)
	{
		int slot;
		if (nMonthCnt < MONTH_RING)
			slot = nMonthCnt++;
		else
		{
			// With 12 months stored, the oldest slot is reused and the next one becomes the
			// oldest: slot 0 is taken, nOldestIdx becomes 1, and after slot 11 it returns to 0.
			slot = nOldestIdx;
			nOldestIdx = (nOldestIdx + 1) % MONTH_RING;
		}
		nCurIdx = slot;
		MonthlyRecord& record = records[slot];
		// A reused slot still holds the old month's days, which would otherwise show up as values
		// of the new one.
		record.Clear();
		record.month = t.month;
		record.year = t.year;
	}
	records[nCurIdx].InsertRecord(value, date);
}

MonthlyRecord* MonthRecordGroup::GetRecordsOfAMonth(int n, int& year, int& month)
{
	NM_ASSERT(n >= 0 && n < nMonthCnt);
	// Going back past slot 0 continues at the end of the ring: from slot 1, three months back
	// gives -2, hence slot 10.
	int slot = nCurIdx - n;
	if (slot < 0)
		slot += MONTH_RING;
	MonthlyRecord* record = &records[slot];
	year = record->year;
	month = record->month;
	return record;
}

bool MonthRecordGroup::Sanitize()
{
	const bool countOk = nMonthCnt >= 0 && nMonthCnt <= MONTH_RING;
	const bool oldestOk = nOldestIdx >= 0 && nOldestIdx < MONTH_RING;
	// An empty group must have -1 as its current slot, and a filled one a real slot; InsertRecord
	// and GetCurStressDegree decide by that sign whether a month exists.
	const bool currentOk = nMonthCnt == 0 ? nCurIdx == -1 : (nCurIdx >= 0 && nCurIdx < MONTH_RING);
	if (!countOk || !oldestOk || !currentOk)
	{
		// Which months are real cannot be told any more.
		Clear();
		return true;
	}
	if (nCurIdx >= 0)
	{
		// Only the newest month matters here, because GetCurStressDegree uses its lastDay as an
		// array index.
		int32_t& lastDay = records[nCurIdx].lastDay;
		if (lastDay != -1 && (lastDay < 1 || lastDay > 31))
		{
			lastDay = -1;
			return true;
		}
	}
	return false;
}

// ---------------------------------------------------------------------------------
// PlayerRecord

PlayerRecord::PlayerRecord()
{
	// Every byte defined, so a new record saves the same bytes every time.
	std::memset(static_cast<void*>(this), 0, sizeof(*this));
	nMusicVolume = 50;
	nSoundEffectVolume = 50;
	// The memset above also wiped the -1 marks set by the group's own constructor; left at zero,
	// nCurIdx would name slot 0 as a current month.
	stressRecord.Clear();
	// The insert methods only ever lower these marks, so a first value of 100 or more leaves this
	// one at 100.
	nLowestStressDegree = 100;
	visionRecord.Clear();
	nLowestVisionValue = 70;
	for (int32_t& entry : unlockPool)
		entry = -1;
	unlockDate = CCalendarDate{kNoDateYear, 0, 0, 0};
	coachUnlock[0] = 1;
	coachUnlock[1] = 1;
	for (MiniGameHighestRecord& best : miniGameHighestRecord)
		for (int32_t& v : best.value)
			v = -1;
}

// Fields are reset one by one instead of assigning a new PlayerRecord, because some of them must
// survive.
void PlayerRecord::Reset()
{
	nCoachId = 0;
	for (int32_t& entry : unlockPool)
		entry = -1;
	std::memset(reserved, 0, sizeof(reserved));
	std::memset(miniGamePlayedCntInTraining, 0, sizeof(miniGamePlayedCntInTraining));
	std::memset(miniGameUnlock, 0, sizeof(miniGameUnlock));
	std::memset(gameModeUnlock, 0, sizeof(gameModeUnlock));
	std::memset(gameModePlayedCnt, 0, sizeof(gameModePlayedCnt));
	std::memset(categoryTrainingCnt, 0, sizeof(categoryTrainingCnt));
	unlockDate = CCalendarDate{kNoDateYear, 0, 0, 0};
	nUnlockCnt = 0;
	for (MiniGameHighestRecord& best : miniGameHighestRecord)
		for (int32_t& v : best.value)
			v = -1;
	nMusicVolume = 50;
	nSoundEffectVolume = 50;
	nLowestStressDegree = 100;
	nLowestVisionValue = 70;
	stressRecord.Clear();
	visionRecord.Clear();
	nTopGradeCnt = 0;
	nAvgCorrectPercent = 0;
	nAvgFastPercent = 0;
	nAvgSlowPercent = 0;
	std::memset(rankUnlock, 0, sizeof(rankUnlock));
	coachUnlock[0] = 1;
	coachUnlock[1] = 1;
	// The constructor gets these two zeros from its memset; here earlier unlocks have to be taken
	// back explicitly.
	coachUnlock[2] = 0;
	coachUnlock[3] = 0;
}

void PlayerRecord::SetLogoutTime()
{
	vtGetLocalTime(&logoutTime);
}

void PlayerRecord::InsertStressDegree(int value, CCalendarDate date)
{
	stressRecord.InsertRecord(value, date);
	if (value < nLowestStressDegree)
		nLowestStressDegree = value;
}

void PlayerRecord::InsertVisionValue(int value, CCalendarDate date)
{
	visionRecord.InsertRecord(value, date);
	if (value < nLowestVisionValue)
		nLowestVisionValue = value;
}

int PlayerRecord::GetCurStressDegree() const
{
	if (stressRecord.nMonthCnt <= 0 || stressRecord.nCurIdx < 0)
		return 0;
	const MonthlyRecord& month = stressRecord.records[stressRecord.nCurIdx];
	if (month.lastDay < 0 || month.lastDay > 31)
		return 0;
	return month.value[month.lastDay];
}

void PlayerRecord::SetGameModeUnlock(int mode, bool unlocked)
{
	NM_ASSERT(mode >= 0 && mode < PLAYER_GAMEMODE_COUNT);
	gameModeUnlock[mode] = unlocked ? 1 : 0;
}

bool PlayerRecord::GetGameModeUnlock(int mode) const
{
	NM_ASSERT(mode >= 0 && mode < PLAYER_GAMEMODE_COUNT);
	return gameModeUnlock[mode] != 0;
}

void PlayerRecord::SetGameModePlayedCnt(int mode, int count)
{
	NM_ASSERT(mode >= 0 && mode < PLAYER_GAMEMODE_COUNT);
	gameModePlayedCnt[mode] = count;
}

int PlayerRecord::GetGameModePlayedCnt(int mode) const
{
	NM_ASSERT(mode >= 0 && mode < PLAYER_GAMEMODE_COUNT);
	return gameModePlayedCnt[mode];
}

void PlayerRecord::SetRankUnlock(int rankId, bool unlocked)
{
	NM_ASSERT(rankId >= 0 && rankId < 20);
	rankUnlock[rankId] = unlocked ? 1 : 0;
}

bool PlayerRecord::GetRankUnlock(int rankId) const
{
	NM_ASSERT(rankId >= 0 && rankId < 20);
	return rankUnlock[rankId] != 0;
}

int PlayerRecord::GetHighestRankIdByHistory() const
{
	// The loop runs downwards without stopping, so the last hit wins: with ranks 4 and 7 unlocked
	// the result is 4.
	int rankId = -1;
	for (int i = PLAYER_RANK_COUNT - 1; i >= 0; --i)
		if (rankUnlock[i])
			rankId = i;
	NM_ASSERT(rankId != -1);
	return rankId;
}

bool PlayerRecord::GetMiniGameUnlock(const std::string& name) const
{
	return miniGameUnlock[MiniGameIndex(name)] != 0;
}

void PlayerRecord::SetMiniGameUnlock(const std::string& name, bool unlocked)
{
	miniGameUnlock[MiniGameIndex(name)] = unlocked ? 1 : 0;
}

int PlayerRecord::GetMiniPlayedCntInTraining(const std::string& name) const
{
	return miniGamePlayedCntInTraining[MiniGameIndex(name)];
}

void PlayerRecord::SetMiniPlayedCntInTraining(const std::string& name, int count)
{
	miniGamePlayedCntInTraining[MiniGameIndex(name)] = count;
}

int PlayerRecord::GetMiniGameHighestRecord(const std::string& name, int level) const
{
	NM_ASSERT(level >= LVL_EASY && level < LVLCOUNT);
	return miniGameHighestRecord[MiniGameIndex(name)].value[level];
}

void PlayerRecord::UpdateMiniGameHighestRecord(const std::string& name, int value, int level)
{
	NM_ASSERT(level >= LVL_EASY && level < LVLCOUNT);
	int32_t& best = miniGameHighestRecord[MiniGameIndex(name)].value[level];
	// An empty entry holds -1, so even a result of 0 counts as a first best.
	if (value > best)
		best = value;
}

void PlayerRecord::UpdateTrainingStatistics(PlayEvaluationCollection& answers, int miniGameIdx, int categoryIdx)
{
	NM_ASSERT(miniGameIdx >= 0 && miniGameIdx < PLAYER_MINIGAME_COUNT);

	const int n = answers.GetCount();
	int right = 0;
	int fast = 0;
	int slow = 0;
	for (int i = 0; i < n; ++i)
	{
		const ModePlayEvaluation& e = answers.Get(i);
		// Speed is counted for right answers only, so the fast and slow averages are shares of the
		// right answers, not of all answers.
		if (e.answerStatus != 1)
			continue;
		++right;
		if (e.answerSpeed == 2)
			++fast;
		else if (e.answerSpeed == 0)
			++slow;
	}

	// Each term is divided on its own, truncating; 64 bits keep the products exact.
	const int64_t c = nTrainingGameCnt;
	// c games are already in the averages and d includes this one. With c = 1, an average of 50
	// and 3 of 4 right, the new average is 300 / 8 + 50 / 2 = 37 + 25 = 62.
	const int64_t d = c + 1;
	nTrainingGameCnt = static_cast<int32_t>(d);
	if (n == 0)
	{
		// A game without answers weighs in as zero: an average of 60 over two games becomes 120 /
		// 3 = 40.
		nAvgCorrectPercent = static_cast<int32_t>(c * nAvgCorrectPercent / d);
		nAvgFastPercent = static_cast<int32_t>(c * nAvgFastPercent / d);
		nAvgSlowPercent = static_cast<int32_t>(c * nAvgSlowPercent / d);
	}
	else
	{
		nAvgCorrectPercent = static_cast<int32_t>(100 * int64_t(right) / (n * d) + c * nAvgCorrectPercent / d);
		// Without a right answer there is no share to compute and the division would be by zero,
		// so both speed averages stay as they are although the game count has risen.
		if (right > 0)
		{
			nAvgFastPercent = static_cast<int32_t>(100 * int64_t(fast) / (right * d) + c * nAvgFastPercent / d);
			nAvgSlowPercent = static_cast<int32_t>(100 * int64_t(slow) / (right * d) + c * nAvgSlowPercent / d);
		}
	}

	if (PlayEvaluationCollection::CalculateGrade(answers.GetTotalScore()) == 0)
		Count(nTopGradeCnt);
	Count(miniGamePlayedCntInTraining[miniGameIdx]);
	if (categoryIdx >= 0 && categoryIdx < PLAYER_CATEGORY_COUNT)
		Count(categoryTrainingCnt[categoryIdx]);
}

namespace
{
	// Walks the open minigames of a game list (or of one of its categories) until
	// stop says so; the caller's list selection survives. True when the walk ended
	// without a stop.
	template <typename Stop>
	bool WalkGameList(const std::string& list, const std::string& category, Stop stop)
	{
		MiniGameListBase& lists = MiniGameListBase::GetSingleton();
		// This has to be a copy, since selecting another list may change the member it came from.
		const std::string saved = lists.mGameListName;
		lists.SetGameList(list);

		// The loops end as soon as stop returns true, but the function still runs on to restore
		// the selection.
		bool completed = true;
		if (!category.empty())
		{
			const std::string full = list + "::" + category;
			const int count = lists.GetNumMiniGames(full);
			for (int i = 0; i < count && completed; ++i)
				completed = !stop(lists.GetMiniGame(full, static_cast<unsigned>(i)));
		}
		else
		{
			const int count = lists.GetNumMiniGames();
			for (int i = 0; i < count && completed; ++i)
				completed = !stop(lists.GetMiniGame(i));
		}

		// Before any selection there is nothing to go back to.
		if (!saved.empty())
			lists.SetGameList(saved);
		return completed;
	}
}

bool PlayerRecord::IsGamesPlayedInTrainByGameList(std::string list, std::string category) const
{
	// A locked minigame never stops the walk, so a list with nothing open counts as played.
	return WalkGameList(list, category, [this](const std::string& name) {
		return GetMiniGameUnlock(name) && GetMiniPlayedCntInTraining(name) == 0;
	});
}

bool PlayerRecord::IsGamesAllLockedInGameList(std::string list, std::string category) const
{
	return WalkGameList(list, category, [this](const std::string& name) { return GetMiniGameUnlock(name); });
}

bool PlayerRecord::Sanitize()
{
	bool changed = false;

	// LayoutDamage accepts a terminator anywhere in the name, so a loaded record can still have a
	// nonzero last element behind it.
	if (name[PLAYER_NAME_LENGTH - 1] != 0)
	{
		name[PLAYER_NAME_LENGTH - 1] = 0;
		changed = true;
	}
	changed |= ClampTo<int32_t>(nCoachId, 0, PLAYER_COACH_COUNT - 1, 0);
	// Volumes move to the nearest bound, 120 to 100 and -5 to 0, which a single replacement value
	// in ClampTo could not do.
	if (nMusicVolume < 0 || nMusicVolume > 100)
	{
		nMusicVolume = nMusicVolume < 0 ? 0 : 100;
		changed = true;
	}
	if (nSoundEffectVolume < 0 || nSoundEffectVolume > 100)
	{
		nSoundEffectVolume = nSoundEffectVolume < 0 ? 0 : 100;
		changed = true;
	}
	// The averages divide by this count plus one.
	changed |= ClampTo<int32_t>(nTrainingGameCnt, 0, INT_MAX - 1, 0);

	// The |= operator always runs the call on its right; a short-circuiting || would skip the
	// remaining repairs after the first change.
	changed |= brainTestRecord.Sanitize();
	changed |= stressRecord.Sanitize();
	changed |= visionRecord.Sanitize();

	// A bad entry becomes unused rather than 0, because 0 is a real minigame index and would queue
	// an unlock nobody earned.
	for (int32_t& entry : unlockPool)
		changed |= ClampTo<int32_t>(entry, -1, PLAYER_MINIGAME_COUNT - 1, -1);
	// At most two openings a day.
	changed |= ClampTo<int32_t>(nUnlockCnt, 0, 2, 2);
	return changed;
}

// ---------------------------------------------------------------------------------
// NMPlayer

NMPlayer::NMPlayer(int id)
	: m_nId(id)
{
}

NMPlayer::~NMPlayer() = default;

bool NMPlayer::Save(const char* path) const
{
	// The bytes go out as they stand in memory, so any change to the record's layout changes the
	// file format.
	return WriteFileAtomically(path, &m_playerRecord, sizeof(m_playerRecord));
}

bool NMPlayer::Load(const char* path)
{
	std::vector<unsigned char> bytes;
	// One byte more than a record shows a file that is too long.
	if (!ReadFileBytes(path, sizeof(PlayerRecord) + 1, bytes))
		return false;
	const std::string damage = LayoutDamage(bytes);
	if (!damage.empty())
	{
		SetDamagedFileAside(path, "damaged player file: " + damage);
		// Set after the file is put aside, because the calls before it may leave another value in
		// errno.
		errno = EINVAL;
		return false;
	}
	// Copying and repairing happen in a local record, so m_playerRecord changes only once nothing
	// can fail any more. The repaired values reach the disk only with the next Save.
	PlayerRecord loaded;
	std::memcpy(static_cast<void*>(&loaded), bytes.data(), sizeof(loaded));
	if (loaded.Sanitize())
		Logging::Info(LogCat::Game, "player file %s held values out of range; they were repaired\n", path);
	m_playerRecord = loaded;
	return true;
}
