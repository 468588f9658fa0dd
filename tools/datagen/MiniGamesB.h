// The demo data of Domino, MissingAnimal, Ascending, Balls, CasinoChips, Ninja,
// SailorFrog and PushOver: their tuning tables, level files, sprites and meshes, and
// the game texts they format.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESB_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESB_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteMiniGamesBData(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
