// Every game test runs on the stepped clock: a frame moves the game's clocks by 33 ms and
// nothing waits, so that no result depends on how fast the machine runs the frames. A test
// of real-time behaviour turns it off for itself (RealClock in support/SteppedClock.h).
#include "CGameClock.h"

#include <gtest/gtest.h>

namespace
{
	class SteppedClockEnvironment : public testing::Environment
	{
	public:
		void SetUp() override { irr::CGameClock::setStepped(true); }
		void TearDown() override { irr::CGameClock::setStepped(false); }
	};

	testing::Environment* const kStepped = testing::AddGlobalTestEnvironment(new SteppedClockEnvironment);
}
