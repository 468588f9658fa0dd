// The avatar engine's integer arithmetic: 16.16 fixed point for rotations, scales and
// sines, 4096 angle steps a turn, table-driven trigonometry and square roots, the
// integer quaternion and the 3x4 row-vector matrix.
#ifndef CORTEX_LIBAVATAR_MATHINT_H
#define CORTEX_LIBAVATAR_MATHINT_H

#include <cstdint>

//! round(1024 * sqrt(i)) for i below 4096; the last entry stands for 65536.
extern const std::uint16_t SqrtTab[4097];

class CMathInt
{
public:
	//! Allocates and fills the three tables.
	void Init();
	//! Frees the tables; absent ones are skipped.
	void Cleanup();

	//! The published tables every avatar reaches; set by the avatar manager.
	static CMathInt* g_mathObject;

	static int Sin(int angle) { return g_mathObject->m_sin[angle & 4095]; }
	static int Cos(int angle) { return g_mathObject->m_cos[angle & 4095]; }
	//! x is a 16.16 cosine in [-65536, 65536); the result is in angle steps.
	static int Acos(int x) { return g_mathObject->m_acos[(x >> 5) + 2048]; }
	//! The integer square root of value taken as unsigned 32 bits.
	static int Sqrt(int value);

	std::int32_t* m_sin = nullptr;
	std::int32_t* m_cos = nullptr;
	std::int32_t* m_acos = nullptr;
	std::int32_t m_count = 0;
};

struct C3DQuatInt
{
	std::int32_t x = 0, y = 0, z = 0, w = 0;

	//! The rotation between this one and to at fraction t (16.16).
	C3DQuatInt Slerp(C3DQuatInt to, int t) const;
};

struct C3DMatrixInt
{
	//! Rows of the 3x3 part at 0..8 (16.16), then the translation at 9..11.
	std::int32_t m[12] = { 0 };

	void SetIdentity();
	//! The rotation of an (unnormalised) quaternion; the translation is left alone.
	void SetRotation(const C3DQuatInt& q);
	//! this followed by b.
	C3DMatrixInt Then(const C3DMatrixInt& b) const;
};

#endif
