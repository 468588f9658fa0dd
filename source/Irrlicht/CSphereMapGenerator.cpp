/*
 * Fills in sphere-map texture coordinates, one pair per vertex, from strided arrays. The full form
 * reflects the direction from eye to vertex about the normal; the simple form uses the transformed
 * normal alone. Both read through read3 and write through writeTurned, which also turns the result
 * for the screen orientation. Both leave the output untouched when that orientation is not one of
 * the four turns.
 */
#include "CSphereMapGenerator.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

struct SVec3
{
	f32 x, y, z;
};

inline SVec3 read3(const u8* base, u32 stride, u32 i)
{
	// memcpy lets the vertex data sit at any alignment; SVec3 must stay three floats, 12 bytes, to
	// match the arrays.
	SVec3 v;
	memcpy(&v, base + (size_t)i * stride, sizeof(v));
	return v;
}

// Writes (0.5 + a, 0.5 + b) turned for the screen orientation (0 none, 1 a quarter
// turn, 2 a half turn, 3 three quarters); the caller has checked it is one of the four.
inline void writeTurned(u8* out, u32 stride, u32 i, f32 a, f32 b, E_ORTHO_ORIENTATION orientation)
{
	// With a = 0.25 and b = 0.1, a quarter turn gives (0.6, 0.25) and a half turn (0.75, 0.4).
	f32 st[2];
	switch ((s32)orientation)
	{
	case 1: st[0] = 0.5f + b; st[1] = 0.5f - a; break;
	case 2: st[0] = 0.5f + a; st[1] = 0.5f - b; break;
	case 3: st[0] = 0.5f + b; st[1] = 0.5f + a; break;
	default: st[0] = 0.5f + a; st[1] = 0.5f + b; break;
	}
	memcpy(out + (size_t)i * stride, st, sizeof(st));
}

inline bool isTurn(E_ORTHO_ORIENTATION orientation)
{
	return (s32)orientation >= 0 && (s32)orientation <= 3;
}

// GL reports a tightly packed array's stride as 0.
inline u32 effectiveStride(s32 stride, u32 packed)
{
	return stride > 0 ? (u32)stride : packed;
}

} // end anonymous namespace

void computeSphereMapTexCoords(const core::matrix4& modelView, const core::matrix4* normalMatrix,
		u32 vertexCount, const void* positions, s32 positionStride,
		const void* normals, s32 normalStride, void* texCoords, s32 texCoordStride,
		E_ORTHO_ORIENTATION orientation)
{
	if (!isTurn(orientation))
		return;
	const f32* m = modelView.pointer();
	// Without a normal matrix the upper 3x3 of modelView turns the normals, and the normalising
	// step below is skipped.
	const f32* nm = normalMatrix ? normalMatrix->pointer() : m;
	const u8* pos = (const u8*)positions;
	const u8* nrm = (const u8*)normals;
	u8* out = (u8*)texCoords;
	const u32 ps = effectiveStride(positionStride, 12);
	const u32 ns = effectiveStride(normalStride, 12);
	const u32 os = effectiveStride(texCoordStride, 8);

	for (u32 i = 0; i < vertexCount; ++i)
	{
		const SVec3 p = read3(pos, ps, i);
		const SVec3 n = read3(nrm, ns, i);

		f32 ex = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
		f32 ey = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
		f32 ez = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
		const f32 el = sqrtf(ex * ex + ey * ey + ez * ez);
		// A vertex exactly at the eye has no direction; it stays zero instead of dividing by zero.
		if (el != 0.f)
		{
			ex /= el;
			ey /= el;
			ez /= el;
		}

		f32 nx = n.x * nm[0] + n.y * nm[4] + n.z * nm[8];
		f32 ny = n.x * nm[1] + n.y * nm[5] + n.z * nm[9];
		f32 nz = n.x * nm[2] + n.y * nm[6] + n.z * nm[10];
		if (normalMatrix)
		{
			const f32 nl = sqrtf(nx * nx + ny * ny + nz * nz);
			if (nl != 0.f)
			{
				nx /= nl;
				ny /= nl;
				nz /= nl;
			}
		}

		// Reflects e about n, then adds 1 to z and scales so that x and y fall within half a unit
		// of the centre. For e = (0, 0, -1) and n = (0.6, 0, 0.8), d2 is -1.6, rx 0.96 and rz1
		// 1.28; their length is 1.6, so k is 0.3125 and the unturned result is (0.8, 0.5).
		const f32 d2 = 2.f * (ex * nx + ey * ny + ez * nz);
		const f32 rx = ex - d2 * nx;
		const f32 ry = ey - d2 * ny;
		const f32 rz1 = ez - d2 * nz + 1.f;
		const f32 k = 0.5f / sqrtf(rx * rx + ry * ry + rz1 * rz1);
		writeTurned(out, os, i, rx * k, ry * k, orientation);
	}
}

void computeSimpleSphereMapTexCoords(const core::matrix4& matrix, u32 vertexCount,
		const void* normals, s32 normalStride, void* texCoords, s32 texCoordStride,
		bool normalize, E_ORTHO_ORIENTATION orientation)
{
	if (!isTurn(orientation))
		return;
	const f32* m = matrix.pointer();
	const u8* nrm = (const u8*)normals;
	u8* out = (u8*)texCoords;
	const u32 ns = effectiveStride(normalStride, 12);
	const u32 os = effectiveStride(texCoordStride, 8);

	for (u32 i = 0; i < vertexCount; ++i)
	{
		const SVec3 n = read3(nrm, ns, i);
		f32 x = n.x * m[0] + n.y * m[4] + n.z * m[8];
		f32 y = n.x * m[1] + n.y * m[5] + n.z * m[9];
		// z is needed only for the length. Under an identity matrix (0, 3, 4) has length 5, so y
		// becomes 0.6 and the unturned pair is (0.5, 0.8).
		if (normalize)
		{
			const f32 z = n.x * m[2] + n.y * m[6] + n.z * m[10];
			const f32 len2 = x * x + y * y + z * z;
			if (len2 != 0.f)
			{
				const f32 len = sqrtf(len2);
				x /= len;
				y /= len;
			}
		}
		writeTurned(out, os, i, 0.5f * x, 0.5f * y, orientation);
	}
}

} // end namespace video
} // end namespace irr
