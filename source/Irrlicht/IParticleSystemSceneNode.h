// Particle system node: one emitter, a list of affectors, quads that face the camera or
// lie flat, per-particle size and spin, a transparency blend and a capped time step.
#ifndef __I_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED__
#define __I_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED__

#include "ISceneNode.h"
#include "IParticleAnimatedMeshSceneNodeEmitter.h"
#include "IParticleBoxEmitter.h"
#include "IParticleCylinderEmitter.h"
#include "IParticleMeshEmitter.h"
#include "IParticleRingEmitter.h"
#include "IParticleSphereEmitter.h"
#include "IParticleAttractionAffector.h"
#include "IParticleFadeOutAffector.h"
#include "IParticleGravityAffector.h"
#include "IParticleRotationAffector.h"
#include "IParticleSizeAffector.h"
#include "IParticleSpinAffector.h"
#include "dimension2d.h"

namespace irr
{
namespace scene
{

// Describes a scene node that draws particles as quads. A caller makes an emitter or affector with
// one of the create operations, tunes it through its own interface, hands it to setEmitter or
// addAffector, and then drops the reference the create call returned, because the node holds its
// own. Each time step the emitter supplies new particles and the affectors change the live ones.
// The quad orientation, transparency weight and step cap are settings of the node, so they apply
// to all of its particles alike.
enum E_PARTICLE_BILLBOARD_TYPE
{
	//! Quads lie in the camera's view plane.
	EPBT_FACE_CAMERA = 0,
	//! Quads lie perpendicular to the camera's up vector.
	EPBT_FLAT = 1
};

class IParticleSystemSceneNode : public ISceneNode
{
public:
	// Rotation arrives as a quaternion, while ISceneManager::addParticleSystemSceneNode takes it
	// as a vector. No parent or manager is passed to the base, so linking the node into a scene is
	// left to other code.
	IParticleSystemSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
			const core::vector3df& scale)
	: ISceneNode(id, position, rotation, scale) {}

	// Width and height come as one pair, 5 by 5 without an argument. Emitters have a separate
	// range in setMinStartSize and setMaxStartSize.
	virtual void setParticleSize(const core::dimension2d<f32>& size = core::dimension2d<f32>(5.0f, 5.0f)) = 0;
	// With true, particles already emitted stay where they are in the world when the node moves;
	// with false they move along with it.
	virtual void setParticlesAreGlobal(bool global = true) = 0;
	// The pointer is borrowed, so it must not be dropped. Check it for null, since a node may have
	// no emitter.
	virtual IParticleEmitter* getEmitter() = 0;
	//! Holds the new emitter and releases the old one; null stops emission.
	virtual void setEmitter(IParticleEmitter* emitter) = 0;
	//! Holds the affector and appends it.
	virtual void addAffector(IParticleAffector* affector) = 0;
	// There is no call that removes a single affector. To take one out, clear the list and add the
	// rest again, which needs references of your own to them, because clearing releases the
	// list's.
	virtual void removeAllAffectors() = 0;

	// The create operations do not attach what they create; the caller owns the result.

	virtual IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(
			IAnimatedMeshSceneNode* node, bool useNormalDirection = true,
			const core::vector3df& direction = core::vector3df(0.0f, 0.0f, -1.0f),
			f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1, bool everyMeshVertex = false,
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	// The default box is a slab 20 wide, 2 high and 20 deep. The direction's length is the speed
	// in units per millisecond: 0.03 gives 30 units a second, so a particle living 2000 to 4000 ms
	// travels 60 to 120 units. At 5 to 10 particles a second, about 10 to 40 are alive at once.
	virtual IParticleBoxEmitter* createBoxEmitter(
			const core::aabbox3df& box = core::aabbox3df(-10, 28, -10, 10, 30, 10),
			const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	// The normal is the cylinder's axis and length is measured along it. outlineOnly keeps new
	// particles on the shell instead of filling the inside.
	virtual IParticleCylinderEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius,
			const core::vector3df& normal, f32 length, bool outlineOnly = false,
			const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	// With useNormalDirection the vertex normal, divided by normalDirectionModifier, replaces
	// direction: a unit normal over 100 gives 0.01 units per millisecond. An mbNumber of -1 picks
	// no particular mesh buffer. With everyMeshVertex the rates count per vertex, so 100 vertices
	// at 5 a second give 500.
	virtual IParticleMeshEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection = true,
			const core::vector3df& direction = core::vector3df(0.0f, 0.0f, -1.0f),
			f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1, bool everyMeshVertex = false,
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	virtual IParticlePointEmitter* createPointEmitter(
			const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	// The thickness is centred on the radius: radius 100 with thickness 20 places particles 90 to
	// 110 from the centre.
	virtual IParticleRingEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
			const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	virtual IParticleSphereEmitter* createSphereEmitter(const core::vector3df& center, f32 radius,
			const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
			u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
			const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
			const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
			u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;

	// With attract false the particles are pushed away from the point. An axis whose flag is false
	// keeps its coordinate untouched.
	virtual IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed = 1.0f,
			bool attract = true, bool affectX = true, bool affectY = true, bool affectZ = true) = 0;

	// The fade covers the end of a life: with 1000 ms, a particle living 4000 ms starts to change
	// colour at 3000.
	virtual IParticleFadeOutAffector* createFadeOutParticleAffector(
			const video::SColor& targetColor = video::SColor(0, 0, 0, 0), u32 timeNeededToFadeOut = 1000) = 0;

	// Over timeForceLost the start direction gives way to gravity. With 1000 ms, a particle
	// starting at 0.03 upwards under the default gravity stands still at 500 ms and then falls.
	virtual IParticleGravityAffector* createGravityAffector(
			const core::vector3df& gravity = core::vector3df(0.0f, -0.03f, 0.0f), u32 timeForceLost = 1000) = 0;

	// Moves particles around the pivot in degrees per second for each axis. Turning a quad in
	// place is the spin affector's job.
	virtual IParticleRotationAffector* createRotationAffector(
			const core::vector3df& speed = core::vector3df(5.0f, 5.0f, 5.0f),
			const core::vector3df& pivotPoint = core::vector3df(0.0f, 0.0f, 0.0f)) = 0;

	// With the defaults a particle reaches size 1 after 1000 ms and stays there. A target of 10
	// with a variation of 20 gives full sizes from 8 to 10.
	virtual IParticleSizeAffector* createSizeAffector(f32 targetSize = 1.0f, f32 variation = 0.0f,
			u32 growForTime = 1000, u32 fadeForTime = 0) = 0;

	// A spinTime of 1000 with a variation of 25 gives periods from 750 to 1000 ms.
	virtual IParticleSpinAffector* createSpinAffector(u32 spinTime = 1000, f32 variation = 0.0f) = 0;

	//! Number of live particles.
	virtual u32 getNumberOfParticles() const = 0;
	virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) = 0;
	//! Weight of a particle's own colour in the blend towards the fade-out target (1: none).
	virtual void setTransparency(f32 transparency) = 0;
	//! Cap of the simulation time step in ms; negative means no cap.
	virtual void setEmittTimediffMax(s32 ms) = 0;
};

} // end namespace scene
} // end namespace irr

#endif
