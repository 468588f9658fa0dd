// The demo data's sounds: every file of the sound-id table, effects and voices
// as short PCM tones of distinct pitch and music tracks as short AAC files, so
// the game plays sound out of the box.
#include "SfxEngine/SoundFixtureWriter.h"
#include "SfxEngine/SoundIds.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

//! dataDir stands for the game's "data/" folder. Counts the files written into files;
//! on failure leaves the reason in error and returns false.
bool WriteDemoSounds(const fs::path& dataDir, int& files, std::string& error)
{
	static const char kPrefix[] = "data/";
	std::set<std::string> written;
	for (int id = 0; id < SND::kSoundCount; ++id)
	{
		const char* relative = SND::getSoundString(id);
		// Several ids share one file: the first id's tone stands for all of them.
		if (!written.insert(relative).second)
			continue;
		if (std::strncmp(relative, kPrefix, sizeof(kPrefix) - 1) != 0)
		{
			error = std::string("sound path outside data/: ") + relative;
			return false;
		}
		const fs::path file = dataDir / (relative + sizeof(kPrefix) - 1);
		std::error_code ec;
		fs::create_directories(file.parent_path(), ec);
		if (ec)
		{
			error = "cannot create " + file.parent_path().string() + ": " + ec.message();
			return false;
		}
		const SoundFixtureWriter::Tone tone = SoundFixtureWriter::ToneForSound(id);
		std::string why;
		const bool ok = id >= SND::M_AFRICA ? SoundFixtureWriter::WriteToneM4a(file.string(), tone, &why)
		                                    : SoundFixtureWriter::WriteToneWav(file.string(), tone, &why);
		if (!ok)
		{
			error = "cannot write " + file.string() + ": " + why;
			return false;
		}
		++files;
	}
	return true;
}
