#include "3D/AvatarManager.h"

#include "NMPlayerMgr.h"

AvatarManager::AvatarManager()
	: m_nCurrentProfileID(0)
{
}

AvatarManager::~AvatarManager() = default;

void AvatarManager::SetCurrentProfileID(int nCurrentID)
{
	NM_ASSERT(nCurrentID <= 4);
	m_nCurrentProfileID = nCurrentID;
}

void AvatarManager::SetAvatarAnim(int nAnim, bool, int)
{
	NM_ASSERT(nAnim <20);
	m_nLastAnim = nAnim;
}

void AvatarManager::SetAvatarNextAnim(int nAnim, bool, int)
{
	NM_ASSERT(nAnim < 20);
	m_nNextAnim = nAnim;
}

void AvatarManager::SetCustomAvatarOffset(int nOffset)
{
	NM_ASSERT(nOffset < 12);
	m_nCustomAvatarOffset = nOffset;
}

void AvatarManager::Init()
{
	if (!NMPlayerMgr::msSingleton)
		return;
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	for (int i = 0; i < PLAYER_SLOT_COUNT; ++i)
		if (players.HasPlayer(i))
			players.LoadPlayer(i);
}
