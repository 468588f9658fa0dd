// The game's scene-node factory, registered on every scene manager the game sets up
// after the engine's own: it makes the game's quad, mirror and text nodes by type id or
// by the name a scene file gives.
#ifndef CORTEX_3D_NMSCENENODEFACTORY_H
#define CORTEX_3D_NMSCENENODEFACTORY_H

#include "irrlicht.h"

class NMSceneNodeFactory : public irr::scene::ISceneNodeFactory
{
public:
	explicit NMSceneNodeFactory(irr::scene::ISceneManager* mgr);
	virtual ~NMSceneNodeFactory();

	virtual irr::scene::ISceneNode* addSceneNode(irr::scene::ESCENE_NODE_TYPE type,
			irr::scene::ISceneNode* parent = 0);
	virtual irr::scene::ISceneNode* addSceneNode(const irr::c8* typeName, irr::scene::ISceneNode* parent = 0);
	virtual irr::u32 getCreatableSceneNodeTypeCount() const;
	virtual irr::scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(irr::u32 idx) const;
	virtual const irr::c8* getCreateableSceneNodeTypeName(irr::u32 idx) const;
	virtual const irr::c8* getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const;

private:
	//! The manager served; not reference-counted (it holds the factory).
	irr::scene::ISceneManager* m_pManager;
};

//! Registers the game's node factory on a scene manager (once per manager).
void InitSceneNodeFactory(irr::scene::ISceneManager* mgr);

#endif
