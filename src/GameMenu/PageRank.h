// The rank page: the rank a brain usage reaches.
#ifndef CORTEX_GAMEMENU_PAGERANK_H
#define CORTEX_GAMEMENU_PAGERANK_H

#include "GameMenu/GameMenu.h"

class PageRank : public GameMenu
{
public:
	//! The rank of a brain usage: max(usage - 1, 0) / 5.
	static int CalRank(int usage);

	PageRank(int rank, int previousRank, int kind);
	~PageRank() override;

	//! -1 while shown; 0 once the player confirms.
	int Update() override;
	void Paint() override {}

	int m_nRank;
	int m_nPreviousRank;
	int m_nKind;
	int m_nTitleTxtId;
};

#endif
