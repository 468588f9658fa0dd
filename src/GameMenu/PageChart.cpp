#include "GameMenu/PageChart.h"

PageChart::PageChart() : m_data(), m_nShowPhase(0), m_fScale(3.0f), m_bPageExisting(false) {}

PageChart::~PageChart() = default;

int PageChart::Update()
{
	if (m_nShowPhase <= 3)
		++m_nShowPhase;
	if (m_nShowPhase > 3)
		m_fScale = 1.5f;
	return -1;
}

void PageChart::setScoreBoardData(const ChartData* data)
{
	if (data)
		m_data = *data;
	m_nShowPhase = 0;
	m_fScale = 3.0f;
}
