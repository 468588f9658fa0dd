/*
 * Lets the player type one text in an overlay field and copies it to the caller's buffer on
 * confirmation. TavnetTextField keeps the text as UTF-8 bytes in m_value, the only copy that is
 * edited, and Show derives the displayed UTF-16 text from it after a change. TavnetTextView adds
 * line breaks, wrapping and its own drawing. TavnetViewController owns the field, places it on the
 * overlay and gives it the keyboard, while TavnetStateEdit supplies the keys and the background
 * and pops itself once a key has been handled.
 */
#include "Game/TavnetState/TavnetStateEdit.h"

#include "Game/CTavnet.h"
#include "Gles/CTavnetGraphics.h"
#include "Platform/Overlay.h"
#include "Platform/OverlayFont.h"
#include "Platform/OverlayViews.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <algorithm>
#include <cstring>

namespace
{
	Overlay* g_overlay = nullptr;
	const float kPi = 3.14159265358979f;

	std::string Utf8(const std::u32string& text)
	{
		// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2
		// 82 AC.
		std::string out;
		for (char32_t c : text)
		{
			if (c < 0x80)
				out += (char)c;
			else if (c < 0x800)
			{
				out += (char)(0xC0 | (c >> 6));
				out += (char)(0x80 | (c & 0x3F));
			}
			else if (c < 0x10000)
			{
				out += (char)(0xE0 | (c >> 12));
				out += (char)(0x80 | ((c >> 6) & 0x3F));
				out += (char)(0x80 | (c & 0x3F));
			}
			else
			{
				out += (char)(0xF0 | (c >> 18));
				out += (char)(0x80 | ((c >> 12) & 0x3F));
				out += (char)(0x80 | ((c >> 6) & 0x3F));
				out += (char)(0x80 | (c & 0x3F));
			}
		}
		return out;
	}

	std::u16string Utf16(const std::u32string& text)
	{
		std::u16string out;
		for (char32_t c : text)
		{
			if (c < 0x10000)
				out += (char16_t)c;
			else
			{
				// Characters above U+FFFF need two units: U+1F600 less 0x10000 is 0xF600, which
				// gives D83D and DE00.
				c -= 0x10000;
				out += (char16_t)(0xD800 + (c >> 10));
				out += (char16_t)(0xDC00 + (c & 0x3FF));
			}
		}
		return out;
	}

}

// The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes are expected. Every
// following byte must start with the bits 10, and a sequence that runs past the end fails. The
// empty string passes.
bool TVNIsUtf8(const std::string& s)
{
	size_t i = 0;
	while (i < s.size())
	{
		const unsigned char c = (unsigned char)s[i];
		const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
		if (n == 0 || i + n > s.size())
			return false;
		for (size_t k = 1; k < n; ++k)
			if (((unsigned char)s[i + k] >> 6) != 2)
				return false;
		i += n;
	}
	return true;
}

std::string TVNCutUtf8(const std::string& text, size_t max)
{
	// Bytes are dropped from the end until the rest is whole: "é" (C3 A9) cut to one byte leaves
	// nothing. Text with a malformed byte ends up cut before that byte.
	std::string s = text.substr(0, max);
	while (!s.empty() && !TVNIsUtf8(s))
		s.pop_back();
	return s;
}

void TVNSetOverlay(Overlay* overlay)
{
	g_overlay = overlay;
}

Overlay* TVNGetOverlay()
{
	return g_overlay;
}

TavnetTextField::TavnetTextField(unsigned maxBytes, bool password) : m_maxBytes(maxBytes), m_password(password)
{
}

void TavnetTextField::SetValue(const std::string& utf8)
{
	m_value = TVNCutUtf8(utf8, m_maxBytes);
	Show();
}

// The inserted string goes in whole or not at all: with 126 of 127 bytes used, a two-byte
// character returns false and changes nothing.
bool TavnetTextField::InsertText(const std::u32string& text)
{
	const std::string add = Utf8(text);
	// The limit is in bytes: a character that does not fit whole is refused.
	if (!add.empty() && m_value.size() + add.size() > m_maxBytes)
		return false;
	m_value += add;
	Show();
	return true;
}

bool TavnetTextField::KeyDown(int key)
{
	if (key == KEY_BACKSPACE)
	{
		if (!m_value.empty())
		{
			// Steps back over continuation bytes so that a whole character goes: in 61 C3 A9 the
			// index moves from 2 to 1, and only 61 is left.
			size_t n = m_value.size() - 1;
			while (n > 0 && ((unsigned char)m_value[n] >> 6) == 2)
				--n;
			m_value.resize(n);
			Show();
		}
		return true;
	}
	return OverlayTextField::KeyDown(key);
}

void TavnetTextField::Show()
{
	// A password shows one star per character, not per byte, so its visible length matches what
	// was typed.
	const std::u32string chars = OverlayDecodeUtf8(m_value);
	SetText(m_password ? std::u16string(chars.size(), u'*') : Utf16(chars));
}

namespace
{
	// The body's text, and the margin the phone's text view leaves around it.
	const int kViewFontSize = 20;
	const int kViewInset = 8;
}

TavnetTextView::TavnetTextView(unsigned maxBytes) : TavnetTextField(maxBytes, false)
{
}

bool TavnetTextView::KeyDown(int key)
{
	if (key == KEY_RETURN)
	{
		InsertText(U"\n");
		return true;
	}
	return TavnetTextField::KeyDown(key);
}

// Returns at least one line, even for empty text, and Paint relies on that when it takes
// lines.back(). A text ending in a line break gets an empty last line, where the caret then
// stands.
std::vector<std::u32string> TavnetTextView::Lines(int width) const
{
	OverlayFont& font = OverlayFont::Shared();
	std::vector<std::u32string> lines;
	const std::u32string text = OverlayDecodeUtf8(m_value);
	size_t start = 0;
	while (true)
	{
		const size_t end = std::min(text.find(U'\n', start), text.size());
		std::u32string rest = text.substr(start, end - start);
		// Words move whole to the next line; a word wider than the line is cut where it
		// overflows. The space that ends a line stays on it.
		do
		{
			size_t fit = rest.size();
			if (font.Measure(rest, kViewFontSize) > width)
			{
				fit = 0;
				while (fit < rest.size() && font.Measure(rest.substr(0, fit + 1), kViewFontSize) <= width)
					++fit;
				// The search starts at the first character that did not fit, so a space just past
				// the edge still ends the line: "ab cd" with room for two characters splits into
				// "ab " and "cd". A space at index 0 is no break point.
				const size_t space = rest.find_last_of(U' ', fit);
				if (space != std::u32string::npos && space > 0)
					fit = space + 1;
				// At least one character is taken each time; otherwise a width narrower than one
				// character would loop forever.
				fit = std::max<size_t>(fit, 1);
			}
			lines.push_back(rest.substr(0, fit));
			rest.erase(0, fit);
		} while (!rest.empty());
		if (end >= text.size())
			break;
		start = end + 1;
	}
	return lines;
}

void TavnetTextField::Paint(OverlayCanvas& canvas) const
{
	canvas.Fill(0, 0, canvas.Width(), canvas.Height(), OverlayColour{255, 255, 255, 255});
	OverlayTextField::Paint(canvas);
}

void TavnetTextView::Paint(OverlayCanvas& canvas) const
{
	canvas.Fill(0, 0, canvas.Width(), canvas.Height(), OverlayColour{255, 255, 255, 255});
	OverlayFont& font = OverlayFont::Shared();
	if (!font.Ready())
		return;
	const OverlayColour black{0, 0, 0, 255};
	const bool editing = Layer() && Layer()->FirstResponder() == this;
	// The caret's width is taken off the wrapping width, so it still has room after a full line.
	const int caret = editing ? 2 : 0;
	const std::vector<std::u32string> lines = Lines(canvas.Width() - 2 * kViewInset - caret);
	const OverlayFont::LineMetrics metrics = font.Line(kViewFontSize);
	const int height = metrics.ascent + metrics.descent;
	// A body taller than the view scrolls so that its last line and the caret stay in sight.
	const int total = (int)lines.size() * height;
	// In a canvas 80 high, 64 pixels are left between the insets. A text of 100 gives 8 + (64 -
	// 100) = -28, so its bottom lies at 72, just above the lower inset.
	const int top = kViewInset + std::min(0, canvas.Height() - 2 * kViewInset - total);
	for (size_t i = 0; i < lines.size(); ++i)
		font.Draw(canvas, lines[i], kViewFontSize, kViewInset, top + (int)i * height + metrics.ascent, black);
	if (editing)
	{
		const int x = kViewInset + font.Measure(lines.back(), kViewFontSize);
		canvas.Fill(x, top + ((int)lines.size() - 1) * height, caret, height, black);
	}
}

TavnetViewController::TavnetViewController(char* buffer, unsigned maxLength, bool multiLine, bool password, int width,
	int middle)
	: m_text(buffer), m_maxlen(maxLength), m_isView(multiLine), m_isPwd(password), m_width(width), m_hMiddle(middle)
{
	if (multiLine)
		m_field.reset(new TavnetTextView(maxLength));
	else
		m_field.reset(new TavnetTextField(maxLength, password));
	m_field->SetFontSize(20);
	m_field->SetTextColour(OverlayColour{0, 0, 0, 255});
	m_field->SetKeyboardType(multiLine ? 0 : 1);
	m_field->SetValue(buffer ? buffer : "");
	// Return acts like the confirm key: the text is written first, then the screen is popped.
	// TavnetTextView handles the return key itself, so this serves the single-line field.
	m_field->SetShouldReturn([this](OverlayTextField&) {
		clickOK();
		if (g_pTavnetInstance)
			g_pTavnetInstance->PopTavnetState(true);
		return true;
	});
	Place();
	if (g_overlay)
	{
		g_overlay->AddSubview(m_field.get());
		g_overlay->MakeFirstResponder(m_field.get());
	}
}

TavnetViewController::~TavnetViewController()
{
	// The overlay was given a plain pointer to the field, so the field gives up the keyboard and
	// leaves the layer before it is freed.
	Hide();
	m_field->RemoveFromLayer();
}

std::string TavnetViewController::GetText() const
{
	return m_field->Value();
}

void TavnetViewController::Place()
{
	// The portrait surface's points: the field is turned to read in landscape.
	const int height = m_isView ? 80 : 30;
	m_field->SetFrame(0, 0, (float)m_width, (float)height);
	// The two sides mirror each other on a surface 320 by 480: the x centres add up to 320 (143 +
	// 177, 120 + 200), and the y centre m_hMiddle becomes 480 - m_hMiddle.
	if (tvn_isLandscapeRight)
	{
		m_field->SetRotation(-kPi / 2);
		m_field->SetCenter(m_isView ? 120.0f : 143.0f, (float)(480 - m_hMiddle));
	}
	else
	{
		m_field->SetRotation(kPi / 2);
		m_field->SetCenter(m_isView ? 200.0f : 177.0f, (float)m_hMiddle);
	}
}

void TavnetViewController::Hide()
{
	m_field->SetHidden(true);
	if (Overlay* layer = m_field->Layer())
		layer->ResignFirstResponder(m_field.get());
}

void TavnetViewController::CopyText()
{
	if (!m_text)
		return;
	// The buffer must hold m_maxlen + 1 bytes; a limit of 127 needs 128. Clearing all of it first
	// also supplies the closing zero.
	std::memset(m_text, 0, m_maxlen + 1);
	const std::string text = TVNCutUtf8(m_field->Value(), m_maxlen);
	std::memcpy(m_text, text.data(), text.size());
}

void TavnetViewController::clickOK()
{
	Hide();
	CopyText();
}

void TavnetViewController::clickBack()
{
	Hide();
}

void TavnetViewController::RespondOrientation()
{
	Place();
	if (Overlay* layer = m_field->Layer())
	{
		layer->ResignFirstResponder(m_field.get());
		layer->MakeFirstResponder(m_field.get());
	}
}

namespace
{
	void AddKey(Menu* menu, tavnet::QuorbixObserver* observer, int id, const char* title, tavnet::_TouchRect rect,
		int frame, int pressedFrame, int px, int py)
	{
		MenuItem* item = menu->AddMenuItem(observer, id, title, rect);
		item->SetPic(3, frame, rect.x, rect.y);
		item->SetSelPic(3, pressedFrame, px, py);
		item->SetFont(2);
	}
}

TavnetStateEdit::TavnetStateEdit(TavnetStateHandler* host, const char* title, char* buffer, bool password,
	unsigned maxLength, bool multiLine)
	: TavnetState(host, true), m_controller(nullptr), m_title(title ? title : ""), m_password(password),
	  m_keys(new Menu(0, 0)), m_owner(nullptr)
{
	m_controller = new TavnetViewController(buffer, maxLength, multiLine, password, 280, 240);
	AddKey(m_keys, this, 0, tavnet::GetString(0), {20, 127, 72, 32}, 41, 61, 12, 119);
	AddKey(m_keys, this, 1, tavnet::GetString(3), {388, 127, 72, 32}, 41, 61, 380, 119);
}

TavnetStateEdit::TavnetStateEdit(TavnetStateHandler* host, char* buffer, TavnetState* owner)
	: TavnetState(host, true), m_controller(nullptr), m_title("Message"), m_password(false), m_keys(new Menu(0, 0)),
	  m_owner(owner)
{
	m_controller = new TavnetViewController(buffer, 127, true, false, 365, 225);
	AddKey(m_keys, this, 0, nullptr, {1, 127, 44, 32}, 40, 60, 7, 119);
	AddKey(m_keys, this, 1, tavnet::GetString(41), {407, 127, 72, 32}, 41, 61, 399, 119);
}

TavnetStateEdit::~TavnetStateEdit()
{
	delete m_keys;
	delete m_controller;
}

void TavnetStateEdit::UpdateAnimation()
{
	// The keys are this screen's own menu, not the base's soft keys: without their frame
	// a tap released before the sixth frame would stay pressed and never confirm.
	m_keys->Update();
	TavnetState::UpdateAnimation();
}

void TavnetStateEdit::HandleEvent(tavnet::_event event)
{
	m_keys->HandleEvent(event);
}

void TavnetStateEdit::Paint()
{
	// The typed text is not drawn here, since the field belongs to the overlay. With an owner,
	// neither the background nor the title is painted.
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	if (m_owner && m_owner != this)
		m_owner->Paint();
	else if (g)
	{
		if (tavnet::CTavnetASprite* bg = m_pHost->GetASprite(0))
			bg->PaintFrame(g, 0, 0, 0, 0);
		g->BeginScale(0.8f, 0.8f, 480, 0);
		if (tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1))
			menu->PaintFrame(g, 63, 90, -20, 0);
		g->EndScale();
		if (tavnet::CTavnetFont* font = m_pHost->GetFont(4))
			font->DrawString(g, m_title.c_str(), 95, 60, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
	}
	m_keys->Repaint(m_pHost);
}

void TavnetStateEdit::OnMenuItemClicked(int id)
{
	// Ids 0 and 1 are those given to the keys in both constructors. Any other id returns before
	// the pop.
	if (id == 1)
		m_controller->clickOK();
	else if (id == 0)
		m_controller->clickBack();
	else
		return;
	m_pHost->PopTavnetState(true);
}

void TavnetStateEdit::RespondOrientation()
{
	m_controller->RespondOrientation();
}
