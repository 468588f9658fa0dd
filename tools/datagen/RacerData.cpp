// The demo data of Racer.
#include "MiniGamesA.h"

bool WriteRacerData(DemoOut&)
{
	return true;
}
