// CatchFly's tuning and per-level values: the 32 numeric globals of
// "data/minigames/catchfly/catchfly_config.lua", and from them, for a difficulty level,
// how many insects fly, how many tongue shots the frogs make, the time between shots,
// the insects' speed, and which shots hit.
#ifndef CORTEX_MINIGAME_CATCHFLYLEVELS_H
#define CORTEX_MINIGAME_CATCHFLYLEVELS_H

class CatchFlyLevels
{
public:
	enum { BANDS = 5, MAX_INSECTS = 5, MAX_SHOTS = 8 };

	//! The script's globals; these initial values stand until a script is read.
	struct Config
	{
		int timeLevel[4] = {15, 40, 60, 80};
		int insectNum[BANDS] = {1, 1, 1, 1, 1};
		float speedBase[BANDS] = {0.8f, 1.2f, 1.6f, 2.0f, 2.4f};
		float speedIncrease[BANDS] = {1.1f, 1.03f, 1.02f, 1.02f, 1.03f};
		float speedRand = 1.0f;
		float spaceBase[BANDS] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
		float spaceReduceRate[BANDS] = {0.99f, 0.99f, 0.99f, 0.99f, 0.99f};
		float lastCatchRate = 0.8f;
		float tongueTime = 0.2f;
	};

	//! Runs the script and copies its globals (a missing one reads as 0); false when it
	//! cannot be run. Insect counts outside 1..5 are clamped, with a log line.
	bool LoadConfig(const char* path);
	//! The values of one puzzle at level 0..99 (draws the shot count); returns 0.
	int SetLevelData(int level);
	//! x, multiplied by r n times in turn.
	static float CalculateRecursion(int n, float x, float r);
	//! Which of the shots hit: the last one with the chance lastCatchRate, then
	//! insectCount hits in all among the shots, spread at random.
	void GenerateShotHits();

	Config m_config;
	int m_insectCount = 0;
	int m_shotCount = 0;
	float m_tongueTime = 0.0f;
	float m_spacing = 0.0f;
	//! The insects' base speed of the current level.
	float m_insectMoveSpeed = 0.8f;
	bool m_shotHits[MAX_SHOTS] = {};
};

#endif
