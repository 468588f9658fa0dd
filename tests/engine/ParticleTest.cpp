// Particles: the capped time step, emission rules, the size and spin affectors, the box
// emitter's rotation, quads as drawn (size, flat billboards, transparency), clones and
// reading from scene attributes.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "os.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CParticleSystemSceneNode.h"
#include "CParticleBoxEmitter.h"
#include "CAttributes.h"

#include <cmath>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// Keeps the vertices of the last list drawn.
class RecordingDriver : public video::CNullDriver
{
public:
	explicit RecordingDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<u32>(480, 320)) {}

	void drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList, u32 primCount,
			video::E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType, video::E_INDEX_TYPE iType) override
	{
		const video::S3DVertex* v = static_cast<const video::S3DVertex*>(vertices);
		drawn.assign(v, v + vertexCount);
		primitives = primCount;
	}

	std::vector<video::S3DVertex> drawn;
	u32 primitives = 0;
};

class ParticleTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SIrrlichtCreationParameters p;
		p.DriverType = video::EDT_NULL;
		device = createDeviceEx(p);
		ASSERT_NE(nullptr, device);
		driver = new RecordingDriver(device->getFileSystem());
		smgr = new CSceneManager(driver, device->getFileSystem(), 0, 0, 0);
		if (os::Timer::isStopped())
			os::Timer::startTimer();
	}

	void TearDown() override
	{
		smgr->drop();
		driver->drop();
		device->drop();
	}

	//! A node whose box emitter sits on one point and emits one particle per ms along +x.
	CParticleSystemSceneNode* steadyNode(u32 life = 1000000)
	{
		IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false);
		IParticleEmitter* e = n->createBoxEmitter(core::aabbox3df(0, 0, 0, 0, 0, 0), core::vector3df(1, 0, 0),
				1000, 1000, video::SColor(0xffffffff), video::SColor(0xffffffff), life, life, 0);
		n->setEmitter(e);
		e->drop();
		return static_cast<CParticleSystemSceneNode*>(n);
	}

	//! Animation pass at engine time t.
	static void animateAt(ISceneNode* n, u32 t)
	{
		os::Timer::setTime(t);
		n->OnAnimate(t);
	}

	IrrlichtDevice* device = nullptr;
	RecordingDriver* driver = nullptr;
	ISceneManager* smgr = nullptr;
};

TEST_F(ParticleTest, DefaultNodeRecordsTimeFirstThenEmitsInItsBox)
{
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode();
	CParticleSystemSceneNode* node = static_cast<CParticleSystemSceneNode*>(n);
	ASSERT_NE(nullptr, n->getEmitter());
	EXPECT_EQ(EPET_BOX, n->getEmitter()->getType());
	EXPECT_EQ(core::aabbox3df(-10, 0, -10, 5, 30, 10), static_cast<IParticleBoxEmitter*>(n->getEmitter())->getBox());
	EXPECT_EQ(ESNT_PARTICLE_SYSTEM, n->getType());
	EXPECT_EQ(33, node->getEmittTimediffMax());

	animateAt(n, 5000);
	EXPECT_EQ(5000u, node->getLastEmitTime());
	EXPECT_EQ(0u, n->getNumberOfParticles());

	// ten seconds in 30 ms frames
	for (u32 t = 5030; t <= 15000; t += 30)
		animateAt(n, t);
	const u32 count = n->getNumberOfParticles();
	EXPECT_GE(count, 5u * 2); // at least two seconds' worth alive (life 2 to 4 s)
	EXPECT_LE(count, 10u * 4 + 2);
	for (u32 i = 0; i < count; ++i)
	{
		const SParticle& p = node->getParticles()[i];
		// born in the box, then risen along +y by at most the life time's travel
		EXPECT_GE(p.pos.X, -10.f);
		EXPECT_LE(p.pos.X, 5.f);
		EXPECT_GE(p.pos.Z, -10.f);
		EXPECT_LE(p.pos.Z, 10.f);
		EXPECT_GE(p.pos.Y, 0.f);
		EXPECT_LE(p.pos.Y, 30.f + 0.03f * 4000.f);
	}
}

TEST_F(ParticleTest, LongFrameIsCappedAndZeroRateEmitsNothing)
{
	CParticleSystemSceneNode* n = steadyNode();
	animateAt(n, 1000);
	animateAt(n, 1010);
	const u32 born = n->getNumberOfParticles();
	ASSERT_EQ(10u, born);
	const f32 x0 = n->getParticles()[0].pos.X;
	EXPECT_FLOAT_EQ(10.f, x0); // born and moved in the same step

	n->getEmitter()->setMaxParticlesPerSecond(0);
	animateAt(n, 1510);
	EXPECT_EQ(born, n->getNumberOfParticles());
	EXPECT_FLOAT_EQ(x0 + 33.f, n->getParticles()[0].pos.X);

	n->setEmittTimediffMax(-1);
	animateAt(n, 2010);
	EXPECT_EQ(born, n->getNumberOfParticles());
	EXPECT_FLOAT_EQ(x0 + 33.f + 500.f, n->getParticles()[0].pos.X);

	// the stopped timer runs no step at all
	os::Timer::stopTimer();
	n->OnAnimate(9999);
	os::Timer::startTimer();
	EXPECT_FLOAT_EQ(x0 + 33.f + 500.f, n->getParticles()[0].pos.X);
}

TEST_F(ParticleTest, ParticlesDieWithoutEmissionAndTheBoxStays)
{
	CParticleSystemSceneNode* n = steadyNode(100);
	animateAt(n, 1000);
	animateAt(n, 1010);
	ASSERT_EQ(10u, n->getNumberOfParticles());
	n->getEmitter()->setMaxParticlesPerSecond(0);
	smgr->addCameraSceneNode();
	u32 t = 1010;
	while (n->getNumberOfParticles() && t < 2000)
		animateAt(n, t += 20);
	EXPECT_EQ(0u, n->getNumberOfParticles());
	const core::aabbox3df box = n->getBoundingBox();
	animateAt(n, t + 20);
	EXPECT_EQ(box, n->getBoundingBox());
	const u32 before = CSceneManager::getRegistrationCount();
	n->OnRegisterSceneNode();
	EXPECT_EQ(before, CSceneManager::getRegistrationCount());
}

TEST_F(ParticleTest, SizeAffectorGrowsAndFades)
{
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false);
	IParticleSizeAffector* grow = n->createSizeAffector(10.f, 0.f, 1000, 0);
	IParticleSizeAffector* fade = n->createSizeAffector(10.f, 0.f, 1000, 500);
	EXPECT_EQ(EPAT_SIZE, grow->getType());
	struct Case
	{
		IParticleSizeAffector* affector;
		u32 age;
		f32 size;
	} cases[] = {
		{ grow, 250, 2.5f }, { grow, 1000, 10.f }, { grow, 3000, 10.f },
		{ fade, 3000, 10.f }, { fade, 3750, 5.f }, { fade, 3900, 2.f }, { fade, 4000, 0.f },
	};
	for (const Case& c : cases)
	{
		SParticle p = SParticle();
		p.startTime = 10000;
		p.endTime = 14000;
		c.affector->affect(10000, &p, 1); // birth step draws the variation
		c.affector->affect(10000 + c.age, &p, 1);
		EXPECT_FLOAT_EQ(c.size, p.size.Width) << "age " << c.age;
	}
	grow->drop();
	fade->drop();
}

TEST_F(ParticleTest, SizedParticleIsDrawnAtItsOwnSize)
{
	smgr->addCameraSceneNode(0, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0))->OnRegisterSceneNode();
	CParticleSystemSceneNode* n = steadyNode();
	n->setParticleSize(core::dimension2df(40.f, 7.f));
	IParticleSizeAffector* a = n->createSizeAffector(10.f, 0.f, 1000, 0);
	n->addAffector(a);
	a->drop();
	animateAt(n, 1000);
	animateAt(n, 1003); // a few particles, all born now
	const u32 count = n->getNumberOfParticles();
	ASSERT_GE(count, 1u);
	n->getEmitter()->setMaxParticlesPerSecond(0);
	n->setEmittTimediffMax(-1);
	animateAt(n, 1253);
	for (u32 i = 0; i < count; ++i)
		EXPECT_FLOAT_EQ(2.5f, n->getParticles()[i].size.Width);

	n->render();
	ASSERT_EQ(4 * count, driver->drawn.size());
	EXPECT_EQ(2 * count, driver->primitives);
	for (u32 q = 0; q < driver->drawn.size(); q += 4)
	{
		const core::vector3df width = driver->drawn[q].Pos - driver->drawn[q + 3].Pos;
		const core::vector3df height = driver->drawn[q].Pos - driver->drawn[q + 1].Pos;
		EXPECT_NEAR(2.5f, width.getLength(), 1e-5);
		EXPECT_NEAR(2.5f, height.getLength(), 1e-5);
		// facing the camera straight down +z: the quad lies in an x-y plane
		EXPECT_NEAR(0.f, width.Z, 1e-6);
		EXPECT_NEAR(0.f, height.Z, 1e-6);
	}
}

TEST_F(ParticleTest, SpinAffectorTurnsOncePerPeriod)
{
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false);
	IParticleSpinAffector* a = n->createSpinAffector(2000, 0.f);
	struct Case
	{
		u32 age;
		f32 angle;
	} cases[] = { { 0, 0.f }, { 500, core::PI / 2 }, { 1500, core::PI * 1.5f }, { 2000, 0.f }, { 2500, core::PI / 2 } };
	for (const Case& c : cases)
	{
		SParticle p = SParticle();
		p.startTime = 100;
		p.endTime = 100000;
		a->affect(100, &p, 1);
		a->affect(100 + c.age, &p, 1);
		EXPECT_NEAR(c.angle, p.spinAngle, 1e-5) << "age " << c.age;
	}
	a->drop();

	IParticleSpinAffector* zero = n->createSpinAffector(0, 0.f);
	EXPECT_FLOAT_EQ(1000.f, zero->getSpinTime());
	EXPECT_EQ(EPAT_SPIN, zero->getType());
	zero->drop();
}

TEST_F(ParticleTest, TinyVariationDrawsNoVariation)
{
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false);
	IParticleSizeAffector* a = n->createSizeAffector(10.f, 0.005f, 0, 0);
	SParticle p = SParticle();
	p.startTime = 7;
	p.endTime = 1000;
	a->affect(7, &p, 1);
	EXPECT_FLOAT_EQ(0.f, p.sizeVariation);
	EXPECT_FLOAT_EQ(10.f, p.size.Width);
	a->drop();

	// a real variation stays below its bound and shrinks the particle accordingly
	IParticleSizeAffector* b = n->createSizeAffector(10.f, 50.f, 0, 0);
	for (int i = 0; i < 50; ++i)
	{
		b->affect(7, &p, 1);
		EXPECT_GE(p.sizeVariation, 0.f);
		EXPECT_LT(p.sizeVariation, 50.f);
		EXPECT_FLOAT_EQ(10.f * (1.f - p.sizeVariation / 100.f), p.size.Width);
	}
	b->drop();
}

TEST_F(ParticleTest, BoxEmitterTurnsByItsFixedAngle)
{
	CParticleBoxEmitter turned(core::aabbox3df(0, 0, 0, 1, 1, 1), core::vector3df(0, 1, 0), 100, 100,
			video::SColor(0xffffffff), video::SColor(0xffffffff), 1000, 1000, 30);
	const f64* r = turned.getEmitRotation();
	EXPECT_EQ(-1.0, r[0]);
	EXPECT_EQ(-1.0, r[1]);
	EXPECT_EQ(-1.0, r[2]);
	turned.setEmitRotationXYZ(0, 0, 90);
	SParticle* out = 0;
	const s32 count = turned.emitt(0, 1000, out);
	ASSERT_GT(count, 50);
	for (s32 i = 0; i < count; ++i)
	{
		const core::vector3df& v = out[i].vector;
		// the quarter turn about z takes +y to -x; the x turn then has nothing to turn and
		// the y turn keeps it in the horizontal plane within 30 degrees of -x
		EXPECT_NEAR(0.f, v.Y, 1e-6);
		EXPECT_LT(v.X, 0.f);
		EXPECT_LE(fabs(atan2(v.Z, -v.X)), 30.0 * core::DEGTORAD64 + 1e-6);
		EXPECT_NEAR(1.f, v.getLength(), 1e-5);
		EXPECT_EQ(v, out[i].startVector);
	}

	CParticleBoxEmitter straight(core::aabbox3df(0, 0, 0, 1, 1, 1), core::vector3df(0, 1, 0), 100, 100,
			video::SColor(0xffffffff), video::SColor(0xffffffff), 1000, 1000, 0);
	straight.setEmitRotationXYZ(45, 45, 90);
	const s32 n = straight.emitt(0, 1000, out);
	ASSERT_GT(n, 0);
	for (s32 i = 0; i < n; ++i)
		EXPECT_EQ(core::vector3df(0, 1, 0), out[i].vector);
}

TEST_F(ParticleTest, TransparencyHalvesTowardsTheFadeTarget)
{
	smgr->addCameraSceneNode(0, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0))->OnRegisterSceneNode();
	CParticleSystemSceneNode* n = steadyNode();
	IParticleAffector* fade = n->createFadeOutParticleAffector(video::SColor(0, 0, 0, 0), 1);
	fade->setEnabled(false); // its colour still sets the target
	n->addAffector(fade);
	fade->drop();
	animateAt(n, 1000);
	animateAt(n, 1003);
	ASSERT_GE(n->getNumberOfParticles(), 1u);
	n->setTransparency(0.5f);
	const u32 expected[] = { 127, 63, 31 };
	for (u32 e : expected)
	{
		n->render();
		const video::SColor c = driver->drawn[0].Color;
		EXPECT_EQ(e, c.getAlpha());
		EXPECT_EQ(e, c.getRed());
		EXPECT_EQ(e, c.getGreen());
		EXPECT_EQ(e, c.getBlue());
	}
}

TEST_F(ParticleTest, FlatBillboardsLieFlat)
{
	ICameraSceneNode* cam = smgr->addCameraSceneNode(0, core::vector3df(10, 30, -40), core::vector3df(0, 0, 5));
	cam->OnRegisterSceneNode();
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false);
	IParticleEmitter* e = n->createBoxEmitter(core::aabbox3df(-5, -5, -5, 5, 5, 5), core::vector3df(0, 0, 0), 1000,
			1000, video::SColor(0xffffffff), video::SColor(0xffffffff), 100000, 100000, 0);
	n->setEmitter(e);
	e->drop();
	IParticleAffector* spin = n->createSpinAffector(1000, 0.f);
	n->addAffector(spin);
	spin->drop();
	n->setBillboardType(EPBT_FLAT);
	n->setParticleSize(core::dimension2df(4.f, 2.f));
	animateAt(n, 1000);
	animateAt(n, 1020);
	animateAt(n, 1270); // spun by a quarter turn and more
	ASSERT_GT(n->getNumberOfParticles(), 5u);
	n->render();
	ASSERT_EQ(n->getNumberOfParticles() * 4, driver->drawn.size());
	for (u32 q = 0; q < driver->drawn.size(); q += 4)
	{
		for (u32 k = 0; k < 4; ++k)
		{
			EXPECT_FLOAT_EQ(driver->drawn[q].Pos.Y, driver->drawn[q + k].Pos.Y);
			EXPECT_EQ(core::vector3df(0, 1, 0), driver->drawn[q + k].Normal);
		}
		EXPECT_NEAR(4.f, (driver->drawn[q].Pos - driver->drawn[q + 3].Pos).getLength(), 1e-4);
		EXPECT_NEAR(2.f, (driver->drawn[q].Pos - driver->drawn[q + 1].Pos).getLength(), 1e-4);
	}
}

TEST_F(ParticleTest, CloneKeepsTheDefaultsAndSharesAffectors)
{
	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode(false, 0, 7, core::vector3df(1, 2, 3),
			core::vector3df(0, core::PI / 2, 0));
	IParticleBoxEmitter* e = n->createBoxEmitter(core::aabbox3df(-1, -2, -3, 4, 5, 6), core::vector3df(0, 2, 0), 3, 9,
			video::SColor(0x11223344), video::SColor(0x55667788), 100, 200, 12);
	e->setEmitRotationXYZ(10, 20, 30);
	n->setEmitter(e);
	e->drop();
	IParticleAffector* a = n->createGravityAffector();
	n->addAffector(a);
	a->drop();
	n->setBillboardType(EPBT_FLAT);
	n->setTransparency(0.25f);
	n->setParticleSize(core::dimension2df(3, 4));
	n->setParticlesAreGlobal(false);
	for (u32 t = 1000; t <= 2000; t += 25)
		animateAt(n, t);
	ASSERT_GT(n->getNumberOfParticles(), 0u);
	n->setEmittTimediffMax(5);

	CParticleSystemSceneNode* c = static_cast<CParticleSystemSceneNode*>(n->clone());
	ASSERT_NE(nullptr, c);
	EXPECT_EQ(nullptr, c->getParent());
	EXPECT_EQ(nullptr, c->getSceneManager());
	EXPECT_EQ(7, c->getID());
	EXPECT_EQ(core::vector3df(1, 2, 3), c->getPosition());
	EXPECT_NEAR(fabs(n->getRotation().W), fabs(c->getRotation().W), 1e-5);
	EXPECT_NEAR(fabs(n->getRotation().Y), fabs(c->getRotation().Y), 1e-5);
	EXPECT_EQ(0u, c->getNumberOfParticles());
	EXPECT_EQ(EPBT_FACE_CAMERA, c->getBillboardType());
	EXPECT_FLOAT_EQ(1.0f, c->getTransparency());
	EXPECT_EQ(33, c->getEmittTimediffMax());
	EXPECT_EQ(core::dimension2df(3, 4), c->getParticleSize());
	EXPECT_FALSE(c->getParticlesAreGlobal());
	EXPECT_EQ(2000u, c->getLastEmitTime());
	ASSERT_EQ(1u, c->getAffectors().size());
	EXPECT_EQ(a, *c->getAffectors().begin());

	IParticleEmitter* ce = c->getEmitter();
	ASSERT_NE(nullptr, ce);
	EXPECT_NE(n->getEmitter(), ce);
	ASSERT_EQ(EPET_BOX, ce->getType());
	EXPECT_EQ(core::aabbox3df(-1, -2, -3, 4, 5, 6), static_cast<IParticleBoxEmitter*>(ce)->getBox());
	EXPECT_EQ(core::vector3df(0, 2, 0), ce->getDirection());
	EXPECT_EQ(3u, ce->getMinParticlesPerSecond());
	EXPECT_EQ(9u, ce->getMaxParticlesPerSecond());
	EXPECT_EQ(video::SColor(0x11223344), ce->getMinStartColor());
	EXPECT_EQ(video::SColor(0x55667788), ce->getMaxStartColor());
	EXPECT_EQ(100u, ce->getMinLifeTime());
	EXPECT_EQ(200u, ce->getMaxLifeTime());
	EXPECT_EQ(12, ce->getMaxAngleDegrees());
	const f64* r = static_cast<CParticleBoxEmitter*>(ce)->getEmitRotation();
	EXPECT_EQ(-1.0, r[0]);
	EXPECT_EQ(-1.0, r[1]);
	EXPECT_EQ(-1.0, r[2]);
	c->drop();

	// a source without an emitter gives a copy without one
	IParticleSystemSceneNode* bare = smgr->addParticleSystemSceneNode(false);
	ISceneNode* bareCopy = bare->clone();
	ASSERT_NE(nullptr, bareCopy);
	EXPECT_EQ(nullptr, static_cast<IParticleSystemSceneNode*>(bareCopy)->getEmitter());
	bareCopy->drop();
}

TEST_F(ParticleTest, ReadsAffectorsFromTheirAttributeRuns)
{
	io::CAttributes* in = new io::CAttributes();
	in->addBool("GlobalParticles", false);
	in->addFloat("ParticleWidth", 6.f);
	in->addFloat("ParticleHeight", 8.f);
	in->addEnum("Emitter", "Box", ParticleEmitterTypeNames);
	in->addVector3d("Box", core::vector3df(2, 4, 6));
	in->addVector3d("Center", core::vector3df(0, 10, 0));
	in->addVector3d("Direction", core::vector3df(0, 0.5f, 0));
	in->addInt("MinParticlesPerSecond", 2);
	in->addInt("MaxParticlesPerSecond", 4);
	in->addColor("MinStartColor", video::SColor(0xff000000));
	in->addColor("MaxStartColor", video::SColor(0xffffffff));
	in->addInt("MinLifeTime", 10);
	in->addInt("MaxLifeTime", 20);
	in->addInt("MaxAngleDegrees", 5);
	in->addEnum("Affector", "Size", ParticleAffectorTypeNames);
	in->addFloat("TargetSize", 3.f);
	in->addEnum("Affector", "Spin", ParticleAffectorTypeNames);
	in->addFloat("SpinTime", 250.f);
	in->addFloat("Variation", 4.f);

	IParticleSystemSceneNode* n = smgr->addParticleSystemSceneNode();
	n->deserializeAttributes(in);
	CParticleSystemSceneNode* node = static_cast<CParticleSystemSceneNode*>(n);
	EXPECT_EQ(core::dimension2df(6, 8), node->getParticleSize());
	EXPECT_FALSE(node->getParticlesAreGlobal());
	ASSERT_NE(nullptr, n->getEmitter());
	EXPECT_EQ(core::aabbox3df(-1, 8, -3, 1, 12, 3), static_cast<IParticleBoxEmitter*>(n->getEmitter())->getBox());
	EXPECT_EQ(5, n->getEmitter()->getMaxAngleDegrees());

	ASSERT_EQ(2u, node->getAffectors().size());
	core::list<IParticleAffector*>::ConstIterator it = node->getAffectors().begin();
	ASSERT_EQ(EPAT_SIZE, (*it)->getType());
	IParticleSizeAffector* size = static_cast<IParticleSizeAffector*>(*it);
	EXPECT_FLOAT_EQ(3.f, size->getTargetSize());
	EXPECT_FLOAT_EQ(0.f, size->getVariation());
	EXPECT_FLOAT_EQ(1000.f, size->getGrowForTime());
	EXPECT_FLOAT_EQ(0.f, size->getFadeForTime());
	++it;
	ASSERT_EQ(EPAT_SPIN, (*it)->getType());
	IParticleSpinAffector* spin = static_cast<IParticleSpinAffector*>(*it);
	EXPECT_FLOAT_EQ(250.f, spin->getSpinTime());
	EXPECT_FLOAT_EQ(4.f, spin->getVariation());

	// written back, the same runs come out and read the same
	io::CAttributes* out = new io::CAttributes();
	n->serializeAttributes(out);
	IParticleSystemSceneNode* again = smgr->addParticleSystemSceneNode(false);
	again->deserializeAttributes(out);
	const CParticleSystemSceneNode* a2 = static_cast<CParticleSystemSceneNode*>(again);
	ASSERT_EQ(2u, a2->getAffectors().size());
	EXPECT_FLOAT_EQ(3.f, static_cast<IParticleSizeAffector*>(*a2->getAffectors().begin())->getTargetSize());
	ASSERT_NE(nullptr, again->getEmitter());
	EXPECT_EQ(core::vector3df(0, 0.5f, 0), again->getEmitter()->getDirection());
	out->drop();
	in->drop();
}

} // namespace
