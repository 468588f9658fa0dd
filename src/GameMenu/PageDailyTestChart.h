// The chart of one daily-test game: right and wrong answers, score and grade.
#ifndef CORTEX_GAMEMENU_PAGEDAILYTESTCHART_H
#define CORTEX_GAMEMENU_PAGEDAILYTESTCHART_H

#include "GameMenu/GameMenu.h"
#include "GameMode/ChartData.h"

class PageDailyTestChart : public GameMenu
{
public:
	PageDailyTestChart();
	~PageDailyTestChart() override;

	//! The title bar's released button: 1 when the player confirms.
	int Update() override;
	void Paint() override {}
	//! Copies the result and restarts the show.
	void setScoreBoardData(const ChartData* data);

	//! The sprite frame of the chart's heading: 0 brain, 1 stress, 2 vision.
	int m_nChartFrame;
	ChartData m_data;
	int m_nShowPhase;
};

#endif
