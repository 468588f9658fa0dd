// What the OpenGL ES implementation offers: its version, its extensions and the limits the
// driver works within. A member of the driver, which reads the fields directly.
#ifndef __C_OPENGLES_EXTENSION_HANDLER_H_INCLUDED__
#define __C_OPENGLES_EXTENSION_HANDLER_H_INCLUDED__

#include "irrTypes.h"
#include "EDriverFeatures.h"
#include "COpenGLESFunctions.h"

namespace irr
{
namespace video
{

//! Number of extension names the handler recognises.
const u32 OPENGL_FEATURE_COUNT = 328;

//! Extension names the handler recognises, in byte order; null-terminated.
extern const char* const OpenGLFeatureStrings[OPENGL_FEATURE_COUNT + 1];

class COpenGLESExtensionHandler
{
public:
	COpenGLESExtensionHandler();

	//! Reads GL_VERSION, GL_EXTENSIONS and the limits of the current context.
	void initExtensions(bool stencilBuffer);

	bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const;

	//! Index of a name in OpenGLFeatureStrings, or -1 when it is not recognised.
	static s32 findFeature(const char* name);
	//! Whether the recognised extension of that name is listed by GL (false for unknown names).
	bool isAvailable(const char* name) const;

	bool StencilBuffer;
	bool AnisotropicFilter;
	//! GL's texture units, at most the four the driver uses.
	u8 MaxTextureUnits;
	u8 MaxLights;
	u32 MaxIndices;
	f32 MaxAnisotropy;
	u8 MaxUserClipPlanes;
	//! Limits of GL_OES_matrix_palette; 0 when GL does not list it.
	u32 MaxPaletteMatrices;
	u32 MaxVertexUnits;
	//! Major version times 100 plus the first decimal.
	u16 Version;

	// The extensions the driver itself looks at, resolved once.
	bool FramebufferObject;
	bool MirroredRepeat;
	//! 32-bit images can be handed to GL in their own byte order (BGRA).
	bool FormatBGRA8888;
	bool MatrixPalette;

	//! One flag per entry of OpenGLFeatureStrings.
	bool FeatureAvailable[OPENGL_FEATURE_COUNT];
};

} // end namespace video
} // end namespace irr

#endif
