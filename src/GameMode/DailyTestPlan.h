// The plan of one daily test: the minigame of each category, the result of each game
// and which game is being played.
#ifndef CORTEX_GAMEMODE_DAILYTESTPLAN_H
#define CORTEX_GAMEMODE_DAILYTESTPLAN_H

#include "GameMode/ChartData.h"

#include <functional>
#include <string>

class PlayEvaluationCollection;

struct DailyTestPlan
{
	enum { MAX_GAMES = 5 };
	//! Where the test stands: a new test, the next game, the end.
	enum DailyTestState
	{
		DTS_START = 0,
		DTS_NEXT_GAME = 1,
		DTS_END = 2
	};

	DailyTestPlan(int gameCount = MAX_GAMES, int chartFrame = 0);

	//! The result of a game from its answers: the total score * num / den (truncated,
	//! 0 when negative) and its grade.
	static ChartData GameResult(const PlayEvaluationCollection& answers, int num, int den);

	//! Where the test stands when its mode is initialised: true when a new test must
	//! start; otherwise the next game's name goes to next, or, after the last game, the
	//! plan starts over.
	bool Resume(std::string& next);
	//! A new test: the minigame of each category i is choose(i); returns the first.
	const std::string& Start(const std::function<std::string(int)>& choose);

	//! The brain test: the last finished game; the stress and vision tests: the game
	//! being played or just finished. -1 before the first.
	int nPlayedIndex;
	std::string gameNames[MAX_GAMES];
	ChartData results[MAX_GAMES];
	int nGameCount;
	//! Handed to the daily-test chart page: 0 brain, 1 stress, 2 vision.
	int nChartFrame;
};

#endif
