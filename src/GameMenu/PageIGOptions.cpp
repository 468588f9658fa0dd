/*
 * Builds a strip of three option cards and leaves their behaviour to VolumeStrip, which is given
 * the layout and the three item positions. Update rebuilds the page when the layout jumps to its
 * opened or back state, runs the controller and then the strip. CreateMenuItemSceneNode chooses by
 * the path's frame: 0 builds the cards, 3 only sets the title. Releasing the title bar's back
 * button saves the current player.
 */
#include "GameMenu/PageIGOptions.h"

#include "Common/AnimObject2D.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMenu/UIUnit.h"
#include "GameMenu/VolumeStrip.h"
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

// The cast relies on the strip's units being icons; Update tests the result for null before it
// uses the cards.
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
			// The backgrounds lie in a row by colour style: style 2 takes the entry at
			// PAGERES_ITEM_BG + 2.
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

		// Has to follow BuildMenuNode, since the strip works on the cards built there.
		VolumeStrip::Load(m_layout, ITEM_MUSIC, ITEM_EFFECTS, ITEM_REORIENTATION);
		m_layout.reset();
		return 0;
	}
	if (path->isGo(3, -1))
	{
		m_nSubPage = 0;
		if (PageTB::msSingleton)
		{
			const wchar_t* title = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId);
			// The title id is the one the frame 0 branch stored; a missing text gives an empty
			// title.
			PageTB::msSingleton->SetTitle(title ? title : L"", 0, 15);
		}
	}
	return 0;
}

int PageIGOptions::Update()
{
	if (m_layout.IsStateJump(UIT_OPENED) || m_layout.IsStateJump(UIT_BACK))
		CreateMenuItemSceneNode(0);
	const int result = UpdateController();
	// Unless the three cards exist, neither the strip's update nor the save below runs.
	if (!Unit(ITEM_MUSIC) || !Unit(ITEM_EFFECTS) || !Unit(ITEM_REORIENTATION))
		return result;

	VolumeStrip::Update(m_layout, ITEM_MUSIC, ITEM_EFFECTS, ITEM_REORIENTATION);

	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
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
