/*
 * Scores the games of a daily test and hands out their names in order; the caller moves
 * nPlayedIndex, from which Resume tells where the test stands.
 */
#include "GameMode/DailyTestPlan.h"

#include "GameMode/NMMode.h"

DailyTestPlan::DailyTestPlan(int gameCount, int chartFrame)
	: nPlayedIndex(-1), results(), nGameCount(gameCount), nChartFrame(chartFrame)
{
}

ChartData DailyTestPlan::GameResult(const PlayEvaluationCollection& answers, int num, int den)
{
	ChartData r = {};
	r.nRight = answers.GetCorrectCnt();
	r.nWrong = answers.GetWrongCnt();
	// Multiplying first keeps the precision: 55 * 3 / 2 gives 82.
	r.nScore = answers.GetTotalScore() * num / den;
	if (r.nScore < 0)
		r.nScore = 0;
	r.nGrade = PlayEvaluationCollection::CalculateGrade(r.nScore);
	return r;
}

const std::string& DailyTestPlan::Start(const std::function<std::string(int)>& choose)
{
	nPlayedIndex = -1;
	for (int i = 0; i < nGameCount; ++i)
		gameNames[i] = choose(i);
	return gameNames[0];
}

bool DailyTestPlan::Resume(std::string& next)
{
	if (nPlayedIndex == -1)
		return true;
	// With five games an index of 1 gives gameNames[2]; an index of 4 resets the plan and leaves
	// next untouched.
	if (nPlayedIndex >= 0 && nPlayedIndex < nGameCount - 1)
		next = gameNames[nPlayedIndex + 1];
	else if (nPlayedIndex == nGameCount - 1)
		nPlayedIndex = -1;
	return false;
}
