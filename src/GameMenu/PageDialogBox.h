// The modal two-button question: a box with a message, a left (yes) and a right (no)
// button. Its owner fills in the texts, the colour and an id, loads it, then updates and
// paints it every frame while the question is open.
#ifndef CORTEX_GAMEMENU_PAGEDIALOGBOX_H
#define CORTEX_GAMEMENU_PAGEDIALOGBOX_H

class AnimObject2D;
class NMAspriteSceneNode;

class PageDialogBox
{
public:
	enum { RESOURCE_COUNT = 8 };
	enum Area
	{
		AREA_BOX = 0,
		AREA_LEFT = 1,
		AREA_RIGHT = 2,
		AREA_COUNT = 4
	};
	struct DialogArea
	{
		int left, top, right, bottom;
		int x, y;
		float scaleX, scaleY;
		bool shown;
		bool pressed;
		bool Contains(int px, int py) const { return px >= left && px <= right && py >= top && py <= bottom; }
	};

	static const char* const mResource[RESOURCE_COUNT];

	PageDialogBox();
	virtual ~PageDialogBox();

	void releaseRes();
	//! Loads the box in the colour style and places it and its buttons; the argument is
	//! not used. The dialog stays closed until the owner gives it an id.
	int CreateMenuItemSceneNode(int);
	//! The dialog id in each frame the left button is released (the dialog stays open); -2
	//! when the right one is (the dialog closes); -1 otherwise and while closed.
	int Update();
	void Paint();

	//! Opens the question under that id with those texts.
	void Open(int dialogId, int msgTextId, int leftTextId, int rightTextId);
	//! The left (0) or right (1) button's rectangle.
	const DialogArea& GetButtonRect(int button) const { return m_areas[button == 0 ? AREA_LEFT : AREA_RIGHT]; }

	int m_nMsgTextId;
	int m_nLeftTextId;
	int m_nRightTextId;
	//! The box's colour style, 0 to 5; set before loading.
	int m_nColor;
	NMAspriteSceneNode* m_pNode;
	DialogArea m_areas[AREA_COUNT];
	AnimObject2D* m_pBox;
	AnimObject2D* m_pSpare[2];
	//! -1 while closed.
	int m_nDialogId;
	//! Set in the frame in which the left button was released.
	bool m_bConfirmed;
};

#endif
