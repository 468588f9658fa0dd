/*
 * Wraps the two base conversions between screen and scene with the driver's orientation mapping;
 * without a driver the positions pass through unchanged.
 */
#include "CSceneCollisionManagerOriented.h"

#include "IVideoDriver.h"

namespace irr
{
namespace scene
{

CSceneCollisionManagerOriented::CSceneCollisionManagerOriented(ISceneManager* smanager, video::IVideoDriver* driver)
	: CSceneCollisionManager(smanager, driver), OrientationDriver(driver)
{
}

core::line3d<f32> CSceneCollisionManagerOriented::getRayFromScreenCoordinates(const core::position2d<s32>& pos,
		ICameraSceneNode* camera)
{
	// The driver rewrites both coordinates in place, so it gets a copy of the constant argument.
	core::position2d<s32> internal = pos;
	if (OrientationDriver)
		OrientationDriver->Orientation3D_ScreenPos2Internal(internal.X, internal.Y);
	return CSceneCollisionManager::getRayFromScreenCoordinates(internal, camera);
}

core::position2d<s32> CSceneCollisionManagerOriented::getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
		ICameraSceneNode* camera, bool useViewPort)
{
	// Projection comes first, since the mapping applies to screen positions. An X of -1000 or
	// -10000 skips it, so callers can still recognise a failure.
	core::position2d<s32> p = CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(pos, camera, useViewPort);
	// The published step's failure values stand as they are.
	if (OrientationDriver && p.X != -1000 && p.X != -10000)
		OrientationDriver->Orientation3D_Internal2ScreenPos(p.X, p.Y);
	return p;
}

} // end namespace scene
} // end namespace irr
