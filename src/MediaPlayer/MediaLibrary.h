// The device's music library on the desktop: the songs of the user's music folder,
// read once with their tags, and the library objects the music panel's functions
// keep in their handle table (songs, song collections, queries, music players).
// Objects are shared (a retained object is a shared pointer to it).
#ifndef CORTEX_MEDIAPLAYER_MEDIALIBRARY_H
#define CORTEX_MEDIAPLAYER_MEDIALIBRARY_H

#include <memory>
#include <string>
#include <vector>

//! Anything the handle table and the lists hold.
class MPObject
{
public:
	virtual ~MPObject() = default;
};

//! One song of the library.
class MPMediaItem : public MPObject
{
public:
	std::u16string artist;
	std::u16string title;
	std::u16string albumTitle;
	int track = 0;
	std::string path;
};

//! A group of songs: an album, an artist's songs or a playlist.
class MPMediaItemCollection : public MPObject
{
public:
	explicit MPMediaItemCollection(std::vector<std::shared_ptr<MPMediaItem>> songs) : items(std::move(songs)) {}
	//! The first song, null for an empty collection.
	std::shared_ptr<MPMediaItem> representativeItem() const { return items.empty() ? nullptr : items.front(); }

	std::vector<std::shared_ptr<MPMediaItem>> items;
	//! A playlist's name (the folder's library has no playlists).
	std::u16string name;
};

//! How a query groups its songs.
enum MPMediaGrouping
{
	MPMediaGroupingTitle = 0,
	MPMediaGroupingAlbum = 1,
	MPMediaGroupingArtist = 2,
	MPMediaGroupingAlbumArtist = 3,
	MPMediaGroupingComposer = 4,
	MPMediaGroupingGenre = 5,
	MPMediaGroupingPlaylist = 6,
	MPMediaGroupingPodcastTitle = 7
};

//! A list entry: a song, a collection or nothing.
typedef std::shared_ptr<MPObject> MPEntry;
typedef std::vector<MPEntry> MPList;

class MPMediaQuery : public MPObject
{
public:
	//! Query types 1 albums, 2 artists, 3 songs, 4 playlists, 5 podcasts, 6 audiobooks,
	//! 7 compilations, 8 composers, 9 genres; null for any other.
	static std::shared_ptr<MPMediaQuery> Create(int type);

	MPMediaGrouping groupingType() const { return mGrouping; }
	//! The matching songs, by title.
	MPList items() const;
	//! One collection per group, by name.
	MPList collections() const;
	//! The songs of items() as they are.
	std::vector<std::shared_ptr<MPMediaItem>> songs() const;

private:
	MPMediaQuery(int type, MPMediaGrouping grouping) : mType(type), mGrouping(grouping) {}
	int mType;
	MPMediaGrouping mGrouping;
};

//! The songs of the music folder.
class MusicLibrary
{
public:
	//! The folder the library is read from: the one set, else XDG_MUSIC_DIR from the
	//! user-dirs file, else ~/Music.
	static std::string Folder();
	//! Uses that folder from now on (the next query reads it); empty: the default again.
	static void SetFolder(const std::string& folder);
	//! The default folder as the user's settings name it.
	static std::string DefaultFolder();

	//! Every song of the folder and its subfolders, read on first use, by title.
	static const std::vector<std::shared_ptr<MPMediaItem>>& Songs();
	//! Reads the folder again at the next use.
	static void Invalidate();
	//! Starts reading the folder on a thread of its own, so that the first use finds it
	//! read (or waits for the rest); the program starts it before its window.
	static void ReadAhead();

	//! The song a file holds: its tags, or its file name as the title; null for a file
	//! that is not audio or cannot be read.
	static std::shared_ptr<MPMediaItem> ReadSong(const std::string& path);
};

//! UTF-8 to UTF-16 code units; a malformed sequence stands for U+FFFD.
std::u16string MPUtf16(const std::string& utf8);

#endif
