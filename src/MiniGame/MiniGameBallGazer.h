// BallGazer: a row of two to six coloured balls pops up for a moment and is covered; the
// player rebuilds it from memory by touching, in order, the colours on a palette of four
// or five balls. Everything comes from the level through small constant tables.
#ifndef CORTEX_MINIGAME_MINIGAMEBALLGAZER_H
#define CORTEX_MINIGAME_MINIGAMEBALLGAZER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

class MiniGameBallGazer : public MiniGame
{
public:
	enum { MAX_BALLS = 6, MAX_COLORS = 5, SOUND_GROWTH = 18 };

	static const signed char m_kLevelBallNum[5][2];
	static const signed char m_kLevelBallColorNum[14][2];
	static const float m_kLevelTime[10][2];
	static const int m_kZoomInTime = 100;
	static const int m_kZoomOutTime = 50;
	static const float m_kLargest;
	static const float m_kFlySpeed;
	static const int m_kBallResources[MAX_COLORS];
	static const char* const mResource[3];
	static const int mNumResources = 3;
	//! Row, answer-slot, marker and palette heights.
	static const int k_RowY = 144, k_SlotY = 249, k_MarkerY = 206, k_PaletteY = 422;

	MiniGameBallGazer();
	~MiniGameBallGazer() override;

	bool Initialize() override { return MiniGame::Initialize(); }
	bool Load() override;
	void Release() override { MiniGame::Release(); }
	void RenderOnCreatePuzzle() override {}
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Ball count, colour count and show time of level (0..99).
	void LoadLevelData(int level);
	//! The x of ball i of a row of n, centred on the screen.
	static int RowX(int n, int i);
	//! The pop-up curve on t ms: 0 to 1.7 in 100 ms, down to 1.5 by 150 ms, then 1.5.
	static float PopScale(float t);
	//! Places colour as the next ball of the answer, as a touch on its palette ball does.
	void PlaceColor(int color);

	AnimObject2D m_ballSprite;
	bool m_bSpriteOk;
	float m_showTime;
	int m_ballNum;
	int m_prevBallNum;
	int m_pickedCount;
	int m_colorNum;
	int m_puzzleColors[MAX_BALLS];
	int m_prevPuzzleColors[MAX_BALLS];
	int m_guessColors[MAX_BALLS];
	int m_pressedColor, m_selectedColor;
	float m_showScale;
	float m_pickScale;
	float m_titleScale;
	int m_paletteNum;
	float m_flyOffset;
	float m_paletteAlpha;
	int m_titleX, m_titleY;
	int m_tutoIndex;
	int m_tutoTargetX, m_tutoTargetY;
	//! The breathing of the next empty slot: its scale, direction and last clock time.
	float m_slotScale;
	int m_slotDir;
	unsigned m_slotTime;
	bool m_slotClockSet;

private:
	void DrawRow(float offset, bool covered, float scale);
	void DrawPalette();
	void DrawPlaced(float offset, bool withSlots);
	void DrawMarkers(float offset);
	//! The ball frame of a colour.
	int Frame(int color) const { return m_kBallResources[color < 0 || color >= MAX_COLORS ? 0 : color]; }
};

#endif
