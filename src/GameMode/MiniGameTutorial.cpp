/*
 * Plays a demonstration of one minigame in an endless loop: Update builds the minigame, steps it
 * through creating, showing, demonstrating and checking a puzzle, and raises the level before the
 * next round. The minigame's own update calls report when a phase is over, and m_nPhase carries
 * the progress from frame to frame. Paint reads that phase but also advances the banner, so the
 * text moves only while the tutorial is painted. m_name has to be set before the first Update,
 * which creates the minigame from it.
 */
#include "GameMode/MiniGameTutorial.h"

#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "GameMode/ModeSteps.h"
#include "GameMode/NMMode.h"
#include "Lang.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Platform/Shell.h"

#include "irrlicht.h"

#include <algorithm>
#include <cwchar>

// Distance each banner copy has scrolled since its start x was last set. Both are static and so
// common to all tutorials; PaintBanner zeroes them when scrolling starts.
float MiniGameTutorial::sumX1 = 0.0f;
float MiniGameTutorial::sumX2 = 0.0f;

namespace
{
	const int k_TutorialMusic = 153;
	const char* const k_TouchSprite = "data/2d/touch.bsprite";
	const char* const k_TouchImage = "data/2d/touch.png";
}

MiniGameTutorial::MiniGameTutorial()
	: m_pMiniGame(nullptr), m_pOwner(nullptr), m_nPhase(PHASE_RECREATE), m_nBannerTimer(0), m_nBannerMode(0),
	  m_nBannerX1(150), m_nBannerX2(0), m_fBannerP1(0), m_fBannerP2(0), m_pTouchSprite(nullptr)
{
	// Without the sprite manager or a driver the touch sprite stays null, as it does after a
	// failed load; PaintBanner then leaves it out.
	if (ASpriteManager::msSingleton && Root::msSingleton && Root::msSingleton->m_pDriver)
	{
		m_pTouchSprite = new AnimObject2D;
		if (m_pTouchSprite->Load(k_TouchSprite, k_TouchImage))
			m_pTouchSprite->SetScale(1.5f, 1.5f);
		else
		{
			delete m_pTouchSprite;
			m_pTouchSprite = nullptr;
		}
	}
}

MiniGameTutorial::~MiniGameTutorial()
{
	delete m_pTouchSprite;
	m_pTouchSprite = nullptr;
	if (MiniGameFactory::msSingleton)
		MiniGameFactory::msSingleton->DestroyMiniGame(m_pMiniGame);
	m_pMiniGame = nullptr;
}

// Rewinds the demonstration without rebuilding the minigame: queued cursor actions go and the
// level returns to m_nTutoLevel. Without a minigame it selects PHASE_RECREATE, so the next Update
// builds one.
void MiniGameTutorial::Reset()
{
	m_nBannerTimer = 0;
	m_nBannerMode = 0;
	m_nBannerX1 = 150;
	if (m_pMiniGame)
	{
		m_pMiniGame->m_pTutoCursor->ClearActions();
		m_pMiniGame->m_pTutoCursor->SetPos((float)m_pMiniGame->m_nTutoCursorStartX,
				(float)m_pMiniGame->m_nTutoCursorStartY);
		m_pMiniGame->SetCurrentLevel(m_pMiniGame->m_nTutoLevel);
		m_nPhase = PHASE_CREATE;
	}
	else
		m_nPhase = PHASE_RECREATE;
}

bool MiniGameTutorial::Update()
{
	if (m_nPhase != PHASE_RECREATE && !MiniGameServices::IsPlayingOrPending(k_TutorialMusic))
	{
		MiniGameServices::StopLoopingSound();
		MiniGameServices::Play(k_TutorialMusic, -1);
	}
	if (m_pMiniGame)
	{
		MiniGameServices::SetMiniGameSceneMgr(m_pMiniGame->m_pSceneMgr);
		m_pMiniGame->ComputeCameraZ();
	}

	switch (m_nPhase)
	{
	case PHASE_RECREATE:
	{
		MiniGameFactory& factory = MiniGameFactory::GetSingleton();
		factory.DestroyMiniGame(m_pMiniGame);
		m_pMiniGame = factory.CreateMiniGame(m_name);
		NM_ASSERT(m_pMiniGame);
		m_pMiniGame->Initialize();
		// m_pMiniGame is set by now, so Reset goes on to PHASE_CREATE; the first puzzle step runs
		// in the next frame.
		Reset();
		break;
	}
	case PHASE_CREATE:
		if (ModeCommon::CreatePuzzleStep(m_pMiniGame))
			m_nPhase = PHASE_SHOW;
		break;
	case PHASE_SHOW:
		if (m_pMiniGame->UpdateOnShowPuzzle() == 1)
		{
			m_pMiniGame->m_pTutoCursor->DoStay(1000, false);
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_TutoAnswer);
			m_nPhase = PHASE_DEMO;
		}
		break;
	case PHASE_DEMO:
		if (m_pMiniGame->UpdateOnTutoAnswer() == 1)
		{
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_CheckAnswer);
			m_nPhase = PHASE_CHECK;
		}
		break;
	case PHASE_CHECK:
		if (m_pMiniGame->UpdateOnCheckAnswer() == 1)
		{
			// The level rises by one per checked puzzle and then stays at the top: with a highest
			// level of 3, level 2 gives 3, and level 3 gives 4, which is cut back to 3. The lower
			// limit covers a negative highest level.
			int level = m_pMiniGame->m_nCurLevel + 1;
			if (level > m_pMiniGame->m_nTutoHighestLevel)
				level = m_pMiniGame->m_nTutoHighestLevel;
			if (level < 0)
				level = 0;
			m_pMiniGame->SetCurrentLevel(level);
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			m_nPhase = PHASE_CREATE;
		}
		break;
	default:
		NM_ASSERT(0);
	}
	if (m_pMiniGame)
		m_pMiniGame->m_pTutoCursor->Update();
	return false;
}

bool MiniGameTutorial::CoversScreen() const
{
	return m_pMiniGame && m_nPhase >= PHASE_CREATE && m_nPhase <= PHASE_CHECK && m_pMiniGame->CoversScreen(m_nPhase);
}

void MiniGameTutorial::Paint()
{
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (gfx && !CoversScreen())
	{
		GFX_Start2DRender();
		if (irr::video::ITexture* mask = Root::GetSingleton().m_pDriver->getTexture("data/menu/bgmask.png"))
			gfx->DrawStretchedImage(mask, 67, 0, 1.5f, 1.5f);
		GFX_End2DRender();
	}
	if (m_pMiniGame)
		MiniGameServices::SetMiniGameSceneMgr(m_pMiniGame->m_pSceneMgr);
	if (m_pMiniGame)
	{
		static_assert(PHASE_CREATE == 1 && PHASE_SHOW == 2 && PHASE_DEMO == 3 && PHASE_CHECK == 4,
			"the puzzle phases as ModeCommon::RenderPuzzlePhase numbers them");
		if (ModeCommon::RenderPuzzlePhase(m_pMiniGame, m_nPhase, true) && m_pOwner)
			m_pOwner->DrawResultMark(m_pMiniGame, 1, 1, 0);
		m_pMiniGame->m_pTutoCursor->Paint();
	}
	// The bar with its start and back-to-pause buttons.
	if (PageTB::msSingleton)
	{
		PageTB::msSingleton->Paint(0);
		PageTB::msSingleton->PaintConfirm();
	}
	if (m_nPhase != PHASE_RECREATE && gfx && m_pMiniGame)
		PaintBanner();
}

int MiniGameTutorial::BannerRight()
{
	int right = SCREEN_WIDTH / 2;
	// The strip ends where the bar's start (and back) button begins, so the line never runs
	// under it. The scissor counts window pixels: design x 67 is the window's left edge and
	// three design pixels make two.
	if (PageTB::msSingleton && PageTB::msSingleton->HasBarSprite())
	{
		const PageTB::Button& start = PageTB::msSingleton->m_buttons[7];
		// With cx 400 and w 66 the button starts at design x 367, and (367 - 67) * 2 / 3 makes 200
		// window pixels. A button without width leaves the limit at half the screen.
		if (start.w > 0)
			right = std::min(right, (start.cx - start.w / 2 - 67) * 2 / 3);
	}
	return right;
}

void MiniGameTutorial::PaintBanner()
{
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_pMiniGame->m_nTutoTextId);
	Font* font = nullptr;
	if (FontManager::msSingleton)
		font = LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.3f, 0xFFFFFFFF)
		                             : FontManager::msSingleton->GetFont(FontManager::FONT_T, -5, 0.5f, 0xFFFFFFFF);
	if (!text || !font)
		return;
	const int dt = gRealTimeInterval;
	const int w = font->GetTextWidth(text, (int)std::wcslen(text));
	// Tools that run without the title bar's sprites give the bar its usual height.
	const int barHeight =
			PageTB::msSingleton && PageTB::msSingleton->HasBarSprite() ? PageTB::msSingleton->GetBarHeight() : 60;
	const int y = (barHeight - font->GetCharHeight(L'W')) / 2;
	irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;

	GFX_Start2DRender();
	// Clips the text copies to the strip. It has to be widened again below, or later drawing would
	// be cut off too.
	driver->setScissor(irr::core::rect<irr::s32>(48, 0, BannerRight(), 100));
	if (m_nBannerMode == 0)
	{
		font->DrawText(text, m_nBannerX1, y, Font::FONT_ALIGN_LEFT, -1, 2);
		// The text stands still for just over 3000 ms, then a second copy is placed half a logic
		// screen behind the first one's end.
		if (m_nBannerTimer > 3000)
		{
			m_nBannerTimer = 0;
			m_nBannerX2 = LOGIC_SCREEN_WIDTH / 2 + m_nBannerX1 + w;
			sumX1 = sumX2 = 0.0f;
			m_nBannerMode = 1;
		}
	}
	else
	{
		// 0.1 pixel per millisecond: a frame of 16 ms moves both copies by 1.6. The sums are
		// floats so that these fractions add up over the frames.
		sumX1 -= 0.1f * (float)dt;
		sumX2 -= 0.1f * (float)dt;
		m_fBannerP1 = sumX1 + (float)m_nBannerX1;
		m_fBannerP2 = sumX2 + (float)m_nBannerX2;
		font->DrawText(text, (int)m_fBannerP1, y, Font::FONT_ALIGN_LEFT, -1, 2);
		font->DrawText(text, (int)m_fBannerP2, y, Font::FONT_ALIGN_LEFT, -1, 2);
		// A copy whose right end has passed x 150 is put half a logic screen behind the other one.
		// With w 200, copy 1 at -51 ends at 149 and moves. Its new position goes into the start x,
		// so its sum has to return to zero.
		if (m_fBannerP1 + (float)w < 150.0f)
		{
			m_nBannerX1 = (int)(m_fBannerP2 + (float)w + (float)(LOGIC_SCREEN_WIDTH / 2));
			sumX1 = 0.0f;
		}
		if (m_fBannerP2 + (float)w < 150.0f)
		{
			m_nBannerX2 = (int)(m_fBannerP1 + (float)w + (float)(LOGIC_SCREEN_WIDTH / 2));
			sumX2 = 0.0f;
		}
	}
	driver->setScissor(irr::core::rect<irr::s32>(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT));
	m_nBannerTimer += dt;
	if (m_pTouchSprite)
	{
		m_pTouchSprite->SetImage(driver->getTexture("data/2d/touch.png"));
		GameHelper::SetPulse(m_pTouchSprite->GetRenderFX(), 250, 1);
		m_pTouchSprite->PaintFrame(5, 67.0f, 0.0f, 0);
		GameHelper::ResetPulse(m_pTouchSprite->GetRenderFX());
	}
	GFX_End2DRender();
}
