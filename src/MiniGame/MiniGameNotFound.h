// The placeholder minigame for a name the factory does not know: every state is over
// at once, no answer is ever recorded, and "MiniGame Not Found" shows while it waits
// for the answer. It keeps every mode playable before the real minigames exist.
#ifndef CORTEX_MINIGAME_MINIGAMENOTFOUND_H
#define CORTEX_MINIGAME_MINIGAMENOTFOUND_H

#include "MiniGame/MiniGame.h"

class MiniGameNotFound : public MiniGame
{
public:
	MiniGameNotFound();
	~MiniGameNotFound() override;

	bool Initialize() override;
	void Release() override;

	void RenderOnCreatePuzzle() override {}
	int UpdateOnCreatePuzzle() override { return 1; }
	void RenderOnShowPuzzle() override {}
	int UpdateOnShowPuzzle() override { return 1; }
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override { return 1; }
	void RenderOnTutoAnswer() override {}
	int UpdateOnTutoAnswer() override { return 1; }
	void RenderOnCheckAnswer() override {}
	int UpdateOnCheckAnswer() override { return 1; }
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override {}
	bool Load() override;
	void Resize() override;
	virtual void DrawPuzzle() {}
	virtual void DrawAnswers() {}

	bool m_bInitialized;
	bool m_bReleased;
	//! The shared FONT_T font in red; shared, so never deleted here.
	Font* m_pMessageFont;
};

#endif
