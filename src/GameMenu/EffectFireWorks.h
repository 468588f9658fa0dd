// Random fireworks bursts with their bangs behind the celebration pages, emitted through
// the page's particle pool, which updates, draws and ends them.
#ifndef CORTEX_GAMEMENU_EFFECTFIREWORKS_H
#define CORTEX_GAMEMENU_EFFECTFIREWORKS_H

#include "irrlicht.h"

class ParticleFXManager;

class EffectFireWorks
{
public:
	//! The pool is not owned.
	explicit EffectFireWorks(ParticleFXManager* pool);
	~EffectFireWorks();

	//! Once a frame: a burst with a chance of 1 in 31, and at the latest once more than
	//! 3 s of real time passed since the last one.
	void Update();
	//! One burst: a bang, then the three systems of one of the nine colour sets at a
	//! random point above the screen's middle.
	void EmitFireworksEffect();

	//! lo..hi, both included; the game's draw unless a test puts its own.
	typedef int (*RandomDraw)(int lo, int hi);
	void SetRandom(RandomDraw draw) { m_random = draw; }

	enum { FIRST_TEMPLATE = 309, SETS = 9, SOUND_FIRST = 66, WAIT_MS = 3000 };

private:
	ParticleFXManager* m_particles;
	irr::u32 m_lastEmit;
	RandomDraw m_random;
};

#endif
