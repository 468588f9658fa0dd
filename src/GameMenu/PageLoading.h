// The loading screen shown while a state, a mode or a page loads its resources over
// several frames: black, and in its fuller form an animated brain, the loading text and a
// progress bar. Touch input is locked from Setup to Reset so that no page reacts.
#ifndef CORTEX_GAMEMENU_PAGELOADING_H
#define CORTEX_GAMEMENU_PAGELOADING_H

#include <string>

class AnimObject2D;

class PageLoading
{
public:
	enum PageLoadingType
	{
		PAGE_LOADING_PLAIN = 0,  //!< a black screen only
		PAGE_LOADING_BRAIN = 1   //!< the brain, the loading text and the bar
	};

	PageLoading();
	virtual ~PageLoading();

	//! Locks touch input and starts the steps over.
	void Setup(PageLoadingType type, int maxStep);
	//! Shows the progress of a step; a step counter beyond the last is a bug. Returns -1.
	int Update(int step);
	void Paint();
	//! Unlocks touch input and clears the steps.
	void Reset();
	//! The bar at percent (0 to 100) of its length.
	void DrawLoadingBar(float percent);
	int GetMaxStep() const { return m_nMaxStep; }
	//! The bar's fill in per cent: the shown step of the maximum, whole, 0 for a negative
	//! step or a maximum of 0 or less.
	int GetPercent() const;

	//! The owner's count of loading steps done.
	static int s_loadStep;

	//! Empty unless the owner names the screen; nothing reads it.
	std::string m_strMiniGameName;
	AnimObject2D* m_pBrain;
	int m_nShownStep;
	int m_nMaxStep;
	PageLoadingType m_type;
};

#endif
