#include "GameMenu/PageDTVision.h"

#include "3D/CoachManager.h"
#include "GameMenu/PageTB.h"

#include <algorithm>

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageDTVision::PageDTVision() : m_nTotal(0), m_nShownValue(0) {}

PageDTVision::~PageDTVision() = default;

void PageDTVision::SetupResultShow(int total)
{
	m_nTotal = total;
	m_nShownValue = total <= 0 ? 70 : (total > 4998 ? 20 : 69 - total / 100);
}

int PageDTVision::Update()
{
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->m_bShowTips = true;
	return TitleBarButton();
}
