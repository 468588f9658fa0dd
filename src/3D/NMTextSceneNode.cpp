#include "3D/NMTextSceneNode.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/Assert.h"

#include <cmath>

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
		m_quadsOnly.push_back(true);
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
	bool quad = vertexCount == 4 && base % 4 == 0;
	for (u32 i = 0; i < indexCount; ++i)
		quad = quad && indices[i] < 4;
	m_quadsOnly[find] = m_quadsOnly[find] && quad;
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
	m_quadsOnly.set_used(0);
	for (u32 i = 0; i < m_vertices.size(); ++i)
	{
		m_vertices[i].set_used(0);
		m_indices[i].set_used(0);
	}
	m_vertices.set_used(0);
	m_indices.set_used(0);
}

namespace
{
//! The span of texture coordinates (0 to 1) outside which a bilinear sample of the texture
//! has alpha 0, from its visible texels [first, end) of `size`: half a texel each way for
//! the filter and one more for the rasteriser's rounding. Open both ways when it nears an
//! edge: a wrapping sample there reads the other edge too.
void SampledSpan(f32 first, f32 end, f32 size, f32& lo, f32& hi)
{
	const f32 margin = 1.5f;
	const bool open = first - margin <= 0.5f || end + margin >= size - 0.5f;
	lo = open ? -1e30f : (first - margin) / size;
	hi = open ? 1e30f : (end + margin) / size;
}
} // namespace

bool NMTextSceneNode::VisiblePoints(u32 i, core::array<core::vector3df>& points) const
{
	points.set_used(0);
	const video::SMaterial& m = m_materials[i];
	video::ITexture* texture = m.getTexture(0);
	// Only where a texel of alpha 0 leaves the picture as it was: blended by the texture's
	// alpha, no second texture or moved coordinates, and no depth written.
	if (!m_quadsOnly[i] || m.MaterialType != (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS || !texture ||
			m.getTexture(1) || !m.getTextureMatrix(0).isIdentity() ||
			(m.ZWriteEnable && m.ZBuffer != video::ECFN_NEVER))
		return false;
	core::rectf area;
	if (!texture->getVisibleArea(area))
		return false;
	const f32 W = (f32)texture->getSize().Width, H = (f32)texture->getSize().Height;
	f32 ulo = 0, uhi = 0, vlo = 0, vhi = 0;
	const bool none = area.getWidth() <= 0.0f || area.getHeight() <= 0.0f;
	if (!none)
	{
		SampledSpan(area.UpperLeftCorner.X * W, area.LowerRightCorner.X * W, W, ulo, uhi);
		SampledSpan(area.UpperLeftCorner.Y * H, area.LowerRightCorner.Y * H, H, vlo, vhi);
		if (ulo < 0.0f && uhi > 1.0f && vlo < 0.0f && vhi > 1.0f)
			return false;
	}
	const core::array<video::S3DVertex>& v = m_vertices[i];
	for (u32 q = 0; q + 3 < v.size(); q += 4)
	{
		if (none)
			continue;
		const video::S3DVertex* c = &v[q];
		const core::vector3df e1 = c[1].Pos - c[0].Pos, e3 = c[3].Pos - c[0].Pos;
		const core::vector2df d1 = c[1].TCoords - c[0].TCoords, d3 = c[3].TCoords - c[0].TCoords;
		// A parallelogram whose texture coordinates follow its sides: every point of it is
		// c0 + a e1 + b e3 with coordinates t0 + a d1 + b d3.
		const f32 extent = e1.getLength() + e3.getLength();
		if ((c[0].Pos + c[2].Pos - c[1].Pos - c[3].Pos).getLength() > 1e-4f * extent + 1e-5f ||
				(c[0].TCoords + c[2].TCoords - c[1].TCoords - c[3].TCoords).getLength() > 1e-5f)
			return false;
		f32 tlo[2] = {1e30f, 1e30f}, thi[2] = {-1e30f, -1e30f};
		for (u32 k = 0; k < 4; ++k)
		{
			const f32 t[2] = {c[k].TCoords.X, c[k].TCoords.Y};
			for (u32 a = 0; a < 2; ++a)
			{
				// Beyond the picture the wrap decides what is sampled.
				if (t[a] < -1e-4f || t[a] > 1.0f + 1e-4f)
					return false;
				tlo[a] = std::min(tlo[a], t[a]);
				thi[a] = std::max(thi[a], t[a]);
			}
		}
		const f32 u0 = std::max(ulo, tlo[0]), u1 = std::min(uhi, thi[0]);
		const f32 v0 = std::max(vlo, tlo[1]), v1 = std::min(vhi, thi[1]);
		if (u0 > u1 || v0 > v1)
			continue;
		const f32 det = d1.X * d3.Y - d3.X * d1.Y;
		if (std::fabs(det) < 1e-12f)
			return false;
		f32 amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
		for (u32 k = 0; k < 4; ++k)
		{
			const f32 du = ((k & 1) ? u1 : u0) - c[0].TCoords.X;
			const f32 dv = ((k & 2) ? v1 : v0) - c[0].TCoords.Y;
			const f32 a = (du * d3.Y - d3.X * dv) / det;
			const f32 b = (d1.X * dv - du * d1.Y) / det;
			amin = std::min(amin, a);
			amax = std::max(amax, a);
			bmin = std::min(bmin, b);
			bmax = std::max(bmax, b);
		}
		amin = std::max(amin, 0.0f);
		amax = std::min(amax, 1.0f);
		bmin = std::max(bmin, 0.0f);
		bmax = std::min(bmax, 1.0f);
		if (amin > amax || bmin > bmax)
			continue;
		points.push_back(c[0].Pos + e1 * amin + e3 * bmin);
		points.push_back(c[0].Pos + e1 * amax + e3 * bmin);
		points.push_back(c[0].Pos + e1 * amax + e3 * bmax);
		points.push_back(c[0].Pos + e1 * amin + e3 * bmax);
	}
	return true;
}

void NMTextSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	driver->setAllowZWriteOnTransparent(true);
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	for (u32 i = 0; i < m_materials.size(); ++i)
	{
		m_materials[i].AlphaFactor = m_alpha / 255.0f;
		// A mostly clear picture (an icon on a card-sized sheet) is drawn only about its
		// texels with some alpha: the rasteriser skips the rest, which would change nothing.
		bool limited = false;
		if (VisiblePoints(i, m_points))
		{
			if (m_points.empty() || !driver->scissorAround(m_points.const_pointer(), m_points.size()))
				continue;
			limited = true;
		}
		driver->setMaterial(m_materials[i]);
		driver->setAllowZWriteOnTransparent(true);
		driver->drawVertexPrimitiveList(m_vertices[i].const_pointer(), m_vertices[i].size(),
				m_indices[i].const_pointer(), m_indices[i].size() / 3, video::EVT_STANDARD,
				EPT_TRIANGLES, video::EIT_16BIT);
		if (limited)
			driver->restoreScissor();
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
