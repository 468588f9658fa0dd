/*
 * Holds what a menu shows and passes it to the embedded layout, which does the animation and
 * drawing. Pages fill in pictures, labels and text ids first; BuildMenuNode then turns them into
 * units and attaches the driver that moves them. Each frame UpdateController steps the layout and
 * adds the click sound, and DrawUIU renders it.
 */
#include "GameMenu/GameMenu.h"

#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIDriver.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

void GameMenuList::ScrollUp()
{
	if (m_nFirstRow > 0)
		--m_nFirstRow;
}

void GameMenuList::ScrollDown()
{
	// With 10 rows and 4 per page, first row 5 may still advance to 6, showing rows 6 to 9; from 6
	// the sum is 11 and the list stays.
	if (m_nFirstRow + 1 + m_nRowsPerPage <= m_nRowCount)
		++m_nFirstRow;
}

void new_cpystr(wchar_t** dst, const void* src)
{
	const wchar_t* text = static_cast<const wchar_t*>(src);
	const size_t n = text ? std::wcslen(text) : 0;
	// The copy is complete before the old text is freed, so src may be the text *dst already
	// holds. A null src gives an empty string, not a null pointer. *dst must be null or come from
	// new[].
	wchar_t* copy = new wchar_t[n + 1];
	if (n)
		std::wmemcpy(copy, text, n);
	copy[n] = L'\0';
	delete[] *dst;
	*dst = copy;
}

void new_cpystr(const char** dst, const char* src)
{
	const size_t n = src ? std::strlen(src) : 0;
	// Same order and rules as the wide version: copy first, then free.
	char* copy = new char[n + 1];
	if (n)
		std::memcpy(copy, src, n);
	copy[n] = '\0';
	delete[] *dst;
	*dst = copy;
}

GameMenu::GameMenu()
	: m_arrowSprite("data/menu/ui_arrow.bsprite"), m_arrowImage("data/menu/ui_arrow_blue.png"), m_itemBgTex(),
	  m_itemIconTex(), m_pathBuf(nullptr), m_titleId(-1), m_itemTextId(), m_title(nullptr), m_itemStr(nullptr)
{
	m_pathBuf = new char*[PATH_BUFFERS];
	for (int i = 0; i < PATH_BUFFERS; ++i)
	{
		m_pathBuf[i] = new char[PATH_BUFFER_SIZE];
		std::memset(m_pathBuf[i], 0, PATH_BUFFER_SIZE);
	}
	for (int& id : m_itemTextId)
		id = -1;
}

GameMenu::~GameMenu()
{
	delete[] m_title;
	m_title = nullptr;
	// Item pictures and labels are not freed here; ReleaseMenuItem and ReleaseItemStr do that.
	m_layout.release();
	for (int i = 0; i < PATH_BUFFERS; ++i)
		delete[] m_pathBuf[i];
	delete[] m_pathBuf;
	m_pathBuf = nullptr;
}

void GameMenu::SetName(const char* name)
{
	std::snprintf(m_layout.m_name, sizeof(m_layout.m_name), "%s", name ? name : "");
}

void GameMenu::SetItemStr(int i, const wchar_t* text)
{
	if (i < 0 || i >= MAX_ITEMS)
		return;
	if (!m_itemStr)
	{
		m_itemStr = new wchar_t*[MAX_ITEMS];
		// Null entries let new_cpystr treat a first label like a replacement, since delete[]
		// accepts null.
		for (int k = 0; k < MAX_ITEMS; ++k)
			m_itemStr[k] = nullptr;
	}
	new_cpystr(&m_itemStr[i], text);
}

void GameMenu::Init()
{
	m_layout.ResetState();
	if (!PageTB::msSingleton)
		return;
	// A title id of 0 or more takes precedence over the page's own title text.
	const wchar_t* title = m_titleId >= 0 ? LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId) : m_title;
	PageTB::msSingleton->SetTitle(title ? title : L"", 0, 15);
}

void GameMenu::ReleaseItemStr()
{
	// The array always holds MAX_ITEMS entries: the item count may change after a label
	// was set.
	if (m_itemStr)
	{
		for (int i = 0; i < MAX_ITEMS; ++i)
			delete[] m_itemStr[i];
		delete[] m_itemStr;
		m_itemStr = nullptr;
	}
	for (int& id : m_itemTextId)
		id = -1;
}

void GameMenu::ReleaseMenuItem()
{
	// Pictures are freed up to the current item count, so the count must not shrink between
	// filling them in and this call. The paths go through delete[], so this suits only menus that
	// own them as new[] copies. Label text ids stay as they are.
	const int count = m_layout.m_core.count < MAX_ITEMS ? m_layout.m_core.count : MAX_ITEMS;
	for (int i = 0; i < count; ++i)
	{
		delete[] m_itemBgTex[i];
		m_itemBgTex[i] = nullptr;
		delete[] m_itemIconTex[i];
		m_itemIconTex[i] = nullptr;
	}
	if (m_itemStr)
	{
		for (int i = 0; i < MAX_ITEMS; ++i)
			delete[] m_itemStr[i];
		delete[] m_itemStr;
		m_itemStr = nullptr;
	}
}

void GameMenu::BuildMenuNode(bool navigator, bool)
{
	NM_ASSERT(Root::msSingleton);
	UILayoutCore& core = m_layout.m_core;
	core.root = core.smgr->addEmptySceneNode(nullptr, -1);
	core.root->setPosition(UILayout::mUnitCoreBasePos);
	// Items beyond the 30 entries of the arrays get no card.
	const int count = core.count < MAX_ITEMS ? core.count : MAX_ITEMS;
	for (int i = 0; i < count; ++i)
	{
		UIUIcon* unit = new UIUIcon;
		if (m_itemBgTex[i])
			unit->SetBackground(m_itemBgTex[i]);
		if (m_itemIconTex[i])
			unit->SetIcon(m_itemIconTex[i]);
		if (m_itemStr && m_itemStr[i])
			unit->SetLabel(m_itemStr[i]);
		unit->m_textId = m_itemTextId[i];
		unit->build(m_layout, i);
	}
	if (navigator)
	{
		UIUNavigator* unit = new UIUNavigator;
		unit->m_arrowSprite = m_arrowSprite;
		unit->m_arrowImage = m_arrowImage;
		unit->build(m_layout, UILayout::NAVIGATOR_UNIT);
	}
	if (core.symmetric == 1)
		m_layout.attach(new UIDSymmetric);
	else
		m_layout.attach(new UIDUnilateral);
}

int GameMenu::UpdateController()
{
	// The layout goes first, so the state and clicked item read below belong to this frame. Its
	// result is returned unchanged whether or not a sound plays.
	const int result = m_layout.Update();
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	if (!mouse || !mouse->WasButtonReleased(0) || !(m_layout.m_core.state & 1))
		return result;
	const int c = *UILayout::getPath()->active();
	// The active index is checked before it is used on the unit arrays, and it must also be the
	// clicked item.
	if (c < 0 || c >= UILayout::k_UnitRootMaxNum || !m_layout.m_pUnits[c] || c != m_layout.m_core.clicked)
		return result;
	const UIUnitCore& r = m_layout.m_unitCores[c];
	if (r.flags & UNIT_PRESSED)
	{
		// Locked items have their own sound. Stopping it first makes a quick second click start it
		// afresh.
		const int id = (r.flags & UNIT_LOCKED) ? 33 : 49;
		MiniGameServices::Stop(id);
		MiniGameServices::Play(id, 1);
	}
	return result;
}

bool GameMenu::CanBack()
{
	if (m_layout.IsStateJump(UIT_LEAVE) && m_layout.m_core.state == UIDS_ITEM_IN)
	{
		// Asking has a side effect: the layout is reset together with the true answer, so the
		// caller should act on it at once.
		m_layout.reset();
		return true;
	}
	return false;
}

void GameMenu::DrawBackGround()
{
	GFX_Start2DRender();
	if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->RenderAnimBackGround();
	GFX_End2DRender();
}

void GameMenu::DrawUIU()
{
	m_layout.render();
}
