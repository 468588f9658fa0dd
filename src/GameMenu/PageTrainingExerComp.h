// The exercise-complete sequence that ends a training game: a band in the stage's colour
// slides down from above the screen; when it arrives a 3-D banner in the current language
// flies into place with a sound, and the page counts down 1400 ms.
#ifndef CORTEX_GAMEMENU_PAGETRAININGEXERCOMP_H
#define CORTEX_GAMEMENU_PAGETRAININGEXERCOMP_H

#include "GameMenu/GameMenu.h"

class AnimObject2D;
class NMAspriteSceneNode;

class PageTrainingExerComp : public GameMenu
{
public:
	enum { STYLE_COUNT = 6, RESOURCE_COUNT = 13, SHOW_MS = 1400, BAND_START_Y = -100, BAND_REST_Y = 130 };
	//! The band's and banner's picture per colour style (style 5 shows the yellow one).
	static const char* const k_ExerTexName[5];
	static const char* const mResource[RESOURCE_COUNT];

	PageTrainingExerComp();
	~PageTrainingExerComp() override;

	//! Starts the fall again; the band and the banner are made on the first call.
	int CreateMenuItemSceneNode(int) override;
	//! The banner, made once, outside any scene until it flies in.
	void InitExerComp(int style);
	//! The banner joins the game's scene and flies into place.
	void StartExerComp();
	//! The band falls; once arrived the display time runs down. Returns the time left.
	int Update() override;
	void Paint() override;
	//! Hides the banner.
	void reset();

	//! The picture of the band and banner for a colour style.
	static const char* StyleImage(int style);

	int m_timeLeft;
	NMAspriteSceneNode* m_banner;
	AnimObject2D* m_band;
	bool m_firstFrame;
	int m_bandX;
	int m_bandY;
	float m_bandScale;
	bool m_arrived;
};

#endif
