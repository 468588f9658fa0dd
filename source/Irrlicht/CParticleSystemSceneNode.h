// The particle system node: simulation in the animation pass with a capped time step,
// quads facing the camera or lying flat, per-particle size and spin, transparency blend.
#ifndef __C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED__
#define __C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED__

#include "IParticleSystemSceneNode.h"
#include "irrArray.h"
#include "irrList.h"
#include "CMeshBuffer.h"

namespace irr
{
namespace scene
{

// A scene node that keeps its own particle array and one mesh buffer to draw it from. Emitter and
// affectors are separate objects: the create methods make them, setEmitter and addAffector attach
// them. The plain setters only store a value, so a change shows at the next step or draw that
// reads it. Simulation enters through OnAnimate or doParticleSystem, drawing through
// OnRegisterSceneNode and render.
class CParticleSystemSceneNode : public IParticleSystemSceneNode
{
public:
	//! Most particles one node keeps: four 16-bit indexed vertices each.
	static constexpr u32 MAX_LIVE_PARTICLES = 16250;

	//! rotation: Euler angles in radians.
	CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
			const core::vector3df& rotation, const core::vector3df& scale);
	virtual ~CParticleSystemSceneNode();

	virtual void setParticleSize(const core::dimension2d<f32>& size = core::dimension2d<f32>(5.0f, 5.0f));
	// Only the flag changes here: the positions of particles already alive are not converted
	// between world and node space.
	virtual void setParticlesAreGlobal(bool global = true) { ParticlesAreGlobal = global; }
	// Returns the node's own pointer without taking a reference, so a caller that wants to keep
	// the emitter past the next setEmitter must grab it.
	virtual IParticleEmitter* getEmitter() { return Emitter; }
	// There is one emitter slot, so a new emitter takes the place of the old one, while affectors
	// add up in a list until removeAllAffectors.
	virtual void setEmitter(IParticleEmitter* emitter);
	virtual void addAffector(IParticleAffector* affector);
	virtual void removeAllAffectors();

	// By the engine's rule for create methods, the returned reference belongs to the caller, who
	// drops it once the emitter has been handed to setEmitter. The same holds for the emitters and
	// affectors of the methods below.
	virtual IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node,
			bool useNormalDirection, const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
			bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
			const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
			u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleBoxEmitter* createBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
			u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
			const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleCylinderEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius,
			const core::vector3df& normal, f32 length, bool outlineOnly, const core::vector3df& direction,
			u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
			const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleMeshEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection,
			const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
			u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
			const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticlePointEmitter* createPointEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
			u32 maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
			u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleRingEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
			const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
			const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
			u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleSphereEmitter* createSphereEmitter(const core::vector3df& center, f32 radius,
			const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
			const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
			u32 lifeTimeMax, s32 maxAngleDegrees);
	virtual IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed,
			bool attract, bool affectX, bool affectY, bool affectZ);
	virtual IParticleFadeOutAffector* createFadeOutParticleAffector(const video::SColor& targetColor,
			u32 timeNeededToFadeOut);
	virtual IParticleGravityAffector* createGravityAffector(const core::vector3df& gravity, u32 timeForceLost);
	virtual IParticleRotationAffector* createRotationAffector(const core::vector3df& speed,
			const core::vector3df& pivotPoint);
	virtual IParticleSizeAffector* createSizeAffector(f32 targetSize, f32 variation, u32 growForTime,
			u32 fadeForTime);
	virtual IParticleSpinAffector* createSpinAffector(u32 spinTime, f32 variation);

	// Counts the particles now in the array, so it varies from step to step; it is not the
	// MAX_LIVE_PARTICLES bound.
	virtual u32 getNumberOfParticles() const { return Particles.size(); }
	virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) { BillboardType = type; }
	// Stores the factor as given, with no clamping, and leaves the buffer's material untouched.
	virtual void setTransparency(f32 transparency) { Transparency = transparency; }
	// Stores the cap as given; zero and negative values are not filtered out here.
	virtual void setEmittTimediffMax(s32 ms) { EmittTimediffMax = ms; }

	virtual void OnRegisterSceneNode();
	virtual void OnAnimate(u32 timeMs);
	virtual void render();
	virtual const core::aabbox3d<f32>& getBoundingBox() const;
	// The index is ignored: the one material lives in the buffer, in line with the count of 1
	// below. Buffer is dereferenced unchecked, so it has to exist for as long as anyone may ask
	// for the material.
	virtual video::SMaterial& getMaterial(u32 i) { return Buffer->Material; }
	virtual u32 getMaterialCount() const { return 1; }
	virtual ESCENE_NODE_TYPE getType() const { return ESNT_PARTICLE_SYSTEM; }

	using ISceneNode::clone;
	//! A detached copy sharing the affectors, with a new emitter of the same kind.
	virtual ISceneNode* clone();

	virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const;
	virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0);

	//! One simulation step at time now (ms of the engine timer).
	void doParticleSystem(u32 now);

	// Read access for the engine's own checks.
	const core::array<SParticle>& getParticles() const { return Particles; }
	// This and the other reference getters expose live members, so a later step or setter changes
	// what the caller sees; copy the data to compare two moments.
	const core::list<IParticleAffector*>& getAffectors() const { return AffectorList; }
	const SMeshBuffer* getMeshBuffer() const { return Buffer; }
	const core::dimension2d<f32>& getParticleSize() const { return ParticleSize; }
	u32 getLastEmitTime() const { return LastEmitTime; }
	s32 getEmittTimediffMax() const { return EmittTimediffMax; }
	E_PARTICLE_BILLBOARD_TYPE getBillboardType() const { return BillboardType; }
	f32 getTransparency() const { return Transparency; }
	bool getParticlesAreGlobal() const { return ParticlesAreGlobal; }

private:
	void reallocateBuffers();

	core::list<IParticleAffector*> AffectorList;
	IParticleEmitter* Emitter;
	// One entry for each live particle; getNumberOfParticles is simply its size.
	core::array<SParticle> Particles;
	core::dimension2d<f32> ParticleSize;
	u32 LastEmitTime;
	u32 MaxParticles;
	// Signed, unlike the u32 times around it. Compared directly with a u32, a value of -1 would
	// convert to 4294967295, so mixed arithmetic needs care.
	s32 EmittTimediffMax;
	// Holds vertices, indices and the material together. With 16-bit indices it can address 65536
	// vertices, and 16250 particles of four vertices need 65000.
	SMeshBuffer* Buffer;
	E_PARTICLE_BILLBOARD_TYPE BillboardType;
	bool ParticlesAreGlobal;
	f32 Transparency;
};

} // end namespace scene
} // end namespace irr

#endif
