// Grows each particle from 0 to its own share of the target size and shrinks it to 0
// before it dies.
#ifndef __C_PARTICLE_SIZE_AFFECTOR_H_INCLUDED__
#define __C_PARTICLE_SIZE_AFFECTOR_H_INCLUDED__

#include "IParticleSizeAffector.h"

namespace irr
{
namespace scene
{

class CParticleSizeAffector : public IParticleSizeAffector
{
public:
	CParticleSizeAffector(f32 targetSize, f32 variation, u32 growForTime, u32 fadeForTime);

	virtual void affect(u32 now, SParticle* particlearray, u32 count);

	virtual void setTargetSize(f32 size) { TargetSize = size; }
	virtual void setVariation(f32 variation) { Variation = variation; }
	virtual void setGrowForTime(f32 ms) { GrowForTime = ms; }
	virtual void setFadeForTime(f32 ms) { FadeForTime = ms; }
	virtual f32 getTargetSize() const { return TargetSize; }
	virtual f32 getVariation() const { return Variation; }
	virtual f32 getGrowForTime() const { return GrowForTime; }
	virtual f32 getFadeForTime() const { return FadeForTime; }

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);
	virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

private:
	f32 TargetSize;
	f32 Variation;
	f32 GrowForTime;
	f32 FadeForTime;
};

//! A random percentage in [0, variation) drawn in steps of 0.01.
f32 drawParticleVariation(f32 variation);

} // end namespace scene
} // end namespace irr

#endif
