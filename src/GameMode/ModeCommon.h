// What the game modes of the daily tests, the trainings, the first play and bonus play
// share: the four pages every mode may open from its pause (pause menu, question box,
// options, help), the screen fades, the way back to the main menu, the coach's speech,
// the title bar and the player's record. Every call tolerates a neighbour that does not
// exist, so a mode also runs headless (tools and tests make only what they need).
#ifndef CORTEX_GAMEMODE_MODECOMMON_H
#define CORTEX_GAMEMODE_MODECOMMON_H

#include <functional>
#include <string>

class GameMenu;
class MenuPause;
class PageDialogBox;
class PageHelp;
class PageIGOptions;
class PageTB;
class PageTips;
class MiniGame;
class MiniGamePlaying;
class MiniGameTutorial;
class NMMode;
class PageLoading;

//! The pages a mode creates on demand from its pause, deleted with the mode.
struct ModePageSlots
{
	ModePageSlots();
	~ModePageSlots();
	ModePageSlots(const ModePageSlots&) = delete;
	ModePageSlots& operator=(const ModePageSlots&) = delete;

	//! A new pause menu of count items with these text ids.
	void NewMenuPause(int count, const int* textIds);
	//! The pause menu's cards may fly in again (after a page or a question closed).
	void ResetPauseLayout();
	//! The quit/restart question box in the colour style; reuse keeps an existing one.
	void SetupDialogBox(bool reuse);
	//! Opens the question box's dialog id with its message and releases the pause button.
	void OpenDialog(int dialogId, int msgTextId);
	//! A new options page, the page path at the pause menu's item.
	void OpenOptions(int pauseItem);
	//! A new help page with the pause menu's arrows, the page path at the pause menu's item.
	void OpenHelp(int pauseItem);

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
	//! The coach placed at from, then gliding to to in 500 ms.
	void CoachMove(float fromX, float fromY, float fromZ, float toX, float toY, float toZ);
	//! Every coach back at its default placement.
	void CoachDefaultPos();
	//! Draws the coach (and its speech) where a mode shows it.
	void CoachRender();
	//! The coach speaking alone: the coach and the title bar's confirm button, over the
	//! animated background.
	void PaintCoachConfirm();
	//! The page where there is one, over the animated background when background.
	void PaintPage(GameMenu* page, bool background);
	//! The closing pages of a brain test and of the first play: 0 the brain result over the
	//! animated background, 1 the rank and 2 the unlock show, which draw their own.
	void PaintClosingPage(int closing, GameMenu* brain, GameMenu* rank, GameMenu* unlock);

	//! Milliseconds of the engine device's timer.
	unsigned int Now();
	//! Stops the looping sounds and plays the track after delayMs (looping) unless it
	//! plays or waits already.
	void MusicOn(int track, int delayMs);
	void PlayIn(int delayMs, int id, int loop);
	//! The coach's voice for a grade: 104..109, 110..115 for the male coaches.
	int GradeVoice(int grade);

	//! Empties the main menu's page path, the modes' one and the one the menus use now.
	void ResetPagePaths();

	//! Inactive: paints the title bar alone and returns false. Active: renders the stage
	//! background (without its full-screen picture when stageCovered: what follows covers
	//! the screen), keeps the near half of the depth range for what follows and returns
	//! true.
	bool BeginPaint(bool active, bool stageCovered = false);
	//! The whole depth range again, the developer overlay of the running minigame; the
	//! overlay first when overlayFirst.
	void EndPaint(NMMode& mode, bool overlayFirst);
	//! The depth range of the OpenGL ES driver (nothing with another driver).
	void SetDepthRange(float zNear, float zFar);
	//! Drops every texture and font before the next minigame loads.
	void ReleaseVideoAndFonts();
	//! Destroys the playing and the tutorial minigame.
	void DestroyMiniGames(MiniGamePlaying* playing, MiniGameTutorial* tutorial);
	//! Releases the minigame's stage and reloads the animated background.
	void ResetStage();

	//! The tutorial page of the minigame name, from its start.
	void ResetTutorial(NMMode& mode, const std::string& name);
	//! Rebuilds the tutorial of the minigame name while the mode loads.
	void RecreateTutorial(NMMode& mode, const std::string& name);
	//! Entering play: the minigame's title, the playing title bar, and the time spent in
	//! the pause taken off the answer clock.
	void EnterPlaying(MiniGame* mg, int titleFlags, unsigned int& pauseStart);
	//! The minigame's title and the title bar of the pause and its pages.
	void ShowPauseTitle(MiniGame* mg, int titleFlags);
	//! Entering the pause: the page path back at the pause menu, its cards free to fly in
	//! again, then ShowPauseTitle.
	void EnterPause(ModePageSlots& pages, MiniGame* mg, int titleFlags);
	//! The options or help page opened from the pause; the title bar's back button (0)
	//! returns to the pause.
	void UpdatePausePage(NMMode& mode, GameMenu* page, int button);

	//! The daily tests' pause menu: resume (with its sound when resumeSound), options,
	//! tutorial, help, quit question. True when the mode left the pause.
	bool UpdateTestPauseMenu(NMMode& mode, ModePageSlots& pages, bool resumeSound);
	//! The trainings' pause menu: resume, restart question, options, tutorial of the
	//! minigame name, help, quit question. Returns the chosen item; the change of minigame
	//! (4) is the mode's own.
	int UpdateTrainingPauseMenu(NMMode& mode, ModePageSlots& pages, const std::string& name);
	//! The tutorial's frame: button 8 goes back to the pause it came from (the minigame's
	//! title with backTitleFlags first; below 0 the pause's sound after), 7 runs start and
	//! begins the play.
	void UpdateTutorial(NMMode& mode, int prevState, int button, int backTitleFlags, const std::function<void()>& start);
	//! The daily tests' tutorial: the play starts under the minigame's title.
	void UpdateTestTutorial(NMMode& mode, int prevState, int button);
	//! The trainings' tutorial: the start counts a play of the minigame name.
	void UpdateTrainingTutorial(NMMode& mode, int prevState, int button, const std::string& name);
	//! The daily tests' timed play of the loaded minigame, from level.
	void SetupTimedPlay(MiniGamePlaying* playing, int limitMs, int level);

	//! The fade to black after a confirmed quit; once over, the question box closes and
	//! the mode unloads (fading cleared).
	void ContinueQuitFade(NMMode& mode, bool& fading, PageLoading* loading, PageDialogBox* dialog);
	//! The end of the quit's unloading: the menu music, the main menu, the fade in.
	void QuitToMainMenu(bool& returnedToMenu, bool resetPaths);
	//! One step of the loading page's unloading after a quit: release at step 3,
	//! QuitToMainMenu at step 15.
	void UpdateQuitUnloading(PageLoading* loading, const std::function<void()>& release, bool& returnedToMenu,
			bool resetPaths);
	//! What every mode does at the end of its frame: the developer shortcuts, the title
	//! bar's pause button (homeButton, -1 where the mode cannot pause), the state timer.
	void EndUpdate(NMMode& mode, int homeButton);
}

#endif
