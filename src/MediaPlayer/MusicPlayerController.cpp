/*
 * Streams a queue of songs to OpenAL: decoded 16-bit samples go round through three buffers on one
 * source per player. Choosing a song leads to OpenCurrent, which closes the old stream, opens the
 * decoder and fills the first buffers. From then on Update has to run regularly, since it alone
 * refills the buffers and notices a song's end. The players share a list of those alive, and state
 * changes are weighed over that whole list before the audio session hears of them. Without an
 * output, songs can still be queued and made current, but Update leaves them where they are.
 */
#include "MediaPlayer/MusicPlayerController.h"

#include "SfxEngine/AudioFile.h"
#include "SfxEngine/AudioOutput.h"
#include "SfxEngine/AudioSession.h"
#include "Utility/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>

// What one player holds of the output and of its current song. A non-null context means the output
// was acquired and must be released once; a null decoder means no song is open.
struct MusicStream
{
	ALCdevice* device = nullptr;
	ALCcontext* context = nullptr;
	bool loopback = false;
	ALuint source = 0;
	ALuint buffers[3] = {};
	ALenum format = 0;
	int rate = 0;
	int channels = 0;
	std::unique_ptr<AudioDecoder> decoder;
	//! The decoder has nothing more; what is queued plays out.
	bool ended = false;
	// Scratch space for one buffer's samples, kept between refills; alBufferData copies out of it,
	// so it can be reused at once.
	std::vector<int16_t> pcm;
};

namespace
{
	int sLoopbackFrequency = 0;

	// Raw pointers to the living players: the constructor adds and the destructor removes each
	// one, so the list owns nothing.
	std::vector<MPMusicPlayerController*>& Players()
	{
		static std::vector<MPMusicPlayerController*> players;
		return players;
	}

	// Weak, so that the callers alone keep a player alive. The index must be 0 or 1; it is not
	// checked.
	std::weak_ptr<MPMusicPlayerController>& SharedPlayer(int which)
	{
		static std::weak_ptr<MPMusicPlayerController> players[2];
		return players[which];
	}

	//! The output's context for this thread while the player works on it: the game's sound
	//! may have let go of the process-wide current context meanwhile.
	class ContextScope
	{
	public:
		// Scopes must not be nested on one thread: leaving one sets the thread's context to null
		// instead of the one before, so the outer scope would go on without its context.
		explicit ContextScope(const MusicStream& s) : mOn(s.context != nullptr)
		{
			if (mOn)
				alcSetThreadContext(s.context);
		}
		~ContextScope()
		{
			if (mOn)
				alcSetThreadContext(nullptr);
		}
		ContextScope(const ContextScope&) = delete;
		ContextScope& operator=(const ContextScope&) = delete;

	private:
		bool mOn;
	};

	bool AnyPlaying()
	{
		for (MPMusicPlayerController* p : Players())
			if (p->playbackState() == MPMusicPlayerController::MPMusicPlaybackStatePlaying)
				return true;
		return false;
	}

	//! Tells the session when library music starts or stops; starting interrupts the
	//! game's sound, which the session's quiet polls bring back once it stops.
	void ReportOtherAudio(bool wasPlaying)
	{
		// The caller takes wasPlaying before its change. With two players, one starting while the
		// other already plays gives true and true, and the session hears nothing; only the first
		// start and the last stop are reported.
		const bool playing = AnyPlaying();
		if (playing == wasPlaying)
			return;
		AudioSessionHook_SetOtherAudioPlaying(playing);
		if (playing)
			AudioSessionHook_Interrupt(kAudioSessionBeginInterruption);
	}

	//! The output is taken with the first song, so a player that never plays costs nothing.
	//! It is the game's own: the song's source mixes beside the game's sound.
	void OpenDevice(MusicStream& s)
	{
		if (s.context)
			return;
		AudioOutputFailure failure;
		if (!AudioOutput_Acquire(sLoopbackFrequency, &failure))
		{
			if (failure.step == AudioOutputFailure::kDevice)
				Logging::Info(LogCat::Sound, "Music player: no output device\n");
			else
				Logging::Warn(LogCat::Sound, "Music player: no output context\n");
			// The context stays null, which the other methods check before they touch OpenAL; the
			// next song opened tries for the output again.
			return;
		}
		s.device = AudioOutput_Device();
		s.context = AudioOutput_Context();
		s.loopback = AudioOutput_IsLoopback();
		ContextScope scope(s);
		alGenSources(1, &s.source);
		alGenBuffers(3, s.buffers);
		if (alGetError() != AL_NO_ERROR)
			Logging::Warn(LogCat::Sound, "Music player: no source\n");
	}
}

MPMusicPlayerController::MPMusicPlayerController() : mStream(new MusicStream)
{
	Players().push_back(this);
}

MPMusicPlayerController::~MPMusicPlayerController()
{
	// The order matters: OpenAL refuses to delete buffers still attached to a source, so the
	// stream is closed first, then the source goes, then the buffers, and only then is the output
	// that holds them released.
	CloseStream();
	if (mStream->context)
	{
		{
			ContextScope scope(*mStream);
			alDeleteSources(1, &mStream->source);
			alDeleteBuffers(3, mStream->buffers);
		}
		AudioOutput_Release();
	}
	// Taken while this player is still listed, so that destroying the last playing one is reported
	// as a stop.
	const bool was = AnyPlaying();
	Players().erase(std::remove(Players().begin(), Players().end(), this), Players().end());
	ReportOtherAudio(was);
}

std::shared_ptr<MPMusicPlayerController> MPMusicPlayerController::Shared(int which)
{
	std::shared_ptr<MPMusicPlayerController> p = SharedPlayer(which).lock();
	if (!p)
	{
		// The constructor is private, which rules out std::make_shared here.
		p.reset(new MPMusicPlayerController);
		SharedPlayer(which) = p;
	}
	return p;
}

std::shared_ptr<MPMusicPlayerController> MPMusicPlayerController::applicationMusicPlayer()
{
	return Shared(0);
}

std::shared_ptr<MPMusicPlayerController> MPMusicPlayerController::iPodMusicPlayer()
{
	return Shared(1);
}

void MPMusicPlayerController::SetState(PlaybackState state)
{
	const bool was = AnyPlaying();
	mState = state;
	ReportOtherAudio(was);
}

void MPMusicPlayerController::CloseStream()
{
	MusicStream& s = *mStream;
	if (s.context)
	{
		ContextScope scope(s);
		alSourceStop(s.source);
		// Setting buffer 0 detaches the whole queue, which OpenAL allows only on a source that is
		// not playing or paused, hence the stop before it. QueueBuffers then finds nothing queued
		// and starts again with all three buffers.
		alSourcei(s.source, AL_BUFFER, 0);
		alGetError();
	}
	s.decoder.reset();
	s.ended = false;
}

bool MPMusicPlayerController::QueueBuffers()
{
	// Called with the player's context in place; fills every buffer the source gave back.
	MusicStream& s = *mStream;
	// Only processed buffers may be unqueued, so those still waiting or playing are left alone.
	ALint processed = 0;
	alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
	std::vector<ALuint> free;
	for (ALint i = 0; i < processed; ++i)
	{
		ALuint b = 0;
		alSourceUnqueueBuffers(s.source, 1, &b);
		free.push_back(b);
	}
	ALint queued = 0;
	alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
	// Nothing queued and nothing given back means a fresh stream, so all three buffers are free to
	// fill.
	if (queued == 0 && free.empty())
		free.assign(s.buffers, s.buffers + 3);
	// A quarter of a second per buffer, at least 1024 frames: at 44100 Hz that is 11025 frames, so
	// three full buffers hold about 0.75 s. A main loop stalled for longer than that makes the
	// source run dry.
	const int frames = std::max(s.rate / 4, 1024);
	s.pcm.resize(size_t(frames) * s.channels);
	for (ALuint b : free)
	{
		if (s.ended || !s.decoder)
			break;
		const int n = s.decoder->Read(s.pcm.data(), frames);
		if (n <= 0)
		{
			s.ended = true;
			break;
		}
		alBufferData(b, s.format, s.pcm.data(), n * s.channels * int(sizeof(int16_t)), s.rate);
		alSourceQueueBuffers(s.source, 1, &b);
	}
	alGetError();
	// Counted again after the refill. Once the decoder has ended this stays true while the last
	// buffers play, and turns false when they are used up, which Update takes as the song's end.
	alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
	return queued > 0;
}

bool MPMusicPlayerController::OpenCurrent()
{
	CloseStream();
	if (mIndex < 0 || mIndex >= int(mQueue.size()))
		return false;
	MusicStream& s = *mStream;
	OpenDevice(s);
	s.decoder.reset(new AudioDecoder);
	if (s.decoder->Open(mQueue[size_t(mIndex)]->path.c_str()) != 0)
	{
		s.decoder.reset();
		return false;
	}
	s.rate = s.decoder->SampleRate();
	s.channels = s.decoder->Channels();
	s.format = s.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
	if (!s.context)
		return true;
	ContextScope scope(s);
	QueueBuffers();
	return true;
}

// Replaces the queue and stops. No song is current afterwards, so the next play starts at the
// first.
void MPMusicPlayerController::setQueueWithItems(const std::vector<std::shared_ptr<MPMediaItem>>& items)
{
	CloseStream();
	mQueue = items;
	mIndex = -1;
	SetState(MPMusicPlaybackStateStopped);
}

// Items are compared by pointer, so the same song held in another object is not found. The song
// opens at its start, even if it was current already; a paused or stopped player only has it ready
// for play.
void MPMusicPlayerController::setNowPlayingItem(const std::shared_ptr<MPMediaItem>& item)
{
	auto it = std::find(mQueue.begin(), mQueue.end(), item);
	if (!item || it == mQueue.end())
		return;
	mIndex = int(it - mQueue.begin());
	OpenCurrent();
	if (mState == MPMusicPlaybackStatePlaying && mStream->context)
	{
		ContextScope scope(*mStream);
		alSourcePlay(mStream->source);
	}
}

std::shared_ptr<MPMediaItem> MPMusicPlayerController::nowPlayingItem() const
{
	return mIndex >= 0 && mIndex < int(mQueue.size()) ? mQueue[size_t(mIndex)] : nullptr;
}

void MPMusicPlayerController::play()
{
	if (mQueue.empty())
		return;
	// With no current song the queue starts at its first. A current song without a decoder failed
	// to open earlier and is tried again; a paused one keeps its decoder and its buffers, so it
	// resumes where it was.
	if (mIndex < 0)
	{
		mIndex = 0;
		OpenCurrent();
	}
	else if (!mStream->decoder)
		OpenCurrent();
	if (mStream->context)
	{
		ContextScope scope(*mStream);
		alSourcePlay(mStream->source);
	}
	SetState(MPMusicPlaybackStatePlaying);
}

void MPMusicPlayerController::pause()
{
	if (mState != MPMusicPlaybackStatePlaying)
		return;
	if (mStream->context)
	{
		ContextScope scope(*mStream);
		alSourcePause(mStream->source);
	}
	SetState(MPMusicPlaybackStatePaused);
}

void MPMusicPlayerController::stop()
{
	CloseStream();
	mIndex = -1;
	SetState(MPMusicPlaybackStateStopped);
}

void MPMusicPlayerController::skipToNextItem()
{
	if (mIndex < 0)
		return;
	if (mIndex + 1 >= int(mQueue.size()))
	{
		// Past the last song the queue is over.
		stop();
		return;
	}
	const std::shared_ptr<MPMediaItem> next = mQueue[size_t(mIndex + 1)];
	setNowPlayingItem(next);
}

void MPMusicPlayerController::skipToPreviousItem()
{
	if (mIndex < 0)
		return;
	// The first song has none before it and starts over instead.
	if (mIndex == 0)
	{
		skipToBeginning();
		return;
	}
	const std::shared_ptr<MPMediaItem> previous = mQueue[size_t(mIndex - 1)];
	setNowPlayingItem(previous);
}

void MPMusicPlayerController::skipToBeginning()
{
	if (mIndex < 0)
		return;
	const std::shared_ptr<MPMediaItem> current = mQueue[size_t(mIndex)];
	setNowPlayingItem(current);
}

void MPMusicPlayerController::Update()
{
	MusicStream& s = *mStream;
	if (mState != MPMusicPlaybackStatePlaying || !s.context)
		return;
	// A song that could not be opened has no decoder, so it counts as over and the queue moves
	// past it on the next update.
	bool over = !s.decoder;
	{
		ContextScope scope(s);
		const bool queued = QueueBuffers();
		ALint state = 0;
		alGetSourcei(s.source, AL_SOURCE_STATE, &state);
		if (!queued)
			over = true;
		else if (state != AL_PLAYING)
			alSourcePlay(s.source);  // it ran dry for a moment
	}
	// Done after the scope above has closed, because moving on enters scopes of its own. The state
	// is still playing, so the next song starts at once.
	if (over)
		skipToNextItem();
}

void MPMusicPlayerController::UpdateAll()
{
	// A player may be let go while another one moves on.
	const std::vector<MPMusicPlayerController*> players = Players();
	for (MPMusicPlayerController* p : players)
		p->Update();
}

void MPMusicPlayerController::HookUseLoopbackDevice(int frequency)
{
	// Read only when a player acquires the output; one that already has it is not affected.
	sLoopbackFrequency = frequency;
}

bool MPMusicPlayerController::HookRenderLoopback(float* out, int frames)
{
	if (!mStream->loopback || !mStream->device)
		return false;
	alcRenderSamplesSOFT(mStream->device, out, frames);
	return true;
}
