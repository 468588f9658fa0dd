// The coaches' mesh and animation files for tests whose coach manager loads its coach:
// written once per test process and mounted on the given device's file system.
#ifndef CORTEX_TESTS_COACH_FILES_H
#define CORTEX_TESTS_COACH_FILES_H

#include "3D/CoachManager.h"
#include "3D/CoachMeshWriter.h"

#include "irrlicht.h"

#include <filesystem>
#include <string>

//! The folder holding "data/3d/characters/..." of all four coaches.
inline const std::string& CoachFilesDir()
{
	static const std::string dir = [] {
		const std::filesystem::path root = std::filesystem::path(cortex_test::TmpRoot()) / "coach_files";
		int files = 0;
		std::string error;
		for (int coach = 0; coach < COACH_ID_MAX; ++coach)
			WriteCoachFiles((root / "data").string(), coach, files, error);
		return root.string();
	}();
	return dir;
}

inline bool MountCoachFiles(irr::IrrlichtDevice* device)
{
	return device->getFileSystem()->addFileArchive(CoachFilesDir().c_str(), true, false, irr::io::EFAT_FOLDER);
}

#endif
