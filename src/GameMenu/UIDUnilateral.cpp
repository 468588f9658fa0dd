// The row: the cursor item in front, the items after it receding along a logarithmic
// curve, the items before it pushed out to the left.
#include "GameMenu/UIDriver.h"

#include "Common/Assert.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "Common/TouchPad.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"

#include <cmath>

namespace
{
	const float E = 2.718f;
	//! x of the first base position, which the row's left edge keeps to.
	const float kx = -60.0f;

	// The factor is about 1 at depth 0 and grows with depth. With pitch 78, depth 78 gives x 102.4
	// and depth 156 gives 242.
	float Curve(float z, float pitch)
	{
		return (float)((double)z * std::log((double)(z / pitch + E)));
	}

	float ClampStep(float v)
	{
		return v < -33.0f ? -33.0f : (v > 33.0f ? 33.0f : v);
	}
}

void UIDUnilateral::ResetState()
{
	const int W = m_core->itemWidth;
	const float p = (float)((double)W * 0.5454);
	m_core->pitch = p;
	m_core->state = UIDS_ITEM_IN;
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		// Items start beyond the left edge, 5 apart: for width 143 the first is at -214.5, the
		// second at -219.5.
		r.pos[0] = -1.5f * (float)W - 5.0f * (float)i;
		r.pos[1] = 0.0f;
		r.pos[2] = 5.0f * (float)i;
		r.rot[0] = r.rot[1] = r.rot[2] = 0.0f;
		if (i >= m_core->columns)
			r.pos[2] = p * (float)i;
	}
	UpdateAlpha(0);
}

void UIDUnilateral::UpdateItemIn(int dt)
{
	// Whole-number halving: a 20 ms frame moves the row 10, so the first item needs 22 frames from
	// -214.5.
	const float h = (float)(dt / 2);
	const int n = Count();
	if (n >= 1)
	{
		UIUnitCore& first = Rec(0);
		first.rot[1] = 0.0f;
		first.pos[0] += h;
		if (first.pos[0] >= 0.0f)
		{
			// Only the first item is put exactly in place; UpdateVibrating brings the others to
			// theirs.
			first.pos[0] = 0.0f;
			m_core->state = UIDS_STABLE;
		}
		else
			for (int i = 1; i < n; ++i)
			{
				Rec(i).rot[1] = 0.0f;
				Rec(i).pos[0] += h;
			}
	}
	else if (Rec(0).pos[0] >= 0.0f)
		m_core->state = UIDS_STABLE;
	m_bSettle = true;
}

void UIDUnilateral::UpdateStable(int)
{
	Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	const int x = mouse ? mouse->GetCursorX() : -1;
	const int y = mouse ? mouse->GetCursorY() : -1;
	// A drag in the row's band is the driver's input; the row holds still under it.
	if ((int)(UILayout::mUnitCoreBasePos.X + 160) <= x && x < 611 && 160 <= y
			&& y <= (int)(UILayout::mUnitCoreBasePos.X + 430) && TouchPad::IsHorizontalDrag())
		return;
	UpdateVibrating(0);
}

void UIDUnilateral::UpdateVibrating(int)
{
	if (!SettleOnRelease())
		return;
	const int n = Count();
	const int W = m_core->itemWidth;
	const float p = m_core->pitch;
	const int c = Cursor();
	int settled = 0;
	for (int i = 0; i < n; ++i)
	{
		float gx, gz;
		if (i < c)
		{
			const int t = (int)((float)(-c * W) + (kx - UILayout::mUnitCoreBasePos.X));
			// With the base at -60, the item just before the cursor goes to x -429 and depth 9,
			// for width 143.
			gx = ((float)t + (float)(i * W)) * 3.0f;
			gz = gx * gx / (float)(W * W);
		}
		else
		{
			const int k = i - c;
			gz = p * (float)k;
			// This is Curve at depth p * k, so a row at rest matches what LayOut draws.
			gx = (float)((double)gz * std::log((double)k + E));
		}
		UIUnitCore& r = Rec(i);
		// The depth jumps at once while x covers half the gap per frame; within 0.8 it snaps and
		// counts as settled.
		if (std::fabs(gx - r.pos[0]) > 0.8f)
		{
			r.pos[0] += (gx - r.pos[0]) * 0.5f;
			r.pos[2] = gz;
		}
		else
		{
			r.pos[0] = gx;
			r.pos[2] = gz;
			++settled;
		}
	}
	if (settled == n)
	{
		m_bSettle = false;
		// This offset puts the cursor item at depth 0 in LayOut, so the next drag starts without a
		// jump. With pitch 78 and cursor 2 it is -156.
		m_fOffset = -p * (float)c;
	}
}

void UIDUnilateral::LayOut(float step)
{
	const float p = m_core->pitch;
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		// Items that remain behind the front after this step follow the curve. The others stand at
		// depth 0 and slide left at three times the offset: -78 gives x -234.
		if (step + r.pos[2] > 0.0f && step + r.pos[0] > 0.0f)
		{
			r.pos[2] = m_fOffset + (float)i * p;
			r.pos[0] = Curve(r.pos[2], p);
		}
		else
		{
			r.pos[2] = 0.0f;
			r.pos[0] = ((float)i * p + m_fOffset) * 3.0f;
		}
	}
}

void UIDUnilateral::UpdateMoving(int dt)
{
	UIEvent& ev = mUIEvent;
	const int n = Count();
	const int W = m_core->itemWidth;
	int step;
	if (ev.dx == 0 && ev.kind == KIND_NONE)
	{
		// The glide after release decays quickly: at 20 ms a speed of 1 gives steps of 4, 2, 1 and
		// then 0, which ends the movement.
		ev.dx = (int)(ev.speed * (float)dt / 5.0f);
		ev.speed *= 0.6f;
		step = ev.dx;
	}
	else if (ev.dx == 0)
		step = 0;
	else
		step = ev.dx;
	step = step < -33 ? -33 : (step > 33 ? 33 : step);
	m_fOffset += (float)step;

	int c = Cursor();
	if (!m_core->wrap)
	{
		// A bounded row is not pulled beyond its first or its last item.
		const float q = (float)(W / 5);
		// Width 143 allows a pull of 28 past the first item. With five items the other limit is
		// -342, while the last item rests at -312. Going further takes the step back.
		if (c < 1 && m_fOffset > q)
			m_fOffset -= (float)step;
		if (c >= n - 1 && (float)(((1 - n) * W) / 2) - (float)(n - 1) * q * 0.5f > m_fOffset)
			m_fOffset -= (float)step;
	}

	int j = c;
	// The item whose x will be closest to 0 becomes the cursor; a tie leaves the cursor where it
	// is.
	for (int i = 0; i < n; ++i)
		if (std::fabs((float)step + Rec(j).pos[0]) - std::fabs((float)step + Rec(i).pos[0]) > 0.0f)
			j = i;
	if (j != c)
	{
		c = round_clamp(c, getOff(j, c, n), n);
		*m_path->active() = c;
		m_core->moveSound = true;
	}

	if (ev.dx == 0 && ev.kind == KIND_NONE)
	{
		const int itemAct = c;
		NM_ASSERT(itemAct>=0);
		m_bSettle = true;
		m_core->state = UIDS_STABLE;
		m_fOffset = -m_core->pitch * (float)c;
		return;
	}
	LayOut((float)step);
}

void UIDUnilateral::UpdateClicked(int dt)
{
	UIEvent& ev = mUIEvent;
	const int n = Count();
	const int W = m_core->itemWidth;
	// One step forward at 20 ms moves the row by -6, and no frame moves it more than 33.
	const float v = ClampStep((float)dt * 0.3f * (float)(-ev.dx));
	m_fOffset += v;
	int c = Cursor();
	if (!m_core->wrap)
	{
		if (c >= n - 1 && ev.dx > 0)
			ev.dx = 0;
		// Overrunning either end undoes this frame's move and drops the remaining steps, so the
		// state can end below.
		if (m_fOffset > (float)(W / 10))
		{
			m_fOffset -= v;
			ev.dx = 0;
		}
		if (m_fOffset < (float)((-W * n) / 2))
		{
			m_fOffset -= v;
			ev.dx = 0;
		}
	}
	// j is the last item that has reached the front, or 0 if none has. With cursor 1 and two steps
	// to go, j = 2 leaves one step.
	int j = 0;
	for (int i = 0; i < n; ++i)
		if (v + Rec(i).pos[2] <= 0.0f || v + Rec(i).pos[0] <= 0.0f)
			j = i;
	if (j != c)
	{
		ev.dx -= j - c;
		c = round_clamp(c, j - c, n);
		*m_path->active() = c;
		m_core->moveSound = true;
	}
	// The items are placed with the moving offset before it is set to its resting value.
	LayOut(v);
	if (ev.dx == 0)
	{
		m_bSettle = true;
		m_core->state = UIDS_STABLE;
		m_fOffset = -m_core->pitch * (float)c;
	}
}

int UIDUnilateral::UpdateItemOut(int dt)
{
	const int n = Count();
	// Nothing to fly out: the page goes at once (waiting for items would never end).
	if (n == 0)
		return FinishItemOut();
	UpdateItemOutTimer(dt);
	const int c = Cursor();
	const float p = m_core->pitch;
	m_fExitOffset -= (float)dt;
	// The row first runs forward into a stack 5 apart, then flies left, later items faster. With
	// pitch 78 and three items from the cursor on, the change comes below -234.
	if (m_fExitOffset < -p * (float)(n - c))
		for (int i = c; i < n; ++i)
			Rec(i).pos[0] -= (float)((i - c) * 5 + dt);
	else
		for (int i = c; i < n; ++i)
		{
			UIUnitCore& r = Rec(i);
			const int k = i - c;
			r.pos[2] = m_fExitOffset + (float)k * p;
			if ((float)(5 * k) > r.pos[2])
			{
				r.pos[2] = (float)(5 * k);
				r.pos[0] = (float)(-5 * k);
			}
			else
				r.pos[0] = Curve(r.pos[2], p);
			r.flags = 0;
		}
	// A single column finishes in its first frame; otherwise the cursor item must pass three
	// widths to the left, -429 for width 143.
	if (m_core->columns != 1 && !(Rec(c).pos[0] < -3.0f * (float)m_core->itemWidth))
		return -1;
	return FinishItemOut();
}
