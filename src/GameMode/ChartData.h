// Result records that the game modes hand to the chart and result pages and to the
// coach's remarks.
#ifndef CORTEX_GAMEMODE_CHARTDATA_H
#define CORTEX_GAMEMODE_CHARTDATA_H

#include <cstdint>

//! The result of one game.
struct ChartData
{
	int32_t nFirst;    //!< 0; the pages do not read it
	int32_t nRight;    //!< right answers
	int32_t nWrong;    //!< wrong answers
	int32_t nScore;    //!< total score
	int32_t nGrade;    //!< 0 (best) to 5, PlayEvaluationCollection::CalculateGrade of the score
};

//! The result of a daily brain test, passed by value.
struct tagDailyTestDataEvaluation
{
	int32_t nHasLast;      //!< non-zero when an earlier result exists
	int32_t nCurrent;      //!< the result in percent, 100 best
	int32_t nLast;         //!< the earlier result
	int32_t nReserved[3];  //!< 0
};

#endif
