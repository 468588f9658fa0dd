// The 3-D coach. So far only the coaches' lock flags, which the unlock system sets
// from the current player's record, and the coach's speech page.
#ifndef CORTEX_3D_COACHMANAGER_H
#define CORTEX_3D_COACHMANAGER_H

#include "Common/Singleton.h"

enum { COACH_ID_MAX = 4 };

class PageTips;

class CoachManager : public Singleton<CoachManager>
{
public:
	CoachManager();
	virtual ~CoachManager();

	//! Creates the speech page.
	void Init();

	//! Once a frame; the coach is not drawn in this build yet.
	void Update() {}

	//! Shows or hides that coach.
	void SetCoachEnable(bool enable, int nCoachID);
	bool GetCoachEnable(int nCoachID) const;

	void SetLockCoach(int nCoachID, bool locked);
	bool GetLockCoach(int nCoachID) const;

	//! The current coach, 0..3.
	int m_nDefaultCoachID;

	//! What the coach says; made by Init, owned, used directly by other pages.
	PageTips* m_pPageTips;
	//! Render paints the speech page while set.
	bool m_bShowTips;

private:
	// The third and fourth coaches start locked.
	bool m_bLockCoach[COACH_ID_MAX];
	bool m_bCoachEnable[COACH_ID_MAX];
};

#endif
