#include "GameMenu/PageCoachTips.h"

PageCoachTips::PageCoachTips() = default;

PageCoachTips::~PageCoachTips() = default;

void PageCoachTips::SetPageName(const wchar_t* name)
{
	m_pageName = name ? name : L"";
}
