/*
 * Runs a catching game in which insects cross the screen from left to right and the player clicks
 * a frog to make it snap at whatever is about to fly over it. GenerateBug takes a free slot and
 * puts its insect into m_active, UpdateBugs moves the flying ones and settles each that has gone,
 * and Frog::Update plays the tongue and clears an insect's active flag when it is eaten. That flag
 * is the link between the two: the frog only clears it, and UpdateBugs later scores the insect and
 * frees its slot. The answer state ends with the third miss, while the tutorial plays the same
 * parts with a scripted hand.
 */
#include "MiniGame/MiniGameCrazyCatch.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace irr;

const char* const MiniGameCrazyCatch::k_FrogScene = "data/3d/scene_bamboo/testfrog.irr";
const char* const MiniGameCrazyCatch::k_BugSprite = "data/minigames/catchfly/bugs.bsprite";
const char* const MiniGameCrazyCatch::k_BugImage = "data/minigames/catchfly/bugs.png";
// Milliseconds from the start of a snap to the middle of the tongue's clip, which FindInRegion
// uses as its lead time. Frog::Update replaces the value as soon as a snap runs; 300 fits a clip
// ending at frame 6, played at 10 frames a second.
float MiniGameCrazyCatch::s_tongueTopTick = 300.0f;
int MiniGameCrazyCatch::s_3dObjectStartNodeId = 0;

namespace
{
	const char* const k_WaitingMesh = "data/3d/scene_bamboo/frog_waiting.x";
	const char* const k_UpMesh = "data/3d/scene_bamboo/frog_up.x";
	const char* const k_LotusMesh = "data/minigames/catchfly/lotus.x";
	const char* const k_Joint = "Bone05";
	const float k_Depth = 50.0f;
	const int k_SndTongue = 55;
	const float k_Pi = 3.14159265f;

	//! The octagonal distance of the hover test.
	int Reach(int a, int b)
	{
		// Approximates the straight distance in integers as the sum less about 11/16 of the
		// smaller side. For 60 and 30 it gives 90 + 1 - 15 - 7 = 69, where the true distance is
		// about 67.
		const int m = std::min(a, b);
		return a + b + (m >> 4) - (m >> 1) - (m >> 2);
	}

	// The joint's translation in the mesh's own space, so callers must apply the node's scale and
	// position themselves. A mesh that is not skinned or lacks the joint gives the origin.
	core::vector3df JointOf(scene::IAnimatedMeshSceneNode* node)
	{
		scene::IAnimatedMesh* mesh = node->getMesh();
		if (!mesh || mesh->getMeshType() != scene::EAMT_SKINNED)
			return core::vector3df(0, 0, 0);
		scene::ISkinnedMesh* skinned = static_cast<scene::ISkinnedMesh*>(mesh);
		const s32 joint = skinned->getJointNumber(k_Joint);
		return joint >= 0 ? skinned->getAllJoints()[joint]->GlobalAnimatedMatrix.getTranslation() : core::vector3df(0, 0, 0);
	}
}

// ------------------------------------------------------------------ insect

void MiniGameCrazyCatch::Insect::Load(MiniGameCrazyCatch& owner)
{
	if (node)
		return;
	NM_ASSERT(type != none);
	scene::ISceneManager* smgr = owner.m_pSceneMgr;
	node = new NMAspriteSceneNode(smgr->getRootSceneNode(), smgr, s_3dObjectStartNodeId++, k_BugSprite, k_BugImage,
			core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
	// The parent scene node holds its own reference from construction on, so only the creator's is
	// released here. The node lives as long as the scene keeps it, which is why the destructor
	// does not delete it.
	node->drop();
	node->setScale(core::vector3df(0.08f, 0.08f, 0.08f));
	// The insect's type is also the number of its animation in the sprite.
	node->SetAnimation(type, -1);
	node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
	MiniGameKit::NoDepth(node);
	node->setVisible(true);
}

// Moves the insect by dt milliseconds, its speeds being in pixels per millisecond. Passing limitX
// only clears active; UpdateBugs tells an escape from a meal by x afterwards.
void MiniGameCrazyCatch::Insect::update(MiniGameCrazyCatch& owner, float dt)
{
	if (!active)
		return;
	x += dt * speedX;
	y += dt * speedY;
	if (x > (float)limitX)
		active = false;
	// The flight and the escape are worked out before this test, so an insect without a sprite
	// still counts as a miss.
	if (!node)
		return;
	node->setPosition(owner.World((int)x, (int)y));
	node->UpdateAnimation((float)gRealTimeInterval);
}

// ------------------------------------------------------------------ frog

bool MiniGameCrazyCatch::Frog::Load(MiniGameCrazyCatch& owner, int i)
{
	if (loaded)
		return true;
	scene::ISceneManager* smgr = owner.m_pSceneMgr;
	auto animated = [smgr](int id) -> scene::IAnimatedMeshSceneNode* {
		scene::ISceneNode* n = smgr->getSceneNodeFromId(id);
		return n && n->getType() == scene::ESNT_ANIMATED_MESH ? static_cast<scene::IAnimatedMeshSceneNode*>(n) : nullptr;
	};
	// The scene numbers its nodes by tens: frog 2 is node 20 and its tongue node 23. The lambda
	// checks the node type because the cast itself does not.
	frogNode = animated(10 * i);
	tongueNode = animated(10 * i + 3);
	if (!frogNode || !tongueNode)
		return false;
	frogNode->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
	frogNode->setAnimationSpeed(4800.0f);
	frogNode->setScale(core::vector3df(0.2f, 0.2f, 0.2f));
	waitingMesh = smgr->getMesh(k_WaitingMesh);
	upMesh = smgr->getMesh(k_UpMesh);
	loaded = true;
	return true;
}

// Changes between the snap and waiting clips by lending the frog's own mesh another mesh's
// animation, so the node and its joints stay in use. The snap plays once and the waiting clip
// loops. If a clip is missing, the present animation simply restarts.
void MiniGameCrazyCatch::Frog::Play(bool snap)
{
	scene::IAnimatedMesh* mesh = frogNode->getMesh();
	scene::IAnimatedMesh* from = snap ? upMesh : waitingMesh;
	if (mesh && from && mesh->getMeshType() == scene::EAMT_SKINNED && from->getMeshType() == scene::EAMT_SKINNED)
		static_cast<scene::ISkinnedMesh*>(mesh)->useAnimationFrom(static_cast<scene::ISkinnedMesh*>(from));
	frogNode->setLoopMode(!snap);
	frogNode->setAnimationSpeed(4800.0f);
	frogNode->setCurrentFrame((f32)frogNode->getStartFrame());
}

void MiniGameCrazyCatch::Frog::Initialize()
{
	if (!loaded)
		return;
	tongueNode->setVisible(false);
	target = nullptr;
	// ready means that no snap is running; it lets Update skip the tongue and FindCandidateBug
	// accept a click.
	ready = true;
	Play(false);
}

// Starts the tongue for the target already stored in the frog; with no target it snaps at a point
// above its lane. Callers clear ready first, since Update advances the tongue only while ready is
// false.
void MiniGameCrazyCatch::Frog::StartEat(MiniGameCrazyCatch& owner, int index)
{
	MiniGameServices::Stop(k_SndTongue);
	MiniGameServices::Play(k_SndTongue, 1);
	if (!loaded)
		return;
	tongueNode->setVisible(true);
	NM_ASSERT(tongueNode->isVisible());
	tongueNode->setLoopMode(true);
	tongueNode->setCurrentFrame((f32)tongueNode->getStartFrame() + 0.1f);
	tongueNode->setAnimationSpeed(10.0f);
	const int frogX[FROGS] = {owner.m_paintCenterX + 200, owner.m_paintCenterX - 200, owner.m_paintCenterX};
	catchStart = target && target->node ? target->node->getPosition() : owner.World(frogX[index], 120);
	Play(true);
	UpdateTongue(owner);
}

void MiniGameCrazyCatch::Frog::UpdateTongue(MiniGameCrazyCatch& owner)
{
	const core::vector3df J = JointOf(frogNode);
	tongueNode->setPosition(J);
	const core::vector3df joint = frogNode->getPosition() + J * frogNode->getScale();
	// With a target, the tongue keeps the frog's own X and takes only height and depth from the
	// insect, so it rises in the frog's column instead of leaning after the flight.
	core::vector3df aim = catchStart;
	if (target && target->node)
		aim = core::vector3df(worldPos.X, target->node->getPosition().Y, target->node->getPosition().Z);
	tongueNode->setRotation(MiniGameKit::TurnFromMinusZ(aim - joint));
	if (!owner.m_upYKnown)
	{
		owner.m_upY = owner.World(427, 150).Y;
		owner.m_upYKnown = true;
	}
	// The length is relative to the world height of screen row 150, worked out once at the first
	// snap. An insect at that height gives a scale of 2, one half as far above the joint gives 1.
	// A zero span would divide by zero, hence the fallback.
	const f32 span = joint.Y - owner.m_upY;
	const f32 z = span != 0.0f ? 2.0f * (joint.Y - aim.Y) / span : 1.0f;
	tongueNode->setScale(core::vector3df(2.5f, 5.0f, z));
	// Update reads the tongue's absolute position right after this call, and Irrlicht only returns
	// the one last computed.
	tongueNode->updateAbsolutePosition();
}

void MiniGameCrazyCatch::Frog::Update(MiniGameCrazyCatch& owner)
{
	if (!loaded)
		return;
	frogNode->setPosition(worldPos);
	frogNode->updateAbsolutePosition();
	if (ready)
		return;
	UpdateTongue(owner);
	const f32 f = tongueNode->getFrameNr(), e = (f32)tongueNode->getEndFrame();
	// At 10 frames a second one frame lasts 100 ms, so half the clip takes e * 50 ms.
	s_tongueTopTick = e * 100.0f * 0.5f;
	// In the second half the insect is drawn from catchStart towards the tongue's root by the
	// share f / e. With e = 6 the pull begins just past frame 3, at half the way.
	if (f > e * 0.5f && target && target->node)
		target->node->setPosition(catchStart + (tongueNode->getAbsolutePosition() - catchStart) * (f / e));
	// The tongue's clip loops, so waiting for the exact last frame could miss it when the frame
	// number wraps. The margin of 1.2 frames leaves 120 ms to notice the end.
	if (f > e - 1.2f)
	{
		ready = true;
		tongueNode->setVisible(false);
		if (target)
			target->active = false;
		Play(false);
	}
}

void MiniGameCrazyCatch::Frog::SetRotation(const core::quaternion& q)
{
	if (loaded)
		frogNode->setRotation(q);
}

// ------------------------------------------------------------------ minigame

MiniGameCrazyCatch::MiniGameCrazyCatch()
	: MiniGame("CrazyCatch"), m_paintCenterX(0), m_paintCenterY(0), m_paintWidth(0), m_paintHeight(0),
	  m_paintScale(1.0f), m_tutoStep(0), m_lotus(), m_elapsed(0.0f), m_inputEnabled(false), m_nextInsectDelay(0.0f),
	  m_insectCount(0), m_missCount(0), m_lastInsectTime(0.0f), m_slotUsed(), m_freeSlots(), m_hurtTime(0),
	  m_choosedFrogId(-1), m_bSceneOk(false), m_clickTick(0.0f), m_lastFrogId(2), m_upY(0.0f), m_upYKnown(false)
{
	for (int i = 0; i < INSECTS; ++i)
	{
		m_insects[i] = new Insect;
		// Three neighbouring slots share a type: slots 0 to 2 have type 0, slots 3 to 5 type 1.
		m_insects[i]->type = i / 3;
		m_insects[i]->slot = i;
	}
	m_nTutoTextId = 325;
	m_nTutoCursorStartX = 530;
	m_nTutoCursorStartY = 400;
	m_sfx[0] = k_SndTongue;
	m_nSfxCount = 1;
}

MiniGameCrazyCatch::~MiniGameCrazyCatch()
{
	for (Insect* in : m_insects)
		delete in;
}

core::vector3df MiniGameCrazyCatch::World(int x, int y) const
{
	NMStageManager* stage = MiniGameKit::Stage();
	return stage ? stage->ScreenToWorldAtCamZ(x, y, k_Depth, m_pSceneMgr) : core::vector3df(0, 0, 0);
}

// Returns true even when the frogs are missing: m_bSceneOk goes false, a warning is logged and the
// frogs that did not load are skipped when updating and drawing.
bool MiniGameCrazyCatch::Load()
{
	MiniGame::Load();
	m_bSceneOk = m_pSceneMgr && m_pSceneMgr->loadScene(k_FrogScene);
	for (int i = 0; i < FROGS && m_bSceneOk; ++i)
		m_bSceneOk = m_frogs[i].Load(*this, i);
	if (!m_bSceneOk)
		Logging::Warn(LogCat::MiniGame, "CrazyCatch: \"%s\" lacks the frogs or their tongues; the frogs cannot snap\n", k_FrogScene);
	if (m_pSceneMgr && MiniGameKit::CanDraw())
		for (Insect* in : m_insects)
			in->Load(*this);
	for (int k = 0; k < FROGS; ++k)
	{
		m_lotus[k] = MiniGameKit::AddMeshNode(k_LotusMesh, s_3dObjectStartNodeId++, false);
		if (m_lotus[k])
		{
			MiniGameKit::NoDepth(m_lotus[k]);
			m_lotus[k]->setVisible(true);
		}
	}
	// Must follow the creation of the leaves, because it also places, tilts and scales them.
	CalculateCoordinate();
	SetMiniGameName(MiniGameKit::Text(110), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	m_nResultMarkOffsetY = -50;
	MiniGameKit::LoadSprite("CrazyCatch", m_commonSprite, "data/2d/common.bsprite", "data/2d/common.png");
	return true;
}

void MiniGameCrazyCatch::CalculateCoordinate()
{
	m_paintCenterX = m_viewportX + m_viewportW / 2;
	m_paintCenterY = m_viewportY + m_viewportH / 2;
	m_paintWidth = m_viewportW;
	m_paintHeight = m_viewportH;
	const float s = m_paintScale;
	// Order is right, left, middle, and every table indexed by frog must keep it. For a viewport
	// of 854 by 480 at the origin and scale 1 the points are (627, 430), (227, 430) and (427,
	// 420).
	const int points[FROGS][2] = {
		{(int)((float)m_paintCenterX + 200.0f * s), (int)((float)m_paintCenterY + 190.0f * s)},
		{(int)((float)m_paintCenterX - 200.0f * s), (int)((float)m_paintCenterY + 190.0f * s)},
		{m_paintCenterX, (int)((float)m_paintCenterY + 190.0f * s - 10.0f)},
	};
	// A quaternion takes half the angle, so this tilts the leaves by pi / 16, or 11.25 degrees,
	// about the X axis.
	const core::quaternion tilt(std::sin(-k_Pi / 32.0f), 0.0f, 0.0f, std::cos(-k_Pi / 32.0f));
	for (int i = 0; i < FROGS; ++i)
	{
		Frog& f = m_frogs[i];
		f.screenX = (float)points[i][0];
		f.screenY = (float)points[i][1];
		f.worldPos = World(points[i][0], points[i][1]);
		if (m_lotus[i])
		{
			m_lotus[i]->setPosition(f.worldPos);
			m_lotus[i]->setRotation(tilt);
			m_lotus[i]->setScale(core::vector3df(0.15f, 0.15f, 0.15f));
		}
	}
}

void MiniGameCrazyCatch::GeneratePuzzle()
{
	m_choosedFrogId = -1;
	m_nZoomElementId = -1;
	for (bool& u : m_slotUsed)
		u = false;
	m_insectCount = m_missCount = m_hurtTime = 0;
	// A zero delay makes the first insect appear in the first frame of the answer state.
	m_nextInsectDelay = 0.0f;
	for (Insect* in : m_active)
		in->active = false;
	m_active.clear();
}

int MiniGameCrazyCatch::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

void MiniGameCrazyCatch::GenerateBug()
{
	int free = 0;
	for (int i = 0; i < INSECTS; ++i)
		if (!m_slotUsed[i])
			m_freeSlots[free++] = i;
	// With every slot flying the next insect waits for one to come free.
	if (free == 0)
		return;
	const int slot = m_freeSlots[Rand(0, free - 1)];
	m_slotUsed[slot] = true;
	Insect& in = *m_insects[slot];
	in.active = true;
	in.limitX = m_viewportW;
	in.x = 0.0f;
	// One of seven flight heights from 150 to 240, in steps of 15.
	in.y = (float)(150 + 15 * Rand(0, 6));
	const float k = (float)m_insectCount;
	int a = 2000, b = 3000, c = 1000, d = 2000;
	if (m_insectCount < 50)
	{
		// The game speeds up over the first 50 insects and then stays at the values above, which
		// these formulas reach at 50. The first insect flies at 0.15 to 0.225 pixels per
		// millisecond and is followed after 1.5 to 2.5 seconds; from the 51st on it is 0.3 to 0.45
		// pixels and 0.5 to 1 second.
		a = (int)((k / 50.0f + 1.0f) * 1000.0f);
		b = (int)((1.5f * k / 50.0f + 1.5f) * 1000.0f);
		c = (int)((-2.0f * k / 50.0f + 3.0f) * 1000.0f);
		d = (int)((-3.0f * k / 50.0f + 5.0f) * 1000.0f);
	}
	in.speedX = (float)Rand(a, b) / 1000.0f * 0.15f;
	in.speedY = 0.0f;
	m_active.push_back(&in);
	m_nextInsectDelay = (float)Rand(c, d) / 1000.0f * 0.5f;
	++m_insectCount;
}

void MiniGameCrazyCatch::UpdateBugs(float dt)
{
	for (auto it = m_active.begin(); it != m_active.end(); ++it)
	{
		Insect& in = **it;
		in.update(*this, dt);
		if (in.active)
			continue;
		// The first insect gone ends the pass: it escaped or was eaten.
		if (in.x > (float)in.limitX)
		{
			SetCrazyLife();
			++m_missCount;
			// Milliseconds for which Draw shows the miss mark.
			m_hurtTime = 330;
		}
		else
			m_nBonusScore += 10;
		m_slotUsed[in.slot] = false;
		// The slot can be reused at once, so a frog still in its snap must let go of the insect or
		// it would pull and end the next one flying there.
		for (Frog& f : m_frogs)
			if (f.target == &in)
				f.target = nullptr;
		m_active.erase(it);
		// Erasing invalidates the iterator, so the pass has to stop. Insects further on wait for
		// the next call; one already inactive keeps its x until then and is still judged
		// correctly.
		break;
	}
}

void MiniGameCrazyCatch::UpdateFrogs()
{
	for (Frog& f : m_frogs)
		f.Update(*this);
	// The outer frogs turn 11.25 degrees about the Y axis in opposite directions; the middle one
	// keeps its rotation from the scene.
	m_frogs[0].SetRotation(core::quaternion(0.0f, std::sin(k_Pi / 32.0f), 0.0f, std::cos(k_Pi / 32.0f)));
	m_frogs[1].SetRotation(core::quaternion(0.0f, std::sin(-k_Pi / 32.0f), 0.0f, std::cos(-k_Pi / 32.0f)));
}

void MiniGameCrazyCatch::Animate()
{
	// The tongues run on the scene's animation: advanced here, a frame played by the
	// update hooks alone still ends every snap.
	if (m_pSceneMgr)
		m_pSceneMgr->getRootSceneNode()->OnAnimate(MiniGameServices::GetDeviceTime());
}

// Finds the insect that will be over frog f when the tongue is half through its clip, not the one
// there now. At 0.2 pixels per millisecond and 300 ms the lead is 60 pixels, so an insect at cx -
// 100 counts as cx - 40, in the middle lane. New insects join at the end of m_active, so the one
// that has flown longest wins.
MiniGameCrazyCatch::Insect* MiniGameCrazyCatch::FindInRegion(int f)
{
	const int cx = m_paintCenterX;
	const int region[FROGS][2] = {{cx + 140, cx + 260}, {cx - 260, cx - 140}, {cx - 60, cx + 60}};
	for (Insect* in : m_active)
	{
		const float x = in->x + in->speedX * s_tongueTopTick;
		if (x > (float)region[f][0] && x < (float)region[f][1])
			return in;
	}
	return nullptr;
}

// A click during a snap is ignored. A null result still starts a snap, which then catches nothing.
void MiniGameCrazyCatch::FindCandidateBug(int f)
{
	Frog& frog = m_frogs[f];
	Insect* in = FindInRegion(f);
	if (!frog.ready)
		return;
	frog.target = in;
	frog.ready = false;
	frog.StartEat(*this, f);
	// Update returns early for a frog without nodes and would never set ready again.
	if (!frog.loaded)
		frog.ready = true;
}

int MiniGameCrazyCatch::UpdateOnAnswer()
{
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime();
	m_elapsed += dt / 1000.0f;
	if (m_elapsed - m_lastInsectTime >= m_nextInsectDelay)
	{
		// The time restarts even if GenerateBug finds no free slot; the same delay then passes
		// before the next try.
		m_lastInsectTime = m_elapsed;
		GenerateBug();
	}
	UpdateBugs(dt);
	if (m_hurtTime > 0)
		m_hurtTime -= (int)dt;
	// The order matters: UpdateBugs has put each sprite on its flight path, Animate moves the
	// tongue's frame on, and UpdateFrogs then overrides the sprite of an insect being pulled in.
	Animate();
	UpdateFrogs();
	if (!m_inputEnabled)
	{
		if (m_elapsed > 0.1f)
			m_inputEnabled = true;
		return m_missCount > 2 ? 1 : 0;
	}
	Mouse* mouse = MiniGameKit::GetMouse();
	if (mouse)
	{
		m_choosedFrogId = -1;
		for (int i = 0; i < FROGS; ++i)
		{
			Frog& f = m_frogs[i];
			const int dx = std::abs((int)(f.screenX - (float)mouse->GetCursorX()));
			const int dy = std::abs((int)(f.screenY - (float)mouse->GetCursorY()));
			f.hover = Reach(dx, dy) < 80;
			if (f.hover && m_choosedFrogId < 0)
				m_choosedFrogId = i;
		}
		if (mouse->WasButtonReleased(0) && m_choosedFrogId >= 0)
			FindCandidateBug(m_choosedFrogId);
	}
	return m_missCount > 2 ? 1 : 0;
}

// Picks the tutorial's next frog and leaves its index in m_choosedFrogId. The right frog goes
// first, then the one in m_lastFrogId, which is drawn anew after each find so that the
// demonstration varies.
MiniGameCrazyCatch::Insect* MiniGameCrazyCatch::FindTutoCandidateFrog()
{
	if (m_active.empty())
		return nullptr;
	if (Insect* in = FindInRegion(0))
	{
		m_choosedFrogId = 0;
		m_lastFrogId = Rand(1, 2);
		return in;
	}
	if (Insect* in = FindInRegion(m_lastFrogId))
	{
		m_choosedFrogId = m_lastFrogId;
		m_lastFrogId = Rand(0, 2);
		return in;
	}
	return nullptr;
}

int MiniGameCrazyCatch::UpdateOnTutoAnswer()
{
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime();
	m_elapsed += dt / 1000.0f;
	for (Insect* in : m_insects)
		in->speedX = 0.2f;
	if (m_elapsed - m_lastInsectTime >= 2.5f)
	{
		m_lastInsectTime = m_elapsed;
		GenerateBug();
	}
	Animate();
	UpdateFrogs();
	// Insects fly at three quarters of real time here: a 16 ms frame counts as 12 ms, or 2.4
	// pixels at speed 0.2.
	UpdateBugs((float)(int)(0.75f * dt));
	if (m_hurtTime > 0)
		m_hurtTime -= (int)dt;
	// UpdateBugs has just moved the sprites back to their flight paths, so the frogs run again to
	// restore the pull.
	UpdateFrogs();
	if (!m_inputEnabled)
	{
		m_inputEnabled = m_elapsed > 0.1f;
		return 0;
	}
	switch (m_tutoStep)
	{
	case 0:
	{
		m_choosedFrogId = -1;
		Insect* in = FindTutoCandidateFrog();
		if (in && m_choosedFrogId >= 0)
		{
			m_frogs[m_choosedFrogId].target = in;
			const Frog& f = m_frogs[m_choosedFrogId];
			m_pTutoCursor->DoMoveTo((int)f.screenX, (int)f.screenY, 0.8f, false);
			m_pTutoCursor->DoClick(false);
			m_clickTick = m_elapsed;
			m_tutoStep = 1;
		}
		break;
	}
	case 1:
		if (m_elapsed - m_clickTick >= 0.3f)
		{
			Frog& f = m_frogs[m_choosedFrogId];
			if (f.ready)
			{
				// The lane is searched again because the insects have flown on for 0.3 seconds
				// since the hand set out.
				f.target = FindInRegion(m_choosedFrogId);
				f.ready = false;
				f.StartEat(*this, m_choosedFrogId);
				if (!f.loaded)
					f.ready = true;
			}
			m_tutoStep = 2;
		}
		break;
	case 2:
		if (m_frogs[m_choosedFrogId].ready)
		{
			m_tutoStep = 0;
			m_choosedFrogId = -1;
		}
		break;
	default:
		break;
	}
	if (m_nAnswerResult == ANSWER_NONE)
		return 0;
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameCrazyCatch::UpdateOnCheckAnswer()
{
	if (m_hurtTime > 0)
		m_hurtTime -= (int)UniqueTimer::GetGameClock().GetIntervalTime();
	return GameHelper::m_stateLapse > 1200 ? 1 : 0;
}

void MiniGameCrazyCatch::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_CreatePuzzle:
		for (Frog& f : m_frogs)
			f.Initialize();
		break;
	case MGS_ShowPuzzle:
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		m_fZoomScale = 0.0f;
		// Both times must be reset together: with an old m_lastInsectTime the difference would be
		// negative and no insect would appear until m_elapsed caught up.
		m_elapsed = 0.0f;
		m_lastInsectTime = 0.0f;
		m_inputEnabled = false;
		break;
	case MGS_Answer:
	case MGS_TutoAnswer:
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		MiniGameServices::StopLoopingSound();
		m_fZoomScale = 0.0f;
		break;
	default:
		break;
	}
	m_tutoStep = 0;
}

void MiniGameCrazyCatch::Draw()
{
	const MiniGameState s = GetMiniGameState();
	GFX_Start3DRender(true, m_pSceneMgr);
	if (s == MGS_Answer || s == MGS_TutoAnswer || s == MGS_CheckAnswer)
		MiniGameKit::RenderTitleNodes(*this);
	for (int i = 0; i < FROGS; ++i)
	{
		if (m_lotus[i])
			m_lotus[i]->render();
		const Frog& f = m_frogs[i];
		if (!f.loaded)
			continue;
		f.frogNode->render();
		if (!f.ready && f.tongueNode->isVisible())
			f.tongueNode->render();
	}
	if (s != MGS_CreatePuzzle)
		for (Insect* in : m_active)
			if (in->active && in->node)
				in->node->render();
	GFX_End3DRender();
	if (s != MGS_CreatePuzzle && m_hurtTime > 0 && m_commonSprite.GetSprite())
	{
		GFX_Start2DRender();
		m_commonSprite.SetScale(1.0f, 1.0f);
		m_commonSprite.PaintFrame(2, (float)(m_viewportW - 120), (float)(m_viewportH / 2), 0);
		GFX_End2DRender();
	}
}
