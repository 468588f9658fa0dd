// Racer: the red car races up a seven-lane road among up to 98 other cars, cruising
// and sprinting while they pass it or are passed, and brakes to a stop after the race
// time; the player types on the number pad the place in which it finished. Tuning comes
// from the script "data/minigames/racer/racer_config.lua".
#ifndef CORTEX_MINIGAME_MINIGAMERACER_H
#define CORTEX_MINIGAME_MINIGAMERACER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

class Numberpad2D;
class NMSceneNodeAnimatorUV;

class MiniGameRacer : public MiniGame
{
public:
	enum CarType
	{
		CarTypeRed = 0,
		CarTypeEnemy = 1,
		CarTypeGrid = 2
	};
	enum
	{
		ROAD_CARS = 100,
		GRID_CARS = 14,
		CHANGE_TIMES = 1000,
		k_NodeId_Car_BlueNumber = 100,
		//! Road cars in a race at most: the place then fits the pad's 0..99.
		MAX_FIELD = 98
	};

	struct Car
	{
		float mPosition;
		int mType;
		int mLane;
		bool mInPlay;
		float mSpeed;
		//! Moves the speed toward target by a x dt at most.
		void AdjustSpeed(float target, float a, float dt);
	};

	//! One level's values, from the script's ranges.
	struct DiffEntry
	{
		float raceTime;
		int groupGap;
		int groupPercent[4];
		float speedFactor;
		float changeTimeLow;
		float changeTimeHigh;
		float groupSpread;
	};

	//! The script's tuning constants, shared by every race.
	struct Tuning
	{
		float normalSpeed = 1.0f, highSpeed = 2.8f, enemySpeed = 1.8f, acceleration = 1.0f, reduceAcceleration = 1.0f;
		float startPosition = 800.0f;
		int forwardTimeMin = 1, forwardTimeMax = 3;
		float carBody = 60.0f;
		int headCarReduceRate = 0;
		int changeTimeMin1 = 2000, changeTimeMax1 = 5000, changeTimeMin100 = 1000, changeTimeMax100 = 3000;
		float carRandomOffsetMin = 160.0f, carRandomOffsetMax = 120.0f;
	};
	static Tuning s_tuning;

	MiniGameRacer();
	~MiniGameRacer() override;

	bool Load() override;
	void Release() override;
	void Resize() override;

	void RenderOnCreatePuzzle() override;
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
	bool CoversScreen(int phase) const override;
	int UpdateOnQuit() override { return 1; }
	//! False when its tuning script was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bConfigOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	virtual void DrawPuzzle() {}
	virtual void DrawAnswers() {}

	//! Runs the script and builds the difficulty table; false when the script cannot be
	//! used (then every state ends at once).
	bool LoadConfig();
	static double LoadDouble(const char* name);
	static long LoadInteger(const char* name);

	void InsertEnemyCarEx(Car* cars, int count, int laneCount, int& position);
	void ChangeEnemyCarTrack();
	void PreparePaintCar3D(const Car& car, float playerPosition);
	void UpdateTrackPosition();
	//! The race window's opening and closing.
	void UpdateView();
	//! One race step; 1 once the place is known.
	int RaceStep();
	void DrawPromptBar();
	//! Places of road cars ahead of the player, plus one.
	int CountRank() const;

	DiffEntry m_table[100];
	bool m_bConfigOk;
	Car m_roadCars[ROAD_CARS];
	Car m_gridCars[GRID_CARS];
	float m_gridAccel[GRID_CARS];
	Car m_player;
	float m_speedFactor;
	float m_raceTime;
	float m_cruiseTime;
	float m_changeTimes[CHANGE_TIMES];
	int m_nextChange;
	int m_sprint;
	int m_phase;
	float m_raceTimer;
	int m_rank;
	bool m_finished;
	int m_finishMoment;
	int m_view[4];
	int m_viewport[4];
	Numberpad2D* m_pPad;
	AnimObject2D m_carIcon;
	AnimObject2D m_digits;
	irr::scene::ISceneNode* m_track[4];
	NMSceneNodeAnimatorUV* m_pScroll;
	//! The cars are painted at their screen points in the 2-D pass (frame per slot).
	AnimObject2D m_carSprite;
	bool m_bCarsOk;
	int m_carFrames[ROAD_CARS];
	signed char* m_drawFlags;
	int m_usedNodes;
	irr::core::position2d<int> m_nodePoints[ROAD_CARS];
	int m_tutoStep;
	bool m_bDrawnOnce;
	bool m_bLoaded;
	int* m_lanePool;
	int* m_laneOut;
	int m_clickFrames;
};

#endif
