// The real clock for one test of real-time behaviour in a program whose tests run on the
// stepped clock, and the stepped clock back after it.
#ifndef CORTEX_TESTS_STEPPEDCLOCK_H
#define CORTEX_TESTS_STEPPEDCLOCK_H

#include "CGameClock.h"

class RealClock
{
public:
	RealClock() : m_bWasStepped(irr::CGameClock::isStepped()) { irr::CGameClock::setStepped(false); }
	~RealClock() { irr::CGameClock::setStepped(m_bWasStepped); }
	RealClock(const RealClock&) = delete;
	RealClock& operator=(const RealClock&) = delete;

private:
	bool m_bWasStepped;
};

#endif
