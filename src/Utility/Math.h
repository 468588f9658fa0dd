// The game's random draws: a table-driven generator with a fixed start, draws from
// the C library's generator, a bag drawn without replacement, and the random
// functions offered to scripts.
#ifndef CORTEX_UTILITY_MATH_H
#define CORTEX_UTILITY_MATH_H

struct lua_State;

class Math
{
public:
	//! 0..n-1 from the table-driven generator; n must be at least 1.
	static int Rand(int n);
	//! 0 when x is 0; else x times a fraction in [0, 1) mixed from the game clock
	//! and the table-driven generator.
	static float RandFloat(float x);
	//! a when a >= b; else a value from a towards b.
	static float GetRandomFloat(float a, float b);
	//! lo..hi, both included, from the C library's generator (seeded from the time on
	//! first use); the bounds may come in either order; the third argument is unused.
	static int Rand(int lo, int hi, int unused = 0);

	//! Fills the bag with lo, lo+1, ..., hi; more than 255 values is a bug, a range
	//! of none leaves the bag empty.
	static void InitRandomTable(int lo, int hi);
	//! Takes one value out of the bag at random; an empty bag is a bug. The argument
	//! is unused.
	static int GetRandFromTable(int unused = 0);

	//! Makes every draw repeatable: seeds the C library's generator with seed (so the
	//! first draw no longer seeds it from the time) and puts the table-driven one
	//! back at its start.
	static void Seed(unsigned int seed);

	static const unsigned int s_RandTable[16];
	static unsigned int s_Random_k;
	static int s_RandTableIndexZ;
	static int s_RandTableIndexF;
	static bool sbInit;
	static int sRadomTable[256];
	static int sRandomTableSize;

private:
	static void SeedOnce();
};

//! The number of decimal digits of v: 1 for 0, 0 for any negative value.
int get_digit(int v);

//! Random functions for scripts, straight from the C library's generator.
class LuaMath
{
public:
	//! [0, 1)
	static float UnitRandom();
	//! [-1, 1)
	static float SymmetricRandom();
	//! lo..hi; hi itself comes up for a share of 1 / (hi - lo + 1) of the draws.
	static float RangeRandom(float lo, float hi);
	//! lo..hi, uniform.
	static int IRangeRandom(int lo, int hi);

	//! The globals "MATH_UnitRandom", "MATH_SymmetricRandom", "MATH_RangeRandom"
	//! and "MATH_IRangeRandom".
	static void RegisterForLua(lua_State* L);
};

#endif
