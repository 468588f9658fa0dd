// The phone's alert: a panel with a title, a message and one or more buttons, laid over
// everything else on the overlay. While it shows it takes every touch; a tap that starts
// and ends on one button closes it and reports that button's index (0 first).
//
// It is a view like the others: placed in the portrait surface's points and turned like
// the native views, so it reads upright on the landscape side in use.
#ifndef CORTEX_PLATFORM_OVERLAYALERT_H
#define CORTEX_PLATFORM_OVERLAYALERT_H

#include "Platform/OverlayViews.h"

#include <functional>
#include <string>
#include <vector>

class OverlayAlert : public OverlayView
{
public:
	enum
	{
		WIDTH = 284,
		MIN_HEIGHT = 120
	};

	void SetTitle(const std::u16string& title);
	const std::u16string& Title() const { return mTitle; }
	void SetMessage(const std::u16string& message);
	const std::u16string& Message() const { return mMessage; }
	//! Adds a button at the end of the row; its index.
	int AddButton(const std::u16string& label);
	int ButtonCount() const { return static_cast<int>(mButtons.size()); }
	const std::u16string& ButtonLabel(int index) const { return mButtons[static_cast<size_t>(index)]; }
	//! Called once with the button's index when a tap closes the alert.
	void SetOnDismiss(std::function<void(int)> handler) { mOnDismiss = std::move(handler); }

	//! Lays the alert out in the middle of the portrait surface with the turn given, puts it
	//! on top of the overlay and clears the last answer.
	void Show(Overlay& overlay, float turn);
	bool IsShown() const { return Layer() != nullptr; }
	//! The button that closed it last, -1 while open or never closed.
	int DismissedIndex() const { return mDismissed; }
	//! Closes it as a tap on the button would (an index outside the buttons closes it
	//! with -1).
	void Dismiss(int index);

	//! The button under a point of the portrait surface, -1 when none.
	int ButtonAt(float x, float y) const;
	//! A touch in the portrait surface's points (phase 0 began, 1 moved, 3 ended,
	//! 4 cancelled); true: the alert took it (it takes every touch while it shows).
	bool HandleTouch(int phase, float x, float y);
	//! Gives the touch to the topmost alert showing in the overlay; false when none shows.
	static bool DeliverTouch(Overlay& overlay, int phase, float x, float y);

	//! The button's rectangle inside the alert (before the turn).
	Rect ButtonRect(int index) const;
	void Paint(OverlayCanvas& canvas) const override;

	//! The message as lines that fit the panel (at most twelve).
	std::vector<std::u32string> MessageLines() const;

private:
	void Layout();

	std::u16string mTitle;
	std::u16string mMessage;
	std::vector<std::u16string> mButtons;
	std::function<void(int)> mOnDismiss;
	int mDismissed = -1;
	int mPressed = -1;
};

#endif
