// The first state of every run: settles the language (saved, from the desktop's
// preferred language at the first play, or asked on the language page) and hands over
// to the poster.
#ifndef CORTEX_GAMESTATE_GSLANGUAGESELECTION_H
#define CORTEX_GAMESTATE_GSLANGUAGESELECTION_H

#include "GameState/GameState.h"

class PageLanguage;

class GSLanguageSelection : public GameState
{
public:
	explicit GSLanguageSelection(GameStateName name);
	~GSLanguageSelection() override;

	void Update() override;
	void Paint() override;

	PageLanguage* m_pPageLanguage;
};

#endif
