/*
 * Writes a tone as a WAV file, reads it back, appends the song's tags as a LIST chunk, corrects
 * the RIFF size and writes the whole file again.
 */
#include "MediaPlayer/MusicFolderWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
	void Put32(std::vector<char>& out, std::uint32_t v)
	{
		for (int i = 0; i < 4; ++i)
			out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
	}

	//! One INFO entry: its id, size and zero-terminated text, padded to an even size.
	void PutInfo(std::vector<char>& out, const char* id, const std::string& text)
	{
		if (text.empty())
			return;
		out.insert(out.end(), id, id + 4);
		const std::uint32_t size = static_cast<std::uint32_t>(text.size() + 1);
		Put32(out, size);
		out.insert(out.end(), text.begin(), text.end());
		out.push_back(0);
		// The stored size counts the text and its 0 but not the padding: the text Ab is stored
		// with size 3 and takes 4 bytes.
		if (size % 2)
			out.push_back(0);
	}

	bool Fail(std::string* error, const std::string& why)
	{
		if (error)
			*error = why;
		return false;
	}
}

bool MusicFolderWriter::WriteSong(const std::string& path, const Song& song, std::string* error)
{
	std::error_code ec;
	std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
	if (!SoundFixtureWriter::WriteToneWav(path, song.tone, error))
		return false;
	std::vector<char> file;
	{
		// The block closes the reader before the same path is opened for writing.
		std::ifstream in(path, std::ios::binary);
		file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}
	if (file.size() < 12)
		return Fail(error, "cannot read back " + path);

	std::vector<char> info = {'I', 'N', 'F', 'O'};
	PutInfo(info, "INAM", song.title);
	PutInfo(info, "IART", song.artist);
	PutInfo(info, "IPRD", song.album);
	PutInfo(info, "ITRK", song.track > 0 ? std::to_string(song.track) : std::string());
	if (info.size() > 4)
	{
		// The tags follow the data; the RIFF size grows by the list.
		if (file.size() % 2)
			file.push_back(0);
		file.insert(file.end(), {'L', 'I', 'S', 'T'});
		Put32(file, static_cast<std::uint32_t>(info.size()));
		file.insert(file.end(), info.begin(), info.end());
		// The RIFF size leaves out the first 8 bytes: a tone file of 1044 bytes, 8 of list header
		// and 16 of tags make 1068, so 1060 is stored.
		const std::uint32_t riff = static_cast<std::uint32_t>(file.size() - 8);
		for (int i = 0; i < 4; ++i)
			file[4 + size_t(i)] = static_cast<char>((riff >> (8 * i)) & 0xFF);
	}
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(file.data(), static_cast<std::streamsize>(file.size()));
	// Closing before the test lets a failed final flush show in the stream's state.
	out.close();
	return out ? true : Fail(error, "cannot write " + path);
}
