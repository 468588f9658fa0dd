/*
 * Runs a strip of menu items as a state machine. Update reads the title bar and the touch, lets
 * them change the state, gives the frame to that state's step in the derived driver and then
 * recomputes the fading. Derived drivers move the unit records, and their exit ends in
 * FinishItemOut, which turns the target into a page pushed, a page popped or a choice. State and
 * target sit in m_core and the cursor in the path, while the touch event is static and so shared
 * by all drivers.
 */
#include "GameMenu/UIDriver.h"

#include "3D/NMTextSceneNode.h"
#include "Common/Assert.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/GameHelper.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"

#include <cstdio>

using namespace irr;

const float UIDriver::K = 0.7416f;
UIDriver::UIEvent UIDriver::mUIEvent = {-1, -1, -1, 0.0f};

// The core and the path start out null and have to be set before Update or Cursor is called.
UIDriver::UIDriver()
	: m_records(), m_core(nullptr), m_path(nullptr), m_units(nullptr), m_smgr(nullptr), m_bSettle(false),
	  m_fOffset(0.0f), m_nTimer(0), m_left(0), m_top(0), m_right(0), m_bottom(0)
{
}

int UIDriver::Cursor()
{
	return *m_path->active();
}

int UIDriver::Off(int i)
{
	return getOff(i, Cursor(), Count());
}

// The record is the source and the node its copy; rotations are in radians. An item without a node
// is skipped.
void UIDriver::ApplyToNode(int i)
{
	UIUnitCore& r = Rec(i);
	if (!r.node)
		return;
	core::quaternion q(r.rot[0], r.rot[1], r.rot[2]);
	q.normalize();
	r.node->setRotation(q);
	r.node->setPosition(core::vector3df(r.pos[0], r.pos[1], r.pos[2]));
}

void UIDriver::SetNodeVisible(int i, bool visible)
{
	if (Rec(i).node)
		Rec(i).node->setVisible(visible);
}

int UIDriver::Update(int dt)
{
	PageTB& titleBar = PageTB::GetSingleton();
	// Input comes first so that a state it changes is acted on in the same frame.
	UpdateInput(dt);
	int result = -1;
	switch (m_core->state)
	{
	case UIDS_ITEM_IN:
		// The back button waits until the items have arrived.
		titleBar.m_nBlockedButton = 0;
		UpdateItemIn(dt);
		break;
	case UIDS_STABLE:
		titleBar.m_nBlockedButton = -1;
		UpdateStable(dt);
		break;
	case UIDS_MOVING:
		UpdateMoving(dt);
		break;
	case UIDS_CLICKED:
		UpdateClicked(dt);
		break;
	case UIDS_ITEM_OUT:
		titleBar.m_nBlockedButton = 0;
		result = UpdateItemOut(dt);
		break;
	// UIDS_HELD has no case, so a caught strip stands still until the release.
	default:
		break;
	}
	UpdateAlpha(dt);
	return result;
}

void UIDriver::UpdateAlpha(int)
{
	// Items fade out over the last column. With pitch 77.99 and three columns the limits are 233
	// and 155, so depth 200 gives alpha 107 and anything deeper than 233 gives 0.
	const int limit = (int)(m_core->pitch * (float)m_core->columns);
	const int nearDepth = (int)(m_core->pitch * (float)(m_core->columns - 1));
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		float alpha = 255.0f;
		if (r.pos[2] > (float)limit)
			alpha = 0.0f;
		else if (r.pos[2] > (float)nearDepth)
			alpha = (float)(u8)(((float)limit - r.pos[2]) * 255.0f / (float)(limit - nearDepth));
		r.alpha = alpha;
		if (r.textNode)
			r.textNode->setAlpha((u8)alpha);
	}
}

void UIDriver::UpdateInput(int dt)
{
	UIEvent& ev = mUIEvent;
	PageTB& titleBar = PageTB::GetSingleton();
	int& state = m_core->state;
	if (titleBar.m_nTouchedButton == 0 && titleBar.m_nTouchPhase == PageTB::TOUCH_RELEASED && state != UIDS_ITEM_OUT)
	{
		// The first frame has nothing to go back to, so the menu itself is left. Returning here
		// keeps the same touch from reaching the items.
		m_core->target = m_path->activeFrame() == 0 ? UIT_LEAVE : UIT_BACK;
		state = UIDS_ITEM_OUT;
		return;
	}

	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	NM_ASSERT(mouse);
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	const bool pressed = mouse->WasButtonPressed(0);
	const bool down = mouse->IsButtonDown(0);
	const bool released = mouse->WasButtonReleased(0) && mouse->IsButtonUp(0);
	const bool inside = m_left <= x && x <= m_right && m_top <= y && y <= m_bottom;
	const int n = Count();

	if (pressed && (state == UIDS_MOVING || state == UIDS_CLICKED))
	{
		// The touch catches the strip.
		if (inside)
		{
			state = UIDS_HELD;
			ev.dx = 0;
		}
	}
	else if (released && state == UIDS_HELD)
	{
		// Returning keeps the release that ends a hold from also counting as a tap.
		state = UIDS_STABLE;
		return;
	}

	if (state == UIDS_STABLE && n > 1 && m_core->dragEnabled && inside && TouchPad::IsHorizontalDrag())
	{
		ev.dx = TouchPad::GetDX();
		state = UIDS_MOVING;
		if (down)
		{
			ev.kind = KIND_DRAG;
			return;
		}
	}
	else if (state == UIDS_MOVING)
	{
		ev.dx = TouchPad::GetDX();
		if (inside && down)
			ev.kind = KIND_DRAG;
		// A frame of no time keeps the speed of the last one.
		if (inside && ev.dx != 0 && dt > 0)
			ev.speed = (float)(2 * ev.dx) / (float)dt;
	}
	else if (pressed || released)
	{
		int sx = x, sy = y;
		ConvertLogicSpace2Screen(sx, sy);
		// Among the items: the grouping node they hang from stands where the centred item
		// does, and would take its touches.
		scene::ISceneNode* node = m_smgr ? m_smgr->getSceneCollisionManager()->getSceneNodeFromScreenCoordinatesBB(
				core::position2d<s32>(sx, sy), 0, false, m_core->root) : nullptr;
		if (node)
		{
			const int id = node->getID();
			if (pressed)
				for (int i = 0; i < n; ++i)
				{
					UIUnitCore& r = Rec(i);
					// A unit owns a range of node ids, so a hit on any node in that range counts
					// as the unit.
					if (r.nodeId <= id && id < r.nodeId + UILayout::NODE_IDS_PER_UNIT)
					{
						r.flags |= UNIT_PRESSED;
						ev.index = i;
					}
					else
						r.flags &= ~UNIT_PRESSED;
				}
			if (released && m_core->clickEnabled)
			{
				int hit = -2;
				for (int i = 0; i < n; ++i)
					if (Rec(i).nodeId <= id && id < Rec(i).nodeId + UILayout::NODE_IDS_PER_UNIT)
						hit = i;
				// A tap needs the release on the same item that the press recorded.
				if (ev.index >= 0 && ev.index == hit)
				{
					const int c = Cursor();
					// Offset 0 is the cursor item, which opens; any other offset is the number of
					// steps UpdateClicked has to scroll.
					ev.dx = getOff(ev.index, c, n);
					if (ev.dx == 0)
					{
						m_core->clicked = ev.index;
						// An item that never opens is only reported as clicked.
						if (Rec(c).link == -2)
							return;
						// A locked item is reported as clicked but stays in place.
						if (!(Rec(hit).flags & UNIT_LOCKED))
						{
							m_nTimer = 0;
							state = UIDS_ITEM_OUT;
						}
					}
					else
						ev.kind = KIND_TAP;
				}
			}
		}
	}

	if (ev.kind == KIND_TAP && ev.dx != 0)
		state = UIDS_CLICKED;
}

bool UIDriver::SettleOnRelease()
{
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	if (mouse && mouse->WasButtonReleased(0))
		m_bSettle = true;
	// The flag outlives the release, so settling goes on in later frames until a driver clears it.
	return m_bSettle;
}

void UIDriver::UpdateItemOutTimer(int dt)
{
	const int c = Cursor();
	// A target of zero or more means going forward, and the item pulses for 400 ms. The second
	// test is separate so that the frame reaching 400 also ends the pulse.
	if (m_core->target >= 0)
	{
		if (m_nTimer < 400)
		{
			m_nTimer += dt;
			if (Rec(c).pulse)
				GameHelper::SetPulse(Rec(c).node, 100);
		}
		if (m_nTimer >= 400)
			GameHelper::ResetPulse(Rec(c).node);
	}
	else if (m_nTimer < 50)
		m_nTimer += dt;
}

int UIDriver::FinishItemOut()
{
	// The cursor is read before the path changes, since afterwards it would belong to another
	// page.
	const int c = Cursor();
	ResetState();
	int link = Rec(c).link;
	if (m_core->target >= 0)
	{
		if (Rec(c).flags & UNIT_LOCKED)
		{
			m_core->target = UIT_NONE;
			return -1;
		}
		// No page to open means the item is the final choice; its link is returned as 0.
		if (link < 0)
		{
			m_core->target = UIT_CHOSEN;
			GameHelper::ResetPulse(Rec(c).node);
			link = 0;
		}
		else
		{
			m_path->push(link, false, c);
			m_core->target = UIT_OPENED;
			GameHelper::ResetPulse(Rec(c).node);
		}
	}
	else
	{
		// At length 0 there is no page to pop, so the path is reset instead.
		if (m_path->getLength() == 0)
			m_path->reset();
		else if (m_path->getLength() > 0)
			m_path->pop(1, false);
		NM_ASSERT(m_path->getLength() >= -1);
		GameHelper::ResetPulse(Rec(c).node);
		if (link < 0)
			link = 0;
	}
	// Leaving puts 0xFFFF in the upper half: cursor 2 gives 0xFFFF0002, which differs from the -1
	// of a running exit.
	if (m_core->target == UIT_LEAVE)
		return (int)(0xFFFF0000u | (unsigned)c);
	// Link and cursor share one number: link 3 with cursor 2 gives 196610.
	return (link << 16) | c;
}
