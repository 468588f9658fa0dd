/*
 * Holds the frame steps that game modes share: advancing a loading page through a static step
 * counter, choosing tutorial or play afterwards, and creating and drawing a minigame's puzzle by
 * phase.
 */
#include "GameMode/ModeSteps.h"

#include "GameMenu/PageLoading.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/ModeCommon.h"
#include "GameMode/ModeRecords.h"
#include "GameMode/NMMode.h"
#include "MiniGame/MiniGame.h"

namespace ModeCommon
{
	bool StepLoadingPage(PageLoading* page, int lastStep, const std::function<void(int)>& atStep)
	{
		const int step = PageLoading::s_loadStep;
		page->Update(step);
		atStep(step);
		// Tested after atStep, so the callback also gets the step past the last: with lastStep 5
		// it runs for 5, then for 6, and that second call returns true. A callback must accept
		// this extra step.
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

	bool CreatePuzzleStep(MiniGame* mg)
	{
		if (mg->UpdateOnCreatePuzzle() != 1)
			return false;
		mg->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
		return true;
	}

	bool RenderPuzzlePhase(MiniGame* mg, int phase, bool demo)
	{
		switch (phase)
		{
		case 1:
			mg->RenderOnCreatePuzzle();
			break;
		case 2:
			mg->RenderOnShowPuzzle();
			break;
		case 3:
			if (demo)
				mg->RenderOnTutoAnswer();
			else
				mg->RenderOnAnswer();
			break;
		case 4:
			mg->RenderOnCheckAnswer();
			return mg->m_bShowResultMark;
		default:
			break;
		}
		return false;
	}
}
