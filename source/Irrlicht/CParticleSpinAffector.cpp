/*
 * Derives each particle's spin angle in radians from its age, so no error builds up from step to
 * step. A random shortening of the period is drawn in the step of birth and kept in the particle,
 * which lets particles turn at different speeds. Loading reads SpinTime and a Variation directly
 * behind it by index, then returns the index after what it used.
 */
#include "CParticleSpinAffector.h"
#include "CParticleSizeAffector.h"
#include "IAttributes.h"

namespace irr
{
namespace scene
{

CParticleSpinAffector::CParticleSpinAffector(u32 spinTime, f32 variation)
: SpinTime(spinTime ? spinTime : 1000), Variation(variation)
{
}

void CParticleSpinAffector::affect(u32 now, SParticle* particles, u32 count)
{
	if (!Enabled)
		return;
	for (u32 i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		if (p.startTime == now)
			p.spinVariation = drawParticleVariation(Variation);
		p.spinAngle = 0.f;
		// The period can come out as 0, for example after setSpinTime(0); the angle then stays 0
		// and no remainder by 0 is taken.
		const s32 period = (s32)((f32)SpinTime + (f32)SpinTime * p.spinVariation / -100.f);
		// With a SpinTime of 1000 and 20 drawn, the period is 800 ms; an age of 1000 leaves 200, a
		// quarter turn.
		if (period > 0)
			p.spinAngle = 2.f * core::PI * (f32)((s32)(now - p.startTime) % period) / (f32)period;
	}
}

void CParticleSpinAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (!out)
		return;
	out->addFloat("SpinTime", (f32)SpinTime);
	out->addFloat("Variation", Variation);
}

void CParticleSpinAffector::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	const s32 start = in->findAttribute("SpinTime");
	if (start >= 0)
		deserializeAttributes(start, in, options);
}

s32 CParticleSpinAffector::deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (!in)
		return startIndex;
	s32 i = startIndex;
	const s32 count = (s32)in->getAttributeCount();
	if (i < count && in->getAttributeName(i) && core::stringc("SpinTime") == in->getAttributeName(i))
	{
		SpinTime = (u32)in->getAttributeAsFloat(i);
		++i;
		if (i < count && in->getAttributeName(i) && core::stringc("Variation") == in->getAttributeName(i))
		{
			Variation = in->getAttributeAsFloat(i);
			++i;
		}
	}
	return i;
}

} // end namespace scene
} // end namespace irr
