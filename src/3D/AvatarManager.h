// The players' avatars. So far only the current profile, which names the player in
// use and which the global settings store as the last profile.
#ifndef CORTEX_3D_AVATARMANAGER_H
#define CORTEX_3D_AVATARMANAGER_H

#include "Common/Singleton.h"

class AvatarManager : public Singleton<AvatarManager>
{
public:
	AvatarManager();
	virtual ~AvatarManager();

	//! Profile 0..3 is a player slot; 4 is accepted too. A larger id stops the program.
	void SetCurrentProfileID(int nCurrentID);
	int GetCurrentProfileID() const { return m_nCurrentProfileID; }

private:
	int m_nCurrentProfileID;
};

#endif
