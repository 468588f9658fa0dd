// The steps the modes' loading and unloading pages go through, frame by frame.
#ifndef CORTEX_GAMEMODE_MODESTEPS_H
#define CORTEX_GAMEMODE_MODESTEPS_H

#include <functional>
#include <string>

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
}

#endif
