// Emits particles at random points of a box; the emission direction is turned by fixed
// or random angles per axis.
#ifndef __C_PARTICLE_BOX_EMITTER_H_INCLUDED__
#define __C_PARTICLE_BOX_EMITTER_H_INCLUDED__

#include "IParticleBoxEmitter.h"
#include "irrArray.h"
#include "aabbox3d.h"

namespace irr
{
namespace scene
{

// Holds the limits set by the caller, the time stored between calls and the batch that emitt hands
// out. The scene node works on copies of the particles, so a setter shapes later batches and
// leaves those in flight alone.
class CParticleBoxEmitter : public IParticleBoxEmitter
{
public:
	CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
			u32 minParticlesPerSecond, u32 maxParticlesPerSecond, video::SColor minStartColor,
			video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);

	// now becomes the birth time of the new particles; timeSinceLastCall is in milliseconds and
	// feeds the stored time.
	virtual s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray);

	virtual void setDirection(const core::vector3df& newDirection) { Direction = newDirection; }
	// The setters store their value unchecked. Keep each minimum at or below its maximum, as emitt
	// divides by their unsigned difference; deserializeAttributes puts a loaded pair in order
	// itself.
	virtual void setMinParticlesPerSecond(u32 minPPS) { MinParticlesPerSecond = minPPS; }
	virtual void setMaxParticlesPerSecond(u32 maxPPS) { MaxParticlesPerSecond = maxPPS; }
	virtual void setMinStartColor(const video::SColor& color) { MinStartColor = color; }
	virtual void setMaxStartColor(const video::SColor& color) { MaxStartColor = color; }
	virtual const core::vector3df& getDirection() const { return Direction; }
	virtual u32 getMinParticlesPerSecond() const { return MinParticlesPerSecond; }
	virtual u32 getMaxParticlesPerSecond() const { return MaxParticlesPerSecond; }
	virtual const video::SColor& getMinStartColor() const { return MinStartColor; }
	virtual const video::SColor& getMaxStartColor() const { return MaxStartColor; }

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);
	virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	virtual void setEmitRotationXYZ(f64 x, f64 y, f64 z);

	virtual void setBox(const core::aabbox3df& box) { Box = box; }
	virtual const core::aabbox3df& getBox() const { return Box; }
	virtual u32 getMinLifeTime() const { return MinLifeTime; }
	virtual u32 getMaxLifeTime() const { return MaxLifeTime; }
	virtual s32 getMaxAngleDegrees() const { return MaxAngleDegrees; }

	virtual void setMaxStartSize(const core::dimension2df& size) { MaxStartSize = size; }
	virtual void setMinStartSize(const core::dimension2df& size) { MinStartSize = size; }
	virtual void setMinLifeTime(u32 lifeTimeMin) { MinLifeTime = lifeTimeMin; }
	virtual void setMaxLifeTime(u32 lifeTimeMax) { MaxLifeTime = lifeTimeMax; }
	// Bounds the random turn per axis in whole degrees; 0 leaves Direction unturned.
	virtual void setMaxAngleDegrees(s32 maxAngleDegrees) { MaxAngleDegrees = maxAngleDegrees; }
	virtual const core::dimension2df& getMaxStartSize() const { return MaxStartSize; }
	virtual const core::dimension2df& getMinStartSize() const { return MinStartSize; }

	// Points at the three members themselves, in the order x, y, z, and is valid as long as the
	// emitter lives.
	const f64* getEmitRotation() const { return EmitRotation; }

private:
	// Reused from batch to batch; the outArray of emitt points into it.
	core::array<SParticle> Particles;
	core::aabbox3df Box;
	core::vector3df Direction;
	// emitt draws a rate between these on each call, even on one that emits nothing.
	u32 MinParticlesPerSecond, MaxParticlesPerSecond;
	video::SColor MinStartColor, MaxStartColor;
	// In milliseconds; a drawn value between them is added to the birth time to give endTime.
	u32 MinLifeTime, MaxLifeTime;
	// Milliseconds gathered since the last batch.
	u32 Time;
	u32 Emitted;
	s32 MaxAngleDegrees;
	//! Degrees about x, y and z; above 0 a fixed turn, else a random one.
	f64 EmitRotation[3];
	core::dimension2df MinStartSize, MaxStartSize;
};

} // end namespace scene
} // end namespace irr

#endif
