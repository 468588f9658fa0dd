/*
 * Lets the player pick a picture file on an overlay, from pages of thumbnails with a selection and
 * buttons to page or cancel. PickerOn yields the function that opens the chooser; touches come in
 * through DeliverTouch, keys through KeyDown, and both end in Select or Choose. Choose hands the
 * file to the caller's callback, whose answer either closes the chooser or raises an alert over
 * it. One static pointer holds the chooser, and a closed one lingers there until the next replaces
 * it.
 */
#include "Game/TavnetPhotoChooser.h"

#include "Game/CTavnet.h"
#include "Platform/DeviceLanguage.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayAlert.h"
#include "Platform/OverlayColours.h"
#include "Platform/OverlayFont.h"
#include "System/CTavnetTouchpad.h"

#include <algorithm>

namespace
{
	const float kPi = 3.14159265358979f;
	const int kLeft = 24;
	const int kTop = 48;
	const int kColumnPitch = TavnetPhotoChooser::CELL + 16;
	const int kRowPitch = TavnetPhotoChooser::CELL + 12;
	const int kButtonTop = 266;
	const int kButtonHeight = 40;

	// Engine key codes.
	const int kKeyReturn = 0x0D;
	const int kKeyEscape = 0x1B;
	const int kKeyLeft = 0x25;
	const int kKeyUp = 0x26;
	const int kKeyRight = 0x27;
	const int kKeyDown = 0x28;

	const OverlayColour kBackground{20, 28, 52, 255};
	const OverlayColour kCell{44, 58, 96, 255};
	const OverlayColour kSelectedEdge{255, 214, 64, 255};
	using OverlayColours::kButton;
	using OverlayColours::kButtonPressed;
	using OverlayColours::kText;
	const OverlayColour kDimText{150, 160, 190, 255};

	// The words of each language the system's picker speaks, in the order of Word.
	struct Language
	{
		const char* code;
		const char* words[TavnetPhotoChooser::WORDS];
	};
	// English has to stay first: Text falls back to entry 0 for a device language not listed, such
	// as "pt".
	const Language kLanguages[] = {
		{"en", {"Photos", "Cancel", "No PNG or JPEG pictures in ", "OK", "This picture cannot be read.",
				   "This picture is too large.", "This picture is damaged or is no PNG or JPEG picture."}},
		{"de", {"Fotos", "Abbrechen", "Keine PNG- oder JPEG-Bilder in ", "OK", "Dieses Bild kann nicht gelesen werden.",
				   "Dieses Bild ist zu groß.", "Dieses Bild ist beschädigt oder kein PNG- oder JPEG-Bild."}},
		{"fr", {"Photos", "Annuler", "Aucune image PNG ou JPEG dans ", "OK", "Cette image ne peut pas être lue.",
				   "Cette image est trop grande.", "Cette image est abîmée ou n'est pas une image PNG ou JPEG."}},
		{"it", {"Foto", "Annulla", "Nessuna immagine PNG o JPEG in ", "OK", "Impossibile leggere questa immagine.",
				   "Questa immagine è troppo grande.", "Questa immagine è danneggiata o non è un'immagine PNG o JPEG."}},
		{"es", {"Fotos", "Cancelar", "No hay imágenes PNG o JPEG en ", "OK", "No se puede leer esta imagen.",
				   "Esta imagen es demasiado grande.", "Esta imagen está dañada o no es una imagen PNG o JPEG."}},
		{"ja", {"写真", "キャンセル", "PNG・JPEG画像がありません: ", "OK", "この画像は読み込めません。",
				   "この画像は大きすぎます。", "この画像は壊れているか、PNG・JPEG画像ではありません。"}},
	};

	std::unique_ptr<TavnetPhotoChooser>& Instance()
	{
		static std::unique_ptr<TavnetPhotoChooser> chooser;
		return chooser;
	}

	void DrawText(OverlayCanvas& canvas, const std::string& utf8, int pixels, int x, int width, int top, int height,
		OverlayColour colour)
	{
		OverlayFont& font = OverlayFont::Shared();
		if (!font.Ready())
			return;
		const std::u32string text = font.FitTail(OverlayDecodeUtf8(utf8), pixels, width);
		const OverlayFont::LineMetrics line = font.Line(pixels);
		// Centres the line's height in the box: ascent 15 and descent 5 in a height of 40 put the
		// baseline at top + 25.
		const int baseline = top + (height - (line.ascent + line.descent)) / 2 + line.ascent;
		font.Draw(canvas, text, pixels, x + (width - font.Measure(text, pixels)) / 2, baseline, colour);
	}

	//! The picture scaled to fit a side by side square, keeping its shape.
	TavnetPicture Fit(const TavnetPicture& picture, int side)
	{
		// The longer side becomes side and the other shrinks in proportion: 800 by 600 with side
		// 60 gives 60 by 45. A 1000 by 5 strip would round down to 0, hence the minimum of 1.
		const int w = picture.width >= picture.height ? side : std::max(1, picture.width * side / picture.height);
		const int h = picture.height >= picture.width ? side : std::max(1, picture.height * side / picture.width);
		return TavnetUtil::ResizeImage(picture, w, h);
	}
}

TavnetUtil::Picker TavnetPhotoChooser::PickerOn(Overlay* overlay)
{
	if (!overlay)
		return nullptr;
	// The overlay is captured as a bare pointer, so the picker must be dropped before the overlay
	// goes; TavnetOverlayClient's destructor does that.
	return [overlay](const std::vector<std::string>& files, TavnetUtil::Chosen chosen) {
		// The new chooser is built before reset deletes the old one, so the old has to give up the
		// keys and leave the overlay first.
		if (TavnetPhotoChooser* old = Shown())
			old->Close();
		Instance().reset(new TavnetPhotoChooser(*overlay, files, std::move(chosen)));
		return true;
	};
}

TavnetPhotoChooser* TavnetPhotoChooser::Shown()
{
	TavnetPhotoChooser* chooser = Instance().get();
	// A closed chooser still exists but has left its layer, so the layer decides.
	return chooser && chooser->Layer() ? chooser : nullptr;
}

bool TavnetPhotoChooser::DeliverTouch(float x, float y, bool pressed)
{
	TavnetPhotoChooser* chooser = Shown();
	if (!chooser)
		return false;
	int sx = 0, sy = 0;
	tavnet::CTavnetTouchpad::ToScreen((int)x, (int)y, sx, sy);
	chooser->Touch((float)sx, (float)sy, pressed);
	return true;
}

TavnetPhotoChooser::TavnetPhotoChooser(Overlay& overlay, const std::vector<std::string>& files,
	TavnetUtil::Chosen chosen)
	: mOverlay(overlay), mFiles(files), mThumbs(files.size()), mChosen(std::move(chosen))
{
	Place();
	LoadPage();
	mOverlay.AddSubview(this);
	// The keys go to the chooser, not to the screen beneath.
	mOverlay.MakeFirstResponder(this);
}

void TavnetPhotoChooser::Place()
{
	// The portrait surface's points, turned to read in landscape.
	SetFrame(0, 0, WIDTH, HEIGHT);
	SetCenter(160, 240);
	SetRotation(tvn_isLandscapeRight ? -kPi / 2 : kPi / 2);
	// An alert that is up has to be shown again to take the new rotation.
	if (mRefusal && mRefusal->IsShown())
		mRefusal->Show(mOverlay, Rotation());
}

int TavnetPhotoChooser::Pages() const
{
	// Rounds up, so one file more than PER_PAGE makes two pages; no files still count as one page.
	return std::max<int>(1, (int)((mFiles.size() + PER_PAGE - 1) / PER_PAGE));
}

const char* TavnetPhotoChooser::Text(Word word)
{
	if (word < 0 || word >= WORDS)
		return "";
	char code[16];
	GetDeviceLanguage(code, sizeof(code));
	for (const Language& language : kLanguages)
		if (std::string(code) == language.code)
			return language.words[word];
	return kLanguages[0].words[word];
}

OverlayAlert* TavnetPhotoChooser::Refusal() const
{
	return mRefusal && mRefusal->IsShown() ? mRefusal.get() : nullptr;
}

OverlayView::Rect TavnetPhotoChooser::TargetRect(Target target) const
{
	switch (target)
	{
	case PREVIOUS: return Rect{(float)kLeft, (float)kButtonTop, 64, (float)kButtonHeight};
	case NEXT: return Rect{(float)kLeft + 76, (float)kButtonTop, 64, (float)kButtonHeight};
	case CANCEL: return Rect{356, (float)kButtonTop, 100, (float)kButtonHeight};
	case NOTHING: return Rect{};
	default: break;
	}
	// Any other target is the index of a file. Its slot on the page fills rows from the left: slot
	// 0 lies at 24, 48 and slot COLUMNS starts the second row.
	const int slot = (int)target - Page() * PER_PAGE;
	// A file on another page gets an empty rectangle, which no point can hit.
	if (slot < 0 || slot >= PER_PAGE)
		return Rect{};
	return Rect{(float)(kLeft + (slot % COLUMNS) * kColumnPitch), (float)(kTop + (slot / COLUMNS) * kRowPitch), (float)CELL,
		(float)CELL};
}

TavnetPhotoChooser::Target TavnetPhotoChooser::TargetAt(float x, float y) const
{
	const int first = Page() * PER_PAGE;
	const int last = std::min<int>((int)mFiles.size(), first + PER_PAGE);
	std::vector<Target> targets{PREVIOUS, NEXT, CANCEL};
	for (int i = first; i < last; ++i)
		targets.push_back((Target)i);
	for (Target t : targets)
	{
		const Rect r = TargetRect(t);
		if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
			return t;
	}
	return NOTHING;
}

void TavnetPhotoChooser::Touch(float x, float y, bool pressed)
{
	if (Refusal())
		return;
	const Target under = TargetAt(x, y);
	if (pressed)
	{
		// A move keeps the press only while it stays on its target.
		Update(mPressed, mDown && under != mPressed ? NOTHING : under);
		mDown = true;
		return;
	}
	// The release counts only on the target still held. A press that slid off has mPressed at
	// NOTHING, and sliding back does not restore it.
	const Target released = mDown && under == mPressed ? under : NOTHING;
	// The press is cleared before any action, since Choose may close the chooser or raise the
	// alert, during which Touch returns at once.
	mDown = false;
	Update(mPressed, NOTHING);
	switch (released)
	{
	case NOTHING: break;
	case PREVIOUS: Select(Page() > 0 ? (Page() - 1) * PER_PAGE : mSelected); break;
	case NEXT: Select(Page() + 1 < Pages() ? (Page() + 1) * PER_PAGE : mSelected); break;
	case CANCEL: Choose(nullptr); break;
	default:
		Select(released);
		Choose(&mFiles[(size_t)released]);
		break;
	}
}

void TavnetPhotoChooser::Select(int index)
{
	// With no files the clamp below would give 0, an index that does not exist.
	if (mFiles.empty())
		return;
	index = std::max(0, std::min<int>(index, (int)mFiles.size() - 1));
	Update(mSelected, index);
	LoadPage();
}

bool TavnetPhotoChooser::InsertText(const std::u32string&)
{
	return true;
}

bool TavnetPhotoChooser::KeyDown(int key)
{
	if (OverlayAlert* refusal = Refusal())
	{
		if (key == kKeyReturn || key == kKeyEscape)
			refusal->Dismiss(0);
		return true;
	}
	switch (key)
	{
	case kKeyLeft: Select(mSelected - 1); break;
	case kKeyRight: Select(mSelected + 1); break;
	case kKeyUp: Select(mSelected - COLUMNS); break;
	case kKeyDown: Select(mSelected + COLUMNS); break;
	case kKeyEscape: Choose(nullptr); break;
	case kKeyReturn:
		if (!mFiles.empty())
			Choose(&mFiles[(size_t)mSelected]);
		break;
	default: break;
	}
	return true;
}

void TavnetPhotoChooser::Choose(const std::string* file)
{
	// A null file means cancel. The callback must answer it with None, because a refusal goes on
	// to read the file's name.
	const TavnetUtil::PictureError error = mChosen ? mChosen(file) : TavnetUtil::PictureError::None;
	if (error == TavnetUtil::PictureError::None)
	{
		Close();
		return;
	}
	// The alert is made once and reused, so its button is added only here and never twice.
	if (!mRefusal)
	{
		mRefusal.reset(new OverlayAlert());
		std::u16string ok;
		for (char32_t c : OverlayDecodeUtf8(Text(OK_KEY)))
			ok.push_back((char16_t)c);
		mRefusal->AddButton(ok);
	}
	const Word refusal = error == TavnetUtil::PictureError::TooLarge ? TOO_LARGE
		: error == TavnetUtil::PictureError::Unreadable ? UNREADABLE : DAMAGED;
	std::u16string message;
	for (char32_t c : OverlayDecodeUtf8(Text(refusal)))
		message.push_back((char16_t)c);
	const std::string& name = *file;
	std::u16string title;
	// "/pics/a.png" gives the title "a.png"; without a '/' rfind's npos plus 1 wraps to 0 and the
	// whole name stays. A character above 0xFFFF needs two units and shows as one '?'.
	for (char32_t c : OverlayDecodeUtf8(name.substr(name.rfind('/') + 1)))
		title.push_back(c < 0x10000 ? (char16_t)c : u'?');
	mRefusal->SetTitle(title);
	mRefusal->SetMessage(message);
	mRefusal->Show(mOverlay, Rotation());
}

// Choose calls this on the running object, so it leaves the overlay without deleting itself, and
// drops the thumbnails at once rather than when the next chooser replaces it.
void TavnetPhotoChooser::Close()
{
	if (mRefusal)
		mRefusal->RemoveFromLayer();
	mOverlay.ResignFirstResponder(this);
	RemoveFromLayer();
	mThumbs.clear();
	mThumbs.shrink_to_fit();
}

void TavnetPhotoChooser::LoadPage()
{
	const size_t first = (size_t)Page() * PER_PAGE;
	for (size_t i = first; i < std::min(mThumbs.size(), first + PER_PAGE); ++i)
	{
		Thumbnail& thumb = mThumbs[i];
		if (thumb.loaded)
			continue;
		// Set before the attempt, so a file that fails is not decoded again each time its page
		// returns; it keeps usable false and Paint draws a '?'.
		thumb.loaded = true;
		TavnetPicture picture;
		thumb.usable = TavnetUtil::LoadPictureFile(mFiles[i], picture) == TavnetUtil::PictureError::None;
		if (thumb.usable)
			thumb.picture = Fit(picture, THUMB);
		Changed();
	}
}

void TavnetPhotoChooser::Paint(OverlayCanvas& canvas) const
{
	canvas.Fill(0, 0, canvas.Width(), canvas.Height(), kBackground);
	DrawText(canvas, Text(TITLE), 20, 0, WIDTH, 8, 32, kText);
	if (mFiles.empty())
		DrawText(canvas, Text(NO_PICTURES) + TavnetUtil::PicturesFolder(), 15, 16, WIDTH - 32, 120, 40,
			kDimText);
	const int first = Page() * PER_PAGE;
	for (int i = first; i < std::min<int>((int)mFiles.size(), first + PER_PAGE); ++i)
	{
		const Rect r = TargetRect((Target)i);
		const int x = (int)r.x, y = (int)r.y;
		// The edge is drawn first, 3 pixels wider on each side, and the cell fill then covers its
		// middle, leaving a frame.
		if (i == mSelected || i == mPressed)
			canvas.Fill(x - 3, y - 3, CELL + 6, CELL + 6, kSelectedEdge);
		canvas.Fill(x, y, CELL, CELL, kCell);
		const Thumbnail& thumb = mThumbs[(size_t)i];
		if (!thumb.usable)
		{
			DrawText(canvas, "?", 40, x, CELL, y, CELL, kDimText);
			continue;
		}
		const TavnetPicture& p = thumb.picture;
		const int px = x + (CELL - p.width) / 2, py = y + (CELL - p.height) / 2;
		for (int v = 0; v < p.height; ++v)
			for (int u = 0; u < p.width; ++u)
			{
				// Rows lie one after another, four bytes a pixel: with a width of 60, u 2 in row 1
				// starts at byte 248.
				const std::uint8_t* s = &p.rgba[((size_t)v * p.width + u) * 4];
				canvas.Blend(px + u, py + v, OverlayColour{s[0], s[1], s[2], s[3]}, 255);
			}
	}
	for (Target t : {PREVIOUS, NEXT, CANCEL})
	{
		const Rect r = TargetRect(t);
		canvas.Fill((int)r.x, (int)r.y, (int)r.width, (int)r.height, t == mPressed ? kButtonPressed : kButton);
		const char* label = t == PREVIOUS ? "<" : t == NEXT ? ">" : Text(CANCEL_KEY);
		DrawText(canvas, label, 17, (int)r.x, (int)r.width, (int)r.y, (int)r.height, kText);
	}
	// The counter is centred between x 170 and 340, in the gap between NEXT, ending at 164, and
	// CANCEL, starting at 356.
	DrawText(canvas, std::to_string(Page() + 1) + " / " + std::to_string(Pages()), 15, 170, 170, kButtonTop,
		kButtonHeight, kText);
}
