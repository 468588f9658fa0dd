/*
 * Turns elapsed time into batches of new particles placed at random inside a box. Each call of
 * emitt adds the passed milliseconds to a store; once they exceed the interval of a randomly drawn
 * rate, it refills one internal array, hands out a pointer to it and sets the store back to 0.
 * Colour, lifetime and direction of a particle are drawn from limits held by the object, which the
 * setters or deserializeAttributes may change between calls. Saving and loading use named
 * attributes, and the index returned by loading tells the caller where the emitter's last
 * attribute stands.
 */
#include "CParticleBoxEmitter.h"
#include "IAttributes.h"
#include "os.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{
const f64 DEG_TO_RAD = 3.14159265358979323846 / 180.0;

//! A start colour between the two limits; d weighs the minimum.
video::SColor blendColor(const video::SColor& minColor, const video::SColor& maxColor, f32 d)
{
	const f32 inv = 1.0f - d;
	// With limits of 0 and 255 and d at 0.25, a channel gets 255 * 0.75 = 191.25, cut to 191.
	return video::SColor((u32)(minColor.getAlpha() * d + maxColor.getAlpha() * inv),
			(u32)(minColor.getRed() * d + maxColor.getRed() * inv),
			(u32)(minColor.getGreen() * d + maxColor.getGreen() * inv),
			(u32)(minColor.getBlue() * d + maxColor.getBlue() * inv));
}
}

CParticleBoxEmitter::CParticleBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
		u32 minParticlesPerSecond, u32 maxParticlesPerSecond, video::SColor minStartColor,
		video::SColor maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
: Box(box), Direction(direction), MinParticlesPerSecond(minParticlesPerSecond),
  MaxParticlesPerSecond(maxParticlesPerSecond), MinStartColor(minStartColor), MaxStartColor(maxStartColor),
  MinLifeTime(lifeTimeMin), MaxLifeTime(lifeTimeMax), Time(0), Emitted(0), MaxAngleDegrees(maxAngleDegrees),
  MinStartSize(5.0f, 5.0f), MaxStartSize(5.0f, 5.0f)
{
	// A value not above 0 leaves its axis to the random draw in emitt, so a new emitter has no
	// fixed turn.
	EmitRotation[0] = EmitRotation[1] = EmitRotation[2] = -1.0;
}

// Takes effect with the next batch. With MaxAngleDegrees at 0 emitt skips the whole turn, fixed
// angles included.
void CParticleBoxEmitter::setEmitRotationXYZ(f64 x, f64 y, f64 z)
{
	EmitRotation[0] = x;
	EmitRotation[1] = y;
	EmitRotation[2] = z;
}

// Returns the number of new particles, or 0 with outArray untouched while too little time has
// gathered. The array stays with the emitter and is overwritten by the next batch, so a caller has
// to copy what it keeps, as the scene node does.
s32 CParticleBoxEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray)
{
	Time += timeSinceLastCall;

	// Drawn anew on each call, from the minimum up to but not including the maximum: 5 and 10 give
	// 5 to 9. Equal limits skip the draw, which would otherwise take a remainder by 0.
	u32 rate = MinParticlesPerSecond;
	if (MaxParticlesPerSecond != MinParticlesPerSecond)
		rate += (u32)os::Randomizer::rand() % (MaxParticlesPerSecond - MinParticlesPerSecond);
	// a zero rate would divide by zero; the node never asks an emitter whose maximum is 0
	if (!rate)
		return 0;
	const f32 interval = 1000.0f / (f32)rate;
	// Time is kept on this exit, so short frames add up: at a rate of 10 the interval is 100 ms,
	// three frames of 33 ms give nothing, and the fourth brings Time to 132 and emits one
	// particle.
	if (interval >= (f32)Time)
		return 0;

	Particles.set_used(0);
	// Rounded to the nearest whole number: at an interval of 100 ms, 250 ms give 3 and 240 ms give
	// 2. The difference is not carried over, as Time restarts at 0.
	u32 count = (u32)((f32)Time / interval + 0.5f);
	// Holds a batch to two seconds' worth at the maximum rate: 20 particles for a maximum of 10.
	if (count > 2 * MaxParticlesPerSecond)
		count = 2 * MaxParticlesPerSecond;
	Time = 0;

	const core::vector3df extent = Box.getExtent();
	SParticle p;
	p.size.set(0.f, 0.f);
	p.startSize.set(0.f, 0.f);
	p.sizeVariation = 0.f;
	p.spinAngle = 0.f;
	p.spinVariation = 0.f;
	for (u32 i = 0; i < count; ++i)
	{
		// fmod by a zero extent gives NaN: a flat box emits on its plane instead
		p.pos.X = Box.MinEdge.X + (extent.X != 0.f ? fmodf((f32)os::Randomizer::rand(), extent.X) : 0.f);
		p.pos.Y = Box.MinEdge.Y + (extent.Y != 0.f ? fmodf((f32)os::Randomizer::rand(), extent.Y) : 0.f);
		p.pos.Z = Box.MinEdge.Z + (extent.Z != 0.f ? fmodf((f32)os::Randomizer::rand(), extent.Z) : 0.f);

		p.startTime = now;
		// The random part stays below the span, so limits of 2000 and 4000 give lifetimes of 2000
		// to 3999 ms.
		p.endTime = now + MinLifeTime;
		if (MaxLifeTime != MinLifeTime)
			p.endTime += (u32)os::Randomizer::rand() % (MaxLifeTime - MinLifeTime);

		// One of the weights 0.00 to 0.99, so at least a hundredth of the maximum colour goes into
		// the blend.
		f32 d = (f32)(os::Randomizer::rand() % 100) / 100.0f;
		d = core::clamp(d, 0.0f, 1.0f);
		p.color = blendColor(MinStartColor, MaxStartColor, d);
		p.startColor = p.color;

		p.vector = Direction;
		if (MaxAngleDegrees)
		{
			f64 angle[3];
			for (u32 axis = 0; axis < 3; ++axis)
			{
				// The angles are drawn in the same order in which they are applied below.
				const u32 order = axis == 0 ? 2 : axis - 1; // z, then x, then y
				// A random angle is a whole number from -MaxAngleDegrees to MaxAngleDegrees - 1;
				// 10 gives -10 to 9.
				if (EmitRotation[order] > 0.0)
					angle[order] = EmitRotation[order];
				else
					angle[order] = (f64)(os::Randomizer::rand() % (2 * MaxAngleDegrees) - MaxAngleDegrees);
			}
			// Each turn works on the result of the one before, so their order matters. t holds the
			// new first coordinate until the old one has served for the second. A direction of (0,
			// 0.03, 0) turned by 90 degrees about z becomes (-0.03, 0, 0).
			f64 x = p.vector.X, y = p.vector.Y, z = p.vector.Z;
			f64 c = cos(angle[2] * DEG_TO_RAD), s = sin(angle[2] * DEG_TO_RAD);
			f64 t = x * c - y * s;
			y = x * s + y * c;
			x = t;
			c = cos(angle[0] * DEG_TO_RAD);
			s = sin(angle[0] * DEG_TO_RAD);
			t = y * c - z * s;
			z = y * s + z * c;
			y = t;
			c = cos(angle[1] * DEG_TO_RAD);
			s = sin(angle[1] * DEG_TO_RAD);
			t = x * c - z * s;
			z = x * s + z * c;
			x = t;
			p.vector.set((f32)x, (f32)y, (f32)z);
		}
		p.startVector = p.vector;
		Particles.push_back(p);
	}
	Emitted += count;

	outArray = Particles.pointer();
	return (s32)Particles.size();
}

// MaxAngleDegrees has to stay the last name written: loading returns its index, and the scene node
// looks for the first affector right behind it.
void CParticleBoxEmitter::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (!out)
		return;
	const core::vector3df b = Box.getExtent();
	const core::vector3df c = Box.getCenter();
	out->addVector3d("Box", b);
	out->addVector3d("Center", c);
	out->addVector3d("Direction", Direction);
	out->addInt("MinParticlesPerSecond", MinParticlesPerSecond);
	out->addInt("MaxParticlesPerSecond", MaxParticlesPerSecond);
	out->addColor("MinStartColor", MinStartColor);
	out->addColor("MaxStartColor", MaxStartColor);
	out->addInt("MinLifeTime", MinLifeTime);
	out->addInt("MaxLifeTime", MaxLifeTime);
	out->addInt("MaxAngleDegrees", MaxAngleDegrees);
}

void CParticleBoxEmitter::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	deserializeAttributes(0, in, options);
}

// Values are looked up by name, so an absent attribute leaves the present value as it is.
s32 CParticleBoxEmitter::deserializeAttributes(s32 startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (!in)
		return startIndex;
	// the box is stored as its extent and centre
	if (in->existsAttribute("Box"))
	{
		// Half the extent goes to either side of the centre: 15 around -2.5 gives -10 to 5.
		const core::vector3df b = in->getAttributeAsVector3d("Box") * 0.5f;
		const core::vector3df c = in->existsAttribute("Center") ? in->getAttributeAsVector3d("Center")
				: core::vector3df(0, 0, 0);
		Box.MinEdge = c - b;
		Box.MaxEdge = c + b;
	}
	if (in->existsAttribute("Direction"))
		Direction = in->getAttributeAsVector3d("Direction");
	if (in->existsAttribute("MinParticlesPerSecond"))
		MinParticlesPerSecond = (u32)in->getAttributeAsInt("MinParticlesPerSecond");
	if (in->existsAttribute("MaxParticlesPerSecond"))
		MaxParticlesPerSecond = (u32)in->getAttributeAsInt("MaxParticlesPerSecond");
	// a minimum above the maximum would wrap the random rate
	MinParticlesPerSecond = core::min_(MinParticlesPerSecond, MaxParticlesPerSecond);
	if (in->existsAttribute("MinStartColor"))
		MinStartColor = in->getAttributeAsColor("MinStartColor");
	if (in->existsAttribute("MaxStartColor"))
		MaxStartColor = in->getAttributeAsColor("MaxStartColor");
	if (in->existsAttribute("MinLifeTime"))
		MinLifeTime = (u32)in->getAttributeAsInt("MinLifeTime");
	if (in->existsAttribute("MaxLifeTime"))
		MaxLifeTime = (u32)in->getAttributeAsInt("MaxLifeTime");
	// Raised to the minimum, because emitt takes an unsigned difference and 2000 - 4000 would wrap
	// to a huge span.
	MaxLifeTime = core::max_(MaxLifeTime, MinLifeTime);
	if (in->existsAttribute("MaxAngleDegrees"))
		MaxAngleDegrees = in->getAttributeAsInt("MaxAngleDegrees");
	return in->findAttribute("MaxAngleDegrees");
}

} // end namespace scene
} // end namespace irr
