/*
 * Writes the tuning tables first, then each minigame's art and levels, stopping at the first
 * failure; files written before it stay on disk and counted.
 */
#include "MiniGamesB.h"

#include "MiniGamesBKit.h"

#include "Lang.h"

using namespace mgb;

namespace
{
	// ------------------------------------------------------------------ tuning

	bool Tuning(Out& out)
	{
		for (const char* name :
				{"Domino", "MissingAnimal", "Ascending", "Balls", "CasinoChips", "Ninja", "SailorFrog", "PushOver"})
			if (!WriteDemoTuningFile(out.dir, name, out.files, out.error))
				return false;
		return true;
	}
}

bool WriteMiniGamesBData(const fs::path& dataDir, int& files, std::string& error)
{
	// Out holds files and error by reference, so every writer updates the caller's own. error must
	// arrive empty, since Out::Text fails on any text already there.
	Out out{dataDir, files, error};
	return Tuning(out) && WriteDominoData(out) && WriteMissingAnimalData(out) && WriteAscendingData(out)
		&& WriteBallsData(out) && WriteCasinoChipsData(out) && WriteNinjaData(out) && WriteSailorFrogData(out)
		&& WritePushOverData(out);
}

