#include "GameMenu/PageBrain.h"

#include "3D/CoachManager.h"
#include "GameMenu/PageTB.h"
#include "TipsFactory.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

PageBrain::PageBrain() : m_nTitleTxtId(45), m_data(), m_bRemarkDone(false) {}

PageBrain::~PageBrain() = default;

void PageBrain::SetTestData(tagDailyTestDataEvaluation data)
{
	m_data = data;
	m_bRemarkDone = false;
}

int PageBrain::Update()
{
	if (!m_bRemarkDone)
	{
		m_bRemarkDone = true;
		if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
			TipsFactory::GenTextAfterDT(m_data);
	}
	return TitleBarButton() == 1 ? 1 : 0;
}
