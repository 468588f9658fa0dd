#include "SfxEngine/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include "Utility/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace
{
	//! The default device's failure, once it was found missing.
	AudioOutputFailure sMissing;

	//! Opens the default device with the process's standard error caught in a temporary
	//! file: without a sound card the audio libraries print a screenful of their own errors
	//! while they probe for one. What they printed goes to the sound log's info level.
	ALCdevice* OpenDefaultDeviceQuietly()
	{
		std::fflush(stderr);
		std::FILE* caught = std::tmpfile();
		const int saved = caught ? dup(STDERR_FILENO) : -1;
		if (saved < 0 || dup2(fileno(caught), STDERR_FILENO) < 0)
		{
			if (saved >= 0)
				close(saved);
			if (caught)
				std::fclose(caught);
			return alcOpenDevice(nullptr);
		}
		ALCdevice* device = alcOpenDevice(nullptr);
		std::fflush(stderr);
		dup2(saved, STDERR_FILENO);
		close(saved);
		std::rewind(caught);
		char line[512];
		while (std::fgets(line, sizeof(line), caught))
			Logging::Info(LogCat::Sound, "%s%s", line, std::strchr(line, '\n') ? "" : "\n");
		std::fclose(caught);
		return device;
	}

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
	if (!sShared.loopback && sMissing.step != AudioOutputFailure::kNone)
	{
		f = sMissing;
		f.known = true;
		sShared = SharedOutput();
		return false;
	}
	sShared.device = sShared.loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : OpenDefaultDeviceQuietly();
	if (!sShared.device)
	{
		f.step = AudioOutputFailure::kDevice;
		f.error = alcGetError(nullptr);
		if (!sShared.loopback)
		{
			sMissing = f;
			Logging::Warn(LogCat::Sound, "No sound device: the game plays on without sound\n");
		}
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
