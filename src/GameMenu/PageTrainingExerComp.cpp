/*
 * Plays the end of an exercise in two steps. CreateMenuItemSceneNode rewinds the fall and, the
 * first time, makes the band and a banner that belongs to no scene yet. Update lowers the band,
 * and on arrival attaches the banner to the game's scene; the countdown follows. Paint draws just
 * the band, as the banner is a node of the game's own scene. The one reference to the banner
 * passes from the page to that scene in StartExerComp, and the destructor relies on this.
 */
#include "GameMenu/PageTrainingExerComp.h"

#include "3D/NMAspriteSceneNode.h"
#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

using namespace irr;

const char* const PageTrainingExerComp::k_ExerTexName[5] = {
	"data/2d/exercise_complete_blue.png",
	"data/2d/exercise_complete_green.png",
	"data/2d/exercise_complete_purple.png",
	"data/2d/exercise_complete_red.png",
	"data/2d/exercise_complete_yellow.png",
};

// SPRITE picks entry 5 by position, so the order has to stay in step with it.
const char* const PageTrainingExerComp::mResource[PageTrainingExerComp::RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/2d/exercise_complete_botton.bsprite",
	"data/2d/exercise_complete_botton.png",
	"data/menu/confirm.bsprite",
	"data/menu/confirm.png",
	"data/2d/exercise_complete.bsprite",
	"data/2d/exercise_complete_blue.png",
	"data/2d/exercise_complete_green.png",
	"data/2d/exercise_complete_purple.png",
	"data/2d/exercise_complete_red.png",
	"data/2d/exercise_complete_yellow.png",
	"data/menu/test_icon.bsprite",
	"data/menu/test_icon.png",
};

namespace
{
	enum { SPRITE = 5, BAND_FRAME = 6, SOUND_ARRIVED = 54 };
	const float kFallSpeed = 300.0f;  //!< pixels a second

	//! The stage's colour style; a stage without one (-1) shows blue, as the other menus do.
	int Style()
	{
		return GetMenuColorStyle();
	}

	scene::ISceneManager* GameScene()
	{
		return Root::msSingleton && Root::msSingleton->m_pDevice ? Root::msSingleton->m_pDevice->getSceneManager()
																 : nullptr;
	}

	video::ITexture* Texture(const char* path)
	{
		return Root::msSingleton && Root::msSingleton->m_pDriver ? Root::msSingleton->m_pDriver->getTexture(path)
																 : nullptr;
	}
}

const char* PageTrainingExerComp::StyleImage(int style)
{
	NM_ASSERT(style >= 0 && style < STYLE_COUNT);
	// Styles 4 and 5 both give entry 4.
	return k_ExerTexName[style < 4 ? style : 4];
}

PageTrainingExerComp::PageTrainingExerComp()
	: m_timeLeft(SHOW_MS), m_banner(nullptr), m_band(nullptr), m_firstFrame(true), m_bandX(SCREEN_WIDTH / 2),
	  m_bandY(BAND_START_Y), m_bandScale(3.5f), m_arrived(false)
{
	SetName("chart");
}

PageTrainingExerComp::~PageTrainingExerComp()
{
	delete m_band;
	m_band = nullptr;
	if (m_banner)
	{
		// One reference is expected: the parent's after StartExerComp, released by remove(), or
		// the page's own before it, released by drop().
		NM_ASSERT(m_banner->getReferenceCount() == 1);
		if (m_banner->getParent())
			m_banner->remove();
		else
			m_banner->drop();
		m_banner = nullptr;
	}
}

int PageTrainingExerComp::CreateMenuItemSceneNode(int)
{
	m_firstFrame = true;
	m_bandX = SCREEN_WIDTH / 2;
	m_bandY = BAND_START_Y;
	m_arrived = false;
	// An existing layout scene means the setup was done; a later call just restarts the fall.
	if (m_layout.m_core.smgr)
		return 0;
	m_layout.initSceneMgr();
	const int style = Style();
	NM_ASSERT(style >= 0 && style < STYLE_COUNT);
	m_band = NewMenuSprite(mResource[SPRITE], StyleImage(style), 0.8f);
	InitExerComp(style);
	return 0;
}

void PageTrainingExerComp::InitExerComp(int style)
{
	NM_ASSERT(style < STYLE_COUNT);
	scene::ISceneManager* smgr = GameScene();
	// Headless runs without sprites go without the banner.
	if (m_banner || !smgr || !ASpriteManager::msSingleton)
		return;
	m_banner = new NMAspriteSceneNode(nullptr, smgr, 0, mResource[SPRITE], StyleImage(style), core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	m_banner->SetFrame(LangMgr::GetLangId());
}

void PageTrainingExerComp::StartExerComp()
{
	scene::ISceneManager* smgr = GameScene();
	if (!m_banner || m_banner->getParent() || !smgr)
		return;
	smgr->getRootSceneNode()->addChild(m_banner);
	// addChild took its own reference, so the page gives up the one from new here.
	m_banner->drop();
	// With depth test and depth writes off, the banner is not hidden by nearer things drawn before
	// it.
	m_banner->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
	m_banner->setMaterialFlag(video::EMF_ZBUFFER, false);
	m_banner->setPosition(core::vector3df(0, 0, 10));
	scene::ISceneNodeAnimator* fly =
			smgr->createFlyStraightAnimator(core::vector3df(0, 0, 10), core::vector3df(0, 0, 200), 250, false);
	if (fly)
	{
		m_banner->addAnimator(fly);
		fly->drop();
	}
}

int PageTrainingExerComp::Update()
{
	const int dt = (int)UniqueTimer::GetGameClock().GetIntervalTime();
	float step = (float)dt / 1000.0f;
	if (m_firstFrame)
	{
		// The first step counts as 30 ms whatever the clock says, so a long interval before it
		// can't make the band jump: -100 + 0.03 * 300 = -91.
		step = 0.03f;
		m_firstFrame = false;
	}
	if (!m_arrived)
	{
		m_bandY = (int)((float)m_bandY + step * kFallSpeed);
		if (m_bandY >= BAND_REST_Y)
		{
			m_bandY = BAND_REST_Y;
			m_arrived = true;
			StartExerComp();
			MiniGameServices::Play(SOUND_ARRIVED, 1);
		}
		// The arrival frame still returns the time undiminished; the countdown starts with the
		// next Update and can end below 0.
		return m_timeLeft;
	}
	m_timeLeft -= dt;
	return m_timeLeft;
}

void PageTrainingExerComp::Paint()
{
	if (!m_band)
		return;
	GFX_Start2DRender();
	// Style and texture are fetched for each paint, so the band follows a change of the stage's
	// colour.
	m_band->SetImage(Texture(StyleImage(Style())));
	m_band->SetScale(3.0f * m_bandScale, m_bandScale);
	m_band->PaintFrame(BAND_FRAME, (float)m_bandX, (float)m_bandY, 0);
	GFX_End2DRender();
}

void PageTrainingExerComp::reset()
{
	// The node stays in the scene, hidden, until the destructor removes it.
	if (m_banner)
		m_banner->setVisible(false);
}
