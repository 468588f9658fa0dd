// The four player slots and the settings of the installation: the files "save1.nm" to
// "save4.nm" (one player record each) and "save.nm" (the global settings, XML) in the
// Documents folder.
#ifndef CORTEX_NMPLAYERMGR_H
#define CORTEX_NMPLAYERMGR_H

#include "Common/Singleton.h"
#include "NMPlayer.h"

#include <string>

enum { PLAYER_SLOT_COUNT = 4 };

class NMPlayerMgr : public Singleton<NMPlayerMgr>
{
public:
	static const char* const GlobalSaveFileName;                  //!< "save.nm"
	static const char* const SaveFileName[PLAYER_SLOT_COUNT];     //!< "save1.nm" .. "save4.nm"

	//! Creates the four slots; settings: profile 0, language -1, first play, no
	//! reorientation, play count 0.
	NMPlayerMgr();
	virtual ~NMPlayerMgr();

	//! idx 0..3; others stop the program.
	NMPlayer* GetPlayer(int idx);
	NMPlayer* GetCurPlayer();

	//! Writes the slot's record to its file. False (with a console message) when the
	//! file could not be written, or when what is there could not be read (it is never
	//! written over); the previous file is then still intact.
	bool SavePlayer(int idx);
	//! Reads the slot's file; false when it is missing, damaged (the slot keeps its
	//! record; a damaged file is set aside) or cannot be read (IsUnreadable).
	bool LoadPlayer(int idx);
	//! Removes the slot's file, if any; the record in memory is unchanged. A file that
	//! could not be read is left as it is.
	void DeletePlayerRecord(int idx);
	//! The slot's file exists and can be opened. One that is there but cannot be read
	//! (a folder, no permission) is reported once, by name, and marks the slot unreadable.
	bool HasPlayer(int idx);
	//! Something at the slot's file place could not be read: the slot holds no profile
	//! the game knows, yet is not free either; the file is kept as it is.
	bool IsUnreadable(int idx) const;
	//! Any slot has a file.
	bool PlayerExist();

	//! Reads "save.nm": false, nothing changed, when it cannot be read (it is then never
	//! written over) or is damaged (a damaged file is set aside, SetDamagedFileAside). Values out of
	//! range are not taken: a last profile outside 0..3 gives 0, a language outside
	//! -1..5 gives -1 (not chosen). A missing attribute reads 0.
	bool LoadGlobal();
	//! Writes "save.nm" (atomically); false when it could not be written or what is
	//! there could not be read.
	bool SaveGlobal();

	bool IsFirstPlay() const { return m_bFirstPlay; }
	//! Clears the first-play flag and saves the settings, once.
	void ClearFirstPlay();

	//! The exact bytes of "save.nm" for these settings and last profile.
	std::string BuildGlobalFile(int lastProfileId) const;
	//! Takes the settings from the bytes of a "save.nm" (any of the usual text
	//! encodings). False, nothing taken and the reason given, when they are not a
	//! well-formed XML document of whole characters.
	bool ParseGlobalFile(const unsigned char* data, size_t size, std::string& reason);

	NMPlayer* m_players[PLAYER_SLOT_COUNT];
	int m_nCurPlayerIdx;  //!< current profile 0..3
	int m_nLanguage;      //!< LangMgr::MULTILANG id 0..5; -1 until chosen
	bool m_bFirstPlay;    //!< until the first profile has been saved
	bool m_bReorientation;  //!< the picture may turn with the device
	int m_nPlayCount;

	//! Removes the temporary files that saves cut short left beside the five files.
	void RemoveStaleTemporaries();

private:
	bool SlotPath(int idx, char* out, size_t size) const;
	//! Notes that the file at path cannot be read; says so once, by name.
	void MarkUnreadable(bool& unreadable, const char* path, const std::string& reason);
	//! True, with a line, when what is at path could not be read (now or before).
	bool RefuseToWriteOver(bool& unreadable, const char* path);

	//! Per slot, and for "save.nm": something there could not be read.
	bool m_unreadable[PLAYER_SLOT_COUNT];
	bool m_globalUnreadable;
};

#endif
