// A music folder of tagged tones for the library and panel tests: song i is titled
// "Song NN", by "Artist <i % artists>", on "Album <i % albums>", each a short tone of
// its own pitch.
#ifndef CORTEX_TESTS_MUSIC_FOLDER_H
#define CORTEX_TESTS_MUSIC_FOLDER_H

#include "MediaPlayer/MusicFolderWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

inline std::string SongTitle(int i)
{
	char t[16];
	std::snprintf(t, sizeof(t), "Song %02d", i + 1);
	return t;
}

inline void WriteMusicFolder(const std::filesystem::path& dir, int songs, int artists = 3, int albums = 2,
	int frames = 4410)
{
	std::filesystem::create_directories(dir);
	for (int i = 0; i < songs; ++i)
	{
		MusicFolderWriter::Song s;
		s.title = SongTitle(i);
		s.artist = "Artist " + std::to_string(i % artists);
		s.album = "Album " + std::to_string(i % albums);
		s.track = i + 1;
		s.tone.frequency = 300 + 40 * i;
		s.tone.frames = frames;
		s.tone.sampleRate = 22050;
		std::string error;
		// Files in reverse order of their titles: the library sorts them.
		ASSERT_TRUE(MusicFolderWriter::WriteSong((dir / ("track" + std::to_string(songs - i) + ".wav")).string(), s,
			&error)) << error;
	}
}

#endif
