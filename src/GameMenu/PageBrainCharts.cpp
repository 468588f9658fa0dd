#include "GameMenu/PageBrainCharts.h"

#include "GameMenu/PageTB.h"
#include "Root.h"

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

int PageBrainCharts::CreateMenuItemSceneNode(int)
{
	if (m_layout.m_core.smgr || !Root::msSingleton || !Root::msSingleton->m_pDevice)
	{
		m_layout.ResetState();
		return 0;
	}
	m_layout.initSceneMgr();
	m_layout.m_core.count = 0;
	BuildMenuNode(false, true);
	m_layout.ResetState();
	return 0;
}

int PageBrainCharts::Update()
{
	if (m_layout.m_pDriver)
		UpdateController();
	return TitleBarButton() == 1 ? 1 : 0;
}
