#include "GameMenu/PageUnlock.h"

#include "GameMenu/PageTB.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageUnlock::PageUnlock() : m_nTitleTxtId(48) {}

PageUnlock::~PageUnlock() = default;

void PageUnlock::Initialize(std::string a, std::string b, std::string c, std::string d, std::string e)
{
	m_names[0] = a;
	m_names[1] = b;
	m_names[2] = c;
	m_names[3] = d;
	m_names[4] = e;
}

int PageUnlock::Update()
{
	return TitleBarButton() == 1 ? 0 : -1;
}
