// The rotation a scene node keeps: a quaternion that also reads and writes Euler degrees,
// so engine code written for degree rotations keeps its meaning.
#ifndef __IRR_NODE_ROTATION_H_INCLUDED__
#define __IRR_NODE_ROTATION_H_INCLUDED__

#include "quaternion.h"

namespace irr
{
namespace core
{

class NodeRotation : public quaternion
{
public:
	NodeRotation() : quaternion(0.f, 0.f, 0.f, 1.f) {}
	NodeRotation(const quaternion& q) : quaternion(q) {}
	NodeRotation(f32 x, f32 y, f32 z, f32 w) : quaternion(x, y, z, w) {}

	//! From Euler angles in degrees. Explicit: the engine quaternion's own vector
	//! constructor takes radians, and mixing the two silently would be a trap.
	explicit NodeRotation(const vector3df& eulerDegrees) : quaternion(eulerDegrees * DEGTORAD) {}

	NodeRotation& operator=(const quaternion& q)
	{
		quaternion::operator=(q);
		return *this;
	}

	//! Euler angles in degrees.
	vector3df toEulerDegrees() const
	{
		vector3df euler;
		toEuler(euler);
		return euler * RADTODEG;
	}

	operator vector3df() const { return toEulerDegrees(); }

	using quaternion::operator*;

	//! Scales the Euler angles (degrees * DEGTORAD gives radians), never the quaternion.
	vector3df operator*(f32 s) const { return toEulerDegrees() * s; }

	vector3df operator+(const vector3df& v) const { return toEulerDegrees() + v; }
};

//! Product of two affine matrices (the last column taken as 0, 0, 0, 1), skipping the
//! work when either one is flagged as identity; equals a * b.
inline matrix4& mult34(const matrix4& a, const matrix4& b, matrix4& out)
{
	if (a.getDefinitelyIdentityMatrix())
	{
		out = b;
		return out;
	}
	if (b.getDefinitelyIdentityMatrix())
	{
		out = a;
		return out;
	}
	const f32* m1 = a.pointer();
	const f32* m2 = b.pointer();
	f32 r[16];
	for (u32 c = 0; c < 3; ++c)
	{
		for (u32 row = 0; row < 12; row += 4)
			r[row + c] = m1[c] * m2[row] + m1[4 + c] * m2[row + 1] + m1[8 + c] * m2[row + 2];
		r[12 + c] = m1[c] * m2[12] + m1[4 + c] * m2[13] + m1[8 + c] * m2[14] + m1[12 + c];
	}
	r[3] = r[7] = r[11] = 0.f;
	r[15] = 1.f;
	out.setM(r);
	out.setDefinitelyIdentityMatrix(false);
	return out;
}

} // end namespace core
} // end namespace irr

#endif
