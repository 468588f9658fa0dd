/*
 * Makes an empty scene manager from an existing one and sets it up before handing it over.
 */
#include "3D/PrivateScene.h"

#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "Common/Assert.h"

#include "irrlicht.h"

irr::scene::ISceneManager* CreatePrivateScene(irr::scene::ISceneManager* pIrrSceneManager)
{
	NM_ASSERT(pIrrSceneManager != __null);
	// False leaves the source scene's nodes out; the caller must drop the result.
	irr::scene::ISceneManager* scene = pIrrSceneManager->createNewSceneManager(false);
	InitSceneNodeFactory(scene);
	InitSceneNodeAnimatorFactory(scene);
	scene->DisableCull();
	scene->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);
	return scene;
}
