#include "GameMenu/PageTB.h"

PageTB::PageTB()
	: m_nButtonMask(0), m_nBlockedButton(0), m_nTouchedButton(-1), m_nTouchPhase(TOUCH_NONE),
	  m_nReleasedButton(-1), m_pPlaying(nullptr), m_nTitleStyle(0), m_nTitleFlags(0), m_nColorStyle(-1),
	  m_bHeadEnable(true)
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

void PageTB::SetTitle(const wchar_t* text, int style, int flags)
{
	m_title = text ? text : L"";
	m_nTitleStyle = style;
	m_nTitleFlags = flags;
}
