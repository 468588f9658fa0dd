/*
 * Loads, animates, draws and frees the 3D scenery behind and in front of a mini-game. The
 * background and foreground scene managers are made here, while the mini-game's own is handed in.
 * A stage runs through SetCurrentStageID, InitializeCurrentStage, Update and the render calls each
 * frame, then ReleaseCurrentStage, which must come before another stage is chosen. The rest draws
 * an animated 2D backdrop, adds mini-game nodes under offset ids and converts between screen and
 * world positions.
 */
#include "3D/NMStageManager.h"

#include "3D/CoachManager.h"
#include "3D/MirrorNode.h"
#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "Common/AnimObject2D.h"
#include "Common/Config.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/Graphics.h"
#include "FontManager.h"
#include "NMGame.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include "COpenGLESFunctions.h"

using namespace irr;
using namespace irr::scene;

// Indexed by stage id, so the order must follow NM_STAGE_ID. Values 0 to 5 also index
// m_Resource_321go: stage 2 has style 1, the green countdown. -1 means no style.
const int k_MapScene2Style[STAGE_ID_MAX] = { -1, -1, 1, 1, 1, 1, 2, 0, 3, 5, 4, 3, 0, 4, 0, 2, 0, 3, 2, 1 };

const char* const NMStageManager::m_Resource_321go[6] = {
	"data/3d/common/321go_blue.x",
	"data/3d/common/321go_green.x",
	"data/3d/common/321go_purple.x",
	"data/3d/common/321go_red.x",
	"data/3d/common/321go_yellow.x",
	"data/3d/common/321go_autumn.x",
};

namespace
{

struct StageFiles
{
	const char* scene;
	const char* background;
};

// Same index as k_MapScene2Style, so a new stage needs an entry at the same place in both. The
// null scenes load nothing, and RenderStageBackGround skips the null pictures by its STAGE_BAMBOO
// test.
const StageFiles k_StageFiles[STAGE_ID_MAX] = {
	{ nullptr, nullptr },
	{ nullptr, nullptr },
	{ "data/3d/scene_bamboo/scene_bamboo.irr", "data/3d/scene_bamboo/bamboo_background.png" },
	{ "data/3d/scene_bamboo/scene_lotus.irr", "data/3d/scene_bamboo/lotus_background.png" },
	{ "data/3d/scene_forest_1/scene_forest_bg.irr", "data/3d/scene_forest_1/forest_background.png" },
	{ "data/3d/scene_forest_1/scene_forest_bg.irr", "data/3d/scene_forest_1/forest_background.png" },
	{ "data/3d/scene_violet/scene_violet.irr", "data/3d/scene_violet/texturebg_violet.png" },
	{ "data/3d/scene_snow/scene_snow.irr", "data/3d/scene_snow/snow_bg.png" },
	{ "data/3d/scene_rose/scene_rose.irr", "data/3d/scene_rose/texture_rose.png" },
	{ "data/3d/scene_maple/scene_maple.irr", "data/3d/scene_maple/autumn_bg.png" },
	{ "data/3d/scene_music/scene_music.irr", "data/3d/scene_music/mainmenu_new.png" },
	{ "data/3d/scene_number_hunter/scene_number_hunter.irr", "data/3d/scene_number_hunter/nh_bg.png" },
	{ "data/3d/scene_blue/scene_blue.irr", "data/3d/scene_blue/blue_background.png" },
	{ "data/3d/scene_catcher/scene_catcher.irr", "data/3d/scene_catcher/catcher_background.png" },
	{ "data/3d/scene_universe/scene_universe.irr", "data/3d/scene_universe/universe_background.png" },
	{ "data/3d/scene_moonriver/scene_moonriver.irr", "data/3d/scene_moonriver/moonriver_background.png" },
	{ "data/3d/scene_fall/scene_fall.irr", "data/3d/scene_fall/fall_background.png" },
	{ "data/3d/scene_africa/scene_africa.irr", "data/3d/scene_africa/africa_background.png" },
	{ "data/3d/scene_city/scene_city.irr", "data/3d/scene_city/city_background.png" },
	{ "data/3d/scene_china/scene_china.irr", "data/3d/scene_china/china_background.png" },
};

const char* const k_ForestForegroundScene = "data/3d/scene_forest_1/scene_forest_fg.irr";
const char* const k_SnowParticleScene = "data/3d/scene_snow/snowparticletest.irr";

//! Where the visible game area starts in the design space (67 for 854 and 480).
int StageX()
{
	return (int)((SCREEN_WIDTH - 1.5f * GetLogicScreenWidth()) / 2);
}

video::SColor WhiteAlpha(int alpha)
{
	// The cast comes before the shift because 255 << 24 does not fit a signed int. Alpha must lie
	// in 0 to 255; 127 gives 0x7FFFFFFF.
	return video::SColor(((u32)alpha << 24) | 0x00FFFFFF);
}

//! The billboard of that id, or null when the scene lacks it.
IBillboardSceneNode* Billboard(ISceneManager* smgr, s32 id)
{
	ISceneNode* node = smgr->getSceneNodeFromId(id);
	// Ids come from scene files, so the type is checked before the cast; a node of another kind
	// counts as absent.
	return node && node->getType() == ESNT_BILLBOARD ? static_cast<IBillboardSceneNode*>(node) : nullptr;
}

IParticleSystemSceneNode* ParticleSystem(ISceneManager* smgr, const char* name)
{
	ISceneNode* node = smgr ? smgr->getSceneNodeFromName(name) : nullptr;
	return node && node->getType() == ESNT_PARTICLE_SYSTEM ? static_cast<IParticleSystemSceneNode*>(node) : nullptr;
}

void AddFadeOut(IParticleSystemSceneNode* ps, u32 ms)
{
	IParticleAffector* fade = ps->createFadeOutParticleAffector(video::SColor(0x00FFFFFF), ms);
	ps->addAffector(fade);
	// The particle system holds its own reference after addAffector, so the creation reference
	// goes back here.
	fade->drop();
}

} // namespace

NMStageManager::NMStageManager()
	: m_fAnimBgScaleX(0), m_fAnimLineScale(0), m_nCurrentStageID(STAGE_NONE), m_pIrrSceneManager(nullptr),
	  m_bCurrentStageHasInitialized(false), m_pBackgroundSceneMgr(nullptr), m_pForegroundSceneMgr(nullptr),
	  m_pMiniGameSceneMgr(nullptr), m_nOwnStyle(-1)
{
	for (int i = 0; i < 4; ++i)
	{
		m_nBamboo_ShakeSteps[i] = 0;
		m_nBamboo_ShakeNum[i] = 0;
	}
	for (int i = 0; i < 10; ++i)
	{
		m_nForestPhase[i] = 0;
		m_nStarCounter[i] = 0;
	}
	m_pAnimLine[0] = m_pAnimLine[1] = nullptr;
	m_fAnimLineX[0] = m_fAnimLineX[1] = 0;

	m_pIrrSceneManager = Root::GetSingleton().m_pDevice->getSceneManager();
	NM_ASSERT(m_pIrrSceneManager != __null);
	m_pBackgroundSceneMgr = m_pIrrSceneManager->createNewSceneManager(false);
	m_pForegroundSceneMgr = m_pIrrSceneManager->createNewSceneManager(false);

	ISceneManager* managers[3] = { m_pIrrSceneManager, m_pBackgroundSceneMgr, m_pForegroundSceneMgr };
	// Factories must be in place before a scene is loaded, since scene files may name the game's
	// node types. The mini-game manager is not in this list: it arrives later through
	// SetMiniGameSceneMgr and needs the node factory at index 1 before AddMinigameMirrorNode uses
	// it.
	for (ISceneManager* m : managers)
		InitSceneNodeFactory(m);
	for (ISceneManager* m : managers)
		InitSceneNodeAnimatorFactory(m);
	for (ISceneManager* m : managers)
		m->DisableCull();
	m_pBackgroundSceneMgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);
	m_pForegroundSceneMgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);

	InitStageCamera();
	LoadAnimBackGround();
}

NMStageManager::~NMStageManager()
{
	for (int i = 0; i < 2; ++i)
	{
		delete m_pAnimLine[i];
		m_pAnimLine[i] = nullptr;
	}
	// The two managers created in the constructor are dropped. The main manager belongs to the
	// device and the mini-game one to whoever set it, so neither is released here.
	SAFE_DROP(m_pBackgroundSceneMgr);
	SAFE_DROP(m_pForegroundSceneMgr);
}

int NMStageManager::GetInterfaceStyle() const
{
	// A running game's style wins over the stored one. SetInterfaceStyle writes both, so the last
	// style still holds when no game exists.
	const NMGame* game = Root::msSingleton ? Root::msSingleton->m_pGame : nullptr;
	return game ? game->m_nSceneStyle : m_nOwnStyle;
}

void NMStageManager::SetInterfaceStyle(int style)
{
	m_nOwnStyle = style;
	NMGame* game = Root::GetSingleton().m_pGame;
	if (game)
		game->m_nSceneStyle = style;
}

ISceneManager* NMStageManager::GetSceneManager(NM_STAGE_SCENE_MANAGER_INDEX index) const
{
	switch (index)
	{
	case SCENE_INDEX_BACKGROUND: return m_pBackgroundSceneMgr;
	case SCENE_INDEX_FOREGROUND: return m_pForegroundSceneMgr;
	case SCENE_INDEX_MINIGAME: return m_pMiniGameSceneMgr;
	default: return nullptr;
	}
}

void NMStageManager::SetCurrentStageID(NM_STAGE_ID nStageID)
{
	NM_ASSERT(nStageID < STAGE_ID_MAX);
	if (nStageID == m_nCurrentStageID)
		return;
	m_nCurrentStageID = nStageID;
	// The stage may not change while one is loaded, because the release and render code picks its
	// work by the current id. Call ReleaseCurrentStage first. Setting the same id again is
	// harmless and returns above.
	if (m_bCurrentStageHasInitialized)
		NM_ASSERT(0);
}

void NMStageManager::InitStageCamera()
{
	ICameraSceneNode* pActiveCamera = m_pIrrSceneManager->getActiveCamera();
	NM_ASSERT(pActiveCamera != __null);
	// The new cameras copy the main camera's view, so the layers line up. Position and target are
	// copied once; a later move of the main camera does not reach them.
	const core::vector3df position = pActiveCamera->getPosition();
	const core::vector3df target = pActiveCamera->getTarget();
	m_pBackgroundSceneMgr->addCameraSceneNode(0, position, target, -1);
	m_pForegroundSceneMgr->addCameraSceneNode(0, position, target, -1);
}

void NMStageManager::InitializeCurrentStage()
{
	// A second call for a loaded stage does nothing, so particle affectors and animators are not
	// added twice.
	if (m_bCurrentStageHasInitialized)
		return;
	// The coach gives its memory to the stage while the stage is loaded.
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->ReleaseCurrentCoachRes();
	m_bCurrentStageHasInitialized = true;
	NM_ASSERT(m_nCurrentStageID < STAGE_ID_MAX);
	SetInterfaceStyle(k_MapScene2Style[m_nCurrentStageID]);

	const StageFiles& files = k_StageFiles[m_nCurrentStageID];
	if (files.scene)
		m_pBackgroundSceneMgr->loadScene(files.scene, 0);

	switch (m_nCurrentStageID)
	{
	case STAGE_FOREST_DAYLIGHT:
	case STAGE_FOREST:
	{
		m_pForegroundSceneMgr->loadScene(k_ForestForegroundScene, 0);
		IParticleSystemSceneNode* glow = ParticleSystem(m_pForegroundSceneMgr, "MovingGlow");
		if (glow)
		{
			IParticleEmitter* emitter = glow->createSphereEmitter(core::vector3df(0, 0, 0), 10,
					core::vector3df(0, 0.005f, 0), 1, 1, video::SColor(0x7FFFFFFF), video::SColor(0xFFFFFFFF),
					2000, 4000, 0);
			glow->setEmitter(emitter);
			emitter->drop();
			// The particles live 2 to 4 seconds and fade over their last 2, so the shortest-lived
			// ones fade from birth.
			AddFadeOut(glow, 2000);
		}
		// Start phases 0, 25, 51 and so on up to 229 keep the ten billboards from fading in step.
		for (int i = 0; i < 10; ++i)
			m_nForestPhase[i] = (int)(25.5f * i);
		break;
	}
	case STAGE_SNOW:
	{
		// The snow falls in the mini-game's scene, so SetMiniGameSceneMgr must be called before
		// this stage is initialized.
		NM_ASSERT(m_pMiniGameSceneMgr != __null);
		m_pMiniGameSceneMgr->loadScene(k_SnowParticleScene, 0);
		IParticleSystemSceneNode* particle = ParticleSystem(m_pMiniGameSceneMgr, "particle");
		if (particle)
		{
			particle->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);
			AddFadeOut(particle, 1000);
			if (IParticleEmitter* e = particle->getEmitter())
			{
				// These flakes start at alpha 40 to 80 of 255, while those of the second system
				// below start opaque.
				e->setMaxStartColor(video::SColor(0x50FFFFFF));
				e->setMinStartColor(video::SColor(0x28FFFFFF));
			}
		}
		IParticleSystemSceneNode* particle2 = ParticleSystem(m_pMiniGameSceneMgr, "particle_2");
		if (particle2)
		{
			particle2->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);
			AddFadeOut(particle2, 1000);
			if (IParticleEmitter* e = particle2->getEmitter())
			{
				e->setMaxStartColor(video::SColor(0xFFFFFFFF));
				e->setMinStartColor(video::SColor(0xFFFFFFFF));
			}
		}
		break;
	}
	case STAGE_MUSIC:
	{
		// The cast relies on the constructor having registered the game's factory second, at index
		// 1.
		NMSceneNodeAnimatorFactory* factory =
			static_cast<NMSceneNodeAnimatorFactory*>(m_pBackgroundSceneMgr->getSceneNodeAnimatorFactory(1));
		const char* names[2] = { "music01", "music02" };
		for (const char* name : names)
		{
			ISceneNode* node = m_pBackgroundSceneMgr->getSceneNodeFromName(name);
			if (!node)
				continue;
			// 0.001 per 10 ms moves the texture a tenth of its width each second, one full pass in
			// 10 seconds.
			factory->addAnimatorUV(node, 0.0f, core::vector2df(0, 0), core::vector2df(0.001f, 0), core::vector2df(0, 0));
			node->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS_2LAYERS);
		}
		break;
	}
	case STAGE_UNIVERSE:
		for (int i = 0; i < 10; ++i)
		{
			ISceneNode* star = m_pBackgroundSceneMgr->getSceneNodeFromId(101 + i);
			if (star)
				star->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);
			m_nStarCounter[i] = (int)(25.5f * i);
		}
		break;
	default:
		break;
	}
}

void NMStageManager::Update()
{
	if (!m_bCurrentStageHasInitialized)
		return;
	NM_ASSERT(m_nCurrentStageID < STAGE_ID_MAX);
	switch (m_nCurrentStageID)
	{
	case STAGE_BAMBOO:
	case STAGE_LOTUS:
		UpdateBamboo();
		break;
	case STAGE_FOREST_DAYLIGHT:
	case STAGE_FOREST:
		UpdateForest();
		break;
	case STAGE_UNIVERSE:
		UpdateUniverse();
		break;
	default:
		break;
	}
}

void NMStageManager::UpdateBamboo()
{
	for (int i = 0; i < 4; ++i)
	{
		ISceneNode* pSceneNodeBamboo = m_pBackgroundSceneMgr->getSceneNodeFromId(100 + i);
		NM_ASSERT(pSceneNodeBamboo);
		NM_ASSERT(pSceneNodeBamboo->getParent());
		ISceneNode* parent = pSceneNodeBamboo->getParent();
		// An empty parent shows that the stalk was wrapped on an earlier update, so the wrapping
		// below happens once per stalk and load.
		if (parent->getType() == ESNT_EMPTY)
			continue;
		// The sway shears the stalk's own matrix: its placement moves to an empty parent.
		ISceneNode* holder = m_pBackgroundSceneMgr->addEmptySceneNode(parent, -1);
		holder->grab();
		// addChild takes the stalk away from its old parent, so the chain becomes parent, holder,
		// stalk.
		holder->addChild(pSceneNodeBamboo);
		holder->setPosition(pSceneNodeBamboo->getPosition());
		holder->setRotation(pSceneNodeBamboo->getRotation());
		holder->setScale(pSceneNodeBamboo->getScale());
		// The holder now carries the placement. Leaving it on the stalk as well would apply it
		// twice.
		pSceneNodeBamboo->setPosition(core::vector3df(0, 0, 0));
		pSceneNodeBamboo->setRotation(core::quaternion(0, 0, 0, 1));
		pSceneNodeBamboo->setScale(core::vector3df(1, 1, 1));
		holder->drop();
	}

	const int r = Math::Rand(200, 300);
	if (r >= 295 && r <= 299)
	{
		// A draw of 295 to 299 starts a sway of 500 down to 100 updates: 295 gives (300 - 295) *
		// 100 = 500. Other draws start nothing.
		const int d = (300 - r) * 100;
		const int i = Math::Rand(0, 3);
		const int direction = Math::Rand(0, 1);
		// A stalk that is still swaying is left alone; new values halfway would make it jump.
		if (m_nBamboo_ShakeSteps[i] == 0)
		{
			m_nBamboo_ShakeSteps[i] = d;
			m_nBamboo_ShakeNum[i] = direction == 1 ? -d : d;
		}
	}

	for (int i = 0; i < 4; ++i)
	{
		const int c = m_nBamboo_ShakeSteps[i];
		if (c <= 0)
		{
			m_nBamboo_ShakeNum[i] = 0;
			continue;
		}
		// n keeps the sway's full length, with the direction as its sign, while c counts down to
		// zero. The lean grows to the middle and shrinks again: for n = 500 it is 0 at c = 500,
		// 250 / 4000 = 0.0625 at c = 250, and near 0 at c = 1. For n = -500 the same values come
		// out negative.
		const int n = m_nBamboo_ShakeNum[i];
		NM_ASSERT(m_nBamboo_ShakeNum[i] != 0);
		float f;
		if (n > 0)
			f = c >= n / 2 ? (n - c) / 4000.0f : c / 4000.0f;
		else
			f = c < -n / 2 ? -c / 4000.0f : (c + n) / 4000.0f;
		core::matrix4 shear;
		// Element 4 adds f times Y to X, so the foot at Y 0 stands still and the top moves most.
		// At 0.0625 a point 100 units up shifts by 6.25.
		shear[4] = f;
		shear.setDefinitelyIdentityMatrix(false);
		ISceneNode* stalk = m_pBackgroundSceneMgr->getSceneNodeFromId(100 + i);
		stalk->setRelativeTransformation(shear);
		stalk->SetNodeFlags(0x80);
		m_nBamboo_ShakeSteps[i] = c - 1;
	}
}

void NMStageManager::UpdateForest()
{
	for (int i = 0; i < 10; ++i)
	{
		IBillboardSceneNode* billboard = Billboard(m_pBackgroundSceneMgr, 200 + i);
		// The reference lets the step below advance the phase even when the scene lacks the
		// billboard.
		int& p = m_nForestPhase[i];
		if (billboard)
		{
			// Phases 0 to 254 fade from alpha 254 to 0, 255 is fully transparent, and 256 to 509
			// rise from 0 to 253. The wrap to 0 then goes on at 254 without a visible jump.
			video::SColor c = p > 255 ? WhiteAlpha(p - 256) : p == 255 ? video::SColor(0) : WhiteAlpha(254 - p);
			billboard->setColor(c);
		}
		p += 2;
		if (p > 509)
			p = 0;
	}
	ISceneNode* glow = m_pForegroundSceneMgr->getSceneNodeFromName("MovingGlow");
	if (glow)
	{
		// The glow jumps to a random spot on each update, with Y between -70 and -30, so its
		// particles start scattered over the scene.
		const int x = Math::Rand(-200, 200);
		const int y = Math::Rand(-20, 20) - 50;
		glow->setPosition(core::vector3df((f32)x, (f32)y, 130));
		glow->setVisible(true);
	}
}

void NMStageManager::UpdateUniverse()
{
	for (int i = 0; i < 10; ++i)
	{
		IBillboardSceneNode* star = Billboard(m_pBackgroundSceneMgr, 101 + i);
		int& t = m_nStarCounter[i];
		if (star)
		{
			star->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);
			// Counters 0 to 254 fade out, 255 to 2255 keep the star dark, and 2256 to 2509 fade in
			// from 0 to 253. For example, 2356 gives alpha 100.
			video::SColor c = t > 2255 ? WhiteAlpha(t - 2256) : t > 254 ? video::SColor(0) : WhiteAlpha(254 - t);
			star->setColor(c);
		}
		// The random step gives each star its own pace, so the ten drift apart and twinkle
		// irregularly.
		t += Math::Rand(0, 70);
		if (t > 2509)
			t = 0;
	}
}

void NMStageManager::ReleaseCurrentStage()
{
	NM_ASSERT(m_nCurrentStageID < STAGE_ID_MAX);
	if (!m_bCurrentStageHasInitialized)
		return;
	m_bCurrentStageHasInitialized = false;
	// This removes the cameras along with the scenery, which is why InitStageCamera runs again
	// below.
	m_pBackgroundSceneMgr->getRootSceneNode()->removeAll();
	m_pForegroundSceneMgr->getRootSceneNode()->removeAll();
	// The nodes must go first: a mesh still held by a node counts as used and would stay in the
	// cache.
	m_pBackgroundSceneMgr->getMeshCache()->clearUnusedMeshes();
	// The driver is shared, so this clears textures beyond the stage's own. The coach is reloaded
	// after it, since textures loaded earlier would be lost again.
	m_pIrrSceneManager->getVideoDriver()->removeAllTextures();
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->ReloadCurrentCoachRes();
	InitStageCamera();
	if (FontManager::msSingleton)
		FontManager::msSingleton->ReleaseAllFont();
	// The id is reset last, with the loaded flag already false, so SetCurrentStageID accepts the
	// next stage.
	m_nCurrentStageID = STAGE_NONE;
}

void NMStageManager::RenderStageBackGround(bool picture)
{
	video::IVideoDriver* driver = m_pIrrSceneManager->getVideoDriver();
	// The background is pressed into the far half of the depth range, which leaves depths below
	// 0.5 to what is drawn later. The full range is restored at the end; otherwise later draws
	// would be squeezed too.
	video::GL.glDepthRangef(0.5f, 1.0f);
	driver->setAllowZWriteOnTransparent(true);
	m_pBackgroundSceneMgr->update(-123456.0f, false);
	NM_ASSERT(m_nCurrentStageID < STAGE_ID_MAX);
	// The picture is drawn before the scene, so the 3D nodes appear over it. Stages below
	// STAGE_BAMBOO have no picture to draw.
	if (m_nCurrentStageID >= STAGE_BAMBOO && picture)
	{
		Graphics& gfx = *Root::GetSingleton().m_pGraphics;
		gfx.Start2DRender();
		gfx.DrawStretchedImage(driver->getTexture(k_StageFiles[m_nCurrentStageID].background), StageX(), 0, 1.5f, 1.5f);
		gfx.End2DRender();
	}
	m_pBackgroundSceneMgr->drawAll();
	video::GL.glDepthRangef(0.0f, 1.0f);
}

void NMStageManager::RenderStageForeGround()
{
	video::IVideoDriver* driver = m_pIrrSceneManager->getVideoDriver();
	driver->setAllowZWriteOnTransparent(true);
	NM_ASSERT(m_nCurrentStageID < STAGE_ID_MAX);
	// The two forest stages share one foreground scene and differ in the picture laid down before
	// it.
	if (m_nCurrentStageID == STAGE_FOREST || m_nCurrentStageID == STAGE_FOREST_DAYLIGHT)
	{
		Graphics& gfx = *Root::GetSingleton().m_pGraphics;
		gfx.Start2DRender();
		if (m_nCurrentStageID == STAGE_FOREST)
			gfx.DrawImagePerspective(driver->getTexture("data/3d/scene_forest_1/forest_foreground.png"), StageX(), 0,
					0.2f, true, 1.5f, 1.5f, 4, 0, 0, 0);
		else
			gfx.DrawImagePerspective(driver->getTexture("data/3d/scene_forest_1/forest_1_mask_daylight.png"), 0, 0,
					0.3f, false, 1.0f, 1.0f, 4, 0, 0, 0);
		gfx.End2DRender();
	}
	m_pForegroundSceneMgr->update(-123456.0f, false);
	m_pForegroundSceneMgr->drawAll();
}

void NMStageManager::LoadAnimBackGround()
{
	// The old pointers are overwritten without a delete, so call ReleaseAnimBackGround before
	// loading again.
	m_pAnimLine[0] = new AnimObject2D();
	m_pAnimLine[0]->Load("data/2d/line01.bsprite", "data/2d/line01.png");
	m_pAnimLine[1] = new AnimObject2D();
	m_pAnimLine[1]->Load("data/2d/line02.bsprite", "data/2d/line02.png");
}

void NMStageManager::ReleaseAnimBackGround()
{
	for (int i = 0; i < 2; ++i)
	{
		delete m_pAnimLine[i];
		// Null makes RenderAnimBackGroundAt skip the line, and makes a later delete in the
		// destructor do nothing.
		m_pAnimLine[i] = nullptr;
	}
}

void NMStageManager::RenderAnimBackGround()
{
	RenderAnimBackGroundAt(UniqueTimer::GetGameClock().GetRealTime());
}

void NMStageManager::RenderAnimBackGroundAt(unsigned int realTimeMs)
{
	// The time runs up for 20 seconds and back down for 20, so w swings between 0 and 1 without a
	// jump. At 30000 ms, t becomes 10000 and w is 0.5; the backdrop's X scale is then 3.3125, the
	// line scale 1.25, and the lines stand at 187.5 and 687.5.
	unsigned int t = realTimeMs % 40000;
	if (t > 19999)
		t = 40000 - t;
	const float w = t / 20000.0f;
	video::IVideoDriver* driver = m_pIrrSceneManager->getVideoDriver();
	Graphics& gfx = *Root::GetSingleton().m_pGraphics;
	m_fAnimBgScaleX = 2.8125f + w;
	gfx.DrawStretchedImage(driver->getTexture("data/2d/bg_001.png"), StageX(), 0, m_fAnimBgScaleX, 1.875f);
	const char* images[2] = { "data/2d/line01.png", "data/2d/line02.png" };
	const float x[2] = { 150.0f, 550.0f };
	const float y[2] = { 170.0f, 250.0f };
	const float s = 1.0f + (1.0f - w) / 2.0f;
	m_fAnimLineScale = s;
	for (int i = 0; i < 2; ++i)
	{
		m_fAnimLineX[i] = x[i] * s;
		if (!m_pAnimLine[i])
			continue;
		// The texture is looked up by name on each frame, because releasing a stage removes the
		// driver's textures and a kept pointer would go stale.
		m_pAnimLine[i]->SetImage(driver->getTexture(images[i]));
		m_pAnimLine[i]->SetScale(s, 1.5f);
		m_pAnimLine[i]->PaintFrame(0, x[i] * s, y[i], 0);
	}
}

const char* NMStageManager::get321goRes() const
{
	const int style = GetInterfaceStyle();
	// stages without a style (none, blank) count down in the first colour
	return m_Resource_321go[style >= 0 && style < 6 ? style : 0];
}

void NMStageManager::SetMiniGameSceneMgr(ISceneManager* smgr)
{
	// The pointer is stored without a grab, so the caller must replace it or set null before the
	// manager goes away. Graphics gets the same pointer to keep both in step.
	m_pMiniGameSceneMgr = smgr;
	if (Root::msSingleton && Root::msSingleton->m_pGraphics)
		Root::msSingleton->m_pGraphics->SetMiniGameSceneManager(smgr);
}

ISceneManager* NMStageManager::ChosenManager(NM_STAGE_SCENE_MANAGER_INDEX index) const
{
	NM_ASSERT(index < SCENE_INDEX_MAX);
	return GetSceneManager(index);
}

ISceneNode* NMStageManager::AddMinigameMeshNode(const char* mesh, int id, NM_STAGE_SCENE_MANAGER_INDEX index,
		bool animated)
{
	// Nodes can be added only while a stage is loaded. ReleaseCurrentStage clears the foreground
	// manager's nodes but leaves those in the mini-game manager to its owner.
	NM_ASSERT(m_nCurrentStageID > STAGE_NONE);
	NM_ASSERT(m_bCurrentStageHasInitialized);
	IAnimatedMesh* m = m_pIrrSceneManager->getMesh(mesh);
	if (!m)
		return nullptr;
	const int nSceneManagerID = index;
	NM_ASSERT(nSceneManagerID < SCENE_INDEX_MAX);
	if (index == SCENE_INDEX_BACKGROUND)
		NM_ASSERT(0);
	ISceneManager* smgr = GetSceneManager(index);
	NM_ASSERT(smgr != __null);
	// The offset keeps mini-game ids apart from the ids used in scene files. Callers pass the
	// plain id here and to GetMinigameNodeByID, and a duplicate asserts.
	if (smgr->getSceneNodeFromId(id + MINIGAME_NODE_ID_OFFSET))
		NM_ASSERT(0);
	ISceneNode* node;
	// In the foreground the node is an animated one even when animated is false; the flag matters
	// for the mini-game manager.
	if (index == SCENE_INDEX_FOREGROUND || animated)
		node = smgr->addAnimatedMeshSceneNode(m, 0, id + MINIGAME_NODE_ID_OFFSET);
	else
		node = smgr->addMeshSceneNode(m, 0, id + MINIGAME_NODE_ID_OFFSET);
	if (!node)
		return nullptr;
	node->setMaterialFlag(video::EMF_LIGHTING, false);
	// Type 26 lets the mini-game fade the mesh through its vertex alpha or the material's alpha
	// factor.
	node->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);
	node->setDebugDataVisible(0);
	node->setPosition(core::vector3df(0, 0, 0));
	return node;
}

MirrorNode* NMStageManager::AddMinigameMirrorNode(int id, NM_STAGE_SCENE_MANAGER_INDEX index)
{
	NM_ASSERT(m_nCurrentStageID > STAGE_NONE);
	NM_ASSERT(m_bCurrentStageHasInitialized);
	const int nSceneManagerID = index;
	NM_ASSERT(nSceneManagerID < SCENE_INDEX_MAX);
	ISceneManager* smgr = GetSceneManager(index);
	NM_ASSERT(smgr != __null);
	if (smgr->getSceneNodeFromId(id + MINIGAME_NODE_ID_OFFSET))
		NM_ASSERT(0);
	// The null parent puts the mirror under this manager's root, which keeps it. The cast below
	// holds because the type id asked for is MirrorNode's own.
	ISceneNode* node = smgr->getSceneNodeFactory(1)->addSceneNode(MirrorNode::SCENE_NODE_ID, 0);
	node->setID(id + MINIGAME_NODE_ID_OFFSET);
	return static_cast<MirrorNode*>(node);
}

ISceneNode* NMStageManager::GetMinigameNodeByID(int id, NM_STAGE_SCENE_MANAGER_INDEX index)
{
	const int nSceneManagerID = index;
	// Unlike the add methods, a lookup accepts a negative index or a mini-game manager that is not
	// set, and answers null.
	if (nSceneManagerID < 0)
		return nullptr;
	NM_ASSERT(nSceneManagerID < SCENE_INDEX_MAX);
	ISceneManager* smgr = GetSceneManager(index);
	return smgr ? smgr->getSceneNodeFromId(id + MINIGAME_NODE_ID_OFFSET) : nullptr;
}

core::position2d<int> NMStageManager::WorldToScreen(int x, int y, float z, ISceneManager* smgr)
{
	ISceneManager* pManager = smgr ? smgr : m_pMiniGameSceneMgr;
	NM_ASSERT(pManager != __null);
	ICameraSceneNode* camera = pManager->getActiveCamera();
	// Irrlicht's camera rebuilds its view matrices when it registers. Without this call, a camera
	// moved since the last frame would give positions from its old view.
	camera->OnRegisterSceneNode();
	core::position2d<s32> p = pManager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
			core::vector3df((f32)x, (f32)y, z), camera);
	int sx = p.X, sy = p.Y;
	ConvertCoord2LogicSpace(sx, sy);
	return core::position2d<int>(sx, sy);
}

core::vector3df NMStageManager::ScreenToWorldAtCamZ(int x, int y, float z, ISceneManager* smgr)
{
	// Input is in logic space, while the ray needs screen pixels, so the conversion must come
	// first. x and y are by-value copies, so the caller's are untouched.
	ConvertLogicSpace2Screen(x, y);
	ISceneManager* pManager = smgr ? smgr : m_pMiniGameSceneMgr;
	NM_ASSERT(pManager != __null);
	ICameraSceneNode* camera = pManager->getActiveCamera();
	camera->OnRegisterSceneNode();
	const core::line3d<f32> ray =
		pManager->getSceneCollisionManager()->getRayFromScreenCoordinates(core::position2d<s32>(x, y), camera);
	const core::vector3df d = ray.end - ray.start;
	// A ray parallel to the plane does not cross it at a single point; (-1, -1, -1) reports that,
	// and callers must test for it.
	if (d.Z == 0.0f)
		return core::vector3df(-1, -1, -1);
	// z is a world Z, not a distance from the camera. With the ray going from Z -100 to 900 and z
	// = 100, the factor is 200 / 1000 = 0.2. The factor is not limited to 0..1, so a plane outside
	// the ray's ends still gives a point.
	return ray.start + d * ((z - ray.start.Z) / d.Z);
}
