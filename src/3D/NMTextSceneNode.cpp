#include "3D/NMTextSceneNode.h"

#include "Common/Assert.h"

using namespace irr;
using namespace irr::scene;

const char* const NMTextSceneNode::SceneNodeTypeName = "NMTextSceneNode";

NMTextSceneNode::NMTextSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
		const core::quaternion& rotation, const core::vector3df& scale)
	: ISceneNode(parent, mgr, id, position, rotation, scale), m_box(-1, -1, -1, 1, 1, 1), m_maxBatches(0),
	  m_alpha(255)
{
	setDebugName("NM Text Node");
}

NMTextSceneNode::~NMTextSceneNode()
{
	// The arrays past the used length still hold their storage: bring them back into
	// range so that their destructors run.
	m_vertices.set_used(m_maxBatches);
	m_indices.set_used(m_maxBatches);
}

void NMTextSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void NMTextSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}

void NMTextSceneNode::OnRegisterSceneNode()
{
	if (isVisible())
		SceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

video::SMaterial& NMTextSceneNode::getMaterial(u32 i)
{
	NM_ASSERT(i < getMaterialCount());
	return m_materials[i];
}

void NMTextSceneNode::AppendQuad(video::SMaterial& material, void* vertices, u32 vertexCount, const u16* indices,
		u32 indexCount)
{
	u32 find = 0;
	while (find < m_materials.size() && m_materials[find] != material)
		++find;
	if (find == m_materials.size())
	{
		const u32 size = m_vertices.size();
		NM_ASSERT(find == size);
		m_materials.push_back(material);
		if (find < m_maxBatches)
		{
			// an earlier frame's arrays, emptied by the clear, with their storage
			m_vertices.set_used(find + 1);
			m_indices.set_used(find + 1);
		}
		else
		{
			m_vertices.push_back(core::array<video::S3DVertex>());
			m_indices.push_back(core::array<u16>());
		}
		if (m_materials.size() > m_maxBatches)
			m_maxBatches = m_materials.size();
	}

	core::array<video::S3DVertex>& batchVertices = m_vertices[find];
	core::array<u16>& batchIndices = m_indices[find];
	const u32 base = batchVertices.size();
	video::S3DVertex* v = static_cast<video::S3DVertex*>(vertices);
	for (u32 i = 0; i < vertexCount; ++i)
	{
		// just in front of what was painted before at the same depth
		v[i].Pos.Z -= 0.01f;
		batchVertices.push_back(v[i]);
	}
	for (u32 i = 0; i < indexCount; ++i)
		batchIndices.push_back((u16)(base + indices[i]));
}

void NMTextSceneNode::ClearMeshBuffers()
{
	for (u32 i = 0; i < m_materials.size(); ++i)
		m_materials[i] = video::SMaterial(); // frees texture matrices; the slot is reused
	m_materials.set_used(0);
	for (u32 i = 0; i < m_vertices.size(); ++i)
	{
		m_vertices[i].set_used(0);
		m_indices[i].set_used(0);
	}
	m_vertices.set_used(0);
	m_indices.set_used(0);
}

void NMTextSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	driver->setAllowZWriteOnTransparent(true);
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	for (u32 i = 0; i < m_materials.size(); ++i)
	{
		m_materials[i].AlphaFactor = m_alpha / 255.0f;
		driver->setMaterial(m_materials[i]);
		driver->setAllowZWriteOnTransparent(true);
		driver->drawVertexPrimitiveList(m_vertices[i].const_pointer(), m_vertices[i].size(),
				m_indices[i].const_pointer(), m_indices[i].size() / 3, video::EVT_STANDARD,
				EPT_TRIANGLES, video::EIT_16BIT);
	}
}

ISceneNode* NMTextSceneNode::clone(ISceneNode* parent, ISceneManager* mgr)
{
	if (!parent)
		parent = Parent;
	if (!mgr)
		mgr = SceneManager;
	NMTextSceneNode* copy = new NMTextSceneNode(parent, mgr, ID, getPosition(), getRotation(), getScale());
	copy->cloneMembers(this, mgr);
	copy->setSceneManager(mgr);
	// The parent keeps the copy; a copy without parent is handed over with its reference.
	if (parent)
		copy->drop();
	return copy;
}
