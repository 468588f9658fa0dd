// The game's sound player over the sound engine: one slot per effect id, the
// current music track, the two user volumes and the audio-session rules.
#ifndef CORTEX_SFXENGINE_MP3SOUNDPLAYER_H
#define CORTEX_SFXENGINE_MP3SOUNDPLAYER_H

#include "SfxEngine/SoundIds.h"
#include "SfxEngine/SoundPlayer.h"

#include <cstdint>

//! An audio-session interruption has begun and no resume has resolved it yet.
extern bool g_bIsInterrupt;

class MP3SoundPlayer : public SoundPlayer
{
public:
	MP3SoundPlayer();
	~MP3SoundPlayer() override;

	int Init() override;
	void InternalUpdate() override;
	bool IsRealPlaying(int id) override;
	int Play(int id, int loop, float volume, int extra) override;
	void Stop(int id) override;
	void StopAll() override;
	void StopLoopingSound() override;
	void PauseAll() override;
	void UnpauseAll() override;
	void SetEnabled(bool enabled) override;
	bool IsEnabled() override { return m_bEnabled; }
	void SetMusicVolume(int volume) override;
	void SetSoundEffectVolume(int volume) override;
	int GetMusicVolume() override { return m_nMusicVolume; }
	int GetSoundEffectVolume() override { return m_nEffectVolume; }
	void ReleaseSFXNotOfterUsed() override;
	void LoadSFX(int nSFXID) override;

	//! The audio-session listener; userData is the player.
	static void interruptionListener(void* userData, unsigned long state);

	int GetCurrentMusic() const { return m_nCurrentMusic; }
	//! The engine effect of an effect id, 0 while not loaded.
	uint32_t GetEffectHandle(int id) const;

private:
	struct Slot
	{
		uint32_t handle;
		bool keepLoaded;
	};

	//! Loads an effect slot; returns the engine status.
	int LoadSlot(int id);
	//! Stops every playing effect and the music, leaving the delayed pool alone.
	void StopSounds();
	void UnloadAllEffects();
	void SendVolumes();
	//! The full path of an id in buffer; false for an id without a path.
	bool BuildPath(int id, char* buffer, int size) const;

	Slot m_slots[SND::M_AFRICA];
	bool m_bEnabled = true;
	int m_nCurrentMusic = -1;
	int m_nEffectVolume = 100;
	int m_nMusicVolume = 100;
};

#endif
