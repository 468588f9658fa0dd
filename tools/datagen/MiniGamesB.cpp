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
	Out out{dataDir, files, error};
	return Tuning(out) && WriteDominoData(out) && WriteMissingAnimalData(out) && WriteAscendingData(out)
		&& WriteBallsData(out) && WriteCasinoChipsData(out) && WriteNinjaData(out) && WriteSailorFrogData(out)
		&& WritePushOverData(out);
}

void ApplyMiniGamesBTexts(int content, const std::string& lang, std::vector<std::wstring>& texts)
{
	// Ninja's prompt holds the picture of the asked colour in its "%ls" slot.
	if (content == LangMgr::TEXT_GAMESTRING && texts.size() > 231)
		texts[231] = L"Text 231 %ls - " + std::wstring(lang.begin(), lang.end());
}
