/*
 * Draws textured quads, pictures, lines, polygons and filled rectangles through the Irrlicht
 * driver. Start2DRender places them in a plane at the focal length before the camera, where one
 * unit is one design pixel, and sets the flags that the drawing calls read. Picture calls work out
 * a rectangle, the quad calls turn it into four vertices, and these go to a target scene node,
 * into the open quad run or straight to the driver. Quads held for a run are flushed before other
 * driver drawing and before the transforms change, which keeps the drawing order.
 */
#include "Common/Graphics.h"

#include "Common/Assert.h"
#include "Root.h"

#include "lua_tinker/lua_tinker.h"

#include <cmath>

using namespace irr;

namespace
{

// The two numeric values must agree with the driver's own numbering of its material types.
// Textured quads and lines use the first; the second replaces it while a pulse effect is on.
const video::E_MATERIAL_TYPE k_vertexAlphaTrans = (video::E_MATERIAL_TYPE)26;
const video::E_MATERIAL_TYPE k_colorAdd = (video::E_MATERIAL_TYPE)29;
const video::E_MATERIAL_TYPE k_transAlphaChannel = video::EMT_TRANSPARENT_ALPHA_CHANNEL; // 14

//! Applied after a textured draw so the texture is not kept bound.
const video::SMaterial& UntexturedMaterial()
{
	static const video::SMaterial m;
	return m;
}

// Depth test and depth write go together: with zwrite false a quad is not tested either, so
// whatever is drawn later covers what came before.
void SetDepth(video::SMaterial& m, bool zwrite)
{
	m.setFlag(video::EMF_ZWRITE_ENABLE, zwrite);
	m.setFlag(video::EMF_ZBUFFER, zwrite);
}

} // namespace

Graphics::Graphics()
{
	IrrlichtDevice* mIrrDevice = Root::GetSingleton().m_pDevice;
	video::IVideoDriver* mVideoDriver = Root::GetSingleton().m_pDriver;
	// Root may hold the device before it holds the driver, so the driver is then asked of the
	// device.
	if (!mVideoDriver && mIrrDevice)
		mVideoDriver = mIrrDevice->getVideoDriver();
	NM_ASSERT(mIrrDevice && mVideoDriver);
	m_pDevice = mIrrDevice;
	m_pDriver = mVideoDriver;

	m_viewport = core::rect<int>(0, 0, GetLogicScreenWidth(), GetLogicScreenHeight());
	// Needs m_pDevice, so it can only run once the members above are set.
	ResetIrrSceneManagerCamera();
	// Affects only textures created from here on.
	m_pDriver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);

	// Single precision on purpose: 1 - 0.85f lies just below 0.15, which gives a top of 35.
	const float margin = 1.0f - 0.85f;
	const float inner = 0.85f;
	// Works out to left 64, top 35, right 64 + 725 = 789 and bottom 35 + 408 = 443. The far edges
	// add a truncated size to the near ones, so the area is 725 by 408.
	m_safeLeft = (int)((float)SCREEN_WIDTH * margin * 0.5f);
	m_safeTop = (int)((float)SCREEN_HEIGHT * margin * 0.5f);
	m_safeRight = m_safeLeft + (int)((float)SCREEN_WIDTH * inner);
	m_safeBottom = m_safeTop + (int)((float)SCREEN_HEIGHT * inner);

	// Two triangles, 0-1-3 and 3-1-2, sharing the diagonal 1-3. The corners must therefore run
	// round the outline: top left, top right, bottom right, bottom left.
	m_quadIndices[0] = 0;
	m_quadIndices[1] = 1;
	m_quadIndices[2] = 3;
	m_quadIndices[3] = 3;
	m_quadIndices[4] = 1;
	m_quadIndices[5] = 2;
}

Graphics::~Graphics()
{
}

// A camera that is already active is only moved, and m_pCamera is left as it was; Start2DRender
// and the focal length getters look it up when they find it null.
void Graphics::ResetIrrSceneManagerCamera()
{
	scene::ISceneManager* smgr = m_pDevice->getSceneManager();
	if (!smgr)
		return;
	if (scene::ICameraSceneNode* active = smgr->getActiveCamera())
	{
		active->setPosition(core::vector3df(0, 0, 0));
		active->setTarget(core::vector3df(0, 0, 100));
		return;
	}
	m_pCamera = smgr->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 255);
	if (m_pCamera)
		smgr->setActiveCamera(m_pCamera);
}

void Graphics::Start2DRender()
{
	// Held quads were built for the transform in force until now, so they go out before it is
	// replaced.
	FlushQuads();
	if (!m_pCamera)
	{
		scene::ISceneManager* smgr = m_pDevice->getSceneManager();
		m_pCamera = smgr ? smgr->getActiveCamera() : 0;
		if (!m_pCamera)
			return;
	}

	const f32 fov = m_pCamera->getFOV();
	// At this distance the view is exactly SCREEN_HEIGHT units high. With a field of view of 90
	// degrees, tan(45) is 1 and the distance is 240.
	m_focalLength = (float)((double)(SCREEN_HEIGHT / 2) / tan((double)(fov * 0.5f)));
	// Setting the same angle makes Irrlicht rebuild the projection matrix, which render() then
	// loads into the driver.
	m_pCamera->setFOV(fov);
	m_pCamera->render();

	const core::matrix4& view = m_pCamera->getViewMatrix();
	// The inverse view in the world transform cancels the camera's own view, so 2-D drawing stays
	// fixed to the screen wherever the camera stands. A view that has no inverse is used as it is.
	core::matrix4 inverse;
	if (!view.getInverse(inverse))
		inverse = view;

	// Turns the drawing about the viewing axis to follow the driver's orientation; unlisted
	// orientations get no turn.
	f32 angle = 0.0f;
	switch (m_pDriver->getOrientation3D())
	{
	case video::EOO_QUARTER_TURN: angle = 1.5707964f; break;
	case video::EOO_HALF_TURN: angle = 3.1415927f; break;
	case video::EOO_THREE_QUARTER_TURN: angle = -1.5707964f; break;
	default: break;
	}
	core::matrix4 turn;
	if (angle != 0.0f)
		turn.setRotationRadians(core::vector3df(0.0f, 0.0f, angle));
	turn.setTranslation(core::vector3df(0.0f, 0.0f, m_focalLength));
	// The right-hand matrix applies first: vertices are turned and pushed out to the focal length,
	// then carried into the camera's space.
	m_pDriver->setTransform(video::ETS_WORLD, inverse * turn);

	// These flags are set only when a camera was found; the early return above leaves them
	// unchanged.
	m_centred = true;
	m_texturedMaterial = true;
	m_drawNow = true;
}

// Leaves centred coordinates and hands over to the minigame scene manager's camera, without
// animating its nodes.
void Graphics::End2DRender()
{
	FlushQuads();
	m_centred = false;
	Start3DRender(false, 0);
}

void Graphics::Start3DRender(bool animate, scene::ISceneManager* smgr)
{
	// Must come before the camera loads its matrices, or held 2-D quads would be drawn with the
	// 3-D view.
	FlushQuads();
	if (!smgr)
		smgr = m_pMiniGameSceneMgr;
	if (!smgr)
		return;
	if (animate)
		smgr->getRootSceneNode()->OnAnimate(m_pDevice->getTimer()->getTime());
	if (scene::ICameraSceneNode* camera = smgr->getActiveCamera())
	{
		camera->OnRegisterSceneNode();
		camera->render();
	}
	m_pDriver->setAmbientLight(smgr->getAmbientLight());
	smgr->setSceneNodeRenderPass(scene::ESNRP_TRANSPARENT);
}

// Changes its arguments in place. Centred, (0, 0) becomes (-427, 240) and (427, 240) becomes (0,
// 0); otherwise only y changes sign, so (10, 20) becomes (10, -20).
void Graphics::Convert(float& x, float& y) const
{
	const float cx = m_centred ? (float)(SCREEN_WIDTH / 2) : 0.0f;
	const float cy = m_centred ? (float)(SCREEN_HEIGHT / 2) : 0.0f;
	x = x - cx;
	y = cy - y;
}

// The cast is done once here rather than for each quad. A null node, or one that is no
// IQuadBatchNode, gives a null batch, and AppendToTarget then drops the quads.
void Graphics::SetTargetNode(scene::ISceneNode* node)
{
	m_pTargetNode = node;
	m_pTargetBatch = dynamic_cast<IQuadBatchNode*>(node);
}

void Graphics::AppendToTarget(video::SMaterial& material, video::S3DVertex* vertices, u32 vertexCount,
		const u16* indices, u32 indexCount)
{
	if (m_pTargetBatch)
		m_pTargetBatch->AppendQuad(material, vertices, vertexCount, indices, indexCount);
}

void Graphics::RenderQuadPerspective(video::S3DVertex* quad, video::ITexture* texture, const RenderFX* fx,
		bool zwrite)
{
	if (!quad)
		return;
	// The material is a member that keeps its values between calls, so everything a previous quad
	// may have changed has to be set again.
	video::SMaterial& m = m_vertexQuadMaterial;
	if (m_texturedMaterial)
	{
		if (!texture)
			return;
		m.TextureLayer[0].Texture = texture;
		m.TextureLayer[0].BilinearFilter = true;
		m.TextureLayer[0].TrilinearFilter = false;
		m.TextureLayer[0].AnisotropicFilter = 0;
		m.MaterialTypeParam = 0.0f;
		// Opaque images take the vertex-alpha material too, so colours and fades apply.
		m.MaterialType = k_vertexAlphaTrans;
		// Clears the level that an earlier pulsing quad left behind.
		m.AddLevel = 0.0f;
		if (fx && (fx->m_effectFlags & RenderFX::FX_PULSE))
		{
			m.MaterialType = k_colorAdd;
			m.AddLevel = fx->m_pulseLevel;
		}
		m.Lighting = false;
		SetDepth(m, zwrite);
		m.BackfaceCulling = false;
	}

	// Converts the caller's own vertices, so an array must be refilled before it is passed again:
	// a second call would shift and flip it twice.
	for (int i = 0; i < 4; ++i)
		Convert(quad[i].Pos.X, quad[i].Pos.Y);

	if (m_renderOnNode && m_pTargetNode)
	{
		AppendToTarget(m, quad, 4, m_quadIndices, 6);
		return;
	}
	DrawQuadNow(m, zwrite, quad);
}

// Chooses between the quad's own material, which can join a run, and whatever material the driver
// holds. The second path flushes first, so a caller that relies on the material in force must set
// it with no quads held: a flush leaves the untextured one behind.
void Graphics::DrawQuadNow(const video::SMaterial& material, bool zwrite, const video::S3DVertex* quad)
{
	if (!m_drawNow)
		return;
	if (m_texturedMaterial && !m_renderOnNode)
	{
		DrawTexturedQuad(material, zwrite, quad);
		return;
	}
	// the material in force draws it
	FlushQuads();
	m_pDriver->drawVertexPrimitiveList(quad, 4, m_quadIndices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
			video::EIT_16BIT);
	if (m_texturedMaterial)
		m_pDriver->setMaterial(UntexturedMaterial());
}

void Graphics::DrawTexturedQuad(const video::SMaterial& material, bool zwrite, const video::S3DVertex* quad)
{
	if (m_quadRunDepth == 0)
	{
		m_pDriver->setMaterial(material);
		// Irrlicht otherwise suppresses depth writes for transparent materials, whatever the
		// material's own flag says.
		m_pDriver->setAllowZWriteOnTransparent(zwrite);
		m_pDriver->drawVertexPrimitiveList(quad, 4, m_quadIndices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
				video::EIT_16BIT);
		m_pDriver->setMaterial(UntexturedMaterial());
		return;
	}
	// 16-bit indices, and a bound on what one draw holds
	const u32 maxVertices = 4096;
	// The run ends when the material, its texture included, or the depth switch differs, or when
	// it is full: 4096 vertices are 1024 quads, so the next one starts a new draw. Colours live in
	// the vertices and do not break a run.
	if (!m_runVertices.empty() &&
			(material != m_runMaterial || zwrite != m_runZWrite || m_runVertices.size() + 4 > maxVertices))
		FlushQuads();
	if (m_runVertices.empty())
	{
		// A copy is needed, because the quad methods rewrite their member materials on the next
		// call.
		m_runMaterial = material;
		m_runZWrite = zwrite;
	}
	// Indices are relative to the whole run. The third quad starts at vertex 8 and adds 8, 9, 11,
	// 11, 9, 10.
	const u16 first = (u16)m_runVertices.size();
	for (int i = 0; i < 4; ++i)
		m_runVertices.push_back(quad[i]);
	for (int i = 0; i < 6; ++i)
		m_runIndices.push_back((u16)(first + m_quadIndices[i]));
}

void Graphics::FlushQuads()
{
	// With nothing held the driver's material is not touched, so calling this at any point costs
	// nothing.
	if (m_runVertices.empty())
		return;
	m_pDriver->setMaterial(m_runMaterial);
	m_pDriver->setAllowZWriteOnTransparent(m_runZWrite);
	m_pDriver->drawVertexPrimitiveList(m_runVertices.const_pointer(), m_runVertices.size(),
			m_runIndices.const_pointer(), m_runIndices.size() / 3, video::EVT_STANDARD, scene::EPT_TRIANGLES,
			video::EIT_16BIT);
	m_pDriver->setMaterial(UntexturedMaterial());
	// Emptying with set_used keeps the allocated memory for the next run.
	m_runVertices.set_used(0);
	m_runIndices.set_used(0);
}

void Graphics::EndQuadRun()
{
	// An end without a matching begin leaves the depth at 0 instead of driving it negative.
	if (m_quadRunDepth > 0 && --m_quadRunDepth == 0)
		FlushQuads();
}

// Of fx only the four corner colours are used here; the pulse is handled by the overload that
// takes vertices.
void Graphics::RenderQuadPerspective(const core::rect<int>& dst, float z, video::ITexture* texture,
		const core::rect<int>& src, const RenderFX* fx, bool zwrite)
{
	// The texture's size gives the texture coordinates even when another material is current.
	if (!texture)
		return;
	video::SMaterial& m = m_rectQuadMaterial;
	if (m_texturedMaterial)
	{
		m.TextureLayer[0].Texture = texture;
		m.TextureLayer[0].BilinearFilter = true;
		m.TextureLayer[0].TrilinearFilter = false;
		m.TextureLayer[0].AnisotropicFilter = 0;
		// Clamping stops the bilinear filter from blending in texels of the opposite edge along
		// the picture's border.
		for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
		{
			m.TextureLayer[i].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
			m.TextureLayer[i].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
		}
		m.MaterialTypeParam = 0.0f;
		m.MaterialType = k_vertexAlphaTrans;
		m.Lighting = false;
		SetDepth(m, zwrite);
		m.BackfaceCulling = false;
	}

	const float cx = m_centred ? (float)(SCREEN_WIDTH / 2) : 0.0f;
	const float cy = m_centred ? (float)(SCREEN_HEIGHT / 2) : 0.0f;
	const float x0 = (float)dst.UpperLeftCorner.X - cx;
	const float y0 = cy - (float)dst.UpperLeftCorner.Y;
	const float w = (float)(dst.LowerRightCorner.X - dst.UpperLeftCorner.X);
	const float h = (float)(dst.LowerRightCorner.Y - dst.UpperLeftCorner.Y);
	const core::dimension2d<u32>& size = texture->getSize();
	const float W = (float)size.Width;
	const float H = (float)size.Height;
	// Pixels become fractions of the texture: columns 32 to 64 of a 128-wide image give 0.25 to
	// 0.5. A source rectangle with swapped edges passes through unchanged and flips the picture.
	const float l = (float)src.UpperLeftCorner.X / W;
	const float t = (float)src.UpperLeftCorner.Y / H;
	const float r = (float)src.LowerRightCorner.X / W;
	const float b = (float)src.LowerRightCorner.Y / H;
	const u32 white = 0xFFFFFFFFu;

	// m_quad is a scratch buffer overwritten by each call. Its corners and fx's colours both run
	// from the top left through top right and bottom right to bottom left.
	video::S3DVertex* q = m_quad;
	q[0] = video::S3DVertex(x0, y0, z, 0, 0, -1, video::SColor(fx ? fx->m_colors[0] : white), l, t);
	q[1] = video::S3DVertex(x0 + w, y0, z, 0, 0, -1, video::SColor(fx ? fx->m_colors[1] : white), r, t);
	q[2] = video::S3DVertex(x0 + w, y0 - h, z, 0, 0, -1, video::SColor(fx ? fx->m_colors[2] : white), r, b);
	q[3] = video::S3DVertex(x0, y0 - h, z, 0, 0, -1, video::SColor(fx ? fx->m_colors[3] : white), l, b);

	if (m_renderOnNode && m_pTargetNode)
	{
		AppendToTarget(m, q, 4, m_quadIndices, 6);
		return;
	}
	DrawQuadNow(m, zwrite, q);
}

void Graphics::DrawImagePerspective(video::ITexture* image, int x, int y, float z, bool zwrite, float sx,
		float sy, u32 anchor, video::SColor* colour, int w, int h)
{
	// A picture whose file could not be loaded (its loader named it) is left out.
	video::ITexture* pImg = image;
	if (!pImg)
		return;
	const int W = (int)pImg->getSize().Width;
	const int H = (int)pImg->getSize().Height;

	// The anchor shifts by the picture's own scaled size, not by w and h. A 100-wide picture at x
	// 427, scale 2, centred, starts at 427 - 50 * 2 = 327. Centre bits win over right and bottom
	// when both are set.
	if (anchor & ANCHOR_HCENTER)
		x = (int)((float)x - (float)(W / 2) * sx);
	else if (anchor & ANCHOR_RIGHT)
		x = (int)((float)x - (float)W * sx);
	if (anchor & ANCHOR_VCENTER)
		y = (int)((float)y - (float)(H / 2) * sy);
	else if (anchor & ANCHOR_BOTTOM)
		y = (int)((float)y - (float)H * sy);

	// Zero stands for the picture's own size. Other values stretch the whole picture, since the
	// source rectangle always covers all of it: w = 50 squeezes a 100-wide image to half.
	if (w == 0)
		w = W;
	if (h == 0)
		h = H;
	const core::rect<int> dst(x, y, (int)((float)w * sx + (float)x), (int)((float)h * sy + (float)y));
	const core::rect<int> src(0, 0, W, H);
	if (colour)
	{
		RenderFX fx;
		fx.SetColors(colour->color, colour->color, colour->color, colour->color);
		RenderQuadPerspective(dst, z, pImg, src, &fx, zwrite);
	}
	else
		RenderQuadPerspective(dst, z, pImg, src, 0, zwrite);
}

void Graphics::DrawStretchedImage(video::ITexture* image, int x, int y, float sx, float sy)
{
	video::SColor flat;
	// The fill draws at once: a picture gathered onto a scene node, or not drawn now, keeps its path.
	if (!image || !m_drawNow || m_renderOnNode || !m_texturedMaterial || !image->isUniformColour(flat))
		return DrawImagePerspective(image, x, y, 0.0f, false, sx, sy);
	const core::dimension2d<u32> size = image->getSize();
	// Uses the same corner arithmetic as DrawImagePerspective, so truncation falls alike on either
	// path.
	Fill2DRect(core::rect<int>(x, y, (int)((float)size.Width * sx + (float)x),
					   (int)((float)size.Height * sy + (float)y)),
			flat);
}

void Graphics::DrawImagePerspectiveOnSceneNode(scene::ISceneNode* node, video::ITexture* image, int x, int y,
		float z, bool zwrite, float sx, float sy, u32 anchor, video::SColor* colour, int w, int h)
{
	if (!node || !image)
		return;
	// The three switches form a bracket that ends in fixed values rather than the previous ones:
	// textured material stays off until it is set again, for example by Start2DRender.
	m_texturedMaterial = true;
	SetTargetNode(node);
	m_renderOnNode = true;
	DrawImagePerspective(image, x, y, z, zwrite, sx, sy, anchor, colour, w, h);
	m_texturedMaterial = false;
	m_renderOnNode = false;
	SetTargetNode(0);
}

void Graphics::DrawMirrorImagePerspectiveOnSceneNode(scene::ISceneNode* node, video::ITexture* image, int x,
		int y, core::rect<int> src, u32 anchor)
{
	if (!node || !image)
		return;
	m_texturedMaterial = true;
	SetTargetNode(node);
	m_renderOnNode = true;

	// The anchor offset comes from the full image, while the drawn size below comes from src.
	const int W = (int)image->getSize().Width;
	const int H = (int)image->getSize().Height;
	if (anchor & ANCHOR_HCENTER)
		x -= W / 2;
	else if (anchor & ANCHOR_RIGHT)
		x -= W;
	if (anchor & ANCHOR_VCENTER)
		y -= H / 2;
	else if (anchor & ANCHOR_BOTTOM)
		y -= H;
	// A reflection: white at alpha 100 at its top fading out towards its bottom.
	RenderFX fx;
	fx.SetColors(0x64FFFFFFu, 0x64FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu);
	const core::rect<int> dst(x, y, x + src.getWidth(), y + src.getHeight());
	// Top and bottom are swapped so that the first row drawn samples the last source row: (0, 0,
	// 64, 32) becomes (0, 32, 64, 0).
	const core::rect<int> upsideDown(src.UpperLeftCorner.X, src.LowerRightCorner.Y, src.LowerRightCorner.X,
			src.UpperLeftCorner.Y);
	RenderQuadPerspective(dst, 0.0f, image, upsideDown, &fx, false);

	m_texturedMaterial = false;
	m_renderOnNode = false;
	SetTargetNode(0);
}

void Graphics::ApplyShapeMaterial(video::SMaterial& m, bool zwrite)
{
	// Has to precede setMaterial, since a flush puts the untextured material in force and would
	// replace the shape's own.
	FlushQuads();
	m.Lighting = false;
	SetDepth(m, zwrite);
	m.BackfaceCulling = false;
	m_pDriver->setMaterial(m);
	m_pDriver->setAllowZWriteOnTransparent(zwrite);
}

void Graphics::Fill2DRect(core::rect<int> r, video::SColor colour, float z, bool zwrite)
{
	video::SMaterial m;
	// An opaque colour blends to itself: drawn solid, the rasteriser need not read what
	// lies under it (the menus' backgrounds are such fills over the whole screen).
	m.MaterialType = colour.getAlpha() == 255 ? video::EMT_SOLID : k_transAlphaChannel;
	m.GouraudShading = true;
	ApplyShapeMaterial(m, zwrite);

	// Always in centred coordinates, whatever the current convention.
	const float cx = (float)(SCREEN_WIDTH / 2);
	const float cy = (float)(SCREEN_HEIGHT / 2);
	const float l = (float)r.UpperLeftCorner.X - cx;
	const float t = cy - (float)r.UpperLeftCorner.Y;
	const float rr = (float)r.LowerRightCorner.X - cx;
	const float b = cy - (float)r.LowerRightCorner.Y;
	const video::S3DVertex v[4] = {
		video::S3DVertex(l, t, z, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(rr, t, z, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(l, b, z, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(rr, b, z, 0, 0, 1, colour, 0, 0),
	};
	// The corners here run top left, top right, bottom left, bottom right, unlike those of
	// m_quadIndices, so the two index lists cannot be exchanged.
	static const u16 indices[6] = { 0, 3, 2, 0, 1, 3 };
	m_pDriver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
			video::EIT_16BIT);
}

void Graphics::Draw2DPolygon(core::position2d<int> centre, float radius, video::SColor colour, int vertexCount,
		float z, bool zwrite, int mode)
{
	// The centre takes one vertex after the corners, so 255 corners fill the array of 256 and need
	// 765 of the 768 indices.
	NM_ASSERT(vertexCount < VERTEX_NUM_MAX);
	if (vertexCount < 3)
		return;
	const int n = vertexCount;

	video::SMaterial m;
	m.MaterialType = k_transAlphaChannel;
	m.Wireframe = (mode == 1);
	m.PointCloud = (mode == 0);
	ApplyShapeMaterial(m, zwrite);

	// Callers pass logical-screen coordinates.
	const int hx = GetLogicScreenWidth() / 2;
	const int hy = GetLogicScreenHeight() / 2;
	video::S3DVertex v[VERTEX_NUM_MAX];
	u16 indices[VERTEX_NUM_MAX * 3];
	for (int i = 0; i < n; ++i)
	{
		// Corner 0 lies directly below the centre and the next ones go round by way of the
		// right-hand side. Offsets are cut to whole units.
		const float a = (float)i / (float)n * 6.2831855f;
		const int dx = (int)(sin((double)a) * (double)radius);
		const int dy = (int)(cos((double)a) * (double)radius);
		v[i] = video::S3DVertex((float)(centre.X + dx - hx), (float)(hy - centre.Y - dy), z, 0, 0, 1, colour, 0, 0);
	}
	v[n] = video::S3DVertex((float)(centre.X - hx), (float)(hy - centre.Y), z, 0, 0, 1, colour, 0, 0);
	int k = 0;
	// A fan around the centre, vertex n, closed by one more triangle after the loop. Three corners
	// give 1-0-3, 2-1-3 and 2-0-3; the last winds the other way, which is harmless with culling
	// off.
	for (int i = 1; i < n; ++i)
	{
		indices[k++] = (u16)i;
		indices[k++] = (u16)(i - 1);
		indices[k++] = (u16)n;
	}
	indices[k++] = (u16)(n - 1);
	indices[k++] = 0;
	indices[k++] = (u16)n;
	m_pDriver->drawVertexPrimitiveList(v, (u32)(n + 1), indices, (u32)n, video::EVT_STANDARD,
			scene::EPT_TRIANGLES, video::EIT_16BIT);
}

void Graphics::Draw2DLine(core::position2d<int> from, core::position2d<int> to, int width, video::SColor colour)
{
	video::ITexture* white = m_pDriver->getTexture("data/2d/white.png");
	video::SMaterial m;
	m.MaterialType = k_vertexAlphaTrans;
	m.TextureLayer[0].Texture = white;
	m.TextureLayer[0].BilinearFilter = true;
	m.Lighting = false;
	SetDepth(m, false);
	m.BackfaceCulling = false;
	FlushQuads();
	// On a node the material travels with the batch, so the driver's state is left alone.
	if (!m_renderOnNode)
		m_pDriver->setMaterial(m);

	float x0 = (float)from.X, y0 = (float)from.Y;
	float x1 = (float)to.X, y1 = (float)to.Y;
	Convert(x0, y0);
	Convert(x1, y1);
	// The angle is taken in screen space, y down, while the offset is added after Convert, y up;
	// that makes (sin, cos) perpendicular to the line. The width lies wholly on one side: a line
	// running right with width 3 grows 3 units upwards.
	const float a = atan2f((float)(to.Y - from.Y), (float)(to.X - from.X));
	const float dx = (float)width * sinf(a);
	const float dy = (float)width * cosf(a);
	video::S3DVertex v[4] = {
		video::S3DVertex(x0, y0, 0, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(x1, y1, 0, 0, 0, 1, colour, 1, 0),
		video::S3DVertex(x0 + dx, y0 + dy, 0, 0, 0, 1, colour, 0, 1),
		video::S3DVertex(x1 + dx, y1 + dy, 0, 0, 0, 1, colour, 1, 1),
	};
	static const u16 indices[6] = { 0, 3, 2, 0, 1, 3 };

	if (m_renderOnNode && m_pTargetNode)
	{
		AppendToTarget(m, v, 4, indices, 6);
		// The outline of the same quad, a batch of its own.
		m.Wireframe = true;
		AppendToTarget(m, v, 4, indices, 6);
		return;
	}
	if (m_drawNow)
	{
		m_pDriver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
				video::EIT_16BIT);
		if (m_texturedMaterial)
			m_pDriver->setMaterial(UntexturedMaterial());
	}
}

// smgr is consulted only while no camera is remembered; afterwards the remembered one answers.
// Returns 0 when there is none, so check before dividing by it.
float Graphics::GetFocalLength(scene::ISceneManager* smgr)
{
	if (!m_pCamera)
	{
		if (!smgr)
			smgr = m_pDevice->getSceneManager();
		m_pCamera = smgr ? smgr->getActiveCamera() : 0;
		if (!m_pCamera)
			return 0.0f;
	}
	m_focalLength = (float)((double)(SCREEN_HEIGHT / 2) / tan((double)(m_pCamera->getFOV() * 0.5f)));
	return m_focalLength;
}

// Same calculation for the logical screen's height, 160 in place of 240 at 90 degrees, and
// m_focalLength is not changed.
float Graphics::GetFixedFocalLength(scene::ISceneManager* smgr)
{
	if (!m_pCamera)
	{
		if (!smgr)
			smgr = m_pDevice->getSceneManager();
		m_pCamera = smgr ? smgr->getActiveCamera() : 0;
		if (!m_pCamera)
			return 0.0f;
	}
	return (float)((double)(LOGIC_SCREEN_HEIGHT / 2) / tan((double)(m_pCamera->getFOV() * 0.5f)));
}

void Graphics::DrawImage(const char* file, int x, int y, float z, u32 anchor)
{
	if (!file)
		return;
	// Irrlicht keeps loaded textures by name, so repeated calls do not read the file again.
	if (video::ITexture* t = m_pDriver->getTexture(file))
		DrawImagePerspective(t, x, y, z, false, 1.0f, 1.0f, anchor);
}

void Graphics::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	// lua_tinker needs the class added before its constructor and methods, which are attached to
	// the class's table.
	class_add<Graphics>(L, "Graphics");
	class_con<Graphics>(L, constructor<Graphics>);
	class_def<Graphics>(L, "DrawImage", &Graphics::DrawImage);
	class_def<Graphics>(L, "Start2DRender", &Graphics::Start2DRender);
	class_def<Graphics>(L, "End2DRender", &Graphics::End2DRender);
	class_def<Graphics>(L, "GetSafeAreaWidth", &Graphics::GetSafeAreaWidth);
	class_def<Graphics>(L, "GetSafeAreaHeight", &Graphics::GetSafeAreaHeight);
}

// The GFX_ functions do nothing while Root has no Graphics object.
void GFX_Start2DRender()
{
	if (Graphics* g = Root::GetSingleton().m_pGraphics)
		g->Start2DRender();
}

void GFX_End2DRender()
{
	if (Graphics* g = Root::GetSingleton().m_pGraphics)
		g->End2DRender();
}

void GFX_Start3DRender(bool animate, irr::scene::ISceneManager* smgr)
{
	if (Graphics* g = Root::GetSingleton().m_pGraphics)
		g->Start3DRender(animate, smgr);
}

void GFX_End3DRender()
{
	if (Graphics* g = Root::GetSingleton().m_pGraphics)
		g->End3DRender();
}
