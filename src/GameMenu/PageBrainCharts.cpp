#include "GameMenu/PageBrainCharts.h"

#include "GameMenu/PageTB.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageBrainCharts::PageBrainCharts() = default;

PageBrainCharts::~PageBrainCharts() = default;

int PageBrainCharts::Update()
{
	return TitleBarButton() == 1 ? 1 : 0;
}
