/*
 * Spins a node by a constant amount per unit of time. Each animateNode call turns the time since
 * LastTime into a number of steps, adds that many times Rotation to the node's quaternion and
 * moves LastTime forward. The total added therefore depends on the time passed, not on how often
 * the call comes.
 */
#include "CSceneNodeAnimatorRotation.h"
#include "ISceneNode.h"
#include "IAttributes.h"

namespace irr
{
namespace scene
{

CSceneNodeAnimatorRotation::CSceneNodeAnimatorRotation(u32 time, const core::quaternion& rotation)
: Rotation(rotation), LastTime(time)
{
}

void CSceneNodeAnimatorRotation::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || timeMs == LastTime)
		return;
	// Fractions count: 25 ms give 2.5 steps, so a Rotation.Y of 0.01 adds 0.025 to Y.
	const f32 steps = (f32)(timeMs - LastTime) / 10.0f;
	const core::quaternion& r = node->getRotation();
	node->setRotation(core::quaternion(r.X + steps * Rotation.X, r.Y + steps * Rotation.Y,
			r.Z + steps * Rotation.Z, r.W + steps * Rotation.W));
	LastTime = timeMs;
}

void CSceneNodeAnimatorRotation::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	out->addQuaternion("Rotation", Rotation);
}

void CSceneNodeAnimatorRotation::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (core::stringc(in->getAttributeTypeString("Rotation")) == "vector3d")
	{
		// scene files of the classic engine give degrees
		Rotation = core::quaternion(in->getAttributeAsVector3d("Rotation") * core::DEGTORAD);
	}
	else if (in->existsAttribute("Rotation"))
		Rotation = in->getAttributeAsQuaternion("Rotation");
}

// The clone keeps LastTime, so its first step covers the time since this animator last moved.
ISceneNodeAnimator* CSceneNodeAnimatorRotation::createClone(ISceneNode*, ISceneManager*)
{
	return new CSceneNodeAnimatorRotation(LastTime, Rotation);
}

} // end namespace scene
} // end namespace irr
