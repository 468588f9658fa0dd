/*
 * Turns game results into changes of the current player's record, from levels and brain usage to
 * unlocks and daily values. Functions that touch the record fetch it through Rec() on each call,
 * so a change of player is followed, and they fall back to a plain value or do nothing when there
 * is none. The conversions from score to level, degree or value are separate functions that the
 * save functions call. Changes stay in memory until SaveCurPlayer runs, so a saving function calls
 * it after its last change.
 */
#include "GameMode/ModeRecords.h"

#include "3D/AvatarManager.h"
#include "Calendar.h"
#include "GameMenu/PageRank.h"
#include "GameMode/NMMode.h"
#include "MiniGameListBase.h"
#include "NMPlayer.h"
#include "NMPlayerMgr.h"
#include "UnlockSystem.h"

namespace
{
	// Null when there is no manager or no current player, so callers test it. The pointer is used
	// within one call and not stored, since the current player can change.
	PlayerRecord* Rec()
	{
		if (!NMPlayerMgr::msSingleton)
			return nullptr;
		NMPlayer* p = NMPlayerMgr::msSingleton->GetCurPlayer();
		return p ? &p->GetPlayerRecord() : nullptr;
	}

	bool SameDay(const CCalendarDate& a, const CCalendarDate& b)
	{
		return a.year == b.year && a.month == b.month && a.day == b.day;
	}

	// Two levels per right answer, so 3 right give 6. Counts outside 0..5 are clamped first to
	// keep the table index in range.
	int FirstPlayScore(int right)
	{
		static const int FIRSTPLAY_SCORE_LIST[6] = {0, 2, 4, 6, 8, 10};
		return FIRSTPLAY_SCORE_LIST[right < 0 ? 0 : (right > 5 ? 5 : right)];
	}
}

namespace ModeRecords
{
	bool HasPlayer()
	{
		return Rec() != nullptr;
	}

	bool IsFirstPlayFlag()
	{
		return NMPlayerMgr::msSingleton && NMPlayerMgr::msSingleton->IsFirstPlay();
	}

	void SaveCurPlayer()
	{
		if (NMPlayerMgr::msSingleton)
			NMPlayerMgr::msSingleton->SavePlayer(NMPlayerMgr::msSingleton->m_nCurPlayerIdx);
	}

	int GetGameModePlayedCnt(int mode)
	{
		PlayerRecord* r = Rec();
		return r ? r->GetGameModePlayedCnt(mode) : 0;
	}

	int GetCurBrainCap()
	{
		PlayerRecord* r = Rec();
		return r ? r->brainTestRecord.GetCurBrainCap() : 0;
	}

	int GetLastBrainCap()
	{
		PlayerRecord* r = Rec();
		return r ? r->brainTestRecord.GetLastBrainCap() : 0;
	}

	int GetTestGameIndex()
	{
		PlayerRecord* r = Rec();
		return r ? r->brainTestRecord.nTestGameIndex : 0;
	}

	// Integer division cuts toward zero, so small changes vanish: 100 gives -300 / 200 = -1, 134
	// to 333 give 0, 334 gives 804 / 800 = 1 and 999 gives 4794 / 800 = 5. Only 1000 or more
	// reaches 6.
	int BrainLevelChange(int s)
	{
		if (s <= 0)
			return -3;
		if (s <= 200)
			return (3 * s - 600) / 200;
		if (s <= 999)
			return (6 * s - 1200) / 800;
		return 6;
	}

	void SaveBrainTest(const ChartData results[5], int levels[5])
	{
		PlayerRecord* rec = Rec();
		if (!rec)
			return;
		// Raised first because Unlock below is given the count including this test.
		rec->SetGameModePlayedCnt(0, rec->GetGameModePlayedCnt(0) + 1);
		BrainTestRecord& btr = rec->brainTestRecord;
		int total = 0;
		for (int c = 0; c < 5; ++c)
		{
			const int s = results[c].nScore;
			total += s;
			// The running total is offered after each game; the last call carries the sum of all
			// five.
			btr.UpdateBestScore(total);
			// The stored level stays in 0..100: level 1 with a score of 0 gives 1 - 3 = -2, stored
			// as 0.
			int level = btr.GetGameLevel(c, 0) + BrainLevelChange(s);
			if (level < 0)
				level = 0;
			if (level > 100)
				level = 100;
			btr.SetGameLevel(c, level);
			levels[c] = level;
		}
		btr.nTestCnt += 1;
		btr.nTestGameIndex += 1;
		if (btr.nTestGameIndex >= 6)
			btr.nTestGameIndex = 0;
		// The mean drops its fraction: levels 3, 3, 3, 3 and 2 give 14 / 5 = 2. With levels in
		// 0..100 it fits the char.
		const int usage = (levels[0] + levels[1] + levels[2] + levels[3] + levels[4]) / 5;
		btr.InsertBrainCap((char)usage);
		if (UnlockSystem* unlock = UnlockSystem::msSingleton)
		{
			unlock->Unlock(rec->GetGameModePlayedCnt(0), btr.GetGameLevel(0, 0), btr.GetGameLevel(1, 0),
					btr.GetGameLevel(2, 0), btr.GetGameLevel(3, 0), btr.GetGameLevel(4, 0));
			unlock->UnlockBonus(usage);
			unlock->UnlockCoach(usage);
		}
		SaveCurPlayer();
	}

	bool GetRankUnlock(int rank)
	{
		PlayerRecord* r = Rec();
		return r && r->GetRankUnlock(rank);
	}

	int GetHighestRank()
	{
		PlayerRecord* r = Rec();
		return r ? r->GetHighestRankIdByHistory() : -1;
	}

	void UnlockRankAndSave(int rank)
	{
		PlayerRecord* r = Rec();
		if (!r)
			return;
		r->SetRankUnlock(rank, true);
		SaveCurPlayer();
	}

	int FirstPlayLevel(int right)
	{
		return FirstPlayScore(right);
	}

	int SaveFirstPlay(const int right[5])
	{
		PlayerRecord* rec = Rec();
		int sum = 0;
		for (int c = 0; c < 5; ++c)
			sum += FirstPlayScore(right[c]);
		// Worked out before the player check, so the caller gets a usage even with no record to
		// store it in. Right answers 5, 5, 4, 3 and 2 give 10 + 10 + 8 + 6 + 4 = 38, and 38 / 5 =
		// 7.
		const int usage = sum / 5;
		if (!rec)
			return usage;
		BrainTestRecord& btr = rec->brainTestRecord;
		btr.InsertBrainCap((char)usage);
		for (int c = 0; c < 5; ++c)
			btr.SetGameLevel(c, FirstPlayScore(right[c]));
		btr.nTestCnt += 1;
		btr.nTestGameIndex += 1;
		rec->SetGameModePlayedCnt(3, rec->GetGameModePlayedCnt(3) + 1);
		if (MiniGameListBase::msSingleton)
			for (int c = 0; c < 5; ++c)
				rec->SetMiniGameUnlock(MiniGameListBase::msSingleton->GetMiniGame(c, 0u), true);
		// The rank is calculated from the usage read back from the record, so this must follow
		// InsertBrainCap.
		rec->SetRankUnlock(PageRank::CalRank(btr.GetCurBrainCap()), true);
		// The record changed is the current player's: save that slot (the avatar
		// manager's profile id need not name it).
		SaveCurPlayer();
		return usage;
	}

	bool HasStressToday()
	{
		PlayerRecord* r = Rec();
		return r && SameDay(r->stressRecord.GetLastDate(), CCalendar::GetDate());
	}

	bool HasVisionToday()
	{
		PlayerRecord* r = Rec();
		return r && SameDay(r->visionRecord.GetLastDate(), CCalendar::GetDate());
	}

	// A higher total gives a lower degree: 39 still gives 100, 2000 gives 50, 4000 or more gives
	// 0. The upper clamp catches negative totals.
	int StressDegree(int total)
	{
		int d = 100 - total / 40;
		return d < 0 ? 0 : (d > 100 ? 100 : d);
	}

	// One less per full hundred: 1 to 99 give 69, 100 gives 68, and 4900 already gives 20, so the
	// last two branches meet without a jump.
	int VisionValue(int total)
	{
		if (total <= 0)
			return 70;
		if (total <= 4998)
			return 69 - total / 100;
		return 20;
	}

	bool SaveStressTest(int total)
	{
		PlayerRecord* r = Rec();
		if (!r)
			return false;
		// Every test played counts; a second one on the same day stores no value and the
		// count stays in memory until the record is next saved.
		r->SetGameModePlayedCnt(1, r->GetGameModePlayedCnt(1) + 1);
		if (SameDay(r->stressRecord.GetLastDate(), CCalendar::GetDate()))
			return false;
		r->InsertStressDegree(StressDegree(total), CCalendar::GetDate());
		SaveCurPlayer();
		return true;
	}

	// Keeps the rule of SaveStressTest: the count goes up even when false is returned for a value
	// already stored today.
	bool SaveVisionTest(int total)
	{
		PlayerRecord* r = Rec();
		if (!r)
			return false;
		r->SetGameModePlayedCnt(2, r->GetGameModePlayedCnt(2) + 1);
		if (SameDay(r->visionRecord.GetLastDate(), CCalendar::GetDate()))
			return false;
		r->InsertVisionValue(VisionValue(total), CCalendar::GetDate());
		SaveCurPlayer();
		return true;
	}

	int GetMiniPlayedCntInTraining(const std::string& name)
	{
		PlayerRecord* r = Rec();
		return r ? r->GetMiniPlayedCntInTraining(name) : 0;
	}

	void AddTrainingPlay(const std::string& name)
	{
		if (PlayerRecord* r = Rec())
			r->SetMiniPlayedCntInTraining(name, r->GetMiniPlayedCntInTraining(name) + 1);
	}

	void AddTrainingPlayAndSave(const std::string& name)
	{
		AddTrainingPlay(name);
		SaveCurPlayer();
	}

	bool SaveTraining(const std::string& name, int band, PlayEvaluationCollection& answers, int miniGameIdx,
			int categoryIdx)
	{
		PlayerRecord* r = Rec();
		if (!r)
			return false;
		const int best = r->GetMiniGameHighestRecord(name, band);
		const int total = answers.GetTotalScore();
		bool badge = false;
		// An equal score is no new best. Best 550 and total 600 update the record without a badge,
		// best 650 and total 700 earn it, best 700 and total 650 do neither; the statistics are
		// updated in each case.
		if (best < total)
		{
			r->UpdateMiniGameHighestRecord(name, total, band);
			badge = total > 600;
		}
		r->UpdateTrainingStatistics(answers, miniGameIdx, categoryIdx);
		SaveCurPlayer();
		return badge;
	}

	int GetMiniGameHighestRecord(const std::string& name, int band)
	{
		PlayerRecord* r = Rec();
		return r ? r->GetMiniGameHighestRecord(name, band) : -1;
	}

	void UpdateMiniGameHighestRecord(const std::string& name, int score, int band)
	{
		if (PlayerRecord* r = Rec())
			r->UpdateMiniGameHighestRecord(name, score, band);
	}

	int GetBonusRecord(int index)
	{
		PlayerRecord* r = Rec();
		return (r && index >= 0 && index < PLAYER_BONUS_COUNT) ? r->bonusRecord[index] : 0;
	}

	void SetBonusRecordAndSave(int index, int score)
	{
		PlayerRecord* r = Rec();
		if (!r || index < 0 || index >= PLAYER_BONUS_COUNT)
			return;
		r->bonusRecord[index] = score;
		SaveCurPlayer();
	}
}
