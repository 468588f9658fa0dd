// Affector that grows each particle to a target size and shrinks it before it dies.
#ifndef __I_PARTICLE_SIZE_AFFECTOR_H_INCLUDED__
#define __I_PARTICLE_SIZE_AFFECTOR_H_INCLUDED__

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{

class IParticleSizeAffector : public IParticleAffector
{
public:
	virtual void setTargetSize(f32 size) = 0;
	//! Percent by which a particle's size may be reduced at random.
	virtual void setVariation(f32 variation) = 0;
	//! Milliseconds from birth to full size; 0 means full size at once.
	virtual void setGrowForTime(f32 ms) = 0;
	//! Milliseconds before death over which the size falls to 0; 0 means no fade.
	virtual void setFadeForTime(f32 ms) = 0;
	virtual f32 getTargetSize() const = 0;
	virtual f32 getVariation() const = 0;
	virtual f32 getGrowForTime() const = 0;
	virtual f32 getFadeForTime() const = 0;

	virtual E_PARTICLE_AFFECTOR_TYPE getType() const { return EPAT_SIZE; }
};

} // end namespace scene
} // end namespace irr

#endif
