// Built-in material types of this engine: ids 0 to 25. The game registers four more,
// which receive 26 to 29.
#ifndef __E_MATERIAL_TYPES_H_INCLUDED__
#define __E_MATERIAL_TYPES_H_INCLUDED__

namespace irr
{
namespace video
{

enum E_MATERIAL_TYPE
{
	EMT_SOLID = 0,
	EMT_SOLID_2_LAYER,
	EMT_SOLID_2_LAYER_DECAL,
	EMT_LIGHTMAP,
	EMT_LIGHTMAP_ADD,
	EMT_LIGHTMAP_M2,
	EMT_LIGHTMAP_M4,
	EMT_LIGHTMAP_LIGHTING,
	EMT_LIGHTMAP_LIGHTING_M2,
	EMT_LIGHTMAP_LIGHTING_M4,
	EMT_DETAIL_MAP,
	EMT_SPHERE_MAP,
	EMT_REFLECTION_2_LAYER,
	EMT_TRANSPARENT_ADD_COLOR,
	EMT_TRANSPARENT_ALPHA_CHANNEL,
	EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
	EMT_TRANSPARENT_VERTEX_ALPHA,
	EMT_TRANSPARENT_REFLECTION_2_LAYER,
	EMT_NORMAL_MAP_SOLID,
	EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR,
	EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA,
	EMT_PARALLAX_MAP_SOLID,
	EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR,
	EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA,
	EMT_ONETEXTURE_BLEND,
	EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA,

	EMT_BUILT_IN_COUNT,
	EMT_FORCE_32BIT = 0x7fffffff
};

//! Names of the built-in types in id order, null-terminated.
const char* const sBuiltInMaterialTypeNames[] =
{
	"solid",
	"solid_2layer",
	"solid_2layer_decal",
	"lightmap",
	"lightmap_add",
	"lightmap_m2",
	"lightmap_m4",
	"lightmap_light",
	"lightmap_light_m2",
	"lightmap_light_m4",
	"detail_map",
	"sphere_map",
	"reflection_2layer",
	"trans_add",
	"trans_alphach",
	"trans_alphach_ref",
	"trans_vertex_alpha",
	"trans_reflection_2layer",
	"normalmap_solid",
	"normalmap_trans_add",
	"normalmap_trans_vertexalpha",
	"parallaxmap_solid",
	"parallaxmap_trans_add",
	"parallaxmap_trans_vertexalpha",
	"onetexture_blend",
	"trans_texture_vertex_alpha",
	0
};

} // end namespace video
} // end namespace irr

#endif
