// The process's one OpenAL output, shared by the game's sound and the music library's
// player: every context keeps its own set of voices (several megabytes), so a second
// context for the library's songs would double them while a song plays.
#ifndef CORTEX_SFXENGINE_AUDIOOUTPUT_H
#define CORTEX_SFXENGINE_AUDIOOUTPUT_H

#include <AL/alc.h>

//! Where opening the output failed, and the ALC error it gave (0 when it gave none).
struct AudioOutputFailure
{
	enum Step
	{
		kNone,
		kDevice,
		kContext,
	} step = kNone;
	ALCenum error = 0;
	//! The default device was already found missing earlier in the run: nothing was tried
	//! again, and the user need not say so again.
	bool known = false;
};

//! One more user of the output: the first opens the device and its context, the default
//! device or, with loopbackFrequency > 0, a loopback device mixing stereo floats at that rate.
//! False with the failing step when it cannot be opened; the user then holds nothing.
//! A missing default device is tried once a run: what the audio libraries print while they
//! look for one is kept back (shown at the sound log's info level), and later calls fail at
//! once with the same failure, marked known.
bool AudioOutput_Acquire(int loopbackFrequency, AudioOutputFailure* failure);
//! One user fewer; the last one closes the context and the device.
void AudioOutput_Release();
ALCdevice* AudioOutput_Device();
ALCcontext* AudioOutput_Context();
//! True when the open device is a loopback device.
bool AudioOutput_IsLoopback();

#endif
