/*
 * Plays a round in which drifting numbered balls have to be touched in the order 1, 2, 3 and so
 * on, before a time limit that grows with the level. GeneratePuzzle takes the level's ball count
 * and speed from the tables LoadFile filled and empties the ball list; the next
 * BallContainer::Update finds no balls and places the set. From then on a frame resolves
 * collisions, fades and moves the balls, and reports a touched number, which UpdateOnAnswer
 * compares with its count of taps. A touched ball reappears elsewhere and the numbers move on by
 * one ball. The tutorial drives the same balls through a cursor. Ball records own no scene nodes:
 * they borrow pairs that Load creates and Release frees.
 */
#include "MiniGame/MiniGameNumberOrder.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace irr;

const char* const MiniGameNumberOrder::m_Resource[2] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/numberorder/numberorder.bin",
};

namespace
{
	const char* const k_BallSprite = "data/minigames/balls/minigame_balls.bsprite";
	const char* const k_BallImage = "data/minigames/balls/minigame_balls.png";
	const char* const k_CounterSprite = "data/minigames/numberorder/numberorder_counter.bsprite";
	const char* const k_CounterImage = "data/minigames/numberorder/numberorder_counter.png";
	const char* const k_NumberSprite = "data/minigames/numberorder/number.bsprite";
	const char* const k_NumberImage = "data/minigames/numberorder/number.png";
	const int k_SndGrowth = 18;
	const int k_TextTutorial = 297;
	const int k_TextPrompt = 239;
	const int k_TextName = 97;
	const int k_TextNext = 285;
	//! The numbers' glyphs drawn twice their written size: a ball's number stands about half
	//! as tall as the ball, readable on the smallest ball of the highest levels.
	const float k_LabelScale = 2.0f;
	const int k_TutoX = 550, k_TutoY = 380;
	const float k_Pi = 3.14159274f;
	const float k_BaseRadius = 60.0f;
	// In scale units per second: a ball of size 0.725 peaks at 1.025, so growing from 0.01 takes
	// it about a third of a second.
	const float k_GrowthRate = 3.0f;
	const float k_Overshoot = 0.3f;

	//! Writes o into the ball's picture and number.
	void ApplyOpacity(BallPropertyNode* b, float o)
	{
		// Stored even when the ball has no nodes, because UpdateOnCheckAnswer fades on from this
		// value and WriteNumber passes it along.
		b->opacity = o;
		if (!b->nodes)
			return;
		if (b->nodes->sprite)
			b->nodes->sprite->getMaterial(0).AlphaFactor = o;
		if (b->nodes->text)
		{
			MiniGameKit::SetAlpha(b->nodes->text, o);
			b->nodes->text->setAlpha((u8)(o * 255.0f));
		}
	}
}

// ---------------------------------------------------------------- one ball

BallPropertyNode::BallPropertyNode()
	: x(0), y(0), depth(0), speed(0), radius(0), heading(0), slot(0), opacity(0), growthScale(0), value(0),
	  growthState(1), sizeFactor(0), nodes(nullptr), prev(nullptr), next(nullptr), owner(nullptr)
{
}

// Runs one frame of the pop-in and one motion step. growthState 1 grows past the final size, 2
// shrinks back to it, 3 lasts just long enough for the final scale to be written, and 0 means
// settled. The ball moves and bounces during the pop-in too.
void BallPropertyNode::Update(float dt)
{
	if (growthState != 0)
	{
		if (growthState == 1)
		{
			growthScale += k_GrowthRate * dt;
			if (growthScale >= sizeFactor + k_Overshoot)
			{
				// The sound starts at the peak of the growth, once per pop-in, since the state
				// changes in the same step.
				MiniGameServices::Play(k_SndGrowth, 1);
				growthState = 2;
				growthScale = sizeFactor + k_Overshoot;
			}
		}
		else if (growthState == 2)
		{
			growthScale -= k_GrowthRate * dt;
			if (growthScale <= sizeFactor)
			{
				growthState = 3;
				growthScale = sizeFactor;
			}
		}
		// The scale is written before state 3 turns into 0, otherwise the sprite would keep the
		// last scale of its shrinking instead of exactly sizeFactor. Z is left as it was.
		if (nodes && nodes->sprite)
		{
			const float z = nodes->sprite->getScale().Z;
			nodes->sprite->setScale(core::vector3df(2.0f * growthScale, 2.0f * growthScale, z));
		}
		if (growthState == 3)
			growthState = 0;
	}

	const MiniGameNumberOrder& o = *owner;
	float a = heading * k_Pi / 180.0f;
	float nx = x + std::cos(a) * speed * dt;
	float ny;
	// The step is tested before it is taken. A side wall mirrors the heading as 180 - h, which
	// flips the cosine and keeps the sine: 30 degrees becomes 150. The step is then made again
	// from the old x, so the ball turns back without landing on the wall.
	if (nx <= o.m_minX || nx >= o.m_maxX)
	{
		heading = 180.0f - heading;
		a = heading * k_Pi / 180.0f;
		nx = x + std::cos(a) * speed * dt;
	}
	ny = y + std::sin(a) * speed * dt;
	// Top and bottom mirror as 360 - h, which flips the sine and keeps the cosine: 30 becomes 330.
	// Both coordinates are computed again from the old position because the angle has changed.
	if (ny <= o.m_minY || ny >= o.m_maxY)
	{
		heading = 360.0f - heading;
		a = heading * k_Pi / 180.0f;
		nx = x + std::cos(a) * speed * dt;
		ny = y + std::sin(a) * speed * dt;
	}
	x = nx;
	y = ny;
	// Ball coordinates are screen pixels with y growing downwards, while the scene has its origin
	// at the screen centre and y growing upwards, hence the subtraction in opposite directions.
	if (nodes && nodes->sprite)
		nodes->sprite->setPosition(
				core::vector3df(x - (float)(SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2) - y, depth));
}

// ---------------------------------------------------------------- the balls

BallContainer::BallContainer(MiniGameNumberOrder* owner)
	: m_tutoState(0), m_tutoSubState(0), m_tutoFrame(0), m_toBeClicked(nullptr), m_active(nullptr), m_free(nullptr),
	  m_owner(owner), m_count(0)
{
}

// Frees the records of both lists. The node pairs they pointed to belong to the minigame and are
// not touched here.
BallContainer::~BallContainer()
{
	for (BallPropertyNode* list : {m_active, m_free})
		while (list)
		{
			BallPropertyNode* next = list->next;
			delete list;
			list = next;
		}
	m_active = m_free = nullptr;
}

// Puts the demonstration back to its moving phase and drops the remembered ball, so a new tutorial
// run does not start in the middle of a click.
void BallContainer::ResetTutor()
{
	m_tutoState = 0;
	m_tutoSubState = 0;
	m_tutoFrame = 0;
	m_toBeClicked = nullptr;
}

void BallContainer::WriteNumber(BallPropertyNode* b)
{
	MiniGameKit::WriteBallNumber(b->nodes ? b->nodes->text : nullptr, b->value, b->opacity);
}

// Puts a ball at the head of the active list, using the first unused variant of its slot; null
// when all variants of the slot are taken. The caller must pass a slot below SLOTS, as it indexes
// the flag and node tables directly.
BallPropertyNode* BallContainer::AddBall(int x, int y, int speed, int value, int slot, float baseRadius)
{
	MiniGameNumberOrder& o = *m_owner;
	int variant = -1;
	for (int v = 0; v < MiniGameNumberOrder::VARIANTS && variant < 0; ++v)
		if (!o.m_inUse[slot][v])
			variant = v;
	if (variant < 0)
		return nullptr;
	o.m_inUse[slot][variant] = 1;
	// The pair remembers the address of its flag so that RemoveAll can release the variant without
	// knowing slot or variant. A pair exists without sprite or text when nothing can be drawn,
	// hence the checks on its members.
	BallNodePair* pair = o.m_ballNodes[slot][variant];
	if (pair)
		pair->inUse = &o.m_inUse[slot][variant];

	// A retired record is reused before a new one is allocated. It has to be unlinked from the
	// free list before the reset below, which wipes its next pointer.
	BallPropertyNode* b = m_free;
	if (b)
		m_free = b->next;
	else
		b = new BallPropertyNode;
	*b = BallPropertyNode();
	b->owner = m_owner;
	b->x = (float)x;
	b->y = (float)y;
	b->depth = o.m_fCameraZ;
	// Stored negative, so the ball travels opposite to its heading. The bounce formulas in
	// BallPropertyNode::Update hold for either sign.
	b->speed = (float)-speed;
	b->heading = (float)Math::Rand(0, 360, 0);
	b->slot = slot;
	b->opacity = 1.0f;
	b->value = value;
	b->nodes = pair;
	if (pair && pair->sprite)
		pair->sprite->getMaterial(0).AlphaFactor = b->opacity;
	WriteNumber(b);

	const int L = o.m_nCurLevel;
	// Higher levels get smaller balls. With a draw of 80 the size is the factor itself: 0.725
	// below level 4, giving a radius of 43.5 for a base of 60, and 0.58 from level 16 on, giving
	// 34.8. The radius is fixed here, so collisions and touches use the full size even while the
	// picture is still growing.
	const float f = L < 4 ? 0.725f : (L < 9 ? 0.696f : (L < 16 ? 0.667f : 0.58f));
	b->sizeFactor = (float)Math::Rand(68, 100, 0) * f / 80.0f;
	b->radius = b->sizeFactor * baseRadius;
	b->growthScale = 0.01f;
	b->growthState = 1;
	if (pair && pair->sprite)
	{
		pair->sprite->setPosition(
				core::vector3df(b->x - (float)(SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2) - b->y, b->depth));
		const float z = pair->sprite->getScale().Z;
		// A small starting size, so the sprite does not flash at its previous ball's scale before
		// the first growth step.
		pair->sprite->setScale(core::vector3df(0.04f, 0.04f, z));
		pair->sprite->setVisible(true);
	}
	if (pair && pair->text)
		pair->text->setVisible(true);

	b->prev = nullptr;
	b->next = m_active;
	if (m_active)
		m_active->prev = b;
	m_active = b;
	++m_count;
	return m_active;
}

// Moves all active records to the free list, hides their nodes and releases their variants. It
// writes through the node pairs, so it must run while these still exist.
void BallContainer::RemoveAll()
{
	while (m_active)
	{
		BallPropertyNode* b = m_active;
		m_active = b->next;
		if (m_active)
			m_active->prev = nullptr;
		b->prev = nullptr;
		b->next = m_free;
		m_free = b;
		--m_count;
		if (b->nodes)
		{
			if (b->nodes->sprite)
				b->nodes->sprite->setVisible(false);
			if (b->nodes->text)
			{
				b->nodes->text->setVisible(false);
				b->nodes->text->ClearMeshBuffers();
			}
			// The flag is cleared before the pointer to it is dropped; a flag left set would make
			// AddBall treat the variant as taken.
			if (b->nodes->inUse)
				*b->nodes->inUse = 0;
			b->nodes->inUse = nullptr;
		}
		b->nodes = nullptr;
	}
	m_count = 0;
	m_toBeClicked = nullptr;
}

// Gives a touched ball a new random place and a new pop-in; speed, heading and size stay. Callers
// must read the value and emit the burst first, since both value and position change here.
BallPropertyNode* BallContainer::ResetBall(BallPropertyNode* ball)
{
	MiniGameServices::Stop(k_SndGrowth);
	const MiniGameNumberOrder& o = *m_owner;
	ball->x = (float)Math::Rand((int)o.m_minX, (int)o.m_maxX, 0);
	ball->y = (float)Math::Rand((int)o.m_minY, (int)o.m_maxY, 0);
	// Swapping neighbours from head to tail carries the head's number to the tail and moves the
	// others one ball towards the head: 3, 1, 2 becomes 1, 2, 3. The set still holds each number
	// once, but with two or more balls the numbers now sit on different balls. Labels are
	// rewritten with every swap to stay in step.
	for (BallPropertyNode* cur = m_active; cur && cur->next; cur = cur->next)
	{
		std::swap(cur->value, cur->next->value);
		WriteNumber(cur);
		WriteNumber(cur->next);
	}
	ball->growthState = 1;
	ball->growthScale = 0.01f;
	// The picture follows at the ball's next motion step.
	m_owner->RestartCounterPulse();
	return ball;
}

// Compares each pair of active balls once. Touching balls exchange speed and heading, as equal
// masses would in a head-on hit, and the first is pushed out until the two just touch.
void BallContainer::UpdateCollide(float)
{
	for (BallPropertyNode* a = m_active; a; a = a->next)
		for (BallPropertyNode* b = a->next; b; b = b->next)
		{
			const core::vector3df pa(a->x, a->y, a->depth), pb(b->x, b->y, b->depth);
			const float reach = a->radius + b->radius;
			if (pa.getDistanceFrom(pb) >= reach)
				continue;
			std::swap(a->speed, b->speed);
			std::swap(a->heading, b->heading);
			core::vector3df d = pa - pb;
			d.normalize();
			// With a at x 100, b at x 130 and a reach of 80, a is moved to x 50. Without the push
			// the pair would still overlap in the next frame and swap its motion straight back.
			const core::vector3df moved = pb + d * reach;
			a->x = moved.X;
			a->y = moved.Y;
			a->depth = moved.Z;
		}
}

// Sets opacity from the time spent in the current state: opaque up to 5000 + 250 * level ms, then
// a linear fall to zero at the time limit. At level 10 that is 7500 and 13500 ms, so 10500 ms
// gives 0.5. The first part must agree with the formula for m_timeLimit in GeneratePuzzle.
void BallContainer::Fade(BallPropertyNode* b, int phaseMs)
{
	const MiniGameNumberOrder& o = *m_owner;
	const float full = (float)o.m_nCurLevel * 25000.0f / 100.0f + 5000.0f;
	const float limit = (float)o.m_timeLimit;
	const float t = (float)phaseMs;
	float a;
	if (t < full)
		a = 1.0f;
	else if (limit > t)
		a = (limit - t) / (limit - full);
	else
		a = 0.0f;
	ApplyOpacity(b, a);
}

// One frame of play: returns the number touched, or -1. Collisions come first, then fading, motion
// and the touch test for each ball, so a touch is tested against the position just moved to.
int BallContainer::Update(float dt, int phaseMs)
{
	const bool tap = m_owner->IsKeyPressed(MiniGame::KEY_TOUCH, GAME_USER_0);
	Mouse* mouse = MiniGameKit::GetMouse();
	const float tx = mouse ? (float)mouse->GetCursorX() : 0.0f;
	const float ty = mouse ? (float)mouse->GetCursorY() : 0.0f;
	UpdateCollide(dt);
	int result = -1;
	for (BallPropertyNode* b = m_active; b;)
	{
		Fade(b, phaseMs);
		b->Update(dt);
		// One tap picks one ball, the first under the finger; it re-spawns once.
		if (tap && result == -1 && b->radius * b->radius >= (tx - b->x) * (tx - b->x) + (ty - b->y) * (ty - b->y))
		{
			// The number and the burst position are taken before ResetBall changes both.
			result = b->value;
			m_owner->EmitParticleEffect(b);
			ResetBall(b);
			// A hit on the head ends the frame's pass; any other ball has its step
			// again at its new place before the pass goes on.
			if (b == m_active)
				return result;
			continue;
		}
		b = b->next;
	}
	// The set is created here, on the first update after GeneratePuzzle emptied the list.
	// UpdateOnTutor has no such step and depends on the update made by UpdateOnShowPuzzle.
	if (m_count == 0)
		SpawnSet();
	return result;
}

// Draws a position for each ball, then adds the balls with the numbers 1 to n, each used once. The
// count is capped at SLOTS, the size of the position arrays.
void BallContainer::SpawnSet()
{
	const MiniGameNumberOrder& o = *m_owner;
	const int n = std::min(std::max(o.m_n, 0), (int)MiniGameNumberOrder::SLOTS);
	if (n == 0)
		return;
	const int start = Math::Rand(1, n, 0);
	int px[MiniGameNumberOrder::SLOTS], py[MiniGameNumberOrder::SLOTS];
	int restarts = 0;
	for (int i = 0; i < n;)
	{
		bool placed = false;
		// A ball after the first has 2n - 1 usable draws to land far enough from those already
		// placed; the last draw is not accepted. The first ball has nothing to avoid and takes its
		// first draw.
		for (int draws = 1; draws <= 2 * n; ++draws)
		{
			px[i] = Math::Rand((int)o.m_minX, (int)o.m_maxX, 0);
			py[i] = Math::Rand((int)o.m_minY, (int)o.m_maxY, 0);
			bool apart = true;
			// Past the bound the set is placed as drawn: a box too small for the count
			// still gets its balls.
			for (int j = 0; j < i && apart && restarts < MAX_RESTARTS; ++j)
			{
				const int dx = px[i] - px[j], dy = py[i] - py[j];
				apart = dx * dx + dy * dy > MIN_SPACING_SQ;
			}
			if (apart && draws < 2 * n)
			{
				placed = true;
				break;
			}
			if (i == 0)
			{
				placed = true;
				break;
			}
			if (draws == 2 * n)
				break;
		}
		if (placed)
			++i;
		else
		{
			++restarts;
			if (restarts == MAX_RESTARTS)
				Logging::Warn(LogCat::MiniGame, "NumberOrder: %d balls do not fit 120 pixels apart; they are placed as drawn\n", n);
			// A failed ball discards all positions but the first, since the earlier ones may leave
			// no room. The restart count bounds this: once it reaches MAX_RESTARTS the distance
			// test is skipped and any draw is accepted, so the loop ends.
			i = 1;
		}
	}
	for (int i = 0; i < n; ++i)
	{
		// A rotation by a random start, so no number repeats: n = 5 and start = 3 give 4, 5, 1, 2,
		// 3. Ball i uses slot i, so balls of one set do not compete for variants.
		const int value = (i + start) % n + 1;
		for (int tries = 0; tries < MiniGameNumberOrder::VARIANTS; ++tries)
			if (AddBall(px[i], py[i], (int)o.m_speed, value, i, k_BaseRadius))
				break;
	}
}

// One frame of the demonstration; returns 1 when the cursor's click on the target number has
// finished, otherwise 0. State 0 chases the ball, state 1 waits out the click. The target is
// looked up again each frame because ResetBall moves the numbers between balls.
int BallContainer::UpdateOnTutor(float dt, TutoCursor* cursor, int target, int phaseMs)
{
	UpdateCollide(dt);
	for (BallPropertyNode* b = m_active; b; b = b->next)
	{
		Fade(b, phaseMs);
		b->Update(dt);
		if (b->value == target)
			m_toBeClicked = b;
	}
	// No ball shows the number (no set yet): nothing to demonstrate this frame.
	BallPropertyNode* b = m_toBeClicked;
	if (!b)
		return 0;
	if (m_tutoState == 0)
	{
		float cx, cy;
		cursor->GetCurPos(cx, cy);
		const double dx = (double)((int)cx) - b->x, dy = (double)((int)cy) - b->y;
		const double d2 = dx * dx + dy * dy;
		const double frameMs = (double)gRealTimeInterval;
		// The order is renewed each frame because the ball keeps moving.
		cursor->DoMoveTo((int)b->x, (int)b->y, 0.8f, true);
		// The click starts when the cursor is within 3 pixels or within about 0.57 pixels per
		// millisecond of frame time, roughly 9 pixels at 16 ms. The margin grows with the frame
		// time, so a slow frame rate does not keep the cursor from catching the ball.
		if (d2 < 0.32 * frameMs * frameMs || d2 < 9.0)
		{
			m_tutoState = 1;
			m_tutoSubState = 0;
			cursor->DoClick(false);
		}
		return 0;
	}
	if (cursor->IsActionFinished())
	{
		m_tutoState = 0;
		return 1;
	}
	// The ball reacts on the third frame after the click began, as the counter is compared before
	// it is raised: 0, 1, then 2.
	if (m_tutoSubState == 0 && m_tutoFrame++ > 1)
		m_tutoSubState = 1;
	if (m_tutoSubState == 1 && m_tutoFrame > 1)
	{
		m_owner->EmitParticleEffect(b);
		// Zeroing the counter while the sub-state stays 1 keeps the burst from repeating during
		// the rest of this click; the next click sets the sub-state back to 0.
		m_tutoFrame = 0;
		ResetBall(b);
	}
	return 0;
}

// ---------------------------------------------------------------- the minigame

MiniGameNumberOrder::MiniGameNumberOrder()
	: MiniGame("NumberOrder"), m_taps(0), m_n(0), m_speed(0), m_balls(this), m_ignored(0), m_speedScale(0),
	  m_bDataOk(false), m_timeLimit(0), m_pCounter(nullptr), m_pNumbers(nullptr), m_bSpritesOk(false),
	  m_counterScale(0), m_counterState(1), m_pParticles(nullptr), m_minX(0), m_minY(0), m_maxX(0), m_maxY(0),
	  m_phaseTime(0), m_pBox(nullptr), m_bBorderPosSet(false), k_PROMPT_NODE_OFFSET_X1(0), k_PROMPT_NODE_OFFSET_X2(0)
{
	for (auto& row : m_ballNodes)
		for (BallNodePair*& p : row)
			p = nullptr;
	std::memset(m_inUse, 0, sizeof(m_inUse));
	for (int L = 0; L < LEVELS; ++L)
		m_countTable[L] = m_speedTable[L] = 0;
	m_pCounter = new AnimObject2D;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = k_TutoX;
	m_nTutoCursorStartY = k_TutoY;
	m_sfx[0] = k_SndGrowth;
	m_nSfxCount = 1;
}

MiniGameNumberOrder::~MiniGameNumberOrder()
{
	Release();
}

// Deletes the sprites, particles and ball nodes. The destructor calls it too, so pointers are
// nulled after deletion to make a second call find nothing to free there.
void MiniGameNumberOrder::Release()
{
	delete m_pCounter;
	m_pCounter = nullptr;
	delete m_pNumbers;
	m_pNumbers = nullptr;
	delete m_pParticles;
	m_pParticles = nullptr;
	NMStageManager* stage = MiniGameKit::Stage();
	// Widens the camera that Initialize narrowed to 0.15 pi. The scene manager is used only while
	// the stage still has one for minigames.
	if (stage && stage->GetMiniGameSceneMgr())
		if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
			camera->setFOV(0.4f * k_Pi);
	// The records keep no pair once the nodes are gone.
	m_balls.RemoveAll();
	for (auto& row : m_ballNodes)
		for (BallNodePair*& p : row)
		{
			if (!p)
				continue;
			if (p->text)
				MiniGameKit::RemoveFromScene(p->text);
			if (p->sprite)
				MiniGameKit::RemoveFromScene(p->sprite);
			delete p;
			p = nullptr;
		}
	MiniGame::Release();
}

bool MiniGameNumberOrder::Initialize()
{
	MiniGame::Initialize();
	if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
		camera->setFOV(0.15f * k_Pi);
	return true;
}

// Computes the box the ball centres move in, then reads a big-endian count and speed for each
// level, followed by two more shorts. False when the file is too short; the box is already set by
// then and the tables stay untouched.
bool MiniGameNumberOrder::LoadFile(void*, CFileStream* file)
{
	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	// The box is centred in the viewport. For 800 by 600 at the origin, A is 333 and B is 300,
	// which gives x from 113.68 to 686.32 and y from 102 to 498.
	const double A = (double)(vx - 67 + vw / 2), B = (double)(vy + vh / 2);
	m_minX = (float)(A * -0.04 + 60.0 + 67.0);
	m_minY = (float)(B * 0.14 + 60.0);
	m_maxX = (float)(A * 2.04 - 60.0 + 67.0);
	m_maxY = (float)(B * 1.86 - 60.0);

	const unsigned int size = file->GetSize();
	if (size < FILE_SIZE)
	{
		Logging::Warn(LogCat::MiniGame, "NumberOrder: \"%s\" holds %u of %d bytes; every state ends at once\n", m_Resource[1], size,
				(int)FILE_SIZE);
		return false;
	}
	CMemoryStream stream;
	stream.Attach(*file);
	for (int L = 0; L < LEVELS; ++L)
	{
		m_countTable[L] = stream.ReadShortBE();
		m_speedTable[L] = stream.ReadShortBE();
	}
	// Has to be read although GeneratePuzzle does not use it, because the speed scale is the short
	// after it.
	m_ignored = (float)stream.ReadShortBE();
	m_speedScale = (float)stream.ReadShortBE();
	for (int L = 0; L < LEVELS; ++L)
	{
		// Each ball of a set needs a slot of its own, so a level may not ask for more than SLOTS;
		// at least one ball is needed for a round that can be completed.
		const int n = std::min(std::max(m_countTable[L], 1), (int)SLOTS);
		if (n != m_countTable[L])
		{
			Logging::Warn(LogCat::MiniGame, "NumberOrder: level %d asks for %d balls; %d are used\n", L, m_countTable[L], n);
			m_countTable[L] = n;
		}
	}
	return true;
}

// Reads the level data, then builds particles, ball nodes, background and title. It returns true
// even when the data is refused; m_bDataOk then makes the update hooks finish at once.
bool MiniGameNumberOrder::Load()
{
	MiniGame::Load();
	CFileStream file;
	if (file.RequestRead(m_Resource[1]))
		m_bDataOk = !MiniGameKit::LevelFileErased("NumberOrder", m_Resource[1], file) && LoadFile(nullptr, &file);
	else
		Logging::Warn(LogCat::MiniGame, "NumberOrder: cannot read \"%s\"; every state ends at once\n", m_Resource[1]);

	NMStageManager* stage = MiniGameKit::Stage();
	const bool draw = MiniGameKit::CanDraw();
	if (stage)
	{
		m_pParticles = new ParticleFXManager;
		m_pParticles->Initialize(m_pSceneMgr);
	}
	scene::ISceneNode* root = m_pSceneMgr->getRootSceneNode();
	scene::ISceneNodeFactory* factory = m_pSceneMgr->getSceneNodeFactory(1);
	for (int s = 0; s < SLOTS; ++s)
		for (int v = 0; v < VARIANTS; ++v)
		{
			// A pair is made even when nothing can be drawn, so the game logic runs the same way
			// with null nodes.
			BallNodePair* p = new BallNodePair{nullptr, nullptr, nullptr};
			if (draw && factory)
			{
				NMAspriteSceneNode* sprite = new NMAspriteSceneNode(root, m_pSceneMgr, 4 * s + v, k_BallSprite,
						k_BallImage, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
				// Nine pictures are shared out over the slots, so slots 0 and 9 look alike.
				sprite->SetFrame(s % 9 + 1);
				MiniGameKit::NoDepth(sprite);
				sprite->setVisible(false);
				sprite->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
				// Gives up the reference from new; the parent node's reference keeps the sprite
				// alive until Release takes it out of the scene.
				sprite->drop();
				p->sprite = sprite;
				p->text = MiniGameKit::AddBallLabel(sprite, k_LabelScale);
			}
			m_ballNodes[s][v] = p;
			m_inUse[s][v] = 0;
		}

	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	m_pBox = MiniGameKit::AddSnowBox(BOX_NODE, vx + vw / 2, vy + vh / 2 + 50, m_borderPos, m_bBorderPosSet);

	const bool japanese = m_pTitleFont && m_pTitleFont->GetMode() == Font::MODE_JAPANESE;
	const std::wstring title = FillTextGap(FillTextGap(MiniGameKit::Text(k_TextPrompt), japanese ? L"    " : L" ", nullptr),
			japanese ? L"         " : L"  ", nullptr);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, title.c_str(), -1, false, -7);
	SetPuzzleTitleBG(vx + vw / 2, vh - 30, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)vx + (float)vw * 0.03f),
			(int)((float)vy + (float)vh * 0.15f));

	m_pNumbers = new AnimObject2D;
	m_bSpritesOk = MiniGameKit::LoadSprite(*m_pCounter, k_CounterSprite, k_CounterImage)
		&& MiniGameKit::LoadSprite(*m_pNumbers, k_NumberSprite, k_NumberImage);
	return true;
}

// Prepares a round from the current level, which must be a valid table index. Balls are only
// cleared here; the next update places the new ones.
void MiniGameNumberOrder::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	m_taps = 0;
	std::memset(m_inUse, 0, sizeof(m_inUse));
	const int L = m_nCurLevel;
	m_n = m_countTable[L];
	// The scale is a percentage: a table value of 25 with a scale of 50 gives 12.5, which SpawnSet
	// passes on as the whole number 12.
	m_speed = (float)m_speedTable[L] * m_speedScale / 100.0f;
	m_balls.RemoveAll();
	// Amounts to 10000 + 350 * level ms, so level 10 gets 13500.
	m_timeLimit = (int)((float)L * 25000.0f / 100.0f + 5000.0f + 5000.0f + (float)L * 10000.0f / 100.0f);
	m_counterScale = 0.01f;
	// Must follow the assignment of m_n, because the gap left for the last number depends on
	// whether it has one digit or two.
	LayoutPrompt();
	m_nZoomElementId = 0;
	m_fZoomScale = 0.0f;
}

float MiniGameNumberOrder::SetPromptGap(Font& font)
{
	// The table font's capitals stand closer and smaller than the Japanese glyphs. The gap
	// is kept in unscaled units: set at the scale it is drawn at, or it follows whatever
	// scale the font was left at and the prompt is measured wider than the title draws it.
	const bool table = font.GetMode() == Font::MODE_TABLE;
	const float size = table ? 0.7f : 1.5f;
	font.SetScale(size);
	font.SetHorGap(table ? -7 : 0);
	return size;
}

// Builds the prompt with blank gaps for its two numbers and works out where DrawPuzzle has to
// paint the digits. Positions come from measured text widths, so the font's scale and gap must be
// set first.
void MiniGameNumberOrder::LayoutPrompt()
{
	const std::wstring fmt = MiniGameKit::Text(k_TextPrompt);
	Font* font = m_pTitleFont;
	const bool table = !font || font->GetMode() == Font::MODE_TABLE;
	const int p1 = fmt.find(L"%ls") == std::wstring::npos ? -1 : (int)fmt.find(L"%ls");
	const std::wstring prefix = p1 > 0 ? fmt.substr(0, p1) : std::wstring();
	// The slots are filled as text: a game text never acts as a format.
	msg = FillTextGap(FillTextGap(fmt, table ? L" " : L"    ", nullptr),
			table ? L"  " : (m_n <= 9 ? L"       " : L"         "), nullptr);
	if (!font)
		return;
	SetPromptGap(*font);
	const int W = font->GetOneLineLength(msg.c_str(), -1);
	const int wp = font->GetOneLineLength(prefix.c_str(), -1);
	const int ws = font->GetOneLineLength(L" ", -1);
	const double cx = (double)(m_viewportX + m_viewportW / 2);
	// The prompt is centred on cx and so starts at cx - W / 2; the first number follows the
	// prefix. With cx = 400, W = 300, wp = 60 and the table font the result is 315.
	k_PROMPT_NODE_OFFSET_X1 = (int)(cx - 0.5 * W + wp + (table ? 5 : 10));
	const size_t restFrom = (size_t)(p1 + 3);
	const std::wstring rest = restFrom < fmt.size() ? fmt.substr(restFrom) : std::wstring();
	const int p2 = rest.find(L"%ls") == std::wstring::npos ? -1 : (int)rest.find(L"%ls");
	const std::wstring fmt2 = FillTextGap(fmt, L" ", nullptr);
	// Index of the second slot once the first, three characters long, has shrunk to one space. For
	// "A%lsB%ls", p1 and p2 are both 1, so count is 3 and the measured part is "A B".
	const int count = p1 + 1 + p2;
	const std::wstring upto = count >= 1 ? fmt2.substr(0, std::min((size_t)count, fmt2.size())) : std::wstring();
	const int wu = font->GetOneLineLength(upto.c_str(), -1);
	const int d2 = table ? (m_n <= 9 ? 10 : -3) : (m_n <= 9 ? 42 : 37);
	k_PROMPT_NODE_OFFSET_X2 = (int)(cx - 0.5 * W + wu + ws / 2 + font->GetHorGap() + d2);
	font->SetScale(1.0f);
}

// Shows the prompt for the puzzle states and restarts the phase clock. The ball fade, the time
// limit and the result delay all count from that zero.
void MiniGameNumberOrder::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_CreatePuzzle || s == MGS_ShowPuzzle || s == MGS_Answer || s == MGS_CheckAnswer)
		MiniGameKit::PuzzleTitle(*this, msg.c_str(), m_viewportX + m_viewportW / 2, m_viewportH - 32, false);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	if (s == MGS_TutoAnswer)
		m_balls.ResetTutor();
	m_phaseTime = 0;
}

void MiniGameNumberOrder::FrameStart()
{
	if (m_pParticles)
		m_pParticles->Update();
	m_phaseTime += gRealTimeInterval;
}

// Grows the counter digits from 0.01 to 2.0 in about 0.22 s, then shrinks them to 1.5, where the
// lower clamp holds them until the pulse is restarted.
void MiniGameNumberOrder::UpdateCounterPulse(float dt)
{
	if (m_counterState == 1)
	{
		m_counterScale += 9.0f * dt;
		if (m_counterScale > 2.0f)
		{
			m_counterState = 2;
			m_counterScale = 2.0f;
		}
	}
	else if (m_counterState == 2)
	{
		m_counterScale -= 9.0f * dt;
		if (m_counterScale < 1.5f)
			m_counterScale = 1.5f;
	}
}

void MiniGameNumberOrder::RestartCounterPulse()
{
	m_counterScale = 0.01f;
	m_counterState = 1;
}

// Emits a burst near the ball's present position; nothing happens without a stage or particles.
// Slots eight apart share an effect: slots 2 and 10 both use 315.
void MiniGameNumberOrder::EmitParticleEffect(BallPropertyNode* ball)
{
	NMStageManager* stage = MiniGameKit::Stage();
	if (!stage || !m_pParticles)
		return;
	const core::vector3df p = stage->ScreenToWorldAtCamZ((int)(ball->x + 15.0f), (int)(ball->y - 30.0f), 100.0f, nullptr);
	MiniGameKit::EmitBurst(m_pParticles, 309 + 3 * (ball->slot % 8), p, 6, 2);
}

// Hides the pictures but keeps the records in the list, so the balls still count as active until
// RemoveAll.
void MiniGameNumberOrder::HideBallsWithBurst()
{
	for (BallPropertyNode* b = m_balls.First(); b; b = b->next)
	{
		if (b->nodes && b->nodes->sprite)
			b->nodes->sprite->setVisible(false);
		if (b->nodes && b->nodes->text)
			b->nodes->text->setVisible(false);
		EmitParticleEffect(b);
	}
}

int MiniGameNumberOrder::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameNumberOrder::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	m_phaseTime += gRealTimeInterval;
	// This call places the set after GeneratePuzzle. Its result is ignored, so a touch here does
	// not count as an answer.
	m_balls.Update((float)gRealTimeInterval / 1000.0f, m_phaseTime);
	return 1;
}

// Returns 1 when the round is decided: time ran out, a wrong number was touched, or the last
// number was touched in order.
int MiniGameNumberOrder::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	FrameStart();
	if (m_phaseTime > m_timeLimit)
	{
		SetAnswerResult(false, CalcAnswerSpeed());
		return 1;
	}
	const float dt = (float)gRealTimeInterval / 1000.0f;
	// For the first 250 ms of the state the balls stand still and touches are not read.
	const int hit = m_phaseTime <= 250 ? -1 : m_balls.Update(dt, m_phaseTime);
	UpdateCounterPulse(dt);
	if (hit < 1)
		return 0;
	++m_taps;
	// The n-th tap must hit number n. With three balls the hits 1, 2, 3 win, while 1, 3 loses at
	// the second tap.
	if (hit == m_taps && hit <= m_n)
	{
		if (hit != m_n)
			return 0;
		SetAnswerResult(true, CalcAnswerSpeed());
		HideBallsWithBurst();
		return 1;
	}
	SetAnswerResult(false, CalcAnswerSpeed());
	return 1;
}

// The tutorial's counterpart of UpdateOnAnswer: m_taps rises when a demonstrated click has
// finished, which makes the next number the target. After the last one the cursor returns to its
// starting place.
int MiniGameNumberOrder::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	if (m_pParticles)
		m_pParticles->Update();
	const float dt = (float)gRealTimeInterval / 1000.0f;
	UpdateCounterPulse(dt);
	m_phaseTime += gRealTimeInterval;
	if (m_balls.UpdateOnTutor(dt, m_pTutoCursor, m_taps + 1, m_phaseTime) != 1)
		return 0;
	if (++m_taps != m_n)
		return 0;
	SetAnswerResult(true, CalcAnswerSpeed());
	m_pTutoCursor->DoMoveTo(k_TutoX, k_TutoY, 0.8f, false);
	HideBallsWithBurst();
	return 1;
}

// Fades the balls on from the opacity they had, by 1.0 per second, and ends after 500 ms; a fully
// opaque ball gets down to about one half.
int MiniGameNumberOrder::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	const float dt = (float)gRealTimeInterval / 1000.0f;
	for (BallPropertyNode* b = m_balls.First(); b; b = b->next)
		ApplyOpacity(b, std::max(0.0f, b->opacity - dt));
	FrameStart();
	return m_phaseTime > 500 ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameNumberOrder::DrawNumber(int num, int x, int y, bool alt, float scale)
{
	NM_ASSERT(num > -1 && num < 1000);
	if (!m_bSpritesOk)
		return;
	char digits[8];
	std::snprintf(digits, sizeof(digits), "%d", num);
	for (int i = 0; digits[i]; ++i)
	{
		m_pNumbers->GetRenderFX().SetScale(scale, scale);
		m_pNumbers->PaintFrame(digits[i] - '0' + (alt ? 13 : 3), (float)x, (float)y, 0);
		m_pNumbers->GetRenderFX().SetScale(1.0f, 1.0f);
		x = (int)(15.0f * scale + (float)x);
	}
}

// Draws balls, title and prompt in the 3D pass and then the prompt's two numbers in the 2D pass,
// so the digits land on top of the gaps LayoutPrompt left for them.
void MiniGameNumberOrder::DrawPuzzle()
{
	GFX_Start3DRender(true, nullptr);
	if (m_pParticles)
		m_pParticles->Render();
	for (BallPropertyNode* b = m_balls.First(); b; b = b->next)
	{
		if (!b->nodes)
			continue;
		if (b->nodes->sprite && b->nodes->sprite->isVisible())
			b->nodes->sprite->render();
		if (b->nodes->text && b->nodes->text->isVisible())
			b->nodes->text->render();
	}
	// The title bar's node first, as every minigame draws them: the prompt drawn first,
	// right after the balls' labels, showed none of its words.
	if (m_pTitleNode)
		m_pTitleNode->render();
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->render();
	GFX_End3DRender();

	GFX_Start2DRender();
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	// The same height SetMiniGameState gives the prompt; the two must change together or the
	// digits leave their line.
	const int y = m_viewportH - 32;
	if (m_curState == MGS_Answer || m_curState == MGS_TutoAnswer)
	{
		const float z = SetZoomInOutLining(1, 0.3f, 160, 0.375f);
		DrawNumber(1, k_PROMPT_NODE_OFFSET_X1, y, false, 1.5f * z);
		DrawNumber(m_n, k_PROMPT_NODE_OFFSET_X2, y, false, 1.5f * z);
	}
	else if (m_curState == MGS_CheckAnswer)
	{
		DrawNumber(1, k_PROMPT_NODE_OFFSET_X1, y, false, 1.5f * m_fZoomScale);
		DrawNumber(m_n, k_PROMPT_NODE_OFFSET_X2, y, false, 1.5f);
	}
	GFX_End2DRender();
}

// Draws the counter plate with its word and, for a value above 0, the number to touch next. Zero
// leaves the number out, as before and after the answering phase.
void MiniGameNumberOrder::DrawTips(int value)
{
	if (!m_bSpritesOk)
		return;
	const int vx = m_viewportX, vy = m_viewportY;
	GFX_Start2DRender();
	m_pCounter->GetRenderFX().SetScale(1.5f, 1.5f);
	m_pCounter->PaintFrame(10, (float)(vx + 80), (float)(vy + 60), 0);
	m_pCounter->GetRenderFX().SetScale(1.7f, 1.7f);
	m_pCounter->PaintFrame(11, (float)(vx + 81), (float)(vy + 69), 0);
	// Has to come while the counter sprite is still at scale 1.7, because the word is fitted to
	// the plate's size at the present scale.
	DrawCounterWord(vx + 81, vy + 69);
	if (value > 0)
	{
		const float s = m_counterScale;
		m_pCounter->GetRenderFX().SetScale(s, s);
		if (value <= 9)
			m_pCounter->PaintFrame(value, (float)(vx + 161), (float)(vy + 90), 0);
		else
		{
			// Two digits spread with the pulse: at the resting scale 1.5 they stand at 148 and
			// 175, at the peak of 2.0 at 143 and 180.
			m_pCounter->PaintFrame(value / 10, (float)vx + 148.0f + (1.5f - s) * 10.0f, (float)(vy + 90), 0);
			m_pCounter->PaintFrame(value % 10, (float)vx + 175.0f - (1.5f - s) * 10.0f, (float)(vy + 90), 0);
		}
	}
	GFX_End2DRender();
}

void MiniGameNumberOrder::DrawCounterWord(int x, int y)
{
	Font* font = m_pTitleFont;
	if (!font)
		return;
	// The plate as painted at (x, y) at the counter sprite's present scale.
	const int left = x + m_pCounter->GetFrameOffsetX(11), top = y + m_pCounter->GetFrameOffsetY(11);
	const int w = m_pCounter->GetFrameWidth(11), h = m_pCounter->GetFrameHeight(11);
	const wchar_t* word = MiniGameKit::Text(k_TextNext);
	// The prompt's size, smaller where a long word would overrun the plate.
	const float size = SetPromptGap(*font);
	const int room = w - 8, width = font->GetOneLineLength(word, -1);
	// With a plate 100 wide the room is 92, so a word measuring 115 is drawn at 0.8 of the
	// prompt's size.
	if (width > room && width > 0)
		font->SetScale(size * (float)room / (float)width);
	font->DrawText(word, left + w / 2, top + h / 2, Font::FONT_ALIGN_CENTER, -1, 0);
	// The title font is shared with the prompt, so scale and gap are put back after use.
	font->SetScale(1.0f);
	font->SetHorGap(0);
}

void MiniGameNumberOrder::RenderOnShowPuzzle()
{
	DrawPuzzle();
	DrawTips(0);
}

void MiniGameNumberOrder::RenderOnAnswer()
{
	DrawPuzzle();
	DrawTips(m_taps + 1);
}

void MiniGameNumberOrder::RenderOnCheckAnswer()
{
	DrawPuzzle();
	DrawTips(0);
}
