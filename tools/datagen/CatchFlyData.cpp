// The demo data of CatchFly.
#include "MiniGamesA.h"

bool WriteCatchFlyData(DemoOut&)
{
	return true;
}
