#include "SfxEngine/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

namespace
{
	struct SharedOutput
	{
		ALCdevice* device = nullptr;
		ALCcontext* context = nullptr;
		bool loopback = false;
		int users = 0;
	};
	SharedOutput sShared;

	void Close()
	{
		if (sShared.context)
		{
			if (alcGetCurrentContext() == sShared.context)
				alcMakeContextCurrent(nullptr);
			alcDestroyContext(sShared.context);
		}
		if (sShared.device)
			alcCloseDevice(sShared.device);
		sShared = SharedOutput();
	}
}

bool AudioOutput_Acquire(int loopbackFrequency, AudioOutputFailure* failure)
{
	AudioOutputFailure none;
	AudioOutputFailure& f = failure ? *failure : none;
	f = AudioOutputFailure();
	if (sShared.context)
	{
		++sShared.users;
		return true;
	}
	sShared.loopback = loopbackFrequency > 0;
	sShared.device = sShared.loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
	if (!sShared.device)
	{
		f.step = AudioOutputFailure::kDevice;
		f.error = alcGetError(nullptr);
		Close();
		return false;
	}
	// The game uses no auxiliary effects: without their sends every one of the context's
	// voices is smaller (about 0.8 MB a context).
	const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
	const ALCint loopbackAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
	                                     ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, loopbackFrequency, 0};
	sShared.context = alcCreateContext(sShared.device, sShared.loopback ? loopbackAttributes : attributes);
	if (!sShared.context)
	{
		f.step = AudioOutputFailure::kContext;
		f.error = alcGetError(sShared.device);
		Close();
		return false;
	}
	sShared.users = 1;
	return true;
}

void AudioOutput_Release()
{
	if (sShared.users > 0 && --sShared.users == 0)
		Close();
}

ALCdevice* AudioOutput_Device()
{
	return sShared.device;
}

ALCcontext* AudioOutput_Context()
{
	return sShared.context;
}

bool AudioOutput_IsLoopback()
{
	return sShared.loopback;
}
