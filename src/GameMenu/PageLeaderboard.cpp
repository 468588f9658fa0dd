#include "GameMenu/PageLeaderboard.h"

#include "GameMenu/PageTB.h"
#include "Lang.h"

PageLeaderboard::PageLeaderboard()
{
	SetName("leaderboard");
}

PageLeaderboard::~PageLeaderboard() = default;

int PageLeaderboard::CreateMenuItemSceneNode(int)
{
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->setState(4);
		tb->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TITLE), 0, 0);
	}
	return 0;
}

int PageLeaderboard::Update()
{
	PageTB* tb = PageTB::msSingleton;
	return tb && tb->m_nTouchedButton == 0 && tb->m_nTouchPhase == PageTB::TOUCH_RELEASED ? 0 : -1;
}

void PageLeaderboard::Paint()
{
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->Paint(0);
		tb->PaintConfirm();
	}
}
