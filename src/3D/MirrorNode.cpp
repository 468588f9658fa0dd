/*
 * Draws the listed nodes a second time under a mirrored world matrix, then puts each matrix back.
 * Two lists run in step: entry i of the offsets belongs to entry i of the nodes, so callers have
 * to add one offset for each node id before the scene is drawn. The node also keeps a quad, whose
 * texture coordinates and alphas are worked out on request, and a mirrored camera that setPosition
 * rebuilds.
 */
#include "3D/MirrorNode.h"

#include "3D/NMCOpenGLMaterialRenderer.h"

using namespace irr;
using namespace irr::scene;

const char* const MirrorNode::SceneNodeTypeName = "MirrorNode";
video::ITexture* MirrorNode::RtMirror = nullptr;

namespace
{

//! Takes a camera out of its scene and gives up the node's reference to it.
void ReleaseCamera(ICameraSceneNode*& camera)
{
	if (!camera)
		return;
	camera->remove();
	camera->drop();
	camera = nullptr;
}

} // namespace

MirrorNode::MirrorNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
		const core::quaternion& rotation, const core::vector3df& scale)
	: ISceneNode(parent, mgr, id, position, rotation, scale),
	  m_fMirrorLeft(0), m_fMirrorTop(0), m_fMirrorRight(0), m_fMirrorBottom(0),
	  m_nTopAlpha(255), m_nBottomAlpha(0), m_fOpacity(0.3f),
	  m_pMirrorCamera(nullptr), m_pSecondCamera(nullptr)
{
	video::IVideoDriver* driver = mgr->getVideoDriver();
	const core::dimension2d<u32>& size = driver->getCurrentRenderTargetSize();
	m_fMirrorRight = (f32)size.Width;
	m_fMirrorBottom = (f32)size.Height;

	// The shared texture takes the size of the render target that is current now; later nodes
	// reuse it whatever the size is then.
	if (!RtMirror && driver->queryFeature(video::EVDF_RENDER_TO_TARGET))
		RtMirror = driver->createRenderTargetTexture(size, 0);

	setAutomaticCulling(EAC_OFF);

	const u16 indices[6] = { 0, 2, 1, 0, 3, 2 };
	for (u32 i = 0; i < 6; ++i)
		m_indices[i] = indices[i];
	for (u32 i = 0; i < 4; ++i)
	{
		m_vertices[i].Pos.set(0, 0, 0);
		m_vertices[i].Normal.set(0, 0, 0);
	}
	calcTCoords();
	calcVertexAlpha();
	initMirror();

	// A second camera for the reflection pass; the scene's active camera stays active.
	ICameraSceneNode* active = mgr->getActiveCamera();
	m_pSecondCamera = mgr->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), -1);
	if (m_pSecondCamera)
		m_pSecondCamera->grab();
	mgr->setActiveCamera(active);

	m_material.setTexture(0, RtMirror);
	m_material.MaterialTypeParam = 0.0001f;
	m_material.MaterialType = (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
	m_material.Lighting = false;
	m_material.ZBuffer = video::ECFN_NEVER;
	m_material.BackfaceCulling = false;
	setDebugName("NM Mirror Node");
}

MirrorNode::~MirrorNode()
{
	// The cameras leave the scene with the mirror node.
	ReleaseCamera(m_pMirrorCamera);
	ReleaseCamera(m_pSecondCamera);
}

void MirrorNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void MirrorNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}

void MirrorNode::OnRegisterSceneNode()
{
	if (isVisible())
		SceneManager->registerNodeForRendering(this, ESNRP_TRANSPARENT);
	ISceneNode::OnRegisterSceneNode();
}

void MirrorNode::render()
{
	if (m_nodes.empty())
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	driver->grab();
	ICameraSceneNode* camera = SceneManager->getActiveCamera();
	if (camera)
		camera->render();

	for (u32 i = 0; i < m_nodes.size(); ++i)
	{
		ISceneNode* node = m_nodes[i];
		if (!node)
			continue;
		// A copy is needed: the node's own matrix is overwritten below and has to be put back
		// afterwards.
		const core::matrix4 a = node->getAbsoluteTransformation();
		core::matrix4 b = a;
		// mirrored in the world's plane y = 0, then moved by the node's offset
		b[13] = -b[13];
		// Elements 13 and 5 are the height and the y scale. An unrotated node at height 3 with
		// scale 1 gets -3 and -1, so its point at local y 2 moves from world height 5 to -5.
		b[5] = -b[5];
		b[12] += m_offsets[i].X;
		b[13] += m_offsets[i].Y;
		b[14] += m_offsets[i].Z;
		b.setDefinitelyIdentityMatrix(false);
		node->setAbsoluteTransformation(b);

		// A node without materials would hand out the engine's shared default material.
		const bool hasMaterial = node->getMaterialCount() > 0;
		if (hasMaterial)
		{
			video::SMaterial& m = node->getMaterial(0);
			// the mirroring reverses the winding
			m.BackfaceCulling = false;
			m.FrontfaceCulling = true;
			// The material renderers that support a fade read AlphaFactor: at opacity 0.3 a factor
			// of 1 becomes 0.3. Only material 0 is changed.
			m.AlphaFactor *= m_fOpacity;
		}
		node->render();

		core::matrix4 restore = a;
		node->setAbsoluteTransformation(restore);
		if (hasMaterial)
		{
			video::SMaterial& m = node->getMaterial(0);
			m.BackfaceCulling = true;
			m.FrontfaceCulling = false;
			m.AlphaFactor = 1.0f;
		}
	}
	driver->drop();
}

const core::aabbox3d<f32>& MirrorNode::getBoundingBox() const
{
	// never culled (automatic culling off), so nothing asks for a real box
	static const core::aabbox3d<f32> none(0, 0, 0, 0, 0, 0);
	return none;
}

void MirrorNode::setPosition(const core::vector3df& position)
{
	// The base stores the position first, because initMirror reads it back as the mirror's height.
	ISceneNode::setPosition(position);
	initMirror();
}

ISceneNode* MirrorNode::clone(ISceneNode*, ISceneManager*)
{
	return nullptr;
}

void MirrorNode::addMirrorNodeId(s32 id)
{
	// An id that is not found adds a null entry, which keeps the two lists in step; render skips
	// it. The pointers hold no reference, so the list must be cleared before a listed node is
	// destroyed.
	m_nodes.push_back(SceneManager->getSceneNodeFromId(id));
}

void MirrorNode::setMirrorOffset(const core::vector3df& offset)
{
	m_offsets.push_back(offset);
}

void MirrorNode::clearAllNodes()
{
	m_nodes.clear();
	m_offsets.clear();
}

void MirrorNode::calcTCoords()
{
	const core::dimension2d<u32>& size = SceneManager->getVideoDriver()->getCurrentRenderTargetSize();
	const f32 w = (f32)size.Width;
	const f32 h = (f32)size.Height;
	m_vertices[0].TCoords.set(m_fMirrorLeft / w, m_fMirrorTop / h);
	m_vertices[1].TCoords.set(m_fMirrorRight / w, m_fMirrorTop / h);
	m_vertices[2].TCoords.set(m_fMirrorRight / w, m_fMirrorBottom / h);
	m_vertices[3].TCoords.set(m_fMirrorLeft / w, m_fMirrorBottom / h);
}

void MirrorNode::calcVertexAlpha()
{
	// Only the low eight bits of the alpha count: 255 gives 0xFFFFFFFF, 0 gives 0x00FFFFFF and 256
	// wraps to 0.
	const u32 top = ((u32)m_nTopAlpha & 0xFF) << 24 | 0x00FFFFFF;
	const u32 bottom = ((u32)m_nBottomAlpha & 0xFF) << 24 | 0x00FFFFFF;
	m_vertices[0].Color = top;
	m_vertices[1].Color = top;
	m_vertices[2].Color = bottom;
	m_vertices[3].Color = bottom;
}

void MirrorNode::initMirror()
{
	ICameraSceneNode* active = SceneManager->getActiveCamera();
	// A scene without a camera (a scene file being read) has nothing to mirror yet.
	if (!active)
		return;
	// Held until the end, because the release below could free it if the mirrored camera itself
	// were active.
	active->grab();
	const core::vector3df p = active->getAbsolutePosition();
	const core::vector3df t = active->getTarget();
	const f32 y = getPosition().Y;
	// Reflects heights about the node's own y: with the mirror at 2, a camera at 10 lands at 4 -
	// 10 = -6.
	const core::vector3df mirroredPos(p.X, 2 * y - p.Y, p.Z);
	const core::vector3df mirroredTarget(t.X, 2 * y - t.Y, t.Z);

	ReleaseCamera(m_pMirrorCamera);
	m_pMirrorCamera = SceneManager->addCameraSceneNode(0, mirroredPos, mirroredTarget, -1);
	if (m_pMirrorCamera)
	{
		m_pMirrorCamera->grab();
		m_pMirrorCamera->OnRegisterSceneNode();
		m_pMirrorCamera->setFOV(active->getFOV());
		m_pMirrorCamera->setAspectRatio(active->getAspectRatio());
	}
	// Adding a camera also makes it the active one; without this line the scene would be viewed
	// from the mirrored position.
	SceneManager->setActiveCamera(active);
	active->drop();
}
