#include "GameMode/ModeSteps.h"

#include "GameMenu/PageLoading.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/NMMode.h"

namespace ModeCommon
{
	bool StepLoadingPage(PageLoading* page, int lastStep, const std::function<void(int)>& atStep)
	{
		const int step = PageLoading::s_loadStep;
		page->Update(step);
		atStep(step);
		if (step > lastStep)
		{
			page->Reset();
			return true;
		}
		PageLoading::s_loadStep += 1;
		return false;
	}

	void StartPlayOrTutorial(NMMode& mode, const std::string& name)
	{
		mode.m_pPlaying->m_nPhase = MiniGamePlaying::PHASE_COUNTDOWN;
		if (ModeRecords::GetMiniPlayedCntInTraining(name) == 0)
		{
			SetTitleBarMask(512);
			mode.SetState(NMMode::STATE_TUTORIAL);
		}
		else
			mode.SetState(NMMode::STATE_PLAYING);
		FadeIn();
	}
}
