/*
 * Forwards minigame requests to the game's singletons, testing the pointer first and giving a
 * neutral result when it is null. Singletons are looked up afresh on each call, so one that is
 * created or destroyed later is noticed at once. The sound player is the exception: it is kept
 * here and has to be handed over through SetSoundPlayer.
 */
#include "MiniGame/MiniGameServices.h"

#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "3D/NMStageManager.h"
#include "NMGame.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

#include "irrlicht.h"

namespace
{
	// Not owned: nothing here deletes it, so it must be reset to null before the player is
	// destroyed.
	SoundPlayer* s_pSoundPlayer = nullptr;
}

namespace MiniGameServices
{
	irr::IrrlichtDevice* GetDevice()
	{
		return Root::msSingleton ? Root::msSingleton->m_pDevice : nullptr;
	}

	unsigned int GetDeviceTime()
	{
		irr::IrrlichtDevice* device = GetDevice();
		// The timer is tested as well as the device, so a device without one also reads as time 0.
		return device && device->getTimer() ? device->getTimer()->getTime() : 0u;
	}

	SoundPlayer* GetSoundPlayer()
	{
		return s_pSoundPlayer;
	}

	void SetSoundPlayer(SoundPlayer* player)
	{
		s_pSoundPlayer = player;
	}

	void Play(int id, int loop)
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->Play(id, loop, 1.0f, 0);
	}

	void Stop(int id)
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->Stop(id);
	}

	void StopAll()
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->StopAll();
	}

	void StopLoopingSound()
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->StopLoopingSound();
	}

	void LoadSFX(int id)
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->LoadSFX(id);
	}

	void ReleaseSFXNotOfterUsed()
	{
		if (s_pSoundPlayer)
			s_pSoundPlayer->ReleaseSFXNotOfterUsed();
	}

	bool IsPlayingOrPending(int id)
	{
		if (!s_pSoundPlayer)
			return false;
		return s_pSoundPlayer->IsRealPlaying(id) || s_pSoundPlayer->IsInDelayedPool(id);
	}

	int GetCurrentCoach()
	{
		// The fallback 0 is also a valid coach id, so a caller can't tell the two apart;
		// IsMaleCoach then gives false.
		return CoachManager::msSingleton ? CoachManager::msSingleton->m_nDefaultCoachID : 0;
	}

	bool IsMaleCoach()
	{
		const int coach = GetCurrentCoach();
		return coach == 1 || coach == 3;
	}

	void SetAvatarAnim(int anim, bool loop)
	{
		if (AvatarManager::msSingleton)
			AvatarManager::msSingleton->SetAvatarAnim(anim, loop, -1);
	}

	void SetAvatarNextAnim(int anim, bool loop)
	{
		if (AvatarManager::msSingleton)
			AvatarManager::msSingleton->SetAvatarNextAnim(anim, loop, -1);
	}

	void SetCustomAvatarOffset(int offset)
	{
		if (AvatarManager::msSingleton)
			AvatarManager::msSingleton->SetCustomAvatarOffset(offset);
	}

	void SetMiniGameSceneMgr(irr::scene::ISceneManager* smgr)
	{
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->SetMiniGameSceneMgr(smgr);
	}

	void SetCurrentStage(int stageId)
	{
		// The range test guards the cast to the enum. An id such as -1 is ignored and the current
		// stage stays selected.
		if (NMStageManager::msSingleton && stageId >= 0 && stageId < STAGE_ID_MAX)
			NMStageManager::msSingleton->SetCurrentStageID((NM_STAGE_ID)stageId);
	}

	void InitializeCurrentStage()
	{
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->InitializeCurrentStage();
	}

	void RenderStageForeGround()
	{
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->RenderStageForeGround();
	}

	void SetGlobalAlpha(float alpha)
	{
		// Root can exist before its game object does, so both are tested.
		NMGame* game = Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
		if (game)
			game->m_fGlobalAlpha = alpha;
	}

	int GetColorStyle()
	{
		return NMStageManager::msSingleton ? NMStageManager::msSingleton->GetInterfaceStyle() : -1;
	}

	bool LoadSprite(AnimObject2D& sprite, const char* file, const char* image)
	{
		// Tested before the sprite is touched, so a false from here leaves it unchanged.
		if (!Root::msSingleton || !Root::msSingleton->m_pDriver || !ASpriteManager::msSingleton)
			return false;
		return sprite.Load(file, image);
	}
}
