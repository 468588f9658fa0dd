// NumberOrder: up to fifteen numbered balls drift in a box, bouncing off its edges and
// each other. The player taps them in ascending order 1, 2, ... n; each tapped ball bursts
// and pops up elsewhere while the numbers move on by one ball. A wrong number or the time
// limit ends the puzzle as wrong. Levels come from "data/minigames/numberorder/numberorder.bin".
#ifndef CORTEX_MINIGAME_MINIGAMENUMBERORDER_H
#define CORTEX_MINIGAME_MINIGAMENUMBERORDER_H

#include "MiniGame/MiniGame.h"

#include "irrlicht.h"

#include <string>

class AnimObject2D;
class CFileStream;
class MiniGameNumberOrder;
class NMAspriteSceneNode;
class NMTextSceneNode;
class ParticleFXManager;
class TutoCursor;

//! The nodes that show one ball: its picture and, as its child, its number.
struct BallNodePair
{
	NMTextSceneNode* text;
	NMAspriteSceneNode* sprite;
	//! The owner's flag of this pair while a ball uses it.
	unsigned char* inUse;
};

//! One ball: screen pixels of the design space (y down), its pop-in and its motion.
class BallPropertyNode
{
public:
	BallPropertyNode();
	//! The pop-in animation, then one motion step with mirror bounces off the box.
	void Update(float dt);

	float x, y;
	float depth;
	//! Pixels a second along the heading.
	float speed;
	float radius;
	//! Degrees.
	float heading;
	int slot;
	float opacity;
	float growthScale;
	int value;
	//! 0 settled, 1 growing, 2 settling back, 3 done.
	int growthState;
	float sizeFactor;
	BallNodePair* nodes;
	BallPropertyNode* prev;
	BallPropertyNode* next;
	MiniGameNumberOrder* owner;
};

//! The balls of a puzzle: spawned apart, moved, pushed apart, faded, tapped and
//! re-spawned, and the tutorial hand that taps them.
class BallContainer
{
public:
	enum
	{
		MIN_SPACING_SQ = 14400,
		//! Restarts of a set's placement before the spacing is given up.
		MAX_RESTARTS = 200
	};

	explicit BallContainer(MiniGameNumberOrder* owner);
	~BallContainer();

	//! A ball in the first free node pair of its slot; null when the slot has none.
	BallPropertyNode* AddBall(int x, int y, int speed, int value, int slot, float baseRadius);
	//! Re-spawns a tapped ball elsewhere; the numbers move on by one ball.
	BallPropertyNode* ResetBall(BallPropertyNode* ball);
	//! Touching balls trade speed and heading and are pushed apart.
	void UpdateCollide(float dt);
	//! One frame of play: the number of the tapped ball, or -1. A new set is spawned
	//! when there is none.
	int Update(float dt, int phaseMs);
	//! One frame of the tutorial: 1 when the hand has just tapped the ball showing target.
	int UpdateOnTutor(float dt, TutoCursor* cursor, int target, int phaseMs);
	//! Every ball back to the spare records, its nodes hidden and freed.
	void RemoveAll();
	//! A new set of the owner's ball count, more than 120 pixels apart.
	void SpawnSet();
	//! The tutorial starts afresh.
	void ResetTutor();

	BallPropertyNode* First() const { return m_active; }
	int Count() const { return m_count; }

	// The tutorial's progress, per run.
	int m_tutoState;
	int m_tutoSubState;
	int m_tutoFrame;
	BallPropertyNode* m_toBeClicked;

private:
	void WriteNumber(BallPropertyNode* ball);
	//! Opacity by the phase time: full, then fading to nothing at the time limit.
	void Fade(BallPropertyNode* ball, int phaseMs);

	BallPropertyNode* m_active;
	BallPropertyNode* m_free;
	MiniGameNumberOrder* m_owner;
	int m_count;
};

class MiniGameNumberOrder : public MiniGame
{
public:
	enum
	{
		SLOTS = 15,
		VARIANTS = 4,
		LEVELS = 100,
		FILE_SIZE = 404,
		BOX_NODE = 60
	};
	static const char* const m_Resource[2];

	MiniGameNumberOrder();
	~MiniGameNumberOrder() override;

	bool Initialize() override;
	bool Load() override;
	void Release() override;

	void RenderOnCreatePuzzle() override { DrawTips(0); }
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
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Reads the level file and lays out the movement area; false (with a log line) when
	//! the file is short. Ball counts are kept to 1..15.
	bool LoadFile(void* target, CFileStream* file);
	void EmitParticleEffect(BallPropertyNode* ball);
	//! The prompt sentence and where its two numbers go.
	//! Sets the prompt's scale and letter gap on the font and returns the scale.
	static float SetPromptGap(Font& font);
	void LayoutPrompt();
	void DrawPuzzle();
	void DrawNumber(int num, int x, int y, bool alt, float scale);
	//! The counter; 0 shows its panel alone.
	void DrawTips(int value);
	//! The word for "next" on the counter's plate, painted from (x, y).
	void DrawCounterWord(int x, int y);
	//! The counter's digits grow past 2 and settle at 1.5.
	void UpdateCounterPulse(float dt);
	//! Restarts the counter's pulse (a tapped ball).
	void RestartCounterPulse();

	BallNodePair* m_ballNodes[SLOTS][VARIANTS];
	unsigned char m_inUse[SLOTS][VARIANTS];
	int m_taps;
	int m_n;
	float m_speed;
	BallContainer m_balls;
	int m_countTable[LEVELS];
	int m_speedTable[LEVELS];
	float m_ignored;
	float m_speedScale;
	bool m_bDataOk;
	int m_timeLimit;
	AnimObject2D* m_pCounter;
	AnimObject2D* m_pNumbers;
	bool m_bSpritesOk;
	float m_counterScale;
	int m_counterState;
	ParticleFXManager* m_pParticles;
	float m_minX, m_minY, m_maxX, m_maxY;
	int m_phaseTime;
	irr::scene::ISceneNode* m_pBox;
	irr::core::vector3df m_borderPos;
	bool m_bBorderPosSet;
	//! The prompt and the screen x of its two numbers.
	std::wstring msg;
	int k_PROMPT_NODE_OFFSET_X1;
	int k_PROMPT_NODE_OFFSET_X2;

private:
	void FrameStart();
	void HideBallsWithBurst();
};

#endif
