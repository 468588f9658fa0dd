// The layout engine and its drivers on the real driver: the touch rectangle, taps on
// neighbours and on the centred item, the result of an item-out, the title bar's back
// button, a bounded unilateral row, the static slider and the layout's own operations.
#include "MenuFixture.h"

#include "3D/NMTextSceneNode.h"

using namespace irr;

// The tests reach straight into the layout's core, the driver and the static touch event. That way
// they can put the layout in a state without playing through all the frames that lead there.
class UILayoutRun : public MenuFixture
{
protected:
	TestMenu& Open(int count, int symmetric = 1, int link = -1)
	{
		// An earlier menu is destroyed here, so references into it, such as one from Driver(), end
		// with the next Open.
		mMenu.reset(new TestMenu(count, symmetric, link));
		mMenu->CreateMenuItemSceneNode(0);
		mTitleBar->setState(4);
		return static_cast<TestMenu&>(*mMenu);
	}

	// The reference is good only until the layout's driver is deleted or replaced, as two tests
	// below do.
	UIDriver& Driver() { return *mMenu->m_layout.m_pDriver; }
};

TEST_F(UILayoutRun, FiveItemsAtBasePositionOneCentreTheirTouchRectangle)
{
	Open(5);
	const UIDriver& d = Driver();
	EXPECT_EQ(427, (d.m_left + d.m_right) / 2);
	EXPECT_EQ(255, (d.m_top + d.m_bottom) / 2);
	// Half the item width times the four opaque columns, half the height drawn at 1.5.
	EXPECT_EQ(286, d.m_right - 427);
	// An item is 143 x 126. Half of 143 x 4 is 286, and half of 126 x 1.5 is 94.5, cut to 94.
	EXPECT_EQ(94, d.m_bottom - 255);
}

TEST_F(UILayoutRun, ATapTwoItemsRightStepsTheCursorTwiceWithTheMoveSound)
{
	Open(5);
	Settle();
	ASSERT_EQ(UIDS_STABLE, mMenu->m_layout.m_core.state);
	// Its outer half: the nearer neighbour hides its inner half.
	const core::position2d<int> p = ItemAt(2, 40.0f);
	// The opening has sounds of its own; clearing them leaves only those of the tap to count.
	mSound.calls.clear();
	Tap(p.X, p.Y);
	EXPECT_EQ(UIDS_CLICKED, mMenu->m_layout.m_core.state);
	// dx holds the steps still to go, counted in items and positive to the right. Each step is
	// then played as a move of its own, with its own start and stop of sound 52.
	EXPECT_EQ(2, UIDriver::mUIEvent.dx);
	Settle();
	EXPECT_EQ(2, Cursor());
	EXPECT_EQ(2, mSound.Count("Play 52 1"));
	EXPECT_EQ(2, mSound.Count("Stop 52"));
}

TEST_F(UILayoutRun, ATapOnTheCentredItemOpensItsLinkAfterTheItemOut)
{
	Open(5, 1, 1);
	mPath.push(0, false, -1);
	Settle();
	*mPath.active() = 3;
	Settle();
	const core::position2d<int> centre = ItemAt(3);
	EXPECT_EQ(427, centre.X);
	EXPECT_EQ(262, centre.Y);  // 240 + 15 x 1.5: the base position lowers the items
	mSound.calls.clear();
	int result = Tap(centre.X, centre.Y);
	EXPECT_EQ(1, mSound.Count("Play 49 1"));  // the menu's click sound
	EXPECT_EQ(UIDS_ITEM_OUT, mMenu->m_layout.m_core.state);
	// Tap may already return the result, so frames are run only while it is -1, which stands for
	// nothing to report.
	for (int i = 0; i < 100 && result == -1; ++i)
		result = Frame();
	// The link is in the upper 16 bits and the item in the lower: link 1 and item 3 make 65539.
	EXPECT_EQ((1 << 16) | 3, result);
	EXPECT_EQ(UIT_OPENED, mMenu->m_layout.m_core.target);
	EXPECT_EQ(1, mPath.activeFrame());
	// The chosen item stays in the path after the new frame is opened.
	EXPECT_EQ(3, mPath.getStep(1));
}

TEST_F(UILayoutRun, BackFromFrameZeroLeavesButNotWhileItemsFly)
{
	mPath.push(0, false, -1);
	*mPath.active() = 1;
	Open(5);
	// Flying in: the title bar's back button ignores touches.
	Back();
	EXPECT_EQ(UIDS_ITEM_IN, mMenu->m_layout.m_core.state);
	EXPECT_EQ(UIT_NONE, mMenu->m_layout.m_core.target);
	Settle();
	mSound.calls.clear();
	Back();
	EXPECT_EQ(1, mSound.Count("Play 14 0"));
	EXPECT_EQ(UIDS_ITEM_OUT, mMenu->m_layout.m_core.state);
	EXPECT_EQ(UIT_LEAVE, mMenu->m_layout.m_core.target);
	// Flying out: a second back is not taken.
	Back();
	int result = -1;
	for (int i = 0; i < 100 && result == -1; ++i)
		result = Frame();
	// The same packing as for an opened link, with -1 in the upper half for leaving and item 1,
	// the cursor set at the start, in the lower.
	EXPECT_EQ((int)(0xFFFF0000u | 1u), result);
	// The only frame has been popped, and the layout is back at the item-in, ready to be shown
	// again.
	EXPECT_EQ(-1, mPath.getLength());
	EXPECT_EQ(UIDS_ITEM_IN, mMenu->m_layout.m_core.state);
	// CanBack can be taken once: the first call answers true and clears it, so one back is not
	// acted on twice.
	EXPECT_TRUE(mMenu->CanBack());
	EXPECT_FALSE(mMenu->CanBack());
}

TEST_F(UILayoutRun, BackFromALayoutWithoutItemsEndsAtOnce)
{
	// Both kinds of layout are tried, since each has its own way of ending an item-out and has no
	// item here to wait for.
	for (int symmetric : {1, 0})
	{
		Open(0, symmetric);
		mPath.reset();
		mPath.push(2, false, -1);
		Settle();
		// Set by hand because the title bar's back is taken only at rest, not while items fly.
		mMenu->m_layout.m_core.state = UIDS_STABLE;
		mInput->Update();
		// The release on button 0, the back button, is written straight into the title bar, so
		// that the single Update below is the one that handles it.
		mTitleBar->m_nTouchedButton = 0;
		mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
		// The back starts the item-out and ends it in the same frame.
		EXPECT_EQ(0, mMenu->m_layout.Update()) << symmetric;
		// Without this the second round would start with the button still touched.
		mTitleBar->m_nTouchedButton = -1;
		EXPECT_EQ(-1, mPath.getLength());
		EXPECT_EQ(UIDS_ITEM_IN, mMenu->m_layout.m_core.state);
	}
}

TEST_F(UILayoutRun, AFrameOfNoTimeKeepsTheDragSpeed)
{
	Open(5);
	Settle();
	UIDriver& d = Driver();
	mMenu->m_layout.m_core.state = UIDS_MOVING;
	UIDriver::mUIEvent.speed = 1.5f;
	Touch().m_cursorX = 427;
	Touch().m_cursorY = 255;
	Touch().PressButton(0);
	mInput->Update();
	// The touch pad takes its position after the input has been updated. Two such rounds, at 427
	// and 437, give the movement of 10.
	TouchPad::Update();
	Touch().m_cursorX = 437;
	mInput->Update();
	TouchPad::Update();
	ASSERT_EQ(10, TouchPad::GetDX());
	// Speed is distance over time, and a frame of 0 ms would divide by zero, so the old speed has
	// to stay.
	d.UpdateInput(0);
	EXPECT_EQ(1.5f, UIDriver::mUIEvent.speed);
	d.UpdateInput(20);
	// The new speed is 10 / 20 = 0.5 pixels per millisecond, and 1.0 lies halfway between it and
	// the old 1.5.
	EXPECT_EQ(1.0f, UIDriver::mUIEvent.speed);
}

TEST_F(UILayoutRun, ABoundedUnilateralRowStopsAFifthOfAnItemPastItsFirst)
{
	Open(6, 0);
	Settle();
	// With wrapping on, the row would go round to its last item and have no end to stop at.
	mMenu->m_layout.m_core.wrap = false;
	UIDriver& d = Driver();
	mMenu->m_layout.m_core.state = UIDS_MOVING;
	d.m_fOffset = 0.0f;
	float highest = 0.0f;
	for (int i = 0; i < 20; ++i)
	{
		// The drag is set again for each frame, as from a finger that keeps moving: 200 pixels in
		// all, more than the width of an item.
		UIDriver::mUIEvent.dx = 10;
		UIDriver::mUIEvent.kind = UIDriver::KIND_DRAG;
		d.UpdateMoving(33);
		highest = std::max(highest, d.m_fOffset);
	}
	EXPECT_EQ(0, Cursor());
	// The division is between integers: 143 / 5 is 28. The check after it makes sure that the row
	// moved at all, since a row standing still would pass this one too.
	EXPECT_LE(highest, (float)(143 / 5));
	EXPECT_GT(highest, 0.0f);
}

TEST_F(UILayoutRun, AUnilateralLayoutOfOneColumnEndsItsItemOutAtOnce)
{
	Open(4, 0);
	mMenu->m_layout.m_core.columns = 1;
	Settle();
	mMenu->m_layout.m_core.state = UIDS_ITEM_OUT;
	mMenu->m_layout.m_core.target = UIT_NONE;
	// One call is enough: with a single column no neighbours have to fly out first. The target is
	// none, so the end counts as a choice.
	EXPECT_EQ(0, Driver().UpdateItemOut(33));
	EXPECT_EQ(UIT_CHOSEN, mMenu->m_layout.m_core.target);
}

TEST_F(UILayoutRun, TheStaticSliderStepsAtOnceAndNeverChooses)
{
	Open(5, 1, -1);
	mPath.push(0, false, -1);
	UILayout& layout = mMenu->m_layout;
	UIDStaticSlider* slider = new UIDStaticSlider;
	// The old driver is deleted by hand before the slider takes its place, and ResetState then
	// starts the layout over with the new one.
	delete layout.m_pDriver;
	layout.attach(slider);
	layout.ResetState();
	Frame();
	ASSERT_EQ(UIDS_STABLE, layout.m_core.state);
	UIDriver::mUIEvent.dx = 2;
	layout.m_core.state = UIDS_CLICKED;
	mSound.calls.clear();
	Frame();
	EXPECT_EQ(2, Cursor());
	// Both steps are made in one frame with one sound, where the animated driver plays one for
	// each step.
	EXPECT_EQ(1, mSound.Count("Play 52 1"));
	// The centred item: the slider pops the page and reports nothing.
	mPath.push(4, false, -1);
	layout.m_core.state = UIDS_ITEM_OUT;
	EXPECT_EQ(-1, slider->UpdateItemOut(33));
	// The push above made frame 1 active, and the pop brings frame 0 back.
	EXPECT_EQ(0, mPath.activeFrame());
}

TEST_F(UILayoutRun, UnitStateAndJumpsOfTheLayout)
{
	Open(3);
	UILayout& layout = mMenu->m_layout;
	layout.m_unitCores[1].flags = UNIT_LOCKED;
	layout.setUnitState(1, UNIT_OFF);
	// A state is added to the flags already there, while 0, as set below, clears them all, the
	// lock included.
	EXPECT_EQ(UNIT_LOCKED | UNIT_OFF, layout.m_unitCores[1].flags);
	EXPECT_TRUE(layout.m_pUnits[1]->m_dirty);
	layout.setUnitState(1, 0);
	EXPECT_EQ(0, layout.m_unitCores[1].flags);
	// The array of cores is longer than the three units of this menu, so the entry can be written
	// although no unit belongs to it.
	layout.m_unitCores[5].flags = UNIT_NEW;
	layout.setUnitState(5, 0);  // no unit 5
	EXPECT_EQ(UNIT_NEW, layout.m_unitCores[5].flags);

	layout.m_core.target = UIT_BACK;
	layout.m_core.state = UIDS_STABLE;
	// The target alone is not enough: the jump counts only while the items fly in.
	EXPECT_FALSE(layout.IsStateJump(UIT_BACK));
	layout.m_core.state = UIDS_ITEM_IN;
	EXPECT_TRUE(layout.IsStateJump(UIT_BACK));
	EXPECT_EQ(layout.m_unitCores[2].textNode, layout.GetUnitExtendNodeFromIndex(2));
	// The death test runs in a child process, so the failed assertion ends that process and this
	// one goes on.
	EXPECT_DEATH(layout.GetUnitExtendNodeFromIndex(40), "nIndex < k_UnitRootMaxNum");
}

TEST_F(UILayoutRun, ALayoutWithoutDriverReportsNothingAndWithoutRenderingDrawsNothing)
{
	Open(3);
	UILayout& layout = mMenu->m_layout;
	delete layout.m_pDriver;
	// The pointer is cleared as well as deleted, since the layout looks at it in Update and must
	// not find the old address.
	layout.m_pDriver = nullptr;
	EXPECT_EQ(-1, layout.Update());
	layout.m_core.renderEnabled = false;
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	layout.render();
	EXPECT_EQ(Rgba(0, 0, 0, 255), ReadPixel(255 * 2 / 3, (427 - 67) * 2 / 3));
	driver->endScene();
}

TEST_F(UILayoutRun, TheCentredCardIsDrawnWhereItIsPicked)
{
	Open(1);
	Settle();
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	mMenu->DrawUIU();
	// The card, 143 x 126 drawn at 1.5 around (427, 262): blue inside, black beyond its edges.
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), design(427, 262));
	// Half the drawn card is 107 wide and 94 high. The points at 90 and 104 lie just inside these
	// edges, those at 100 and 112 just outside.
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), design(427, 262 - 90));
	EXPECT_EQ(Rgba(0x20, 0x40, 0xC0, 255), design(427 + 104, 262));
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(427, 262 - 100));
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(427 + 112, 262));
	driver->endScene();
}

TEST_F(UILayoutRun, AFingerCatchesTheCoastingStripAndLettingGoLeavesItAtRest)
{
	Open(5);
	Settle();
	// A drag to the left inside the touch rectangle moves the strip.
	Touch().m_cursorX = 500;
	Touch().m_cursorY = 262;
	Touch().PressButton(0);
	Frame();
	// Five steps of 20 pixels, each with a frame of its own, so that the strip has a speed when
	// the finger lifts.
	for (int x = 480; x >= 400; x -= 20)
	{
		Touch().m_cursorX = x;
		Frame();
	}
	EXPECT_EQ(UIDS_MOVING, mMenu->m_layout.m_core.state);
	Touch().ReleaseButton(0);
	Frame();
	EXPECT_EQ(UIDS_MOVING, mMenu->m_layout.m_core.state);  // coasting
	Touch().PressButton(0);
	Frame();
	// A press on a moving strip only holds it. It is not taken as a tap on the item under the
	// finger.
	EXPECT_EQ(UIDS_HELD, mMenu->m_layout.m_core.state);
	Touch().ReleaseButton(0);
	Frame();
	EXPECT_EQ(UIDS_STABLE, mMenu->m_layout.m_core.state);
	// A result of -1 confirms that letting go neither chose an item nor opened a link.
	EXPECT_EQ(-1, Settle());
}

TEST_F(UILayoutRun, OneItemNeverDragsAndATapChoosesIt)
{
	Open(1);
	mPath.push(0, false, -1);
	Settle();
	Touch().m_cursorX = 500;
	Touch().m_cursorY = 262;
	Touch().PressButton(0);
	Frame();
	Touch().m_cursorX = 450;
	Frame();
	// The finger has moved 50 pixels to the left, which would drag a longer strip, but a single
	// item has no neighbour to move to.
	EXPECT_NE(UIDS_MOVING, mMenu->m_layout.m_core.state);
	Touch().ReleaseButton(0);
	// This frame takes in the release, so that the tap below starts as a new press.
	Frame();
	const core::position2d<int> centre = ItemAt(0);
	int result = Tap(centre.X, centre.Y);
	for (int i = 0; i < 100 && result == -1; ++i)
		result = Frame();
	EXPECT_EQ(0, result);  // no link: chosen, link 0, item 0
	EXPECT_EQ(UIT_CHOSEN, mMenu->m_layout.m_core.target);
}
