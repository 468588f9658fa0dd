// The fan: the cursor item faces the player in the middle, its neighbours turn away to
// both sides and recede; a drag or a tap on a neighbour scrolls the strip, a tap on the
// cursor item spins it out.
#include "GameMenu/UIDriver.h"

#include "Common/Assert.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"

#include <cmath>
#include <cstdlib>

namespace
{
	const float kPi = 3.14159265f;

	// Covers half the remaining distance per call, whatever the frame time: 80 towards 0 gives 40,
	// 20, 10.
	float Ease(float value, float goal)
	{
		return value + (goal - value) * 0.5f;
	}

	int ClampStep(int v)
	{
		return v < -33 ? -33 : (v > 33 ? 33 : v);
	}
}

// Stacks the items on the middle line with only the cursor item visible, turned about -103 degrees
// so that UpdateItemIn can swing it to the front.
void UIDSymmetric::ResetState()
{
	const int W = m_core->itemWidth;
	const float S = (float)W * K;
	m_core->pitch = (float)((double)W * 0.5454);
	m_core->state = UIDS_ITEM_IN;
	const int c = Cursor();
	for (int i = 0; i < Count(); ++i)
	{
		UIUnitCore& r = Rec(i);
		r.pos[0] = 0.0f;
		r.pos[2] = S * (float)std::abs(Off(i));
		r.rot[0] = 0.0f;
		r.rot[2] = 0.0f;
		if (i == c)
			r.rot[1] = -1.7908f;
		else
		{
			r.rot[1] = 0.0f;
			SetNodeVisible(i, false);
		}
		ApplyToNode(i);
	}
}

void UIDSymmetric::UpdateItemIn(int dt)
{
	// The menu reads the choice before the next page comes.
	if (m_core->target == UIT_CHOSEN)
		return;
	// An UIT_OPENED still standing here takes the pushed page off the path again; clearing the
	// target makes that happen once.
	if (m_core->target == UIT_OPENED)
	{
		m_path->pop(1, false);
		m_core->target = UIT_NONE;
	}
	for (int i = 0; i < Count(); ++i)
		Rec(i).side = Off(i) >= 0 ? 1 : -1;
	UIUnitCore& r = Rec(Cursor());
	// The atan2 is positive because its first argument is, so the angle always grows. Were the x
	// sum 0, a 20 ms frame would add 0.314, and -1.7908 would reach zero in six frames.
	r.rot[1] += std::atan2(220.0f, r.pos[0] + UILayout::mUnitCoreBasePos.X) * (float)dt / 100.0f;
	if (r.rot[1] >= 0.0f)
	{
		r.rot[1] = 0.0f;
		for (int i = 0; i < Count(); ++i)
			SetNodeVisible(i, true);
		m_core->state = UIDS_STABLE;
	}
	m_bSettle = true;
}

void UIDSymmetric::UpdateStable(int)
{
	UpdateVibrating(0);
}

void UIDSymmetric::UpdateVibrating(int)
{
	if (!SettleOnRelease())
		return;
	const int n = Count();
	const float S = (float)m_core->itemWidth * K;
	// Items with an offset smaller than reach are shown: one on each side with fewer than four
	// items, otherwise two.
	const int reach = n < 4 ? 2 : 3;
	for (int i = 0; i < n; ++i)
	{
		UIUnitCore& r = Rec(i);
		const int off = Off(i);
		const int a = std::abs(off);
		if (off == 0)
		{
			r.pos[0] = Ease(r.pos[0], 0.0f);
			r.pos[2] = Ease(r.pos[2], 0.0f);
			r.rot[1] = Ease(r.rot[1], 0.0f);
			r.hidden = 0;
		}
		else if (off > 0 && off < reach)
		{
			// For width 143, S is 106.05: offset 1 goes to x 106.05, depth 88.4 and 60 degrees,
			// offset 2 to x 212.1, depth 176.7 and 70 degrees. The left side mirrors this.
			r.pos[0] = Ease(r.pos[0], S * (float)off);
			r.pos[2] = Ease(r.pos[2], S * (float)off / 1.2f);
			r.rot[1] = Ease(r.rot[1], (float)(off * 10 + 50) * kPi / 180.0f);
			r.hidden = 0;
		}
		else if (off < 0 && -off < reach)
		{
			r.pos[0] = Ease(r.pos[0], -S * (float)a);
			r.pos[2] = Ease(r.pos[2], S * (float)a / 1.2f);
			r.rot[1] = Ease(r.rot[1], (float)(-10 * a - 50) * kPi / 180.0f);
			r.hidden = 0;
		}
		else
		{
			// Items out of reach wait hidden in the middle, at the depth of the outermost visible
			// ones.
			r.pos[0] = 0.0f;
			r.pos[2] = S * (float)(reach - 1) / 1.2f;
			r.rot[1] = 0.0f;
			r.hidden = 1;
		}
	}
	for (int i = 0; i < n; ++i)
		SetNodeVisible(i, Rec(i).hidden == 0);
}

int UIDSymmetric::Nearest(int& direction)
{
	const int n = Count();
	const int c = Cursor();
	int nearest = 0;
	for (int i = 0; i < n; ++i)
	{
		// LayOut makes depth |x| / 1.2, so the smallest depth is the item closest to the middle. A
		// tie keeps the lower index.
		if (Rec(i).pos[2] < Rec(nearest).pos[2])
			nearest = i;
		Rec(i).side = Rec(i).pos[0] < 0.0f ? -1 : 1;
	}
	direction = 1;
	// With two items the positions decide the sign: -1 means the other item lies left of the
	// cursor item. StepToNearest and LayOut multiply offsets by it.
	if (n == 2 && Rec(c).pos[0] > Rec(1 - c).pos[0])
		direction = -1;
	return nearest;
}

void UIDSymmetric::SetSides()
{
	// With two items both lie on the right: the pair has no left neighbour.
	const int n = Count();
	for (int i = 0; i < n; ++i)
		Rec(i).side = n == 2 ? 1 : (Off(i) >= 0 ? 1 : -1);
}

int UIDSymmetric::StepToNearest(int& direction)
{
	const int n = Count();
	const int nearest = Nearest(direction);
	int k = 0;
	const int c = Cursor();
	if (nearest != c)
	{
		k = getOff(nearest, c, n) * direction;
		*m_path->active() = round_clamp(c, k, n);
		m_core->moveSound = true;
		// Moving the origin by the same steps keeps the strip in place when the cursor changes.
		// With S 106.05 and an offset of -60, the next item stands at 46.05; once it is the
		// cursor, the offset becomes 46.05 and it stays there.
		m_fOffset += (float)m_core->itemWidth * K * (float)k;
	}
	SetSides();
	return k;
}

void UIDSymmetric::LayOut(int travel, int direction)
{
	const int n = Count();
	if (n < 1)
		return;
	const float S = (float)m_core->itemWidth * K;
	const float span = n < 4 ? S : 2.0f * S;
	const int reach = n < 4 ? 2 : 3;
	for (int i = 0; i < n; ++i)
	{
		UIUnitCore& r = Rec(i);
		if (r.hidden)
			continue;
		r.pos[0] = m_fOffset + (float)(Off(i) * direction * m_core->itemWidth) * K;
		r.pos[2] = std::fabs(r.pos[0]) / 1.2f;
		r.rot[1] = (kPi / 2.0f * r.pos[0]) / span;
		// With four or more items span is 212.1, so an item disappears once |x| passes about
		// 266.5.
		if (r.pos[2] > span + 10.0f)
		{
			r.hidden = 1;
			r.pos[0] = 0.0f;
			r.pos[2] = span + 10.0f + 0.001f;
			r.rot[1] = 0.0f;
			SetNodeVisible(i, false);
		}
	}
	const float edge = S * (float)(reach - 2) + 10.0f;
	for (int i = 0; i < n; ++i)
	{
		UIUnitCore& r = Rec(i);
		if (!r.hidden)
			continue;
		bool back = false;
		// A hidden item returns at the trailing edge once its neighbour has moved far enough in:
		// past -10 with fewer than four items, past -116 otherwise. Leftward travel mirrors this.
		if (travel > 0 && Rec(getPN(i, 1, n)).pos[0] >= -edge)
		{
			r.pos[0] = -span;
			back = true;
		}
		else if (travel < 0 && Rec(getPN(i, -1, n)).pos[0] <= edge)
		{
			r.pos[0] = span;
			back = true;
		}
		if (back)
		{
			r.pos[2] = std::fabs(r.pos[0]) / 1.2f;
			r.rot[1] = (kPi / 2.0f * r.pos[0]) / span;
			r.hidden = 0;
			SetNodeVisible(i, true);
		}
	}
}

void UIDSymmetric::UpdateMoving(int dt)
{
	UIEvent& ev = mUIEvent;
	// With the finger gone the strip glides on. At 20 ms a speed of 2 gives steps of 4, then 3,
	// and ends when the product truncates to 0.
	if (ev.dx == 0 && ev.kind == KIND_NONE)
	{
		ev.dx = (int)((float)dt * ev.speed / 10.0f);
		ev.speed *= 0.9f;
	}
	m_fOffset += (float)ClampStep(ev.dx);
	int direction = 1;
	StepToNearest(direction);
	if (ev.dx == 0 && ev.kind == KIND_NONE)
	{
		m_core->state = UIDS_STABLE;
		m_bSettle = true;
		// The leftover offset is dropped; UpdateStable then eases the items to their places around
		// the cursor.
		m_fOffset = 0.0f;
		const int itemAct = Cursor();
		NM_ASSERT(itemAct>=0);
		return;
	}
	LayOut(ev.dx, direction);
}

void UIDSymmetric::UpdateClicked(int dt)
{
	UIEvent& ev = mUIEvent;
	// One remaining step at 20 ms moves the strip by -3; the clamp caps a frame at 49.5. ev.dx
	// counts items here, not pixels, and shrinks as the cursor passes them.
	float v = (float)(-ev.dx) * (float)dt / 1000.0f;
	v = v < -0.33f ? -0.33f : (v > 0.33f ? 0.33f : v);
	m_fOffset += v * 150.0f;
	int direction = 1;
	ev.dx -= StepToNearest(direction);
	if (ev.dx == 0)
	{
		m_fOffset = 0.0f;
		m_core->state = UIDS_STABLE;
		m_bSettle = true;
		return;
	}
	// The strip travels against the remaining steps: items come back on the other side.
	LayOut(-ev.dx, direction);
}

int UIDSymmetric::UpdateItemOut(int dt)
{
	const int n = Count();
	// Nothing to fly out: the page goes at once (waiting for items would never end).
	if (n == 0)
		return FinishItemOut();
	UpdateItemOutTimer(dt);
	const int c = Cursor();
	const float W = (float)m_core->itemWidth;
	int arrived = 0;
	for (int i = 0; i < n; ++i)
	{
		UIUnitCore& r = Rec(i);
		r.pos[0] = Ease(r.pos[0], 0.0f);
		r.pos[2] = Ease(r.pos[2], W * 0.618f * (float)std::abs(Off(i)));
		if (i != c)
			r.rot[1] = Ease(r.rot[1], 0.0f);
		// The cursor item spins only after every item has reached the middle. Halving takes 15
		// frames from x 212.
		if (r.pos[0] > -0.01f && r.pos[0] < 0.01f)
			++arrived;
	}
	UIUnitCore& cur = Rec(c);
	const float a = std::atan2(220.0f, cur.pos[0] - UILayout::mUnitCoreBasePos.X);
	if (arrived == n)
	{
		cur.rot[1] += a * (float)dt / 100.0f;
		for (int i = 0; i < n; ++i)
			if (i != c)
				SetNodeVisible(i, false);
	}
	// The spin adds a per 100 ms, so an item starting at angle 0 leaves after slightly more than
	// that. Until then -1 says the exit is still running.
	if (!(cur.rot[1] > a))
		return -1;
	return FinishItemOut();
}
