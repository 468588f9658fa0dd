/*
 * Does the integer arithmetic for posing. Init fills the sine, cosine and arc cosine tables, and
 * Slerp reads them through g_mathObject, so the tables must be filled and that pointer set before
 * rotations are blended. Sqrt needs only the constant SqrtTab. SetRotation turns a quaternion into
 * a matrix and Then chains matrices, with points taken as row vectors.
 */
#include "LibAvatar/MathInt.h"

#include <cmath>

const std::uint16_t SqrtTab[4097] = {
#include "LibAvatar/SqrtTab.inc"
};

CMathInt* CMathInt::g_mathObject = nullptr;

void CMathInt::Init()
{
	m_count = 4096;
	m_sin = new std::int32_t[4096]();
	m_cos = new std::int32_t[4096]();
	m_acos = new std::int32_t[4096]();
	for (int i = 0; i < 4096; ++i)
	{
		// The angle goes through float on purpose: entry 1024 lands just past 90 degrees.
		const double a = (float)(2.0 * i * M_PI / 4096.0);
		m_sin[i] = (int)(std::sin(a) * 65536.0);
		m_cos[i] = (int)(std::cos(a) * 65536.0);
		// Entry i stands for the cosine i / 2048 - 1: entry 0 is -1 and gives 2048 steps, entry
		// 2048 is 0 and gives 1024. A cosine of exactly 1 has no entry.
		const float x = ((float)i + (float)i) / 4096.0f - 1.0f;
		m_acos[i] = (int)(std::acos((double)x) * 4096.0 / (2.0 * M_PI));
	}
}

void CMathInt::Cleanup()
{
	delete[] m_sin;
	delete[] m_cos;
	delete[] m_acos;
	m_sin = m_cos = m_acos = nullptr;
}

// Larger values are shifted down by an even number of bits to index the table, and the dropped
// bits interpolate towards the next entry. For 10000 the index is 625 with no remainder, the entry
// is 25600, and 25600 >> 8 gives 100.
int CMathInt::Sqrt(int value)
{
	const std::uint32_t v = (std::uint32_t)value;
	auto lerp = [](std::uint32_t n, std::uint32_t f, int shift) -> std::uint32_t {
		const std::uint32_t t = SqrtTab[n];
		if (f == 0)
			return t;
		return t + (((std::uint32_t)(SqrtTab[n + 1] - t) * f) >> shift);
	};
	if (v < 4096)
		return SqrtTab[v] >> 10;
	if (v < 65536)
		return (int)(lerp(v >> 4, v & 15, 4) >> 8);
	if (v < (1u << 24))
		return (int)(lerp(v >> 12, v & 4095, 12) >> 4);
	return (int)lerp(v >> 20, v & 0xFFFFF, 20);
}

namespace
{
	inline std::int32_t Mul(std::int32_t a, std::int32_t b)
	{
		return (std::int32_t)(((std::int64_t)a * b) >> 16);
	}

	//! Negation that wraps the most negative value to itself, as the hardware does, where
	//! damaged clips carry it.
	inline std::int32_t Neg(std::int32_t v)
	{
		return (std::int32_t)(0u - (std::uint32_t)v);
	}
}

C3DQuatInt C3DQuatInt::Slerp(C3DQuatInt to, int t) const
{
	const C3DQuatInt& from = *this;
	std::int64_t dot = ((std::int64_t)from.x * to.x + (std::int64_t)from.y * to.y + (std::int64_t)from.z * to.z
			+ (std::int64_t)from.w * to.w) >> 16;
	// A quaternion and its negative are the same rotation; flipping the target makes the blend
	// take the shorter way round.
	if (dot < 0)
	{
		dot = -dot;
		to.x = Neg(to.x);
		to.y = Neg(to.y);
		to.z = Neg(to.z);
		to.w = Neg(to.w);
	}
	C3DQuatInt r;
	if (dot > 0xF333)
	{
		r.x = (std::int32_t)(from.x + ((((std::int64_t)to.x - from.x) * t) >> 16));
		r.y = (std::int32_t)(from.y + ((((std::int64_t)to.y - from.y) * t) >> 16));
		r.z = (std::int32_t)(from.z + ((((std::int64_t)to.z - from.z) * t) >> 16));
		r.w = (std::int32_t)(from.w + ((((std::int64_t)to.w - from.w) * t) >> 16));
		// Dropping 4 bits before squaring turns a unit length into 4096, so the sum is about 2^24
		// and fits the 32 bits that Sqrt takes.
		const std::int64_t n = (std::int64_t)(r.x >> 4) * (r.x >> 4) + (std::int64_t)(r.y >> 4) * (r.y >> 4)
			+ (std::int64_t)(r.z >> 4) * (r.z >> 4) + (std::int64_t)(r.w >> 4) * (r.w >> 4);
		if (n == 0)
			return r;
		const std::int64_t s = CMathInt::Sqrt((int)(std::uint32_t)n);
		// A length that rounds to 0 cannot be normalised: the sum stays as it is.
		if (s == 0)
			return r;
		// The reciprocal length in 16.16: s = 4096 gives 65536, and a sum shortened to s = 4000
		// gives 67108, about 1.024.
		const std::int32_t inv = (std::int32_t)((std::int64_t(1) << 32) / (s * 16));
		r.x = (std::int32_t)(((std::int64_t)r.x * inv) >> 16);
		r.y = (std::int32_t)(((std::int64_t)r.y * inv) >> 16);
		r.z = (std::int32_t)(((std::int64_t)r.z * inv) >> 16);
		r.w = (std::int32_t)(((std::int64_t)r.w * inv) >> 16);
		return r;
	}
	// Here dot lies in 0..0xF333, so theta runs from 207 to 1024 steps and its sine, the divisor
	// below, is not zero.
	const int theta = CMathInt::Acos((int)dot);
	const std::int64_t st = CMathInt::Sin(theta);
	const int a = CMathInt::Sin((t * theta) >> 16);
	const int b = CMathInt::Sin(((65536 - t) * theta) >> 16);
	r.x = (std::int32_t)((std::int64_t)Mul(from.x, b) + Mul(to.x, a));
	r.y = (std::int32_t)((std::int64_t)Mul(from.y, b) + Mul(to.y, a));
	r.z = (std::int32_t)((std::int64_t)Mul(from.z, b) + Mul(to.z, a));
	r.w = (std::int32_t)((std::int64_t)Mul(from.w, b) + Mul(to.w, a));
	r.x = (std::int32_t)(((std::int64_t)r.x * 65536) / st);
	r.y = (std::int32_t)(((std::int64_t)r.y * 65536) / st);
	r.z = (std::int32_t)(((std::int64_t)r.z * 65536) / st);
	r.w = (std::int32_t)(((std::int64_t)r.w * 65536) / st);
	return r;
}

void C3DMatrixInt::SetIdentity()
{
	for (std::int32_t& v : m)
		v = 0;
	m[0] = m[4] = m[8] = 65536;
}

// The diagonal uses all four squares instead of 1 - 2(...), so a quaternion that is not of unit
// length scales the result by its squared length. With w = z = 46341, m[1] becomes -65536: a row
// vector along x turns to -y.
void C3DMatrixInt::SetRotation(const C3DQuatInt& q)
{
	const std::int64_t xx = Mul(q.x, q.x), yy = Mul(q.y, q.y), zz = Mul(q.z, q.z), ww = Mul(q.w, q.w);
	const std::int64_t xy = Mul(q.x, q.y), xz = Mul(q.x, q.z), yz = Mul(q.y, q.z);
	const std::int64_t wx = Mul(q.w, q.x), wy = Mul(q.w, q.y), wz = Mul(q.w, q.z);
	m[0] = (std::int32_t)(ww + xx - yy - zz);
	m[1] = (std::int32_t)(2 * (xy - wz));
	m[2] = (std::int32_t)(2 * (xz + wy));
	m[3] = (std::int32_t)(2 * (xy + wz));
	m[4] = (std::int32_t)(ww - xx + yy - zz);
	m[5] = (std::int32_t)(2 * (yz - wx));
	m[6] = (std::int32_t)(2 * (xz - wy));
	m[7] = (std::int32_t)(2 * (yz + wx));
	m[8] = (std::int32_t)(ww - xx - yy + zz);
}

// Each sum is built in 64 bits and shifted once, so the three products lose precision only once.
// The translation is first turned by b and then moved by b's own.
C3DMatrixInt C3DMatrixInt::Then(const C3DMatrixInt& b) const
{
	C3DMatrixInt c;
	for (int r = 0; r < 3; ++r)
		for (int col = 0; col < 3; ++col)
			c.m[r * 3 + col] = (std::int32_t)(((std::int64_t)m[r * 3] * b.m[col] + (std::int64_t)m[r * 3 + 1] * b.m[3 + col]
					+ (std::int64_t)m[r * 3 + 2] * b.m[6 + col]) >> 16);
	for (int col = 0; col < 3; ++col)
		c.m[9 + col] = (std::int32_t)(b.m[9 + col] + (((std::int64_t)m[9] * b.m[col] + (std::int64_t)m[10] * b.m[3 + col]
				+ (std::int64_t)m[11] * b.m[6 + col]) >> 16));
	return c;
}
