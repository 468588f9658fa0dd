// A flat textured rectangle standing in a 3-D scene, centred on the node's origin, with an
// optional faded floor reflection of its lower part below it.
#ifndef CORTEX_3D_NM2DSCENENODE_H
#define CORTEX_3D_NM2DSCENENODE_H

#include "irrlicht.h"
#include "CMeshBuffer.h"

class NM2DSceneNode : public irr::scene::ISceneNode
{
public:
	//! 'nm2d', the node's type id.
	static constexpr irr::scene::ESCENE_NODE_TYPE SCENE_NODE_ID =
		(irr::scene::ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', '2', 'd');
	static const char* const SceneNodeTypeName;

	NM2DSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id,
			irr::s32 width, irr::s32 height, const irr::core::vector3df& position,
			const irr::core::quaternion& rotation, const irr::core::vector3df& scale);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0);
	virtual ~NM2DSceneNode();
	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const irr::core::aabbox3d<irr::f32>& getBoundingBox() const;
	virtual const irr::core::aabbox3d<irr::f32>& getTransformedBoundingBox() const;
	virtual irr::video::SMaterial& getMaterial(irr::u32 i);
	virtual irr::u32 getMaterialCount() const;
	using irr::scene::ISceneNode::updateAbsolutePosition;
	virtual void updateAbsolutePosition();
	virtual irr::scene::ESCENE_NODE_TYPE getType() const;
	using irr::scene::ISceneNode::clone;
	virtual irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent, irr::scene::ISceneManager* newManager);

	//! Rebuilds both quads from the size, the colours and the node alpha; call it after
	//! changing any of them.
	void ResizeMesh();

	irr::s32 Width;
	irr::s32 Height;
	irr::video::SColor Color0;
	irr::video::SColor Color1;
	irr::video::SColor Color2;
	irr::video::SColor Color3;
	//! Draw the reflection; the owners set it directly.
	irr::u8 m_bReflection;
	//! Written into every vertex colour when drawing.
	irr::u8 m_nodeAlpha;

	// Read by tests and owners that inspect the geometry.
	const irr::scene::CMeshBuffer<irr::video::S3DVertex>& GetQuad() const { return m_quad; }
	const irr::scene::CMeshBuffer<irr::video::S3DVertex>& GetReflectionQuad() const { return m_reflection; }

private:
	irr::scene::CMeshBuffer<irr::video::S3DVertex> m_quad;
	irr::scene::CMeshBuffer<irr::video::S3DVertex> m_reflection;
	//! Alpha factor per reflection vertex: (0, 0, a, a).
	irr::s32 m_reflectionFactor[4];
};

#endif
