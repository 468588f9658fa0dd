// The players' avatars: the looks of the four player slots, one avatar per slot, twelve
// further avatars for the minigames that show people, the shared texture library, face
// sprites and animations, and a private scene whose camera they are drawn through.
#ifndef CORTEX_3D_AVATARMANAGER_H
#define CORTEX_3D_AVATARMANAGER_H

#include "Common/Singleton.h"
#include "LibAvatar/CActorContestant.h"
#include "LibAvatar/Sprite.h"
#include "LibAvatar/Texture.h"

#include "irrlicht.h"

class C3DResAniInt;

class AvatarManager : public Singleton<AvatarManager>
{
public:
	enum { PROFILE_COUNT = 4, CUSTOM_COUNT = 12, ANIM_COUNT = 22, AVATAR_ANIM_MAX = 20 };

	AvatarManager();
	virtual ~AvatarManager();

	//! Loads the archives, textures and face sprites and makes the four player avatars.
	//! An avatar archive that cannot be used is refused with a line naming it: the game
	//! then plays on with avatars that neither animate nor draw.
	void Init();
	//! False after the avatar archive was refused.
	bool HasAvatarClips() const { return m_bClipsLoaded; }
	//! Advances the enabled player avatars by the frame's real time.
	void Update();

	//! Profile 0..3 is a player slot; 4 is accepted too. A larger id stops the program.
	void SetCurrentProfileID(int nCurrentID);
	int GetCurrentProfileID() const { return m_nCurrentProfileID; }

	// Profile ids: -1 the current profile.
	void SetAvatarEnable(bool enable, int profile = -1);
	bool GetAvatarEnable(int profile = -1) const;
	void SetAvatarPos(const irr::core::vector3df& position, int profile = -1);
	void SetAvatarRot(const irr::core::vector3df& rotation, int profile = -1);
	const irr::core::vector3df& GetAvatarPos(int profile = -1) const;
	const irr::core::vector3df& GetAvatarRot(int profile = -1) const;
	//! Plays animation nAnim (below 20) at once, looped or once.
	void SetAvatarAnim(int nAnim, bool loop, int profile = -1);
	//! Queues the animation that follows the current one (below 20).
	void SetAvatarNextAnim(int nAnim, bool loop, int profile = -1);

	// Custom avatars: numbers 0..11 relative to the custom offset.
	void SetCustomAvatarOffset(int nOffset);
	void SetCustomAvatarPos(const irr::core::vector3df& position, int avatar);
	void SetCustomAvatarAnim(int nAnim, bool loop, int avatar);
	void SetCustomAvatarFace(int nFace, int avatar);
	void GenerateCustomAvatarsWithSetting(int avatar, CContestantSettings& look);

	//! Copies slot profile's look into that player's record and saves the player.
	void SaveAvatar(int profile);
	//! The slot holds a player's profile and its avatar is loaded (-1 the current slot).
	bool HasProfileActor(int profile = -1) const;
	void ReleaseUnusedProfileActors();
	void ReloadProfileActors();
	void ReleaseCustomActors();
	void ReloadCustomActors();

	//! The avatar's model-view matrix from a position and a rotation in degrees, turned
	//! for the screen orientation as the driver turns its own view.
	static void BuildModelViewMatrix(irr::core::CMatrix4<float>& out, const irr::core::vector3df& position,
			const irr::core::vector3df& rotation);

	void RenderAll();
	void RenderCurrent();
	void RenderFace();
	//! The avatars' own scene, whose camera places the title bar's face.
	irr::scene::ISceneManager* GetSceneManager() const { return m_sceneManager; }
	void RenderCustomAvatar(int avatar);
	void RenderCustomAvatarFace(int avatar, bool update);
	//! Part textures, the three painted faces and the tints of an actor after its look changed; face 0 shown.
	void Repaint(CActorContestant& actor);

	ActorProfile m_profiles;
	CActorContestant* m_profileActors[PROFILE_COUNT] = { nullptr, nullptr, nullptr, nullptr };
	TexturesLibrary m_texLib;
	Sprite m_boySprite;
	Sprite m_girlSprite;
	C3DResAniInt* m_anims[ANIM_COUNT] = { nullptr };
	irr::scene::ICameraSceneNode* m_camera = nullptr;
	irr::scene::ISceneManager* m_sceneManager = nullptr;
	irr::core::vector3df m_profilePos[PROFILE_COUNT + 1];
	irr::core::vector3df m_profileRot[PROFILE_COUNT + 1];
	bool m_profileEnabled[PROFILE_COUNT + 1] = { false, false, false, false, false };
	irr::core::CMatrix4<float> m_profileMatrix[PROFILE_COUNT + 1];
	irr::core::CMatrix4<float> m_customMatrix[CUSTOM_COUNT];
	irr::core::vector3df m_customPos[CUSTOM_COUNT];
	irr::core::vector3df m_customRot[CUSTOM_COUNT];
	CActorContestant* m_customActors[CUSTOM_COUNT] = { nullptr };
	int m_nCustomAvatarOffset = 0;
	CContestantSettings m_customLooks[CUSTOM_COUNT];

	//! The animations last asked of the current profile (the modes' tests read them).
	int m_nLastAnim = -1;
	int m_nNextAnim = -1;

private:
	int Profile(int profile) const;
	CActorContestant* Actor(int profile) const;
	CActorContestant* CustomActor(int avatar) const;
	//! A loaded avatar with its textures, faces and tints; a player's starts animation 0 looped.
	CActorContestant* CreateActor(CContestantSettings* look, bool profile);
	//! The shared animations from the avatar archive; why not, with none kept, on failure.
	const char* LoadClips();
	void BeginDraw();
	void EndDraw(bool face);

	int m_nCurrentProfileID = 0;
	class CMathInt* m_math = nullptr;
	bool m_bClipsLoaded = false;
};

#endif
