// The demo data of the online leaderboard: its sprites, the placeholder photo and the
// texts its boards show.
#ifndef CORTEX_TOOLS_DATAGEN_LEADERBOARD_H
#define CORTEX_TOOLS_DATAGEN_LEADERBOARD_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteDemoLeaderboard(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
