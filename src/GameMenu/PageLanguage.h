// The screen on which the player chooses the game's language: a title and six flag
// buttons in two rows of three on a black field.
#ifndef CORTEX_GAMEMENU_PAGELANGUAGE_H
#define CORTEX_GAMEMENU_PAGELANGUAGE_H

#include "Common/AnimObject2D.h"

class PageLanguage
{
public:
	enum { FLAG_COUNT = 6 };

	PageLanguage();
	virtual ~PageLanguage();

	void CalcFlagPositions();
	//! -1 while no language is chosen; from the frame after the choice on, applies it
	//! and returns 0.
	int Update();
	void Paint();

	int GetSelectedLanguage() const { return m_selected; }

	//! Stores the language in the global settings and saves them; switches the texts
	//! to it when it is not the current language.
	void SelectLanguage(int lang);

	//! "data/snd/sfx/sfx_selected.wav".
	enum { SND_SFX_SELECTED = 49 };

	struct FlagRect
	{
		int left, top, right, bottom;
	};

	//! The chosen language, -1 while none.
	int m_selected;
	//! The button under the finger since the touch went down, -1 none.
	int m_touched;
	int m_titleX;
	int m_titleY;
	//! The buttons in logical screen coordinates; button k shows language k.
	FlagRect m_flagRect[FLAG_COUNT];
	AnimObject2D m_flags;

private:
	void PlaySelectedSound();
};

#endif
