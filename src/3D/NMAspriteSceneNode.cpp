/*
 * Paints a sprite's fixed frame or its running animation under the node's world matrix. render and
 * renderMirror both go through BeginPaint, set colours, material and transformation, and end in
 * Paint, which picks frame or animation. They share one material and one set of sprite colours, so
 * each sets what it needs before painting. The owner has to call UpdateAnimation, since render
 * does not do so.
 */
#include "3D/NMAspriteSceneNode.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Root.h"

using namespace irr;
using namespace irr::scene;

NMAspriteSceneNode::NMAspriteSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const char* spriteFile,
		const char* imageFile, const core::vector3df& position, const core::quaternion& rotation,
		const core::vector3df& scale)
	: ISceneNode(parent, mgr, id, position, rotation, scale), m_bMirrorMode(false), m_box(-1, -1, -1, 1, 1, 1),
	  m_nFrame(0), m_bPlaying(false), m_pAnim2D(nullptr)
{
	setDebugName("NM Asprite Node");
	m_pAnim2D = new AnimObject2D();
	NM_ASSERT(m_pAnim2D);
	m_pAnim2D->LoadSpr(spriteFile);
	for (u32& c : m_colors)
		c = 0xFFFFFFFF;
	m_material.MaterialType = (video::E_MATERIAL_TYPE)NM_EMT_VERTEX_ALPHA_TRANS;
	m_material.Lighting = false;
	m_material.Wireframe = false;
	video::ITexture* image = mgr->getVideoDriver()->getTexture(imageFile);
	m_material.setTexture(0, image);
	m_pAnim2D->SetImage(image);
}

NMAspriteSceneNode::~NMAspriteSceneNode()
{
	delete m_pAnim2D;
}

void NMAspriteSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	ISceneNode::serializeAttributes(out, options);
}

void NMAspriteSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	ISceneNode::deserializeAttributes(in, options);
}

void NMAspriteSceneNode::SetFrame(int frame)
{
	// This does not stop a running animation; the frame shows once that ends.
	m_nFrame = frame;
	const f32 w = (f32)m_pAnim2D->GetFrameWidth(frame);
	const f32 h = (f32)m_pAnim2D->GetFrameHeight(frame);
	const f32 ox = (f32)m_pAnim2D->GetFrameOffsetX(frame);
	const f32 oy = (f32)m_pAnim2D->GetFrameOffsetY(frame);
	// Three corners are enough to span the frame. Offsets -32 and 40 with a 64 by 32 frame give x
	// from -32 to 32 and y from 0 to 40: the frame itself reaches down to 8, the origin extends
	// the box to 0.
	m_box.reset(0, 0, 0);
	m_box.addInternalPoint(ox, oy, 0);
	m_box.addInternalPoint(ox + w, oy, 0);
	m_box.addInternalPoint(ox + w, oy - h, 0);
}

void NMAspriteSceneNode::SetAnimation(int anim, int loops)
{
	if (loops != 0)
	{
		m_bPlaying = true;
		m_pAnim2D->SetEnabled(true);
		m_pAnim2D->SetAnimation(anim, loops);
	}
	else
	{
		m_bPlaying = false;
		m_pAnim2D->SetEnabled(false);
	}
}

void NMAspriteSceneNode::UpdateAnimation(float ms)
{
	m_pAnim2D->Update(ms);
	// An animation that has run out hands back to the frame from SetFrame, because Paint goes by
	// m_bPlaying.
	if (m_pAnim2D->HasEnded())
	{
		m_bPlaying = false;
		m_pAnim2D->SetEnabled(false);
	}
}

void NMAspriteSceneNode::OnRegisterSceneNode()
{
	if (isVisible())
		SceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
	ISceneNode::OnRegisterSceneNode();
}

// Changes m_material, so it has to run before the material is given to the driver.
bool NMAspriteSceneNode::BeginPaint()
{
	if (!m_pAnim2D)
		return false;
	SceneManager->getVideoDriver()->setAllowZWriteOnTransparent(true);
	m_material.TextureLayer[0].BilinearFilter = true;
	m_material.MaterialTypeParam = 0.0f;
	// the paint lands at the node's origin and keeps the material set here
	Graphics* gfx = Root::GetSingleton().m_pGraphics;
	gfx->SetCentredCoordinates(false);
	gfx->SetTexturedMaterial(false);
	return true;
}

void NMAspriteSceneNode::Paint()
{
	if (m_bPlaying)
	{
		m_pAnim2D->SetPosition(0, 0, 0);
		m_pAnim2D->Draw();
	}
	else
		m_pAnim2D->PaintFrame(m_nFrame, 0, 0, 0);
}

void NMAspriteSceneNode::render()
{
	if (!BeginPaint())
		return;
	m_pAnim2D->GetRenderFX().SetColors(m_colors[0], m_colors[1], m_colors[2], m_colors[3]);
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	m_material.BackfaceCulling = true;
	driver->setMaterial(m_material);
	driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
	Paint();
}

void NMAspriteSceneNode::renderMirror()
{
	if (!BeginPaint())
		return;
	core::matrix4 mirror;
	mirror.setScale(core::vector3df(1, -1, 1));
	core::matrix4 world;
	RenderFX& fx = m_pAnim2D->GetRenderFX();
	if (!m_bMirrorMode)
	{
		// The right-hand matrix acts first: the sprite is placed in the world and then flipped, so
		// world height 5 becomes -5.
		world = mirror * AbsoluteTransformation;
		fx.SetColors(0x00FFFFFF, 0x00FFFFFF, 0x30FFFFFF, 0x30FFFFFF);
	}
	else
	{
		core::matrix4 move;
		// The shift makes the flip turn about the node's height. Without rotation or a moved
		// parent, at height 10 with scale 2, local y 3 stands at 16; shifted it is -7, placed -4
		// and flipped 4, as far below 10 as 16 is above. The y scale must not be 0.
		move.setTranslation(core::vector3df(0, -2 * getPosition().Y / getScale().Y, 0));
		world = mirror * AbsoluteTransformation * move;
		fx.SetColors(0x00FFFFFF, 0x00FFFFFF, 0xFFFFFFFF, 0x0FFFFFFF);
	}
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	// The flip reverses the winding, so culling would remove the sprite.
	m_material.BackfaceCulling = false;
	driver->setMaterial(m_material);
	driver->setTransform(video::ETS_WORLD, world);
	Paint();
}
