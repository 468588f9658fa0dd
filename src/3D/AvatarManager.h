// The players' avatars. So far the current profile, which names the player in use and
// which the global settings store as the last profile, and the loading of the four
// player slots.
#ifndef CORTEX_3D_AVATARMANAGER_H
#define CORTEX_3D_AVATARMANAGER_H

#include "Common/Singleton.h"

#include "irrlicht.h"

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

	// The face on the title bar: per profile 0..4 an enable flag, a position and a
	// rotation in degrees (-1: the current profile). No actor is drawn in this build yet.
	void SetAvatarEnable(bool on, int profile = -1);
	bool GetAvatarEnable(int profile = -1) const;
	void SetAvatarPos(const irr::core::vector3df& pos, int profile = -1);
	const irr::core::vector3df& GetAvatarPos(int profile = -1) const;
	void SetAvatarRot(const irr::core::vector3df& rot, int profile = -1);
	const irr::core::vector3df& GetAvatarRot(int profile = -1) const;
	void RenderFace() {}
	irr::scene::ISceneManager* GetSceneManager() const { return m_pSceneMgr; }

	int m_nLastAnim = -1;
	int m_nNextAnim = -1;
	int m_nCustomAvatarOffset = 0;

private:
	enum { PROFILE_IDS = 5 };
	int ProfileIndex(int profile) const;

	int m_nCurrentProfileID;
	bool m_bAvatarEnable[PROFILE_IDS] = {};
	irr::core::vector3df m_avatarPos[PROFILE_IDS];
	irr::core::vector3df m_avatarRot[PROFILE_IDS];
	irr::scene::ISceneManager* m_pSceneMgr = nullptr;
};

#endif
