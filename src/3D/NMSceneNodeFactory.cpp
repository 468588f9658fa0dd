/*
 * Builds the game's own scene nodes for Irrlicht. Creation by name turns the name into a type id
 * and then takes the same path as creation by id, so parent handling and ownership are settled in
 * one place. InitSceneNodeFactory hands one factory to a scene manager.
 */
#include "3D/NMSceneNodeFactory.h"

#include "3D/MirrorNode.h"
#include "3D/NM2DSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Common/Assert.h"

#include <cstring>

using namespace irr;
using namespace irr::scene;

namespace
{

const core::vector3df kOrigin(0, 0, 0);
const core::quaternion kNoRotation(0, 0, 0, 1);
const core::vector3df kUnitScale(1, 1, 1);

} // namespace

NMSceneNodeFactory::NMSceneNodeFactory(ISceneManager* mgr) : m_pManager(mgr)
{
}

NMSceneNodeFactory::~NMSceneNodeFactory()
{
}

ISceneNode* NMSceneNodeFactory::addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent)
{
	// A node without a parent goes under the manager's root. Some parent is needed, because it
	// holds the one reference left after the drop below.
	if (!parent)
		parent = m_pManager->getRootSceneNode();
	ISceneNode* node = nullptr;
	switch ((u32)type)
	{
	case (u32)NM2DSceneNode::SCENE_NODE_ID:
		node = new NM2DSceneNode(parent, m_pManager, -1, 100, 100, kOrigin, kNoRotation, kUnitScale);
		break;
	case (u32)MirrorNode::SCENE_NODE_ID:
		node = new MirrorNode(parent, m_pManager, -1, kOrigin, kNoRotation, kUnitScale);
		break;
	case (u32)NMTextSceneNode::SCENE_NODE_ID:
		node = new NMTextSceneNode(parent, m_pManager, -1, kOrigin, kNoRotation, kUnitScale);
		break;
	default:
		// Null tells the caller that this factory does not make the type; nothing has been created
		// by then.
		return nullptr;
	}
	// the parent keeps the node
	node->drop();
	// The pointer is borrowed: it stays valid while the parent keeps the node, and a caller that
	// needs it longer must grab it.
	return node;
}

ISceneNode* NMSceneNodeFactory::addSceneNode(const c8* typeName, ISceneNode* parent)
{
	// A null or unmatched name stays ESNT_UNKNOWN and comes back as null through the default case.
	ESCENE_NODE_TYPE type = ESNT_UNKNOWN;
	if (typeName)
	{
		if (!std::strcmp(typeName, NM2DSceneNode::SceneNodeTypeName))
			type = NM2DSceneNode::SCENE_NODE_ID;
		else if (!std::strcmp(typeName, MirrorNode::SceneNodeTypeName))
			type = MirrorNode::SCENE_NODE_ID;
		else if (!std::strcmp(typeName, NMTextSceneNode::SceneNodeTypeName))
			type = NMTextSceneNode::SCENE_NODE_ID;
	}
	return addSceneNode(type, parent);
}

u32 NMSceneNodeFactory::getCreatableSceneNodeTypeCount() const
{
	return 1;
}

ESCENE_NODE_TYPE NMSceneNodeFactory::getCreateableSceneNodeType(u32 idx) const
{
	return idx == 0 ? NM2DSceneNode::SCENE_NODE_ID : ESNT_UNKNOWN;
}

const c8* NMSceneNodeFactory::getCreateableSceneNodeTypeName(u32 idx) const
{
	return idx == 0 ? NM2DSceneNode::SceneNodeTypeName : nullptr;
}

const c8* NMSceneNodeFactory::getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const
{
	return type == NM2DSceneNode::SCENE_NODE_ID ? NM2DSceneNode::SceneNodeTypeName : nullptr;
}

void InitSceneNodeFactory(ISceneManager* mgr)
{
	if (!mgr)
		NM_ASSERT(0);
	// Keeps the game's factory at index 1, where AddMinigameMirrorNode looks for it.
	NM_ASSERT(mgr->getRegisteredSceneNodeFactoryCount() < 2);
	NMSceneNodeFactory* factory = new NMSceneNodeFactory(mgr);
	mgr->registerSceneNodeFactory(factory);
	factory->drop();
}
