// Writes songs for a music folder: tones in WAV files whose tags (a RIFF INFO list)
// name the title, artist, album and track. Tests and the headless run make their music
// libraries with it.
#ifndef CORTEX_MEDIAPLAYER_MUSICFOLDERWRITER_H
#define CORTEX_MEDIAPLAYER_MUSICFOLDERWRITER_H

#include "SfxEngine/SoundFixtureWriter.h"

#include <string>

namespace MusicFolderWriter
{
	struct Song
	{
		std::string title;   //!< UTF-8; an empty tag is left out
		std::string artist;
		std::string album;
		int track = 0;       //!< 0: none
		SoundFixtureWriter::Tone tone;
	};

	//! Writes the song to path, creating its folder. False with a reason on failure.
	bool WriteSong(const std::string& path, const Song& song, std::string* error = nullptr);
}

#endif
