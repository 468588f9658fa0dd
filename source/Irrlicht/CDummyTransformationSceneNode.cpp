#include "CDummyTransformationSceneNode.h"

namespace irr
{
namespace scene
{

CDummyTransformationSceneNode::CDummyTransformationSceneNode(s32 id)
: IDummyTransformationSceneNode(0, 0, id), Box(0, 0, 0, 0, 0, 0)
{
	// it has no extent of its own to test
	setAutomaticCulling(EAC_OFF);
}

core::matrix4& CDummyTransformationSceneNode::getRelativeTransformationMatrix()
{
	NodeFlags |= ESNAF_PARENT_CHANGED;
	return RelativeTransformationMatrix;
}

void CDummyTransformationSceneNode::updateAbsolutePosition()
{
	// position, rotation and scale do not take part: only the matrix, the parent and
	// a handed-out matrix reference count
	const bool parentMoved = Parent && Parent->isAnimated(ESNAF_ABSOLUTE_CHANGED);
	if (!parentMoved && !(NodeFlags & ESNAF_PARENT_CHANGED))
		return;
	if (Parent)
		core::mult34(Parent->getAbsoluteTransformation(), RelativeTransformationMatrix, AbsoluteTransformation);
	else
		AbsoluteTransformation = RelativeTransformationMatrix;
	NodeFlags |= ESNAF_ABSOLUTE_CHANGED | ESNAF_BOX_STALE;
	NodeFlags &= ~(ESNAF_PARENT_CHANGED | ESNAF_SCALE_CHANGED | ESNAF_ROTATION_CHANGED | ESNAF_POSITION_CHANGED);
}

ISceneNode* CDummyTransformationSceneNode::clone(ISceneNode* newParent, ISceneManager*)
{
	CDummyTransformationSceneNode* copy = new CDummyTransformationSceneNode(ID);
	copy->cloneMembers(this);
	copy->RelativeTransformationMatrix = RelativeTransformationMatrix;
	copy->Box = Box;
	copy->NodeFlags |= ESNAF_PARENT_CHANGED;
	if (newParent)
	{
		newParent->addChild(copy);
		copy->drop();
	}
	return copy;
}

} // end namespace scene
} // end namespace irr
