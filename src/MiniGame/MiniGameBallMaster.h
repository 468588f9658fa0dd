// BallMaster: coloured, numbered balls of several sizes drift and bounce; the title asks
// for some of them (the biggest, a colour, all but a number, the even ones...). Every
// right tap pops a ball; the first wrong tap ends the puzzle wrong, popping all asked
// balls ends it right.
#ifndef CORTEX_MINIGAME_MINIGAMEBALLMASTER_H
#define CORTEX_MINIGAME_MINIGAMEBALLMASTER_H

#include "MiniGame/MiniGame.h"

#include <string>
#include <vector>

class AnimObject2D;
class AnswerList;
class MiniGameBallMaster;
class ParticleFXManager;

//! One ball.
class BallMaster
{
public:
	enum { STILL = 0, GROWING = 1, SHRINKING = 2, FINISHED = 3 };

	//! Grows in, then moves by dt seconds, bouncing off the screen's edges.
	void Update(float dt);
	void Draw();

	int m_state = GROWING;
	float m_x = 0.0f, m_y = 0.0f;
	float m_speed = 0.0f;
	int m_frame = -1;
	int m_number = -1;
	float m_scale = 0.0f;
	float m_targetScale = 1.0f;
	int m_active = 1;
	float m_angle = 0.0f;
	float m_alpha = 1.0f;
	MiniGameBallMaster* m_owner = nullptr;
	int m_offsetY = 0;
	float m_scaleFactorX = 1.0f, m_scaleFactorY = 1.0f;
};

//! The twelve balls, their movement and collisions.
class BallMasterManager
{
public:
	enum { BALLS = 12 };
	void Update();

	BallMaster m_balls[BALLS];
	int m_count = 0;
	MiniGameBallMaster* m_owner = nullptr;
};

class MiniGameBallMaster : public MiniGame
{
public:
	enum { LEVELS = 100, FILE_SIZE = 610, KINDS = 10 };
	static const char* const m_Resource[4];
	static const int k_ColorTextID[6];
	static const int k_ParticleID[6];

	struct Level
	{
		int count, kMin, kMax;
	};

	MiniGameBallMaster();
	~MiniGameBallMaster() override;

	bool Initialize() override;
	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override { return 1; }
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
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;
	void Resize() override;

	//! The levels and sizes of the level file's bytes, the counts clamped to what a
	//! puzzle can ask; false when the bytes are too short.
	static bool ParseFile(const std::vector<unsigned char>& bytes, Level levels[LEVELS], float sizes[5]);
	int SelectInTheAir();
	void EmitFireworksEffect(int colour, int x, int y);
	//! The taps a puzzle needs: K, or N - K for the "all but" kinds.
	int NeededTaps() const { return m_countPicks ? m_pickParam : m_ballCount - m_pickParam; }
	int PickedCount() const;
	AnimObject2D* Sprite() { return m_pBallAnimObject2D; }
	//! The hit box's half size around a ball.
	int HitHalf() const { return (int)(m_ballRadius * 0.75f / 0.6f); }
	const std::wstring& Title() const { return m_title; }

	AnimObject2D* m_pBallAnimObject2D;
	float m_ballRadius;
	float m_viewScaleX, m_viewScaleY;
	AnswerList* m_answerList;
	BallMasterManager m_manager;
	int m_pick[BallMasterManager::BALLS];
	ParticleFXManager* m_particles;
	int m_tutoStep;
	bool m_tutoFindNext;
	int m_tutoBall;
	int m_ballCount;
	int m_pickParam;
	int m_kind;
	bool m_countPicks;
	Level m_levels[LEVELS];
	float m_sizes[5];
	int m_puzzleCount;
	bool m_bDataOk;

private:
	void MakeQuestion();
	void PlaceBalls();
	//! Pops ball p and counts it; the right answer once every asked ball is popped.
	void TakeTap(int p, bool tutorial);
	void DrawBalls();
	void RenderParticles();

	std::wstring m_title;
};

#endif
