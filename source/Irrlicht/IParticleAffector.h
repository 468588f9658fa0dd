// Particle affector interface, with the size and spin affectors among the types and
// reading from an attribute index.
#ifndef __I_PARTICLE_AFFECTOR_H_INCLUDED__
#define __I_PARTICLE_AFFECTOR_H_INCLUDED__

#include "IAttributeExchangingObject.h"
#include "IAttributes.h"
#include "SParticle.h"

namespace irr
{
namespace scene
{

enum E_PARTICLE_AFFECTOR_TYPE
{
	EPAT_NONE = 0,
	EPAT_ATTRACT,
	EPAT_FADE_OUT,
	EPAT_GRAVITY,
	EPAT_ROTATE,
	EPAT_SIZE,
	EPAT_SPIN,
	EPAT_COUNT
};

const c8* const ParticleAffectorTypeNames[] = { "None", "Attract", "FadeOut", "Gravity", "Rotate", "Size", "Spin",
	0 };

class IParticleAffector : public virtual io::IAttributeExchangingObject
{
public:
	IParticleAffector() : Enabled(true) {}

	virtual void affect(u32 now, SParticle* particlearray, u32 count) = 0;
	virtual void setEnabled(bool enabled) { Enabled = enabled; }
	virtual bool getEnabled() const { return Enabled; }

	using io::IAttributeExchangingObject::deserializeAttributes;

	//! Reads the affector's attributes from startIndex on and returns the index of the
	//! next attribute. Affectors that read by name alone skip to the next "Affector".
	virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
			io::SAttributeReadWriteOptions* options = 0)
	{
		if (!in)
			return startIndex;
		deserializeAttributes(in, options);
		const s32 count = (s32)in->getAttributeCount();
		s32 i = startIndex;
		while (i < count)
		{
			const c8* name = in->getAttributeName(i);
			if (name && core::stringc("Affector") == name)
				break;
			++i;
		}
		return i;
	}

	virtual E_PARTICLE_AFFECTOR_TYPE getType() const = 0;

protected:
	bool Enabled;
};

} // end namespace scene
} // end namespace irr

#endif
