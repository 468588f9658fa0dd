// The loading page shown while a mode loads or unloads a minigame: an animation and a
// bar that advances one step a frame. Touch input is locked while it runs.
#ifndef CORTEX_GAMEMENU_PAGELOADING_H
#define CORTEX_GAMEMENU_PAGELOADING_H

#include "GameMenu/GameMenu.h"

#include <string>

class PageLoading : public GameMenu
{
public:
	enum PageLoadingType
	{
		PAGE_LOADING_PLAIN = 0,
		PAGE_LOADING_BRAIN = 1
	};

	PageLoading();
	~PageLoading() override;

	//! Locks touch input and starts the steps over.
	void Setup(PageLoadingType type, int maxStep);
	//! Shows the progress of a step; a step beyond the last is a bug.
	int Update(int step);
	int Update() override { return Update(s_loadStep); }
	void Paint() override {}
	//! Unlocks touch input and clears the steps.
	void Reset();
	int GetMaxStep() const { return m_nMaxStep; }

	//! The step counter the modes advance by one a frame.
	static int s_loadStep;

	PageLoadingType m_type;
	int m_nMaxStep;
	int m_nShownStep;
	//! Set before Update(1); the page does not draw it.
	std::string m_strMiniGameName;
};

#endif
