/*
 * Sets off fireworks at random moments, each with a bang and three particle systems at one point.
 * Update decides when, by chance or by elapsed time, and EmitFireworksEffect picks sound, place
 * and colour set. Both draw from the same replaceable random function, so the order of the draws
 * matters to a scripted sequence.
 */
#include "GameMenu/EffectFireWorks.h"

#include "3D/NMStageManager.h"
#include "3D/ParticleFXManager.h"
#include "Common/Graphics.h"
#include "MiniGame/MiniGameServices.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

namespace
{
	int GameDraw(int lo, int hi)
	{
		return Math::Rand(lo, hi);
	}

	//! Sizes and rates of the three systems of a set: sparks, fine dust, large glows.
	const struct
	{
		float size;
		irr::u32 maxRate, minRate;
	} kSystems[3] = {{8.0f, 50, 30}, {6.0f, 150, 100}, {10.0f, 80, 60}};
}

EffectFireWorks::EffectFireWorks(ParticleFXManager* pool) : m_particles(pool), m_lastEmit(0), m_random(GameDraw)
{
}

EffectFireWorks::~EffectFireWorks()
{
	m_particles = nullptr;
}

void EffectFireWorks::Update()
{
	const UniqueTimer& clock = UniqueTimer::GetGameClock();
	if (m_random(0, 30) == 0)
	{
		m_lastEmit = clock.GetRealTime();
		EmitFireworksEffect();
	}
	// A burst just set off by chance has renewed m_lastEmit, so the waiting time cannot add a
	// second one in the same frame.
	const irr::u32 now = clock.GetRealTime();
	if (now - m_lastEmit > (irr::u32)WAIT_MS)
	{
		m_lastEmit = now;
		EmitFireworksEffect();
	}
}

void EffectFireWorks::EmitFireworksEffect()
{
	MiniGameServices::Play(SOUND_FIRST + m_random(0, 2), 1);
	const int x = SCREEN_WIDTH / 2 + m_random(-100, 100);
	const int y = SCREEN_HEIGHT / 2 + 30 + m_random(-150, -50);
	const int set = m_random(0, SETS - 1);
	// Checked after the sound and the draws: without a pool or stage the bang is still heard and
	// the random sequence advances equally.
	if (!m_particles || !m_particles->GetSceneManager() || !NMStageManager::msSingleton)
		return;
	const irr::core::vector3df at = NMStageManager::msSingleton->ScreenToWorldAtCamZ(x, y, 35.0f, m_particles->GetSceneManager());
	tagParticleParam p;
	p.posX = at.X;
	p.posY = at.Y;
	p.posZ = at.Z;
	p.scaleX = p.scaleY = p.scaleZ = 1.0f;
	p.dirX = 0.0f;
	p.dirY = 0.08f;
	p.dirZ = -0.02f;
	p.nLife = 24;
	p.nEmitTime = 8;
	p.bGravity = true;
	p.gravityX = 0.0f;
	p.gravityY = -0.015f;
	p.gravityZ = 0.0f;
	p.emitRotX = p.emitRotY = p.emitRotZ = -1.0;
	// The systems share position, motion and life; size and rates vary. Templates lie in threes
	// per set: set 8, system 2 gives 309 + 24 + 2 = 335.
	for (int i = 0; i < 3; ++i)
	{
		p.fWidth = p.fHeight = kSystems[i].size;
		p.nMaxParticlesPerSecond = kSystems[i].maxRate;
		p.nMinParticlesPerSecond = kSystems[i].minRate;
		// a full pool skips the system
		m_particles->EmitParticle(FIRST_TEMPLATE + 3 * set + i, p);
	}
}
