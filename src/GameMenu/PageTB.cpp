#include "GameMenu/PageTB.h"

PageTB::PageTB()
	: m_nButtonMask(0), m_nBlockedButton(0), m_nTouchedButton(-1), m_nTouchPhase(TOUCH_NONE),
	  m_nReleasedButton(-1)
{
}

PageTB::~PageTB()
{
}

int PageTB::CreateMenuItemSceneNode(int)
{
	return 0;
}

void PageTB::Update()
{
}
