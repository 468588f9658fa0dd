/*
 * Runs a puzzle in which a frog walks down one of two to eight streams, turning onto bridges it
 * meets, while the player picks the stream where it will come out. GeneratePuzzle carves the route
 * into m_grid by backtracking, adds other bridges in cells the route left free, and resets the
 * frog. The state updates then step the frog through that same grid, so the player's choice
 * decides the score and the closing clip but not the route. The frog logs its positions in a
 * trail, and Render places the model and the ripples from it.
 */
#include "MiniGame/MiniGameSailorFrog.h"

#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeAnimatorUV.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Utility/Math.h"

#include <algorithm>
#include <vector>

using namespace irr;

// ------------------------------------------------------------------ the frog

const char* const CSailorFrog::k_WaitMesh[2] = {
	"data/minigames/sailorfrog/frog_wait.x",
	"data/minigames/sailorfrog/frog_wait_01.x",
};
const char* const CSailorFrog::k_RightMesh = "data/3d/scene_bamboo/correct.x";
const char* const CSailorFrog::k_WrongMesh = "data/3d/scene_bamboo/wrong.x";
// Flipped by each Load, so successive frogs alternate between the two waiting models.
bool CSailorFrog::s_bSecondMesh = false;

CSailorFrog::CSailorFrog(MiniGameSailorFrog* o)
	: right(false), owner(o), trailSprite(nullptr), waitMesh(nullptr), rightMesh(nullptr), wrongMesh(nullptr),
	  node(nullptr), x(0), y(0), targetX(0), targetY(0), velocityX(0), velocityY(0), rung(0), stream(0),
	  trailCount(0), state(WALKING), rippleFrame(26)
{
	for (auto& p : trail)
		p[0] = p[1] = 0;
}

// The frog's model gets scene id 0, which SetFade relies on. The sprite is borrowed from the
// minigame and must outlive the frog. The three clip meshes are fetched only for their animation
// and get no node of their own.
void CSailorFrog::Load(AnimObject2D* sprite)
{
	trailSprite = sprite;
	const char* mesh = k_WaitMesh[s_bSecondMesh ? 1 : 0];
	s_bSecondMesh = !s_bSecondMesh;
	node = static_cast<scene::IAnimatedMeshSceneNode*>(MiniGameKit::AddMeshNode(mesh, 0, true));
	if (node)
	{
		node->setLoopMode(false);
		node->setScale(core::vector3df(0.8f, 0.8f, 0.8f));
	}
	scene::ISceneManager* smgr = Root::GetSingleton().m_pDevice->getSceneManager();
	waitMesh = smgr->getMesh(k_WaitMesh[0]);
	rightMesh = smgr->getMesh(k_RightMesh);
	wrongMesh = smgr->getMesh(k_WrongMesh);
}

// Velocities are in 1/256 pixel per step, so 256 is one pixel. They are cleared first, which
// leaves the frog still in the waiting and finished states.
void CSailorFrog::SetState(SailorFrogState s)
{
	state = s;
	velocityX = velocityY = 0;
	scene::IAnimatedMesh* clip = nullptr;
	switch (s)
	{
	case WALKING:
		velocityY = 256;
		break;
	case CROSSING_LEFT:
		velocityX = -256;
		break;
	case CROSSING_RIGHT:
		velocityX = 256;
		break;
	case FINISHED_RIGHT:
		clip = rightMesh;
		break;
	case WAITING:
		clip = waitMesh;
		break;
	case FINISHED_WRONG:
		clip = wrongMesh;
		break;
	default:
		break;
	}
	// The node keeps its own mesh and takes only the clip's joint animation, which Irrlicht links
	// by joint name. That needs skinned meshes on both sides; otherwise the state still changes
	// and the old animation goes on.
	if (clip && node && node->getMesh() && node->getMesh()->getMeshType() == scene::EAMT_SKINNED
			&& clip->getMeshType() == scene::EAMT_SKINNED)
		static_cast<scene::ISkinnedMesh*>(node->getMesh())->useAnimationFrom(static_cast<scene::ISkinnedMesh*>(clip));
}

// Advances one pixel at most. On reaching the target it picks the next one and moves in the same
// step, so a turn costs no pause. Waiting and finished frogs match no branch and have zero
// velocity, so they stay put.
void CSailorFrog::Step()
{
	const int L = owner->m_streamSpacing, R = owner->m_rungSpacing;
	// Compares whole pixels. Spacings are whole pixels and a step is exactly one, so the walk
	// lands on its target; a speed above 256 could step over it and never arrive.
	const bool arrived = (x >> 8) == (targetX >> 8) && (y >> 8) == (targetY >> 8);
	if (arrived)
	{
		if (state == CROSSING_LEFT || state == CROSSING_RIGHT)
		{
			// The rung advances together with the end of the crossing. Without that, the walk
			// would read the bridge's other half at this position and go straight back.
			SetState(WALKING);
			targetX = x;
			targetY = y + R * 256;
			++rung;
		}
		else if (state == WALKING)
		{
			// Grid positions 0 to 9 are read here, one per arrival. This 10, the 10 in
			// GoToNextNode and POSITIONS describe the same height and have to change together.
			if (rung < 10)
			{
				const int cell = owner->m_grid[stream][rung];
				if (cell == MiniGameSailorFrog::BRIDGE_RIGHT)
				{
					SetState(CROSSING_RIGHT);
					++stream;
					targetX = x + L * 256;
				}
				else if (cell == MiniGameSailorFrog::BRIDGE_LEFT)
				{
					SetState(CROSSING_LEFT);
					--stream;
					targetX = x - L * 256;
				}
				else
				{
					targetY = y + R * 256;
					++rung;
				}
			}
			else if (rung == 10)
			{
				// Off the grid, downwards.
				targetY = y + 69 * 256;
				// Rung 11 marks the last leg, so the next arrival ends the walk. The drawn frog
				// trails by 35 pixels and thus stops 34 of these 69 pixels below the grid.
				rung = 11;
			}
			else
				SetState(right ? FINISHED_RIGHT : FINISHED_WRONG);
		}
	}
	x += velocityX;
	y += velocityY;
	const int px = x >> 8, py = y >> 8;
	// Logs a point only when the pixel changes, so a waiting frog adds one entry, not one per
	// step, and trail indices equal pixels walked.
	if (trailCount == 0 || trail[trailCount - 1][0] != px || trail[trailCount - 1][1] != py)
	{
		// The trail grows with the route and the scaled spacings. At 854 by 480 with 7 crossings
		// it holds 1 + 36 + 180 + 546 + 69 = 832 points, and MAX_TRAIL must cover the longest
		// case.
		NM_ASSERT(trailCount < MAX_TRAIL);
		trail[trailCount][0] = px;
		trail[trailCount][1] = py;
		++trailCount;
	}
}

int CSailorFrog::Update(int steps)
{
	for (int i = 0; i < steps; ++i)
		Step();
	if (node)
	{
		// Puts the model at its waiting place above the start stream. Render overrides this once
		// the trail has 36 points, so the order of Update before Render matters.
		node->setPosition(MiniGameKit::ScreenToWorld(owner->OriginX() + owner->m_start * owner->m_streamSpacing,
				owner->m_top - 13, 330.0f));
		node->setVisible(true);
		node->setAnimationSpeed(4800.0f);
		node->setLoopMode(true);
	}
	return rung;
}

void CSailorFrog::Render(int dx, int dy)
{
	const float sy = owner->m_scaleY;
	if (trailSprite)
	{
		GFX_Start2DRender();
		// Ripples sit every 36 pixels and stay behind the model, which stands at trailCount - 36.
		// With 109 points the model is at 73 and ripples are at 36 and 72.
		for (int i = 36; i <= trailCount - 37; i += 36)
			trailSprite->PaintFrame(rippleFrame, (float)(dx + trail[i][0]), (float)dy + (float)trail[i][1] - 4.0f * sy + 2.0f, 0);
		GFX_End2DRender();
	}
	if (!node)
		return;
	// The model follows 35 entries behind the newest point, so it holds its waiting place while
	// the walk builds up this lead.
	if (trailCount >= 36)
	{
		const int j = trailCount - 36;
		// During the result state, after 50 ms, the model is drawn 20 pixels lower (30 instead of
		// 10).
		const bool late = owner->GetMiniGameState() == MiniGame::MGS_CheckAnswer && GameHelper::m_stateLapse > 50;
		node->setPosition(MiniGameKit::ScreenToWorld(dx + trail[j][0],
				(int)((float)(dy + trail[j][1]) - 4.0f * sy + (late ? 30.0f : 10.0f)), 330.0f));
	}
	if (node->isVisible())
	{
		GFX_Start3DRender(true, owner->m_pSceneMgr);
		node->render();
		GFX_End3DRender();
	}
}

// ------------------------------------------------------------------ the minigame

const char* const MiniGameSailorFrog::m_sResource[5] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/sailorfrog/minigame_sailorfrog_water.bsprite",
	"data/minigames/sailorfrog/minigame_sailorfrog_water.png",
	"data/minigames/sailorfrog/minigame_sailorfrog.bsprite",
	"data/minigames/sailorfrog/minigame_sailorfrog.png",
};
// The first two meshes are the layers of stream water, the last two those of bridge water. Load
// picks by node id: odd ids take the first of a pair, even ids the second.
const char* const MiniGameSailorFrog::k_WaterMesh[4] = {
	"data/minigames/sailorfrog/water_01.x",
	"data/minigames/sailorfrog/water_02.x",
	"data/minigames/sailorfrog/water_03.x",
	"data/minigames/sailorfrog/water_04.x",
};
// Each row of these tables is the highest level it covers and the value used, in ascending level
// order. Level 20 gives 4 streams, 3 crossings and 1 extra bridge.
const int MiniGameSailorFrog::Streams[7][2] = {{7, 2}, {19, 3}, {29, 4}, {49, 5}, {69, 6}, {85, 7}, {100, 8}};
const int MiniGameSailorFrog::Turns[17][2] = {{1, 1}, {5, 2}, {6, 1}, {10, 2}, {14, 3}, {15, 2}, {18, 3},
	{19, 2}, {25, 3}, {40, 4}, {48, 5}, {49, 6}, {55, 5}, {70, 6}, {85, 7}, {94, 7}, {100, 7}};
const int MiniGameSailorFrog::Noise[9][2] = {{7, 0}, {22, 1}, {39, 2}, {49, 3}, {59, 5}, {69, 6}, {80, 7},
	{90, 10}, {100, 14}};

namespace
{
	const int k_SndFroggy = 31;
	const int k_StreamFrame = 14;
	const int k_BridgeFrame = 21;
	const int k_SelectedButtonFrame = 23;
	const int k_ButtonFrame = 24;
	const int k_SelectedLabelFrame = 27;
	const int k_FirstStreamWater = 1;
	// Bridge ids follow the two nodes per stream, so this has to stay 2 * STREAM_WATER + 1, the id
	// at which Load switches to the bridge meshes.
	const int k_FirstBridgeWater = 17;
}

MiniGameSailorFrog::MiniGameSailorFrog()
	: MiniGame("SailorFrog"), m_streams(2), m_crossings(1), m_noise(0), m_start(0), m_end(0), m_lvl(1),
	  m_scaleX(1.0f), m_scaleY(1.0f), m_streamSpacing(78), m_rungSpacing(18), m_top(0), m_h14(0), m_h24(0),
	  m_pFrog(nullptr), m_pAnswerList(nullptr), m_selected(-1), m_streamPairs(0), m_bridgePairs(0)
{
	for (auto& s : m_grid)
		std::fill(s, s + POSITIONS, 0);
	std::fill(m_uv, m_uv + 2 * (STREAM_WATER + BRIDGE_WATER), nullptr);
	// One rectangle per stream; the Streams table goes up to 8, so ten are enough.
	m_pAnswerRects = new core::rect<int>[10];
	m_pAnswerList = new AnswerList(this);
	m_nTutoTextId = 293;
	m_sfx[0] = k_SndFroggy;
	m_nSfxCount = 1;
}

MiniGameSailorFrog::~MiniGameSailorFrog()
{
	delete[] m_pAnswerRects;
	m_pAnswerRects = nullptr;
	delete m_pFrog;
	m_pFrog = nullptr;
	// Removes the scene nodes by id range, the frog's 0 and the water's ids among them. The
	// pointers in m_uv belong to those nodes and are not released separately.
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, 1999);
	delete m_pAnswerList;
}

void MiniGameSailorFrog::Resize()
{
	m_scaleX = (float)m_viewportW / 854.0f;
	m_scaleY = (float)m_viewportH / 480.0f;
	m_waterSprite.SetScale(m_scaleX, m_scaleY);
	m_frogSprite.SetScale(m_scaleX, m_scaleY);
	// Truncated to whole pixels, which the frog's arrival test depends on.
	m_streamSpacing = (int)(78.0f * m_scaleX);
	m_rungSpacing = (int)(18.0f * m_scaleY);
}

bool MiniGameSailorFrog::Load()
{
	MiniGame::Load();
	MiniGameKit::LoadSprite(m_waterSprite, m_sResource[1], m_sResource[2]);
	MiniGameKit::LoadSprite(m_frogSprite, m_sResource[3], m_sResource[4]);
	Resize();
	if (!m_pFrog)
	{
		m_pFrog = new CSailorFrog(this);
		m_pFrog->Load(&m_waterSprite);
	}
	scene::ISceneManager* smgr = m_pSceneMgr;
	// Index 0 is Irrlicht's built-in animator factory. The cast is valid only while the factory at
	// index 1 is an NMSceneNodeAnimatorFactory.
	NMSceneNodeAnimatorFactory* factory = static_cast<NMSceneNodeAnimatorFactory*>(smgr->getSceneNodeAnimatorFactory(1));
	for (int id = 1; id <= 2 * (STREAM_WATER + BRIDGE_WATER); ++id)
	{
		const int mesh = (id <= 2 * STREAM_WATER ? 0 : 2) + (id % 2 == 1 ? 0 : 1);
		scene::ISceneNode* node = MiniGameKit::AddMeshNode(k_WaterMesh[mesh], id, false);
		if (!node)
			continue;
		MiniGameKit::NoDepth(node);
		if (factory)
		{
			scene::ISceneNodeAnimator* uv = factory->createAnimatorUV(0.0f, core::vector2df(0, 0),
					core::vector2df(0, 0), core::vector2df(0, 0));
			node->addAnimator(uv);
			m_uv[id - 1] = uv;
			// The node holds its own reference after addAnimator, so the creating one is dropped.
			// m_uv keeps a borrowed pointer, valid as long as the node keeps the animator.
			uv->drop();
		}
	}
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.175f * (float)h);
	SetPuzzleTitleBG(x + w / 2, titleY, GetTitleBGScale(m_pTitleFont, nullptr, 210, false, -7), 255);
	SetMiniGameName(MiniGameKit::Text(77), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	ComputeCameraZ();
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(210), x + w / 2 - SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - titleY, true);
	return true;
}

// ------------------------------------------------------------------ puzzle

int MiniGameSailorFrog::TableValue(const int (*table)[2], int rows, int lvl)
{
	// Takes the first row whose level limit reaches lvl, which needs ascending rows; a level
	// beyond the table gets the last value.
	for (int i = 0; i < rows; ++i)
		if (table[i][0] >= lvl)
			return table[i][1];
	return table[rows - 1][1];
}

// Extends the route from stream s at position p, with d crossings already placed. pd is the
// direction of the last bridge (0 for none) and run counts its repeats. It tries positions and
// directions in random order, recurses below each bridge, and clears its cells again when the rest
// cannot be completed.
bool MiniGameSailorFrog::GoToNextNode(int s, int d, int p, int pd, int run)
{
	if (d >= m_crossings)
	{
		// The tail down to the exit is marked too, so no later bridge can divert the frog after
		// its last crossing.
		for (int k = p; k < POSITIONS; ++k)
			m_grid[s][k] = PATH;
		m_end = s;
		return true;
	}
	// Leave one position for each crossing still to come.
	const int last = d - m_crossings + 10;
	// With 3 crossings the first may sit at 7 at the latest, the second at 8 and the third at 9.
	if (p > last)
		return false;
	Math::InitRandomTable(p, last);
	// All draws are copied out before the loop, because the recursive call refills the same shared
	// random table.
	std::vector<int> order;
	for (int i = p; i <= last; ++i)
		order.push_back(Math::GetRandFromTable(0));

	for (int k : order)
	{
		int dirs[2] = {BRIDGE_RIGHT, BRIDGE_LEFT};
		if (Rand(15, 65535) % 2 != 0)
			std::swap(dirs[0], dirs[1]);
		for (int dir : dirs)
		{
			const int other = dir == BRIDGE_RIGHT ? s + 1 : s - 1;
			if (other < 0 || other >= m_streams || m_grid[s][k] != FREE || m_grid[other][k] != FREE)
				continue;
			m_grid[s][k] = dir;
			// A bridge is stored as two halves at the same position, RIGHT on the left stream and
			// LEFT on the right one. Walking, drawing and the later filling rely on that pairing.
			m_grid[other][k] = dir == BRIDGE_RIGHT ? BRIDGE_LEFT : BRIDGE_RIGHT;
			// Rejects a bridge that leads straight back directly below the one just crossed, for
			// example right at 3 and left at 4.
			const bool turnsBack = pd != 0 && dir != pd && k == p;
			// The first bridge in a direction counts 0, so the limit of 3 allows four crossings in
			// a row the same way.
			const int nextRun = dir == pd ? run + 1 : 0;
			if (!turnsBack && nextRun <= 3)
			{
				// Marked before recursing and kept on success, so that filler bridges cannot land
				// on the route.
				for (int j = p; j < k; ++j)
					m_grid[s][j] = PATH;
				if (GoToNextNode(other, d + 1, k + 1, dir, nextRun))
					return true;
				for (int j = p; j < k; ++j)
					m_grid[s][j] = FREE;
			}
			m_grid[s][k] = FREE;
			m_grid[other][k] = FREE;
		}
	}
	return false;
}

// Returns the stream where a walk from the top of s comes out, by the frog's own rule: the
// position advances with each crossing, so the far half of a bridge is not read.
int MiniGameSailorFrog::Follow(int s) const
{
	for (int k = 0; k < POSITIONS; ++k)
	{
		if (m_grid[s][k] == BRIDGE_RIGHT)
			++s;
		else if (m_grid[s][k] == BRIDGE_LEFT)
			--s;
	}
	return s;
}

// The order matters: the route is laid first, then the bridges that join neighbours, then the
// distractions, since the later two use only cells still free.
void MiniGameSailorFrog::GeneratePuzzle()
{
	for (auto& s : m_grid)
		std::fill(s, s + POSITIONS, FREE);
	m_lvl = std::min(m_nCurLevel + 1, 100);
	m_streams = TableValue(Streams, 7, m_lvl);
	m_crossings = TableValue(Turns, 17, m_lvl);
	m_noise = TableValue(Noise, 9, m_lvl);
	m_start = Rand(0, m_streams - 1);

	int first = 0;
	if (m_crossings == 2)
	{
		// With two crossings the path begins lower down.
		first = Math::Rand(2, 5, 0);
		// The frog walks through these cells before its first possible turn, so they are reserved
		// like the rest of the route. Starting as low as 5 still leaves 5 to 8 for the first of
		// two crossings.
		for (int k = 0; k < first; ++k)
			m_grid[m_start][k] = PATH;
	}
	GoToNextNode(m_start, 0, first, 0, 0);
	m_nRightAnswer = m_end;

	// Every pair of neighbouring streams gets a bridge.
	for (int s = 0; s + 1 < m_streams; ++s)
	{
		bool joined = false;
		// Looking at the left stream is enough, since each bridge has its RIGHT half there.
		for (int k = 0; k < POSITIONS; ++k)
			joined = joined || m_grid[s][k] == BRIDGE_RIGHT;
		if (joined)
			continue;
		Math::InitRandomTable(0, 9);
		int at = -1;
		for (int i = 0; i < 9; ++i)
		{
			// Only the first suitable draw is kept. Nine of the ten positions are drawn, and
			// position 0 is tried afterwards as a fallback.
			const int k = Math::GetRandFromTable(0);
			if (at < 0 && m_grid[s][k] == FREE && m_grid[s + 1][k] == FREE)
				at = k;
		}
		if (at < 0 && m_grid[s][0] == FREE && m_grid[s + 1][0] == FREE)
			at = 0;
		// If no tried position is free on both streams, this pair stays without a bridge.
		if (at >= 0)
		{
			m_grid[s][at] = BRIDGE_RIGHT;
			m_grid[s + 1][at] = BRIDGE_LEFT;
		}
	}

	// Distracting bridges, which never touch the path (its cells are not free).
	int added = 0;
	// The limit on attempts ends the loop on a crowded grid, which then gets fewer than m_noise
	// extra bridges.
	for (int attempt = 0; attempt < 301 && added < m_noise; ++attempt)
	{
		const int s = Rand(0, m_streams - 1), k = Rand(0, 9);
		int dirs[2] = {BRIDGE_RIGHT, BRIDGE_LEFT};
		if (Rand(15, 65535) % 2 != 0)
			std::swap(dirs[0], dirs[1]);
		for (int dir : dirs)
		{
			// The direction only chooses which neighbour to join; the bridge is stored from its
			// left stream either way.
			const int left = dir == BRIDGE_RIGHT ? s : s - 1;
			if (left < 0 || left + 1 >= m_streams)
				continue;
			// Keeps bridges between the same two streams from being stacked directly. One at
			// position 4 blocks 3 and 5 for that pair, but not for the next pair.
			const bool near = (k > 0 && m_grid[left][k - 1] == BRIDGE_RIGHT)
				|| (k < POSITIONS - 1 && m_grid[left][k + 1] == BRIDGE_RIGHT);
			if (near || m_grid[left][k] != FREE || m_grid[left + 1][k] != FREE)
				continue;
			m_grid[left][k] = BRIDGE_RIGHT;
			m_grid[left + 1][k] = BRIDGE_LEFT;
			++added;
			break;
		}
	}

	m_h14 = MiniGameKit::FrameHeight(m_waterSprite, k_StreamFrame);
	m_h24 = MiniGameKit::FrameHeight(m_waterSprite, k_ButtonFrame);
	// Screen height of grid position 0. The frog's start and the drawn bridges are both measured
	// from it.
	m_top = m_viewportY + m_viewportH / 2 - m_h14 / 3;

	CSailorFrog& f = *m_pFrog;
	f.stream = m_start;
	// x is measured from the first stream and y from the top of the screen, both in 1/256 pixel.
	// Render therefore adds an origin to x only.
	f.x = (m_start * m_streamSpacing - 3) * 256;
	f.y = (m_top - 36) * 256;
	f.targetX = f.x;
	f.targetY = f.y;
	f.SetState(CSailorFrog::WAITING);
	// Set after the state, this gives the first leg of 36 pixels down to position 0, where the
	// grid is first read. It stays pending until the frog starts to walk.
	f.targetY = f.y + 36 * 256;
	f.rung = 0;
	// Emptying the trail also removes the old ripples and returns the model to its waiting place.
	f.trailCount = 0;
	f.right = false;

	m_selected = -1;
	m_pAnswerList->SetAnswerCount(m_streams);
	UpdateAnswerRects();
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameSailorFrog::UpdateAnswerRects()
{
	const int cy = m_viewportY + m_viewportH / 2;
	const float keptX = m_waterSprite.GetScaleX(), keptY = m_waterSprite.GetScaleY();
	// The buttons are painted at 1.5 whatever the viewport, so their frames are measured at that
	// scale, and the sprite's former scale is put back afterwards.
	m_waterSprite.SetScale(1.5f, 1.5f);
	const int w = MiniGameKit::FrameWidth(m_waterSprite, k_ButtonFrame);
	const int h = MiniGameKit::FrameHeight(m_waterSprite, k_ButtonFrame);
	m_waterSprite.SetScale(keptX, keptY);
	// Has to match the button height computed in DrawAnswers, or the clickable areas would drift
	// from the picture.
	const int y = cy + (2 * m_h24 + m_h14) / 2 + 15;
	for (int i = 0; i < m_streams; ++i)
	{
		core::rect<int> r(StreamX(i) - w / 2, y - h / 2, StreamX(i) - w / 2 + w, y - h / 2 + h);
		m_pAnswerList->SetAnswerRect(i, r);
		m_pAnswerRects[i] = r;
	}
}

void MiniGameSailorFrog::PlaceWater(int id, const core::vector2df& speed, const core::vector3df& scale, int x, int y,
		float z)
{
	scene::ISceneNode* node = MiniGameKit::GetNode(id);
	if (!node)
		return;
	// Water ids start at 1, hence the shift into m_uv.
	if (m_uv[id - 1])
		static_cast<NMSceneNodeAnimatorUV*>(m_uv[id - 1])->SetScrollSpeed(speed);
	node->setScale(scale);
	node->setPosition(MiniGameKit::ScreenToWorld(x, y, z));
}

void MiniGameSailorFrog::DrawAnswers()
{
	const int L = m_streamSpacing, R = m_rungSpacing;
	const int cy = m_viewportY + m_viewportH / 2;
	GFX_Start2DRender();
	// The 2-D pass counts and positions the water pairs, and the 3-D pass below renders just that
	// many, so nodes left over from a larger puzzle are not drawn.
	m_streamPairs = 0;
	for (int i = 0; i < m_streams; ++i)
	{
		m_waterSprite.PaintFrame(k_StreamFrame, (float)StreamX(i), (float)cy, 0);
		// Each stream takes two nodes, stream 2 for example ids 5 and 6. The second layer scrolls
		// at half the speed of the first.
		const int id = k_FirstStreamWater + 2 * m_streamPairs++;
		PlaceWater(id, core::vector2df(0.0f, -0.005f), core::vector3df(0.8f, 1.6f, 1.0f), StreamX(i), cy + 32, 420.0f);
		PlaceWater(id + 1, core::vector2df(0.0f, -0.0025f), core::vector3df(0.8f, 1.6f, 1.0f), StreamX(i), cy + 32,
				420.0f);
	}
	m_bridgePairs = 0;
	for (int s = 0; s < m_streams; ++s)
		for (int k = 0; k < POSITIONS; ++k)
		{
			// Taking only RIGHT halves draws each bridge once. A bridge beyond BRIDGE_WATER gets
			// neither sprite nor water although the frog would still cross it, so the limit must
			// cover the fullest grid: at most 7 route, 6 joining and 14 extra bridges.
			if (m_grid[s][k] != BRIDGE_RIGHT || m_bridgePairs >= BRIDGE_WATER)
				continue;
			const int bx = StreamX(s) + L / 2, by = m_top + k * R;
			m_waterSprite.PaintFrame(k_BridgeFrame, (float)bx, (float)by, 0);
			const int id = k_FirstBridgeWater + 2 * m_bridgePairs++;
			PlaceWater(id, core::vector2df(-0.005f, 0.0f), core::vector3df(1.0f, 0.8f, 1.0f), bx, by, 480.0f);
			PlaceWater(id + 1, core::vector2df(-0.0025f, 0.0f), core::vector3df(1.0f, 0.8f, 1.0f), bx, by, 480.0f);
		}
	m_waterSprite.SetScale(1.5f, 1.5f);
	const int y = cy + (2 * m_h24 + m_h14) / 2 + 15;
	for (int i = 0; i < m_streams; ++i)
	{
		const bool selected = i == m_selected;
		if (selected)
			GameHelper::SetPulse(m_waterSprite.GetRenderFX(), 100, 0);
		m_waterSprite.PaintFrame(selected ? k_SelectedButtonFrame : k_ButtonFrame, (float)StreamX(i), (float)y, 0);
		// Label frames run parallel to the streams: i normally and 27 + i when selected, so both
		// runs need a frame for each of up to 8 streams.
		m_waterSprite.PaintFrame(selected ? k_SelectedLabelFrame + i : i, (float)StreamX(i), (float)y, 0);
		// The pulse acts on the effect shared by all frames of this sprite, so it is undone before
		// the next button is painted.
		if (selected)
			GameHelper::ResetPulse(m_waterSprite.GetRenderFX());
	}
	// The frog's ripples use this same sprite, so the viewport scale must be back before the frog
	// is rendered.
	m_waterSprite.SetScale(m_scaleX, m_scaleY);
	GFX_End2DRender();

	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	for (int i = 0; i < 2 * m_streamPairs; ++i)
		if (scene::ISceneNode* node = MiniGameKit::GetNode(k_FirstStreamWater + i))
			node->render();
	for (int i = 0; i < 2 * m_bridgePairs; ++i)
		if (scene::ISceneNode* node = MiniGameKit::GetNode(k_FirstBridgeWater + i))
			node->render();
	GFX_End3DRender();
	if (m_pFrog)
		m_pFrog->Render(OriginX() + 2, 0);
}

void MiniGameSailorFrog::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
}

// ------------------------------------------------------------------ states

void MiniGameSailorFrog::SetFade(float a)
{
	m_waterSprite.GetRenderFX().m_alpha = a;
	m_frogSprite.GetRenderFX().m_alpha = a;
	// Node 0 is the frog's model; its ripples fade with the water sprite.
	MiniGameKit::SetAlpha(MiniGameKit::GetNode(0), a);
}

void MiniGameSailorFrog::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		// The rectangles are refreshed first because the cursor is sent to the centre of the right
		// one.
		UpdateAnswerRects();
		const core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_end);
		m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.24f, false);
		m_pTutoCursor->DoClick(false);
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

int MiniGameSailorFrog::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	// The frog is waiting, so these steps do not move it; they log the first trail point and place
	// the model.
	m_pFrog->Update(12);
	return 1;
}

int MiniGameSailorFrog::UpdateOnShowPuzzle()
{
	m_pFrog->Update(12);
	// Fades in over 500 ms; at 250 ms the alpha is 0.5.
	const float a = std::min(1.0f, (float)GameHelper::m_stateLapse / 500.0f);
	SetFade(a);
	return a >= 1.0f ? 1 : 0;
}

int MiniGameSailorFrog::UpdateOnAnswer()
{
	m_pFrog->Update(15);
	UpdateAnswerRects();
	// The choice is read only while the frog waits, so clicks during the walk cannot change it.
	if (m_pFrog->state == CSailorFrog::WAITING)
		m_selected = m_pAnswerList->GetSelectedIndex();
	// The result is recorded at once, and its no longer being ANSWER_NONE keeps this block from
	// starting the walk again.
	if (m_selected >= 0 && m_nAnswerResult == ANSWER_NONE)
	{
		MiniGameServices::Play(k_SndFroggy, 1);
		m_pFrog->right = m_selected == m_end;
		m_pFrog->SetState(CSailorFrog::WALKING);
		SetAnswerResult(m_selected == m_end, CalcAnswerSpeed());
	}
	// Relies on the enum order: walking and crossing must not come after CROSSING_RIGHT, and the
	// finished states must. The result test keeps a frog that is still waiting from ending the
	// state.
	return m_nAnswerResult != ANSWER_NONE && m_pFrog->state > CSailorFrog::CROSSING_RIGHT ? 1 : 0;
}

int MiniGameSailorFrog::UpdateOnTutoAnswer()
{
	// Returning before Update means the frog is not stepped while the cursor is busy.
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_pFrog->Update(15);
	m_selected = m_end;
	if (m_nAnswerResult == ANSWER_NONE)
	{
		MiniGameServices::Play(k_SndFroggy, 1);
		m_pFrog->right = true;
		m_pFrog->SetState(CSailorFrog::WALKING);
		m_pAnswerList->SetSelectedIndex(m_end);
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	}
	return m_pFrog->state > CSailorFrog::CROSSING_RIGHT ? 1 : 0;
}

int MiniGameSailorFrog::UpdateOnCheckAnswer()
{
	m_pFrog->Update(12);
	const unsigned ms = GameHelper::m_stateLapse;
	// Holds the result for 500 ms. The early return also protects the unsigned subtraction below
	// from wrapping.
	if (ms < 500)
		return 0;
	// Fades out from 500 to 1000 ms; 750 ms gives 0.5. A late frame can make this negative, so the
	// end sets exactly 0.
	const float a = 1.0f - (float)(ms - 500) / 500.0f;
	if (a > 0.0f)
	{
		SetFade(a);
		return 0;
	}
	SetFade(0.0f);
	MiniGameServices::Stop(k_SndFroggy);
	return 1;
}
