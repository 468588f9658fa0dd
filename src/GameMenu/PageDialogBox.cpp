/*
 * Runs a modal question with a left and a right button, both drawn from one sprite.
 * CreateMenuItemSceneNode loads the sprite and computes the rectangles that Update tests against
 * the mouse and Paint draws at; Open then supplies the texts and the id. Loading resets the id, so
 * Open has to come after it. A negative id makes Update ignore input, but Paint doesn't look at
 * the id, so the owner decides when the box is drawn.
 */
#include "GameMenu/PageDialogBox.h"

#include "3D/NMAspriteSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Root.h"

using namespace irr;

// Entry 1 is the sprite and the pictures start at 2, so colour n uses entry 2 + n. Colours 4 and 5
// (entries 6 and 7) share the yellow picture.
const char* const PageDialogBox::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/confirmbg.bsprite",
	"data/menu/confirmbg_blue.png",
	"data/menu/confirmbg_green.png",
	"data/menu/confirmbg_purple.png",
	"data/menu/confirmbg_red.png",
	"data/menu/confirmbg_yellow.png",
	"data/menu/confirmbg_yellow.png",
};

namespace
{
	const PageDialogBox::DialogArea kEmptyArea = {0, 0, 0, 0, 0, 0, 1.0f, 1.0f, false, false};

	// Turns a centre and a size into edges. The right edge is taken from the left one, which keeps
	// an odd width whole: x 400 and w 101 give left 350 and right 451.
	void Place(PageDialogBox::DialogArea& a, int x, int y, int w, int h)
	{
		a.x = x;
		a.y = y;
		a.left = x - w / 2;
		a.top = y - h / 2;
		a.right = a.left + w;
		a.bottom = a.top + h;
	}
}

PageDialogBox::PageDialogBox()
	: m_nMsgTextId(-1), m_nLeftTextId(-1), m_nRightTextId(-1), m_nColor(0), m_pNode(nullptr), m_pBox(nullptr),
	  m_pSpare{nullptr, nullptr}, m_nDialogId(-1), m_bConfirmed(false)
{
	for (DialogArea& a : m_areas)
		a = kEmptyArea;
}

PageDialogBox::~PageDialogBox()
{
	releaseRes();
}

// Runs before each load and in the destructor; the pointers are cleared after the release, so a
// second call does nothing.
void PageDialogBox::releaseRes()
{
	if (m_pNode)
	{
		// The scene graph must hold the only reference, as remove() is then what destroys the
		// node.
		NM_ASSERT(m_pNode->getReferenceCount() == 1 && m_pNode->getParent());
		m_pNode->remove();
		m_pNode = nullptr;
	}
	delete m_pBox;
	m_pBox = nullptr;
	for (AnimObject2D*& s : m_pSpare)
	{
		delete s;
		s = nullptr;
	}
}

int PageDialogBox::CreateMenuItemSceneNode(int)
{
	m_nDialogId = -1;
	m_bConfirmed = false;
	releaseRes();
	// A colour outside 0 to 5 falls back to 0: 7 becomes 0 and picks entry 2.
	const int colour = m_nColor < 0 || m_nColor > 5 ? 0 : m_nColor;
	m_pBox = new AnimObject2D;
	MiniGameServices::LoadSprite(*m_pBox, mResource[1], mResource[2 + colour]);
	const bool loaded = (bool)m_pBox->GetSprite();
	DialogArea& box = m_areas[AREA_BOX];
	// Frame 0 is the box and frame 1 a button. Without a loaded sprite the sizes are 0 and the
	// rectangles shrink to their centre points.
	Place(box, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2, loaded ? m_pBox->GetFrameWidth(0) : 0,
			loaded ? m_pBox->GetFrameHeight(0) : 0);
	const int w = loaded ? m_pBox->GetFrameWidth(1) : 0;
	const int h = loaded ? m_pBox->GetFrameHeight(1) : 0;
	Place(m_areas[AREA_LEFT], box.x - 80, box.y + 100, w, h);
	Place(m_areas[AREA_RIGHT], box.x + 80, box.y + 100, w, h);
	return 0;
}

void PageDialogBox::Open(int dialogId, int msgTextId, int leftTextId, int rightTextId)
{
	m_nMsgTextId = msgTextId;
	m_nLeftTextId = leftTextId;
	m_nRightTextId = rightTextId;
	m_nDialogId = dialogId;
}

int PageDialogBox::Update()
{
	if (m_nDialogId < 0)
		return -1;
	// The confirmed and pressed marks describe a single frame, so they are cleared before the
	// mouse is read.
	m_bConfirmed = false;
	m_areas[AREA_LEFT].pressed = false;
	m_areas[AREA_RIGHT].pressed = false;
	NM_ASSERT(InputManager::msSingleton);
	Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
	// A locked touch (a fade or a load under way) reaches no page.
	if (!mouse || mouse->IsLocked())
		return -1;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	const bool down = mouse->IsButtonDown(0);
	const bool released = mouse->WasButtonReleased(0) && mouse->IsButtonUp(0);
	if (m_areas[AREA_LEFT].Contains(x, y))
	{
		m_areas[AREA_LEFT].pressed = down;
		if (released)
		{
			MiniGameServices::Play(49, 1);
			m_bConfirmed = true;
			// The id is kept, so the owner has to act on the answer and close the question itself.
			return m_nDialogId;
		}
	}
	else if (m_areas[AREA_RIGHT].Contains(x, y))
	{
		m_areas[AREA_RIGHT].pressed = down;
		if (released)
		{
			MiniGameServices::Play(49, 1);
			m_nDialogId = -1;
			return -2;
		}
	}
	return -1;
}

void PageDialogBox::Paint()
{
	if (!m_pBox || !m_pBox->GetSprite() || !Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	Graphics* g = Root::msSingleton->m_pGraphics;
	video::IVideoDriver* driver = g->m_pDriver;
	GFX_Start2DRender();
	if (video::ITexture* mask = driver ? driver->getTexture("data/menu/bgmask.png") : nullptr)
		g->DrawStretchedImage(mask, 67, 0, 1.5f, 1.5f);
	const DialogArea& box = m_areas[AREA_BOX];
	// The scale belongs to the whole sprite, so it is set for the box and again for the buttons.
	m_pBox->SetScale(1.8f, 1.6f);
	m_pBox->PaintFrame(0, (float)box.x, (float)box.y, 0);
	m_pBox->SetScale(1.5f, 1.5f);

	const bool japanese = LangMgr::IsJapanese();
	if (FontManager::msSingleton && m_nMsgTextId >= 0)
	{
		Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
							  : FontManager::msSingleton->GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
		if (font)
		{
			font->SetVerGap(16);
			font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_nMsgTextId), box.x, box.y - 90,
					Font::FONT_ALIGN_HCENTER, 20, 2);
			// The wide gap is meant for the message alone, so 3 is put back after it.
			font->SetVerGap(3);
		}
	}
	for (int b = AREA_LEFT; b <= AREA_RIGHT; ++b)
	{
		const DialogArea& a = m_areas[b];
		if (a.pressed)
			m_pBox->PaintPulseFrame(1, (float)a.x, (float)a.y, 0, 0.5f, 0.5f, 2.0f);
		else
			m_pBox->PaintFrame(1, (float)a.x, (float)a.y, 0);
	}
	if (FontManager::msSingleton)
	{
		Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
							  : FontManager::msSingleton->GetFont(FontManager::FONT_NO_BOUND, 8, 1.5f, 0xFFFFFFFF);
		const int texts[2] = {m_nLeftTextId, m_nRightTextId};
		for (int b = 0; b < 2 && font; ++b)
			if (texts[b] >= 0)
				font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, texts[b]), m_areas[AREA_LEFT + b].x,
						m_areas[AREA_LEFT + b].y, Font::FONT_ALIGN_CENTER, -1, 2);
	}
	GFX_End2DRender();
}
