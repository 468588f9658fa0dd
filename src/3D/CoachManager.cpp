#include "3D/CoachManager.h"

#include "GameMenu/PageTips.h"

CoachManager::CoachManager()
	: m_nDefaultCoachID(1), m_pPageTips(nullptr), m_bShowTips(true), m_bLockCoach{false, false, true, true},
	  m_bCoachEnable{false, false, false, false}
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
