// The demo data of Square, CubeCompare, StressBus, Hohiha, SnowGazer, FinishLine and
// BallGazer: level files, Hohiha's avatar looks, their sprites, pictures and the green
// cube, and the game texts they show.
#ifndef CORTEX_TOOLS_DATAGEN_BRAINVISIONGAMES_H
#define CORTEX_TOOLS_DATAGEN_BRAINVISIONGAMES_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteBrainVisionGamesData(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
