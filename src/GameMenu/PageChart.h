// The result chart of a training: right and wrong answers, score and grade, shown
// in a few phases that end with the chart at its resting scale.
#ifndef CORTEX_GAMEMENU_PAGECHART_H
#define CORTEX_GAMEMENU_PAGECHART_H

#include "GameMenu/GameMenu.h"
#include "GameMode/ChartData.h"

class PageChart : public GameMenu
{
public:
	PageChart();
	~PageChart() override;

	//! Advances the show one phase a frame until it rests.
	int Update() override;
	void Paint() override {}
	//! Copies the result and restarts the show.
	void setScoreBoardData(const ChartData* data);
	//! True once the show has reached its last phase at the resting scale.
	bool IsShowComplete() const { return m_nShowPhase > 3 && m_fScale == 1.5f; }
	void setPageExisting(bool existing) { m_bPageExisting = existing; }

	ChartData m_data;
	int m_nShowPhase;
	float m_fScale;
	bool m_bPageExisting;
};

#endif
