// Particle emitter interface: the classic emitter operations plus a rotation of the
// emission directions (only the box emitter uses it) and reading from an attribute index.
#ifndef __I_PARTICLE_EMITTER_H_INCLUDED__
#define __I_PARTICLE_EMITTER_H_INCLUDED__

#include "IAttributeExchangingObject.h"
#include "IAttributes.h"
#include "SParticle.h"

namespace irr
{
namespace scene
{

enum E_PARTICLE_EMITTER_TYPE
{
	EPET_POINT = 0,
	EPET_ANIMATED_MESH,
	EPET_BOX,
	EPET_CYLINDER,
	EPET_MESH,
	EPET_RING,
	EPET_SPHERE,
	//! Also written for a node without an emitter.
	EPET_COUNT
};

const c8* const ParticleEmitterTypeNames[] = { "Point", "AnimatedMesh", "Box", "Cylinder", "Mesh", "Ring",
	"Sphere", 0 };

class IParticleEmitter : public virtual io::IAttributeExchangingObject
{
public:
	//! Prepares new particles; outArray points to them. Returns their count.
	virtual s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) = 0;

	virtual void setDirection(const core::vector3df& newDirection) = 0;
	virtual void setMinParticlesPerSecond(u32 minPPS) = 0;
	virtual void setMaxParticlesPerSecond(u32 maxPPS) = 0;
	virtual void setMinStartColor(const video::SColor& color) = 0;
	virtual void setMaxStartColor(const video::SColor& color) = 0;
	virtual const core::vector3df& getDirection() const = 0;
	virtual u32 getMinParticlesPerSecond() const = 0;
	virtual u32 getMaxParticlesPerSecond() const = 0;
	virtual const video::SColor& getMinStartColor() const = 0;
	virtual const video::SColor& getMaxStartColor() const = 0;

	using io::IAttributeExchangingObject::deserializeAttributes;

	//! Reads the emitter's attributes of a node's attribute list and returns the index of
	//! its last attribute. Emitters that read by name alone end at "MaxAngleDegrees".
	virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
			io::SAttributeReadWriteOptions* options = 0)
	{
		if (!in)
			return startIndex;
		deserializeAttributes(in, options);
		return in->findAttribute("MaxAngleDegrees");
	}

	virtual E_PARTICLE_EMITTER_TYPE getType() const { return EPET_POINT; }

	//! Fixed turns of the emission direction in degrees; only the box emitter has them.
	virtual void setEmitRotationXYZ(f64 x, f64 y, f64 z) {}

	// Shared by every emitter; the node's clone copies an emitter through them.
	virtual void setMaxStartSize(const core::dimension2df& size) = 0;
	virtual void setMinStartSize(const core::dimension2df& size) = 0;
	virtual void setMinLifeTime(u32 lifeTimeMin) = 0;
	virtual void setMaxLifeTime(u32 lifeTimeMax) = 0;
	virtual void setMaxAngleDegrees(s32 maxAngleDegrees) = 0;
	virtual const core::dimension2df& getMaxStartSize() const = 0;
	virtual const core::dimension2df& getMinStartSize() const = 0;
	virtual u32 getMinLifeTime() const = 0;
	virtual u32 getMaxLifeTime() const = 0;
	virtual s32 getMaxAngleDegrees() const = 0;
};

typedef IParticleEmitter IParticlePointEmitter;

} // end namespace scene
} // end namespace irr

#endif
