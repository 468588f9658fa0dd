/*
 * Runs a modal panel from layout to answer. Show fixes the frame through Layout, whose height
 * comes from the wrapped message and the button rows, then joins the overlay. DeliverTouch finds
 * the topmost visible alert, HandleTouch tracks the pressed button, and a matching release ends in
 * Dismiss, which calls the handler. Paint and ButtonAt both take the buttons' places from
 * ButtonRect, and Layout and Paint both wrap with MessageLines, so the picture, the panel's size
 * and the touch areas agree.
 */
#include "Platform/OverlayAlert.h"

#include "Platform/Overlay.h"
#include "Platform/OverlayColours.h"
#include "Platform/OverlayFont.h"

#include <algorithm>
#include <cmath>

namespace
{
	const int kTitlePixels = 18;
	const int kMessagePixels = 15;
	const int kLineHeight = 19;
	const int kMargin = 14;
	const int kButtonHeight = 38;
	const int kButtonGap = 8;
	const int kMaxLines = 12;

	const OverlayColour kPanel{24, 40, 82, 235};
	const OverlayColour kEdge{200, 210, 235, 255};
	using OverlayColours::kButton;
	using OverlayColours::kButtonPressed;
	using OverlayColours::kText;

	//! Buttons share one row up to two; more stand one under the other.
	int ButtonRows(int count)
	{
		return count <= 2 ? (count > 0 ? 1 : 0) : count;
	}

	void DrawCentred(OverlayCanvas& canvas, const std::u32string& text, int pixels, int x, int width, int top,
		int height)
	{
		OverlayFont& font = OverlayFont::Shared();
		const std::u32string fitted = font.FitTail(text, pixels, width);
		const OverlayFont::LineMetrics line = font.Line(pixels);
		const int baseline = top + (height - (line.ascent + line.descent)) / 2 + line.ascent;
		font.Draw(canvas, fitted, pixels, x + (width - font.Measure(fitted, pixels)) / 2, baseline, kText);
	}
}

void OverlayAlert::SetTitle(const std::u16string& title)
{
	Update(mTitle, title);
}

// The height is worked out only in Show, so a longer message set while the alert is up keeps the
// old panel size.
void OverlayAlert::SetMessage(const std::u16string& message)
{
	Update(mMessage, message);
}

int OverlayAlert::AddButton(const std::u16string& label)
{
	mButtons.push_back(label);
	Changed();
	return ButtonCount() - 1;
}

std::vector<std::u32string> OverlayAlert::MessageLines() const
{
	std::vector<std::u32string> lines;
	OverlayFont& font = OverlayFont::Shared();
	if (mMessage.empty() || !font.Ready())
		return lines;
	const int width = WIDTH - 2 * kMargin;
	const std::u32string text = OverlayDecode(mMessage);
	std::u32string line;
	std::u32string word;
	// Ends the word in progress: it joins the line if both fit, else the line is closed and the
	// word starts the next one. An empty word does nothing, so a run of spaces counts as one.
	auto flushWord = [&]() {
		if (word.empty())
			return;
		const std::u32string joined = line.empty() ? word : line + U" " + word;
		if (font.Measure(joined, kMessagePixels) <= width)
		{
			line = joined;
			word.clear();
			return;
		}
		if (!line.empty())
			lines.push_back(line);
		// A word wider than a line (a web address) is broken where the line is full, so
		// all of it reads.
		while (word.size() > 1 && font.Measure(word, kMessagePixels) > width)
		{
			// At least one character is taken each time, even one wider than the panel, or the
			// loop would never end.
			size_t fits = 1;
			while (fits < word.size() && font.Measure(word.substr(0, fits + 1), kMessagePixels) <= width)
				++fits;
			lines.push_back(word.substr(0, fits));
			word.erase(0, fits);
		}
		line = word;
		word.clear();
	};
	for (char32_t c : text)
	{
		if (c == U'\n')
		{
			flushWord();
			// Pushed even when empty, so two newlines in a row leave a blank line; a single
			// newline ending the message adds none.
			lines.push_back(line);
			line.clear();
		}
		else if (c == U' ' || c == U'\t')
			flushWord();
		else
			word.push_back(c);
	}
	flushWord();
	if (!line.empty())
		lines.push_back(line);
	if (lines.size() > static_cast<size_t>(kMaxLines))
		lines.resize(kMaxLines);
	return lines;
}

void OverlayAlert::Layout()
{
	const int lines = static_cast<int>(MessageLines().size());
	const int rows = ButtonRows(ButtonCount());
	// A title, two message lines and two buttons come to 14 + 26 + 38 + 14 + 46 + 14 - 8 = 144;
	// the last term takes off the gap below the final row.
	int height = kMargin + (mTitle.empty() ? 0 : 26) + lines * kLineHeight + kMargin +
				 rows * (kButtonHeight + kButtonGap) + kMargin - (rows ? kButtonGap : 0);
	height = std::max(height, static_cast<int>(MIN_HEIGHT));
	// The portrait surface's middle.
	SetFrame(160.0f - WIDTH / 2.0f, 240.0f - height / 2.0f, WIDTH, static_cast<float>(height));
	Changed();
}

void OverlayAlert::Show(Overlay& overlay, float turn)
{
	mDismissed = -1;
	mPressed = -1;
	SetRotation(turn);
	Layout();
	SetHidden(false);
	overlay.AddSubview(this);
}

void OverlayAlert::Dismiss(int index)
{
	if (!IsShown())
		return;
	mDismissed = index >= 0 && index < ButtonCount() ? index : -1;
	mPressed = -1;
	// The alert leaves the overlay before the handler runs, so the handler can Show it again.
	RemoveFromLayer();
	if (mOnDismiss)
		mOnDismiss(mDismissed);
}

OverlayView::Rect OverlayAlert::ButtonRect(int index) const
{
	const int count = ButtonCount();
	if (index < 0 || index >= count)
		return Rect{};
	const int rows = ButtonRows(count);
	const float inner = WIDTH - 2.0f * kMargin;
	// Counted up from the panel's bottom: at height 144 a single row starts at 144 - 14 - 46 + 8 =
	// 92. Two buttons are (256 - 8) / 2 = 124 wide, the second at x = 146.
	const float rowTop = Height() - kMargin - rows * (kButtonHeight + kButtonGap) + kButtonGap;
	if (count <= 2)
	{
		const float w = count == 1 ? inner : (inner - kButtonGap) / 2;
		return Rect{kMargin + index * (w + kButtonGap), rowTop, w, static_cast<float>(kButtonHeight)};
	}
	return Rect{static_cast<float>(kMargin), rowTop + index * (kButtonHeight + kButtonGap), inner,
		static_cast<float>(kButtonHeight)};
}

int OverlayAlert::ButtonAt(float x, float y) const
{
	// Into the alert's own upright frame: undo the turn about its centre.
	const float dx = x - CenterX(), dy = y - CenterY();
	// With a quarter turn (c = 0, s = 1) and a 284 x 144 panel centred at (160, 240), the touch
	// (120, 300) gives u = 60 + 142 = 202 and v = 40 + 72 = 112, inside the second of two buttons.
	const float c = std::cos(Rotation()), s = std::sin(Rotation());
	const float u = dx * c + dy * s + Width() / 2;
	const float v = -dx * s + dy * c + Height() / 2;
	for (int i = 0; i < ButtonCount(); ++i)
	{
		const Rect r = ButtonRect(i);
		if (u >= r.x && u < r.x + r.width && v >= r.y && v < r.y + r.height)
			return i;
	}
	return -1;
}

// A press that starts off the buttons stores -1 and cannot become a tap. Moves change nothing, so
// a finger may slide off a button and come back before lifting.
bool OverlayAlert::HandleTouch(int phase, float x, float y)
{
	if (!IsShown() || IsHidden())
		return false;
	const int button = ButtonAt(x, y);
	switch (phase)
	{
	case 0:
		Update(mPressed, button);
		break;
	case 3:
		if (mPressed >= 0 && mPressed == button)
			Dismiss(button);
		else
			Update(mPressed, -1);
		break;
	case 4:
		Update(mPressed, -1);
		break;
	default:
		break;
	}
	return true;
}

bool OverlayAlert::DeliverTouch(Overlay& overlay, int phase, float x, float y)
{
	// A copy of the list, since the touch can dismiss the alert and so change the overlay's own
	// entries.
	const std::vector<OverlayView*> views = overlay.Subviews();
	for (auto it = views.rbegin(); it != views.rend(); ++it)
		if (auto* alert = dynamic_cast<OverlayAlert*>(*it))
			if (!alert->IsHidden())
				return alert->HandleTouch(phase, x, y);
	return false;
}

void OverlayAlert::Paint(OverlayCanvas& canvas) const
{
	const int w = canvas.Width(), h = canvas.Height();
	canvas.Fill(0, 0, w, h, kEdge);
	canvas.Fill(2, 2, w - 4, h - 4, kPanel);
	if (!OverlayFont::Shared().Ready())
		return;
	// The steps down from here have to match the sum in Layout, or the text would run into the
	// buttons.
	int top = kMargin;
	if (!mTitle.empty())
	{
		DrawCentred(canvas, OverlayDecode(mTitle), kTitlePixels, kMargin, w - 2 * kMargin, top, 24);
		top += 26;
	}
	for (const std::u32string& line : MessageLines())
	{
		DrawCentred(canvas, line, kMessagePixels, kMargin, w - 2 * kMargin, top, kLineHeight);
		top += kLineHeight;
	}
	for (int i = 0; i < ButtonCount(); ++i)
	{
		const Rect r = ButtonRect(i);
		const int bx = static_cast<int>(r.x), by = static_cast<int>(r.y);
		const int bw = static_cast<int>(r.width), bh = static_cast<int>(r.height);
		canvas.Fill(bx, by, bw, bh, kEdge);
		canvas.Fill(bx + 1, by + 1, bw - 2, bh - 2, i == mPressed ? kButtonPressed : kButton);
		DrawCentred(canvas, OverlayDecode(mButtons[static_cast<size_t>(i)]), kMessagePixels, bx + 4, bw - 8, by, bh);
	}
}
