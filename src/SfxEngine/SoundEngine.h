// The sound engine: plain functions over one OpenAL output shared by the effects
// (one source and one buffer per effect, held in a map under the source name)
// and one streamed music track (an OpenAL source refilled from the main loop,
// decoded by FFmpeg). Failures are printed and returned as status codes.
#ifndef CORTEX_SFXENGINE_SOUNDENGINE_H
#define CORTEX_SFXENGINE_SOUNDENGINE_H

#include "SfxEngine/AudioSession.h"

#include <cstdint>

enum SoundEngineStatus
{
	kSoundEngineOK = 0,
	kSoundEngineNoObject = 1,        //!< no effect side for effect calls, no music manager for music calls
	kSoundEngineNoSuchEffect = 2,
	kSoundEngineBadPath = 3,
	kSoundEngineUnsupportedFormat = 4,
	kSoundEngineNoDevice = 5,
	// Anything else: the OpenAL error or file status of the failing call.
};

// Audio session.
void SoundEngine_InitAudioSession(AudioSessionInterruptionListener listener, void* userData);
int SoundEngine_InitAudioSession_3();
//! -1 when the session cannot be asked, else 1 while other audio plays, 0 when not.
int SoundEngine_IsOtherAudioPlaying_3();
//! As above, but "not playing" only from the 30th quiet poll on.
int SoundEngine_IsOtherAudioPlaying();

// Engine objects.
int SoundEngine_Initialize();
int SoundEngine_Teardown();

// Effects; an effect id is valid until the next Initialize or Teardown.
int SoundEngine_LoadEffect(const char* path, uint32_t* effectId);
int SoundEngine_LoadLoopingEffect(const char* path, uint32_t* effectId);
int SoundEngine_UnloadEffect(uint32_t effectId);
int SoundEngine_StartEffect(uint32_t effectId);
int SoundEngine_StopEffect(uint32_t effectId);
//! The source state (0x1012 playing, 0x1014 stopped, ...), 0 for an unknown effect.
int SoundEngine_GetEffectState(uint32_t effectId);
//! True as well for an unknown effect or without an engine.
bool SoundEngine_IsEffectPlaying(uint32_t effectId);
int SoundEngine_SetEffectLevel(uint32_t effectId, float level);
int SoundEngine_SetEffectsVolume(float volume);

// Music.
int SoundEngine_LoadBackgroundMusicTrack(const char* path);
int SoundEngine_UnloadBackgroundMusicTrack();
int SoundEngine_StartBackgroundMusic(bool loop);
int SoundEngine_StopBackgroundMusic();
int SoundEngine_SetBackgroundMusicVolume(float volume);
//! Refills the music buffers that have played; once a frame from the main loop.
void SoundEngine_Update();

// Hooks for tests and tools.

//! frequency > 0: later device openings render into memory at this rate, in stereo
//! floats, through SoundEngineHook_RenderLoopback; 0: the default output device.
void SoundEngineHook_UseLoopbackDevice(int frequency);
//! Mixes frames stereo float frames into out; false without a loopback device.
bool SoundEngineHook_RenderLoopback(float* out, int frames);
//! The debounce counter of the other-audio poll back to its start value.
void SoundEngineHook_ResetOtherAudioCounter();
bool SoundEngineHook_HasEffectObject();
int SoundEngineHook_EffectCount();
bool SoundEngineHook_HasMusicManager();
//! Buffers the current track uses: 1 when it is held whole, 3 when streamed, 0 without one.
int SoundEngineHook_MusicBufferCount();
bool SoundEngineHook_IsMusicPlaying();
//! The current track still has its decoder: a streamed track does, one held whole does not.
bool SoundEngineHook_MusicDecoderOpen();
float SoundEngineHook_MusicVolume();
//! The effect source's gain, -1 for an unknown effect.
float SoundEngineHook_EffectGain(uint32_t effectId);

#endif
