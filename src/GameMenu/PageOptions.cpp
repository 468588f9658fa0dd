#include "GameMenu/PageOptions.h"

#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"

const int PageOptions::kMenuOptionIconID[PageOptions::ITEM_COUNT] = {36, 37, 38, 39, 40, 41};
const int PageOptions::kMenuOptionID[PageOptions::ITEM_COUNT] = {15, 16, 20, 17, 21, 22};

namespace
{
	enum { ITEM_WIDTH = 143, ITEM_HEIGHT = 126 };
}

PageOptions::PageOptions()
{
	SetName("PageOptions");
}

PageOptions::~PageOptions()
{
	ReleaseMenuItem();
}

int PageOptions::CreateMenuItemSceneNode(int)
{
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	UILayout::setBasePos(0);
	m_layout.m_core.count = ITEM_COUNT;
	for (int i = 0; i < ITEM_COUNT; ++i)
	{
		new_cpystr(&m_itemBgTex[i], PageRes[PAGERES_CATEGORY_BG]);
		new_cpystr(&m_itemIconTex[i], PageRes[kMenuOptionIconID[i]]);
		m_itemTextId[i] = kMenuOptionID[i];
		// The settings behind the cards are not built: none opens.
		m_layout.m_unitCores[i].link = -2;
		m_layout.m_unitCores[i].flags = 0;
	}
	m_titleId = TITLE;
	m_layout.m_core.itemWidth = ITEM_WIDTH;
	m_layout.m_core.itemHeight = ITEM_HEIGHT;
	BuildMenuNode(false, true);
	Init();
	return 0;
}

void PageOptions::Paint()
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
