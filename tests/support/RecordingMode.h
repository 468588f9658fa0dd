// A mode that plays nothing itself: it keeps what the playing driver hands it, each
// answer's result and speed, for tests that drive minigames through the driver.
#ifndef CORTEX_TESTS_RECORDING_MODE_H
#define CORTEX_TESTS_RECORDING_MODE_H

#include "GameMode/NMMode.h"
#include "GameModeDatabase.h"
#include "MiniGame/MiniGame.h"

#include <vector>

class RecordingMode : public NMMode
{
public:
	RecordingMode() : NMMode(GameModeDatabase::GAMEMODE_BRAIN_TRAINING) {}
	void Update() override {}
	void Paint() override {}
	void OnMessage(NMMessage*) override {}
	void* GetMessenger() override { return nullptr; }
	void SetState(int state) override { m_nState = state; }
	void ModifyGameLevel(MiniGame* mg) override
	{
		++scored;
		results.push_back(mg->m_nAnswerResult);
		m_evaluations.Add({mg->m_nAnswerResult, mg->m_nAnswerSpeed, 0, 0, 0});
	}
	int scored = 0;
	std::vector<int> results;
};

#endif
