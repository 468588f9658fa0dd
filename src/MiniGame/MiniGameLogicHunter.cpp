/*
 * Runs a puzzle that shows a row of five numbers with one hidden and has the player tap numbered
 * balls until their sum equals it. GeneratePuzzle draws the row, takes the hidden number as the
 * target and picks a ball level for it; the field then spawns the balls and returns tapped sums,
 * which Judge turns into an answer. The field works on its owner's counters and node arrays, so a
 * puzzle must be generated before the field is updated. In the tutorial a cursor takes the place
 * of the taps. Without valid level data the create, show and answer states finish at once.
 */
#include "MiniGame/MiniGameLogicHunter.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace irr;

// The order matters: Load takes the mesh of ball kind k from entry 2 + k, the level files from
// entries 1 and 20, and the icon from 18 and 19.
const char* const MiniGameLogicHunter::m_Resource[21] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/logichunter/stress_hunter.bin",
	"data/minigames/balls/ball_07.x",
	"data/minigames/balls/ball_02.x",
	"data/minigames/balls/ball_08.x",
	"data/minigames/balls/ball_04.x",
	"data/minigames/balls/ball_03.x",
	"data/minigames/balls/ball_06.x",
	"data/minigames/balls/ball_01.x",
	"data/minigames/balls/ball_05.x",
	"data/minigames/balls/ball_09.x",
	"data/minigames/numberhunter/particle_green.png",
	"data/minigames/numberhunter/particle_red.png",
	"data/minigames/numberhunter/particle_yellow.png",
	"data/minigames/numberhunter/particle_lightpurple.png",
	"data/minigames/numberhunter/particle_darkblue.png",
	"data/minigames/numberhunter/particle_brown.png",
	"data/minigames/numberhunter/particle_darkpurple.png",
	"data/minigames/numberhunter/balls_icon.bsprite",
	"data/minigames/numberhunter/balls_icon.png",
	"data/minigames/logichunter/stress_logic.bin",
};
// Where the parameter ranges of each LogicType start in a level record. A rising type and its
// falling twin share one place; the last two types read three low/high pairs, values 20 to 25.
const int MiniGameLogicHunter::k_PARAMETER_POS[6] = {12, 12, 16, 16, 20, 20};
// Static, so one count serves the whole program. Spawn sets it back to 0, and Update compares it
// with the ball count to see that a set is used up.
int LogicFlyingThings::invalidBallNum = 0;
// UpdateOnTutor counts this up and does not set it back, so the values 0 and 1 delay just the
// first click.
int LogicFlyingThings::frame = 0;
int LogicFlyingThings::subState = 0;

namespace
{
	const char* const k_ParticleTextures[MiniGameLogicHunter::KINDS] = {
		"data/minigames/numberhunter/particle_green.png", "data/minigames/numberhunter/particle_red.png",
		"data/minigames/numberhunter/particle_yellow.png", "data/minigames/numberhunter/particle_lightpurple.png",
		"data/minigames/numberhunter/particle_darkblue.png", "data/minigames/numberhunter/particle_brown.png",
		"data/minigames/numberhunter/particle_darkpurple.png", "data/minigames/numberhunter/particle_orange.png",
		"data/minigames/numberhunter/particle_lightblue.png",
	};
	const char* const k_LogicSprite = "data/minigames/mathlogic/mathlogic.bsprite";
	const char* const k_LogicImage = "data/minigames/mathlogic/mathlogic.png";
	const int k_SndGrowth = 18;
	const int k_Spacing2 = 13456;  // 116 pixels between ball centres, squared
	//! Bound of the placement restarts; the last draws stand after them.
	const int k_MaxRestarts = 200;

	int Short(const std::vector<unsigned char>& b, size_t i)
	{
		// The cast to short restores the sign, so FF FE reads as -2. An index past the end reads
		// as 0.
		return 2 * i + 1 < b.size() ? (int)(short)((b[2 * i] << 8) | b[2 * i + 1]) : 0;
	}
}

// ------------------------------------------------------------------ ball field

LogicBall* LogicFlyingThings::AddBall(int x, int y, int, int, int number, int kind, float radius)
{
	MiniGameLogicHunter& o = *m_owner;
	// A kind has one node and one label, so it can be in the field once at a time. The null result
	// makes Spawn try the next kind.
	if (kind < 0 || kind >= KINDS || o.m_inUse[kind])
		return nullptr;
	o.m_inUse[kind] = true;
	LogicBall b;
	b.x = x;
	b.y = y;
	b.z = (int)o.m_fCameraZ;
	b.kind = kind;
	b.radius = radius;
	b.number = number;
	b.node = o.m_ballNodes[kind];
	b.label = o.m_ballLabels[kind];
	// The scale belongs to the whole field. It starts at 0 here, and Pop grows the balls from
	// there.
	o.m_popScale = 0.0f;
	// Sizes vary by a fifth around 0.58: with 6 balls A is 30, the draw is 24 to 36 and the factor
	// 0.464 to 0.696. A ball count of 0 gives 0.58 and avoids the division.
	const float A = (float)o.m_ballCount * 0.5f * 10.0f;
	b.sizeFactor = A > 0.0f ? (float)Math::Rand((int)(A * 0.8f), (int)(A * 1.2f)) * 0.58f / A : 0.58f;
	if (b.node)
	{
		MiniGameKit::SetAlpha(b.node, 1.0f);
		// Screen pixels count from the top left with y down; the scene counts from the centre with
		// y up.
		b.node->setPosition(core::vector3df((float)(x - SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2 - y), (float)b.z));
		const float s = b.sizeFactor * o.m_popScale * 4.0f;
		b.node->setScale(core::vector3df(s, s, b.node->getScale().Z));
		b.node->setVisible(true);
	}
	if (b.label)
	{
		MiniGameKit::WriteBallNumber(b.label, number, 1.0f);
		b.label->setVisible(true);
	}
	m_live.insert(m_live.begin(), b);
	return &m_live.front();
}

// Hides the node and label without deleting them, because the next ball of this kind uses them
// again. Later balls move down one index, so a loop over m_live must not advance after this call.
void LogicFlyingThings::Remove(int i)
{
	LogicBall& b = m_live[i];
	if (b.node)
		b.node->setVisible(false);
	if (b.label)
	{
		b.label->setVisible(false);
		b.label->ClearMeshBuffers();
	}
	m_owner->m_inUse[b.kind] = false;
	m_live.erase(m_live.begin() + i);
}

void LogicFlyingThings::Clear()
{
	while (!m_live.empty())
		Remove(0);
}

// Grows the balls past their final size and back: state 1 rises by 10 per second to 1.6, state 3
// falls by 5 per second to 1.3, about 0.16 s and 0.06 s. State 1 waits while the field is empty,
// so the growth begins once balls are there.
void LogicFlyingThings::Pop(float dt, int level, bool sound)
{
	MiniGameLogicHunter& o = *m_owner;
	if (o.m_popState == 1 && !m_live.empty())
	{
		if (sound)
			MiniGameServices::Play(k_SndGrowth, 1);
		o.m_popScale += 10.0f * dt;
		if (o.m_popScale >= 1.6f)
		{
			o.m_popState = 3;
			o.m_popScale = 1.6f;
		}
	}
	else if (o.m_popState == 3)
	{
		o.m_popScale -= 5.0f * dt;
		if (o.m_popScale <= 1.3f)
		{
			o.m_popState = 2;
			o.m_popScale = 1.3f;
		}
	}
	const int L = std::min(std::max(level, 0), MiniGameLogicHunter::LEVELS - 1);
	if (o.m_levels[L].popThreshold <= o.m_popThreshold && o.m_popState != 0)
		for (LogicBall& b : m_live)
			if (b.node)
			{
				const float s = b.sizeFactor * o.m_popScale * 4.0f;
				b.node->setScale(core::vector3df(s, s, b.node->getScale().Z));
			}
	// State 2 does not outlive the call that enters it: the loop above can still write the 1.3
	// scale, then 0 stops further writes.
	if (o.m_popState == 2)
		o.m_popState = 0;
}

void LogicFlyingThings::TapEffects(const LogicBall& b)
{
	MiniGameLogicHunter& o = *m_owner;
	++invalidBallNum;
	// This stores only the kind. The number follows in a second call, from Judge in play or from
	// the tutorial steps.
	o.AddTapped(b.kind, -1);
	if (o.m_particles)
		MiniGameKit::EmitBurst(o.m_particles, 309 + 3 * b.kind, MiniGameKit::ScreenToWorld(b.x, b.y, 150.0f), 12, 6);
	o.m_flashStart[b.kind] = core::position2d<int>(b.x - 50, b.y - 30);
	o.m_flashCount[b.kind] = 9;
}

int LogicFlyingThings::Hit(int i)
{
	// A copy, since Remove erases the list entry and the number is needed afterwards.
	const LogicBall b = m_live[i];
	TapEffects(b);
	Remove(i);
	return b.number;
}

// Needs an empty field, as it may use every kind. The first m set numbers are the summands and the
// rest are distractors; the tutorial relies on that order when it clicks through the set from
// index 0.
void LogicFlyingThings::Spawn(int level)
{
	MiniGameLogicHunter& o = *m_owner;
	invalidBallNum = 0;
	for (int& v : m_setNumbers)
		v = 0;
	// The band holds one ball of each kind at most.
	const int n = std::min(std::max(o.m_ballCount, 1), (int)KINDS);
	NM_ASSERT(n < 15);
	const int T = o.m_target;
	int m = 0;
	for (int i = 0; i < n; ++i)
		m += o.Pair(level, i)[0] == 0;
	// At least one summand, so the share has a divisor.
	m = std::max(m, 1);
	// With target 20 and three summands the share is 6: two draws from 1 to 6, say 4 and 6, leave
	// 10 for the last. As long as the target is at least m, draws capped at the share cannot use
	// it up early.
	const int share = T / m;
	int sum = 0;
	for (int i = 0; i < n; ++i)
	{
		int v;
		if (i < m - 1)
		{
			v = Math::Rand(1, std::max(1, share));
			sum += v;
		}
		else if (i == m - 1)
			v = T - sum;
		else
		{
			const int* p = o.Pair(level, i);
			// Distractors are percentages of the target: at target 20 a pair of 30 and 60 draws
			// from 6 to 12.
			v = Math::Rand(std::max(1, (int)((float)T * (float)p[0] / 100.0f)), (int)((float)T * (float)p[1] / 100.0f));
		}
		if (v < 0)
			v = Math::Rand(1, T / 2);
		m_setNumbers[i] = v;
	}
	const int start = Math::Rand(1, n);

	int xs[SET_MAX], ys[SET_MAX];
	auto draw = [&](int k) {
		xs[k] = Math::Rand(125, o.m_viewportW - 125);
		// The top limit leaves room for the number row at y 140; the bottom one keeps the 58 pixel
		// hit radius within the viewport height.
		ys[k] = Math::Rand(340, o.m_viewportH - 58);
	};
	// Ball 0 keeps this place through all restarts; only the balls after it are drawn again.
	draw(0);
	for (int restarts = 0; restarts < k_MaxRestarts; ++restarts)
	{
		bool placed = true;
		for (int k = 1; k < n && placed; ++k)
		{
			bool kept = false;
			// A ball gets 2n - 1 draws, 9 in a set of five, to land more than 116 pixels from the
			// earlier ones. If none fits, the placement starts again from ball 1.
			for (int d = 1; d < 2 * n && !kept; ++d)
			{
				draw(k);
				kept = true;
				for (int j = 0; j < k && kept; ++j)
					kept = (xs[k] - xs[j]) * (xs[k] - xs[j]) + (ys[k] - ys[j]) * (ys[k] - ys[j]) > k_Spacing2;
			}
			placed = kept;
		}
		if (placed)
			break;
	}
	for (int k = 0; k < n; ++k)
	{
		int kind = Math::Rand(0, 8);
		int tries = 0;
		// start rotates the numbers against the places: with n = 5 and start = 2 the places get
		// numbers 2, 3, 4, 0, 1. Because n is at most KINDS and the field was empty, stepping
		// through the kinds meets a free one.
		while (!AddBall(xs[k], ys[k], 0, (int)o.m_riseSpeed, m_setNumbers[(k + start) % n], kind, 58.0f))
		{
			NM_ASSERT(++tries < 9);
			kind = (kind + 1) % KINDS;
		}
	}
	m_clickIndex = 0;
	m_toBeClicked = -1;
	m_tutoStep = 0;
}

// Returns the sum of the numbers hit in this frame, -1 if there is none, or -2 when the set is
// used up without reaching the target. Centres more than 116 pixels apart leave no point within 58
// of both, so a tap on a spaced set hits one ball at most.
int LogicFlyingThings::Update(float dt)
{
	MiniGameLogicHunter& o = *m_owner;
	bool tap = false;
	float tx = 0.0f, ty = 0.0f;
	if (o.IsKeyPressed(MiniGame::KEY_TOUCH, GAME_USER_ANY))
		if (Mouse* mouse = MiniGameKit::GetMouse())
		{
			tap = true;
			tx = (float)mouse->GetCursorX();
			ty = (float)mouse->GetCursorY();
		}
	Pop(dt, o.m_hunterLevel, true);
	int result = 0;
	for (int i = 0; i < (int)m_live.size();)
	{
		const LogicBall& b = m_live[i];
		const float dx = tx - (float)b.x, dy = ty - (float)b.y;
		if (tap && b.radius * b.radius >= dx * dx + dy * dy)
			result += Hit(i);
		else
			++i;
	}
	// Judge adds this frame's hits to m_collected only later, so they are compared with what is
	// still due: with target 20 and 12 collected, a last ball of 8 is returned as 8. The test has
	// to precede Spawn, which zeroes the count.
	if (o.m_ballCount == invalidBallNum && result != o.m_target - o.m_collected)
	{
		invalidBallNum = 0;
		return -2;
	}
	if (m_live.empty())
		Spawn(o.m_hunterLevel);
	return result != 0 ? result : -1;
}

// Plays one cursor cycle per number: step 0 sends the cursor to the ball, step 1 waits for it and
// starts the click, step 2 removes the ball and returns its number as the click ends. Other frames
// return -1, so the caller can simply add up the positive results.
int LogicFlyingThings::UpdateOnTutor(float dt, TutoCursor* cursor, bool active)
{
	MiniGameLogicHunter& o = *m_owner;
	Pop(dt, o.m_nCurLevel, false);
	// The index points into m_live and goes stale with a removal, so it is searched again for each
	// click. Of two balls with the same number the first will do, since only the sum counts.
	if (m_toBeClicked < 0)
		for (int i = 0; i < (int)m_live.size() && m_toBeClicked < 0; ++i)
			if (m_live[i].number == m_setNumbers[m_clickIndex % SET_MAX])
				m_toBeClicked = i;
	// A click whose ball has gone keeps the set until its number is counted.
	const bool clicking = m_tutoStep == 2 && subState != 0;
	if (m_live.empty() && !clicking)
	{
		Spawn(o.m_nCurLevel);
		return -1;
	}
	// Before the tutorial is active the balls still spawn and grow, but the cursor steps do not
	// advance.
	if (!active || !cursor)
		return -1;
	switch (m_tutoStep)
	{
	case 0:
		if (m_toBeClicked < 0)
			return -1;
		cursor->DoMoveTo(m_live[m_toBeClicked].x, m_live[m_toBeClicked].y, 0.8f, true);
		m_tutoStep = 1;
		return -1;
	case 1:
		if (cursor->IsActionFinished())
		{
			cursor->DoClick(false);
			subState = 0;
			m_tutoStep = 2;
		}
		return -1;
	case 2:
	{
		if (!cursor->IsActionFinished())
		{
			// The ball leaves on the click's first frames (the program's first click waits
			// two), its burst and flash follow on the next.
			if (subState == 0)
			{
				if (frame++ > 1 && m_toBeClicked >= 0)
				{
					subState = 1;
					m_clicked = m_live[m_toBeClicked];
					Remove(m_toBeClicked);
					m_toBeClicked = -1;
					++invalidBallNum;
				}
			}
			else if (subState == 1)
			{
				TapEffects(m_clicked);
				o.AddTapped(-1, m_clicked.number);
				subState = 2;
			}
			return -1;
		}
		// A click shorter than those frames takes the ball as it ends.
		if (subState == 0 && m_toBeClicked >= 0)
		{
			m_clicked = m_live[m_toBeClicked];
			Remove(m_toBeClicked);
			++invalidBallNum;
			subState = 1;
		}
		if (subState == 1)
		{
			TapEffects(m_clicked);
			o.AddTapped(-1, m_clicked.number);
			subState = 2;
		}
		const int number = m_clicked.number;
		m_toBeClicked = -1;
		++m_clickIndex;
		m_tutoStep = 0;
		cursor->DoMoveTo(o.m_nTutoCursorStartX, o.m_nTutoCursorStartY, 0.8f, false);
		// The set runs out only once its last number is counted.
		if (m_live.empty())
			Spawn(o.m_nCurLevel);
		return number != 0 ? number : -1;
	}
	default:
		return -1;
	}
}

// ------------------------------------------------------------------ minigame

MiniGameLogicHunter::MiniGameLogicHunter()
	: MiniGame("LogicHunter"), m_particles(nullptr), m_ballNodes(), m_ballLabels(), m_snowbox(nullptr),
	  m_ballsIcon(nullptr), m_inUse(), m_collected(0), m_tappedNumbers(),
	  m_tappedKinds(), m_tappedCount(0), m_target(0), m_ballCount(0), m_riseSpeed(0.0f), m_field(this),
	  m_countScale(1.0f), m_speedScale(1.0f), m_popThreshold(0.0f), m_popScale(0.0f), m_popState(0),
	  m_particleTex(), m_flashCount(), m_row(), m_hiddenCell(0), m_record(), m_historyPos(0), m_logicSprite(nullptr),
	  m_hunterLevel(0), m_slideOffset(0), m_bDataOk(false)
{
	// A real question has a type of 0 or more, so these unused history rows never count as a
	// repeat.
	for (auto& h : m_history)
		for (int& v : h)
			v = -1;
	for (int& v : m_question)
		v = -1;
	m_nTutoTextId = 323;
	m_sfx[0] = k_SndGrowth;
	m_nSfxCount = 1;
}

MiniGameLogicHunter::~MiniGameLogicHunter()
{
	Release();
	delete m_particles;
}

bool MiniGameLogicHunter::Initialize()
{
	const bool ok = MiniGame::Initialize();
	// 0.4712389 is 27 degrees. Release sets 72 degrees again, Irrlicht's default.
	if (scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr)
		camera->setFOV(0.4712389f);
	return ok;
}

bool MiniGameLogicHunter::ParseHunterFile(const std::vector<unsigned char>& bytes, HunterLevel levels[LEVELS],
		float& speedScale, float& countScale)
{
	if (bytes.size() < (size_t)HUNTER_FILE_SIZE)
		return false;
	for (int l = 0; l < LEVELS; ++l)
	{
		const size_t b = (size_t)l * 17;
		HunterLevel& h = levels[l];
		h.minTarget = Short(bytes, b);
		h.maxTarget = Short(bytes, b + 1);
		h.ballCount = Short(bytes, b + 2);
		h.riseSpeed = Short(bytes, b + 3);
		h.popThreshold = (float)Short(bytes, b + 4) / 10.0f;
		for (int i = 0; i < 12; ++i)
			h.pairs[i] = Short(bytes, b + 5 + i);
	}
	speedScale = (float)Short(bytes, 1700) / 1000.0f;
	countScale = (float)Short(bytes, 1701) / 1000.0f;
	return true;
}

bool MiniGameLogicHunter::Load()
{
	MiniGame::Load();
	std::vector<unsigned char> hunter;
	const bool hunterOk = MiniGameKit::ReadLevelFile("LogicHunter", m_Resource[1], HUNTER_FILE_SIZE, hunter)
		&& ParseHunterFile(hunter, m_levels, m_speedScale, m_countScale);
	const bool logicOk = MiniGameKit::ReadLevelFile("LogicHunter", m_Resource[20], LOGIC_RECORD, m_logicData);
	// Load returns true even with bad files. The update methods test this flag instead and end
	// their states without a puzzle.
	m_bDataOk = hunterOk && logicOk;
	m_popThreshold = m_levels[0].popThreshold;
	m_popState = 1;
	m_particles = MiniGameKit::NewParticles();
	for (int k = 0; k < KINDS; ++k)
	{
		// The nodes are made once and start hidden; AddBall shows them and Remove hides them
		// again.
		m_ballNodes[k] = MiniGameKit::AddMeshNode(m_Resource[2 + k], 4 * k, false);
		if (m_ballNodes[k])
		{
			MiniGameKit::NoDepth(m_ballNodes[k]);
			m_ballNodes[k]->setScale(core::vector3df(0.2f, 0.2f, 0.2f));
			m_ballNodes[k]->setVisible(false);
			m_ballLabels[k] = MiniGameKit::AddBallLabel(m_ballNodes[k], 0.6f);
		}
		if (Root::msSingleton && Root::msSingleton->m_pDriver && MiniGameKit::CanDraw())
			m_particleTex[k] = Root::msSingleton->m_pDriver->getTexture(k_ParticleTextures[k]);
	}
	const int cx = m_viewportX + m_viewportW / 2;
	irr::IrrlichtDevice* device = Root::msSingleton ? Root::msSingleton->m_pDevice : nullptr;
	if (MiniGameKit::CanDraw() && device && device->getFileSystem()->existFile(m_Resource[18]))
	{
		m_ballsIcon = new NMAspriteSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr, 0, m_Resource[18],
				m_Resource[19], core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
		// The parent node holds its own reference, so the one from new is given up here.
		m_ballsIcon->drop();
	}
	// The point is worked out once in the program's run, as the other ball games do.
	static core::vector3df borderPos;
	static bool borderSet = false;
	m_snowbox = MiniGameKit::AddSnowBox(36, cx, m_viewportY + 50 + m_viewportH / 2, borderPos, borderSet);
	m_fTitleBGScale = GetTitleBGScale(m_pTitleFont, nullptr, 251, false, -7);
	SetPuzzleTitleBG(cx, 240, m_fTitleBGScale, 255);
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(251), cx, 240, false);
	SetMiniGameName(MiniGameKit::Text(108), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	m_logicSprite = new AnimObject2D;
	if (MiniGameKit::LoadSprite("LogicHunter", *m_logicSprite, k_LogicSprite, k_LogicImage))
	{
		m_logicSprite->SetScale(1.5f, 1.5f);
		m_logicSprite->SetAnimation(0, 1000000);
		m_logicSprite->SetEnabled(true);
	}
	return true;
}

// Clears m_logicSprite and m_ballsIcon once they are gone, because the destructor calls Release
// again even if it has already run.
void MiniGameLogicHunter::Release()
{
	delete m_logicSprite;
	m_logicSprite = nullptr;
	if (scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr)
		camera->setFOV(1.2566371f);
	if (m_ballsIcon)
		MiniGameKit::RemoveFromScene(m_ballsIcon);
	m_ballsIcon = nullptr;
	MiniGame::Release();
}

// Takes a tap in two calls: first the kind, then -1 with the number. Only the second moves
// m_tappedCount on, so both values land in the same slot.
void MiniGameLogicHunter::AddTapped(int kind, int number)
{
	// The lists keep the first nine taps; the tutorial may tap on past a set.
	if (kind >= 0)
	{
		if (m_tappedCount < TAPS)
			m_tappedKinds[m_tappedCount] = kind;
		return;
	}
	if (m_tappedCount < TAPS)
		m_tappedNumbers[m_tappedCount++] = number;
}

// Looks the pair up in one flat list of six per level, so an index past 5 runs on into the next
// level: L = 3, i = 7 is flat 25, pair 1 of level 4. The list's last pair serves for anything
// beyond.
const int* MiniGameLogicHunter::Pair(int L, int i) const
{
	const int flat = std::min(std::max(L, 0) * 6 + i, LEVELS * 6 - 1);
	return &m_levels[flat / 6].pairs[2 * (flat % 6)];
}

// ------------------------------------------------------------------ number row

int MiniGameLogicHunter::RecordValue(int record, int i) const
{
	return Short(m_logicData, (size_t)record * LOGIC_VALUES + i);
}

// Fills m_record from the level's own record, or the last one if there are fewer. A 0 in value 4
// or 6 marks a group left empty, and values 0 to 4 or 6 to 11 then come from the nearest earlier
// record that has it. The other values are not replaced. The clamp needs at least one record.
void MiniGameLogicHunter::LoadLevelData()
{
	const int L = std::min(std::max(m_nCurLevel, 0), LEVELS - 1);
	const int records = (int)(m_logicData.size() / LOGIC_RECORD);
	const int own = std::min(L, records - 1);
	for (int i = 0; i < LOGIC_VALUES; ++i)
		m_record[i] = RecordValue(own, i);
	// The fallbacks look back no further than record 0.
	for (int r = own - 1; m_record[4] == 0 && r >= 0; --r)
		for (int i = 0; i <= 4; ++i)
			m_record[i] = RecordValue(r, i);
	for (int r = own - 1; m_record[6] == 0 && r >= 0; --r)
		for (int i = 6; i <= 11; ++i)
			m_record[i] = RecordValue(r, i);
}

// Builds the row rising and reverses it for the odd types, so the falling types must keep odd enum
// values. a = 3, b = 4 gives 3, 7, 11, 15, 19; as a geometric row 2 and 3 give 2, 6, 18, 54, 162.
// In the default case c is added to the step each time: 1, 2, 3 gives 1, 3, 8, 16, 27.
void MiniGameLogicHunter::ComputeRow(int type, int a, int b, int c, int row[5])
{
	int up[5];
	switch (type)
	{
	case LOGIC_ARITH:
	case LOGIC_ARITH_DOWN:
		for (int i = 0; i < 5; ++i)
			up[i] = a + i * b;
		break;
	case LOGIC_GEOM:
	case LOGIC_GEOM_DOWN:
		up[0] = a;
		for (int i = 1; i < 5; ++i)
			up[i] = up[i - 1] * b;
		break;
	default:
		for (int i = 0; i < 5; ++i)
			up[i] = a + i * b + i * (i - 1) / 2 * c;
		break;
	}
	const bool down = type % 2 == 1;
	for (int i = 0; i < 5; ++i)
		row[i] = down ? up[4 - i] : up[i];
}

// Draws parameters until the question differs from the last five. Ranges are stored in hundredths,
// so 200 and 900 draw from 2 to 9. Narrow ranges may offer nothing new, so the 300th draw is kept
// even if it repeats.
void MiniGameLogicHunter::SetQuestion(LogicType type)
{
	const int p = k_PARAMETER_POS[type];
	const int count = type >= LOGIC_GROWTH ? 3 : 2;
	int v[3] = {-1, -1, -1};
	for (int draw = 1; draw <= 300; ++draw)
	{
		for (int j = 0; j < count; ++j)
			v[j] = Rand(m_record[p + 2 * j] / 100, m_record[p + 2 * j + 1] / 100);
		for (int& q : m_question)
			q = -1;
		m_question[0] = type;
		m_question[1] = v[0];
		// The second parameter has its own slot for each family, so questions with equal numbers
		// but another rule compare as different.
		m_question[type <= LOGIC_ARITH_DOWN ? 2 : type <= LOGIC_GEOM_DOWN ? 3 : 4] = v[1];
		if (count == 3)
			m_question[5] = v[2];
		bool repeat = false;
		for (const auto& h : m_history)
			repeat = repeat || std::equal(h, h + 6, m_question);
		if (!repeat)
			break;
	}
	ComputeRow(type, v[0], v[1], count == 3 ? v[2] : 0, m_row);
	// m_history is a ring of five; the newest question overwrites the oldest.
	std::copy(m_question, m_question + 6, m_history[m_historyPos]);
	m_historyPos = (m_historyPos + 1) % 5;
}

// Picks the type and then the hidden cell by running sums of percentages. With shares 40 and 30, a
// draw of 0 to 40 takes the first and 41 to 70 the second; a draw above all sums leaves type 5 or
// cell 4.
void MiniGameLogicHunter::GeneratePuzzleLogic()
{
	LoadLevelData();
	int r = Rand(0, 99), sum = 0, type = 5;
	for (int t = 0; t < 5; ++t)
	{
		sum = (short)(sum + m_record[6 + t]);
		if (r <= sum)
		{
			type = t;
			break;
		}
	}
	SetQuestion((LogicType)type);
	r = Rand(0, 99);
	sum = 0;
	m_hiddenCell = 4;
	for (int k = 0; k < 4; ++k)
	{
		sum = (short)(sum + m_record[k]);
		if (r <= sum)
		{
			m_hiddenCell = k;
			break;
		}
	}
	// The hidden number becomes the target to be split among balls, so a cell of 2 or less is
	// drawn again. The limit ends the loop for a row that has only such numbers.
	for (int d = 0; m_row[m_hiddenCell] <= 2 && d < 100; ++d)
		m_hiddenCell = Rand(0, 4);
}

// Picks at random among the levels whose target range holds the number. Otherwise the smallest gap
// wins: for target 13, a range of 5 to 10 (gap 3) beats 20 to 30 (gap 7). On a tie the lower level
// stays.
int MiniGameLogicHunter::ChooseHunterLevel(int target)
{
	std::vector<int> covering;
	for (int i = 0; i < LEVELS; ++i)
		if (m_levels[i].minTarget <= target && target <= m_levels[i].maxTarget)
			covering.push_back(i);
	if (!covering.empty())
		return covering[Rand(0, (int)covering.size() - 1)];
	// No level covers the target: the nearest one stands in.
	int best = 0, bestGap = 1 << 30;
	for (int i = 0; i < LEVELS; ++i)
	{
		const int gap = target < m_levels[i].minTarget ? m_levels[i].minTarget - target : target - m_levels[i].maxTarget;
		if (gap < bestGap)
		{
			bestGap = gap;
			best = i;
		}
	}
	return best;
}

// The order counts: the row gives the target, the target gives the hunter level, and that level
// gives the ball count and speed. The count is truncated, so 7 balls at scale 1.2 become 8. The
// field is left empty, and its next update spawns a set for the new target.
void MiniGameLogicHunter::GeneratePuzzle()
{
	GeneratePuzzleLogic();
	m_collected = 0;
	m_tappedCount = 0;
	for (int i = 0; i < TAPS; ++i)
		m_tappedNumbers[i] = m_tappedKinds[i] = 0;
	m_target = m_row[m_hiddenCell];
	m_hunterLevel = ChooseHunterLevel(m_target);
	const HunterLevel& h = m_levels[m_hunterLevel];
	m_ballCount = (int)((float)h.ballCount * m_countScale);
	m_riseSpeed = (float)h.riseSpeed * m_speedScale;
	m_popThreshold = h.popThreshold;
	m_popState = 1;
	m_field.Clear();
	m_slideOffset = 0;
}

// ------------------------------------------------------------------ states

int MiniGameLogicHunter::UpdateOnCreatePuzzle()
{
	if (m_bDataOk)
		GeneratePuzzle();
	return 1;
}

// Fades the row in over 300 ms, so alpha is 0.5 at 150 ms. Updating the field here already spawns
// the balls and starts their growth.
int MiniGameLogicHunter::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	m_field.Update(dt);
	const float t = (float)GameHelper::m_stateLapse / 300.0f;
	if (m_logicSprite)
		m_logicSprite->GetRenderFX().m_alpha = std::min(t, 1.0f);
	return t < 1.0f ? 0 : 1;
}

// Below the target the answer stays open; reaching it exactly is right and passing it is wrong.
// For -2 the sum goes back to 0, which empties the hidden cell on screen. A result of -1 changes
// nothing.
void MiniGameLogicHunter::Judge(int r)
{
	bool right;
	if (r >= 1)
	{
		AddTapped(-1, r);
		m_collected += r;
		if (m_collected < m_target)
			return;
		right = m_collected == m_target;
	}
	else if (r == -2)
	{
		m_collected = 0;
		right = false;
	}
	else
		return;
	SetAnswerResult(right, CalcAnswerSpeed());
}

// Does the work both answer states share and returns the frame time in seconds. It runs before the
// field update, so a flash started by a tap in this frame still has its full count of 9 when
// drawn.
float MiniGameLogicHunter::AnswerFrame()
{
	const unsigned ms = UniqueTimer::GetGameClock().GetIntervalTime();
	if (m_particles)
		m_particles->Update();
	if (m_logicSprite)
		m_logicSprite->Update((float)ms);
	for (int& c : m_flashCount)
		if (c > 0)
			--c;
	return (float)ms / 1000.0f;
}

int MiniGameLogicHunter::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	Judge(m_field.Update(AnswerFrame()));
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameLogicHunter::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
	{
		// Without data no number could ever be collected, so the tutorial is passed at once.
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	const int r = m_field.UpdateOnTutor(AnswerFrame(), m_pTutoCursor, GameHelper::m_stateLapse >= 801);
	if (r > 0)
		m_collected += r;
	if (m_collected != m_target)
		return 0;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	return 1;
}

// Fades the remaining balls by 1 per second, about the length of the state. The field itself is
// not updated, so no taps count and no new balls appear.
int MiniGameLogicHunter::UpdateOnCheckAnswer()
{
	if (m_particles)
		m_particles->Update();
	const float d = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	for (LogicBall& b : m_field.m_live)
	{
		b.alpha = std::max(0.0f, b.alpha - d);
		MiniGameKit::SetAlpha(b.node, b.alpha);
		MiniGameKit::SetAlpha(b.label, b.alpha);
		if (b.label)
			b.label->setAlpha((u8)(255.0f * b.alpha));
	}
	for (int& c : m_flashCount)
		if (c > 0)
			--c;
	const int t = (int)GameHelper::m_stateLapse;
	// After half a second a solved row slides out to the right: at 750 ms it has moved half the
	// viewport width, at 1000 ms all of it. An unsolved row jumps the full width at once.
	if (t > 500)
		m_slideOffset = m_collected == m_row[m_hiddenCell] ? (2 * t - 1000) * m_viewportW / 1000 : m_viewportW;
	return t > 1000 ? 1 : 0;
}

void MiniGameLogicHunter::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(251), m_viewportX + m_viewportW / 2, 240, false);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

// ------------------------------------------------------------------ drawing

void MiniGameLogicHunter::DrawPuzzle()
{
	if (!m_bDataOk)
		return;
	// The 3D pass comes first, so that the flashes and the number row lie over the balls.
	GFX_Start3DRender(true, nullptr);
	if (m_particles)
		m_particles->Render();
	if (m_snowbox && m_snowbox->isVisible())
		m_snowbox->render();
	if (m_ballsIcon && m_ballsIcon->isVisible())
		m_ballsIcon->render();
	for (const LogicBall& b : m_field.m_live)
	{
		if (!b.node || !b.node->isVisible())
			continue;
		// The nodes are rendered by hand here, so their absolute transformation must be brought up
		// to date first.
		b.node->updateAbsolutePosition();
		b.node->render();
		if (b.label && b.label->isVisible())
		{
			b.label->updateAbsolutePosition();
			b.label->render();
		}
	}
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();

	GFX_Start2DRender();
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	for (int k = 0; k < KINDS; ++k)
		if (m_flashCount[k] > 0 && gfx && m_particleTex[k])
		{
			// Runs from 0 at count 9 to 8/9 at count 1. The first frame draws at the start point,
			// so the end point may still be set afterwards by DrawPuzzleLogic.
			const float f = (float)(9 - m_flashCount[k]) / 9.0f;
			gfx->DrawImagePerspective(m_particleTex[k],
					(int)((float)m_flashStart[k].X + (float)(m_flashEnd[k].X - m_flashStart[k].X) * f),
					(int)((float)m_flashStart[k].Y + (float)(m_flashEnd[k].Y - m_flashStart[k].Y) * f), 0.0f, false, 0.5f,
					0.5f, 4, nullptr, 0, 0);
		}
	DrawPuzzleLogic();
	GFX_End2DRender();
}

void MiniGameLogicHunter::DrawPuzzleLogic()
{
	if (GetMiniGameState() == MGS_CreatePuzzle || !m_logicSprite || !m_logicSprite->GetSprite())
		return;
	const int cx = m_viewportX + m_viewportW / 2;
	const MiniGameState s = GetMiniGameState();
	for (int i = 0; i < 5; ++i)
	{
		// Cells are 120 pixels apart, and the third one (i = 2) sits at the centre cx until the
		// row slides.
		const int x = m_slideOffset - 240 + cx + 120 * i, y = 140;
		m_logicSprite->PaintFrame(10, (float)x, (float)y, 0);
		if (i == m_hiddenCell)
		{
			// The latest tap's flash flies to the hidden cell. AddTapped has already moved the
			// count on, hence the - 1.
			if (m_tappedCount > 0 && m_tappedCount <= TAPS)
				m_flashEnd[m_tappedKinds[m_tappedCount - 1] % KINDS] = core::position2d<int>(x, 140);
			const bool pulse = s == MGS_Answer || s == MGS_TutoAnswer;
			if (pulse)
			{
				// Swings between about 1.17 and 1.83 once every two seconds. The scale must return
				// to 1.5 below, as the sprite is shared by all cells.
				const float k = std::sin((float)(GameHelper::m_stateLapse % 2000) * 2.0f * core::PI / 2000.0f) / 3.0f + 1.5f;
				m_logicSprite->SetScale(k, k);
			}
			DrawPuzzleNumber(m_collected > 0 ? m_collected : -1, x, y);
			if (pulse)
				m_logicSprite->SetScale(1.5f, 1.5f);
		}
		else
			DrawPuzzleNumber(m_row[i], x, y);
		if (i < 4)
		{
			m_logicSprite->SetPosition(x + 60, 140, 0);
			m_logicSprite->Draw();
		}
	}
}

// Frames 0 to 9 are the digits, and a negative value shows frame 11 instead. Digits are set one
// width apart around x: 47 puts 4 at x - w/2 and 7 at x + w/2, while 345 puts the 4 on x itself.
void MiniGameLogicHunter::DrawPuzzleNumber(int value, int x, int y)
{
	const int w = MiniGameKit::FrameWidth(*m_logicSprite, 0);
	if (value < 0)
		m_logicSprite->PaintFrame(11, (float)x, (float)y, 0);
	else if (value < 10)
		m_logicSprite->PaintFrame(value, (float)x, (float)y, 0);
	else if (value < 100)
	{
		m_logicSprite->PaintFrame(value / 10, (float)(x - w / 2), (float)y, 0);
		m_logicSprite->PaintFrame(value % 10, (float)(x + w / 2), (float)y, 0);
	}
	else
	{
		// Rows stay below 1000; larger numbers show their last three digits.
		m_logicSprite->PaintFrame(value / 100 % 10, (float)(x - w), (float)y, 0);
		m_logicSprite->PaintFrame(value % 100 / 10, (float)x, (float)y, 0);
		m_logicSprite->PaintFrame(value % 10, (float)(x + w), (float)y, 0);
	}
}
