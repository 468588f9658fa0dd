/*
 * Runs a memory game in which three frogs shoot their tongues at flying insects and the player
 * then points out the frog that ate the asked kind. GeneratePuzzle places the insects and plans
 * which shots hit; UpdateOnShowPuzzle steps through the shots one at a time, from choosing a
 * target to the tongue's return. Each swallowed insect is recorded in its frog's eaten list, and
 * the answer, tutorial and check states read the result from there. The insects stay owned by the
 * game, and frogs only point at them. IsPlayable guards the states that touch frogs, since their
 * nodes may be absent.
 */
#include "MiniGame/MiniGameCatchFly.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace irr;

const char* const MiniGameCatchFly::k_Config = "data/minigames/catchfly/catchfly_config.lua";
const char* const MiniGameCatchFly::k_FrogScenes[2] = {
	"data/3d/scene_bamboo/testfrog.irr",
	"data/3d/scene_bamboo/testfrog2.irr",
};
const char* const MiniGameCatchFly::k_ClipFiles[CLIPS] = {
	"data/3d/scene_bamboo/frog_waiting.x",
	"data/3d/scene_bamboo/frog_up.x",
	"data/3d/scene_bamboo/frog_turnleft30.x",
	"data/3d/scene_bamboo/frog_turnleft60.x",
	"data/3d/scene_bamboo/frog_turnright30.x",
	"data/3d/scene_bamboo/frog_turnright60.x",
	"data/3d/scene_bamboo/correct.x",
	"data/3d/scene_bamboo/wrong.x",
	"data/3d/scene_bamboo/frog_open.x",
};
const char* const MiniGameCatchFly::k_LotusMesh = "data/minigames/catchfly/lotus.x";
const char* const MiniGameCatchFly::k_BugSprite = "data/minigames/catchfly/bugs.bsprite";
const char* const MiniGameCatchFly::k_BugImage = "data/minigames/catchfly/bugs.png";
const char* const MiniGameCatchFly::k_TongueJoint = "Bone05";

bool MiniGameCatchFly::b_sceneChange = false;
int MiniGameCatchFly::s_3dObjectStartNodeId = 0;

namespace
{
	const int k_SndTongue = 56;
	const int k_TextName = 95;
	const int k_TextWatch = 236;
	const int k_TextQuestion = 237;
	const int k_TextTutorial = 312;
	const float k_InsectDepth = 30.0f;
	const float k_FrogDepth = 50.0f;
	const float k_Pi = 3.14159265f;
	const video::E_MATERIAL_TYPE k_AlphaChannel = video::EMT_TRANSPARENT_ALPHA_CHANNEL;

	NMStageManager* Stage()
	{
		return NMStageManager::msSingleton;
	}

	//! The quaternion of Euler angles in radians, worked out in double precision.
	core::quaternion EulerQuaternion(double x, double y, double z)
	{
		const double cx = std::cos(x / 2), sx = std::sin(x / 2), cy = std::cos(y / 2), sy = std::sin(y / 2),
					 cz = std::cos(z / 2), sz = std::sin(z / 2);
		core::quaternion q((f32)(sx * cy * cz - cx * sy * sz), (f32)(cx * sy * cz + sx * cy * sz),
				(f32)(cx * cy * sz - sx * sy * cz), (f32)(cx * cy * cz + sx * sy * sz));
		const f32 n = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
		if (n != 1.0f)
			q.normalize();
		return q;
	}

	//! The integer estimate of the length of (a, b) the flight and the touch test use.
	int Reach(int a, int b)
	{
		// Roughly the larger value plus 5/16 of the smaller, without a square root. For 30 and 40
		// it gives 70 + 1 - 15 - 7 = 49, where the true length is 50. Both arguments must be
		// non-negative, so callers pass absolute values.
		const int m = std::min(a, b);
		return a + b + (m >> 4) - (m >> 1) - (m >> 2);
	}

	void NoDepth(scene::ISceneNode* node)
	{
		node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		node->setMaterialFlag(video::EMF_ZBUFFER, false);
	}
}

// ------------------------------------------------------------------ insect

void MiniGameCatchFly::Insect::Load()
{
	if (node)
		return;
	NM_ASSERT(mType != none);
	scene::ISceneManager* smgr = owner->m_pSceneMgr;
	node = new NMAspriteSceneNode(smgr->getRootSceneNode(), smgr, s_3dObjectStartNodeId++, k_BugSprite, k_BugImage,
			core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
	// Gives up the creating reference; the node hangs under the scene root, and the pointer kept
	// here does not own it.
	node->drop();
	node->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
	// Kind k plays animation k when flying right and k + 5 when flying left, so kind 2 uses 2 and
	// 7.
	rightAnimation = mType;
	leftAnimation = mType + 5;
	currentAnimation = mType;
	node->SetAnimation(mType, -1);
	node->setMaterialType(k_AlphaChannel);
	NoDepth(node);
	node->setVisible(true);
}

void MiniGameCatchFly::Insect::Play(int anim)
{
	currentAnimation = anim;
	if (node)
		node->SetAnimation(anim, -1);
}

void MiniGameCatchFly::Insect::ChangeTarget()
{
	targetX = (float)Math::Rand(xMin, xMax);
	targetY = (float)Math::Rand(yMin, yMax);
	const CatchFlyLevels& levels = owner->m_levels;
	// Draws a speed deviation of up to speedRand in thousandths, which is then added or subtracted
	// with the second draw.
	const float jitter = (float)Math::Rand(0, (int)(1000.0f * levels.m_config.speedRand)) / 1000.0f;
	const float speed = Math::Rand(0, 1) == 1 ? levels.m_insectMoveSpeed - jitter : levels.m_insectMoveSpeed + jitter;
	const float dx = targetX - x, dy = targetY - y;
	const float sum = std::fabs(dx) + std::fabs(dy);
	// A target on the insect's own point has no direction: the insect keeps its course.
	if (sum == 0.0f)
		return;
	// Dividing by the sum of the distances makes the two velocity parts add up to the speed in
	// absolute value. With dx = 30, dy = -10 and speed 1 they are 0.75 and -0.25.
	velocityX = dx / sum * speed;
	velocityY = dy / sum * speed;
}

void MiniGameCatchFly::Insect::update(float step)
{
	if (!active)
		return;
	// Picks a new target when close to the old one instead of waiting for an exact hit, which a
	// stepwise flight could jump over.
	if (Reach(std::abs((int)(targetX - x)), std::abs((int)(targetY - y))) <= 49)
		ChangeTarget();
	const float L = (float)(int)(200.0f * speedFactor);
	const float mx = L * velocityX * step, my = L * velocityY * step;
	x += mx;
	y += my;
	// The position is not clamped. Targets lie inside the box, so a new one steers a strayed
	// insect back in.
	if (x < (float)xMin || x > (float)xMax)
		ChangeTarget();
	if (y < (float)yMin || y > (float)yMax)
		ChangeTarget();
	if (!node)
		return;
	node->setPosition(owner->ScreenToWorld((int)x, (int)y, k_InsectDepth));
	// Turns the picture only when the direction changes, so the running animation is not restarted
	// on each update. A purely vertical move keeps the last side.
	if (mx > 0 && currentAnimation != rightAnimation)
		Play(rightAnimation);
	else if (mx < 0 && currentAnimation != leftAnimation)
		Play(leftAnimation);
	node->UpdateAnimation((float)gRealTimeInterval);
}

// ------------------------------------------------------------------ frog

bool MiniGameCatchFly::Frog::Load(int index)
{
	scene::ISceneManager* smgr = owner->m_pSceneMgr;
	auto animated = [smgr](int id) -> scene::IAnimatedMeshSceneNode* {
		scene::ISceneNode* n = smgr->getSceneNodeFromId(id);
		return n && n->getType() == scene::ESNT_ANIMATED_MESH ? static_cast<scene::IAnimatedMeshSceneNode*>(n) : nullptr;
	};
	// The scene file numbers its nodes by frog: frog 1 has its body at id 10 and its tongue at 13.
	// The lambda checks the node type before the cast and gives null for anything else.
	node = animated(10 * index);
	mTongue = animated(10 * index + 3);
	for (int i = 0; i < CLIPS; ++i)
		clips[i] = smgr->getMesh(k_ClipFiles[i]);
	// Body, tongue and tongue joint are required, while a missing clip is tolerated and handled in
	// PlayClip.
	if (!node || !mTongue)
		return false;
	node->setMaterialType(k_AlphaChannel);
	node->setAnimationSpeed(4800.0f);
	node->setScale(core::vector3df(0.2f, 0.2f, 0.2f));
	mTongue->setScale(core::vector3df(2.5f, 5.0f, 2.5f));
	scene::IAnimatedMesh* mesh = node->getMesh();
	return mesh && mesh->getMeshType() == scene::EAMT_SKINNED
		&& static_cast<scene::ISkinnedMesh*>(mesh)->getJointNumber(k_TongueJoint) >= 0;
}

void MiniGameCatchFly::Frog::PlayClip(int clip, bool loop)
{
	scene::IAnimatedMesh* mesh = node->getMesh();
	scene::IAnimatedMesh* from = clips[clip];
	// A clip that could not be loaded leaves the frog's animation as it is.
	if (mesh && from && mesh->getMeshType() == scene::EAMT_SKINNED && from->getMeshType() == scene::EAMT_SKINNED)
		static_cast<scene::ISkinnedMesh*>(mesh)->useAnimationFrom(static_cast<scene::ISkinnedMesh*>(from));
	node->setLoopMode(loop);
	node->setAnimationSpeed(4800.0f);
	// Begins the borrowed animation at its first frame; without this it would go on from wherever
	// the previous clip stood.
	node->setCurrentFrame((f32)node->getStartFrame());
}

void MiniGameCatchFly::Frog::Initialize()
{
	// Forgets the last puzzle's catches and shows the waiting pose. It uses both nodes, so it may
	// run only after Load has succeeded.
	touched = false;
	eatenCount = 0;
	for (Insect*& e : eaten)
		e = nullptr;
	mTargetInsect = nullptr;
	idle = true;
	tongueOut = false;
	mTongue->setVisible(false);
	PlayClip(WAITING, true);
}

bool MiniGameCatchFly::Frog::HasEaten(int kind) const
{
	for (int i = 0; i < eatenCount; ++i)
		if (eaten[i]->mType == kind)
			return true;
	return false;
}

void MiniGameCatchFly::Frog::SetAction()
{
	// The sideways distance in world units selects how far the body turns: 3.5 plays the 30 degree
	// left turn, -6 the 60 degree right turn, and anything from -2 to 2 shoots straight up.
	const f32 d = mTargetInsect->node ? mTargetInsect->node->getPosition().X - node->getPosition().X : 0.0f;
	int clip = UP;
	if (d > 5)
		clip = TURN_LEFT_60;
	else if (d > 2)
		clip = TURN_LEFT_30;
	else if (d < -5)
		clip = TURN_RIGHT_60;
	else if (d < -2)
		clip = TURN_RIGHT_30;
	PlayClip(clip, false);
	MiniGameServices::Stop(k_SndTongue);
	MiniGameServices::Play(k_SndTongue, 1);
}

void MiniGameCatchFly::Frog::StartEat()
{
	NM_ASSERT(mTargetInsect != __null);
	mTongue->setVisible(true);
	NM_ASSERT(mTongue->isVisible());
	mTongue->setLoopMode(true);
	mTongue->setCurrentFrame((f32)mTongue->getStartFrame() + 0.1f);
	mTongue->setAnimationSpeed(10.0f);
	tongueOut = false;
	// From here until Update sets it again the shot is running; UpdateOnShowPuzzle waits on this
	// flag before it goes to the next shot.
	idle = false;
	// Only an insect still flying is swallowed: a shot left without one to aim at is
	// aimed at an insect already eaten, which stays with the frog that ate it.
	swallow = mTargetInsect->caught && mTargetInsect->active;
	catchStart = swallow && mTargetInsect->node ? mTargetInsect->node->getPosition() : core::vector3df(0, 0, 0);
	SetAction();
	UpdateTongue();
}

void MiniGameCatchFly::Frog::UpdateTongue()
{
	NM_ASSERT(mTargetInsect != __null);
	core::vector3df J(0, 0, 0);
	scene::IAnimatedMesh* mesh = node->getMesh();
	if (mesh && mesh->getMeshType() == scene::EAMT_SKINNED)
	{
		scene::ISkinnedMesh* skinned = static_cast<scene::ISkinnedMesh*>(mesh);
		const s32 joint = skinned->getJointNumber(k_TongueJoint);
		if (joint >= 0)
			J = skinned->getAllJoints()[joint]->GlobalAnimatedMatrix.getTranslation();
	}
	mTongue->setPosition(J);
	// J is in the frog's own space and serves as the tongue's local position. R is the same point
	// in world units, needed to get the direction to the insect. It is worked out anew on each
	// update because the insect keeps moving.
	const core::vector3df R = node->getPosition() + J * node->getScale();
	const core::vector3df T = owner->ScreenToWorld((int)mTargetInsect->x, (int)mTargetInsect->y, k_InsectDepth);
	mTongue->setRotation(MiniGameKit::TurnFromMinusZ(T - R));
	mTongue->setScale(core::vector3df(2.5f, 5.0f, 2.5f));
	// Update reads the tongue's absolute position right after this call, so it has to be brought
	// up to date here.
	mTongue->updateAbsolutePosition();
}

void MiniGameCatchFly::Frog::Update()
{
	node->setPosition(position);
	// The body's transform must be current before the tongue is placed from it.
	node->updateAbsolutePosition();
	if (idle)
		return;
	UpdateTongue();
	if (!tongueOut && (int)mTongue->getFrameNr() > 3)
		tongueOut = true;
	const f32 f = mTongue->getFrameNr(), e = (f32)mTongue->getEndFrame();
	// In the second half of the clip the insect is drawn in from where the shot began towards the
	// tongue's root. With 20 frames, frame 15 puts it three quarters of the way.
	if (f > e / 2 && swallow && mTargetInsect->node)
		mTargetInsect->node->setPosition(catchStart + (mTongue->getAbsolutePosition() - catchStart) * (f / e));
	// The tongue clip loops, so the shot is ended 1.2 frames early, before the frame number can
	// wrap to the start. At 10 frames a second that is a margin of 0.12 seconds.
	if (f > e - 1.2f)
	{
		idle = true;
		mTongue->setVisible(false);
		if (swallow && eatenCount < INSECTS)
		{
			eaten[eatenCount++] = mTargetInsect;
			// An eaten insect stops flying, is no longer drawn and cannot be chosen or swallowed
			// again, so it appears in one eaten list only.
			mTargetInsect->active = false;
		}
		PlayClip(WAITING, true);
	}
}

void MiniGameCatchFly::Frog::SetRotation(const core::vector3df& euler)
{
	node->setRotation(EulerQuaternion(euler.X, euler.Y, euler.Z));
}

void MiniGameCatchFly::Frog::SetCheckAnswerAction(frogResultType t)
{
	PlayClip(t == OPEN ? CLIP_OPEN : (t == WRONG ? CLIP_WRONG : CLIP_CORRECT), false);
}

// ------------------------------------------------------------------ minigame

MiniGameCatchFly::MiniGameCatchFly()
	: MiniGame("CatchFly"), m_centreX(0), m_centreY(0), m_width(0), m_height(0), m_layoutScale(1.0f), m_tutoStep(0),
	  m_catcher(nullptr), m_selectedFrog(-1), m_showTimer(0.0f), m_shotIndex(0), m_wait(0.0f), m_showStep(STEP_START),
	  m_askedKind(0), m_started(false), chooseFrog(nullptr), m_iconX(0), m_bConfigOk(false), m_bSceneOk(false),
	  m_bSpriteOk(false)
{
	// Insect i is of kind i, so there is one insect of each kind, and the kind also serves as the
	// index of its title icon.
	for (int i = 0; i < INSECTS; ++i)
	{
		m_order[i] = i;
		m_insects[i].owner = this;
		m_insects[i].mType = i;
		m_insects[i].speedFactor = 1.0f;
		m_icons[i] = nullptr;
	}
	for (int k = 0; k < FROGS; ++k)
	{
		m_frogs[k].owner = this;
		m_lotus[k] = nullptr;
	}
	SetCurrentLevel(0);
	m_bConfigOk = LoadConfig();
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 530;
	m_nTutoCursorStartY = 400;
	m_sfx[0] = k_SndTongue;
	m_nSfxCount = 1;
}

MiniGameCatchFly::~MiniGameCatchFly() = default;

bool MiniGameCatchFly::LoadConfig()
{
	if (m_levels.LoadConfig(k_Config))
		return true;
	Logging::Warn(LogCat::MiniGame, "CatchFly: the tuning script cannot be used; every state ends at once\n");
	return false;
}

core::vector3df MiniGameCatchFly::ScreenToWorld(int x, int y, float depth) const
{
	return Stage() ? Stage()->ScreenToWorldAtCamZ(x, y, depth, m_pSceneMgr) : core::vector3df(0, 0, 0);
}

bool MiniGameCatchFly::Load()
{
	MiniGame::Load();
	const char* scene = k_FrogScenes[b_sceneChange ? 1 : 0];
	// The flag is static, so successive loads take turns between the two frog scenes.
	b_sceneChange = !b_sceneChange;
	m_bSceneOk = m_pSceneMgr->loadScene(scene);
	for (int k = 0; k < FROGS && m_bSceneOk; ++k)
		m_bSceneOk = m_frogs[k].Load(k);
	if (!m_bSceneOk)
		Logging::Warn(LogCat::MiniGame, "CatchFly: \"%s\" lacks the frogs, their tongues or the \"%s\" joint; every state ends at once\n",
				scene, k_TongueJoint);
	// A trial load into a local object, which decides whether the insect and icon nodes are
	// created from the same files.
	AnimObject2D bugs;
	m_bSpriteOk = MiniGameServices::LoadSprite(bugs, k_BugSprite, k_BugImage);
	if (!m_bSpriteOk)
		Logging::Warn(LogCat::MiniGame, "CatchFly: cannot load \"%s\"; every state ends at once\n", k_BugSprite);
	if (m_bSpriteOk)
		for (Insect& in : m_insects)
			in.Load();

	NMStageManager* stage = Stage();
	for (int k = 0; k < FROGS && stage; ++k)
	{
		const int id = s_3dObjectStartNodeId++;
		stage->AddMinigameMeshNode(k_LotusMesh, id, SCENE_INDEX_MINIGAME, false);
		m_lotus[k] = stage->GetMinigameNodeByID(id, SCENE_INDEX_MINIGAME);
		if (m_lotus[k])
		{
			NoDepth(m_lotus[k]);
			m_lotus[k]->setVisible(true);
		}
	}

	// The title icon sits in the middle of the gap the question leaves for it.
	const std::wstring question = GameText(k_TextQuestion);
	// Measures the text before the gap and the whole line with one space in the gap. A question
	// without the marker gives an empty prefix.
	const size_t gap = question.find(L"%ls");
	const std::wstring prefix = gap == std::wstring::npos ? std::wstring() : question.substr(0, gap);
	const std::wstring measured = FillTextGap(question, L" ", nullptr);
	m_iconX = m_centreX;
	if (Font* font = m_pTitleFont)
	{
		const bool table = font->GetMode() == Font::MODE_TABLE;
		// The scale and letter gap must be set before measuring, since the lengths depend on them.
		font->SetScale(table ? 0.7f : 1.5f);
		font->SetHorGap(table ? -7 : 0);
		const int P = font->GetOneLineLength(prefix.c_str(), -1);
		const int F = font->GetOneLineLength(measured.c_str(), -1);
		const int S = font->GetOneLineLength(L" ", -1);
		const int c = (!table || LangMgr::IsGerman()) ? -15 : ((LangMgr::IsItalian() || LangMgr::IsFranch()) ? -10 : -5);
		// Starts at the line's left end, moves past the prefix and half a space, then applies the
		// language correction. With F = 600, P = 200, S = 20 and c = -5 the icon is 95 left of
		// m_centreX.
		m_iconX = (int)((float)m_centreX - (float)F / 2.0f + (float)P + (float)(S / 2) + (float)c);
		font->SetScale(1.0f);
	}
	if (m_bSpriteOk)
		for (int k = 0; k < INSECTS; ++k)
		{
			// All icons are put at the same spot with one frame each; RenderAskedIcon draws just
			// the one that is asked for.
			NMAspriteSceneNode* icon = new NMAspriteSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr,
					s_3dObjectStartNodeId++, k_BugSprite, k_BugImage, core::vector3df(0, 0, 0), core::quaternion(),
					core::vector3df(1, 1, 1));
			icon->drop();
			icon->setVisible(true);
			icon->setMaterialType(k_AlphaChannel);
			NoDepth(icon);
			icon->SetFrame(k);
			m_icons[k] = icon;
		}
	PlaceIcons(m_iconX);
	CalculateCoordinate();

	m_fTitleBGScale = GetTitleBGScale(m_pTitleFont, FillTextGap(question, L"    ", nullptr).c_str(), -1, true, -7);
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, 80, m_fTitleBGScale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	m_nResultMarkOffsetY = -50;
	return true;
}

void MiniGameCatchFly::PlaceIcons(int x)
{
	const core::vector3df at = ScreenToWorld(x, 80, k_FrogDepth);
	for (NMAspriteSceneNode* icon : m_icons)
		if (icon)
		{
			icon->setPosition(at);
			icon->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
		}
}

void MiniGameCatchFly::CalculateCoordinate()
{
	m_width = m_viewportW;
	m_height = m_viewportH;
	m_centreX = m_viewportX + m_width / 2;
	m_centreY = m_viewportY + m_height / 2;
	const float k = m_layoutScale;
	const core::quaternion tilt = EulerQuaternion(-k_Pi / 16, 0, 0);
	// Frog 0 stands on the right, frog 1 on the left and frog 2 between them. With a centre of
	// (400, 240) and a scale of 1 they are at (600, 430), (200, 430) and (400, 420).
	const int points[FROGS][2] = {
		{(int)(200 * k + (float)m_centreX), (int)(190 * k + (float)m_centreY)},
		{(int)(-200 * k + (float)m_centreX), (int)(190 * k + (float)m_centreY)},
		{m_centreX, (int)(190 * k + (float)m_centreY - 10)},
	};
	for (int i = 0; i < FROGS; ++i)
	{
		Frog& f = m_frogs[i];
		f.position = ScreenToWorld(points[i][0], points[i][1], k_FrogDepth);
		// The screen point is kept beside the world position because the touch test and the
		// tutorial cursor work in screen units.
		f.screenX = (float)points[i][0];
		f.screenY = (float)points[i][1];
		if (m_lotus[i])
		{
			m_lotus[i]->setPosition(f.position);
			m_lotus[i]->setRotation(tilt);
			m_lotus[i]->setScale(core::vector3df(0.15f, 0.15f, 0.15f));
		}
	}
}

// ------------------------------------------------------------------ puzzle

void MiniGameCatchFly::GenerateDiffArray()
{
	m_levels.GenerateShotHits();
}

void MiniGameCatchFly::GeneratePuzzle()
{
	if (!IsPlayable())
		return;
	SetLevelData(m_nCurLevel);
	const int n = m_levels.m_insectCount;
	for (Frog& f : m_frogs)
		f.Initialize();
	for (int i = 0; i < INSECTS; ++i)
		m_order[i] = i;
	// Shuffles the insects; the first n in m_order fly in this puzzle and the others are switched
	// off.
	for (int j = INSECTS - 1; j >= 1; --j)
		std::swap(m_order[Rand(0, j)], m_order[j]);
	const int W = m_width;
	for (int i = 0; i < INSECTS; ++i)
	{
		Insect& in = m_insects[m_order[i]];
		if (i >= n)
		{
			in.active = false;
			continue;
		}
		// With one or two insects the whole height from 120 to 320 is open. Three or four are
		// split into an upper and a lower half by pairs. From five on there are three bands, so
		// the fifth insect stays between 200 and 280.
		int rect[4] = {200, W - 200, 120, 320};
		if (n == 3 || n == 4)
		{
			rect[2] = i < 2 ? 120 : 220;
			rect[3] = i < 2 ? 220 : 320;
		}
		else if (n >= 5)
		{
			const int bands[3][4] = {{200, W - 200, 100, 180}, {180, W - 200, 260, 340}, {180, W - 200, 200, 280}};
			const int* b = bands[i < 2 ? 0 : (i < 4 ? 1 : 2)];
			std::copy(b, b + 4, rect);
		}
		in.active = true;
		// Undoes the enlargement that UpdateOnCheckAnswer gives the asked insect.
		if (in.node)
			in.node->setScale(core::vector3df(0.05f, 0.05f, 0.05f));
		in.xMin = rect[0];
		in.xMax = rect[1];
		in.yMin = rect[2];
		in.yMax = rect[3];
		in.x = (float)Math::Rand(in.xMin, in.xMax);
		in.y = (float)Math::Rand(in.yMin, in.yMax);
		// Needs both the box and the starting point set above, since the velocity is derived from
		// them.
		in.ChangeTarget();
		in.caught = false;
	}
	GenerateDiffArray();
	m_showTimer = 0.0f;
	m_shotIndex = 0;
	m_showStep = STEP_START;
	m_started = false;
	m_nZoomElementId = -1;
	m_selectedFrog = -1;
	PlaceIcons(m_iconX - 8);
}

void MiniGameCatchFly::InitCatchOneInsect(int shot)
{
	bool allReady = true;
	for (const Frog& f : m_frogs)
		allReady = allReady && f.idle;
	NM_ASSERT(allReady);
	Insect* candidates[INSECTS];
	int g = 0;
	// Only insects still in flight and not yet promised to a frog can be chosen.
	for (Insect& in : m_insects)
		if (in.active && !in.caught)
			candidates[g++] = &in;
	const int h = Rand(0, 2), c = Rand(0, g - 1);
	m_catcher = &m_frogs[h];
	if (g == 0)
	{
		// With nothing left to catch the frog still needs a target to aim at. No insect is active
		// at this point, so StartEat swallows nothing.
		m_catcher->mTargetInsect = &m_insects[0];
		return;
	}
	Insect* target = candidates[std::min(std::max(c, 0), g - 1)];
	// The shot plan decides between hit and miss. A missed insect stays unmarked and may be the
	// target of a later shot.
	if (m_levels.m_shotHits[shot])
		target->caught = true;
	m_catcher->mTargetInsect = target;
}

int MiniGameCatchFly::RightFrog() const
{
	// Returns -1 when no frog has swallowed the asked kind.
	for (int j = 0; j < FROGS; ++j)
		if (m_frogs[j].HasEaten(m_askedKind))
			return j;
	return -1;
}

// ------------------------------------------------------------------ states

void MiniGameCatchFly::SetTitle(const wchar_t* text)
{
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, 80, m_fTitleBGScale, 255);
	// Converts the screen point at height 80 into coordinates counted from the screen centre with
	// y pointing up: a screen height of 480 gives y = 160.
	const int x = (m_viewportX + m_viewportW / 2) - SCREEN_WIDTH / 2, y = SCREEN_HEIGHT / 2 - 80;
	MiniGameKit::PuzzleTitle(*this, text, x, y, true);
	// Starts the title at size zero so that it can grow into view.
	m_fZoomScale = 0.0f;
}

void MiniGameCatchFly::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_ShowPuzzle:
		SetTitle(GameText(k_TextWatch));
		break;
	case MGS_Answer:
	case MGS_TutoAnswer:
		SetTitle(FillTextGap(GameText(k_TextQuestion), L"    ", nullptr).c_str());
		// Shrinks the icon to nothing in width and height; PulseIcon then sets its size on each
		// update of the answer states.
		if (m_askedKind >= 0 && m_askedKind < INSECTS && m_icons[m_askedKind])
			m_icons[m_askedKind]->setScale(core::vector3df(0.0f, 0.0f, 0.05f));
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
	m_tutoStep = 0;
}

void MiniGameCatchFly::UpdateFrogs()
{
	// The frogs' and tongues' clips run on the engine clock whether or not a frame is
	// drawn; the drawing's own pass at the same time then moves nothing further.
	m_pSceneMgr->getRootSceneNode()->OnAnimate(MiniGameServices::GetDeviceTime());
	for (Frog& f : m_frogs)
		f.Update();
	// The outer frogs are turned by 11.25 degrees in opposite directions; the middle one keeps the
	// rotation from its scene.
	m_frogs[0].SetRotation(core::vector3df(0, k_Pi / 16, 0));
	m_frogs[1].SetRotation(core::vector3df(0, -k_Pi / 16, 0));
}

void MiniGameCatchFly::PulseIcon()
{
	const float s = SetZoomInOutLining(2, 0.3f, 160, 0.375f);
	if (m_askedKind >= 0 && m_askedKind < INSECTS && m_icons[m_askedKind])
		m_icons[m_askedKind]->setScale(core::vector3df(0.05f * s, 0.05f * s, 0.05f));
}

int MiniGameCatchFly::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameCatchFly::UpdateOnShowPuzzle()
{
	if (!IsPlayable())
		return 1;
	PopPuzzleTitle(1);
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	m_showTimer += dt;
	// Insects fly on a clock slowed to 70 percent, while the shot timer runs at full speed. They
	// move before UpdateFrogs, so the tongue's pull has the last word on where a caught insect is
	// shown.
	for (Insect& in : m_insects)
		in.update(dt * 0.7f);
	UpdateFrogs();
	if (!m_started)
	{
		// Lets a tenth of a second pass before the first shot is prepared.
		if (m_showTimer > 0.1f)
			m_started = true;
		return 0;
	}
	switch (m_showStep)
	{
	case STEP_START:
		m_showTimer = 0.0f;
		// The target is chosen now but shot at only after the wait; a spacing of 1.5 gives 1.4
		// seconds in which it flies on.
		m_wait = m_levels.m_spacing - 0.1f;
		m_showStep = STEP_WAIT;
		InitCatchOneInsect(m_shotIndex);
		break;
	case STEP_WAIT:
		if (m_showTimer > m_wait)
		{
			m_catcher->StartEat();
			m_showStep = STEP_SHOOT;
		}
		break;
	case STEP_SHOOT:
		// The frog turns idle when its tongue is back, so two shots never overlap and
		// InitCatchOneInsect finds all frogs ready.
		if (m_catcher->idle)
		{
			++m_shotIndex;
			if (m_shotIndex < m_levels.m_shotCount)
				m_showStep = STEP_START;
			else
			{
				m_showTimer = 0.0f;
				// The question is drawn after the last shot, from the insects that took part in
				// this puzzle.
				m_askedKind = m_insects[m_order[Rand(0, m_levels.m_insectCount - 1)]].mType;
				m_showStep = STEP_DONE;
			}
		}
		break;
	case STEP_DONE:
		return m_showTimer > 0.2f ? 1 : 0;
	default:
		break;
	}
	return 0;
}

int MiniGameCatchFly::UpdateOnAnswer()
{
	if (!IsPlayable())
		return 1;
	PulseIcon();
	UpdateFrogs();
	// Ignores the pointer for the first 209 milliseconds of the state.
	if (GameHelper::m_stateLapse <= 209)
		return 0;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse)
		return 0;
	const int cx = mouse->GetCursorX(), cy = mouse->GetCursorY();
	int touched = -1;
	for (int j = 0; j < FROGS; ++j)
	{
		// The flag is refreshed for each frog, as the wrong-answer branch below reads it; the
		// lowest index wins if several are in reach.
		Frog& f = m_frogs[j];
		f.touched = Reach(std::abs((int)(f.screenX - (float)cx)), std::abs((int)(f.screenY - (float)cy))) < 80;
		if (f.touched && touched < 0)
			touched = j;
	}
	if (touched >= 0)
		m_selectedFrog = touched;
	if (mouse->WasButtonReleased(0) && touched >= 0 && m_nAnswerResult == ANSWER_NONE)
	{
		Frog& chosen = m_frogs[m_selectedFrog];
		const bool right = chosen.HasEaten(m_askedKind);
		SetAnswerResult(right, CalcAnswerSpeed());
		if (right)
			chosen.SetCheckAnswerAction(Frog::CORRECT);
		else
		{
			chosen.SetCheckAnswerAction(Frog::WRONG);
			// After a wrong choice the frog that did eat the asked kind plays the correct clip and
			// becomes the selected one, so that UpdateOnCheckAnswer lets the insect out of its
			// mouth.
			for (int j = 0; j < FROGS; ++j)
				if (!m_frogs[j].touched && m_frogs[j].HasEaten(m_askedKind))
				{
					m_frogs[j].SetCheckAnswerAction(Frog::CORRECT);
					m_selectedFrog = j;
				}
		}
	}
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameCatchFly::UpdateOnCheckAnswer()
{
	if (!IsPlayable())
		return 1;
	UpdateFrogs();
	if (GameHelper::m_stateLapse > 1200)
		return 1;
	if (m_selectedFrog < 0)
		return 0;
	// The asked insect comes out of the mouth of the frog that ate it.
	Frog& f = m_frogs[m_selectedFrog];
	const f32 fr = f.node->getFrameNr(), e = (f32)f.node->getEndFrame();
	// Waits until a tenth of the result clip has played.
	if (e < 10 * fr)
	{
		const f32 g = 5 * fr / e;
		// The height above the tongue grows from 2.5 at a tenth of the clip to 3.75 at a fifth and
		// is held there. At a fifth, g is 1 and (1 + 0.5) * 2.5 = 3.75, so there is no jump.
		const f32 rise = g > 1 ? 3.75f : (g + 0.5f) * 2.5f;
		for (int i = 0; i < f.eatenCount; ++i)
		{
			Insect* in = f.eaten[i];
			if (in->mType != m_askedKind || !in->node)
				continue;
			in->node->setPosition(f.mTongue->getAbsolutePosition() + core::vector3df(0, rise, 0));
			in->node->setScale(core::vector3df(0.075f, 0.075f, 0.075f));
			// Makes RenderInsects draw it again. It does not fly off, because insects are moved
			// only in UpdateOnShowPuzzle.
			in->active = true;
		}
	}
	return 0;
}

int MiniGameCatchFly::UpdateOnTutoAnswer()
{
	if (!IsPlayable())
		return 1;
	PulseIcon();
	UpdateFrogs();
	if (m_tutoStep == 0)
		for (int j = 0; j < FROGS; ++j)
			for (int i = 0; i < m_frogs[j].eatenCount; ++i)
				if (m_frogs[j].eaten[i]->mType == m_askedKind)
				{
					// Sends the cursor to the frog that holds the asked insect. Setting m_tutoStep
					// to 1 keeps the move from being ordered again on later updates, and the
					// answer is given once the cursor has finished.
					m_pTutoCursor->DoMoveTo((int)m_frogs[j].screenX, (int)m_frogs[j].screenY, 0.8f, false);
					m_pTutoCursor->DoClick(false);
					chooseFrog = &m_frogs[j];
					m_selectedFrog = j;
					m_tutoStep = 1;
				}
	if (m_tutoStep == 1 && m_pTutoCursor->IsActionFinished() && m_nAnswerResult == ANSWER_NONE)
	{
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		if (chooseFrog)
			chooseFrog->SetCheckAnswerAction(Frog::CORRECT);
	}
	if (m_nAnswerResult == ANSWER_NONE)
		return 0;
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

// ------------------------------------------------------------------ drawing

void MiniGameCatchFly::RenderLeavesAndFrogs()
{
	if (!m_bSceneOk)
		return;
	for (int i = 0; i < FROGS; ++i)
	{
		// The leaf is drawn without a depth test, so the order decides what covers what: leaf,
		// then frog, then the tongue while a shot is running.
		if (m_lotus[i])
			m_lotus[i]->render();
		const Frog& f = m_frogs[i];
		f.node->render();
		if (!f.idle && f.mTongue->isVisible())
			f.mTongue->render();
	}
}

void MiniGameCatchFly::RenderInsects()
{
	for (const Insect& in : m_insects)
		if (in.active && in.node)
		{
			GFX_Start3DRender(true, m_pSceneMgr);
			in.node->render();
			GFX_End3DRender();
		}
}

void MiniGameCatchFly::RenderAskedIcon()
{
	if (m_askedKind >= 0 && m_askedKind < INSECTS && m_icons[m_askedKind])
		m_icons[m_askedKind]->render();
}

void MiniGameCatchFly::RenderOnCreatePuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	RenderLeavesAndFrogs();
	GFX_End3DRender();
}

void MiniGameCatchFly::RenderOnShowPuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	RenderLeavesAndFrogs();
	GFX_End3DRender();
	RenderInsects();
}

void MiniGameCatchFly::RenderOnAnswer()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	// Comes after the title nodes so that the icon is drawn over the gap in the question.
	RenderAskedIcon();
	RenderLeavesAndFrogs();
	GFX_End3DRender();
}

void MiniGameCatchFly::RenderOnCheckAnswer()
{
	RenderOnAnswer();
	// The insects are left out while the player answers and return here, after the frogs, so the
	// released one appears in front. Insects that were never caught are still active and show up
	// too.
	RenderInsects();
}
