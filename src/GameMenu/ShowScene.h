// What the rank and unlock shows share: their own scene with particles and fireworks,
// picture nodes of a texture's size, the end of a show (fireworks and the title bar's
// confirm button) and the drawing over the menu background.
#ifndef CORTEX_GAMEMENU_SHOWSCENE_H
#define CORTEX_GAMEMENU_SHOWSCENE_H

#include <vector3d.h>

class EffectFireWorks;
class GameMenu;
class NM2DSceneNode;
class ParticleFXManager;
class UILayout;

namespace irr
{
	namespace scene
	{
		class ISceneManager;
		class ISceneNode;
	}
}

namespace ShowScene
{
	//! The layout's scene with a particle manager and fireworks in it; nothing without a
	//! device. The title bar's buttons are off while the show runs.
	void Open(UILayout& layout, ParticleFXManager*& particles, EffectFireWorks*& fireworks);
	//! A picture node of the texture's size, alpha-blended, held by the scene alone; none
	//! when the texture is missing.
	NM2DSceneNode* AddPicture(irr::scene::ISceneManager* smgr, irr::scene::ISceneNode* parent, int id,
			const char* path, const irr::core::vector3df& pos, float scale, bool shadow);
	//! A frame after the show: fireworks, the confirm button alone; the released button.
	int Confirm(EffectFireWorks* fireworks);
	//! The menu background, the title bar, the coach, then the scene and its particles, and
	//! the confirm button once the show is over.
	void Paint(GameMenu& page, ParticleFXManager* particles, bool over);
}

#endif
