// The photo chooser of the online screens: a page of the overlay laid over the whole
// screen with the pictures folder's PNG and JPEG files as thumbnails, eight a page, a
// page turn and a cancel button. A tap on a thumbnail, or the arrow keys and return,
// choose a picture; cancel, or escape, choose none. A file that is no usable picture
// is refused with an alert and the chooser stays open.
//
// Its own points are the online screens' (480 x 320, top left 0, 0); on the overlay it is
// turned to read in landscape.
#ifndef TAVNET_PHOTOCHOOSER_H
#define TAVNET_PHOTOCHOOSER_H

#include "Game/TavnetUtil.h"
#include "Platform/OverlayViews.h"

#include <memory>
#include <string>
#include <vector>

class Overlay;
class OverlayAlert;

class TavnetPhotoChooser : public OverlayView
{
public:
	enum
	{
		WIDTH = 480,
		HEIGHT = 320,
		COLUMNS = 4,
		ROWS = 2,
		PER_PAGE = COLUMNS * ROWS,
		CELL = 96,
		THUMB = 88
	};
	//! What a point of the chooser holds (any int: file indices are targets too).
	enum Target : int
	{
		NOTHING = -1,
		PREVIOUS = -2,
		NEXT = -3,
		CANCEL = -4
		// 0 and above: the thumbnail of that file
	};

	//! The chooser on that overlay as the picker of the photo library (null: none).
	static TavnetUtil::Picker PickerOn(Overlay* overlay);
	//! The chooser while it shows, else null.
	static TavnetPhotoChooser* Shown();
	//! A touch as the online screens get it (portrait surface points, pressed or
	//! released): true when the chooser took it, as it takes every touch while it shows.
	static bool DeliverTouch(float x, float y, bool pressed);
	//! Turns it to read on the landscape side in use.
	void Place();

	//! The target under a point of its own.
	Target TargetAt(float x, float y) const;
	//! The rectangle of a target (a thumbnail on the current page, or a button).
	Rect TargetRect(Target target) const;
	const std::vector<std::string>& Files() const { return mFiles; }
	int Selected() const { return mSelected; }
	int Page() const { return mSelected / PER_PAGE; }
	int Pages() const;
	//! The alert refusing a picture while it shows, else null.
	OverlayAlert* Refusal() const;

	//! The chooser's own words, in the system's language as its picker speaks it (English
	//! for a language it does not know).
	enum Word
	{
		TITLE,
		CANCEL_KEY,
		NO_PICTURES, //!< followed by the folder's path
		OK_KEY,
		UNREADABLE,
		TOO_LARGE,
		DAMAGED,
		WORDS
	};
	static const char* Text(Word word);

	bool InsertText(const std::u32string& text) override;
	bool KeyDown(int key) override;
	void Paint(OverlayCanvas& canvas) const override;

private:
	TavnetPhotoChooser(Overlay& overlay, const std::vector<std::string>& files, TavnetUtil::Chosen chosen);
	void Touch(float x, float y, bool pressed);
	void Select(int index);
	void Choose(const std::string* file);
	void Close();
	//! Thumbnails of the current page, read once.
	void LoadPage();

	struct Thumbnail
	{
		bool loaded = false;
		bool usable = false;
		TavnetPicture picture;  // fitted into THUMB x THUMB
	};

	Overlay& mOverlay;
	std::vector<std::string> mFiles;
	std::vector<Thumbnail> mThumbs;
	TavnetUtil::Chosen mChosen;
	std::unique_ptr<OverlayAlert> mRefusal;
	int mSelected = 0;
	Target mPressed = NOTHING;
	bool mDown = false;
};

#endif
