// CrazyDrive, a bonus game played with lives: the red car drives up a seven-lane road
// while groups of cars come down; a tap on a lane column steers into that lane. A crash
// costs a life; the car then starts again from standstill, safe for two seconds. The
// score is the distance driven.
#ifndef CORTEX_MINIGAME_MINIGAMECRAZYDRIVE_H
#define CORTEX_MINIGAME_MINIGAMECRAZYDRIVE_H

#include "MiniGame/MiniGame.h"

#include <list>

class AnimObject2D;
class AnswerList;
class NMAspriteSceneNode;
class NMSceneNodeAnimatorUV;

//! A car on the road, the player's or another.
struct CarInfo
{
	float x = 0.0f, y = 0.0f;
	int frame = 0;
	int lane = 3;
	int targetLane = -1;
	float speed = 0.0f;
	int state = 0;  //!< -1 not yet on screen, 0 on screen, 1 gone
	int laneChangeY = -1;
	float lateralSpeed = 0.0f;
};

class MiniGameCrazyDrive : public MiniGame
{
public:
	enum { LANES = 7, CAR_NODES = 30, FIRST_CAR_ID = 3 };
	static const int k_TrackCenterX;
	static const int k_TrackPosY;
	static const char* const k_CarSprite;
	static const char* const k_CarImage;
	static const char* const k_ExplosionSprite;
	static const char* const k_ExplosionImage;

	MiniGameCrazyDrive();
	~MiniGameCrazyDrive() override;

	void RenderOnCreatePuzzle() override {}
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override {}
	int UpdateOnShowPuzzle() override { return 1; }
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override {}
	int UpdateOnCheckAnswer() override { return 1; }
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	//! The road and its verges fill the screen while the cars drive, once they stand in
	//! place.
	bool CoversScreen(int phase) const override { return phase == 3 && m_trackBg != nullptr && m_roadPlaced; }
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;

	static int LaneX(int lane) { return k_TrackCenterX + 65 * lane - 195; }
	//! Steers car towards lane t.
	static void SetTarget(CarInfo& car, int t);
	//! Moves a car sideways towards its target lane, and down the road by road + its
	//! own speed (the player's car by its own speed only).
	static void SteerAndMove(CarInfo& car, float ds, float road, bool player);
	void UpdateTrack(float ds);
	void UpdateEnemyCars(float ds, float road);
	//! Appends a group of count cars at speed; false while the newest car is still
	//! above the screen.
	bool AddCarGroup(float speed, int count);
	//! The first car (oldest first) the player's car runs into; null when none.
	CarInfo* FindCrash();
	int Score() const { return (int)(10.0f * m_distance + 10.0f * m_trackOffset / 300.0f); }

	std::list<CarInfo*> m_enemyCars;
	CarInfo m_playerCar;
	float m_trackSpeed;
	float m_distance;
	float m_trackOffset;
	bool m_topSpeedReached;
	float m_maxSpeed, m_acceleration;
	float m_nextGroupTime;
	float m_graceTime;
	irr::scene::ISceneNode* m_trackBg;
	irr::scene::ISceneNode* m_trackRoad;
	irr::scene::ISceneNode* m_trackStart;
	//! The scene has been animated since the road was drawn first: its nodes stand where
	//! Load put them. Until then the road is drawn away from the screen.
	bool m_roadPlaced;
	NMAspriteSceneNode* m_carNodes[CAR_NODES];
	int m_carNodeCount;
	NMSceneNodeAnimatorUV* m_trackScroll;
	int m_crashState;
	CarInfo* m_crashedCar;
	AnswerList* m_laneList;
	int m_tutoLane;
	AnimObject2D* m_explosion;
	AnimObject2D* m_carSprite;
	bool m_startSound;

private:
	void StartRoad();
	void PlaceCarNodes();
	void HandleSounds();
	void FreeCars();
};

#endif
