// The brain result page: the new brain usage beside the previous one; after its show
// the coach remarks on the result.
#ifndef CORTEX_GAMEMENU_PAGEBRAIN_H
#define CORTEX_GAMEMENU_PAGEBRAIN_H

#include "GameMenu/GameMenu.h"
#include "GameMode/ChartData.h"

class PageBrain : public GameMenu
{
public:
	PageBrain();
	~PageBrain() override;

	//! 1 when the player leaves the page (title bar confirm), else 0.
	int Update() override;
	void Paint() override {}
	//! The result the coach's remark is chosen from.
	void SetTestData(tagDailyTestDataEvaluation data);

	int m_nTitleTxtId;
	tagDailyTestDataEvaluation m_data;
	bool m_bRemarkDone;
};

#endif
