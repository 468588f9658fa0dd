// The engine's camera: built detached, takes its aspect ratio from the driver when it
// joins a scene manager, perspective or orthographic (sized by a magnification), and
// passes its matrices through the driver's screen-orientation transforms.
#ifndef __C_CAMERA_SCENE_NODE_H_INCLUDED__
#define __C_CAMERA_SCENE_NODE_H_INCLUDED__

#include "ICameraSceneNode.h"
#include "SViewFrustum.h"

namespace irr
{
namespace scene
{

class CCameraSceneNode : public ICameraSceneNode
{
public:
	CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat);

	virtual void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false);
	virtual const core::matrix4& getProjectionMatrix() const;
	virtual const core::matrix4& getViewMatrix() const;
	virtual bool OnEvent(const SEvent& event);
	virtual void setTarget(const core::vector3df& pos) { Target = pos; }
	virtual const core::vector3df& getTarget() const { return Target; }
	virtual void setUpVector(const core::vector3df& pos) { UpVector = pos; }
	virtual const core::vector3df& getUpVector() const { return UpVector; }
	virtual f32 getNearValue() const { return ZNear; }
	virtual f32 getFarValue() const { return ZFar; }
	virtual f32 getAspectRatio() const { return Aspect; }
	virtual f32 getFOV() const { return Fovy; }
	virtual void setNearValue(f32 zn);
	virtual void setFarValue(f32 zf);
	virtual void setAspectRatio(f32 aspect);
	virtual void setFOV(f32 fovy);
	virtual const SViewFrustum* getViewFrustum() const { return &ViewArea; }
	virtual void setInputReceiverEnabled(bool enabled) { InputReceiverEnabled = enabled; }
	virtual bool isInputReceiverEnabled() const { return InputReceiverEnabled; }

	//! Orthographic: the half height of the view volume; perspective: the vertical field of view.
	virtual void setMAG(f32 mag);
	virtual void recalculateProjectionMatrix();

	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const core::aabbox3d<f32>& getBoundingBox() const { return ViewArea.getBoundingBox(); }
	virtual ESCENE_NODE_TYPE getType() const { return ESNT_CAMERA; }
	virtual void onChangedSceneManager();

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	//! The product of projection and view from the last view rebuild.
	const core::matrix4& getViewProjectionMatrix() const { return ViewProjection; }

protected:
	//! Aspect from the driver's render target (4/3 without one), projection, frustum.
	void adoptSceneManager();
	void rebuildFrustum();

	core::vector3df Target;
	core::vector3df UpVector;
	f32 Fovy;
	f32 Aspect;
	f32 ZNear;
	f32 ZFar;
	SViewFrustum ViewArea;
	core::matrix4 ViewProjection;
	bool InputReceiverEnabled;
};

//! A camera that looks every frame at the world position of another node.
class CCameraTargetTrackerSceneNode : public CCameraSceneNode
{
public:
	//! Holds the target node (null allowed).
	CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position, ISceneNode* target);
	virtual ~CCameraTargetTrackerSceneNode();

	virtual const ISceneNode* getTargetNode() const { return TargetNode; }
	virtual ISceneNode* getTargetNode() { return TargetNode; }
	virtual void render();
	virtual ESCENE_NODE_TYPE getType() const { return (ESCENE_NODE_TYPE)MAKE_IRR_ID('c', 'a', 'm', 'T'); }

private:
	ISceneNode* TargetNode;
};

} // end namespace scene
} // end namespace irr

#endif
