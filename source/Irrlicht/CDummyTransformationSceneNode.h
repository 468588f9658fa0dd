// A node that renders nothing and takes a free matrix as its relative transformation,
// for inserting any transformation into the scene graph.
#ifndef __C_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED__
#define __C_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED__

#include "IDummyTransformationSceneNode.h"

namespace irr
{
namespace scene
{

class CDummyTransformationSceneNode : public IDummyTransformationSceneNode
{
public:
	//! Built detached: no parent, no scene manager.
	explicit CDummyTransformationSceneNode(s32 id);

	virtual const core::aabbox3d<f32>& getBoundingBox() const { return Box; }

	//! The matrix used instead of position, rotation and scale. Handing out the reference
	//! marks the absolute matrix for recomputation, since the caller may change it.
	virtual core::matrix4& getRelativeTransformationMatrix();

	virtual const core::matrix4& getRelativeTransformation() const { return RelativeTransformationMatrix; }

	virtual void render() {}

	virtual ESCENE_NODE_TYPE getType() const { return ESNT_DUMMY_TRANSFORMATION; }

	using ISceneNode::clone;
	virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

	using ISceneNode::updateAbsolutePosition;
	virtual void updateAbsolutePosition();

private:
	core::matrix4 RelativeTransformationMatrix;
	core::aabbox3d<f32> Box;
};

} // end namespace scene
} // end namespace irr

#endif
