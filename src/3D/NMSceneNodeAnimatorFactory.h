// The game's animator factory, registered on every scene manager the game sets up after
// the engine's own: it names the game's two animator types and is the one place game
// code creates them.
#ifndef CORTEX_3D_NMSCENENODEANIMATORFACTORY_H
#define CORTEX_3D_NMSCENENODEANIMATORFACTORY_H

#include "irrlicht.h"

//! The game's animator types, after the engine's 0 to 10.
enum NM_SCENE_NODE_ANIMATOR_TYPE
{
	ENMSNAT_UV = 11,
	ENMSNAT_PULSE = 12
};

//! Names of the game's animator types, from ENMSNAT_UV on; null-terminated.
extern const irr::c8* const NMSceneNodeAnimatorTypeNames[];

class NMSceneNodeAnimatorFactory : public irr::scene::ISceneNodeAnimatorFactory
{
public:
	explicit NMSceneNodeAnimatorFactory(irr::scene::ISceneManager* mgr);
	virtual ~NMSceneNodeAnimatorFactory();

	//! Only ENMSNAT_UV makes an animator: a still one, added to target when given,
	//! returned with its creation reference.
	virtual irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type,
			irr::scene::ISceneNode* target);
	//! Creating by name is not supported: the name is logged and skipped.
	virtual irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(const irr::c8* typeName,
			irr::scene::ISceneNode* target);
	virtual irr::u32 getCreatableSceneNodeAnimatorTypeCount() const;
	virtual irr::scene::ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(irr::u32 idx) const;
	virtual const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::u32 idx) const;
	virtual const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type) const;

	//! A UV animator started at the device timer's time now, with its creation reference.
	irr::scene::ISceneNodeAnimator* createAnimatorUV(irr::f32 rotationSpeed, const irr::core::vector2df& pivot,
			const irr::core::vector2df& scrollSpeed, const irr::core::vector2df& scaleSpeed);
	//! createAnimatorUV, added to the node, which keeps it; nothing for a null node.
	void addAnimatorUV(irr::scene::ISceneNode* node, irr::f32 rotationSpeed, const irr::core::vector2df& pivot,
			const irr::core::vector2df& scrollSpeed, const irr::core::vector2df& scaleSpeed);
	//! A pulse animator starting now, with its creation reference.
	irr::scene::ISceneNodeAnimator* createAnimatorPulse(irr::u32 periodMs, irr::f32 peak);

private:
	//! The manager served; not reference-counted (it holds the factory).
	irr::scene::ISceneManager* m_pManager;
};

//! Registers the game's animator factory on a scene manager (once per manager).
void InitSceneNodeAnimatorFactory(irr::scene::ISceneManager* mgr);

#endif
