// Draws chosen nodes of its scene a second time, mirrored in the world's plane y = 0,
// moved by an offset each and faded by the mirror's opacity. Users rebuild the list of
// reflected nodes every frame.
#ifndef CORTEX_3D_MIRRORNODE_H
#define CORTEX_3D_MIRRORNODE_H

#include "irrlicht.h"

class MirrorNode : public irr::scene::ISceneNode
{
public:
	//! 'miro', the key under which the game's node factory makes it.
	static constexpr irr::scene::ESCENE_NODE_TYPE SCENE_NODE_ID =
		(irr::scene::ESCENE_NODE_TYPE)MAKE_IRR_ID('m', 'i', 'r', 'o');
	static const char* const SceneNodeTypeName;
	//! The render target every mirror node shares; made by the first one on a driver
	//! that can render to textures, never released.
	static irr::video::ITexture* RtMirror;

	MirrorNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, irr::s32 id,
			const irr::core::vector3df& position, const irr::core::quaternion& rotation,
			const irr::core::vector3df& scale);
	virtual ~MirrorNode();

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0);
	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const irr::core::aabbox3d<irr::f32>& getBoundingBox() const;
	using irr::scene::ISceneNode::setPosition;
	virtual void setPosition(const irr::core::vector3df& position);
	using irr::scene::ISceneNode::clone;
	virtual irr::scene::ISceneNode* clone(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr);

	//! Appends the scene's node of that id (searched from the root) to the reflected nodes.
	void addMirrorNodeId(irr::s32 id);
	//! Appends the offset of the next reflected node.
	void setMirrorOffset(const irr::core::vector3df& offset);
	void clearAllNodes();
	void setMirrorOpcity(irr::f32 opacity) { m_fOpacity = opacity; }
	irr::f32 getMirrorOpacity() const { return m_fOpacity; }

	//! Texture coordinates of the quad from the rectangle, in the current render target.
	void calcTCoords();
	//! Vertex colours of the quad from the two alphas.
	void calcVertexAlpha();
	//! Rebuilds the mirrored camera from the scene's active camera.
	void initMirror();

	// The mirror rectangle in render-target pixels and the alphas of its top and bottom
	// edges: callers set them, then call calcTCoords and calcVertexAlpha.
	irr::f32 m_fMirrorLeft;
	irr::f32 m_fMirrorTop;
	irr::f32 m_fMirrorRight;
	irr::f32 m_fMirrorBottom;
	irr::s32 m_nTopAlpha;
	irr::s32 m_nBottomAlpha;

	// Read by tests.
	const irr::video::S3DVertex* GetQuadVertices() const { return m_vertices; }
	const irr::u16* GetQuadIndices() const { return m_indices; }
	const irr::video::SMaterial& GetMirrorMaterial() const { return m_material; }
	irr::scene::ICameraSceneNode* GetMirrorCamera() const { return m_pMirrorCamera; }
	irr::scene::ICameraSceneNode* GetSecondCamera() const { return m_pSecondCamera; }
	irr::u32 GetMirrorNodeCount() const { return m_nodes.size(); }

private:
	irr::video::SMaterial m_material;
	irr::f32 m_fOpacity;
	irr::core::array<irr::core::vector3df> m_offsets;
	irr::core::array<irr::scene::ISceneNode*> m_nodes;
	irr::video::S3DVertex m_vertices[4];
	irr::u16 m_indices[6];
	irr::scene::ICameraSceneNode* m_pMirrorCamera;
	irr::scene::ICameraSceneNode* m_pSecondCamera;
};

#endif
