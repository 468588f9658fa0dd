/*
 * Sets the coach walking, keeps one music track going and reports the title bar's buttons to the
 * caller. CreateMenuItemSceneNode has to run first, with PageTB alive; Update and Paint then work
 * on the coach and title bar singletons.
 */
#include "GameMenu/PageCoachTips.h"

#include "3D/CoachManager.h"
#include "Common/Assert.h"
#include "GameMenu/PageTB.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "SfxEngine/SoundPlayer.h"

namespace
{
	const int kCoachMusic = 133;
}

PageCoachTips::PageCoachTips() = default;

PageCoachTips::~PageCoachTips() = default;

void PageCoachTips::SetPageName(const wchar_t* name)
{
	m_pageName = name ? name : L"";
	new_cpystr(&m_title, m_pageName.c_str());
}

int PageCoachTips::CreateMenuItemSceneNode(int)
{
	if (CoachManager::msSingleton)
	{
		CoachManager& coach = *CoachManager::msSingleton;
		coach.SetCoachPositon(irr::core::vector3df(77, -140, 180), -1);
		irr::core::vector3df target(32, -120, 150);
		coach.SetCoachSmoothToTarget(500, -1, &target, nullptr, nullptr);
	}
	// The walk above restarts on each call, while the title is set only the first time, so
	// m_titleId must hold its value before that.
	if (m_layout.m_core.smgr)
		return 0;
	m_layout.initSceneMgr();
	NM_ASSERT(PageTB::msSingleton);
	PageTB& tb = *PageTB::msSingleton;
	tb.SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId), 0, 15);
	tb.SetHeadEnable(false);
	return 0;
}

int PageCoachTips::Update()
{
	if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
	{
		// A start still waiting out its delay counts too; otherwise each frame would stop the
		// sound and ask for it again.
		if (!MiniGameServices::IsPlayingOrPending(kCoachMusic))
		{
			sp->StopLoopingSound();
			sp->PlayIn(2000, kCoachMusic, -1, 1.0f, 0);
		}
	}
	NM_ASSERT(PageTB::msSingleton);
	return PageTB::msSingleton->m_nReleasedButton;
}

void PageCoachTips::Paint()
{
	DrawBackGround();
	NM_ASSERT(PageTB::msSingleton);
	PageTB::msSingleton->Paint(0);
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->Render();
	PageTB::msSingleton->PaintConfirm();
}
