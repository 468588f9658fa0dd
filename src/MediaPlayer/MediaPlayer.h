// The music library as the music panel sees it: plain functions over a small table of
// library objects named by handles 1 to 31, names as wide strings, and cMediaPlayer,
// one player with its query.
//
// Results: a handle or count (0 or more); -1 when no handle is free or there is no
// list; -2 for a handle outside 1 to 31, an index outside the list or an unknown type.
#ifndef CORTEX_MEDIAPLAYER_MEDIAPLAYER_H
#define CORTEX_MEDIAPLAYER_MEDIAPLAYER_H

#include "MediaPlayer/MusicPlayerController.h"

#include <memory>

enum
{
	MP_HANDLE_COUNT = 32,
	//! Characters of a name, without its terminating 0.
	MP_NAME_MAX = 255
};

//! The objects by handle; entry 0 is never used.
extern std::shared_ptr<MPObject> g_MediaObjects[MP_HANDLE_COUNT];
//! The handle handed out last.
extern int g_CurrentMediaObjectIndex;
//! The current list: a query's songs or groups, or the songs of one group; null at start.
extern std::shared_ptr<MPList> g_pCollections;

//! Player type 1 the application's player, 2 the device's player.
int MP_CreateMusicPlayerController(int type);
int MP_createQuery(int type);
int MP_GetCollectionSize(int query);
int MP_GetCollectionItem(int query, int index, wchar_t* name);
int MP_GetCollectionItemNoQuery(int index, wchar_t* name);
int MP_GetPlayingItemName(int player, wchar_t* name);
int MP_SetArtist(int player, int index);
int MP_SetPlaylist(int player, int index);
void MP_SetPlaylistWithCurrentCollection(int player);

class cMediaPlayer
{
public:
	enum
	{
		TITLE_MAX = 255  //!< characters of the title, its terminating 0 included
	};

	cMediaPlayer(int playerType, int queryType);
	~cMediaPlayer();

	static void Initialize();
	static void ShutDown();

	//! A longer text is cut to fit the title.
	void SetTitleName(const wchar_t* name);
	void SetMainQueryType(int type) { m_nMainQueryType = type; }
	int GetNumberOfGroups();
	void GetGroupName(int index, wchar_t* name);
	int GetCurrentPlayingName(wchar_t* name);
	//! Opens group n of the current list.
	void Prepare(int n);
	//! The query becomes the player's queue.
	void Prepare();
	void SetPlaylistWithCurrentCollection();
	void SetNowPlayingItem(int index);
	void Play();
	void Pause();
	void Stop();
	//! 1 next, 2 previous, 3 back to the song's start.
	void Skip(int how);
	//! A new query of that type in place of the current one.
	void Reset(int queryType);

	wchar_t m_szName[MP_NAME_MAX + 1];
	wchar_t m_szTitle[TITLE_MAX];
	int m_nSelectedGroup;
	int m_nPlayer;
	int m_nQuery;
	int m_nReserved;
	bool m_bPlaying;
	bool m_bReserved;
	int m_nMainQueryType;

private:
	//! The player under the handle, null when it holds none.
	std::shared_ptr<MPMusicPlayerController> Player() const;
};

#endif
