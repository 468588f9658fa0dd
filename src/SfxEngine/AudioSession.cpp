/*
 * Keeps one audio session for the whole process as plain values in memory, with no sound device
 * behind it. The AudioSession calls read and change these values, while the AudioSessionHook calls
 * decide what the former answer: a failure status, other audio playing, a short reply or an
 * interruption. Nothing here locks the state, so calls from several threads must be kept apart by
 * the callers.
 */
#include "SfxEngine/AudioSession.h"

#include <cstring>

namespace
{
	// A failure field of 0 means that the call succeeds; any other value is returned as its
	// status.
	struct SessionState
	{
		AudioSessionInterruptionListener listener = nullptr;
		void* userData = nullptr;
		uint32_t category = 0;
		bool active = false;
		bool otherAudioPlaying = false;
		int queryFailure = 0;
		uint32_t querySize = 4;
		int activationFailure = 0;
		int initializeFailure = 0;
		int activationCount = 0;
	};

	SessionState sSession;
}

int AudioSessionInitialize(AudioSessionInterruptionListener listener, void* userData)
{
	// A failed start leaves the listener registered before in place.
	if (sSession.initializeFailure)
		return sSession.initializeFailure;
	sSession.listener = listener;
	sSession.userData = userData;
	return 0;
}

int AudioSessionSetProperty(uint32_t property, uint32_t size, const void* data)
{
	if (property != kAudioSessionProperty_AudioCategory || size != sizeof(uint32_t) || !data)
		return kAudioSessionUnsupportedPropertyError;
	std::memcpy(&sSession.category, data, sizeof(uint32_t));
	return 0;
}

int AudioSessionGetProperty(uint32_t property, uint32_t* size, void* data)
{
	if (!size || !data)
		return kAudioSessionUnsupportedPropertyError;
	if (property == kAudioSessionProperty_AudioCategory && *size >= sizeof(uint32_t))
	{
		std::memcpy(data, &sSession.category, sizeof(uint32_t));
		*size = sizeof(uint32_t);
		return 0;
	}
	if (property != kAudioSessionProperty_OtherAudioIsPlaying)
		return kAudioSessionUnsupportedPropertyError;
	if (sSession.queryFailure)
		return sSession.queryFailure;
	const uint32_t value = sSession.otherAudioPlaying ? 1 : 0;
	// A short answer is what a caller must be ready for; never write past its room.
	const uint32_t n = sSession.querySize < *size ? sSession.querySize : *size;
	// With querySize 2 and room for 4, two bytes are copied and the size becomes 2, so the caller
	// can tell that the value is incomplete.
	std::memcpy(data, &value, n < sizeof(value) ? n : sizeof(value));
	*size = sSession.querySize;
	return 0;
}

int AudioSessionSetActive(bool active)
{
	// Counted before the failure test, so refused calls and deactivations count too.
	++sSession.activationCount;
	if (sSession.activationFailure)
		return sSession.activationFailure;
	sSession.active = active;
	return 0;
}

void AudioSessionHook_Reset()
{
	// This drops the listener and the category along with the failures that were set.
	sSession = SessionState();
}

void AudioSessionHook_RemoveListener(AudioSessionInterruptionListener listener, void* userData)
{
	// Both must match, so an owner that goes away does not remove a listener someone else
	// registered after it.
	if (sSession.listener == listener && sSession.userData == userData)
	{
		sSession.listener = nullptr;
		sSession.userData = nullptr;
	}
}

void AudioSessionHook_SetOtherAudioPlaying(bool playing)
{
	sSession.otherAudioPlaying = playing;
}

void AudioSessionHook_SetQueryFailure(int status)
{
	sSession.queryFailure = status;
}

void AudioSessionHook_SetQuerySize(uint32_t size)
{
	sSession.querySize = size;
}

void AudioSessionHook_SetActivationFailure(int status)
{
	sSession.activationFailure = status;
}

void AudioSessionHook_SetInitializeFailure(int status)
{
	sSession.initializeFailure = status;
}

void AudioSessionHook_Interrupt(unsigned long state)
{
	// A begin interruption takes the session away from the game.
	if (state == kAudioSessionBeginInterruption)
		sSession.active = false;
	// Called after the flag is cleared, so a listener that activates the session again is not
	// overruled.
	if (sSession.listener)
		sSession.listener(sSession.userData, state);
}

bool AudioSessionHook_IsActive()
{
	return sSession.active;
}

uint32_t AudioSessionHook_GetCategory()
{
	return sSession.category;
}

int AudioSessionHook_ActivationCount()
{
	return sSession.activationCount;
}
