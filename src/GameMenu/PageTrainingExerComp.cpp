#include "GameMenu/PageTrainingExerComp.h"

#include "Platform/Shell.h"

PageTrainingExerComp::PageTrainingExerComp() : m_nY(START_Y), m_nTimeLeft(SHOW_MS) {}

PageTrainingExerComp::~PageTrainingExerComp() = default;

int PageTrainingExerComp::Update()
{
	if (m_nY < REST_Y)
	{
		// 300 units a second.
		m_nY += 300 * (int)gRealTimeInterval / 1000;
		if (m_nY > REST_Y)
			m_nY = REST_Y;
		return m_nTimeLeft;
	}
	m_nTimeLeft -= (int)gRealTimeInterval;
	return m_nTimeLeft;
}

void PageTrainingExerComp::reset()
{
	m_nY = START_Y;
	m_nTimeLeft = SHOW_MS;
}
