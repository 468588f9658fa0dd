/*
 * Shows a grade as a sprite that shrinks and turns onto the chart. Create places it hidden in the
 * scene, Fall is then called every frame with a zoom the caller keeps, and Release removes it. The
 * zoom alone determines scale and angle, so the stamp needs no other animation state.
 */
#include "GameMenu/GradeStamp.h"

#include "3D/NMAspriteSceneNode.h"
#include "Common/ASpriteManager.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"

#include <cmath>

using namespace irr;

namespace GradeStamp
{
	NMAspriteSceneNode* NewSpriteNode(scene::ISceneNode* parent, scene::ISceneManager* smgr, const char* sprite,
			const char* image)
	{
		return ASpriteManager::NewSpriteNode(parent, smgr, sprite, image);
	}

	NMAspriteSceneNode* Create(scene::ISceneManager* smgr, const char* sprite, const char* image, int x, int y)
	{
		NMAspriteSceneNode* stamp = NewSpriteNode(smgr ? smgr->getRootSceneNode() : nullptr, smgr, sprite, image);
		if (!stamp)
			return nullptr;
		const float f = Root::msSingleton && Root::msSingleton->m_pGraphics ? Root::msSingleton->m_pGraphics->GetFocalLength(smgr)
																			 : 0.0f;
		// Gives up the creator's reference and leaves the scene root's, the single one Release
		// expects.
		stamp->drop();
		stamp->getMaterial(0).MaterialType = (video::E_MATERIAL_TYPE)14;
		// Without depth test or depth writing, the stamp is not hidden by nearer things already
		// drawn and does not hide later ones.
		stamp->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		stamp->setMaterialFlag(video::EMF_ZBUFFER, false);
		stamp->setVisible(false);
		stamp->setPosition(core::vector3df((float)x, (float)y, f));
		return stamp;
	}

	void Release(NMAspriteSceneNode*& stamp)
	{
		if (!stamp)
			return;
		stamp->removeAll();
		NM_ASSERT(stamp->getReferenceCount() == 1);
		NM_ASSERT(stamp->getParent() != nullptr);
		// Dropping the last reference destroys the node, hence the cleared pointer.
		stamp->remove();
		stamp = nullptr;
	}

	int Sound(int grade)
	{
		static const int kSounds[7] = {43, 46, 45, 42, 41, 41, 41};
		return grade >= 0 && grade <= 6 ? kSounds[grade] : -1;
	}

	void Fall(scene::ISceneManager* smgr, NMAspriteSceneNode* stamp, float& zoom, float dt, int grade)
	{
		if (smgr)
			smgr->update(-123456.0f, false);
		if (stamp)
			stamp->setVisible(true);
		// The fall speeds up as zoom moves away from 12: over 0.1 s, 10 drops by 0.6 to 9.4, while
		// 4 would drop by 9.6 and is held at 1.5. At exactly 12 the step is zero, so the caller
		// must start below it.
		zoom += dt * -1.5f * (12.0f - zoom) * (12.0f - zoom);
		if (zoom < 1.5f)
			zoom = 1.5f;
		else if (Sound(grade) >= 0)
			MiniGameServices::Play(Sound(grade), 1);
		if (!stamp)
			return;
		stamp->setScale(core::vector3df(zoom, zoom, zoom));
		// The turn is half of what zoom exceeds 1.5 by, in radians, and a quaternion takes half
		// that angle. Zoom 3.5 gives 0.5 here, a turn of 1 radian or about 57 degrees; at 1.5 the
		// stamp is upright.
		const double half = (zoom - 1.5) * 0.5 / 2.0;
		core::quaternion q(0.0f, 0.0f, (float)std::sin(half), (float)std::cos(half));
		if (q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W != 1.0f)
			q.normalize();
		core::vector3df euler;
		q.toEuler(euler);
		stamp->setRotation(euler * core::RADTODEG);
	}
}
