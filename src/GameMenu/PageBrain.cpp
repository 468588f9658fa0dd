/*
 * Plays the result of a brain test as a timed show, then hands over to the title bar. SetTestData
 * gives the two capacities, and CreateMenuItemSceneNode loads the pictures and resets the
 * counters. Update then fills four stages one after another; Paint uses the first three as
 * opacities and their count to choose what is drawn. Paint also advances the rolling number, so
 * the two must run together: until RollEnded is true, Update returns -1. Once the roll has
 * stopped, the same two capacities decide the sound and the choice of fireworks or clouds.
 */
#include "GameMenu/PageBrain.h"

#include "3D/CoachManager.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "GameMenu/EffectFireWorks.h"
#include "GameMenu/GradeStamp.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"
#include "TipsFactory.h"
#include "Utility/UniqueTimer.h"

#include <cmath>
#include <string>

using namespace irr;

const char* const PageBrain::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/brain.bsprite",
	"data/menu/brain.png",
	"data/menu/confirm.bsprite",
	"data/menu/confirm.png",
	"data/menu/icon_charts.png",
	"data/menu/font_brainnum.bsprite",
	"data/menu/font_brainnum_black.png",
	"data/menu/font_brainnum_orange.png",
	"data/2d/font_motionblur.bsprite",
	"data/2d/font_motionblur.png",
};

namespace
{
	enum { SOUND_RAISE = 60, SOUND_THUNDER = 62, ROLL_ANIM = 10 };

	// Null when the sprite node cannot be made, which Paint and RollEnded allow for. The caller
	// holds the one reference and gives it back with DropNode.
	NMAspriteSceneNode* NewDigitNode(scene::ISceneManager* smgr, const char* sprite, const char* image)
	{
		NMAspriteSceneNode* node = GradeStamp::NewSpriteNode(nullptr, smgr, sprite, image);
		if (!node)
			return nullptr;
		node->getMaterial(0).MaterialType = (video::E_MATERIAL_TYPE)14;
		node->setMaterialFlag(video::EMF_ZBUFFER, false);
		node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		return node;
	}

	// The assert holds the page to being the last owner, so this drop frees the node. Clearing the
	// caller's pointer makes a second call do nothing.
	void DropNode(NMAspriteSceneNode*& node)
	{
		if (!node)
			return;
		NM_ASSERT(node->getReferenceCount() == 1);
		node->drop();
		node = nullptr;
	}

	//! A brain frame at a scale from a capacity: 1.5 at 100 %, by area; a negative
	//! capacity shows nothing rather than the root of a negative number.
	float BrainScale(int capacity)
	{
		// A capacity of 25 gives 0.75: half the width and half the height of the brain at 100, so
		// a quarter of its area.
		return capacity <= 0 ? 0.0f : (float)(std::sqrt((double)capacity / 100.0) * 1.5);
	}

	// Sprite animations run on real time, while the stages in Update run on the game clock.
	float RealFrameTime()
	{
		return (float)gRealTimeInterval;
	}
}

PageBrain::PageBrain()
	: m_nTitleTxtId(TITLE_TEXT), m_data(), m_nPrevious(0), m_nCurrent(0), m_nShown(0), m_nStageCount(0),
	  m_fStage{0, 0, 0, 0}, m_bCoachCue(true), m_bBarRestored(false), m_bRaiseSound(false), m_pBrain(nullptr),
	  m_pClouds(nullptr), m_pNumber(nullptr), m_pRolling(nullptr), m_pParticles(nullptr), m_pFireworks(nullptr)
{
	SetName("Brain");
	m_titleId = TITLE_TEXT;
	m_pClouds = new AnimObject2D;
	MiniGameServices::LoadSprite(*m_pClouds, "data/2d/blackclouds.bsprite", "data/2d/blackclouds.png");
	m_pClouds->SetEnabled(true);
	m_pClouds->SetVisible(true);
	m_pClouds->SetScale(1.5f, 1.5f);
	m_pClouds->SetAnimation(1, 100000);
	m_pClouds->SetPosition(430, 92, 0);
	m_pClouds->SetTickLength(25.0f);
	// State 0 offers no button during the show; Update sets 8 on each frame after the roll has
	// stopped.
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(0);
}

PageBrain::~PageBrain()
{
	DropNode(m_pNumber);
	DropNode(m_pRolling);
	delete m_pBrain;
	// The fireworks were built on the particle manager, so they go before it.
	delete m_pFireworks;
	delete m_pParticles;
	delete m_pClouds;
}

// The whole record is kept beside the two numbers: Update passes it to the coach's remark and
// Paint compares its capacities to choose fireworks or clouds. Set it before the first Update,
// because Music picks the track from the two numbers.
void PageBrain::SetTestData(tagDailyTestDataEvaluation data)
{
	m_data = data;
	m_nPrevious = data.nLast;
	m_nCurrent = data.nCurrent;
}

int PageBrain::CreateMenuItemSceneNode(int)
{
	// The count-up, the later stages and the coach's cue start over on every call. When the layout
	// already has a scene manager the rest is skipped, and the pictures and nodes are kept.
	m_nShown = 0;
	for (int i = 1; i < STAGES; ++i)
		m_fStage[i] = 0.0f;
	m_bCoachCue = true;
	if (m_layout.m_core.smgr)
		return 0;
	m_layout.initSceneMgr();
	scene::ISceneManager* smgr = m_layout.m_core.smgr;
	// Without a scene manager there are no particles, fireworks or digit nodes. The brain sprite
	// is still loaded, and Update and Paint check these pointers before using them.
	if (!m_pParticles && smgr)
	{
		m_pParticles = new ParticleFXManager;
		m_pParticles->Initialize(smgr);
		m_pFireworks = new EffectFireWorks(m_pParticles);
	}
	m_pBrain = new AnimObject2D;
	MiniGameServices::LoadSprite(*m_pBrain, mResource[1], mResource[2]);
	m_pBrain->SetEnabled(true);
	m_pBrain->SetVisible(true);
	m_pBrain->SetScale(1.5f, 1.5f);
	m_pBrain->SetAnimation(0, -1);
	if (smgr)
	{
		m_pNumber = NewDigitNode(smgr, mResource[6], mResource[7]);
		m_pRolling = NewDigitNode(smgr, mResource[9], mResource[10]);
		if (m_pRolling)
		{
			m_pRolling->SetAnimation(ROLL_ANIM, 6);
			m_pRolling->setVisible(true);
		}
	}
	return 0;
}

// The bounds are exclusive, so 69 gives 21 and 70 gives 22. Only exactly 100 gives 24, and the -1
// above it makes Paint play no rank sound.
int PageBrain::RankSound(int capacity)
{
	if (capacity < 50)
		return 20;
	if (capacity < 70)
		return 21;
	if (capacity < 90)
		return 22;
	if (capacity < 100)
		return 23;
	return capacity == 100 ? 24 : -1;
}

bool PageBrain::RollEnded() const
{
	AnimObject2D* roll = m_pRolling ? m_pRolling->GetAnimObject() : nullptr;
	// Without its sprite the number cannot roll: the page does not hold the player.
	if (!roll || !roll->GetSprite())
		return true;
	return roll->HasEnded();
}

int PageBrain::Update()
{
	const int music = Music();
	// The delayed pool is checked too, because PlayIn starts the track after a delay: without that
	// check each frame of the wait would queue it again.
	if (SoundPlayer* player = MiniGameServices::GetSoundPlayer())
		if (!player->IsRealPlaying(music) && !player->IsInDelayedPool(music))
		{
			player->StopLoopingSound();
			player->PlayIn(500, music, -1, 1.0f, 0);
		}

	// The interval is in milliseconds, so a stage gains 1.6 a second and is full after 0.625 s; a
	// frame of 50 ms adds 0.08.
	const float step = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f * 1.6f;
	// A stage grows from the frame after the one before it ended: the later stages are
	// looked at first, before their predecessors move this frame.
	m_nStageCount = 0;
	for (int i = STAGES - 1; i >= 0; --i)
	{
		if (i == 0 || m_fStage[i - 1] >= 1.0f)
			m_fStage[i] += step;
		// A stage counts from 0.8 but the next one waits for 1.0, so the count goes up about 0.5 s
		// into a stage, an eighth of a second before the next begins to grow.
		if (m_fStage[i] >= 0.8f)
			++m_nStageCount;
		if (m_fStage[i] >= 1.0f)
			m_fStage[i] = 1.0f;
	}

	if (m_nStageCount > 1)
	{
		if (m_pBrain)
			m_pBrain->Update(RealFrameTime());
		if (m_pParticles)
			m_pParticles->Update();
	}
	if (m_nStageCount > 2)
	{
		// Goes up by one per frame, not per unit of time. If the roll stops first, Paint sets the
		// final value.
		if (m_nShown < m_nCurrent)
			++m_nShown;
		// The cue is used up even when there is no coach; CreateMenuItemSceneNode sets it again.
		if (m_bCoachCue)
		{
			if (CoachManager* coach = CoachManager::msSingleton)
			{
				coach->m_bRender = true;
				coach->m_bShowTips = true;
				if (coach->m_pPageTips)
					TipsFactory::GenTextAfterDT(m_data);
				coach->SetCoachPositon(core::vector3df(88, -140, 200));
				core::vector3df target(47, -129, 190);
				coach->SetCoachSmoothToTarget(500, -1, &target, nullptr, nullptr);
			}
			m_bCoachCue = false;
		}
	}
	// With a sprite to roll, the number moves on in Paint alone, and there only from a stage count
	// of 2, so this exit is taken all through the earlier fades.
	if (!RollEnded())
		return -1;
	PageTB* tb = PageTB::msSingleton;
	NM_ASSERT(tb);
	if (!m_bBarRestored)
	{
		// The title handed over is a copy of the bar's own, so the call does not read from the
		// text it is setting.
		tb->SetTitle(std::wstring(tb->m_title).c_str(), 0, tb->m_nTitleFlags);
		tb->SetHeadEnable(false);
		m_bBarRestored = true;
	}
	// The game object's update of the bar at the start of this frame ran with the mask of
	// the rolling number (nothing offered): the bar looks at this frame's touch again.
	tb->setState(8);
	tb->Update();
	return tb->m_nReleasedButton;
}

// With 75 at scale 1.7 and a gap of 22, the 5 goes to x0 + 32.3, the 7 to x0 and the sign to x0 +
// 69.7.
void PageBrain::DrawNumber(AnimObject2D* sprite, int value, int x0, int y, float scale, int firstDigit, int sign,
		int signGap)
{
	int digits = 0;
	// The test for 0 comes after the division, so the value 0 still counts as one digit.
	for (int v = value; v >= 0;)
	{
		++digits;
		v /= 10;
		if (v == 0)
			break;
	}
	const int k = digits / 2;
	int p = 19 * k;
	for (int v = value, d = 0; d < digits; ++d, v /= 10, p -= 19)
		sprite->PaintFrame(firstDigit + v % 10, x0 + scale * p, (float)y, 0);
	sprite->PaintFrame(sign, x0 + scale * (19 * k + signGap), (float)y, 0);
}

void PageBrain::Paint()
{
	const int SW = SCREEN_WIDTH, SH = SCREEN_HEIGHT;
	GFX_Start2DRender();
	if (m_pBrain && m_pBrain->GetSprite())
	{
		// The brain's pictures share one sprite object, so an alpha or scale set for one frame
		// carries over to the next; both are put back for that reason.
		RenderFX& fx = m_pBrain->GetRenderFX();
		fx.m_alpha = m_fStage[0];
		m_pBrain->SetScale(1.5f, 1.5f);
		m_pBrain->PaintFrame(3, (float)(SW / 5 + 10), (float)(SH / 2 + 50), 0);
		const float prev = BrainScale(m_nPrevious);
		m_pBrain->SetScale(prev, prev);
		m_pBrain->PaintFrame(2, (float)(SW / 5 + 10), (float)(SH / 2 - 50), 0);
		fx.m_alpha = 1.0f;
		m_pBrain->SetScale(1.5f, 1.5f);
		// With one stage counted, frame 4 fades in as a still picture. From two on, the running
		// animation takes its place at the same spot.
		if (m_nStageCount == 1)
		{
			fx.m_alpha = m_fStage[1];
			m_pBrain->PaintFrame(4, (float)(SW / 3), (float)(SH / 2 + 30), 0);
			fx.m_alpha = 1.0f;
		}
		else if (m_nStageCount >= 2)
		{
			m_pBrain->SetPosition(SW / 3, SH / 2 + 30, 0);
			m_pBrain->Draw();
			fx.m_alpha = m_fStage[2];
			m_pBrain->PaintFrame(1, (float)(SW / 2), (float)(SH / 2 + 70), 0);
			const float now = BrainScale(m_nShown);
			m_pBrain->SetScale(now, now);
			m_pBrain->PaintFrame(0, (float)(SW / 2), (float)(SH / 2 - 50), 0);
			fx.m_alpha = 1.0f;
			m_pBrain->SetScale(1.5f, 1.5f);
		}
	}
	if (m_pNumber && m_pNumber->GetAnimObject() && m_pNumber->GetAnimObject()->GetSprite() && m_nPrevious >= 0)
	{
		AnimObject2D* digits = m_pNumber->GetAnimObject();
		digits->SetScale(1.7f, 1.7f);
		digits->GetRenderFX().m_alpha = m_fStage[0];
		const bool one = m_nPrevious < 10;
		DrawNumber(digits, m_nPrevious, one ? SW / 5 - 20 : SW / 5 - 32, SH / 2 + 1, 1.7f, 0, 10, 22);
		digits->GetRenderFX().m_alpha = 1.0f;
	}
	if (m_nStageCount >= 2 && m_pRolling && m_pRolling->GetAnimObject())
	{
		AnimObject2D* roll = m_pRolling->GetAnimObject();
		roll->SetScale(2.0f, 2.0f);
		// m_bRaiseSound marks that the number really rolled. The first frame after the roll uses
		// the mark once, to stop the rising sound and play the rank; a number without a sprite
		// never sets it.
		if (!RollEnded())
		{
			roll->SetPosition(SW / 2, SH / 2 + 30, 0);
			roll->Update(RealFrameTime());
			roll->Draw();
			MiniGameServices::Play(SOUND_RAISE, 1);
			m_bRaiseSound = true;
		}
		else
		{
			if (m_bRaiseSound)
			{
				MiniGameServices::Stop(SOUND_RAISE);
				const int rank = RankSound(m_nCurrent);
				if (rank >= 0)
					MiniGameServices::Play(rank, 1);
				m_bRaiseSound = false;
			}
			// Equal capacities get neither fireworks nor clouds.
			if (m_data.nCurrent > m_data.nLast)
			{
				if (m_pFireworks)
					m_pFireworks->Update();
			}
			else if (m_data.nCurrent < m_data.nLast && m_pClouds)
			{
				if (Root::msSingleton && Root::msSingleton->m_pDriver)
					m_pClouds->SetImage(Root::msSingleton->m_pDriver->getTexture("data/2d/blackclouds.png"));
				m_pClouds->Update(RealFrameTime());
				m_pClouds->Draw();
				if (SoundPlayer* player = MiniGameServices::GetSoundPlayer())
					if (!player->IsRealPlaying(SOUND_THUNDER))
						MiniGameServices::Play(SOUND_THUNDER, 1);
			}
			m_nShown = m_nCurrent;
			if (roll->GetSprite() && m_nShown >= 0)
			{
				const bool one = m_nShown < 10;
				DrawNumber(roll, m_nShown, one ? SW / 2 - 20 : SW / 2 - 33, SH / 2 + 37, 2.0f, 33, 5, 23);
			}
		}
	}
	// The particles have a 3D pass of their own, so the 2D one is closed first. The coach and the
	// title bar come last and lie over both.
	GFX_End2DRender();
	if (m_pParticles && m_layout.m_core.smgr)
	{
		GFX_Start3DRender(true, m_layout.m_core.smgr);
		m_layout.m_core.smgr->setSceneNodeRenderPass((scene::E_SCENE_NODE_RENDER_PASS)6);
		m_pParticles->Render();
		GFX_End3DRender();
	}
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->Render();
	if (PageTB* tb = PageTB::msSingleton)
	{
		tb->Paint(0);
		// Matches Update, which passes on a released button only after the roll.
		if (RollEnded())
			tb->PaintConfirm();
	}
}
