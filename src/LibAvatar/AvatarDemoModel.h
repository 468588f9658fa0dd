// The avatar data of the demo and the tests, made with our writers: the morph-object
// archive (14 meshes on a skinned body, 22 short clips and a spare member), the part
// texture library (ids 302 to 314, PVRTC 4 bpp) and the two face sprites.
#ifndef CORTEX_LIBAVATAR_AVATARDEMOMODEL_H
#define CORTEX_LIBAVATAR_AVATARDEMOMODEL_H

#include "LibAvatar/AvatarWriters.h"

#include <string>

namespace avatardemo
{
	avatarfile::Geometry Model();
	avatarfile::Animation Clip(int member);
	avatarfile::Bytes MorphObjects();
	//! white: every texture plain white, so tints show unchanged.
	avatarfile::Bytes TextureLibrary(bool white = false);
	//! sex 1 boy, 0 girl: every frame the face tables reach.
	avatarfile::Bytes FaceSprite(int sex);
	//! Writes the four avatar files under dataDir ("data/" stands for dataDir).
	bool WriteAvatarData(const std::string& dataDir, bool whiteTextures, int& files, std::string& error);

	//! Model units (what the camera sees) to file units.
	constexpr int kUnit = 262144;
}

#endif
