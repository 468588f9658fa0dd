/*
 * Stages a race the player watches, then asks on a number pad for the place in which the red car
 * finished. The constructor loads a tuning script and derives one difficulty row per level from
 * it; GeneratePuzzle lays out the starting grid and the rival field from that row. RaceStep then
 * advances positions and speeds frame by frame through five phases, and its last phase counts the
 * rank and hands it to the pad as the expected answer. Positions are distances along the road,
 * turned into screen points relative to the red car, which stays at one spot. If the configuration
 * is refused, the update methods return 1 at once, so the play passes through without a race.
 */
#include "MiniGame/MiniGameRacer.h"

#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeAnimatorUV.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Lang.h"
#include "MiniGame/MiniGameConfigScript.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/NumberPad2D.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

// One copy shared by all instances; LoadConfig, run by the constructor, overwrites it.
MiniGameRacer::Tuning MiniGameRacer::s_tuning;

namespace
{
	const char* const k_Config = "data/minigames/racer/racer_config.lua";
	// The order must match the TRACK_ enum below, because Load stores mesh i in m_track[i] and the
	// other methods look nodes up by those names.
	const char* const k_Meshes[4] = {
		"data/minigames/racer/track_bg.x",
		"data/minigames/racer/track_track.x",
		"data/minigames/racer/track_start.x",
		"data/minigames/racer/finish.x",
	};
	const char* const k_CarSprite = "data/minigames/racer/car.bsprite";
	const char* const k_CarImage = "data/minigames/racer/car.png";
	const int k_C_X = SCREEN_WIDTH / 2;
	const int k_C_Y = SCREEN_HEIGHT / 2;
	const float k_Depth = 125.0f;
	const int k_SndEngine = 2;
	const int k_SndFinish = 39;
	const int k_SndStart = 40;
	const int k_TextName = 84;
	const int k_TextWatch = 217;
	const int k_TextQuestion = 218;
	const int k_TextTutorial = 301;
	enum { TRACK_BG = 0, TRACK_ROAD = 1, TRACK_START = 2, TRACK_FINISH = 3 };

	NMStageManager* Stage()
	{
		return NMStageManager::msSingleton;
	}

	//! Nodes are drawn one by one with their own render: their place counts at once.
	void Place(irr::scene::ISceneNode* node, const irr::core::vector3df& p)
	{
		node->setPosition(p);
		node->updateAbsolutePosition();
	}
}

// Moves the speed towards target by at most a * dt and lands exactly on it once the rest is
// smaller than a step. With speed 1.0, target 1.25, a = 2 and dt = 0.1 it goes to 1.2, then 1.25.
// Without the exact landing the speed would swing around the target, and braking would not settle
// at the zero that ends the race.
void MiniGameRacer::Car::AdjustSpeed(float target, float a, float dt)
{
	NM_ASSERT(mType != CarTypeEnemy);
	const float d = target - mSpeed;
	if (std::fabs(d) < a * dt)
		mSpeed = target;
	else
		mSpeed += d > 0 ? a * dt : -a * dt;
}

MiniGameRacer::MiniGameRacer()
	: MiniGame("Racer"), m_bConfigOk(false), m_speedFactor(50.0f), m_raceTime(0), m_cruiseTime(0), m_nextChange(0),
	  m_sprint(0), m_phase(0), m_raceTimer(0), m_rank(1), m_finished(false), m_finishMoment(0), m_pPad(nullptr),
	  m_pScroll(nullptr), m_bCarsOk(false), m_drawFlags(nullptr), m_usedNodes(0), m_tutoStep(0),
	  m_bDrawnOnce(false), m_bLoaded(false), m_lanePool(nullptr), m_laneOut(nullptr), m_clickFrames(0)
{
	// Lane -99 marks an unused slot: such cars are not moved, drawn or given a new lane. The
	// position -FLT_MAX also keeps them behind the player, so CountRank ignores them without a
	// test of its own.
	for (Car& c : m_roadCars)
		c = Car{-FLT_MAX, CarTypeEnemy, -99, true, 0.0f};
	for (Car& c : m_gridCars)
		c = Car{0.0f, CarTypeGrid, -99, true, 0.0f};
	for (float& a : m_gridAccel)
		a = 0.0f;
	// Lane 3 is the middle one of lanes 0 to 6 and belongs to the player; the rival field is not
	// given it.
	m_player = Car{0.0f, CarTypeRed, 3, true, 0.0f};
	for (float& t : m_changeTimes)
		t = 0.0f;
	for (irr::scene::ISceneNode*& n : m_track)
		n = nullptr;
	for (int& f : m_carFrames)
		f = 1;
	for (int i = 0; i < 4; ++i)
		m_view[i] = m_viewport[i] = 0;
	m_bConfigOk = LoadConfig();
	m_pPad = new Numberpad2D(this);
	m_drawFlags = new signed char[ROAD_CARS];
	for (int i = 0; i < ROAD_CARS; ++i)
		m_drawFlags[i] = 0;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 550;
	m_nTutoCursorStartY = 380;
	m_sfx[0] = k_SndStart;
	m_sfx[1] = k_SndEngine;
	m_sfx[2] = k_SndFinish;
	m_nSfxCount = 3;
	m_nResultMarkOffsetX = m_viewportW / 4;
	m_nTutoLevel = 0;
	m_nTutoHighestLevel = 1;
	// Scratch arrays for InsertEnemyCarEx, one entry for each of the six lanes a rival can have.
	m_lanePool = new int[6];
	m_laneOut = new int[6];
}

MiniGameRacer::~MiniGameRacer()
{
	Release();
	delete m_pPad;
	m_pPad = nullptr;
	delete[] m_drawFlags;
	m_drawFlags = nullptr;
	delete[] m_lanePool;
	delete[] m_laneOut;
	m_lanePool = m_laneOut = nullptr;
}

// Leaves the object ready for another Load. Removed nodes are set to null, so a second call, such
// as the destructor's after an earlier Release, does not touch them again.
void MiniGameRacer::Release()
{
	if (m_pSceneMgr && Stage())
		Stage()->SetMiniGameSceneMgr(m_pSceneMgr);
	for (irr::scene::ISceneNode*& n : m_track)
		if (n)
		{
			n->remove();
			n = nullptr;
		}
	// The scroll animator belongs to the road node removed above, so the pointer must not outlive
	// it.
	m_pScroll = nullptr;
	m_bLoaded = false;
	MiniGame::Release();
}

// ---------------------------------------------------------------- configuration

double MiniGameRacer::LoadDouble(const char* name)
{
	return MiniGameConfigScript::LoadDouble(name);
}

long MiniGameRacer::LoadInteger(const char* name)
{
	return MiniGameConfigScript::LoadInteger(name);
}

// Fills s_tuning and the table of 100 levels, and returns whether the race can be run. The table
// is filled even when the script did not run, so callers must go by the result and not by the
// values.
bool MiniGameRacer::LoadConfig()
{
	const MiniGameConfigScript::Session script(k_Config, "Racer");
	const bool ran = script.Ran();
	Tuning& t = s_tuning;
	t.normalSpeed = (float)LoadDouble("k_NORMAL_SPEED");
	t.highSpeed = (float)LoadDouble("k_HIGH_SPEED");
	t.enemySpeed = (float)LoadDouble("k_ENEMY_SPEED");
	t.acceleration = (float)LoadDouble("k_ACCELERATION");
	t.reduceAcceleration = (float)LoadDouble("k_REDUCE_ACCELERATION");
	t.startPosition = (float)LoadInteger("k_START_POSITION");
	t.forwardTimeMin = (int)LoadInteger("k_FORWARD_TIME_MIN");
	t.forwardTimeMax = (int)LoadInteger("k_FORWARD_TIME_MAX");
	t.carBody = (float)LoadInteger("k_CAR_BODY");
	t.headCarReduceRate = (int)LoadInteger("k_HEAD_CAR_REDUCE_RATE");
	const float raceTimeMin = (float)LoadDouble("raceTimeMin");
	const float raceTimeMax = (float)LoadDouble("raceTimeMax");
	const long intervalMin = LoadInteger("intervalMin");
	const long intervalMax = LoadInteger("intervalMax");
	long pctMin[4], pctMax[4];
	static const char* const k_Min[4] = {"randCarNumMin1", "randCarNumMin2", "randCarNumMin3", "randCarNumMin4"};
	static const char* const k_Max[4] = {"randCarNumMax1", "randCarNumMax2", "randCarNumMax3", "randCarNumMax4"};
	for (int k = 0; k < 4; ++k)
		pctMin[k] = LoadInteger(k_Min[k]);
	for (int k = 0; k < 4; ++k)
		pctMax[k] = LoadInteger(k_Max[k]);
	const float speedMin = (float)LoadDouble("speedMin");
	const float speedMax = (float)LoadDouble("speedMax");
	t.changeTimeMin1 = (int)LoadInteger("k_CHANGE_TIME_MIN_1");
	t.changeTimeMax1 = (int)LoadInteger("k_CHANGE_TIME_MAX_1");
	t.changeTimeMin100 = (int)LoadInteger("k_CHANGE_TIME_MIN_100");
	t.changeTimeMax100 = (int)LoadInteger("k_CHANGE_TIME_MAX_100");
	t.carRandomOffsetMin = (float)LoadDouble("k_CAR_RANDOM_OFFSET_MIN");
	t.carRandomOffsetMax = (float)LoadDouble("k_CAR_RANDOM_OFFSET_MAX");

	for (int L = 0; L < 100; ++L)
	{
		// Each level value is a straight line from its minimum to its maximum. The fraction stops
		// at 0.99, so level 99 comes close to the maximum without reaching it: a range of 10 to 20
		// gives 19.9. Integer fields drop the fraction, which would make that 19.
		const float f = (float)L / 100.0f;
		DiffEntry& e = m_table[L];
		e.raceTime = raceTimeMin + f * (raceTimeMax - raceTimeMin);
		e.groupGap = (int)((float)intervalMin + f * (float)(intervalMax - intervalMin));
		for (int k = 0; k < 4; ++k)
			e.groupPercent[k] = (int)((float)pctMin[k] + f * (float)(pctMax[k] - pctMin[k]));
		e.speedFactor = speedMin + f * (speedMax - speedMin);
		e.changeTimeLow = (float)t.changeTimeMin1 + f * (float)(t.changeTimeMin100 - t.changeTimeMin1);
		e.changeTimeHigh = (float)t.changeTimeMax1 + f * (float)(t.changeTimeMax100 - t.changeTimeMax1);
		e.groupSpread = t.carRandomOffsetMin + f * (t.carRandomOffsetMax - t.carRandomOffsetMin);
	}
	// A car that cannot speed up or brake never ends its race.
	if (ran && (t.acceleration <= 0.0f || t.reduceAcceleration <= 0.0f || t.highSpeed <= 0.0f))
	{
		Logging::Warn(LogCat::MiniGame, "Racer: \"%s\" gives no acceleration, braking or top speed; every state ends at once\n", k_Config);
		return false;
	}
	return ran;
}

// ---------------------------------------------------------------- loading

bool MiniGameRacer::Load()
{
	// A repeated call changes nothing and returns false; Release clears the flag so that loading
	// can happen again.
	if (m_bLoaded)
		return false;
	MiniGame::Load();
	m_bLoaded = true;
	if (MiniGameServices::LoadSprite(m_carIcon, "data/2d/car.bsprite", "data/2d/car.png"))
		m_carIcon.GetRenderFX().SetScale(1.5f, 1.5f);
	if (MiniGameServices::LoadSprite(m_digits, "data/2d/font_01.bsprite", "data/2d/font_01.png"))
		m_digits.GetRenderFX().SetScale(1.5f, 1.5f);
	NMStageManager* stage = Stage();
	if (stage)
		for (int i = 0; i < 4; ++i)
		{
			m_track[i] = stage->AddMinigameMeshNode(k_Meshes[i], i, SCENE_INDEX_MINIGAME, false);
			if (!m_track[i])
				Logging::Warn(LogCat::MiniGame, "Racer: cannot load \"%s\"\n", k_Meshes[i]);
		}
	// The cars: the red one (frame 0) and the field (frames 1..5), at the road's scale.
	m_bCarsOk = MiniGameServices::LoadSprite(m_carSprite, k_CarSprite, k_CarImage);
	if (!m_bCarsOk)
		Logging::Warn(LogCat::MiniGame, "Racer: no sprite \"%s\"; the cars are not drawn\n", k_CarSprite);
	m_pSceneMgr->setAmbientLight(irr::video::SColorf(0.392f, 0.392f, 0.392f, 1.0f));
	m_pSceneMgr->loadScene("data/minigames/racer/racer_light.irr");
	for (irr::scene::ISceneNode* n : m_track)
		if (n)
		{
			// With depth test and depth writing off, overlaps are decided by the order of the
			// render calls alone. RenderOnShowPuzzle therefore draws background, road, start and
			// finish in that order.
			n->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
			n->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
		}
	// Index 0 is Irrlicht's own animator factory; the cast below relies on index 1 being the
	// game's. Without it m_pScroll stays null and the road does not scroll, which the users of the
	// pointer allow for.
	if (m_track[TRACK_ROAD] && m_pSceneMgr->getRegisteredSceneNodeAnimatorFactoryCount() > 1)
	{
		NMSceneNodeAnimatorFactory* f =
				static_cast<NMSceneNodeAnimatorFactory*>(m_pSceneMgr->getSceneNodeAnimatorFactory(1));
		irr::scene::ISceneNodeAnimator* a = f->createAnimatorUV(0.0f, irr::core::vector2df(0, 0),
				irr::core::vector2df(0, 0), irr::core::vector2df(0, 0));
		m_track[TRACK_ROAD]->addAnimator(a);
		m_pScroll = static_cast<NMSceneNodeAnimatorUV*>(a);
		// Gives up the creation reference; the node took its own in addAnimator, and m_pScroll is
		// merely a borrowed pointer to set the speed through.
		a->drop();
	}
	UpdateTrackPosition();
	ComputeCameraZ();
	m_pPad->SetPosition(m_viewportW / 2, m_viewportH / 2);
	m_nResultMarkOffsetX = m_viewportW / 4;
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, nullptr, k_TextQuestion, false, -7);
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, (int)((float)m_viewportY + 0.95f * (float)m_viewportH), m_fTitleStretch,
			255);
	SetMiniGameName(GameText(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	return true;
}

void MiniGameRacer::Resize()
{
	UpdateView();
}

// Works out the race window in two coordinate systems: m_view in screen pixels, used to clip cars
// and to judge what is out of sight, and m_viewport in the smaller units the scissor takes. The
// window opens over the first 200 ms of the show state and closes over the 200 ms before
// m_finishMoment. At 50 ms the scale is 0.25, so m_view is 180 wide and 120 high instead of 720 by
// 480.
void MiniGameRacer::UpdateView()
{
	float s = 1.0f;
	const unsigned int t = GameHelper::m_stateLapse;
	if (m_curState == MGS_ShowPuzzle)
	{
		if (!m_finished && t < 200)
			s = (float)t / 200.0f;
		else if (m_finished && t < (unsigned int)m_finishMoment)
			s = (float)std::min((unsigned int)m_finishMoment - t, 200u) / 200.0f;
	}
	m_view[0] = (int)((float)k_C_X - 360.0f * s);
	m_view[1] = (int)((float)k_C_Y - 240.0f * s);
	m_view[2] = (int)((float)k_C_X + 360.0f * s);
	m_view[3] = (int)((float)k_C_Y + 240.0f * s);
	m_viewport[0] = (int)(240.0f - 240.0003f * s);
	m_viewport[1] = (int)(160.0f - 160.0002f * s);
	m_viewport[2] = (int)(240.0f + 240.0003f * s);
	m_viewport[3] = (int)(160.0f + 160.0002f * s);
}

// ---------------------------------------------------------------- the race

void MiniGameRacer::InsertEnemyCarEx(Car* cars, int count, int laneCount, int& position)
{
	(void)laneCount;
	NM_ASSERT(count <= 6 || !"false");
	// Lane 3 is left out because the player drives there; a rival in it would run through the red
	// car.
	static const int k_Lanes[6] = {0, 1, 2, 6, 4, 5};
	for (int i = 0; i < 6; ++i)
		m_lanePool[i] = k_Lanes[i];
	GameHelper::RandNoOverlap(m_lanePool, m_laneOut, 6, 6);
	const int spread = (int)m_table[m_nCurLevel].groupSpread;
	for (int k = 0; k < count; ++k)
	{
		cars[k].mLane = m_laneOut[k];
		position -= Rand(0, spread);
		cars[k].mPosition = (float)position;
	}
}

void MiniGameRacer::GeneratePuzzle()
{
	if (!m_bConfigOk)
		return;
	const DiffEntry& e = m_table[m_nCurLevel];
	const Tuning& t = s_tuning;
	m_raceTime = e.raceTime;
	m_speedFactor = e.speedFactor;
	m_player.mPosition = 0.0f;
	m_player.mSpeed = 0.0f;
	m_nextChange = 0;
	m_raceTimer = 0.0f;
	m_phase = 0;
	m_finished = false;
	m_finishMoment = 0;
	m_sprint = 0;
	// The animator keeps its last speed until told otherwise, so the road would go on scrolling
	// from an earlier race.
	if (m_pScroll)
		m_pScroll->SetScrollSpeed(irr::core::vector2df(0, 0));
	for (Car& c : m_roadCars)
		c = Car{-FLT_MAX, CarTypeEnemy, -99, true, t.enemySpeed};
	for (int j = 0; j < GRID_CARS; ++j)
	{
		// Three rows around the player at 0 in lane 3: two cars beside him in lanes 2 and 4, five
		// at -85 in lanes 1 to 5, and the rest at -175 from lane 0 on.
		Car& c = m_gridCars[j];
		if (j < 2)
			c = Car{0.0f, CarTypeGrid, j == 0 ? 2 : 4, true, 0.0f};
		else if (j < 7)
			c = Car{-85.0f, CarTypeGrid, j - 1, true, 0.0f};
		else
			c = Car{-175.0f, CarTypeGrid, j - 7, true, 0.0f};
		// At most half the player's acceleration, so that he is sure to pull away from the grid,
		// which phase 1 waits for. A roll of 80 gives 0.4 of it.
		m_gridAccel[j] = (float)Rand(t.headCarReduceRate, 100) / 100.0f * 0.5f * t.acceleration;
	}
	// The field: at most MAX_FIELD cars, so the place always fits the pad.
	int i = 0, p = 0;
	while (true)
	{
		// The sizes are tried in turn and the first roll that succeeds wins, so a later percentage
		// counts just when the earlier ones failed. With all four at 50, sizes 1 to 5 come up
		// about 50, 25, 12.5, 6.25 and 6.25 percent of the time.
		int size = 5;
		for (int k = 0; k < 4; ++k)
			if (Rand(0, 99) < e.groupPercent[k])
			{
				size = k + 1;
				break;
			}
		// The first group that does not fit ends the field, even if a smaller one would fit. With
		// three places left, a draw of 5 stops here and those slots stay unused.
		if (i + size > MAX_FIELD)
			break;
		InsertEnemyCarEx(&m_roadCars[i], size, 7, p);
		p = (int)((float)p - (float)e.groupGap * t.carBody);
		i += size;
	}
	const int low = (int)e.changeTimeLow, high = (int)e.changeTimeHigh;
	// Running sums, so the times rise: rolls of 1500 and 2000 give changes at 1.5 and 3.5 on the
	// phase 3 timer.
	for (int k = 0; k < CHANGE_TIMES; ++k)
		m_changeTimes[k] = (k ? m_changeTimes[k - 1] : 0.0f) + (float)Rand(low, high) / 1000.0f;
	m_cruiseTime = (float)Rand(t.forwardTimeMin, t.forwardTimeMax) / 1000.0f;
	// The range of car frames widens every 20 levels: levels 0 to 19 use frame 1 alone, level 45
	// uses 1 to 3, and from level 80 on all of 1 to 5 can appear.
	const int band = std::min(m_nCurLevel / 20, 4);
	for (int& f : m_carFrames)
		f = 1 + Math::Rand(0, band);

	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	// The title is placed relative to the screen's centre with y counted upwards, while its
	// background in Load takes plain screen coordinates for the same point.
	const int px = (m_viewportX + m_viewportW / 2) - SCREEN_WIDTH / 2;
	const int py = SCREEN_HEIGHT / 2 - (int)((float)m_viewportY + 0.95f * (float)m_viewportH);
	if (m_pTitleTex)
		SetPuzzleTitle(GameText(k_TextWatch), px, py, Font::FONT_ALIGN_HCENTER, 255, true, -7);
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
	m_pPad->SetTypedCount(0);
	m_pPad->SetShownNumber(-1);
	m_rank = CountRank();
}

// One more than the number of road cars strictly ahead; a car level with the player does not count
// against him.
int MiniGameRacer::CountRank() const
{
	int rank = 1;
	for (const Car& c : m_roadCars)
		if (c.mPosition > m_player.mPosition)
			++rank;
	return rank;
}

// Deals new lanes to up to six cars ahead and six behind, choosing the nearest ones farther away
// than the window's height, so no car is seen jumping sideways. UpdateView must have run first,
// since the height comes from m_view.
void MiniGameRacer::ChangeEnemyCarTrack()
{
	const int h = m_view[3] - m_view[1];
	NM_ASSERT(h > 0 && "disappearDistance > 0");
	int k = 0;
	// Finds the first car behind the player, or the first unused slot. This works because the
	// array is sorted from front to back and the road cars share one speed until phase 4.
	while (k < ROAD_CARS && m_roadCars[k].mPosition >= m_player.mPosition && m_roadCars[k].mLane != -99)
		++k;
	int ahead[6], behind[6], na = 0, nb = 0;
	for (int c = k - 1; c >= 0 && na < 6; --c)
		if (m_roadCars[c].mPosition - m_player.mPosition > (float)h)
			ahead[na++] = c;
	for (int c = k; c < ROAD_CARS && nb < 6; ++c)
		if (m_roadCars[c].mLane != -99 && m_player.mPosition - m_roadCars[c].mPosition > (float)h)
			behind[nb++] = c;
	for (int list = 0; list < 2; ++list)
	{
		int s[6] = {0, 1, 2, 3, 4, 5};
		for (int i = 5; i >= 1; --i)
			std::swap(s[i], s[Rand(0, i)]);
		const int n = list ? nb : na;
		// Six shuffled numbers become lanes with the middle one skipped: 2 stays 2, 3 becomes 4
		// and 5 becomes 6. Within each list no two cars get the same lane.
		for (int j = 0; j < n; ++j)
			m_roadCars[list ? behind[j] : ahead[j]].mLane = s[j] < 3 ? s[j] : s[j] + 1;
	}
}

// Takes the next drawing slot and either stores the car's screen point or clears the slot's flag.
// A car 100 ahead in lane 5 lands at 130 right of the centre and 40 above it. RaceStep must reset
// m_usedNodes and raise the flags before each round of calls.
void MiniGameRacer::PreparePaintCar3D(const Car& car, float playerPosition)
{
	NM_ASSERT(car.mType != CarTypeRed);
	NM_ASSERT(m_usedNodes < k_NodeId_Car_BlueNumber);
	// The slot is used up even when the car turns out to be invisible, which keeps slot numbers
	// equal to car indices.
	const int i = m_usedNodes++;
	const float fy = (float)k_C_Y - (car.mPosition - playerPosition) + 60.0f;
	// Tested as a float before the conversion below, because a position far off the road window
	// need not fit an int. The margin of about 40 pixels keeps cars that are partly over the edge.
	if (car.mLane < 0 || fy < (float)(m_view[1] - 40) || fy > (float)(m_view[3] + 41))
	{
		m_drawFlags[i] = 0;
		return;
	}
	const int y = (int)((float)k_C_Y - (car.mPosition - playerPosition)) + 60;
	if (y < m_view[1] - 40 || y > m_view[3] + 40)
	{
		m_drawFlags[i] = 0;
		return;
	}
	m_nodePoints[i] = irr::core::position2d<int>((car.mLane - 3) * 65 + k_C_X, y);
}

void MiniGameRacer::UpdateTrackPosition()
{
	NMStageManager* stage = Stage();
	if (!stage)
		return;
	const irr::core::vector3df road = stage->ScreenToWorldAtCamZ(k_C_X, k_C_Y + 240, k_Depth, m_pSceneMgr);
	if (m_track[TRACK_BG])
		Place(m_track[TRACK_BG], road);
	if (m_track[TRACK_ROAD])
		Place(m_track[TRACK_ROAD], road);
	if (m_track[TRACK_START])
	{
		const float y = 1.8f * m_player.mPosition - 133.32f;
		// The start line slides down as the player advances: at position 0 it is 107 below the
		// centre, at 100 it is 286 below. The limit keeps the conversion to int within range on a
		// long race.
		const int sy = y < 100000.0f ? (int)y + k_C_Y + 240 : 100000;
		Place(m_track[TRACK_START], stage->ScreenToWorldAtCamZ(k_C_X, sy, k_Depth, m_pSceneMgr));
	}
}

// Advances the race by one frame and returns 1 once the rank is settled. Phase 0 waits, 1 pulls
// away from the grid, 2 cruises among the field, 3 switches between cruising and sprinting, and 4
// brakes to a stop. The timer restarts with each new phase, so each limit is measured from the
// start of its own phase.
int MiniGameRacer::RaceStep()
{
	const Tuning& t = s_tuning;
	// Race time runs at 0.65 of real time, so the limit of 0.5 in phase 0 lasts about 0.77 real
	// seconds. The limits from the script are stretched in the same way.
	const float dt = (float)gRealTimeInterval / 1000.0f * 0.65f;
	// A factor below 1 would truncate to 0 and stop every car.
	const float factor = (float)std::max(1, (int)m_speedFactor);
	const float before = m_player.mSpeed;
	auto move = [&](Car& c) { c.mPosition += factor * c.mSpeed * dt * 160.0f; };
	m_raceTimer += dt;
	int done = 0;
	switch (m_phase)
	{
	case 0:
		if (m_raceTimer > 0.5f)
		{
			MiniGameServices::Play(k_SndStart, 1);
			m_phase = 1;
			m_raceTimer = 0.0f;
		}
		break;
	case 1:
	{
		m_player.AdjustSpeed(t.highSpeed, t.acceleration, dt);
		move(m_player);
		bool ahead = true;
		for (int j = 0; j < GRID_CARS; ++j)
		{
			m_gridCars[j].AdjustSpeed(0.8f * t.highSpeed, m_gridAccel[j], dt);
			move(m_gridCars[j]);
			// A lead of 250 puts a grid car 310 below the centre, while the full window ends at
			// 240 and drawing stops at 280. The whole grid is thus out of sight when phase 2
			// starts drawing the road cars instead.
			ahead = ahead && m_player.mPosition - m_gridCars[j].mPosition >= 250.0f;
		}
		if (ahead)
		{
			m_phase = 2;
			m_raceTimer = 0.0f;
			for (int j = 2; j < GRID_CARS; ++j)
				m_gridCars[j].mPosition += j < 7 ? 85.0f : 175.0f;
			// Moves the field as a whole to the player's present place, keeping its spacing. With
			// a start position of 100, a car generated at -300 ends up 400 behind him.
			for (Car& c : m_roadCars)
				if (c.mLane != -99)
					c.mPosition += m_player.mPosition - t.startPosition;
			MiniGameServices::Play(k_SndEngine, 1);
		}
		break;
	}
	case 2:
		MiniGameServices::Play(k_SndEngine, 1);
		m_player.AdjustSpeed(t.normalSpeed, t.acceleration, dt);
		move(m_player);
		for (Car& c : m_roadCars)
			if (c.mInPlay && c.mLane != -99)
				move(c);
		if (m_raceTimer > m_cruiseTime)
		{
			m_sprint = 0;
			m_phase = 3;
			m_raceTimer = 0.0f;
		}
		break;
	case 3:
		MiniGameServices::Play(k_SndEngine, 1);
		// The last change time stays the next one once all have passed.
		if (m_raceTimer > m_changeTimes[m_nextChange] && m_nextChange < CHANGE_TIMES - 1)
		{
			m_sprint = !m_sprint;
			ChangeEnemyCarTrack();
			++m_nextChange;
		}
		m_player.AdjustSpeed(m_sprint ? t.highSpeed : t.normalSpeed, t.acceleration, dt);
		move(m_player);
		for (Car& c : m_roadCars)
			if (c.mInPlay && c.mLane != -99)
				move(c);
		if (m_raceTimer > m_raceTime)
		{
			// Cars already passed are taken out of free running; phase 4 then ties their speed to
			// the player's.
			for (Car& c : m_roadCars)
				if (c.mPosition < m_player.mPosition)
					c.mInPlay = false;
			// Placed once; UpdateTrackPosition leaves this node alone, and it is rendered in phase
			// 4 alone.
			if (m_track[TRACK_FINISH] && Stage())
				Place(m_track[TRACK_FINISH], Stage()->ScreenToWorldAtCamZ(k_C_X, k_C_Y + 90, k_Depth, m_pSceneMgr));
			m_phase = 4;
			m_raceTimer = 0.0f;
		}
		break;
	case 4:
		m_player.AdjustSpeed(0.0f, t.reduceAcceleration, dt);
		move(m_player);
		for (Car& c : m_roadCars)
		{
			if (c.mLane == -99)
				continue;
			// At four fifths of the player's speed, cars he has passed cannot overtake him while
			// he brakes. Cars still ahead keep their own speed, so the rank can now change just by
			// his passing more of them.
			if (!c.mInPlay)
				c.mSpeed = 0.8f * m_player.mSpeed;
			move(c);
		}
		if (m_player.mSpeed < 0.2f)
		{
			MiniGameServices::Stop(k_SndEngine);
			MiniGameServices::Play(k_SndFinish, 1);
		}
		if (m_player.mSpeed < 0.0001f)
		{
			// The first frame at standstill sets the moment that UpdateView uses to close the
			// window. The rank is counted after that, and the state ends.
			if (!m_finished)
			{
				m_finished = true;
				m_finishMoment = (int)GameHelper::m_stateLapse + 200;
			}
			if ((int)GameHelper::m_stateLapse > m_finishMoment)
			{
				m_rank = CountRank();
				m_pPad->SetCheckingNumber(m_rank);
				m_raceTimer = 0.0f;
				done = 1;
			}
		}
		break;
	default:
		NM_ASSERT(false);
	}
	// Sets the scroll speed just when the player's speed changed in this frame. A speed of 2 with
	// a factor of 50 gives -0.5.
	if (std::fabs(m_player.mSpeed - before) > 0.00001f && m_pScroll)
		m_pScroll->SetScrollSpeed(irr::core::vector2df(0.0f, -(m_player.mSpeed * m_speedFactor) / 200.0f));

	for (int i = 0; i < ROAD_CARS; ++i)
		m_drawFlags[i] = 1;
	UpdateTrackPosition();
	m_usedNodes = 0;
	if (m_phase <= 1)
		for (const Car& c : m_gridCars)
			PreparePaintCar3D(c, m_player.mPosition);
	else
		for (const Car& c : m_roadCars)
			PreparePaintCar3D(c, m_player.mPosition);
	return done;
}

// ---------------------------------------------------------------- states

void MiniGameRacer::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	const int px = (m_viewportX + m_viewportW / 2) - SCREEN_WIDTH / 2;
	const int py = SCREEN_HEIGHT / 2 - (int)((float)m_viewportY + 0.95f * (float)m_viewportH);
	switch (s)
	{
	case MGS_ShowPuzzle:
		m_bDrawnOnce = false;
		break;
	case MGS_TutoAnswer:
		// The tutorial clicks a single key, so the rank must be one digit. The pad is given the
		// lowered number too, so that the click and the expected answer agree.
		m_rank = std::min(m_rank, 9);
		if (m_bConfigOk)
			m_pPad->SetCheckingNumber(m_rank);
		// the tutorial asks as the answer does
		[[fallthrough]];
	case MGS_Answer:
		ComputeCameraZ();
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		if (m_pTitleTex)
			SetPuzzleTitle(GameText(k_TextQuestion), px, py, Font::FONT_ALIGN_HCENTER, 255, true, -7);
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
	m_tutoStep = 0;
}

int MiniGameRacer::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameRacer::UpdateOnShowPuzzle()
{
	if (!m_bConfigOk)
		return 1;
	PopPuzzleTitle(1);
	// The window comes first, because RaceStep clips cars and picks lane changes by m_view.
	UpdateView();
	return RaceStep();
}

int MiniGameRacer::UpdateOnAnswer()
{
	if (!m_bConfigOk)
		return 1;
	// The pad grows to its full scale of 1.5 in 200 ms; at 100 ms it stands at 0.75.
	const unsigned int t = GameHelper::m_stateLapse;
	m_pPad->SetScale(t < 200 ? (float)t * 1.5f / 200.0f : 1.5f);
	if (m_nAnswerResult == ANSWER_NONE)
	{
		const int r = m_pPad->UpdateNumberPad();
		// -1 means no answer has been completed yet; 1 is a right answer and other values count as
		// wrong.
		if (r != -1)
		{
			SetAnswerResult(r == 1, CalcAnswerSpeed());
			// UpdateOnCheckAnswer times the pad's disappearance with this timer, so it has to
			// start from zero.
			m_raceTimer = 0.0f;
		}
	}
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

// Plays the answer by itself: the cursor moves to the rank's key, clicks it, and the answer is
// recorded when the click ends. The key is highlighted for three frames, then the number is shown.
// The frame after the answer sends the cursor back to its start point and ends the state.
int MiniGameRacer::UpdateOnTutoAnswer()
{
	if (!m_bConfigOk)
		return 1;
	PopPuzzleTitle(2);
	m_raceTimer += (float)gRealTimeInterval / 1000.0f;
	const unsigned int t = GameHelper::m_stateLapse;
	m_pPad->SetScale(t < 200 ? (float)t * 1.5f / 200.0f : 1.5f);
	if (m_nAnswerResult == ANSWER_NONE)
	{
		const irr::core::rect<int>& r = m_pPad->GetNumRect(m_rank);
		switch (m_tutoStep)
		{
		case 0:
			m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
			m_tutoStep = 1;
			break;
		case 1:
			if (m_pTutoCursor->IsActionFinished())
			{
				m_pTutoCursor->DoClick(false);
				m_clickFrames = 0;
				m_tutoStep = 2;
			}
			break;
		default:
			if (++m_clickFrames <= 3)
				m_pPad->SetFocusIndex(m_rank);
			else
			{
				m_pPad->SetShownNumber(m_rank);
				m_pPad->SetFocusIndex(-1);
			}
			if (m_pTutoCursor->IsActionFinished())
			{
				m_pPad->SetShownNumber(m_rank);
				m_pPad->SetFocusIndex(-1);
				SetAnswerResult(true, ANSWER_SPEED_NORMAL);
				m_raceTimer = 0.0f;
			}
			break;
		}
		return 0;
	}
	m_pTutoCursor->DoMoveTo(550, 380, 0.8f, false);
	return 1;
}

int MiniGameRacer::UpdateOnCheckAnswer()
{
	if (!m_bConfigOk)
		return 1;
	m_raceTimer += (float)gRealTimeInterval / 1000.0f;
	if (m_raceTimer > 1.0f)
	{
		m_pPad->SetScale(0.0f);
		return 1;
	}
	// The pad holds its size for half a second and then shrinks to nothing by one second: at 0.75
	// the scale is 0.75, half of 1.5.
	if (m_raceTimer > 0.5f)
		m_pPad->SetScale((1.0f - m_raceTimer) * 2.0f * 1.5f);
	return 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameRacer::DrawPromptBar()
{
	GFX_Start2DRender();
	m_carIcon.PaintFrame(1, 130, 100, 0);
	const int lang = LangMgr::GetLangId();
	const ASprite* digits = m_digits.GetSprite().get();
	const int frames = digits ? digits->GetNumberOfFrames() : 0;
	// Frames the sprite does not have are skipped; with no sprite loaded the count is 0 and
	// nothing is painted.
	auto paint = [&](int frame, int x) {
		if (frame >= 0 && frame < frames)
			m_digits.PaintFrame(frame, (float)x, 100, 0);
	};
	switch (m_curState)
	{
	case MGS_CreatePuzzle:
	case MGS_ShowPuzzle:
		// The rank is counted live here, so the picture changes during the race whenever the
		// player gains or loses the lead.
		if (CountRank() == 1)
			paint(36 + 50 * lang, 90);
		else
			paint(336, 102);
		break;
	case MGS_Answer:
		paint(336, 102);
		break;
	case MGS_CheckAnswer:
		// Each language has its own block of 50 frames, in which rank 1 is frame 36: rank 3 in
		// language 1 is frame 88. Ranks of two digits start 3 pixels further left.
		paint(m_rank + 35 + 50 * lang, m_rank <= 9 ? 90 : 87);
		break;
	default:
		break;
	}
	GFX_End2DRender();
}

void MiniGameRacer::RenderOnCreatePuzzle()
{
	DrawPromptBar();
	RenderTitleNodes();
}

void MiniGameRacer::RenderOnShowPuzzle()
{
	if (m_bConfigOk && m_bDrawnOnce)
	{
		// The race window is cut out of the screen: the driver's viewport counts on the
		// untturned surface, its scissor on the turned screen the window is given in.
		irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
		if (driver)
			driver->setScissor(irr::core::rect<irr::s32>(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]));
		GFX_Start3DRender(true, nullptr);
		for (int i = 0; i < 3; ++i)
			if (m_track[i])
				m_track[i]->render();
		if (m_phase == 4 && m_track[TRACK_FINISH])
			m_track[TRACK_FINISH]->render();
		GFX_End3DRender();
		// One pixel of the car sprite is 0.15 road units, 1.2 pixels at the road's depth.
		if (m_bCarsOk)
		{
			GFX_Start2DRender();
			m_carSprite.GetRenderFX().SetScale(1.2f, 1.2f);
			// Node i keeps its colour whether it shows grid car i or road car i.
			for (int i = 0; i < m_usedNodes; ++i)
				if (m_drawFlags[i] > 0)
					m_carSprite.PaintFrame(m_carFrames[i], (float)m_nodePoints[i].X,
							(float)m_nodePoints[i].Y, 0);
			// Painted last, so the red car lies over the others. The offset of 60 is the same one
			// PreparePaintCar3D adds, so a car level with the player appears beside him.
			m_carSprite.PaintFrame(0, (float)k_C_X, (float)(k_C_Y + 60), 0);
			GFX_End2DRender();
		}
		if (driver)
			driver->resetScissor();
	}
	m_bDrawnOnce = true;
	RenderTitleNodes();
	DrawPromptBar();
}

bool MiniGameRacer::CoversScreen(int phase) const
{
	// The race fills its window once drawn; the window fills the screen unless it zooms.
	if (phase != 2 || !m_bConfigOk || !m_bDrawnOnce)
		return false;
	for (int i = 0; i < 3; ++i)
		if (!m_track[i])
			return false;
	// At half scale the scissor rectangle spans 119 to 360 across, so the answer is false while
	// the window opens or closes.
	return m_viewport[0] <= 0 && m_viewport[1] <= 0 && m_viewport[2] >= LOGIC_SCREEN_WIDTH
			&& m_viewport[3] >= LOGIC_SCREEN_HEIGHT;
}

void MiniGameRacer::RenderOnAnswer()
{
	RenderTitleNodes();
	DrawPromptBar();
	if (!m_bConfigOk)
		return;
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
}

void MiniGameRacer::RenderOnCheckAnswer()
{
	RenderTitleNodes();
	DrawPromptBar();
	DrawPuzzle();
	DrawAnswers();
	if (!m_bConfigOk)
		return;
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
}
