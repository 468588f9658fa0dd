/*
 * Draws random numbers in two ways. Rand(int) and RandFloat step the shared s_Random_k, each with
 * its own place in s_RandTable; the range form of Rand, the drawing table and the Lua functions
 * use std::rand. Seed restarts both, but RandFloat still varies with the clock.
 */
#include "Utility/Math.h"

#include "CGameClock.h"

#include "Common/Assert.h"
#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

const unsigned int Math::s_RandTable[16] = {
	29819, 29833, 29837, 29851, 29863, 29867, 29873, 29879,
	29881, 29917, 29921, 29927, 29947, 29959, 29983, 29989,
};
unsigned int Math::s_Random_k = 0;
int Math::s_RandTableIndexZ = 0;
int Math::s_RandTableIndexF = 0;
bool Math::sbInit = false;
int Math::sRadomTable[256];
int Math::sRandomTableSize = 0;

int Math::Rand(int n)
{
	NM_ASSERT(n >= 1);
	// After Seed, 29819 % 20879 = 8940, so Rand(10) returns 8941 % 10 = 1.
	const unsigned int k = (s_Random_k * 17959u + s_RandTable[s_RandTableIndexZ]) % 20879u;
	s_RandTableIndexZ = (s_RandTableIndexZ + 1) & 15;
	s_Random_k = k + 1;
	return int((k + 1) % unsigned(n));
}

float Math::RandFloat(float x)
{
	// The game clock's time now: the engine timer's virtual time.
	const unsigned int t = Root::GetSingleton().m_pDevice->getTimer()->getTime();
	if (x == 0.0f)
		return 0.0f;
	// Addend and modulus swapped against Rand(int).
	const unsigned int c = (s_Random_k * 17959u + 20879u) % s_RandTable[s_RandTableIndexF];
	s_Random_k = c + 1;
	// c + 1 is never zero. With t = 31320 and c + 1 = 20880 the quotient is 1.5, and its fraction
	// 0.5 scales x.
	const float q = float(t) / float(c + 1);
	double whole;
	const double f = std::modf(double(q), &whole);
	s_RandTableIndexF = (s_RandTableIndexF + 1) & 15;
	return float(f) * x;
}

float Math::GetRandomFloat(float a, float b)
{
	if (a >= b)
		return a;
	return a + RandFloat(1.0f) * (b - a);
}

void Math::SeedOnce()
{
	if (!sbInit)
	{
		std::srand(unsigned(irr::CGameClock::getWallTime()));
		sbInit = true;
	}
}

int Math::Rand(int lo, int hi, int)
{
	SeedOnce();
	if (hi < lo)
	{
		const int t = lo;
		lo = hi;
		hi = t;
	}
	if (lo == hi)
		return lo;
	// Both ends can come up: Rand(5, 3) gives 3 + 0..2.
	return lo + std::rand() % (hi - lo + 1);
}

void Math::InitRandomTable(int lo, int hi)
{
	sRandomTableSize = hi - lo + 1;
	NM_ASSERT(sRandomTableSize < 256);
	for (int i = 0; i < sRandomTableSize; ++i)
		sRadomTable[i] = lo + i;
}

int Math::GetRandFromTable(int)
{
	NM_ASSERT(sRandomTableSize > 0);
	SeedOnce();
	const int index = sRandomTableSize == 1 ? 0 : std::rand() % sRandomTableSize;
	const int value = sRadomTable[index];
	// The last entry fills the gap, so no value comes twice until InitRandomTable refills the
	// table: drawing 1 from 1, 2, 3 leaves 3, 2.
	sRadomTable[index] = sRadomTable[sRandomTableSize - 1];
	--sRandomTableSize;
	return value;
}

void Math::Seed(unsigned int seed)
{
	std::srand(seed);
	// Keeps SeedOnce from replacing this seed with the wall time.
	sbInit = true;
	s_Random_k = 0;
	s_RandTableIndexZ = 0;
	s_RandTableIndexF = 0;
}

// Zero has one digit, 250 has three; a negative number gives 0.
int get_digit(int v)
{
	if (v < 0)
		return 0;
	int digits = 1;
	while (v >= 10)
	{
		v /= 10;
		++digits;
	}
	return digits;
}

static float UnitRand()
{
	return float(std::rand()) / 2147483648.0f;
}

float LuaMath::UnitRandom()
{
	return UnitRand();
}

float LuaMath::SymmetricRandom()
{
	const float u = UnitRand();
	return u + u - 1.0f;
}

float LuaMath::RangeRandom(float lo, float hi)
{
	// The extra 1 gives hi its full share when IRangeRandom truncates: for 1 to 6, r runs from 1
	// to 7, and 6 and above becomes 6.
	const float r = lo + UnitRand() * (hi - lo + 1.0f);
	return hi <= r ? hi : r;
}

int LuaMath::IRangeRandom(int lo, int hi)
{
	return int(RangeRandom(float(lo), float(hi)));
}

void LuaMath::RegisterForLua(lua_State* L)
{
	lua_tinker::def(L, "MATH_UnitRandom", &LuaMath::UnitRandom);
	lua_tinker::def(L, "MATH_RangeRandom", &LuaMath::RangeRandom);
	lua_tinker::def(L, "MATH_SymmetricRandom", &LuaMath::SymmetricRandom);
	lua_tinker::def(L, "MATH_IRangeRandom", &LuaMath::IRangeRandom);
}
