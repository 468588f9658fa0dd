// Stress training: the brain training's machine over the "TrainingStress" minigames,
// with its own change-of-minigame menu, no category in the statistics and the chart's
// sounds at once.
#ifndef CORTEX_GAMEMODE_MODESTRESSTRAINING_H
#define CORTEX_GAMEMODE_MODESTRESSTRAINING_H

#include "GameMode/ModeBrainTraining.h"

class ModeStressTraining : public ModeBrainTraining
{
public:
	explicit ModeStressTraining(GameModeDatabase::GameModeName name);

	static const int k_ModeStressTraining_Pause_ItemStrID[7];

protected:
	GameMenu* NewChangeMenu() override;
	std::string ChosenMiniGame() const override;
	int ChosenBand() const override;
	int CategoryOf(const std::string&) const override { return -1; }
	bool ChartSoundsAtOnce() const override { return true; }
	int LeavePops() const override { return 1; }
};

#endif
