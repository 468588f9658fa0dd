/*
 * Sets each particle's size from its age, its remaining life and a random reduction drawn at
 * birth. The draw is stored in the particle, so later calls of affect arrive at the same full
 * size. The settings are saved as four named floats in a row; loading walks that row from a start
 * index, stops at the first name that differs and returns the index behind the last one used.
 */
#include "CParticleSizeAffector.h"
#include "IAttributes.h"
#include "os.h"

namespace irr
{
namespace scene
{

f32 drawParticleVariation(f32 variation)
{
	// The negated test also catches NaN.
	if (!(variation > 0.f))
		return 0.f;
	// A variation of 25 gives 2500 steps, hence results from 0 to 24.99.
	const s32 steps = (s32)(variation * 100);
	// below 0.01 there is no step to draw from: no variation rather than a remainder by 0
	if (steps <= 0)
		return 0.f;
	return (f32)(os::Randomizer::rand() % steps) / 100.f;
}

CParticleSizeAffector::CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime)
: TargetSize(targetSize), Variation(variation), GrowForTime((f32)growForTime), FadeForTime((f32)fadeForTime)
{
}

void CParticleSizeAffector::affect(u32 now, SParticle* particles, u32 count)
{
	if (!Enabled)
		return;
	for (u32 i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		// The node passes the same now to the emitter and the affectors, so this holds in the step
		// of birth.
		if (p.startTime == now)
			p.sizeVariation = drawParticleVariation(Variation);
		// The variation takes away a percentage: a target of 10 with 20 drawn gives 8.
		const f32 full = TargetSize + TargetSize * p.sizeVariation / -100.f;
		f32 size = full;
		if (GrowForTime > 0.f)
		{
			const f32 age = (f32)(now - p.startTime);
			if (GrowForTime > age)
				size = full * age / GrowForTime;
		}
		// Computed from full again, so where both spans overlap the fading size replaces the
		// growing one.
		if (FadeForTime > 0.f)
		{
			// Past endTime the difference wraps to a huge value and no fading applies; the node
			// erases such a particle later in the same step.
			const f32 rest = (f32)(u32)(p.endTime - now);
			if (FadeForTime > rest)
				size = full * rest / FadeForTime;
		}
		p.size.Width = size;
		p.size.Height = size;
	}
}

void CParticleSizeAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (!out)
		return;
	out->addFloat("TargetSize", TargetSize);
	out->addFloat("Variation", Variation);
	out->addFloat("GrowForTime", GrowForTime);
	out->addFloat("FadeForTime", FadeForTime);
}

void CParticleSizeAffector::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	const s32 start = in->findAttribute("TargetSize");
	if (start >= 0)
		deserializeAttributes(start, in, options);
}

s32 CParticleSizeAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (!in)
		return startIndex;
	static const c8* const names[] = { "TargetSize", "Variation", "GrowForTime", "FadeForTime" };
	f32* const fields[] = { &TargetSize, &Variation, &GrowForTime, &FadeForTime };
	s32 i = startIndex;
	for (u32 n = 0; n < 4 && i < (s32)in->getAttributeCount(); ++n)
	{
		const c8* name = in->getAttributeName(i);
		if (!name || core::stringc(names[n]) != name)
			break;
		*fields[n] = in->getAttributeAsFloat(i);
		++i;
	}
	return i;
}

} // end namespace scene
} // end namespace irr
