/*
 * Shows a mode's choice of items as cards over the dimmed minigame and keeps the pause music
 * running. The mode first hands over text ids through Init; CreateMenuItemSceneNode then derives
 * icons from those ids and backgrounds from the lock flag and colour style. Building the cards
 * happens once, while later calls renew the pictures and restart the layout.
 */
#include "GameMenu/MenuPause.h"

#include "Common/Graphics.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIUDef.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

// The arrow image is picked as 15 + style, so its entries must stay together in style order; style
// 2 gives entry 17, and 20 is the last.
const char* const MenuPause::mResource[MenuPause::RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/interface.bsprite",
	"data/menu/interface_blue.png",
	"data/menu/interface_green.png",
	"data/menu/interface_purple.png",
	"data/menu/interface_red.png",
	"data/menu/interface_yellow.png",
	"data/menu/interface_autumn.png",
	"data/menu/icon_resume.png",
	"data/menu/icon_restart.png",
	"data/menu/icon_options.png",
	"data/menu/icon_tutorial.png",
	"data/menu/icon_change_game.png",
	"data/menu/icon_main_menu.png",
	"data/menu/ui_arrow.bsprite",
	"data/menu/ui_arrow_blue.png",
	"data/menu/ui_arrow_green.png",
	"data/menu/ui_arrow_purple.png",
	"data/menu/ui_arrow_red.png",
	"data/menu/ui_arrow_yellow.png",
	"data/menu/ui_arrow_yellow.png",
};

const int MenuPause::k_PauseNameIconMap[MenuPause::ICON_MAP_COUNT][2] = {
	{150, 17}, {151, 18}, {152, 19}, {153, 20}, {154, 21}, {28, 42}, {155, 22}};

namespace
{
	enum { ARROW_SPRITE = 14, ARROW_IMAGE = 15 };
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
}

MenuPause::MenuPause() : m_mask(nullptr)
{
	SetName("pause");
	m_mask = LookUpMask();
}

MenuPause::~MenuPause()
{
	ReleaseMenuItem();
}

irr::video::ITexture* MenuPause::LookUpMask() const
{
	if (!Root::msSingleton || !Root::msSingleton->m_pDriver)
		return nullptr;
	// Irrlicht keeps loaded textures in a cache, so asking again on each paint does not load the
	// file again.
	return Root::msSingleton->m_pDriver->getTexture(PageRes[PAGERES_MASK]);
}

void MenuPause::Init(int count, const int* ids)
{
	// Must come before m_itemStr is overwritten, or the earlier array could no longer be reached.
	ReleaseMenuItem();
	// A negative count becomes an empty menu and a large one is cut to MAX_ITEMS; ids must hold at
	// least the resulting number of entries.
	if (count < 0)
		count = 0;
	if (count > MAX_ITEMS)
		count = MAX_ITEMS;
	m_layout.m_core.count = count;
	m_itemStr = new wchar_t*[MAX_ITEMS];
	// All slots are cleared, not just the first count, so an unused one reads as null.
	for (int i = 0; i < MAX_ITEMS; ++i)
		m_itemStr[i] = nullptr;
	for (int i = 0; i < count; ++i)
		m_itemTextId[i] = ids[i];
}

int MenuPause::IconEntry(int textId)
{
	// Linear search by text id: 153 gives 20, and an id without a pair falls through to 0.
	for (const auto& pair : k_PauseNameIconMap)
		if (pair[0] == textId)
			return pair[1];
	return 0;
}

int MenuPause::CreateMenuItemSceneNode(int)
{
	UILayout::setBasePos(1);
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(4);
	const int style = GetMenuColorStyle();
	const int count = m_layout.m_core.count;
	for (int i = 0; i < count; ++i)
	{
		// Copies of an earlier call are freed before the new ones are made.
		const int bg = (m_layout.m_unitCores[i].flags & UNIT_LOCKED) ? PAGERES_ITEM_BG_GREY : PAGERES_ITEM_BG + style;
		new_cpystr(&m_itemBgTex[i], PageRes[bg]);
		new_cpystr(&m_itemIconTex[i], PageRes[IconEntry(m_itemTextId[i])]);
	}
	// The nodes exist after the first call, so only the layout's state is started over.
	if (m_layout.m_core.smgr)
	{
		m_layout.ResetState();
		return 0;
	}
	m_layout.initSceneMgr();
	m_arrowSprite = mResource[ARROW_SPRITE];
	m_arrowImage = mResource[ARROW_IMAGE + style];
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	m_layout.ResetState();
	return 0;
}

int MenuPause::Update()
{
	SoundPlayer* sound = MiniGameServices::GetSoundPlayer();
	// The delayed pool is checked too; otherwise music that is queued but not yet sounding would
	// be started again on every update.
	if (sound && !sound->IsRealPlaying(MUSIC) && !sound->IsInDelayedPool(MUSIC))
		sound->Play(MUSIC, -1, 1.0f, 0);
	return UpdateController();
}

void MenuPause::Paint()
{
	// Drawn from back to front: the mask, the cards over it, the title bar's buttons last.
	PaintMask();
	m_layout.render();
	if (PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
}

void MenuPause::PaintMask()
{
	m_mask = LookUpMask();
	// Without its picture the game stays undimmed.
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (!m_mask || !g)
		return;
	GFX_Start2DRender();
	g->DrawStretchedImage(m_mask, 67, 0, 1.5f, 1.5f);
	GFX_End2DRender();
}
