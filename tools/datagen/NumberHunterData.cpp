// The demo data of NumberHunter.
#include "MiniGamesA.h"

bool WriteNumberHunterData(DemoOut&)
{
	return true;
}
