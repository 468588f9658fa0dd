/*
 * Forwards updating, painting and pausing to one mode object, which is made with the state and
 * deleted with it.
 */
#include "GameState/GSGameMode.h"

#include "GSManager.h"
#include "GameMode/NMMode.h"
#include "GameModeDatabase.h"

GSGameMode::GSGameMode(GameStateName name)
	: GameState(name), m_gameMode(nullptr)
{
	// The mode number comes from the manager's pool, so nInts[0] must be in place before this
	// state is constructed.
	const int mode = GSManager::GetSingleton().m_stateParamPool.nInts[0];
	m_gameMode = GameModeDatabase::GetSingleton().CreateGameMode(GameModeDatabase::GameModeName(mode));
}

GSGameMode::~GSGameMode()
{
	delete m_gameMode;
	m_gameMode = nullptr;
}

void GSGameMode::Update()
{
	NM_ASSERT(m_gameMode);
	m_gameMode->Update();
}

void GSGameMode::Paint()
{
	NM_ASSERT(m_gameMode);
	m_gameMode->Paint();
}

void GSGameMode::SetPauseState()
{
	NM_ASSERT(m_gameMode);
	m_gameMode->SetPauseState();
}

bool GSGameMode::IsIgm() const
{
	NM_ASSERT(m_gameMode);
	return m_gameMode->m_nState == NMMode::STATE_PAUSE && m_gameMode->m_bActive;
}
