// The choice of the coach: two neighbours of the row of four coaches stand side by side
// under their name plates, arrows slide the row, a touched coach steps forward and
// greets, OK confirms. During first play the chosen coach then introduces itself and
// the page saves the player. The page loads the coaches behind its own loading screen.
#ifndef CORTEX_GAMEMENU_PAGECHANGECOACH_H
#define CORTEX_GAMEMENU_PAGECHANGECOACH_H

#include "GameMenu/GameMenu.h"

#include <irrTypes.h>

class AnimObject2D;
class PageLoading;

class PageChangeCoach : public GameMenu
{
public:
	enum PageChangeCoachState { PCC_CHOOSE = 0, PCC_INTRODUCE = 1, PCC_LOADING = 2 };
	enum { SLIDE_MS = 1000, STEP_MS = 200, WALK_MS = 500, INTRO_TEXT = 896, HINT_TEXT = 336 };
	//! Coach ids in row order, their name texts in row order, their introductions by id.
	static const int COACH_SELECT_SORT[4];
	static const int COACH_SELECT_SORT_NAME[4];
	static const int k_CoachSelectInfo[4];

	PageChangeCoach();
	~PageChangeCoach() override;

	//! Starts over from the loading frames with the row at its start.
	void Init();
	//! Always 0; the owner reads m_bDone.
	int Update() override;
	void Paint() override;
	int CreateMenuItemSceneNode(int) override { return 0; }

	//! The coach shown in the left (0) or right (1) slot.
	int SlotCoach(int slot) const { return COACH_SELECT_SORT[(m_nSortIndex + slot) % 4]; }

	//! Set when the page is done.
	bool m_bDone;
	irr::u32 m_nSlideEnd;
	bool m_bSliding;
	int m_nSortIndex;
	int m_nTargetSortIndex;
	AnimObject2D* m_pLeftArrow;
	AnimObject2D* m_pRightArrow;
	AnimObject2D* m_pPlate;
	AnimObject2D* m_pConfirm;
	int m_nState;
	bool m_bOkArmed;
	bool m_bLeftArmed;
	bool m_bRightArmed;
	int m_nIntroTime;
	bool m_bIntroQueued;
	PageLoading* m_pLoading;
	bool m_bSelectionChanged;
	//! The introduction has saved the player (once).
	bool m_bSaved;

private:
	void UpdateLoading();
	void UpdateChoose();
	void UpdateIntroduce();
	void Slide(int direction);
	void SelectionEffect(int prev);
	void Confirm();
	void PaintChoose();
	void PaintIntroduce();
	void PaintMask(int bottom);
};

#endif
