// Sphere-map texture coordinates computed on the CPU: OpenGL ES 1.1 has no texture
// coordinate generation. Results are turned for the screen orientation, because the
// driver rotates the whole 3-D view for the landscape screen.
#ifndef __C_SPHERE_MAP_GENERATOR_H_INCLUDED__
#define __C_SPHERE_MAP_GENERATOR_H_INCLUDED__

#include "irrTypes.h"
#include "matrix4.h"
#include "IVideoDriver.h"

namespace irr
{
namespace video
{

//! The fixed-function sphere map: for each vertex the eye direction to the model-view
//! position is reflected about the normal, and (s, t) = r.xy / m + 0.5 with
//! m = 2 sqrt(r.x² + r.y² + (r.z + 1)²). The normal is turned by `normalMatrix` and
//! normalised when one is given, else by the model-view's rotation part as it is.
//! Positions and normals are 3 floats, the output 2 floats; strides are in bytes, 0
//! meaning tightly packed. An orientation outside 0..3 writes nothing.
void computeSphereMapTexCoords(const core::matrix4& modelView, const core::matrix4* normalMatrix,
		u32 vertexCount, const void* positions, s32 positionStride,
		const void* normals, s32 normalStride, void* texCoords, s32 texCoordStride,
		E_ORTHO_ORIENTATION orientation);

//! The cheap form: (s, t) = 0.5 + 0.5 (x, y) of the normal turned by the matrix's
//! rotation part; with `normalize`, x and y are divided by the turned normal's length.
//! Same layouts and orientation handling as computeSphereMapTexCoords.
void computeSimpleSphereMapTexCoords(const core::matrix4& matrix, u32 vertexCount,
		const void* normals, s32 normalStride, void* texCoords, s32 texCoordStride,
		bool normalize, E_ORTHO_ORIENTATION orientation);

} // end namespace video
} // end namespace irr

#endif
