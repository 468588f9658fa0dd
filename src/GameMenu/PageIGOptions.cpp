#include "GameMenu/PageIGOptions.h"

#include "Common/AnimObject2D.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMenu/UIUnit.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "NMPlayerMgr.h"
#include "SfxEngine/SoundPlayer.h"

#include <cstdlib>

const int PageIGOptions::kMenuOptionIconID[ITEM_COUNT] = {PAGERES_MUSIC, PAGERES_VOLUME, PAGERES_REORIENTATION};
const int PageIGOptions::kMenuOptionID[ITEM_COUNT] = {15, 16, 22};

namespace
{
	const int kTitleTextId = 59;
	const int kSelectedSound = 49;

	void ReplaySelected()
	{
		MiniGameServices::Stop(kSelectedSound);
		MiniGameServices::Play(kSelectedSound, 1);
	}
}

PageIGOptions::PageIGOptions() : m_nSubPage(0), m_pIconMisc(nullptr)
{
	SetName("PageIGOptions");
	m_layout.m_core.count = 0;
}

PageIGOptions::~PageIGOptions()
{
	ReleaseMenuItem();
	delete m_pIconMisc;
}

UIUIcon* PageIGOptions::Unit(int n) const
{
	return static_cast<UIUIcon*>(m_layout.m_pUnits[n]);
}

int PageIGOptions::CreateMenuItemSceneNode(int)
{
	m_layout.m_core.renderEnabled = true;
	UIPagePath* path = UILayout::getPath();
	if (path->isGo(0, -1))
	{
		m_nSubPage = 0;
		ReleaseMenuItem();
		delete m_pIconMisc;
		m_pIconMisc = NewMenuSprite(UIUIcon::k_MarksSprite, UIUIcon::k_MarksImage, 1.0f);

		m_layout.m_core.count = ITEM_COUNT;
		m_titleId = kTitleTextId;
		const int style = GetMenuColorStyle();
		for (int n = 0; n < ITEM_COUNT; ++n)
		{
			m_layout.m_unitCores[n].link = n + 1;
			new_cpystr(&m_itemBgTex[n], PageRes[PAGERES_ITEM_BG + style]);
			new_cpystr(&m_itemIconTex[n], PageRes[kMenuOptionIconID[n]]);
			m_itemTextId[n] = kMenuOptionID[n];
		}
		// A tap leaves the page where it is and is reported as the clicked item.
		for (int n = 0; n < ITEM_COUNT; ++n)
			m_layout.m_unitCores[n].link = -2;

		m_layout.release();
		m_layout.initSceneMgr();
		m_layout.m_core.itemWidth = 143;
		m_layout.m_core.itemHeight = 126;
		BuildMenuNode(false, true);
		m_layout.ResetState();

		Unit(ITEM_MUSIC)->m_slider = true;
		Unit(ITEM_EFFECTS)->m_slider = true;
		NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
		PlayerRecord& record = players.GetCurPlayer()->GetPlayerRecord();
		// Shown at 1 so that the knob can be grabbed; stored with the next change.
		if (record.nMusicVolume == 0)
			record.nMusicVolume = 1;
		if (record.nSoundEffectVolume == 0)
			record.nSoundEffectVolume = 1;
		Unit(ITEM_MUSIC)->m_sliderValue = record.nMusicVolume;
		Unit(ITEM_EFFECTS)->m_sliderValue = record.nSoundEffectVolume;
		Unit(ITEM_REORIENTATION)->m_sliderValue = players.m_bReorientation ? 1 : 0;
		for (int n = 0; n < ITEM_COUNT; ++n)
		{
			const int v = Unit(n)->m_sliderValue;
			const bool off = n == ITEM_REORIENTATION ? v == 0 : v < 0;
			m_layout.setUnitState(n, off ? UNIT_OFF : 0);
		}
		m_layout.reset();
		return 0;
	}
	if (path->isGo(3, -1))
	{
		m_nSubPage = 0;
		if (PageTB::msSingleton)
		{
			const wchar_t* title = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId);
			PageTB::msSingleton->SetTitle(title ? title : L"", 0, 15);
		}
	}
	return 0;
}

void PageIGOptions::ToggleVolume(int n)
{
	UIUIcon* unit = Unit(n);
	unit->m_sliderValue = -unit->m_sliderValue;
	m_layout.setUnitState(n, unit->m_sliderValue < 0 ? UNIT_OFF : 0);
}

int PageIGOptions::Update()
{
	if (m_layout.IsStateJump(UIT_OPENED) || m_layout.IsStateJump(UIT_BACK))
		CreateMenuItemSceneNode(0);
	const int result = UpdateController();
	if (!Unit(ITEM_MUSIC) || !Unit(ITEM_EFFECTS) || !Unit(ITEM_REORIENTATION))
		return result;

	const int c = *UILayout::getPath()->active();
	const int k = m_layout.m_core.clicked;
	if (c == k && (c == ITEM_MUSIC || c == ITEM_EFFECTS))
		ToggleVolume(c);
	else if (c == ITEM_REORIENTATION && k == ITEM_REORIENTATION)
	{
		UIUIcon* unit = Unit(ITEM_REORIENTATION);
		unit->m_sliderValue = unit->m_sliderValue == 0 ? 1 : 0;
		m_layout.setUnitState(ITEM_REORIENTATION, unit->m_sliderValue == 0 ? UNIT_OFF : 0);
	}

	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	PlayerRecord& record = players.GetCurPlayer()->GetPlayerRecord();
	const int m = Unit(ITEM_MUSIC)->m_sliderValue;
	const int e = Unit(ITEM_EFFECTS)->m_sliderValue;
	if (record.nMusicVolume != m || record.nSoundEffectVolume != e)
	{
		record.nMusicVolume = m;
		record.nSoundEffectVolume = e;
		players.SavePlayer(players.m_nCurPlayerIdx);
	}
	const bool r = Unit(ITEM_REORIENTATION)->m_sliderValue != 0;
	if (players.m_bReorientation != r)
	{
		players.m_bReorientation = r;
		players.SaveGlobal();
	}
	if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
	{
		sp->SetMusicVolume(m > 0 ? m : 0);
		sp->SetSoundEffectVolume(e > 0 ? e : 0);
	}

	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const bool released = mouse->WasButtonReleased(0);
	if (c == ITEM_EFFECTS && released)
	{
		// Letting go of the knob plays a sound at the new effect volume.
		const UIUIcon::SliderGeometry g = Unit(ITEM_EFFECTS)->GetSliderGeometry();
		const int mx = mouse->GetCursorX();
		const int my = mouse->GetCursorY();
		if (g.knob - g.half <= mx && mx <= g.knob + g.half && (int)((float)(g.cy - 14) * 1.5f) <= my
				&& my <= (int)((float)(g.cy + 14) * 1.5f) && g.cx - g.half < mx && mx < g.cx + g.half)
			ReplaySelected();
	}
	if (released && c == ITEM_EFFECTS && k == ITEM_EFFECTS && (m_layout.m_core.state & 1)
			&& m_layout.m_unitCores[ITEM_EFFECTS].flags == 0)
		ReplaySelected();

	PageTB* titleBar = PageTB::msSingleton;
	if (titleBar && titleBar->m_nTouchedButton == 0 && titleBar->m_nTouchPhase == PageTB::TOUCH_RELEASED)
		players.SavePlayer(players.m_nCurPlayerIdx);
	return result;
}

void PageIGOptions::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
}
