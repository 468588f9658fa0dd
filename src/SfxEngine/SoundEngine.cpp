/*
 * Plays sound effects and one music track through OpenAL, on an output borrowed from AudioOutput.
 * Each effect is read whole into one buffer with a source of its own, and the source's name serves
 * as the effect id. Music has one source: a short track sits whole in one buffer, a longer one
 * streams through three buffers that SoundEngine_Update must keep refilling. Effects and music
 * live in two heap objects that are null until created, share sOutput, and have to be destroyed
 * before the output closes. No function here takes a lock, so the calls belong on one thread.
 */
#include "SfxEngine/SoundEngine.h"

#include "SfxEngine/AudioFile.h"
#include "SfxEngine/AudioOutput.h"
#include "Utility/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>
#include <map>
#include <vector>

namespace
{
	// Multiplied into each gain sent to OpenAL; at 1.0 a volume of 0.4 arrives as 0.4.
	const float gMasterVolumeGain = 1.0f;
	// A count, not a flag: quiet polls in a row, from 0 to 40, set back to 0 as soon as other
	// audio is heard.
	int g_iIsOtherAudioPlaying = 0;

	//! The game's hold on the process's output, shared by effects and music.
	struct AlOutput
	{
		ALCdevice* device = nullptr;
		ALCcontext* context = nullptr;
		// The rate handed to AudioOutput_Acquire. CloseOutput leaves it alone, so the choice
		// outlives a teardown and applies to each later opening.
		int loopbackFrequency = 0;
		bool loopback = false;
	};
	AlOutput sOutput;

	struct SoundEngineEffect
	{
		// Doubles as the effect id given to callers and as the key in OpenALObject::effects.
		ALuint source = 0;
		ALuint buffer = 0;
		AudioStreamBasicDescription format;
		// Borrowed from the caller and needed only during the load; LoadEffect clears it
		// afterwards.
		const char* path = nullptr;
		bool looping = false;
	};

	struct OpenALObject
	{
		float gain = 1.0f;
		// Owns the effects: an entry taken out has to go to DeleteEffect, or its source and buffer
		// stay allocated.
		std::multimap<uint32_t, SoundEngineEffect*> effects;
	};

	struct BG_FileInfo
	{
		const char* path = nullptr;
		AudioDecoder decoder;
		//! Decoded length in frames once known (the track is held whole).
		int64_t dataFrames = 0;
		// The whole track is in buffers[0]. OpenAL then does the looping and SoundEngine_Update
		// has nothing to refill.
		bool loadAtOnce = false;
		bool fileDataInQueue = false;
	};

	struct BackgroundTrackMgr
	{
		ALuint source = 0;
		// Generated and deleted as a set, so a non-zero first name stands for all three.
		ALuint buffers[3] = {};
		//! Bytes of one buffer, and the frames that fill it.
		uint32_t bufferSize = 0;
		uint32_t packetsToRead = 0;
		//! Frames read from the track so far in this pass.
		uint64_t currentPacket = 0;
		// Kept here as well as in the source, because a volume may be set before the source
		// exists; BuildQueue applies it then.
		float volume = 1.0f;
		ALenum format = 0;
		// Decoding space: three buffers' worth while the queue is built, one buffer's worth while
		// streaming, empty for a track held whole.
		std::vector<int16_t> pcm;
		BG_FileInfo* track = nullptr;
		bool loop = false;
		//! Started and not stopped.
		bool running = false;
		//! Nothing more to queue: the track plays out what is queued.
		bool ended = false;
	};

	OpenALObject* sOpenALObject = nullptr;
	BackgroundTrackMgr* sBackgroundTrackMgr = nullptr;

	void CloseOutput()
	{
		if (sOutput.context)
		{
			// The context is made non-current before the hold on it is given up, and only if it is
			// ours. Release is called just when a context is held, so it pairs with one successful
			// acquire.
			if (alcGetCurrentContext() == sOutput.context)
				alcMakeContextCurrent(nullptr);
			AudioOutput_Release();
		}
		sOutput.context = nullptr;
		sOutput.device = nullptr;
	}

	int OpenOutput()
	{
		// An open output is kept, which lets the music loader call this before each track at no
		// cost.
		if (sOutput.context)
			return 0;
		AudioOutputFailure failure;
		if (!AudioOutput_Acquire(sOutput.loopbackFrequency, &failure))
		{
			const int status = failure.error != ALC_NO_ERROR ? static_cast<int>(failure.error) : kSoundEngineNoDevice;
			// A missing device was already reported, once, by the output itself.
			if (failure.step == AudioOutputFailure::kDevice)
				Logging::Info(LogCat::Sound, "%s: %x\n", "Error opening output device", status);
			else
				Logging::Error(LogCat::Sound, "%s: %x\n", "Error creating OpenAL context", failure.error);
			return status;
		}
		sOutput.device = AudioOutput_Device();
		sOutput.context = AudioOutput_Context();
		sOutput.loopback = AudioOutput_IsLoopback();
		if (!alcMakeContextCurrent(sOutput.context))
		{
			// The error is read before CloseOutput, which forgets the device that has to be asked
			// for it.
			const ALCenum error = alcGetError(sOutput.device);
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error setting current OpenAL context", error);
			CloseOutput();
			return error != ALC_NO_ERROR ? static_cast<int>(error) : kSoundEngineNoDevice;
		}
		return 0;
	}

	// Maps 8- or 16-bit integer PCM, mono or stereo, to an OpenAL format; 0 means there is none.
	// Byte order and signedness are not looked at here, so AttachFilesToSource deals with both.
	ALenum OpenALFormat(const AudioStreamBasicDescription& format)
	{
		if (format.mFormatID != kAudioFormatLinearPCM || (format.mFormatFlags & kAudioFormatFlagIsFloat))
			return 0;
		if (format.mChannelsPerFrame == 1)
			return format.mBitsPerChannel == 8 ? AL_FORMAT_MONO8 : format.mBitsPerChannel == 16 ? AL_FORMAT_MONO16 : 0;
		if (format.mChannelsPerFrame == 2)
			return format.mBitsPerChannel == 8 ? AL_FORMAT_STEREO8 : format.mBitsPerChannel == 16 ? AL_FORMAT_STEREO16 : 0;
		return 0;
	}

	//! Reads the whole file into the effect's buffer; the source gets it unless the effect loops.
	int AttachFilesToSource(SoundEngineEffect& effect)
	{
		// One status runs through all the steps: each block works only while it is 0, so every
		// path still reaches the Close and the clean-up at the end.
		AudioFile file;
		std::vector<uint8_t> data;
		int status = file.Open(effect.path);
		if (status == 0)
		{
			status = file.GetDataFormat(effect.format);
			if (status)
				AudioFileFault("%s-%s: %d\n", "Error getting file format", effect.path, status);
		}
		if (status)
			AudioFileFault("%s-%s: %d\n", "Error loading file info", effect.path, status);
		else if ((status = file.ReadAllBytes(data)) != 0)
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error reading file data", status);

		ALenum alFormat = 0;
		if (status == 0)
		{
			const AudioStreamBasicDescription& f = effect.format;
			const bool littleEndianPcm =
				f.mFormatID == kAudioFormatLinearPCM && !(f.mFormatFlags & kAudioFormatFlagIsBigEndian);
			alFormat = OpenALFormat(f);
			// Wide samples must be little-endian PCM; any other layout OpenAL cannot take.
			if ((f.mBitsPerChannel > 8 && !littleEndianPcm) || alFormat == 0)
				status = kSoundEngineUnsupportedFormat;
		}
		// Flipping the top bit turns signed samples into unsigned ones: -128 (0x80) becomes 0x00
		// and silence (0x00) becomes 0x80. The cut to whole frames takes 1003 bytes at 4 bytes per
		// frame down to 1000.
		if (status == 0)
		{
			// OpenAL's 8-bit samples are unsigned.
			if (effect.format.mBitsPerChannel == 8 && (effect.format.mFormatFlags & kAudioFormatFlagIsSignedInteger))
				for (uint8_t& b : data)
					b ^= 0x80;
			// A cut file may end inside a frame.
			data.resize(data.size() - data.size() % effect.format.mBytesPerFrame);

			// alGetError returns the stored error and clears it. Calling it first keeps an older
			// failure from being blamed on the calls below; the same habit recurs throughout.
			alGetError();
			alGenBuffers(1, &effect.buffer);
			ALenum error = alGetError();
			if (error != AL_NO_ERROR)
			{
				effect.buffer = 0;
				Logging::Error(LogCat::Sound, "%s: %x\n", "Error generating buffer\n", error);
				status = error;
			}
			else
			{
				alBufferData(effect.buffer, alFormat, data.data(), static_cast<ALsizei>(data.size()),
				             static_cast<ALsizei>(effect.format.mSampleRate));
				if ((error = alGetError()) != AL_NO_ERROR)
				{
					Logging::Error(LogCat::Sound, "%s: %x\n", "Error attaching data to buffer\n", error);
					status = error;
				}
			}
		}
		file.Close();
		// A looping effect's buffer is left unattached because StartEffect queues it, and OpenAL
		// refuses to queue onto a source that holds a buffer set through AL_BUFFER.
		if (status == 0 && !effect.looping)
		{
			alSourcei(effect.source, AL_BUFFER, static_cast<ALint>(effect.buffer));
			const ALenum error = alGetError();
			if (error != AL_NO_ERROR)
			{
				Logging::Error(LogCat::Sound, "%s: %x\n", "Error attaching file data to effect", error);
				status = error;
			}
		}
		// A failed load gives back the buffer it made. The source belongs to LoadEffect, which
		// deletes it on a non-zero status.
		if (status)
		{
			if (effect.buffer)
				alDeleteBuffers(1, &effect.buffer);
			effect.buffer = 0;
			AudioFileFault("%s-%s: %d\n", "Error loading looping file info", effect.path, status);
		}
		return status;
	}

	int LoadEffect(const char* path, uint32_t* effectId, bool looping)
	{
		if (!sOpenALObject)
		{
			sOpenALObject = new OpenALObject;
			// The result can be ignored: without a current context no source can be generated
			// below, and that failure is what the caller gets.
			OpenOutput();
		}
		SoundEngineEffect* effect = new SoundEngineEffect;
		effect->path = path;
		effect->looping = looping;
		alGetError();
		alGenSources(1, &effect->source);
		ALenum error = alGetError();
		if (error != AL_NO_ERROR || effect->source == 0)
		{
			const int status = error != AL_NO_ERROR ? static_cast<int>(error) : kSoundEngineNoDevice;
			// Without an output every effect fails here; the missing device was said once.
			if (sOutput.context)
				Logging::Error(LogCat::Sound, "%s: %x\n", "Error generating source", status);
			else
				Logging::Info(LogCat::Sound, "%s: %x\n", "Error generating source", status);
			delete effect;
			return status;
		}
		const int status = AttachFilesToSource(*effect);
		if (status)
		{
			alDeleteSources(1, &effect->source);
			delete effect;
			return status;
		}
		// The string is the caller's, in LoadSlot a local array, so the pointer must not outlive
		// this call.
		effect->path = nullptr;
		if (effectId)
			*effectId = effect->source;
		sOpenALObject->effects.emplace(effect->source, effect);
		return 0;
	}

	void DeleteEffect(SoundEngineEffect* effect)
	{
		// Deleting the source first releases its buffer.
		alDeleteSources(1, &effect->source);
		if (effect->buffer)
			alDeleteBuffers(1, &effect->buffer);
		delete effect;
	}

	// Returns null with a non-zero status that tells a missing engine object from an unknown id;
	// on success status is 0. The pointer is good until the effect is unloaded.
	SoundEngineEffect* FindEffect(uint32_t effectId, int& status)
	{
		if (!sOpenALObject)
		{
			status = kSoundEngineNoObject;
			return nullptr;
		}
		auto it = sOpenALObject->effects.find(effectId);
		if (it == sOpenALObject->effects.end())
		{
			status = kSoundEngineNoSuchEffect;
			return nullptr;
		}
		status = 0;
		return it->second;
	}

	void DiscardEffects()
	{
		if (!sOpenALObject)
			return;
		for (auto& entry : sOpenALObject->effects)
			DeleteEffect(entry.second);
		delete sOpenALObject;
		sOpenALObject = nullptr;
	}

	int StartEffect(SoundEngineEffect& effect)
	{
		alGetError();
		// Stopping first makes a repeated start play from the beginning. It also marks queued
		// buffers as processed, and only processed buffers can be unqueued further down.
		alSourceStop(effect.source);
		ALenum error = alGetError();
		if (error != AL_NO_ERROR)
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error stopping source", error);
		if (!effect.looping)
		{
			alSourcePlay(effect.source);
			return alGetError();
		}
		// Looping effects start here on the main thread: a helper thread could still
		// be touching the source after the main thread has unloaded the effect.
		// A looping source refuses to give its buffers back.
		alSourcei(effect.source, AL_LOOPING, AL_FALSE);
		// The first start finds 0 buffers queued, a restart finds 1. Without the emptying loop
		// each restart would add the same buffer again and the queue would grow.
		ALint queued = 0;
		alGetSourcei(effect.source, AL_BUFFERS_QUEUED, &queued);
		if ((error = alGetError()) != AL_NO_ERROR)
		{
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error getting OpenAL queued buffer size", error);
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error clearing buffers", error);
			return error;
		}
		for (ALint i = 0; i < queued; ++i)
		{
			ALuint name = 0;
			alSourceUnqueueBuffers(effect.source, 1, &name);
			if ((error = alGetError()) != AL_NO_ERROR)
			{
				Logging::Error(LogCat::Sound, "%s: %x\n", "Error unqueueing buffers from source", error);
				Logging::Error(LogCat::Sound, "%s: %d\n", "Error clearing buffers", error);
				return error;
			}
		}
		alSourceQueueBuffers(effect.source, 1, &effect.buffer);
		if ((error = alGetError()) != AL_NO_ERROR)
		{
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error queueing looping buffer", error);
			return error;
		}
		alSourcei(effect.source, AL_LOOPING, AL_TRUE);
		alSourcePlay(effect.source);
		if ((error = alGetError()) != AL_NO_ERROR)
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error starting effect playback", error);
		return 0;
	}

	// Music.

	void DropTrack(BackgroundTrackMgr& mgr)
	{
		// OpenAL does not let AL_BUFFER change on a playing source, so the stop comes first.
		// Setting it to 0 then empties the queue, which frees the three buffers to be refilled or
		// deleted. Source, buffers and volume stay with the manager for the next track.
		if (mgr.source)
		{
			alSourceStop(mgr.source);
			alSourcei(mgr.source, AL_BUFFER, 0);
			alSourcei(mgr.source, AL_LOOPING, AL_FALSE);
		}
		delete mgr.track;
		mgr.track = nullptr;
		mgr.running = false;
		mgr.ended = false;
		mgr.currentPacket = 0;
	}

	// Goes from track to source to buffers, since a buffer still attached to a source cannot be
	// deleted. The stored volume goes with the manager, so a caller has to set it again for the
	// next track.
	void DiscardMusic()
	{
		if (!sBackgroundTrackMgr)
			return;
		BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
		DropTrack(mgr);
		if (mgr.source)
			alDeleteSources(1, &mgr.source);
		if (mgr.buffers[0])
			alDeleteBuffers(3, mgr.buffers);
		delete sBackgroundTrackMgr;
		sBackgroundTrackMgr = nullptr;
	}

	//! Reads up to frames frames of the track; a looping track goes on from its start
	//! within the same buffer, so the loop has no gap. Negative on a read failure.
	int FillFrames(BackgroundTrackMgr& mgr, int16_t* out, int frames)
	{
		BG_FileInfo& track = *mgr.track;
		const int channels = track.decoder.Channels();
		int written = 0;
		bool rewound = false;
		while (written < frames)
		{
			// A short read is taken as the end of the track. With 16384 frames wanted and 5000
			// left, the first pass reads 5000, the decoder rewinds, and the second pass asks for
			// the other 11384 at offset 5000.
			const int n = track.decoder.Read(out + size_t(written) * channels, frames - written);
			if (n < 0)
			{
				Logging::Error(LogCat::Sound, "%s: %d\n", "Error reading file data", n);
				// Frames read before the failure are still returned and played; the error code
				// comes out only when there are none.
				return written > 0 ? written : n;
			}
			written += n;
			mgr.currentPacket += static_cast<uint64_t>(n);
			if (written >= frames)
				break;
			// End of the file.
			mgr.currentPacket = 0;
			// A track that yields nothing even after a rewind would keep a looping fill going for
			// ever, so the second empty read ends it.
			if (!mgr.loop || (rewound && n == 0))
				break;
			if (track.decoder.Rewind() != 0)
				break;
			rewound = true;
		}
		return written;
	}

	//! Refills one played buffer and queues it; false when the track has nothing more.
	bool QueueCallback(BackgroundTrackMgr& mgr, ALuint buffer)
	{
		const int channels = mgr.track->decoder.Channels();
		const int n = FillFrames(mgr, mgr.pcm.data(), static_cast<int>(mgr.packetsToRead));
		// The buffer must already be off the queue, as OpenAL will not change the data of a queued
		// one. When this returns false it stays off, and the queue gets shorter. A last, short
		// read is queued at its true length, with no padding.
		if (n <= 0)
			return false;
		alBufferData(buffer, mgr.format, mgr.pcm.data(), n * channels * static_cast<int>(sizeof(int16_t)),
		             mgr.track->decoder.SampleRate());
		alSourceQueueBuffers(mgr.source, 1, &buffer);
		const ALenum error = alGetError();
		if (error != AL_NO_ERROR)
		{
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error enqueuing new buffer", error);
			return false;
		}
		return true;
	}

	// Sizes the buffers, decodes the start of the track and queues it, ready for alSourcePlay.
	// Stereo at 44100 Hz asks for 22050 * 4 = 88200 bytes and is capped at 65536, or 16384 frames;
	// mono at 8000 Hz asks for 8000 and is raised to 16384, or 8192 frames. On failure the caller
	// clears what was queued by calling DropTrack.
	int BuildQueue(BackgroundTrackMgr& mgr)
	{
		BG_FileInfo& track = *mgr.track;
		const int channels = track.decoder.Channels();
		const int rate = track.decoder.SampleRate();
		mgr.format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
		const uint32_t frameBytes = static_cast<uint32_t>(channels) * sizeof(int16_t);
		// Half a second of sound per buffer, 16 KiB to 64 KiB.
		uint32_t size = static_cast<uint32_t>(rate / 2) * frameBytes;
		if (size > 0x10000)
			size = 0x10000;
		else if (size < 0x4000)
			size = 0x4000;
		// Rounded down to whole frames, so no buffer ends between the samples of one frame.
		mgr.packetsToRead = size / frameBytes;
		mgr.bufferSize = mgr.packetsToRead * frameBytes;

		// Decode up to three buffers' worth: a track that ends before that is held whole.
		const int threeBuffers = static_cast<int>(mgr.packetsToRead) * 3;
		mgr.pcm.resize(size_t(threeBuffers) * channels);
		// A track without a single frame is refused like an unreadable one, as there would be
		// nothing to queue.
		const int n = track.decoder.Read(mgr.pcm.data(), threeBuffers);
		if (n <= 0)
		{
			const int status = n < 0 ? n : kSoundEngineUnsupportedFormat;
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error reading file data", status);
			return status;
		}
		alGetError();
		// Names left from an earlier track are used again; DropTrack has already emptied the queue
		// they were in.
		if (!mgr.source)
			alGenSources(1, &mgr.source);
		if (!mgr.buffers[0])
			alGenBuffers(3, mgr.buffers);
		ALenum error = alGetError();
		if (error != AL_NO_ERROR || !mgr.source || !mgr.buffers[0])
		{
			const int status = error != AL_NO_ERROR ? static_cast<int>(error) : kSoundEngineNoDevice;
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error allocating buffer for queue", status);
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error setting up queue buffers", status);
			return status;
		}
		mgr.currentPacket = static_cast<uint64_t>(n);
		// With room for 3 * 16384 = 49152 frames, a track of 40000 is held whole in the first
		// buffer. One of exactly 49152 is streamed, because a full read does not show whether more
		// follows.
		if (n < threeBuffers)
		{
			track.loadAtOnce = true;
			track.dataFrames = n;
			alBufferData(mgr.buffers[0], mgr.format, mgr.pcm.data(), n * static_cast<int>(frameBytes), rate);
			alSourceQueueBuffers(mgr.source, 1, &mgr.buffers[0]);
			track.fileDataInQueue = true;
			mgr.pcm.clear();
			mgr.pcm.shrink_to_fit();
			// The whole track is in the buffer and loops there: the decoder (half a
			// megabyte of state for AAC) is not asked again.
			track.decoder.Close();
		}
		else
		{
			// Buffer i starts at frame i * packetsToRead, so at 0, 16384 and 32768 for 16384-frame
			// buffers; the factor channels turns frames into samples.
			for (int i = 0; i < 3; ++i)
				alBufferData(mgr.buffers[i], mgr.format, mgr.pcm.data() + size_t(i) * mgr.packetsToRead * channels,
				             static_cast<ALsizei>(mgr.bufferSize), rate);
			alSourceQueueBuffers(mgr.source, 3, mgr.buffers);
			// QueueCallback refills one buffer at a time, so it needs only a third of this space.
			mgr.pcm.resize(size_t(mgr.packetsToRead) * channels);
		}
		if ((error = alGetError()) != AL_NO_ERROR)
		{
			Logging::Error(LogCat::Sound, "%s: %x\n", "Error allocating buffer for queue", error);
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error setting up queue buffers", error);
			return error;
		}
		alSourcef(mgr.source, AL_GAIN, mgr.volume * gMasterVolumeGain);
		if ((error = alGetError()) != AL_NO_ERROR)
		{
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error setting up queue", error);
			return error;
		}
		return 0;
	}
}

// Audio session.

void SoundEngine_InitAudioSession(AudioSessionInterruptionListener listener, void* userData)
{
	int status = AudioSessionInitialize(listener, userData);
	// A failure ends the set-up only if a listener was given; without one the category and
	// activation are still tried. The category is set before the session becomes active.
	if (status && listener)
	{
		Logging::Error(LogCat::Sound, "Error initializing audio session! %d\n", status);
		return;
	}
	const uint32_t category = kAudioSessionCategory_SoloAmbientSound;
	status = AudioSessionSetProperty(kAudioSessionProperty_AudioCategory, sizeof(category), &category);
	if (status)
	{
		Logging::Error(LogCat::Sound, "Error setting audio session category! %d\n", status);
		return;
	}
	status = AudioSessionSetActive(true);
	if (status)
		Logging::Error(LogCat::Sound, "Error setting audio session active! %d\n", status);
}

// Activates the session again, leaving the registered listener and the category as they are.
int SoundEngine_InitAudioSession_3()
{
	const int status = AudioSessionSetActive(true);
	if (status)
		Logging::Error(LogCat::Sound, "Error setting audio session active! %d\n", status);
	return status;
}

int SoundEngine_IsOtherAudioPlaying_3()
{
	uint32_t value = 0;
	uint32_t size = sizeof(value);
	// size goes in as the room available and comes back as the bytes written. Any count but 4 is
	// treated as a failed query, since value could then be incomplete.
	if (AudioSessionGetProperty(kAudioSessionProperty_OtherAudioIsPlaying, &size, &value) != 0 ||
	    size != sizeof(value))
		return -1;
	return value ? 1 : 0;
}

// Smooths the raw query so that a short silence in other audio does not count as its end. Quiet
// polls 1 to 29 still return 1, the 30th returns 0, and one poll that hears audio starts the count
// over. A failed query returns -1 and leaves the count alone.
int SoundEngine_IsOtherAudioPlaying()
{
	const int playing = SoundEngine_IsOtherAudioPlaying_3();
	if (playing < 0)
		return -1;
	if (playing)
		g_iIsOtherAudioPlaying = 0;
	else if (g_iIsOtherAudioPlaying <= 39)
		++g_iIsOtherAudioPlaying;
	return g_iIsOtherAudioPlaying <= 29 ? 1 : 0;
}

// Engine objects.

int SoundEngine_Initialize()
{
	// Sources and buffers are deleted while their context is still current, so the output closes
	// last. Effect ids handed out earlier are void from here on.
	DiscardEffects();
	DiscardMusic();
	CloseOutput();
	// Registered before the device opens: after a failed opening later calls fail at OpenAL.
	sOpenALObject = new OpenALObject;
	// A new manager starts at volume 1.0 with no track, so callers send their volumes after this.
	sBackgroundTrackMgr = new BackgroundTrackMgr;
	return OpenOutput();
}

int SoundEngine_Teardown()
{
	DiscardEffects();
	DiscardMusic();
	CloseOutput();
	ForgetAudioFileFaults();
	return 0;
}

// Effects.

int SoundEngine_LoadEffect(const char* path, uint32_t* effectId)
{
	return LoadEffect(path, effectId, false);
}

int SoundEngine_LoadLoopingEffect(const char* path, uint32_t* effectId)
{
	return LoadEffect(path, effectId, true);
}

int SoundEngine_UnloadEffect(uint32_t effectId)
{
	if (!sOpenALObject)
		return kSoundEngineNoObject;
	auto it = sOpenALObject->effects.find(effectId);
	// Unloading an id that is already gone counts as success, so a repeated unload does no harm.
	if (it == sOpenALObject->effects.end())
		return 0;
	SoundEngineEffect* effect = it->second;
	sOpenALObject->effects.erase(it);
	DeleteEffect(effect);
	return 0;
}

int SoundEngine_StartEffect(uint32_t effectId)
{
	int status = 0;
	SoundEngineEffect* effect = FindEffect(effectId, status);
	return effect ? StartEffect(*effect) : status;
}

int SoundEngine_StopEffect(uint32_t effectId)
{
	int status = 0;
	SoundEngineEffect* effect = FindEffect(effectId, status);
	if (!effect)
		return status;
	alGetError();
	alSourceStop(effect->source);
	const ALenum error = alGetError();
	if (error != AL_NO_ERROR)
	{
		Logging::Error(LogCat::Sound, "%s: %x\n", "Error stopping source", error);
		return error;
	}
	return 0;
}

// An unknown id gives 0, which is none of OpenAL's source states, so a comparison with AL_PLAYING
// simply fails.
int SoundEngine_GetEffectState(uint32_t effectId)
{
	int status = 0;
	SoundEngineEffect* effect = FindEffect(effectId, status);
	if (!effect)
		return 0;
	ALint state = 0;
	alGetSourcei(effect->source, AL_SOURCE_STATE, &state);
	return state;
}

// An unknown id counts as playing here, unlike in SoundEngine_GetEffectState, where it gives 0.
bool SoundEngine_IsEffectPlaying(uint32_t effectId)
{
	int status = 0;
	if (!FindEffect(effectId, status))
		return true;
	return SoundEngine_GetEffectState(effectId) == AL_PLAYING;
}

int SoundEngine_SetEffectLevel(uint32_t effectId, float level)
{
	int status = 0;
	SoundEngineEffect* effect = FindEffect(effectId, status);
	if (!effect)
		return status;
	alGetError();
	alSourcef(effect->source, AL_GAIN, level * gMasterVolumeGain);
	return alGetError();
}

// Reaches only the effects loaded now and stores nothing: one loaded later starts at OpenAL's
// default gain of 1. An error on one source does not stop the rest, and the first error is
// returned.
int SoundEngine_SetEffectsVolume(float volume)
{
	if (!sOpenALObject)
		return kSoundEngineNoObject;
	int first = 0;
	alGetError();
	for (auto& entry : sOpenALObject->effects)
	{
		alSourcef(entry.second->source, AL_GAIN, volume * gMasterVolumeGain);
		const ALenum error = alGetError();
		if (error != AL_NO_ERROR && first == 0)
			first = error;
	}
	return first;
}

// Music.

int SoundEngine_LoadBackgroundMusicTrack(const char* path)
{
	// Made on demand, because SoundEngine_UnloadBackgroundMusicTrack destroys the manager and Play
	// calls it just before loading.
	if (!sBackgroundTrackMgr)
		sBackgroundTrackMgr = new BackgroundTrackMgr;
	BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
	DropTrack(mgr);
	int status = OpenOutput();
	if (status)
		return status;

	BG_FileInfo* track = new BG_FileInfo;
	track->path = path;
	status = track->decoder.Open(path);
	if (status)
	{
		AudioFileFault("%s: %d\n", "Error getting file data info", status);
		delete track;
		return status;
	}
	// From here the manager owns the track, so a failure goes through DropTrack, which also
	// empties a half-built queue. Before this point the track is deleted directly.
	mgr.track = track;
	status = BuildQueue(mgr);
	if (status)
	{
		DropTrack(mgr);
		return status;
	}
	track->path = nullptr;
	Logging::Info(LogCat::Sound, "play music: %s\n", path);
	return 0;
}

int SoundEngine_UnloadBackgroundMusicTrack()
{
	DiscardMusic();
	return 0;
}

int SoundEngine_StartBackgroundMusic(bool loop)
{
	if (!sBackgroundTrackMgr)
		return kSoundEngineNoObject;
	BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
	// FillFrames reads this at the end of a streamed track to choose between rewinding and
	// stopping.
	mgr.loop = loop;
	if (!mgr.track || !mgr.source)
	{
		if (sOutput.context)
			Logging::Error(LogCat::Sound, "%s: %d\n", "Error priming queue", kSoundEngineNoObject);
		else
			Logging::Info(LogCat::Sound, "%s: %d\n", "Error priming queue", kSoundEngineNoObject);
		return kSoundEngineNoObject;
	}
	alGetError();
	// A track held whole loops inside OpenAL; a streamed one by its refills.
	alSourcei(mgr.source, AL_LOOPING, mgr.track->loadAtOnce && loop ? AL_TRUE : AL_FALSE);
	// A streamed track that had run out takes refills again once it is started as a loop.
	if (loop && !mgr.track->loadAtOnce)
		mgr.ended = false;
	alSourcePlay(mgr.source);
	const ALenum error = alGetError();
	mgr.running = error == AL_NO_ERROR;
	return error;
}

int SoundEngine_StopBackgroundMusic()
{
	if (!sBackgroundTrackMgr)
		return kSoundEngineNoObject;
	BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
	// Cleared so that SoundEngine_Update leaves the source alone; it would otherwise see a stopped
	// source with queued buffers and play it again. The track stays loaded.
	mgr.running = false;
	if (!mgr.source)
		return 0;
	alGetError();
	alSourceStop(mgr.source);
	return alGetError();
}

int SoundEngine_SetBackgroundMusicVolume(float volume)
{
	if (!sBackgroundTrackMgr)
		return kSoundEngineNoObject;
	BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
	mgr.volume = volume;
	if (!mgr.source)
		return 0;
	alGetError();
	alSourcef(mgr.source, AL_GAIN, volume * gMasterVolumeGain);
	return alGetError();
}

// Keeps a streamed track supplied and must be called regularly: three buffers of 16384 frames last
// about 1.1 seconds at 44100 Hz, and a longer wait is heard as a gap. Stopped music and tracks
// held whole return early.
void SoundEngine_Update()
{
	if (!sBackgroundTrackMgr)
		return;
	BackgroundTrackMgr& mgr = *sBackgroundTrackMgr;
	if (!mgr.running || !mgr.track || mgr.track->loadAtOnce)
		return;
	alGetError();
	ALint processed = 0;
	alGetSourcei(mgr.source, AL_BUFFERS_PROCESSED, &processed);
	for (ALint i = 0; i < processed; ++i)
	{
		// OpenAL hands back the oldest played buffer, which is refilled and put at the end of the
		// queue. Once the track has ended, buffers are only taken off, so the queue drains to 0.
		ALuint buffer = 0;
		alSourceUnqueueBuffers(mgr.source, 1, &buffer);
		if (alGetError() != AL_NO_ERROR)
			break;
		if (!mgr.ended && !QueueCallback(mgr, buffer))
			mgr.ended = true;
	}
	ALint state = 0;
	ALint queued = 0;
	alGetSourcei(mgr.source, AL_SOURCE_STATE, &state);
	alGetSourcei(mgr.source, AL_BUFFERS_QUEUED, &queued);
	// A source stops by itself when its queue runs dry. Buffers queued again by now mean a late
	// update; an empty queue means the track is over.
	if (state != AL_PLAYING)
	{
		if (queued > 0)
			alSourcePlay(mgr.source); // the refills came late: go on with what is queued
		else
			mgr.running = false; // played out once
	}
}

// Hooks.

void SoundEngineHook_UseLoopbackDevice(int frequency)
{
	// Takes effect at the next opening, as an output already open is kept. Zero or a negative rate
	// clears the choice.
	sOutput.loopbackFrequency = frequency > 0 ? frequency : 0;
}

bool SoundEngineHook_RenderLoopback(float* out, int frames)
{
	if (!sOutput.device || !sOutput.context || !sOutput.loopback)
		return false;
	// Produces the next frames of the mix on request; out needs room for that many frames in the
	// format the loopback device renders.
	alcRenderSamplesSOFT(sOutput.device, out, frames);
	return true;
}

void SoundEngineHook_ResetOtherAudioCounter()
{
	g_iIsOtherAudioPlaying = 0;
}

bool SoundEngineHook_HasEffectObject()
{
	return sOpenALObject != nullptr;
}

int SoundEngineHook_EffectCount()
{
	return sOpenALObject ? static_cast<int>(sOpenALObject->effects.size()) : 0;
}

bool SoundEngineHook_MusicDecoderOpen()
{
	// False for a track held whole even while it plays, because BuildQueue closes its decoder.
	return sBackgroundTrackMgr && sBackgroundTrackMgr->track && sBackgroundTrackMgr->track->decoder.IsOpen();
}

bool SoundEngineHook_HasMusicManager()
{
	return sBackgroundTrackMgr != nullptr;
}

int SoundEngineHook_MusicBufferCount()
{
	if (!sBackgroundTrackMgr || !sBackgroundTrackMgr->track)
		return 0;
	// Counts the buffers the track uses, not those generated, which are three in both cases.
	return sBackgroundTrackMgr->track->loadAtOnce ? 1 : 3;
}

bool SoundEngineHook_IsMusicPlaying()
{
	if (!sBackgroundTrackMgr || !sBackgroundTrackMgr->source)
		return false;
	// Asks OpenAL itself instead of the running flag, which SoundEngine_Update clears only on its
	// next call.
	ALint state = 0;
	alGetSourcei(sBackgroundTrackMgr->source, AL_SOURCE_STATE, &state);
	return state == AL_PLAYING;
}

float SoundEngineHook_MusicVolume()
{
	// The stored volume, not the source's gain; -1 means there is no manager.
	return sBackgroundTrackMgr ? sBackgroundTrackMgr->volume : -1.0f;
}

float SoundEngineHook_EffectGain(uint32_t effectId)
{
	int status = 0;
	SoundEngineEffect* effect = FindEffect(effectId, status);
	if (!effect)
		return -1.0f;
	// Read back from the source, so it shows what OpenAL really applied; -1 stands for an unknown
	// effect.
	ALfloat gain = -1.0f;
	alGetSourcef(effect->source, AL_GAIN, &gain);
	return gain;
}
