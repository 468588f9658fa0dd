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

int AvatarManager::ProfileIndex(int profile) const
{
	const int id = profile < 0 ? m_nCurrentProfileID : profile;
	NM_ASSERT(id < PROFILE_IDS);
	return id;
}

void AvatarManager::SetAvatarEnable(bool on, int profile)
{
	m_bAvatarEnable[ProfileIndex(profile)] = on;
}

bool AvatarManager::GetAvatarEnable(int profile) const
{
	return m_bAvatarEnable[ProfileIndex(profile)];
}

void AvatarManager::SetAvatarPos(const irr::core::vector3df& pos, int profile)
{
	m_avatarPos[ProfileIndex(profile)] = pos;
}

const irr::core::vector3df& AvatarManager::GetAvatarPos(int profile) const
{
	return m_avatarPos[ProfileIndex(profile)];
}

void AvatarManager::SetAvatarRot(const irr::core::vector3df& rot, int profile)
{
	m_avatarRot[ProfileIndex(profile)] = rot;
}

const irr::core::vector3df& AvatarManager::GetAvatarRot(int profile) const
{
	return m_avatarRot[ProfileIndex(profile)];
}
