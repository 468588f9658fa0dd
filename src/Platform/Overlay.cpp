/*
 * Keeps a bottom-to-top list of borrowed views and draws each visible one as a textured quad. Draw
 * runs the chain: Place gives the window box, a clip may cut or drop it, and Upload repaints the
 * texture when the view's version differs from the one recorded in its entry. A view's mLayer
 * points back here while it has an entry, and adding and removing keep the two in step. Textures
 * of removed views wait in mDeadTextures until Draw or ReleaseGL, which run with a GL context.
 */
#include "Platform/Overlay.h"

#include "Platform/GLView.h"

#include <SDL.h>
#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

namespace
{
	const float kQuarterTurn = 1.5707963f;
	// Larger views are cut to this many pixels a side (the window is smaller anyway).
	const int kMaxSide = 1024;

	// Rounds to the nearest pixel, then clamps: 119.6 gives 120, -3 gives 0 and 1500 gives 1024.
	// Place and Upload both size through this, so quad and texture match.
	int Pixels(float size)
	{
		return std::clamp(static_cast<int>(std::lround(size)), 0, kMaxSide);
	}

	// The texture corner shown at the window box's top left, top right, bottom left and
	// bottom right, per quarter turn clockwise.
	const GLfloat kCorners[4][8] = {
		{0, 0, 1, 0, 0, 1, 1, 1},
		{0, 1, 0, 0, 1, 1, 1, 0},
		{1, 1, 0, 1, 1, 0, 0, 0},
		{1, 0, 1, 1, 0, 0, 0, 1},
	};
}

Overlay::~Overlay()
{
	for (Entry& e : mEntries)
		e.view->mLayer = nullptr;
}

std::vector<OverlayView*> Overlay::Subviews() const
{
	std::vector<OverlayView*> views;
	for (const Entry& e : mEntries)
		views.push_back(e.view);
	return views;
}

void Overlay::AddSubview(OverlayView* view)
{
	if (!view)
		return;
	if (view->mLayer == this)
	{
		// Brought to the top, keeping its texture.
		auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.view == view; });
		// Moves just this entry to the end: A, B, C becomes B, C, A. The entry has to exist, since
		// it + 1 would otherwise run past the end; mLayer == this stands for that.
		std::rotate(it, it + 1, mEntries.end());
		return;
	}
	view->RemoveFromLayer();
	view->mLayer = this;
	mEntries.push_back(Entry{view, 0, 0});
}

void Overlay::RemoveSubview(OverlayView* view)
{
	auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.view == view; });
	if (it == mEntries.end())
		return;
	// The keyboard is given up while the view still belongs here, so mFirstResponder does not go
	// on pointing at a view that has left.
	ResignFirstResponder(view);
	if (it->texture)
		mDeadTextures.push_back(it->texture);
	view->mLayer = nullptr;
	mEntries.erase(it);
}

bool Overlay::MakeFirstResponder(OverlayView* view)
{
	if (!view || view->mLayer != this)
		return false;
	if (mFirstResponder == view)
		return true;
	if (mFirstResponder)
		mFirstResponder->Changed();
	mFirstResponder = view;
	view->Changed();
	SetTextInput(true);
	return true;
}

void Overlay::ResignFirstResponder(OverlayView* view)
{
	if (!view || mFirstResponder != view)
		return;
	mFirstResponder = nullptr;
	view->Changed();
	SetTextInput(false);
}

void Overlay::SetTextInput(bool on)
{
	// SDL sends text events only while text input runs; it starts with the video
	// subsystem on the desktop, so it is stopped again whenever no view types.
	if (!SDL_WasInit(SDL_INIT_VIDEO))
		return;
	if (on)
		SDL_StartTextInput();
	else
		SDL_StopTextInput();
}

bool Overlay::InsertText(const std::string& utf8)
{
	return mFirstResponder && mFirstResponder->InsertText(OverlayDecodeUtf8(utf8));
}

bool Overlay::KeyDown(int key)
{
	if (!mFirstResponder)
		return false;
	mFirstResponder->KeyDown(key);
	return true;
}

// For example, an unturned 284 x 120 view centred at (160, 240) with HomeLeft gets one quarter
// turn, so its sides swap to 120 x 284. Its centre maps to (480 - 240, 160) = (240, 160), and the
// box starts at x = 180, y = 18.
Overlay::Placement Overlay::Place(const OverlayView& view, LandscapeSide side)
{
	const bool clockwise = side == LandscapeSide::HomeLeft;
	// The window shows the portrait surface turned a quarter turn one way or the other;
	// the view's own turn adds to it.
	const long turns = std::lround((view.Rotation() + (clockwise ? kQuarterTurn : -kQuarterTurn)) / kQuarterTurn);
	Placement p;
	// C++ remainders keep the sign, so -1 % 4 is -1; adding 4 and taking the remainder again gives
	// 3, a valid row of kCorners.
	p.quarterTurns = static_cast<int>(((turns % 4) + 4) % 4);
	const float cx = clockwise ? GLView::kWindowWidth - view.CenterY() : view.CenterY();
	const float cy = clockwise ? view.CenterX() : GLView::kWindowHeight - view.CenterX();
	const int w = Pixels(view.Width()), h = Pixels(view.Height());
	p.width = p.quarterTurns % 2 ? h : w;
	p.height = p.quarterTurns % 2 ? w : h;
	p.x = static_cast<int>(std::floor(cx - p.width / 2.0f + 0.5f));
	p.y = static_cast<int>(std::floor(cy - p.height / 2.0f + 0.5f));
	return p;
}

// Brings the entry's texture up to the view's current version. Each way out leaves that texture
// bound, which Draw relies on for its quad.
void Overlay::Upload(Entry& entry)
{
	OverlayView& view = *entry.view;
	const int width = Pixels(view.Width()), height = Pixels(view.Height());
	OverlayView::WindowRect area;
	if (entry.texture && entry.width == width && entry.height == height && view.PendingArea(area))
	{
		// Only a part changed: that part alone is painted and replaced in the texture.
		const int left = std::max(area.x, 0), top = std::max(area.y, 0);
		// The area is cut to the picture: x = -5 with width 20 becomes 0 to 15. If nothing is
		// left, the painting is skipped and the version still recorded.
		const int right = std::min(area.x + area.width, width), bottom = std::min(area.y + area.height, height);
		OverlayCanvas part(right - left, bottom - top);
		if (part.Width() <= 0 || part.Height() <= 0 || view.PaintArea(part, left, top))
		{
			glBindTexture(GL_TEXTURE_2D, entry.texture);
			if (part.Width() > 0 && part.Height() > 0)
			{
				glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
				glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, part.Width(), part.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
					part.Pixels());
			}
			view.mChanged = OverlayView::WindowRect();
			entry.version = view.Version();
			return;
		}
	}
	// Whole painting: for a first texture, a new size, no pending area, or a view whose PaintArea
	// declined.
	OverlayCanvas canvas(width, height);
	view.Paint(canvas);
	view.mChangedWhole = false;
	view.mChanged = OverlayView::WindowRect();
	entry.width = width;
	entry.height = height;
	if (!entry.texture)
	{
		GLuint name = 0;
		glGenTextures(1, &name);
		entry.texture = name;
		// The filters and wrapping stay with the texture object, so setting them once is enough.
		// GL's default minifying filter expects mipmaps, which this texture does not have.
		glBindTexture(GL_TEXTURE_2D, name);
		// One texel a window pixel.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	}
	else
		glBindTexture(GL_TEXTURE_2D, entry.texture);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, canvas.Width(), canvas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
		canvas.Pixels());
	entry.version = entry.view->Version();
}

void Overlay::Draw(LandscapeSide side)
{
	if (!mDeadTextures.empty())
	{
		glDeleteTextures(static_cast<GLsizei>(mDeadTextures.size()), mDeadTextures.data());
		mDeadTextures.clear();
	}
	bool blending = false;
	bool scissoring = false;
	for (Entry& e : mEntries)
	{
		if (e.view->IsHidden())
			continue;
		const Placement p = Place(*e.view, side);
		if (p.width <= 0 || p.height <= 0)
			continue;
		if (e.view->IsClipped())
		{
			// Only the part of the box inside the clip is drawn: the scissor cuts the quad.
			const OverlayView::WindowRect& c = e.view->Clip();
			const int left = std::max(p.x, c.x), top = std::max(p.y, c.y);
			const int right = std::min(p.x + p.width, c.x + c.width);
			const int bottom = std::min(p.y + p.height, c.y + c.height);
			if (right <= left || bottom <= top)
				continue;
			// GL counts scissor rows from the bottom: a cut from y = 10 to 50 in the 320-high
			// window starts at 320 - 50 = 270.
			glScissor(left, GLView::kWindowHeight - bottom, right - left, bottom - top);
			if (!scissoring)
				glEnable(GL_SCISSOR_TEST);
			scissoring = true;
		}
		else if (scissoring)
		{
			glDisable(GL_SCISSOR_TEST);
			scissoring = false;
		}
		if (!blending)
		{
			// The views' pictures are premultiplied.
			glEnable(GL_BLEND);
			glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
			blending = true;
		}
		if (!e.texture || e.version != e.view->Version())
			Upload(e);
		else
			glBindTexture(GL_TEXTURE_2D, e.texture);
		// Pixels become GL's -1 to 1 range: in the 480-wide window x = 180 gives -0.25. The y
		// formula is flipped because GL's axis points up.
		const GLfloat left = 2.0f * p.x / GLView::kWindowWidth - 1.0f;
		const GLfloat right = 2.0f * (p.x + p.width) / GLView::kWindowWidth - 1.0f;
		const GLfloat top = 1.0f - 2.0f * p.y / GLView::kWindowHeight;
		const GLfloat bottom = 1.0f - 2.0f * (p.y + p.height) / GLView::kWindowHeight;
		const GLfloat corners[8] = {left, top, right, top, left, bottom, right, bottom};
		glVertexPointer(2, GL_FLOAT, 0, corners);
		glTexCoordPointer(2, GL_FLOAT, 0, kCorners[p.quarterTurns]);
		glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	}
	if (blending)
		glDisable(GL_BLEND);
	if (scissoring)
		glDisable(GL_SCISSOR_TEST);
}

void Overlay::ReleaseGL()
{
	for (Entry& e : mEntries)
	{
		if (e.texture)
			mDeadTextures.push_back(e.texture);
		// A zero name makes the next Draw paint and upload the view whole again.
		e.texture = 0;
		e.version = 0;
	}
	if (!mDeadTextures.empty())
		glDeleteTextures(static_cast<GLsizei>(mDeadTextures.size()), mDeadTextures.data());
	mDeadTextures.clear();
}
