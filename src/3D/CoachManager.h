// The 3-D coach. So far only the coaches' lock flags, which the unlock system sets
// from the current player's record, and the coach's speech page.
#ifndef CORTEX_3D_COACHMANAGER_H
#define CORTEX_3D_COACHMANAGER_H

#include "Common/Singleton.h"

enum { COACH_ID_MAX = 4 };

class PageTips;

namespace irr
{
	namespace core
	{
		template <class T>
		class vector3d;
	}
}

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

	//! Places the coach (-1: the current one). The coach has no 3-D node in this build
	//! yet, so the placement is only kept.
	void SetCoachPositon(const irr::core::vector3d<float>& position, int nCoachID);
	//! Moves the coach smoothly to the placement over durationMs; null parts stay.
	void SetCoachSmoothToTarget(int durationMs, int nCoachID, irr::core::vector3d<float>* position,
			irr::core::vector3d<float>* rotation, irr::core::vector3d<float>* scale);
	//! The placement last given, x, y, z.
	float m_fCoachPosition[3];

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
