/*
 * Three flags carry the state through its visit. The first Update sets m_bInIGP, frees the
 * resources and loads the catalogue; Paint then draws it and stores DrawIGP's result in
 * m_bIGPDone. The Update after that sees the flag, turns to m_bReturning and steps the loading
 * page until it asks for the main menu.
 */
#include "IGP/GSIGP.h"

#include "3D/CoachManager.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameMenu/PageLoading.h"
#include "Lang.h"
#include "NMGame.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

#include "irrlicht.h"

namespace
{
	NMGame& Game()
	{
		return *Root::GetSingleton().m_pGame;
	}
}

GSIGP::~GSIGP()
{
	delete m_pLoading;
}

void GSIGP::Update()
{
	NMGame& game = Game();
	if (!game.m_bInIGP && !m_bReturning)
	{
		// The press that opened the catalogue is not seen again.
		if (auto* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")))
			mouse->ClearAllButtons();
		game.m_bInIGP = 1;
		game.m_bIGPDone = 0;
		ReleaseResForIGP();
		LoadIGP(LangMgr::GetLangId());
		return;
	}
	if (game.m_bIGPDone)
	{
		game.m_bIGPDone = 0;
		game.m_bBackFromIGP = 1;
		game.m_bInIGP = 0;
		delete m_pLoading;
		m_pLoading = new PageLoading();
		m_pLoading->Setup(PageLoading::PAGE_LOADING_BRAIN, 10);
		// Set in the same call that clears m_bInIGP: with both flags clear, the next Update would
		// open the catalogue again.
		m_bReturning = true;
		return;
	}
	if (m_bReturning)
	{
		m_pLoading->Update(PageLoading::s_loadStep);
		// Brings back what ReleaseResForIGP released; without a coach manager both steps are
		// skipped.
		if (PageLoading::s_loadStep == 3 && CoachManager::msSingleton)
			CoachManager::GetSingleton().ReloadCurrentCoachRes();
		if (++PageLoading::s_loadStep > 10)
		{
			m_pLoading->Reset();
			m_bReturning = false;
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
			delete m_pLoading;
			m_pLoading = nullptr;
		}
	}
}

void GSIGP::Paint()
{
	NMGame& game = Game();
	if (game.m_bInIGP && !game.m_bIGPDone)
	{
		GFX_Start2DRender();
		if (Root::GetSingleton().m_pGraphics)
			Root::GetSingleton().m_pGraphics->Fill2DRect(irr::core::rect<int>(0, 0, 854, 480),
				irr::video::SColor(0xFF000000), 0.0f, false);
		GFX_End2DRender();
		game.m_bIGPDone = static_cast<unsigned char>(DrawIGP());
	}
	else if (m_bReturning && m_pLoading)
		m_pLoading->Paint();
}

void GSIGP::ReleaseResForIGP()
{
	NMGame& game = Game();
	if (game.GetSoundPlayer())
		game.GetSoundPlayer()->StopAll();
	// Each owner is tested first, so one that does not exist is passed over and the others still
	// free what they hold.
	if (FontManager::msSingleton)
		FontManager::GetSingleton().ReleaseAllFont();
	if (Root::GetSingleton().m_pDriver)
		Root::GetSingleton().m_pDriver->removeAllTextures();
	if (CoachManager::msSingleton)
		CoachManager::GetSingleton().ReleaseCurrentCoachRes();
}
