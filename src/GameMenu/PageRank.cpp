#include "GameMenu/PageRank.h"

#include "GameMenu/PageTB.h"

namespace
{
	//! The title bar's button released this frame; -1 without a title bar.
	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}
}

int PageRank::CalRank(int usage)
{
	return (usage - 1 > 0 ? usage - 1 : 0) / 5;
}

PageRank::PageRank(int rank, int previousRank, int kind)
	: m_nRank(rank), m_nPreviousRank(previousRank), m_nKind(kind), m_nTitleTxtId(47)
{
}

PageRank::~PageRank() = default;

int PageRank::Update()
{
	return TitleBarButton() == 1 ? 0 : -1;
}
