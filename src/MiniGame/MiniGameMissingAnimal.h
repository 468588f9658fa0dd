// MissingAnimal: one to five animals stand in the dark forest; a light circle glides
// along a closed track and shows what it passes over. Of the two or three animal
// buttons below, the right one is the animal that is not there.
#ifndef CORTEX_MINIGAME_MINIGAMEMISSINGANIMAL_H
#define CORTEX_MINIGAME_MINIGAMEMISSINGANIMAL_H

#include "MiniGame/MiniGame.h"

class AnimObject2D;
class AnswerList;

class MiniGameMissingAnimal : public MiniGame
{
public:
	enum { KINDS = 6, BUTTON_NODE = 6, TRACK_POINTS = 64 };
	static const char* const k_ANIMAL_MESH_NAME[KINDS];
	static const char* const k_BUTTON_MESH_NAME[KINDS];

	MiniGameMissingAnimal();
	~MiniGameMissingAnimal() override;

	void RenderOnCreatePuzzle() override { DrawPuzzle(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawPuzzle(); }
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
	bool Load() override;
	int GetAnswerNum() override { return 10; }

	void ResetAnimal();
	void SetZCircle();
	void UpdateZCircle();
	void AnswerFadeIn();
	void UpdateAnswersPos();
	void DrawAnswers();
	void DrawPuzzle();
	void UpdateLightOnCheckAnswer();
	AnswerList* GetAnswerList() const { return m_pAnswerList; }

	int m_animals;
	float m_speed;
	int m_radius;
	int m_shown[5];
	int m_spots[5];
	int m_answerKinds[3];
	float m_circleX, m_circleY;
	float m_track[TRACK_POINTS][2];
	//! ms of the game clock: the fade-in, the track and the check-answer light.
	int m_timer;
	int m_buttonOffset;
	int m_buttonOffsetNext;
	int m_tutoPhase;
	float m_depth;
	int m_baseSize;

	//! The spots of the animals and the track's border, made at the first use from the
	//! viewport (a minigame in a quarter of the screen has its own).
	bool m_bSpotsMade;
	int m_spotTable[2][KINDS][2];
	irr::core::vector3df m_puzzlePos3D[KINDS];
	bool m_bBorderMade;
	int m_border[4];

private:
	int CentreX() const { return m_viewportX + m_viewportW / 2; }
	int CentreY() const { return m_viewportY + m_viewportH / 2; }
	int ButtonX(int i) const;
	void SetButtonsAlpha(float base);

	AnimObject2D* m_pSprite;
	AnswerList* m_pAnswerList;
};

#endif
