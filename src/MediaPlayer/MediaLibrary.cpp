/*
 * Finds the songs in the user's music folder, reads their tags with libavformat and answers media
 * queries from the resulting list. The list is cached: ReadAhead can start the scan on another
 * thread, Songs takes its result or scans on the spot, and SetFolder or Invalidate throws the list
 * away. The chosen folder and the cache are static values without a lock, so the calls that use
 * them belong on one thread. Queries filter by type and group the cached songs into collections.
 */
#include "MediaPlayer/MediaLibrary.h"
#include "CDataFileCheck.h"

#include "Platform/OverlayViews.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace
{
	// Deeper folders than this are not music collections but a link maze.
	const int kMaxDepth = 32;

	// Empty means that no folder was chosen and the default applies.
	std::string& SetFolderValue()
	{
		static std::string folder;
		return folder;
	}

	typedef std::vector<std::shared_ptr<MPMediaItem>> SongList;

	struct Cache
	{
		// Kept apart from the list, so that a folder without songs is not scanned again on each
		// call.
		bool read = false;
		SongList songs;
		//! A read started ahead on its own thread; only its result is shared.
		std::future<SongList> pending;
	};

	Cache& TheCache()
	{
		static Cache cache;
		return cache;
	}

	// An empty HOME is treated like a missing one.
	std::string Home()
	{
		const char* home = std::getenv("HOME");
		return home && *home ? home : "/";
	}

	// A missing tag and an empty one both come back as an empty string. The text is copied, so it
	// outlives the container it came from.
	std::string Tag(const AVDictionary* metadata, const char* key)
	{
		const AVDictionaryEntry* e = av_dict_get(metadata, key, nullptr, 0);
		return e && e->value ? e->value : "";
	}

	// The path settles equal titles, so the order is the same on each scan. Titles compare by code
	// unit: "Zebra" comes before "apple".
	bool ByTitle(const std::shared_ptr<MPMediaItem>& a, const std::shared_ptr<MPMediaItem>& b)
	{
		if (a->title != b->title)
			return a->title < b->title;
		return a->path < b->path;
	}

	// Songs without a track number have track 0 and lead their album.
	bool ByAlbumTrack(const std::shared_ptr<MPMediaItem>& a, const std::shared_ptr<MPMediaItem>& b)
	{
		if (a->albumTitle != b->albumTitle)
			return a->albumTitle < b->albumTitle;
		if (a->track != b->track)
			return a->track < b->track;
		return ByTitle(a, b);
	}

	//! Walks a folder; a folder met again through a link is not entered twice.
	void Walk(const fs::path& folder, int depth, std::set<std::pair<dev_t, ino_t>>& seen,
		std::vector<std::shared_ptr<MPMediaItem>>& out)
	{
		// stat follows links, so device and inode identify the real folder whichever path led to
		// it. Files are not tracked this way: one reachable by two names is listed twice.
		struct stat st;
		if (depth > kMaxDepth || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)
			|| !seen.insert({st.st_dev, st.st_ino}).second)
			return;
		std::error_code ec;
		std::vector<fs::path> entries;
		for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
			 !ec && it != end; it.increment(ec))
			entries.push_back(it->path());
		// Directory order is unspecified. Sorting fixes which path a folder reachable by two
		// routes is entered under, and so the paths its songs get.
		std::sort(entries.begin(), entries.end());
		for (const fs::path& p : entries)
		{
			if (::stat(p.c_str(), &st) != 0)
				continue;
			if (S_ISDIR(st.st_mode))
				Walk(p, depth + 1, seen, out);
			else if (S_ISREG(st.st_mode))
				if (std::shared_ptr<MPMediaItem> song = MusicLibrary::ReadSong(p.string()))
					out.push_back(song);
		}
	}

	// May run on the read-ahead thread, so it uses its argument and local values and leaves the
	// cache alone.
	SongList Scan(const std::string& folder)
	{
		SongList songs;
		std::set<std::pair<dev_t, ino_t>> seen;
		Walk(folder, 0, seen, songs);
		std::sort(songs.begin(), songs.end(), ByTitle);
		return songs;
	}
}

std::u16string MPUtf16(const std::string& utf8)
{
	std::u16string out;
	for (char32_t c : OverlayDecodeUtf8(utf8))
	{
		if (c >= 0x10000)
		{
			// Code points past 0xFFFF become a surrogate pair. U+1F600 leaves 0xF600: the upper
			// bits give 0xD83D and the lower ten give 0xDE00.
			c -= 0x10000;
			out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
			out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
		}
		else
			out.push_back(static_cast<char16_t>(c));
	}
	return out;
}

// ------------------------------------------------------------------ library

std::string MusicLibrary::DefaultFolder()
{
	const std::string home = Home();
	const char* config = std::getenv("XDG_CONFIG_HOME");
	// A relative XDG_CONFIG_HOME is ignored in favour of .config in the home folder.
	const std::string dirs = (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
	// A FIFO in the settings file's place would hold the reader.
	std::ifstream in;
	if (!irr::io::whyNotADataFile(dirs.c_str()))
		in.open(dirs);
	std::string line;
	std::string found;
	// If the file was not opened, the loop ends at once and the fallback applies. Of several valid
	// lines the last one wins.
	while (std::getline(in, line))
	{
		const std::string key = "XDG_MUSIC_DIR=\"";
		// The key includes the opening quote, so the length test makes sure the final quote is a
		// second one, not the key's own.
		if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"')
			continue;
		std::string value = line.substr(key.size(), line.size() - key.size() - 1);
		// The file's own rules: "$HOME/..." or an absolute path; anything else is ignored.
		if (value.compare(0, 5, "$HOME") == 0)
			value = home + value.substr(5);
		if (!value.empty() && value[0] == '/')
			found = value;
	}
	return found.empty() ? home + "/Music" : found;
}

std::string MusicLibrary::Folder()
{
	return SetFolderValue().empty() ? DefaultFolder() : SetFolderValue();
}

void MusicLibrary::SetFolder(const std::string& folder)
{
	SetFolderValue() = folder;
	Invalidate();
}

// Waits for a running scan to finish, so this can take as long as the scan. References obtained
// from Songs() must not be used afterwards.
void MusicLibrary::Invalidate()
{
	Cache& cache = TheCache();
	if (cache.pending.valid())
		cache.pending.wait();
	cache = Cache();
}

// Does nothing when the list is read or a scan is already under way. The folder is settled here,
// before the thread starts; std::launch::async forces a real thread, where the default policy
// could put the work off until get().
void MusicLibrary::ReadAhead()
{
	Cache& cache = TheCache();
	if (!cache.read && !cache.pending.valid())
		cache.pending = std::async(std::launch::async, Scan, Folder());
}

const std::vector<std::shared_ptr<MPMediaItem>>& MusicLibrary::Songs()
{
	Cache& cache = TheCache();
	if (!cache.read)
	{
		// get() waits for the scan, passes on any exception it threw and leaves the future
		// invalid, so it is called once per scan.
		cache.songs = cache.pending.valid() ? cache.pending.get() : Scan(Folder());
		cache.read = true;
	}
	return cache.songs;
}

std::shared_ptr<MPMediaItem> MusicLibrary::ReadSong(const std::string& path)
{
	// Only the file itself is read: the file protocol alone, so neither the name nor
	// the container can lead the reader anywhere else.
	AVFormatContext* format = nullptr;
	AVDictionary* options = nullptr;
	av_dict_set(&options, "protocol_whitelist", "file", 0);
	// The prefix makes a file name that looks like a URL be taken as a plain path.
	const std::string url = "file:" + path;
	const int status = avformat_open_input(&format, url.c_str(), nullptr, &options);
	// The open call leaves the options it did not use in the dictionary, which remains ours to
	// free. On failure it has already freed the context, so the early return needs no close.
	av_dict_free(&options);
	if (status < 0)
		return nullptr;
	bool audio = false, video = false;
	for (unsigned i = 0; i < format->nb_streams; ++i)
	{
		const AVStream* s = format->streams[i];
		if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
			audio = true;
		// Cover art travels as a one-picture video stream; real video is not music.
		else if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
			video = true;
	}
	std::shared_ptr<MPMediaItem> song;
	// Null for anything without an audio stream or with real video, which makes Walk leave the
	// file out.
	if (audio && !video)
	{
		// Some containers keep the tags on the audio stream instead.
		const AVDictionary* tags = format->metadata;
		// The title decides for the whole set: when the container has none, the first audio stream
		// with a title supplies artist, album and track too.
		if (Tag(tags, "title").empty())
			for (unsigned i = 0; i < format->nb_streams; ++i)
				if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO
					&& !Tag(format->streams[i]->metadata, "title").empty())
				{
					tags = format->streams[i]->metadata;
					break;
				}
		song = std::make_shared<MPMediaItem>();
		song->path = path;
		song->artist = MPUtf16(Tag(tags, "artist"));
		song->title = MPUtf16(Tag(tags, "title"));
		song->albumTitle = MPUtf16(Tag(tags, "album"));
		// atoi stops at the first non-digit, so "3/12" gives 3, and a missing tag gives 0.
		song->track = std::atoi(Tag(tags, "track").c_str());
		if (song->title.empty())
			song->title = MPUtf16(fs::path(path).filename().string());
	}
	avformat_close_input(&format);
	return song;
}

// ------------------------------------------------------------------ queries

std::shared_ptr<MPMediaQuery> MPMediaQuery::Create(int type)
{
	// Indexed by type; entry 0 only fills the place, since types start at 1.
	static const MPMediaGrouping kGrouping[10] = {MPMediaGroupingTitle, MPMediaGroupingAlbum, MPMediaGroupingArtist,
		MPMediaGroupingTitle, MPMediaGroupingPlaylist, MPMediaGroupingPodcastTitle, MPMediaGroupingTitle,
		MPMediaGroupingAlbum, MPMediaGroupingComposer, MPMediaGroupingGenre};
	if (type < 1 || type > 9)
		return nullptr;
	return std::shared_ptr<MPMediaQuery>(new MPMediaQuery(type, kGrouping[type]));
}

std::vector<std::shared_ptr<MPMediaItem>> MPMediaQuery::songs() const
{
	// The folder knows no playlists, podcasts, audiobooks, compilations, composers or genres.
	if (mType > 3)
		return {};
	return MusicLibrary::Songs();
}

MPList MPMediaQuery::items() const
{
	const std::vector<std::shared_ptr<MPMediaItem>> all = songs();
	return MPList(all.begin(), all.end());
}

// Groups come out in the order of their key, artist or album title, and songs without that tag
// share the empty key, which sorts first.
MPList MPMediaQuery::collections() const
{
	std::vector<std::shared_ptr<MPMediaItem>> all = songs();
	MPList out;
	if (mGrouping == MPMediaGroupingTitle)
	{
		for (const std::shared_ptr<MPMediaItem>& s : all)
			out.push_back(std::make_shared<MPMediaItemCollection>(std::vector<std::shared_ptr<MPMediaItem>>{s}));
		return out;
	}
	// Sorted before grouping: each group keeps this order, so an artist's songs run album by album
	// and by track within each. The sort works on a copy and the cached list stays in title order.
	std::sort(all.begin(), all.end(), ByAlbumTrack);
	std::map<std::u16string, std::vector<std::shared_ptr<MPMediaItem>>> groups;
	for (const std::shared_ptr<MPMediaItem>& s : all)
		groups[mGrouping == MPMediaGroupingArtist ? s->artist : s->albumTitle].push_back(s);
	for (auto& g : groups)
		out.push_back(std::make_shared<MPMediaItemCollection>(std::move(g.second)));
	return out;
}
