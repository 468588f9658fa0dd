/*
 * Keeps players and queries in a table of shared pointers addressed by integer handles, next to
 * one current list, g_pCollections, that all callers share. MP_GetCollectionSize evaluates a query
 * and replaces that list, so it has to run before the functions that name entries by index;
 * opening a group then swaps the list for the group's songs. cMediaPlayer holds one player handle
 * and one query handle and forwards to these functions, so two instances would work on the same
 * list. A failed allocation leaves a negative handle in it, which the range checks reject.
 */
#include "MediaPlayer/MediaPlayer.h"

#include <cstring>
#include <string>

std::shared_ptr<MPObject> g_MediaObjects[MP_HANDLE_COUNT];
int g_CurrentMediaObjectIndex = 0;
std::shared_ptr<MPList> g_pCollections;

namespace
{
	const int kLastHandle = MP_HANDLE_COUNT - 1;
	//! The query type that keeps a handle without an object.
	const int kQueryNone = 10;

	bool ValidHandle(int handle)
	{
		return handle >= 1 && handle <= kLastHandle;
	}

	//! Round-robin over 1 to 31; an entry is used again only once it is cleared.
	int AllocateHandle()
	{
		// The search starts behind the handle handed out last, so a handle just cleared is not
		// reused at once while later ones are free. With 31 handed out last, candidate is 32: the
		// first loop does nothing and the second scans 1 to 31.
		const int candidate = g_CurrentMediaObjectIndex + 1;
		g_CurrentMediaObjectIndex = candidate;
		for (int i = candidate; i <= kLastHandle; ++i)
			if (!g_MediaObjects[i])
			{
				g_CurrentMediaObjectIndex = i;
				return i;
			}
		for (int i = 1; i < candidate && i <= kLastHandle; ++i)
			if (!g_MediaObjects[i])
			{
				g_CurrentMediaObjectIndex = i;
				return i;
			}
		// With a full table the index still moves on and can pass 31 after repeated failures. Both
		// loops stop at kLastHandle, so they stay inside the table, and the next success brings
		// the index back into range.
		g_CurrentMediaObjectIndex = candidate;
		return -1;
	}

	// The table is indexed directly, so callers check the range first. The cast gives null for an
	// empty entry and also for a handle that names a player.
	std::shared_ptr<MPMediaQuery> QueryAt(int handle)
	{
		return std::dynamic_pointer_cast<MPMediaQuery>(g_MediaObjects[handle]);
	}

	std::shared_ptr<MPMusicPlayerController> PlayerAt(int handle)
	{
		return std::dynamic_pointer_cast<MPMusicPlayerController>(g_MediaObjects[handle]);
	}

	//! One 32-bit character per UTF-16 unit, at most MP_NAME_MAX, then 0; the length.
	int CopyName(const std::u16string& text, wchar_t* name)
	{
		// The buffer has to take MP_NAME_MAX + 1 characters: a text of 300 units is cut to 255,
		// the 0 goes to name[255] and the result is 255.
		const size_t n = text.size() < MP_NAME_MAX ? text.size() : size_t(MP_NAME_MAX);
		for (size_t i = 0; i < n; ++i)
			name[i] = static_cast<wchar_t>(text[i]);
		name[n] = 0;
		return static_cast<int>(n);
	}

	std::u16string Utf16(const std::string& ascii)
	{
		return std::u16string(ascii.begin(), ascii.end());
	}

	//! "<artist> - <title>"; a song whose file names no artist goes by its title alone.
	std::u16string SongName(const MPMediaItem& song)
	{
		return song.artist.empty() ? song.title : song.artist + u" - " + song.title;
	}

	//! "<n>. <artist> - <title>", empty for anything but a song.
	int NumberedSongName(const MPEntry& entry, int index, wchar_t* name)
	{
		const std::shared_ptr<MPMediaItem> song = std::dynamic_pointer_cast<MPMediaItem>(entry);
		if (!song)
			return CopyName(u"", name);
		return CopyName(Utf16(std::to_string(index + 1) + ". ") + SongName(*song), name);
	}

	//! The song a group entry is named by: a collection's first song, or the song itself.
	std::shared_ptr<MPMediaItem> Representative(const MPEntry& entry)
	{
		if (const auto collection = std::dynamic_pointer_cast<MPMediaItemCollection>(entry))
			return collection->representativeItem();
		return std::dynamic_pointer_cast<MPMediaItem>(entry);
	}

	int ListSize()
	{
		return g_pCollections ? static_cast<int>(g_pCollections->size()) : 0;
	}

	//! The songs of group index of the current list become the list.
	int OpenGroup(int player, int index)
	{
		if (!ValidHandle(player))
			return -2;
		if (!g_pCollections)
			return -1;
		if (index < 0 || index >= ListSize())
			return -2;
		// The local pointer keeps the collection alive when the list that held it is replaced
		// below. A song entry fails the cast, so a group's songs cannot be opened a second time.
		const auto collection = std::dynamic_pointer_cast<MPMediaItemCollection>((*g_pCollections)[size_t(index)]);
		if (!collection)
			return -2;
		g_pCollections = std::make_shared<MPList>(collection->items.begin(), collection->items.end());
		return 0;
	}
}

int MP_CreateMusicPlayerController(int type)
{
	if (type != 1 && type != 2)
		return -2;
	const int handle = AllocateHandle();
	if (handle < 0)
		return -1;
	if (type == 1)
		g_MediaObjects[handle] = MPMusicPlayerController::applicationMusicPlayer();
	else
		g_MediaObjects[handle] = MPMusicPlayerController::iPodMusicPlayer();
	return handle;
}

int MP_createQuery(int type)
{
	if (type < 1 || type > kQueryNone)
		return -2;
	const int handle = AllocateHandle();
	if (handle < 0)
		return -1;
	g_MediaObjects[handle] = MPMediaQuery::Create(type);
	return handle;
}

// Makes the query's result the current list, dropping a group opened before. Queries grouped by
// title list songs, the others list collections.
int MP_GetCollectionSize(int query)
{
	if (!ValidHandle(query))
		return -2;
	// A handle without a query answers as an empty song list.
	const std::shared_ptr<MPMediaQuery> q = QueryAt(query);
	if (!q)
		g_pCollections = std::make_shared<MPList>();
	else if (q->groupingType() == MPMediaGroupingTitle)
		g_pCollections = std::make_shared<MPList>(q->items());
	else
		g_pCollections = std::make_shared<MPList>(q->collections());
	return ListSize();
}

// The query decides only how the entry is named; the list is not refreshed, so it has to be the
// one this query produced.
int MP_GetCollectionItem(int query, int index, wchar_t* name)
{
	if (!ValidHandle(query))
		return -2;
	if (!g_pCollections)
		return -1;
	if (index < 0 || index >= ListSize())
		return -2;
	const std::shared_ptr<MPMediaQuery> q = QueryAt(query);
	const MPEntry& entry = (*g_pCollections)[size_t(index)];
	switch (q ? q->groupingType() : MPMediaGroupingTitle)
	{
	case MPMediaGroupingTitle:
		return NumberedSongName(entry, index, name);
	case MPMediaGroupingAlbum:
	{
		const std::shared_ptr<MPMediaItem> song = Representative(entry);
		return CopyName(song ? song->albumTitle : u"", name);
	}
	case MPMediaGroupingArtist:
	{
		const std::shared_ptr<MPMediaItem> song = Representative(entry);
		return CopyName(song ? song->artist : u"", name);
	}
	case MPMediaGroupingPlaylist:
	{
		const auto playlist = std::dynamic_pointer_cast<MPMediaItemCollection>(entry);
		return CopyName(playlist ? playlist->name : u"", name);
	}
	default:
		return -2;
	}
}

int MP_GetCollectionItemNoQuery(int index, wchar_t* name)
{
	if (!g_pCollections)
		return -1;
	if (index < 0 || index >= ListSize())
		return -2;
	return NumberedSongName((*g_pCollections)[size_t(index)], index, name);
}

int MP_GetPlayingItemName(int player, wchar_t* name)
{
	if (!ValidHandle(player))
		return -2;
	const std::shared_ptr<MPMusicPlayerController> p = PlayerAt(player);
	const std::shared_ptr<MPMediaItem> song = p ? p->nowPlayingItem() : nullptr;
	if (!song)
		return CopyName(u"", name);
	return CopyName(SongName(*song), name);
}

// The player handle is checked for its range and not used further: the current list changes, the
// player's queue does not.
int MP_SetArtist(int player, int index)
{
	return OpenGroup(player, index);
}

int MP_SetPlaylist(int player, int index)
{
	return OpenGroup(player, index);
}

void MP_SetPlaylistWithCurrentCollection(int player)
{
	if (!ValidHandle(player))
		return;
	const std::shared_ptr<MPMusicPlayerController> p = PlayerAt(player);
	if (!p)
		return;
	std::vector<std::shared_ptr<MPMediaItem>> songs;
	if (g_pCollections)
		for (const MPEntry& e : *g_pCollections)
			if (const auto song = std::dynamic_pointer_cast<MPMediaItem>(e))
				songs.push_back(song);
	p->stop();
	p->setQueueWithItems(songs);
}

// ------------------------------------------------------------------ cMediaPlayer

cMediaPlayer::cMediaPlayer(int playerType, int queryType)
	: m_nSelectedGroup(-1), m_nPlayer(0), m_nQuery(0), m_nReserved(0), m_bPlaying(false), m_bReserved(false),
	  m_nMainQueryType(0)
{
	std::memset(m_szName, 0, sizeof(m_szName));
	std::memset(m_szTitle, 0, sizeof(m_szTitle));
	m_nPlayer = MP_CreateMusicPlayerController(playerType);
	m_nQuery = MP_createQuery(queryType);
}

cMediaPlayer::~cMediaPlayer()
{
	if (ValidHandle(m_nQuery))
		g_MediaObjects[m_nQuery].reset();
	if (ValidHandle(m_nPlayer))
		g_MediaObjects[m_nPlayer].reset();
}

// Clears every handle, so it has to run before a cMediaPlayer is made; handles held from before
// name nothing afterwards. The current list stays.
void cMediaPlayer::Initialize()
{
	for (std::shared_ptr<MPObject>& entry : g_MediaObjects)
		entry.reset();
	g_CurrentMediaObjectIndex = 0;
}

void cMediaPlayer::ShutDown()
{
	for (std::shared_ptr<MPObject>& entry : g_MediaObjects)
		entry.reset();
	g_pCollections.reset();
}

std::shared_ptr<MPMusicPlayerController> cMediaPlayer::Player() const
{
	return ValidHandle(m_nPlayer) ? PlayerAt(m_nPlayer) : nullptr;
}

void cMediaPlayer::SetTitleName(const wchar_t* name)
{
	// The title holds one character less than a group name can have.
	size_t n = 0;
	for (; name && name[n] && n < TITLE_MAX - 1; ++n)
		m_szTitle[n] = name[n];
	m_szTitle[n] = 0;
}

// Without an open group this runs the query again and replaces the current list. With one it
// counts the list as it stands, which keeps the opened songs in place.
int cMediaPlayer::GetNumberOfGroups()
{
	if (m_nSelectedGroup == -1)
		return MP_GetCollectionSize(m_nQuery);
	return ListSize();
}

void cMediaPlayer::GetGroupName(int index, wchar_t* name)
{
	if (m_nSelectedGroup == -1)
		MP_GetCollectionItem(m_nQuery, index, name);
	else
		MP_GetCollectionItemNoQuery(index, name);
}

int cMediaPlayer::GetCurrentPlayingName(wchar_t* name)
{
	return MP_GetPlayingItemName(m_nPlayer, name);
}

// Both calls end in OpenGroup, so types 1, 2 and 4 open their groups alike; for any other main
// type the list stays.
void cMediaPlayer::Prepare(int n)
{
	if (m_nMainQueryType == 4)
		MP_SetPlaylist(m_nPlayer, n);
	else if (m_nMainQueryType == 1 || m_nMainQueryType == 2)
		MP_SetArtist(m_nPlayer, n);
}

void cMediaPlayer::Prepare()
{
	if (!ValidHandle(m_nPlayer) || !ValidHandle(m_nQuery))
		return;
	const std::shared_ptr<MPMusicPlayerController> p = PlayerAt(m_nPlayer);
	const std::shared_ptr<MPMediaQuery> q = QueryAt(m_nQuery);
	// The queue takes all songs of the query, whichever group is open in the current list; a
	// handle without a query empties it.
	if (p)
		p->setQueueWithItems(q ? q->songs() : std::vector<std::shared_ptr<MPMediaItem>>());
}

void cMediaPlayer::SetPlaylistWithCurrentCollection()
{
	MP_SetPlaylistWithCurrentCollection(m_nPlayer);
}

void cMediaPlayer::SetNowPlayingItem(int index)
{
	// ListSize is 0 without a list, so the index test also keeps a null list from being read.
	const std::shared_ptr<MPMusicPlayerController> p = Player();
	if (!p || index < 0 || index >= ListSize())
		return;
	// Only a song can play; a group entry leaves the player as it is.
	if (const auto song = std::dynamic_pointer_cast<MPMediaItem>((*g_pCollections)[size_t(index)]))
		p->setNowPlayingItem(song);
}

void cMediaPlayer::Play()
{
	if (const std::shared_ptr<MPMusicPlayerController> p = Player())
		p->play();
	// The flag records the last request made through this object, even when there is no player to
	// follow it.
	m_bPlaying = true;
}

void cMediaPlayer::Pause()
{
	if (const std::shared_ptr<MPMusicPlayerController> p = Player())
		p->pause();
	m_bPlaying = false;
}

void cMediaPlayer::Stop()
{
	if (const std::shared_ptr<MPMusicPlayerController> p = Player())
		p->stop();
	m_bPlaying = false;
}

void cMediaPlayer::Skip(int how)
{
	const std::shared_ptr<MPMusicPlayerController> p = Player();
	if (!p)
		return;
	if (how == 1)
		p->skipToNextItem();
	else if (how == 2)
		p->skipToPreviousItem();
	else if (how == 3)
		p->skipToBeginning();
}

void cMediaPlayer::Reset(int queryType)
{
	// The old entry is cleared first, so a handle can be found even in a full table. With the
	// player at 1 and a query at 2, the first Reset gives 3; once 31 has been used the search
	// wraps round to 2.
	if (ValidHandle(m_nQuery))
		g_MediaObjects[m_nQuery].reset();
	m_nQuery = MP_createQuery(queryType);
}
