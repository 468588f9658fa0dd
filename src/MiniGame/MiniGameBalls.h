// Balls: two to seven balls bounce side by side, each always to its own height. The
// player picks the one that bounces highest, in the air or in the row of answer balls.
#ifndef CORTEX_MINIGAME_MINIGAMEBALLS_H
#define CORTEX_MINIGAME_MINIGAMEBALLS_H

#include "MiniGame/MiniGame.h"

class AnimObject2D;
class AnswerList;
class MiniGameBalls;
class ParticleFXManager;

//! One ball; positions are pixels times 256, y 0 on the floor and negative above it.
class Balls
{
public:
	Balls();
	void UpdateMoving(float dt);
	void Draw();

	int x, y, vx, vy, ax, ay;
	int index;
	int squash;
	int bounceVy;
	int state;
	float alpha;
	bool fading;
	bool moving;
	MiniGameBalls* owner;
	int baseline;
	float scaleX, scaleY;
};

class MiniGameBalls : public MiniGame
{
public:
	enum { MAX_BALLS = 10, MAX_ANSWERS = 7 };
	static const int MINIGAMEBALLS_LEVEL_PARAMS[17][4];
	static const int k_VYS[3][9];
	static const int k_VYS_LEVEL[2];
	static const char* const k_Sprite;
	static const char* const k_Image;

	MiniGameBalls();
	~MiniGameBalls() override;

	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { RenderOnAnswer(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;
	void Resize() override;

	//! The ball under a released touch, -1 none.
	int SelectInTheAir();
	//! Every ball in play one step of dt seconds.
	void Advance(float dt);
	//! The answer row's touch rectangles (once the row has appeared) and its appear time.
	void UpdateAnswerRow(bool withScroll);
	void DrawAnswers();
	AnswerList* GetAnswerList() const { return m_pAnswerList; }

	AnimObject2D* m_pBallAnimObject2D;
	int m_appearFrames;
	float m_halfWidth;
	float m_scaleX, m_scaleY;
	AnswerList* m_pAnswerList;
	Balls m_balls[MAX_BALLS];
	int m_ballCount;
	bool m_allMoving;
	int m_answerCount;
	int m_answerSlots[MAX_ANSWERS];
	int m_scrollOffset;
	int m_appearTimer;
	ParticleFXManager* m_pParticles;
	int m_tutoStep;
	bool m_used[MAX_BALLS];

private:
	//! The pick of answer sel: sound, fading ball, judgement, particles, all balls stop.
	void Pick(int sel, bool tutorial);
	void DrawBallsAndAnswers(bool particles);
	irr::core::rect<int> AnswerRect(int i, bool withScroll) const;

	bool m_bReleased;
};

#endif
