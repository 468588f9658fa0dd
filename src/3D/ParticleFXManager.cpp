/*
 * Plays short particle effects by cloning hidden template nodes into a fixed pool of slots.
 * Initialize must run first, since EmitParticle looks its templates up in the scene chosen there.
 * Each Update counts the active slots down in calls, not in time: the emitter goes quiet when the
 * emit count runs out, and the node is removed when the life count does. A slot is in use exactly
 * while bActive is set.
 */
#include "3D/ParticleFXManager.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMStageManager.h"
#include "Common/Config.h"

using namespace irr;
using namespace irr::scene;

const char* const ParticleFXManager::TEMPLATE_SCENE = "data/minigames/numberhunter/trace.irr";

ParticleFXManager::ParticleFXManager() : m_pSceneManager(nullptr)
{
	for (Slot& s : m_slots)
	{
		s.pNode = nullptr;
		s.nLife = 0;
		s.bActive = false;
		s.nEmitTime = 0;
	}
}

ParticleFXManager::~ParticleFXManager()
{
}

void ParticleFXManager::Initialize(ISceneManager* smgr)
{
	m_pSceneManager = smgr ? smgr : NMStageManager::GetSingleton().GetMiniGameSceneMgr();
	NM_ASSERT(m_pSceneManager != __null);
	m_pSceneManager->loadScene(TEMPLATE_SCENE);
	const ISceneNodeList& children = m_pSceneManager->getRootSceneNode()->getChildren();
	for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
		(*it)->setVisible(false);
}

bool ParticleFXManager::EmitParticle(int type, tagParticleParam& param)
{
	int i = 0;
	while (i < MAX_PARTICLE_FX && m_slots[i].bActive)
		++i;
	if (i == MAX_PARTICLE_FX)
		return false;
	Slot& slot = m_slots[i];

	// bActive is still false here, so a failed lookup leaves the slot free for the next call.
	ISceneNode* source = m_pSceneManager->getSceneNodeFromId(type);
	// an id that names no template starts nothing
	if (!source)
		return false;
	IParticleSystemSceneNode* node = static_cast<IParticleSystemSceneNode*>(source->clone());
	slot.pNode = node;
	// The template was hidden by Initialize, so its copy has to be shown.
	node->setVisible(true);
	m_pSceneManager->getRootSceneNode()->addChild(node);
	// The root's child list holds its own reference; the slot's pointer is only borrowed.
	node->drop();
	node->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS);

	IParticleAffector* fade = node->createFadeOutParticleAffector(video::SColor(0x00FFFFFF), 200);
	node->addAffector(fade);
	fade->drop();
	if (param.bGravity)
	{
		IParticleAffector* gravity =
			node->createGravityAffector(core::vector3df(param.gravityX, param.gravityY, param.gravityZ), 300);
		node->addAffector(gravity);
		gravity->drop();
	}
	IParticleEmitter* emitter = node->getEmitter();
	if (emitter)
	{
		emitter->setMaxStartColor(video::SColor(0xFFFFFFFF));
		emitter->setMinStartColor(video::SColor(0xDCFFFFFF));
	}
	node->setParticleSize(core::dimension2d<f32>(param.fWidth, param.fHeight));

	slot.bActive = true;
	slot.nLife = param.nLife;
	slot.nEmitTime = param.nEmitTime;

	node->setPosition(core::vector3df(param.posX, param.posY, param.posZ));
	if (emitter)
	{
		emitter->setMaxParticlesPerSecond(param.nMaxParticlesPerSecond);
		emitter->setMinParticlesPerSecond(param.nMinParticlesPerSecond);
		emitter->setEmitRotationXYZ(param.emitRotX, param.emitRotY, param.emitRotZ);
	}
	node->setScale(core::vector3df(param.scaleX, param.scaleY, param.scaleZ));
	// At -500 or below the template's own direction stays.
	if (param.dirX > -500.0f && emitter)
		emitter->setDirection(core::vector3df(param.dirX, param.dirY, param.dirZ));
	return true;
}

// Zero rates stop new particles only; those already out live on.
void ParticleFXManager::StopEmission(Slot& s)
{
	IParticleEmitter* emitter = s.pNode ? s.pNode->getEmitter() : nullptr;
	if (!emitter)
		return;
	emitter->setMaxParticlesPerSecond(0);
	emitter->setMinParticlesPerSecond(0);
}

void ParticleFXManager::Update()
{
	for (Slot& s : m_slots)
	{
		if (!s.bActive)
			continue;
		// Tested before the decrement: a count of 3 stops emission on the fourth Update, and a
		// negative count leaves it running until the life ends.
		if (s.nEmitTime-- == 0)
			StopEmission(s);
		if (s.nLife-- <= 0)
		{
			StopEmission(s);
			SAFE_REMOVE(s.pNode);
			s.bActive = false;
		}
	}
}

void ParticleFXManager::Render()
{
	for (Slot& s : m_slots)
		if (s.bActive && s.pNode)
			s.pNode->render();
}

// Ends active effects whatever their counts; the templates stay, so EmitParticle still works
// afterwards.
void ParticleFXManager::Clean()
{
	for (Slot& s : m_slots)
	{
		if (!s.bActive)
			continue;
		StopEmission(s);
		SAFE_REMOVE(s.pNode);
		s.bActive = false;
	}
}
