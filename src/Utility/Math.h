// The game's random draws: a table-driven generator with a fixed start, and draws
// from the C library's generator.
#ifndef CORTEX_UTILITY_MATH_H
#define CORTEX_UTILITY_MATH_H

class Math
{
public:
	//! 0..n-1 from the table-driven generator; n must be at least 1.
	static int Rand(int n);
	//! lo..hi, both included, from the C library's generator (seeded from the time on
	//! first use); the bounds may come in either order; the third argument is unused.
	static int Rand(int lo, int hi, int unused = 0);

	//! Makes every draw repeatable: seeds the C library's generator with seed (so the
	//! first draw no longer seeds it from the time) and puts the table-driven one
	//! back at its start.
	static void Seed(unsigned int seed);

	static const unsigned int s_RandTable[16];
	static unsigned int s_Random_k;
	static int s_RandTableIndexZ;
	static bool sbInit;
};

#endif
