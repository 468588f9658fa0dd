// One particle. The emitters fill the classic fields; the size and spin affectors give
// each particle its own size, spin and random variations in the step it is born.
#ifndef __S_PARTICLE_H_INCLUDED__
#define __S_PARTICLE_H_INCLUDED__

#include "vector3d.h"
#include "dimension2d.h"
#include "SColor.h"

namespace irr
{
namespace scene
{

struct SParticle
{
	//! Position: world space when the node's particles are global, else node space.
	core::vector3df pos;
	//! Displacement per millisecond.
	core::vector3df vector;
	//! Birth and death times in ms of the engine timer.
	u32 startTime;
	u32 endTime;
	video::SColor color;
	video::SColor startColor;
	core::vector3df startVector;
	//! Current edge length of the particle's quad in size.Width (written by the size
	//! affector); kept two-dimensional because the stock emitters write it that way.
	core::dimension2df size;
	//! Percentage by which this particle's size is reduced.
	f32 sizeVariation;
	//! Current rotation of the quad in radians.
	f32 spinAngle;
	//! Percentage by which this particle's spin period is shortened.
	f32 spinVariation;
	//! Size at birth as the stock emitters draw it; the node does not read it.
	core::dimension2df startSize;
};

} // end namespace scene
} // end namespace irr

#endif
