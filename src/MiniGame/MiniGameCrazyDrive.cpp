/*
 * Runs a lane-driving game: the player's car stays at a fixed height near the bottom while the
 * road scrolls and other cars come down the screen towards it. Each frame UpdateOnAnswer takes the
 * tapped lane, advances the road, moves all cars, looks for a crash and may add a new group, then
 * copies cars in view to scene nodes for RenderOnAnswer. The distance covered sets how fast, large
 * and frequent the groups are. The tutorial uses the same road and steering code but gives
 * m_crashState other meanings. SetMiniGameState has to enter the answer or tutorial state before
 * updates run, because that is where the road's top speed and acceleration are set.
 */
#include "MiniGame/MiniGameCrazyDrive.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeAnimatorUV.h"
#include "Common/AnimObject2D.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace irr;

const int MiniGameCrazyDrive::k_TrackCenterX = SCREEN_WIDTH / 2;
const int MiniGameCrazyDrive::k_TrackPosY = SCREEN_HEIGHT / 2 + 240;
const char* const MiniGameCrazyDrive::k_CarSprite = "data/minigames/racer/car.bsprite";
const char* const MiniGameCrazyDrive::k_CarImage = "data/minigames/racer/car.png";
const char* const MiniGameCrazyDrive::k_ExplosionSprite = "data/2d/explosion.bsprite";
const char* const MiniGameCrazyDrive::k_ExplosionImage = "data/2d/explosion.png";

namespace
{
	const char* const k_TrackMeshes[3] = {
		"data/minigames/racer/track_bg.x",
		"data/minigames/racer/track_track.x",
		"data/minigames/racer/track_start.x",
	};
	// Indexed by a car's place in its group: a starting weight, and below it the change per unit
	// of distance. The first car goes from 70 to 70 - 0.4 * 100 = 30, the fourth from 10 to 5.
	const float k_OnRedCarTrack_0[4] = {70.0f, 50.0f, 30.0f, 10.0f};
	const float k_OnRedCarTrackStep[4] = {-0.4f, -0.3f, -0.2f, -0.05f};
	// Road, start line and cars are all projected at this one depth, so their screen positions
	// stay in step.
	const float k_Depth = 125.0f;
	const int k_SndStart = 40;
	const int k_SndEngine = 2;
	const int k_SndCrash = 58;

	//! A random order of 0..n-1 (swaps from the end).
	void Shuffle(int* v, int n)
	{
		for (int i = 0; i < n; ++i)
			v[i] = i;
		for (int i = n - 1; i > 0; --i)
			std::swap(v[i], v[Math::Rand(0, i)]);
	}

	// The clock's interval is in milliseconds; callers divide by 1000 because car and road speeds
	// are per second.
	float Interval()
	{
		return (float)UniqueTimer::GetGameClock().GetIntervalTime();
	}
}

// Top speed and acceleration hold -1 until StartRoad replaces them. The lane list and both 2D
// sprites are owned here and deleted in the destructor.
MiniGameCrazyDrive::MiniGameCrazyDrive()
	: MiniGame("CrazyDrive"), m_trackSpeed(0.0f), m_distance(0.0f), m_trackOffset(0.0f), m_topSpeedReached(false),
	  m_maxSpeed(-1.0f), m_acceleration(-1.0f), m_nextGroupTime(0.0f), m_graceTime(0.0f), m_trackBg(nullptr),
	  m_trackRoad(nullptr), m_trackStart(nullptr), m_roadPlaced(false), m_carNodes(), m_carNodeCount(0), m_trackScroll(nullptr),
	  m_crashState(0), m_crashedCar(nullptr), m_laneList(new AnswerList(this)), m_tutoLane(3),
	  m_explosion(new AnimObject2D), m_carSprite(new AnimObject2D), m_startSound(true)
{
	m_playerCar.x = (float)k_TrackCenterX;
	m_playerCar.y = (float)(SCREEN_HEIGHT - 100);
	m_nTutoTextId = 326;
	m_nTutoCursorStartX = SCREEN_WIDTH / 2;
	m_nTutoCursorStartY = 0;
	m_sfx[0] = k_SndStart;
	m_sfx[1] = k_SndEngine;
	m_sfx[2] = k_SndCrash;
	m_nSfxCount = 3;
}

MiniGameCrazyDrive::~MiniGameCrazyDrive()
{
	for (NMAspriteSceneNode* n : m_carNodes)
		if (n)
			MiniGameKit::RemoveFromScene(n);
	for (scene::ISceneNode* n : {m_trackBg, m_trackRoad, m_trackStart})
		if (n)
			MiniGameKit::RemoveFromScene(n);
	FreeCars();
	delete m_laneList;
	delete m_explosion;
	delete m_carSprite;
}

bool MiniGameCrazyDrive::Load()
{
	MiniGame::Load();
	scene::ISceneNode* track[3] = {};
	for (int i = 0; i < 3; ++i)
		track[i] = MiniGameKit::AddMeshNode(k_TrackMeshes[i], i, false);
	if (m_pSceneMgr && MiniGameKit::CanDraw())
		for (int i = 0; i < CAR_NODES; ++i)
		{
			// The scene root takes its own reference to the node, so the drop() below gives up
			// only ours and m_carNodes keeps a plain pointer that the destructor uses for removal.
			NMAspriteSceneNode* node = new NMAspriteSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr,
					FIRST_CAR_ID + i, k_CarSprite, k_CarImage, core::vector3df(0, 0, 0), core::quaternion(),
					core::vector3df(1, 1, 1));
			node->drop();
			node->setScale(core::vector3df(0.15f, 0.15f, 0.15f));
			m_carNodes[i] = node;
		}
	m_trackBg = track[0];
	m_trackRoad = track[1];
	m_trackStart = track[2];
	if (m_pSceneMgr)
	{
		m_pSceneMgr->setAmbientLight(video::SColorf(0.392f, 0.392f, 0.392f, 1.0f));
		m_pSceneMgr->loadScene("data/minigames/racer/racer_light.irr");
	}
	for (scene::ISceneNode* n : track)
		if (n)
			MiniGameKit::NoDepth(n);
	// Factory 0 is the engine's built-in one, so a count above 1 means a second was registered.
	// The cast is unchecked: index 1 has to be the NM factory. Without it m_trackScroll stays null
	// and the road texture simply does not scroll.
	if (m_trackRoad && m_pSceneMgr && m_pSceneMgr->getRegisteredSceneNodeAnimatorFactoryCount() > 1)
	{
		NMSceneNodeAnimatorFactory* f = static_cast<NMSceneNodeAnimatorFactory*>(m_pSceneMgr->getSceneNodeAnimatorFactory(1));
		scene::ISceneNodeAnimator* a =
				f->createAnimatorUV(0.0f, core::vector2df(0, 0), core::vector2df(0, 0), core::vector2df(0, 0));
		m_trackRoad->addAnimator(a);
		m_trackScroll = static_cast<NMSceneNodeAnimatorUV*>(a);
		a->drop();
	}
	const core::vector3df road = MiniGameKit::ScreenToWorld(k_TrackCenterX, k_TrackPosY, k_Depth);
	// The start line is left out here because UpdateTrack positions it while the distance is below
	// 1.
	for (scene::ISceneNode* n : {m_trackBg, m_trackRoad})
		if (n)
			n->setPosition(road);
	if (MiniGameKit::LoadSprite("CrazyDrive", *m_explosion, k_ExplosionSprite, k_ExplosionImage))
	{
		// About 28.6 ms a tick, matching the milliseconds that UpdateOnAnswer passes to Update.
		m_explosion->SetTickLength(1000.0f / 35.0f);
		m_explosion->SetEnabled(true);
		m_explosion->SetScale(2.0f, 2.0f);
	}
	m_explosion->SetVisible(false);
	// A 2D copy of the car, painted in place of the player's node during the grace time after a
	// crash.
	MiniGameKit::LoadSprite("CrazyDrive", *m_carSprite, k_CarSprite, k_CarImage);
	ComputeCameraZ();
	SetMiniGameName(MiniGameKit::Text(111), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	m_laneList->SetAnswerCount(LANES);
	for (int l = 0; l < LANES; ++l)
	{
		// Full-height strips 65 pixels wide, one per lane. Lane 3 spans -227 + 195 = -32 to -162 +
		// 195 = +33 around the track centre, so it is the middle lane where the player starts.
		core::rect<int> r(k_TrackCenterX - 227 + 65 * l, 0, k_TrackCenterX - 162 + 65 * l, SCREEN_HEIGHT);
		m_laneList->SetAnswerRect(l, r);
	}
	return true;
}

// The list owns its cars. m_crashedCar only points into it, so it must be cleared along with them.
void MiniGameCrazyDrive::FreeCars()
{
	for (CarInfo* c : m_enemyCars)
		delete c;
	m_enemyCars.clear();
	m_crashedCar = nullptr;
}

void MiniGameCrazyDrive::GeneratePuzzle()
{
	if (!m_enemyCars.empty())
	{
		FreeCars();
		m_explosion->SetVisible(false);
		m_carNodeCount = 0;
	}
	m_startSound = true;
}

int MiniGameCrazyDrive::UpdateOnCreatePuzzle()
{
	m_distance = m_trackOffset = 0.0f;
	m_playerCar.lane = 3;
	m_playerCar.x = (float)k_TrackCenterX;
	// Drops a tap left over from earlier, which would otherwise steer the car on the first frame
	// of play.
	m_laneList->SetSelectedIndex(-1);
	m_playerCar.targetLane = -1;
	m_playerCar.speed = 0.0f;
	GeneratePuzzle();
	return 1;
}

// Restarts from standstill, also after each crash that leaves a life. At 50 per second the top
// speed of 200 is reached in 4 seconds.
void MiniGameCrazyDrive::StartRoad()
{
	m_topSpeedReached = false;
	m_trackSpeed = 0.0f;
	m_maxSpeed = 200.0f;
	m_acceleration = 50.0f;
}

void MiniGameCrazyDrive::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_CreatePuzzle:
		m_distance = m_trackOffset = 0.0f;
		m_playerCar.lane = 3;
		m_playerCar.x = (float)k_TrackCenterX;
		m_crashState = 0;
		break;
	case MGS_TutoAnswer:
		// Starting from the player's own lane lets the tutorial begin by watching for a car in
		// that lane.
		m_tutoLane = m_playerCar.lane;
		// fall through
	case MGS_Answer:
		StartRoad();
		m_nextGroupTime = (float)Math::Rand(10, 20) / 10.0f;
		m_graceTime = 0.0f;
		m_crashedCar = nullptr;
		m_crashState = 0;
		break;
	default:
		m_crashState = 0;
		break;
	}
}

// ------------------------------------------------------------------ road and cars

void MiniGameCrazyDrive::UpdateTrack(float ds)
{
	if (!m_topSpeedReached)
	{
		m_trackSpeed += ds * m_acceleration;
		if (m_trackSpeed >= m_maxSpeed)
		{
			m_trackSpeed = m_maxSpeed;
			m_topSpeedReached = true;
		}
	}
	// Each 300 units of offset count as 1 distance. Only one step is taken per call, which is
	// enough while a frame covers less than 300, that is under 1.5 seconds at top speed.
	m_trackOffset += ds * m_trackSpeed;
	if (m_trackOffset > 300.0f)
	{
		m_distance += 1.0f;
		m_trackOffset -= 300.0f;
	}
	if (m_trackScroll)
		m_trackScroll->SetScrollSpeed(core::vector2df(0.0f, m_trackSpeed / -300.0f * 2.3f * ds));
	// Slides the start line down and out of view: offset 0 puts it 72 pixels above the screen
	// bottom, and offset 100 gives -713 + 72 = -641, so 641 pixels below it.
	if (m_distance < 1.0f && m_trackStart)
		m_trackStart->setPosition(MiniGameKit::ScreenToWorld(k_TrackCenterX,
				SCREEN_HEIGHT - (int)(m_trackOffset * -7.13f + 72.0f), k_Depth));
	m_nBonusScore = Score();
}

// The x test matters when the lane number alone cannot tell the side: a car that has just left
// lane 3 to the right still counts as lane 3, and a tap back on lane 3 must send it left. Clearing
// laneChangeY means an enemy swerves at most once.
void MiniGameCrazyDrive::SetTarget(CarInfo& car, int t)
{
	const float tx = (float)LaneX(t);
	if (t > car.lane || tx > car.x)
		car.lateralSpeed = 120.0f;
	else if (t < car.lane || tx < car.x)
		car.lateralSpeed = -120.0f;
	car.targetLane = t;
	car.laneChangeY = -1;
}

// Moves one car sideways towards its target lane, then down the screen, and updates its state: -1
// is still waiting above the screen, 0 is in view, 1 has passed the bottom. The player gets no
// road speed and has speed 0, so its y does not change.
void MiniGameCrazyDrive::SteerAndMove(CarInfo& car, float ds, float road, bool player)
{
	if (car.targetLane >= 0)
	{
		car.x += ds * car.lateralSpeed;
		const float tx = (float)LaneX(car.targetLane);
		// The side to test depends on the direction of travel. Snapping x to the lane below
		// removes the overshoot of the last step.
		const bool arrived = car.lateralSpeed >= 0.0f ? car.x > tx : car.x <= tx;
		if (arrived)
		{
			car.lane = car.targetLane;
			car.x = tx;
			car.targetLane = -1;
		}
		else
			car.lane = (int)((car.x - (float)k_TrackCenterX) / 65.0f + 3.0f);
	}
	// Cut to whole pixels: 0.016 s at a combined speed of 300 gives 4.8, so the car moves 4.
	car.y += (float)(int)(ds * ((player ? 0.0f : road) + car.speed));
	if (car.y > (float)(SCREEN_HEIGHT + 60))
		car.state = 1;
	else if (car.y > -60.0f)
		car.state = 0;
}

void MiniGameCrazyDrive::UpdateEnemyCars(float ds, float road)
{
	for (auto it = m_enemyCars.begin(); it != m_enemyCars.end();)
	{
		CarInfo& car = **it;
		SteerAndMove(car, ds, road, false);
		if (car.laneChangeY > 0 && car.y > (float)car.laneChangeY)
		{
			// The outermost lanes have one neighbour, so a car there turns inward; elsewhere the
			// side is random.
			const int next = car.lane == 0 ? 1 : car.lane == LANES - 1 ? LANES - 2 : car.lane + (Math::Rand(0, 1) == 0 ? -1 : 1);
			if (next != car.targetLane)
				SetTarget(car, next);
		}
		if (car.state == 1)
		{
			// Cleared before the delete so that no pointer to a freed car remains.
			if (m_crashedCar == *it)
				m_crashedCar = nullptr;
			delete *it;
			it = m_enemyCars.erase(it);
		}
		else
			++it;
	}
}

// Queues up to four cars above one another, since the tables hold four entries. Returns false,
// adding nothing, while the newest car has not yet come into view; callers leave their timer
// expired and so try again next frame.
bool MiniGameCrazyDrive::AddCarGroup(float speed, int count)
{
	if (!m_enemyCars.empty() && m_enemyCars.back()->state == -1)
		return false;
	int y0 = -60;
	if (!m_enemyCars.empty())
	{
		const CarInfo& newest = *m_enemyCars.back();
		const float s = newest.speed;
		// A faster group would run into the slower car ahead, so it starts further back by the
		// ground it gains before that car leaves the bottom. With 400 pixels to go at speed 100, a
		// group at 150 gains 400 / 100 * 50 = 200. A random gap of 90 to 180 is added.
		const int catchUp = s < speed && s > 0.0f ? (int)(((float)SCREEN_HEIGHT - newest.y) / s * (speed - s)) : 0;
		y0 = std::min(0, (int)(newest.y - (float)catchUp - (float)(int)((float)Math::Rand(15, 30) * 6.0f)));
	}
	int P[5], L[6];
	Shuffle(P, 5);
	Shuffle(L, 6);
	const int D = std::min((int)m_distance, 100);
	for (int i = 0; i < std::min(count, 4); ++i)
	{
		// The first car adds no gap, the second 90 to 180 pixels, the third 180 to 360. The list's
		// last car is therefore the highest of its group, which the check at the top relies on.
		y0 -= (int)((float)i * 6.0f * (float)Math::Rand(15, 30));
		const int p = std::max(1, (int)(k_OnRedCarTrack_0[i] + k_OnRedCarTrackStep[i] * (float)D));
		const int playerLane = m_playerCar.targetLane >= 0 ? m_playerCar.targetLane : m_playerCar.lane;
		CarInfo* car = new CarInfo;
		// A larger p makes the player's lane likelier. For the first car 100 / p is 1 at distance
		// 0 and 3 at distance 100, so the draw gets wider and hits 0 less often. While the player
		// is changing lanes, the lane being entered is the one aimed at.
		car->lane = Math::Rand(0, 100 / p) == 0 ? playerLane : L[i];
		car->frame = P[i] + 1;
		car->y = (float)y0;
		car->x = (float)LaneX(car->lane);
		car->speed = (float)(int)speed;
		// Starts as waiting; SteerAndMove switches it to 0 once y passes -60. The laneChangeY set
		// next is the height at which the car swerves, or -1 for none. The draw for it narrows
		// with distance: at 50 its upper bound is 100 / 35, cut to 2.
		car->state = -1;
		// No lane change at distance 0, where the chance's divisor would be 0.
		if (D < 100)
			car->laneChangeY = D > 0 && Math::Rand(0, (int)(100.0 / (D * 0.7))) == 0 ? Math::Rand(30, 80) : -1;
		else
			car->laneChangeY = Math::Rand(0, 1) == 0 ? Math::Rand(30, 80) : -1;
		m_enemyCars.push_back(car);
	}
	return true;
}

// Neighbouring lanes are checked too, because a car between lanes carries just one lane number.
// The 30-pixel limit keeps cars centred in adjacent lanes, 65 apart, from colliding. Cars not in
// view are skipped.
CarInfo* MiniGameCrazyDrive::FindCrash()
{
	for (CarInfo* car : m_enemyCars)
		if (car->state == 0 && std::abs(car->lane - m_playerCar.lane) <= 1
				&& std::fabs(car->x - m_playerCar.x) <= 30.0f && std::fabs(car->y - m_playerCar.y) <= 60.0f)
			return car;
	return nullptr;
}

// The start sound plays once per puzzle; after it ends the engine sound is started again whenever
// it has run out.
void MiniGameCrazyDrive::HandleSounds()
{
	if (m_startSound)
	{
		MiniGameServices::Play(k_SndStart, 1);
		m_startSound = false;
	}
	else if (!MiniGameServices::IsPlayingOrPending(k_SndStart) && !MiniGameServices::IsPlayingOrPending(k_SndEngine))
		MiniGameServices::Play(k_SndEngine, 1);
}

void MiniGameCrazyDrive::PlaceCarNodes()
{
	// Slot 0 is always the player, and RenderOnAnswer skips it by starting at 1 while the car
	// blinks. The count advances even where a node is null, so slots and cars stay matched.
	m_carNodeCount = 0;
	auto place = [this](const CarInfo& car) {
		NMAspriteSceneNode* node = m_carNodes[m_carNodeCount];
		if (node)
		{
			node->SetFrame(car.frame);
			node->setPosition(MiniGameKit::ScreenToWorld((int)car.x, (int)car.y, k_Depth));
		}
		++m_carNodeCount;
	};
	place(m_playerCar);
	// The player's node and 29 more: cars past them wait their turn off the nodes.
	for (const CarInfo* car : m_enemyCars)
		if (car->state == 0 && m_carNodeCount < CAR_NODES)
			place(*car);
}

// ------------------------------------------------------------------ play

int MiniGameCrazyDrive::UpdateOnAnswer()
{
	const float dt = Interval(), ds = dt / 1000.0f;
	// While the explosion plays, road and cars stand still. With no explosion sprite the crash is
	// settled at once instead of waiting for an animation to end.
	if (m_crashState == 1)
	{
		m_explosion->Update(dt);
		if (!m_explosion->GetSprite() || m_explosion->HasEnded())
		{
			if (SetCrazyLife() < 1)
				return 1;
			if (m_crashedCar)
			{
				// Unlinked before the delete, so the list never holds a freed car. With the car
				// gone and 2 seconds without crash checks, the player cannot be hit straight away
				// on restarting.
				m_enemyCars.remove(m_crashedCar);
				delete m_crashedCar;
				m_crashedCar = nullptr;
			}
			StartRoad();
			m_explosion->SetVisible(false);
			m_graceTime = 2.0f;
			m_crashState = 0;
		}
		PlaceCarNodes();
		return 0;
	}
	HandleSounds();
	if (m_graceTime > 0.0f)
		m_graceTime -= ds;
	const int lane = m_laneList->GetSelectedIndex();
	if (lane != -1)
	{
		if (lane != m_playerCar.targetLane)
			SetTarget(m_playerCar, lane);
		// Each tap is used up here, so it sets a target only once.
		m_laneList->SetSelectedIndex(-1);
	}
	UpdateTrack(ds);
	SteerAndMove(m_playerCar, ds, m_trackSpeed, true);
	UpdateEnemyCars(ds, m_trackSpeed);

	CarInfo* crash = m_graceTime <= 0.0f ? FindCrash() : nullptr;
	if (!crash)
	{
		m_nextGroupTime -= ds;
		if (m_nextGroupTime < 0.0f)
		{
			const int D = (int)m_distance;
			const bool near = D < 100;
			// Speeds run from 80 to 150 at distance 0 and from 220 to 300 from distance 100 on.
			// Over the same stretch the size range goes from 1-2 cars to 3-4, and the pause
			// between groups from 1-2 seconds to 0.5-1.5.
			const int lo = near ? (int)((D * 0.014 + 0.8) * 1000) : 2200, hi = near ? (int)((D * 0.015 + 1.5) * 1000) : 3000;
			const int nLo = near ? D / 45 + 1 : 3, nHi = near ? D / 35 + 2 : 4;
			const int lo2 = near ? (int)((D * -0.005 + 1.0) * 1000) : 500, hi2 = near ? (int)((D * -0.005 + 2.0) * 1000) : 1500;
			const float speed = (float)Math::Rand(lo, hi) * 100.0f / 1000.0f;
			if (AddCarGroup(speed, Math::Rand(nLo, nHi)))
				m_nextGroupTime = (float)Math::Rand(lo2, hi2) / 1000.0f;
		}
	}
	else
	{
		m_crashedCar = crash;
		if (m_trackScroll)
			m_trackScroll->SetScrollSpeed(core::vector2df(0, 0));
		m_explosion->SetAnimation(0, 1);
		m_explosion->SetPosition((int)m_playerCar.x, (int)m_playerCar.y, 0);
		m_explosion->SetVisible(true);
		m_crashState = 1;
		MiniGameServices::Stop(k_SndCrash);
		MiniGameServices::Play(k_SndCrash, 1);
	}
	PlaceCarNodes();
	return 0;
}

// Here m_crashState 0 watches for a car ahead, 1 waits for the cursor to reach the new lane, and 2
// waits for the player's car to get there. No crash check is made.
int MiniGameCrazyDrive::UpdateOnTutoAnswer()
{
	const float ds = Interval() / 1000.0f;
	UpdateTrack(ds);
	SteerAndMove(m_playerCar, ds, m_trackSpeed, true);
	// Must follow SteerAndMove, which clears targetLane on arrival. The lane number would not do:
	// moving left, it drops as soon as the car leaves its lane centre.
	if (m_crashState == 2 && m_playerCar.targetLane < 0)
		m_crashState = 0;
	UpdateEnemyCars(ds, m_trackSpeed);
	// Single slow cars, and only once the road reaches half its top speed, about 2 seconds after
	// the start.
	if (m_trackSpeed >= 100.0f)
	{
		m_nextGroupTime -= ds;
		if (m_nextGroupTime < 0.0f && AddCarGroup(60.0f, 1))
			m_nextGroupTime = 1.5f;
	}
	if (m_tutoLane == m_playerCar.lane && m_crashState == 0)
	{
		for (const CarInfo* car : m_enemyCars)
			if (car->targetLane < 0 && car->lane == m_tutoLane && car->y > 130.0f && car->y < m_playerCar.y - 60.0f)
			{
				const int l = m_tutoLane;
				m_tutoLane = l == 0 ? 1 : l == LANES - 1 ? LANES - 2 : l + (Math::Rand(0, 1) == 0 ? -1 : 1);
				m_pTutoCursor->DoMoveTo(LaneX(m_tutoLane), m_nTutoCursorStartY, 2.0f, true);
				m_crashState = 1;
				break;
			}
	}
	else if (m_crashState == 1 && m_pTutoCursor->IsActionFinished())
	{
		m_pTutoCursor->DoPress(true, false);
		m_pTutoCursor->DoRealse(false);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 2.0f, false);
		if (m_tutoLane != m_playerCar.targetLane)
			SetTarget(m_playerCar, m_tutoLane);
		m_crashState = 2;
	}
	PlaceCarNodes();
	if (m_crashState == 0)
		HandleSounds();
	return 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameCrazyDrive::RenderOnAnswer()
{
	GFX_Start3DRender(false, m_pSceneMgr);
	for (scene::ISceneNode* n : {m_trackBg, m_trackRoad})
		if (n)
			n->render();
	if (m_distance < 1.0f && m_trackStart)
		m_trackStart->render();
	// Without a loaded sprite there is no blinking, and the player's node is drawn as usual.
	const bool blink = m_graceTime > 0.0f && m_carSprite->GetSprite();
	for (int i = blink ? 1 : 0; i < m_carNodeCount; ++i)
		if (m_carNodes[i])
			m_carNodes[i]->render();
	GFX_End3DRender();
	GFX_Start2DRender();
	if (blink)
	{
		m_carSprite->SetScale(1.2f, 1.2f);
		// Pulse and scale are put back after painting so they do not carry over to later uses of
		// the sprite.
		GameHelper::SetPulse(m_carSprite->GetRenderFX(), 180, 0);
		m_carSprite->PaintFrame(m_playerCar.frame, m_playerCar.x, m_playerCar.y, 0);
		GameHelper::ResetPulse(m_carSprite->GetRenderFX());
		m_carSprite->SetScale(1.0f, 1.0f);
	}
	if (m_explosion->IsVisible() && m_explosion->GetSprite())
		m_explosion->Draw();
	GFX_End2DRender();
	// Animates the scene: from the next frame on the road is in place.
	MiniGameKit::DrawTitles(*this);
	m_roadPlaced = true;
}
