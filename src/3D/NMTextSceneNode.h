// Collects the textured 2-D quads painted during a frame (glyphs, sprite frames, images)
// into one batch per distinct material and draws them with its scene: one draw call per
// texture and setting, whatever the number of quads.
#ifndef CORTEX_3D_NMTEXTSCENENODE_H
#define CORTEX_3D_NMTEXTSCENENODE_H

#include "Common/Graphics.h"

#include "irrlicht.h"

class NMTextSceneNode : public irr::scene::ISceneNode, public IQuadBatchNode
{
public:
	//! 'nmtx', the node's type id.
	static constexpr irr::scene::ESCENE_NODE_TYPE SCENE_NODE_ID =
		(irr::scene::ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 't', 'x');
	static const char* const SceneNodeTypeName;

	NMTextSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr, irr::s32 id,
			const irr::core::vector3df& position, const irr::core::quaternion& rotation,
			const irr::core::vector3df& scale);

	virtual void serializeAttributes(irr::io::IAttributes* out,
			irr::io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(irr::io::IAttributes* in,
			irr::io::SAttributeReadWriteOptions* options = 0);
	virtual ~NMTextSceneNode();
	virtual void OnRegisterSceneNode();
	virtual void render();
	virtual const irr::core::aabbox3d<irr::f32>& getBoundingBox() const { return m_box; }
	virtual irr::video::SMaterial& getMaterial(irr::u32 i);
	virtual irr::u32 getMaterialCount() const { return m_materials.size(); }
	virtual irr::scene::ESCENE_NODE_TYPE getType() const { return SCENE_NODE_ID; }
	using irr::scene::ISceneNode::clone;
	//! An empty text node with the same id (the batches are not copied).
	virtual irr::scene::ISceneNode* clone(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* mgr);
	virtual void setBoundingBox(const irr::core::aabbox3d<irr::f32>& box) { m_box = box; }

	//! Appends the geometry to the batch of an equal material, or to a new batch. The
	//! vertices' z is lowered by 0.01, in the caller's array too.
	virtual void AppendQuad(irr::video::SMaterial& material, void* vertices, irr::u32 vertexCount,
			const irr::u16* indices, irr::u32 indexCount);
	//! Empties every batch; the storage stays for the next frame.
	void ClearMeshBuffers();
	void setAlpha(irr::u8 alpha) { m_alpha = alpha; }
	irr::u8 getAlpha() const { return m_alpha; }

	// Read by tests.
	const irr::core::array<irr::video::S3DVertex>& GetBatchVertices(irr::u32 i) const { return m_vertices[i]; }
	const irr::core::array<irr::u16>& GetBatchIndices(irr::u32 i) const { return m_indices[i]; }
	irr::u32 GetHighestBatchCount() const { return m_maxBatches; }
	//! Where batch i's texels with some alpha can land, in the node's space: the corners of
	//! a box per quad (none when nothing shows). False when that is not known or is all
	//! of its quads.
	bool VisiblePoints(irr::u32 i, irr::core::array<irr::core::vector3df>& points) const;

private:
	irr::core::array<irr::video::SMaterial> m_materials;
	irr::core::array<irr::core::array<irr::video::S3DVertex> > m_vertices;
	irr::core::array<irr::core::array<irr::u16> > m_indices;
	//! Per batch: every append was a quad of four vertices of its own.
	irr::core::array<bool> m_quadsOnly;
	irr::core::array<irr::core::vector3df> m_points;
	irr::core::aabbox3d<irr::f32> m_box;
	//! The per-batch arrays below this count keep their storage after a clear.
	irr::u32 m_maxBatches;
	irr::u8 m_alpha;
};

#endif
