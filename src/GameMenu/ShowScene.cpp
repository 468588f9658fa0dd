#include "GameMenu/ShowScene.h"

#include "3D/CoachManager.h"
#include "3D/NM2DSceneNode.h"
#include "3D/ParticleFXManager.h"
#include "Common/Graphics.h"
#include "GameMenu/EffectFireWorks.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/PageTB.h"
#include "Root.h"

using namespace irr;

void ShowScene::Open(UILayout& layout, ParticleFXManager*& particles, EffectFireWorks*& fireworks)
{
	if (PageTB::msSingleton)
		PageTB::msSingleton->setState(0);
	if (!Root::msSingleton || !Root::msSingleton->m_pDevice)
		return;
	layout.initSceneMgr();
	particles = new ParticleFXManager;
	particles->Initialize(layout.m_core.smgr);
	fireworks = new EffectFireWorks(particles);
}

NM2DSceneNode* ShowScene::AddPicture(scene::ISceneManager* smgr, scene::ISceneNode* parent, int id, const char* path,
		const core::vector3df& pos, float scale, bool shadow)
{
	video::ITexture* tex = smgr->getVideoDriver()->getTexture(path);
	if (!tex)
		return nullptr;
	const core::dimension2du size = tex->getOriginalSize();
	NM2DSceneNode* node = new NM2DSceneNode(parent, smgr, id, s32(size.Width), s32(size.Height), pos,
			core::quaternion(), core::vector3df(scale, scale, scale));
	node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
	node->setMaterialTexture(0, tex);
	node->m_bReflection = shadow;
	node->drop();
	return node;
}

int ShowScene::Confirm(EffectFireWorks* fireworks)
{
	if (fireworks)
		fireworks->Update();
	PageTB* tb = PageTB::msSingleton;
	if (!tb)
		return -1;
	// The bar was read once this frame already; reading it again with the confirm button
	// alone gives the same touch, and a button found the first time is kept. A bar that
	// had no buttons was not read: what it holds is an older page's release.
	const int earlier = tb->m_nButtonMask > 0 ? tb->m_nReleasedButton : -1;
	tb->setState(8);
	tb->Update();
	return tb->m_nReleasedButton != -1 ? tb->m_nReleasedButton : earlier;
}

void ShowScene::Paint(GameMenu& page, ParticleFXManager* particles, bool over)
{
	page.DrawBackGround();
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->Render();
	if (scene::ISceneManager* smgr = page.m_layout.m_core.smgr)
	{
		GFX_Start3DRender(true, smgr);
		smgr->update(-123456.0f, false);
		smgr->drawAll();
		if (particles)
			particles->Render();
		GFX_End3DRender();
	}
	if (over && PageTB::msSingleton)
		PageTB::msSingleton->PaintConfirm();
}
