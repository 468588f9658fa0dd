// The music panel: from the title bar's music button the player slides in a small
// player (library, previous, play/pause, next and the name of the song playing) and
// from it opens a full-screen list of their own music (albums, artists, songs) to open
// a group or start a song. The title bar drives it each frame; the game modes anchor it.
// Disabled (doing nothing at all) on the old firmware.
#ifndef CORTEX_MEDIAPLAYER_MUSICMANAGER_H
#define CORTEX_MEDIAPLAYER_MUSICMANAGER_H

#include "Common/Singleton.h"

class AnimObject2D;
class CSongListView;
class cMediaPlayer;

//! x of the list rows' highlight, y of the first row and a row's height, game pixels.
extern const int SONGLIST_OFFSET_X;
extern const int SONGLIST_OFFSET_Y;
extern const int SONGLIST_GAP_Y;
//! How far the panel slides: half the game screen plus 100.
extern const int const_MAX_SLITHER;
extern const char* const MusicStyleResource[8];

class MusicManager : public Singleton<MusicManager>
{
public:
	enum PanelState
	{
		MUSIC_PANEL_CLOSED = 0,
		MUSIC_PANEL_PLAY = 1,
		MUSIC_PANEL_LIST = 3,
		MUSIC_PANEL_OPENING = 4,
		MUSIC_PANEL_CLOSING = 5
	};
	enum Button
	{
		MUSIC_BTN_TRIGGER = 0,
		MUSIC_BTN_LIBRARY,
		MUSIC_BTN_PREV,
		MUSIC_BTN_PLAYPAUSE,
		MUSIC_BTN_NEXT,
		MUSIC_BTN_PLAYLISTS,
		MUSIC_BTN_ARTISTS,
		MUSIC_BTN_SONGS,
		MUSIC_BTN_BACK,
		MUSIC_BTN_ROW,
		MUSIC_BTN_COUNT
	};
	struct HitRect
	{
		int left, top, right, bottom;
	};

	MusicManager();
	virtual ~MusicManager();

	void Initialize();
	void SetArchor(int x, int y);
	void ChangeOrientation();
	//! Styles 0 to 5; any other keeps the loaded one.
	void ChangeStyle(int style);
	int GetButtonPressed();
	int GetButtonReleased();
	void Update();
	void Paint();
	//! The new state, 0 when disabled.
	int ChangeState(int state);
	void DoPlayUpdate();
	void DoListUpdate();
	void DrawTrigger();
	void DrawPanel(int dx, int dy);
	void DrawListButton();
	void DrawSongsList();

	bool IsEnabled() const { return m_bEnabled; }

	int m_nState;
	int m_nColorStyle;
	AnimObject2D* m_pTitleBar;
	AnimObject2D* m_pMenu;
	int m_nArchorX;
	int m_nArchorY;
	float m_fScale;
	HitRect m_rects[MUSIC_BTN_COUNT];
	int m_nPressed;
	int m_nReleased;
	float m_fSlide;
	unsigned m_nSlideStart;
	unsigned m_nStateStart;
	cMediaPlayer* m_pPlayer;
	int m_nGroupCount;
	int m_nSelected;
	bool m_bFirstPlay;
	int m_nListPos;
	int m_nListTarget;
	int m_nListSpeed;
	bool m_bEnabled;
	int m_nNameScroll;
	int m_nParentList;
	bool m_bSongList;
	CSongListView* m_pListView;

	//! Real time in ms when the row button was last seen held; 0 when no row acts.
	static unsigned s_selFrames;

private:
	//! The first rectangle holding the touch while it is held (or as it is released); -1.
	int HitButton(bool held) const;
	//! One of the top lists (buttons 5 to 7) opened afresh.
	void OpenTopList(int queryType, const wchar_t* title, int parent, bool songs);
	//! Sets the in-game-menu flag of the mode the title bar plays for, when there is one.
	void SetModeActive(bool active);
	void PaintButton(AnimObject2D* sprite, int frame, int button, float x, float y);
	void PlaceRect(int button, AnimObject2D* sprite, int frame, int left, int top);
};

#endif
