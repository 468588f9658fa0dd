/*
 * Passes scale and alpha on to the direct children of a group node. SetAlpha and setScale write to
 * the children present at the call and store nothing here, so a child added later keeps its own
 * values until the next call. Rendering also goes child by child and skips hidden ones.
 */
#include "3D/NMContainerSceneNode.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/Assert.h"

using namespace irr;
using namespace irr::scene;

NMContainerSceneNode::NMContainerSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id,
		const core::vector3df& position, const core::quaternion& rotation, const core::vector3df& scale)
	: ISceneNode(parent, mgr, id, position, rotation, scale), m_box(-1, -1, -1, 1, 1, 1)
{
	setDebugName("NM Container Node");
}

void NMContainerSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void NMContainerSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}

void NMContainerSceneNode::OnRegisterSceneNode()
{
	if (isVisible())
		SceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

void NMContainerSceneNode::render()
{
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		if ((*it)->isVisible())
			(*it)->render();
}

ISceneNode* NMContainerSceneNode::GetElem(int i)
{
	int n = 0;
	// The walk counts from the first child, so the cost grows with the index. A negative or too
	// large index matches nothing and ends in the assert.
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it, ++n)
		if (n == i)
			return *it;
	NM_ASSERT(0);
	return nullptr;
}

void NMContainerSceneNode::setScale(const core::vector3df& scale)
{
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
		(*it)->setScale(scale);
}

void NMContainerSceneNode::SetAlpha(f32 a)
{
	if (a < 0.0f)
		a = 0.0f;
	else if (a >= 1.0f)
		a = 1.0f;
	for (ISceneNodeList::Iterator it = Children.begin(); it != Children.end(); ++it)
	{
		// a child without materials would hand out the engine's shared default material
		if (!(*it)->getMaterialCount())
			continue;
		video::SMaterial& m = (*it)->getMaterial(0);
		// The type is set together with the factor and is not put back at 1.0, so a child stays on
		// type 26 once it has been faded.
		m.MaterialType = (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
		m.AlphaFactor = a;
	}
}
