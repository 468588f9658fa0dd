// The working copy of one avatar geometry: per-mesh vertex arrays in working units
// (file coordinates shifted right by 12), pivot, bone and skinning matrices, and the
// animation player that poses it. Drawn with OpenGL ES 1.1 client arrays.
#ifndef CORTEX_LIBAVATAR_RENDEROBJECT_H
#define CORTEX_LIBAVATAR_RENDEROBJECT_H

#include "LibAvatar/MathInt.h"

#include <cstdint>

namespace irr
{
	namespace core
	{
		template <class T>
		class CMatrix4;
	}
}

class C3DMeshInt;
class C3DResGeomInt;
class C3DAniPlayerInt;

//! Entries in the actor's texture-name and tint tables; groups naming others are not drawn.
enum { AVATAR_MATERIAL_SLOTS = 5 };

class C3DRenderMeshInt
{
public:
	~C3DRenderMeshInt();
	void Init(C3DMeshInt* mesh);
	//! Flag 0: the rest shape; 1 adds the base weights' morphs; 2 the current weights'.
	void ResetVertices(int flags);
	//! Blends the skinning matrices of each skin entry's influences.
	void ComputeMeshMtx(const C3DMatrixInt* skinning);
	//! Vertex arrays from the points and the attribute lists.
	void UpdateLists();
	void RenderSpecial(irr::core::CMatrix4<float>& unused, int* textures, float* colours);
	void RenderSpecialSpec(irr::core::CMatrix4<float>& unused, int* textures, float* colours);

	C3DMeshInt* m_mesh = nullptr;
	std::int32_t* m_positions = nullptr;
	C3DMatrixInt* m_blended = nullptr;
	int m_morphCount = 0;
	std::int32_t* m_weights = nullptr;
	std::int32_t* m_baseWeights = nullptr;
	int m_vertexCount = 0;
	int m_pointCount = 0;
	float* m_normals = nullptr;
	float** m_texCoords = nullptr;
	float* m_colours = nullptr;
	std::int32_t* m_points = nullptr;

private:
	//! Copies the positions into the shared 16-bit staging buffer and points GL at it (with
	//! the normals); back faces are culled from here on.
	void SetVertexArray();
	//! The group's material, or -1 for one outside the actor's tables (not drawn).
	int GroupMaterial(int group) const;
};

class C3DRenderObjectInt
{
public:
	C3DRenderObjectInt();
	~C3DRenderObjectInt();

	//! Takes the geometry and builds everything from it.
	int Init(C3DResGeomInt* geometry);
	void ComputeBoneMats();
	//! With an extra turn (4096 steps a turn) of the non-root bones with ids 10, 0x200, 0x201.
	void ComputeBoneMats(int angle);

	C3DAniPlayerInt* m_player = nullptr;
	C3DRenderMeshInt* m_meshes = nullptr;
	int m_meshCount = 0;
	C3DMatrixInt* m_pivotMats = nullptr; //!< 0 the root pivot, k + 1 mesh k
	C3DMatrixInt* m_boneWorld = nullptr;
	C3DMatrixInt* m_bind = nullptr;
	C3DMatrixInt* m_skinning = nullptr;
	C3DQuatInt* m_boneRot = nullptr;
	int m_boneCount = 0;
	C3DResGeomInt* m_geometry = nullptr;
	int* m_attach = nullptr;
	C3DMatrixInt m_root;

	//! The matrix of a pivot record: mirrored scale, rotation, position.
	static C3DMatrixInt PivotMatrix(const std::uint8_t* pivot);

private:
	void ComputeBones(bool turned, int angle);
};

#endif
