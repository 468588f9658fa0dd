// The online screens' menus: presses, holds, releases and clicks, frame by frame as the
// host runs them (the menu's update, then the frame's touch).
#include "TavnetFixture.h"

#include "System/Menu.h"

namespace
{
	tavnet::_event Touch(int type, int x, int y)
	{
		tavnet::_event e;
		// Set for the press alone, so a hold in a later frame does not read as a new press.
		e.justPressed = type == tavnet::TOUCH_PRESS;
		e.type = type;
		e.x = x;
		e.y = y;
		return e;
	}

	//! Runs frames: each a touch type at a point; returns the frame (1-based) of each click.
	std::vector<int> RunFrames(Menu& menu, const RecordingObserver& o, const std::vector<tavnet::_event>& frames)
	{
		std::vector<int> clicks;
		// Events the observer already holds are skipped; only those raised by these frames count.
		size_t seen = o.events.size();
		for (size_t f = 0; f < frames.size(); ++f)
		{
			menu.Update();
			menu.HandleEvent(frames[f]);
			// Checked after both calls, so a click from the update and one from the touch get the
			// same frame number.
			for (; seen < o.events.size(); ++seen)
				clicks.push_back((int)f + 1);
		}
		return clicks;
	}

	const tavnet::_TouchRect kRect = {0, 283, 72, 32};
}

TEST(TavnetMenu, QuickTapClicksAtTheSixthFrameAfterThePress)
{
	RecordingObserver o;
	Menu menu(0, 0);
	menu.AddMenuItem(&o, 7, "Back", kRect);
	// Types: 1 presses, 3 holds, 2 releases, 0 is no touch. The press is frame 1 and the release
	// frame 3, yet the click comes at frame 7; frames 8 and 9 show that it does not repeat.
	std::vector<tavnet::_event> frames = {Touch(1, 10, 290), Touch(3, 10, 290), Touch(2, 10, 290)};
	for (int i = 0; i < 6; ++i)
		frames.push_back(Touch(0, 10, 290));
	EXPECT_EQ(RunFrames(menu, o, frames), std::vector<int>{7});
	EXPECT_EQ(o.events, std::vector<std::string>{"click 7"});
	EXPECT_EQ(menu.GetSelectedIndex(), -1);
}

TEST(TavnetMenu, HeldTenFramesClicksAtTheRelease)
{
	RecordingObserver o;
	Menu menu(0, 0);
	menu.AddMenuItem(&o, 7, "Back", kRect);
	std::vector<tavnet::_event> frames = {Touch(1, 10, 290)};
	// Holds fill frames 2 to 10, so the release is frame 11 and clicks in that same frame, without
	// the quick tap's wait.
	for (int i = 0; i < 9; ++i)
		frames.push_back(Touch(3, 10, 290));
	frames.push_back(Touch(2, 10, 290));
	frames.push_back(Touch(0, 10, 290));
	EXPECT_EQ(RunFrames(menu, o, frames), std::vector<int>{11});
}

TEST(TavnetMenu, SlidingOffNeverClicks)
{
	RecordingObserver o;
	Menu menu(0, 0);
	MenuItem* item = menu.AddMenuItem(&o, 7, "Back", kRect);
	// The release at (200, 100) lies outside kRect. Ten idle frames follow, longer than a quick
	// tap's delay, so a late click would show.
	std::vector<tavnet::_event> frames = {Touch(1, 10, 290), Touch(3, 10, 290), Touch(3, 200, 100), Touch(2, 200, 100)};
	for (int i = 0; i < 10; ++i)
		frames.push_back(Touch(0, 200, 100));
	EXPECT_TRUE(RunFrames(menu, o, frames).empty());
	EXPECT_FALSE(item->IsSelected());
}

TEST(TavnetMenu, ItemsSlotsAndStates)
{
	RecordingObserver o;
	Menu menu(5, 10);
	for (int i = 0; i < 10; ++i)
		menu.AddMenuItem(&o, 100 + i, nullptr, tavnet::_TouchRect{0, 0, 50, 50});
	// The tenth item, id 109, gets no slot.
	EXPECT_EQ(menu.GetCount(), 9);
	EXPECT_EQ(menu.GetItem(9), nullptr);
	EXPECT_EQ(menu.GetItem(10), nullptr);
	EXPECT_EQ(menu.GetItemById(104), menu.GetItem(4));
	// The menu's origin (5, 10) is added to the item's own (0, 0).
	EXPECT_EQ(menu.GetItem(0)->GetRect().x, 5);
	EXPECT_EQ(menu.GetItem(0)->GetRect().y, 10);

	// Overlapping items: the lower slot takes the press; a disabled one none.
	menu.GetItem(0)->SetEnable(false);
	// (6, 11) lies in all nine shifted rectangles, so slot 1 wins only because slot 0 is disabled.
	menu.HandleEvent(Touch(1, 6, 11));
	EXPECT_EQ(menu.GetSelectedIndex(), 1);
	// An invisible item stays disabled.
	MenuItem* item = menu.GetItem(2);
	item->SetVisible(false);
	item->SetEnable(true);
	EXPECT_FALSE(item->IsEnable());
	// Showing the item is enough; no second SetEnable is needed.
	item->SetVisible(true);
	EXPECT_TRUE(item->IsEnable());
	item->SetFont(-1);
	EXPECT_EQ(item->GetFont(), 2);
	item->SetTitle(nullptr);
	EXPECT_EQ(item->GetTitle(), nullptr);
	item->SetTitle("Go");
	EXPECT_STREQ(item->GetTitle(), "Go");
}

TEST(TavnetMessageBox, TextsAndTouchArea)
{
	CTavnetMessageBox box("Title", nullptr);
	EXPECT_STREQ(box.GetTitle(), "Title");
	EXPECT_EQ(box.GetText(), nullptr);
	box.SetText("Body");
	// A null text keeps the old one, while a null title below clears it.
	box.SetText(nullptr);
	EXPECT_STREQ(box.GetText(), "Body");
	box.SetTitle(nullptr);
	EXPECT_EQ(box.GetTitle(), nullptr);
	EXPECT_TRUE(box.IsOn(tavnet::_TouchPoint{100, 76}));
	// The last point inside: x 388 and y 236 are already out.
	EXPECT_TRUE(box.IsOn(tavnet::_TouchPoint{387, 235}));
	EXPECT_FALSE(box.IsOn(tavnet::_TouchPoint{388, 100}));
	EXPECT_FALSE(box.IsOn(tavnet::_TouchPoint{200, 236}));
}
