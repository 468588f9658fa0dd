/*
 * Runs a particle system as a scene node. OnAnimate hands the timer's time to doParticleSystem,
 * which emits, applies the affectors, removes expired particles and moves the rest; render then
 * turns each remaining particle into a quad. The Particles array links these two halves, while
 * Buffer carries both the quads and the bounding box refreshed by the simulation. Emitter and
 * affectors are reference counted and held until they are replaced, removed or the node dies.
 * Saving writes them as a run of attributes whose order loading relies on.
 */
#include "CParticleSystemSceneNode.h"
#include "ISceneManager.h"
#include "ICameraSceneNode.h"
#include "IVideoDriver.h"
#include "IAttributes.h"
#include "SViewFrustum.h"
#include "os.h"

#include "CParticleAnimatedMeshSceneNodeEmitter.h"
#include "CParticleBoxEmitter.h"
#include "CParticleCylinderEmitter.h"
#include "CParticleMeshEmitter.h"
#include "CParticlePointEmitter.h"
#include "CParticleRingEmitter.h"
#include "CParticleSphereEmitter.h"
#include "CParticleAttractionAffector.h"
#include "CParticleFadeOutAffector.h"
#include "CParticleGravityAffector.h"
#include "CParticleRotationAffector.h"
#include "CParticleSizeAffector.h"
#include "CParticleSpinAffector.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{
// Both steps count elements, not bytes; 256 vertices are the quads of 64 particles.
const u32 PARTICLE_STEP = 64;
const u32 BUFFER_STEP = 256;

//! Grows an array's storage in fixed steps, so a long-lived node settles at one size.
template <class T>
void reserveInSteps(core::array<T>& a, u32 wanted, u32 step)
{
	// Rounds up to whole steps: 65 wanted with a step of 64 reserves 128. Storage is not given
	// back when fewer are wanted.
	if (wanted > a.allocated_size())
		a.reallocate((wanted + step - 1) / step * step);
}

f32 wrapDegrees(f32 d)
{
	// fmodf keeps the sign of its argument, so -390 first gives -30 and then 330.
	d = fmodf(d, 360.f);
	if (d < 0.f)
		d += 360.f;
	return d;
}
}

// rotation goes straight into core::quaternion, which takes Euler angles in radians; clone
// converts its degrees for this reason. A LastEmitTime of 0 marks a node that has not been stepped
// yet.
CParticleSystemSceneNode::CParticleSystemSceneNode(bool createDefaultEmitter, s32 id,
		const core::vector3df& position, const core::vector3df& rotation, const core::vector3df& scale)
: IParticleSystemSceneNode(id, position, core::quaternion(rotation), scale), Emitter(0),
  ParticleSize(5.0f, 5.0f), LastEmitTime(0), MaxParticles(0xffff), EmittTimediffMax(33), Buffer(new SMeshBuffer()),
  BillboardType(EPBT_FACE_CAMERA), ParticlesAreGlobal(true), Transparency(1.0f)
{
	if (createDefaultEmitter)
	{
		IParticleEmitter* e = createBoxEmitter(core::aabbox3df(-10, 0, -10, 5, 30, 10),
				core::vector3df(0.0f, 0.03f, 0.0f), 5, 10, video::SColor(0xff000000), video::SColor(0xffffffff),
				2000, 4000, 0);
		// setEmitter takes a reference of its own, so dropping the one from creation leaves the
		// node as sole owner.
		setEmitter(e);
		e->drop();
	}
}

// Gives back the node's references; an emitter or affector that someone else has grabbed lives on.
CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
	if (Emitter)
		Emitter->drop();
	if (Buffer)
		Buffer->drop();
	removeAllAffectors();
}

void CParticleSystemSceneNode::setParticleSize(const core::dimension2d<f32>& size)
{
	ParticleSize = size;
}

// Null takes the emitter away, while particles already in flight go on moving. Passing the current
// emitter again leaves its reference count unchanged.
void CParticleSystemSceneNode::setEmitter(IParticleEmitter* emitter)
{
	if (emitter == Emitter)
		return;
	if (emitter)
		emitter->grab();
	if (Emitter)
		Emitter->drop();
	Emitter = emitter;
}

// Affectors run in the order in which they were added. One added twice runs twice per step and is
// held by two references.
void CParticleSystemSceneNode::addAffector(IParticleAffector* affector)
{
	if (!affector)
		return;
	affector->grab();
	AffectorList.push_back(affector);
}

void CParticleSystemSceneNode::removeAllAffectors()
{
	// Each entry gives back the reference taken by addAffector before the list forgets the
	// pointers.
	for (core::list<IParticleAffector*>::Iterator it = AffectorList.begin(); it != AffectorList.end(); ++it)
		(*it)->drop();
	AffectorList.clear();
}

// The create methods just build an object and do not attach it to this node. The result carries
// one reference that belongs to the caller, who passes the emitter to setEmitter and then drops
// it.
IParticleAnimatedMeshSceneNodeEmitter* CParticleSystemSceneNode::createAnimatedMeshSceneNodeEmitter(
		IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
		f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minParticlesPerSecond,
		u32 maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
		u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
	return new CParticleAnimatedMeshSceneNodeEmitter(node, useNormalDirection, direction, normalDirectionModifier,
			mbNumber, everyMeshVertex, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
			lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleBoxEmitter* CParticleSystemSceneNode::createBoxEmitter(const core::aabbox3df& box,
		const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
		const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
		s32 maxAngleDegrees)
{
	return new CParticleBoxEmitter(box, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
			maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleCylinderEmitter* CParticleSystemSceneNode::createCylinderEmitter(const core::vector3df& center, f32 radius,
		const core::vector3df& normal, f32 length, bool outlineOnly, const core::vector3df& direction,
		u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
		const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
	return new CParticleCylinderEmitter(center, radius, normal, length, outlineOnly, direction,
			minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
			maxAngleDegrees);
}

IParticleMeshEmitter* CParticleSystemSceneNode::createMeshEmitter(IMesh* mesh, bool useNormalDirection,
		const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
		u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
		const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
	return new CParticleMeshEmitter(mesh, useNormalDirection, direction, normalDirectionModifier, mbNumber,
			everyMeshVertex, minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
			lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticlePointEmitter* CParticleSystemSceneNode::createPointEmitter(const core::vector3df& direction,
		u32 minParticlesPerSecond, u32 maxParticlesPerSecond, const video::SColor& minStartColor,
		const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
	return new CParticlePointEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
			maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleRingEmitter* CParticleSystemSceneNode::createRingEmitter(const core::vector3df& center, f32 radius,
		f32 ringThickness, const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
		const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
		s32 maxAngleDegrees)
{
	return new CParticleRingEmitter(center, radius, ringThickness, direction, minParticlesPerSecond,
			maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleSphereEmitter* CParticleSystemSceneNode::createSphereEmitter(const core::vector3df& center, f32 radius,
		const core::vector3df& direction, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
		const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
		s32 maxAngleDegrees)
{
	return new CParticleSphereEmitter(center, radius, direction, minParticlesPerSecond, maxParticlesPerSecond,
			minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// The same ownership holds for affectors: hand the result to addAffector, then drop the caller's
// reference.
IParticleAttractionAffector* CParticleSystemSceneNode::createAttractionAffector(const core::vector3df& point,
		f32 speed, bool attract, bool affectX, bool affectY, bool affectZ)
{
	return new CParticleAttractionAffector(point, speed, attract, affectX, affectY, affectZ);
}

IParticleFadeOutAffector* CParticleSystemSceneNode::createFadeOutParticleAffector(const video::SColor& targetColor,
		u32 timeNeededToFadeOut)
{
	return new CParticleFadeOutAffector(targetColor, timeNeededToFadeOut);
}

IParticleGravityAffector* CParticleSystemSceneNode::createGravityAffector(const core::vector3df& gravity,
		u32 timeForceLost)
{
	return new CParticleGravityAffector(gravity, timeForceLost);
}

IParticleRotationAffector* CParticleSystemSceneNode::createRotationAffector(const core::vector3df& speed,
		const core::vector3df& pivotPoint)
{
	return new CParticleRotationAffector(speed, pivotPoint);
}

IParticleSizeAffector* CParticleSystemSceneNode::createSizeAffector(f32 targetSize, f32 variation, u32 growForTime,
		u32 fadeForTime)
{
	return new CParticleSizeAffector(targetSize, variation, growForTime, fadeForTime);
}

IParticleSpinAffector* CParticleSystemSceneNode::createSpinAffector(u32 spinTime, f32 variation)
{
	return new CParticleSpinAffector(spinTime, variation);
}

// Without live particles the node does not register itself, so no empty draw is queued. The base
// call runs in either case, so child nodes do not depend on this node having particles.
void CParticleSystemSceneNode::OnRegisterSceneNode()
{
	if (Visible && Particles.size() && SceneManager)
		SceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

// While the timer is stopped no step runs: nothing is emitted, moved or removed, and the particles
// keep their places.
void CParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
	ISceneNode::OnAnimate(timeMs);
	// the simulation follows the engine timer, not the pass's time
	if (!os::Timer::isStopped())
		doParticleSystem(os::Timer::getTime());
}

// One simulation step. New particles join before the affectors run, so an affector sees a
// startTime equal to now and can draw its variation. Movement comes after the affectors, so a
// velocity they change counts in the same step.
void CParticleSystemSceneNode::doParticleSystem(u32 now)
{
	// The first call has no earlier time to measure from, so it records now and emits nothing.
	if (LastEmitTime == 0)
	{
		LastEmitTime = now;
		return;
	}

	// A long gap is cut to EmittTimediffMax, 33 ms from the constructor: after 500 ms without a
	// step, emission and movement advance by 33 ms. Lifetimes are compared with now itself and are
	// not cut.
	u32 dt = now - LastEmitTime;
	if (EmittTimediffMax >= 0 && dt >= (u32)EmittTimediffMax)
		dt = (u32)EmittTimediffMax;
	LastEmitTime = now;

	// A hidden node emits nothing, yet its existing particles still move and expire below.
	if (Emitter && Visible && Emitter->getMaxParticlesPerSecond())
	{
		SParticle* array = 0;
		const s32 newParticles = Emitter->emitt(now, dt, array);
		if (newParticles > 0 && array)
		{
			// The inner minimum keeps the unsigned subtraction from wrapping. When a batch is
			// larger than the room left, its tail is discarded.
			u32 room = MAX_LIVE_PARTICLES - core::min_(Particles.size(), MAX_LIVE_PARTICLES);
			const u32 n = core::min_((u32)newParticles, room);
			reserveInSteps(Particles, Particles.size() + n, PARTICLE_STEP);
			for (u32 i = 0; i < n; ++i)
			{
				// Copied, because the array belongs to the emitter, which refills it for its next
				// batch.
				SParticle p = array[i];
				AbsoluteTransformation.rotateVect(p.startVector);
				// Global particles enter world space once, at birth, so a node that moves on
				// leaves them behind. Others stay relative to the node and follow it.
				if (ParticlesAreGlobal)
					AbsoluteTransformation.transformVect(p.pos);
				Particles.push_back(p);
			}
		}
	}

	if (Particles.empty())
		return;

	// Particles past their endTime are still in the array here; the loop below takes them out.
	for (core::list<IParticleAffector*>::Iterator it = AffectorList.begin(); it != AffectorList.end(); ++it)
		(*it)->affect(now, Particles.pointer(), Particles.size());

	// The box restarts as a single point at the node's position, in the same space as the
	// particles, and then grows around each one that is kept.
	core::aabbox3df& box = Buffer->BoundingBox;
	if (ParticlesAreGlobal)
		box.reset(AbsoluteTransformation.getTranslation());
	else
		box.reset(0, 0, 0);

	const f32 step = (f32)dt;
	// i stays put after an erase, because the following particle slides into the freed slot;
	// advancing would skip it.
	for (u32 i = 0; i < Particles.size();)
	{
		SParticle& p = Particles[i];
		// A particle whose endTime equals now still lives through this step.
		if (p.endTime < now)
		{
			Particles.erase(i);
			continue;
		}
		// Velocity is in units per millisecond: 0.03 over a step of 33 ms moves a particle by
		// 0.99.
		p.pos += p.vector * step;
		box.addInternalPoint(p.pos);
		++i;
	}

	// Positions are quad centres, so the box gets a margin of half the larger side: 2.5 for a size
	// of 5 by 5.
	const f32 m = (ParticleSize.Width > ParticleSize.Height ? ParticleSize.Width : ParticleSize.Height) * 0.5f;
	box.MaxEdge += core::vector3df(m, m, m);
	box.MinEdge -= core::vector3df(m, m, m);

	if (ParticlesAreGlobal)
	{
		// The box of global particles was gathered in world space; the inverse brings it into node
		// space, the space in which the other case already keeps it.
		core::matrix4 inverse;
		AbsoluteTransformation.getInverse(inverse);
		inverse.transformBoxEx(box);
	}
}

// Makes room for one quad per particle and fills in what stays the same from frame to frame:
// texture coordinates and indices. Render writes positions, colours and normals. Just the quads
// added by the growth are initialised, and the buffers do not shrink when particles die.
void CParticleSystemSceneNode::reallocateBuffers()
{
	const u32 oldVertices = Buffer->Vertices.size();
	const u32 wantedVertices = Particles.size() * 4;
	if (wantedVertices > oldVertices)
	{
		reserveInSteps(Buffer->Vertices, wantedVertices, BUFFER_STEP);
		Buffer->Vertices.set_used(wantedVertices);
		for (u32 i = oldVertices; i < wantedVertices; i += 4)
		{
			Buffer->Vertices[i + 0].TCoords.set(0.0f, 0.0f);
			Buffer->Vertices[i + 1].TCoords.set(0.0f, 1.0f);
			Buffer->Vertices[i + 2].TCoords.set(1.0f, 1.0f);
			Buffer->Vertices[i + 3].TCoords.set(1.0f, 0.0f);
		}
	}
	const u32 oldIndices = Buffer->Indices.size();
	const u32 wantedIndices = Particles.size() * 6;
	if (wantedIndices > oldIndices)
	{
		reserveInSteps(Buffer->Indices, wantedIndices, BUFFER_STEP);
		Buffer->Indices.set_used(wantedIndices);
		// First vertex of the first new quad: 12 old indices are 2 quads, so numbering goes on at
		// 8. In 16 bits it reaches 65535, which covers 16384 quads.
		u16 v = (u16)(oldIndices / 6 * 4);
		for (u32 i = oldIndices; i < wantedIndices; i += 6, v += 4)
		{
			// The triangles 0-2-1 and 0-3-2 share the diagonal between corners 0 and 2 and wind
			// the same way, so culling treats both halves alike.
			Buffer->Indices[i + 0] = v + 0;
			Buffer->Indices[i + 1] = v + 2;
			Buffer->Indices[i + 2] = v + 1;
			Buffer->Indices[i + 3] = v + 0;
			Buffer->Indices[i + 4] = v + 3;
			Buffer->Indices[i + 5] = v + 2;
		}
	}
}

// Rebuilds the quads for the current camera and draws them in one call. Two half-axes, h and v,
// span a quad around its particle's position; size and spin affectors change these axes per
// particle.
void CParticleSystemSceneNode::render()
{
	if (!SceneManager)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	ICameraSceneNode* camera = SceneManager->getActiveCamera();
	if (!driver || !camera)
		return;

	// by type only: a disabled affector still shapes the quads
	bool perParticleSize = false;
	bool perParticleSpin = false;
	video::SColor target(0, 0, 0, 0); // transparent black without a fade-out affector
	for (core::list<IParticleAffector*>::ConstIterator it = AffectorList.begin(); it != AffectorList.end(); ++it)
	{
		switch ((*it)->getType())
		{
		case EPAT_SIZE:
			perParticleSize = true;
			break;
		case EPAT_SPIN:
			perParticleSpin = true;
			break;
		case EPAT_FADE_OUT:
			// With several fade-out affectors, the last one in the list sets the target colour.
			target = static_cast<IParticleFadeOutAffector*>(*it)->getTargetColor();
			break;
		default:
			break;
		}
	}

	// unit half-axes: half a unit along the quad's width and height directions
	core::vector3df hUnit, vUnit, normal;
	if (BillboardType == EPBT_FLAT)
	{
		// Both axes are perpendicular to the camera's up vector, so the quad lies flat. With up
		// (0, 1, 0) and a view along (0, 0, 1), the width runs along (1, 0, 0) and the height
		// along (0, 0, -1).
		core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
		view.normalize();
		const core::vector3df up = camera->getUpVector();
		hUnit = up.crossProduct(view);
		hUnit.normalize();
		vUnit = up.crossProduct(hUnit);
		vUnit.normalize();
		hUnit *= 0.5f;
		vUnit *= 0.5f;
		normal = up;
	}
	else
	{
		// In the view matrix, elements 0, 4 and 8 are the camera's right axis in world space, 1, 5
		// and 9 its up axis and 2, 6 and 10 its viewing direction. Quads built on the first two
		// are parallel to the screen.
		const core::matrix4& m = camera->getViewFrustum()->getTransform(video::ETS_VIEW);
		hUnit.set(m[0] * 0.5f, m[4] * 0.5f, m[8] * 0.5f);
		vUnit.set(m[1] * -0.5f, m[5] * -0.5f, m[9] * -0.5f);
		normal.set(m[2], m[6], m[10]);
	}
	// Shared by the whole system when no size affector is present; a width of 5 makes h0 2.5 long.
	const core::vector3df h0 = hUnit * ParticleSize.Width;
	const core::vector3df v0 = vUnit * ParticleSize.Height;

	// Done before the loop takes pointers into Vertices, since growing may move the storage.
	if (Particles.size() * 4 > Buffer->getVertexCount() || Particles.size() * 6 > Buffer->getIndexCount())
		reallocateBuffers();

	const f32 t = Transparency < 0.f ? 0.f : Transparency;
	for (u32 i = 0; i < Particles.size(); ++i)
	{
		SParticle& p = Particles[i];
		if (Transparency < 1.f)
		{
			const f32 u = 1.f - t;
			p.color.set((u32)(t * p.color.getAlpha() + u * target.getAlpha()),
					(u32)(t * p.color.getRed() + u * target.getRed()),
					(u32)(t * p.color.getGreen() + u * target.getGreen()),
					(u32)(t * p.color.getBlue() + u * target.getBlue()));
		}

		// the quad is size x size: scaling the unit axes avoids dividing by ParticleSize
		core::vector3df h = perParticleSize ? hUnit * p.size.Width : h0;
		core::vector3df v = perParticleSize ? vUnit * p.size.Width : v0;

		if (perParticleSpin)
		{
			// Half the angle, as a quaternion needs: the quad turns about its normal, so it stays
			// in its plane.
			const f32 s = sinf(p.spinAngle * 0.5f);
			const f32 x = normal.X * s, y = normal.Y * s, z = normal.Z * s, w = cosf(p.spinAngle * 0.5f);
			f32 r[12];
			// The quaternion written out as a matrix, with h and v multiplied as row vectors.
			// Slots 3 and 7 are not used. For the normal (0, 0, 1) and a quarter turn, r[0] is 0
			// and r[1] is 1, so an h along x ends up along y.
			r[0] = 1.f - 2.f * y * y - 2.f * z * z;
			r[1] = 2.f * x * y + 2.f * z * w;
			r[2] = 2.f * x * z - 2.f * y * w;
			r[4] = 2.f * x * y - 2.f * z * w;
			r[5] = 1.f - 2.f * x * x - 2.f * z * z;
			r[6] = 2.f * y * z + 2.f * x * w;
			r[8] = 2.f * x * z + 2.f * y * w;
			r[9] = 2.f * y * z - 2.f * x * w;
			r[10] = 1.f - 2.f * x * x - 2.f * y * y;
			h.set(h.X * r[0] + h.Y * r[4] + h.Z * r[8], h.X * r[1] + h.Y * r[5] + h.Z * r[9],
					h.X * r[2] + h.Y * r[6] + h.Z * r[10]);
			v.set(v.X * r[0] + v.Y * r[4] + v.Z * r[8], v.X * r[1] + v.Y * r[5] + v.Z * r[9],
					v.X * r[2] + v.Y * r[6] + v.Z * r[10]);
		}

		// Particle i owns the vertices from i * 4 on. The corners go round the quad in the order
		// that the indices and texture coordinates of reallocateBuffers expect.
		video::S3DVertex* q = &Buffer->Vertices[i * 4];
		q[0].Pos = p.pos + h + v;
		q[1].Pos = p.pos + h - v;
		q[2].Pos = p.pos - h - v;
		q[3].Pos = p.pos - h + v;
		for (u32 k = 0; k < 4; ++k)
		{
			q[k].Color = p.color;
			q[k].Normal = normal;
		}
	}

	// Global positions are world positions already and need the identity. Otherwise the node's
	// translation is added, without its rotation or scale.
	core::matrix4 world;
	if (!ParticlesAreGlobal)
		world.setTranslation(AbsoluteTransformation.getTranslation());
	driver->setTransform(video::ETS_WORLD, world);
	driver->setMaterial(Buffer->Material);
	// The counts come from the particles, 4 vertices and 2 triangles each, so quads left over from
	// a fuller frame are not drawn.
	driver->drawVertexPrimitiveList(Buffer->getVertices(), Particles.size() * 4, Buffer->getIndices(),
			Particles.size() * 2, video::EVT_STANDARD, Buffer->getPrimitiveType(), Buffer->getIndexType());

	if (DebugDataVisible & 1)
	{
		driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
		video::SMaterial unlit;
		// Without lighting the box lines show the colour passed to draw3DBox.
		unlit.Lighting = false;
		driver->setMaterial(unlit);
		driver->draw3DBox(Buffer->BoundingBox, video::SColor(0x00ffffff));
	}
}

// Hands out the box computed by doParticleSystem; nothing is recalculated here.
const core::aabbox3d<f32>& CParticleSystemSceneNode::getBoundingBox() const
{
	return Buffer->getBoundingBox();
}

// Builds a second node with the same settings but none of the live particles. The caller gets the
// reference created by new. The rotation makes a detour through degrees because the constructor
// takes Euler angles in radians.
ISceneNode* CParticleSystemSceneNode::clone()
{
	const core::vector3df deg = RelativeRotation.toEulerDegrees();
	const core::vector3df rad(wrapDegrees(deg.X) * core::DEGTORAD, wrapDegrees(deg.Y) * core::DEGTORAD,
			wrapDegrees(deg.Z) * core::DEGTORAD);
	CParticleSystemSceneNode* nb = new CParticleSystemSceneNode(false, ID, RelativeTranslation, rad, RelativeScale);
	nb->cloneMembers(this);
	nb->Buffer->Material = Buffer->Material;

	// The affectors are shared, not copied: both nodes hold a reference to the same objects, so
	// changing one later shows in both systems.
	for (core::list<IParticleAffector*>::Iterator it = AffectorList.begin(); it != AffectorList.end(); ++it)
		nb->addAffector(*it);

	nb->ParticleSize = ParticleSize;
	// With the time carried over, the clone of a running node can emit in its first step instead
	// of just recording the time.
	nb->LastEmitTime = LastEmitTime;
	nb->MaxParticles = MaxParticles;
	nb->ParticlesAreGlobal = ParticlesAreGlobal;

	// a source without an emitter gives a copy without one
	IParticleEmitter* e = Emitter;
	IParticleEmitter* copy = 0;
	if (e)
	{
		// The emitter is rebuilt instead of shared, since an emitter such as the box one stores
		// elapsed time and its batch; two nodes feeding one object would mix their time. The
		// settings common to all types are read first, and the type then selects the cast for the
		// rest.
		const core::vector3df& dir = e->getDirection();
		const u32 minR = e->getMinParticlesPerSecond(), maxR = e->getMaxParticlesPerSecond();
		const video::SColor minC = e->getMinStartColor(), maxC = e->getMaxStartColor();
		const u32 minL = e->getMinLifeTime(), maxL = e->getMaxLifeTime();
		const s32 angle = e->getMaxAngleDegrees();
		switch (e->getType())
		{
		case EPET_POINT:
			copy = nb->createPointEmitter(dir, minR, maxR, minC, maxC, minL, maxL, angle);
			break;
		case EPET_ANIMATED_MESH:
		{
			IParticleAnimatedMeshSceneNodeEmitter* a = static_cast<IParticleAnimatedMeshSceneNodeEmitter*>(e);
			// The clone emits from the same mesh node, not from a copy of it. The cast is there
			// because the create method takes a pointer to non-const.
			copy = nb->createAnimatedMeshSceneNodeEmitter(
					const_cast<IAnimatedMeshSceneNode*>(a->getAnimatedMeshSceneNode()), a->isUsingNormalDirection(),
					dir, a->getNormalDirectionModifier(), -1, a->getEveryMeshVertex(), minR, maxR, minC, maxC, minL,
					maxL, angle);
			break;
		}
		case EPET_BOX:
			copy = nb->createBoxEmitter(static_cast<IParticleBoxEmitter*>(e)->getBox(), dir, minR, maxR, minC,
					maxC, minL, maxL, angle);
			break;
		case EPET_CYLINDER:
		{
			IParticleCylinderEmitter* c = static_cast<IParticleCylinderEmitter*>(e);
			copy = nb->createCylinderEmitter(c->getCenter(), c->getRadius(), c->getNormal(), c->getLength(),
					c->getOutlineOnly(), dir, minR, maxR, minC, maxC, minL, maxL, angle);
			break;
		}
		case EPET_MESH:
		{
			IParticleMeshEmitter* m = static_cast<IParticleMeshEmitter*>(e);
			copy = nb->createMeshEmitter(const_cast<IMesh*>(m->getMesh()), m->isUsingNormalDirection(), dir,
					m->getNormalDirectionModifier(), -1, m->getEveryMeshVertex(), minR, maxR, minC, maxC, minL,
					maxL, angle);
			break;
		}
		case EPET_RING:
		{
			IParticleRingEmitter* r = static_cast<IParticleRingEmitter*>(e);
			copy = nb->createRingEmitter(r->getCenter(), r->getRadius(), r->getRingThickness(), dir, minR, maxR,
					minC, maxC, minL, maxL, angle);
			break;
		}
		case EPET_SPHERE:
		{
			IParticleSphereEmitter* s = static_cast<IParticleSphereEmitter*>(e);
			copy = nb->createSphereEmitter(s->getCenter(), s->getRadius(), dir, minR, maxR, minC, maxC, minL,
					maxL, angle);
			break;
		}
		default:
			break;
		}
	}
	if (copy)
	{
		// As in the constructor, the node's own reference replaces the one from creation.
		nb->setEmitter(copy);
		copy->drop();
	}
	return nb;
}

// The order written here is the format: the node's values, the Emitter type with the emitter's
// attributes, then for each affector an Affector entry directly followed by its own attributes.
// Names such as Affector and Variation can occur several times, so the reader finds affectors by
// position.
void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addBool("GlobalParticles", ParticlesAreGlobal);
	out->addFloat("ParticleWidth", ParticleSize.Width);
	out->addFloat("ParticleHeight", ParticleSize.Height);

	const E_PARTICLE_EMITTER_TYPE type = Emitter ? Emitter->getType() : EPET_COUNT;
	out->addEnum("Emitter", (s32)type, ParticleEmitterTypeNames);
	if (Emitter)
		Emitter->serializeAttributes(out, options);

	for (core::list<IParticleAffector*>::ConstIterator it = AffectorList.begin(); it != AffectorList.end(); ++it)
	{
		out->addEnum("Affector", (s32)(*it)->getType(), ParticleAffectorTypeNames);
		(*it)->serializeAttributes(out, options);
	}

	// For an editor the list ends with an entry of type none. Loading builds no affector for it
	// and steps past it.
	if (options && (options->Flags & io::EARWF_FOR_EDITOR))
		out->addEnum("Affector", (s32)EPAT_NONE, ParticleAffectorTypeNames);
}

// Replaces the emitter and the affectors by what the attributes describe. Without an Emitter entry
// both are left as they are and just the values read before that point change.
void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	ParticlesAreGlobal = in->getAttributeAsBool("GlobalParticles");
	ParticleSize.Width = in->getAttributeAsFloat("ParticleWidth");
	ParticleSize.Height = in->getAttributeAsFloat("ParticleHeight");

	if (in->findAttribute("Emitter") < 0)
		return;

	// Cleared before the switch, so the pointer to the dropped emitter cannot survive a type that
	// builds nothing.
	if (Emitter)
		Emitter->drop();
	Emitter = 0;

	// Starting values for the new emitter; attributes found in the input then overwrite them. The
	// reference from creation is stored directly in Emitter, so no grab or drop is needed.
	const core::vector3df dir(0.0f, 0.03f, 0.0f);
	const video::SColor minC(0xff000000), maxC(0xffffffff);
	switch (in->getAttributeAsEnumeration("Emitter", ParticleEmitterTypeNames))
	{
	case EPET_POINT:
		Emitter = createPointEmitter(dir, 5, 10, minC, maxC, 2000, 4000, 0);
		break;
	case EPET_BOX:
		Emitter = createBoxEmitter(core::aabbox3df(-10, 0, -10, 5, 30, 10), dir, 5, 10, minC, maxC, 2000, 4000, 0);
		break;
	default:
		break;
	}

	// A box emitter returns the index of its last attribute, so one further is where the first
	// Affector entry stands.
	s32 idx = Emitter ? Emitter->deserializeAttributes(0, in, options) + 1 : 1;

	// Emptied first, so that loading twice does not pile up affectors.
	removeAllAffectors();
	const s32 count = (s32)in->getAttributeCount();
	while (idx >= 0 && idx < count)
	{
		const c8* name = in->getAttributeName(idx);
		if (!name || core::stringc("Affector") != name)
			break;

		// Stays null for a type without a case below; the entry itself is still stepped over.
		IParticleAffector* aff = 0;
		switch (in->getAttributeAsEnumeration(idx, ParticleAffectorTypeNames))
		{
		case EPAT_FADE_OUT:
			aff = createFadeOutParticleAffector(video::SColor(0), 1000);
			break;
		case EPAT_GRAVITY:
			aff = createGravityAffector(core::vector3df(0.0f, -0.03f, 0.0f), 1000);
			break;
		case EPAT_SIZE:
			aff = createSizeAffector(1.0f, 0.0f, 1000, 0);
			break;
		case EPAT_SPIN:
			aff = createSpinAffector(1000, 0.0f);
			break;
		default:
			break;
		}
		++idx;
		if (aff)
		{
			// Size and spin affectors return the index behind their last attribute, which puts idx
			// on the next Affector entry. An affector that returned anything else would end the
			// loop early or lose its place.
			idx = aff->deserializeAttributes(idx, in, options);
			addAffector(aff);
			aff->drop();
		}
	}
}

} // end namespace scene
} // end namespace irr
