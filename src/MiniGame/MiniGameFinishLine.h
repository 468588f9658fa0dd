// FinishLine: two to five racing cars, seen from above, drive up their tracks to a finish
// line; then the player is asked which car finished at a given rank and touches it among
// the answer buttons. Everything comes from the level through constant tables.
#ifndef CORTEX_MINIGAME_MINIGAMEFINISHLINE_H
#define CORTEX_MINIGAME_MINIGAMEFINISHLINE_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include "irrlicht.h"

#include <string>

class MiniGameFinishLine : public MiniGame
{
public:
	enum { MAX_CARS = 5, FRAME_BUTTON = 6, SOUND_CAR = 2 };

	static const signed char m_kLevelCarNum[4][2];
	static const float m_kLevelCarInterval[2][3];
	static const float m_kLevelNormalSpeed[8][2];
	static const float m_kLevelFloatingSpeed[8][2];
	static const float m_kBaseSpeed;
	static const float m_finishLinePos;
	static const int m_kCarResources[MAX_CARS];
	static const char* const mResource[8];
	static const int mNumResources = 8;

	MiniGameFinishLine();
	~MiniGameFinishLine() override;

	bool Initialize() override;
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

	//! The parameters of m = level + 1 (1..100).
	void LoadLevelData(int m);
	void CalcAnswerCandidatePositions();
	//! The question line: text 248 with its "%ls" made a blank.
	std::wstring QuestionLine(std::wstring* prefix, std::wstring* blank) const;
	void ComputeRankIconX();
	//! The button under (x, y), -1 none; only the buttons of this puzzle's cars count.
	int ButtonAt(int x, int y) const;
	//! The button showing car id, -1 none.
	int ButtonOf(int car) const;

	// Per-game copies of the tables a puzzle rewrites.
	int m_kButtonWidth, m_kButtonHeight;
	int m_kPuzzleTrackPoses[MAX_CARS];
	irr::core::position2d<int> m_kCarSelectionPoses[MAX_CARS];

	AnimObject2D m_carSprite;
	AnimObject2D m_rankSprite;
	bool m_bSpriteOk;
	float m_carIntervalMin, m_carIntervalMax;
	float m_carDelay[MAX_CARS];
	int m_carNum;
	int m_prevCarNum;
	float m_normalSpeed, m_floatingSpeed;
	int m_askedRank;
	int m_chosenCar;
	int m_carIds[MAX_CARS];
	int m_candidates[MAX_CARS];
	int m_finishOrder[MAX_CARS];
	int m_finishedCount;
	float m_carSpeed[MAX_CARS];
	float m_carY[MAX_CARS];
	int m_prevCarIds[MAX_CARS];
	int m_carLanes[MAX_CARS];
	int m_prevCarLanes[MAX_CARS];
	int m_pressedButton, m_selectedButton;
	float m_buttonAlpha;
	int m_titleOffsetX, m_titleY;
	int m_clipState;
	//! The race view's clip rectangle on the 480 x 320 screen, kept per game.
	irr::core::rect<float> m_clip;
	int m_tutoTargetX, m_tutoTargetY;
	float m_badgeScale;
	irr::u32 m_badgeTime;
	float m_rankIconX;
	//! The check's pulsing car: scale, direction and last clock time.
	float m_checkScale;
	int m_checkDir;
	irr::u32 m_checkTime;

private:
	void UpdateBadge();
	//! Opens or closes the race view by step pixels.
	void StepClip(float step);
	void DrawButtons(bool check);
	//! The rank picture at scale, then the sprite back at its own scale.
	void DrawRankIcon(int rank, float x, float y, float scale);
	float CarStartY() const { return (float)(m_viewportY + m_viewportH + 100); }
};

#endif
