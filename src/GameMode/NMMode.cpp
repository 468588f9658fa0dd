/*
 * Runs a game mode as a state machine over loading, tutorial, playing, pause and its pages, and
 * keeps the answers that scores and levels are computed from. SetState enters a state through
 * SetShareState and EnterShareState, falling back to EnterOwnState; Update and Paint dispatch on
 * m_nState in the same shared-then-own way. Loading creates the minigame inside m_pPlaying, where
 * PlayingMiniGame finds it. ScoreInLevelWindow appends an answer to m_evaluations, and the run at
 * the list's end sets the static s_InARowLelvel that the answer effects read. The play parts stay
 * null until CreatePlayParts, which has to come before a minigame is loaded.
 */
#include "GameMode/NMMode.h"

#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "FontManager.h"
#include "GameMenu/MenuCheat.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDTProgress.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/ModeSteps.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameServices.h"
#include "NMGame.h"
#include "Platform/Shell.h"
#include "Root.h"

#include "irrlicht.h"

#include <algorithm>

int NMMode::s_InARowLelvel = 0;
// -1 means no lock; any other value is a zero-based level that replaces the computed one in
// ScoreInLevelWindow.
int NMMode::s_lockLvl = -1;
// 0 normal, 1 always correct, 2 always wrong; UpdateMiniCheat cycles it and GetDebugLines shows
// it.
int NMMode::s_resultCheatCode = 0;
UIPagePath* NMMode::msPagePath = nullptr;

namespace
{
	const char* const k_InARowSprite = "data/2d/multilanguage_inarow.bsprite";
	const char* const k_InARowImage = "data/2d/multilanguage_inarow.png";
	const char* const k_CommonSprite = "data/2d/common.bsprite";
	const char* const k_CommonImage = "data/2d/common.png";

	bool CheatCommand(MenuCheat::CheatCommand command)
	{
		NMGame* game = Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
		return game && game->m_pMenuCheat && game->m_pMenuCheat->IsInputCommand(command);
	}

	void ResetPagePath()
	{
		if (UILayout::mpUIPagePath)
			UILayout::getPath()->reset();
	}

	//! The title bar slides down while paused; the music panel moves with it.
	void SetTitleBarSlide(int offset)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->m_nSlideOffset = offset;
		if (MusicManager::msSingleton && !IsFirmwareSDK2())
			MusicManager::msSingleton->SetArchor(70, offset);
	}

	//! Whether the title bar enables that button (every button without a title bar).
	bool TitleBarEnables(int button)
	{
		return !PageTB::msSingleton || (PageTB::msSingleton->m_nButtonMask & (1 << (button + 2)));
	}

	Keyboard* GetKeyboard()
	{
		if (!InputManager::msSingleton)
			return nullptr;
		return static_cast<Keyboard*>(InputManager::msSingleton->GetInputDevice("KEYBOARD_0"));
	}
}

// ---------------------------------------------------------------- the answers

int PlayEvaluationCollection::GetTotalScore() const
{
	int total = 0;
	for (const ModePlayEvaluation& e : m_evaluations)
		total += e.score;
	return total;
}

// A right answer is weighted by its position in its run: the first four count in full, 5 to 9 by
// P[2] percent, 10 to 14 by P[3], later ones by P[4]. Each product is cut to a whole number before
// it is added, so with a weight of 125 a fifth answer of 10 points adds 12.
int PlayEvaluationCollection::GetTotalPoint() const
{
	const short* P = MiniGame::s_shareconfig;
	int total = 0;
	int run = 0;
	for (const ModePlayEvaluation& e : m_evaluations)
	{
		if (e.answerStatus != 1)
		{
			// Any answer that isn't right ends the run, including one with status -1. Its points
			// go in unweighted, and those from CalcPoint are negative.
			run = 0;
			total += e.point;
			continue;
		}
		++run;
		if (run <= 4)
			total += e.point;
		else if (run <= 9)
			total += e.point * P[2] / 100;
		else if (run <= 14)
			total += e.point * P[3] / 100;
		else
			total += e.point * P[4] / 100;
	}
	return total;
}

int PlayEvaluationCollection::GetCorrectCnt() const
{
	return (int)std::count_if(m_evaluations.begin(), m_evaluations.end(),
			[](const ModePlayEvaluation& e) { return e.answerStatus == 1; });
}

// Status -1 counts neither here nor in GetCorrectCnt, so the two can add up to less than GetCount.
int PlayEvaluationCollection::GetWrongCnt() const
{
	return (int)std::count_if(m_evaluations.begin(), m_evaluations.end(),
			[](const ModePlayEvaluation& e) { return e.answerStatus == 0; });
}

int PlayEvaluationCollection::GetCorrectComboCnt() const
{
	int n = 0;
	for (auto it = m_evaluations.rbegin(); it != m_evaluations.rend() && it->answerStatus == 1; ++it)
		++n;
	return n;
}

int PlayEvaluationCollection::CalculateGrade(int score)
{
	if (score > 999)
		return 0;
	if (score > 799)
		return 1;
	if (score > 599)
		return 2;
	if (score > 399)
		return 3;
	if (score < 200)
		return 5;
	return 4;
}

// ---------------------------------------------------------------- the mode

NMMode::NMMode(GameModeDatabase::GameModeName name)
	: m_pInARowSprite(nullptr), m_pCommonSprite(nullptr), m_nState(STATE_LOADING), m_nReserved(0),
	  m_bShowDebugInfo(false), m_bLockLevel(false), m_pLoading(nullptr), m_pPlaying(nullptr), m_pTutorial(nullptr), m_bActive(true),
	  m_gameModeName(name), m_nStartLevel(0), m_nLowestLevel(0), m_nHighestLevel(0), m_nTitleBarOffsetY(0),
	  m_nPrevState(0), m_nPauseStart(0), m_bReturnedToMenu(false), m_shareStyle{15, 15, false, false, 20, false},
	  m_loadPlan{-1, -1, false, -1, -1, -1, -1, -1, false, -1, 0, nullptr}
{
	// The page path is static and shared between modes, so only the first mode creates it and the
	// destructor leaves it alone.
	if (!msPagePath)
	{
		msPagePath = new UIPagePath();
		msPagePath->setReset(true);
		msPagePath->reset();
	}
	m_pInARowSprite = NewMenuSprite(k_InARowSprite, k_InARowImage, 1.0f);
	m_pCommonSprite = NewMenuSprite(k_CommonSprite, k_CommonImage, 1.0f);
}

NMMode::~NMMode()
{
	delete m_pLoading;
	m_pLoading = nullptr;
	delete m_pPlaying;
	m_pPlaying = nullptr;
	delete m_pTutorial;
	m_pTutorial = nullptr;
	delete m_pInARowSprite;
	m_pInARowSprite = nullptr;
	delete m_pCommonSprite;
	m_pCommonSprite = nullptr;
	m_evaluations.Clear();
}

// The base is interpolated between tuning entries 12 and 13. Speed changes the score of a right
// answer only: with a percentage of 150 and a base of 50 it scores 75, while a wrong one costs the
// plain 50 at any speed.
int NMMode::CalcScore(MiniGame* mg)
{
	const short* P = MiniGame::s_shareconfig;
	int percent = 100;
	if (mg->m_nAnswerSpeed == ANSWER_SPEED_SLOW)
		percent = P[6];
	else if (mg->m_nAnswerSpeed == ANSWER_SPEED_FAST)
		percent = P[5];
	const int base = mg->Interpolate(mg->m_cfg[12], mg->m_cfg[13]);
	if (mg->m_nAnswerResult == ANSWER_RIGHT)
		return percent * base / 100;
	return -base;
}

// Uses its own pair of percentages, P[0] for fast and P[1] for slow, apart from those of
// CalcScore. Anything but a right answer takes the full base off.
int NMMode::CalcPoint(MiniGame* mg, int base)
{
	const short* P = MiniGame::s_shareconfig;
	if (mg->m_nAnswerResult != ANSWER_RIGHT)
		return -base;
	if (mg->m_nAnswerSpeed == ANSWER_SPEED_FAST)
		return base * P[0] / 100;
	if (mg->m_nAnswerSpeed == ANSWER_SPEED_SLOW)
		return base * P[1] / 100;
	return base;
}

// Milestones only: 5 gives 0, 10 gives 1, 15 gives 2, while 4 or 12 gives -1. The effects thus
// play on the answer that completes a group of five and not on those between.
int NMMode::GetInARowLevel(int n)
{
	if (n <= 4 || n % 5 != 0)
		return -1;
	return n / 5 - 1;
}

int NMMode::GetTitleBarSeconds() const
{
	return m_pPlaying ? m_pPlaying->m_nLimit / 1000 : 0;
}

// ---------------------------------------------------------------- the mode skeleton

MiniGame* NMMode::PlayingMiniGame() const
{
	return m_pPlaying ? m_pPlaying->m_pMiniGame : nullptr;
}

// The step count has to match the one UpdateLoading and UpdateResultUnloading pass to
// StepLoadingPage, so all of them take it from m_shareStyle.
void NMMode::SetupLoadingPage()
{
	m_pLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, m_shareStyle.loadSteps);
}

void NMMode::CreatePlayParts()
{
	m_pPlaying = new MiniGamePlaying;
	m_pTutorial = new MiniGameTutorial;
	m_pLoading = new PageLoading;
	// The title bar is given the driver, so this follows its creation.
	ModeCommon::SetTitleBarPlaying(m_pPlaying);
}

// Loading, unloading and a mode's own states are left out; in those Update passes -1 on in place
// of the button.
bool NMMode::IsHomeState(int state) const
{
	return state == STATE_PLAYING || state == STATE_PAUSE || state == STATE_OPTIONS || state == STATE_HELP
			|| state == STATE_TUTORIAL;
}

// While the entry code runs, m_nState still holds the state being left. A SetState call nested in
// EnterOwnState would be overwritten by the last two lines here.
void NMMode::SetState(int n)
{
	SetShareState(n);
	if (!EnterShareState(n))
		EnterOwnState(n);
	m_nPrevState = m_nState;
	m_nState = n;
}

// STATE_LOADING isn't handled here, so entering it reaches EnterOwnState like a mode's own states.
bool NMMode::EnterShareState(int n)
{
	using namespace ModeCommon;
	MiniGame* mg = PlayingMiniGame();
	const ShareStyle& style = m_shareStyle;
	switch (n)
	{
	case STATE_TUTORIAL:
		// Before a minigame is loaded the tutorial is reset by the stored name instead.
		if (style.tutorialFromStart)
			ResetTutorial(*this, mg ? mg->GetName() : m_curMiniGameName);
		SetTitle(L"", 3, 15);
		return true;
	case STATE_PLAYING:
		EnterPlaying(mg, style.playTitleFlags, m_nPauseStart);
		return true;
	case STATE_PAUSE:
		EnterPause(m_pages, mg, style.pauseTitleFlags);
		if (style.pauseSound)
			MiniGameServices::Play(38, 0);
		SetSuppressedButton(0);
		// Kept when already set: coming back from the options or help page must not restart the
		// measured pause, or the time spent before it would count as answer time.
		if (!m_nPauseStart)
			m_nPauseStart = Now();
		return true;
	case STATE_OPTIONS:
	case STATE_HELP:
		ShowPauseTitle(mg, style.pauseTitleFlags);
		return true;
	case STATE_UNLOADING:
		SetupLoadingPage();
		return true;
	default:
		return false;
	}
}

void NMMode::Update()
{
	if (!m_bActive || m_bReturnedToMenu)
		return;
	const int btn = ModeCommon::TitleBarButton();
	const int state = m_nState;
	// Taken before the state's update, since that may call SetState; the button is then judged by
	// the state it was pressed in.
	const bool homeState = IsHomeState(state);
	if (!UpdateShareState(state, btn))
		UpdateOwnState(state, btn);
	ModeCommon::EndUpdate(*this, homeState ? btn : -1);
}

// The order of the tests matters when several plan entries share one step: the old minigame is
// released before the new one is loaded, and loading comes before Initialize, which needs
// m_pMiniGame. Across steps the plan itself has to keep that order. Entries left at -1 stay idle.
void NMMode::UpdateLoading()
{
	using namespace ModeCommon;
	const LoadPlan& plan = m_loadPlan;
	if (!StepLoadingPage(m_pLoading, m_shareStyle.loadSteps, [this, &plan](int step) {
		if (step == plan.titleBar)
			SetTitleBarPlaying(m_pPlaying);
		if (step == plan.release)
		{
			// Textures and fonts go first, then the mode's own resources.
			if (plan.releaseAll)
				ReleaseVideoAndFonts();
			ReleaseResource();
		}
		if (step == plan.tutorial)
			RecreateTutorial(*this, LoadingMiniGame());
		if (step == plan.load)
		{
			const bool loaded = m_pPlaying->LoadGame(LoadingMiniGame());
			NM_ASSERT(loaded && m_pPlaying->m_pMiniGame);
		}
		if (step == plan.initialize)
			m_pPlaying->m_pMiniGame->Initialize();
		if (step == plan.titleBarStyle)
			LoadTitleBarStyle();
		if (step == plan.dialogBox)
			m_pages.SetupDialogBox(plan.reuseDialogBox);
		if (step == plan.pauseMenu)
			m_pages.NewMenuPause(plan.pauseItems, plan.pauseItemIds);
		// The mode's work comes last, so at the load step it already finds the new minigame.
		LoadStep(step);
	}))
		return;
	LoadingDone();
}

void NMMode::LoadingDone()
{
	SetState(STATE_TUTORIAL);
	ModeCommon::SetTitleBarMask(512);
	ModeCommon::FadeIn();
}

bool NMMode::UpdateResultUnloading()
{
	return ModeCommon::StepLoadingPage(m_pLoading, m_shareStyle.loadSteps, [this](int step) {
		if (step == 12)
			ReleaseResource();
	});
}

// Playing, tutorial and unloading return false although they are shared states: their entry and
// painting are common, but the mode has to drive them in UpdateOwnState.
bool NMMode::UpdateShareState(int state, int button)
{
	switch (state)
	{
	case STATE_LOADING:
		UpdateLoading();
		return true;
	case STATE_PAUSE:
		UpdatePause();
		return true;
	case STATE_OPTIONS:
		ModeCommon::UpdatePausePage(*this, m_pages.m_pOptions, button);
		return true;
	case STATE_HELP:
		ModeCommon::UpdatePausePage(*this, m_pages.m_pHelp, button);
		return true;
	default:
		return false;
	}
}

void NMMode::Paint()
{
	// A playing driver or tutorial that covers the whole screen is reported to BeginPaint, which
	// also decides whether anything is painted at all.
	const bool covered = (m_nState == STATE_PLAYING && m_pPlaying && m_pPlaying->CoversScreen())
			|| (m_nState == STATE_TUTORIAL && m_pTutorial && m_pTutorial->CoversScreen());
	if (!ModeCommon::BeginPaint(m_bActive, covered))
		return;
	if (!PaintShareState())
		PaintOwnState();
	PaintAbove();
	ModeCommon::EndPaint(*this, m_shareStyle.overlayFirst);
}

// The answer is added before the level is worked out, so it already counts. With a start level of
// 20 and 35 points the next level is 20 + 35 / 10 = 23; with -35 points it is 17, as the division
// cuts toward zero.
void NMMode::ScoreInLevelWindow(MiniGame* mg, int pointsCfg, bool applyLock)
{
	const int score = CalcScore(mg);
	const int point = CalcPoint(mg, mg->m_cfg[pointsCfg + mg->GetDiffLevel()]);
	m_evaluations.Add({mg->m_nAnswerResult, mg->m_nAnswerSpeed, (int)mg->m_nAnswerClock, score, point});
	s_InARowLelvel = GetInARowLevel(m_evaluations.GetCorrectComboCnt());
	int level = m_nStartLevel + m_evaluations.GetTotalPoint() / 10;
	if (level < m_nLowestLevel)
		level = m_nLowestLevel;
	if (level > m_nHighestLevel)
		level = m_nHighestLevel;
	// Applied after the clamping, so a locked level may lie outside the mode's window.
	if (applyLock && s_lockLvl != -1)
		level = s_lockLvl;
	mg->SetCurrentLevel(level);
}

// From the next frame on Update returns at once; Paint doesn't test this flag.
void NMMode::LeaveToMenu()
{
	ModeCommon::GoMainMenu();
	m_bReturnedToMenu = true;
}

// Meant to be called every frame. It returns true once, on the frame the fade ends, because
// clearing the flag makes later calls return false.
bool NMMode::FadeOutOver(bool& fading)
{
	if (!fading)
		return false;
	ModeCommon::FadeOut();
	if (!ModeCommon::IsFadeOutOver())
		return false;
	fading = false;
	return true;
}

void NMMode::UpdateQuestionPause(bool& quitting, const std::function<bool()>& menu)
{
	using namespace ModeCommon;
	// Resuming comes before the question and the menu, so neither sees this frame's input.
	if (TitleBarButton() == 0)
	{
		SetState(STATE_PLAYING);
		return;
	}
	// An id of 0 or more means a question is open; it then takes the input instead of the pause
	// menu.
	PageDialogBox* dialog = m_pages.m_pDialogBox;
	if (dialog && dialog->m_nDialogId >= 0)
	{
		const int r = dialog->Update();
		if (r == -2)
			m_pages.ResetPauseLayout();
		else if (r == 4)
		{
			ResetPagePaths();
			FadeOut();
			quitting = true;
		}
	}
	else if (m_pages.m_pMenuPause && menu())
		return;
	// Tested after the dialog, so a quit confirmed in this frame starts its fade at once.
	if (quitting)
		ContinueQuitFade(*this, quitting, m_pLoading, dialog);
}

void NMMode::UpdateTrainingPause(bool& quitting, const std::string& name, const std::function<void()>& restart,
		const std::function<void()>& change)
{
	using namespace ModeCommon;
	if (TitleBarButton() == 0)
	{
		SetState(STATE_PLAYING);
		return;
	}
	PageDialogBox* dialog = m_pages.m_pDialogBox;
	// While the fade runs the question and the menu get no updates, so a second choice can't
	// interrupt the quit. A quit confirmed below goes on from here in the next frame.
	if (quitting)
	{
		ContinueQuitFade(*this, quitting, m_pLoading, dialog);
		return;
	}
	if (dialog && dialog->m_nDialogId >= 0)
	{
		const int r = dialog->Update();
		if (r == -2)
			m_pages.ResetPauseLayout();
		else if (r == 1)
		{
			// Restart: the run so far counts for nothing.
			m_evaluations.Clear();
			restart();
		}
		else if (r == 6)
		{
			ResetPagePaths();
			quitting = true;
			FadeOut();
		}
		return;
	}
	if (m_pages.m_pMenuPause && UpdateTrainingPauseMenu(*this, m_pages, name) == 4)
		change();
}

// Needs an existing pause menu, whose arrow sprite and image the page borrows; UpdateTrainingPause
// calls change only when there is one.
void NMMode::OpenChangePage(GameMenu* page)
{
	if (UILayout::mpUIPagePath)
	{
		UILayout::mpUIPagePath->push(0, false, 4);
		UILayout::mpUIPagePath->push(0, true, 0);
	}
	page->m_arrowSprite = m_pages.m_pMenuPause->m_arrowSprite;
	page->m_arrowImage = m_pages.m_pMenuPause->m_arrowImage;
	UILayout::setBasePos(1);
	page->CreateMenuItemSceneNode(0);
}

void NMMode::SetShareState(int state)
{
	// The bar goes back to 0 first and only the pause moves it again, so a slide can't be left
	// over from the previous state. The options and help pages show it at 0 too.
	m_nTitleBarOffsetY = 0;
	SetTitleBarSlide(0);
	switch (state)
	{
	case STATE_PLAYING:
		MiniGameServices::SetCustomAvatarOffset(0);
		ResetPagePath();
		break;
	case STATE_PAUSE:
		StopMiniGameSound();
		m_nTitleBarOffsetY = 28;
		SetTitleBarSlide(28);
		break;
	case STATE_TUTORIAL:
		MiniGameServices::SetCustomAvatarOffset(9);
		break;
	default:
		break;
	}
}

// Returns true for a shared state even when its page is null and nothing is drawn, which keeps
// PaintOwnState from being called for it.
bool NMMode::PaintShareState()
{
	ModePageSlots* pages = GetPageSlots();
	PageTB* titleBar = PageTB::msSingleton;
	switch (m_nState)
	{
	case STATE_PLAYING:
		if (m_pPlaying)
			m_pPlaying->Paint();
		return true;
	case STATE_TUTORIAL:
		if (m_pTutorial)
			m_pTutorial->Paint();
		return true;
	case STATE_PAUSE:
		// An open question takes the place of the pause menu; the two are not painted together.
		if (pages && pages->m_pDialogBox && pages->m_pDialogBox->m_nDialogId >= 0)
			pages->m_pDialogBox->Paint();
		else if (pages && pages->m_pMenuPause)
			pages->m_pMenuPause->Paint();
		if (titleBar)
			titleBar->Paint(GetTitleBarSeconds());
		return true;
	case STATE_OPTIONS:
		// The pause menu's mask goes down first, as the backdrop of the page painted over it.
		if (pages && pages->m_pMenuPause)
			pages->m_pMenuPause->PaintMask();
		if (pages && pages->m_pOptions)
		{
			pages->m_pOptions->Paint();
			pages->m_pOptions->m_layout.render();
		}
		if (titleBar)
			titleBar->Paint(GetTitleBarSeconds());
		return true;
	case STATE_HELP:
		if (pages && pages->m_pMenuPause)
			pages->m_pMenuPause->PaintMask();
		if (pages && pages->m_pHelp)
			pages->m_pHelp->Paint();
		if (titleBar)
		{
			titleBar->PaintConfirm();
			titleBar->Paint(GetTitleBarSeconds());
		}
		return true;
	case STATE_LOADING:
	case STATE_UNLOADING:
		if (m_pLoading)
			m_pLoading->Paint();
		return true;
	default:
		// A mode's own states start at STATE_OWN (7), so they give false and Paint goes on to
		// PaintOwnState.
		return m_nState <= STATE_TUTORIAL;
	}
}

void NMMode::StopMiniGameSound()
{
	if (m_pPlaying && m_pPlaying->m_pMiniGame)
	{
		MiniGame* mg = m_pPlaying->m_pMiniGame;
		// Bounded by SFX_MAX as well as the count, so the loop can't read past the sound array.
		for (int i = 0; i < mg->m_nSfxCount && i < MiniGame::SFX_MAX; ++i)
			MiniGameServices::Stop(mg->m_sfx[i]);
		MiniGameServices::Stop(12);
		if (!MiniGameServices::IsPlayingOrPending(153))
			MiniGameServices::StopLoopingSound();
	}
}

// Acts in the playing state only, so an interruption during loading or in an open pause changes
// nothing. The menu is built before the state changes, because SetState doesn't create its items.
void NMMode::SetPauseState()
{
	if (m_nState != STATE_PLAYING)
		return;
	MiniGameServices::Play(38, 0);
	GameHelper::ResetTimer();
	BuildPauseMenu();
	SetState(STATE_PAUSE);
}

void NMMode::BuildPauseMenu()
{
	ModePageSlots* pages = GetPageSlots();
	if (pages && pages->m_pMenuPause)
		pages->m_pMenuPause->CreateMenuItemSceneNode(0);
}

void NMMode::HandleHome(int button)
{
	if (button != 2)
		return;
	// Pausing is refused during the countdown. The button then falls through to the code below,
	// which enters the playing state again, as it also does from the pause, its pages and the
	// tutorial.
	if (m_nState == STATE_PLAYING && m_pPlaying && m_pPlaying->m_nPhase != MiniGamePlaying::PHASE_COUNTDOWN)
	{
		if (TitleBarEnables(2))
			MiniGameServices::Play(38, 0);
		GameHelper::ResetTimer();
		BuildPauseMenu();
		SetState(STATE_PAUSE);
		return;
	}
	ResetPagePath();
	if (TitleBarEnables(0))
		MiniGameServices::Play(47, 0);
	SetState(STATE_PLAYING);
	// A question left open would greet the next pause in place of the pause menu.
	if (PageDialogBox* dialog = m_pages.m_pDialogBox)
	{
		dialog->m_nDialogId = -1;
		dialog->m_bConfirmed = false;
	}
}

// Any result other than ANSWER_WRONG is treated as right. The in-a-row level then picks the
// sounds: 15 in a row is level 2 and plays 10, plus 94 with the male coach or 90 otherwise.
void NMMode::PlayAnswerReslutEffect(MiniGame* mg)
{
	const int L = s_InARowLelvel;
	if (mg->m_nAnswerResult == ANSWER_WRONG)
	{
		MiniGameServices::Play(33, 0);
		MiniGameServices::SetAvatarAnim(7, false);
	}
	else
	{
		if (L >= 0)
		{
			// The caps hold long runs at the last sound of each set: level 2 for the first, level
			// 3 for the coach's voice.
			MiniGameServices::Play(8 + std::min(L, 2), 0);
			MiniGameServices::Play(std::min(L, 3) + (MiniGameServices::IsMaleCoach() ? 92 : 88), 1);
		}
		// Level 0, five in a row, gets its milestone sounds and still the normal speed sound and
		// animation; only from ten in a row does the bigger reaction replace them.
		if (L > 0)
			MiniGameServices::SetAvatarAnim(10, false);
		else
		{
			MiniGameServices::Play(mg->m_nAnswerSpeed == ANSWER_SPEED_FAST ? 29 : 28, 0);
			MiniGameServices::SetAvatarAnim(6, false);
		}
	}
	MiniGameServices::SetAvatarNextAnim(5, true);
}

// A right answer gives a mark and, where they apply, a speed badge and a run count. Ten in a row
// answered fast with lang 2 gives mark 1, badge 32 at cy + 80, then count frame 1 and label 44
// side by side at cy + 100.
std::vector<NMMode::MarkFrame> NMMode::GetResultMarkFrames(MiniGame* mg, int status, int speed, int combo, int lang)
{
	std::vector<MarkFrame> frames;
	const int cx = SCREEN_WIDTH / 2 + (mg ? mg->m_nResultMarkOffsetX : 0);
	const int cy = SCREEN_HEIGHT / 2 + (mg ? mg->m_nResultMarkOffsetY : 0);
	if (status != 1)
	{
		frames.push_back({false, 2, cx, cy});
		return frames;
	}
	// Fast badges start at 30 and slow ones at 36, one per language, so lang has to stay below 6
	// or a fast badge would show a slow one.
	int badge = -1;
	if (speed == ANSWER_SPEED_SLOW)
		badge = 36 + lang;
	else if (speed == ANSWER_SPEED_FAST)
		badge = 30 + lang;
	// The sprite holds milestones up to 150 in a row; beyond it the highest one shows.
	const bool milestone = combo > 4 && combo % 5 == 0;
	// Five in a row is frame 0 and 150 is frame 29; 155 would be 30 and is held at 29.
	const int comboFrame = std::min(combo / 5 - 1, 29);
	if (milestone && badge >= 0)
	{
		frames.push_back({false, 1, cx, cy});
		frames.push_back({true, badge, cx, cy + 80});
		frames.push_back({true, comboFrame, cx - 50, cy + 100});
		frames.push_back({true, 42 + lang, cx + 10, cy + 100});
	}
	else if (milestone)
	{
		frames.push_back({false, 1, cx, cy});
		frames.push_back({true, comboFrame, cx - 50, cy + 90});
		frames.push_back({true, 42 + lang, cx + 10, cy + 90});
	}
	else if (badge >= 0)
	{
		frames.push_back({false, 1, cx, cy});
		frames.push_back({true, badge, cx, cy + 90});
	}
	else
		frames.push_back({false, 0, cx, cy});
	return frames;
}

void NMMode::DrawResultMark(MiniGame* mg, int status, int speed, int combo)
{
	if (!Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	GFX_Start2DRender();
	irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
	// The images are fetched again on each draw, because loading may have dropped the textures
	// since. Irrlicht's getTexture returns the cached texture or loads the file anew.
	if (m_pCommonSprite)
		m_pCommonSprite->SetImage(driver->getTexture(k_CommonImage));
	if (m_pInARowSprite)
		m_pInARowSprite->SetImage(driver->getTexture(k_InARowImage));
	for (const MarkFrame& f : GetResultMarkFrames(mg, status, speed, combo, (int)LangMgr::GetLangId()))
	{
		AnimObject2D* sprite = f.inARow ? m_pInARowSprite : m_pCommonSprite;
		if (sprite)
			sprite->PaintFrame(f.frame, (float)f.x, (float)f.y, 0);
	}
	GFX_End2DRender();
}

// ---------------------------------------------------------------- developer shortcuts

void NMMode::UpdateMiniCheat(MiniGamePlaying* playing)
{
	Keyboard* kb = GetKeyboard();
	const bool ctrl = kb && kb->IsKeyDown(17);
	auto pressed = [kb](unsigned char key) { return kb && kb->WasKeyPressed(key); };
	// Handled before the minigame test, so the overlay can be switched even when nothing is
	// loaded.
	if ((ctrl && pressed(65)) || CheatCommand(MenuCheat::CHEAT_SHOW_DEBUG_INFO))
		m_bShowDebugInfo = !m_bShowDebugInfo;
	if (!playing || !playing->m_pMiniGame)
		return;
	MiniGame* mg = playing->m_pMiniGame;

	if (ctrl && pressed(76))
	{
		m_bLockLevel = !m_bLockLevel;
		mg->m_bLevelLock = m_bLockLevel;
	}

	const int lvl = mg->m_nCurLevel;
	int n = lvl;
	if (ctrl && pressed(38))
		n = lvl + 10;
	else if (ctrl && pressed(40))
		n = lvl - 10;
	else if (ctrl && pressed(37))
		n = lvl - 1;
	else if (ctrl && pressed(39))
		n = lvl + 1;
	if (n != lvl)
	{
		// The modes' level rule (start level plus total points / 10) then yields n.
		m_evaluations.Clear();
		for (int i = 0; i < n; ++i)
			m_evaluations.Add({0, 0, 0, 0, 10});
		m_nStartLevel = 0;
		// The lock is lifted for this one call and then set back to the developer's choice, so the
		// level can be stepped while locked.
		mg->m_bLevelLock = false;
		mg->SetCurrentLevel(n);
		mg->m_bLevelLock = m_bLockLevel;
	}

	// Ctrl+'=' and "Time to 9999", and "Score to 1200", change nothing.
	if ((ctrl && pressed(189)) || CheatCommand(MenuCheat::CHEAT_TIME_0))
	{
		playing->SetController(MiniGamePlaying::CONTROL_TIME, 0);
	}
	// Steps through 0, 1, 2 and back to 0; the menu commands below set a value directly.
	if (kb && kb->IsKeyDown(16) && pressed(67))
		s_resultCheatCode = s_resultCheatCode >= 2 ? 0 : s_resultCheatCode + 1;
	if (CheatCommand(MenuCheat::CHEAT_RESULT_NORMAL))
		s_resultCheatCode = 0;
	else if (CheatCommand(MenuCheat::CHEAT_RESULT_ALWAYS_CORRECT))
		s_resultCheatCode = 1;
	else if (CheatCommand(MenuCheat::CHEAT_RESULT_ALWAYS_WRONG))
		s_resultCheatCode = 2;
}

// The lines are built apart from the drawing and reuse one buffer, which is possible because each
// DebugLine holds its own copy of the text. Levels are zero-based inside and shown plus one, so
// level 0 reads "lvl 1".
std::vector<NMMode::DebugLine> NMMode::GetDebugLines(MiniGame* mg) const
{
	std::vector<DebugLine> lines;
	wchar_t buffer[30];
	const int H = SCREEN_HEIGHT;
	const int W = SCREEN_WIDTH;
	if (mg)
		Font::Vswprintf(buffer, 30, L"lvl %d", mg->m_nCurLevel + 1);
	else
		Font::Vswprintf(buffer, 30, L"lvl None");
	lines.push_back({75, H - 40, 0, buffer});
	lines.push_back({75, H - 100, 0, m_bLockLevel ? L"locked" : L"un-locked"});
	lines.push_back({75, H - 120, 0,
			s_resultCheatCode == 0 ? L"Result: Normal"
					: (s_resultCheatCode == 1 ? L"Result: Always Correct" : L"Result: Always Wrong")});
	Font::Vswprintf(buffer, 30, L"Lock Lvl: %d", s_lockLvl != -1 ? s_lockLvl + 1 : -1);
	lines.push_back({75, H - 140, 0, buffer});

	// Times cover right answers only. Without one, all three lines show -1, and the test of count
	// avoids a division by zero.
	int fastest = -1, slowest = -1, sum = 0, count = 0;
	for (int i = 0; i < m_evaluations.GetCount(); ++i)
	{
		const ModePlayEvaluation& e = m_evaluations.Get(i);
		if (e.answerStatus != 1)
			continue;
		if (count == 0 || e.answerTime < fastest)
			fastest = e.answerTime;
		if (count == 0 || e.answerTime > slowest)
			slowest = e.answerTime;
		sum += e.answerTime;
		++count;
	}
	Font::Vswprintf(buffer, 30, L"Fast: %d", fastest);
	lines.push_back({W - 70, H - 120, 2, buffer});
	Font::Vswprintf(buffer, 30, L"Slow: %d", slowest);
	lines.push_back({W - 70, H - 100, 2, buffer});
	Font::Vswprintf(buffer, 30, L"Average: %d", count ? sum / count : -1);
	lines.push_back({W - 70, H - 80, 2, buffer});
	return lines;
}

void NMMode::PaintMiniDebugInfo(MiniGame* mg)
{
	if (!Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	GFX_Start2DRender();
	Font* font = FontManager::msSingleton
			? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF) : nullptr;
	if (m_bShowDebugInfo && font)
		for (const DebugLine& line : GetDebugLines(mg))
		{
			font->SetScale(0.5f);
			font->DrawText(line.text.c_str(), line.x, line.y, (Font::FontAlign)line.align, -1, 2);
			// The font belongs to the FontManager, so its scale is put back for whoever draws with
			// it next.
			font->SetScale(1.0f);
		}
	GFX_End2DRender();
}

// Name and index are set before the page's Update, so that its first update already has them.
// Without a database the text id is -1.
void NMMode::ShowProgressPage(PageDTProgress* page, int gameIndex, int titleFlags, int barMask)
{
	page->m_strMiniGameName = m_curMiniGameName;
	page->m_nGameIndex = gameIndex;
	page->Update();
	if (PageTB* tb = ModeCommon::TitleBar())
		tb->m_strMiniGameName = m_curMiniGameName;
	const int txt = MiniGameDatabase::msSingleton ? MiniGameDatabase::msSingleton->GetMiniGameTxtId(m_curMiniGameName) : -1;
	ModeCommon::SetTitle(ModeCommon::GameText(txt), 1, titleFlags);
	ModeCommon::SetTitleBarMask(barMask);
}

void NMMode::SetPageTitle(const wchar_t* text, int flags)
{
	ModeCommon::SetTitle(text, 0, flags);
	if (PageTB* tb = ModeCommon::TitleBar())
		tb->SetHeadEnable(false);
}
