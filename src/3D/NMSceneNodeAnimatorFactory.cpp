/*
 * Creates the game's UV and pulse animators and gives Irrlicht their type numbers and names. Game
 * code calls createAnimatorUV, addAnimatorUV or createAnimatorPulse directly, while the generic
 * interface makes just a motionless UV animator. InitSceneNodeAnimatorFactory puts one factory on
 * a scene manager, which then owns it.
 */
#include "3D/NMSceneNodeAnimatorFactory.h"

#include "3D/NMSceneNodeAnimatorPulse.h"
#include "3D/NMSceneNodeAnimatorUV.h"
#include "Common/Assert.h"
#include "Root.h"
#include "Utility/Log.h"

#include "os.h"

#include <cstdio>

using namespace irr;
using namespace irr::scene;

const c8* const NMSceneNodeAnimatorTypeNames[] = { "UV", "PULSE", 0 };

namespace
{

u32 DeviceTimeNow()
{
	return Root::GetSingleton().m_pDevice->getTimer()->getTime();
}

} // namespace

NMSceneNodeAnimatorFactory::NMSceneNodeAnimatorFactory(ISceneManager* mgr) : m_pManager(mgr)
{
}

NMSceneNodeAnimatorFactory::~NMSceneNodeAnimatorFactory()
{
}

ISceneNodeAnimator* NMSceneNodeAnimatorFactory::createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type,
		ISceneNode* target)
{
	if ((s32)type != ENMSNAT_UV)
		return nullptr;
	// All speeds are zero, so the animator changes nothing until its scroll speed is set.
	ISceneNodeAnimator* anim = createAnimatorUV(0.0f, core::vector2df(0, 0), core::vector2df(0, 0),
			core::vector2df(0, 0));
	if (target)
		target->addAnimator(anim);
	return anim;
}

ISceneNodeAnimator* NMSceneNodeAnimatorFactory::createSceneNodeAnimator(const c8* typeName, ISceneNode*)
{
	// Scene files name animators by type; one no factory knows is left out of the scene.
	Logging::Warn(LogCat::Game, "Scene node animator of unknown type \"%s\" skipped\n", typeName ? typeName : "");
	return nullptr;
}

u32 NMSceneNodeAnimatorFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
	// Indexes equal type numbers, so the count is 13 and takes in the engine's types 0 to 10.
	return ENMSNAT_PULSE + 1;
}

ESCENE_NODE_ANIMATOR_TYPE NMSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorType(u32 idx) const
{
	return idx <= (u32)ENMSNAT_PULSE ? (ESCENE_NODE_ANIMATOR_TYPE)idx : ESNAT_UNKNOWN;
}

const c8* NMSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(u32 idx) const
{
	// Precondition: an index from 11 up. 11 gives entry 0, "UV", 12 gives entry 1, "PULSE", and 13
	// gives null.
	NM_ASSERT(idx >= ENMSNAT_UV);
	return idx <= (u32)ENMSNAT_PULSE ? NMSceneNodeAnimatorTypeNames[idx - ENMSNAT_UV] : nullptr;
}

const c8* NMSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
	// The engine's types, and the catch-all type both game animators report, have no
	// name here; the scene writer asks for them when it saves an animated node.
	const u32 t = (u32)type;
	if (t < (u32)ENMSNAT_UV || t > (u32)ENMSNAT_PULSE)
		return nullptr;
	return NMSceneNodeAnimatorTypeNames[t - ENMSNAT_UV];
}

ISceneNodeAnimator* NMSceneNodeAnimatorFactory::createAnimatorUV(f32 rotationSpeed, const core::vector2df& pivot,
		const core::vector2df& scrollSpeed, const core::vector2df& scaleSpeed)
{
	return new NMSceneNodeAnimatorUV(rotationSpeed, pivot, scrollSpeed, scaleSpeed, DeviceTimeNow());
}

void NMSceneNodeAnimatorFactory::addAnimatorUV(ISceneNode* node, f32 rotationSpeed, const core::vector2df& pivot,
		const core::vector2df& scrollSpeed, const core::vector2df& scaleSpeed)
{
	if (!node)
		return;
	ISceneNodeAnimator* anim = createAnimatorUV(rotationSpeed, pivot, scrollSpeed, scaleSpeed);
	node->addAnimator(anim);
	// The node holds its own reference after addAnimator, so the creation reference is given back
	// here; without the drop the animator would outlive its node.
	anim->drop();
}

ISceneNodeAnimator* NMSceneNodeAnimatorFactory::createAnimatorPulse(u32 periodMs, f32 peak)
{
	// The start time comes from the same clock that animateNode reads when it begins a new phase.
	return new NMSceneNodeAnimatorPulse(periodMs, peak, os::Timer::getTime());
}

void InitSceneNodeAnimatorFactory(ISceneManager* mgr)
{
	if (!mgr)
		NM_ASSERT(0);
	// Room is left for the engine's factory and this one. That puts the game's factory at index 1,
	// where NMStageManager fetches it and casts it to this class.
	NM_ASSERT(mgr->getRegisteredSceneNodeAnimatorFactoryCount() < 2);
	NMSceneNodeAnimatorFactory* factory = new NMSceneNodeAnimatorFactory(mgr);
	mgr->registerSceneNodeAnimatorFactory(factory);
	factory->drop();
}
