// A data folder's avatar and coach files (the demo's, made by our writers), generated once
// per test process and copied into each test's own data folder.
#ifndef CORTEX_TESTS_AVATAR_FILES_H
#define CORTEX_TESTS_AVATAR_FILES_H

#include "CoachFiles.h"
#include "LibAvatar/AvatarDemoModel.h"

#include <filesystem>
#include <string>

//! Folder whose "data/" holds the avatar archives, face sprites and all coaches.
inline const std::string& AvatarFilesDir()
{
	static const std::string dir = [] {
		const std::filesystem::path root = std::filesystem::path(cortex_test::TmpRoot()) / "avatar_files";
		int files = 0;
		std::string error;
		avatardemo::WriteAvatarData((root / "data").string(), false, files, error);
		for (int coach = 0; coach < COACH_ID_MAX; ++coach)
			WriteCoachFiles((root / "data").string(), coach, files, error);
		return root.string();
	}();
	return dir;
}

//! Copies them into dataDir (the folder standing for "data/").
inline void CopyAvatarFiles(const std::filesystem::path& dataDir)
{
	std::filesystem::create_directories(dataDir);
	std::filesystem::copy(std::filesystem::path(AvatarFilesDir()) / "data", dataDir,
			std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

#endif
