// Groups child nodes so that one alpha or one scale reaches all of them.
#ifndef CORTEX_3D_NMCONTAINERSCENENODE_H
#define CORTEX_3D_NMCONTAINERSCENENODE_H

#include "irrlicht.h"

class NMContainerSceneNode : public irr::scene::ISceneNode
{
public:
	//! 'nmct', the node's type id.
	static constexpr irr::scene::ESCENE_NODE_TYPE SCENE_NODE_ID =
		(irr::scene::ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 'c', 't');

	NMContainerSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, irr::s32 id,
			const irr::core::vector3df& position, const irr::core::quaternion& rotation,
			const irr::core::vector3df& scale);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0);
	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const irr::core::aabbox3d<irr::f32>& getBoundingBox() const { return m_box; }
	virtual irr::u32 getMaterialCount() const { return 1; }
	virtual irr::video::SMaterial& getMaterial(irr::u32) { return m_material; }
	virtual irr::scene::ESCENE_NODE_TYPE getType() const { return SCENE_NODE_ID; }
	using irr::scene::ISceneNode::clone;
	virtual irr::scene::ISceneNode* clone(irr::scene::ISceneNode*, irr::scene::ISceneManager*) { return nullptr; }

	//! The i-th child in child order; a bad index is a bug.
	irr::scene::ISceneNode* GetElem(int i);
	//! Scales every child; the container's own scale stays.
	virtual void setScale(const irr::core::vector3df& scale);
	//! Type 26 with alpha factor a (clamped to 0..1) on every child's first material.
	void SetAlpha(irr::f32 a);

private:
	irr::core::aabbox3d<irr::f32> m_box;
	irr::video::SMaterial m_material;
};

#endif
