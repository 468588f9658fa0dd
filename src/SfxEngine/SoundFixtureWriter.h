// Writes the game's sound files as plain tones: PCM WAV and AIFF for effects and
// voices, AAC ".m4a" for music. Tests build their fixtures with it and the demo
// data generator fills a data folder with every sound of the id table.
#ifndef CORTEX_SFXENGINE_SOUNDFIXTUREWRITER_H
#define CORTEX_SFXENGINE_SOUNDFIXTUREWRITER_H

#include <string>

namespace SoundFixtureWriter
{
	struct Tone
	{
		int sampleRate = 22050;
		int channels = 1;        //!< 1 or 2; both channels carry the tone
		int bits = 16;           //!< 8 or 16 (PCM files only)
		double frequency = 440;  //!< Hz
		int frames = 22050;      //!< length in sample frames
		double amplitude = 0.5;  //!< of full scale
		int fadeFrames = 0;      //!< linear fade in and out, against clicks
	};

	//! Little-endian PCM WAV (8-bit unsigned or 16-bit signed). False with a reason on failure.
	bool WriteToneWav(const std::string& path, const Tone& tone, std::string* error = nullptr);
	//! Big-endian PCM AIFF (8- or 16-bit signed).
	bool WriteToneAiff(const std::string& path, const Tone& tone, std::string* error = nullptr);
	//! AAC in an MPEG-4 audio file, through FFmpeg's encoder; bits is ignored.
	bool WriteToneM4a(const std::string& path, const Tone& tone, std::string* error = nullptr);

	//! The tone that stands for a sound id in the demo data: a distinct pitch per id;
	//! effects a fifth of a second, voices two fifths, music two seconds.
	Tone ToneForSound(int id);
	//! Writes the file of one sound id under root (the folder holding "data/"), creating its folder.
	bool WriteGameSound(const std::string& root, int id, std::string* error = nullptr);
	//! Writes every file of the sound-id table under root (the folder holding "data/"),
	//! creating the folders; a file shared by several ids is written once.
	bool WriteGameSounds(const std::string& root, std::string* error = nullptr);
}

#endif
