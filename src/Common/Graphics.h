// The game's one drawing object: the 2-D and 3-D render brackets, the 854 by 480 design
// space, the quad primitive every sprite module and glyph goes through, painting into a
// text node instead of the screen, shapes, focal lengths and the safe area.
#ifndef CORTEX_COMMON_GRAPHICS_H
#define CORTEX_COMMON_GRAPHICS_H

#include "Common/RenderFX.h"

#include "irrlicht.h"

struct lua_State;

//! The design space of all 2-D drawing; the visible 720 by 480 is centred in it.
const int SCREEN_WIDTH = 854;
const int SCREEN_HEIGHT = 480;
//! The device's logical screen.
const int LOGIC_SCREEN_WIDTH = 480;
const int LOGIC_SCREEN_HEIGHT = 320;
inline int GetLogicScreenWidth() { return LOGIC_SCREEN_WIDTH; }
inline int GetLogicScreenHeight() { return LOGIC_SCREEN_HEIGHT; }

//! What a text scene node offers the 2-D primitives: quads collected into batches per
//! material and drawn with its scene. Nodes given to the on-node brackets implement it;
//! a node that does not receives nothing.
class IQuadBatchNode
{
public:
	virtual ~IQuadBatchNode() {}
	virtual void AppendQuad(irr::video::SMaterial& material, void* vertices, irr::u32 vertexCount,
			const irr::u16* indices, irr::u32 indexCount) = 0;
};

class Graphics
{
public:
	//! The largest polygon corner count plus one.
	static const int VERTEX_NUM_MAX = 256;
	//! Anchor bits of the image operations.
	enum Anchor
	{
		ANCHOR_HCENTER = 1,
		ANCHOR_RIGHT = 2,
		ANCHOR_VCENTER = 8,
		ANCHOR_BOTTOM = 0x10
	};

	Graphics();
	virtual ~Graphics();

	//! The scene camera at the origin looking along +z; makes one when there is none.
	virtual void ResetIrrSceneManagerCamera();

	//! Between these, consecutive quads of one material (image, colours aside) go out as one
	//! draw, sent when the material changes, at any other drawing of this object and at the
	//! outermost end. Only for stretches where nothing else draws: the driver does not wait
	//! for the quads held here. Runs nest.
	void BeginQuadRun() { ++m_quadRunDepth; }
	void EndQuadRun();
	//! Draws the quads held for the run.
	void FlushQuads();

	void Start2DRender();
	void End2DRender();
	void Start3DRender(bool animate, irr::scene::ISceneManager* smgr);
	void End3DRender() {}

	void RenderQuadPerspective(irr::video::S3DVertex* quad, irr::video::ITexture* texture, const RenderFX* fx,
			bool zwrite);
	void RenderQuadPerspective(const irr::core::rect<int>& dst, float z, irr::video::ITexture* texture,
			const irr::core::rect<int>& src, const RenderFX* fx, bool zwrite);

	void DrawImagePerspective(irr::video::ITexture* image, int x, int y, float z = 0.0f, bool zwrite = false,
			float sx = 1.0f, float sy = 1.0f, irr::u32 anchor = 0, irr::video::SColor* colour = 0,
			int w = 0, int h = 0);
	void DrawImagePerspectiveOnSceneNode(irr::scene::ISceneNode* node, irr::video::ITexture* image, int x, int y,
			float z = 0.0f, bool zwrite = false, float sx = 1.0f, float sy = 1.0f, irr::u32 anchor = 0,
			irr::video::SColor* colour = 0, int w = 0, int h = 0);
	void DrawMirrorImagePerspectiveOnSceneNode(irr::scene::ISceneNode* node, irr::video::ITexture* image, int x,
			int y, irr::core::rect<int> src, irr::u32 anchor);

	//! The picture drawn from (x, y) stretched by (sx, sy); a picture of one colour (as its
	//! texture knows) is filled as that colour instead: the same blend without sampling and
	//! filtering a large stretched picture.
	void DrawStretchedImage(irr::video::ITexture* image, int x, int y, float sx, float sy);

	void Fill2DRect(irr::core::rect<int> r, irr::video::SColor colour, float z = 0.0f, bool zwrite = false);
	//! Regular polygon in logical-screen coordinates; mode 0 points, 1 wireframe, 2 filled.
	void Draw2DPolygon(irr::core::position2d<int> centre, float radius, irr::video::SColor colour,
			int vertexCount, float z = 0.0f, bool zwrite = false, int mode = 2);
	void Draw2DLine(irr::core::position2d<int> from, irr::core::position2d<int> to, int width,
			irr::video::SColor colour);

	float GetFocalLength(irr::scene::ISceneManager* smgr = 0);
	float GetFixedFocalLength(irr::scene::ISceneManager* smgr = 0);

	int GetSafeAreaWidth() const { return m_safeRight - m_safeLeft; }
	int GetSafeAreaHeight() const { return m_safeBottom - m_safeTop; }

	//! Script service: draws the named image file at (x, y) with the anchor bits.
	void DrawImage(const char* file, int x, int y, float z, irr::u32 anchor);

	static void RegisterForLua(lua_State* L);

	// The on-node brackets of sprites, fonts and images switch these.
	void SetCentredCoordinates(bool on) { m_centred = on; }
	bool IsCentredCoordinates() const { return m_centred; }
	void SetTexturedMaterial(bool on) { m_texturedMaterial = on; }
	bool IsTexturedMaterial() const { return m_texturedMaterial; }
	bool IsDrawNow() const { return m_drawNow; }
	void SetRenderOnNode(bool on) { m_renderOnNode = on; }
	bool IsRenderOnNode() const { return m_renderOnNode; }
	//! The node that receives the quads while render-on-node is set (null to clear).
	void SetTargetNode(irr::scene::ISceneNode* node);
	irr::scene::ISceneNode* GetTargetNode() const { return m_pTargetNode; }

	//! The minigame scene manager a null Start3DRender argument stands for; the stage
	//! manager keeps it current.
	void SetMiniGameSceneManager(irr::scene::ISceneManager* smgr) { m_pMiniGameSceneMgr = smgr; }

	// The safe area: 85 % of the design space, centred.
	int m_safeLeft = 0;
	int m_safeTop = 0;
	int m_safeRight = 0;
	int m_safeBottom = 0;
	irr::core::rect<int> m_viewport;
	irr::scene::ICameraSceneNode* m_pCamera = nullptr;
	irr::IrrlichtDevice* m_pDevice = nullptr;
	irr::video::IVideoDriver* m_pDriver = nullptr;

private:
	//! (x, y) in the current convention to node space: y up, centred when requested.
	void Convert(float& x, float& y) const;
	void AppendToTarget(irr::video::SMaterial& material, irr::video::S3DVertex* vertices, irr::u32 vertexCount,
			const irr::u16* indices, irr::u32 indexCount);
	void ApplyShapeMaterial(irr::video::SMaterial& m, bool zwrite);
	//! The drawing of a quad outside a node: with its material through the run, or with the
	//! material in force.
	void DrawQuadNow(const irr::video::SMaterial& material, bool zwrite, const irr::video::S3DVertex* quad);
	//! Draws one textured quad now, or holds it for the run when one is open.
	void DrawTexturedQuad(const irr::video::SMaterial& material, bool zwrite, const irr::video::S3DVertex* quad);

	bool m_centred = false;
	bool m_texturedMaterial = true;
	bool m_drawNow = true;
	bool m_renderOnNode = false;
	irr::scene::ISceneNode* m_pTargetNode = nullptr;
	IQuadBatchNode* m_pTargetBatch = nullptr;
	irr::video::S3DVertex m_quad[4];
	irr::u16 m_quadIndices[6];
	float m_focalLength = 0.0f;

	irr::video::SMaterial m_vertexQuadMaterial;
	irr::video::SMaterial m_rectQuadMaterial;
	irr::scene::ISceneManager* m_pMiniGameSceneMgr = nullptr;

	// The quads held for the open run, all of m_runMaterial.
	int m_quadRunDepth = 0;
	irr::core::array<irr::video::S3DVertex> m_runVertices;
	irr::core::array<irr::u16> m_runIndices;
	irr::video::SMaterial m_runMaterial;
	bool m_runZWrite = false;
};

//! Opens a quad run on the game's drawing object for its lifetime.
class QuadRunScope
{
public:
	explicit QuadRunScope(Graphics* g) : m_g(g)
	{
		if (m_g)
			m_g->BeginQuadRun();
	}
	~QuadRunScope()
	{
		if (m_g)
			m_g->EndQuadRun();
	}
	QuadRunScope(const QuadRunScope&) = delete;
	QuadRunScope& operator=(const QuadRunScope&) = delete;

private:
	Graphics* m_g;
};

void GFX_Start2DRender();
void GFX_End2DRender();
void GFX_Start3DRender(bool animate, irr::scene::ISceneManager* smgr);
void GFX_End3DRender();

#endif
