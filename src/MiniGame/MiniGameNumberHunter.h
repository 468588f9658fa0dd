// NumberHunter: a target number in the prompt and a wave of numbered balls; the player
// touches balls whose numbers add up exactly to the target. A sum above it is wrong at
// once. Levels come from "data/minigames/numberhunter/numberhunter.bin".
#ifndef CORTEX_MINIGAME_MINIGAMENUMBERHUNTER_H
#define CORTEX_MINIGAME_MINIGAMENUMBERHUNTER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <string>

class CFileStream;
class MiniGameNumberHunter;
class NMTextSceneNode;
class ParticleFXManager;
class TutoCursor;

//! One level of the file.
struct NumberHunterRecord
{
	int targetMin, targetMax, ballCountBase, riseBase;
	float pulseGate;
	int ballRange[12];
};

//! A numbered ball in play.
struct FlyingBall
{
	int x, y, z, kind;
	float opacity, radius, size;
	int value;
	float vx, vy;
	FlyingBall* prev;
	FlyingBall* next;
};

//! The balls of the current wave: made, popped in, hit by touches or by the tutorial
//! hand, and taken out of play.
class FlyingThings
{
public:
	explicit FlyingThings(MiniGameNumberHunter* owner);
	~FlyingThings();

	//! Puts a ball into play; null when its kind already shows a ball.
	FlyingBall* AddBall(int x, int y, int vx, int vy, int value, int kind, float radius);
	//! One frame of play: the sum of the balls hit in it, -1 when none was.
	int Update(float dt);
	//! One frame of the tutorial: the number of a ball the hand has just clicked, or -1.
	int UpdateOnTutor(float dt, TutoCursor* cursor, bool go);
	void RemoveBall(FlyingBall* ball);
	void RemoveAll();
	int Count() const { return m_count; }
	FlyingBall* First() const { return m_head; }

	//! The tutorial's wave in slot order and where the hand is in it.
	int m_ballPointsList[15];
	int m_curIdx;
	FlyingBall* m_toBeClicked;
	int m_subState;
	int m_frame;
	int m_clickState;

private:
	void Pulse(float dt);
	//! A new wave; the tutorial keeps its values.
	void NewWave(bool tutorial);
	//! Particles, the flash and the hit lists of a hit ball.
	void HitEffects(const FlyingBall* ball);

	MiniGameNumberHunter* m_owner;
	FlyingBall* m_head;
	FlyingBall* m_spare;
	int m_count;
};

class MiniGameNumberHunter : public MiniGame
{
public:
	enum { XFILE_MAX = 9, LEVELS = 100 };

	MiniGameNumberHunter();
	~MiniGameNumberHunter() override;

	bool Initialize() override;
	bool Load() override;
	void Release() override;

	void RenderOnCreatePuzzle() override { DrawPuzzle(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(); }
	int UpdateOnShowPuzzle() override { return 1; }
	void RenderOnAnswer() override { DrawPuzzle(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawPuzzle(); }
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

	//! Reads the level file; false (with a log line) when it is unusable. Levels are
	//! clamped to 1..6 balls with a summing one, targets to the summing count..999.
	bool LoadFile(void*, CFileStream* file);
	void DrawPuzzle();
	void DrawNumber(int num, int x, int y, bool secondStyle, float scale);
	//! Steps shared by the update hooks: particles, flash timers, the frame's seconds.
	float FrameStart();
	bool FlashRunning() const;
	//! The ball node of a kind and its screen size.
	irr::scene::ISceneNode* BallNode(int kind) const { return m_ballNodes[kind]; }
	//! The number label riding on a kind's ball node.
	NMTextSceneNode* BallLabel(int kind) const { return m_ballLabels[kind]; }

	NumberHunterRecord m_records[LEVELS];
	float m_riseScale, m_ballCountScale;
	bool m_bDataOk;
	int m_target, m_prevTarget, m_waveSize;
	float m_riseSpeed;
	int m_runningSum;
	int m_hitValues[XFILE_MAX + 1], m_hitKinds[XFILE_MAX + 1], m_hitCount;
	float m_pulseScale;
	int m_pulseState;
	float m_keptPulseGate;
	//! The prompt and where the target's digits go in it (kept per minigame).
	std::wstring msg;
	int k_PROMPT_NODE_OFFSET_X, fixLen, totalLen, spaceLen;
	bool bFlashValue;
	irr::core::vector3df borderPos;
	bool m_bBorderPosSet;
	FlyingThings m_things;
	ParticleFXManager* m_pParticles;
	AnimObject2D m_icons, m_numbers;
	bool m_bSpritesOk;
	irr::video::ITexture* m_particleTex[XFILE_MAX];
	irr::core::position2d<int> m_flashStart[XFILE_MAX], m_flashEnd[XFILE_MAX];
	int m_flashTimer[XFILE_MAX];
	irr::scene::ISceneNode* m_ballNodes[XFILE_MAX];
	NMTextSceneNode* m_ballLabels[XFILE_MAX];
	bool m_slotInUse[XFILE_MAX];
	irr::scene::ISceneNode* m_snowbox;
	bool m_bLoaded;
};

#endif
