// Affector that turns each particle's quad once per spin period.
#ifndef __I_PARTICLE_SPIN_AFFECTOR_H_INCLUDED__
#define __I_PARTICLE_SPIN_AFFECTOR_H_INCLUDED__

#include "IParticleAffector.h"

namespace irr
{
namespace scene
{

class IParticleSpinAffector : public IParticleAffector
{
public:
	//! Milliseconds for one full turn (stored whole).
	virtual void setSpinTime(f32 ms) = 0;
	//! Percent by which a particle's period may be shortened at random.
	virtual void setVariation(f32 variation) = 0;
	virtual f32 getSpinTime() const = 0;
	virtual f32 getVariation() const = 0;

	virtual E_PARTICLE_AFFECTOR_TYPE getType() const { return EPAT_SPIN; }
};

} // end namespace scene
} // end namespace irr

#endif
