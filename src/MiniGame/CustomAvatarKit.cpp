/*
 * Places and draws custom avatars through the avatar manager. A caller opens the pass with Begin,
 * calls DrawFace per head and closes it with End. The manager is looked up again on each use, so
 * it may appear late.
 */
#include "MiniGame/CustomAvatarKit.h"

#include "3D/AvatarManager.h"
#include "3D/NMStageManager.h"
#include "Common/Graphics.h"
#include "MiniGame/MiniGameKit.h"

#include <algorithm>

namespace CustomAvatarKit
{

AvatarManager* Avatars()
{
	// Until the manager has loaded its avatars (some test set-ups never do), its custom
	// actors cannot be made.
	AvatarManager* avatars = AvatarManager::msSingleton;
	return avatars && avatars->m_anims[0] ? avatars : nullptr;
}

void Place(int avatar, int x, int y, float depth)
{
	AvatarManager* avatars = Avatars();
	NMStageManager* stage = MiniGameKit::Stage();
	if (!avatars || !stage || !avatars->GetSceneManager())
		return;
	avatars->SetCustomAvatarPos(stage->ScreenToWorldAtCamZ(x, y, depth, avatars->GetSceneManager()), avatar);
}

bool Begin()
{
	AvatarManager* avatars = Avatars();
	if (!avatars || !avatars->GetSceneManager() || !MiniGameKit::Stage())
		return false;
	GFX_Start3DRender(false, avatars->GetSceneManager());
	return true;
}

// Call this only after Begin returned true; it doesn't check that a pass was started.
void End()
{
	GFX_End3DRender();
}

void DrawFace(int avatar, int x, int y, float depth, bool advance)
{
	// Placing comes first, so one avatar can be drawn at several points in turn.
	Place(avatar, x, y, depth);
	if (AvatarManager* avatars = Avatars())
		avatars->RenderCustomAvatarFace(avatar, advance);
}

int BagSize(int looks)
{
	return std::min(looks, 256);
}

int FreeSlots()
{
	AvatarManager* avatars = Avatars();
	// Without a loaded manager, the full CUSTOM_COUNT is reported.
	return AvatarManager::CUSTOM_COUNT - (avatars ? avatars->m_nCustomAvatarOffset : 0);
}

}
