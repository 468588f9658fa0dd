// Turns a node by adding a scaled quaternion to its rotation every step. The step is added
// component-wise without normalising, which keeps Euler angles out of the loop: reading
// Euler angles back and writing them again is unstable past a quarter turn.
#ifndef __C_SCENE_NODE_ANIMATOR_ROTATION_H_INCLUDED__
#define __C_SCENE_NODE_ANIMATOR_ROTATION_H_INCLUDED__

#include "ISceneNodeAnimator.h"
#include "quaternion.h"

namespace irr
{
namespace scene
{

class CSceneNodeAnimatorRotation : public ISceneNodeAnimator
{
public:
	//! time: the start time in ms; rotation: added once per 10 ms.
	CSceneNodeAnimatorRotation(u32 time, const core::quaternion& rotation);

	virtual void animateNode(ISceneNode* node, u32 timeMs);

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	virtual ESCENE_NODE_ANIMATOR_TYPE getType() const { return ESNAT_ROTATION; }

	virtual ISceneNodeAnimator* createClone(ISceneNode* node = 0, ISceneManager* newManager = 0);

	const core::quaternion& getRotation() const { return Rotation; }

private:
	core::quaternion Rotation;
	u32 LastTime;
};

} // end namespace scene
} // end namespace irr

#endif
