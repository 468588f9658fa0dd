#include "GameMenu/PageDTProgress.h"

#include "GameMenu/PageTB.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageDTProgress::PageDTProgress() : m_nGameIndex(-1) {}

PageDTProgress::~PageDTProgress() = default;

int PageDTProgress::Update()
{
	return TitleBarButton();
}

void PageDTProgress::reset()
{
}
