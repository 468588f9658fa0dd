// The game-mode base: the answers of the current game and the scoring over them, the
// right/wrong marks and the answer effects, the seven shared mode states (loading,
// playing, pause, unloading, options, help, tutorial), the mode's playing driver and
// tutorial runner, and the developer shortcuts.
#ifndef CORTEX_GAMEMODE_NMMODE_H
#define CORTEX_GAMEMODE_NMMODE_H

#include "GameModeDatabase.h"
#include "GameMode/ModeCommon.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AnimObject2D;
class GameMenu;
class UIPagePath;
class MiniGame;
class MiniGamePlaying;
class MiniGameTutorial;
class PageDTProgress;
class PageLoading;
struct NMMessage;

//! One answered puzzle.
struct ModePlayEvaluation
{
	int32_t answerStatus;  //!< 1 right, 0 wrong, -1 when the minigame recorded none
	int32_t answerSpeed;   //!< 0 slow, 1 normal, 2 fast
	int32_t answerTime;    //!< milliseconds
	int32_t score;
	int32_t point;
};

//! The answers of the current game, in answer order.
class PlayEvaluationCollection
{
public:
	void Add(const ModePlayEvaluation& evaluation) { m_evaluations.push_back(evaluation); }
	void Clear() { m_evaluations.clear(); }
	int GetCount() const { return static_cast<int>(m_evaluations.size()); }
	const ModePlayEvaluation& Get(int i) const { return m_evaluations[static_cast<std::size_t>(i)]; }

	//! Sum of the scores; 0 when empty.
	int GetTotalScore() const;
	//! Sum of the points, the right answers weighted by the run they stand in.
	int GetTotalPoint() const;
	int GetCorrectCnt() const;
	int GetWrongCnt() const;
	//! The run of right answers at the end of the list.
	int GetCorrectComboCnt() const;

	//! 0 (best) to 5: above 999 gives 0, above 799 1, above 599 2, above 399 3,
	//! 199 or less 5, otherwise 4.
	static int CalculateGrade(int score);

private:
	std::vector<ModePlayEvaluation> m_evaluations;
};

class NMMode
{
public:
	//! The states every mode shares; a mode's own states follow from STATE_OWN.
	enum
	{
		STATE_LOADING = 0,
		STATE_PLAYING = 1,
		STATE_PAUSE = 2,
		STATE_UNLOADING = 3,
		STATE_OPTIONS = 4,
		STATE_HELP = 5,
		STATE_TUTORIAL = 6,
		STATE_OWN = 7
	};

	explicit NMMode(GameModeDatabase::GameModeName name);
	virtual ~NMMode();

	//! How the shared states look in a mode.
	struct ShareStyle
	{
		int playTitleFlags;   //!< the minigame title's flags while playing
		int pauseTitleFlags;  //!< and in the pause and its pages
		bool pauseSound;      //!< the pause plays its sound (38) as it opens
		bool tutorialFromStart;  //!< the tutorial page starts from its first page
		int loadSteps;        //!< the loading page's steps
		bool overlayFirst;    //!< the developer overlay paints before the depth range returns
	};

	//! The steps of the loading page at which the loading every mode shares happens (-1
	//! where a mode does not do it); the mode's own work at a step (LoadStep) follows.
	struct LoadPlan
	{
		int titleBar;       //!< the title bar shows the playing driver
		int release;        //!< the last minigame and its stage released
		bool releaseAll;    //!< every texture and font dropped before that
		int tutorial;       //!< the tutorial rebuilt for the minigame
		int load;           //!< the minigame created
		int initialize;     //!< and initialized
		int titleBarStyle;  //!< the title bar's playing style loaded
		int dialogBox;      //!< the pause's question box made
		bool reuseDialogBox;
		int pauseMenu;      //!< the pause menu made, of pauseItems items with these texts
		int pauseItems;
		const int* pauseItemIds;
	};

	virtual void Initialize() {}
	virtual void Release() {}
	//! The mode's minigame, stage and pages of a run released.
	virtual void ReleaseResource() {}
	//! One frame: nothing once inactive or back in the main menu; the shared states
	//! (loading, pause, options, help) here, the rest in UpdateOwnState; then the
	//! developer shortcuts, the pause button where IsHomeState and the state timer.
	virtual void Update();
	//! The stage, the shared states or PaintOwnState, then the developer overlay.
	virtual void Paint();
	virtual void OnMessage(NMMessage*) = 0;
	virtual void* GetMessenger() = 0;
	//! Enters a state: the shared states' entry here, the mode's own in EnterOwnState;
	//! the state left becomes the previous one.
	virtual void SetState(int state);
	//! The playing driver calls it after each answer: the mode scores it and sets the
	//! next level.
	virtual void ModifyGameLevel(MiniGame*) {}
	//! The pages the mode opens from its pause; the shared states paint them.
	virtual ModePageSlots* GetPageSlots() { return nullptr; }

	//! The score of the minigame's recorded answer from its tuning table and level.
	static int CalcScore(MiniGame* mg);
	//! The points of the recorded answer from the mode's base points.
	static int CalcPoint(MiniGame* mg, int base);
	//! -1 unless n is a multiple of 5 above 4; else n / 5 - 1.
	static int GetInARowLevel(int n);

	void SetShareState(int state);
	//! Paints the shared states; false above them (the mode paints its own).
	bool PaintShareState();
	//! Stops the minigame's own sounds, the five-second ticking and, unless the tutorial
	//! music plays, the looping sounds.
	void StopMiniGameSound();
	//! After an interruption: a playing mode pauses.
	void SetPauseState();
	//! The pause menu's cards, flying in, before the pause state starts.
	void BuildPauseMenu();
	//! The title bar's released button; only the pause button (2) acts.
	void HandleHome(int button);
	//! The answer's sounds and the avatar's reaction; MiniGame::ShowResultMark calls it.
	static void PlayAnswerReslutEffect(MiniGame* mg);
	void DrawResultMark(MiniGame* mg, int status, int speed, int combo);

	//! One frame of the result mark: a frame of the in-a-row sprite or of the common one.
	struct MarkFrame
	{
		bool inARow;
		int frame;
		int x, y;
	};
	//! What DrawResultMark paints, in order, for the language lang.
	static std::vector<MarkFrame> GetResultMarkFrames(MiniGame* mg, int status, int speed, int combo, int lang);

	//! One line of the debug overlay; align 0 left, 2 right.
	struct DebugLine
	{
		int x, y, align;
		std::wstring text;
	};
	std::vector<DebugLine> GetDebugLines(MiniGame* mg) const;

	//! Developer shortcuts of this frame.
	void UpdateMiniCheat(MiniGamePlaying* playing);
	void PaintMiniDebugInfo(MiniGame* mg);

	//! The title bar's seconds: the playing driver's limit / 1000.
	int GetTitleBarSeconds() const;

	//! The playing driver's minigame; null before one loads.
	MiniGame* PlayingMiniGame() const;
	//! The loading page made ready for another loading or unloading.
	void SetupLoadingPage();
	//! The states whose title bar pause button acts.
	virtual bool IsHomeState(int state) const;

	PlayEvaluationCollection m_evaluations;
	AnimObject2D* m_pInARowSprite;
	AnimObject2D* m_pCommonSprite;
	int m_nState;
	int m_nReserved;
	bool m_bShowDebugInfo;
	bool m_bLockLevel;
	//! The mode's loading page, painted while it loads and unloads; the mode creates and
	//! deletes it.
	PageLoading* m_pLoading;
	MiniGamePlaying* m_pPlaying;
	MiniGameTutorial* m_pTutorial;
	bool m_bActive;
	GameModeDatabase::GameModeName m_gameModeName;
	int m_nStartLevel;
	int m_nLowestLevel;
	int m_nHighestLevel;
	//! Vertical offset of the title bar: 28 while paused, else 0.
	int m_nTitleBarOffsetY;
	int m_nPrevState;
	//! When the pause began, taken off the answer clock on resuming; 0 while playing.
	unsigned int m_nPauseStart;
	//! The minigame being loaded or played.
	std::string m_curMiniGameName;
	ModePageSlots m_pages;
	//! Set once the mode has handed over to the main menu; it does nothing more.
	bool m_bReturnedToMenu;

protected:
	//! The playing driver, the tutorial and the loading page of a mode that plays.
	void CreatePlayParts();
	bool EnterShareState(int state);
	virtual void EnterOwnState(int) {}
	//! The shared states' frame; false for the mode's own states.
	bool UpdateShareState(int state, int button);
	virtual void UpdateOwnState(int, int) {}
	//! One frame of the loading page: the shared work of the step (m_loadPlan), the
	//! mode's own (LoadStep), the next step; LoadingDone after the last.
	void UpdateLoading();
	virtual void LoadStep(int) {}
	//! The loading is over: by default the tutorial starts, the screen fading in.
	virtual void LoadingDone();
	//! The minigame the loading loads.
	virtual const std::string& LoadingMiniGame() const { return m_curMiniGameName; }
	//! One frame of the unloading before a run's result: the mode released at step 12;
	//! true, the page reset, once past the last step.
	bool UpdateResultUnloading();
	virtual void UpdatePause() {}
	virtual void PaintOwnState() {}
	//! What a mode paints above every state, before the developer overlay.
	virtual void PaintAbove() {}
	//! The daily tests' pause: the title bar's back button resumes, the quit question
	//! (4) confirmed fades to black and unloads; menu handles the pause menu, true when
	//! it left the pause.
	void UpdateQuestionPause(bool& quitting, const std::function<bool()>& menu);
	//! The trainings' pause: as the daily tests' with the restart question (1, restart
	//! after clearing the answers) and the quit question (6); the change of minigame (4)
	//! goes to change.
	void UpdateTrainingPause(bool& quitting, const std::string& name, const std::function<void()>& restart,
			const std::function<void()>& change);
	//! The page choosing another minigame, opened from the pause menu with its arrows.
	void OpenChangePage(GameMenu* page);
	//! The daily tests' answer: scored, its points from the tuning values from pointsCfg
	//! on (by difficulty), and the next level the start level plus the points / 10 within
	//! the mode's level window (the developer lock over it where applyLock).
	void ScoreInLevelWindow(MiniGame* mg, int pointsCfg, bool applyLock);
	//! Hands over to the main menu; the mode does nothing more.
	void LeaveToMenu();
	//! A fade to black while fading is set; true once it is over (fading cleared).
	static bool FadeOutOver(bool& fading);
	//! The progress page before a minigame: its number among the day's (gameIndex), its name
	//! on the page and in the title bar, the title in style 1 with flags, the bar's mask.
	void ShowProgressPage(PageDTProgress* page, int gameIndex, int titleFlags, int barMask);
	//! A full-screen page's title (style 0) with the avatar's head off the title bar.
	static void SetPageTitle(const wchar_t* text, int flags);
	//! One frame of a page that ends with any answer: once it has one the page is gone.
	template <class Page> static bool PageAnswered(Page*& page)
	{
		if (page->Update() == -1)
			return false;
		delete page;
		page = nullptr;
		return true;
	}

	ShareStyle m_shareStyle;
	LoadPlan m_loadPlan;

public:
	static int s_InARowLelvel;
	static int s_lockLvl;
	static int s_resultCheatCode;
	//! The page path shared by the pages of all modes; the first mode creates it.
	static UIPagePath* msPagePath;
};

#endif
