// Camera interface: built detached, with an orthogonal flag and an optional target node.
#ifndef __I_CAMERA_SCENE_NODE_H_INCLUDED__
#define __I_CAMERA_SCENE_NODE_H_INCLUDED__

#include "ISceneNode.h"
#include "IEventReceiver.h"

namespace irr
{
namespace scene
{
// A forward declaration is enough here because the frustum is only handed out by pointer; code
// that reads its members needs the full definition.
struct SViewFrustum;

class ICameraSceneNode : public ISceneNode, public IEventReceiver
{
public:
	ICameraSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
			const core::vector3df& scale)
	: ISceneNode(id, position, rotation, scale), IsOrthogonal(false) {}

	// The flag defaults to false, so a caller passing an orthogonal matrix must also pass true.
	// Implementations have to store it in IsOrthogonal themselves, or isOrthogonal() keeps its old
	// answer.
	virtual void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false) = 0;
	virtual const core::matrix4& getProjectionMatrix() const = 0;
	virtual const core::matrix4& getViewMatrix() const = 0;
	virtual bool OnEvent(const SEvent& event) = 0;
	virtual void setTarget(const core::vector3df& pos) = 0;
	virtual const core::vector3df& getTarget() const = 0;
	// Null means no target node. A camera that has one must override both overloads, since
	// constness of the caller's pointer picks between them.
	virtual const ISceneNode* getTargetNode() const { return 0; }
	virtual ISceneNode* getTargetNode() { return 0; }
	virtual void setUpVector(const core::vector3df& pos) = 0;
	virtual const core::vector3df& getUpVector() const = 0;
	virtual f32 getNearValue() const = 0;
	virtual f32 getFarValue() const = 0;
	virtual f32 getAspectRatio() const = 0;
	virtual f32 getFOV() const = 0;
	virtual void setNearValue(f32 zn) = 0;
	virtual void setFarValue(f32 zf) = 0;
	virtual void setAspectRatio(f32 aspect) = 0;
	virtual void setFOV(f32 fovy) = 0;
	virtual const SViewFrustum* getViewFrustum() const = 0;
	virtual void setInputReceiverEnabled(bool enabled) = 0;
	virtual bool isInputReceiverEnabled() const = 0;
	virtual bool isOrthogonal() const { return IsOrthogonal; }

	// Classic camera services the engine's camera animators call.
	void bindTargetAndRotation(bool bound) {}
	// Stays false even after bindTargetAndRotation(true), which ignores its argument. Neither is
	// virtual, so calls through this interface get these versions.
	bool getTargetAndRotationBinding(void) const { return false; }

protected:
	bool IsOrthogonal;
};

} // end namespace scene
} // end namespace irr

#endif
