#include "MediaPlayer/OverlayClipView.h"

#include <algorithm>
#include <cmath>

void OverlayClipView::AddSubview(OverlayLabel* label)
{
	if (!label)
		return;
	RemoveSubview(label);
	Child c;
	c.label = label;
	mChildren.push_back(std::move(c));
	Refresh();
}

void OverlayClipView::RemoveSubview(OverlayLabel* label)
{
	mChildren.erase(std::remove_if(mChildren.begin(), mChildren.end(), [&](const Child& c) { return c.label == label; }),
		mChildren.end());
	Refresh();
}

std::vector<float> OverlayClipView::Signature() const
{
	std::vector<float> s;
	s.reserve(mChildren.size() * 6);
	for (const Child& c : mChildren)
	{
		s.push_back(static_cast<float>(c.label->Version()));
		s.push_back(c.label->IsHidden() ? 1.0f : 0.0f);
		s.push_back(c.label->CenterX());
		s.push_back(c.label->CenterY());
		s.push_back(c.label->Width());
		s.push_back(c.label->Height());
	}
	return s;
}

void OverlayClipView::Refresh()
{
	std::vector<float> s = Signature();
	if (s != mShown)
	{
		mShown = std::move(s);
		Changed();
	}
}

void OverlayClipView::Paint(OverlayCanvas& canvas) const
{
	for (const Child& c : mChildren)
	{
		const OverlayLabel& label = *c.label;
		if (label.IsHidden())
			continue;
		const int w = static_cast<int>(std::lround(label.Width()));
		const int boxHeight = static_cast<int>(std::lround(label.Height()));
		// A label does not clip its own text: a line taller than the label (an underscore
		// or a descender below a row's bottom) shows up to half the font's size above and
		// below it, within this view's bounds.
		const int margin = std::max(0, label.FontSize() / 2);
		const int h = boxHeight + 2 * margin;
		const int left = static_cast<int>(std::floor(label.CenterX() - label.Width() / 2 + 0.5f));
		const int top = static_cast<int>(std::floor(label.CenterY() - label.Height() / 2 + 0.5f)) - margin;
		// Wholly outside: nothing to show, and its picture need not be made.
		if (w <= 0 || boxHeight <= 0 || left >= canvas.Width() || top >= canvas.Height() || left + w <= 0 ||
			top + h <= 0)
			continue;
		if (!c.picture || c.version != label.Version() || c.picture->Width() != w || c.picture->Height() != h)
		{
			c.picture.reset(new OverlayCanvas(w, h));
			label.PaintBox(*c.picture, 0, margin, w, boxHeight);
			c.version = label.Version();
		}
		// The label's picture is premultiplied: laid over with its own alpha as coverage.
		const OverlayCanvas& p = *c.picture;
		for (int y = std::max(0, -top); y < h && top + y < canvas.Height(); ++y)
			for (int x = std::max(0, -left); x < w && left + x < canvas.Width(); ++x)
			{
				const OverlayColour px = p.At(x, y);
				if (px.a == 0)
					continue;
				const OverlayColour straight{static_cast<std::uint8_t>(px.r * 255 / px.a),
					static_cast<std::uint8_t>(px.g * 255 / px.a), static_cast<std::uint8_t>(px.b * 255 / px.a), 255};
				canvas.Blend(left + x, top + y, straight, px.a);
			}
	}
}
