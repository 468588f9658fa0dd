// A debug page that steps through every coach text in the coach's speech bubble.
#ifndef CORTEX_GAMEMENU_PAGECHECKTEXT_H
#define CORTEX_GAMEMENU_PAGECHECKTEXT_H

#include "GameMenu/GameMenu.h"

class PageCheckText : public GameMenu
{
public:
	enum { COACH_TEXT_COUNT = 1129 };

	PageCheckText();
	virtual ~PageCheckText() {}

	virtual int Update();
	virtual void Paint();
	virtual int CreateMenuItemSceneNode(int) { return 0; }

	//! The coach text shown.
	int m_nTextId;
	//! The bubble at the top (1) or the bottom (0).
	int m_nBubblePosition;
};

#endif
