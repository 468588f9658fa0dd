// The library's music player: plays a queue of songs, decoded with FFmpeg, on an OpenAL
// output of its own, so the game's sound pausing or tearing its output down leaves it
// alone. The stream is refilled once a frame from the main loop (UpdateAll).
//
// While it plays, the audio session hears other audio: starting a song interrupts the
// game's sound, which comes back by itself once the song has stopped or paused.
#ifndef CORTEX_MEDIAPLAYER_MUSICPLAYERCONTROLLER_H
#define CORTEX_MEDIAPLAYER_MUSICPLAYERCONTROLLER_H

#include "MediaPlayer/MediaLibrary.h"

#include <memory>
#include <vector>

class AudioDecoder;
struct MusicStream;

class MPMusicPlayerController : public MPObject
{
public:
	enum PlaybackState
	{
		MPMusicPlaybackStateStopped = 0,
		MPMusicPlaybackStatePlaying = 1,
		MPMusicPlaybackStatePaused = 2
	};

	//! The application's own player (one for the program; made again once all let go).
	static std::shared_ptr<MPMusicPlayerController> applicationMusicPlayer();
	//! The device's player; on the desktop the same kind of player, a second one.
	static std::shared_ptr<MPMusicPlayerController> iPodMusicPlayer();

	~MPMusicPlayerController() override;

	void setQueueWithItems(const std::vector<std::shared_ptr<MPMediaItem>>& items);
	//! Makes the song current (it must be in the queue, else nothing changes); a playing
	//! player goes on with it.
	void setNowPlayingItem(const std::shared_ptr<MPMediaItem>& item);
	//! Null when nothing is current.
	std::shared_ptr<MPMediaItem> nowPlayingItem() const;
	PlaybackState playbackState() const { return mState; }

	void play();
	void pause();
	void stop();
	void skipToNextItem();
	void skipToPreviousItem();
	void skipToBeginning();

	//! Refills the playing stream and moves on at a song's end.
	void Update();
	//! Update of every player; once a frame.
	static void UpdateAll();

	// Hooks for tests.

	//! frequency > 0: a player that opens the output from now on opens it rendering into
	//! memory at this rate (stereo floats) through RenderLoopback; 0: the default output device.
	static void HookUseLoopbackDevice(int frequency);
	//! Mixes frames stereo float frames of the output this player plays on (the game's sound
	//! included); false without a loopback device.
	bool HookRenderLoopback(float* out, int frames);

private:
	MPMusicPlayerController();
	//! The player of that kind (0 the application's, 1 the device's), made when none lives.
	static std::shared_ptr<MPMusicPlayerController> Shared(int which);
	//! Opens the current song at its start; false when it cannot be decoded.
	bool OpenCurrent();
	void CloseStream();
	void SetState(PlaybackState state);
	bool QueueBuffers();

	std::vector<std::shared_ptr<MPMediaItem>> mQueue;
	int mIndex = -1;
	PlaybackState mState = MPMusicPlaybackStateStopped;
	std::unique_ptr<MusicStream> mStream;
};

#endif
