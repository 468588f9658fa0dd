// The game's sound player interface: plays sounds by id, keeps a pool of sounds
// to play after a delay, and carries the volumes and the pause rules.
#ifndef CORTEX_SFXENGINE_SOUNDPLAYER_H
#define CORTEX_SFXENGINE_SOUNDPLAYER_H

#include <vector>

class SoundPlayer
{
public:
	struct _DelayedSound
	{
		int delay; //!< remaining milliseconds
		int id;
		int loop;
		float volume;
		int extra;
	};

	SoundPlayer() = default;
	virtual ~SoundPlayer() = default;
	SoundPlayer(const SoundPlayer&) = delete;
	SoundPlayer& operator=(const SoundPlayer&) = delete;

	virtual int Init() = 0;
	virtual void InternalUpdate() = 0;
	virtual bool IsRealPlaying(int id) = 0;
	virtual int Play(int id, int loop, float volume, int extra) = 0;
	virtual void Stop(int id) = 0;
	virtual void StopAll() = 0;
	virtual void StopLoopingSound() = 0;
	virtual void PauseAll() = 0;
	virtual void UnpauseAll() = 0;
	virtual void SetEnabled(bool enabled) = 0;
	virtual bool IsEnabled() = 0;
	virtual void SetMusicVolume(int volume) = 0;
	virtual void SetSoundEffectVolume(int volume) = 0;
	virtual int GetMusicVolume() = 0;
	virtual int GetSoundEffectVolume() = 0;
	virtual void ReleaseSFXNotOfterUsed() {}
	virtual void LoadSFX(int) {}

	//! Plays after delay milliseconds of real time; at once for a delay below 1.
	//! A sound already waiting is not queued again.
	void PlayIn(int delay, int id, int loop, float volume, int extra);
	//! Once a frame: the engine poll, then the delayed sounds count down unless paused.
	void Update();
	bool IsInDelayedPool(int id) const;
	void ClearAllDelayedSound();
	//! Drops waiting looping effects (0 to 7) and music.
	void ClearDelayedLoopingSound();
	void ClearDelayedSndById(int id);

	static bool TIMEUP(const _DelayedSound& sound) { return sound.delay < 1; }

	bool IsPaused() const { return m_bPaused; }
	const std::vector<_DelayedSound>& DelayedPool() const { return m_delayedPool; }

protected:
	bool m_bPaused = false;
	std::vector<_DelayedSound> m_delayedPool;
};

#endif
