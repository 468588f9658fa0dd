/*
 * Shows a speech bubble that types out paged text, with up to three option buttons, in a scene
 * manager of its own. BuildRes comes first, then Parse for each text and SetOptions after it,
 * since Parse clears the options. Update runs once a frame: it moves the typing on, rebuilds the
 * mesh through Refresh, then tests input against the fresh rectangles; Paint draws the result.
 * Update returns 0 while nothing is decided, 2 to 4 for a chosen option, 5 for a tap on the last
 * page and 6 for the confirm there. The bubble rectangle is shared by all boxes.
 */
#include "Common/BoxText.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/Font.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cwchar>

using namespace irr;

void InitSceneNodeFactory(scene::ISceneManager* smgr);
void InitSceneNodeAnimatorFactory(scene::ISceneManager* smgr);

BoxTextConfirm* BoxText::s_pConfirm = nullptr;
// ARGB colours picked by the digit after a '#' in the text: "#0" is opaque red, "#1" opaque green.
const u32 BoxText::k_ColorSpecial[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
	0xFF068306, 0xFFFF00FF, 0xFF000000, 0xFFA00000};

namespace
{
	const char* const kBubbleSprite = "data/menu/dailogue.bsprite";
	const char* const kBubbleImage = "data/menu/dailogue.png";
	const char* const kButtonSprite = "data/menu/botton_small.bsprite";
	const char* const kButtonImage = "data/menu/botton_small.png";

	// A margin of one sixth on each side goes with the scale of two thirds in ToBoxX and ToBoxY,
	// so design space shrinks about the screen's centre: x = 0 lands on a sixth of the width and x
	// = SCREEN_WIDTH on five sixths.
	const float k_ZRBaseX = (float)SCREEN_WIDTH / 6.0f;
	const float k_ZRBaseY = (float)SCREEN_HEIGHT / 6.0f;

	// The bubble on show; it eases toward its target every frame.
	Rect2d tipsRect = {0, 0, 32, 18};

	struct DirBox
	{
		Rect2d design;
		int maxLines;
		int lineGap;
	};
	const DirBox kDirBoxes[2] = {{{170, 110, 530, 230}, 4, 12}, {{560, 80, 760, 160}, 3, 6}};

	int ToBoxX(int x) { return (int)((float)x * 0.6666667f + k_ZRBaseX); }
	int ToBoxY(int y) { return (int)((float)y * 0.6666667f + k_ZRBaseY); }

	float FocalLength(scene::ISceneManager* smgr)
	{
		Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
		return g ? g->GetFixedFocalLength(smgr) : 0.0f;
	}

	Font* TextFont()
	{
		NM_ASSERT(FontManager::msSingleton);
		return LangMgr::IsJapanese()
				? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF)
				: FontManager::msSingleton->GetFont(FontManager::FONT_ARIALNARROW_18, 0, 1.0f, 0xFFFFFFFF);
	}

	// Edges count as inside, so a rectangle whose top lies below its bottom holds no point.
	bool Inside(const Rect2d& r, int x, int y)
	{
		return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
	}

	// A box-space point in design space: the stage manager's projection, through the
	// box's own camera.
	core::position2d<int> Project(scene::ISceneManager* smgr, int x, int y)
	{
		scene::ICameraSceneNode* camera = smgr->getActiveCamera();
		if (!camera)
			return core::position2d<int>(x, y);
		camera->OnRegisterSceneNode();
		// Box space starts at the top left with y down, while the scene is centred with y up,
		// hence the half-screen shift and the flipped y. The depth is the one at which Refresh
		// places the text node.
		const core::position2d<s32> p = smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
				core::vector3df((f32)(x - SCREEN_WIDTH / 2), (f32)(SCREEN_HEIGHT / 2 - y), FocalLength(smgr)), camera);
		int sx = p.X, sy = p.Y;
		ConvertCoord2LogicSpace(sx, sy);
		return core::position2d<int>(sx, sy);
	}

	video::ITexture* Texture(const char* path)
	{
		video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
		return driver ? driver->getTexture(path) : nullptr;
	}

	//! An invisible sprite node under parent whose animation object the box borrows;
	//! null without the sprite.
	NMAspriteSceneNode* SpriteNode(scene::ISceneNode* parent, scene::ISceneManager* smgr, const char* sprite,
			const char* image)
	{
		NMAspriteSceneNode* node = ASpriteManager::NewSpriteNode(parent, smgr, sprite, image);
		if (!node)
			return nullptr;
		// The parent keeps the node alive from here on, so the box's pointer owns nothing and must
		// not be dropped.
		node->drop();
		node->getMaterial(0).MaterialType = (video::E_MATERIAL_TYPE)14;
		// Everything is painted in one plane, so the order of painting, not depth, decides what
		// lies on top.
		node->setMaterialFlag(video::EMF_ZBUFFER, false);
		node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		node->setVisible(false);
		node->setPosition(core::vector3df(0, 0, 0));
		return node;
	}
}

// The reference follows the live rectangle, which changes with each RefreshBox.
const Rect2d& BoxText::GetTipsRect()
{
	return tipsRect;
}

BoxText::BoxText()
	: m_nMargin(8), m_nLineGap(8), m_pSceneMgr(nullptr), m_pFont(nullptr), m_nCursor(0), m_lineStart{},
	  m_lineEnd{}, m_nLineCount(0), m_nPageCount(0), m_nPage(0), m_pageLastLine{}, m_nCharHeight(0), m_nTick(0),
	  m_bRestart(false), m_fOptionAlpha(0), m_pBubbleNode(nullptr), m_pButtonNode(nullptr), m_pTextNode(nullptr),
	  m_boxRect{}, m_eDir(TIPS_DIR_RIGHT), m_textRect{}, m_optionRect{}, m_pOption{}, m_nTouchX(0), m_nTouchY(0),
	  m_nOptionSlide(0), m_nChoice(-1), m_nChoiceDelay(0), m_nMaxLines(0), m_boxTouchRect{}, m_pText(nullptr),
	  m_optionState{}, m_nOptionCount(0)
{
	scene::ISceneManager* pIrrSceneManager =
			Root::msSingleton && Root::msSingleton->m_pDevice ? Root::msSingleton->m_pDevice->getSceneManager() : nullptr;
	NM_ASSERT(pIrrSceneManager != __null);
	// The box owns this separate scene, and the node factories have to be registered for it anew.
	m_pSceneMgr = pIrrSceneManager->createNewSceneManager(false);
	InitSceneNodeFactory(m_pSceneMgr);
	InitSceneNodeAnimatorFactory(m_pSceneMgr);
}

BoxText::~BoxText()
{
	for (NMAspriteSceneNode* p : {m_pBubbleNode, m_pButtonNode})
	{
		if (!p)
			continue;
		// The parent must hold the last reference, so that remove() destroys the node while its
		// scene manager still exists.
		NM_ASSERT(p->getReferenceCount() == 1 && p->getParent());
		p->remove();
	}
	NM_ASSERT(m_pSceneMgr->getReferenceCount() == 1);
	m_pSceneMgr->drop();
}

// Must run before the first Update with a text, as Refresh uses the text node unchecked. The
// sprite nodes may be null without their sprites, and the painting code allows for that.
void BoxText::BuildRes()
{
	m_pTextNode = new NMTextSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr, -1, core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	m_pTextNode->drop();
	m_pSceneMgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), 255);
	m_pBubbleNode = SpriteNode(m_pTextNode, m_pSceneMgr, kBubbleSprite, kBubbleImage);
	// Loops without end; RefreshBox draws this animation while more pages follow.
	if (m_pBubbleNode)
		m_pBubbleNode->SetAnimation(0, -1);
	m_pButtonNode = SpriteNode(m_pTextNode, m_pSceneMgr, kButtonSprite, kButtonImage);
	m_pTextNode->setVisible(true);
}

// Empties the text mesh and fetches both images again by path, since each texture is held twice:
// by the node's material and by its animation object.
void BoxText::ClearRes()
{
	if (m_pTextNode)
		m_pTextNode->ClearMeshBuffers();
	const struct
	{
		NMAspriteSceneNode* node;
		const char* image;
	} nodes[2] = {{m_pBubbleNode, kBubbleImage}, {m_pButtonNode, kButtonImage}};
	for (const auto& n : nodes)
	{
		if (!n.node)
			continue;
		video::ITexture* t = Texture(n.image);
		n.node->setMaterialTexture(0, t);
		if (AnimObject2D* anim = n.node->GetAnimObject())
			anim->SetImage(t);
	}
}

void BoxText::Parse(wchar_t* text, int direction, bool)
{
	m_bRestart = true;
	m_nTick = 0;
	m_fOptionAlpha = 0;
	m_pOption[0] = m_pOption[1] = m_pOption[2] = nullptr;
	m_nChoice = -1;
	m_nOptionSlide = 0;
	m_pText = nullptr;
	// No text (a table that could not be read gives the empty text): no bubble.
	m_bEmptyText = text && !*text;
	if (!text || !*text)
		return;
	// The box works on its own copy, so the caller's buffer may go away after Parse.
	m_textCopy = text;
	m_pText = m_textCopy.data();
	m_eDir = (kt_Tips_Dir)direction;
	m_pFont = TextFont();
	m_nCharHeight = m_pFont ? m_pFont->GetCharHeight(L'M') : 0;
	const DirBox& d = kDirBoxes[direction == TIPS_DIR_DOWN ? 1 : 0];
	m_boxRect = {ToBoxX(d.design.left), ToBoxY(d.design.top), ToBoxX(d.design.right), ToBoxY(d.design.bottom)};
	m_nMaxLines = d.maxLines;
	m_nLineGap = d.lineGap;
	m_nCursor = 0;
	std::fill(m_lineStart, m_lineStart + MAX_LINES, 0);
	std::fill(m_lineEnd, m_lineEnd + MAX_LINES, 0);
	std::fill(m_pageLastLine, m_pageLastLine + MAX_LINES, 0);
	// Lines per page are what fits in the box height less 5, capped by the box's limit. The first
	// box is 80 high after scaling, so characters 20 high give 75 / 20 = 3 lines, and characters
	// 18 high give 4.
	const int perPage = m_nCharHeight > 0
			? std::min((m_boxRect.bottom - m_boxRect.top - 5) / m_nCharHeight, m_nMaxLines)
			: 0;
	m_nPageCount = 0;
	m_nLineCount = m_pFont && perPage > 0
			? m_pFont->GetTextPagesAndLines(text, m_boxRect.right - m_boxRect.left - 2 * m_nMargin, m_lineStart,
					  m_lineEnd, m_pageLastLine, &m_nPageCount, perPage, MAX_LINES, MAX_LINES)
			: 0;
	// Text without lines still counts as one page, so a tap or the confirm can finish it.
	if (std::min(m_nLineCount, perPage) == 0)
		m_nPageCount = 1;
	m_nPage = 0;
}

// The index must be 0 to 2 and is not checked. Fill the options from 0 upwards, because
// RefreshOption stops at the first empty one. Null clears an option, and returning the box lets
// calls be chained.
BoxText* BoxText::SetOptions(wchar_t* text, int index)
{
	m_pOption[index] = nullptr;
	if (text)
	{
		m_optionCopy[index] = text;
		m_pOption[index] = m_optionCopy[index].data();
	}
	return this;
}

const wchar_t* BoxText::OptionText(int i) const
{
	return m_pOption[i] ? m_pOption[i] : L"";
}

core::position2d<int> BoxText::ToScreen(int x, int y) const
{
	return Project(m_pSceneMgr, x, y);
}

// Corners projected to (10, 20) and (50, 60) with m = 7 give {3, 27, 57, 53}: wider at the sides,
// lower in height. Stacked options overlap by about 9 in height, so the trimming helps keep one
// tap from hitting two.
Rect2d transform2Oz(Rect2d r, int m, scene::ISceneManager* smgr)
{
	const core::position2d<int> a = Project(smgr, r.left, r.top);
	const core::position2d<int> b = Project(smgr, r.right, r.bottom);
	return {a.X - m, a.Y + m, b.X + m, b.Y - m};
}

int BoxText::Update()
{
	// An empty text has no page to tap: the confirm passes it as it passes a last page,
	// so that whoever waits on the words goes on.
	if (!m_pText)
		return m_bEmptyText && s_pConfirm && s_pConfirm->ConfirmReleased() ? 6 : 0;
	++m_nTick;
	if (m_pText[m_nCursor] == 0)
		m_nTick = 0;
	else if (m_nTick % 2 == 0)
	{
		const int pageEnd = m_lineEnd[m_pageLastLine[m_nPage]];
		// Every second update the text grows to the next space, full stop, comma or end. "Hi
		// there." shows 2 characters, then 8, then all 9.
		do
		{
			++m_nCursor;
			if (m_nCursor >= pageEnd)
				break;
			const wchar_t c = m_pText[m_nCursor];
			if (c == L' ' || c == L'.' || c == L',' || c == 0)
				break;
		} while (true);
	}

	NM_ASSERT(InputManager::msSingleton);
	Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
	const bool down = mouse && mouse->IsButtonDown(0);
	const bool released = mouse && mouse->WasButtonReleased(0) && mouse->IsButtonUp(0);
	m_nTouchX = mouse ? mouse->GetCursorX() : 0;
	m_nTouchY = mouse ? mouse->GetCursorY() : 0;

	// Comes before the touch tests, because it sets the text and option rectangles and the option
	// count they use.
	Refresh();

	int result = 0;
	// m_nChoice is -1 for nothing, 1 for a tap on the text and 2 + i for option i. Once an option
	// is chosen, further touches are ignored until its exit has finished.
	if (m_nChoice < 1)
	{
		const core::position2d<int> a = ToScreen(m_textRect.left, m_textRect.top);
		const core::position2d<int> b = ToScreen(m_textRect.right, m_textRect.bottom);
		m_boxTouchRect = {a.X - 16, a.Y - 16, b.X + 16, b.Y + 16};
		if (released && Inside(m_boxTouchRect, m_nTouchX, m_nTouchY))
			m_nChoice = 1;
		Rect2d touch[3];
		for (int i = 0; i < m_nOptionCount; ++i)
		{
			touch[i] = transform2Oz(m_optionRect[i], 7, m_pSceneMgr);
			if (released && Inside(touch[i], m_nTouchX, m_nTouchY))
			{
				MiniGameServices::Stop(49);
				MiniGameServices::Play(49, 1);
			}
		}
		// Runs after the test of the text area, so a release on an option replaces a tap on the
		// text it may overlap.
		for (int i = 0; i < m_nOptionCount; ++i)
		{
			if ((down || released) && Inside(touch[i], m_nTouchX, m_nTouchY))
			{
				if (!down)
				{
					m_optionState[i] = 2;
					m_nChoice = 2 + i;
					m_nChoiceDelay = 20;
				}
				else
					m_optionState[i] = 1;
			}
			else
				m_optionState[i] = 0;
		}
	}
	if (m_nChoice == 1)
	{
		if (m_nPage < m_nPageCount - 1)
		{
			++m_nPage;
			// Makes the bubble grow again from its small start for the new page.
			m_bRestart = true;
		}
		else
			result = 5;
		m_nChoice = -1;
	}
	if (m_nChoice > 1)
	{
		// A chosen option waits 20 updates, then slides left by 30 an update. From 0 it takes 10
		// updates to reach -300, and the update after that returns the choice.
		if (m_nOptionSlide <= -300)
		{
			result = m_nChoice;
			m_nChoice = -1;
		}
		else if (m_nChoiceDelay > 0)
			--m_nChoiceDelay;
		else
			m_nOptionSlide -= 30;
	}
	NM_ASSERT(s_pConfirm);
	if (OptionText(0)[0] != 0)
		s_pConfirm->HideConfirm();
	else if (s_pConfirm->ConfirmReleased())
	{
		if (m_nPage < m_nPageCount - 1)
			m_nChoice = 1;
		else
			result = 6;
	}
	return result;
}

void BoxText::Paint()
{
	if (!m_pText)
		return;
	m_pSceneMgr->update(-123456.0f, false);
	m_pSceneMgr->drawAll();
}

void BoxText::Refresh()
{
	m_pTextNode->ClearMeshBuffers();
	const float f = FocalLength(m_pSceneMgr);
	m_pTextNode->setPosition(core::vector3df((f32)(-SCREEN_WIDTH / 2), (f32)(SCREEN_HEIGHT / 2), f));
	m_pTextNode->updateAbsolutePosition();

	const int first = m_nPage == 0 ? 0 : m_pageLastLine[m_nPage - 1] + 1;
	const int n = m_pageLastLine[m_nPage] + 1 - first;
	int visible = m_nCursor - m_lineStart[first];
	if (visible < 0)
	{
		// After a page turn the cursor may still stand before the new page, so typing starts at
		// its first character.
		m_nCursor = m_lineStart[first];
		visible = 0;
	}
	const bool japanese = LangMgr::IsJapanese();
	int w = 0;
	if (m_pFont)
	{
		m_pFont->SetScale(japanese ? 0.9f : 1.0f);
		if (japanese)
			m_pFont->SetHorGap(0);
		// The widest line of the page sets the bubble's width, measured over whole lines so that
		// the bubble does not change with the typing.
		for (int i = 0; i < n && m_nLineCount > 0; ++i)
			w = std::max(w, m_pFont->GetTextWidth(m_pText + m_lineStart[first + i],
								  m_lineEnd[first + i] - m_lineStart[first + i]));
		if (!japanese)
		{
			m_pFont->SetScale(1.0f);
			m_pFont->SetHorGap(1);
		}
	}
	if (m_eDir == TIPS_DIR_RIGHT)
	{
		m_textRect.left = m_boxRect.right - w;
		m_textRect.right = m_boxRect.right;
	}
	else
	{
		m_textRect.left = m_boxRect.left;
		m_textRect.right = m_boxRect.left + w;
	}
	m_textRect.top = m_boxRect.top;
	// n lines have n - 1 gaps between them: 3 lines of 20 with a gap of 12 make 84.
	m_textRect.bottom = m_boxRect.top + n * m_nCharHeight + (n - 1) * m_nLineGap;

	const Rect2d target = {m_textRect.left - m_nMargin, m_textRect.top - m_nMargin, m_textRect.right + m_nMargin,
		m_textRect.bottom + m_nMargin};
	// The bubble goes first: the text is scaled to the tipsRect set here and must be painted over
	// it.
	RefreshBox(&target, m_eDir);
	RefreshOption();

	if (m_pFont && m_nLineCount > 0)
	{
		const float base = japanese ? 0.9f : 1.0f;
		m_pFont->SetHorGap(japanese ? 0 : 1);
		int shown = 0;
		for (int i = 0; i < n; ++i)
		{
			const int line = first + i;
			int len = m_lineEnd[line] - m_lineStart[line];
			if (shown + len > visible)
				len = std::max(visible - shown, 0);
			wchar_t buffer[256];
			int prefix = 0;
			// Each line is drawn starting from the default colour, so the nearest '#' before the
			// line is looked up and a colour still in force is repeated in front. If "#0Stop here"
			// breaks after "Stop", the second line also starts with "#0".
			for (int k = m_lineStart[line] - 1; k >= 0; --k)
			{
				if (m_pText[k] != L'#')
					continue;
				if (m_pText[k + 1] >= L'0' && m_pText[k + 1] <= L'7')
				{
					buffer[0] = L'#';
					buffer[1] = m_pText[k + 1];
					prefix = 2;
				}
				break;
			}
			// Leaves room in the buffer for the prefix and the closing zero.
			len = std::min(len, 255 - prefix);
			std::wmemcpy(buffer + prefix, m_pText + m_lineStart[line], (size_t)len);
			buffer[prefix + len] = 0;

			const int charHeight = m_nCharHeight, lineGap = m_nLineGap;
			// Text grows with the bubble: 18 high on the way to 100 gives a scale of 0.18. Close
			// to full size it snaps to the base scale, as the easing can settle a pixel short of
			// its target.
			float s = base * (float)(tipsRect.bottom - tipsRect.top) /
					(float)(m_textRect.bottom - m_textRect.top + 2 * m_nMargin);
			if (std::fabs(base - s) < 0.05f)
				s = base;
			else
			{
				m_nCharHeight = (int)((float)m_nCharHeight * s);
				m_nLineGap = (int)((float)m_nLineGap * s);
			}
			m_pFont->SetScale(s);
			DrawTextLine(buffer,
					{tipsRect.left + m_nMargin, tipsRect.top + m_nMargin, tipsRect.right - m_nMargin,
							tipsRect.bottom - m_nMargin},
					i, len + prefix, true);
			// The full-size values are needed by the next line and the next frame, as Parse sets
			// them once per text.
			m_nCharHeight = charHeight;
			m_nLineGap = lineGap;
			shown += len;
			if (shown >= visible)
				break;
			--visible;
		}
		m_pFont->SetScale(1.0f);
	}
	for (u32 m = 0; m < m_pTextNode->getMaterialCount(); ++m)
	{
		m_pTextNode->getMaterial(m).setFlag(video::EMF_ZBUFFER, false);
		m_pTextNode->getMaterial(m).setFlag(video::EMF_ZWRITE_ENABLE, false);
	}
}

void BoxText::RefreshBox(const Rect2d* target, kt_Tips_Dir)
{
	const Rect2d& t = *target;
	if (m_bRestart)
	{
		if (m_eDir == TIPS_DIR_RIGHT)
		{
			const int m = (t.top + t.bottom) / 2;
			// The bubble starts 32 by 18, at the middle of the target's right edge here and at the
			// middle of its bottom edge below.
			tipsRect = {t.right - 32, m - 9, t.right, m + 9};
		}
		else
		{
			const int m = (t.left + t.right) / 2;
			tipsRect = {m - 16, t.bottom - 18, m + 16, t.bottom};
		}
		m_bRestart = false;
		m_fOptionAlpha = 0;
	}
	else
	{
		// Halves the distance each frame, rounding down: from 0 towards 100 it goes 50, 75, 87,
		// 93, 96, 98 and stays at 99.
		tipsRect.left = (tipsRect.left + t.left) >> 1;
		tipsRect.top = (tipsRect.top + t.top) >> 1;
		tipsRect.right = (tipsRect.right + t.right) >> 1;
		tipsRect.bottom = (tipsRect.bottom + t.bottom) >> 1;
	}
	AnimObject2D* a = m_pBubbleNode ? m_pBubbleNode->GetAnimObject() : nullptr;
	// tipsRect has been moved by now, so the text still appears when there is no bubble sprite.
	if (!a || !a->GetSprite())
		return;
	a->SetImage(Texture(kBubbleImage));
	a->BeginOnNode(m_pTextNode);
	const float x0 = (float)tipsRect.left, y0 = (float)tipsRect.top, x1 = (float)tipsRect.right,
				y1 = (float)tipsRect.bottom;
	const float w = x1 - x0, h = y1 - y0;
	auto paint = [a](int frame, float x, float y, float sx, float sy) {
		a->SetScale(sx, sy);
		a->PaintFrame(frame, x, y, 0);
	};
	// Corners keep their size, while edges and middle are stretched by using the bubble's width
	// and height as scales. The edge that carries the tail is left out here and painted in two
	// pieces below.
	paint(0, x0, y0, 1, 1);
	paint(2, x1, y0, 1, 1);
	paint(6, x0, y1, 1, 1);
	paint(8, x1, y1, 1, 1);
	paint(1, x0, y0, w, 1);
	if (m_eDir == TIPS_DIR_RIGHT)
		paint(7, x0, y1, w, 1);
	paint(3, x0, y0, 1, h);
	if (m_eDir == TIPS_DIR_DOWN)
		paint(5, x1, y0, 1, h);
	paint(4, x0, y0, w, h);
	a->SetScale(1, 1);
	if (m_eDir == TIPS_DIR_RIGHT)
	{
		const float half = h * 0.5f;
		// With h = 100 and a tail 20 high, each piece is 40 long and the tail fills the gap. A
		// bubble still too small for the tail gives e <= 0 and gets no pieces.
		const float e = half - (float)a->GetFrameHeight(12) * 0.5f;
		if (e > 0)
		{
			paint(5, x1, y0, 1, e);
			paint(5, x1, y1 - e, 1, e);
		}
		paint(12, x1, y0 + half, 1, 1);
	}
	else
	{
		const float tail = (float)a->GetFrameWidth(13) * 0.5f;
		// The tail sits at 30% of the width: w = 200 and a tail 20 wide leave 50 on its left and
		// 130 on its right.
		const float l = w * 0.3f - tail;
		if (l > 0)
			paint(7, x0, y1, l, 1);
		paint(13, x0 + w * 0.3f, y1, 1, 1);
		const float r = w * 0.7f - tail;
		if (r > 0)
			paint(7, x1 - r, y1, r, 1);
	}
	if (m_nPage < m_nPageCount - 1)
	{
		// Update ignores time while the object is disabled.
		a->SetEnabled(true);
		a->Update((float)gRealTimeInterval);
		a->SetPosition((int)x1 - 1, (int)y1 + 3, 0);
		a->SetScale(1, 1);
		a->Draw();
	}
	a->EndOnNode();
}

void BoxText::RefreshOption()
{
	// Fades in over 500 ms of game time; RefreshBox sets it back to 0 on each restart.
	m_fOptionAlpha = std::min(1.0f, m_fOptionAlpha + (float)UniqueTimer::GetGameClock().GetIntervalTime() / 500.0f);
	Font* font = nullptr;
	if (FontManager::msSingleton)
		font = LangMgr::IsJapanese() ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.3f, 0xFFFFFFFF)
									 : FontManager::msSingleton->GetFont(FontManager::FONT_NO_BOUND, 2, 0.8f, 0xFFFFFFFF);
	int len[3] = {0, 0, 0};
	m_nOptionCount = 0;
	for (int i = 0; i < 3 && font; ++i)
	{
		len[i] = font->GetOneLineLength(OptionText(i), -1);
		if (len[i] <= 0)
			break;
		m_nOptionCount = i + 1;
	}
	AnimObject2D* a = m_pButtonNode ? m_pButtonNode->GetAnimObject() : nullptr;
	if (m_nOptionCount == 0 || !a || !a->GetSprite())
		return;
	const int k = m_nOptionCount;
	// One or two short options share a row, and lengths of 50 and 90 are stacked. A single option
	// passes the second test because its missing neighbour has length 0.
	const bool sideBySide = k <= 2 && len[0] <= 80 && len[1] <= 80;
	float w = (float)std::max({len[0], len[1], len[2], 60});
	a->SetImage(Texture(kButtonImage));
	a->GetRenderFX().m_alpha = m_fOptionAlpha;
	a->BeginOnNode(m_pTextNode);
	a->SetScale(1, 1);
	const float f4 = (float)a->GetFrameHeight(4);
	auto button = [&](int i, float x, float cy) {
		if (m_optionState[i] == 1)
			GameHelper::SetPulse(a->GetRenderFX(), 0, 0);
		else if (m_optionState[i] == 2)
			GameHelper::SetPulse(a->GetRenderFX(), 100, 0);
		a->SetScale(1, 1);
		a->PaintFrame(2, x, cy, 0);
		a->PaintFrame(3, x + w, cy, 0);
		a->SetScale(w, 1);
		a->PaintFrame(4, x, cy, 0);
		a->SetScale(1, 1);
		GameHelper::ResetPulse(a->GetRenderFX());
	};
	if (sideBySide)
	{
		const float base = (float)(m_nOptionSlide + 350);
		for (int i = 0; i < k; ++i)
		{
			Rect2d& r = m_optionRect[i];
			// With w = 60 and no slide, two buttons start at 260 and 350, leaving half a width
			// between them.
			r.left = (int)(base - 1.5f * w + 1.5f * w * (float)i);
			r.top = 260;
			r.right = (int)((float)r.left + w);
			r.bottom = (int)(260 + f4);
			button(i, (float)r.left, (float)((r.top + r.bottom) / 2));
		}
	}
	else
	{
		// The button lambda holds w by reference, so the painted buttons widen by 16 together with
		// their rectangles.
		w += 16;
		for (int i = 0; i < k; ++i)
		{
			Rect2d& r = m_optionRect[i];
			r.left = m_nOptionSlide + 300;
			r.top = (int)(263 + (float)i * (f4 - 15));
			r.right = (int)((float)r.left + w);
			r.bottom = (int)(f4 + (float)r.top - 6);
			button(i, (float)(r.left + r.right) / 2 - 0.5f * w, (float)((r.top + r.bottom) / 2));
		}
	}
	a->GetRenderFX().m_alpha = 1.0f;
	a->EndOnNode();
	// The fade goes into the top byte: an alpha of 0.5 gives 127, or 0x7FFFFFFF. Labels are drawn
	// after all the buttons so that they lie on top.
	font->SetFontColor(0x00FFFFFF | ((u32)(int)(m_fOptionAlpha * 255) << 24));
	for (int i = 0; i < k; ++i)
	{
		const Rect2d& r = m_optionRect[i];
		font->DrawTextOnNode(m_pTextNode, OptionText(i), (r.left + r.right) / 2, (r.top + r.bottom) / 2,
				Font::FONT_ALIGN_CENTER, -1);
	}
	font->SetFontColor(0xFFFFFFFF);
	font->SetScale(1.0f);
}

void BoxText::DrawTextLine(const wchar_t* text, Rect2d rect, int line, int len, bool)
{
	NM_ASSERT(len >= 0);
	const int y = rect.top + line * (m_nLineGap + m_nCharHeight);
	int x = rect.left;
	u32 colour = k_DefaultColor;
	if (text[0] == L' ')
		++text;
	wchar_t run[128];
	for (int i = 0; i < len && text[i];)
	{
		const wchar_t c = text[i];
		if (c == L'|')
		{
			++i;
			continue;
		}
		if (c == L'#')
		{
			const wchar_t d = text[i + 1];
			// Typing can cut the text between a '#' and its digit; nothing is left to draw then.
			if (d == 0)
				break;
			if (d >= L'0' && d <= L'7')
			{
				colour = k_ColorSpecial[d - L'0'];
				i += 2;
			}
			else
			{
				// Any other character after '#' returns to the default colour and is itself drawn,
				// as only the '#' is skipped.
				colour = k_DefaultColor;
				++i;
			}
			continue;
		}
		int n = 0;
		// Collects text up to the next colour mark, so "ab#0cd" is drawn as "ab", then "cd" in
		// red. A run over 127 characters continues as another run, placed after the first by its
		// measured width.
		while (n < 127 && i + n < len && text[i + n] && text[i + n] != L'#')
		{
			run[n] = text[i + n];
			++n;
		}
		run[n] = 0;
		m_pFont->SetFontColor(colour);
		m_pFont->DrawTextOnNode(m_pTextNode, run, x, y, Font::FONT_ALIGN_LEFT, -1);
		x += m_pFont->GetTextWidth(run, n);
		i += n;
	}
}
