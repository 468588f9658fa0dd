/*
 * Keeps a tree of scene nodes and works out where each one stands. Setters store position,
 * rotation and scale and raise change bits in NodeFlags; getRelativeTransformation turns the
 * values into a cached local matrix, and updateAbsolutePosition combines that with the parent's
 * absolute matrix. OnAnimate drives this from the top down: animators first, then the node's own
 * matrix, then the children, which read the parent's changed bit to learn whether they must
 * follow. Children, animators and the triangle selector are reference counted, so linking and
 * unlinking pair grab with drop. onDelete has to run before the destructor, which does not release
 * animators itself.
 */
#include "ISceneNode.h"
#include "ISceneManager.h"

namespace irr
{
namespace scene
{

namespace
{
// Bits that make the relative matrix or the absolute matrix stale.
const s32 RELATIVE_BITS = ESNAF_ANIMATED_SCALE | ESNAF_ANIMATED_ROTATION | ESNAF_ANIMATED_POSITION |
	ESNAF_SCALE_CHANGED | ESNAF_ROTATION_CHANGED | ESNAF_POSITION_CHANGED;
// RELATIVE_BITS without the two position bits: a move alone leaves the rotation and scale part of
// the matrix valid.
const s32 FULL_REBUILD_BITS = ESNAF_ANIMATED_SCALE | ESNAF_ANIMATED_ROTATION |
	ESNAF_SCALE_CHANGED | ESNAF_ROTATION_CHANGED;
// Cleared once the relative matrix is built. The ESNAF_ANIMATED bits are not included, so a node
// carrying one of them rebuilds at every query.
const s32 CHANGE_BITS = ESNAF_SCALE_CHANGED | ESNAF_ROTATION_CHANGED | ESNAF_POSITION_CHANGED;

// The float the scene files' degree rotations are multiplied by.
const f32 SCENE_FILE_DEGTORAD = 0.017453294f;

bool outsideUnit(f32 v)
{
	// 1.0000005 still counts as unit scale, 1.00001 does not.
	return v < 1.0f - 1e-6f || v > 1.0f + 1e-6f;
}
}

void ISceneNode::initMembers(s32 id, const core::vector3df& position, const core::quaternion& rotation,
		const core::vector3df& scale)
{
	RelativeTranslation = position;
	RelativeRotation = rotation;
	RelativeScale = scale;
	// A placeholder; the update at the end of each constructor marks the box stale, so the first
	// query computes the real one.
	TransformedBoxCache = core::aabbox3d<f32>(-1, -1, -1, 1, 1, 1);
	// Must be null before a constructor calls addChild, because that calls remove(), which follows
	// this pointer.
	Parent = 0;
	ID = id;
	SceneManager = 0;
	TriangleSelector = 0;
	AutomaticCullingState = EAC_BOX;
	SuspendFlags = 0;
	NodeFlags = ESNAF_NEW_NODE;
	Visible = 1;
	DebugDataVisible = 0;
	GameData = 0;
	CameraOffset = 0.0f;
	RenderingLayer = 0;
}

ISceneNode::ISceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
		const core::vector3df& scale)
{
	initMembers(id, position, rotation, scale);
	updateAbsolutePosition(false);
}

ISceneNode::ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
		const core::quaternion& rotation, const core::vector3df& scale)
{
	initMembers(id, position, rotation, scale);
	// Holds only if the parent has the same manager; otherwise linkParent replaces it with the
	// parent's.
	SceneManager = mgr;
	if (parent)
		parent->addChild(this);
	// Runs after attaching, so the first absolute matrix already includes the parent's.
	updateAbsolutePosition(false);
}

ISceneNode::ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
		const core::vector3df& rotation, const core::vector3df& scale)
{
	initMembers(id, position, core::NodeRotation(rotation), scale);
	SceneManager = mgr;
	if (parent)
		parent->addChild(this);
	updateAbsolutePosition(false);
}

ISceneNode::~ISceneNode()
{
	// Children that someone else still references outlive this node, with their parent and manager
	// links cleared.
	removeAll();
	if (TriangleSelector)
		TriangleSelector->drop();
}

void ISceneNode::onDelete()
{
	removeBindedAnimators();
	removeAnimators();
}

void ISceneNode::OnRegisterSceneNode()
{
	// A hidden node ends the walk, so its visible children are not registered either. SuspendFlags
	// is not tested here, unlike in the two time passes.
	if (!Visible)
		return;
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->OnRegisterSceneNode();
}

void ISceneNode::OnAnimate(u32 timeMs)
{
	// Bit 0 of SuspendFlags, like invisibility, freezes the whole subtree: no animators run and no
	// matrices are updated below this point.
	if (!Visible || (SuspendFlags & 1))
		return;
	// step past each animator before running it, so one that removes itself is safe
	for (ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end();)
	{
		ISceneNodeAnimator* anim = *it;
		++it;
		anim->animateNode(this, timeMs);
	}
	// Comes after the animators, so their changes count in this frame, and before the children,
	// which multiply by this matrix.
	updateAbsolutePosition(false);
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->OnAnimate(timeMs);
	// children have seen the change by now
	NodeFlags &= ~ESNAF_ABSOLUTE_CHANGED;
}

void ISceneNode::OnUpdateTime(u32 timeMs)
{
	// The gates match those of OnAnimate, but this pass only advances animator time and touches no
	// matrix.
	if (!Visible || (SuspendFlags & 1))
		return;
	for (ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end();)
	{
		ISceneNodeAnimator* anim = *it;
		++it;
		anim->updateTime(timeMs);
	}
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->OnUpdateTime(timeMs);
}

const core::aabbox3d<f32>& ISceneNode::getTransformedBoundingBox() const
{
	if (!(NodeFlags & ESNAF_BOX_STALE))
		return TransformedBoxCache;

	// exact box of the transformed box: per axis, the smaller and larger contribution
	const core::aabbox3d<f32>& box = getBoundingBox();
	const f32* m = AbsoluteTransformation.pointer();
	const f32 bmin[3] = { box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z };
	const f32 bmax[3] = { box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z };
	f32 omin[3], omax[3];
	for (u32 i = 0; i < 3; ++i)
	{
		omin[i] = omax[i] = m[12 + i];
		for (u32 j = 0; j < 3; ++j)
		{
			// Element 4*j+i is what input axis j adds to output axis i. A negative factor swaps
			// the ends: with -2 and a range of 1 to 3, a is -2 and b is -6, so b goes to the
			// minimum and a to the maximum.
			const f32 a = m[4 * j + i] * bmin[j];
			const f32 b = m[4 * j + i] * bmax[j];
			if (a < b)
			{
				omin[i] += a;
				omax[i] += b;
			}
			else
			{
				omin[i] += b;
				omax[i] += a;
			}
		}
	}
	TransformedBoxCache.MinEdge.set(omin[0], omin[1], omin[2]);
	TransformedBoxCache.MaxEdge.set(omax[0], omax[1], omax[2]);
	NodeFlags &= ~ESNAF_BOX_STALE;
	return TransformedBoxCache;
}

void ISceneNode::setAbsoluteTransformation(core::matrix4& m)
{
	AbsoluteTransformation = m;
	NodeFlags |= ESNAF_ABSOLUTE_CHANGED;
}

const core::matrix4& ISceneNode::getRelativeTransformation() const
{
	if (!(NodeFlags & RELATIVE_BITS))
		return RelativeTransformationCache;

	f32* m = RelativeTransformationCache.pointer();
	// Only the position is marked, so the other elements are kept from the earlier full build. A
	// new node has its scale and rotation bits set and therefore cannot take this path first.
	if (!(NodeFlags & FULL_REBUILD_BITS))
	{
		m[12] = RelativeTranslation.X;
		m[13] = RelativeTranslation.Y;
		m[14] = RelativeTranslation.Z;
		// Writing through the raw pointer bypasses the matrix's own identity mark, which must be
		// withdrawn or later matrix code could treat it as identity.
		RelativeTransformationCache.setDefinitelyIdentityMatrix(false);
		NodeFlags &= ~CHANGE_BITS;
		return RelativeTransformationCache;
	}

	const f32 x = RelativeRotation.X, y = RelativeRotation.Y, z = RelativeRotation.Z, w = RelativeRotation.W;
	// Standard quaternion to matrix conversion; it expects a quaternion of length 1. A quarter
	// turn about Z has z = w = 0.7071, giving m[0] = 0, m[1] = 1, m[4] = -1 and m[5] = 0, so the X
	// axis turns onto Y.
	m[0] = 1.f - 2.f * y * y - 2.f * z * z;
	m[1] = 2.f * x * y + 2.f * z * w;
	m[2] = 2.f * x * z - 2.f * y * w;
	m[3] = 0.f;
	m[4] = 2.f * x * y - 2.f * z * w;
	m[5] = 1.f - 2.f * x * x - 2.f * z * z;
	m[6] = 2.f * y * z + 2.f * x * w;
	m[7] = 0.f;
	m[8] = 2.f * x * z + 2.f * y * w;
	m[9] = 2.f * y * z - 2.f * x * w;
	m[10] = 1.f - 2.f * x * x - 2.f * y * y;
	m[11] = 0.f;
	m[15] = 1.f;

	// the scale applies before the rotation; within the tolerance it is ignored
	if (outsideUnit(RelativeScale.X) || outsideUnit(RelativeScale.Y) || outsideUnit(RelativeScale.Z))
	{
		m[0] *= RelativeScale.X; m[1] *= RelativeScale.X; m[2] *= RelativeScale.X;
		m[4] *= RelativeScale.Y; m[5] *= RelativeScale.Y; m[6] *= RelativeScale.Y;
		m[8] *= RelativeScale.Z; m[9] *= RelativeScale.Z; m[10] *= RelativeScale.Z;
	}
	m[12] = RelativeTranslation.X;
	m[13] = RelativeTranslation.Y;
	m[14] = RelativeTranslation.Z;
	RelativeTransformationCache.setDefinitelyIdentityMatrix(false);
	NodeFlags &= ~CHANGE_BITS;
	return RelativeTransformationCache;
}

void ISceneNode::setRelativeTransformation(const core::matrix4& m)
{
	setPosition(core::vector3df(m[12], m[13], m[14]));
	setRotation(core::quaternion(m));
	// Each scale factor is the length of one matrix row: a first row of (0, 2, 0) gives an X scale
	// of 2.
	setScale(core::vector3df(
		sqrtf(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]),
		sqrtf(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]),
		sqrtf(m[8] * m[8] + m[9] * m[9] + m[10] * m[10])));
	RelativeTransformationCache = m;
	NodeFlags &= ~CHANGE_BITS;
}

void ISceneNode::setIsAnimated(ESCENE_NODE_ANIMATION_FLAG flags, bool animated)
{
	// Works on whichever bits are passed, not just the animated ones; setIsDebugObject relies on
	// that.
	if (animated)
		NodeFlags |= flags;
	else
		NodeFlags &= ~flags;
}

void ISceneNode::setIsDebugObject(bool debugObject)
{
	setIsAnimated(ESNAF_DEBUG_OBJECT, debugObject);
}

void ISceneNode::setScale(const core::vector3df& scale)
{
	RelativeScale = scale;
	// Only marks the change; the matrix is rebuilt at the next getRelativeTransformation call.
	NodeFlags |= ESNAF_SCALE_CHANGED;
}

void ISceneNode::setRotation(const core::quaternion& rotation)
{
	RelativeRotation = rotation;
	NodeFlags |= ESNAF_ROTATION_CHANGED;
}

void ISceneNode::setPosition(const core::vector3df& newpos)
{
	RelativeTranslation = newpos;
	NodeFlags |= ESNAF_POSITION_CHANGED;
}

void ISceneNode::setTriangleSelector(ITriangleSelector* selector)
{
	// Grabbing before dropping keeps the selector alive when the one already held is set again.
	// Null just releases it.
	if (selector)
		selector->grab();
	if (TriangleSelector)
		TriangleSelector->drop();
	TriangleSelector = selector;
}

void ISceneNode::updateAbsolutePosition()
{
	const s32 ownBits = RELATIVE_BITS | ESNAF_PARENT_CHANGED;
	if (Parent)
	{
		// Nothing to do when neither the parent moved nor this node changed. The bits must be
		// tested before getRelativeTransformation is called, because that clears the change bits.
		if (!(Parent->NodeFlags & ESNAF_ABSOLUTE_CHANGED) && !(NodeFlags & ownBits))
			return;
		core::mult34(Parent->getAbsoluteTransformation(), getRelativeTransformation(), AbsoluteTransformation);
	}
	else
	{
		if (!(NodeFlags & ownBits))
			return;
		AbsoluteTransformation = getRelativeTransformation();
	}
	// The changed bit stays up until this node's OnAnimate ends, so children updated in between
	// see it and recompute.
	NodeFlags |= ESNAF_ABSOLUTE_CHANGED | ESNAF_BOX_STALE;
	NodeFlags &= ~ESNAF_PARENT_CHANGED;
}

void ISceneNode::updateAbsolutePosition(bool recursive)
{
	updateAbsolutePosition();
	if (!recursive)
		return;
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->updateAbsolutePosition(true);
}

void ISceneNode::addChild(ISceneNode* child)
{
	if (!child || child == this)
		return;
	// Must precede remove(), as the old parent may hold the last reference. With one reference,
	// the count goes to 2, back to 1 in removeChild, and that one now belongs to this list. Adding
	// a child again to the same parent moves it to the end.
	child->grab();
	child->remove();
	Children.push_back(child);
	child->linkParent(this);
}

void ISceneNode::linkParent(ISceneNode* newParent)
{
	// Keeps the node alive through remove() and the notifications. When called from addChild the
	// node is already detached, so remove() does nothing.
	grab();
	remove();
	Parent = newParent;
	NodeFlags |= ESNAF_PARENT_CHANGED;
	// Detaching clears SceneManager, so a node moved between parents of the same manager also
	// enters here and is notified again.
	if (newParent && newParent->SceneManager != SceneManager)
	{
		// Has to be stored before the loop, since each child reads its manager from its parent and
		// not from the argument.
		SceneManager = newParent->SceneManager;
		for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
			(*it)->setSceneManager(SceneManager);
		onChangedSceneManager();
	}
	drop();
}

void ISceneNode::setParent(ISceneNode* newParent)
{
	if (newParent)
		newParent->addChild(this);
	else
		remove();
}

void ISceneNode::setSceneManager(ISceneManager*)
{
	// Without a parent there is no manager to take over, so the subtree stays as it is.
	if (!Parent)
		return;
	SceneManager = Parent->SceneManager;
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->setSceneManager(SceneManager);
	onChangedSceneManager();
}

bool ISceneNode::removeChild(ISceneNode* child)
{
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
	{
		if (*it == child)
		{
			// The links are cut before drop(), which may destroy the child. Returning right after
			// the erase also avoids using the invalid iterator.
			child->Parent = 0;
			child->SceneManager = 0;
			Children.erase(it);
			child->drop();
			return true;
		}
	}
	return false;
}

void ISceneNode::removeAll()
{
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
	{
		(*it)->Parent = 0;
		(*it)->SceneManager = 0;
		(*it)->drop();
	}
	Children.clear();
}

void ISceneNode::remove()
{
	// The parent's reference may be the last one, so a caller that goes on using the node needs
	// its own, as linkParent takes.
	if (Parent)
		Parent->removeChild(this);
}

void ISceneNode::addAnimator(ISceneNodeAnimator* animator)
{
	if (!animator)
		return;
	// Duplicates are accepted: an animator added twice runs twice and needs two removals.
	Animators.push_back(animator);
	animator->grab();
	animator->onBind(this);
}

void ISceneNode::removeAnimator(ISceneNodeAnimator* animator)
{
	for (ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
	{
		if (*it == animator)
		{
			Animators.erase(it);
			// Unbinding comes before drop(), which may destroy the animator.
			animator->onUnbind(this);
			animator->drop();
			return;
		}
	}
}

void ISceneNode::removeAnimators()
{
	for (ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
	{
		(*it)->onUnbind(this);
		(*it)->drop();
	}
	Animators.clear();
}

void ISceneNode::addBindedAnimator(ISceneNodeAnimator* animator)
{
	if (!animator)
		return;
	// A second add of the same animator is ignored without another grab, so one removal is enough.
	for (ISceneNodeAnimatorList::Iterator it = BindedAnimators.begin(); it != BindedAnimators.end(); ++it)
		if (*it == animator)
			return;
	animator->grab();
	BindedAnimators.push_back(animator);
}

void ISceneNode::removeBindedAnimator(ISceneNodeAnimator* animator)
{
	for (ISceneNodeAnimatorList::Iterator it = BindedAnimators.begin(); it != BindedAnimators.end(); ++it)
	{
		if (*it == animator)
		{
			BindedAnimators.erase(it);
			animator->onUnbind(this);
			animator->drop();
			return;
		}
	}
}

void ISceneNode::removeBindedAnimators()
{
	for (ISceneNodeAnimatorList::Iterator it = BindedAnimators.begin(); it != BindedAnimators.end(); ++it)
	{
		(*it)->onUnbind(this);
		(*it)->drop();
	}
	BindedAnimators.clear();
}

void ISceneNode::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
	// With the base class's material count of 0 this does nothing; nodes with materials override
	// the count and getMaterial together.
	for (u32 i = 0; i < getMaterialCount(); ++i)
		getMaterial(i).setFlag(flag, newvalue);
}

void ISceneNode::setMaterialTexture(u32 textureLayer, video::ITexture* texture)
{
	if (textureLayer >= video::MATERIAL_MAX_TEXTURES)
		return;
	for (u32 i = 0; i < getMaterialCount(); ++i)
		getMaterial(i).setTexture(textureLayer, texture);
}

void ISceneNode::setMaterialType(video::E_MATERIAL_TYPE newType)
{
	for (u32 i = 0; i < getMaterialCount(); ++i)
		getMaterial(i).MaterialType = newType;
}

ISceneNode* ISceneNode::getSceneNodeFromUID(const c8* uid)
{
	if (!uid)
		return 0;
	// Depth first and ignoring case: the node itself is compared before its children, and the
	// first match wins.
	if (core::stringc(getUID()).equals_ignore_case(core::stringc(uid)))
		return this;
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
	{
		ISceneNode* found = (*it)->getSceneNodeFromUID(uid);
		if (found)
			return found;
	}
	return 0;
}

ISceneNode* ISceneNode::clone()
{
	// The classic clone attaches the copy under the source's parent when it is given none;
	// hiding the parent for the call keeps the copy detached.
	ISceneNode* savedParent = Parent;
	Parent = 0;
	// A class that does not override the two-argument clone returns null here.
	ISceneNode* copy = clone(0, 0);
	Parent = savedParent;
	return copy;
}

void ISceneNode::cloneMembers(ISceneNode* toCopyFrom, ISceneManager*)
{
	Name = toCopyFrom->Name;
	AbsoluteTransformation = toCopyFrom->AbsoluteTransformation;
	RelativeTransformationCache = toCopyFrom->RelativeTransformationCache;
	RelativeTranslation = toCopyFrom->RelativeTranslation;
	RelativeRotation = toCopyFrom->RelativeRotation;
	RelativeScale = toCopyFrom->RelativeScale;
	ID = toCopyFrom->ID;
	// The selector is shared with the source, not copied; the setter takes the extra reference.
	setTriangleSelector(toCopyFrom->TriangleSelector);
	AutomaticCullingState = toCopyFrom->AutomaticCullingState;
	DebugDataVisible = toCopyFrom->DebugDataVisible;
	// The change bits travel with the copied relative matrix, so a rebuild still pending in the
	// source is pending in the copy too.
	NodeFlags = toCopyFrom->NodeFlags;
	Visible = toCopyFrom->Visible;
	// the copy takes a manager when it is added under a parent that has one
	SceneManager = 0;

	for (ISceneNodeList::ConstIterator it = toCopyFrom->Children.begin(); it != toCopyFrom->Children.end(); ++it)
	{
		// a child whose class cannot copy itself is left out of the copy
		ISceneNode* childCopy = (*it)->clone();
		if (!childCopy)
			continue;
		// addChild takes its own reference, so the drop that follows gives back the one from
		// clone() and leaves the list as owner.
		addChild(childCopy);
		childCopy->drop();
	}

	for (ISceneNodeAnimatorList::ConstIterator it = toCopyFrom->Animators.begin(); it != toCopyFrom->Animators.end(); ++it)
	{
		ISceneNodeAnimator* anim = (*it)->createClone();
		if (anim)
		{
			addAnimator(anim);
			anim->drop();
		}
	}
}

void ISceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addString("Name", Name.c_str());
	out->addInt("Id", ID);
	out->addVector3d("Position", getPosition());
	out->addQuaternion("Rotation", getRotation());
	out->addVector3d("Scale", getScale());
	out->addBool("Visible", isVisible());
	out->addEnum("AutomaticCulling", AutomaticCullingState, AutomaticCullingNames);
	out->addInt("DebugDataVisible", DebugDataVisible);
	out->addBool("IsDebugObject", isDebugObject());
	if (options && options->Flags == 2)
	{
		// Written only when Flags is exactly 2, so a value of 3 leaves both out.
		// deserializeAttributes tests the same condition and the same names; change them together.
		out->addFloat("Camera Offset", getCameraOffset());
		out->addInt("Rendering Layer", getRenderingLayer());
	}
}

void ISceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	Name = in->getAttributeAsString("Name");
	ID = in->getAttributeAsInt("Id");
	setPosition(in->getAttributeAsVector3d("Position"));

	if (core::stringc(in->getAttributeTypeString("Rotation")) == "vector3d")
	{
		// scene files of the classic engine store Euler degrees
		const core::vector3df deg = in->getAttributeAsVector3d("Rotation");
		// For example, 90 degrees becomes about 1.5708 radians.
		setRotation(core::quaternion(deg.X * SCENE_FILE_DEGTORAD, deg.Y * SCENE_FILE_DEGTORAD,
				deg.Z * SCENE_FILE_DEGTORAD));
	}
	else
		setRotation(in->getAttributeAsQuaternion("Rotation"));

	setScale(in->getAttributeAsVector3d("Scale"));
	Visible = in->getAttributeAsBool("Visible") ? 1 : 0;
	const s32 culling = in->getAttributeAsEnumeration("AutomaticCulling", AutomaticCullingNames);
	// A negative index means the stored name is not in the list; the current culling state is then
	// kept.
	if (culling >= 0)
		AutomaticCullingState = (E_CULLING_TYPE)culling;
	DebugDataVisible = in->getAttributeAsInt("DebugDataVisible");
	setIsDebugObject(in->getAttributeAsBool("IsDebugObject"));
	if (options && options->Flags == 2)
	{
		setCameraOffset(in->getAttributeAsFloat("Camera Offset"));
		setRenderingLayer((s32)in->getAttributeAsFloat("Rendering Layer"));
	}
	// The setters above only raise bits, so this places the node at once. Children are not
	// visited; they follow at their next update because the changed bit stays set.
	updateAbsolutePosition(false);
}

} // end namespace scene
} // end namespace irr
