// The scene manager's camera and particle-system creators.
#include "CSceneManager.h"
#include "CCameraSceneNode.h"
#include "CParticleSystemSceneNode.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "CSceneNodeAnimatorCameraFPS.h"

namespace irr
{
namespace scene
{

namespace
{
//! Attaches a new node under parent (the root when null) and gives up the creation reference.
template <class Node>
Node* attachNew(ISceneManager* root, Node* node, ISceneNode* parent)
{
	(parent ? parent : root->getRootSceneNode())->addChild(node);
	// The parent's reference now keeps the node alive, so this must follow addChild; dropping
	// first would take the count to zero and delete the node being returned.
	node->drop();
	return node;
}
}

// The caller gets a borrowed pointer and must not drop it, since attachNew has already given up
// the creation reference.
ICameraSceneNode* CSceneManager::addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
		const core::vector3df& lookat, s32 id)
{
	ICameraSceneNode* camera = attachNew(this, new CCameraSceneNode(id, position, lookat), parent);
	// Each camera creator here ends by activating its camera, so the newest one supplies the
	// frustum for culling and the view position for drawAll.
	setActiveCamera(camera);
	return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeTargetTraker(ISceneNode* parent, const core::vector3df& position,
		const ISceneNode* target, s32 id)
{
	// the camera holds its target but never changes it
	ICameraSceneNode* camera = attachNew(this,
			new CCameraTargetTrackerSceneNode(id, position, const_cast<ISceneNode*>(target)), parent);
	setActiveCamera(camera);
	return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
		f32 translationSpeed, s32 id)
{
	// Starts at the parent's origin looking towards 100 on Z; the animator attached below steers
	// it from there.
	ICameraSceneNode* camera = new CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	(parent ? parent : getRootSceneNode())->addChild(camera);
	ISceneNodeAnimator* anim = new CSceneNodeAnimatorCameraMaya(CursorControl, rotateSpeed, zoomSpeed,
			translationSpeed);
	camera->addAnimator(anim);
	// addAnimator has taken its own reference, so the camera now decides how long the animator
	// lives.
	anim->drop();
	camera->drop();
	setActiveCamera(camera);
	return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
		SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement, f32 jumpSpeed)
{
	ICameraSceneNode* camera = new CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	(parent ? parent : getRootSceneNode())->addChild(camera);
	// A negative keyMapSize would wrap to a huge unsigned count, -1 becoming 4294967295, so
	// anything not above zero is passed as 0.
	ISceneNodeAnimator* anim = new CSceneNodeAnimatorCameraFPS(CursorControl, rotateSpeed, moveSpeed, jumpSpeed,
			keyMapArray, keyMapSize > 0 ? (u32)keyMapSize : 0u, noVerticalMovement);
	camera->addAnimator(anim);
	anim->drop();
	camera->drop();
	setActiveCamera(camera);
	return camera;
}

IParticleSystemSceneNode* CSceneManager::addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent,
		s32 id, const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale)
{
	// The node only joins the tree; the active camera stays as it is.
	return attachNew(this, new CParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale), parent);
}

} // end namespace scene
} // end namespace irr
