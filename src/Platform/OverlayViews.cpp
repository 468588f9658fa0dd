/*
 * Keeps the place, clip and change record of the overlay's views and paints a label and a text
 * field, with decoders that turn 16-bit or UTF-8 text into characters. The setters of what is
 * shown go through Update, which raises the version when a value differs; PendingArea then tells
 * how much of the picture to paint again. Painting decodes the stored text, measures it and draws
 * it with the shared regular font.
 */
#include "Platform/OverlayViews.h"

#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"

#include <algorithm>

namespace
{
	const char32_t kReplacement = 0xFFFD;

	//! Top of a line of this size centred in a height, and its baseline.
	int CentredBaseline(int height, int pixels)
	{
		const OverlayFont::LineMetrics line = OverlayFont::Shared().Line(pixels);
		// Height 20 with ascent 12 and descent 4 gives (20 - 16) / 2 + 12 = 14. A line taller than
		// the height sticks out on both sides.
		return (height - (line.ascent + line.descent)) / 2 + line.ascent;
	}
}

std::u32string OverlayDecode(const std::u16string& text)
{
	std::u32string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i)
	{
		const char32_t u = text[i];
		if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
		{
			// Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
			// extra step of i skips the second half.
			out.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
			++i;
		}
		else
			out.push_back(u >= 0xD800 && u < 0xE000 ? kReplacement : u);
	}
	return out;
}

std::u32string OverlayDecodeUtf8(const std::string& text)
{
	std::u32string out;
	for (size_t i = 0; i < text.size();)
	{
		const unsigned char b = static_cast<unsigned char>(text[i]);
		// The lead byte tells how many bytes follow; -1 marks one that cannot start a character.
		const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
		char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
		bool good = extra >= 0 && i + extra < text.size();
		for (int k = 1; good && k <= extra; ++k)
		{
			const unsigned char next = static_cast<unsigned char>(text[i + k]);
			good = (next & 0xC0) == 0x80;
			// Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
			c = (c << 6) | (next & 0x3F);
		}
		// Overlong forms, surrogates and values past the last character are not text.
		static const char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
		// Testing good first keeps an extra of -1 from indexing kLeast.
		good = good && c >= kLeast[extra] && c <= 0x10FFFF && (c < 0xD800 || c >= 0xE000);
		out.push_back(good ? c : kReplacement);
		// After a bad sequence only one byte is skipped, so a valid character right behind it is
		// still read. A cut-off E2 82 gives two replacements.
		i += good ? extra + 1 : 1;
	}
	return out;
}

// ---- OverlayView

OverlayView::~OverlayView()
{
	// The derived part is already destroyed here, so a virtual call made during the removal no
	// longer reaches its overrides.
	RemoveFromLayer();
}

void OverlayView::SetFrame(float x, float y, float width, float height)
{
	mWidth = width;
	mHeight = height;
	mCenterX = x + width / 2;
	mCenterY = y + height / 2;
}

void OverlayView::ChangedArea(int x, int y, int width, int height)
{
	// The version grows even for an empty area or when the whole is already pending; only the
	// recorded area stays as it was.
	++mVersion;
	if (mChangedWhole || width <= 0 || height <= 0)
		return;
	if (mChanged.width <= 0 || mChanged.height <= 0)
	{
		mChanged = WindowRect{x, y, width, height};
		return;
	}
	// The record is one rectangle around both areas: (0, 0, 10, 10) and (20, 5, 10, 10) become (0,
	// 0, 30, 15), gap included.
	const int left = std::min(mChanged.x, x), top = std::min(mChanged.y, y);
	const int right = std::max(mChanged.x + mChanged.width, x + width);
	const int bottom = std::max(mChanged.y + mChanged.height, y + height);
	mChanged = WindowRect{left, top, right - left, bottom - top};
}

bool OverlayView::PaintArea(OverlayCanvas&, int, int) const
{
	return false;
}

bool OverlayView::PendingArea(WindowRect& area) const
{
	area = mChanged;
	return !mChangedWhole;
}

OverlayView::Rect OverlayView::Frame() const
{
	return Rect{mCenterX - mWidth / 2, mCenterY - mHeight / 2, mWidth, mHeight};
}

void OverlayView::SetCenter(float x, float y)
{
	mCenterX = x;
	mCenterY = y;
}

void OverlayView::SetRotation(float radians)
{
	mRotation = radians;
}

void OverlayView::SetClip(const WindowRect& clip)
{
	// The version stays, as the clip changes which part is seen and not the picture itself.
	mClip = clip;
	mClipped = true;
}

void OverlayView::RemoveFromLayer()
{
	if (mLayer)
		mLayer->RemoveSubview(this);
}

bool OverlayView::InsertText(const std::u32string&)
{
	return false;
}

bool OverlayView::KeyDown(int)
{
	return false;
}

// ---- OverlayLabel

void OverlayLabel::SetText(const std::u16string& text)
{
	Update(mText, text);
}

void OverlayLabel::SetFontSize(int pixels)
{
	Update(mFontSize, pixels);
}

void OverlayLabel::SetTextColour(OverlayColour colour)
{
	Update(mColour, colour);
}

void OverlayLabel::SetShadow(OverlayColour colour, int dx, int dy)
{
	Update(mShadow, colour);
	Update(mShadowX, dx);
	Update(mShadowY, dy);
}

void OverlayLabel::SetAlignment(OverlayAlign align)
{
	Update(mAlign, align);
}

void OverlayLabel::Paint(OverlayCanvas& canvas) const
{
	PaintBox(canvas, 0, 0, canvas.Width(), canvas.Height());
}

void OverlayLabel::PaintBox(OverlayCanvas& canvas, int left, int top, int boxWidth, int boxHeight) const
{
	OverlayFont& font = OverlayFont::Shared();
	if (mText.empty() || mFontSize <= 0 || !font.Ready())
		return;
	// The text is shortened before it is measured, so the alignment works with the width really
	// drawn. In a box of 100 at left 10, a text of 30 starts at 10, 45 or 80 for left, centre or
	// right.
	const std::u32string text = font.FitTail(OverlayDecode(mText), mFontSize, boxWidth);
	const int width = font.Measure(text, mFontSize);
	const int x = left + (mAlign == OverlayAlign::Left ? 0
		: mAlign == OverlayAlign::Right                ? boxWidth - width
													   : (boxWidth - width) / 2);
	const int baseline = top + CentredBaseline(boxHeight, mFontSize);
	if (mShadow.a)
		font.Draw(canvas, text, mFontSize, x + mShadowX, baseline + mShadowY, mShadow);
	font.Draw(canvas, text, mFontSize, x, baseline, mColour);
}

// ---- OverlayTextField

void OverlayTextField::SetText(const std::u16string& text)
{
	// The limit counts 16-bit units, and 0 means none.
	Update(mText, mMaxLength && text.size() > mMaxLength ? text.substr(0, mMaxLength) : text);
}

void OverlayTextField::SetMaxLength(size_t length)
{
	mMaxLength = length;
	// Cuts the present text to the new limit. SetText builds a new string before it assigns, so
	// the field can be passed to itself.
	SetText(mText);
}

void OverlayTextField::SetFontSize(int pixels)
{
	Update(mFontSize, pixels);
}

void OverlayTextField::SetTextColour(OverlayColour colour)
{
	Update(mColour, colour);
}

bool OverlayTextField::InsertText(const std::u32string& text)
{
	// Typed text gathers in a copy and is set once, so a whole insertion raises the version at
	// most once, and not at all when every character was refused.
	std::u16string grown = mText;
	for (char32_t c : text)
	{
		// The field holds 16-bit units, as the game's buffers do: characters beyond
		// them would come back cut, so they are not taken; nor are controls.
		if (c < 0x20 || c == 0x7F || c > 0xFFFF || (c >= 0xD800 && c < 0xE000))
			continue;
		if (mMaxLength && grown.size() >= mMaxLength)
			break;
		grown.push_back(static_cast<char16_t>(c));
	}
	SetText(grown);
	return true;
}

bool OverlayTextField::KeyDown(int key)
{
	if (key == KEY_BACKSPACE)
	{
		// One 16-bit unit goes, which is a whole typed character because InsertText takes no
		// surrogates.
		if (!mText.empty())
			SetText(mText.substr(0, mText.size() - 1));
	}
	else if (key == KEY_RETURN)
	{
		// The handler's answer is not used; the key counts as taken either way.
		if ((!mReturnNeedsText || !mText.empty()) && mShouldReturn)
			mShouldReturn(*this);
	}
	return true;
}

void OverlayTextField::Paint(OverlayCanvas& canvas) const
{
	OverlayFont& font = OverlayFont::Shared();
	if (mFontSize <= 0 || !font.Ready())
		return;
	const bool editing = Layer() && Layer()->FirstResponder() == this;
	// The stars are counted after decoding, so a surrogate pair shows as one.
	const std::u32string text = mSecure ? std::u32string(OverlayDecode(mText).size(), U'*') : OverlayDecode(mText);
	const int width = font.Measure(text, mFontSize);
	// The caret's two pixels are kept free at the right: on a canvas of 100, a text of 130 starts
	// at -32, ends at 98, and the caret fills the rest.
	const int caret = editing ? 2 : 0;
	// A text longer than the field scrolls so that its end and the caret stay in sight.
	const int x = std::min(0, canvas.Width() - caret - width);
	const int baseline = CentredBaseline(canvas.Height(), mFontSize);
	font.Draw(canvas, text, mFontSize, x, baseline, mColour);
	if (editing)
	{
		const OverlayFont::LineMetrics line = font.Line(mFontSize);
		canvas.Fill(x + width, baseline - line.ascent, caret, line.ascent + line.descent, mColour);
	}
}
