// StressPushOver: the PushOver board under a mask. Three round windows slide left and
// right over the table and only they show what stands on it; the player still pushes the
// one white domino that topples every target.
#ifndef CORTEX_MINIGAME_MINIGAMESTRESSPUSHOVER_H
#define CORTEX_MINIGAME_MINIGAMESTRESSPUSHOVER_H

#include "MiniGame/MiniGamePushOver.h"

//! One window through the mask: centre, radius and horizontal speed (px/s, signed).
struct LightCircle
{
	float x;
	float y;
	int radius;
	float speed;
};

class MiniGameStressPushOver : public MiniGamePushOver
{
public:
	static const char* const k_MaskImage;
	//! Start centres and the (level 1, level 100) speed ends of the three windows.
	static const int LightCirclePos[3][2];
	static const int LightCircleSpeed[3][2];

	MiniGameStressPushOver();
	~MiniGameStressPushOver() override;

	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
	void GeneratePuzzle() override;

	//! Colours every domino of the board by the level's shares (L = 1..100), then
	//! whitens the first row. The colours drawn, in share order; their count.
	static int PaintShares(DominoSlotTable& table, int L, int colours[5]);
	//! The speed of window i at level number L (1..100).
	static float WindowSpeed(int i, int L);
	//! Slides every window once by dt seconds, turning at x 40 and 440.
	void StepWindows(float dt);
	//! Widens every window by dt seconds at 800 px/s.
	void OpenWindows(float dt);

	LightCircle* m_lightCircles[3];

private:
	void DrawWindowsAndMask();
};

#endif
