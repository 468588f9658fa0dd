// The scene-node base of every node: quaternion rotation, a cached relative matrix that is
// rebuilt only when a change bit says so, unique ids, rendering layers, camera offsets,
// game data, binded animators, a separate time pass and release of animators in onDelete().
#ifndef __I_SCENE_NODE_H_INCLUDED__
#define __I_SCENE_NODE_H_INCLUDED__

#include "IAttributeExchangingObject.h"
#include "ESceneNodeTypes.h"
#include "ECullingTypes.h"
#include "EDebugSceneTypes.h"
#include "ISceneNodeAnimator.h"
#include "ITriangleSelector.h"
#include "SMaterial.h"
#include "irrString.h"
#include "aabbox3d.h"
#include "matrix4.h"
#include "irrList.h"
#include "IAttributes.h"
#include "irrNodeRotation.h"

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;

typedef core::list<ISceneNode*> ISceneNodeList;
typedef core::list<ISceneNodeAnimator*> ISceneNodeAnimatorList;

//! Change, animation and state bits of a node's flag word.
enum ESCENE_NODE_ANIMATION_FLAG
{
	ESNAF_ANIMATED_SCALE = 0x001,
	ESNAF_ANIMATED_ROTATION = 0x002,
	ESNAF_ANIMATED_POSITION = 0x004,
	ESNAF_SCALE_CHANGED = 0x008,
	ESNAF_ROTATION_CHANGED = 0x010,
	ESNAF_POSITION_CHANGED = 0x020,
	ESNAF_ABSOLUTE_CHANGED = 0x040,
	ESNAF_PARENT_CHANGED = 0x080,
	ESNAF_DEBUG_OBJECT = 0x100,
	ESNAF_BOX_STALE = 0x200
};

//! Flag word of a new node: every change bit set, so the first query builds the matrix in full.
const s32 ESNAF_NEW_NODE = ESNAF_SCALE_CHANGED | ESNAF_ROTATION_CHANGED | ESNAF_POSITION_CHANGED;

class ISceneNode : virtual public io::IAttributeExchangingObject
{
public:
	//! A free node, without parent and scene manager.
	ISceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
			const core::vector3df& scale);

	//! Stores the manager and attaches the node under the parent when one is given.
	ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
			const core::quaternion& rotation, const core::vector3df& scale);

	//! The engine's classic form, rotation in Euler degrees; kept for the stock nodes.
	ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
			const core::vector3df& position = core::vector3df(0, 0, 0),
			const core::vector3df& rotation = core::vector3df(0, 0, 0),
			const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	virtual ~ISceneNode();

	virtual void OnRegisterSceneNode();
	virtual void OnAnimate(u32 timeMs);
	virtual void OnUpdateTime(u32 timeMs);
	virtual void render() = 0;

	virtual const c8* getName() const { return Name.c_str(); }
	virtual void setName(const c8* name) { Name = name ? name : ""; }
	virtual void setName(const core::stringc& name) { Name = name; }

	virtual const core::aabbox3d<f32>& getBoundingBox() const = 0;
	virtual const core::aabbox3d<f32>& getTransformedBoundingBox() const;

	virtual const core::matrix4& getAbsoluteTransformation() const { return AbsoluteTransformation; }
	virtual void setAbsoluteTransformation(core::matrix4& m);
	virtual const core::matrix4& getRelativeTransformation() const;
	virtual void setRelativeTransformation(const core::matrix4& m);

	virtual bool isVisible() const { return Visible != 0; }
	virtual s32& getVisibility() { return Visible; }
	virtual void setVisible(bool isVisible) { Visible = isVisible ? 1 : 0; }

	virtual bool isAnimated(ESCENE_NODE_ANIMATION_FLAG flags) const { return (NodeFlags & flags) != 0; }
	virtual void setIsAnimated(ESCENE_NODE_ANIMATION_FLAG flags, bool animated);

	virtual s32 getID() const { return ID; }
	virtual void setID(s32 id) { ID = id; }
	virtual const c8* getUID() const { return ""; }
	virtual const c8* getScopeID() const { return ""; }

	virtual void addChild(ISceneNode* child);
	virtual bool removeChild(ISceneNode* child);
	virtual void removeAll();
	virtual void remove();

	virtual void addAnimator(ISceneNodeAnimator* animator);
	virtual void removeAnimator(ISceneNodeAnimator* animator);
	virtual void removeAnimators();
	virtual void addBindedAnimator(ISceneNodeAnimator* animator);
	virtual void removeBindedAnimator(ISceneNodeAnimator* animator);
	virtual void removeBindedAnimators();

	//! The base has no material; callers only ask below getMaterialCount().
	virtual video::SMaterial& getMaterial(u32 num) { return video::IdentityMaterial; }
	virtual u32 getMaterialCount() const { return 0; }
	virtual void notifyMaterialChanged() {}

	virtual const core::vector3df& getScale() const { return RelativeScale; }
	virtual void setScale(const core::vector3df& scale);
	//! Not virtual: the engine's terrain node declares its own getRotation in Euler degrees,
	//! which could not override a quaternion read.
	const core::NodeRotation& getRotation() const { return RelativeRotation; }
	virtual void setRotation(const core::quaternion& rotation);
	virtual const core::vector3df& getPosition() const { return RelativeTranslation; }
	virtual void setPosition(const core::vector3df& newpos);
	virtual core::vector3df getAbsolutePosition() const { return AbsoluteTransformation.getTranslation(); }

	virtual void setDebugDataVisible(s32 state) { DebugDataVisible = state; }

	virtual const c8* getUserProperty() const { return 0; }
	virtual const c8* getUserPropertyStr() const { return 0; }

	virtual ITriangleSelector* getTriangleSelector() const { return TriangleSelector; }
	virtual void setTriangleSelector(ITriangleSelector* selector);

	//! Recomputes the absolute matrix when this node or its parent changed; with
	//! recursive, every child follows whether or not this node was recomputed.
	virtual void updateAbsolutePosition(bool recursive);

	virtual ESCENE_NODE_TYPE getType() const { return ESNT_UNKNOWN; }

	//! A copy of the node, detached (no parent, no scene manager), with one reference;
	//! null for a node class that cannot copy itself.
	virtual ISceneNode* clone();

	virtual void setGameData(void* data) { GameData = data; }
	virtual void* getGameData() const { return GameData; }
	virtual void setCameraOffset(f32 offset) { CameraOffset = offset; }
	virtual f32 getCameraOffset() const { return CameraOffset; }
	virtual void setRenderingLayer(s32 layer) { RenderingLayer = layer; }
	virtual s32 getRenderingLayer() const { return RenderingLayer; }
	virtual void onMaterialChanged() {}
	virtual void resetTransform(bool recursive) {}

	//! Releases the binded animators, then the animators, while the node is intact.
	virtual void onDelete();

	virtual void notifyVisibilityChanged(bool visible) {}
	virtual void onChangedSceneManager() {}

	// The engine's classic override points, kept for the stock nodes.

	//! Own recomputation step of updateAbsolutePosition (the override point of stock nodes).
	virtual void updateAbsolutePosition();

	//! Classic clone with an explicit parent and manager (null parent: the source's parent).
	virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager) { return 0; }

	// Non-virtual operations.

	const ISceneNodeList& getChildren() const { return Children; }
	const ISceneNodeAnimatorList& getAnimators() const { return Animators; }
	const ISceneNodeAnimatorList& getBindedAnimators() const { return BindedAnimators; }
	ISceneNode* getParent() const { return Parent; }
	ISceneManager* getSceneManager() const { return SceneManager; }
	bool isDebugObject() const { return (NodeFlags & ESNAF_DEBUG_OBJECT) != 0; }
	void setIsDebugObject(bool debugObject);
	s32 isDebugDataVisible() const { return DebugDataVisible; }
	E_CULLING_TYPE getAutomaticCulling() const { return AutomaticCullingState; }
	void setAutomaticCulling(E_CULLING_TYPE state) { AutomaticCullingState = state; }
	s32 GetNodeFlags() const { return NodeFlags; }
	void SetNodeFlags(s32 flags) { NodeFlags = flags; }
	s32 getSuspendFlags() const { return SuspendFlags; }

	bool isTrulyVisible() const
	{
		if (!Visible)
			return false;
		return Parent ? Parent->isTrulyVisible() : true;
	}

	void setPosition(f32 x, f32 y, f32 z) { setPosition(core::vector3df(x, y, z)); }

	//! Euler degrees, as the engine's classic interface took them.
	void setRotation(const core::vector3df& eulerDegrees) { setRotation(core::NodeRotation(eulerDegrees)); }

	void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue);
	void setMaterialTexture(u32 textureLayer, video::ITexture* texture);
	void setMaterialType(video::E_MATERIAL_TYPE newType);

	ISceneNode* getSceneNodeFromUID(const c8* uid);

	//! Attaches the node under newParent exactly as newParent->addChild(this) does; null detaches.
	void setParent(ISceneNode* newParent);

	//! Takes the parent's scene manager for the whole subtree; notifications arrive
	//! children first, deepest first. The argument is not used.
	void setSceneManager(ISceneManager* newManager);

	void cloneMembers(ISceneNode* toCopyFrom, ISceneManager* newManager = 0);

protected:
	//! The parent link of addChild: no list insertion.
	void linkParent(ISceneNode* newParent);

	void initMembers(s32 id, const core::vector3df& position, const core::quaternion& rotation,
			const core::vector3df& scale);

	core::stringc Name;
	core::matrix4 AbsoluteTransformation;
	mutable core::matrix4 RelativeTransformationCache;
	core::vector3df RelativeTranslation;
	core::NodeRotation RelativeRotation;
	core::vector3df RelativeScale;
	mutable core::aabbox3d<f32> TransformedBoxCache;
	ISceneNode* Parent;
	ISceneNodeList Children;
	ISceneNodeAnimatorList Animators;
	ISceneNodeAnimatorList BindedAnimators;
	s32 ID;
	ISceneManager* SceneManager;
	ITriangleSelector* TriangleSelector;
	E_CULLING_TYPE AutomaticCullingState;
	s32 SuspendFlags;
	mutable s32 NodeFlags;
	//! One word under two names: stock nodes read it as IsVisible.
	union
	{
		s32 Visible;
		s32 IsVisible;
	};
	s32 DebugDataVisible;
	void* GameData;
	f32 CameraOffset;
	s32 RenderingLayer;
};

} // end namespace scene
} // end namespace irr

#endif
