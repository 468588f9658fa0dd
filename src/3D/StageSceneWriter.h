// Writes small stage data of the game's own making: the stage scenes with the node ids
// and names the stage manager looks for, the stage and menu background pictures, the
// countdown meshes and the particle templates. The demo data generator and the tests
// use it; scenes are built with the engine's nodes and saved through its scene writer.
#ifndef CORTEX_3D_STAGESCENEWRITER_H
#define CORTEX_3D_STAGESCENEWRITER_H

#include <string>

namespace irr
{
	class IrrlichtDevice;
}

//! Ids of the particle templates in "minigames/numberhunter/trace.irr".
enum
{
	TRACE_TEMPLATE_SPARK = 1,
	TRACE_TEMPLATE_STAR = 2,
	TRACE_TEMPLATE_SNOW = 3,
	//! Bursts: nine colours (set k = 0..8) of three systems each: 309 + 3k sparks,
	//! 310 + 3k fine dust, 311 + 3k large glows. Ids 309..335.
	TRACE_TEMPLATE_BURST_FIRST = 309,
	TRACE_TEMPLATE_BURST_LAST = 335
};

//! The colours of the burst sets 0..8, in set order: the names of their pictures
//! "data/minigames/numberhunter/particle_<name>.png", which also tint the templates.
extern const char* const TRACE_BURST_COLOUR_NAMES[9];

//! The engine's scene writer names a material's empty texture layer "0", which its
//! reader then tries to open as a file: leaves such layers of a saved scene empty.
bool ClearEmptySceneTextures(const std::string& file);

//! dataDir stands for the game's "data/" folder. device: any engine device (a null
//! driver serves). Counts the files written; false with a reason on the first failure.
bool WriteStageData(irr::IrrlichtDevice* device, const std::string& dataDir, int& files, std::string& error);

#endif
