// The page path: entering and leaving pages and levels, the queries, and the two cases the
// path refuses (a push past its last slot, a level opened from the root left with its
// opener).
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUDef.h"

#include <gtest/gtest.h>

namespace
{
	UIPagePath Fresh()
	{
		UIPagePath p;
		p.setReset(true);
		p.reset();
		return p;
	}
}

TEST(UIPagePath, AfterResetTheRootIsCurrentAndNothingMatches)
{
	UIPagePath p = Fresh();
	EXPECT_EQ(0, p.activeFrame());
	EXPECT_EQ(0, *p.active());
	EXPECT_EQ(-1, p.getLength());
	for (int n : {-1, 0, 1, 3})
	{
		// Even -1, which matches once a page has been entered, fails while the path is empty.
		EXPECT_FALSE(p.isGo(0, n));
		EXPECT_FALSE(p.isPre(n));
		EXPECT_FALSE(p.isStep(n));
	}
	// A pop of the empty path changes nothing, the went-back flag included.
	p.push(0, true, 0);
	p.pop(0, true);
	ASSERT_TRUE(p.isDepthBack());
	EXPECT_FALSE(p.pop(0, false));
	EXPECT_TRUE(p.isDepthBack());
	EXPECT_EQ(-1, p.getLength());
	EXPECT_TRUE(p.isReset());
}

TEST(UIPagePath, TheFirstFrameStartsAtItemZero)
{
	UIPagePath p = Fresh();
	p.push(7, false, -1);
	EXPECT_EQ(0, p.getLength());
	EXPECT_EQ(7, p.getFrame(1));
	EXPECT_EQ(0, *p.active());
	EXPECT_TRUE(p.isGo(7, -1));
	EXPECT_TRUE(p.isGo(7, 0));
	EXPECT_TRUE(p.isStep(0));
	EXPECT_TRUE(p.isPre(0));
}

TEST(UIPagePath, APageLeftKeepsTheCursorOfTheItemThatOpenedTheNext)
{
	UIPagePath p = Fresh();
	p.push(3, false, 2);
	p.push(5, false, 4);
	EXPECT_EQ(4, p.getStep(1));
	EXPECT_FALSE(p.pop(0, false));
	EXPECT_EQ(3, p.activeFrame());
	EXPECT_EQ(4, *p.active());
}

TEST(UIPagePath, ALevelRemembersItsOpenerAndLeavesWithOrWithoutIt)
{
	for (bool keepOpener : {true, false})
	{
		UIPagePath p = Fresh();
		p.push(9, false, -1);
		p.push(3, false, 5);
		*p.active() = 4;
		// The slots now hold 0, 9, 3, the level's marker and 1. The 6 belongs to the level and
		// leaves the 4 in slot 2 alone, so keeping the opener brings 4 back. Dropping the opener
		// goes down to slot 1, where the push of 3 stored 5.
		p.push(1, true, 6);
		EXPECT_EQ(1, p.getLevelCount());
		EXPECT_TRUE(p.isPre(3));
		EXPECT_TRUE(p.isGo(1, 6));
		EXPECT_TRUE(p.pop(0, keepOpener));
		EXPECT_TRUE(p.isDepthBack());
		EXPECT_EQ(0, p.getLevelCount());
		if (keepOpener)
		{
			EXPECT_EQ(3, p.activeFrame());
			EXPECT_EQ(4, *p.active());
		}
		else
		{
			EXPECT_EQ(9, p.activeFrame());
			EXPECT_EQ(5, *p.active());
			EXPECT_EQ(-1, p.getStep(2));
		}
		// Any push clears the flag again.
		p.push(2, false, -1);
		EXPECT_FALSE(p.isDepthBack());
	}
}

TEST(UIPagePath, TheHeadButtonsPathEmptiesInTwoPops)
{
	UIPagePath p = Fresh();
	p.push(3, false, 3);
	p.push(0, true, 0);
	p.push(3, false, 2);
	// A level takes two slots: -2 in slot 2 marks its border, and slot 3 holds its first page. The
	// first push stored its 3 in slot 0, the last its 2 in slot 3.
	const int frames[] = {0, 3, -2, 0, 3};
	const int steps[] = {3, 0, 0, 2, 0};
	for (int slot = 0; slot < 5; ++slot)
	{
		EXPECT_EQ(frames[slot], p.getFrame(slot)) << slot;
		EXPECT_EQ(steps[slot], p.getStep(slot)) << slot;
	}
	// Slot 3, just below the current one, holds frame 0, so isPre does more than compare that
	// slot.
	EXPECT_TRUE(p.isPre(3));
	EXPECT_TRUE(p.isStep(2));
	EXPECT_TRUE(p.isGo(3, 2));
	EXPECT_FALSE(p.pop(0, false));
	EXPECT_TRUE(p.pop(0, false));
	EXPECT_EQ(-1, p.getLength());
	EXPECT_TRUE(p.isDepthBack());
	EXPECT_EQ(3, p.getStep(0));
}

TEST(UIPagePath, APushPastTheLastSlotIsRefused)
{
	UIPagePath p = Fresh();
	for (int i = 0; i < 39; ++i)
		p.push(i, false, -1);
	ASSERT_EQ(38, p.getLength());  // slot 39 is current
	*p.active() = 7;
	p.push(0, true, 1);            // a level needs two more slots
	p.push(50, false, 2);
	// A refused push must write nothing: storing its cursor first would leave 1 or 2 in slot 39
	// instead of 7.
	EXPECT_EQ(38, p.getLength());
	EXPECT_EQ(38, p.activeFrame());
	EXPECT_EQ(7, *p.active());
	EXPECT_EQ(-1, p.getFrame(40));
}

TEST(UIPagePath, ALevelOpenedFromTheRootLeavesTheRootAlone)
{
	UIPagePath p = Fresh();
	*p.active() = 4;
	p.push(0, true, 2);
	// The false asks for the opener to go too, but that would leave no current slot. The root
	// stays, with its own cursor 4 and not the level's 2.
	EXPECT_TRUE(p.pop(0, false));
	EXPECT_EQ(-1, p.getLength());
	EXPECT_EQ(4, *p.active());
	EXPECT_EQ(0, p.activeFrame());
}

TEST(UIUDef, RingArithmetic)
{
	// The offset is a minus b, wrapped to the shorter way round: 4 - 0 in a ring of 5 becomes -1.
	// An exact half comes out positive, so 0 - 3 in a ring of 6 gives 3.
	struct Case
	{
		int a, b, n, off;
	} cases[] = {{0, 3, 6, 3}, {4, 0, 5, -1}, {2, 2, 7, 0}, {1, 4, 5, 2}, {0, 1, 2, 1}};
	for (const Case& c : cases)
		EXPECT_EQ(c.off, getOff(c.a, c.b, c.n)) << c.a << " " << c.b << " " << c.n;
	EXPECT_EQ(4, round_clamp(0, -1, 5));
	EXPECT_EQ(1, round_clamp(3, 3, 5));
	EXPECT_EQ(1, getPN(4, 2, 5));
	EXPECT_EQ(4, getPN(0, -1, 5));
	EXPECT_DEATH(getPN(0, 5, 5), "off > -num && off < num");
}

TEST(UIUDef, AStageWithoutSceneColoursLikeBlue)
{
	EXPECT_EQ(0, ClampColorStyle(-1));
	EXPECT_EQ(3, ClampColorStyle(3));
	// A value out of range gives 0, not the nearest end.
	EXPECT_EQ(0, ClampColorStyle(6));
}
