#include "MiniGamesB.h"

#include "MiniGamesBKit.h"

#include "Lang.h"
#include "MiniGame/TuningFileWriter.h"

using namespace mgb;

namespace
{
	// ------------------------------------------------------------------ tuning

	bool Tuning(Out& out)
	{
		for (const char* name :
				{"Domino", "MissingAnimal", "Ascending", "Balls", "CasinoChips", "Ninja", "SailorFrog", "PushOver"})
		{
			TuningFileWriter w;
			for (int group = 0; group < 4; ++group)
				for (int band = 0; band < 3; ++band)
					w.Set(group * 3 + band, short(10 + 5 * band));
			w.Set(12, 100);
			w.Set(13, 300);
			w.Set(14, 2500);
			w.Set(15, 1500);
			w.Set(16, 7000);
			w.Set(17, 5000);
			if (!w.Write(out.File(TuningFileWriter::PathOf(name)).string()))
				return out.Fail(w.GetError());
			++out.files;
		}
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
