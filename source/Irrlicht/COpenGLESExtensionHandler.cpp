/*
 * Finds out what the GL context offers and keeps the answers as flags and limits for the driver to
 * read. The constructor sets cautious values, which hold until initExtensions() has run; that call
 * needs a current context, since it asks GL for its version, extension string and limits. Each
 * name in the string is looked up in a sorted table by findFeature(), and its index marks the
 * matching slot in FeatureAvailable. isAvailable() uses the same search, and the flags built on it
 * decide which further limits are asked for and what queryFeature() answers about frame-buffer
 * objects.
 */
#include "COpenGLESExtensionHandler.h"
#include "fast_atof.h"
#include "irrMath.h"
#include "os.h"

#include <stdio.h>
#include <string.h>

namespace irr
{
namespace video
{

// findFeature() relies on these names being in strcmp order; one out of place can hide itself and
// others. Digits and capitals sort before the underscore, and the underscore before small letters,
// so GL_SGIX_ names precede GL_SGI_ ones and GL_OES_EGL_image precedes GL_OES_blend_subtract. A
// position here is also the index into FeatureAvailable. OPENGL_FEATURE_COUNT has to change with
// the list: set too high, it would leave null entries for strcmp to read. The closing 0 lies just
// beyond the part that is searched.
const char* const OpenGLFeatureStrings[OPENGL_FEATURE_COUNT + 1] =
{
	"GL_3DFX_multisample",
	"GL_3DFX_tbuffer",
	"GL_3DFX_texture_compression_FXT1",
	"GL_AMD_compressed_3DC_texture",
	"GL_AMD_compressed_ATC_texture",
	"GL_ANGLE_texture_compression_dxt3",
	"GL_ANGLE_texture_compression_dxt5",
	"GL_APPLE_client_storage",
	"GL_APPLE_element_array",
	"GL_APPLE_fence",
	"GL_APPLE_framebuffer_multisample",
	"GL_APPLE_specular_vector",
	"GL_APPLE_texture_2D_limited_npot",
	"GL_APPLE_texture_format_BGRA8888",
	"GL_APPLE_texture_max_level",
	"GL_APPLE_texture_range",
	"GL_APPLE_transform_hint",
	"GL_APPLE_vertex_array_object",
	"GL_APPLE_vertex_array_range",
	"GL_APPLE_ycbcr_422",
	"GL_ARB_color_buffer_float",
	"GL_ARB_depth_texture",
	"GL_ARB_draw_buffers",
	"GL_ARB_fragment_program",
	"GL_ARB_fragment_program_shadow",
	"GL_ARB_fragment_shader",
	"GL_ARB_half_float_pixel",
	"GL_ARB_imaging",
	"GL_ARB_matrix_palette",
	"GL_ARB_multisample",
	"GL_ARB_multitexture",
	"GL_ARB_occlusion_query",
	"GL_ARB_pixel_buffer_object",
	"GL_ARB_point_parameters",
	"GL_ARB_point_sprite",
	"GL_ARB_shader_objects",
	"GL_ARB_shading_language_100",
	"GL_ARB_shadow",
	"GL_ARB_shadow_ambient",
	"GL_ARB_texture_border_clamp",
	"GL_ARB_texture_compression",
	"GL_ARB_texture_cube_map",
	"GL_ARB_texture_env_add",
	"GL_ARB_texture_env_combine",
	"GL_ARB_texture_env_crossbar",
	"GL_ARB_texture_env_dot3",
	"GL_ARB_texture_float",
	"GL_ARB_texture_mirrored_repeat",
	"GL_ARB_texture_non_power_of_two",
	"GL_ARB_texture_rectangle",
	"GL_ARB_transpose_matrix",
	"GL_ARB_vertex_blend",
	"GL_ARB_vertex_buffer_object",
	"GL_ARB_vertex_program",
	"GL_ARB_vertex_shader",
	"GL_ARB_window_pos",
	"GL_ATI_draw_buffers",
	"GL_ATI_element_array",
	"GL_ATI_envmap_bumpmap",
	"GL_ATI_fragment_shader",
	"GL_ATI_map_object_buffer",
	"GL_ATI_pn_triangles",
	"GL_ATI_separate_stencil",
	"GL_ATI_text_fragment_shader",
	"GL_ATI_texture_env_combine3",
	"GL_ATI_texture_float",
	"GL_ATI_texture_mirror_once",
	"GL_ATI_vertex_array_object",
	"GL_ATI_vertex_attrib_array_object",
	"GL_ATI_vertex_streams",
	"GL_EXT_422_pixels",
	"GL_EXT_abgr",
	"GL_EXT_bgra",
	"GL_EXT_blend_color",
	"GL_EXT_blend_equation_separate",
	"GL_EXT_blend_func_separate",
	"GL_EXT_blend_logic_op",
	"GL_EXT_blend_minmax",
	"GL_EXT_blend_subtract",
	"GL_EXT_clip_volume_hint",
	"GL_EXT_cmyka",
	"GL_EXT_color_subtable",
	"GL_EXT_compiled_vertex_array",
	"GL_EXT_compressed_ETC1_RGB8_sub_texture",
	"GL_EXT_convolution",
	"GL_EXT_coordinate_frame",
	"GL_EXT_copy_texture",
	"GL_EXT_cull_vertex",
	"GL_EXT_debug_label",
	"GL_EXT_debug_marker",
	"GL_EXT_depth_bounds_test",
	"GL_EXT_discard_framebuffer",
	"GL_EXT_draw_range_elements",
	"GL_EXT_fog_coord",
	"GL_EXT_framebuffer_blit",
	"GL_EXT_framebuffer_multisample",
	"GL_EXT_framebuffer_object",
	"GL_EXT_histogram",
	"GL_EXT_index_array_formats",
	"GL_EXT_index_func",
	"GL_EXT_index_material",
	"GL_EXT_index_texture",
	"GL_EXT_light_texture",
	"GL_EXT_map_buffer_range",
	"GL_EXT_misc_attribute",
	"GL_EXT_multi_draw_arrays",
	"GL_EXT_multisample",
	"GL_EXT_multisampled_render_to_texture",
	"GL_EXT_packed_depth_stencil",
	"GL_EXT_packed_pixels",
	"GL_EXT_paletted_texture",
	"GL_EXT_pixel_buffer_object",
	"GL_EXT_pixel_transform",
	"GL_EXT_pixel_transform_color_table",
	"GL_EXT_point_parameters",
	"GL_EXT_polygon_offset",
	"GL_EXT_polygon_offset_clamp",
	"GL_EXT_read_format_bgra",
	"GL_EXT_rescale_normal",
	"GL_EXT_robustness",
	"GL_EXT_sRGB",
	"GL_EXT_secondary_color",
	"GL_EXT_separate_specular_color",
	"GL_EXT_shadow_funcs",
	"GL_EXT_shared_texture_palette",
	"GL_EXT_stencil_clear_tag",
	"GL_EXT_stencil_two_side",
	"GL_EXT_stencil_wrap",
	"GL_EXT_subtexture",
	"GL_EXT_texture",
	"GL_EXT_texture3D",
	"GL_EXT_texture_compression_dxt1",
	"GL_EXT_texture_compression_s3tc",
	"GL_EXT_texture_cube_map",
	"GL_EXT_texture_env_add",
	"GL_EXT_texture_env_combine",
	"GL_EXT_texture_env_dot3",
	"GL_EXT_texture_filter_anisotropic",
	"GL_EXT_texture_format_BGRA8888",
	"GL_EXT_texture_lod_bias",
	"GL_EXT_texture_mirror_clamp",
	"GL_EXT_texture_object",
	"GL_EXT_texture_perturb_normal",
	"GL_EXT_texture_rectangle",
	"GL_EXT_texture_sRGB",
	"GL_EXT_texture_storage",
	"GL_EXT_texture_type_2_10_10_10_REV",
	"GL_EXT_vertex_array",
	"GL_EXT_vertex_shader",
	"GL_EXT_vertex_weighting",
	"GL_HP_convolution_border_modes",
	"GL_HP_image_transform",
	"GL_HP_occlusion_test",
	"GL_HP_texture_lighting",
	"GL_IBM_cull_vertex",
	"GL_IBM_multimode_draw_arrays",
	"GL_IBM_rasterpos_clip",
	"GL_IBM_texture_mirrored_repeat",
	"GL_IBM_vertex_array_lists",
	"GL_IMG_multisampled_render_to_texture",
	"GL_IMG_read_format",
	"GL_IMG_texture_compression_pvrtc",
	"GL_IMG_texture_env_enhanced_fixed_function",
	"GL_IMG_texture_format_BGRA8888",
	"GL_IMG_user_clip_plane",
	"GL_IMG_vertex_program",
	"GL_INGR_blend_func_separate",
	"GL_INGR_color_clamp",
	"GL_INGR_interlace_read",
	"GL_INTEL_parallel_arrays",
	"GL_KHR_debug",
	"GL_KHR_no_error",
	"GL_KHR_robustness",
	"GL_KHR_texture_compression_astc_ldr",
	"GL_MESA_pack_invert",
	"GL_MESA_resize_buffers",
	"GL_MESA_window_pos",
	"GL_MESA_ycbcr_texture",
	"GL_NV_blend_square",
	"GL_NV_copy_depth_to_color",
	"GL_NV_depth_clamp",
	"GL_NV_evaluators",
	"GL_NV_fence",
	"GL_NV_float_buffer",
	"GL_NV_fog_distance",
	"GL_NV_fragment_program",
	"GL_NV_fragment_program2",
	"GL_NV_fragment_program_option",
	"GL_NV_half_float",
	"GL_NV_light_max_exponent",
	"GL_NV_multisample_filter_hint",
	"GL_NV_occlusion_query",
	"GL_NV_packed_depth_stencil",
	"GL_NV_pixel_data_range",
	"GL_NV_point_sprite",
	"GL_NV_primitive_restart",
	"GL_NV_register_combiners",
	"GL_NV_register_combiners2",
	"GL_NV_stencil_two_side",
	"GL_NV_texgen_emboss",
	"GL_NV_texgen_reflection",
	"GL_NV_texture_compression_vtc",
	"GL_NV_texture_env_combine4",
	"GL_NV_texture_expand_normal",
	"GL_NV_texture_rectangle",
	"GL_NV_texture_shader",
	"GL_NV_texture_shader2",
	"GL_NV_texture_shader3",
	"GL_NV_vertex_array_range",
	"GL_NV_vertex_array_range2",
	"GL_NV_vertex_program",
	"GL_NV_vertex_program1_1",
	"GL_NV_vertex_program2",
	"GL_NV_vertex_program2_option",
	"GL_NV_vertex_program3",
	"GL_OES_EGL_image",
	"GL_OES_EGL_image_external",
	"GL_OES_EGL_sync",
	"GL_OES_blend_equation_separate",
	"GL_OES_blend_func_separate",
	"GL_OES_blend_subtract",
	"GL_OES_byte_coordinates",
	"GL_OES_compressed_ETC1_RGB8_texture",
	"GL_OES_compressed_paletted_texture",
	"GL_OES_depth24",
	"GL_OES_depth32",
	"GL_OES_draw_texture",
	"GL_OES_element_index_uint",
	"GL_OES_extended_matrix_palette",
	"GL_OES_fbo_render_mipmap",
	"GL_OES_fixed_point",
	"GL_OES_framebuffer_object",
	"GL_OES_mapbuffer",
	"GL_OES_matrix_get",
	"GL_OES_matrix_palette",
	"GL_OES_packed_depth_stencil",
	"GL_OES_point_size_array",
	"GL_OES_point_sprite",
	"GL_OES_query_matrix",
	"GL_OES_read_format",
	"GL_OES_required_internalformat",
	"GL_OES_rgb8_rgba8",
	"GL_OES_single_precision",
	"GL_OES_stencil1",
	"GL_OES_stencil4",
	"GL_OES_stencil8",
	"GL_OES_stencil_wrap",
	"GL_OES_surfaceless_context",
	"GL_OES_texture_cube_map",
	"GL_OES_texture_env_crossbar",
	"GL_OES_texture_mirrored_repeat",
	"GL_OES_texture_npot",
	"GL_OES_vertex_array_object",
	"GL_OML_interlace",
	"GL_OML_resample",
	"GL_OML_subsample",
	"GL_PGI_misc_hints",
	"GL_PGI_vertex_hints",
	"GL_QCOM_driver_control",
	"GL_QCOM_extended_get",
	"GL_QCOM_tiled_rendering",
	"GL_QCOM_writeonly_rendering",
	"GL_REND_screen_coordinates",
	"GL_S3_s3tc",
	"GL_SGIS_detail_texture",
	"GL_SGIS_fog_function",
	"GL_SGIS_generate_mipmap",
	"GL_SGIS_multisample",
	"GL_SGIS_pixel_texture",
	"GL_SGIS_point_line_texgen",
	"GL_SGIS_point_parameters",
	"GL_SGIS_sharpen_texture",
	"GL_SGIS_texture4D",
	"GL_SGIS_texture_border_clamp",
	"GL_SGIS_texture_color_mask",
	"GL_SGIS_texture_edge_clamp",
	"GL_SGIS_texture_filter4",
	"GL_SGIS_texture_lod",
	"GL_SGIS_texture_select",
	"GL_SGIX_async",
	"GL_SGIX_async_histogram",
	"GL_SGIX_async_pixel",
	"GL_SGIX_blend_alpha_minmax",
	"GL_SGIX_calligraphic_fragment",
	"GL_SGIX_clipmap",
	"GL_SGIX_convolution_accuracy",
	"GL_SGIX_depth_pass_instrument",
	"GL_SGIX_depth_texture",
	"GL_SGIX_flush_raster",
	"GL_SGIX_fog_offset",
	"GL_SGIX_fog_scale",
	"GL_SGIX_fragment_lighting",
	"GL_SGIX_framezoom",
	"GL_SGIX_igloo_interface",
	"GL_SGIX_instruments",
	"GL_SGIX_interlace",
	"GL_SGIX_ir_instrument1",
	"GL_SGIX_list_priority",
	"GL_SGIX_pixel_texture",
	"GL_SGIX_pixel_tiles",
	"GL_SGIX_polynomial_ffd",
	"GL_SGIX_reference_plane",
	"GL_SGIX_resample",
	"GL_SGIX_scalebias_hint",
	"GL_SGIX_shadow",
	"GL_SGIX_shadow_ambient",
	"GL_SGIX_sprite",
	"GL_SGIX_subsample",
	"GL_SGIX_tag_sample_buffer",
	"GL_SGIX_texture_add_env",
	"GL_SGIX_texture_coordinate_clamp",
	"GL_SGIX_texture_lod_bias",
	"GL_SGIX_texture_multi_buffer",
	"GL_SGIX_texture_scale_bias",
	"GL_SGIX_vertex_preclip",
	"GL_SGIX_ycrcb",
	"GL_SGI_color_matrix",
	"GL_SGI_color_table",
	"GL_SGI_texture_color_table",
	"GL_SUNX_constant_data",
	"GL_SUN_convolution_border_modes",
	"GL_SUN_global_alpha",
	"GL_SUN_mesh_array",
	"GL_SUN_slice_accum",
	"GL_SUN_triangle_list",
	"GL_SUN_vertex",
	"GL_WIN_phong_shading",
	"GL_WIN_specular_fog",
	0
};

// These values describe a context that has not been asked yet. MaxAnisotropy, MaxPaletteMatrices
// and MaxVertexUnits keep them for good when their extension is missing, and MaxIndices is not
// asked for by initExtensions() at all.
COpenGLESExtensionHandler::COpenGLESExtensionHandler()
: StencilBuffer(false), AnisotropicFilter(false), MaxTextureUnits(1), MaxLights(1), MaxIndices(65535),
  MaxAnisotropy(1.0f), MaxUserClipPlanes(0), MaxPaletteMatrices(0), MaxVertexUnits(0), Version(0),
  FramebufferObject(false), MirroredRepeat(false), FormatBGRA8888(false), MatrixPalette(false)
{
	// initExtensions() sets entries to true but does not clear any, so they have to start out
	// false.
	for (u32 i = 0; i < OPENGL_FEATURE_COUNT; ++i)
		FeatureAvailable[i] = false;
}

// Binary search for a full extension name. The result is its position in the table, or -1 for null
// or a name that is not listed. It reads nothing but the table, so it works before
// initExtensions() too.
s32 COpenGLESExtensionHandler::findFeature(const char* name)
{
	if (!name)
		return -1;
	// the table is sorted byte-wise
	s32 lo = 0;
	s32 hi = (s32)OPENGL_FEATURE_COUNT - 1;
	// If the name is in the table it lies between lo and hi, both included. Each round drops at
	// least mid, so for an unlisted name lo ends up above hi and the loop stops.
	while (lo <= hi)
	{
		const s32 mid = (lo + hi) / 2;
		// Whole names are compared, so GL_EXT_texture is not mistaken for GL_EXT_texture3D, which
		// begins the same way.
		const int c = strcmp(name, OpenGLFeatureStrings[mid]);
		if (c == 0)
			return mid;
		if (c < 0)
			hi = mid - 1;
		else
			lo = mid + 1;
	}
	return -1;
}

bool COpenGLESExtensionHandler::isAvailable(const char* name) const
{
	// An extension that GL reports but the table lacks answers false here, so a new name must be
	// added to the table before it can be asked for. The test for -1 has to stand before the array
	// access.
	const s32 i = findFeature(name);
	return i >= 0 && FeatureAvailable[i];
}

void COpenGLESExtensionHandler::initExtensions(bool stencilBuffer)
{
	// "OpenGL ES-CM 1.1" starts with a letter and so reads as version 0
	const char* versionText = reinterpret_cast<const char*>(GL.glGetString(GL_VERSION));
	// If GL gives no text the version counts as 0, and the second message below is logged.
	const f32 v = versionText ? core::fast_atof(versionText) : 0.0f;
	// Packs major and minor into one number: 1.5 gives 1 * 100 + 5 = 105, which the test below
	// compares with 102.
	Version = (u16)(core::floor32(v) * 100 + core::ceil32(core::fract(v) * 10.0f));
	// OpenGL ES 1.x is always below 1.2: that is expected here, not a fault.
	if (Version >= 102)
		os::Printer::log("OpenGL driver version is 1.2 or better.", ELL_INFORMATION);
	else
		os::Printer::log("OpenGL driver version is not 1.2 or better.", ELL_INFORMATION);

	const char* extensions = reinterpret_cast<const char*>(GL.glGetString(GL_EXTENSIONS));
	if (extensions)
	{
		// The list is logged as GL gave it, so names that the table does not know show up there as
		// well.
		os::Printer::log(extensions, ELL_INFORMATION);
		// Room for one name and its closing zero. A name of 256 characters or more is skipped, not
		// cut short, so it cannot match something else by its beginning.
		char token[256];
		const char* p = extensions;
		while (*p)
		{
			const char* end = p;
			while (*end && *end != ' ')
				++end;
			const size_t length = (size_t)(end - p);
			// A leading space or two in a row give a length of 0, which is passed over.
			if (length && length < sizeof(token))
			{
				// The string belongs to GL and its names end in a space, so each is copied out and
				// closed with a zero before strcmp sees it.
				memcpy(token, p, length);
				token[length] = 0;
				const s32 i = findFeature(token);
				if (i >= 0)
					FeatureAvailable[i] = true;
			}
			// Steps over the space, or stays on the closing zero so that the outer loop ends.
			p = *end ? end + 1 : end;
		}
	}

	// These flags have to be set after the loop, since isAvailable() reads what it marked, and
	// before the limits below, two groups of which depend on them.
	AnisotropicFilter = isAvailable("GL_EXT_texture_filter_anisotropic");
	FramebufferObject = isAvailable("GL_OES_framebuffer_object");
	MirroredRepeat = isAvailable("GL_OES_texture_mirrored_repeat");
	// Either of the two extensions is enough for this flag.
	FormatBGRA8888 = isAvailable("GL_IMG_texture_format_BGRA8888") || isAvailable("GL_EXT_texture_format_BGRA8888");
	MatrixPalette = isAvailable("GL_OES_matrix_palette");
	// Taken from the caller, not asked of GL. When it is false, both stencil shadow methods of the
	// driver return without drawing.
	StencilBuffer = stencilBuffer;

	// value goes back to 0 before each later query, because GL leaves it alone when a query fails.
	// The limit then falls to its lowest allowed value instead of taking over the previous answer.
	GLint value = 0;
	GL.glGetIntegerv(GL_MAX_TEXTURE_UNITS, &value);
	// However many units GL reports, between 1 and 4 are used: 8 becomes 4, and a failed query
	// still gives 1.
	MaxTextureUnits = (u8)core::clamp<GLint>(value, 1, 4);
	value = 0;
	GL.glGetIntegerv(GL_MAX_LIGHTS, &value);
	// The limit is kept in a u8, where 256 would turn into 0, so it is held at 255.
	// addDynamicLight() refuses lights beyond this number.
	MaxLights = (u8)core::clamp<GLint>(value, 0, 255);
	if (AnisotropicFilter)
	{
		// GL knows this limit only together with the extension. Without it MaxAnisotropy stays at
		// the constructor's 1.0.
		GLfloat maxAnisotropy = 1.0f;
		GL.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
		MaxAnisotropy = maxAnisotropy;
	}
	// asking for the palette limits without the extension only leaves an error behind
	if (MatrixPalette)
	{
		value = 0;
		GL.glGetIntegerv(GL_MAX_PALETTE_MATRICES_OES, &value);
		MaxPaletteMatrices = (u32)value;
		value = 0;
		GL.glGetIntegerv(GL_MAX_VERTEX_UNITS_OES, &value);
		MaxVertexUnits = (u32)value;
	}
	value = 0;
	GL.glGetIntegerv(GL_MAX_CLIP_PLANES, &value);
	// Held within a u8 like the number of lights; 0 stands for no user clip planes.
	MaxUserClipPlanes = (u8)core::clamp<GLint>(value, 0, 255);
}

// Answers for the few features listed here. Any other gets false, even when an extension for it
// was found and has its own flag, so callers who need such a flag must read the member itself.
bool COpenGLESExtensionHandler::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
	switch (feature)
	{
	case EVDF_MULTITEXTURE:
	case EVDF_BILINEAR_FILTER:
	case EVDF_MIP_MAP:
	case EVDF_VERTEX_BUFFER_OBJECT:
		// These four do not depend on anything initExtensions() found.
		return true;
	case EVDF_FRAMEBUFFER_OBJECT:
		// False until initExtensions() has found GL_OES_framebuffer_object in the extension
		// string.
		return FramebufferObject;
	default:
		return false;
	}
}

} // end namespace video
} // end namespace irr
