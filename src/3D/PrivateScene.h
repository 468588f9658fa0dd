// The small scenes of the coach and the avatars: an empty scene manager of their own,
// drawn over whatever the game shows.
#ifndef CORTEX_3D_PRIVATESCENE_H
#define CORTEX_3D_PRIVATESCENE_H

namespace irr
{
	namespace scene
	{
		class ISceneManager;
	}
}

//! A new scene manager beside the device's (owned by the caller) with the game's node and
//! animator factories, no culling and depth writes on transparent materials.
irr::scene::ISceneManager* CreatePrivateScene(irr::scene::ISceneManager* pIrrSceneManager);

#endif
