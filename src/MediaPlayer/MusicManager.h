// The music panel, from which the player picks songs of their own music library.
#ifndef CORTEX_MEDIAPLAYER_MUSICMANAGER_H
#define CORTEX_MEDIAPLAYER_MUSICMANAGER_H

#include "Common/Singleton.h"

class MusicManager : public Singleton<MusicManager>
{
public:
	MusicManager() {}
	virtual ~MusicManager() {}

	//! Turns the panel's song list to the new landscape side when it is open; the
	//! panel has no list view in this build, so there is nothing to turn.
	void ChangeOrientation() {}
	//! The panel of the title bar's playing style; it has no songs to offer in this build,
	//! so it neither takes touches nor draws.
	void Update() {}
	void Paint() {}
	//! Where the panel hangs from.
	void SetArchor(int x, int y)
	{
		m_nArchorX = x;
		m_nArchorY = y;
	}

	int m_nArchorX = 0;
	int m_nArchorY = 0;
};

#endif
