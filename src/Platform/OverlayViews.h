// The views of the text overlay: what the phone's own label and text field are to the
// game. A view is placed as on the phone, in the portrait surface's points (320 x 480,
// top left 0, 0): a centre, a size (its bounds) and a turn about its centre (radians,
// clockwise on screen). The overlay draws each view upright in the window at the
// nearest quarter turn of its own turn plus the window's, so a view turned to read in
// landscape stands upright on either side.
#ifndef CORTEX_PLATFORM_OVERLAYVIEWS_H
#define CORTEX_PLATFORM_OVERLAYVIEWS_H

#include "Platform/OverlayCanvas.h"

#include <functional>
#include <string>

class Overlay;

class OverlayView
{
public:
	OverlayView() = default;
	//! Leaves its overlay first.
	virtual ~OverlayView();
	OverlayView(const OverlayView&) = delete;
	OverlayView& operator=(const OverlayView&) = delete;

	struct Rect
	{
		float x = 0, y = 0, width = 0, height = 0;
	};
	//! Sets the centre and the size from a rectangle of the portrait surface.
	void SetFrame(float x, float y, float width, float height);
	//! The rectangle of the centre and the size, before the turn.
	Rect Frame() const;
	void SetCenter(float x, float y);
	float CenterX() const { return mCenterX; }
	float CenterY() const { return mCenterY; }
	float Width() const { return mWidth; }
	float Height() const { return mHeight; }
	void SetRotation(float radians);
	float Rotation() const { return mRotation; }

	void SetHidden(bool hidden) { mHidden = hidden; }
	bool IsHidden() const { return mHidden; }

	//! A rectangle of the window (480 x 320, top left 0, 0: the game's landscape screen).
	struct WindowRect
	{
		int x = 0, y = 0, width = 0, height = 0;
	};
	//! Shows only the part of the view inside the rectangle, as a list cuts its rows at its
	//! edges. The rectangle is the window's, so it stays where it is when the landscape
	//! side flips and the view turns; one without area hides the view.
	void SetClip(const WindowRect& clip);
	void ClearClip() { mClipped = false; }
	bool IsClipped() const { return mClipped; }
	const WindowRect& Clip() const { return mClip; }

	//! The overlay showing it, null when it is in none.
	Overlay* Layer() const { return mLayer; }
	void RemoveFromLayer();

	//! Grows whenever what the view shows changes (not its place).
	unsigned Version() const { return mVersion; }
	//! Paints the view upright into a canvas of its size.
	virtual void Paint(OverlayCanvas& canvas) const = 0;
	//! Paints the part of the upright picture whose top left is (x, y) into a canvas of
	//! that part's size, with the pixels Paint gives there; false for a view that paints
	//! only whole (the default).
	virtual bool PaintArea(OverlayCanvas& canvas, int x, int y) const;
	//! What changed since the overlay last took the picture: false when the whole may
	//! have; otherwise the part of the upright picture (empty when nothing did).
	bool PendingArea(WindowRect& area) const;

	// Keys and text while the view has the keyboard; true when it took them.
	virtual bool InsertText(const std::u32string& text);
	virtual bool KeyDown(int key);

protected:
	void Changed()
	{
		++mVersion;
		mChangedWhole = true;
	}
	//! Only this part of the upright picture changed: a view that paints areas is painted
	//! and uploaded there alone.
	void ChangedArea(int x, int y, int width, int height);
	//! Sets a field of what the view shows; a new value is drawn anew.
	template <typename T>
	void Update(T& field, const T& value)
	{
		if (field != value)
		{
			field = value;
			Changed();
		}
	}

private:
	friend class Overlay;

	float mCenterX = 0, mCenterY = 0;
	float mWidth = 0, mHeight = 0;
	float mRotation = 0;
	bool mHidden = false;
	bool mClipped = false;
	WindowRect mClip;
	unsigned mVersion = 1;
	bool mChangedWhole = true;
	WindowRect mChanged;
	Overlay* mLayer = nullptr;
};

enum class OverlayAlign
{
	Left,
	Center,
	Right
};

//! One line of text, vertically centred in its bounds; a text too long for them ends
//! with an ellipsis. The background stays clear.
class OverlayLabel : public OverlayView
{
public:
	void SetText(const std::u16string& text);
	const std::u16string& Text() const { return mText; }
	void SetFontSize(int pixels);
	int FontSize() const { return mFontSize; }
	void SetTextColour(OverlayColour colour);
	//! The shadow is drawn under the text, moved by the offset; a clear colour draws none.
	void SetShadow(OverlayColour colour, int dx, int dy);
	void SetAlignment(OverlayAlign align);
	OverlayAlign Alignment() const { return mAlign; }

	void Paint(OverlayCanvas& canvas) const override;
	//! Lays the text out in the box (left, top, width, height) of the canvas; what of it
	//! reaches past the box (a descender of a line taller than the box) is drawn as well,
	//! as far as the canvas goes.
	void PaintBox(OverlayCanvas& canvas, int left, int top, int width, int height) const;

private:
	std::u16string mText;
	int mFontSize = 17;
	OverlayColour mColour{0, 0, 0, 255};
	OverlayColour mShadow{0, 0, 0, 0};
	int mShadowX = 0, mShadowY = -1;
	OverlayAlign mAlign = OverlayAlign::Left;
};

//! A one-line text entry with a caret at its end. It draws only its text and caret,
//! over whatever the game shows beneath. Typed text is added while it has the keyboard;
//! key 8 deletes the last character, key 13 is the return key.
class OverlayTextField : public OverlayView
{
public:
	enum
	{
		KEY_BACKSPACE = 8,
		KEY_RETURN = 13
	};

	void SetText(const std::u16string& text);
	const std::u16string& Text() const { return mText; }
	//! Characters beyond this many are refused when typed and cut when set.
	void SetMaxLength(size_t length);
	size_t MaxLength() const { return mMaxLength; }
	void SetFontSize(int pixels);
	void SetTextColour(OverlayColour colour);
	//! The return key does nothing while the field is empty.
	void SetReturnKeyNeedsText(bool on) { mReturnNeedsText = on; }
	//! What the phone's keyboard would offer; the desktop's keyboard types anything.
	void SetKeyboardType(int type) { mKeyboardType = type; }
	int KeyboardType() const { return mKeyboardType; }
	//! Shows every character as '*' (a password); the text itself is unchanged.
	void SetSecureTextEntry(bool on) { Update(mSecure, on); }
	bool IsSecureTextEntry() const { return mSecure; }
	//! Called by the return key; its answer is the phone's should-return answer.
	void SetShouldReturn(std::function<bool(OverlayTextField&)> handler) { mShouldReturn = std::move(handler); }

	bool InsertText(const std::u32string& text) override;
	bool KeyDown(int key) override;
	void Paint(OverlayCanvas& canvas) const override;

private:
	std::u16string mText;
	size_t mMaxLength = 0;  // 0: no limit
	int mFontSize = 17;
	OverlayColour mColour{0, 0, 0, 255};
	bool mReturnNeedsText = false;
	int mKeyboardType = 0;
	bool mSecure = false;
	std::function<bool(OverlayTextField&)> mShouldReturn;
};

//! UTF-16 units as characters; a unit of a broken pair stands for U+FFFD.
std::u32string OverlayDecode(const std::u16string& text);
//! UTF-8 bytes as characters; a malformed sequence stands for U+FFFD.
std::u32string OverlayDecodeUtf8(const std::string& text);

#endif
