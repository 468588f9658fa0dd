// The question box: a message with a left (yes) and a right (no) button.
#ifndef CORTEX_GAMEMENU_PAGEDIALOGBOX_H
#define CORTEX_GAMEMENU_PAGEDIALOGBOX_H

#include "GameMenu/GameMenu.h"

class PageDialogBox : public GameMenu
{
public:
	PageDialogBox();
	~PageDialogBox() override;

	int CreateMenuItemSceneNode(int) override { return 0; }
	//! The dialog id when the left button is released; -2 when the right one is (the
	//! box closes); -1 otherwise.
	int Update() override;
	void Paint() override {}
	void releaseRes() {}

	//! Shows a question under that id.
	void Open(int dialogId, int msgTextId, int leftTextId, int rightTextId);

	struct ButtonRect
	{
		int left, top, right, bottom;
	};
	static ButtonRect GetButtonRect(int button);

	//! The interface colour style.
	int m_nColor;
	//! -1 closed; 0 or more while a question is shown.
	int m_nDialogId;
	int m_nMsgTextId;
	int m_nLeftTextId;
	int m_nRightTextId;
	bool m_bOpen;
};

#endif
