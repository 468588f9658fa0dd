// The stress test's result page: the stress score counts up beside a gauge, then a grade
// stamp grows in with a sound; the coach steps in with a remark chosen by the result.
#ifndef CORTEX_GAMEMENU_PAGEDTSTRESS_H
#define CORTEX_GAMEMENU_PAGEDTSTRESS_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class Font;

class PageDTStress : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 3, TITLE_TEXT = 394 };
	struct Point
	{
		int x, y;
	};
	static const char* const mResource[RESOURCE_COUNT];

	PageDTStress();
	~PageDTStress() override;

	//! The test's raw result r: score 100 - r / 40 held within 0 to 100 and its grade;
	//! the show starts over.
	void SetupResultShow(int r);
	//! 0 while the show runs, then the title bar's released button of the frame.
	int Update() override;
	void Paint() override;
	//! The sprite and the title; the result is cleared for SetupResultShow.
	int CreateMenuItemSceneNode(int) override;

	//! The coach text of the remark for a raw result (random within its band).
	static int RemarkFor(int r);

	int m_nResult;
	int m_nScore;
	int m_nShown;
	int m_nGrade;
	float m_fStampScale;
	bool m_bCoachCue;
	AnimObject2D* m_pResult;
	Font* m_pFont;
	Point m_pos[4];

private:
	void PlaceAll();
};

#endif
