// Material flags as this engine numbers them: indices 0 to 13, not bit masks.
#ifndef __E_MATERIAL_FLAGS_H_INCLUDED__
#define __E_MATERIAL_FLAGS_H_INCLUDED__

namespace irr
{
namespace video
{

enum E_MATERIAL_FLAG
{
	EMF_WIREFRAME = 0,
	EMF_POINTCLOUD = 1,
	EMF_GOURAUD_SHADING = 2,
	EMF_LIGHTING = 3,
	EMF_ZBUFFER = 4,
	EMF_ZWRITE_ENABLE = 5,
	EMF_BACK_FACE_CULLING = 6,
	EMF_FRONT_FACE_CULLING = 7,
	EMF_BILINEAR_FILTER = 8,
	EMF_TRILINEAR_FILTER = 9,
	EMF_ANISOTROPIC_FILTER = 10,
	EMF_FOG_ENABLE = 11,
	EMF_NORMALIZE_NORMALS = 12,
	EMF_TEXTURE_WRAP = 13,

	//! Flags of later engine code; values above 13 change nothing here.
	EMF_ANTI_ALIASING = 14,
	EMF_COLOR_MASK,
	EMF_COLOR_MATERIAL,
	EMF_USE_MIP_MAPS,
	EMF_BLEND_OPERATION,
	EMF_POLYGON_OFFSET,

	EMF_MATERIAL_FLAG_COUNT = 14
};

} // end namespace video
} // end namespace irr

#endif
