#include "GameMenu/PageDailyTestChart.h"

#include "GameMenu/PageTB.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageDailyTestChart::PageDailyTestChart() : m_nChartFrame(0), m_data(), m_nShowPhase(0) {}

PageDailyTestChart::~PageDailyTestChart() = default;

int PageDailyTestChart::Update()
{
	return TitleBarButton();
}

void PageDailyTestChart::setScoreBoardData(const ChartData* data)
{
	if (data)
		m_data = *data;
	m_nShowPhase = 0;
}
