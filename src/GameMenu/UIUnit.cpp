/*
 * Turns an item's record into a drawn card and its 2-D overlays. build binds the card to the
 * record and takes the card's size from the background picture, so the paths must be set before
 * it. update copies alpha, rotation and position onto the node, lets a held mouse button move the
 * slider, and calls Redraw only while m_dirty is set; a new text, flag or picture therefore needs
 * m_dirty to show. render paints the slider or the number, but only while the card rests in front.
 */
#include "GameMenu/UIUnit.h"

#include "3D/NMTextSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMenu/UIUDef.h"
#include "Lang.h"
#include "Root.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

using namespace irr;

const char* const UIUIcon::k_MarksSprite = "data/menu/icon_misc.bsprite";
const char* const UIUIcon::k_MarksImage = "data/menu/icon_misc.png";

namespace
{
	enum
	{
		FRAME_NEW = 0,
		FRAME_OFF = 1,
		FRAME_BUBBLE = 2,
		FRAME_KNOB_GREY = 3,
		FRAME_BAR_GREY = 4,
		FRAME_KNOB_STYLE = 5,  //!< + 2 x style
		FRAME_BAR_STYLE = 6    //!< + 2 x style
	};

	Mouse* Touch()
	{
		return static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	}
}

UIUnit::UIUnit()
	: m_core(nullptr), m_layoutCore(nullptr), m_path(nullptr), m_captionMode(0), m_caption(), m_node(nullptr),
	  m_dirty(false), m_sceneMgr(nullptr)
{
	m_zoom.m_state = UIUZoom::ZOOM_GROW;
}

bool UIUnit::RestsInFront() const
{
	// Only the sideways and depth offsets and the turn about y count; the height and the other two
	// angles may have any value.
	return std::fabs(m_core->pos[0]) < 2.0f && std::fabs(m_core->pos[2]) < 2.0f && std::fabs(m_core->rot[1]) < 0.01f;
}

UIUIcon::UIUIcon()
	: m_bgPath(), m_iconPath(), m_label(), m_bgTex(nullptr), m_iconTex(nullptr), m_textId(-1), m_marks(nullptr),
	  m_slider(false), m_badge(-1), m_knobRect(), m_sliderValue(50)
{
}

UIUIcon::~UIUIcon()
{
	// Removing the node takes its label child with it. The marks sprite belongs to the card and
	// may be null, which delete accepts.
	SAFE_REMOVE(m_node);
	delete m_marks;
}

void UIUIcon::SetBackground(const char* path)
{
	// A null path clears the picture, as Texture answers a path without characters with null.
	std::snprintf(m_bgPath, sizeof(m_bgPath), "%s", path ? path : "");
}

void UIUIcon::SetIcon(const char* path)
{
	std::snprintf(m_iconPath, sizeof(m_iconPath), "%s", path ? path : "");
}

void UIUIcon::SetLabel(const wchar_t* text)
{
	// wcsncpy writes no terminator when the text fills the room, so the last cell is set by hand;
	// a text of 45 characters keeps its first 40.
	std::wcsncpy(m_label, text ? text : L"", LABEL_SIZE - 1);
	m_label[LABEL_SIZE - 1] = L'\0';
}

video::ITexture* UIUIcon::Texture(const char* path) const
{
	if (!path[0] || !Root::msSingleton || !Root::msSingleton->m_pDriver)
		return nullptr;
	// The driver caches and owns the texture: callers must not drop it, and asking again on each
	// Redraw does not load it anew.
	return Root::msSingleton->m_pDriver->getTexture(path);
}

void UIUIcon::build(UILayout& layout, int n)
{
	m_dirty = true;
	m_zoom.m_value = 1.0f;
	m_zoom.m_base = 1.0f;
	m_zoom.m_state = UIUZoom::ZOOM_GROW;
	NM_ASSERT(Root::msSingleton);
	m_sceneMgr = layout.m_core.smgr;
	m_core = &layout.m_unitCores[n];
	m_layoutCore = &layout.m_core;
	m_path = UILayout::getPath();
	m_core->mirror = true;

	m_node = new NMTextSceneNode(layout.m_core.root, m_sceneMgr, m_core->nodeId, core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	layout.Attach(n, m_node, 0);
	// From here the scene holds the node and m_node is only borrowed.
	m_node->drop();

	m_bgTex = Texture(m_bgPath);
	m_iconTex = Texture(m_iconPath);
	// A background that does not load leaves the size as it was.
	if (m_bgTex)
	{
		const core::dimension2d<u32> size = m_bgTex->getOriginalSize();
		m_core->width = (int)size.Width;
		m_core->height = (int)size.Height;
		// At least 1 each way keeps the box from collapsing for a tiny picture. A picture of 200 x
		// 100 gives a box from -100 to 100 and from -50 to 50.
		const float hw = (float)core::max_(m_core->width / 2, 1);
		const float hh = (float)core::max_(m_core->height / 2, 1);
		m_node->setBoundingBox(core::aabbox3d<f32>(-hw, -hh, -1.0f, hw, hh, 1.0f));
	}

	m_marks = NewMenuSprite(k_MarksSprite, k_MarksImage, 1.0f);

	NMTextSceneNode* label = new NMTextSceneNode(m_node, m_sceneMgr, m_core->nodeId + 5, core::vector3df(0, 0, -2.0f),
			core::quaternion(), core::vector3df(1, 1, 1));
	layout.AttachExtend(n, label);
	label->drop();
	layout.m_pUnits[n] = this;
}

UIUIcon::SliderGeometry UIUIcon::GetSliderGeometry() const
{
	const core::vector3df& base = UILayout::mUnitCoreBasePos;
	SliderGeometry g;
	g.w = (int)((float)m_core->width * 1.5f);
	g.half = g.w / 2;
	g.cx = (int)(m_core->pos[0] + base.X * 1.5f) + SCREEN_WIDTH / 2;
	g.cy = SCREEN_HEIGHT / 2 - (int)(m_core->pos[1] + base.Y * 1.5f);
	// Value 0 is the bar's left end, 50 its middle and 100 its right end. A card 200 wide has a
	// bar of 300, so 80 puts the knob at cx + 90; -80 puts it there too, so switching off does not
	// move the knob.
	g.knob = g.cx + (g.w * (std::abs(m_sliderValue) - 50)) / 100;
	return g;
}

void UIUIcon::update()
{
	// While the layout's moveSound is set, a card with marks is redrawn every frame.
	if (m_marks && m_layoutCore->moveSound)
		m_dirty = true;
	m_node->setAlpha((u8)m_core->alpha);
	// Irrlicht builds the quaternion from angles in radians, so rot is in radians too, and the
	// limit of 0.01 in RestsInFront is a little over half a degree.
	core::quaternion q(m_core->rot[0], m_core->rot[1], m_core->rot[2]);
	q.normalize();
	m_node->setRotation(q);
	m_node->setPosition(core::vector3df(m_core->pos[0], m_core->pos[1], m_core->pos[2]));

	// A negative value is a slider switched off: it ignores the drag and keeps its volume.
	if (RestsInFront() && m_slider && m_sliderValue >= 0)
	{
		const SliderGeometry g = GetSliderGeometry();
		// The grab area is as wide as the bar but centred on the knob. The drag below also needs x
		// strictly inside the bar, which keeps the value within 0 to 99: with cx 400 and a bar of
		// 300, x 490 gives 240 * 100 / 300 = 80.
		m_knobRect[0] = g.knob - g.half;
		m_knobRect[1] = (int)((float)(g.cy - 14) * 1.5f);
		m_knobRect[2] = g.knob + g.half;
		m_knobRect[3] = (int)((float)(g.cy + 14) * 1.5f);
		Mouse* mouse = Touch();
		const int x = mouse->GetCursorX();
		const int y = mouse->GetCursorY();
		if (mouse->IsButtonDown(0) && m_knobRect[0] <= x && x <= m_knobRect[2] && m_knobRect[1] <= y
				&& y <= m_knobRect[3] && g.cx - g.half < x && x < g.cx + g.half)
			m_sliderValue = (x - (g.cx - g.half)) * 100 / g.w;
	}
	else if (!RestsInFront())
		std::memset(m_knobRect, 0, sizeof(m_knobRect));

	if (m_dirty)
		Redraw();
}

void UIUIcon::Redraw()
{
	m_dirty = false;
	// The old drawing must go before the new one is laid down. Background, icon, mirror strip,
	// marks and label follow in this order, which decides the overlap because the depth test is
	// off.
	m_node->ClearMeshBuffers();
	m_bgTex = Texture(m_bgPath);
	m_iconTex = Texture(m_iconPath);
	Graphics* g = Root::GetSingleton().m_pGraphics;
	if (!g)
		return;
	const u32 centred = Graphics::ANCHOR_HCENTER | Graphics::ANCHOR_VCENTER;
	g->DrawImagePerspectiveOnSceneNode(m_node, m_bgTex, 0, 0, 0.0f, false, 1.0f, 1.0f, centred);
	g->DrawImagePerspectiveOnSceneNode(m_node, m_iconTex, 0, 0, 0.0f, false, 1.0f, 1.0f, centred);
	if (m_core->mirror && m_bgTex)
	{
		const int w = (int)m_bgTex->getOriginalSize().Width;
		const int h = (int)m_bgTex->getOriginalSize().Height;
		// The strip is the background's lowest 30 rows: rows 226 to 256 of a picture 256 high,
		// drawn at offset 256.
		g->DrawMirrorImagePerspectiveOnSceneNode(m_node, m_bgTex, 0, h, core::rect<int>(0, h - 30, w, h), centred);
	}
	if (m_marks && m_marks->GetSprite())
	{
		m_marks->SetImage(Texture(k_MarksImage));
		m_marks->BeginOnNode(m_node);
		if (m_core->flags & UNIT_OFF)
			m_marks->PaintFrame(FRAME_OFF, 30.0f, 15.0f, 0);
		if (m_core->flags & UNIT_NEW)
			m_marks->PaintFrame(FRAME_NEW, 60.0f * (m_core->side < 0 ? -1.0f : 1.0f), -30.0f, 0);
		m_marks->EndOnNode();
	}
	if ((m_label[0] || m_textId >= 0) && FontManager::msSingleton)
	{
		// A text id of 0 or more wins over m_label. It is looked up on each redraw, so a change of
		// language shows with the next one.
		const wchar_t* text = m_textId >= 0 ? LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_textId) : m_label;
		Font* font = LangMgr::IsJapanese()
				? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 0.9f, 0xFFFFFFFF)
				: FontManager::msSingleton->GetFont(FontManager::FONT_NO_BOUND, 1, 0.7f, 0xFFFFFFFF);
		if (text && font)
			font->DrawTextOnNode(m_node, text, 0, m_layoutCore->itemHeight / 3, Font::FONT_ALIGN_HCENTER, -1);
	}
	// setMaterialFlag reaches only the materials the node has at the moment, so it has to follow
	// the drawing that fills the buffers.
	m_node->setMaterialFlag(video::EMF_ZBUFFER, false);
	m_node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
}

void UIUIcon::render()
{
	// The number under the card also depends on the marks sprite: without it nothing is painted
	// here.
	if (!m_node || !RestsInFront() || !m_marks || !m_marks->GetSprite())
		return;
	const SliderGeometry g = GetSliderGeometry();
	const float y = (float)(g.cy + m_core->height);
	GFX_Start2DRender();
	m_marks->SetImage(Texture(k_MarksImage));
	// The same sprite paints the marks into the node in Redraw, so the scale has to be set back to
	// 1 at the end.
	m_marks->SetScale(1.5f, 1.5f);
	if (m_slider)
	{
		if (m_core->flags & UNIT_OFF)
		{
			m_marks->PaintFrame(FRAME_BAR_GREY, (float)g.cx, y, 0);
			m_marks->PaintFrame(FRAME_KNOB_GREY, (float)g.knob, y, 0);
		}
		else
		{
			const int s = GetMenuColorStyle();
			// Bar and knob frames alternate per style: style 2 takes bar 10 and knob 9. The bar
			// comes first so that the knob lies over it.
			m_marks->PaintFrame(FRAME_BAR_STYLE + 2 * s, (float)g.cx, y, 0);
			m_marks->PaintFrame(FRAME_KNOB_STYLE + 2 * s, (float)g.knob, y, 0);
		}
	}
	else if (m_badge > 0)
	{
		m_marks->PaintFrame(FRAME_BUBBLE, (float)g.cx, y, 0);
		Font* font = FontManager::msSingleton
				? FontManager::msSingleton->GetFont(LangMgr::IsJapanese() ? FontManager::FONT_JAPANESE : FontManager::FONT_WHITE, 0,
						1.5f, 0xFFFFFFFF)
				: nullptr;
		if (font)
		{
			wchar_t number[16];
			std::swprintf(number, 16, L"%d", m_badge);
			font->DrawText(number, g.cx + 20, g.cy + 125, Font::FONT_ALIGN_CENTER, -1, 2);
		}
	}
	m_marks->SetScale(1.0f, 1.0f);
	GFX_End2DRender();
}
