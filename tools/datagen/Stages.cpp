// The stage data of the demo: stage scenes, backgrounds, countdown meshes and particle
// templates, built with the engine on a null driver and saved through its scene writer.
#include "3D/StageSceneWriter.h"

#include "irrlicht.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool WriteDemoStages(const fs::path& dataDir, int& files, std::string& error)
{
	irr::SIrrlichtCreationParameters params;
	params.DriverType = irr::video::EDT_NULL;
	irr::IrrlichtDevice* device = irr::createDeviceEx(params);
	if (!device)
	{
		error = "cannot start the engine to build the stage scenes";
		return false;
	}
	const bool ok = WriteStageData(device, dataDir.string(), files, error);
	device->drop();
	return ok;
}
