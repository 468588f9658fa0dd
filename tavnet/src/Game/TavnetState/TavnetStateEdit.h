// The screen for typing one text (a name, a password, an e-mail address, a chat or mail
// message) into its caller's buffer: a text field of the window's text overlay with the
// keyboard, over the screen's own background or over its owner. Confirming writes the
// text into the buffer and pops the screen; back leaves the buffer as it was.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEEDIT_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATEEDIT_H

#include "Game/TavnetState/TavnetState.h"
#include "Platform/OverlayViews.h"

#include <memory>
#include <string>
#include <vector>

class Overlay;

//! A text field whose limit counts UTF-8 bytes and which can hide what is typed, on a
//! white ground as the message form's body (its dark text would be lost on the screen).
class TavnetTextField : public OverlayTextField
{
public:
	TavnetTextField(unsigned maxBytes, bool password);
	void SetValue(const std::string& utf8);
	const std::string& Value() const { return m_value; }
	bool InsertText(const std::u32string& text) override;
	bool KeyDown(int key) override;
	void Paint(OverlayCanvas& canvas) const override;

protected:
	void Show();

	std::string m_value;
	unsigned m_maxBytes;
	bool m_password;
};

//! The message form's body: several lines on a white ground, wrapped at the view's width;
//! the return key types a line break instead of confirming.
class TavnetTextView : public TavnetTextField
{
public:
	explicit TavnetTextView(unsigned maxBytes);
	bool KeyDown(int key) override;
	void Paint(OverlayCanvas& canvas) const override;
	//! The text as it is drawn in this many pixels: one entry per line.
	std::vector<std::u32string> Lines(int width) const;
};

//! The overlay the online client's text fields go into (the window's); null: none.
void TVNSetOverlay(Overlay* overlay);
Overlay* TVNGetOverlay();

//! The keyboard editor of the text entry screen.
class TavnetViewController
{
public:
	TavnetViewController(char* buffer, unsigned maxLength, bool multiLine, bool password, int width, int middle);
	~TavnetViewController();
	TavnetViewController(const TavnetViewController&) = delete;
	TavnetViewController& operator=(const TavnetViewController&) = delete;

	//! Hides the editor, takes the keyboard away, writes the text into the buffer.
	void clickOK();
	//! Hides the editor, takes the keyboard away; the buffer is not touched.
	void clickBack();
	//! Places the editor for the current side and gives it the keyboard again.
	void RespondOrientation();
	TavnetTextField* GetField() const { return m_field.get(); }
	//! The text typed so far (UTF-8).
	std::string GetText() const;

private:
	void Place();
	void Hide();
	void CopyText();

	std::unique_ptr<TavnetTextField> m_field;
	char* m_text;
	unsigned m_maxlen;
	bool m_isView;
	bool m_isPwd;
	int m_width;
	int m_hMiddle;
};

class TavnetStateEdit : public TavnetState
{
public:
	TavnetStateEdit(TavnetStateHandler* host, const char* title, char* buffer, bool password, unsigned maxLength,
		bool multiLine);
	//! The message form: the owner is painted behind the text view.
	TavnetStateEdit(TavnetStateHandler* host, char* buffer, TavnetState* owner);
	~TavnetStateEdit() override;

	int State() override { return STATE_EDIT; }
	bool IsProcess() override { return false; }
	void SwitchState() override {}
	//! The keys' frame (a quick tap is reported by it, at the sixth frame after the
	//! press), then the base's.
	void UpdateAnimation() override;
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void OnMenuItemClicked(int id) override;
	void RespondOrientation() override;
	TavnetViewController* GetController() const { return m_controller; }

private:
	TavnetViewController* m_controller;
	std::string m_title;
	bool m_password;
	Menu* m_keys;
	TavnetState* m_owner;
};

//! The first max bytes of text, shortened to its last whole UTF-8 character.
std::string TVNCutUtf8(const std::string& text, size_t max);
//! Whether the bytes are whole UTF-8 characters.
bool TVNIsUtf8(const std::string& s);

#endif
