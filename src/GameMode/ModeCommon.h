// What the game modes of the daily tests, the trainings, the first play and bonus play
// share: the four pages every mode may open from its pause (pause menu, question box,
// options, help), the screen fades, the way back to the main menu, the coach's speech,
// the title bar and the player's record. Every call tolerates a neighbour that does not
// exist, so a mode also runs headless (tools and tests make only what they need).
#ifndef CORTEX_GAMEMODE_MODECOMMON_H
#define CORTEX_GAMEMODE_MODECOMMON_H

#include <string>

class MenuPause;
class PageDialogBox;
class PageHelp;
class PageIGOptions;
class PageTB;
class PageTips;
class MiniGame;
class MiniGamePlaying;

//! The pages a mode creates on demand from its pause, deleted with the mode.
struct ModePageSlots
{
	ModePageSlots();
	~ModePageSlots();
	ModePageSlots(const ModePageSlots&) = delete;
	ModePageSlots& operator=(const ModePageSlots&) = delete;

	MenuPause* m_pMenuPause;
	PageDialogBox* m_pDialogBox;
	PageIGOptions* m_pOptions;
	PageHelp* m_pHelp;
};

namespace ModeCommon
{
	enum { FADE_MS = 400 };

	//! Starts a fade to black unless one runs; without a state manager nothing fades.
	void FadeOut();
	void FadeIn();
	//! True once the fade to black has ended (ending it); at once without a state
	//! manager.
	bool IsFadeOutOver();
	//! Makes the main menu current, keeping the game-mode state as the previous one.
	void GoMainMenu();

	//! The title bar's button released this frame, -1 none.
	int TitleBarButton();
	void SetTitleBarMask(int mask);
	void SetSuppressedButton(int button);
	void SetTitle(const wchar_t* text, int style, int flags);
	//! The running minigame's title text, style 2, with the flags.
	void SetMiniGameTitle(MiniGame* mg, int flags);
	void SetTitleBarPlaying(MiniGamePlaying* playing);
	void LoadTitleBarStyle();
	PageTB* TitleBar();

	//! The game text of id; empty when the table is not loaded.
	const wchar_t* GameText(int id);

	//! The coach's tips page; null without a coach.
	PageTips* CoachTips();
	void CoachSay(int textId, bool clear, int direction);
	//! PageTips::pushText(-1, false, 0).
	void CoachClear();
	//! The coach's speech update: -1 when the coach has nothing left to show (also
	//! without a coach).
	int CoachUpdate();
	void SetCoachShow(bool show);

	//! Milliseconds of the engine device's timer.
	unsigned int Now();
	//! Stops the looping sounds and plays the track after delayMs (looping) unless it
	//! plays or waits already.
	void MusicOn(int track, int delayMs);
	void PlayIn(int delayMs, int id, int loop);
	//! The coach's voice for a grade: 104..109, 110..115 for the male coaches.
	int GradeVoice(int grade);

	//! Empties the page path shared by the modes and the one the menus use now.
	void ResetPagePaths();
}

#endif
