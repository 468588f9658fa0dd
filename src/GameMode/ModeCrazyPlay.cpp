/*
 * Runs a bonus minigame from loading through play to a retry-or-quit screen. The load steps
 * prepare the minigame, and LoadingDone() picks the matching pictures and starts the tutorial or
 * the play. When the play reports its end, one pass through ST_END_OF_RUN silences the sounds and
 * leads to ST_GAME_OVER, where updating and drawing both follow the time spent in the state.
 * Lives, score and level live in the MiniGame object, so a restart has to reset them there before
 * going back to STATE_PLAYING. m_nBonusIndex ties the minigame to its stored record and to the
 * colour of the record picture.
 */
#include "GameMode/ModeCrazyPlay.h"

#include "3D/NMStageManager.h"
#include "Common/ASpriteManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageHelp.h"
#include "GameMenu/PageIGOptions.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/PageMenuBonus.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/ModeSteps.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"

using namespace ModeCommon;

const int ModeCrazyPlay::k_ModeCrazyPlay_Pause_ItemStrID[7] = {150, 151, 152, 153, 154, 28, 155};

namespace
{
	const char* const k_LifeSprite = "data/2d/newgame_menu.bsprite";
	const char* const k_LifeImage = "data/2d/newgame_menu.png";
	const char* const k_RecordSprite = "data/2d/new_record.bsprite";

	//! The bonus index and record colour of a bonus minigame; -1 for any other name.
	int BonusIndexOf(const std::string& name, const char** image)
	{
		// The image is written on a match and left untouched otherwise, so a caller has to check
		// the index before using it.
		if (name == "CrazyNinja")
		{
			*image = "data/2d/new_record_purple.png";
			return 1;
		}
		if (name == "CrazyDrive")
		{
			*image = "data/2d/new_record_yellow.png";
			return 0;
		}
		if (name == "CrazyCatch")
		{
			*image = "data/2d/new_record_green.png";
			return 2;
		}
		return -1;
	}

	Mouse* GetMouse()
	{
		return InputManager::msSingleton ? static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0")) : nullptr;
	}

	//! The bonus texts' font: the Japanese one, else the planet style with that gap.
	Font* BonusFont(int latinGap)
	{
		if (!FontManager::msSingleton)
			return nullptr;
		if (LangMgr::IsJapanese())
			return FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF);
		return FontManager::msSingleton->GetFont(FontManager::FONT_PLANETESTYLE_19, latinGap, 1.0f, 0xFFFFFFFF);
	}
}

bool ModeCrazyPlay::LoadSprite(AnimObject2D& sprite, const char* file, const char* image)
{
	// On failure the sprite stays without data; the paint methods test GetSprite() for that, so a
	// missing picture costs its drawing and not the game's progress.
	if (!ASpriteManager::msSingleton || !Root::msSingleton || !Root::msSingleton->m_pDriver)
		return false;
	if (!sprite.Load(file, image))
		return false;
	// The game-over button rectangles are measured at this scale, so changing it moves the touch
	// areas as well as the picture.
	sprite.SetScale(1.5f, 1.5f);
	return true;
}

ModeCrazyPlay::ModeCrazyPlay(GameModeDatabase::GameModeName name)
	: NMMode(name), m_pChangePage(nullptr), m_lifes(), m_nBonusIndex(-1),
	  m_nRecordToBeat(RECORD_FLOOR), m_nShownLives(3), m_bNewRecord(false), m_retryRect(), m_quitRect(),
	  m_nChosenButton(-1), m_bFading(false)
{
	// Assigned directly and not through SetState(), whose override already looks for a minigame
	// that is not loaded yet.
	m_nState = STATE_LOADING;
	m_shareStyle = {9, 8, false, false, 16, true};
	// Title bar 1, release 6, tutorial 8, minigame 10, title bar style 12, question box 15,
	// pause menu 14.
	m_loadPlan = {1, 6, false, 8, 10, -1, 12, 15, true, 14, 7, k_ModeCrazyPlay_Pause_ItemStrID};
	CreatePlayParts();
	SetupLoadingPage();
	LoadSprite(m_lifeSprite, k_LifeSprite, k_LifeImage);
	// A provisional colour: m_nBonusIndex is still -1, so the first UpdateBonusIndex() that finds
	// a bonus minigame replaces it. The button rectangles below are measured from this picture and
	// not measured again after the swap.
	LoadSprite(m_recordSprite, k_RecordSprite, "data/2d/new_record_green.png");
	// The sprite is already at scale 1.5, which the frame sizes include.
	const int w = m_recordSprite.GetSprite() ? m_recordSprite.GetFrameWidth(13) : 0;
	const int h = m_recordSprite.GetSprite() ? m_recordSprite.GetFrameHeight(13) : 0;
	// The buttons stand side by side, 70 apart. With a frame of 100 by 40, retry spans x 150 to
	// 250 and quit 320 to 420, both from y 380 to 420. Without a sprite, each shrinks to a single
	// point, as Contains() includes the edges.
	m_retryRect = {150, 380, 150 + w, 380 + h};
	m_quitRect = {220 + w, 380, 220 + 2 * w, 380 + h};
}

ModeCrazyPlay::~ModeCrazyPlay()
{
	ReleaseResource();
	delete m_pChangePage;
}

// m_name is also what LoadingMiniGame() hands to the loading code, so it has to be set before the
// loading steps need it.
void ModeCrazyPlay::SetMiniGame(std::string name)
{
	m_name = name;
	m_pLoading->m_strMiniGameName = name;
	m_pLoading->Update(1);
}

// A quit passes this to the unloading steps and the destructor calls it again, so everything here
// has to bear a second call.
void ModeCrazyPlay::ReleaseResource()
{
	DestroyMiniGames(m_pPlaying, m_pTutorial);
	ResetStage();
	m_lifeSprite.Unload();
	m_recordSprite.Unload();
}

void ModeCrazyPlay::ModifyGameLevel(MiniGame* game)
{
	// A locked level wins over progress: with s_lockLvl at -1 level 4 becomes 5, while with
	// s_lockLvl at 3 the result is 3 whatever the level was.
	game->SetCurrentLevel(s_lockLvl != -1 ? s_lockLvl : game->GetCurrentLevel() + 1);
}

void ModeCrazyPlay::UpdateBonusIndex()
{
	if (!m_pPlaying || !m_pPlaying->m_pMiniGame)
		return;
	const char* image = nullptr;
	const int index = BonusIndexOf(m_pPlaying->m_pMiniGame->GetName(), &image);
	// An unknown name keeps the previous index and picture, and an unchanged index avoids
	// reloading the sprite, which matters because SetState() comes here on state changes.
	if (index < 0 || index == m_nBonusIndex)
		return;
	m_nBonusIndex = index;
	m_recordSprite.Unload();
	LoadSprite(m_recordSprite, k_RecordSprite, image);
}

void ModeCrazyPlay::LoadRightRecordStyle()
{
	m_lifeSprite.Unload();
	LoadSprite(m_lifeSprite, k_LifeSprite, k_LifeImage);
	UpdateBonusIndex();
}

bool ModeCrazyPlay::IsHomeState(int state) const
{
	return NMMode::IsHomeState(state) || state == ST_CHANGE_GAME;
}

void ModeCrazyPlay::SetState(int n)
{
	NMMode::SetState(n);
	// This runs on any state change with a minigame present, not just at the start of play.
	// Entering ST_GAME_OVER therefore rereads the stored record and clears m_bNewRecord before
	// UpdateGameOver() compares the score.
	if (PlayingMiniGame())
	{
		UpdateBonusIndex();
		// A bonus index of -1 (not a bonus minigame) reads no record.
		const int record = ModeRecords::GetBonusRecord(m_nBonusIndex);
		// The floor keeps low scores from counting as records: a stored 150 gives 200 to beat, a
		// stored 350 stays 350.
		m_nRecordToBeat = record < RECORD_FLOOR ? (int)RECORD_FLOOR : record;
		m_bNewRecord = false;
	}
}

void ModeCrazyPlay::EnterOwnState(int n)
{
	MiniGame* mg = PlayingMiniGame();
	switch (n)
	{
	case ST_CHANGE_GAME:
		ShowPauseTitle(mg, m_shareStyle.pauseTitleFlags);
		break;
	case ST_QUIT_FROM_GAME_OVER:
		SetupLoadingPage();
		break;
	case ST_GAME_OVER:
		if (mg)
		{
			// These per-minigame records are kept under the minigame's name and written on entry,
			// once per run. The bonus record, kept by index, is handled separately in
			// UpdateGameOver().
			ModeRecords::UpdateMiniGameHighestRecord(m_name, mg->m_nBonusScore, 0);
			ModeRecords::AddTrainingPlayAndSave(m_name);
		}
		break;
	default:
		break;
	}
}

void ModeCrazyPlay::LoadStep(int step)
{
	if (step != 10)
		return;
	// The minigame has to exist by step 10, as it is used here without a check; the load plan in
	// the constructor names the same step.
	m_pPlaying->SetGameLevel(0);
	m_pPlaying->m_pMiniGame->Initialize();
	m_pPlaying->SetController(MiniGamePlaying::CONTROL_LIVES, 1);
	m_pPlaying->m_pOwner = this;
}

void ModeCrazyPlay::LoadingDone()
{
	LoadRightRecordStyle();
	StartPlayOrTutorial(*this, m_name);
}

void ModeCrazyPlay::UpdatePause()
{
	// The first callback restarts the run, the second opens the choice of another bonus minigame.
	// Both change the state last, after the data that the new state uses is in place.
	UpdateTrainingPause(m_bFading, m_name, [this] {
		// Three new lives, no score, level 0.
		m_pPlaying->SetGameLevel(0);
		if (MiniGame* mg = m_pPlaying->m_pMiniGame)
		{
			mg->SetCrazyLife(3);
			mg->SetCurrentLevel(0);
			mg->m_nBonusScore = 0;
		}
		m_pages.m_pDialogBox->m_nDialogId = -1;
		// Going back to the countdown also hides the life display, which PaintAbove() leaves out
		// during that phase.
		m_pPlaying->m_nPhase = MiniGamePlaying::PHASE_COUNTDOWN;
		SetState(STATE_PLAYING);
		SetSuppressedButton(-1);
	}, [this] {
		// The page from an earlier visit is kept until here, so it is freed before a new one takes
		// its place; deleting null does nothing on the first visit.
		delete m_pChangePage;
		m_pChangePage = new PageMenuBonus;
		OpenChangePage(m_pChangePage);
		m_evaluations.Clear();
		m_pPlaying->SetGameLevel(0);
		SetState(ST_CHANGE_GAME);
	});
}

void ModeCrazyPlay::UpdateUnloading()
{
	// Quitting from the game-over screen keeps the menus' page path.
	UpdateQuitUnloading(m_pLoading, [this] { ReleaseResource(); }, m_bReturnedToMenu, m_nChosenButton != 1);
}

void ModeCrazyPlay::UpdateGameOver()
{
	MiniGame* mg = m_pPlaying->m_pMiniGame;
	if (!mg)
		return;
	const unsigned int t = GameHelper::m_stateLapse;
	if (t < 2000)
	{
		// A tie is not a record: with 200 to beat, 200 changes nothing and 201 is saved. Raising
		// m_nRecordToBeat to the score makes the test fail on the following updates, so the record
		// is saved once.
		if (mg->m_nBonusScore > m_nRecordToBeat)
		{
			m_nRecordToBeat = mg->m_nBonusScore;
			ModeRecords::SetBonusRecordAndSave(m_nBonusIndex, mg->m_nBonusScore);
			m_bNewRecord = true;
		}
		return;
	}
	// Touches count from 2000 on, when the record check is over and the entry animations have
	// reached their final positions.
	Mouse* mouse = GetMouse();
	if (!mouse || !mouse->WasButtonReleased(0))
		return;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	if (m_retryRect.Contains(x, y))
	{
		// UpdateUnloading() reads this later; storing 0 here means that a quit from the pause menu
		// in the next run is not taken for one from the game-over screen.
		m_nChosenButton = 0;
		MiniGameServices::Play(49, 0);
		m_nShownLives = 3;
		mg->SetCrazyLife(3);
		mg->m_nBonusScore = 0;
		mg->SetCurrentLevel(0);
		m_pPlaying->m_nPhase = MiniGamePlaying::PHASE_COUNTDOWN;
		SetState(STATE_PLAYING);
	}
	else if (m_quitRect.Contains(x, y))
	{
		m_nChosenButton = 1;
		MiniGameServices::Play(49, 0);
		m_pLoading->Reset();
		SetState(ST_QUIT_FROM_GAME_OVER);
	}
}

void ModeCrazyPlay::UpdateOwnState(int state, int btn)
{
	switch (state)
	{
	case STATE_TUTORIAL:
		UpdateTrainingTutorial(*this, m_nPrevState, btn, m_name);
		break;
	case STATE_PLAYING:
		if (m_pPlaying->Update())
			SetState(ST_END_OF_RUN);
		break;
	case ST_CHANGE_GAME:
		m_pChangePage->Update();
		// Going back wins over a minigame chosen in the same update.
		if (btn == 0)
			SetState(STATE_PAUSE);
		else if (!m_pChangePage->m_bonusGame.empty())
		{
			// The chosen name stays set on the page, so this branch is taken on each update until
			// the fade is over, and just the last one switches minigames.
			FadeOut();
			if (IsFadeOutOver())
			{
				SetupLoadingPage();
				m_name = m_pChangePage->m_bonusGame;
				m_pLoading->m_strMiniGameName = m_name;
				m_pLoading->Update(1);
				// BonusIndexOf() does not return 3, so the next UpdateBonusIndex() that finds a
				// bonus minigame sees a difference and reloads the record picture.
				m_nBonusIndex = 3;
				SetState(STATE_LOADING);
				ResetPagePaths();
			}
		}
		break;
	case STATE_UNLOADING:
	case ST_QUIT_FROM_GAME_OVER:
		UpdateUnloading();
		break;
	case ST_END_OF_RUN:
	{
		GameHelper::ResetTimer();
		m_pLoading->Reset();
		// The loop is bounded by both the minigame's own count and the array size, so a count
		// above SFX_MAX does not read past m_sfx.
		if (MiniGame* mg = m_pPlaying->m_pMiniGame)
			for (int i = 0; i < mg->m_nSfxCount && i < MiniGame::SFX_MAX; ++i)
				MiniGameServices::Stop(mg->m_sfx[i]);
		MiniGameServices::StopLoopingSound();
		SetState(ST_GAME_OVER);
		break;
	}
	case ST_GAME_OVER:
		UpdateGameOver();
		break;
	default:
		NM_ASSERT(0);
	}
}

void ModeCrazyPlay::DrawLifeRecord()
{
	MiniGame* mg = m_pPlaying ? m_pPlaying->m_pMiniGame : nullptr;
	if (!mg)
		return;
	// A minigame may take a life after the last: the display counts 0 to 3 lives.
	int lives = mg->m_nCrazyLife;
	// The clamped value also bounds the index into m_lifes in the loop below.
	lives = lives < 0 ? 0 : (lives > 3 ? 3 : lives);
	for (int i = 0; i < lives; ++i)
		m_lifes[i] = {SLOT_ALIVE, 0};
	// Just the slots lost since the last draw start blinking. Going from 3 lives to 2 marks slot
	// 2; on the next draw m_nShownLives is 2 as well, so the slot's counter runs on instead of
	// starting over.
	for (int i = lives; i < m_nShownLives && i < 3; ++i)
		m_lifes[i] = {SLOT_LOSING, 0};
	m_nShownLives = lives;
	const bool paint = m_lifeSprite.GetSprite() && Root::msSingleton && Root::msSingleton->m_pGraphics;
	if (paint)
		GFX_Start2DRender();
	for (int i = 0; i < 3; ++i)
	{
		LifeSlot& slot = m_lifes[i];
		int frame = slot.state == SLOT_LOST ? 1 : 0;
		if (slot.state == SLOT_LOSING)
		{
			// The frame changes every three draws: counters 0 to 2 show frame 0, 3 to 5 frame 1.
			// The draw that starts at counter 30 is the last, after 31 draws, and leaves the slot
			// lost. The count advances even when nothing can be painted.
			const int c = slot.counter;
			slot.counter = c + 1;
			frame = (c / 3) % 2 == 1 ? 1 : 0;
			if (slot.counter > 30)
				slot = {SLOT_LOST, 0};
		}
		if (paint)
			m_lifeSprite.PaintFrame(frame, 500.0f + 45.0f * i, 10.0f, 0);
	}
	if (!paint)
		return;
	m_lifeSprite.PaintFrame(2, 700.0f, 80.0f, 0);
	const bool japanese = LangMgr::IsJapanese();
	if (Font* font = BonusFont(3))
	{
		wchar_t text[32];
		Font::Vswprintf(text, 32, L"%ld", (long)mg->m_nBonusScore);
		font->SetScale(japanese ? 1.5f : 1.2f);
		font->DrawText(text, 742, 104, Font::FONT_ALIGN_CENTER, -1, 2);
		Font::Vswprintf(text, 32, L"%ld", (long)m_nRecordToBeat);
		font->SetScale(japanese ? 1.3f : 1.0f);
		font->DrawText(text, 752, japanese ? 146 : 148, Font::FONT_ALIGN_CENTER, -1, 2);
	}
	GFX_End2DRender();
}

void ModeCrazyPlay::DrawGameOver()
{
	const float t = (float)GameHelper::m_stateLapse;
	const bool canDraw = Root::msSingleton && Root::msSingleton->m_pGraphics;
	const bool paint = m_recordSprite.GetSprite() && canDraw;
	if (canDraw)
		GFX_Start2DRender();
	const int lang = (int)LangMgr::GetLangId();
	if (paint)
	{
		m_recordSprite.SetScale(8.0f, 3.6f);
		// Slides down from y 0 to 100 over the first 300: at 150 it stands at 50.
		const float y = t <= 0 ? 0.0f : (t <= 300 ? 100.0f + (t - 300.0f) / 3.0f : 100.0f);
		m_recordSprite.PaintFrame(12, 300.0f, y, 0);
	}
	// Until 1500 a new record shows the ordinary picture of the other branch; from then on this
	// one takes its place.
	if (m_bNewRecord && t >= 1500)
	{
		// The picture shrinks from scale 5 to 1.5 between 1500 and 2000 while moving to its
		// resting place: at 1750 the scale is 3.25 and the position 275, 190. The sound calls last
		// as long as the shrinking.
		const float s = t <= 1500 ? 5.0f : (t <= 2000 ? 1.5f - 0.007f * (t - 2000.0f) : 1.5f);
		if (s > 1.5f)
			MiniGameServices::Play(MiniGameServices::IsPlayingOrPending(43) ? 44 : 43, 0);
		if (paint)
		{
			m_recordSprite.SetScale(s, s);
			const float x = t <= 1500 ? 120.0f : (t <= 2000 ? 430.0f + 0.62f * (t - 2000.0f) : 430.0f);
			const float y = t <= 1500 ? 200.0f : (t <= 2000 ? 180.0f - 0.04f * (t - 2000.0f) : 180.0f);
			m_recordSprite.PaintFrame(lang + 6, x, y, 0);
		}
	}
	else if (paint)
	{
		// The same movement as for a new record, but between 100 and 500: at 300 the scale is 3.25
		// and the position 275, 190.
		const float s = t <= 100 ? 5.0f : (t <= 500 ? 1.5f - 0.00875f * (t - 500.0f) : 1.5f);
		m_recordSprite.SetScale(s, s);
		const float x = t <= 100 ? 120.0f : (t <= 500 ? 430.0f + 0.775f * (t - 500.0f) : 430.0f);
		const float y = t <= 100 ? 200.0f : (t <= 500 ? 180.0f - 0.05f * (t - 500.0f) : 180.0f);
		m_recordSprite.PaintFrame(lang, x, y, 0);
	}
	Font* font = canDraw ? BonusFont(0) : nullptr;
	MiniGame* mg = m_pPlaying ? m_pPlaying->m_pMiniGame : nullptr;
	if (t > 500)
	{
		// The score text grows from 0.8 at 500 to 2.5 at 650, then settles at 2.0 by 800. The
		// sound call below is made while the scale is under 2.0, up to about 606.
		const float f = t <= 650 ? 2.5f + 0.0113333f * (t - 650.0f) : (t <= 800 ? 2.5f - 0.0033333f * (t - 650.0f) : 2.0f);
		if (f < 2.0f)
			MiniGameServices::Play(48, 0);
		if (font)
		{
			wchar_t line[64];
			Font::Vswprintf(line, 64, LangMgr::IsFranch() ? L"%ls : %ld" : L"%ls: %ld", GameText(157),
					(long)(mg ? mg->m_nBonusScore : 0));
			font->SetScale(f);
			font->SetHorGap(6);
			font->DrawText(line, 410, 260, Font::FONT_ALIGN_HCENTER, -1, 2);
		}
	}
	if (canDraw && t > 2000)
	{
		// The button under a held finger pulses.
		Mouse* mouse = GetMouse();
		const bool held = mouse && mouse->IsButtonDown(0);
		const int x = mouse ? mouse->GetCursorX() : 0, y = mouse ? mouse->GetCursorY() : 0;
		const bool retryHeld = held && m_retryRect.Contains(x, y);
		// Retry takes precedence, as in UpdateGameOver(), so the pulsing button is the one that a
		// release would choose.
		const bool quitHeld = held && !retryHeld && m_quitRect.Contains(x, y);
		if (font)
			font->SetScale(1.5f);
		// The animations above leave their own scale on the shared sprite; without this reset the
		// buttons would not fill the rectangles measured at 1.5.
		m_recordSprite.SetScale(1.5f, 1.5f);
		const struct { const Rect& rect; bool pulse; int text; } buttons[2] = {
			{m_retryRect, retryHeld, 378}, {m_quitRect, quitHeld, 379}};
		for (const auto& b : buttons)
		{
			if (paint)
			{
				if (b.pulse)
					GameHelper::SetPulse(m_recordSprite.GetRenderFX(), 100, 0);
				m_recordSprite.PaintFrame(13, (float)b.rect.left, (float)b.rect.top, 0);
				if (b.pulse)
					GameHelper::ResetPulse(m_recordSprite.GetRenderFX());
			}
			if (font)
				font->DrawText(GameText(b.text), (b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2 - 11,
						Font::FONT_ALIGN_HCENTER, -1, 2);
		}
	}
	if (canDraw)
		GFX_End2DRender();
}

void ModeCrazyPlay::PaintOwnState()
{
	switch (m_nState)
	{
	case ST_QUIT_FROM_GAME_OVER:
		m_pLoading->Paint();
		break;
	case ST_CHANGE_GAME:
		if (m_pChangePage)
			m_pChangePage->DrawUIU();
		if (PageTB* tb = TitleBar())
		{
			tb->Paint(GetTitleBarSeconds());
			tb->PaintConfirm();
		}
		break;
	// This state lasts one update, so the stage foreground is drawn to bridge the step between
	// play and the game-over screen.
	case ST_END_OF_RUN:
		if (NMStageManager::msSingleton)
			NMStageManager::msSingleton->RenderStageForeGround();
		break;
	case ST_GAME_OVER:
		DrawGameOver();
		break;
	default:
		break;
	}
}

void ModeCrazyPlay::PaintAbove()
{
	if (m_nState == STATE_PLAYING && m_pPlaying->m_nPhase != MiniGamePlaying::PHASE_COUNTDOWN)
		DrawLifeRecord();
}
