// The 3-D screen rotation as transforms: the game is drawn in landscape on a display whose
// pixels are addressed in portrait. Cameras adapt their projection and view matrices with
// the first two; picking converts screen positions with the last two. The orientation
// setting itself belongs to a concrete driver (the base's getter returns 0).
#include "CNullDriver.h"
#include <math.h>

namespace irr
{
namespace video
{

namespace
{
inline bool isQuarterTurn(E_ORTHO_ORIENTATION o)
{
	return o == EOO_QUARTER_TURN || o == EOO_THREE_QUARTER_TURN;
}
}

void CNullDriver::Orientation3DProjectionTransform(f32* m, E_ORTHO_ORIENTATION orientation)
{
	if (!m || !isQuarterTurn(orientation))
		return;

	// Keep the aspect and let the vertical field of view span the wider axis. The steps and
	// their precisions are fixed so that results match to the last bit.
	const f32 s = m[5];
	const f32 r = m[0];
	const f32 fovY = atanf(1.0f / s) * 2.0f;
	const f32 b = tanf(fovY * 0.5f);
	const f32 c = atanf(r * b / s) * 2.0f;
	const f32 half = c * 0.5f;
	const f32 yScale = (f32)(1.0 / tan((double)half));
	m[5] = yScale;
	m[0] = yScale / (s / r);
}

void CNullDriver::Orientation3DViewTransform(f32* m, E_ORTHO_ORIENTATION orientation)
{
	if (!m || orientation == EOO_NONE || (u32)orientation > (u32)EOO_THREE_QUARTER_TURN)
		return;

	// x column: 0, 4, 8, 12; y column: 1, 5, 9, 13
	if (isQuarterTurn(orientation))
	{
		for (u32 i = 0; i < 16; i += 4)
			core::swap(m[i], m[i + 1]);
	}
	// negation flips the sign bit only, so 0 becomes -0
	if (orientation == EOO_HALF_TURN || orientation == EOO_THREE_QUARTER_TURN)
	{
		for (u32 i = 1; i < 16; i += 4)
			m[i] = -m[i];
	}
	if (orientation == EOO_QUARTER_TURN || orientation == EOO_HALF_TURN)
	{
		for (u32 i = 0; i < 16; i += 4)
			m[i] = -m[i];
	}
}

void CNullDriver::Orientation3D_ScreenPos2Internal(s32& x, s32& y)
{
	// relative to the viewport's size; its offset is not subtracted
	const core::rect<s32>& vp = getViewPort();
	const s32 w = vp.getWidth();
	const s32 h = vp.getHeight();
	const s32 sx = x;
	const s32 sy = y;
	switch (getOrientation3D())
	{
	case EOO_QUARTER_TURN:
		x = sy;
		y = h - sx;
		break;
	case EOO_HALF_TURN:
		x = w - sx;
		y = h - sy;
		break;
	case EOO_THREE_QUARTER_TURN:
		x = w - sy;
		y = sx;
		break;
	default:
		break;
	}
}

void CNullDriver::Orientation3D_Internal2ScreenPos(s32& x, s32& y)
{
	const core::rect<s32>& vp = getViewPort();
	const s32 w = vp.getWidth();
	const s32 h = vp.getHeight();
	const s32 ix = x;
	const s32 iy = y;
	switch (getOrientation3D())
	{
	case EOO_QUARTER_TURN:
		x = h - iy;
		y = ix;
		break;
	case EOO_HALF_TURN:
		x = w - ix;
		y = h - iy;
		break;
	case EOO_THREE_QUARTER_TURN:
		x = iy;
		y = w - ix;
		break;
	default:
		break;
	}
}

} // end namespace video
} // end namespace irr
