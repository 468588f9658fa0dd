// The audio session: how the game's sound shares the machine with other audio.
// The desktop has no phone calls and no system music player, so the state the
// session would report (interruptions, other audio playing, failures) is set
// from outside through the hooks at the end; tests drive it that way.
#ifndef CORTEX_SFXENGINE_AUDIOSESSION_H
#define CORTEX_SFXENGINE_AUDIOSESSION_H

#include <cstdint>

//! state: kAudioSessionBeginInterruption or kAudioSessionEndInterruption.
typedef void (*AudioSessionInterruptionListener)(void* userData, unsigned long state);

enum : unsigned long
{
	kAudioSessionEndInterruption = 0,
	kAudioSessionBeginInterruption = 1,
};

constexpr uint32_t AudioSessionFourCC(const char (&s)[5])
{
	return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
	       uint32_t(uint8_t(s[3]));
}

constexpr uint32_t kAudioSessionProperty_AudioCategory = AudioSessionFourCC("acat");
constexpr uint32_t kAudioSessionProperty_OtherAudioIsPlaying = AudioSessionFourCC("othr");
constexpr uint32_t kAudioSessionCategory_SoloAmbientSound = AudioSessionFourCC("solo");
//! Status of a property the session does not know.
constexpr int kAudioSessionUnsupportedPropertyError = int(AudioSessionFourCC("pty?"));

//! Registers the listener (replacing an earlier one); returns 0 or the failure status.
int AudioSessionInitialize(AudioSessionInterruptionListener listener, void* userData);
//! Only the category property is writable.
int AudioSessionSetProperty(uint32_t property, uint32_t size, const void* data);
//! Reads a property into data; size is in: room, out: bytes written.
int AudioSessionGetProperty(uint32_t property, uint32_t* size, void* data);
int AudioSessionSetActive(bool active);

// Hooks: what the surrounding system tells the session.

//! Forgets the listener and every hook state, as at program start.
void AudioSessionHook_Reset();
//! Drops the listener when it is the one registered with this user data.
void AudioSessionHook_RemoveListener(AudioSessionInterruptionListener listener, void* userData);
//! Another program starts or stops playing audio.
void AudioSessionHook_SetOtherAudioPlaying(bool playing);
//! Non-zero: the other-audio query fails with this status; 0: it succeeds again.
void AudioSessionHook_SetQueryFailure(int status);
//! A query that succeeds but returns this many bytes (4 is right).
void AudioSessionHook_SetQuerySize(uint32_t size);
//! Non-zero: activation fails with this status.
void AudioSessionHook_SetActivationFailure(int status);
//! Non-zero: initialisation fails with this status.
void AudioSessionHook_SetInitializeFailure(int status);
//! Delivers an interruption to the listener, on the calling thread.
void AudioSessionHook_Interrupt(unsigned long state);
bool AudioSessionHook_IsActive();
uint32_t AudioSessionHook_GetCategory();
//! Successful and failed activations since the last reset.
int AudioSessionHook_ActivationCount();

#endif
