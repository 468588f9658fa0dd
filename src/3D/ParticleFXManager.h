// Short particle bursts: template particle systems loaded once from a scene, cloned by id
// into a pool of 200 live effects that count down per update and leave the scene when
// their time is up. Each user owns its own manager.
#ifndef CORTEX_3D_PARTICLEFXMANAGER_H
#define CORTEX_3D_PARTICLEFXMANAGER_H

#include "irrlicht.h"

//! One emission.
struct tagParticleParam
{
	irr::f32 fWidth, fHeight;
	irr::f32 posX, posY, posZ;
	irr::f32 scaleX, scaleY, scaleZ;
	//! Used only when dirX is greater than -500.
	irr::f32 dirX, dirY, dirZ;
	//! Update calls.
	irr::s32 nLife;
	irr::s32 nEmitTime;
	irr::u32 nMaxParticlesPerSecond;
	irr::u32 nMinParticlesPerSecond;
	irr::f32 gravityX, gravityY, gravityZ;
	bool bGravity;
	irr::f64 emitRotX, emitRotY, emitRotZ;
};

class ParticleFXManager
{
public:
	static const int MAX_PARTICLE_FX = 200;
	static const char* const TEMPLATE_SCENE;

	ParticleFXManager();
	//! Live effect nodes stay in their scene.
	virtual ~ParticleFXManager();

	//! Chooses the scene manager (null: the stage's minigame scene manager), loads the
	//! templates and hides everything at its root.
	void Initialize(irr::scene::ISceneManager* smgr);
	//! False when all slots are busy.
	bool EmitParticle(int type, tagParticleParam& param);
	void Update();
	void Render();
	void Clean();

	//! The scene the effects live in (null before Initialize).
	irr::scene::ISceneManager* GetSceneManager() const { return m_pSceneManager; }

	// Read by tests.
	irr::scene::IParticleSystemSceneNode* GetSlotNode(int i) const { return m_slots[i].pNode; }
	bool IsSlotActive(int i) const { return m_slots[i].bActive; }

private:
	struct Slot
	{
		irr::scene::IParticleSystemSceneNode* pNode;
		irr::s32 nLife;
		bool bActive;
		irr::s32 nEmitTime;
	};

	void StopEmission(Slot& s);

	Slot m_slots[MAX_PARTICLE_FX];
	irr::scene::ISceneManager* m_pSceneManager;
};

#endif
