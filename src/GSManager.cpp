/*
 * Runs one game state at a time and draws a black cover over it for fades. ChangeGameState stores
 * the request, retires the old state and creates the new one; Update and Paint then go to
 * whichever state is current. A fade is started by SetFade, advanced by PaintFade and ended by
 * IsFadeOver or, if nobody asks, by PaintFade itself. The mouse device stays locked from the start
 * of a fade to its end.
 */
#include "GSManager.h"

#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameMode/NMMode.h"
#include "GameState/GSDebug.h"
#include "GameState/GSGameMode.h"
#include "GameState/GSLanguageSelection.h"
#include "GameState/GSMainMenu.h"
#include "GameState/GSPoster.h"
#include "GameState/GSSoundSelection.h"
#include "IGP/GSIGP.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

namespace
{
	//! Opacity of the fade cover, 0.0 to 1.0.
	float all_alpha = 0.0f;

	enum { GS_COUNT = GS_DEBUG + 1 };

	void LockMouse(bool locked)
	{
		InputManager::GetSingleton().GetInputDevice("MOUSE_0")->Locked(locked);
	}
}

GSManager::GSManager()
	: m_pCurrentState(nullptr), m_pPreviousState(nullptr), m_ePreviousStateName(GS_LANGUAGE_SELECTION),
	  m_stateParamPool(GS_MAIN_MENU), m_eFadeType(FADE_NONE), m_nFadeFinished(0), m_nFadeTime(0)
{
}

GSManager::~GSManager()
{
	delete m_pPreviousState;
	m_pPreviousState = nullptr;
	delete m_pCurrentState;
	m_pCurrentState = nullptr;
}

void GSManager::ChangeGameState(tagStateParamPool pool)
{
	// Stored before the new state is created, because the game-mode state reads its mode from
	// here.
	m_stateParamPool = pool;
	if (static_cast<unsigned>(pool.state) >= GS_COUNT)
		NM_ASSERT(0);

	if (m_pPreviousState)
	{
		delete m_pPreviousState;
		m_pPreviousState = nullptr;
	}
	if (m_pCurrentState)
	{
		// The name is saved before a possible delete. With states A then B, a change to C deletes
		// A, keeps B as the previous one and makes C current; with bDeleteCurrent B goes too and
		// the previous pointer becomes null. A state that requests this from its own update must
		// not touch its members afterwards.
		m_ePreviousStateName = m_pCurrentState->GetName();
		if (pool.bDeleteCurrent)
		{
			delete m_pCurrentState;
			m_pCurrentState = nullptr;
		}
	}
	m_pPreviousState = m_pCurrentState;
	m_pCurrentState = CreateGameState(pool.state);
}

GameState* GSManager::CreateGameState(GameStateName name)
{
	switch (name)
	{
	case GS_LANGUAGE_SELECTION:
		return new GSLanguageSelection(name);
	case GS_SOUND_SELECTION:
		return new GSSoundSelection(name);
	case GS_POSTER:
		return new GSPoster(name);
	case GS_MAIN_MENU:
		return new GSMainMenu(name);
	case GS_GAME_MODE:
	{
		GameState* state = new GSGameMode(name);
		// Taken after the constructor has run, so a path stored by the constructor is the one
		// picked up and reset.
		UILayout::mpUIPagePath = NMMode::msPagePath;
		UILayout::mpUIPagePath->reset();
		UILayout::mpUIPagePath->setReset(true);
		return state;
	}
	case GS_IGP:
		return new GSIGP(name);
	case GS_DEBUG:
		return new GSDebug(name);
	}
	NM_ASSERT(0);
	return nullptr;
}

void GSManager::Update()
{
	if (!m_pCurrentState)
		return;
	PageTB& titleBar = PageTB::GetSingleton();
	// Read before the state's update, which may change the mask or replace the current state; the
	// test below uses the buttons as they stood when the frame began.
	const int mask = titleBar.m_nButtonMask;
	m_pCurrentState->Update();
	// A release of the title bar's button 1 that the state did not take must not act
	// again in the next frame.
	if (titleBar.m_nTouchedButton == 1 && titleBar.m_nTouchPhase == PageTB::TOUCH_RELEASED && (mask & 0x8))
	{
		titleBar.m_nTouchedButton = 0;
		titleBar.m_nTouchPhase = PageTB::TOUCH_NONE;
	}
}

void GSManager::Paint()
{
	if (m_pCurrentState)
		m_pCurrentState->Paint();
}

void GSManager::PaintFade()
{
	if (!m_pCurrentState || m_eFadeType == FADE_NONE)
		return;
	if (m_eFadeType == FADE_OUT || m_eFadeType == FADE_IN)
	{
		NM_ASSERT(m_nFadeTime > 0);
		const unsigned int interval = UniqueTimer::GetGameClock().GetIntervalTime();
		if (m_nFadeFinished == 1)
		{
			// The finished fade was already drawn once at its final opacity, and nobody collected
			// it through IsFadeOver since. The cover is still drawn in this call, then no more.
			ResetFade();
		}
		else
		{
			// Share of the whole fade covered by this frame: 50 ms of a 500 ms fade moves the
			// opacity by 0.1. The time must be above zero because it is the divisor.
			const float step = float(interval) / float(m_nFadeTime);
			if (m_eFadeType == FADE_OUT)
			{
				all_alpha += step;
				if (all_alpha >= 1.0f)
				{
					all_alpha = 1.0f;
					m_nFadeFinished = 1;
				}
			}
			else
			{
				all_alpha -= step;
				if (all_alpha <= 0.0f)
				{
					all_alpha = 0.0f;
					m_nFadeFinished = 1;
				}
			}
		}
	}

	GFX_Start2DRender();
	const irr::u32 alpha = irr::u32(255.0f * all_alpha);
	Root::GetSingleton().m_pGraphics->Fill2DRect(irr::core::rect<int>(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),
			irr::video::SColor(alpha, 0, 0, 0), 0.0f, false);
	GFX_End2DRender();
}

void GSManager::SetPauseState()
{
	if (m_pCurrentState)
		m_pCurrentState->SetPauseState();
}

bool GSManager::IsIgm() const
{
	return m_pCurrentState ? m_pCurrentState->IsIgm() : false;
}

void GSManager::SetFade(int time, FadeType type)
{
	// A request during a running fade is dropped, so the first one keeps its time and direction.
	if (m_eFadeType != FADE_NONE)
		return;
	m_nFadeTime = time;
	m_eFadeType = type;
	m_nFadeFinished = 0;
	if (type == FADE_OUT)
		all_alpha = 0.0f;
	else if (type == FADE_IN)
		all_alpha = 1.0f;
	LockMouse(true);
}

bool GSManager::IsFadeOver(FadeType type)
{
	if (m_eFadeType == type && m_nFadeFinished == 1)
	{
		// Ending the fade here means that only the first query after the finish gets true.
		ResetFade();
		return true;
	}
	return false;
}

void GSManager::ResetFade()
{
	m_eFadeType = FADE_NONE;
	m_nFadeFinished = 0;
	LockMouse(false);
}

float GSManager::GetFadeAlpha()
{
	return all_alpha;
}
