#include "3D/AvatarManager.h"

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
