// The profile editor: preview, edit, erase, save, name and birth date steps.
#ifndef CORTEX_GAMEMENU_PAGEPROFILE_H
#define CORTEX_GAMEMENU_PAGEPROFILE_H

#include "GameMenu/GameMenu.h"

class PageProfile : public GameMenu
{
public:
	PageProfile();
	~PageProfile() override;

	//! Starts the creation of a profile.
	void Init();
	int Update() override;
	void Paint() override {}

	enum { STEP_PREVIEW = 0, STEP_EDIT = 1, STEP_ERASE = 2, STEP_SAVE = 3, STEP_NAME = 4, STEP_BIRTH = 5 };
	int m_nPageStep;
	//! Set once a profile has been saved or chosen.
	bool m_bDone;
};

#endif
