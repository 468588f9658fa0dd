/*
 * Runs an adding game: numbered balls are touched until their sum meets the target, which is
 * right, or passes it, which is wrong. FlyingThings keeps the live balls in a linked list, while
 * its owner holds one scene node, label and in-use flag for each kind. GeneratePuzzle picks the
 * target and empties the list; the next update finds it empty and makes a wave. An update hands
 * the value of the hit balls back to the minigame, which records it and judges the sum. DrawPuzzle
 * shows the equation bar and holds the new sum back until the flash has landed.
 */
#include "MiniGame/MiniGameNumberHunter.h"

#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

namespace
{
	const char* const k_LevelFile = "data/minigames/numberhunter/numberhunter.bin";
	const char* const k_BallMeshes[MiniGameNumberHunter::XFILE_MAX] = {
		"data/minigames/balls/ball_07.x", "data/minigames/balls/ball_02.x", "data/minigames/balls/ball_08.x",
		"data/minigames/balls/ball_04.x", "data/minigames/balls/ball_03.x", "data/minigames/balls/ball_06.x",
		"data/minigames/balls/ball_01.x", "data/minigames/balls/ball_05.x", "data/minigames/balls/ball_09.x",
	};
	// Same order as k_BallMeshes: a ball's kind indexes both lists, and also picks its frame in
	// m_icons and its particle ids.
	const char* const k_ParticleTextures[MiniGameNumberHunter::XFILE_MAX] = {
		"data/minigames/numberhunter/particle_green.png", "data/minigames/numberhunter/particle_red.png",
		"data/minigames/numberhunter/particle_yellow.png", "data/minigames/numberhunter/particle_lightpurple.png",
		"data/minigames/numberhunter/particle_darkblue.png", "data/minigames/numberhunter/particle_brown.png",
		"data/minigames/numberhunter/particle_darkpurple.png", "data/minigames/numberhunter/particle_orange.png",
		"data/minigames/numberhunter/particle_lightblue.png",
	};
	const int k_SndGrowth = 18;
	const int k_SndExplode = 17;
	const int k_TextName = 79;
	const int k_TextPrompt = 215;
	const int k_TextTutorial = 295;
	// Touch radius in pixels. k_Spacing2 is the square of twice this value, so balls placed by
	// drawing cannot share a touch point.
	const float k_BallRadius = 58.0f;
	const int k_Spacing2 = 13456; // 116 pixels between ball centres, squared

	NMStageManager* Stage() { return NMStageManager::msSingleton; }
}

// ---------------------------------------------------------------- the balls

FlyingThings::FlyingThings(MiniGameNumberHunter* owner)
	: m_curIdx(0), m_toBeClicked(nullptr), m_subState(0), m_frame(0), m_clickState(0), m_owner(owner), m_head(nullptr),
	  m_spare(nullptr), m_count(0)
{
	for (int& v : m_ballPointsList)
		v = 0;
}

FlyingThings::~FlyingThings()
{
	// RemoveAll moves the live balls to the spare list, so freeing that list frees them all.
	RemoveAll();
	while (m_spare)
	{
		FlyingBall* next = m_spare->next;
		delete m_spare;
		m_spare = next;
	}
}

FlyingBall* FlyingThings::AddBall(int x, int y, int vx, int vy, int value, int kind, float radius)
{
	// One node per kind allows one live ball per kind: a taken kind gives nullptr, and NewWave
	// tries the next.
	if (kind < 0 || kind >= MiniGameNumberHunter::XFILE_MAX || m_owner->m_slotInUse[kind])
		return nullptr;
	m_owner->m_slotInUse[kind] = true;
	// Spare balls come back with their old contents, so any field that is read later has to be set
	// below.
	FlyingBall* b = m_spare;
	if (b)
		m_spare = b->next;
	else
		b = new FlyingBall;
	b->x = x;
	b->y = y;
	b->z = (int)m_owner->m_fCameraZ;
	b->kind = kind;
	b->value = value;
	b->radius = radius;
	b->opacity = 1.0f;
	b->vx = (float)vx;
	b->vy = -m_owner->m_riseSpeed;
	(void)vy;
	const float s = (float)m_owner->m_waveSize * 0.5f * 10.0f;
	// The division by s cancels the wave size, so sizes spread around 0.58. A wave of 4 has s = 20
	// and draws 14 to 26, which gives about 0.41 to 0.75.
	b->size = (float)Math::Rand((int)(s * 0.7f), (int)(s * 1.3f)) * 0.58f / s;
	m_owner->m_pulseScale = 0.0f;
	if (irr::scene::ISceneNode* node = m_owner->BallNode(kind))
	{
		node->setPosition(irr::core::vector3df((float)(x - SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2 - y), (float)b->z));
		node->setScale(irr::core::vector3df(0.0f, 0.0f, node->getScale().Z));
		// The node is used again by later balls of this kind, and UpdateOnCheckAnswer may have
		// left it faded.
		for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
			node->getMaterial(i).AlphaFactor = 1.0f;
		node->setVisible(true);
		node->updateAbsolutePosition();
	}
	if (NMTextSceneNode* label = m_owner->BallLabel(kind))
	{
		MiniGameKit::WriteBallNumber(label, value, 1.0f);
		label->setVisible(true);
	}
	b->prev = nullptr;
	b->next = m_head;
	if (m_head)
		m_head->prev = b;
	m_head = b;
	++m_count;
	return b;
}

// Unlinks the ball, hides its node and label, frees its kind and puts it on the spare list. That
// overwrites b->next, so a loop over the list has to read next before it calls this.
void FlyingThings::RemoveBall(FlyingBall* b)
{
	if (b->prev)
		b->prev->next = b->next;
	else
		m_head = b->next;
	if (b->next)
		b->next->prev = b->prev;
	if (irr::scene::ISceneNode* node = m_owner->BallNode(b->kind))
		node->setVisible(false);
	if (NMTextSceneNode* label = m_owner->BallLabel(b->kind))
	{
		label->setVisible(false);
		label->ClearMeshBuffers();
	}
	m_owner->m_slotInUse[b->kind] = false;
	// The tutorial must not keep a pointer to a ball that AddBall may hand out again.
	if (m_toBeClicked == b)
		m_toBeClicked = nullptr;
	b->next = m_spare;
	m_spare = b;
	--m_count;
}

void FlyingThings::RemoveAll()
{
	while (m_head)
		RemoveBall(m_head);
}

void FlyingThings::Pulse(float dt)
{
	// m_pulseState runs 1 (grow), 3 (shrink), 2 (settled), 0 (idle), and stays at 1 until there
	// are balls. Growing to 1.6 at 10 a second takes 0.16 s, falling back to 1.3 at 5 a second
	// another 0.06 s.
	MiniGameNumberHunter& o = *m_owner;
	if (o.m_pulseState == 1 && m_count > 0)
	{
		MiniGameServices::Play(k_SndGrowth, 1);
		o.m_pulseScale += 10.0f * dt;
		if (o.m_pulseScale >= 1.6f)
		{
			o.m_pulseScale = 1.6f;
			o.m_pulseState = 3;
		}
	}
	else if (o.m_pulseState == 3)
	{
		o.m_pulseScale -= 5.0f * dt;
		if (o.m_pulseScale <= 1.3f)
		{
			o.m_pulseScale = 1.3f;
			o.m_pulseState = 2;
		}
	}
	if (o.m_pulseState != 0)
		for (FlyingBall* b = m_head; b; b = b->next)
			if (irr::scene::ISceneNode* node = o.BallNode(b->kind))
			{
				const float s = b->size * o.m_pulseScale * 4.0f;
				node->setScale(irr::core::vector3df(s, s, node->getScale().Z));
				node->updateAbsolutePosition();
			}
	// State 2 lasts to the end of the call that sets it: the loop above has just applied the final
	// 1.3, and from 0 on the scales are left alone.
	if (o.m_pulseState == 2)
		o.m_pulseState = 0;
}

void FlyingThings::HitEffects(const FlyingBall* b)
{
	MiniGameNumberHunter& o = *m_owner;
	// Holds the newest value back from the sum in the bar until DrawPuzzle finds no flash running.
	o.bFlashValue = false;
	// The caller stores the value at this same index afterwards, so m_hitCount may rise only when
	// both are written.
	if (o.m_hitCount <= MiniGameNumberHunter::XFILE_MAX)
		o.m_hitKinds[o.m_hitCount] = b->kind;
	if (o.m_pParticles && Stage())
	{
		tagParticleParam p = {};
		const irr::core::vector3df at = Stage()->ScreenToWorldAtCamZ(b->x, b->y, 150.0f, o.m_pSceneMgr);
		p.posX = at.X;
		p.posY = at.Y;
		p.posZ = at.Z;
		p.scaleX = p.scaleY = p.scaleZ = 1.0f;
		p.dirX = p.dirY = p.dirZ = -1000.0f;
		p.nLife = 12;
		p.nEmitTime = 6;
		p.emitRotX = p.emitRotY = p.emitRotZ = -1.0;
		const struct { float size; unsigned maxRate, minRate; } kBursts[3] = {{6, 60, 30}, {3, 100, 50}, {10, 30, 10}};
		for (int i = 0; i < 3; ++i)
		{
			p.fWidth = p.fHeight = kBursts[i].size;
			p.nMaxParticlesPerSecond = kBursts[i].maxRate;
			p.nMinParticlesPerSecond = kBursts[i].minRate;
			// Three effect ids for each kind: kind 2 uses 315, 316 and 317.
			o.m_pParticles->EmitParticle(b->kind * 3 + 309 + i, p);
		}
	}
	o.m_flashStart[b->kind] = irr::core::position2d<int>(b->x - 50, b->y - 30);
	// Counted in updates, not milliseconds: FrameStart takes one off each time.
	o.m_flashTimer[b->kind] = 3;
}

void FlyingThings::NewWave(bool tutorial)
{
	MiniGameNumberHunter& o = *m_owner;
	const int n = o.m_waveSize;
	NM_ASSERT(n<15);
	if (n <= 0)
		return;
	const NumberHunterRecord& rec = o.m_records[o.m_nCurLevel];
	const int t = o.m_target;
	// A lower bound of 0 marks a summing ball, and z counts them. The first z values below add up
	// to the target, so a puzzle can be solved from its first wave.
	int z = 0;
	for (int i = 0; i < n && i < 6; ++i)
		z += rec.ballRange[2 * i] == 0;
	int values[15];
	int partial = 0;
	for (int i = 0; i < n; ++i)
	{
		// With target 20 and z = 3, two balls draw from 1 to 6, say 4 and 6, and the third gets
		// the remaining 10. LoadFile keeps the target at z or more, so the draws have a range and
		// the remainder is at least 1.
		int v;
		if (i < z - 1)
		{
			v = Math::Rand(1, t / z);
			partial += v;
		}
		else if (i == z - 1)
			v = t - partial;
		else
		{
			// Slots past the sixth use the sixth's range.
			const int k = std::min(i, 5);
			// The range is in percent of the target: 20 to 60 with a target of 50 gives 10 to 30.
			const int lo = std::max((int)((float)t * (float)rec.ballRange[2 * k] / 100.0f), 1);
			const int hi = (int)((float)t * (float)rec.ballRange[2 * k + 1] / 100.0f);
			v = Math::Rand(lo, hi);
		}
		if (v < 0)
			v = Math::Rand(1, t / 2);
		values[i] = v;
	}
	// Places at least 116 pixels apart; a field where the draws keep failing takes a
	// fixed spread instead of drawing for ever.
	const float cx = (float)(o.m_viewportX + o.m_viewportW / 2), cy = (float)(o.m_viewportY + o.m_viewportH / 2);
	const int x0 = (int)((cx - 67) * 0.2f + 58 + 67), x1 = (int)((cx - 67) * 1.8f - 58 + 67);
	const int y0 = (int)(cy * 0.2f + 58 + 80), y1 = (int)(cy * 1.8f - 58);
	int px[15], py[15];
	int k = 0, tries = 0, total = 0;
	// tries counts the failures since the last accepted place. After 2 * n of them all places but
	// the first are given up, since they may leave no room for the rest; total ends the search
	// after 4000 draws.
	while (k < n && total < 4000)
	{
		px[k] = Math::Rand(x0, x1);
		py[k] = Math::Rand(y0, y1);
		bool apart = true;
		for (int j = 0; j < k && apart; ++j)
			apart = (px[k] - px[j]) * (px[k] - px[j]) + (py[k] - py[j]) * (py[k] - py[j]) > k_Spacing2;
		++tries;
		++total;
		if (apart)
		{
			++k;
			tries = 0;
		}
		else if (tries >= 2 * n)
		{
			k = 1;
			tries = 0;
		}
	}
	// Three columns at x0, the middle and x1; the fourth ball starts a second row halfway down.
	if (k < n)
		for (int i = 0; i < n; ++i)
		{
			px[i] = x0 + (x1 - x0) * (i % 3) / 2;
			py[i] = y0 + (y1 - y0) * (i / 3) / 2;
		}
	// Turns the values against the places: with n = 4 and first = 3 the order is 3, 0, 1, 2, so
	// each value is still used once.
	const int first = Math::Rand(1, n);
	for (int i = 0; i < n; ++i)
	{
		const int value = values[(i + first) % n];
		// Steps on from a random kind to a free one. The list is empty when a wave is made, and
		// GeneratePuzzle allows at most 6 balls, fewer than there are kinds, so one is found.
		int kind = Math::Rand(0, 8);
		int colorCount = 0;
		while (!AddBall(px[i], py[i], 0, 0, value, kind, k_BallRadius))
		{
			NM_ASSERT(colorCount++ < MiniGameNumberHunter::XFILE_MAX);
			kind = (kind + 1) % MiniGameNumberHunter::XFILE_MAX;
		}
	}
	if (tutorial)
	{
		// Stored without the turn, so the summing values come first and clicking in this order
		// reaches the target after z balls.
		for (int i = 0; i < n; ++i)
			m_ballPointsList[i] = values[i];
		m_curIdx = 0;
		m_clickState = 0;
		m_toBeClicked = nullptr;
	}
}

int FlyingThings::Update(float dt)
{
	Pulse(dt);
	// -1 means that nothing was hit; otherwise this becomes the sum of the balls under the touch.
	int sum = -1;
	if (m_owner->IsKeyPressed(MiniGame::KEY_TOUCH, GAME_USER_ANY))
	{
		Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
		const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
		for (FlyingBall* b = m_head; b;)
		{
			FlyingBall* next = b->next;
			const int dx = x - b->x, dy = y - b->y;
			// Compares squares to do without a root: 40 across and 40 down give 3200, within 58 *
			// 58 = 3364, so that is a hit.
			if ((float)(dx * dx + dy * dy) <= b->radius * b->radius)
			{
				MiniGameServices::Stop(k_SndExplode);
				MiniGameServices::Play(k_SndExplode, 1);
				HitEffects(b);
				sum = (sum < 0 ? 0 : sum) + b->value;
				RemoveBall(b);
			}
			b = next;
		}
	}
	// This also makes the first wave of a puzzle, because GeneratePuzzle leaves the list empty.
	if (m_count == 0)
		NewWave(false);
	return sum;
}

// Plays one ball at a time. m_clickState 0 sends the cursor to the ball, 1 waits for it to arrive
// and clicks, and 2 pops the ball during the click and waits for its end. The value is returned in
// the one call that sees the click finished, and -1 otherwise.
int FlyingThings::UpdateOnTutor(float dt, TutoCursor* cursor, bool go)
{
	Pulse(dt);
	int result = -1;
	// The search goes by value, so of two equal balls either will do.
	if (!m_toBeClicked && m_curIdx < 15)
		for (FlyingBall* b = m_head; b && !m_toBeClicked; b = b->next)
			if (b->value == m_ballPointsList[m_curIdx])
				m_toBeClicked = b;
	if (m_count > 0 && go)
		switch (m_clickState)
		{
		case 0:
			NM_ASSERT(m_toBeClicked);
			cursor->DoMoveTo(m_toBeClicked->x, m_toBeClicked->y, 0.8f, true);
			m_clickState = 1;
			break;
		case 1:
			if (cursor->IsActionFinished())
			{
				cursor->DoClick(false);
				m_subState = 0;
				m_clickState = 2;
			}
			break;
		default:
			if (cursor->IsActionFinished())
			{
				m_clickState = 0;
				// Read from the list, as the ball itself may already be gone.
				result = m_ballPointsList[m_curIdx];
				m_toBeClicked = nullptr;
				++m_curIdx;
				cursor->DoMoveTo(m_owner->m_nTutoCursorStartX, m_owner->m_nTutoCursorStartY, 0.8f, false);
			}
			else if (m_subState == 0 && m_toBeClicked)
			{
				if (m_frame++ > 1)
				{
					HitEffects(m_toBeClicked);
					m_owner->m_hitCount = std::min(m_owner->m_hitCount, (int)MiniGameNumberHunter::XFILE_MAX);
					RemoveBall(m_toBeClicked);
					// Keeps this click from popping a second ball: m_curIdx still names the
					// removed value, so the search above may pick another ball with the same
					// number before the click ends.
					m_subState = 1;
				}
			}
			break;
		}
	if (m_count == 0 && m_clickState == 0)
		NewWave(true);
	return result;
}

// ---------------------------------------------------------------- the minigame

MiniGameNumberHunter::MiniGameNumberHunter()
	: MiniGame("NumberHunter"), m_riseScale(0), m_ballCountScale(0), m_bDataOk(false), m_target(0), m_prevTarget(0),
	  m_waveSize(0), m_riseSpeed(0), m_runningSum(0), m_hitCount(0), m_pulseScale(0), m_pulseState(0),
	  m_keptPulseGate(0), k_PROMPT_NODE_OFFSET_X(0), fixLen(0), totalLen(0), spaceLen(0), bFlashValue(true),
	  m_bBorderPosSet(false), m_things(this), m_pParticles(nullptr), m_bSpritesOk(false), m_snowbox(nullptr),
	  m_bLoaded(false)
{
	for (int i = 0; i < XFILE_MAX; ++i)
	{
		m_particleTex[i] = nullptr;
		m_flashTimer[i] = 0;
		m_ballNodes[i] = nullptr;
		m_ballLabels[i] = nullptr;
		m_slotInUse[i] = false;
	}
	for (int i = 0; i <= XFILE_MAX; ++i)
		m_hitValues[i] = m_hitKinds[i] = 0;
	m_sfx[0] = k_SndGrowth;
	m_sfx[1] = k_SndExplode;
	m_nSfxCount = 2;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 550;
	m_nTutoCursorStartY = 380;
}

MiniGameNumberHunter::~MiniGameNumberHunter()
{
	Release();
	// ~FlyingThings calls RemoveAll as well, and that reaches into the owner; emptying the list
	// here leaves it nothing to remove there.
	m_things.RemoveAll();
	delete m_pParticles;
	m_pParticles = nullptr;
}

void MiniGameNumberHunter::Release()
{
	if (!m_bLoaded)
		return;
	m_things.RemoveAll();
	if (m_pParticles)
		m_pParticles->Clean();
	// Initialize narrowed the view to 27 degrees (0.4712389 radians). This puts back 72 degrees,
	// the Irrlicht default, for the next user of the camera.
	if (m_pSceneMgr)
		if (irr::scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
			camera->setFOV(1.2566371f);
	m_bLoaded = false;
	MiniGame::Release();
}

bool MiniGameNumberHunter::Initialize()
{
	MiniGame::Initialize();
	if (irr::scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
		camera->setFOV(0.4712389f);
	return true;
}

bool MiniGameNumberHunter::LoadFile(void*, CFileStream* file)
{
	const unsigned int size = file->GetSize();
	CMemoryStream stream;
	stream.Attach(*file);
	for (NumberHunterRecord& r : m_records)
	{
		r.targetMin = stream.ReadShortBE();
		r.targetMax = stream.ReadShortBE();
		r.ballCountBase = stream.ReadShortBE();
		r.riseBase = stream.ReadShortBE();
		r.pulseGate = (float)stream.ReadShortBE() / 10.0f;
		for (int& v : r.ballRange)
			v = stream.ReadShortBE();
	}
	// Stored in thousandths: 1500 is a factor of 1.5.
	m_riseScale = (float)stream.ReadShortBE() / 1000.0f;
	m_ballCountScale = (float)stream.ReadShortBE() / 1000.0f;
	// 100 records of seventeen two-byte numbers are 3400 bytes, and the two scales make 3404. On
	// false, m_bDataOk stays false and the records are not used.
	if (size < 3404)
	{
		Logging::Warn(LogCat::MiniGame, "NumberHunter: \"%s\" holds %u of 3404 bytes; every state ends at once\n", k_LevelFile, size);
		return false;
	}
	for (int L = 0; L < LEVELS; ++L)
	{
		NumberHunterRecord& r = m_records[L];
		int n = (int)((float)r.ballCountBase * m_ballCountScale);
		const int n0 = n;
		n = std::min(std::max(n, 1), 6);
		if (n != n0)
		{
			Logging::Warn(LogCat::MiniGame, "NumberHunter: level %d asks for %d balls; %d are used\n", L, n0, n);
			// Finds a base that gives n again after scaling. With scale 0.5 and base 20 the count
			// 10 is cut to 6, and 6 / 0.5 + 0.5 truncates to base 12, which scales to 6.
			r.ballCountBase = m_ballCountScale > 0.0f ? (int)((float)n / m_ballCountScale + 0.5f) : n;
			if ((int)((float)r.ballCountBase * m_ballCountScale) != n)
			{
				// Some scales cannot hit n: with 4.0 and n = 6 the base becomes 2, which scales to
				// 8. The scale is then dropped for all levels, and their bases, cut to 1 to 6,
				// become the counts themselves.
				m_ballCountScale = 1.0f;
				for (NumberHunterRecord& all : m_records)
					all.ballCountBase = std::min(std::max(all.ballCountBase, 1), 6);
			}
		}
		n = std::min(std::max((int)((float)r.ballCountBase * m_ballCountScale), 1), 6);
		int z = 0;
		for (int i = 0; i < n; ++i)
			z += r.ballRange[2 * i] == 0;
		if (z == 0)
		{
			Logging::Warn(LogCat::MiniGame, "NumberHunter: level %d has no summing ball; its first ball sums\n", L);
			r.ballRange[0] = 0;
			z = 1;
		}
		// Each summing ball needs at least 1, so the target may not be below z: a minimum of 2
		// with three such balls becomes 3. The top is 999 because DrawNumber takes three digits at
		// most.
		const int lo = std::min(std::max(r.targetMin, z), 999), hi = std::min(std::max(r.targetMax, lo), 999);
		if (lo != r.targetMin || hi != r.targetMax)
			Logging::Warn(LogCat::MiniGame, "NumberHunter: level %d targets %d..%d; %d..%d are used\n", L, r.targetMin, r.targetMax, lo, hi);
		r.targetMin = lo;
		r.targetMax = hi;
	}
	m_keptPulseGate = m_records[0].pulseGate;
	m_pulseState = 1;
	return true;
}

bool MiniGameNumberHunter::Load()
{
	MiniGame::Load();
	m_bLoaded = true;
	CFileStream file;
	if (file.RequestRead(k_LevelFile))
		m_bDataOk = !MiniGameKit::LevelFileErased("NumberHunter", k_LevelFile, file) && LoadFile(nullptr, &file);
	else
		Logging::Warn(LogCat::MiniGame, "NumberHunter: cannot read \"%s\"; every state ends at once\n", k_LevelFile);
	NMStageManager* stage = Stage();
	if (stage)
	{
		m_pParticles = new ParticleFXManager;
		m_pParticles->Initialize(m_pSceneMgr);
		for (int i = 0; i < XFILE_MAX; ++i)
		{
			m_ballNodes[i] = stage->AddMinigameMeshNode(k_BallMeshes[i], 4 * i, SCENE_INDEX_MINIGAME, false);
			// A kind can be left without node and label, which is why the code that uses them
			// tests for null.
			if (!m_ballNodes[i])
				continue;
			// Without depth test and depth writes the draw order alone decides what lies on top;
			// DrawPuzzle draws the balls after the particles and the snow box.
			m_ballNodes[i]->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
			m_ballNodes[i]->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
			m_ballNodes[i]->setScale(irr::core::vector3df(0.2f, 0.2f, 0.2f));
			m_ballNodes[i]->setVisible(false);
			m_ballLabels[i] = MiniGameKit::AddBallLabel(m_ballNodes[i], 0.6f);
		}
		m_snowbox = MiniGameKit::AddSnowBox(36, m_viewportX + m_viewportW / 2, m_viewportY + m_viewportH / 2 + 50,
				borderPos, m_bBorderPosSet);
	}
	// Both sprites are needed: without them DrawPuzzle stops after its 3D part and shows neither
	// target nor bar.
	m_bSpritesOk = MiniGameServices::LoadSprite(m_icons, "data/minigames/numberhunter/balls_icon.bsprite",
						   "data/minigames/numberhunter/balls_icon.png")
		&& MiniGameServices::LoadSprite(m_numbers, "data/minigames/numberhunter/number.bsprite",
				"data/minigames/numberhunter/number.png");
	if (Root::msSingleton && Root::msSingleton->m_pDriver)
		for (int i = 0; i < XFILE_MAX; ++i)
			m_particleTex[i] = Root::msSingleton->m_pDriver->getTexture(k_ParticleTextures[i]);
	const std::wstring four = FillTextGap(GameText(k_TextPrompt), L"    ", nullptr);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, four.c_str(), -1, false, -7);
	SetPuzzleTitleBG(m_viewportW / 2 + m_viewportX, m_viewportH - 26, m_fTitleStretch, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	return true;
}

void MiniGameNumberHunter::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	bFlashValue = true;
	m_runningSum = 0;
	m_hitCount = 0;
	for (int i = 0; i <= XFILE_MAX; ++i)
		m_hitValues[i] = m_hitKinds[i] = 0;
	const NumberHunterRecord& r = m_records[m_nCurLevel];
	// A different target than the last; a range of one value has only that one.
	int t = r.targetMin;
	if (r.targetMax > r.targetMin)
		do
			t = Math::Rand(r.targetMin, r.targetMax);
		while (t == m_prevTarget);
	m_target = m_prevTarget = t;
	// Must match the count in LoadFile, which checked the summing balls and the target range for
	// exactly this number.
	m_waveSize = std::min(std::max((int)((float)r.ballCountBase * m_ballCountScale), 1), 6);
	m_riseSpeed = (float)r.riseBase * m_riseScale;
	m_pulseScale = 0.0f;
	m_pulseState = 1;
	m_keptPulseGate = r.pulseGate;
	// The empty list makes the next answer update build a wave for the new target.
	m_things.RemoveAll();

	// The prompt: text 215 with blanks where the target's digits are drawn.
	std::wstring filler;
	Font* font = m_pTitleFont;
	const bool table = font && font->GetMode() == Font::MODE_TABLE;
	if (LangMgr::IsItalian())
		filler = t <= 9 ? L"  " : L"   ";
	else if (table)
		filler = t <= 9 ? L"   " : L"     ";
	else
		filler = t <= 9 ? L"       " : L"           ";
	std::wstring prefix;
	msg = FillTextGap(GameText(k_TextPrompt), filler, &prefix);
	if (font)
	{
		font->SetScale(table ? 0.7f : 1.5f);
		font->SetHorGap(table ? -7 : 0);
		// The widths of the text before the gap, of the whole text and of the gap. They hold for
		// the scale and spacing set just above.
		fixLen = font->GetOneLineLength(prefix.c_str(), -1);
		totalLen = font->GetOneLineLength(msg.c_str(), -1);
		spaceLen = font->GetOneLineLength(filler.c_str(), -1);
		const int w1 = font->GetOneLineLength(L" ", -1);
		// The digits start near the middle of the gap. With cx 640, totalLen 500, fixLen 200,
		// spaceLen 60 and target 25, the last case gives 640 - 250 + 200 + 30 - 17 = 603.
		// DrawNumber adds further digits to the right, so targets from 10 up start further left.
		const double cx = (double)m_viewportX + (double)m_viewportW / 2.0;
		double x;
		if (LangMgr::IsItalian())
			x = cx - totalLen / 2 + fixLen + spaceLen / 2 + (t < 10 ? 3 : -15);
		else if (table)
			x = cx - totalLen / 2 + fixLen + w1 + (t < 10 ? -5 : -10);
		else
			x = cx - totalLen / 2 + fixLen + spaceLen / 2 + (t < 10 ? 1 : -17);
		k_PROMPT_NODE_OFFSET_X = (int)x;
		font->SetScale(1.0f);
	}
}

void MiniGameNumberHunter::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if ((s == MGS_CreatePuzzle || s == MGS_ShowPuzzle || s == MGS_Answer || s == MGS_CheckAnswer) && m_pTitleTex)
		SetPuzzleTitle(msg.c_str(), m_viewportX + m_viewportW / 2, m_viewportH - 30, Font::FONT_ALIGN_HCENTER, 255, false, -7);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

// Call this once per update: each call advances the particles and takes one step off the flash
// timers. Returns the frame time in seconds.
float MiniGameNumberHunter::FrameStart()
{
	if (m_pParticles)
		m_pParticles->Update();
	for (int& t : m_flashTimer)
		if (t > 0)
			--t;
	return (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
}

bool MiniGameNumberHunter::FlashRunning() const
{
	for (int t : m_flashTimer)
		if (t > 0)
			return true;
	return false;
}

int MiniGameNumberHunter::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameNumberHunter::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	const float dt = FrameStart();
	const int r = m_things.Update(dt);
	if (r >= 1)
	{
		// HitEffects has put the kind at this index. The arrays have one entry more than
		// XFILE_MAX, so the index stays in range when the count stops there.
		if (m_hitCount <= XFILE_MAX)
			m_hitValues[m_hitCount] = r;
		m_hitCount = std::min(m_hitCount + 1, (int)XFILE_MAX);
		m_runningSum += r;
		if (m_runningSum > m_target)
			SetAnswerResult(false, CalcAnswerSpeed());
		else if (m_runningSum == m_target)
			SetAnswerResult(true, CalcAnswerSpeed());
		else
			return 0;
		return FlashRunning() ? 0 : 1;
	}
	// Below the target the round goes on. Otherwise the last flash has to finish first: its timer
	// falls from 3 to 2, 1 and 0, so the third update after the hit returns 1.
	if (m_runningSum < m_target)
		return 0;
	return FlashRunning() ? 0 : 1;
}

int MiniGameNumberHunter::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	const float dt = FrameStart();
	// The cursor stays still for the first 800 ms, while the balls already appear.
	const int r = m_things.UpdateOnTutor(dt, m_pTutoCursor, GameHelper::m_stateLapse > 800);
	if (r > 0)
	{
		if (m_hitCount <= XFILE_MAX)
			m_hitValues[m_hitCount] = r;
		m_hitCount = std::min(m_hitCount + 1, (int)XFILE_MAX);
		m_runningSum += r;
		// A test for equality is enough here, since the tutorial clicks the summing balls first
		// and so lands exactly on the target.
		if (m_runningSum == m_target)
		{
			SetAnswerResult(true, CalcAnswerSpeed());
			return 1;
		}
	}
	return 0;
}

int MiniGameNumberHunter::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	const float dt = FrameStart();
	for (FlyingBall* b = m_things.First(); b; b = b->next)
	{
		// Fades by 1 a second, so a ball is about half transparent when the state may end after
		// 500 ms.
		b->opacity = std::max(b->opacity - dt, 0.0f);
		if (irr::scene::ISceneNode* node = m_ballNodes[b->kind])
			for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
				node->getMaterial(i).AlphaFactor = b->opacity;
		if (NMTextSceneNode* label = m_ballLabels[b->kind])
		{
			MiniGameKit::SetAlpha(label, b->opacity);
			label->setAlpha((irr::u8)(255.0f * b->opacity));
		}
	}
	return GameHelper::m_stateLapse > 500 && !FlashRunning() ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameNumberHunter::DrawNumber(int num, int x, int y, bool secondStyle, float scale)
{
	NM_ASSERT(num > -1 && num < 1000);
	char digits[8];
	std::snprintf(digits, sizeof(digits), "%d", num);
	m_numbers.GetRenderFX().SetScale(scale, scale);
	// The digits 0 to 9 start at frame 3, or at 13 in the second style. 42 at scale 1.5 paints
	// frames 7 and 5, the second 24 pixels to the right.
	for (int i = 0; digits[i]; ++i)
		m_numbers.PaintFrame(digits[i] - '0' + (secondStyle ? 13 : 3), (float)(x + (int)((float)i * scale * 16.0f)),
				(float)y, 0);
	m_numbers.GetRenderFX().SetScale(1.0f, 1.0f);
}

void MiniGameNumberHunter::DrawPuzzle()
{
	GFX_Start3DRender(true, nullptr);
	if (m_pParticles)
		m_pParticles->Render();
	if (m_snowbox && m_snowbox->isVisible())
		m_snowbox->render();
	for (FlyingBall* b = m_things.First(); b; b = b->next)
	{
		irr::scene::ISceneNode* node = m_ballNodes[b->kind];
		if (!node || !node->isVisible())
			continue;
		node->updateAbsolutePosition();
		node->render();
		// The label rides on the ball: it pops in and scales with it.
		if (NMTextSceneNode* label = m_ballLabels[b->kind])
			if (label->isVisible())
			{
				label->updateAbsolutePosition();
				label->render();
			}
	}
	if (m_pTitleNode)
		m_pTitleNode->render();
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->render();
	GFX_End3DRender();
	if (!m_bDataOk || !m_bSpritesOk)
		return;

	GFX_Start2DRender();
	// The number swells with the balls through m_pulseScale and rests at 1.3 * 1.5 = 1.95.
	DrawNumber(m_target, k_PROMPT_NODE_OFFSET_X, m_viewportH - 30, false, m_pulseScale * 1.5f);
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	wchar_t text[16];

	// The equation bar: the hit balls' numbers, their signs and the sum.
	const int cx = (int)((float)m_viewportX + (float)m_viewportW * 0.5f);
	const int cy = (int)((float)m_viewportY + (float)m_viewportH * 0.19f);
	m_icons.GetRenderFX().SetScale(1.5f, 1.5f);
	auto w = [&](int f) { return m_icons.GetFrameWidth(f); };
	const float s = (float)m_viewportH / 720.0f;
	auto term = [&](int value, int x, unsigned colour) {
		if (!font)
			return;
		font->SetScale(font->GetMode() == Font::MODE_TABLE ? s : 1.5f);
		font->SetHorGap(-7);
		font->SetFontColor(colour);
		const int h = font->GetMode() == Font::MODE_TABLE ? font->GetCharHeight(L'M') : 25;
		sprintfW(text, L"%d", value);
		font->DrawText(text, x, cy - h / 2, Font::FONT_ALIGN_HCENTER, -1, 2);
		font->SetScale(1.0f);
		font->SetFontColor(0xFFFFFFFF);
	};
	const int k = m_hitCount;
	int resultX;
	if (k == 0)
	{
		const int x0 = cx - (w(12) + w(10) + w(9)) / 2;
		m_icons.PaintFrame(12, (float)x0, (float)cy, 0);
		const int x10 = x0 + (w(12) + w(10)) / 2;
		m_icons.PaintFrame(10, (float)x10, (float)cy, 0);
		resultX = x10 + (w(10) + w(9)) / 2;
	}
	else
	{
		// x is the centre of a picture, and each step adds half of two neighbouring widths. With
		// balls 40 and signs 20 wide, the balls stand 60 apart with a sign halfway between.
		int x = cx - (w(0) * k + w(10) + w(9) + (k >= 2 ? w(11) * (k - 2) : 0)) / 2;
		for (int i = 0; i < k; ++i)
		{
			m_icons.PaintFrame(m_hitKinds[i], (float)x, (float)cy, 0);
			term(m_hitValues[i], x, 0xFFFFFFFF);
			if (k > 1 && i < k - 1)
			{
				x += (w(0) + w(11)) / 2;
				m_icons.PaintFrame(11, (float)x, (float)cy, 0);
				x += (w(0) + w(11)) / 2;
			}
		}
		const int x10 = x + (w(0) + w(10)) / 2;
		m_icons.PaintFrame(10, (float)x10, (float)cy, 0);
		resultX = x10 + (w(10) + w(9)) / 2;
		// The flash ends near the result, whose place moves with the number of hits, so the end
		// point is set here before the flashes are drawn below.
		m_flashEnd[m_hitKinds[k - 1]] = irr::core::position2d<int>(resultX - 20, cy - 40);
	}
	m_icons.PaintFrame(9, (float)resultX, (float)cy, 0);
	// While a flash flies the newest hit is left out: after hits of 5 and 8 the bar shows 5 first,
	// then 13.
	int sum = 0;
	for (int i = 0; i < (bFlashValue ? k : k - 1); ++i)
		sum += m_hitValues[i];
	if (sum > 0)
	{
		unsigned colour = 0xFF000000;
		if (m_curState == MGS_CheckAnswer)
			colour = m_nAnswerResult == ANSWER_RIGHT ? 0xFF00FF00 : 0xFFFF0000;
		term(sum, resultX, colour);
	}
	else
		m_icons.PaintFrame(12, (float)resultX, (float)cy, 0);
	m_icons.GetRenderFX().SetScale(1.0f, 1.0f);

	// Flashes fly from a hit ball to the bar.
	bFlashValue = true;
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	for (int i = 0; i < XFILE_MAX; ++i)
		if (m_flashTimer[i] > 0)
		{
			// Takes effect in the next draw, as the sum above is already painted.
			bFlashValue = false;
			// Timer values 3, 2 and 1 give 0, 1/3 and 2/3 of the way: from x 100 to 400 the flash
			// is drawn at about 100, 200 and 300.
			const float f = (float)(3 - m_flashTimer[i]) / 3.0f;
			if (gfx && m_particleTex[i])
				gfx->DrawImagePerspective(m_particleTex[i],
						(int)((float)m_flashStart[i].X + (float)(m_flashEnd[i].X - m_flashStart[i].X) * f),
						(int)((float)m_flashStart[i].Y + (float)(m_flashEnd[i].Y - m_flashStart[i].Y) * f), 0.0f, false,
						0.5f, 0.5f, 4, nullptr, 0, 0);
		}
	GFX_End2DRender();
}
