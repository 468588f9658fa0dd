/*
 * Builds two quads from one size and draws them with the node's alpha. ResizeMesh makes the main
 * quad and derives from it a strip of its lower part, so it has to run after a change of size; the
 * constructor and deserializeAttributes call it themselves. When the reflection is on, render
 * draws the strip first, flipped under the bottom edge, and then the quad, and it rewrites the
 * vertex colours of what it draws.
 */
#include "3D/NM2DSceneNode.h"

#include "3D/NMCOpenGLMaterialRenderer.h"

using namespace irr;
using namespace irr::scene;

const char* const NM2DSceneNode::SceneNodeTypeName = "NM2DSceneNode";

namespace
{

//! The reflection covers the lower 40 percent of the quad.
const f32 kReflectionShare = 0.4f;

video::SColor White(u32 alpha)
{
	// The alpha must not exceed 255: higher bits are shifted out, so 256 would become 0.
	return video::SColor((alpha << 24) | 0x00FFFFFF);
}

} // namespace

NM2DSceneNode::NM2DSceneNode(ISceneNode* parent, ISceneManager* manager, s32 id, s32 width, s32 height,
		const core::vector3df& position, const core::quaternion& rotation, const core::vector3df& scale)
	: ISceneNode(parent, manager, id, position, rotation, scale),
	  Width(width), Height(height), Color0(0xFFFFFFFF), Color1(0xFFFFFFFF), Color2(0xFFFFFFFF),
	  Color3(0xFFFFFFFF), m_bReflection(0), m_nodeAlpha(255)
{
	setDebugName("NM 2D Node");
	video::SMaterial& m = m_quad.Material;
	m.Lighting = false;
	for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
	{
		m.TextureLayer[i].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
		m.TextureLayer[i].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
	}
	const u16 indices[6] = { 0, 2, 3, 0, 1, 2 };
	for (u16 i : indices)
		m_quad.Indices.push_back(i);
	m_reflectionFactor[0] = m_reflectionFactor[1] = m_reflectionFactor[2] = m_reflectionFactor[3] = 0;
	ResizeMesh();
}

NM2DSceneNode::~NM2DSceneNode()
{
}

void NM2DSceneNode::ResizeMesh()
{
	const f32 w = Width * 0.5f;
	const f32 h = Height * 0.5f;
	m_quad.Vertices.set_used(4);
	const core::vector3df normal(0, 0, -1);
	m_quad.Vertices[0] = video::S3DVertex(core::vector3df(-w, h, 0), normal, Color0, core::vector2df(0, 0));
	m_quad.Vertices[1] = video::S3DVertex(core::vector3df(w, h, 0), normal, Color1, core::vector2df(1, 0));
	m_quad.Vertices[2] = video::S3DVertex(core::vector3df(w, -h, 0), normal, Color2, core::vector2df(1, 1));
	m_quad.Vertices[3] = video::S3DVertex(core::vector3df(-w, -h, 0), normal, Color3, core::vector2df(0, 1));
	m_quad.BoundingBox.reset(0, 0, 0);
	for (u32 i = 0; i < 4; ++i)
		m_quad.BoundingBox.addInternalPoint(m_quad.Vertices[i].Pos);

	// 102 is 40 percent of 255, the reflection's strongest alpha: node alpha 255 gives 102 and 128
	// gives 51.
	const s32 a = (s32)m_nodeAlpha * 102 / 255;
	m_reflectionFactor[0] = 0;
	m_reflectionFactor[1] = 0;
	m_reflectionFactor[2] = a;
	m_reflectionFactor[3] = a;

	m_reflection.Material = m_quad.Material;
	m_reflection.Vertices = m_quad.Vertices;
	m_reflection.Indices = m_quad.Indices;
	m_reflection.BoundingBox = m_quad.BoundingBox;
	m_reflection.Vertices[0].Color = 0x00FFFFFF;
	m_reflection.Vertices[1].Color = 0x00FFFFFF;
	m_reflection.Vertices[2].Color = White((u32)a);
	m_reflection.Vertices[3].Color = White((u32)a);
	// The strip starts at texture height 1 - 0.4 = 0.6. At Height 100 its top edge moves from 50
	// to -50 + 40 = -10, so the picture keeps its proportions.
	m_reflection.Vertices[0].TCoords.Y = m_reflection.Vertices[3].TCoords.Y - kReflectionShare;
	m_reflection.Vertices[1].TCoords.Y = m_reflection.Vertices[2].TCoords.Y - kReflectionShare;
	m_reflection.Vertices[0].Pos.Y = m_reflection.Vertices[3].Pos.Y + Height * kReflectionShare;
	m_reflection.Vertices[1].Pos.Y = m_reflection.Vertices[2].Pos.Y + Height * kReflectionShare;
}

void NM2DSceneNode::OnRegisterSceneNode()
{
	// The scene manager chooses the automatic pass from the material that getMaterial returns, so
	// a transparent type set there moves the node to the transparent pass.
	if (isVisible())
		SceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

void NM2DSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	driver->setAllowZWriteOnTransparent(true);

	if (m_bReflection)
	{
		// A copy, so that the quad's own material keeps its type. Culling is off because the flip
		// reverses the winding.
		video::SMaterial work(m_quad.Material);
		work.MaterialType = (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
		work.Lighting = false;
		work.BackfaceCulling = false;
		driver->setMaterial(work);

		// Mirrored in local y below the quad's bottom edge, a little behind it.
		const f32 p = getPosition().Y;
		const f32 s = getScale().Y;
		core::matrix4 mirror;
		mirror.setScale(core::vector3df(1, -1, 1));
		core::matrix4 move;
		move.setTranslation(core::vector3df(0, p + Height / s, -0.1f));
		// The rightmost matrix acts first: move, flip, then the node's transformation. With y
		// position 0, scale 1 and Height 100 the strip's bottom edge goes from -50 to 50 and back
		// to -50, while its upper edge goes from -10 to 90 to -90, so the strip hangs upside down
		// below the quad. The y scale must not be 0.
		driver->setTransform(video::ETS_WORLD, AbsoluteTransformation * mirror * move);

		// The factor is the one ResizeMesh last stored: 102 drawn at node alpha 128 gives 102 *
		// 128 / 255 = 51. The two far vertices have factor 0, so the reflection fades out
		// downwards.
		for (u32 i = 0; i < 4; ++i)
			m_reflection.Vertices[i].Color = White((u32)m_reflectionFactor[i] * m_nodeAlpha / 255);
		driver->drawMeshBuffer(&m_reflection);
	}

	m_quad.Material.BackfaceCulling = true;
	driver->setMaterial(m_quad.Material);
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	// White replaces the corner colours, so a changed m_nodeAlpha shows at the next draw without
	// ResizeMesh.
	for (u32 i = 0; i < 4; ++i)
		m_quad.Vertices[i].Color = White(m_nodeAlpha);
	driver->drawMeshBuffer(&m_quad);
}

const core::aabbox3d<f32>& NM2DSceneNode::getBoundingBox() const
{
	return m_quad.BoundingBox;
}

const core::aabbox3d<f32>& NM2DSceneNode::getTransformedBoundingBox() const
{
	// Always from the current absolute transformation: the node keeps no change flags.
	const core::aabbox3d<f32>& box = m_quad.BoundingBox;
	const f32* m = AbsoluteTransformation.pointer();
	const f32 bmin[3] = { box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z };
	const f32 bmax[3] = { box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z };
	f32 omin[3], omax[3];
	for (u32 i = 0; i < 3; ++i)
	{
		// Both bounds start at the translation; each matrix element then adds its smaller product
		// to the lower bound and its larger one to the upper. At x translation 10 and scale 2, a
		// box from -50 to 50 becomes -90 to 110; scale -2 swaps the products and gives the same
		// box.
		omin[i] = omax[i] = m[12 + i];
		for (u32 j = 0; j < 3; ++j)
		{
			const f32 a = m[4 * j + i] * bmin[j];
			const f32 b = m[4 * j + i] * bmax[j];
			omin[i] += a < b ? a : b;
			omax[i] += a < b ? b : a;
		}
	}
	TransformedBoxCache.MinEdge.set(omin[0], omin[1], omin[2]);
	TransformedBoxCache.MaxEdge.set(omax[0], omax[1], omax[2]);
	// The reference leads to a member that the next call overwrites.
	return TransformedBoxCache;
}

video::SMaterial& NM2DSceneNode::getMaterial(u32)
{
	return m_quad.Material;
}

u32 NM2DSceneNode::getMaterialCount() const
{
	return 1;
}

void NM2DSceneNode::updateAbsolutePosition()
{
	// Always recomputed: the base step skips unchanged nodes, and a pending parent
	// change is its reason to go on. Its children then follow, as the step marks the
	// node changed.
	NodeFlags |= ESNAF_PARENT_CHANGED;
	ISceneNode::updateAbsolutePosition();
}

ESCENE_NODE_TYPE NM2DSceneNode::getType() const
{
	return SCENE_NODE_ID;
}

void NM2DSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
	if (!out)
		return;
	out->addInt("Width", Width);
	out->addInt("Height", Height);
	out->addColor("Color0", Color0);
	out->addColor("Color1", Color1);
	out->addColor("Color2", Color2);
	out->addColor("Color3", Color3);
}

void NM2DSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	Width = in->getAttributeAsInt("Width");
	if (Width < 0)
		Width = 0;
	Height = in->getAttributeAsInt("Height");
	if (Height < 0)
		Height = 0;
	Color0 = in->getAttributeAsColor("Color0");
	Color1 = in->getAttributeAsColor("Color1");
	Color2 = in->getAttributeAsColor("Color2");
	Color3 = in->getAttributeAsColor("Color3");
	// The new size and colours reach the vertices only through this rebuild.
	ResizeMesh();
	ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* NM2DSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	NM2DSceneNode* copy = new NM2DSceneNode(newParent, newManager, ID, Width, Height, getPosition(),
			core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
	copy->cloneMembers(this, newManager);
	// render takes the reflection's material from this one too, so a second copy is not needed.
	copy->m_quad.Material = m_quad.Material;
	// the member copy leaves the manager to the parent, which has one here
	copy->setSceneManager(newManager);
	// The parent keeps the copy; a copy without parent is handed over with its reference.
	if (newParent)
		copy->drop();
	return copy;
}
