// The scene collision manager of our scene managers: the published one, with screen
// positions turned between the player's landscape screen and the driver's internal
// frame by the driver's 3-D orientation. Picking converts the position before anything
// else; projecting converts the result as its last step.
#ifndef __C_SCENE_COLLISION_MANAGER_ORIENTED_H_INCLUDED__
#define __C_SCENE_COLLISION_MANAGER_ORIENTED_H_INCLUDED__

#include "CSceneCollisionManager.h"

namespace irr
{
namespace scene
{

class CSceneCollisionManagerOriented : public CSceneCollisionManager
{
public:
	CSceneCollisionManagerOriented(ISceneManager* smanager, video::IVideoDriver* driver);

	virtual core::line3d<f32> getRayFromScreenCoordinates(const core::position2d<s32>& pos,
			ICameraSceneNode* camera = 0);
	virtual core::position2d<s32> getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
			ICameraSceneNode* camera = 0, bool useViewPort = false);

private:
	video::IVideoDriver* OrientationDriver;
};

} // end namespace scene
} // end namespace irr

#endif
