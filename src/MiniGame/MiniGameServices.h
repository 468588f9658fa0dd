// Where the minigame framework reaches the game around it: the engine device held by
// Root, the game's sound player, the player's avatar, the coach, the stage and the
// game object's global alpha. Every call here tolerates a neighbour that does not exist
// (tools and headless runs make only what they need), so the framework never tests.
#ifndef CORTEX_MINIGAME_MINIGAMESERVICES_H
#define CORTEX_MINIGAME_MINIGAMESERVICES_H

class AnimObject2D;
class SoundPlayer;

namespace irr
{
	class IrrlichtDevice;
	namespace scene
	{
		class ISceneManager;
	}
}

namespace MiniGameServices
{
	//! Root's engine device; null without Root.
	irr::IrrlichtDevice* GetDevice();
	//! The device timer's time in ms (the answer clock's base); 0 without a device.
	unsigned int GetDeviceTime();

	//! The game's sound player; null until the game object hands it over.
	SoundPlayer* GetSoundPlayer();
	void SetSoundPlayer(SoundPlayer* player);

	//! SoundPlayer::Play(id, loop, 1.0, 0), nothing without a player.
	void Play(int id, int loop);
	void Stop(int id);
	void StopAll();
	void StopLoopingSound();
	void LoadSFX(int id);
	void ReleaseSFXNotOfterUsed();
	//! Playing now or waiting in the delayed pool.
	bool IsPlayingOrPending(int id);

	//! The coach in use (0..3); 0 without a coach manager.
	int GetCurrentCoach();
	//! True for the coaches that speak with the male voices (1 and 3).
	bool IsMaleCoach();

	//! The current player's avatar; nothing without an avatar manager.
	void SetAvatarAnim(int anim, bool loop);
	void SetAvatarNextAnim(int anim, bool loop);
	void SetCustomAvatarOffset(int offset);

	//! The stage manager's minigame scene manager; nothing without a stage manager.
	void SetMiniGameSceneMgr(irr::scene::ISceneManager* smgr);
	//! Selects the stage a minigame plays in.
	void SetCurrentStage(int stageId);
	void InitializeCurrentStage();
	void RenderStageForeGround();

	//! Sets the game's global alpha (1.0 unless lowered), which fades the game's
	//! materials; nothing without the game object.
	void SetGlobalAlpha(float alpha);

	//! The game's interface colour style, -1 or 0..5; -1 while no stage set one.
	int GetColorStyle();

	//! AnimObject2D::Load when a video driver and the sprite manager exist; false (and
	//! nothing loaded) otherwise, as in runs that draw nothing.
	bool LoadSprite(AnimObject2D& sprite, const char* file, const char* image);
}

#endif
