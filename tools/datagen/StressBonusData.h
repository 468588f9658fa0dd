// The demo data of StressPushOver, BugCounter, BallMaster, LogicHunter, CrazyShapes,
// CrazyNinja, CrazyCatch and CrazyDrive: level files, masks, sprites and the texts they show.
#ifndef CORTEX_TOOLS_DATAGEN_STRESSBONUSDATA_H
#define CORTEX_TOOLS_DATAGEN_STRESSBONUSDATA_H

#include <filesystem>
#include <string>
#include <vector>

//! dataDir stands for the game's "data/" folder. Counts the files written; false with
//! the reason on the first failure.
bool WriteStressBonusData(const std::filesystem::path& dataDir, int& files, std::string& error);


#endif
