#include "GameState/GSLanguageSelection.h"

#include "GSManager.h"
#include "GameMenu/PageLanguage.h"
#include "IGP/IGPSendInfo.h"
#include "Lang.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Root.h"
#include "Platform/DeviceLanguage.h"

GSLanguageSelection::GSLanguageSelection(GameStateName name)
	: GameState(name), m_pPageLanguage(new PageLanguage())
{
}

GSLanguageSelection::~GSLanguageSelection()
{
	delete m_pPageLanguage;
	m_pPageLanguage = nullptr;
}

void GSLanguageSelection::Update()
{
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	int lang = -1;
	if (players.IsFirstPlay())
	{
		char code[16];
		GetDeviceLanguage(code, sizeof(code));
		lang = LangMgr::GetLangIdFromDeviceLanguage(code);
	}
	else
	{
		lang = players.m_nLanguage;
	}

	if (lang >= 0)
	{
		m_pPageLanguage->SelectLanguage(lang);
	}
	else
	{
		// The page applies the language itself once it reports done.
		if (m_pPageLanguage->Update() != 0 || m_pPageLanguage->GetSelectedLanguage() < 0)
			return;
		lang = m_pPageLanguage->GetSelectedLanguage();
	}

	// This state stays alive as the previous one until the next change.
	GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_POSTER));

	// Once per run of the program, however often this state runs.
	NMGame* game = Root::GetSingleton().m_pGame;
	NM_ASSERT(game);
	if (!game->m_pIGPSendInfo)
	{
		game->m_pIGPSendInfo = new IGPSendInfo();
		game->m_pIGPSendInfo->IGPSendGameInfo(lang, "0.0.5");
	}
}

void GSLanguageSelection::Paint()
{
	m_pPageLanguage->Paint();
}
