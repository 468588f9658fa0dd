// The folder of a headless game run with the online client: empty game scripts, the
// avatar files and the online client's test packs under dir + "data/".
#ifndef CORTEX_TESTS_ONLINE_GAME_FOLDER_H
#define CORTEX_TESTS_ONLINE_GAME_FOLDER_H

#include "AvatarFiles.h"
#include "TavnetFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

inline bool MakeOnlineGameFolder(const std::string& dir, std::string& error)
{
	std::filesystem::remove_all(dir);
	std::filesystem::create_directories(dir + "data/tavnet");
	std::filesystem::create_directories(dir + "data/scripts");
	for (const char* script : {"strict", "utility", "keycodes"})
		std::ofstream(dir + "data/scripts/" + script + ".lua") << "-- empty\n";
	CopyAvatarFiles(dir + "data");
	return WriteTavnetTestPacks(dir + "data/tavnet/", error);
}

#endif
