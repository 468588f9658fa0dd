/*
 * Builds a layout's page navigator and turns clicks on its arrows into steps. build hangs the
 * centre piece on the node attached to unit record n and each arrow on an anchor of its own under
 * the layout's root. update derives the arrows' visibility from the shared cursor and the item
 * count, then hit-tests the mouse; a release on an arrow is only posted to UIDriver::mUIEvent, the
 * cursor is not moved here. render projects the centre piece onto the screen and writes the
 * caption there. The arrow sprite and image must be set before build, which creates all pieces
 * from them.
 */
#include "GameMenu/UIUnit.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/Font.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMenu/UIDriver.h"
#include "GameMenu/UIPagePath.h"
#include "Lang.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <cstdio>
#include <cwchar>

using namespace irr;

namespace
{
	enum { FRAME_LEFT = 0, FRAME_RIGHT = 1, FRAME_CENTRE = 2 };
	enum { ANIM_LEFT = 0, ANIM_RIGHT = 1 };
}

UIUNavigator::UIUNavigator()
	: m_arrowSprite(nullptr), m_arrowImage(nullptr), m_centre(nullptr), m_left(nullptr), m_right(nullptr), m_leftId(-1),
	  m_rightId(-1)
{
}

UIUNavigator::~UIUNavigator()
{
	// The arrows' anchors stay in the layout's scene and go with it.
	SAFE_REMOVE(m_node);
}

NMAspriteSceneNode* UIUNavigator::NewPiece(scene::ISceneNode* parent, int id, int frame, const core::vector3df& pos)
{
	// After drop() the parent holds the only reference from here, so the returned pointer is
	// borrowed and dies with the parent. With depth test and depth write off, the drawing order
	// decides what covers what.
	NMAspriteSceneNode* piece = new NMAspriteSceneNode(parent, m_sceneMgr, id, m_arrowSprite, m_arrowImage, pos,
			core::quaternion(), core::vector3df(1, 1, 1));
	piece->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
	piece->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
	piece->setMaterialFlag(video::EMF_ZBUFFER, false);
	piece->SetFrame(frame);
	piece->drop();
	return piece;
}

void UIUNavigator::build(UILayout& layout, int n)
{
	NM_ASSERT(Root::msSingleton);
	m_zoom.m_value = 1.0f;
	m_zoom.m_base = 1.0f;
	m_sceneMgr = layout.m_core.smgr;
	m_core = &layout.m_unitCores[n];
	m_layoutCore = &layout.m_core;
	m_path = UILayout::getPath();
	m_captionMode = -1;

	// Cards wider than the screen's half pull the pieces in and up.
	const bool wide = layout.m_unitCores[0].width > 500;
	// a lifts all three pieces, b and c pull the arrows inward. With a first card wider than 500
	// the arrows stand at -110 and 110 at height 130, otherwise at -120 and 120 at height 120.
	const float a = wide ? 10.0f : 0.0f, b = wide ? 10.0f : 0.0f, c = wide ? -10.0f : 0.0f;
	const int id = m_core->nodeId;
	scene::ISceneNode* root = layout.m_core.root;

	m_node = new NMTextSceneNode(root, m_sceneMgr, id, core::vector3df(0, 0, 0), core::quaternion(),
			core::vector3df(1, 1, 1));
	layout.Attach(n, m_node, 0);
	m_node->drop();

	m_centre = NewPiece(m_node, id + 1, FRAME_CENTRE, core::vector3df(0, 120 + a, 0));
	m_centre->setVisible(layout.m_core.count >= 1);

	// The arrows do not hang on m_node, so what the layout does to record n's node leaves them in
	// place. The ids from nodeId to nodeId + 5 are used up here, and update recognises the arrows
	// by id alone, so no other node under the root may share those two.
	NMTextSceneNode* leftAnchor = new NMTextSceneNode(root, m_sceneMgr, id + 2, core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	leftAnchor->drop();
	m_leftId = id + 3;
	m_left = NewPiece(leftAnchor, m_leftId, FRAME_LEFT, core::vector3df(b - 120, 120 + a, 0));
	m_left->setVisible(false);
	m_left->SetAnimation(ANIM_LEFT, -1);

	NMTextSceneNode* rightAnchor = new NMTextSceneNode(root, m_sceneMgr, id + 4, core::vector3df(0, 0, 0),
			core::quaternion(), core::vector3df(1, 1, 1));
	rightAnchor->drop();
	m_rightId = id + 5;
	m_right = NewPiece(rightAnchor, m_rightId, FRAME_RIGHT, core::vector3df(c + 120, 120 + a, 0));
	m_right->setVisible(false);
	m_right->SetAnimation(ANIM_RIGHT, -1);

	layout.m_pUnits[n] = this;
}

void UIUNavigator::update()
{
	// The scene manager is null until build has run, and so are the arrows used below.
	if (!m_sceneMgr)
		return;
	const int count = m_layoutCore->count;
	if (count < 2)
	{
		m_left->setVisible(false);
		m_right->setVisible(false);
		return;
	}
	const int cursor = *m_path->active();
	if (m_layoutCore->wrap)
	{
		m_left->setVisible(true);
		m_right->setVisible(true);
	}
	else
	{
		m_left->setVisible(cursor != 0);
		// Without wrap the arrow goes once the cursor is within the last column: 10 items in
		// columns of 2 show it up to cursor 7 and hide it at 8 and 9.
		m_right->setVisible(cursor <= count - 1 - m_layoutCore->columns);
	}

	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const bool down = mouse->IsButtonDown(0);
	const bool released = mouse->WasButtonReleased(0) && mouse->IsButtonUp(0);
	int hit = -1;
	if (down || released)
	{
		int x = mouse->GetCursorX(), y = mouse->GetCursorY();
		// The pick works in screen coordinates, so x and y are converted in place first. It tests
		// bounding boxes under the layout's root; when another node's box is picked instead of an
		// arrow's, hit stays -1.
		ConvertLogicSpace2Screen(x, y);
		scene::ISceneNode* node = m_sceneMgr->getSceneCollisionManager()->getSceneNodeFromScreenCoordinatesBB(
				core::position2d<s32>(x, y), 0, false, m_layoutCore->root);
		if (node && (node->getID() == m_leftId || node->getID() == m_rightId))
			hit = node->getID();
	}
	const float ms = (float)gRealTimeInterval;
	if (hit < 0)
	{
		GameHelper::ResetPulse(m_left);
		GameHelper::ResetPulse(m_right);
		GameHelper::ResetPulse(m_centre);
		m_left->UpdateAnimation(ms);
		m_right->UpdateAnimation(ms);
		return;
	}
	const bool left = hit == m_leftId;
	if (released)
	{
		UIDriver::UIEvent& ev = UIDriver::mUIEvent;
		// A step still under way goes on further; a resting layout starts from none (the
		// drivers leave their last distance behind).
		const int before = m_layoutCore->state == UIDS_CLICKED ? ev.dx : 0;
		ev.index = -1;
		ev.kind = UIDriver::KIND_TAP;
		// During a step with dx 2 a release on the left arrow leaves 1 and one on the right leaves
		// 3; at rest they write -1 and 1.
		ev.dx = before + (left ? -1 : 1);
	}
	// The touched arrow pulses and holds its frame, since only the other one is advanced below.
	GameHelper::SetPulse(left ? m_left : m_right, 0);
	GameHelper::ResetPulse(left ? m_right : m_left);
	GameHelper::ResetPulse(m_centre);
	(left ? m_right : m_left)->UpdateAnimation(ms);
}

std::wstring UIUNavigator::GetCaption() const
{
	switch (m_captionMode)
	{
	case -3:
		return m_caption;
	case -2:
		return std::wstring();
	case -1:
		if (m_layoutCore && m_layoutCore->count >= 2)
		{
			wchar_t text[32];
			// The cursor counts from 0, so cursor 2 of 7 items reads "3 / 7". Two ints of up to 11
			// characters and the separator fit into the 32.
			std::swprintf(text, 32, LangMgr::IsSpanish() ? L"%d/%d" : L"%d / %d", *m_path->active() + 1,
					m_layoutCore->count);
			return text;
		}
		return std::wstring();
	default:
	{
		// A null text must not reach the std::wstring constructor, hence the empty caption.
		const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_captionMode);
		return text ? text : L"";
	}
	}
}

void UIUNavigator::render()
{
	if (!m_centre || !FontManager::msSingleton)
		return;
	const bool japanese = LangMgr::IsJapanese();
	Font* font = japanese ? FontManager::msSingleton->GetFont(FontManager::FONT_JAPANESE, 0, 1.875f, 0xFFFFFFFF)
			: FontManager::msSingleton->GetFont(FontManager::FONT_WHITE, 0, 1.7f, 0xFFFFFFFF);
	if (!font)
		return;
	// getAbsolutePosition returns what the last update stored, so without this call the caption
	// could trail the piece by a frame.
	m_centre->updateAbsolutePosition();
	const core::vector3df p = m_centre->getAbsolutePosition();
	// One scene unit is 1.5 pixels from the screen's middle, with y turned over. The 27 lowers the
	// text: a piece at height 120 gives 153 pixels above the middle instead of 180.
	const int x = (int)(1.5f * p.X + SCREEN_WIDTH / 2);
	const int y = (int)(SCREEN_HEIGHT / 2 - (1.5f * p.Y - 27.0f));
	const std::wstring caption = GetCaption();
	GFX_Start2DRender();
	if (!caption.empty())
		font->DrawTextOnLayer(caption.c_str(), x, y, Font::FONT_ALIGN_CENTER, TEXT_NODE_LAYER_00, -1);
	GFX_End2DRender();
	font->SetScale(1.0f);
}
