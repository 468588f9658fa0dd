/*
 * Turns a geometry resource into posed meshes and draws them with the OpenGL ES 1 fixed pipeline.
 * Init builds one render mesh per resource mesh, the placement matrices and the bone matrices.
 * Points then pass from ResetVertices through UpdateLists into the per-vertex arrays that
 * SetVertexArray hands to GL, so a changed shape needs both steps before it is drawn. The bones
 * are posed by ComputeBones, whose skinning matrices have the form that ComputeMeshMtx blends.
 */
#include "LibAvatar/RenderObject.h"

#include "LibAvatar/AniPlayer.h"
#include "LibAvatar/Resource.h"

#include "COpenGLESFunctions.h"

#include <vector>

using avatar::Rd;
using irr::video::GL;

namespace
{
	//! Positions of the mesh being drawn; grows for meshes over the usual 1000 vertices.
	std::vector<std::int16_t>& StagingBuffer()
	{
		// One buffer serves all meshes. GL keeps only the pointer, so it must not be refilled or
		// resized between SetVertexArray and the draw calls that rely on it.
		static std::vector<std::int16_t> buffShort(3000);
		return buffShort;
	}

	//! p moved by the 3x3 part of m (row vector).
	void Turn(const std::int32_t p[3], const C3DMatrixInt& m, std::int32_t out[3])
	{
		// The translation of m is left out; the caller adds it where it is wanted.
		for (int c = 0; c < 3; ++c)
			out[c] = (std::int32_t)(((std::int64_t)p[0] * m.m[c] + (std::int64_t)p[1] * m.m[3 + c]
					+ (std::int64_t)p[2] * m.m[6 + c]) >> 16);
	}

	//! The combining texture environment: function of the colours of src0 and src1.
	void Combine(GLenum function, GLenum src0, GLenum src1)
	{
		// These settings apply to the active texture unit only, so the caller selects the unit
		// first.
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB, function);
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_SRC0_RGB, src0);
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_SRC1_RGB, src1);
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
		GL.glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
	}

	//! src0 times the tint (the constant colour).
	void TintCombine(GLenum src0, const float* tint)
	{
		GL.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, tint);
		Combine(GL_MODULATE, src0, GL_CONSTANT);
	}

	//! Layer 0's texture coordinates on the client unit in use, or none.
	void TexCoordArray(float** layers)
	{
		if (layers)
		{
			GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
			GL.glTexCoordPointer(3, GL_FLOAT, 0, layers[0]);
		}
		else
			GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	}

	C3DMatrixInt Rows(std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t b0, std::int32_t b1,
			std::int32_t b2, std::int32_t c0, std::int32_t c1, std::int32_t c2)
	{
		C3DMatrixInt m;
		const std::int32_t v[9] = { a0, a1, a2, b0, b1, b2, c0, c1, c2 };
		for (int i = 0; i < 9; ++i)
			m.m[i] = v[i];
		return m;
	}
}

// ------------------------------------------------------------------ render mesh

C3DRenderMeshInt::~C3DRenderMeshInt()
{
	delete[] m_positions;
	delete[] m_blended;
	delete[] m_weights;
	delete[] m_baseWeights;
	delete[] m_normals;
	// The layer count is read from the resource mesh, which this object does not own, so that mesh
	// must still exist here.
	if (m_texCoords && m_mesh)
		for (int l = 0; l < m_mesh->m_layerCount; ++l)
			delete[] m_texCoords[l];
	delete[] m_texCoords;
	delete[] m_colours;
	delete[] m_points;
}

void C3DRenderMeshInt::Init(C3DMeshInt* mesh)
{
	m_mesh = mesh;
	m_morphCount = mesh->m_morphCount;
	if (m_morphCount > 0)
	{
		m_weights = new std::int32_t[m_morphCount]();
		m_baseWeights = new std::int32_t[m_morphCount]();
	}
	m_vertexCount = mesh->VertexCount();
	m_pointCount = mesh->PointCount();
	m_positions = new std::int32_t[3 * m_vertexCount + 1]();
	m_points = new std::int32_t[3 * m_pointCount + 1]();
	// The optional arrays are made only when the mesh has the data. Drawing later tests these
	// pointers to choose its GL state.
	if (mesh->m_normals.data)
		m_normals = new float[3 * m_vertexCount + 1]();
	if (mesh->m_layerCount > 0)
	{
		// There is a pointer for each layer, but only layer 0 gets an array. The others stay null,
		// which the destructor's delete[] accepts.
		m_texCoords = new float*[mesh->m_layerCount]();
		m_texCoords[0] = new float[3 * m_vertexCount + 1]();
	}
	if (mesh->m_colours.data)
		m_colours = new float[4 * m_vertexCount + 1]();
	if (mesh->m_skinEntries.data)
		m_blended = new C3DMatrixInt[mesh->m_skinEntries.count + 1];
	// The order matters: UpdateLists copies from the points that ResetVertices has just written.
	ResetVertices(0);
	UpdateLists();
}

// With flags 1 the morph offsets are weighted by the base weights, with 2 by the current ones, and
// with other values the plain shape is restored. Offsets are added before the shift so that small
// ones are not cut off singly. A source value of 65536 becomes 16 here and is drawn as 0.25 after
// the 1/64 scale in SetVertexArray.
void C3DRenderMeshInt::ResetVertices(int flags)
{
	for (int k = 0; k < m_pointCount; ++k)
		for (int c = 0; c < 3; ++c)
		{
			std::int32_t sum = 0;
			if (flags == 1 || flags == 2)
			{
				const std::int32_t* w = flags == 1 ? m_baseWeights : m_weights;
				for (int t = 0; t < m_morphCount; ++t)
					sum += (std::int32_t)(((std::int64_t)w[t] * Rd(m_mesh->m_morphOffsets[t], k * 3 + c)) >> 16);
			}
			m_points[k * 3 + c] = (m_mesh->Point(k, c) + sum) >> 12;
		}
}

// Each skin entry names a run of (bone, weight) pairs, and its matrix is the weighted sum of those
// bones' matrices. Two weights of 32768 give the average of two bones. Nothing is normalised, so
// weights must add up to 65536 to keep the size.
void C3DRenderMeshInt::ComputeMeshMtx(const C3DMatrixInt* skinning)
{
	if (!m_blended)
		return;
	const C3DMeshInt::List& entries = m_mesh->m_skinEntries;
	for (int i = 0; i < entries.count; ++i)
	{
		C3DMatrixInt& b = m_blended[i];
		// Cleared first because the loop below adds to it; otherwise the previous pose would
		// remain in the sum.
		b = C3DMatrixInt();
		const int first = Rd(entries.data, 2 * i), n = Rd(entries.data, 2 * i + 1);
		for (int k = first; k < first + n; ++k)
		{
			const int bone = Rd(m_mesh->m_influences.data, 2 * k);
			const std::int64_t weight = Rd(m_mesh->m_influences.data, 2 * k + 1);
			for (int e = 0; e < 12; ++e)
				b.m[e] += (std::int32_t)((skinning[bone].m[e] * weight) >> 16);
		}
	}
}

// The resource indexes points, normals, colours and texture coordinates separately, but
// glDrawElements uses one index for all arrays. So each vertex gets its own copy, and one point
// may be repeated in several vertices.
void C3DRenderMeshInt::UpdateLists()
{
	const C3DMeshInt& m = *m_mesh;
	const C3DMeshInt::List& pointIdx = m.m_indexKinds[1];
	for (int i = 0; i < m_vertexCount; ++i)
	{
		const int p = Rd(pointIdx.data, i);
		for (int c = 0; c < 3; ++c)
			m_positions[i * 3 + c] = m_points[p * 3 + c];
		if (m_normals && m.m_indexKinds[2].data)
		{
			const int n = Rd(m.m_indexKinds[2].data, i);
			for (int c = 0; c < 3; ++c)
				m_normals[i * 3 + c] = avatar::RdF(m.m_normals.data, n * 3 + c);
		}
		if (m_colours && m.m_indexKinds[5].data)
		{
			const int n = Rd(m.m_indexKinds[5].data, i);
			for (int c = 0; c < 4; ++c)
				m_colours[i * 4 + c] = avatar::RdF(m.m_colours.data, n * 4 + c);
		}
		if (m_texCoords && m.m_layerIndices[0].data)
		{
			const int n = Rd(m.m_layerIndices[0].data, i);
			for (int c = 0; c < 3; ++c)
				m_texCoords[0][i * 3 + c] = avatar::RdF(m.m_layers[0].data, n * 3 + c);
		}
	}
}

// Returns -1 for a material outside the slots, which makes the drawing loops skip the group
// instead of indexing past the texture and tint arrays.
int C3DRenderMeshInt::GroupMaterial(int group) const
{
	const int mat = m_mesh->m_groupMaterials[group];
	return mat >= 0 && mat < AVATAR_MATERIAL_SLOTS ? mat : -1;
}

void C3DRenderMeshInt::SetVertexArray()
{
	// This multiplies the current matrix and is not undone here, so the caller has to restore the
	// matrix after each mesh.
	GL.glScalef(1.0f / 64, 1.0f / 64, 1.0f / 64);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	std::vector<std::int16_t>& buff = StagingBuffer();
	if ((int)buff.size() < 3 * m_vertexCount)
		buff.resize(3 * m_vertexCount);
	// Positions are narrowed to 16 bits, so they must lie within -32768..32767, which the scale
	// above turns into about -512..512.
	for (int i = 0; i < 3 * m_vertexCount; ++i)
		buff[i] = (std::int16_t)m_positions[i];
	GL.glVertexPointer(3, GL_SHORT, 0, buff.data());
	if (m_normals)
	{
		GL.glEnableClientState(GL_NORMAL_ARRAY);
		GL.glNormalPointer(GL_FLOAT, 0, m_normals);
	}
	else
		GL.glDisableClientState(GL_NORMAL_ARRAY);
	GL.glEnable(GL_CULL_FACE);
	GL.glCullFace(GL_BACK);
}

void C3DRenderMeshInt::RenderSpecial(irr::core::CMatrix4<float>&, int* textures, float* colours)
{
	SetVertexArray();
	const bool layers = m_texCoords != nullptr;
	if (m_colours)
	{
		GL.glEnableClientState(GL_COLOR_ARRAY);
		GL.glColorPointer(4, GL_FLOAT, 0, m_colours);
	}
	else
		GL.glDisableClientState(GL_COLOR_ARRAY);
	// With vertex colours the texture is applied on unit 1, so unit 0 gets no coordinates.
	TexCoordArray(layers && !m_colours ? m_texCoords : nullptr);
	for (int j = 0; j < m_mesh->m_groupCount; ++j)
	{
		const int mat = GroupMaterial(j);
		if (mat < 0)
			continue;
		GL.glEnable(GL_TEXTURE_2D);
		GL.glBindTexture(GL_TEXTURE_2D, textures[mat]);
		float* tint = colours + 4 * mat;
		// A red value of -1 marks a slot without tint. Such a group is drawn with whatever texture
		// environment is in force, including one left by the group before it.
		if (tint[0] == -1.0f)
		{
			GL.glDrawElements(GL_TRIANGLES, m_mesh->m_groupIndexCounts[j], GL_UNSIGNED_SHORT, m_mesh->m_groupIndices[j]);
			continue;
		}
		if (m_colours)
		{
			// vertex colour times tint; the texture comes in on unit 1
			TintCombine(GL_PREVIOUS, tint);
			// Unit 1 multiplies the tinted vertex colour from unit 0 by the texture.
			GL.glActiveTexture(GL_TEXTURE1);
			GL.glClientActiveTexture(GL_TEXTURE1);
			TexCoordArray(m_texCoords);
			GL.glEnable(GL_TEXTURE_2D);
			GL.glBindTexture(GL_TEXTURE_2D, textures[mat]);
			GL.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
			GL.glDrawElements(GL_TRIANGLES, m_mesh->m_groupIndexCounts[j], GL_UNSIGNED_SHORT, m_mesh->m_groupIndices[j]);
			GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
			GL.glDisable(GL_TEXTURE_2D);
			// Unit 0 must be active again before the next group, because the enable and bind at
			// the top of the loop act on the active unit.
			GL.glActiveTexture(GL_TEXTURE0);
			GL.glClientActiveTexture(GL_TEXTURE0);
			GL.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
		}
		else
		{
			// The result is texture times tint; the primary colour plays no part in it.
			TintCombine(GL_TEXTURE, tint);
			GL.glDrawElements(GL_TRIANGLES, m_mesh->m_groupIndexCounts[j], GL_UNSIGNED_SHORT, m_mesh->m_groupIndices[j]);
			GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
		}
	}
	GL.glDisable(GL_CULL_FACE);
}

void C3DRenderMeshInt::RenderSpecialSpec(irr::core::CMatrix4<float>&, int* textures, float* colours)
{
	SetVertexArray();
	for (int j = 0; j < m_mesh->m_groupCount; ++j)
	{
		const int mat = GroupMaterial(j);
		if (mat < 0)
			continue;
		// The previous group left unit 1 active, so each group starts by going back to unit 0.
		GL.glActiveTexture(GL_TEXTURE0);
		GL.glClientActiveTexture(GL_TEXTURE0);
		GL.glEnable(GL_TEXTURE_2D);
		TexCoordArray(m_texCoords);
		GL.glBindTexture(GL_TEXTURE_2D, textures[mat]);
		const float* tint = colours + 4 * mat;
		if (tint[0] != -1.0f)
			TintCombine(GL_TEXTURE, tint);
		else
			GL.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
		GL.glActiveTexture(GL_TEXTURE1);
		GL.glClientActiveTexture(GL_TEXTURE1);
		GL.glEnable(GL_TEXTURE_2D);
		// The combiner below does not sample this texture, but a unit takes part only when
		// texturing is enabled with a usable texture bound.
		GL.glBindTexture(GL_TEXTURE_2D, textures[mat]);
		// Adds the primary colour to the tinted texture of unit 0. The sum is clamped, so 0.7 +
		// 0.5 gives 1.
		Combine(GL_ADD, GL_PRIMARY_COLOR, GL_PREVIOUS);
		GL.glDrawElements(GL_TRIANGLES, m_mesh->m_groupIndexCounts[j], GL_UNSIGNED_SHORT, m_mesh->m_groupIndices[j]);
	}
	GL.glDisable(GL_TEXTURE_2D);
	GL.glActiveTexture(GL_TEXTURE0);
	GL.glClientActiveTexture(GL_TEXTURE0);
	GL.glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// ------------------------------------------------------------------ render object

C3DRenderObjectInt::C3DRenderObjectInt()
{
	m_player = new C3DAniPlayerInt(this);
	m_root.SetIdentity();
}

C3DRenderObjectInt::~C3DRenderObjectInt()
{
	// The render meshes go before the geometry, since their destructors still read the resource
	// meshes. The geometry given to Init is owned and deleted here.
	delete[] m_meshes;
	delete[] m_pivotMats;
	delete[] m_boneWorld;
	delete[] m_bind;
	delete[] m_skinning;
	delete[] m_boneRot;
	delete[] m_attach;
	delete m_player;
	delete m_geometry;
}

C3DMatrixInt C3DRenderObjectInt::PivotMatrix(const std::uint8_t* pivot)
{
	C3DQuatInt q;
	q.x = Rd(pivot, 4);
	q.y = Rd(pivot, 5);
	q.z = Rd(pivot, 6);
	q.w = Rd(pivot, 7);
	C3DMatrixInt m;
	m.SetRotation(q);
	const bool mirror = Rd(pivot, 0) < 0;
	for (int r = 0; r < 3; ++r)
	{
		const std::int64_t s = mirror ? -(std::int64_t)Rd(pivot, 8 + r) : Rd(pivot, 8 + r);
		for (int c = 0; c < 3; ++c)
			m.m[r * 3 + c] = (std::int32_t)((s * m.m[r * 3 + c]) >> 16);
	}
	for (int c = 0; c < 3; ++c)
		m.m[9 + c] = Rd(pivot, 1 + c);
	return m;
}

int C3DRenderObjectInt::Init(C3DResGeomInt* geometry)
{
	m_root.SetIdentity();
	m_player->m_owner = this;
	m_geometry = geometry;
	m_meshCount = geometry->m_meshCount;
	m_meshes = new C3DRenderMeshInt[m_meshCount + 1];
	m_pivotMats = new C3DMatrixInt[m_meshCount + 1];
	m_attach = new int[m_meshCount + 1];
	// Slot 0 holds the root pivot, so mesh k has its matrix in slot k + 1.
	m_pivotMats[0] = PivotMatrix(geometry->Pivot(0));
	for (int k = 0; k < m_meshCount; ++k)
	{
		C3DMeshInt& mesh = geometry->m_meshes[k];
		m_meshes[k].Init(&mesh);
		m_pivotMats[k + 1] = PivotMatrix(geometry->Pivot(mesh.m_pivotIndex));
		// The high half says what the mesh hangs on and the low half which one. 0x00010003 gives
		// 3, a parent mesh still to be applied; 0x00020003 gives -13, a bone; other codes give -1.
		const int code = mesh.m_attachment >> 16, target = mesh.m_attachment & 0xFFFF;
		m_attach[k] = code == 1 ? target : code == 2 ? -target - 10 : -1;
	}
	// Children of meshes take their parents' placement once the parents have theirs.
	for (bool changed = true; changed;)
	{
		// A mesh is joined only when its parent's entry is negative, that is, not waiting itself.
		// If mesh 0 hangs on 1 and 1 on 2, the first pass settles 1 and the second 0. A pass
		// without change ends the loop, so meshes that hang on each other in a ring cannot keep it
		// running.
		changed = false;
		for (int k = 0; k < m_meshCount; ++k)
		{
			const int parent = m_attach[k];
			if (parent >= 0 && parent != k && m_attach[parent] < 0)
			{
				m_pivotMats[k + 1] = m_pivotMats[k + 1].Then(m_pivotMats[parent + 1]);
				m_attach[k] = -1;
				changed = true;
			}
		}
	}
	if (geometry->m_bones)
	{
		m_boneCount = geometry->m_boneCount;
		m_boneWorld = new C3DMatrixInt[m_boneCount + 1];
		m_bind = new C3DMatrixInt[m_boneCount + 1];
		m_skinning = new C3DMatrixInt[m_boneCount + 1];
		m_boneRot = new C3DQuatInt[m_boneCount + 1];
		for (int b = 0; b < m_boneCount; ++b)
		{
			const std::uint8_t* rec = geometry->Bone(b);
			// Words 11..17 hold the bind translation and rotation, while words 7..10 hold the
			// rotation the bone starts with.
			C3DQuatInt bind = { Rd(rec, 14), Rd(rec, 15), Rd(rec, 16), Rd(rec, 17) };
			m_bind[b].SetRotation(bind);
			for (int c = 0; c < 3; ++c)
				m_bind[b].m[9 + c] = Rd(rec, 11 + c);
			m_boneRot[b] = { Rd(rec, 7), Rd(rec, 8), Rd(rec, 9), Rd(rec, 10) };
		}
	}
	// Must come before the loop below, which reads the bone world matrices. Angle 0 makes the
	// extra turn an identity.
	ComputeBoneMats(0);
	for (int k = 0; k < m_meshCount; ++k)
		if ((geometry->m_meshes[k].m_attachment >> 16) == 2)
			m_pivotMats[k + 1] = m_pivotMats[k + 1].Then(m_boneWorld[geometry->m_meshes[k].m_attachment & 0xFFFF]);
	return 0;
}

void C3DRenderObjectInt::ComputeBoneMats()
{
	ComputeBones(false, 0);
}

void C3DRenderObjectInt::ComputeBoneMats(int angle)
{
	ComputeBones(true, angle);
}

// Parents must precede their children in the bone list, because a child reads its parents' world
// matrices from this same pass. Without bones there is nothing to do. The angle is in steps of
// 4096 a turn, so 1024 is a quarter turn.
void C3DRenderObjectInt::ComputeBones(bool turned, int angle)
{
	if (!m_boneWorld)
		return;
	const C3DMatrixInt r0 = PivotMatrix(m_geometry->Pivot(0));
	for (int b = 0; b < m_boneCount; ++b)
	{
		const std::uint8_t* rec = m_geometry->Bone(b);
		C3DMatrixInt l;
		l.SetRotation(m_boneRot[b]);
		C3DMatrixInt& world = m_boneWorld[b];
		// A negative word 1 marks a root bone: it is placed by the root pivot and gets no extra
		// turn.
		if (Rd(rec, 1) < 0)
		{
			for (int c = 0; c < 3; ++c)
				l.m[9 + c] = Rd(rec, 4 + c);
			world = l.Then(r0);
		}
		else
		{
			if (turned)
			{
				const int id = Rd(rec, 0);
				const std::int32_t c = CMathInt::Cos(angle), s = CMathInt::Sin(angle);
				// The extra turn follows the bone's own rotation and precedes the parent's: about
				// x for id 10, about y for the other two.
				if (id == 10)
					l = l.Then(Rows(65536, 0, 0, 0, c, s, 0, -s, c));
				else if (id == 0x200 || id == 0x201)
					l = l.Then(Rows(c, 0, -s, 0, 65536, 0, s, 0, c));
			}
			// A bone may take its rotation from one parent and its position from another, so the
			// two are worked out separately.
			const C3DMatrixInt& rotParent = m_boneWorld[Rd(rec, 2)];
			const C3DMatrixInt& posParent = m_boneWorld[Rd(rec, 3)];
			C3DMatrixInt turn = l;
			// Both translations are cleared so that the product is rotation and scale only; the
			// position is filled in from posParent below.
			for (int c = 9; c < 12; ++c)
				turn.m[c] = 0;
			C3DMatrixInt rot = rotParent;
			for (int c = 9; c < 12; ++c)
				rot.m[c] = 0;
			world = turn.Then(rot);
			const std::int32_t local[3] = { Rd(rec, 4), Rd(rec, 5), Rd(rec, 6) };
			std::int32_t moved[3];
			Turn(local, posParent, moved);
			for (int c = 0; c < 3; ++c)
				world.m[9 + c] = (std::int32_t)((std::int64_t)moved[c] + posParent.m[9 + c]);
		}
		// A vertex passes through the stored bind matrix first and then through the bone's current
		// placement.
		m_skinning[b] = m_bind[b].Then(world);
	}
}
