#include "Utility/Math.h"

#include "Common/Assert.h"

#include <cstdlib>
#include <ctime>

const unsigned int Math::s_RandTable[16] = {
	29819, 29833, 29837, 29851, 29863, 29867, 29873, 29879,
	29881, 29917, 29921, 29927, 29947, 29959, 29983, 29989,
};
unsigned int Math::s_Random_k = 0;
int Math::s_RandTableIndexZ = 0;
bool Math::sbInit = false;

int Math::Rand(int n)
{
	NM_ASSERT(n >= 1);
	const unsigned int k = (s_Random_k * 17959u + s_RandTable[s_RandTableIndexZ]) % 20879u;
	s_RandTableIndexZ = (s_RandTableIndexZ + 1) & 15;
	s_Random_k = k + 1;
	return int((k + 1) % unsigned(n));
}

int Math::Rand(int lo, int hi, int)
{
	if (!sbInit)
	{
		std::srand(unsigned(std::time(nullptr)));
		sbInit = true;
	}
	if (hi < lo)
	{
		const int t = lo;
		lo = hi;
		hi = t;
	}
	if (lo == hi)
		return lo;
	return lo + std::rand() % (hi - lo + 1);
}

void Math::Seed(unsigned int seed)
{
	std::srand(seed);
	sbInit = true;
	s_Random_k = 0;
	s_RandTableIndexZ = 0;
}
