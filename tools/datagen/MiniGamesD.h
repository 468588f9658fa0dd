// The demo data of MathLogic, Snowflake, BusJourney, Traveling and TroutRoute: level
// tables, passenger looks and bus rows, sprites with readable digits, flake meshes and
// textures, the touch-wave sprite, and the game texts they show.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESD_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESD_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteMiniGamesDData(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
