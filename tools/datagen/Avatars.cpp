// The avatar and coach data of the demo: the avatar archives, part textures and face
// sprites, and the four coaches' skinned meshes with their ten animations each.
#include "3D/CoachManager.h"
#include "3D/CoachMeshWriter.h"
#include "LibAvatar/AvatarDemoModel.h"

#include <filesystem>
#include <string>

bool WriteDemoAvatars(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	if (!avatardemo::WriteAvatarData(dataDir.string(), false, files, error))
		return false;
	for (int coach = 0; coach < COACH_ID_MAX; ++coach)
		if (!WriteCoachFiles(dataDir.string(), coach, files, error))
			return false;
	return true;
}
