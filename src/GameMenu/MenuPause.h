// The pause menu: a column of items (resume, options, help, ...) over the darkened
// game.
#ifndef CORTEX_GAMEMENU_MENUPAUSE_H
#define CORTEX_GAMEMENU_MENUPAUSE_H

#include "GameMenu/GameMenu.h"

#include <string>
#include <vector>

class MenuPause : public GameMenu
{
public:
	MenuPause();
	~MenuPause() override;

	//! The items' label text ids, in item order.
	void Init(int count, const int* textIds);
	//! The item released this frame, -1 none.
	int Update() override;
	void Paint() override {}
	void PaintMask() {}

	struct ItemRect
	{
		int left, top, right, bottom;
	};
	//! Where item i lies in the design space (edges included).
	static ItemRect GetItemRect(int i);

	std::vector<int> m_textIds;
	std::string m_strArrowSprite;
	std::string m_strArrowImage;
};

#endif
