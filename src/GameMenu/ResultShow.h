// What the daily tests' result pages share: their music, the coach stepping in with a
// remark, the grade sound, the title bar's confirm once a show ends, the caption and the
// coach and bar painted over the page.
#ifndef CORTEX_GAMEMENU_RESULTSHOW_H
#define CORTEX_GAMEMENU_RESULTSHOW_H

class AnimObject2D;

namespace ResultShow
{
	//! A page's sprite, enabled, visible, at scale 1.5, playing animation anim looping
	//! (none for -1); empty when its files do not load.
	AnimObject2D* NewSprite(const char* sprite, const char* image, int anim);
	//! Music 131 looping: started again (looping sounds stopped first) when it neither
	//! plays nor waits to.
	void KeepChartMusic();
	//! The coach shows and says coach text id, walking in from the left.
	void CoachRemark(int textId);
	//! The grade sound of a grade band 0 (worst) to 5 (best): 24, 43, 46, 45, 42, 41.
	int GradeSound(int band);
	//! The title bar offers confirm alone; its released button of this frame.
	int OfferConfirm();
	//! Game text id on text layer 0 centred at (x, y), in the language's font.
	void DrawCaption(int textId, int x, int y, int japaneseGap, float japaneseScale, float scale);
	//! The coach, the title bar and, once the show ended, its confirm button.
	void PaintOverlay(bool ended);
}

#endif
