// One item at a time, without flights: a tapped neighbour becomes the cursor at once and
// nothing is ever chosen.
#include "GameMenu/UIDriver.h"

#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"

#include <cstdlib>

void UIDStaticSlider::ResetState()
{
	const float W = (float)m_core->itemWidth;
	m_core->pitch = (float)((double)m_core->itemWidth * 0.5454);
	m_core->state = UIDS_ITEM_IN;
	const int c = Cursor();
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		r.pos[0] = 0.0f;
		r.pos[2] = W * K * (float)std::abs(Off(i));
		r.rot[0] = r.rot[1] = r.rot[2] = 0.0f;
		if (i != c)
			SetNodeVisible(i, false);
		ApplyToNode(i);
	}
}

void UIDStaticSlider::UpdateItemIn(int)
{
	m_core->state = UIDS_STABLE;
	m_bSettle = true;
}

void UIDStaticSlider::UpdateStable(int)
{
	const float W = (float)m_core->itemWidth;
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		r.pos[0] = 0.0f;
		r.pos[2] = W * K * (float)std::abs(Off(i));
		r.rot[1] = 0.0f;
	}
}

void UIDStaticSlider::UpdateMoving(int)
{
	m_core->state = UIDS_STABLE;
}

void UIDStaticSlider::UpdateClicked(int)
{
	*m_path->active() = round_clamp(Cursor(), mUIEvent.dx, Count());
	m_core->state = UIDS_STABLE;
	mUIEvent.dx = 0;
	m_core->moveSound = true;
}

int UIDStaticSlider::UpdateItemOut(int)
{
	// The state stays item-out: its one user closes itself in the frame of the release.
	m_path->pop(1, false);
	return -1;
}
