// The daily vision test: the stress test's machine over the four categories of the
// "Vision" list; the vision value (20 best .. 70) is stored at most once a day.
#ifndef CORTEX_GAMEMODE_MODEVISIONTEST_H
#define CORTEX_GAMEMODE_MODEVISIONTEST_H

#include "GameMode/ModeStressTest.h"

class ModeVisionTest : public ModeStressTest
{
public:
	explicit ModeVisionTest(GameModeDatabase::GameModeName name);

	void SaveScore() override;

	static int CalcVisionValue(int total);

protected:
	int ChooseIndex(int category, int n) const override;
	bool HasValueToday() const override;
	GameMenu* NewResultPage() override;
	void SetupResultShow() override;
	std::string CategoryName(int i) const override;
};

#endif
