// The steps the modes' loading and unloading pages go through, frame by frame.
#ifndef CORTEX_GAMEMODE_MODESTEPS_H
#define CORTEX_GAMEMODE_MODESTEPS_H

#include <functional>
#include <string>

class MiniGame;
class NMMode;
class PageLoading;

namespace ModeCommon
{
	//! One frame of the loading page: the picture of its step, atStep(step), then the next
	//! step; true, the page reset, once past lastStep.
	bool StepLoadingPage(PageLoading* page, int lastStep, const std::function<void(int)>& atStep);
	//! A training's loading over: the countdown armed, the tutorial on the minigame's first
	//! training, else the play, and the fade in.
	void StartPlayOrTutorial(NMMode& mode, const std::string& name);
	//! A frame of the puzzle's creation; true once it is made and the minigame shows it.
	bool CreatePuzzleStep(MiniGame* mg);
	//! The minigame's render hook of a puzzle phase of the playing driver or the tutorial
	//! (1 create, 2 show, 3 answer, the tutorial's answer where demo, 4 check); true when
	//! the check shows its result mark, which the caller paints.
	bool RenderPuzzlePhase(MiniGame* mg, int phase, bool demo);
}

#endif
