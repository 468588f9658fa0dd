#include "3D/CoachManager.h"

#include "GameMenu/PageTips.h"

#include "irrlicht.h"

CoachManager::CoachManager()
	: m_fCoachPosition{0, 0, 0}, m_nDefaultCoachID(1), m_pPageTips(nullptr), m_bShowTips(true),
	  m_bLockCoach{false, false, true, true}, m_bCoachEnable{false, false, false, false}
{
}

CoachManager::~CoachManager()
{
	delete m_pPageTips;
}

void CoachManager::Init()
{
	if (!m_pPageTips)
		m_pPageTips = new PageTips();
}

void CoachManager::SetLockCoach(int nCoachID, bool locked)
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	m_bLockCoach[nCoachID] = locked;
}

bool CoachManager::GetLockCoach(int nCoachID) const
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	return m_bLockCoach[nCoachID];
}

void CoachManager::SetCoachEnable(bool enable, int nCoachID)
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	m_bCoachEnable[nCoachID] = enable;
}

bool CoachManager::GetCoachEnable(int nCoachID) const
{
	NM_ASSERT(nCoachID >= 0 && nCoachID < COACH_ID_MAX);
	return m_bCoachEnable[nCoachID];
}

void CoachManager::SetCoachPositon(const irr::core::vector3df& position, int)
{
	m_fCoachPosition[0] = position.X;
	m_fCoachPosition[1] = position.Y;
	m_fCoachPosition[2] = position.Z;
}

void CoachManager::SetCoachSmoothToTarget(int, int, irr::core::vector3df* position, irr::core::vector3df*,
		irr::core::vector3df*)
{
	// Without a coach node there is nothing to animate: the coach is at the target at once.
	if (position)
		SetCoachPositon(*position, -1);
}
