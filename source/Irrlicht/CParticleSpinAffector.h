// Turns each particle's quad once per spin period, starting from 0 at birth.
#ifndef __C_PARTICLE_SPIN_AFFECTOR_H_INCLUDED__
#define __C_PARTICLE_SPIN_AFFECTOR_H_INCLUDED__

#include "IParticleSpinAffector.h"

namespace irr
{
namespace scene
{

class CParticleSpinAffector : public IParticleSpinAffector
{
public:
	//! A spin time of 0 becomes 1000 ms.
	CParticleSpinAffector(u32 spinTime, f32 variation);

	virtual void affect(u32 now, SParticle* particlearray, u32 count);

	virtual void setSpinTime(f32 ms) { SpinTime = (u32)ms; }
	virtual void setVariation(f32 variation) { Variation = variation; }
	virtual f32 getSpinTime() const { return (f32)SpinTime; }
	virtual f32 getVariation() const { return Variation; }

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);
	virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

private:
	u32 SpinTime;
	f32 Variation;
};

} // end namespace scene
} // end namespace irr

#endif
