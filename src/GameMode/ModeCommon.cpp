/*
 * Helpers called from a mode's frame update and painting, keeping almost nothing themselves: they
 * act on the mode passed in, its page slots and the engine's singletons. From the pause, a menu
 * item opens a page or question through ModePageSlots and then switches the mode's state. A quit
 * runs in stages over many frames: ContinueQuitFade waits for the black screen,
 * UpdateQuitUnloading steps through the release, and QuitToMainMenu changes the game state.
 * Painting is bracketed by BeginPaint and EndPaint, which narrow and restore the depth range.
 * NewMenuPause must have run before the pause menu is updated or help is opened.
 */
#include "GameMode/ModeCommon.h"

#include "3D/CoachManager.h"
#include "3D/NMStageManager.h"
#include "Common/GameHelper.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameState/GSMainMenu.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/PageLoading.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/NMMode.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameServices.h"
#include "SfxEngine/SoundPlayer.h"

#include "irrlicht.h"
#include "COpenGLESFunctions.h"

ModePageSlots::ModePageSlots() : m_pMenuPause(nullptr), m_pDialogBox(nullptr), m_pOptions(nullptr), m_pHelp(nullptr) {}

ModePageSlots::~ModePageSlots()
{
	// The slots own their pages. A page that was never opened is still null, which delete accepts.
	delete m_pMenuPause;
	delete m_pDialogBox;
	delete m_pOptions;
	delete m_pHelp;
}

// Replaces the menu already held, so a pointer to the old one kept elsewhere dangles after this
// call.
void ModePageSlots::NewMenuPause(int count, const int* textIds)
{
	delete m_pMenuPause;
	m_pMenuPause = new MenuPause;
	m_pMenuPause->Init(count, textIds);
}

void ModePageSlots::ResetPauseLayout()
{
	if (m_pMenuPause)
		m_pMenuPause->m_layout.reset();
}

// Even a reused box gets the current colour style and has its scene nodes requested again. Without
// reuse the pointer is nulled after the delete, so that the creation below takes place.
void ModePageSlots::SetupDialogBox(bool reuse)
{
	if (!reuse)
	{
		delete m_pDialogBox;
		m_pDialogBox = nullptr;
	}
	if (!m_pDialogBox)
		m_pDialogBox = new PageDialogBox;
	m_pDialogBox->m_nColor = MiniGameServices::GetColorStyle();
	m_pDialogBox->CreateMenuItemSceneNode(0);
}

// In the pause menus here the dialog id equals the chosen item, for example 4 with text 364 for
// quitting a test. Without a box nothing opens, but the title bar's blocked button is still set to
// 0.
void ModePageSlots::OpenDialog(int dialogId, int msgTextId)
{
	if (m_pDialogBox)
		m_pDialogBox->Open(dialogId, msgTextId, 201, 202);
	ModeCommon::SetSuppressedButton(0);
}

void ModePageSlots::OpenOptions(int pauseItem)
{
	delete m_pOptions;
	m_pOptions = new PageIGOptions;
	if (UILayout::mpUIPagePath)
	{
		// Two entries are pushed: the pause item the player came from, then the start of the
		// options. Both are in place before the page creates its nodes.
		UILayout::mpUIPagePath->push(0, false, pauseItem);
		UILayout::mpUIPagePath->push(0, true, 0);
	}
	UILayout::setBasePos(1);
	m_pOptions->CreateMenuItemSceneNode(0);
}

void ModePageSlots::OpenHelp(int pauseItem)
{
	delete m_pHelp;
	if (UILayout::mpUIPagePath)
		UILayout::mpUIPagePath->push(1, false, pauseItem);
	m_pHelp = new PageHelp;
	// The arrows come from the pause menu, so that menu must already exist; unlike the page path,
	// it is not tested for null.
	m_pHelp->m_arrowSprite = m_pMenuPause->m_arrowSprite;
	m_pHelp->m_arrowImage = m_pMenuPause->m_arrowImage;
	m_pHelp->CreateMenuItemSceneNode(0);
}

namespace ModeCommon
{
	void FadeOut()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->SetFade(FADE_MS, GSManager::FADE_OUT);
	}

	void FadeIn()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->SetFade(FADE_MS, GSManager::FADE_IN);
	}

	bool IsFadeOutOver()
	{
		// Without a state manager the answer is true at once, so a caller waiting for black goes
		// on instead of waiting forever.
		return !GSManager::msSingleton || GSManager::msSingleton->IsFadeOver(GSManager::FADE_OUT);
	}

	void GoMainMenu()
	{
		if (GSManager::msSingleton)
			GSManager::msSingleton->ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
	}

	PageTB* TitleBar()
	{
		return PageTB::msSingleton;
	}

	int TitleBarButton()
	{
		return PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	}

	void SetTitleBarMask(int mask)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->setState(mask);
	}

	void SetSuppressedButton(int button)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->m_nBlockedButton = button;
	}

	void SetTitle(const wchar_t* text, int style, int flags)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->SetTitle(text, style, flags);
	}

	void SetMiniGameTitle(MiniGame* mg, int flags)
	{
		// A null minigame gives an empty title rather than leaving the previous one standing.
		SetTitle(mg ? mg->m_pMiniGameName : L"", 2, flags);
	}

	void SetTitleBarPlaying(MiniGamePlaying* playing)
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->m_pPlaying = playing;
	}

	void LoadTitleBarStyle()
	{
		if (PageTB::msSingleton)
			PageTB::msSingleton->LoadStyle(MiniGameServices::GetColorStyle());
	}

	const wchar_t* GameText(int id)
	{
		const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
		return text ? text : L"";
	}

	PageTips* CoachTips()
	{
		return CoachManager::msSingleton ? CoachManager::msSingleton->m_pPageTips : nullptr;
	}

	void CoachSay(int textId, bool clear, int direction)
	{
		if (PageTips* tips = CoachTips())
			tips->pushText(textId, clear, direction);
	}

	void CoachClear()
	{
		CoachSay(-1, false, 0);
	}

	int CoachUpdate()
	{
		PageTips* tips = CoachTips();
		// The -1 without a coach matches the end of speech, so a mode waiting for the coach to
		// finish is not held up.
		return tips ? tips->Update() : -1;
	}

	void CoachRender()
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->Render();
	}

	void PaintCoachConfirm()
	{
		GameMenu::DrawBackGround();
		CoachRender();
		if (PageTB* tb = TitleBar())
			tb->PaintConfirm();
	}

	void PaintPage(GameMenu* page, bool background)
	{
		if (background)
			GameMenu::DrawBackGround();
		if (page)
			page->Paint();
	}

	void PaintClosingPage(int closing, GameMenu* brain, GameMenu* rank, GameMenu* unlock)
	{
		// Any value other than 0 and 1 selects the unlock page.
		if (closing == 0)
			PaintPage(brain, true);
		else
			PaintPage(closing == 1 ? rank : unlock, false);
	}

	void CoachMove(float fromX, float fromY, float fromZ, float toX, float toY, float toZ)
	{
		CoachManager* coach = CoachManager::msSingleton;
		if (!coach)
			return;
		coach->SetCoachPositon(irr::core::vector3df(fromX, fromY, fromZ));
		irr::core::vector3df to(toX, toY, toZ);
		coach->SetCoachSmoothToTarget(500, -1, &to, nullptr, nullptr);
	}

	void CoachDefaultPos()
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->ResetDefaultPos();
	}

	void SetCoachShow(bool show)
	{
		if (CoachManager::msSingleton)
			CoachManager::msSingleton->m_bShowTips = show;
	}

	unsigned int Now()
	{
		return MiniGameServices::GetDeviceTime();
	}

	void PlayIn(int delayMs, int id, int loop)
	{
		if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
			sp->PlayIn(delayMs, id, loop, 1.0f, 0);
	}

	void MusicOn(int track, int delayMs)
	{
		// This test comes before the stop, so asking again for the current track, even one still
		// waiting on its delay, does not restart it.
		if (MiniGameServices::IsPlayingOrPending(track))
			return;
		MiniGameServices::StopLoopingSound();
		if (delayMs > 0)
			PlayIn(delayMs, track, -1);
		else
			MiniGameServices::Play(track, -1);
	}

	int GradeVoice(int grade)
	{
		// Grades outside 0 to 5 are clamped first. Grade 7 becomes 5 and gives 109, or 115 for a
		// male coach; grade -1 gives 104 or 110.
		const int g = grade < 0 ? 0 : (grade > 5 ? 5 : grade);
		return 104 + g + (MiniGameServices::IsMaleCoach() ? 6 : 0);
	}

	void ResetPagePaths()
	{
		if (GSMainMenu::msPagePath)
			GSMainMenu::msPagePath->reset();
		if (NMMode::msPagePath)
			NMMode::msPagePath->reset();
		if (UILayout::mpUIPagePath)
			UILayout::mpUIPagePath->reset();
	}

	// A false return leaves the depth range untouched. After true, EndPaint has to follow, or
	// later drawing stays squeezed into the near half.
	bool BeginPaint(bool active, bool stageCovered)
	{
		if (!active)
		{
			if (PageTB* tb = TitleBar())
				tb->Paint(0);
			return false;
		}
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->RenderStageBackGround(!stageCovered);
		// The mode's pages and 3-D parts stay in front of the stage's scenes.
		SetDepthRange(0.0f, 0.5f);
		return true;
	}

	void EndPaint(NMMode& mode, bool overlayFirst)
	{
		MiniGame* mg = mode.m_pPlaying ? mode.m_pPlaying->m_pMiniGame : nullptr;
		// With overlayFirst the overlay is drawn while the range is still 0 to 0.5; otherwise it
		// is drawn over the full range.
		if (overlayFirst && mg)
			mode.PaintMiniDebugInfo(mg);
		SetDepthRange(0.0f, 1.0f);
		if (!overlayFirst && mg)
			mode.PaintMiniDebugInfo(mg);
	}

	void SetDepthRange(float zNear, float zFar)
	{
		irr::IrrlichtDevice* device = MiniGameServices::GetDevice();
		irr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
		// The call goes straight to OpenGL ES, past the driver interface, so the driver type is
		// checked first.
		if (driver && driver->getDriverType() == irr::video::EDT_OGLES1)
			irr::video::GL.glDepthRangef(zNear, zFar);
	}

	void ReleaseVideoAndFonts()
	{
		if (irr::IrrlichtDevice* device = MiniGameServices::GetDevice())
			if (device->getVideoDriver())
				device->getVideoDriver()->removeAllTextures();
		if (FontManager::msSingleton)
			FontManager::msSingleton->ReleaseAllFont();
	}

	void DestroyMiniGames(MiniGamePlaying* playing, MiniGameTutorial* tutorial)
	{
		if (MiniGameFactory::msSingleton)
		{
			if (playing)
				MiniGameFactory::msSingleton->DestroyMiniGame(playing->m_pMiniGame);
			if (tutorial)
				MiniGameFactory::msSingleton->DestroyMiniGame(tutorial->m_pMiniGame);
		}
		// The pointers are cleared even without a factory, so checks such as the one in EndPaint
		// find no game.
		if (playing)
			playing->m_pMiniGame = nullptr;
		if (tutorial)
			tutorial->m_pMiniGame = nullptr;
	}

	void ResetStage()
	{
		if (NMStageManager* stage = NMStageManager::msSingleton)
		{
			stage->ReleaseCurrentStage();
			stage->ReleaseAnimBackGround();
			stage->LoadAnimBackGround();
		}
	}

	void ResetTutorial(NMMode& mode, const std::string& name)
	{
		mode.m_pTutorial->m_name = name;
		mode.m_pTutorial->m_pOwner = &mode;
		mode.m_pTutorial->Reset();
	}

	// Unlike ResetTutorial, this sets the recreate phase and runs one update immediately, so that
	// phase is handled within the call. Name and owner are set first because the update may need
	// them.
	void RecreateTutorial(NMMode& mode, const std::string& name)
	{
		mode.m_pTutorial->m_name = name;
		mode.m_pTutorial->m_pOwner = &mode;
		mode.m_pTutorial->m_nPhase = MiniGameTutorial::PHASE_RECREATE;
		mode.m_pTutorial->Update();
	}

	void EnterPlaying(MiniGame* mg, int titleFlags, unsigned int& pauseStart)
	{
		SetMiniGameTitle(mg, titleFlags);
		SetTitleBarMask(16);
		// A zero pauseStart means no pause is pending. A pause begun at 5000 and left at 8000
		// passes -3000, the unsigned difference turning negative in the cast. Clearing it
		// afterwards keeps the same pause from being counted twice.
		if (pauseStart)
		{
			// The pause does not count toward the answer clock.
			if (mg)
				mg->subPauseTick((int)(pauseStart - Now()));
			pauseStart = 0;
		}
	}

	void ShowPauseTitle(MiniGame* mg, int titleFlags)
	{
		SetMiniGameTitle(mg, titleFlags);
		SetTitleBarMask(20);
	}

	void EnterPause(ModePageSlots& pages, MiniGame* mg, int titleFlags)
	{
		if (UILayout::mpUIPagePath)
			UILayout::mpUIPagePath->pop(1, false);
		pages.ResetPauseLayout();
		ShowPauseTitle(mg, titleFlags);
	}

	void UpdatePausePage(NMMode& mode, GameMenu* page, int button)
	{
		if (page)
			page->Update();
		if (button == 0)
			mode.SetState(NMMode::STATE_PAUSE);
	}

	// Choosing quit returns false because the mode stays in the pause while the question is open.
	// Values outside 0 to 4 change nothing.
	bool UpdateTestPauseMenu(NMMode& mode, ModePageSlots& pages, bool resumeSound)
	{
		switch (pages.m_pMenuPause->Update())
		{
		case 0:
			if (resumeSound)
				MiniGameServices::Play(47, 0);
			mode.SetState(NMMode::STATE_PLAYING);
			return true;
		case 1:
			pages.OpenOptions(1);
			mode.SetState(NMMode::STATE_OPTIONS);
			return true;
		case 2:
			SetTitleBarMask(1024);
			mode.SetState(NMMode::STATE_TUTORIAL);
			return true;
		case 3:
			pages.OpenHelp(3);
			mode.SetState(NMMode::STATE_HELP);
			return true;
		case 4:
			pages.OpenDialog(4, 364);
			return false;
		default:
			return false;
		}
	}

	// Item 4 falls into the default and is only returned, so the caller must act on it. Items 1
	// and 6 open a question without leaving the pause.
	int UpdateTrainingPauseMenu(NMMode& mode, ModePageSlots& pages, const std::string& name)
	{
		const int item = pages.m_pMenuPause->Update();
		switch (item)
		{
		case 0:
			MiniGameServices::Play(47, 0);
			mode.SetState(NMMode::STATE_PLAYING);
			break;
		case 1:
			pages.OpenDialog(1, 365);
			break;
		case 2:
			pages.OpenOptions(2);
			mode.SetState(NMMode::STATE_OPTIONS);
			break;
		case 3:
			// The shared tutorial is rewound and given the current name before the state changes.
			ResetTutorial(mode, name);
			SetTitleBarMask(1024);
			mode.SetState(NMMode::STATE_TUTORIAL);
			break;
		case 5:
			pages.OpenHelp(5);
			mode.SetState(NMMode::STATE_HELP);
			break;
		case 6:
			pages.OpenDialog(6, 364);
			break;
		default:
			break;
		}
		return item;
	}

	void UpdateTutorial(NMMode& mode, int prevState, int button, int backTitleFlags, const std::function<void()>& start)
	{
		mode.m_pTutorial->Update();
		// The previous state decides which button counts. Coming from the pause only 8 works, so
		// start cannot run again in mid-game; otherwise only 7 works.
		if (prevState == NMMode::STATE_PAUSE)
		{
			if (button != 8)
				return;
			if (backTitleFlags >= 0)
			{
				SetMiniGameTitle(mode.m_pPlaying->m_pMiniGame, backTitleFlags);
				mode.SetState(NMMode::STATE_PAUSE);
			}
			else
			{
				mode.SetState(NMMode::STATE_PAUSE);
				MiniGameServices::Play(38, 0);
			}
		}
		else if (button == 7)
		{
			// Runs before the state changes, so a training's play is already counted and saved
			// when playing begins.
			start();
			MiniGameServices::Play(49, 0);
			mode.SetState(NMMode::STATE_PLAYING);
		}
	}

	void UpdateTestTutorial(NMMode& mode, int prevState, int button)
	{
		// Capturing by reference is sound because UpdateTutorial calls start before it returns, if
		// at all.
		UpdateTutorial(mode, prevState, button, 15, [&mode] { SetMiniGameTitle(mode.m_pPlaying->m_pMiniGame, 15); });
	}

	void UpdateTrainingTutorial(NMMode& mode, int prevState, int button, const std::string& name)
	{
		UpdateTutorial(mode, prevState, button, -1, [&name] { ModeRecords::AddTrainingPlayAndSave(name); });
	}

	// Needs a playing object whose minigame is already loaded, since the title is read from it.
	void SetupTimedPlay(MiniGamePlaying* playing, int limitMs, int level)
	{
		SetTitleBarPlaying(playing);
		LoadTitleBarStyle();
		SetMiniGameTitle(playing->m_pMiniGame, 15);
		playing->SetController(MiniGamePlaying::CONTROL_TIME, limitMs);
		playing->SetGameLevel(level);
		SetTitleBarMask(8);
	}

	// Meant to be called each frame while fading; it returns early until the screen is black, so
	// unloading is not entered while the picture is visible. Dialog id -1 marks the question as
	// closed.
	void ContinueQuitFade(NMMode& mode, bool& fading, PageLoading* loading, PageDialogBox* dialog)
	{
		FadeOut();
		if (!IsFadeOutOver())
			return;
		fading = false;
		loading->Reset();
		if (dialog)
		{
			dialog->m_nDialogId = -1;
		}
		mode.SetState(NMMode::STATE_UNLOADING);
	}

	void QuitToMainMenu(bool& returnedToMenu, bool resetPaths)
	{
		// The looping menu track is queued with a 500 ms delay, so it starts after the 400 ms
		// fade-in requested below has had time to run.
		PlayIn(500, 144, -1);
		if (resetPaths)
			ResetPagePaths();
		GoMainMenu();
		returnedToMenu = true;
		FadeIn();
	}

	void UpdateQuitUnloading(PageLoading* loading, const std::function<void()>& release, bool& returnedToMenu,
			bool resetPaths)
	{
		// The step is read once, so the page and both tests see the same value during this call.
		// Counting from 0, release runs on the fourth call and the main menu comes on the
		// sixteenth.
		const int step = PageLoading::s_loadStep;
		loading->Update(step);
		if (step == 3)
			release();
		if (step == 15)
		{
			QuitToMainMenu(returnedToMenu, resetPaths);
			loading->Reset();
			// Returns before the increment, so the counter is not advanced after the loading page
			// has been reset.
			return;
		}
		PageLoading::s_loadStep += 1;
	}

	void EndUpdate(NMMode& mode, int homeButton)
	{
		mode.UpdateMiniCheat(mode.m_pPlaying);
		mode.HandleHome(homeButton);
		GameHelper::UpdateTimer();
	}
}
