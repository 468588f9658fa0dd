#include "GameMenu/PageDTStress.h"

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

PageDTStress::PageDTStress() : m_nTotal(0), m_nShownValue(0) {}

PageDTStress::~PageDTStress() = default;

void PageDTStress::SetupResultShow(int total)
{
	m_nTotal = total;
	m_nShownValue = std::min(100, std::max(0, 100 - total / 40));
}

int PageDTStress::Update()
{
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->m_bShowTips = true;
	return TitleBarButton();
}
