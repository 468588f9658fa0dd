/*
 * Derives the values of one CatchFly puzzle from script tuning. LoadConfig fills m_config,
 * SetLevelData turns a level into counts, speed and spacing, and GenerateShotHits then marks the
 * hitting shots. That order matters, as each step reads what the one before it stored.
 */
#include "MiniGame/CatchFlyLevels.h"

#include "Common/Assert.h"
#include "MiniGame/MiniGameConfigScript.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cstdio>
#include <string>

bool CatchFlyLevels::LoadConfig(const char* path)
{
	const MiniGameConfigScript::Session script(path, "CatchFly");
	// A failed run doesn't stop the copy: the fields are still overwritten by what the reads
	// return, and the result only informs the caller.
	const bool ran = script.Ran();
	Config& c = m_config;
	auto integer = [](const std::string& name) { return (int)MiniGameConfigScript::LoadInteger(name.c_str()); };
	auto real = [](const std::string& name) { return (float)MiniGameConfigScript::LoadDouble(name.c_str()); };
	// The script numbers time levels from 1 but bands from 0.
	for (int i = 0; i < 4; ++i)
		c.timeLevel[i] = integer("k_TIME_LEVEL_" + std::to_string(i + 1));
	for (int b = 0; b < BANDS; ++b)
		c.insectNum[b] = integer("k_INSECT_NUM_" + std::to_string(b));
	for (int b = 0; b < BANDS; ++b)
		c.speedBase[b] = real("k_SPEED_BASE_" + std::to_string(b));
	for (int b = 0; b < BANDS; ++b)
		c.speedIncrease[b] = real("k_SPEED_INCREASE_" + std::to_string(b));
	c.speedRand = real("k_SPEED_RAND");
	for (int b = 0; b < BANDS; ++b)
		c.spaceBase[b] = real("k_SPACE_BASE_" + std::to_string(b));
	for (int b = 0; b < BANDS; ++b)
		c.spaceReduceRate[b] = real("k_SPACE_REDUCE_RATE_" + std::to_string(b));
	c.lastCatchRate = real("k_LAST_CATCH_RATE");
	c.tongueTime = real("k_TONGUE_TIME");
	// Five insects and eight shot flags: every band flies 1..5 insects.
	for (int b = 0; b < BANDS; ++b)
	{
		const int n = std::min(std::max(c.insectNum[b], 1), (int)MAX_INSECTS);
		if (n != c.insectNum[b])
			Logging::Warn(LogCat::MiniGame, "CatchFly: band %d flies %d insects; %d are used\n", b, c.insectNum[b], n);
		c.insectNum[b] = n;
	}
	return ran;
}

float CatchFlyLevels::CalculateRecursion(int n, float x, float r)
{
	for (int i = 0; i < n; ++i)
		x *= r;
	return x;
}

int CatchFlyLevels::SetLevelData(int level)
{
	NM_ASSERT(level >= 0 && level < 100);
	const Config& c = m_config;
	// b is the band and s its first level. With limits 15, 40, 60 and 80, level 42 gives band 2
	// and s 40. The chain relies on ascending limits.
	int b = 0, s = 0;
	if (level < c.timeLevel[0])
		b = 0, s = 0;
	else if (level < c.timeLevel[1])
		b = 1, s = c.timeLevel[0];
	else if (level < c.timeLevel[2])
		b = 2, s = c.timeLevel[1];
	else if (level < c.timeLevel[3])
		b = 3, s = c.timeLevel[2];
	else
		b = 4, s = c.timeLevel[3];
	m_insectCount = c.insectNum[b];
	float spacing, speed;
	if (level == s)
	{
		spacing = c.spaceBase[b];
		speed = c.speedBase[b];
	}
	else
	{
		// The start value passed below already holds one factor, so level - s factors apply in
		// all. With the initial config, level 17 is two past 15, and its speed is 1.2 * 1.03 *
		// 1.03, about 1.27.
		const int n = level - s - 1;
		spacing = CalculateRecursion(n, c.spaceBase[b] * c.spaceReduceRate[b], c.spaceReduceRate[b]);
		speed = CalculateRecursion(n, c.speedBase[b] * c.speedIncrease[b], c.speedIncrease[b]);
	}
	m_insectMoveSpeed = speed;
	// Shots beyond the insect count are misses. From the third time limit on, a second draw with a
	// wider range replaces this one.
	m_shotCount = m_insectCount + Math::Rand(0, 1);
	if (level >= c.timeLevel[2])
		m_shotCount = m_insectCount + Math::Rand(0, 2);
	NM_ASSERT(spacing != -0.23f && "spaceTime != -0.23f");
	m_spacing = spacing;
	m_tongueTime = c.tongueTime;
	return 0;
}

void CatchFlyLevels::GenerateShotHits()
{
	for (bool& h : m_shotHits)
		h = false;
	int shots = std::min(m_shotCount, (int)MAX_SHOTS), hits = m_insectCount;
	const double r = (double)Math::Rand(0, 99) / 100.0;
	// A granted last hit leaves both pools, so the shuffle can't choose it again. Otherwise the
	// last shot stays in the shuffle and may still hit.
	if (r < (double)m_config.lastCatchRate && shots > 0)
	{
		m_shotHits[shots - 1] = true;
		--shots;
		--hits;
	}
	NM_ASSERT(shots >= 0 && "num >= 0");
	int order[MAX_SHOTS];
	for (int i = 0; i < shots; ++i)
		order[i] = i;
	// Shuffling the indices makes the first hits entries distinct. With 3 insects and 4 shots, a
	// granted last hit leaves 2 hits among the first 3 shots.
	for (int j = shots - 1; j >= 1; --j)
		std::swap(order[Math::Rand(0, j)], order[j]);
	for (int i = 0; i < hits && i < shots; ++i)
		m_shotHits[order[i]] = true;
}
