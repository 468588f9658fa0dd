// The text overlay: the phone's own views (labels, the text field) laid over the game's
// picture. The window's presenter draws it after the game's frame, so it shows in the
// window, in screenshots and in headless runs alike.
//
// Each view is painted on the CPU (FreeType) into a texture of its own only when what it
// shows changes; a frame then costs one textured quad per visible view in the
// presenter's context, and nothing at all while no view shows. The presenter's context
// is not the game's, so the game driver's cached GL state is never disturbed.
//
// The view with the keyboard takes typed text and keys (SDL text input runs only while
// one has it).
#ifndef CORTEX_PLATFORM_OVERLAY_H
#define CORTEX_PLATFORM_OVERLAY_H

#include "Platform/OverlayViews.h"

#include <string>
#include <vector>

enum class LandscapeSide;

class Overlay
{
public:
	Overlay() = default;
	//! Lets go of the views still in it (they are not deleted).
	~Overlay();
	Overlay(const Overlay&) = delete;
	Overlay& operator=(const Overlay&) = delete;

	//! Adds the view on top (a view in another overlay leaves it first); the overlay
	//! does not own it.
	void AddSubview(OverlayView* view);
	void RemoveSubview(OverlayView* view);
	//! The views, bottom first.
	std::vector<OverlayView*> Subviews() const;

	//! Gives the view the keyboard; false for a view that is not in this overlay.
	bool MakeFirstResponder(OverlayView* view);
	//! Takes the keyboard from the view when it has it.
	void ResignFirstResponder(OverlayView* view);
	OverlayView* FirstResponder() const { return mFirstResponder; }

	//! Typed text (UTF-8) for the view with the keyboard; false when none has it.
	bool InsertText(const std::string& utf8);
	//! A key going down (engine key code) for the view with the keyboard; false when
	//! none has it.
	bool KeyDown(int key);

	//! Where a view shows in the window (480 x 320, top left 0, 0) on that side, and
	//! by how many quarter turns clockwise its picture is turned.
	struct Placement
	{
		int x = 0, y = 0, width = 0, height = 0;
		int quarterTurns = 0;
	};
	static Placement Place(const OverlayView& view, LandscapeSide side);

	//! Draws the visible views over the window's picture. Needs the presenter's context
	//! current with the window's viewport, texturing on, scissoring off and both client
	//! arrays enabled; leaves blending and scissoring off and the array pointers set to
	//! data of its own, so the caller sets them again before its next draw.
	void Draw(LandscapeSide side);
	//! Frees every texture; they are made again when next drawn. Needs a GL context
	//! sharing the presenter's.
	void ReleaseGL();

private:
	struct Entry
	{
		OverlayView* view = nullptr;
		unsigned texture = 0;
		unsigned version = 0;  // the view's version the texture shows
		int width = 0, height = 0;  // the texture's size
	};
	void Upload(Entry& entry);
	void SetTextInput(bool on);

	std::vector<Entry> mEntries;          // the views, bottom first
	std::vector<unsigned> mDeadTextures;  // of views gone, freed at the next draw
	OverlayView* mFirstResponder = nullptr;
};

#endif
