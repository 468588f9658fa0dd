// The vision test's result page: the eye age (20 to 70) rolls in on two digit reels, the
// units first, then the tens; a grade stamp grows in with a sound and the coach steps in
// with a remark.
#ifndef CORTEX_GAMEMENU_PAGEDTVISION_H
#define CORTEX_GAMEMENU_PAGEDTVISION_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class Font;

//! Frames to wait before each reel step, by the step's stage.
extern const int k_waitFrame[6];
//! Digits a reel step advances, by the step's stage.
extern const int k_jumpStep[5];

class PageDTVision : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 5, TITLE_TEXT = 394 };
	enum Phase
	{
		PHASE_STOPPED = -1,
		PHASE_UNITS = 0,
		PHASE_TENS = 1
	};
	struct Point
	{
		int x, y;
	};
	static const char* const mResource[RESOURCE_COUNT];

	PageDTVision();
	~PageDTVision() override;

	//! The test's raw result r: the eye age and its grade; the reels start over.
	void SetupResultShow(int r);
	//! -1 while the show runs, then the title bar's released button of the frame.
	int Update() override;
	void Paint() override;
	//! Both sprites and the title; the result stays.
	int CreateMenuItemSceneNode(int) override;

	int m_nResult;
	int m_nEyeAge;
	int m_nShown;
	int m_nGrade;
	float m_fStampScale;
	int m_nPhase;
	int m_nSpins;
	int m_nWait;
	bool m_bCoachCue;
	AnimObject2D* m_pResult;
	AnimObject2D* m_pDigits;
	Font* m_pFont;
	Point m_pos[3];

private:
	//! One frame of a reel; true once it stopped on its digit.
	bool StepReel(int firstStage, int unit, int wrap);
};

#endif
