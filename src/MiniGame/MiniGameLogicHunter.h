// LogicHunter: a row of five numbers follows a rule, one of them hidden. Numbered balls
// pop up in a band below; the player taps balls whose numbers add up to the hidden one.
// Right when the sum meets it, wrong as soon as it passes it or the balls run out.
#ifndef CORTEX_MINIGAME_MINIGAMELOGICHUNTER_H
#define CORTEX_MINIGAME_MINIGAMELOGICHUNTER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <vector>

class MiniGameLogicHunter;
class NMAspriteSceneNode;
class NMTextSceneNode;
class ParticleFXManager;
class TutoCursor;

//! One ball of the field.
struct LogicBall
{
	int x = 0, y = 0, z = 0;
	int kind = 0;
	float alpha = 1.0f;
	float radius = 58.0f;
	float sizeFactor = 1.0f;
	int number = 0;
	irr::scene::ISceneNode* node = nullptr;
	//! The number, a child of the node.
	NMTextSceneNode* label = nullptr;
};

//! The balls in play, their numbers, the taps on them and the tutorial's taps.
class LogicFlyingThings
{
public:
	enum { SET_MAX = 15, KINDS = 9 };
	explicit LogicFlyingThings(MiniGameLogicHunter* owner) : m_owner(owner) {}

	//! A ball of kind at (x, y); null when a ball of that kind is in play.
	LogicBall* AddBall(int x, int y, int vx, int speed, int number, int kind, float radius);
	//! One frame of play: the sum tapped in it, -1 for none, -2 when the set ran out
	//! short of the target.
	int Update(float dt);
	//! One tutorial frame: the number the hand has just tapped, else -1.
	int UpdateOnTutor(float dt, TutoCursor* cursor, bool active);
	//! Takes every ball out of play.
	void Clear();
	int Count() const { return (int)m_live.size(); }
	const std::vector<LogicBall>& Balls() const { return m_live; }

	std::vector<LogicBall> m_live;
	int m_setNumbers[SET_MAX] = {};
	int m_clickIndex = 0;
	int m_toBeClicked = -1;
	int m_tutoStep = 0;
	//! Balls of the current set used up (tapped or taken by the tutorial).
	static int invalidBallNum;
	//! The tutorial click's frame count and its step (0 ball in play, 1 ball gone, 2 tap
	//! shown), kept for the program's run: only its first click waits two frames.
	static int frame;
	static int subState;
	//! The ball the tutorial click takes, kept once it has left the field.
	LogicBall m_clicked;

private:
	void Pop(float dt, int level, bool sound);
	//! Removes ball i with its bursts and flash; its number.
	int Hit(int i);
	//! What a tap does to a ball before it goes: count, kind, bursts, flash.
	void TapEffects(const LogicBall& b);
	void Spawn(int level);
	void Remove(int i);
	MiniGameLogicHunter* m_owner;
};

class MiniGameLogicHunter : public MiniGame
{
public:
	enum { LEVELS = 100, HUNTER_FILE_SIZE = 3404, LOGIC_RECORD = 52, LOGIC_VALUES = 26, KINDS = 9, TAPS = 9 };
	enum LogicType { LOGIC_ARITH = 0, LOGIC_ARITH_DOWN, LOGIC_GEOM, LOGIC_GEOM_DOWN, LOGIC_GROWTH, LOGIC_GROWTH_DOWN };
	static const char* const m_Resource[21];
	static const int k_PARAMETER_POS[6];

	struct HunterLevel
	{
		int ballCount = 0, riseSpeed = 0, minTarget = 0, maxTarget = 0;
		int pairs[12] = {};
		float popThreshold = 0.0f;
	};

	MiniGameLogicHunter();
	~MiniGameLogicHunter() override;

	bool Initialize() override;
	bool Load() override;
	void Release() override;
	void RenderOnCreatePuzzle() override { DrawPuzzle(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(); }
	int UpdateOnShowPuzzle() override;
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
	bool CanBePlayed() const override { return IsPlayable(); }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! The hunter levels and scales of "stress_hunter.bin"; false when too short.
	static bool ParseHunterFile(const std::vector<unsigned char>& bytes, HunterLevel levels[LEVELS], float& speedScale,
			float& countScale);
	void LoadLevelData();
	void SetQuestion(LogicType type);
	void GeneratePuzzleLogic();
	//! The row of a type for a, b and c.
	static void ComputeRow(int type, int a, int b, int c, int row[5]);
	//! The hunter level for a target: a random one of those covering it, else the
	//! nearest.
	int ChooseHunterLevel(int target);
	//! Pair i of level L's distribution, running on into the next levels.
	const int* Pair(int L, int i) const;
	void AddTapped(int kind, int number);
	bool IsPlayable() const { return m_bDataOk; }
	void DrawPuzzle();
	void DrawPuzzleLogic();
	void DrawPuzzleNumber(int value, int x, int y);

	ParticleFXManager* m_particles;
	irr::scene::ISceneNode* m_ballNodes[KINDS];
	NMTextSceneNode* m_ballLabels[KINDS];
	irr::scene::ISceneNode* m_snowbox;
	NMAspriteSceneNode* m_ballsIcon;
	bool m_inUse[KINDS];
	int m_collected;
	int m_tappedNumbers[TAPS];
	int m_tappedKinds[TAPS];
	int m_tappedCount;
	int m_target;
	int m_ballCount;
	float m_riseSpeed;
	LogicFlyingThings m_field;
	HunterLevel m_levels[LEVELS];
	float m_countScale, m_speedScale;
	float m_popThreshold;
	float m_popScale;
	int m_popState;
	irr::video::ITexture* m_particleTex[KINDS];
	irr::core::position2d<int> m_flashStart[KINDS], m_flashEnd[KINDS];
	int m_flashCount[KINDS];
	int m_row[5];
	int m_hiddenCell;
	int m_record[LOGIC_VALUES];
	std::vector<unsigned char> m_logicData;
	int m_history[5][6];
	int m_question[6];
	int m_historyPos;
	AnimObject2D* m_logicSprite;
	int m_hunterLevel;
	int m_slideOffset;
	bool m_bDataOk;

private:
	int RecordValue(int record, int i) const;
	void Judge(int r);
	//! The per-frame part of the answer and the tutorial: particles, connector, flashes;
	//! the frame's seconds.
	float AnswerFrame();
};

#endif
