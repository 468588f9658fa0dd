// The demo data of OpenSeason.
#include "MiniGamesA.h"

bool WriteOpenSeasonData(DemoOut&)
{
	return true;
}
