// The demo data of NumberOrder, AnimalCounter, Cube and Triangles: their tuning tables,
// level files, sprites and meshes, and the game texts they show.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESC_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESC_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteMiniGamesCData(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
