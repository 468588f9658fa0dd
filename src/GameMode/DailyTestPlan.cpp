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
	r.nScore = answers.GetTotalScore() * num / den;
	if (r.nScore < 0)
		r.nScore = 0;
	r.nGrade = PlayEvaluationCollection::CalculateGrade(r.nScore);
	return r;
}
