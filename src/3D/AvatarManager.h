// The players' avatars. So far the current profile, which names the player in use and
// which the global settings store as the last profile, and the loading of the four
// player slots.
#ifndef CORTEX_3D_AVATARMANAGER_H
#define CORTEX_3D_AVATARMANAGER_H

#include "Common/Singleton.h"

class AvatarManager : public Singleton<AvatarManager>
{
public:
	AvatarManager();
	virtual ~AvatarManager();

	//! Loads the four player slots that have a saved record.
	void Init();
	//! Once a frame; no avatar is drawn in this build yet.
	void Update() {}

	//! Profile 0..3 is a player slot; 4 is accepted too. A larger id stops the program.
	void SetCurrentProfileID(int nCurrentID);
	int GetCurrentProfileID() const { return m_nCurrentProfileID; }

	//! Plays animation nAnim (below 20) on the avatar of a profile, -1 the current one.
	//! So far the request is only kept: the avatars are not drawn yet.
	void SetAvatarAnim(int nAnim, bool loop, int profile = -1);
	//! Queues the animation that follows the current one (below 20).
	void SetAvatarNextAnim(int nAnim, bool loop, int profile = -1);
	//! The offset added to custom avatar slot numbers (below 12).
	void SetCustomAvatarOffset(int nOffset);

	int m_nLastAnim = -1;
	int m_nNextAnim = -1;
	int m_nCustomAvatarOffset = 0;

private:
	int m_nCurrentProfileID;
};

#endif
