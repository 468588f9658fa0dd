// A 2-D sprite standing in a 3-D scene: one fixed frame or its playing animation painted
// at the node's origin under the node's transform, with an optional reflection that the
// minigames draw themselves.
#ifndef CORTEX_3D_NMASPRITESCENENODE_H
#define CORTEX_3D_NMASPRITESCENENODE_H

#include "irrlicht.h"

class AnimObject2D;

class NMAspriteSceneNode : public irr::scene::ISceneNode
{
public:
	//! 'nmsp', the node's type id.
	static constexpr irr::scene::ESCENE_NODE_TYPE SCENE_NODE_ID =
		(irr::scene::ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 's', 'p');

	NMAspriteSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, irr::s32 id,
			const char* spriteFile, const char* imageFile, const irr::core::vector3df& position,
			const irr::core::quaternion& rotation, const irr::core::vector3df& scale);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0);
	virtual ~NMAspriteSceneNode();
	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const irr::core::aabbox3d<irr::f32>& getBoundingBox() const { return m_box; }
	virtual irr::video::SMaterial& getMaterial(irr::u32) { return m_material; }
	virtual irr::u32 getMaterialCount() const { return 1; }
	virtual irr::scene::ESCENE_NODE_TYPE getType() const { return SCENE_NODE_ID; }
	//! Paints the sprite mirrored below the scene's plane y = 0 (mode false) or about
	//! the node's own height (mode true); called by minigames while their scene draws.
	virtual void renderMirror();
	using irr::scene::ISceneNode::clone;
	//! Sprite nodes are not cloned.
	virtual irr::scene::ISceneNode* clone(irr::scene::ISceneNode*, irr::scene::ISceneManager*) { return nullptr; }

	//! Shows a fixed frame; the box grows to hold it and the origin.
	void SetFrame(int frame);
	//! loops 0 goes back to the fixed frame and leaves the animation as it is.
	void SetAnimation(int anim, int loops);
	void UpdateAnimation(float ms);

	AnimObject2D* GetAnimObject() const { return m_pAnim2D; }
	int GetFrame() const { return m_nFrame; }
	bool IsPlaying() const { return m_bPlaying; }

	//! false: reflected across y = 0; true: about the node's own height.
	bool m_bMirrorMode;
	irr::u32 m_colors[4];

private:
	//! Steps 1 to 4 of both paints; false without an animation object.
	bool BeginPaint();
	void Paint();

	irr::core::aabbox3d<irr::f32> m_box;
	int m_nFrame;
	bool m_bPlaying;
	AnimObject2D* m_pAnim2D;
	irr::video::SMaterial m_material;
};

#endif
