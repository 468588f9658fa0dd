#include "GameMenu/PageMenuTest.h"

#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"

const char* const PageMenuTest::mBGTex[PageMenuTest::TABLE_SIZE] = {
	"data/menu/og_bgblue.png", "data/menu/og_bggrey.png", "", "", "", "", "", "", "", ""};
const char* const PageMenuTest::mIconTex[PageMenuTest::TABLE_SIZE] = {"data/menu/icon_dailytest.png",
	"data/menu/icon_stress_test.png", "data/menu/icon_vision_training.png", "", "", "", "", "", "", ""};
const char* const PageMenuTest::mResource[PageMenuTest::RESOURCE_COUNT] = {"INDEX 0 LEFT UNUSED",
	"data/menu/og_bgblue.png", "data/menu/icon_dailytest.png", "data/menu/icon_stress_test.png",
	"data/menu/icon_vision_training.png", "data/2d/font_brain_num.bsprite", "data/2d/font_brain_num.png"};

namespace
{
	enum { ITEM_COUNT = 3, ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
}

PageMenuTest::PageMenuTest()
{
	SetName("test");
}

PageMenuTest::~PageMenuTest()
{
	ReleaseItemStr();
}

int PageMenuTest::CreateMenuItemSceneNode(int)
{
	MiniGameListBase& lists = MiniGameListBase::GetSingleton();
	m_layout.m_core.count = lists.GetNumCategories();
	UIPagePath* path = UILayout::getPath();
	UILayout::setBasePos(0);
	lists.SetGameList("Brain");
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	if (path->isGo(0, -1))
	{
		const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
		for (int i = 0; i < 5; ++i)
		{
			m_layout.m_unitCores[i].link = -1;
			if (i < ITEM_COUNT)
				m_layout.m_unitCores[i].flags = 0;
		}
		for (int mode = 1; mode < ITEM_COUNT; ++mode)
		{
			if (!record.GetGameModeUnlock(mode))
				m_layout.m_unitCores[mode].flags = UNIT_LOCKED;
			else if (record.GetGameModePlayedCnt(mode) == 0)
				m_layout.m_unitCores[mode].flags = UNIT_NEW;
		}
		m_layout.m_core.count = ITEM_COUNT;
		for (int i = 0; i < ITEM_COUNT; ++i)
		{
			m_itemBgTex[i] = (m_layout.m_unitCores[i].flags & UNIT_LOCKED) ? mBGTex[1] : mBGTex[0];
			m_itemIconTex[i] = mIconTex[i];
			m_itemTextId[i] = 1 + i;
		}
		m_titleId = TITLE;
	}
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();
	return 0;
}

void PageMenuTest::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
