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
//! The demo online service's players, photos and rank lists: "tavnet/leaderboard.txt" (the
//! stand-in's --board file) and the pictures beside it under "tavnet/photos/".
bool WriteDemoBoard(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
