#include "GameMenu/GameMenu.h"

void GameMenuList::ScrollUp()
{
	if (m_nFirstRow > 0)
		--m_nFirstRow;
}

void GameMenuList::ScrollDown()
{
	if (m_nFirstRow + 1 + m_nRowsPerPage <= m_nRowCount)
		++m_nFirstRow;
}

GameMenu::GameMenu() = default;

GameMenu::~GameMenu() = default;
